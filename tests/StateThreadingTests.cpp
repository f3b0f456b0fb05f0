#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include "MessageLoop.h"
#include "PresetMenuFixture.h"
#include "processor/StateBlockCheck.h"

namespace
{
juce::MemoryBlock save (AfxProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::MemoryBlock saveOnAnotherThread (AfxProcessor& processor)
{
    juce::MemoryBlock block;
    std::thread saver ([&] { processor.getStateInformation (block); });
    saver.join();
    return block;
}

void restore (AfxProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

void restoreXml (AfxProcessor& processor, const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    restore (processor, block);
}

void setPlain (AfxProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// A save on another thread leaves the live tree to the message thread but
// writes the same bytes as a save on the message thread, whether the tree
// holds the three children yet (a new processor) or in places of a restored
// state's own.
TEST (StateThreading, ASaveOnAnotherThreadWritesTheSameBytes)
{
    const juce::String restoredStates[] = {
        {},
        "<FerulonIdentifier><monoIn monoInState=\"0\"/><PARAM id=\"dry\" value=\"20.0\"/>"
        "<preset name=\"Old\"/><other/></FerulonIdentifier>",
    };

    for (const auto& restored : restoredStates)
    {
        SCOPED_TRACE (restored);
        AfxProcessor processor;
        if (restored.isNotEmpty())
            restoreXml (processor, restored);
        setPlain (processor, "m12", 75.0f);
        processor.setPresetName ("Mine");
        processor.setPresetSubdir ("User");
        processor.sizeX = 400;
        processor.sizeY = 380;
        processor.monoIn = true;
        processor.changed = 0;

        const auto offTheMessageThread = saveOnAnotherThread (processor);
        EXPECT_EQ (offTheMessageThread, save (processor));
    }
}

// The live tree gets the children once the message thread runs, so a preset
// saved afterwards holds the mono-input line as it does after a save there.
TEST (StateThreading, TheLiveTreeGetsTheChildrenOnTheMessageThread)
{
    AfxProcessor processor;
    processor.monoIn = true;
    processor.setPresetName ("Mine");
    saveOnAnotherThread (processor);

    runMessageLoopUntilIdle();

    const auto& tree = processor.parameters.state;
    EXPECT_EQ (tree.getChildWithName ("monoIn").getProperty ("monoInState").toString(), "1");
    EXPECT_EQ (tree.getChildWithName ("preset").getProperty ("name").toString(), "Mine");
    EXPECT_EQ (tree.getChildWithName ("editor").getProperty ("sizeX").toString(), "512");
}

// Save As copies the setting, writes the file and only then names the saved
// preset as the current one. A host that restores a state on its own thread,
// or a preset load, in between has replaced the setting the file holds: the
// replacing preset stays current, with its own changed flag.
TEST (StateThreading, ASaveAsThatAReplacementOvertakesLeavesTheReplacementCurrent)
{
    const juce::String restoredState {
        "<FerulonIdentifier><PARAM id=\"dry\" value=\"20.0\"/>"
        "<preset name=\"Restored\" subdir=\"Factory\" changed=\"1\"/></FerulonIdentifier>"
    };

    struct Case
    {
        const char* name;
        std::function<void (AfxProcessor&)> replaceSetting;
        juce::String currentName;
        int changed;
    };
    const Case cases[] = {
        { "nothing in between", [] (AfxProcessor&) {}, "Saved", 0 },
        { "a restore", [&] (AfxProcessor& p) { restoreXml (p, restoredState); }, "Restored", 1 },
        { "a preset load", [] (AfxProcessor& p) {
              p.loadPreset (*juce::parseXML ("<FerulonIdentifier/>"), "Loaded", "Factory");
          }, "Loaded", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AfxProcessor processor;
        setPlain (processor, "m12", 75.0f);

        const auto saved = processor.copyLiveTree();
        c.replaceSetting (processor);
        processor.makeSavedPresetCurrent ("Saved", "User", saved);

        const auto current = processor.getCurrentPreset();
        EXPECT_EQ (current.name, c.currentName);
        EXPECT_EQ (current.changed, c.changed);
    }
}

// Holds up the thread that changes a parameter, at its listener call, until
// the test lets it go on.
class ParameterChangePause : public juce::AudioProcessorValueTreeState::Listener
{
public:
    void parameterChanged (const juce::String&, float) override
    {
        reached.set_value();
        resume.wait();
    }

    std::promise<void> reached;
    std::shared_future<void> resume;
};

// A host restoring on a thread of its own while the user turns a knob that the
// restore has already set: the knob's value stays, and so must the changed
// mark, although the restore writes the state's own flag after installing
// the values.
TEST (StateThreading, AKnobTurnedDuringARestoreKeepsTheChangedMark)
{
    constexpr auto hangGuard = std::chrono::seconds (10);
    constexpr float restoredDry = 10.0f;
    constexpr float turnedDry = 30.0f;

    AfxProcessor source;
    setPlain (source, "dry", restoredDry);
    setPlain (source, "m24", 20.0f);
    source.changed = 0;
    const auto state = save (source);

    // The state's children come in ID order: "dry" is set before "m24".
    AfxProcessor processor;
    ParameterChangePause pause;
    std::promise<void> resume;
    pause.resume = resume.get_future().share();
    processor.parameters.addParameterListener ("m24", &pause);
    auto reached = pause.reached.get_future();

    std::thread host ([&] { restore (processor, state); });
    const bool paused = reached.wait_for (hangGuard) == std::future_status::ready;
    if (paused)
        setPlain (processor, "dry", turnedDry);
    resume.set_value();
    host.join();
    processor.parameters.removeParameterListener ("m24", &pause);

    ASSERT_TRUE (paused);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("dry")->load(), turnedDry);
    EXPECT_EQ (processor.changed.load(), 1);
    const auto block = save (processor);
    const auto saved = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByName ("preset")->getIntAttribute ("changed"), 1);
}

// Notes, for every change of the window's size, whether it came on the
// message thread, and lets a test act as the host at that moment.
struct WindowResizeWatcher : public juce::ComponentListener
{
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (! wasResized)
            return;
        onMessageThread.push_back (juce::MessageManager::existsAndIsCurrentThread());
        if (onResize)
            onResize();
    }

    std::vector<bool> onMessageThread;
    std::function<void()> onResize;
};

const juce::String restoredWindowSize { "<FerulonIdentifier><editor sizeX=\"400\" sizeY=\"380\"/></FerulonIdentifier>" };

// A component may only be touched on the message thread: a restore on another
// thread leaves the open window to it, which resizes it in place once its
// loop runs.
TEST (StateThreading, ARestoreOnAnotherThreadResizesTheOpenWindowOnTheMessageThread)
{
    AfxProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setTopLeftPosition (30, 40);
    WindowResizeWatcher watcher;
    editor->addComponentListener (&watcher);

    std::thread restorer ([&] { restoreXml (processor, restoredWindowSize); });
    restorer.join();
    EXPECT_TRUE (watcher.onMessageThread.empty());
    EXPECT_EQ (processor.sizeX, 400);

    runMessageLoopUntilIdle();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (30, 40, 380, 380));
    EXPECT_EQ (watcher.onMessageThread, std::vector<bool> { true });
    editor->removeComponentListener (&watcher);
}

// A host may answer the window's resize request on its user-interface thread
// while another of its threads saves: the save must not wait for the restore
// that resizes the window.
TEST (StateThreading, TheOpenWindowIsResizedOutsideTheStateLock)
{
    constexpr auto hangGuard = std::chrono::seconds (10);
    AfxProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    WindowResizeWatcher watcher;
    std::future<juce::MemoryBlock> hostSave;
    bool saveEnded = false;
    watcher.onResize = [&] {
        hostSave = std::async (std::launch::async, [&] { return save (processor); });
        saveEnded = hostSave.wait_for (hangGuard) == std::future_status::ready;
    };
    editor->addComponentListener (&watcher);

    restoreXml (processor, restoredWindowSize);
    ASSERT_TRUE (hostSave.valid());
    hostSave.wait();
    EXPECT_TRUE (saveEnded);
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), juce::Rectangle<int> (380, 380));
    editor->removeComponentListener (&watcher);
    runMessageLoopUntilIdle();
}

