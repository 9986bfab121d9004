# Bulk sessions, the end-of-session and reject commands, the data manager's
# communicator and the package sender, with the keyboard display images they
# show.
target_sources(kov_comm PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BulkChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/BulkDumpCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/BulkDumpCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulkSendCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/BulkSendCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulkReceiveCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/BulkReceiveCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MultipleBulkSendEndCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/MultipleBulkSendEndCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RejectCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/RejectCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BulkBlockingTransfer.h
    ${CMAKE_CURRENT_LIST_DIR}/BulkBlockingTransfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardCommunicator.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardCommunicator.cpp
)
# The keyboard model decides the auto-power-off work-round and the model
# check of user tones; the data categories give the area ranges.
target_link_libraries(kov_comm PUBLIC kov::data)

if(EXISTS ${CMAKE_SOURCE_DIR}/dm/source/file/PackageFile.h)
    target_sources(kov_comm PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/PackageSender.h
        ${CMAKE_CURRENT_LIST_DIR}/PackageSender.cpp
    )
endif()

set(kov_lcd_res ${CMAKE_SOURCE_DIR}/resources)
qt_add_resources(kov_comm "kov_comm_lcd"
    PREFIX "/"
    BASE ${kov_lcd_res}
    FILES
        ${kov_lcd_res}/lcd/loading.lcd
        ${kov_lcd_res}/lcd/saving.lcd
        ${kov_lcd_res}/lcd/deleting.lcd
)
