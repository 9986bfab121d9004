#pragma once

#include "dm/source/comm/AbstractCommand.h"

#include <QDir>
#include <QStringList>

namespace kov {
namespace dman {
namespace comm {

// Deletes play-only audio files of the SD card and their records. Queued
// like the WAV imports, so that the control file is never rewritten by two
// of them at once; the records are found by file name in the control file as
// it stands when the deletion runs, and nothing is deleted or written unless
// that file loads whole. The result is a FileCopyCommandResult with empty
// paths: 7 when a file could not be deleted, else the outcome of loading and
// writing the control file.
class CardAudioDeletionCommand : public AbstractCommand
{
    Q_OBJECT
public:
    CardAudioDeletionCommand(const QDir &cardAudioDir, const QStringList &fullFileNames, QObject *parent = nullptr);
    ~CardAudioDeletionCommand() override;

    QVariant result() const override;
    bool isRequiredClearMidiIn() const override { return false; }
    bool needsKeyboard() const override { return false; }

protected:
    void mainProcess() override;

private:
    CommandErrorCode::T run();

    QDir m_cardAudioDir;
    QStringList m_fullFileNames;
};

} // namespace comm
} // namespace dman
} // namespace kov
