# Cross-builds for Windows x64 with Debian's mingw-w64 (posix threads).
# FERULON_MINGW_DEPS names the prefix that build-mingw-deps.sh fills with the
# static libpng and libjpeg; it is searched beside the mingw sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FERULON_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FERULON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FERULON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${FERULON_MINGW_TRIPLET}-windres)

# Try-compiles read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FERULON_MINGW_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${FERULON_MINGW_TRIPLET})
if(FERULON_MINGW_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${FERULON_MINGW_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs and the VST3 module need no DLL beyond Windows' own.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

# Built programs (tests, test discovery) run under Wine, in the build's own
# Wine prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
