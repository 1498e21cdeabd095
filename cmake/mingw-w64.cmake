# Cross-compiling for 64-bit Windows with mingw-w64 (posix threads, static runtime).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OM_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${OM_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${OM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Windows test programs run under Wine, in a private prefix inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
# Release is the Linux build's optimisation level without debug info: Wine maps the whole image at
# every start, and a test program with debug info is hundreds of megabytes.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
