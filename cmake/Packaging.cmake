# Desktop metadata for software centres, the manual page, and the Debian package of the program.
#   cmake --install <build> [--prefix <dir>]   installs the program, its desktop entry, icons,
#                                             the AppStream metadata, the manual page and the
#                                             copyright file
#   cpack --config <build>/CPackConfig.cmake   builds radix_<version>_<arch>.deb from the same
#                                             install rules, with the changelog added
# scripts/build-deb.sh does both steps with the flags Debian builds its packages with.
include(GNUInstallDirs)

set(RADIX_METAINFO_FILE ${PROJECT_SOURCE_DIR}/resources/${RADIX_APP_ID}.metainfo.xml)
install(FILES ${RADIX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The manual page, compressed as Debian wants it, without a name or a time in the gzip header.
configure_file(${PROJECT_SOURCE_DIR}/resources/radix.1.in ${PROJECT_BINARY_DIR}/radix.1 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/radix.1.gz
    COMMAND gzip -9 -n -k -f ${PROJECT_BINARY_DIR}/radix.1
    DEPENDS ${PROJECT_BINARY_DIR}/radix.1
    COMMENT "Compressing the manual page")
add_custom_target(radix_manual_page ALL DEPENDS ${PROJECT_BINARY_DIR}/radix.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/radix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME radix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the radix authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Convert a whole number to binary, octal and hexadecimal")
# One quoted string, its lines ended by hand: CMake would take a semicolon between several
# strings as a list separator, and Debian's control files want short lines.
set(CPACK_PACKAGE_DESCRIPTION "radix is a small window that converts a whole number into its\n\
binary, octal and hexadecimal digits. The number is typed in decimal, or in\n\
hexadecimal behind a prefix, with an optional sign; each of three buttons\n\
writes the digits of its base. The window is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links come from dpkg-shlibdeps. What it loads at run time
# without linking must be named here:
#   fonts-wine   the window's font, "MS Sans Serif", which the program finds among the
#                system's shared data
#   qt6-wayland  Qt's Wayland platform plugin, for native windows in a Wayland session; only
#                recommended, as without it the program opens its window through XWayland,
#                with the X11 plugin that is part of libqt6gui6
# The error box draws in the system's sans font, which fontconfig, a dependency of Qt, always
# brings along.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# The package's maintainer is whoever builds it, and the project has no address of its own:
# cpack takes the name and address from DEBFULLNAME and DEBEMAIL, as Debian's own tools do,
# unless RADIX_DEB_MAINTAINER gives them ("Name <address>").
set(RADIX_DEB_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\"; empty: DEBFULLNAME <DEBEMAIL>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RADIX_DEB_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/deb_maintainer.cmake)
# The native package's changelog, which names the maintainer, and the program stripped as
# Debian strips it, once the package's files are staged.
set(CPACK_RADIX_CHANGELOG_TEMPLATE ${PROJECT_SOURCE_DIR}/resources/debian/changelog.in)
set(CPACK_RADIX_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_RADIX_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides)
set(CPACK_RADIX_METAINFO ${RADIX_METAINFO_FILE})
find_program(RADIX_APPSTREAMCLI appstreamcli)
set(CPACK_RADIX_APPSTREAMCLI ${RADIX_APPSTREAMCLI})
set(CPACK_RADIX_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_RADIX_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_staged_files.cmake)

include(CPack)
