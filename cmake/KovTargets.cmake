# Helpers shared by every folder's CMakeLists.txt.

# What every test program runs under: widgets offscreen, and the sanitizers
# of the test build ending the run at the first fault they find. The
# address sanitizer's allocator keeps the memory it has freed instead of
# handing it back to the system every few seconds: a window with the editor's
# pages frees and takes again hundreds of megabytes while it is built, and
# taking back pages handed away costs a fault for each page, a fifth of a
# GUI test's time. What the sanitizer checks (the quarantine, the leak
# check) stays as it is.
set(KOV_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_release_to_os_interval_ms=-1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The tests' scratch files on a memory file system where the machine has one:
# an editor window keeps every unsaved edit in a temporary file and the saves
# sync to disk, so on a disk-backed /tmp the GUI tests spend about half their
# time waiting on the disk. One folder per build tree, so that two trees'
# runs never share it; a setup test makes it again should the memory file
# system have been emptied since the tree was configured (tests/CMakeLists.txt).
set(KOV_TEST_SCRATCH_ROOT "/dev/shm" CACHE PATH
    "Where the tests' temporary files go when it exists and is writable; empty for the system's")
set(KOV_TEST_SCRATCH "")
if(KOV_TEST_SCRATCH_ROOT AND IS_DIRECTORY "${KOV_TEST_SCRATCH_ROOT}")
    string(MD5 tree "${CMAKE_BINARY_DIR}")
    set(scratch "${KOV_TEST_SCRATCH_ROOT}/kov-tests-${tree}")
    execute_process(COMMAND mkdir -p "${scratch}" RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    if(made EQUAL 0 AND IS_DIRECTORY "${scratch}")
        set(KOV_TEST_SCRATCH "${scratch}")
        list(APPEND KOV_TEST_ENVIRONMENT "TMPDIR=${scratch}")
    endif()
endif()

# A test run under KOV_TEST_ENVIRONMENT: its scratch folder is made first.
function(kov_test_needs_scratch test)
    if(KOV_TEST_SCRATCH)
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED kov_test_scratch)
    endif()
endfunction()

# kov_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABEL <unit|protocol|gui>
#              [TIMEOUT <seconds>] [SHARDS <n> [ALL_ROWS]] [SYSTEM_TMPDIR] [OWN_CODE_HOT])
# One QtTest executable registered with ctest. Widgets run offscreen. With
# SHARDS n, ctest runs it as n tests <name>_0 .. <name>_<n-1>, each taking
# the rows of its long table that tests/support/TestShard.h gives it, so
# that a walk of minutes runs side by side and each part keeps its limit;
# with ALL_ROWS too, each takes every n-th row of all the program's test
# functions instead (tests/support/ShardedTestMain.h), for a program of
# many cases rather than one long table. SYSTEM_TMPDIR keeps the system's
# temporary folder for a test whose files must lie on a disk: the desktop
# trash takes no file from a memory file system. OWN_CODE_HOT keeps the
# test's own sources optimised where the others are not (KOV_TEST_PROGRAM_OPTIONS).
function(kov_add_test)
    cmake_parse_arguments(T "ALL_ROWS;SYSTEM_TMPDIR;OWN_CODE_HOT" "NAME;LABEL;TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    # Its moc file goes without the precompiled header (cmake/KovPrecompiledHeaders.cmake).
    set_property(TARGET ${T_NAME} PROPERTY KOV_TEST_PROGRAM ON)
    if(T_OWN_CODE_HOT)
        set_property(TARGET ${T_NAME} PROPERTY KOV_TEST_OWN_CODE_HOT ON)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # QtTest's own limit per test function follows the test's limit, so a
    # test given more time is not stopped by the watchdog at five minutes.
    set(environment "${KOV_TEST_ENVIRONMENT};QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000")
    set(scratch ${KOV_TEST_SCRATCH})
    if(T_SYSTEM_TMPDIR)
        list(FILTER environment EXCLUDE REGEX "^TMPDIR=")
        set(scratch "")
    endif()
    # Without the times of an earlier run (a fresh clone), ctest starts the
    # tests of the highest cost first: the long ones are those given a long
    # limit, and started last they would leave the other cores idle at the
    # end of the run.
    if(NOT T_SHARDS OR T_SHARDS LESS 2)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT} COST ${T_TIMEOUT}
            ENVIRONMENT "${environment}")
        if(scratch)
            kov_test_needs_scratch(${T_NAME})
        endif()
        return()
    endif()
    if(T_ALL_ROWS)
        string(APPEND environment ";KOV_TEST_SHARD_ALL_ROWS=1")
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${T_NAME}_${shard} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME}_${shard} PROPERTIES
            LABELS "${T_LABEL}"
            TIMEOUT ${T_TIMEOUT}
            COST ${T_TIMEOUT}
            ENVIRONMENT "${environment};KOV_TEST_SHARD=${shard}/${T_SHARDS}")
        if(scratch)
            kov_test_needs_scratch(${T_NAME}_${shard})
        endif()
    endforeach()
endfunction()

