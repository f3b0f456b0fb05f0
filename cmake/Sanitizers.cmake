# Sanitizer builds of everything (JUCE, the deliverables, the tests), each in
# a build folder of its own; the README's test section gives the commands.
#   FERULON_SANITIZE_ADDRESS: AddressSanitizer and UndefinedBehaviorSanitizer
#   FERULON_SANITIZE_THREAD:  ThreadSanitizer
# Every finding fails the test that made it.
option(FERULON_SANITIZE_ADDRESS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FERULON_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(FERULON_SANITIZE_ADDRESS AND FERULON_SANITIZE_THREAD)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined; use two build folders")
endif()

if(FERULON_SANITIZE_ADDRESS)
    set(FERULON_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(FERULON_SANITIZE_THREAD)
    # Every part of the program must be instrumented, JUCE included, or the
    # sanitizer misses the ordering that JUCE's own locks give.
    set(FERULON_SANITIZER_FLAGS -fsanitize=thread)
else()
    return()
endif()

if(WIN32)
    message(FATAL_ERROR "The sanitizer builds are for Linux")
endif()
if(FERULON_BUILD_FUZZERS)
    message(FATAL_ERROR "The fuzz targets bring sanitizers of their own; build them in a folder of their own")
endif()

add_compile_options(${FERULON_SANITIZER_FLAGS} -fno-omit-frame-pointer)
add_link_options(${FERULON_SANITIZER_FLAGS})

# The sanitizer's runtime lives in the program that loads a shared library
# (such as the VST3 module), which is linked with the runtime's symbols left
# open, past JUCE's --no-undefined (these flags come after it).
string(APPEND CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS " -Wl,-z,undefs")
