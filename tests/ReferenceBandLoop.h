#pragma once

#include "processor/BandLoops.h"

// The band work of one sample written out plainly, one band and one stage at
// a time in doubles, as the engine is defined: the oracle every vector loop
// must match bit for bit.
void runReferenceBands (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2]);
