/*
 * Copies one file in two steps: mainProcess1() picks a free destination path and mainProcess2()
 * fills it and ends the command. The order matters, since the path travels between them in
 * m_destinationPath, which result() reports as well. After each chunk the copy loop asks
 * canceled(), which is where a suspended job waits and a canceled one learns to stop.
 */
#include "dm/source/audio/FileCopyCommand.h"

#include "dm/source/comm/CommandResults.h"
#include "dm/source/util/AvailableFileName.h"
#include "dm/source/util/DirectoryManager.h"

#include <QFile>

#include <climits>
#include <vector>

namespace kov {
namespace dman {
namespace comm {

namespace {

// How long one wait of a suspended job lasts before it looks again.
constexpr int kSuspendPollMs = 100;

} // namespace

void registerFileCopyMetaTypes()
{
    // A function-local static is initialized once even when several threads build commands at the
    // same time.
    static const bool once = [] {
        registerCommandMetaTypes();
        qRegisterMetaType<FileCopyCommandResult>("kov::dman::comm::FileCopyCommandResult");
        return true;
    }();
    Q_UNUSED(once);
}

FileCopyCommand::FileCopyCommand(const QString &sourcePath, const QString &baseName, const QString &extension,
                                 const QDir &destinationDir, quint64 byteLimit, QObject *parent)
    : AbstractCommand(nullptr, parent)
    , m_sourcePath(sourcePath)
    , m_byteLimit(byteLimit)
    , m_destinationDir(destinationDir)
    , m_baseName(baseName)
    , m_extension(extension)
{
    registerFileCopyMetaTypes();
}

FileCopyCommand::~FileCopyCommand() = default;

bool FileCopyCommand::canceled() const
{
    auto *self = const_cast<FileCopyCommand *>(this);
    for (;;) {
        // The count is read before the state is tested, so that a wake arriving between the test
        // and the wait can be told from an older one. The timeout bounds each wait in any case.
        const quint64 seen = self->wakeCount();
        if (!isSuspended() || AbstractCommand::canceled())
            break;
        self->waitForWake(seen, kSuspendPollMs);
    }
    return AbstractCommand::canceled();
}

QVariant FileCopyCommand::result() const
{
    FileCopyCommandResult r;
    r.errorCode = errorCode();
    r.sourcePath = m_sourcePath;
    r.destinationPath = m_destinationPath;
    return QVariant::fromValue(r);
}

void FileCopyCommand::progressUnits(quint64 done, quint64 total, int *doneUnits, int *totalUnits)
{
    // Halving both keeps their ratio: 1 GiB of 3 GiB becomes 536870912 of 1610612736 after one
    // round.
    while (total > quint64(INT_MAX)) {
        total >>= 1;
        done >>= 1;
    }
    *doneUnits = int(std::min(done, total));
    *totalUnits = int(total);
}

void FileCopyCommand::mainProcess()
{
    mainProcess1();
    mainProcess2();
}

void FileCopyCommand::mainProcess1()
{
    // Trimmed first, so that a name of blanks becomes "_" and not a hidden
    // file.
    const QString name = etc::AvailableFileName::get(m_baseName.trimmed()).trimmed();
    m_destinationPath =
        etc::DirectoryManager(m_destinationDir.absolutePath()).getUniqueFilePath(name, m_extension, true);
}

void FileCopyCommand::mainProcess2()
{
    setErrorCode(copyToNewFile(m_sourcePath, m_destinationPath, m_byteLimit));
    finish();
}

void FileCopyCommand::emitCopyProgress(quint64 done, quint64 total)
{
    int d = 0;
    int t = 0;
    progressUnits(done, total, &d, &t);
    Q_EMIT progress(d, t);
    // An empty copy counts as complete, which also avoids dividing by zero.
    Q_EMIT progressByDouble(total ? double(done) / double(total) : 1.0);
}

CommandErrorCode::T FileCopyCommand::copyToNewFile(const QString &source, const QString &target, quint64 limit)
{
    QFile in(source);
    QFile out(target);
    // Closes before removing, because some platforms refuse to delete an open file. It also runs
    // when the source did not open, so whatever already stood at the target path is lost then too.
    const auto fail = [&](CommandErrorCode::T code) {
        in.close();
        out.close();
        QFile::remove(target);
        return code;
    };
    try {
        if (!in.open(QIODevice::ReadOnly))
            return fail(CommandErrorCode::FileRead);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(CommandErrorCode::FileWrite);
        const quint64 total = std::min(limit, quint64(qMax<qint64>(in.size(), 0)));
        quint64 remaining = total;
        std::vector<char> buffer(static_cast<std::size_t>(ChunkSize));
        int chunk = 0;
        while (remaining > 0) {
            const qint64 want = qint64(std::min<quint64>(remaining, quint64(ChunkSize)));
            const qint64 got = in.read(buffer.data(), want);
            // Zero is a failure as well: the source ended before its measured size, and remaining
            // would never fall to end the loop.
            if (got <= 0)
                return fail(CommandErrorCode::FileRead);
            if (out.write(buffer.data(), got) != got)
                return fail(CommandErrorCode::FileWrite);
            remaining -= quint64(got);
            // Chunks 0, 16, 32 and so on report, so a short file reports after its first chunk and
            // again at the end.
            if (chunk++ % ChunksPerProgress == 0)
                emitCopyProgress(total - remaining, total);
            // Tested after the last chunk too, so a late cancel still discards the whole copy.
            if (canceled())
                return fail(CommandErrorCode::Canceled);
        }
        // A full disk may show only when the buffer goes out.
        if (!out.flush())
            return fail(CommandErrorCode::FileWrite);
        emitCopyProgress(total, total);
        in.close();
        out.close();
        return CommandErrorCode::NoError;
    } catch (...) {
        return fail(CommandErrorCode::OtherFile);
    }
}

} // namespace comm
} // namespace dman
} // namespace kov
