/*
 * A gtest fixture holding one AfxProcessor and, after openEditor, a GenericEditor on it; tests
 * reset editor to close the window and open another. The processor is declared before the editor,
 * so the editor is destroyed first.
 */
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "editor/GenericEditor.h"
#include "processor/AfxProcessor.h"
#include "tests/ScopedStandaloneProgram.h"

namespace juce
{
// Rectangles in test failures as their numbers, not their bytes.
inline void PrintTo (const Rectangle<int>& rectangle, std::ostream* out)
{
    *out << rectangle.toString();
}
} // namespace juce

// A processor and its window, opened at whatever size the processor holds.
struct EditorFixture : public ::testing::Test
{
    // The new window is built before any earlier one is destroyed, and it reads size and state
    // from the processor at that moment.
    void openEditor() { editor = std::make_unique<GenericEditor> (processor, processor.parameters); }

    // Lets a test check every child's bounds in one loop; editor must be open, since each entry
    // dereferences it.
    std::map<std::string, juce::Component*> childrenByName()
    {
        return { { "presetComboBox", &editor->presetComboBox }, { "hpfComboBox", &editor->hpfComboBox },
                 { "lpfComboBox", &editor->lpfComboBox },       { "bypassButton", &editor->bypassButton },
                 { "monoButton", &editor->monoButton },         { "saveButton", &editor->saveButton },
                 { "randomButton", &editor->randomButton },     { "logoButton", &editor->logoButton },
                 { "m24Slider", &editor->m24Slider },           { "p24Slider", &editor->p24Slider },
                 { "m12Slider", &editor->m12Slider },           { "p12Slider", &editor->p12Slider },
                 { "drySlider", &editor->drySlider },           { "versionLabel", &editor->versionLabel },
                 { "changedLabel", &editor->changedLabel } };
    }

    AfxProcessor processor;
    std::unique_ptr<GenericEditor> editor;
};
