# Writes the revision the Preference page shows (":/revision.txt"): one line,
# the short id of the commit the sources were built from, or "unknown" outside
# a git checkout. Run at every build; the file is rewritten only when its line
# changes, so an unchanged revision rebuilds nothing.
#   cmake -DSOURCE_DIR=<sources> -DOUTPUT=<file> -P WriteRevision.cmake
set(revision "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(
        COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short HEAD
        OUTPUT_VARIABLE id
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed
        ERROR_QUIET)
    if(NOT failed AND id MATCHES "^[0-9a-f]+$")
        set(revision "${id}")
    endif()
endif()
set(line "${revision}\n")
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL line)
    file(WRITE "${OUTPUT}" "${line}")
endif()
