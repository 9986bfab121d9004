#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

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
