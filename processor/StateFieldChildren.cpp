/*
 * Stores the processor's non-parameter fields as three child elements of the state tree, one for
 * the preset, one for the editor size and one for the mono input. Each child is reused when
 * present, so repeated saves overwrite its attributes instead of adding duplicates; the null undo
 * manager keeps these writes out of undo history.
 */
#include "processor/StateFieldChildren.h"

void writeFieldChildren (juce::ValueTree tree, const StateFields& fields)
{
    auto preset = tree.getOrCreateChildWithName (presetTag, nullptr);
    preset.setProperty (presetNameAttribute, fields.presetName, nullptr);
    preset.setProperty (presetSubdirAttribute, fields.presetSubdir, nullptr);
    preset.setProperty (changedAttribute, fields.changed, nullptr);

    auto editor = tree.getOrCreateChildWithName (editorTag, nullptr);
    editor.setProperty (sizeXAttribute, fields.sizeX, nullptr);
    editor.setProperty (sizeYAttribute, fields.sizeY, nullptr);

    auto mono = tree.getOrCreateChildWithName (monoInTag, nullptr);
    mono.setProperty (monoInStateAttribute, fields.monoIn, nullptr);
}
