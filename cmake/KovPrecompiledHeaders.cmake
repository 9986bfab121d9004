# Precompiled headers (see cmake/pch/KovPrecompiled.h), shared: every target
# of ours uses the one made for its set of Qt modules, so Qt's headers are
# parsed a handful of times per build instead of once per file.
#
# A header serves only compiles whose flags and macros match those it was made
# with; the compilers refuse it otherwise (and -Werror makes that an error, not
# a silent slow build). So:
# - the set follows the Qt modules a target compiles against (Qt defines
#   QT_<MODULE>_LIB for each, and the header includes by them), and each
#   configuration makes its own, so sanitizer and release flags never meet;
# - Qt's test module defines QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR
#   per folder: they are taken away wherever it is linked, so QFINDTESTDATA
#   knows no test folder, and a test is given the path of its data by its
#   CMakeLists instead (KOV_SOURCE_DIR, KOV_RESOURCES_DIR, ...);
# - the options kov_target_flavours gives (the fuzzed libraries' coverage,
#   the test programs' optimisation) are part of the set too: a header is
#   made for each set of modules and options met;
# - a target with compile options of its own otherwise (the fuzz targets)
#   gets none.
# g++ writes a header of some 200 MB: one per target filled a build machine's
# disk once; sharing costs about a dozen per configuration.
option(KOV_PCH "Precompile the common Qt headers once per set of Qt modules" ON)

function(_kov_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _kov_targets_below(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The Qt modules whose macros a target compiles with: those it links and
# those its libraries pass on. A static library's private links reach its
# users as $<LINK_ONLY:...> and bring no macros with them.
function(_kov_qt_modules target out)
    set(modules)
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
        set(queue)
    endif()
    set(seen)
    while(queue)
        list(POP_FRONT queue item)
        if(item MATCHES "\\$<" OR NOT TARGET "${item}")
            continue()
        endif()
        get_target_property(real ${item} ALIASED_TARGET)
        if(real)
            set(item ${real})
        endif()
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt6::(Core|Gui|Widgets|Test|Concurrent)$")
            list(APPEND modules ${CMAKE_MATCH_1})
        endif()
        get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
        if(next)
            list(APPEND queue ${next})
        endif()
    endwhile()
    list(REMOVE_DUPLICATES modules)
    list(SORT modules)
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

set(KOV_PCH_HEADER "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/cmake/pch/KovPrecompiled.h>")

# Options every user of a header and its maker share.
function(_kov_pch_options target modules)
    if("Test" IN_LIST modules)
        target_compile_options(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:-UQT_TESTCASE_BUILDDIR>"
            "$<$<COMPILE_LANGUAGE:CXX>:-UQT_TESTCASE_SOURCEDIR>")
    endif()
    # Without it clang stamps each header with its build time, and ccache
    # would never find a cached compile that used it.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
    endif()
endfunction()

# The target that makes the header of a set of Qt modules and options:
# nothing else.
function(_kov_pch_maker modules flavour out)
    string(JOIN "_" key ${modules} ${flavour})
    string(MAKE_C_IDENTIFIER "${key}" key)
    string(TOLOWER "kov_pch_${key}" maker)
    if(NOT TARGET ${maker})
        set(empty ${CMAKE_BINARY_DIR}/${maker}.cpp)
        file(CONFIGURE OUTPUT ${empty} CONTENT "// Only the shared precompiled header is built here.\n")
        add_library(${maker} OBJECT ${empty})
        set_target_properties(${maker} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        list(TRANSFORM modules PREPEND "Qt6::" OUTPUT_VARIABLE qt)
        target_link_libraries(${maker} PRIVATE ${qt})
        target_precompile_headers(${maker} PRIVATE ${KOV_PCH_HEADER})
        if(flavour)
            target_compile_options(${maker} PRIVATE ${flavour})
        endif()
        _kov_pch_options(${maker} "${modules}")
    endif()
    set(${out} ${maker} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists, when every target exists.
function(kov_precompile_headers)
    if(NOT KOV_PCH)
        return()
    endif()
    _kov_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        get_target_property(flavour ${target} KOV_FLAVOUR_OPTIONS)
        if(NOT flavour)
            set(flavour)
        endif()
        if(options)
            foreach(option IN LISTS flavour)
                list(REMOVE_ITEM options ${option})
            endforeach()
        endif()
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_directory_property(folder_options DIRECTORY ${source_dir} COMPILE_OPTIONS)
        if(options AND NOT "${options}" STREQUAL "${folder_options}")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        if(NOT sources)
            continue()
        endif()
        _kov_qt_modules(${target} modules)
        if(NOT modules)
            continue()
        endif()
        _kov_pch_maker("${modules}" "${flavour}" maker)
        target_precompile_headers(${target} REUSE_FROM ${maker})
        _kov_pch_options(${target} "${modules}")
        # Loading the header costs a compile a second or two. A target of one
        # or two files has little or nothing in moc's file (a test includes
        # its own .moc), so that file goes without.
        list(LENGTH sources count)
        get_target_property(test ${target} KOV_TEST_PROGRAM)
        if(count LESS 3 OR test)
            get_target_property(binary_dir ${target} BINARY_DIR)
            set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
