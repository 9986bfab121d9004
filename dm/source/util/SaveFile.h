#pragma once

#include <QByteArray>

#include <functional>

class QSaveFile;
class QSettings;
class QString;

namespace kov {
namespace dman {
namespace etc {

// Finishes a QSaveFile so that the target is replaced only by a complete
// copy. QSaveFile::commit() in Qt 6.4 does not see a failure of the final
// flush of its buffer (a full disk, a file-size limit) and renames the cut
// copy over the target; flushing first and cancelling on failure keeps the
// old file. On failure *error, when given, is the failure's cause, which
// the cancel would otherwise replace with its own text.
bool commitSaveFile(QSaveFile &file, QString *error = nullptr);

// Writes the whole array and finishes the file as above.
bool writeAndCommit(QSaveFile &file, const QByteArray &data, QString *error = nullptr);

// Rewrites the ini-format settings file at path with what it holds now plus
// the changes `change` makes. QSettings writes through commit() and so
// renames a cut text over its file; here it writes a draft in a folder of
// its own, the draft is read back, and only a whole text replaces the file,
// through writeAndCommit(). On failure the file is as it was and *error,
// when given, says why.
bool saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &change, QString *error = nullptr);

} // namespace etc
} // namespace dman
} // namespace kov
