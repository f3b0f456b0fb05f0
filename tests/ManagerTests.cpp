/*
 * Tests the audio side of AfxProcessor: parameter smoothing, how prepare handles the sample rate,
 * the reset fade that runs after each prepare, the bypass fade, exact pass-through, the changed
 * flag and the randomiser. PreparedProcessor prepares a processor at a given rate and holds
 * references to its Manager, ParameterBlock and ResetFader. Its step method feeds one constant
 * stereo sample at a time, so a test can count samples exactly. The fader's state and request are
 * atomics and are read with load.
 */
#include <gtest/gtest.h>

#include "processor/AfxProcessor.h"

namespace
{
// The processor is declared first, so it is fully constructed before the references below bind to
// its members.
struct PreparedProcessor
{
    explicit PreparedProcessor (double rate)
    {
        // The rate and block size are set on the base processor before prepareToPlay, in the same
        // order a host uses.
        processor.setRateAndBufferSizeDetails (rate, 512);
        processor.prepareToPlay (rate, 512);
    }

    // Each iteration is one sample, left 0.25 and right -0.25, with the same second argument of 2
    // used throughout these tests.
    void step (int samples = 1)
    {
        for (int i = 0; i < samples; ++i)
            manager.processSample (Vec2 (0.25, -0.25), 2);
    }

    AfxProcessor processor;
    Manager& manager = processor.manager;
    ParameterBlock& block = processor.manager.parameterBlock;
    ResetFader& fader = processor.manager.resetFader;
};

// Returns the parameter's normalised 0 to 1 value, not its value in its own units.
float value (AfxProcessor& processor, const char* id)
{
    return processor.parameters.getParameter (id)->getValue();
}

// Compared bit for bit, so any change to this literal or its precision fails for each of the three
// records.
TEST (Smoothing, CoefficientIsTheSinglePrecisionValueTheEffectIsTunedWith)
{
    AfxProcessor processor;
    for (auto* record : { &processor.manager.parameterBlock.bp, &processor.manager.parameterBlock.dry,
                          &processor.manager.parameterBlock.p24 })
        EXPECT_EQ (record->coeff, 0.005222320556640625f);
}

// One step is current += (target - current) * coeff in float. Starting from 0 toward 0.5, the
// first step gives 0.5 * coeff, and the second step starts from that new current value.
TEST (Smoothing, MovesEachRecordByTheCoefficientInSinglePrecision)
{
    AfxProcessor processor;
    auto& block = processor.manager.parameterBlock;
    block.dry.target = 0.5f;
    block.dry.current = 0.0f;
    block.smooth();
    EXPECT_EQ (block.dry.current, 0.5f * 0.005222320556640625f);
    const float before = block.dry.current;
    block.smooth();
    EXPECT_EQ (block.dry.current, (0.5f - before) * 0.005222320556640625f + before);
}

// Rates below 8000, including 0, fall back to 48000 with a ratio of 1. Otherwise the ratio is the
// rate divided by 48000, so 44100 gives 0.91875 and 96000 gives 2. Every prepare leaves a reset
// request of 1.
TEST (Prepare, TakesTheRateAndFallsBackTo48000BelowTheMinimum)
{
    const struct { double rate; float sampleRate; float ratio; } rows[] = {
        { 0.0, 48000.0f, 1.0f },      { 7999.0, 48000.0f, 1.0f },       { 8000.0, 8000.0f, 8000.0f / 48000.0f },
        { 44100.0, 44100.0f, 0.91875f }, { 96000.0, 96000.0f, 2.0f },
    };
    for (const auto& row : rows)
    {
        PreparedProcessor p (row.rate);
        EXPECT_EQ (p.manager.sampleRate, row.sampleRate) << row.rate;
        EXPECT_EQ (p.manager.rateRatio, row.ratio) << row.rate;
        EXPECT_EQ (p.fader.request.load(), 1);
    }
}

// At 48000 the first sample fades out and straight back in at gain 0. The fade in lasts until
// sample 1002, where gain reaches exactly 1 and the state becomes fadedIn with the request still
// set. Only on sample 1003 does the state return to steady and the request clear. bypassFade stays
// at 1 while bp is off.
TEST (ResetFade, RunsOutPreparesAndRunsBackInOver1002Samples)
{
    PreparedProcessor p (48000.0);
    EXPECT_EQ (p.fader.state.load(), ResetFader::steady);

    p.step(); // sample 1: out and at once back in
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadingIn);
    EXPECT_EQ (p.fader.gain, 0.0f);

