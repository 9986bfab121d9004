#pragma once

#include "dm/source/phrase/PhraseConverterParameter.h"

#include <QObject>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// Runs the process-wide phrase converter engine for one conversion at a time
// and relays its progress as a signal on the calling thread.
class PhraseConverter : public QObject
{
    Q_OBJECT
public:
    explicit PhraseConverter(QObject *parent = nullptr);

    // Converts the Standard MIDI File at source into phrase data at
    // destination. Blocks; serialized with every other conversion of the
    // process. 0 success, 1 unreadable input, 2 malformed track or nothing to
    // convert, 3 too many events or too many records, 4 not a Standard MIDI
    // File of format 0 or 1, 5 the output cannot be written.
    int execute(const PhraseConverterParameter *parameter, const QString &source, const QString &destination);

    // Copies a parameter into the engine's settings.
    void assignPhraseConveterParameter(const PhraseConverterParameter *parameter);
    void emitProgress(int current, int total);

Q_SIGNALS:
    void progress(int current, int total);
};

} // namespace etc
} // namespace dman
} // namespace kov

// The engine's callbacks, installed by every PhraseConverter.
extern "C" void replaceSongName(char *name, int length);
extern "C" void emitCurrentProgress(unsigned long current, unsigned long total);
