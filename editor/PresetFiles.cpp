#include "editor/GenericEditor.h"

#include "editor/PresetFileReader.h"
#include "editor/PresetPath.h"
#include "editor/WholeFileWriter.h"
#include "processor/AfxProcessor.h"
#include "processor/PresetText.h"
#include "processor/SharedConstants.h"

namespace
{
constexpr int designSize = 512;

const juce::String saveDialogTitle { "Enter file name to save" };
const juce::String allFilesWildcard { "*" };

// The reader has checked the root already; what the processor may still
// refuse, in words for the user.
const juce::String settingGivenTwiceProblem { "The file gives one of its settings twice." };
const juce::String savesWouldNotReadBackProblem {
    "The file holds more than a saved state or preset of this effect may hold, so its setting could not be "
    "saved again."
};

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

    switch (afxProcessor.loadPreset (*preset.xml, name, folder))
    {
        case AfxProcessor::PresetLoad::loaded:
            break;
        case AfxProcessor::PresetLoad::givesASettingTwice:
            refuse (settingGivenTwiceProblem);
            return;
        case AfxProcessor::PresetLoad::savesWouldNotReadBack:
            refuse (savesWouldNotReadBackProblem);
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
    const auto text = presetTextOf (saved.xml.get());

    // A file that would not load is not written at all.
    auto problem = presetTextProblem (text);
    if (problem.isEmpty())
        problem = writeWholeFile (file, text).getErrorMessage();

    if (problem.isNotEmpty())
    {
        // Nothing was saved: the current preset and its changed mark stay.
        showCurrentPreset();
        reportSaveFailure (saveFailureMessage (file, problem, existed));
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
    return xml == nullptr ? juce::String() : ::presetTextOf (*xml);
}
