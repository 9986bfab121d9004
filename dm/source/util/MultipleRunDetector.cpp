#include "dm/source/util/MultipleRunDetector.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace kov {
namespace dman {
namespace etc {

namespace {

// The name the program runs under, and the last part of its settings path.
const char kInstanceName[] = "DataEditorWQ8D";

// Held from the first check to the end of the process; released (and the file
// removed) when the process ends normally.
std::unique_ptr<QLockFile> &heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

QString MultipleRunDetector::lockFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("%1.lock").arg(QLatin1String(kInstanceName)));
}

bool MultipleRunDetector::multipleRun()
{
    std::unique_ptr<QLockFile> &lock = heldLock();
    if (lock)
        return false; // this copy holds it already
    auto candidate = std::make_unique<QLockFile>(lockFilePath());
    // A lock whose owner no longer runs is stale at once: only a live copy
    // may keep the program from starting.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return true;
    lock = std::move(candidate);
    return false;
}

} // namespace etc
} // namespace dman
} // namespace kov
