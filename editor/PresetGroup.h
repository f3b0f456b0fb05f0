#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

// The baseId of the first group named exactly folderName, or -1.
int getGroupIdForFolder (const juce::Array<PresetGroup>& groups, const juce::String& folderName);

// The folder a menu item id belongs to; empty for the action ids and unknown bases.
juce::String getFolderForItemId (const juce::Array<PresetGroup>& groups, int itemId);
