# Run by cpack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS), for what Debian
# expects of a package beyond the install rules:
#   - the changelog of the native package, which names the maintainer, compressed with no name
#     or time in the gzip header
#   - lintian's overrides, with the reason of each (resources/debian/lintian-overrides), where
#     this release's AppStream warns that the metadata names no home page
#   - the program without the sections a stripped binary still carries (the compilers' .comment
#     and .note), as Debian's own dh_strip leaves it
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

set(RADIX_VERSION "${CPACK_PACKAGE_VERSION}")
set(RADIX_DEB_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(docdir "${staged}/${CPACK_RADIX_DOCDIR}")
if(NOT IS_DIRECTORY "${docdir}")
    message(FATAL_ERROR "The staged package has no ${docdir}")
endif()
configure_file("${CPACK_RADIX_CHANGELOG_TEMPLATE}" "${docdir}/changelog" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${docdir}/changelog" COMMAND_ERROR_IS_FATAL ANY)

# lintian hands on what AppStream's validator warns of, under a tag that only the lintian of a
# release with AppStream 1.0 knows (Debian 13; Debian 12 has 0.16, which gives no such warning,
# and a lintian that calls an override of a tag it does not know an error). So the override goes
# in where the validator of the release the package is built on gives the warning.
execute_process(COMMAND "${CPACK_RADIX_APPSTREAMCLI}" validate --no-net "${CPACK_RADIX_METAINFO}"
    OUTPUT_VARIABLE metainfo_report ERROR_VARIABLE metainfo_report)
if(metainfo_report MATCHES "(^|\n) *W: [^ ]+ url-homepage-missing")
    file(MAKE_DIRECTORY "${staged}/share/lintian/overrides")
    file(COPY_FILE "${CPACK_RADIX_LINTIAN_OVERRIDES}" "${staged}/share/lintian/overrides/radix")
endif()

execute_process(COMMAND "${CPACK_RADIX_STRIP}" --remove-section=.comment --remove-section=.note
    --strip-unneeded "${staged}/${CPACK_RADIX_BINDIR}/radix" COMMAND_ERROR_IS_FATAL ANY)
