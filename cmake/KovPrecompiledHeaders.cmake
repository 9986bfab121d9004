# Precompiled headers for the targets of ours with many files (see
# cmake/pch/KovPrecompiled.h). Each target compiles its own from its own flags,
# so the sanitizer, fuzzer and release flags never meet a header built for
# another set. A precompiled header costs about what parsing the headers costs
# in one file, and g++ writes it at some 150 MB: a target of one or two files
# (a test, a benchmark, most tools) gains nothing from it, and a hundred of
# them filled the disk of a build machine.
option(KOV_PCH "Precompile the common Qt headers once per target" ON)
set(KOV_PCH_MIN_SOURCES 3 CACHE STRING "Fewest .cpp files a target has for its own precompiled header")

function(_kov_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _kov_targets_below(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists, when every target exists.
function(kov_precompile_headers)
    if(NOT KOV_PCH)
        return()
    endif()
    _kov_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(count LESS KOV_PCH_MIN_SOURCES)
            continue()
        endif()
        target_precompile_headers(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/cmake/pch/KovPrecompiled.h>")
        # Without it clang stamps each header with its build time, and ccache
        # would never find a cached compile that used it.
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
        endif()
    endforeach()
endfunction()
