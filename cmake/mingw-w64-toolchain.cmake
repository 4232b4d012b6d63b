# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, in its posix thread model:
# Qt's threads need std::thread and std::mutex, which the win32 model lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VAVAVAD_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VAVAVAD_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VAVAVAD_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VAVAVAD_MINGW}-windres)

# Libraries and headers come from the MinGW tree alone, never from the build machine's
# /usr; programs (moc, rcc, uic, our own picture tools) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${VAVAVAD_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
