# JUCE's modules, compiled once. A JUCE module is an interface library that
# hands its .cpp files to every target linking it, so each deliverable, test
# and tool would compile a copy of JUCE of its own. Here the modules are
# compiled into one static library, ferulon_juce, that all of them link; it
# passes on the modules' include paths, definitions and system libraries, but
# not their sources.
set(FERULON_JUCE_MODULES
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_gui_extra)

add_library(ferulon_juce STATIC)
target_link_libraries(ferulon_juce
    PRIVATE ${FERULON_JUCE_MODULES}
    PUBLIC juce::juce_recommended_config_flags)
foreach(module IN LISTS FERULON_JUCE_MODULES)
    target_include_directories(ferulon_juce INTERFACE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(ferulon_juce INTERFACE $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()

# The configuration of JUCE, the same for JUCE's code and every user of its
# headers.
target_compile_definitions(ferulon_juce PUBLIC
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0)

# JUCE's code is compiled as the plug-in's shared code would compile it: with
# the plug-in's settings (its name, for one, names the standalone program's
# JACK client) and hidden symbols, so that the VST3 module exports only its
# entry points.
get_target_property(FERULON_PLUGIN_DEFINITIONS ferulon_plugin COMPILE_DEFINITIONS)
target_compile_definitions(ferulon_juce PRIVATE ${FERULON_PLUGIN_DEFINITIONS})
set_target_properties(ferulon_juce PROPERTIES
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# JUCE's code gets the compiler's default warnings only, less MinGW's
# reminder that JUCE draws text without DirectWrite there.
if(MINGW)
    target_compile_options(ferulon_juce PRIVATE -Wno-cpp)
endif()

# Debian's JUCE has no image libraries of its own and links the system's,
# which its juce_add_* functions add to their targets; for Windows they are
# the static ones from tools/windows/build-mingw-deps.sh.
if(WIN32)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(ferulon_juce PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
else()
    target_link_libraries(ferulon_juce PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
