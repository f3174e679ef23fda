# Writes OUTPUT, a C++ header that holds the bytes of INPUT as the string NAME.
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<identifier> -P embed_text.cmake
# Every byte goes in as a number, so nothing in the file (quotes, NUL, line ends) is changed.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR length "${digits} / 2")
# Sixteen bytes a line, 32 hex digits.
set(lines "")
set(at 0)
while(at LESS digits)
    string(SUBSTRING "${bytes}" ${at} 32 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
    string(APPEND lines "    ${chunk}\n")
    math(EXPR at "${at} + 32")
endwhile()
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
    "// Generated from ${source_name} at build time; do not edit.\n"
    "#pragma once\n\n"
    "#include <string>\n\n"
    "inline const unsigned char ${NAME}Bytes[] = {\n${lines}    0};\n"
    "inline const std::string ${NAME}(reinterpret_cast<const char*>(${NAME}Bytes), ${length});\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
