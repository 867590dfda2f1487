# The cross build with mingw-w64's posix thread model (the win32 model has no
# std::mutex, which GoogleTest needs), shared by both toolchain files. They set
# CMAKE_SYSTEM_PROCESSOR, ORVANTA_MINGW_TRIPLE and ORVANTA_WINE_LOADER first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ORVANTA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANTA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANTA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static linking: the programs and tests need no MinGW DLLs on Windows or Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest runs the test programs through the build's own Wine loader, never
# through /usr/bin/wine, which picks the 32-bit one whenever it is installed.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANTA_WINE_LOADER})
