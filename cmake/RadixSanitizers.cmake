# RADIX_SANITIZE=ON builds every target with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection: any report ends the program with a failure, so a test that meets one fails.
#
# The sanitizers' options reach every test through the environment CTest starts it in (set by a
# file CTest reads before it runs anything), so that `ctest` in such a build directory needs
# nothing else, for the tests of every directory, scripts and their programs included.
option(RADIX_SANITIZE
    "Build with AddressSanitizer, UndefinedBehaviorSanitizer and leak detection" OFF)

if(RADIX_SANITIZE)
    if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Windows")
        message(FATAL_ERROR "RADIX_SANITIZE=ON needs a Linux build; mingw-w64 has no sanitizers")
    endif()
    set(radix_sanitizer_flags
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${radix_sanitizer_flags})
    add_link_options(${radix_sanitizer_flags})

    # Each allocation's stack is taken by the frame pointers (fast_unwind_on_malloc=1, the
    # sanitizers' default): the slow unwinder made the million-character paste of the hostile
    # input test take minutes under Qt 6.8, which allocates some 20 million times for it. Our
    # code keeps its frame pointers, so its stacks stay whole; a system library's may end early,
    # which the suppressions allow for (tests/lsan.supp), but for the Wayland tests, which take
    # the slow unwinder again (tests/wayland/CMakeLists.txt).
    set(radix_lsan_suppressions "${PROJECT_SOURCE_DIR}/tests/lsan.supp")
    set(radix_sanitizer_environment "${CMAKE_BINARY_DIR}/sanitizer_environment.cmake")
    file(WRITE "${radix_sanitizer_environment}"
        "# Written by CMake for RADIX_SANITIZE=ON; CTest reads it before it runs any test.\n"
        "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:abort_on_error=0:"
        "detect_stack_use_after_return=1:check_initialization_order=1:fast_unwind_on_malloc=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions=${radix_lsan_suppressions}:print_suppressions=0\")\n"
        "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${radix_sanitizer_environment}")
endif()
