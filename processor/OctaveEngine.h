#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/AudioHpf1.h"
#include "processor/AudioResonanceFilter.h"
#include "processor/BandLoops.h"
#include "processor/BandPassBanks.h"
#include "processor/BandTable.h"
#include "processor/ChannelState.h"
#include "processor/DelayPool.h"
#include "processor/Mem.h"
#include "processor/SampleRateRegistry.h"
#include "processor/Vec2.h"

class Manager;

// The 64-band octave engine. Each band reads the input through its own delay
// and is filtered twice around its centre; rectifying a band doubles its
// frequency (once or twice), a zero-crossing stage halves it (once or twice),
// and each product is filtered again around its new frequency. The bands of
// each voice are summed, scaled by their levels, low- and high-passed, and
// the dry input is added back.
//
// Bands are handled two at a time (even band in lane 0, odd band in lane 1),
// or four or eight at a time where the processor has AVX or AVX-512, which is
// why the coefficient rows and channel states are 64-byte aligned.
class alignas (bandArrayAlignment) OctaveEngine
{
public:
    // Runs the widest band loop that this processor supports.
    explicit OctaveEngine (Manager* ownerToUse);
    // Runs the given band loop; the output is the same with either.
    OctaveEngine (Manager* ownerToUse, BandLoop bandLoopToUse);

    // Runs only while no processing runs, or between two samples on the
    // audio thread; allocates only when the sample rate changes.
    void prepare();

    // One input pair (left, right) in, one output pair out.
    Vec2 processSample (Vec2 input, int numChannels);

    // Filter retunes; safe to call from any thread while processing runs.
    void setLowPassChoice (int index);
    void setHighPassCutoff (double hz);

    static void designBandFilters (DesignBank (&banks)[numBanks], const BandRow (&rows)[numBands], double sampleRate);
    static void loadCoefficientRows (const DesignBank& bank, CoefficientRows& rows, std::size_t first, std::size_t last);
    static void initCascadeBuffers (BandArray (&arrays)[cascadeArrays], CascadeRoles& roles);
    static void initStageBuffers (BandArray (&arrays)[stageArrays], StageRoles& roles);

    static constexpr float memLengthAt48k = 600.0f;

    // Read-only views for inspection.
    const BandTable& getBands() const { return bands; }
    const DesignBank& getDesignBank (Bank bank) const { return designBanks[bank]; }
    const CoefficientRows& getCoefficientRows (Bank bank) const { return block.coefficientRows[bank]; }
    const ChannelState& getChannel (std::size_t channel) const { return block.channels[channel]; }
    int getBandDelay (std::size_t band) const { return bandDelay[band]; }
    const Mem& getMem() const { return mem; }
    const DelayPool& getPool() const { return pool; }
    const SampleRateRegistry& getRegistry() const { return registry; }
    const AudioHpf1<double, 2>& getHighPass() const { return hpf; }
    const AudioResonanceFilter<double, 2>& getLowPass() const { return lpf; }

private:
    void resetChannel (ChannelState& channel);
    void computeBandDelays();

    Manager* owner;
    const BandLoop bandLoop;
    SampleRateRegistry registry;
    Mem mem { &registry, memLengthAt48k };
    DelayPool pool { &registry };
    BandTable bands;
    DesignBank designBanks[numBanks] {};
    int bandDelay[numBands] {};
    AudioHpf1<double, 2> hpf;
    AudioResonanceFilter<double, 2> lpf;
    BandBlock block; // the coefficient rows, then both channels' states
};
