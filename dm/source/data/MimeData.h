#pragma once

#include "dm/source/data/CardAudioInfo.h"
#include "dm/source/records/UserDataCompareInfo.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QMimeData>
#include <QPointer>
#include <QWeakPointer>
#include <QString>
#include <QStringList>

namespace kov {
namespace dman {
namespace file {
class PackageFile;
} // namespace file

namespace data {

class DataCategory;

// The payload of every drag that starts in one of the application's lists.
// Other applications see only the standard content a creator puts in (the
// URL list of computer files); the application's lists read the members.
class MimeData : public QMimeData
{
    Q_OBJECT

public:
    // Takes any list or label; a widget converts where it is passed.
    explicit MimeData(QObject *source);

    void setAreaNumList(QList<int> list);

    QStringList filePathList;
    QList<int> areaNumList;
    QMap<int, comm::UserDataCompareInfo> compareInfoMap;
    // Both may go away while the drag runs (a list closed or its package
    // replaced by a timer): the payload holds them guarded, and a receiver
    // takes a strong reference before it reads the package. The source is
    // the list or label where the drag began; receivers tell its kind with
    // qobject_cast.
    QPointer<QObject> sourceWidget;
    // The card's records of the dragged SD-card audio files, one per path.
    QList<file::CardAudioInfo> cardAudioInfoList;
    const DataCategory *category = nullptr;
    QWeakPointer<file::PackageFile> packageFile;
    bool deletable = true;
};

class Common
{
public:
    Common() = delete;

    // The audio folder on the SD card.
    static const QString musicDatDirName;

    // The directory, created first with every missing parent.
    static QDir setupDir(const QString &path);
};

struct KeyboardAreaData {
    bool exists = false;
    QString name;
    int size = 0;

    KeyboardAreaData() = default;
    KeyboardAreaData(bool e, const QString &n, int s) : exists(e), name(n), size(s) {}
};

// Keyboard areas simulated from files named by area number in the folder
// "RemoteDir" of the user's data folder.
class KeyboardAreaDataList : public QList<KeyboardAreaData>
{
public:
    void reload(const DataCategory *category);
    // The folder; never the working directory, which may be anywhere (and
    // read-only) when the program is started.
    static QString folder();
};

} // namespace data
} // namespace dman
} // namespace kov
