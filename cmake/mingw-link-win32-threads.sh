#!/usr/bin/env bash
# Link launcher for radix.exe: runs the link command with the mingw-w64 compiler of the win32
# thread model in place of the -posix one the build compiles with. Its run-time libraries
# (libstdc++, libgcc) need no winpthreads, whose GetTickCount64 Windows XP's kernel32 lacks;
# the program's objects call nothing of either thread model, and a symbol of winpthreads that
# one of them needed would fail the link.
#   mingw-link-win32-threads.sh <compiler> <arguments...>
set -euo pipefail
compiler="$1"
shift
exec "${compiler%-posix}-win32" "$@"
