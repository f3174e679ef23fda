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

# Makes `twin` from `file` by the command that follows, unless it is newer than both.
function(make_twin tool file twin)
    if(EXISTS ${twin} AND NOT ${file} IS_NEWER_THAN ${twin}
       AND NOT ${CMAKE_CURRENT_FUNCTION_LIST_FILE} IS_NEWER_THAN ${twin})
        return()
    endif()
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE ${twin})
        message(FATAL_ERROR "${tool} could not compress ${file}")
    endif()
endfunction()

foreach(name IN LISTS FILES)
    set(file ${FROM}/${name})
    make_twin(gzip ${file} ${TO}/${name}.gz ${gzip_program} -n -9 -c ${file}
        OUTPUT_FILE ${TO}/${name}.gz)
    make_twin(brotli ${file} ${TO}/${name}.br ${brotli_program} -f -n -q 11 -o ${TO}/${name}.br
        ${file})
endforeach()
