#pragma once

#include "dm/source/comm/AbstractCommand.h"

#include <QDir>
#include <QMetaType>
#include <QString>

namespace kov {
namespace dman {
namespace comm {

// What the file copy, the WAV import and the recorded-audio export hand back.
struct FileCopyCommandResult {
    CommandErrorCode::T errorCode = CommandErrorCode::NotExecuted;
    // The job's source when it ended: for the wave jobs, the converted work
    // file once conversion has run.
    QString sourcePath;
    // The file the job wrote; empty when it never chose one.
    QString destinationPath;
};

// Copies one file into a folder under a new, free and valid name, at most a
// given number of bytes, in chunks, with progress, cancel and suspend. A heavy
// command that never talks to the keyboard: it runs whether one is connected
// or not.
class FileCopyCommand : public AbstractCommand
{
    Q_OBJECT
public:
    static constexpr qint64 ChunkSize = 102400;
    // Progress is reported for one chunk in this many.
    static constexpr int ChunksPerProgress = 16;
    static constexpr quint64 NoLimit = ~0ull;

    // The extension is appended as given, with its dot (".wav").
    FileCopyCommand(const QString &sourcePath, const QString &baseName, const QString &extension,
                    const QDir &destinationDir, quint64 byteLimit, QObject *parent = nullptr);
    ~FileCopyCommand() override;

    // Waits while suspended (a cancel ends the wait), then tells whether the
    // job is canceled. Every cancel test of the copy loops goes through it.
    bool canceled() const override;
    QVariant result() const override;
    bool isRequiredClearMidiIn() const override { return false; }
    bool needsKeyboard() const override { return false; }

    QString sourcePath() const { return m_sourcePath; }
    QString destinationPath() const { return m_destinationPath; }
    quint64 byteLimit() const { return m_byteLimit; }

    // Byte counts scaled down together until both fit progress(int, int), so
    // that files above 2 GiB report sensible figures.
    static void progressUnits(quint64 done, quint64 total, int *doneUnits, int *totalUnits);

Q_SIGNALS:
    // The fraction of the running copy, 0 to 1.
    void progressByDouble(double fraction);

protected:
    void mainProcess() override;
    // Reserves the destination: a free name made from the base name.
    void mainProcess1();
    // Copies and finishes the command with the copy's outcome.
    void mainProcess2();
    // Copies at most limit bytes of source into a new target; 0 on success.
    // On failure the target is deleted.
    CommandErrorCode::T copyToNewFile(const QString &source, const QString &target, quint64 limit);
    void emitCopyProgress(quint64 done, quint64 total);

    QString m_sourcePath;
    QString m_destinationPath;
    quint64 m_byteLimit;
    QDir m_destinationDir;
    QString m_baseName;
    QString m_extension;
};

// Registers the result under the name listeners look it up by.
void registerFileCopyMetaTypes();

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::FileCopyCommandResult)
