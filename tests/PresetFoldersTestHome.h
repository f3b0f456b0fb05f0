#pragma once

#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// Points HOME at a folder of its own for one test, so that the preset folders
// of one test never leak into the next; restores the previous HOME after.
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
