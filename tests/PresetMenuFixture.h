#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/GenericEditor.h"
#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

// A processor and its window whose preset folders live in a fresh temporary
// base folder. The folders' own set-up is not relied on: the base folder is
// filled by the tests, so what the menu and the loader see is known exactly.
class PresetMenuFixture : public ::testing::Test
{
public:
    struct PresetFile
    {
        const char* folder;
        const char* name;
        // The "value" texts in the order of the parameter IDs below; a preset
        // without values (the factory "Default") has no children at all.
        std::vector<const char*> values;
        const char* monoInState;
    };

    static const std::vector<const char*>& storedParameterOrder()
    {
        static const std::vector<const char*> ids { "bp", "dry", "hpfCombo", "lpfCombo", "m12",
                                                    "m24", "p12", "p24", "ramdomBtn" };
        return ids;
    }

    static const std::vector<PresetFile>& factoryPresets()
    {
        static const std::vector<PresetFile> presets {
            { "Factory", "Bright Organ", { "0.0", "0.0", "0.0", "0.0", "75.0", "50.0", "75.0", "50.0", "0.0" }, "1" },
            { "Factory", "Classic Suboctave", { "0.0", "67.0", "0.0", "0.0", "67.0", "0.0", "0.0", "0.0", "0.0" }, "1" },
            { "Factory", "Default", {}, nullptr },
            { "Factory", "Fat Organ", { "0.0", "50.0", "0.0", "1.0", "33.0", "67.0", "33.0", "67.0", "0.0" }, "1" },
            { "Factory", "For Bass Solo", { "0.0", "67.0", "1.0", "1.0", "100.0", "33.0", "33.0", "0.0", "0.0" }, "1" },
            { "Factory", "Gentle  2Up 2Sub", { "0.0", "67.0", "1.0", "1.0", "0.0", "57.0", "0.0", "57.0", "0.0" }, "1" },
            { "Factory", "Let It Doom", { "0.0", "67.0", "0.0", "2.0", "50.0", "67.0", "33.0", "15.0", "0.0" }, "1" },
            { "Factory", "Melodic Whistler", { "0.0", "0.0", "1.0", "1.0", "0.0", "0.0", "100.0", "100.0", "0.0" }, "1" },
            { "Factory", "Rich Midrange", { "0.0", "67.0", "2.0", "1.0", "20.0", "20.0", "33.0", "20.0", "0.0" }, "1" },
            { "Factory", "Twelve-String Guitar", { "0.0", "75.0", "0.0", "2.0", "0.0", "0.0", "75.0", "0.0", "0.0" }, "1" },
            { "Factory", "Underworld Monsters", { "0.0", "0.0", "0.0", "0.0", "82.0", "82.0", "0.0", "0.0", "0.0" }, "1" },
            { "Ilvar Senkett", "Delicate 12-Strings",
              { "0.0", "50.0", "0.0", "2.0", "0.0", "0.0", "16.65999984741211", "0.0", "0.0" }, "0" },
            { "Ilvar Senkett", "Put Me Before OD",
              { "0.0", "50.0", "2.0", "1.0", "60.22999954223633", "0.0", "11.34999942779541", "0.0", "0.0" }, "0" },
            { "Ilvar Senkett", "Synthorgan",
              { "0.0", "0.0", "1.0", "1.0", "35.7599983215332", "0.0", "60.64999771118164", "14.10999965667725", "0.0" },
              "0" },
        };
        return presets;
    }

    // Test processes run side by side and share the temporary folder: a name
    // merely unused at the moment could be taken by another process before
    // this one makes it, so every process names its folders uniquely.
    static juce::File freshTemporaryFolder (const juce::String& prefix)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile (prefix + "-" + juce::Uuid().toString());
    }

    static juce::String presetText (const PresetFile& preset)
    {
        juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<FerulonIdentifier>\r\n";
        for (size_t i = 0; i < preset.values.size(); ++i)
            text << "  <PARAM id=\"" << storedParameterOrder()[i] << "\" value=\"" << preset.values[i] << "\"/>\r\n";
        if (preset.monoInState != nullptr)
            text << "  <monoIn monoInState=\"" << preset.monoInState << "\"/>\r\n";
        return text + "</FerulonIdentifier>\r\n";
    }

    void SetUp() override
    {
        base = freshTemporaryFolder ("ferulon-presets");
        ASSERT_TRUE (base.createDirectory().wasOk());

        // No test opens a message box; a failed save or load is caught here.
        editor.reportSaveFailure = [this] (const juce::String& message) { saveFailures.add (message); };
        editor.reportLoadFailure = [this] (const juce::String& message) { loadFailures.add (message); };

        auto& folders = processor.manager.presetFolders;
        folders.basePath = base.getFullPathName();
        folders.userPath = base.getChildFile (userFolderName).getFullPathName();
        folders.factoryPath = base.getChildFile (factoryFolderName).getFullPathName();
    }

    void TearDown() override { base.deleteRecursively(); }

    // The factory presets and an empty "User" folder, as a first start leaves them.
    void writeFactoryPresets()
    {
        ASSERT_TRUE (base.getChildFile (userFolderName).createDirectory().wasOk());
        for (const auto& preset : factoryPresets())
            writeFile (preset.folder, juce::String (preset.name) + presetExtension, presetText (preset));
    }

    juce::File writeFile (const juce::String& folder, const juce::String& fileName, const juce::String& text)
    {
        const auto file = base.getChildFile (folder).getChildFile (fileName);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    // What the box's change notification does after the user picked an item.
    void choose (int id)
    {
        editor.presetComboBox.setSelectedId (id, juce::dontSendNotification);
        editor.presetComboChanged();
    }

    float value (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    void setValue (const char* id, float denormalised)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (denormalised));
    }

    AfxProcessor processor;
    GenericEditor editor { processor, processor.parameters };
    juce::File base;
    juce::StringArray saveFailures;
    juce::StringArray loadFailures;
};
