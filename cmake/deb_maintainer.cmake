# Read by cpack before it builds the Debian package (CPACK_PROJECT_CONFIG_FILE): the maintainer,
# from RADIX_DEB_MAINTAINER or else from DEBFULLNAME and DEBEMAIL when cpack runs.
if(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
    set(name "$ENV{DEBFULLNAME}")
    set(address "$ENV{DEBEMAIL}")
    # DEBEMAIL may hold the whole "Name <address>", as Debian's tools also accept.
    if(address MATCHES "^(.+) <(.+)>$")
        set(name "${CMAKE_MATCH_1}")
        set(address "${CMAKE_MATCH_2}")
    endif()
    if(name STREQUAL "" OR NOT address MATCHES "^[^@ ]+@[^@ ]+$")
        message(FATAL_ERROR "The Debian package needs its maintainer's name and mail address: "
            "set DEBFULLNAME and DEBEMAIL, or configure with "
            "-DRADIX_DEB_MAINTAINER=\"Name <address>\".")
    endif()
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${name} <${address}>")
endif()
