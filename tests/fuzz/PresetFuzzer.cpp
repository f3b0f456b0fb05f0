// libFuzzer target: any bytes in a preset file, chosen from the preset menu,
// must leave the processor sound and saving a state that restores as it was
// loaded.
#include <cstdint>

#include "FuzzedProcessor.h"
#include "editor/GenericEditor.h"
#include "editor/PresetFileReader.h"

namespace
{
// The first item of the "User" folder in the preset menu.
constexpr int firstUserPresetId = 100;

struct FuzzedPresets
{
    FuzzedPresets()
    {
        // A file that cannot be loaded is an expected outcome here, not a box to show.
        editor.reportLoadFailure = [] (const juce::String&) {};

        auto& folders = fuzzed.processor.manager.presetFolders;
        const auto base = juce::File (folders.basePath);
        file = base.getChildFile (userFolderName).getChildFile ("Fuzzed" + presetExtension);
        if (! file.replaceWithText ("<FerulonIdentifier/>"))
            fail ("the preset file cannot be written");

        editor.buildPresetMenu();
        if (editor.presetComboBox.indexOfItemId (firstUserPresetId) < 0)
            fail ("the preset menu does not list the fuzzed preset");
    }

    void load (const std::uint8_t* data, std::size_t size)
    {
        write (data, size);
        editor.presetComboBox.setSelectedId (firstUserPresetId, juce::dontSendNotification);
        editor.presetComboChanged();
    }

    // In place, not with replaceWithData, which deletes the file when given
    // no bytes: an empty input must be an empty file.
    void write (const std::uint8_t* data, std::size_t size)
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed() || ! out.write (data, size))
            fail ("the preset file cannot be written");
    }

    FuzzedProcessor fuzzed;
    GenericEditor editor { fuzzed.processor, fuzzed.processor.parameters };
    juce::File file;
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

    presets->load (data, size);
    presets->fuzzed.checkAll();
    return 0;
}
