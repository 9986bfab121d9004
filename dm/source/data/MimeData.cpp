/*
 * Stores a drag's area numbers and simulates keyboard areas from local files. A reload creates the
 * folder if needed, lists it once, then adds one row per area number up to the current model's
 * maximum.
 */
#include "dm/source/data/MimeData.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/Singleton_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace kov {
namespace dman {
namespace data {

MimeData::MimeData(QObject *source)
    : sourceWidget(source)
{
}

void MimeData::setAreaNumList(QList<int> list)
{
    areaNumList = std::move(list);
}

// A folder name on the card that the keyboard looks for: never translated.
const QString Common::musicDatDirName = QStringLiteral("MUSICDAT");

QDir Common::setupDir(const QString &path)
{
    QDir dir(path);
    dir.mkpath(dir.absolutePath());
    return dir;
}

QString KeyboardAreaDataList::folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("RemoteDir"));
}

void KeyboardAreaDataList::reload(const DataCategory *category)
{
    clear();
    const QDir dir = Common::setupDir(folder());
    // Without a category the list stays empty, though the folder exists by now.
    if (!category)
        return;

    const QStringList filters = category->fileNameFilters();
    const QStringList files = dir.entryList(filters, QDir::Files, QDir::Unsorted);
    const QSet<QString> present(files.cbegin(), files.cend());
    // A first filter of "*.abc" leaves ".abc", so area 7 is looked up as "7.abc".
    QString extension = filters.value(0);
    extension.remove(QLatin1Char('*'));

    const int maxArea = detail::currentModel()->getAreaMaxNum(category);
    // Starts at 0 whatever the category's lowest area, so a row's index equals its area number.
    for (int area = 0; area <= maxArea; ++area) {
        const QString fileName = QStringLiteral("%1%2").arg(area).arg(extension);
        QFile file(dir.filePath(fileName));
        if (present.contains(fileName) && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream stream(&file);
            // The size counts the whole file, name line included.
            append(KeyboardAreaData(true, stream.readLine(), int(file.size())));
        } else {
            // A missing or unopenable file still takes a row; otherwise later areas would shift
            // down.
            append(KeyboardAreaData(false, QString(), 0));
        }
    }
}

} // namespace data
} // namespace dman
} // namespace kov