    p.step (1000); // sample 1001
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadingIn);
    EXPECT_LT (p.fader.gain, 1.0f);
    EXPECT_EQ (p.block.bypassFade, 1.0f);

    p.step(); // sample 1002: full effect
    EXPECT_EQ (p.fader.gain, 1.0f);
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadedIn);
    EXPECT_EQ (p.fader.request.load(), 1);

    p.step(); // sample 1003
    EXPECT_EQ (p.fader.state.load(), ResetFader::steady);
    EXPECT_EQ (p.fader.request.load(), 0);
}

TEST (ResetFade, ASecondPrepareDuringAResetAddsNoSecondFade)
{
    PreparedProcessor p (48000.0);
    p.step (500);
    // A prepare in the middle of a reset does not restart it: the reset still ends at sample 1002,
    // counted from the first prepare.
    p.processor.prepareToPlay (48000.0, 512);
    p.step (502); // completes the first reset: sample 1002
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadedIn);
    p.step();
    EXPECT_EQ (p.fader.state.load(), ResetFader::steady);
    EXPECT_EQ (p.fader.request.load(), 0);
    // 2000 further samples stay steady at full gain, which shows no second fade was queued.
    p.step (2000);
    EXPECT_EQ (p.fader.gain, 1.0f);
    EXPECT_EQ (p.fader.state.load(), ResetFader::steady);
}

// Once settled at gain 1, a new prepare fades out over 1001 samples: after 1000 the gain is still
// above 0, and the 1001st reaches 0 and turns to fading in.
TEST (ResetFade, ALaterPrepareFadesFromFullToSilenceIn1001Samples)
{
    PreparedProcessor p (48000.0);
    p.step (1003);
    p.processor.prepareToPlay (48000.0, 512);
    p.step (1000);
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadingOut);
    EXPECT_GT (p.fader.gain, 0.0f);
    p.step();
    EXPECT_EQ (p.fader.state.load(), ResetFader::fadingIn);
    EXPECT_EQ (p.fader.gain, 0.0f);
}

// bp is switched on before prepare. The smoothed bp.current crosses 0.5 at sample 133, bypassFade
// peaks near 0.132, stays above 0 at sample 263 and is exactly 0 from sample 264 onward.
TEST (BypassFade, ASwitchOnAtThePreparePassesHalfOnSample133AndSilencesTheEffectFrom264)
{
    AfxProcessor processor;
    processor.parameters.getParameter ("bp")->setValueNotifyingHost (1.0f);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    auto& block = processor.manager.parameterBlock;

    int crossing = 0;
    float peak = 0.0f;
    for (int sample = 1; sample <= 300; ++sample)
    {
        processor.manager.processSample (Vec2 (0.5, 0.5), 2);
        if (crossing == 0 && block.bp.current > 0.5f)
            crossing = sample;
        peak = std::max (peak, block.bypassFade);
        if (sample == 263)
        {
            EXPECT_GT (block.bypassFade, 0.0f);
        }
        if (sample >= 264)
        {
            EXPECT_EQ (block.bypassFade, 0.0f) << sample;
        }
    }
    EXPECT_EQ (crossing, 133);
    EXPECT_NEAR (peak, 0.132f, 1.0e-6f);
}