# kov_add_family(NAME <target> [SOURCES <files...>] [LIBS <targets...>])
# One family of editor pages or developer windows as a static library
# kov_<layer>_<family> with the alias kov::<layer>_<family>, linked to what
# the family uses. A family without files yet is an interface library, so its
# folder and target exist (and its users link it) before its first page.
function(kov_add_family)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    string(REGEX REPLACE "^kov_" "kov::" alias ${F_NAME})
    if(F_SOURCES)
        add_library(${F_NAME} STATIC ${F_SOURCES})
        target_include_directories(${F_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${F_NAME} PUBLIC ${F_LIBS})
    else()
        add_library(${F_NAME} INTERFACE)
        target_include_directories(${F_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${F_NAME} INTERFACE ${F_LIBS})
    endif()
    add_library(${alias} ALIAS ${F_NAME})
endfunction()

# kov_add_family_test(NAME <name> SOURCES <files...> LIBS <targets...> LABEL <unit|protocol|gui>
#                     [TIMEOUT <seconds>] [SHARDS <n> [ALL_ROWS]] [OWN_CODE_HOT])
# The one test executable of a family (tst_pages_<family>, tst_developer_<family>):
# each source holds one QtTest class registered with KOV_FAMILY_TEST
# (tests/support/FamilyTest.h), and the shared main runs them, so an edit of
# the framework relinks one executable per family.
function(kov_add_family_test)
    cmake_parse_arguments(T "ALL_ROWS;OWN_CODE_HOT" "NAME;LABEL;TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set(rows)
    if(T_ALL_ROWS)
        set(rows ALL_ROWS)
    endif()
    if(T_OWN_CODE_HOT)
        list(APPEND rows OWN_CODE_HOT)
    endif()
    kov_add_test(NAME ${T_NAME} LABEL ${T_LABEL} TIMEOUT ${T_TIMEOUT} SHARDS ${T_SHARDS} ${rows}
        SOURCES ${T_SOURCES} LIBS kov::familytest ${T_LIBS})
endfunction()

# kov_add_fuzzer(NAME <name> SOURCES <files...> LIBS <targets...> CORPUS <dir> [RUNS <n>])
# A libFuzzer target; ctest replays its committed corpus and then runs a
# bounded number of new inputs.
function(kov_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;CORPUS;RUNS" "SOURCES;LIBS" ${ARGN})
    if(NOT F_RUNS)
        set(F_RUNS 20000)
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    # Its libraries are given coverage instrumentation at the end of the
    # configuration (kov_target_flavours), when every target exists.
    set_property(GLOBAL APPEND PROPERTY KOV_FUZZED_LIBS ${F_LIBS})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    # New inputs go to a scratch folder so the committed corpus stays as it is.
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-scratch)
    add_test(NAME ${F_NAME}
        COMMAND sh -c "mkdir -p '${scratch}' && exec \"$0\" -runs=${F_RUNS} -max_total_time=60 -rss_limit_mb=2048 '${scratch}' '${F_CORPUS}'" $<TARGET_FILE:${F_NAME}>)
    set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# Extra compile options of the test programs. A test program's own code is
# mostly a small share of what it runs, the program's libraries the rest,
# but its sources are some of the heaviest to compile: under the sanitizers
# they are built without optimising. A test whose own checks are much of its
# time (a walk comparing every tab after every action) says OWN_CODE_HOT and
# keeps the build type's optimisation.
if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set(kov_test_options_default "-O0")
else()
    set(kov_test_options_default "")
endif()
set(KOV_TEST_PROGRAM_OPTIONS "${kov_test_options_default}" CACHE STRING
    "Compile options added to the test programs' own sources")

# Our targets that <libs> link, directly or through others, <libs> included.
function(_kov_link_closure out)
    set(queue ${ARGN})
    set(seen)
    while(queue)
        list(POP_FRONT queue item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item MATCHES "\\$<" OR NOT TARGET "${item}")
            continue()
        endif()
        get_target_property(real ${item} ALIASED_TARGET)
        if(real)
            set(item ${real})
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(imported OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(next ${item} ${property})
            if(next)
                list(APPEND queue ${next})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists, when every target
# exists. The fuzz targets steer by the coverage of the libraries they call,
# so those libraries, and only those, are compiled with its instrumentation:
# the rest of the program (the windows, the pages) is never fuzzed, and the
# instrumentation would slow its compiles and every test that runs it. The
# options a target is given here are recorded in its KOV_FLAVOUR_OPTIONS, so
# that the precompiled headers can be made to match.
function(kov_target_flavours)
    if(KOV_BUILD_FUZZERS AND CMAKE_BUILD_TYPE STREQUAL "Sanitize")
        get_property(fuzzed GLOBAL PROPERTY KOV_FUZZED_LIBS)
        _kov_link_closure(libraries ${fuzzed})
        foreach(target IN LISTS libraries)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$")
                target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
                set_property(TARGET ${target} APPEND PROPERTY KOV_FLAVOUR_OPTIONS -fsanitize=fuzzer-no-link)
            endif()
        endforeach()
    endif()
    if(KOV_TEST_PROGRAM_OPTIONS)
        _kov_targets_below(${CMAKE_SOURCE_DIR} targets)
        foreach(target IN LISTS targets)
            get_target_property(test ${target} KOV_TEST_PROGRAM)
            get_target_property(hot ${target} KOV_TEST_OWN_CODE_HOT)
            if(test AND NOT hot)
                target_compile_options(${target} PRIVATE ${KOV_TEST_PROGRAM_OPTIONS})
                set_property(TARGET ${target} APPEND PROPERTY KOV_FLAVOUR_OPTIONS ${KOV_TEST_PROGRAM_OPTIONS})
            endif()
        endforeach()
    endif()
endfunction()
