#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Ids of the preset chooser's items. An id tells its folder: "User" presets
// count up from userBaseId, the presets of the k-th other folder from
// k * folderIdStride.
namespace PresetItemIds
{
constexpr int saveAs = 1;
constexpr int rescan = 2;
constexpr int userBaseId = 100;
constexpr int folderIdStride = 1000000;
} // namespace PresetItemIds

// One preset folder (a direct child of the base folder) with its menu entries.
struct PresetGroup
{
    int baseId = 0;
    juce::String folderName;
    juce::StringArray presetNames;
    juce::PopupMenu subMenu;
};

// Replaces the groups by those of the folders below basePath: "User" first,
// then every other folder in case-insensitive order.
void scanPresetFolders (const juce::String& basePath, juce::Array<PresetGroup>& groups);

// The baseId of the first group whose name, with the characters that XML
// cannot hold replaced as the current preset's folder has them, is exactly
// folderName; or -1.
int getGroupIdForFolder (const juce::Array<PresetGroup>& groups, const juce::String& folderName);

// The folder a menu item id belongs to; empty for the action ids and unknown bases.
juce::String getFolderForItemId (const juce::Array<PresetGroup>& groups, int itemId);
