#include "editor/GenericEditor.h"

void GenericEditor::presetComboChanged() {}
void GenericEditor::savePresetAs() {}
void GenericEditor::writePresetFile (const juce::FileChooser&) {}
juce::String GenericEditor::createPresetText() const { return {}; }
