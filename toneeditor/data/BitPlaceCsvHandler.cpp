/*
 * Reads bit-placement tables from comma-separated text and uses them to take a parameter-set image
 * apart into keyed numbers or to build one from them. Both directions fetch their rows through
 * table() and leave the bit work to BitStreamHandler, so the order of the rows decides the order
 * of the decoded pairs and of the writes. Tables from compiled-in resources sit in one cache
 * guarded by a mutex.
 */
#include "toneeditor/data/BitPlaceCsvHandler.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitStreamHandler.h"
#include "toneeditor/data/PsStructSizeHandler.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace kov {
namespace ted {
namespace data {

using dman::sysex::PS::Category;
using dman::sysex::PS::PsUtility;

namespace {

BitPlaceTable readFile(const QString &path)
{
    if (path.isEmpty())
        return BitPlaceTable();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BitPlaceTable();
    return BitPlaceCsvHandler::parse(file.readAll());
}

} // namespace

BitPlaceTable BitPlaceCsvHandler::parse(const QByteArray &text)
{
    BitPlaceTable rows;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        // The last line may lack its newline; it then runs to the end of the text.
        if (end < 0)
            end = text.size();
        // Trimming also removes the carriage return of a CRLF line, which would otherwise cling to
        // the last field.
        const QByteArray line = text.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty())
            break;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != 3)
            continue;
        bool firstOk = false;
        bool lastOk = false;
        BitPlaceRow row;
        row.firstBit = fields.at(1).trimmed().toUInt(&firstOk);
        row.lastBit = fields.at(2).trimmed().toUInt(&lastOk);
        if (!firstOk || !lastOk)
            continue;
        // Only the line as a whole was trimmed, so a blank before the first comma stays part of
        // the key: "A ,0,7" gives the key "A ".
        row.key = QString::fromLatin1(fields.at(0));
        rows.append(row);
    }
    return rows;
}

BitPlaceTable BitPlaceCsvHandler::table(const QString &path)
{
    if (!path.startsWith(QLatin1String(":/")))
        return readFile(path);

    // Compiled-in tables never change while the program runs; the Patch
    // table alone has 8615 rows, read at every whole-set conversion.
    static QMutex mutex;
    static QHash<QString, BitPlaceTable> cache;
    // Held while the file is read as well, so two threads asking for a new table do not both parse
    // it.
    QMutexLocker lock(&mutex);
    const auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return it.value();
    const BitPlaceTable rows = readFile(path);
    // A resource that could not be opened is kept too, as an empty table, and is not tried again.
    cache.insert(path, rows);
    return rows;
}

QList<QPair<QString, unsigned int>> BitPlaceCsvHandler::binaryToPsTable(const QString &path, const QByteArray &image)
{
    const BitPlaceTable rows = table(path);
    QList<QPair<QString, unsigned int>> result;
    result.reserve(rows.size());
    for (const BitPlaceRow &row : rows)
        result.append(qMakePair(row.key, BitStreamHandler::read(image, row.firstBit, row.lastBit)));
    return result;
}

QList<QPair<QString, unsigned int>> BitPlaceCsvHandler::binaryToPsTable(Category category, const QByteArray &image)
{
    return binaryToPsTable(PsUtility::bitPlaceCsvPath(category), image);
}

QHash<QString, unsigned int> BitPlaceCsvHandler::binaryToPsTableHash(Category category, const QByteArray &image)
{
    QHash<QString, unsigned int> result;
    for (const auto &pair : binaryToPsTable(category, image))
        result.insert(pair.first, pair.second);
    return result;
}

QByteArray BitPlaceCsvHandler::psTableToBinary(Category category, const QHash<QString, unsigned int> &table)
{
    QByteArray image;
    // The class name is needed because the parameter called table hides the function.
    for (const BitPlaceRow &row : BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(category)))
        BitStreamHandler::write(image, table.value(row.key, 0), row.firstBit, row.lastBit);
    const quint32 size = PsStructSizeHandler::get(category);
    // If the last row ends in byte 9 and the struct has 16 bytes, the image has 10 bytes and gets
    // 6 more.
    if (quint32(image.size()) < size)
        image.append(qsizetype(size - quint32(image.size())), '\0');
    return image;
}

QByteArray BitPlaceCsvHandler::psTableToBinary(Category category, const QList<QPair<QString, unsigned int>> &table)
{
    QHash<QString, unsigned int> hash;
    for (const auto &pair : table)
        hash.insert(pair.first, pair.second);
    return psTableToBinary(category, hash);
}

} // namespace data
} // namespace ted
} // namespace kov
