#include "toneeditor/data/LayerToneSplits.h"

#include <QFile>

namespace kov {
namespace ted {
namespace data {

LayerToneSplits LayerToneSplits::read(const QString &path)
{
    LayerToneSplits list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine().trimmed());
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        // A blank or cut line names no wave: taken as one it would put a
        // nameless wave at list number 0 in place of the first.
        if (fields.size() < 3)
            continue;
        const unsigned int listNumber = fields.at(0).toUInt(nullptr, 10);
        list.listNumbers.append(listNumber);
        list.names.append(fields.at(1));
        list.splitNumbers.insert(listNumber, fields.at(2).toUInt(nullptr, 10));
    }
    return list;
}

const LayerToneSplits &LayerToneSplits::model()
{
    static const LayerToneSplits list = read(QStringLiteral(":/586/LayerToneSplits.txt"));
    return list;
}

bool LayerToneSplits::splitOfWave(unsigned int listNumber, unsigned int *split)
{
    const auto found = model().splitNumbers.constFind(listNumber);
    if (found == model().splitNumbers.constEnd())
        return false;
    if (split)
        *split = found.value();
    return true;
}

} // namespace data
} // namespace ted
} // namespace kov
