#pragma once

// The engine's shared state and the two halves of a run. Everything is
// process-wide and fixed in size: a run allocates nothing.

#include "dm/source/phrase/Phraseconv.h"

#include <cstdint>

namespace kov {
namespace dman {
namespace phrase {
namespace engine {

// Release velocities seen on kept note-offs.
enum ReleaseFlag : unsigned {
    ReleaseZero = 1,
    ReleaseDefault = 2, // velocity 64
    ReleaseOther = 4
};

struct State {
    PhraseconvEvent mididata[PHRASECONV_TABLE_SIZE];
    int eventCount = 0;             // kept events, then + 1 for the end of song
    PhraseconvBeat beatdata[PHRASECONV_TABLE_SIZE];
    int beatCount = 0;
    char songname[PHRASECONV_SONGNAME_LENGTH];
    unsigned releaseFlags = 0;
    std::uint32_t deltatime = 0;    // ticks per quarter note of the file
    int smftype = 0;
    int tracknumber = 0;
    std::uint64_t nowclock = 0;     // running track time
    std::uint32_t endtick = 0;      // latest end of track over all tracks
    std::uint32_t measuretick = 0;
    unsigned long lastProgress = ~0ul;
};

extern State g_state;

// printf to the trace stream, when there is one.
void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Reports current of 100; a value equal to the last one reported is not
// repeated.
void progress(unsigned long current);

// First half: reads the file into the tables and sorts them; 0 or a result.
int readSmf();
// Second half: start and end points, records, header; the run's result.
int writePhrase();

} // namespace engine
} // namespace phrase
} // namespace dman
} // namespace kov
