# Cross-compiling for 64-bit Windows with Debian's mingw-w64.  The POSIX thread
# model gives the frame clock std::this_thread; everything is linked statically,
# so the program needs no DLL of the compiler's beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_ALVO x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_ALVO}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_ALVO}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_ALVO}-windres)

# Headers and libraries of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_ALVO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
