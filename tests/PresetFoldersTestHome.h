#pragma once

#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "processor/AppDataFolder.h"

// Gives one test a preset base folder of its own, so that the preset folders
// of one test never leak into the next.
#if JUCE_WINDOWS
// Windows names the application-data folder from the shell, whatever the
// environment says, so the test has the user's own folder: the folders found
// there are moved aside for the test and put back after. Only one such test
// may run at a time, with nothing else touching that folder (tests/CMakeLists.txt
// runs them alone).
class FreshHomeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        base = getUserAppDataFolder().getChildFile ("FERULON");
        aside = base.getNonexistentSibling (false);
        if (base.exists())
        {
            ASSERT_TRUE (base.moveFileTo (aside));
        }
        baseIsTheTests = true;
    }

    void TearDown() override
    {
        // A folder that could not be moved aside is still the user's.
        if (! baseIsTheTests)
            return;
        base.deleteRecursively();
        if (aside.exists())
        {
            EXPECT_TRUE (aside.moveFileTo (base));
        }
    }

    juce::File baseFolder() const { return base; }

    juce::File base;
    juce::File aside;
    bool baseIsTheTests = false;
};
#else
// Points HOME at a folder of its own and restores the previous HOME after.
class FreshHomeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previousHome = std::getenv ("HOME");
        home = juce::File (previousHome).getNonexistentChildFile ("home", "", false);
        ASSERT_TRUE (home.createDirectory().wasOk());
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    juce::File baseFolder() const { return home.getChildFile (".config/FERULON"); }

    juce::String previousHome;
    juce::File home;
};
#endif
