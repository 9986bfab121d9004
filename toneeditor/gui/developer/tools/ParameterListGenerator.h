#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

class PsDataContainer;

// Writes many parameter-set text files of one category as one CSV table: the
// category's list template is filled once per file, the heading lines only
// above the first file's lines.
class ParameterListGenerator
{
public:
    ParameterListGenerator() = delete;

    // ":/tmpl/ParameterList_<name in lower case>.csv.tmpl", whole.
    static QByteArray getTemplateData(dman::sysex::PS::Category category);

    // Opens the (closed) device write-only, writes the table and closes it.
    // Throws a QString: the device's error text when it cannot be opened or
    // written, or the name of a file that cannot be read; every file is read
    // before the device is opened, so a failure writes nothing.
    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                         const QStringList &files, QIODevice *device);
    // The same with the sets that read gives: it fills set with the values
    // of the file of a row (a load empties it first), once for each file,
    // in row order. What it throws passes on as it is, before the device is
    // opened.
    using SetReader = std::function<void(int row, PsDataContainer &set)>;
    static void generate(dman::sysex::PS::Category category, const QStringList &files, QIODevice *device,
                         const SetReader &read);

    // The template with every placeholder replaced by replacement(key), in
    // one pass: a value that itself looks like a placeholder stays as it is.
    static QString fill(const QString &copy, const std::function<QString(const QString &key)> &replacement);
    // A cell as CSV needs it: quoted when it holds a comma, a quote or a line
    // break.
    static QString csvCell(const QString &text);
};

} // namespace data
} // namespace ted
} // namespace kov
