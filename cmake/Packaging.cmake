# Desktop metadata for software centres, and the Debian package of the program.
#   cmake --install <build> [--prefix <dir>]   installs the program, its desktop entry, icons
#                                             and the AppStream metadata
#   cpack --config <build>/CPackConfig.cmake   builds radix_<version>_<arch>.deb from the same
#                                             install rules
include(GNUInstallDirs)

set(RADIX_METAINFO_FILE ${PROJECT_SOURCE_DIR}/resources/${RADIX_APP_ID}.metainfo.xml)
install(FILES ${RADIX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME radix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The radix developers")
set(CPACK_PACKAGE_CONTACT "The radix developers <radix@example.org>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Convert a whole number to binary, octal and hexadecimal")
# One quoted string, its lines ended by hand: CMake would take a semicolon between several
# strings as a list separator, and Debian's control files want short lines.
set(CPACK_PACKAGE_DESCRIPTION "radix is a small window that converts a whole number into its\n\
binary, octal and hexadecimal digits. The number is typed in decimal, or in\n\
hexadecimal behind a prefix, with an optional sign; each of three buttons\n\
writes the digits of its base.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links come from dpkg-shlibdeps. What it loads at run time
# without linking must be named here:
#   fonts-wine   the window's font, "MS Sans Serif", read from the file the build was told of
#   qt6-wayland  Qt's Wayland platform plugin, so Wayland sessions get native windows; the X11
#                plugin is part of libqt6gui6, which the program links anyway
# The error box draws in the system's sans font, which fontconfig, a dependency of Qt, always
# brings along.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-wayland")

include(CPack)
