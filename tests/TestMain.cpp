#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "tests/ThreadSanitizerBuild.h"

#if ! JUCE_WINDOWS
 #include "TemporaryHome.h"
#endif

#if defined(FERULON_THREAD_SANITIZER)
// ThreadSanitizer reports a race only once per address by default, and with
// that its runtime let the threading stress's race on a generator shared by
// two threads pass in about half of the runs; without it, in none.
extern "C" const char* __tsan_default_options();
extern "C" const char* __tsan_default_options()
{
    return "suppress_equal_addresses=0";
}
#endif

// Every test process gets a home folder of its own, so that the preset
// folders the processor makes never land in the real user's folder. On
// Windows the application-data folder comes from the shell, not from HOME:
// the Windows tests run under Wine, in a Wine prefix of the build's own.
int main (int argc, char** argv)
{
#if ! JUCE_WINDOWS
    const auto home = makeTemporaryHome ("ferulon-test-home");
    if (home.empty())
        return 1;
#endif

    testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
#if ! JUCE_WINDOWS
    juce::File (home).deleteRecursively();
#endif
    return result;
}
