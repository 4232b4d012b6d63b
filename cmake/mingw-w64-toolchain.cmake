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

# The protections Windows applies when it loads a program, for Qt (built with this file) and
# for Vavavad alike: the strong stack protector and the checked string functions, both from
# MinGW's libssp, which -static links into the executable; ASLR with high entropy over the
# whole 64-bit space, with the relocation section kept so that the loader can move the
# image; DEP. The linker writes no time stamp into the PE header, so that a build of one
# commit gives the same bytes whenever it is made; and the folders of the sources and the
# build are mapped away from the file names the compiler records (__FILE__ in Qt's warnings).
set(VAVAVAD_MINGW_HARDENING "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_C_FLAGS_INIT "${VAVAVAD_MINGW_HARDENING}")
set(CMAKE_CXX_FLAGS_INIT "${VAVAVAD_MINGW_HARDENING}")
foreach(dir IN ITEMS "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
    if(dir)
        string(APPEND CMAKE_C_FLAGS_INIT " -ffile-prefix-map=${dir}=.")
        string(APPEND CMAKE_CXX_FLAGS_INIT " -ffile-prefix-map=${dir}=.")
    endif()
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
