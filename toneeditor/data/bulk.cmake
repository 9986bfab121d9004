# The whole-set bulk sends, through the editors' communicator.
if(TARGET kov_comm)
    target_sources(kov_tedata PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/PsBulkSend.h
        ${CMAKE_CURRENT_LIST_DIR}/PsBulkSend.cpp
    )
endif()