using StateThreadingStress = PresetMenuFixture;

// A host saving the state on a thread of its own, and automating on the audio
// thread while it processes, as the window loads presets, saves one, and the
// host restores states on the message thread. Built with ThreadSanitizer this
// shows every race between them; in any build, every saved block must be a
// whole state.
TEST_F (StateThreadingStress, SavesOnAnotherThreadWhileTheWindowLoadsAndTheHostRestoresAndAutomates)
{
    constexpr int rounds = 150;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 64;
    const char* const automated[] = { "dry", "m24", "m12", "p12", "p24", "lpfCombo", "hpfCombo", "bp" };

    writeFactoryPresets();
    editor.buildPresetMenu();
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // States to restore: the randomiser stays off in all of them, so that no
    // restore or load randomises.
    std::vector<juce::MemoryBlock> states;
    for (const float level : { 10.0f, 90.0f })
    {
        setPlain (processor, "m12", level);
        setPlain (processor, "lpfCombo", level > 50.0f ? 2.0f : 1.0f);
        processor.setPresetName ("State " + juce::String (level));
        states.push_back (save (processor));
    }

    std::atomic<bool> done { false };
    std::atomic<int> saves { 0 };
    std::atomic<int> badSaves { 0 };

    std::thread hostSaver ([&] {
        while (! done.load())
        {
            const auto block = save (processor);
            const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
            const bool whole = isWholeStateBlock (block.getData(), static_cast<int> (block.getSize())) && xml != nullptr
                               && xml->hasTagName (stateType) && xml->getNumChildElements() >= 12
                               && xml->getChildByName ("preset") != nullptr && xml->getChildByName ("editor") != nullptr
                               && xml->getChildByName ("monoIn") != nullptr;
            badSaves += whole ? 0 : 1;
            ++saves;
        }
    });

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (size_t block = 0; ! done.load(); ++block)
        {
            auto* parameter = processor.parameters.getParameter (automated[block % std::size (automated)]);
            parameter->setValueNotifyingHost (static_cast<float> (block % 7) / 6.0f);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, 0.25f * std::sin (0.05f * static_cast<float> (i + channel)));

            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    const auto saved = base.getChildFile ("User/Stress.FerulonPreset");
    int factoryCount = 0;
    for (const auto& preset : factoryPresets())
        factoryCount += juce::String (preset.folder) == factoryFolderName ? 1 : 0;

    for (int round = 0; round < rounds; ++round)
    {
        choose (1000000 + round % factoryCount);
        restore (processor, states[static_cast<size_t> (round) % states.size()]);
        if (round % 10 == 0)
        {
            editor.writePresetToFile (saved);
            save (processor);
        }
        runMessageLoopUntilIdle();
    }

    done.store (true);
    hostSaver.join();
    audio.join();

    EXPECT_GT (saves.load(), 0);
    EXPECT_EQ (badSaves.load(), 0);
    EXPECT_TRUE (saveFailures.isEmpty());
    EXPECT_TRUE (saved.existsAsFile());
}

