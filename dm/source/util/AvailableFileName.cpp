/*
 * Cleans text in two independent ways: get makes a file base name by replacing what file systems
 * refuse, and toAvailableDataName makes a data name by keeping only an allowed set. Both read
 * constant sets held in function-local statics, and the remaining functions hand out copies of
 * those sets.
 */
#include "dm/source/util/AvailableFileName.h"

namespace kov {
namespace dman {
namespace etc {

namespace {

// Function-local statics are initialised once under the compiler's own guard,
// which gives the build-once-then-read-only sets without a hand-made lock.
const QSet<QString> &reservedBaseNames()
{
    // Entries must be lower case, because get lowers the name before looking it up.
    static const QSet<QString> set{
        QStringLiteral("prn"),  QStringLiteral("nul"),  QStringLiteral("lpt9"), QStringLiteral("lpt8"),
        QStringLiteral("lpt7"), QStringLiteral("lpt6"), QStringLiteral("lpt5"), QStringLiteral("lpt4"),
        QStringLiteral("lpt3"), QStringLiteral("lpt2"), QStringLiteral("lpt1"), QStringLiteral("con"),
        QStringLiteral("com9"), QStringLiteral("com8"), QStringLiteral("com7"), QStringLiteral("com6"),
        QStringLiteral("com5"), QStringLiteral("com4"), QStringLiteral("com3"), QStringLiteral("com2"),
        QStringLiteral("com1"), QStringLiteral("aux")};
    return set;
}

const QSet<QString> &reservedNames()
{
    static const QSet<QString> set{QStringLiteral(".."), QStringLiteral(".")};
    return set;
}

const QSet<QChar> &forbiddenChars()
{
    static const QSet<QChar> set{QChar('*'), QChar('?'), QChar('|'), QChar('\\'), QChar('/'),
                                 QChar('"'), QChar(':'), QChar('>'), QChar('<')};
    return set;
}

const QString &dataNameChars()
{
    // Holds 95 characters: the 94 from "!" to "~" and the space.
    static const QString chars = [] {
        QString s;
        for (char c = '!'; c <= '~'; ++c)
            s.append(QChar(c));
        s.append(QChar(' '));
        return s;
    }();
    return chars;
}

} // namespace

QString AvailableFileName::get(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("_");
    if (reservedBaseNames().contains(name.toLower()))
        return name + QLatin1Char('_');
    // Without this test ".." would pass through the steps below and come out as "_.".
    if (reservedNames().contains(name))
        return QStringLiteral("_");

    // Replaces one character by one, so ".a/b" becomes "_a_b". Different names can meet in one
    // result: "a:b" and "a?b" both give "a_b", so callers needing distinct files must still look
    // for a free name.
    QString result = name;
    if (result.startsWith(QLatin1Char('.')))
        result[0] = QLatin1Char('_');
    const QSet<QChar> &forbidden = forbiddenChars();
    for (QChar &c : result) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString AvailableFileName::toAvailableDataName(const QString &name)
{
    const QString &allowed = dataNameChars();
    QString result = name;
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two underscores.
    // NUL is tested first because it is not in the allowed set either and would otherwise turn
    // into an underscore.
    for (QChar &c : result) {
        if (c.unicode() == 0)
            c = QLatin1Char(' ');
        else if (!allowed.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QSet<QChar> AvailableFileName::unavailableFileNameCharSet()
{
    return forbiddenChars();
}

QSet<QString> AvailableFileName::unavailableFileBaseNameSet()
{
    return reservedBaseNames();
}

QSet<QString> AvailableFileName::unavailableFileNameSet()
{
    return reservedNames();
}

QString AvailableFileName::availableDataNameCharSet()
{
    return dataNameChars();
}

} // namespace etc
} // namespace dman
} // namespace kov
