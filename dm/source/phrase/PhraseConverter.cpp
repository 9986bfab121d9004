/*
 * Drives a C conversion engine whose settings and callbacks are global to the process. A run takes
 * a process-wide lock, resets the engine, copies in the settings and file names, executes, and
 * resets it again. While it runs, a static pointer names the active converter, so that the
 * engine's plain C progress callback can reach the right object and emit its signal. A second
 * callback rewrites song names in place and needs no object.
 */
#include "dm/source/phrase/PhraseConverter.h"

#include "dm/source/phrase/Phraseconv.h"
#include "dm/source/util/AvailableFileName.h"

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace kov {
namespace dman {
namespace etc {

namespace {

// The converter whose conversion runs; only touched under the execute lock.
PhraseConverter *s_current = nullptr;

} // namespace

PhraseConverter::PhraseConverter(QObject *parent)
    : QObject(parent)
{
    // Both callbacks are free functions that do not depend on this object, so a further converter
    // merely installs the same pointers again.
    Phraseconv_setphrasenamereplacer(&replaceSongName);
    Phraseconv_setprogressnotifier(&emitCurrentProgress);
}

// Writes straight into the engine's global settings and takes no lock; execute calls it with its
// own lock held. The parameter must not be null.
void PhraseConverter::assignPhraseConveterParameter(const PhraseConverterParameter *parameter)
{
    using Start = PhraseConverterParameter::Start;
    using End = PhraseConverterParameter::End;
    Phraseconv.channel = parameter->channel;
    const Start start = parameter->start;
    // A value outside the three known modes, for instance from a cast, falls back to 0; the end
    // mode below is treated likewise.
    Phraseconv.startMode = start == Start::FirstNote || start == Start::FirstEvent || start == Start::SelectedMeasure
                               ? std::int32_t(start)
                               : 0;
    const End end = parameter->end;
    Phraseconv.endMode = end == End::LastEvent || end == End::SelectedMeasure ? std::int32_t(end) : 0;
    Phraseconv.startMeasure = parameter->fromMeasure;
    Phraseconv.endMeasure = parameter->toMeasure;
    const QSet<PhraseConvertEvents::E> &blocked = parameter->blockingEvents;
    // The sense is inverted: the parameter lists what is blocked, the engine wants what passes. An
    // empty set therefore sets each pass flag to 1.
    Phraseconv.notePass = blocked.contains(PhraseConvertEvents::Note) ? 0 : 1;
    Phraseconv.pitchBendPass = blocked.contains(PhraseConvertEvents::PitchBend) ? 0 : 1;
    // Controller n is looked up under its event number, so 7 tests event 9.
    for (int n = 0; n < PHRASECONV_CONTROL_CHANGES; ++n)
        Phraseconv.controlChangePass[n] = blocked.contains(PhraseConvertEvents::fromController(n)) ? 0 : 1;
}

int PhraseConverter::execute(const PhraseConverterParameter *parameter, const QString &source,
                             const QString &destination)
{
    // One mutex serves all instances, because they share one engine. Slots connected directly to
    // progress run while it is held and must not call execute, or the thread would wait for
    // itself.
    static QMutex executeMutex;
    QMutexLocker locker(&executeMutex);

    Phraseconv_initialize();
    assignPhraseConveterParameter(parameter);
    // The engine receives bare pointers into these two arrays, so they must outlive the run;
    // passing a temporary's constData() would leave it a dangling name.
    const QByteArray input = QFile::encodeName(source);
    const QByteArray output = QFile::encodeName(destination);
    Phraseconv.inputFileName = input.constData();
    Phraseconv.outputFileName = output.constData();

    // Set for just the length of the run, so progress goes to the converter that started it.
    s_current = this;
    const int result = Phraseconv_execute();
    s_current = nullptr;
    // The engine must not keep pointers into the arrays released below.
    Phraseconv_initialize();

    switch (result) {
    case PHRASECONV_OK:
    case PHRASECONV_ERROR_TRACK:
    case PHRASECONV_ERROR_SIZE:
    case PHRASECONV_ERROR_FORMAT:
    case PHRASECONV_ERROR_OUTPUT:
        return result;
    // A result outside the known codes is reported as an unreadable input, which keeps callers to
    // the documented values.
    default:
        return PHRASECONV_ERROR_OPEN;
    }
}

void PhraseConverter::emitProgress(int current, int total)
{
    Q_EMIT progress(current, total);
}

} // namespace etc
} // namespace dman
} // namespace kov

// Treats name as a field of fixed length without a terminating zero. With length 8, a converted
// name "Song" is stored as those four letters and four spaces; a longer one is cut at length.
extern "C" void replaceSongName(char *name, int length)
{
    if (!name || length <= 0)
        return;
    const QString text = QString::fromLatin1(name, length);
    const QByteArray converted = kov::dman::etc::AvailableFileName::toAvailableDataName(text).toLatin1();
    // The text was copied out before this, so the field can be blanked first and the spaces serve
    // as padding.
    std::memset(name, ' ', std::size_t(length));
    std::memcpy(name, converted.constData(), std::size_t(std::min<qsizetype>(converted.size(), length)));
}

extern "C" void emitCurrentProgress(unsigned long current, unsigned long total)
{
    // The pointer is null when no conversion is running, and a call at such a time is ignored.
    if (kov::dman::etc::s_current)
        kov::dman::etc::s_current->emitProgress(int(current), int(total));
}
