# The System command channel of the keyboard emulator (selection, existence,
# sizes, name, bulk-session switch).
target_sources(kov_emulator PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EmulatorSystemChannel.h
    ${CMAKE_CURRENT_LIST_DIR}/EmulatorSystemChannel.cpp
)
