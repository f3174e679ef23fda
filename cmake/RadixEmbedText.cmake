# radix_embed_text(<target> <header> <name> <file>)
#
# Gives <target> a generated header <header> that holds the bytes of <file> as
# `inline const std::string <name>`, so that a test carries its data inside the executable and
# opens no file at run time (a test run under an emulator or from another folder finds it just
# the same). The header is written again whenever the file changes.
set(radix_embed_text_script "${CMAKE_CURRENT_LIST_DIR}/embed_text.cmake")

function(radix_embed_text target header name file)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded")
    set(output "${folder}/${header}")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DNAME=${name}
                -P "${radix_embed_text_script}"
        DEPENDS "${file}" "${radix_embed_text_script}"
        COMMENT "Embedding ${file} as ${name}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()
