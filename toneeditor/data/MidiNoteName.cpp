/*
 * Builds each list of note names once, on the first call, and returns copies of it afterwards. The
 * 88-key list is cut from the 128-note one, so both spell a note alike.
 */
#include "toneeditor/data/MidiNoteName.h"

#include <QMutex>
#include <QMutexLocker>

#include <mutex>

namespace kov {
namespace ted {
namespace data {

QStringList MidiNoteName::get()
{
    static const char *const kPitch[12] = {"C ", "C#", "D ", "Eb", "E ", "F ", "F#", "G ", "Ab", "A ", "Bb", "B "};
    static QStringList names;
    static QMutex mutex;
    static bool built = false;

    // Held until the return value is copied, so no caller sees a half-built list.
    QMutexLocker locker(&mutex);
    if (!built) {
        for (int note = 0; note < 128; ++note) {
            // Note 61: 61 % 12 = 1 gives "C#", 61 / 12 - 1 = 4 gives " 4".
            names.append(QLatin1String(kPitch[note % 12])
                         + QStringLiteral("%1").arg(note / 12 - 1, 2, 10, QLatin1Char(' ')));
        }
        built = true;
    }
    return names;
}

QStringList MidiNoteName88::get()
{
    constexpr int kLowestA = 21;
    constexpr int kKeys = 88;
    static QStringList names;
    static std::once_flag filled;
    std::call_once(filled, [] { names = MidiNoteName::get().mid(kLowestA, kKeys); });
    return names;
}

} // namespace data
} // namespace ted
} // namespace kov
