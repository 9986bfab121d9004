# The Phrase Convert page: the converter settings panel with its event lists.
target_sources(kov_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GrabbableListWidget.h
    ${CMAKE_CURRENT_LIST_DIR}/GrabbableListWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhraseConverterSettingPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/PhraseConverterSettingPanel.cpp
)
# The event lists scroll by grabbing, as the editor pages do.
target_link_libraries(kov_gui PUBLIC kov::framework)
