#include "editor/GenericEditor.h"

#include <limits>

#include "editor/PresetPath.h"
#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"
#include "processor/XmlCharacters.h"

namespace
{
using PresetItemIds::folderIdStride;
using PresetItemIds::userBaseId;
constexpr int lastIdInFolder = folderIdStride - 1;

// Beyond this many folders besides "User", the ids of the last folder would
// no longer fit in an int; such folders are left out of the menu.
constexpr int maxOtherFolders = (std::numeric_limits<int>::max() - lastIdInFolder) / folderIdStride;

const juce::String allFilesWildcard { "*" };

int folderBaseOf (int itemId)
{
    return (itemId / folderIdStride) * folderIdStride;
}

bool isUserItemId (int itemId)
{
    return folderBaseOf (itemId) == 0 && itemId >= userBaseId;
}

// The names of the presets in a group's folder that loading finds in the
// folder it reads them from.
juce::StringArray presetNamesIn (const juce::String& basePath, const juce::String& listedFolder,
                                 const juce::String& loadedFolder)
{
    juce::StringArray names;
    for (const auto& file : presetFolder (basePath, listedFolder)
                                .findChildFiles (juce::File::findFiles, false, allFilesWildcard + presetExtension))
        if (isLoadablePresetFile (file, basePath, loadedFolder))
            names.add (file.getFileNameWithoutExtension());

    return names;
}

// Whether a folder is the one that loading reads "User" presets from: where
// file names ignore case (Windows), "user" is that folder too.
bool isUserFolder (const juce::String& basePath, const juce::String& folder)
{
    return presetFolder (basePath, folder) == presetFolder (basePath, userFolderName);
}
} // namespace

void scanPresetFolders (const juce::String& basePath, juce::Array<PresetGroup>& groups)
{
    juce::StringArray folderNames;
    for (const auto& folder : juce::File (basePath).findChildFiles (juce::File::findDirectories, false, allFilesWildcard))
        folderNames.add (folder.getFileName());

    folderNames.sort (true);

    groups.clear();
    groups.add ({ userBaseId, userFolderName, {}, {} });

    int k = 1;
    for (const auto& name : folderNames)
    {
        if (name == userFolderName)
            continue;

        if (k > maxOtherFolders)
            break;

        groups.add ({ k * folderIdStride, name, {}, {} });
        ++k;
    }
}

int getGroupIdForFolder (const juce::Array<PresetGroup>& groups, const juce::String& folderName)
{
    // The current preset's folder is taken in with the characters that XML
    // cannot hold replaced.
    for (const auto& group : groups)
        if (withCharactersXmlCanHold (group.folderName) == folderName)
            return group.baseId;

    return -1;
}

juce::String getFolderForItemId (const juce::Array<PresetGroup>& groups, int itemId)
{
    if (isUserItemId (itemId))
        return userFolderName;

    const int base = folderBaseOf (itemId);
    for (const auto& group : groups)
        if (group.baseId == base)
            return group.folderName;

    return {};
}

void GenericEditor::buildPresetMenu()
{
    const juce::String basePath = afxProcessor.manager.presetFolders.basePath;
    scanPresetFolders (basePath, presetGroups);

    auto& menu = *presetComboBox.getRootMenu();
    menu.clear();

    presetComboBox.addSectionHeading ("Actions:");
    presetComboBox.addItem ("Save As...", PresetItemIds::saveAs);
    presetComboBox.addItem ("Rescan Presets", PresetItemIds::rescan);
    presetComboBox.addSeparator();
    presetComboBox.addSectionHeading ("Predefined presets");

    juce::StringArray userPresets;
    for (auto& group : presetGroups)
    {
        const bool user = isUserFolder (basePath, group.folderName);
        group.presetNames.addArray (presetNamesIn (basePath, group.folderName, user ? userFolderName : group.folderName));
        group.presetNames.sort (true);

        if (user)
        {
            userPresets = group.presetNames;
            continue;
        }

        group.subMenu.clear();
        for (int i = 0; i < group.presetNames.size(); ++i)
            group.subMenu.addItem (group.baseId + i, group.presetNames[i]);

        menu.addSubMenu (group.folderName, group.subMenu);
    }

    menu.addSeparator();
    menu.addSectionHeader ("User presets:");
    for (int i = 0; i < userPresets.size(); ++i)
        menu.addItem (userBaseId + i, userPresets[i]);
    menu.addSeparator();
}

void GenericEditor::showCurrentPreset()
{
    const auto current = afxProcessor.getCurrentPreset();
    juce::String name = current.name;

    int id = findPresetItemId (presetComboBox, name, current.folder);
    if (id == -1)
    {
        name = untitledPresetName;
        afxProcessor.markPresetMissing (current.name, current.folder);
    }

    // Any flag but 0, such as a restored 7, marks the setting as changed, as
    // the changed marker shows it.
    if (afxProcessor.changed.load (std::memory_order_relaxed) != 0)
        id = 0;

    currentPresetName = name;
    presetComboBox.setTextWhenNothingSelected (name);
    presetComboBox.setTextWhenNoChoicesAvailable (name);
    presetComboBox.setSelectedId (id, juce::dontSendNotification);
}

int GenericEditor::findPresetItemId (juce::ComboBox& box, juce::String name, juce::String folder) const
{
    int firstId = userBaseId;
    int lastId = lastIdInFolder;

    if (folder != userFolderName)
    {
        // A folder that is not in the menu holds none of its items; without
        // this, the range below would start at -1 and take in the actions.
        const int base = getGroupIdForFolder (presetGroups, folder);
        if (base < 0)
            return -1;

        firstId = base;
        lastId = base + lastIdInFolder;
    }

    // Walks the items in the box's own order, into each submenu at its entry.
    for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu(), true); items.next();)
    {
        const auto& item = items.getItem();
        if (item.itemID >= firstId && item.itemID <= lastId && withCharactersXmlCanHold (item.text) == name)
            return item.itemID;
    }

    return -1;
}
