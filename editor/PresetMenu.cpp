#include "editor/GenericEditor.h"

void scanPresetFolders (const juce::String&, juce::Array<PresetGroup>& groups) { groups.clear(); }
int getGroupIdForFolder (const juce::Array<PresetGroup>&, const juce::String&) { return -1; }
juce::String getFolderForItemId (const juce::Array<PresetGroup>&, int) { return {}; }

void GenericEditor::buildPresetMenu() {}
void GenericEditor::showCurrentPreset() {}
int GenericEditor::findPresetItemId (juce::ComboBox&, juce::String, juce::String) const { return -1; }
