# The one place that knows which native backend the program is built on. Everything else asks
# for the program through radix_add_program(), links the chosen backend as radix::backend, or
# checks whether a backend's own target exists (if(TARGET radix_backend_qt)).
#
#   qt     Qt 6 Widgets (the default)
#   win32  the Windows API, for a cross build with the mingw-w64 toolchain
#   none   no native backend: the portable parts and their tests on the headless null backend
set(RADIX_BACKEND "qt" CACHE STRING "Native backend of the program: qt, win32, or none")
set(radix_backends qt win32 none)
set_property(CACHE RADIX_BACKEND PROPERTY STRINGS ${radix_backends})
if(NOT RADIX_BACKEND IN_LIST radix_backends)
    message(FATAL_ERROR "RADIX_BACKEND is \"${RADIX_BACKEND}\"; it must be one of: "
                        "${radix_backends}")
endif()

# The toolkit's packages and its CMake conventions; before any directory is added, so that
# every directory sees the toolkit's targets and functions.
macro(radix_find_backend_toolkit)
    if(RADIX_BACKEND STREQUAL "qt")
        set(radix_qt_components Widgets)
        if(BUILD_TESTING)
            list(APPEND radix_qt_components Test)
        endif()
        find_package(Qt6 6.4 REQUIRED COMPONENTS ${radix_qt_components})
        qt_standard_project_setup()
        # Qt's setup gives installed programs a run path next to themselves, for a Qt shipped
        # beside them; this program uses the system's libraries, found where they are installed.
        set(CMAKE_INSTALL_RPATH "")
        find_package(PkgConfig REQUIRED)
    endif()
endmacro()

# The backend library, once the portable layer it builds on exists; radix::backend names it.
macro(radix_add_backend)
    if(RADIX_BACKEND STREQUAL "qt")
        add_subdirectory(platform/qt)
        add_library(radix::backend ALIAS radix_backend_qt)
    elseif(RADIX_BACKEND STREQUAL "win32")
        if(NOT EXISTS "${PROJECT_SOURCE_DIR}/platform/win32/CMakeLists.txt")
            message(FATAL_ERROR "RADIX_BACKEND=win32, but platform/win32/ has no CMakeLists.txt")
        endif()
        add_subdirectory(platform/win32)
        add_library(radix::backend ALIAS radix_backend_win32)
    else()
        add_library(radix::backend ALIAS radix_backend_null)
    endif()
endmacro()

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
