/*
 * Runs the whole processor on stereo noise with every voice at full level, at rates from 8 kHz to
 * 192 kHz. It checks that the output stays finite, stays under a peak of 20 and does not grow over
 * time. Parameters are set through the host interface before the rate is set and the processor is
 * prepared.
 */
#include <gtest/gtest.h>

#include "processor/SharedConstants.h"
#include "tests/EngineTestSupport.h"

namespace
{
// Sets a parameter by id, as the host would, in the normalised 0 to 1 range.
void setParameter (AfxProcessor& processor, const juce::String& id, float normalised)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (normalised);
}
} // namespace

// Every voice and the dry signal at level 100 with the low-pass "OFF": at
// low rates some band designs and the widest low-pass would grow without
// bound; the output must stay bounded at every rate the effect accepts.
TEST (EngineStability, NoiseStaysBoundedAtEveryRate)
{
    constexpr int blockSize = 512;
    constexpr int seconds = 4;

    for (const double rate : { 8000.0, 11025.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        AfxProcessor processor;
        for (const auto& id : { dryId, m24Id, m12Id, p12Id, p24Id })
            setParameter (processor, id, 1.0f);
        setParameter (processor, lpfComboId, 0.0f);
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);
        // Integer division makes each "second" a whole number of blocks: at 8000 Hz it is 15
        // blocks, or 7680 samples.
        const int blocksPerSecond = static_cast<int> (rate) / blockSize;

        double peak = 0.0;
        double firstSecondEnergy = 0.0, lastSecondEnergy = 0.0;
        for (int block = 0; block < seconds * blocksPerSecond; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);

            processor.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                {
                    const double y = buffer.getSample (c, i);
                    ASSERT_TRUE (std::isfinite (y)) << rate;
                    peak = std::max (peak, std::abs (y));
                    // The first "second" is skipped as settling time; energy is summed over the
                    // second one and over the last one.
                    if (block >= blocksPerSecond && block < 2 * blocksPerSecond)
                        firstSecondEnergy += y * y;
                    if (block >= (seconds - 1) * blocksPerSecond)
                        lastSecondEnergy += y * y;
                }
        }

        EXPECT_LT (peak, 20.0) << rate;
        // The last second must carry less than twice the energy of the second one, so slow growth
        // fails, and it must not be silent.
        EXPECT_LT (lastSecondEnergy, 2.0 * firstSecondEnergy) << rate;
        EXPECT_GT (lastSecondEnergy, 0.0) << rate;
    }
}
