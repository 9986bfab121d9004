# The whole-set bulk sends, through the editors' communicator.
target_sources(kov_tedata PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PsBulkSend.h
    ${CMAKE_CURRENT_LIST_DIR}/PsBulkSend.cpp
)
