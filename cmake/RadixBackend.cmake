# The one place that knows which native backend the program is built on. Everything else asks
# for the program through radix_add_program(), links the chosen backend as radix::backend, or
# asks what kind of program the backend makes (radix_backend_offers, below), never its name.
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

# What kind of program a backend makes, which decides the tests, packages and benchmarks that
# apply to it beyond its own folder's. A backend's CMakeLists.txt says it with
# radix_backend_offers(<kind>...); everything else asks radix_backend_offers_kind(<var> <kind>).
#   x11-window      a window on an X11 display (the black-box tests, under Xvfb and openbox)
#   wayland-window  a window on a Wayland compositor (the Wayland tests, under weston)
#   linux-desktop   a Linux desktop program: desktop entry, AppStream data, the .deb
#   windows-exe     a Windows program: the zip, the tests from a second process under Wine
#   web-page        a page for a browser
function(radix_backend_offers)
    set_property(GLOBAL APPEND PROPERTY RADIX_BACKEND_OFFERS ${ARGN})
endfunction()

function(radix_backend_offers_kind result kind)
    get_property(offered GLOBAL PROPERTY RADIX_BACKEND_OFFERS)
    if(kind IN_LIST offered)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