// Both lanes must equal the input bit for bit, both before any prepare and on the first sample
// after one.
TEST (ProcessSample, PassesTheInputExactlyBeforeThePrepareAndOnTheFirstSampleAfter)
{
    AfxProcessor processor;
    const Vec2 input (0.123456789, -0.987654321);
    Vec2 out = processor.manager.processSample (input, 2);
    EXPECT_EQ (out.lane0(), input.lane0());
    EXPECT_EQ (out.lane1(), input.lane1());

    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    out = processor.manager.processSample (input, 2);
    EXPECT_EQ (out.lane0(), input.lane0());
    EXPECT_EQ (out.lane1(), input.lane1());
}

// Changing bp first must leave changed at 0. Then each of the other eight parameters, with the
// flag cleared beforehand, must set it to 1.
TEST (ChangedFlag, EveryListenedParameterMarksTheSettingButBypassDoesNot)
{
    AfxProcessor processor;
    processor.parameters.getParameter ("bp")->setValueNotifyingHost (1.0f);
    EXPECT_EQ (processor.changed.load(), 0);

    for (const char* id : { "m24", "m12", "dry", "p12", "p24", "ramdomBtn", "lpfCombo", "hpfCombo" })
    {
        processor.changed = 0;
        auto* parameter = processor.parameters.getParameter (id);
        // Moves the parameter to whichever end is further from its current value, so the value
        // really changes and its listener fires.
        parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
        EXPECT_EQ (processor.changed.load(), 1) << id;
    }
}

TEST (Randomiser, SetsTheFiveLevelsAndLeavesTheRestAlone)
{
    AfxProcessor processor;
    processor.parameters.getParameter ("bp")->setValueNotifyingHost (1.0f);
    processor.parameters.getParameter ("lpfCombo")->setValueNotifyingHost (1.0f);

    // Only the five levels may change; bp, ramdomBtn and both combos must keep the values set
    // above.
    processor.manager.parameterBlock.randomise();

    int moved = 0;
    for (const char* id : { "m24", "m12", "dry", "p12", "p24" })
        moved += value (processor, id) != 0.5f ? 1 : 0;
    // Requires at least four of the five levels to move, since one may land on 0.5 by chance.
    EXPECT_GE (moved, 4); // a level may land on 0.5 by chance, not all five
    EXPECT_EQ (value (processor, "bp"), 1.0f);
    EXPECT_EQ (value (processor, "ramdomBtn"), 0.0f);
    EXPECT_EQ (value (processor, "lpfCombo"), 1.0f);
    EXPECT_EQ (value (processor, "hpfCombo"), 0.0f);
    EXPECT_EQ (processor.changed.load(), 1);
    // The smoothers learn of it only at the next block.
    EXPECT_EQ (processor.manager.parameterBlock.dry.target, 0.0f);
}

// The levels are reset to 0.5 before each switch change so that movement can be counted in both
// directions, 1 then 0.
TEST (Randomiser, RunsOnEveryChangeOfTheRandomiseSwitchInEitherDirection)
{
    AfxProcessor processor;
    auto* button = processor.parameters.getParameter ("ramdomBtn");
    for (float target : { 1.0f, 0.0f })
    {
        for (const char* id : { "m24", "m12", "dry", "p12", "p24" })
            processor.parameters.getParameter (id)->setValueNotifyingHost (0.5f);
        button->setValueNotifyingHost (target);
        int moved = 0;
        for (const char* id : { "m24", "m12", "dry", "p12", "p24" })
            moved += value (processor, id) != 0.5f ? 1 : 0;
        EXPECT_GE (moved, 4) << target;
    }
}

// Each processor seeds a generator of its own: two instances opened together
// do not roll the same levels.
TEST (Randomiser, TwoProcessorsRollDifferentLevels)
{
    // Allows one level to match by chance, but no more.
    AfxProcessor first;
    AfxProcessor second;
    first.manager.parameterBlock.randomise();
    second.manager.parameterBlock.randomise();

    int same = 0;
    for (const char* id : { "m24", "m12", "dry", "p12", "p24" })
        same += value (first, id) == value (second, id) ? 1 : 0;
    EXPECT_LE (same, 1);
}
} // namespace
