# Tests of the parameter set container and its neighbours (included by this
# folder's CMakeLists.txt).
set(_kov_container_tests
    tst_psdatacontainer tst_psallparameter tst_psitemstringtable tst_psdataconverter tst_csourcegenerator)
foreach(t IN LISTS _kov_container_tests)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp)
        kov_add_test(NAME ${t} LABEL unit
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordingKeyboardLink.h
            LIBS kov::tedata kov::ctemplates Qt6::Concurrent)
        target_compile_definitions(${t} PRIVATE
            KOV_TEDATA_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
    endif()
endforeach()

# The container against the keyboard emulator through the real communicator.
kov_add_test(NAME tst_pskeyboard LABEL protocol
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pskeyboard.cpp
    LIBS kov::tedata kov::emulator)
