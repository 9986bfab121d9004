#pragma once

#include <QChar>
#include <QSet>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// Turns arbitrary text (a data name read from the keyboard, a package
// member's name) into a base name that every file system the users meet
// accepts, and text into a data name the keyboard can display. The sets are
// built once and only read afterwards, so every function is thread-safe.
class AvailableFileName
{
public:
    // A safe base name (no extension). Not shortened and not trimmed.
    static QString get(const QString &name);
    // Every character outside printable ASCII becomes "_", NUL a space; the
    // length is kept.
    static QString toAvailableDataName(const QString &name);

    static QSet<QChar> unavailableFileNameCharSet();
    // Device names of the FAT world, compared in lower case.
    static QSet<QString> unavailableFileBaseNameSet();
    // "." and "..", compared exactly.
    static QSet<QString> unavailableFileNameSet();
    // "!" to "~" in code order, then the space.
    static QString availableDataNameCharSet();
};

} // namespace etc
} // namespace dman
} // namespace kov
