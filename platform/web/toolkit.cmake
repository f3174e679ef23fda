# The web backend builds with emscripten only (emcmake cmake, as scripts/build-web.sh does).
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "RADIX_BACKEND=web needs emscripten's toolchain: configure with emcmake "
                        "cmake, as scripts/build-web.sh does")
endif()
# C++ exceptions are the portable layer's way of reporting errors: every file is compiled and
# linked with emscripten's support for catching them, which it leaves out by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The window's font, whose bitmap strikes become outline fonts for the page, and a Python that
# has fontTools to make them with (Debian's, python3-fonttools).
set(RADIX_WEB_FONT "/usr/share/wine/fonts/ms_sans_serif.ttf" CACHE FILEPATH
    "The MS Sans Serif font file whose bitmap strikes the page draws (fonts-wine)")
set(RADIX_WEB_FONT_LICENCE "/usr/share/common-licenses/LGPL-2.1" CACHE FILEPATH
    "The text of the font's licence, which the page's folder carries beside the fonts")
find_program(RADIX_WEB_PYTHON NAMES python3 HINTS /usr/bin
    DOC "A Python 3 with fontTools (python3-fonttools), which makes the page's fonts")
if(NOT RADIX_WEB_PYTHON)
    message(FATAL_ERROR "The web build needs python3 with fontTools (python3-fonttools)")
endif()
execute_process(COMMAND ${RADIX_WEB_PYTHON} -c "import fontTools"
    RESULT_VARIABLE radix_web_fonttools OUTPUT_QUIET ERROR_QUIET)
if(NOT radix_web_fonttools EQUAL 0)
    message(FATAL_ERROR "${RADIX_WEB_PYTHON} has no fontTools: install python3-fonttools "
                        "(scripts/install-deps.sh test), or set RADIX_WEB_PYTHON")
endif()
if(NOT EXISTS "${RADIX_WEB_FONT}")
    message(FATAL_ERROR "RADIX_WEB_FONT (${RADIX_WEB_FONT}) does not exist: install fonts-wine")
endif()
