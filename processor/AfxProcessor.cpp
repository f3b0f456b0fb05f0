/*
 * Runs the effect's audio: buses start as stereo in and out, and mono or stereo is accepted on
 * each, with the parameter tree built from createParameterLayout and a Manager that does the
 * per-sample work. The constructor sets up the preset folders and binds the parameters to the
 * manager, and prepareToPlay prepares the manager. processBlock reads the parameter targets once
 * per block, then sends each pair of samples through the manager in double precision and writes
 * the result back into the input buffer in place.
 */
#include "processor/AfxProcessor.h"

#include "processor/SharedConstants.h"
#include "editor/GenericEditor.h"

namespace
{
const juce::String productName { "FERULON" };
const juce::String programName { "None" };
constexpr int designSize = 512;

bool isMonoOrStereo (const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}
} // namespace

AfxProcessor::AfxProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier (stateType), createParameterLayout()),
      sizeX (designSize),
      sizeY (designSize),
      presetName (defaultPresetName),
      presetSubdir (factoryFolderName)
{
    manager.setupPresetFolders();
    manager.addParameterListeners();
    manager.parameterBlock.bindParameters (*this, parameters);
}

const juce::String AfxProcessor::getName() const { return productName; }

const juce::String AfxProcessor::getProgramName (int) { return programName; }

void AfxProcessor::prepareToPlay (double, int)
{
    manager.prepare();
}

void AfxProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::FloatVectorOperations::disableDenormalisedNumberSupport();

    auto input = getBusBuffer (buffer, true, 0);
    const int numChannels = input.getNumChannels();
    // A block without input channels is left as it came.
    if (numChannels < 1)
        return;

    manager.parameterBlock.readTargets();

    const bool standalone = juce::JUCEApplicationBase::isStandaloneApp();
    float* left = input.getWritePointer (0);
    float* right = numChannels >= 2 ? input.getWritePointer (1) : nullptr;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        double first = static_cast<double> (left[i]);
        // With a single channel the second lane is fed 0.0, and its output is never written
        // anywhere.
        double second = right != nullptr ? static_cast<double> (right[i]) : 0.0;

        // Only in the standalone program with monoIn set do both lanes take their average: 0.6 and
        // 0.2 give 0.4 on each.
        if (standalone && monoIn.load (std::memory_order_relaxed))
            first = second = (first + second) * 0.5;

        const Vec2 out = manager.processSample (Vec2 (first, second), numChannels);

        left[i] = static_cast<float> (out.lane0());
        if (right != nullptr)
            right[i] = static_cast<float> (out.lane1());
    }
}

bool AfxProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Input and output are checked apart, so a layout of mono in and stereo out is accepted too.
    return isMonoOrStereo (layouts.getMainInputChannelSet()) && isMonoOrStereo (layouts.getMainOutputChannelSet());
}

juce::AudioProcessorEditor* AfxProcessor::createEditor()
{
    return new GenericEditor (*this, parameters);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AfxProcessor();
}
