# RADIX_SOURCE_DATE_EPOCH: the one time every release artifact carries wherever it holds a time
# (the Debian package's members, the web page's fonts), so that two builds of the same sources
# are the same bytes, in any folder and at any hour. As the reproducible-builds convention has
# it: SOURCE_DATE_EPOCH when the environment gives it, else the time of the last commit of the
# checkout, else (sources without their history) the release day at midnight UTC.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(radix_source_date "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE radix_source_date OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET RESULT_VARIABLE radix_git_status)
        if(NOT radix_git_status EQUAL 0)
            set(radix_source_date "")
        endif()
    endif()
    if(NOT radix_source_date MATCHES "^[0-9]+$")
        # CMake cannot read a given date as a time, so the release day is counted in days.
        string(REGEX MATCHALL "[0-9]+" radix_day "${RADIX_RELEASE_DATE}")
        list(GET radix_day 0 year)
        list(GET radix_day 1 month)
        list(GET radix_day 2 day)
        # Days from 1970-01-01 to the given civil date (Howard Hinnant's days_from_civil).
        set(y ${year})
        if(month LESS_EQUAL 2)
            math(EXPR y "${year} - 1")
        endif()
        math(EXPR era "${y} / 400")
        math(EXPR yoe "${y} - ${era} * 400")
        math(EXPR mp "(${month} + 9) % 12")
        math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
        math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
        math(EXPR days "${era} * 146097 + ${doe} - 719468")
        math(EXPR radix_source_date "${days} * 86400")
    endif()
endif()
if(NOT radix_source_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${radix_source_date}', not a number of seconds")
endif()
set(RADIX_SOURCE_DATE_EPOCH "${radix_source_date}" CACHE INTERNAL
    "The time the release artifacts carry (cmake/RadixSourceDate.cmake)")
