#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test process gets a home folder of its own, so that the preset
// folders the processor makes never land in the real user's folder.
int main (int argc, char** argv)
{
    char pattern[] = "/tmp/ferulon-test-home-XXXXXX";
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 1;
    setenv ("HOME", home, 1);

    testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    juce::File (home).deleteRecursively();
    return result;
}
