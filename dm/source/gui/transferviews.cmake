# The transfer lists, the package editor's views and send button, the side
# widgets around them and the preference page.
target_sources(kov_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BaseTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/BaseTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemoteTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/LocalTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PcTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/PcTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataReplaceUserConfirmChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/DataReplaceUserConfirmChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrashLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/TrashLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardEntiretyLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardEntiretyLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataCategoryComboBox.h
    ${CMAKE_CURRENT_LIST_DIR}/DataCategoryComboBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReloadButton.h
    ${CMAKE_CURRENT_LIST_DIR}/ReloadButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AbstractCommandButton.h
    ${CMAKE_CURRENT_LIST_DIR}/AbstractCommandButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageContentsTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageContentsTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageFileTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageFileTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageAllContentsTreeView.h
    ${CMAKE_CURRENT_LIST_DIR}/DataPackageAllContentsTreeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataCategoryComboBoxForPackage.h
    ${CMAKE_CURRENT_LIST_DIR}/DataCategoryComboBoxForPackage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackageDataSendButton.h
    ${CMAKE_CURRENT_LIST_DIR}/PackageDataSendButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceWidget.h
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceWidget.cpp
)
