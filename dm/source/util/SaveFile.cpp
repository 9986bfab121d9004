#include "dm/source/util/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace kov {
namespace dman {
namespace etc {

namespace {

bool cancel(QSaveFile &file, QString *error)
{
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A plain file: its flush is checked here, which commit() would not do.
bool writeDraft(const QString &path, const QByteArray &data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
        return fail(error, file.errorString());
    file.close();
    return true;
}

bool readWhole(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    return true;
}

// Qt parses a settings file once for every settings object of the process
// and parses it again only when its size or its modification time changed.
// The file system's clock moves in ticks of milliseconds: a text of the
// earlier size written within the tick of the one it replaces would leave
// every settings object of the process on the earlier values. The new file
// is made later than the one it replaced (which is at least as late as any
// text the process read there), so that each object reads it.
void laterThan(const QString &path, const QDateTime &replaced)
{
    if (!replaced.isValid() || QFileInfo(path).lastModified() > replaced)
        return;
    QFile file(path);
    // Without that, a settings object may answer with the earlier values
    // until the next save; the text on the disk is whole either way.
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(replaced.addMSecs(1), QFileDevice::FileModificationTime);
}

QStringList sortedKeys(const QSettings &settings)
{
    QStringList keys = settings.allKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

bool commitSaveFile(QSaveFile &file, QString *error)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        // A flush the disk cut short sets no reason (the part it wrote went
        // out); a second one, writing the rest, meets the system's.
        file.flush();
        return cancel(file, error);
    }
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool writeAndCommit(QSaveFile &file, const QByteArray &data, QString *error)
{
    // A short write (a disk that fills up on the way) sets no error; the
    // write of the rest fails with the system's reason.
    for (qint64 written = 0; written < data.size();) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            return cancel(file, error);
        written += n;
    }
    return commitSaveFile(file, error);
}

bool saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &change, QString *error)
{
    QTemporaryDir work;
    if (!work.isValid())
        return fail(error, work.errorString());
    // The draft starts as a copy of the file's bytes: a settings object on
    // the file itself may answer from what this process last read there.
    const QString draftPath = work.filePath(QStringLiteral("draft.ini"));
    if (QFile::exists(path)) {
        QByteArray earlier;
        if (!readWhole(path, &earlier, error) || !writeDraft(draftPath, earlier, error))
            return false;
    }
    QStringList keys;
    {
        QSettings draft(draftPath, QSettings::IniFormat);
        change(draft);
        draft.sync();
        // A format error only says the earlier text had damage, which the
        // rewrite leaves out.
        if (draft.status() == QSettings::AccessError)
            return fail(error, QStringLiteral("The settings could not be written."));
        keys = sortedKeys(draft);
    }
    if (keys.isEmpty() && !QFile::exists(draftPath))
        return true; // nothing to keep and nothing was there
    // Read back under a name no settings object has used, so that the text
    // itself is parsed, not what the draft's object remembers writing.
    const QString checkPath = work.filePath(QStringLiteral("check.ini"));
    if (!QFile::rename(draftPath, checkPath))
        return fail(error, QStringLiteral("The settings could not be written."));
    QByteArray text;
    if (!readWhole(checkPath, &text, error))
        return false;
    // A cut text lacks the keys past the cut, and a line cut in two its end
    // of line (every key is one line ending in one). The settings' own text
    // parses clean: a draft still holding a damaged earlier text was not
    // rewritten.
    const QSettings check(checkPath, QSettings::IniFormat);
    if (check.status() != QSettings::NoError || sortedKeys(check) != keys
        || (!text.isEmpty() && !text.endsWith('\n')))
        return fail(error, QStringLiteral("The settings could not be written whole."));
    // Its folder is made as QSettings makes it for a first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QDateTime replaced = QFileInfo(path).lastModified();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (!writeAndCommit(file, text, error))
        return false;
    laterThan(path, replaced);
    return true;
}

} // namespace etc
} // namespace dman
} // namespace kov
