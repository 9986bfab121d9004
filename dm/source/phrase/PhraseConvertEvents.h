#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// The MIDI event kinds the phrase converter can leave out, and the texts under
// which the settings file stores them.
class PhraseConvertEvents
{
public:
    enum E : int {
        Note = 0,
        PitchBend = 1,
        CC000 = 2,
        CC101 = 103,
        Unknown = 104 // one past the last event: a text that names none
    };

    static QSet<E> allEvents()
    {
        QSet<E> events;
        for (int v = Note; v < Unknown; ++v)
            events.insert(E(v));
        return events;
    }

    static QString toSettingText(E event)
    {
        if (event == Note)
            return QStringLiteral("Note");
        if (event == PitchBend)
            return QStringLiteral("PitchBend");
        if (event >= CC000 && event <= CC101)
            return QStringLiteral("CC%1").arg(int(event) - int(CC000), 3, 10, QLatin1Char('0'));
        return QString();
    }

    static E settingTextToEnum(const QString &text)
    {
        static const QHash<QString, E> table = [] {
            QHash<QString, E> t;
            for (int v = Note; v < Unknown; ++v)
                t.insert(toSettingText(E(v)), E(v));
            return t;
        }();
        return table.value(text, Unknown);
    }
};

inline size_t qHash(PhraseConvertEvents::E key, size_t seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}

} // namespace etc
} // namespace dman
} // namespace kov
