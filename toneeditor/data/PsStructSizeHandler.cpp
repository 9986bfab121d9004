#include "toneeditor/data/PsStructSizeHandler.h"

#include <QFile>

namespace kov {
namespace ted {
namespace data {

QVector<unsigned int> PsStructSizeHandler::parse(const QByteArray &text)
{
    QVector<unsigned int> sizes;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty())
            break;
        bool ok = false;
        const unsigned int size = line.toUInt(&ok);
        sizes.append(ok ? size : 0);
    }
    return sizes;
}

unsigned int PsStructSizeHandler::get(dman::sysex::PS::Category category)
{
    // Loaded once, on first use, safely when several threads ask; only read
    // afterwards. A number beyond the list is answered without touching it,
    // so the lookup needs no lock.
    static const QVector<unsigned int> sizes = [] {
        QFile file(QStringLiteral(":/AllPsStructSizes.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QVector<unsigned int>();
        return parse(file.readAll());
    }();
    const int i = int(category);
    if (i < 0 || i >= sizes.size())
        return 0;
    return sizes.at(i);
}

} // namespace data
} // namespace ted
} // namespace kov