// The level "m12" that a preset or a state restored below sets, by its name.
float m12Named (const juce::String& name, const std::map<juce::String, float>& restoredStates)
{
    const auto restored = restoredStates.find (name);
    if (restored != restoredStates.end())
        return restored->second;

    constexpr size_t m12Place = 4;
    constexpr float defaultLevel = 50.0f;
    for (const auto& preset : PresetMenuFixture::factoryPresets())
        if (name == preset.name)
            return preset.values.empty() ? defaultLevel : juce::String (preset.values[m12Place]).getFloatValue();

    ADD_FAILURE() << "no preset or state is named " << name;
    return -1.0f;
}

// A host restoring states on a thread of its own while the window loads
// presets from its menu and rescans the folders: the tree that a restore
// reads must not be replaced under it, nor the preset's name and folder
// change while the window shows them. Built with a sanitizer this shows any
// race or use of a freed tree; in any build, the preset named at the end is
// the one whose setting is installed, whichever came last.
TEST_F (StateThreadingStress, RestoresOnAnotherThreadWhileTheWindowLoadsPresetsAndRescans)
{
    constexpr int rounds = 150;
    constexpr int rescanEvery = 5;
    constexpr int hostRestoresAtLeast = 100;

    writeFactoryPresets();
    editor.buildPresetMenu();

    // The randomiser stays off in every state and preset, so no restore or
    // load randomises.
    std::map<juce::String, float> restoredLevels;
    std::vector<juce::MemoryBlock> states;
    for (const float level : { 10.0f, 90.0f })
    {
        setPlain (processor, "m12", level);
        const auto name = "State " + juce::String (level);
        processor.setPresetName (name);
        restoredLevels[name] = level;
        states.push_back (save (processor));
    }

    std::atomic<bool> done { false };
    std::atomic<int> hostRestores { 0 };
    std::thread host ([&] {
        for (size_t i = 0; ! done.load(); ++i)
        {
            restore (processor, states[i % states.size()]);
            ++hostRestores;
        }
    });

    int factoryCount = 0;
    for (const auto& preset : factoryPresets())
        factoryCount += juce::String (preset.folder) == factoryFolderName ? 1 : 0;

    while (hostRestores.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < rounds || hostRestores.load() < hostRestoresAtLeast; ++round)
    {
        choose (round % rescanEvery == 0 ? PresetItemIds::rescan : 1000000 + round % factoryCount);
        runMessageLoopUntilIdle();
    }

    done.store (true);
    host.join();
    runMessageLoopUntilIdle();

    EXPECT_TRUE (loadFailures.isEmpty());
    EXPECT_FLOAT_EQ (value ("m12"), m12Named (processor.presetName, restoredLevels));
}

