#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace kov {
namespace ted {
namespace data {

// One row of a bit-placement table: a parameter key and the bits of its
// field in the set's image.
struct BitPlaceRow {
    QString key;
    quint32 firstBit = 0;
    quint32 lastBit = 0;
};

using BitPlaceTable = QVector<BitPlaceRow>;

// Converts between a parameter-set image and (parameter key, raw value)
// pairs with the category's bit-placement table. No display offsets or item
// lists here: the numbers are the raw unsigned fields.
class BitPlaceCsvHandler
{
public:
    BitPlaceCsvHandler() = delete;

    // One (key, value) per row of the table at path, in row order; every row
    // is decoded, bytes beyond the image reading as 0. Empty when the table
    // cannot be opened.
    static QList<QPair<QString, unsigned int>> binaryToPsTable(const QString &path, const QByteArray &image);
    static QList<QPair<QString, unsigned int>> binaryToPsTable(dman::sysex::PS::Category category,
                                                               const QByteArray &image);
    // The same as a hash; a later row with the same key wins.
    static QHash<QString, unsigned int> binaryToPsTableHash(dman::sysex::PS::Category category,
                                                            const QByteArray &image);

    // The image: each row's value (0 for a key the table lacks) in its bits,
    // in row order, then zero bytes up to the struct size. Keys without a
    // row are stored nowhere; a longer image is never cut.
    static QByteArray psTableToBinary(dman::sysex::PS::Category category, const QHash<QString, unsigned int> &table);
    // The same after turning the list into a hash (a later pair wins).
    static QByteArray psTableToBinary(dman::sysex::PS::Category category,
                                      const QList<QPair<QString, unsigned int>> &table);

    // The rows of the table at path. Tables among the compiled-in resources
    // (paths beginning with ":/") are read once and kept; any other file is
    // read at every call. A table that cannot be opened has no rows.
    static BitPlaceTable table(const QString &path);

    // The rows of a table's text: each line trimmed, reading stops at the
    // first empty line; a row without its three comma-separated fields, or
    // whose bits are not unsigned decimal numbers, is left out.
    static BitPlaceTable parse(const QByteArray &text);
};

} // namespace data
} // namespace ted
} // namespace kov
