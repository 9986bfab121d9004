# The parameter set container, whole-set operations, item lists, converters,
# editor settings, C-source generator and note names. Included at the end of
# this folder's CMakeLists.txt, into the same library.
target_sources(kov_tedata PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PsDataSpecifier.h
    ${CMAKE_CURRENT_LIST_DIR}/PsKeyboardLink.h
    ${CMAKE_CURRENT_LIST_DIR}/PsKeyboardLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsDataContainer.h
    ${CMAKE_CURRENT_LIST_DIR}/PsDataContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsAllParameterHandler.h
    ${CMAKE_CURRENT_LIST_DIR}/PsAllParameterHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsDataList.h
    ${CMAKE_CURRENT_LIST_DIR}/PsDataList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsItemStringTable.h
    ${CMAKE_CURRENT_LIST_DIR}/PsItemStringTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsDataConverter.h
    ${CMAKE_CURRENT_LIST_DIR}/PsDataConverter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PsDataConverterTables_p.h
    ${CMAKE_CURRENT_LIST_DIR}/Settings.h
    ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSourceGenerator.h
    ${CMAKE_CURRENT_LIST_DIR}/CSourceGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiNoteName.h
    ${CMAKE_CURRENT_LIST_DIR}/MidiNoteName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiDeviceSwitcher.cpp
)

target_link_libraries(kov_tedata PUBLIC kov::util)

# Parameter writes and reads go to the editors' communicator.
target_link_libraries(kov_tedata PUBLIC kov::comm)

# The item lists and the C templates (made by tools/ctemplates).
set(_kov_container_res ${CMAKE_SOURCE_DIR}/resources)
set(_kov_container_files
    ${_kov_container_res}/list/lfowave.lst
    ${_kov_container_res}/list/table.lst
    ${_kov_container_res}/list/filter_table.lst
)
foreach(name system setup patch tone piano melody drum lmpiano lmmelody layertone split inst waveparam
             wavedata dsp keyscanner scaletune stretchtune exttbl table tonestretchtune smf arpeggiodir
             phrasedir songdir lcdcontroller spec resonator)
    list(APPEND _kov_container_files ${_kov_container_res}/tmpl/ps_${name}.c.tmpl)
endforeach()
qt_add_resources(kov_tedata "tedata_lists"
    PREFIX "/"
    BASE ${_kov_container_res}
    FILES ${_kov_container_files}
)
