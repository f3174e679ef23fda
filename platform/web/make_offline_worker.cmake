# Writes the site's service worker, OUT, from TEMPLATE: the FILES it keeps (a ;-list of names
# under FROM; INDEX, one of them, is also what a server answers the site's top with), the SHA-256
# of each, and the build's name, made of those digests alone. So the worker is the same bytes from
# any build folder whose files are the same, and changes with any file it keeps. OUT is written
# only when it changes.
#   cmake -DFROM=<dir> -DFILES=<name;...> -DINDEX=<name> -DTEMPLATE=<file> -DOUT=<file>
#         -P make_offline_worker.cmake
set(RADIX_OFFLINE_FILES "")
set(digests "")
foreach(name IN LISTS FILES)
    file(SHA256 ${FROM}/${name} digest)
    set(keys ${name})
    if(name STREQUAL INDEX)
        list(PREPEND keys "")
    endif()
    foreach(key IN LISTS keys)
        string(APPEND RADIX_OFFLINE_FILES "  '${key}': '${digest}',\n")
        string(APPEND digests "${key} ${digest}\n")
    endforeach()
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 RADIX_OFFLINE_BUILD)
configure_file(${TEMPLATE} ${OUT} @ONLY)