// A host automating RANDOMIZE, which it applies on the audio thread just
// before processing, while the dice in the window is clicked on the message
// thread: both randomise the five levels at once. Built with ThreadSanitizer
// this shows any race between the two; in any build the levels stay levels.
TEST_F (StateThreadingStress, TheDiceIsClickedWhileTheHostAutomatesRandomize)
{
    constexpr int clicks = 1000;
    constexpr int automatedRollsAtLeast = 200;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 64;

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    std::atomic<bool> done { false };
    std::atomic<int> automatedRolls { 0 };

    std::thread audio ([&] {
        auto* randomize = processor.parameters.getParameter (ramdomBtnId);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! done.load(); ++block)
        {
            randomize->setValueNotifyingHost (static_cast<float> (block % 2));
            ++automatedRolls;

            buffer.clear();
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    // The clicks overlap the automation from its first roll to its last.
    while (automatedRolls.load() == 0)
        std::this_thread::yield();
    for (int click = 0; click < clicks || automatedRolls.load() < automatedRollsAtLeast; ++click)
        editor.randomButton.onClick();

    done.store (true);
    audio.join();
    runMessageLoopUntilIdle();

    // Both randomised: the levels left their defaults (all five landing on
    // them again is beyond chance), and the setting counts as changed.
    const auto isAtDefault = [this] (const juce::String& id) {
        const auto* level = processor.parameters.getParameter (id);
        return level->getValue() == level->getDefaultValue();
    };
    const juce::String levels[] = { dryId, m24Id, m12Id, p12Id, p24Id };
    EXPECT_FALSE (std::all_of (std::begin (levels), std::end (levels), isAtDefault));
    EXPECT_EQ (processor.changed.load(), 1);
}
} // namespace
