/*
 * Runs one conversion behind a C interface: the settings and callbacks are process-wide, and the
 * execute call lets the reader fill the tables in g_state before the writer turns them into the
 * phrase file. Settings, callbacks and trace stream must be in place before that call; the tables
 * can be fetched after it.
 */
#include "dm/source/phrase/Phraseconv.h"

#include "dm/source/phrase/PhraseData.h"
#include "dm/source/phrase/Phraseconv_p.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kov {
namespace dman {
namespace phrase {

// The writer overwrites size, length, beat length, beats and name; the other bytes reach the
// output as they stand here.
const std::uint8_t PhraseData::kHeaderTemplate[PhraseData::kHeaderSize] = {
    'P', 'M', 'O', 'R',
    44, 0, 0, 0,      // file size
    1, 0, 0, 0,
    0x80, 0x01, 0, 0, // length 384
    0,
    24,               // beat length
    4,                // beats per measure
    0, 0, 0,
    'U', 'n', 't', 'i', 't', 'l', 'e', 'd', ' ', ' ', ' ', ' ',
};

namespace engine {

State g_state;

namespace {
FILE *s_traceStream = stdout;
} // namespace

void trace(const char *format, ...)
{
    if (!s_traceStream)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(s_traceStream, format, args);
    va_end(args);
}

void progress(unsigned long current)
{
    // The notifier reaches the GUI through a queued signal; the same value
    // again tells nothing new.
    if (current == g_state.lastProgress)
        return;
    g_state.lastProgress = current;
    if (Phraseconv_progressnotifier)
        Phraseconv_progressnotifier(current, 100);
}

} // namespace engine
} // namespace phrase
} // namespace dman
} // namespace kov

using kov::dman::phrase::engine::g_state;

extern "C" {

PhraseconvSettings Phraseconv;
PhraseconvProgressNotifier Phraseconv_progressnotifier = nullptr;
PhraseconvSongNameReplacer Phraseconv_replacesongname = nullptr;

void Phraseconv_initialize(void)
{
    Phraseconv.channel = 0;
    Phraseconv.startMode = 0;
    Phraseconv.endMode = 0;
    // The writer raises a measure below 1 to 1, so 0 acts as the first measure.
    Phraseconv.startMeasure = 0;
    Phraseconv.endMeasure = 0;
    Phraseconv.notePass = 1;
    Phraseconv.pitchBendPass = 1;
    for (int32_t &pass : Phraseconv.controlChangePass)
        pass = 1;
    Phraseconv.inputFileName = "test.mid";
    Phraseconv.outputFileName = "output.dat";
}

void Phraseconv_setphrasenamereplacer(PhraseconvSongNameReplacer replacer)
{
    Phraseconv_replacesongname = replacer;
}

void Phraseconv_setprogressnotifier(PhraseconvProgressNotifier notifier)
{
    Phraseconv_progressnotifier = notifier;
}

void Phraseconv_settracestream(FILE *stream)
{
    kov::dman::phrase::engine::s_traceStream = stream;
}

int Phraseconv_execute(void)
{
    namespace engine = kov::dman::phrase::engine;
    // No report uses this value, so the reader's opening 0 gets through even when the last run
    // failed at 0.
    g_state.lastProgress = ~0ul;
    // A failed read returns before the output is opened for writing, which would truncate an
    // existing file.
    const int read = engine::readSmf();
    if (read != PHRASECONV_OK)
        return read;
    return engine::writePhrase();
}

const PhraseconvEvent *Phraseconv_eventtable(int *count)
{
    // After a failed read this counts the events kept so far, unsorted and without the end-of-song
    // event.
    if (count)
        *count = g_state.eventCount;
    return g_state.mididata;
}

const PhraseconvBeat *Phraseconv_beattable(int *count)
{
    if (count)
        *count = g_state.beatCount;
    return g_state.beatdata;
}

} // extern "C"
