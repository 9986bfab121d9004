#pragma once

#include <QByteArray>

class QSaveFile;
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

} // namespace etc
} // namespace dman
} // namespace kov
