#include "dm/source/data/ToneAreaConverter.h"

#include "dm/source/ps/PsUtility.h"

#include <QFile>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace kov {
namespace dman {
namespace data {

using sysex::PS::Category;

QSet<QString> ToneAreaConverter::s_init;
QHash<QString, QHash<Category, QList<int>>> ToneAreaConverter::s_timbre2tone;
QHash<QString, QHash<int, ToneAreaConverter::TimbreArea>> ToneAreaConverter::s_tone2timbre;

namespace {

// Guards the three tables. Lookups take it for reading: a folder loaded
// while another thread looks up in a different folder's table still inserts
// into the same hashes, and a QHash must not be read during an insert.
QReadWriteLock &tableLock()
{
    static QReadWriteLock lock;
    return lock;
}

} // namespace

void ToneAreaConverter::setup(const QString &folder)
{
    {
        QReadLocker reader(&tableLock());
        if (s_init.contains(folder))
            return;
    }
    QWriteLocker writer(&tableLock());
    if (s_init.contains(folder))
        return;

    QHash<Category, QList<int>> timbre2tone;
    QHash<int, TimbreArea> tone2timbre;
    QFile file(QStringLiteral(":/") + folder + QStringLiteral("/ToneArea.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Key, count (not read) and the tone list; a line without a list
            // names no tones.
            if (fields.size() < 3)
                continue;
            const Category category = sysex::PS::PsUtility::stringToCategory(fields.at(0));
            const QStringList pieces = fields.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            QList<int> tones;
            tones.reserve(pieces.size());
            for (int area = 0; area < pieces.size(); ++area) {
                const int tone = pieces.at(area).toInt(); // 0 for a piece that is no number
                tones.append(tone);
                tone2timbre.insert(tone, TimbreArea(category, area));
            }
            timbre2tone.insert(category, tones);
        }
        file.close();
    }
    // A missing table loads as an empty one and still counts as loaded.
    s_timbre2tone.insert(folder, timbre2tone);
    s_tone2timbre.insert(folder, tone2timbre);
    s_init.insert(folder);
}

Category ToneAreaConverter::toneAreaToTimbreCategory(const QString &folder, int toneNumber)
{
    setup(folder);
    QReadLocker reader(&tableLock());
    return s_tone2timbre.value(folder).value(toneNumber, TimbreArea(sysex::PS::System, 0)).first;
}

int ToneAreaConverter::toneAreaToTimbreArea(const QString &folder, int toneNumber)
{
    setup(folder);
    QReadLocker reader(&tableLock());
    return s_tone2timbre.value(folder).value(toneNumber, TimbreArea(sysex::PS::System, 0)).second;
}

int ToneAreaConverter::timbreAreaToToneArea(const QString &folder, Category category, int area)
{
    setup(folder);
    QReadLocker reader(&tableLock());
    return s_timbre2tone.value(folder).value(category).value(area, -1);
}

} // namespace data
} // namespace dman
} // namespace kov
