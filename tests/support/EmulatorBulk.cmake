# The keyboard side of bulk sessions for the emulator.
target_sources(kov_emulator PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EmulatorBulk.h
    ${CMAKE_CURRENT_LIST_DIR}/EmulatorBulk.cpp
)
