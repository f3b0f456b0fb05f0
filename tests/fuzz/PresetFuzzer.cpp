// libFuzzer target: any bytes in a preset file, chosen from the preset menu,
// must leave the processor sound and saving a state that restores as it was
// loaded. A preset that is loaded must save through Save As and load back to
// the same nine values; one that is refused must change nothing.
#include <cstdint>

#include "FuzzedProcessor.h"
#include "editor/GenericEditor.h"
#include "editor/PresetFileReader.h"

namespace
{
const juce::String fuzzedPresetName { "Fuzzed" };
const juce::String savedPresetName { "Saved" };

struct FuzzedPresets
{
    FuzzedPresets()
    {
        // A file that cannot be loaded is an expected outcome here, not a box
        // to show; whether one was refused is noted.
        editor.reportLoadFailure = [this] (const juce::String&) { loadFailed = true; };
        editor.reportSaveFailure = [this] (const juce::String&) { saveFailed = true; };

        auto& folders = fuzzed.processor.manager.presetFolders;
        const auto user = juce::File (folders.basePath).getChildFile (userFolderName);
        file = user.getChildFile (fuzzedPresetName + presetExtension);
        savedFile = user.getChildFile (savedPresetName + presetExtension);
        if (! file.replaceWithText ("<FerulonIdentifier/>"))
            fail ("the preset file cannot be written");

        editor.buildPresetMenu();
        if (itemId (fuzzedPresetName) < 0)
            fail ("the preset menu does not list the fuzzed preset");
    }

    // Loads the bytes as a click on the preset's menu item does; true when
    // the preset was loaded.
    bool load (const std::uint8_t* data, std::size_t size)
    {
        write (data, size);
        return choose (itemId (fuzzedPresetName));
    }

    // Looked up each time: a Save As adds its preset to the menu.
    int itemId (const juce::String& name)
    {
        return editor.findPresetItemId (editor.presetComboBox, name, userFolderName);
    }

    // In place, not with replaceWithData, which deletes the file when given
    // no bytes: an empty input must be an empty file.
    void write (const std::uint8_t* data, std::size_t size)
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed() || ! out.write (data, size))
            fail ("the preset file cannot be written");
    }

    bool choose (int itemId)
    {
        loadFailed = false;
        editor.presetComboBox.setSelectedId (itemId, juce::dontSendNotification);
        editor.presetComboChanged();
        return ! loadFailed;
    }

    // What a state save writes: the nine values, the current preset and its
    // changed mark, and whatever else the tree holds.
    juce::MemoryBlock savedState()
    {
        juce::MemoryBlock block;
        fuzzed.processor.getStateInformation (block);
        return block;
    }

    juce::Array<float> values() const
    {
        juce::Array<float> all;
        for (auto* parameter : fuzzed.processor.getParameters())
            all.add (parameter->getValue());
        return all;
    }

    // Saves the loaded setting as a preset of the User folder, through the
    // window's Save As, and loads that preset back.
    void checkSaveLoadsBack()
    {
        // A "ramdomBtn" change while loading gave the levels random values,
        // which reach the tree on the parameter-state object's timer in a
        // running window; the fuzzer runs no timers, so they are written in
        // here. Loading the saved preset back then changes no "ramdomBtn" and
        // randomises nothing.
        fuzzed.processor.parameters.copyState();
        const auto loaded = values();

        saveFailed = false;
        editor.writePresetToFile (savedFile);
        if (saveFailed || ! savedFile.existsAsFile())
            fail ("a loaded preset does not save");

        const auto savedId = itemId (savedPresetName);
        if (savedId < 0)
            fail ("the saved preset is not in the menu");

        if (! choose (savedId))
            fail ("the saved preset does not load");

        if (values() != loaded)
            fail ("the saved preset loads other values");
    }

    FuzzedProcessor fuzzed;
    GenericEditor editor { fuzzed.processor, fuzzed.processor.parameters };
    juce::File file;
    juce::File savedFile;
    bool loadFailed = false;
    bool saveFailed = false;
};

FuzzedPresets* presets = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    useTemporaryHome();
    presets = new FuzzedPresets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (maximumPresetFileBytes))
        return 0;

    const auto before = presets->savedState();
    const bool loaded = presets->load (data, size);
    if (! loaded && presets->savedState() != before)
        fail ("a refused preset changed the setting");

    presets->fuzzed.checkAll();
    if (loaded)
        presets->checkSaveLoadsBack();
    return 0;
}
