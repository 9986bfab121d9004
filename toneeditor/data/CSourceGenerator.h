#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

class PsDataContainer;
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

    // Fills set with the values of the set of a row (a load empties it
    // first). A throw stops the generation and passes on to its caller.
    using SetReader = std::function<void(int row, PsDataContainer &set)>;

    static QByteArray getTemplateData(dman::sysex::PS::Category category);

    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                         const QStringList &files, QIODevice *device, unsigned int mode, bool withHeader);
    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                         const QStringList &files, QIODevice *device, unsigned int mode);
    // The same for count sets that read gives, each asked for once, in row
    // order, as its initializer is written.
    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType, int count,
                         const SetReader &read, QIODevice *device, unsigned int mode);
    static void generateOne(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                            const QString &file, QIODevice *device, unsigned int mode);
    static void generateGroupHeader(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType,
                                    const PsDataList &list, QIODevice *device);

private:
    static void generate(dman::sysex::PS::Category category, dman::sysex::PS::MemType memType, int count,
                         const SetReader &read, QIODevice *device, unsigned int mode, bool withHeader);
};

} // namespace data
} // namespace ted
} // namespace kov
