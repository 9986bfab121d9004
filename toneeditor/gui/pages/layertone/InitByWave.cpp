/*
 * Looks up the initial sound settings of a split in a comma-separated table. The current keyboard
 * model decides which table file is used; its rows are parsed on first request and kept per path
 * for the rest of the run, under a mutex, and the split number is simply the row's index.
 */
#include "toneeditor/gui/pages/layertone/InitByWave.h"

#include "dm/source/data/KeyboardInfo.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <atomic>

namespace {

constexpr int kValues = 39;

std::atomic<int> s_tableReads{0};

InitByWave rowFromLine(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    InitByWave row;
    qint32 *const singles[] = {&row.tvfCutoff, &row.tvfResonance, &row.tvfFilterType, &row.pitchKey, &row.pitchCent};
    // Columns 5 to 38 go in order into these lists, so many each.
    const struct {
        QList<quint32> *list;
        int count;
    } lists[] = {{&row.pitchEnvRates, 3}, {&row.pitchEnvLevels, 3}, {&row.tvfEnvRates, 7}, {&row.tvfEnvLevels, 7},
                 {&row.tvaEnvRates, 7},   {&row.tvaEnvLevels, 7}};
    // Capping at 39 also keeps the list index below in range: 5 single values plus 3 + 3 + 7 + 7 +
    // 7 + 7 list values make 39.
    const int n = qMin(int(parts.size()), kValues);
    int list = 0;
    int inList = 0;
    for (int i = 0; i < n; ++i) {
        const qint32 value = parts.at(i).trimmed().toInt(nullptr, 10);
        if (i < int(std::size(singles))) {
            *singles[i] = value;
            continue;
        }
        lists[list].list->append(quint32(value));
        // Columns 5 to 7 fill pitchEnvRates; the third append moves on, so column 8 starts
        // pitchEnvLevels.
        if (++inList == lists[list].count) {
            ++list;
            inList = 0;
        }
    }
    return row;
}

} // namespace

QList<InitByWave> InitByWave::readTable(const QString &path)
{
    ++s_tableReads;
    QList<InitByWave> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    while (true) {
        // At the end of the file readLine() gives an empty array, so the blank-line test below
        // ends the loop there too.
        QByteArray line = file.readLine().trimmed();
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        if (line.isEmpty())
            break;
        rows.append(rowFromLine(QString::fromLatin1(line)));
    }
    return rows;
}

int InitByWave::tableReads()
{
    return s_tableReads;
}

InitByWave InitByWave::loadFromResource(int splitNumber, bool *found)
{
    static QHash<QString, bool> init;
    static QHash<QString, QList<InitByWave>> data;
    static QMutex m;

    const kov::dman::data::KeyboardInfo *model = kov::dman::data::KeyboardInfo::sm_nowKeyboard;
    const QString path = model ? model->initByWaveResourcePath() : QStringLiteral(":/586/InitByWave.csv");
    QList<InitByWave> rows;
    {
        QMutexLocker locker(&m);
        // A path is marked as read even when its file could not be opened, so the empty result is
        // kept and not retried. Holding the lock while reading makes a second caller wait instead
        // of reading the same table again.
        if (!init.value(path)) {
            data.insert(path, readTable(path));
            init.insert(path, true);
        }
        rows = data.value(path);
    }
    // The keyboard's split number is 16 bits wide; the table has fewer rows.
    const bool inTable = splitNumber >= 0 && splitNumber < rows.size();
    if (found)
        *found = inTable;
    return inTable ? rows.at(splitNumber) : InitByWave();
}
