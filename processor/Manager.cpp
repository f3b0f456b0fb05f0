/*
 * Carries the parameters into the audio path around the octave engine. parameterChanged retunes
 * the engine's filters or randomises the levels. prepare reads the targets, settles the rate and
 * asks for a reset fade. processSample runs once per sample: it smooths the six values, moves both
 * fades and blends the engine's output with the input. prepare sets sampleRate and rateRatio
 * before engine.prepare, which reads them through its owner.
 */
#include "processor/Manager.h"

#include <cmath>

#include "processor/AfxProcessor.h"
#include "processor/FilterChoices.h"
#include "processor/SharedConstants.h"

namespace
{
// Single-precision on purpose: the product of float pi and float 1/600 is one
// ulp larger than the float nearest to pi/600, and the coefficient that
// follows (0.005222320556640625, about 191 samples) is the one the effect is
// tuned with, at every sample rate.
float smoothingCoefficient()
{
    const float argument = -(juce::MathConstants<float>::pi * (1.0f / 600.0f));
    return 1.0f - std::exp (argument);
}

constexpr float fadeStep = 0.001f;
constexpr float bypassThreshold = 0.5f;
constexpr float minimumSampleRate = 8000.0f;
constexpr float fallbackSampleRate = 48000.0f;
constexpr float referenceSampleRate = 48000.0f;
} // namespace

//==============================================================================
void ResetFader::advance()
{
    // A pending request starts a fade-out only from steady. Once the fade-in after it ends, the
    // next sample returns to steady and clears the request, so further requests made during a fade
    // are absorbed by it.
    if (request.load() == 1)
    {
        if (state.load() == steady)
            state.store (fadingOut);
        else if (state.load() == fadedIn)
        {
            state.store (steady);
            request.store (0);
        }
    }

    const int current = state.load();

    if (current == fadingIn)
    {
        // Each step is 0.001, so a full fade either way takes about 1000 samples at any sample
        // rate.
        gain = gain + fadeStep;
        if (gain > 1.0f)
        {
            gain = 1.0f;
            state.store (fadedIn);
        }
    }
    else if (current == fadingOut)
    {
        gain = gain - fadeStep;
        if (gain < 0.0f)
        {
            // The engine is re-prepared only here, where the gain is 0 and so the wet share u in
            // processSample is 0.
            gain = 0.0f;
            state.store (fadingIn);
            owner->resetEngine();
        }
    }
}

//==============================================================================
void ParameterBlock::bindParameters (AfxProcessor& processorToUse, juce::AudioProcessorValueTreeState& state)
{
    processor = &processorToUse;
    valueTreeState = &state;

    bp.parameter = state.getParameter (bpId);
    dry.parameter = state.getParameter (dryId);
    m24.parameter = state.getParameter (m24Id);
    m12.parameter = state.getParameter (m12Id);
    p12.parameter = state.getParameter (p12Id);
    p24.parameter = state.getParameter (p24Id);
    lpfParameter = state.getParameter (lpfComboId);
    hpfParameter = state.getParameter (hpfComboId);
}

void ParameterBlock::readTargets()
{
    for (auto* record : { &bp, &dry, &m24, &m12, &p12, &p24 })
        record->target = record->parameter->getValue();
}

void ParameterBlock::smooth()
{
    for (auto* record : { &bp, &dry, &m24, &m12, &p12, &p24 })
        record->current = (record->target - record->current) * record->coeff + record->current;
}

void ParameterBlock::advanceBypassFade()
{
    // Above 0.5 the smoothed bypass value fades the wet share towards 0; at or below it, the share
    // fades back towards 1, clamped at both ends.
    if (bp.current > bypassThreshold)
    {
        bypassFade = bypassFade - fadeStep;
        if (bypassFade < 0.0f)
            bypassFade = 0.0f;
    }
    else
    {
        bypassFade = bypassFade + fadeStep;
        if (bypassFade > 1.0f)
            bypassFade = 1.0f;
    }
}

void ParameterBlock::randomise()
{
    // bp is left out, so randomising never changes bypass.
    for (auto* record : { &dry, &m24, &m12, &p12, &p24 })
        randomiseParameter (*record);

    processor->updateHostDisplay();
}

void ParameterBlock::randomiseParameter (SmoothedParameter& record)
{
    const float value = random.nextFloat();
    record.parameter->setValue (value);
    // setValue alone stores the normalised value without notifying anyone; this call passes it on
    // to the parameter's listeners.
    record.parameter->sendValueChangedMessageToListeners (value);
}

//==============================================================================
Manager::Manager (AfxProcessor* processorToUse) : processor (processorToUse)
{
    const float coeff = smoothingCoefficient();
    for (auto* record : { &parameterBlock.bp, &parameterBlock.dry, &parameterBlock.m24,
                          &parameterBlock.m12, &parameterBlock.p12, &parameterBlock.p24 })
        record->coeff = coeff;
}

void Manager::addParameterListeners()
{
    // bp is not listened to; it reaches the audio path only through its smoothed record.
    for (const auto& id : { dryId, m24Id, m12Id, p12Id, p24Id, ramdomBtnId, lpfComboId, hpfComboId })
        processor->parameters.addParameterListener (id, this);
}

void Manager::setupPresetFolders()
{
    presetFolders.initialise();
}

void Manager::parameterChanged (const juce::String& parameterID, float newValue)
{
    processor->markSettingChanged();

    if (parameterID == ramdomBtnId)
    {
        parameterBlock.randomise();
    }
    else if (parameterID == hpfComboId)
    {
        // newValue arrives denormalised, so for a choice it is the index; the cast truncates it.
        engine.setHighPassCutoff (highPassCutoffForChoice (static_cast<int> (newValue)));
    }
    else if (parameterID == lpfComboId)
    {
        engine.setLowPassChoice (static_cast<int> (newValue));
    }
}

void Manager::prepare()
{
    parameterBlock.readTargets();

    auto rate = static_cast<float> (processor->getSampleRate());
    // The comparison is negated so that NaN, as well as any rate below 8000, falls back to 48000.
    if (! (rate >= minimumSampleRate))
        rate = fallbackSampleRate;

    sampleRate = rate;
    // At 96000 this is 2.0 and at 44100 it is 0.91875; the engine scales its band delays by it.
    rateRatio = rate / referenceSampleRate;

    engine.prepare();
    // On the next sample the fader fades out, re-prepares the engine at silence and fades back in.
    resetFader.request.exchange (1);
}

void Manager::resetEngine()
{
    engine.prepare();
}

Vec2 Manager::processSample (Vec2 input, int numChannels)
{
    parameterBlock.smooth();
    parameterBlock.advanceBypassFade();
    resetFader.advance();

    const double gain = static_cast<double> (resetFader.gain);
    // With the bypass fade at 1 and the reset gain at 0.5, u is 0.25: a quarter of the engine's
    // output plus three quarters of the input.
    const double u = static_cast<double> (parameterBlock.bypassFade) * gain * gain;

    const Vec2 wet = engine.processSample (input, numChannels);
    const double dryShare = 1.0 - u;

    return wet * Vec2::broadcast (u) + input * Vec2::broadcast (dryShare);
}
