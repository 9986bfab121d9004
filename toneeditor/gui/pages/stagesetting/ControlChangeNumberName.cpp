#include "toneeditor/gui/pages/stagesetting/ControlChangeNumberName.h"

#include "dm/source/phrase/PhraseConvertEvents.h"

#include <QString>

namespace kov {
namespace ted {
namespace data {

namespace {

// The short names ("Volume") are the phrase converter's, whose panel shows
// the same controllers: its display text "CC007:Volume" carries the name
// after the colon.
QStringList build(int lastNumber, int digits)
{
    using dman::etc::PhraseConvertEvents;
    QStringList names;
    for (int n = 0; n <= lastNumber; ++n) {
        const QString shortName =
            PhraseConvertEvents::toDisplayText(PhraseConvertEvents::fromController(n)).section(QLatin1Char(':'), 1);
        names.append(QStringLiteral("CC%1:").arg(n, digits, 10, QLatin1Char('0')) + shortName);
    }
    return names;
}

} // namespace

QStringList ControlChangeNumberName::get(NumberNameType kind)
{
    // Built on first request, once, whichever thread asks first.
    switch (kind) {
    case TwoDigit: {
        static const QStringList twoDigit = build(97, 2);
        return twoDigit;
    }
    case ThreeDigit: {
        static const QStringList threeDigit = build(101, 3);
        return threeDigit;
    }
    }
    return {};
}

} // namespace data
} // namespace ted
} // namespace kov
