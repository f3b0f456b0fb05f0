#pragma once

#include "processor/Vec2.h"

class Manager;

// The 64-band octave engine. (Placeholder until the band bank lands: silent
// wet path, the interface the Manager drives.)
class alignas (32) OctaveEngine
{
public:
    explicit OctaveEngine (Manager* ownerToUse) : owner (ownerToUse) {}

    void prepare() {}
    Vec2 processSample (Vec2, int) { return {}; }
    void setLowPassChoice (int) {}
    void setHighPassCutoff (double) {}

private:
    Manager* owner;
};
