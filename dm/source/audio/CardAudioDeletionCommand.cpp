/*
 * Removes play-only files from the card, then brings the control file into line with what is left.
 * mainProcess() stores the outcome of run() before finish() ends the command, and result() wraps
 * that stored code for listeners. run() works on one loaded copy of the control file: the files go
 * first, then the stale records, and the copy is saved last, even when a deletion failed.
 */
#include "dm/source/audio/CardAudioDeletionCommand.h"

#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/WaveFileCopyToSdCommand.h"
#include "dm/source/file/CardAudioControlFile.h"

namespace kov {
namespace dman {
namespace comm {

using file::AbstractFile;
using file::CardAudioControlFile;

CardAudioDeletionCommand::CardAudioDeletionCommand(const QDir &cardAudioDir, const QStringList &fullFileNames,
                                                   QObject *parent)
    : AbstractCommand(nullptr, parent)
    , m_cardAudioDir(cardAudioDir)
    , m_fullFileNames(fullFileNames)
{
    registerFileCopyMetaTypes();
}

CardAudioDeletionCommand::~CardAudioDeletionCommand() = default;

QVariant CardAudioDeletionCommand::result() const
{
    FileCopyCommandResult r;
    r.errorCode = errorCode();
    return QVariant::fromValue(r);
}

void CardAudioDeletionCommand::mainProcess()
{
    setErrorCode(run());
    finish();
}

CommandErrorCode::T CardAudioDeletionCommand::run()
{
    const QString path = m_cardAudioDir.absoluteFilePath(CardAudioControlFile::FileName);
    CardAudioControlFile cacf;
    // A partly read file would be written back without the records it lost.
    const AbstractFile::Error::E loaded = cacf.loadFromFile(path);
    if (loaded != AbstractFile::Error::None)
        return fileErrorToCommandError(loaded);

    bool deletionFailed = false;
    for (const QString &name : m_fullFileNames) {
        const int index = cacf.searchIndexByFileName(name);
        // Names without a record and recordable entries are passed over and do not count as
        // failures.
        if (index < 0 || cacf.getData(index).isRecordable())
            continue;
        // The records stay while files go; the first failure stops the rest.
        if (!cacf.deleteDataFile(m_cardAudioDir, index)) {
            deletionFailed = true;
            break;
        }
    }
    // Reached after a failed deletion too, so that files deleted before the failure do not keep
    // their records.
    cacf.clearNoExistPlayOnlyFileInfos(m_cardAudioDir);
    const AbstractFile::Error::E saved = cacf.saveToFileWithPermissionControl(path);
    // A failed deletion decides the code, whatever the save returned.
    if (deletionFailed)
        return CommandErrorCode::FileWrite;
    return fileErrorToCommandError(saved);
}

} // namespace comm
} // namespace dman
} // namespace kov
