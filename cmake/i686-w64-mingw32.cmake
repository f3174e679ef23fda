# Cross build for 32-bit Windows with Debian's mingw-w64 (the -posix compilers), e.g.
#   cmake -S . -B build-win32 --toolchain cmake/i686-w64-mingw32.cmake -DRADIX_BACKEND=win32
# Every executable is linked statically, so that it needs no DLL beside it, and is built
# reproducibly: no time stamp in the PE header, no build paths in the code. Cross-built test
# programs run under Wine (wine-run.sh), from ctest too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

get_filename_component(radix_source_dir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(radix_cross_flags "-ffunction-sections -fdata-sections")
string(APPEND radix_cross_flags " -ffile-prefix-map=${radix_source_dir}=.")
string(APPEND radix_cross_flags " -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
set(CMAKE_C_FLAGS_INIT "${radix_cross_flags}")
# Function-local statics are made without a lock: the programs run their own code on one thread,
# and the lock of GCC 13 and later takes Windows Vista's condition variables, which would keep
# radix.exe from starting on Windows XP (see platform/win32/win32_xp_imports.cpp).
set(CMAKE_CXX_FLAGS_INIT "${radix_cross_flags} -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
