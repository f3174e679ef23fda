# Writes each of FILES (a ;-list, under FROM) compressed into TO: <file>.gz by gzip -n -9, which
# keeps no name and no time in its header, and <file>.br by brotli at its best quality, whose
# format has neither. So the twins are the same bytes from every build, as the files are. A twin
# made since its file and this script changed is left as it is.
#   cmake -DFROM=<dir> -DTO=<dir> -DFILES=<name;...> -P compress_site.cmake
foreach(tool gzip brotli)
    find_program(${tool}_program ${tool})
    if(NOT ${tool}_program)
        message(FATAL_ERROR "${tool} is missing; scripts/install-deps.sh test installs it")
    endif()
endforeach()
file(MAKE_DIRECTORY ${TO})
foreach(name IN LISTS FILES)
    set(file ${FROM}/${name})
    if(NOT EXISTS ${TO}/${name}.gz OR ${file} IS_NEWER_THAN ${TO}/${name}.gz
        OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${TO}/${name}.gz)
        execute_process(COMMAND ${gzip_program} -n -9 -c ${file} OUTPUT_FILE ${TO}/${name}.gz
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            file(REMOVE ${TO}/${name}.gz)
            message(FATAL_ERROR "gzip could not compress ${file}")
        endif()
    endif()
    if(NOT EXISTS ${TO}/${name}.br OR ${file} IS_NEWER_THAN ${TO}/${name}.br
        OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${TO}/${name}.br)
        execute_process(COMMAND ${brotli_program} -f -n -q 11 -o ${TO}/${name}.br ${file}
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            file(REMOVE ${TO}/${name}.br)
            message(FATAL_ERROR "brotli could not compress ${file}")
        endif()
    endif()
endforeach()
