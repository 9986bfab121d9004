#pragma once

#include "dm/source/file/JdFile.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace kov {
namespace tools {

// One empty ("Untitled") user-data file: where it lies below resources/ and
// the file object that writes it.
struct EmptyFile {
    QString relativePath; // e.g. "empty/586/Untitled.ZPF"
    QSharedPointer<dman::file::JdFile> file;
};

// The empty files of every model folder, made with the program's own data
// categories and file classes. Needs a QCoreApplication (the categories and
// models are its children); leaves the current keyboard model as it found it.
QList<EmptyFile> makeEmptyFiles();

// The body of an empty area of one parameter-set category.
QByteArray emptyBody(dman::sysex::PS::Category category);

// The empty phrase: one 4/4 measure with no event, that is the 34-byte header
// followed by a long delta over the measure and the end record.
QByteArray emptyPhrase();

} // namespace tools
} // namespace kov
