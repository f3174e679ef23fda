# Qt 6 and its CMake conventions, found before any directory is added.
set(radix_qt_components Widgets)
if(BUILD_TESTING)
    list(APPEND radix_qt_components Test)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${radix_qt_components})
qt_standard_project_setup()
# Qt's setup gives installed programs a run path next to themselves, for a Qt shipped beside
# them; this program uses the system's libraries, found where they are installed.
set(CMAKE_INSTALL_RPATH "")
find_package(PkgConfig REQUIRED)
