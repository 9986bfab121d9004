# The transfer lists, the package editor's views and send button, the side
# widgets around them and the preference page.
target_sources(kov_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BaseTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/BaseTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemoteTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataReplaceUserConfirmChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/DataReplaceUserConfirmChecker.cpp
)
