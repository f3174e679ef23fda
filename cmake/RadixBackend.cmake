# The one place that knows which native backend the program is built on. Everything else asks
# for the program through radix_add_program(), links the chosen backend as radix::backend, or
# checks whether a backend's own target exists (if(TARGET radix_backend_qt)).
#
#   qt     Qt 6 Widgets (the default)
#   win32  the Windows API, for a cross build with the mingw-w64 toolchain
#   web    a browser's page, for a build with emscripten (scripts/build-web.sh)
#   none   no native backend: the portable parts and their tests on the headless null backend
# A new backend adds its name to radix_backends: that line and its folder are all it takes. A
# backend for the Linux desktop adds it to radix_linux_backends as well, and then has
# platform/linux/ built for it (the command line, the display, the session's signals, the X11
# hints), to link as radix_linux.
set(RADIX_BACKEND "qt" CACHE STRING "Native backend of the program: qt, win32, web, or none")
set(radix_backends qt win32 web none)
set(radix_linux_backends qt)
set_property(CACHE RADIX_BACKEND PROPERTY STRINGS ${radix_backends})
if(NOT RADIX_BACKEND IN_LIST radix_backends)
    message(FATAL_ERROR "RADIX_BACKEND is \"${RADIX_BACKEND}\"; it must be one of: "
                        "${radix_backends}")
endif()

# Every native backend is one folder, platform/<name>/, that adds itself the same way:
#   toolkit.cmake   (optional) finds the toolkit's packages and sets up its CMake conventions;
#                   included before any directory is added, so that every directory sees them
#   CMakeLists.txt  adds the library radix_backend_<name> and the function
#                   radix_add_<name>_program(<target> ...) that radix_add_program() calls
# "none" is the headless null backend, which the portable layer builds for its tests anyway.
macro(radix_find_backend_toolkit)
    if(NOT RADIX_BACKEND STREQUAL "none")
        set(radix_backend_dir "${PROJECT_SOURCE_DIR}/platform/${RADIX_BACKEND}")
        if(NOT EXISTS "${radix_backend_dir}/CMakeLists.txt")
            message(FATAL_ERROR "RADIX_BACKEND=${RADIX_BACKEND}, but ${radix_backend_dir} has no "
                                "CMakeLists.txt")
        endif()
        if(EXISTS "${radix_backend_dir}/toolkit.cmake")
            include("${radix_backend_dir}/toolkit.cmake")
        endif()
    endif()
endmacro()

# The backend library, once the portable layer it builds on exists; radix::backend names it.
macro(radix_add_backend)
    if(RADIX_BACKEND STREQUAL "none")
        add_library(radix::backend ALIAS radix_backend_null)
    else()
        add_subdirectory(platform/${RADIX_BACKEND})
        add_library(radix::backend ALIAS radix_backend_${RADIX_BACKEND})
    endif()
endmacro()

# Splits the RESOURCES arguments of radix_add_program (name=file ...) into the list of names
# and the list of files, in the same order.
function(radix_split_resources entries names_out files_out)
    set(names)
    set(files)
    foreach(entry IN LISTS entries)
        string(FIND "${entry}" "=" equals)
        if(equals LESS 1)
            message(FATAL_ERROR "radix_add_program: RESOURCES entry \"${entry}\" is not name=file")
        endif()
        string(SUBSTRING "${entry}" 0 ${equals} name)
        math(EXPR after "${equals} + 1")
        string(SUBSTRING "${entry}" ${after} -1 file)
        list(APPEND names "${name}")
        list(APPEND files "${file}")
    endforeach()
    set(${names_out} "${names}" PARENT_SCOPE)
    set(${files_out} "${files}" PARENT_SCOPE)
endfunction()

# Adds a program on the chosen backend: the entry's sources, the form description it carries as
# its TFORM1 resource and the icon, more libraries, and more text resources (name=file ...):
#
#   radix_add_program(<target> SOURCES <file>... FORM <file>
#                     [LIBRARIES <library>...] [RESOURCES <name>=<file>...])
#
# With no native backend there is no program to make, and <target> does not exist afterwards.
function(radix_add_program target)
    if(RADIX_BACKEND STREQUAL "none")
        return()
    endif()
    cmake_language(CALL radix_add_${RADIX_BACKEND}_program ${target} ${ARGN})
endfunction()
