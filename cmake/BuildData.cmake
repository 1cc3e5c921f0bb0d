# Writes the build number, which the build line shows: the number of commits that the source has, or nothing outside a
# checkout. Run with -DSOURCE=folder -DOUTPUT=file. The file changes only with the number.
find_package(Git QUIET)
set(number "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${SOURCE}
        OUTPUT_VARIABLE number OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(number "")
    endif()
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${number}\n")
