#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

class PsDataList;

// Turns parameter-set text files into C source by filling the category's C
// template with the sets' numeric values. Class functions only.
//
// Every writing function opens the (closed) device write-only and closes it
// at the end; a QSaveFile is committed instead, so a failed export leaves
// the old file in place. A device that cannot be opened or written throws
// its error text as a QString; a text file that cannot be read throws the
// QFile::FileError of the load.
class CSourceGenerator
{
public:
    CSourceGenerator() = delete;

    static QByteArray getTemplateData(dman::sysex::PS::Category category);

    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                         const QStringList &files, QIODevice *device, unsigned int mode, bool withHeader);
    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                         const QStringList &files, QIODevice *device, unsigned int mode);
    static void generateOne(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                            const QString &file, QIODevice *device, unsigned int mode);
    static void generateGroupHeader(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                                    const PsDataList &list, QIODevice *device);
};

} // namespace data
} // namespace ted
} // namespace kov
