#include "editor/GenericEditor.h"

#include <array>
#include <regex>
#include <string>

#include "editor/PresetFileReader.h"
#include "editor/PresetPath.h"
#include "editor/WholeFileWriter.h"
#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

namespace
{
constexpr int designSize = 512;

const juce::String saveDialogTitle { "Enter file name to save" };
const juce::String allFilesWildcard { "*" };

// The reader has checked the root already; the one tree the installer still
// refuses gives an attribute or a parameter twice.
const juce::String settingGivenTwiceProblem { "The file gives one of its settings twice." };

// The window's size, name and the like are not part of a preset: their
// lines go, whole, with their line end.
const std::array<std::regex, 3>& removedLines()
{
    static const std::array<std::regex, 3> patterns { std::regex (".*<editor.*\\r\\n"),
                                                      std::regex (".*<preset.*\\r\\n"),
                                                      std::regex (".*<settings.*\\r\\n") };
    return patterns;
}

// Windows' save dialog appends the extension to a name typed without one.
// The dialogs JUCE uses elsewhere may not, and the menu lists only files whose
// name ends in it exactly.
juce::File withPresetExtension (const juce::File& chosen)
{
#if JUCE_WINDOWS
    return chosen;
#else
    const auto name = chosen.getFileName();
    return name.endsWith (presetExtension) ? chosen : chosen.getSiblingFile (name + presetExtension);
#endif
}
} // namespace

void GenericEditor::presetComboChanged()
{
    const int id = presetComboBox.getSelectedId();

    if (id == PresetItemIds::saveAs)
    {
        savePresetAs();
        return;
    }

    if (id == PresetItemIds::rescan)
    {
        buildPresetMenu();
        showCurrentPreset();
        return;
    }

    const juce::String name = presetComboBox.getItemText (presetComboBox.indexOfItemId (id));
    const juce::String folder = getFolderForItemId (presetGroups, id);
    const auto file = presetFile (afxProcessor.manager.presetFolders.basePath, folder, name);

    // A preset that cannot be loaded leaves the current one, its changed
    // mark and the setting as they were, and says why.
    const auto refuse = [this, &file] (const juce::String& problem)
    {
        showCurrentPreset();
        reportLoadFailure (loadFailureMessage (file, problem));
    };

    const auto preset = readPresetXml (file);
    if (preset.xml == nullptr)
    {
        refuse (preset.problem);
        return;
    }

    if (! afxProcessor.loadPreset (*preset.xml, name, folder))
    {
        refuse (settingGivenTwiceProblem);
        return;
    }

    presetComboBox.setSelectedId (id, juce::dontSendNotification);
    repaint (0, 0, designSize, designSize);
}

void GenericEditor::savePresetAs()
{
    auto& folders = afxProcessor.manager.presetFolders;
    folders.initialise();

    const juce::File initialFile (folders.userPath + pathSeparator + currentPresetName);
    fileChooser = std::make_unique<juce::FileChooser> (saveDialogTitle, initialFile, allFilesWildcard + presetExtension,
                                                       true, false, nullptr);

    // Without canSelectFiles, JUCE's own browser (which Linux gets without
    // zenity or kdialog) lists only folders, hiding the names already taken.
    const int browserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
    fileChooser->launchAsync (browserFlags,
                              [this] (const juce::FileChooser& chooser) { writePresetFile (chooser); });
}

void GenericEditor::writePresetFile (const juce::FileChooser& chooser)
{
    writePresetToFile (chooser.getResult());
}

void GenericEditor::writePresetToFile (const juce::File& chosen)
{
    if (chosen == juce::File())
    {
        showCurrentPreset();
        return;
    }

    const auto file = withPresetExtension (chosen);

    const bool existed = file.exists();
    const auto saved = afxProcessor.copyLiveTree();
    const auto written = writeWholeFile (file, presetTextOf (saved.xml.get()));
    if (written.failed())
    {
        // Nothing was saved: the current preset and its changed mark stay.
        showCurrentPreset();
        reportSaveFailure (saveFailureMessage (file, written.getErrorMessage(), existed));
        return;
    }

    afxProcessor.makeSavedPresetCurrent (file.getFileNameWithoutExtension(), file.getParentDirectory().getFileName(),
                                         saved);
    buildPresetMenu();
    showCurrentPreset();
}

juce::String GenericEditor::createPresetText() const
{
    // A state save on another thread may be writing the latest values into
    // the tree; the processor copies it under the lock that save holds.
    return presetTextOf (afxProcessor.copyLiveTree().xml.get());
}

juce::String GenericEditor::presetTextOf (const juce::XmlElement* xml)
{
    if (xml == nullptr)
        return {};

    auto text = xml->toString().toStdString();

    for (const auto& pattern : removedLines())
        text = std::regex_replace (text, pattern, "");

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}
