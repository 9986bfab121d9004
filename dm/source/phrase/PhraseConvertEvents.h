#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// The MIDI event kinds that a phrase conversion can pass or block, with the
// texts under which the settings store them and the panel shows them.
class PhraseConvertEvents
{
public:
    enum E : int {
        Note = 0,
        PitchBend = 1,
        CC000 = 2, // control change n is CC000 + n, up to CC101
        CC101 = CC000 + 101,
        Unknown = 104 // a settings text that names no event
    };

    // Every event, 0 to 103.
    static QSet<E> allEvents();
    // "Note", "PitchBend", "CC000" ... "CC101"; empty for anything else.
    static QString toSettingText(E event);
    // "Note On/Off", "Pitch Bend", "CC007:Volume", "CC002:"; empty for
    // anything else.
    static QString toDisplayText(E event);
    // The event whose settings text is exactly the text; Unknown otherwise.
    static E settingTextToEnum(const QString &text);

    static int controllerOf(E event) { return int(event) - CC000; }
    static E fromController(int controller) { return E(CC000 + controller); }
};

inline size_t qHash(PhraseConvertEvents::E key, size_t seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}

} // namespace etc
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::etc::PhraseConvertEvents::E)
