# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64-posix): its posix thread model, which std::thread,
# std::mutex and the rest of <thread> need, and windres for resources.
#
# Libraries are looked for in the mingw sysroot and in the prefix the
# Windows libraries were built into, TOYPHONE_WINDOWS_PREFIX (given with -D,
# as scripts/windows/build-deps.sh and `make windows` do); programs such as
# pkg-config and the asset tools are this machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triplet x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)
set(CMAKE_AR ${_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile() reads this file again in a project of its own: hand it the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOYPHONE_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
if(TOYPHONE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOYPHONE_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TOYPHONE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
