# The Windows release: radix-<version>-win32.zip beside the build, holding radix.exe, a short
# README, the licence and the third-party notices, the same bytes from every build of the same
# sources (cmake/make_zip.py). Part of every Windows build; its own target is radix_zip.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

configure_file(${PROJECT_SOURCE_DIR}/resources/README-win32.txt
    ${PROJECT_BINARY_DIR}/README-win32.txt @ONLY)
set(RADIX_ZIP ${PROJECT_BINARY_DIR}/radix-${PROJECT_VERSION}-win32.zip)
# The command without its output file, so that the tests can make the same zip again.
set(RADIX_ZIP_COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/make_zip.py)
set(RADIX_ZIP_ENTRIES
    radix.exe=$<TARGET_FILE:radix>
    README.txt=${PROJECT_BINARY_DIR}/README-win32.txt
    LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE
    THIRD-PARTY-NOTICES.txt=${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES)
add_custom_command(OUTPUT ${RADIX_ZIP}
    COMMAND ${RADIX_ZIP_COMMAND} ${RADIX_ZIP} ${RADIX_RELEASE_DATE} ${RADIX_ZIP_ENTRIES}
    DEPENDS radix ${PROJECT_SOURCE_DIR}/cmake/make_zip.py ${PROJECT_BINARY_DIR}/README-win32.txt
        ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES
    COMMENT "Making radix-${PROJECT_VERSION}-win32.zip")
add_custom_target(radix_zip ALL DEPENDS ${RADIX_ZIP})
