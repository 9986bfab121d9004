#pragma once

#include "dm/source/phrase/PhraseConvertEvents.h"

#include <QMetaType>
#include <QSet>

#include <cstdint>

namespace kov {
namespace dman {
namespace etc {

// The settings of one phrase conversion, copied into each conversion when it
// is queued.
struct PhraseConverterParameter {
    // Scoped: both name a "SelectedMeasure".
    enum class Start : std::int32_t {
        BeginningOfSong = 0,
        FirstNote = 1,
        FirstEvent = 2,
        SelectedMeasure = 3 // fromMeasure
    };
    enum class End : std::int32_t {
        EndOfSong = 0,
        LastEvent = 1,
        SelectedMeasure = 2 // toMeasure
    };

    std::int32_t channel = 0; // 0 to 15
    Start start = Start::BeginningOfSong;
    std::int32_t fromMeasure = 1; // counted from 1
    End end = End::EndOfSong;
    std::int32_t toMeasure = 1;
    QSet<PhraseConvertEvents::E> blockingEvents;
};

} // namespace etc
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::etc::PhraseConverterParameter)
