/*
 * Tests of the effect's processor, built directly as AfxProcessor or through createPluginFilter,
 * cover its fixed starting fields and answers, its parameter layout and choice texts, the bus
 * layouts it accepts and what processBlock does to samples and to the FPU mode. Tests that need
 * real processing call setRateAndBufferSizeDetails and then prepareToPlay before processBlock,
 * while others process unprepared to check pass-through. DryOnlyProcessor silences the four voices
 * so that a block's output can be read as the pair that entered the engine.
 * ScopedStandaloneProgram switches isStandaloneApp on for one test, which is what lets the mono
 * input flag act.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "processor/AfxProcessor.h"
#include "processor/ParameterLayout.h"
#include "processor/SharedConstants.h"
#include "tests/ScopedStandaloneProgram.h"

namespace
{
// Reads the IDs in the order getParameters returns them, so the comparison in the layout test
// checks order as well as membership.
juce::StringArray parameterIds (const juce::AudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
        ids.add (dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID());
    return ids;
}

TEST (Processor, StartsWithTheFixedFieldsAndAnswers)
{
    AfxProcessor processor;
    EXPECT_EQ (processor.sizeX, 512);
    EXPECT_EQ (processor.sizeY, 512);
    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_EQ (processor.presetSubdir, "Factory");
    EXPECT_EQ (processor.changed.load(), 0);
    EXPECT_FALSE (processor.monoIn.load());

    // getProgramName answers "None" even for index 7, past the single program that getNumPrograms
    // reports.
    EXPECT_EQ (processor.getName(), "FERULON");
    EXPECT_EQ (processor.getProgramName (0), "None");
    EXPECT_EQ (processor.getProgramName (7), "None");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (Processor, IsAllocatedWithThirtyTwoByteAlignment)
{
    // Four allocations are checked, so one pointer that lands on a 32-byte boundary by chance
    // cannot pass alone.
    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (processor.get()) % 32, 0u);
        EXPECT_NE (dynamic_cast<AfxProcessor*> (processor.get()), nullptr);
    }
}

TEST (Parameters, HaveTheirIdsNamesDefaultsAndClassesInLayoutOrder)
{
    AfxProcessor processor;
    EXPECT_EQ (parameterIds (processor),
               juce::StringArray ({ "bp", "m24", "m12", "dry", "p12", "p24", "ramdomBtn", "lpfCombo", "hpfCombo" }));

    struct Expected { const char* id; const char* name; float value; float normalised; bool meta; };
    const Expected table[] = {
        { "bp", "BYPASS", 0.0f, 0.0f, false },     { "m24", "-2", 50.0f, 0.5f, true },
        { "m12", "-1", 50.0f, 0.5f, true },        { "dry", "DRY", 50.0f, 0.5f, true },
        { "p12", "+1", 50.0f, 0.5f, true },        { "p24", "+2", 50.0f, 0.5f, true },
        { "ramdomBtn", "RANDOMIZE", 0.0f, 0.0f, false }, { "lpfCombo", "LPF", 0.0f, 0.0f, false },
        { "hpfCombo", "HPF", 0.0f, 0.0f, false },
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE (row.id);
        auto* parameter = processor.parameters.getParameter (row.id);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getName (64), row.name);
        EXPECT_EQ (parameter->getValue(), row.normalised);
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), row.value);
        EXPECT_EQ (parameter->isMetaParameter(), row.meta);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getLabel(), "");
    }

    auto* level = dynamic_cast<juce::AudioParameterFloat*> (processor.parameters.getParameter ("p12"));
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->range.start, 0.0f);
    EXPECT_EQ (level->range.end, 100.0f);
    EXPECT_EQ (level->range.interval, 0.01f);
    EXPECT_EQ (level->range.skew, 1.0f);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (processor.parameters.getParameter ("bp")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (processor.parameters.getParameter ("ramdomBtn")), nullptr);
    // The near-miss ID checks that lookup is exact and that an unknown ID yields nullptr.
    EXPECT_EQ (processor.parameters.getParameter ("ramdomBtm"), nullptr);
}

TEST (Parameters, ChoiceTextsAndTextToValue)
{
    // Indices -1 and 3 lie outside the three choices, and both texts must come back empty for
    // them.
    const struct { int index; const char* lpf; const char* hpf; } rows[] = {
        { -1, "", "" }, { 0, "OFF", "OFF" }, { 1, "2560 HZ", "100 HZ" }, { 2, "3400 HZ", "300 HZ" }, { 3, "", "" },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ (lpfChoiceToText (row.index, 0), row.lpf) << row.index;
        EXPECT_EQ (hpfChoiceToText (row.index, 100), row.hpf) << row.index;
    }

    AfxProcessor processor;
    auto* lpf = processor.parameters.getParameter ("lpfCombo");
    // Text-to-value inverts the choice texts: "3400 HZ" maps back to index 2.
    EXPECT_EQ (lpf->convertFrom0to1 (lpf->getValueForText ("3400 HZ")), 2.0f);
    lpf->setValueNotifyingHost (lpf->convertTo0to1 (1.0f));
    EXPECT_EQ (lpf->getCurrentValueAsText(), "2560 HZ");
}

TEST (Buses, AcceptMonoOrStereoOnEachSideOnly)
{
    AfxProcessor processor;
    using Set = juce::AudioChannelSet;
    // discreteChannels (1) has one channel yet is refused, so the check compares channel sets
    // rather than channel counts.
    const struct { Set in, out; bool accepted; } rows[] = {
        { Set::mono(), Set::mono(), true },          { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), true },        { Set::stereo(), Set::stereo(), true },
        { Set::disabled(), Set::stereo(), false },   { Set::stereo(), Set::disabled(), false },
        { Set::createLCR(), Set::stereo(), false },  { Set::stereo(), Set::quadraphonic(), false },
        { Set::discreteChannels (1), Set::mono(), false },
    };
    for (const auto& row : rows)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (row.in);
        layout.outputBuses.add (row.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), row.accepted)
            << row.in.getDescription() << " -> " << row.out.getDescription();
    }
}

// A host may force a layout the effect refuses; the block must survive it.
struct PermissiveProcessor : AfxProcessor
{
    // Accepts every layout so that setBusesLayout can install the disabled input that the effect
    // itself refuses.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

TEST (ProcessBlock, LeavesABlockWithoutInputChannelsUntouched)
{
    PermissiveProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::disabled());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    // Confirms that the forced layout really leaves zero input channels before the block is run.
    ASSERT_EQ (processor.getBus (true, 0)->getNumberOfChannels(), 0);

    processor.setRateAndBufferSizeDetails (48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    // Each channel gets its own value, 0.125 and 0.25, so a copy or swap between channels would
    // show.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (c, i, 0.125f * static_cast<float> (c + 1));
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (buffer.getSample (c, i), 0.125f * static_cast<float> (c + 1));
}

TEST (ProcessBlock, SwitchesFlushToZeroAndDenormalsAreZeroOn)
{
    AfxProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 16);
    processor.prepareToPlay (48000.0, 16);
    // Saves MXCSR, then clears flush-to-zero (bit 15) and denormals-are-zero (bit 6), so the check
    // shows that processBlock set them even for a zero-sample block.
    const unsigned int original = _mm_getcsr();
    constexpr unsigned int ftz = 0x8000, daz = 0x0040;
    _mm_setcsr (original & ~(ftz | daz));
    juce::AudioBuffer<float> buffer (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (_mm_getcsr() & (ftz | daz), ftz | daz);
    // Restores the caller's mode so that later tests run under the original floating-point
    // settings.
    _mm_setcsr (original);
}

TEST (ProcessBlock, AZeroSampleBlockStillReadsTheTargets)
{
    AfxProcessor processor;
    // The target must equal the normalised 0.75 that was written, not the plain 75, even without
    // prepareToPlay and with zero samples to process.
    processor.parameters.getParameter ("dry")->setValueNotifyingHost (0.75f);
    juce::AudioBuffer<float> buffer (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.manager.parameterBlock.dry.target, 0.75f);
}

TEST (ProcessBlock, BeforeAnyPrepareThePluginPassesInputUnchanged)
{
    AfxProcessor processor;
    // No prepareToPlay is called, and both ramps must come back bit for bit.
    juce::AudioBuffer<float> buffer (2, 32);
    for (int i = 0; i < 32; ++i)
    {
        buffer.setSample (0, i, 0.01f * static_cast<float> (i));
        buffer.setSample (1, i, -0.02f * static_cast<float> (i));
    }
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), 0.01f * static_cast<float> (i));
        EXPECT_EQ (buffer.getSample (1, i), -0.02f * static_cast<float> (i));
    }
}

TEST (ProcessBlock, MonoInputFlagHasNoEffectInThePlugin)
{
    // The tests run as a plain program, not the standalone application, so
    // the flag must be ignored.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    AfxProcessor processor;
    // Left and right differ, so any averaging would change both samples.
    processor.monoIn = true;
    juce::AudioBuffer<float> buffer (2, 1);
    buffer.setSample (0, 0, 0.5f);
    buffer.setSample (1, 0, 0.25f);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 0), 0.5f);
    EXPECT_EQ (buffer.getSample (1, 0), 0.25f);
}

// A processor past its reset fade with the four voices silent and the dry
// level held at unity, so that a block comes out as the pair that entered
// the engine.
struct DryOnlyProcessor
{
    // Sets the same mono or stereo set on both sides, silences the voices, prepares with a
    // 1024-sample block and runs one block of silence that length, so the reset fade has passed
    // before any test sample.
    explicit DryOnlyProcessor (int numChannels)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);

        // Normalised 0 puts each voice level at the bottom of its range.
        for (const auto& id : { m24Id, m12Id, p12Id, p24Id })
            processor.parameters.getParameter (id)->setValueNotifyingHost (0.0f);
        processor.setRateAndBufferSizeDetails (rate, fadeSamples);
        processor.prepareToPlay (rate, fadeSamples);

        juce::AudioBuffer<float> silence (numChannels, fadeSamples);
        silence.clear();
        process (silence);
        // Smoothing from 0 stops a few steps short of 0.5; the gain is unity at 0.5 exactly.
        processor.manager.parameterBlock.dry.current = unityLevel;
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Rate and block size used by prepareToPlay; the warm-up block is exactly fadeSamples long.
    static constexpr double rate = 48000.0;
    static constexpr int fadeSamples = 1024;
    // Normalised dry level at which the gain is exactly 1.
    static constexpr float unityLevel = 0.5f;
    AfxProcessor processor;
};

TEST (ProcessBlock, TheStandaloneProgramFeedsBothChannelsTheirMeanWhenMonoInputIsOn)
{
    ScopedStandaloneProgram standalone;
    ASSERT_TRUE (juce::JUCEApplicationBase::isStandaloneApp());

    // The expected outputs are the mean of both inputs: (0.5 + 0.25) / 2 = 0.375, (-0.5 + 0.5) / 2
    // = 0 and, with one channel, (0.5 + 0.0) / 2 = 0.25.
    const struct { int channels; bool monoIn; float left, right, outLeft, outRight; } cases[] = {
        { 2, true, 0.5f, 0.25f, 0.375f, 0.375f },
        { 2, true, -0.5f, 0.5f, 0.0f, 0.0f },
        { 2, false, 0.5f, 0.25f, 0.5f, 0.25f },
        { 1, true, 0.5f, 0.0f, 0.25f, 0.0f },    // the missing second channel counts as 0.0
        { 1, false, 0.5f, 0.0f, 0.5f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + " channels, mono input " + (c.monoIn ? "on" : "off"));
        DryOnlyProcessor p (c.channels);
        // Confirms that setBusesLayout in DryOnlyProcessor took effect before the channel count is
        // relied on.
        ASSERT_EQ (p.processor.getTotalNumInputChannels(), c.channels);
        p.processor.monoIn = c.monoIn;

        juce::AudioBuffer<float> buffer (c.channels, 1);
        buffer.setSample (0, 0, c.left);
        // A one-channel buffer has no channel 1, so it is written and read only in the stereo
        // cases.
        if (c.channels == 2)
            buffer.setSample (1, 0, c.right);
        p.process (buffer);

        EXPECT_EQ (buffer.getSample (0, 0), c.outLeft);
        if (c.channels == 2)
        {
            EXPECT_EQ (buffer.getSample (1, 0), c.outRight);
        }
    }
}
} // namespace
