// The data manager's communicator's operations for the SD-card audio jobs.
// They live with the jobs, so that the communication layer does not depend
// on the audio layer above it.
#include "dm/source/audio/CardAudioDeletionCommand.h"
#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/RecordedAudioExportCommand.h"
#include "dm/source/audio/WaveFileCopyToSdCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"

namespace kov {
namespace dman {
namespace comm {

namespace {

// The wiring shared by the three file jobs; progressSignal is the job's
// signal that reaches the caller's progress target. False when a named
// connection could not be made (a misspelt slot or signal): the job is then
// not queued, since its caller would never hear of its end.
bool wireFileJob(AbstractCommand *command, const char *progressSignal, const QString &startText,
                 const QObject *receiver, const char *startedSlot, const char *finishedSlot, const char *progressSlot,
                 const QObject *cancelSender, const char *cancelSignal, const QObject *suspendSender,
                 const char *suspendSignal)
{
    // Each connect stands before "&& ok", so it is attempted even after an earlier one failed; the
    // other way round, the first failure would skip the rest. One failure is enough to make the
    // final answer false.
    bool ok = true;
    // A missing receiver, or a missing slot name, just leaves out those connections and is not a
    // failure.
    if (receiver) {
        if (startedSlot)
            ok = QObject::connect(command, SIGNAL(started(QVariant)), receiver, startedSlot) && ok;
        if (finishedSlot)
            ok = QObject::connect(command, SIGNAL(finished(QVariant)), receiver, finishedSlot) && ok;
        // String-based connections are checked at run time, so the progress slot may take no more
        // than the two ints the signal carries.
        if (progressSlot)
            ok = QObject::connect(command, progressSignal, receiver, progressSlot) && ok;
    }
    // A direct connection runs cancel() in the thread that emits the signal. A queued one would
    // wait for the event loop of the command's thread, which cannot turn while the job is busy
    // there.
    if (cancelSender && cancelSignal)
        ok = QObject::connect(cancelSender, cancelSignal, command, SLOT(cancel()), Qt::DirectConnection) && ok;
    // The default connection type applies here: setSuspended() runs at once when the signal is
    // emitted in the thread the command lives in, and otherwise waits for that thread's event
    // loop.
    if (suspendSender && suspendSignal)
        ok = QObject::connect(suspendSender, suspendSignal, command, SLOT(setSuspended(bool))) && ok;
    command->setStartingInfo(startText);
    return ok;
}

// The wave jobs' converters hear the caller's cancel and suspend directly, so
// that a running conversion stops or waits at its next progress point.
void wireConverter(WaveFileCopyToSdCommand *command, const QObject *cancelSender, const char *cancelSignal,
                   const QObject *suspendSender, const char *suspendSignal)
{
    audio::WaveConverter *converter = command->waveConverter();
    // These are the same senders and signals that wireFileJob() connected to the command. It
    // accepts null ones, so nulls can arrive here as well.
    converter->setCancelSource(cancelSender, cancelSignal);
    converter->setSuspendSource(suspendSender, suspendSignal);
}

} // namespace

// Builds the job, wires it to the caller and hands it over last, so that its connections and
// starting text are in place before it can run. False means either that a connection failed or
// that registerHeavyCommand() refused the job; the caller cannot tell which.
bool KeyboardCommunicator::beginFileCopy(const QString &sourcePath, const QString &baseName,
                                         const QString &extension, const QDir &destinationDir,
                                         unsigned long long byteLimit, const QString &startText,
                                         const QObject *receiver, const char *startedSlot, const char *finishedSlot,
                                         const char *progressSlot, const QObject *cancelSender,
                                         const char *cancelSignal, const QObject *suspendSender,
                                         const char *suspendSignal)
{
    auto command = makeCommand<FileCopyCommand>(sourcePath, baseName, extension, destinationDir, byteLimit);
    // The plain copy reports on progress(int,int), where emitCopyProgress() sends byte counts
    // scaled to fit an int.
    if (!wireFileJob(command.data(), SIGNAL(progress(int,int)), startText, receiver, startedSlot, finishedSlot,
                     progressSlot, cancelSender, cancelSignal, suspendSender, suspendSignal))
        return false;
    // Done whether or not the caller passed a cancel signal of its own.
    connectInternalCancelSystem(command);
    return registerHeavyCommand(command);
}

// Follows the course of beginFileCopy(), with the converter wired as an extra step before the job
// is handed over.
bool KeyboardCommunicator::beginWaveFileCopyToSd(const QString &sourcePath, const QDir &cardAudioDir,
                                                 int playOnlyIndex, unsigned long long byteLimit,
                                                 const QString &startText, const QObject *receiver,
                                                 const char *startedSlot, const char *finishedSlot,
                                                 const char *progressSlot, const QObject *cancelSender,
                                                 const char *cancelSignal, const QObject *suspendSender,
                                                 const char *suspendSignal)
{
    auto command = makeCommand<WaveFileCopyToSdCommand>(sourcePath, cardAudioDir, playOnlyIndex, byteLimit);
    // Listens to progress2 and not to progress, unlike the plain file copy; the caller's slot
    // still receives two ints.
    if (!wireFileJob(command.data(), SIGNAL(progress2(int,int)), startText, receiver, startedSlot, finishedSlot,
                     progressSlot, cancelSender, cancelSignal, suspendSender, suspendSignal))
        return false;
    // Must come before registering, since a job that has started may already be converting.
    wireConverter(command.data(), cancelSender, cancelSignal, suspendSender, suspendSignal);
    connectInternalCancelSystem(command);
    return registerHeavyCommand(command);
}

// Takes no record index, unlike the import, because an export leaves the control file alone. The
// display name, not the card's file name, becomes the base of the new file's name.
bool KeyboardCommunicator::beginRecordedAudioExport(const QString &cardFilePath, const QString &displayName,
                                                    const QDir &destinationDir, unsigned long long byteLimit,
                                                    const QString &startText, const QObject *receiver,
                                                    const char *startedSlot, const char *finishedSlot,
                                                    const char *progressSlot, const QObject *cancelSender,
                                                    const char *cancelSignal, const QObject *suspendSender,
                                                    const char *suspendSignal)
{
    auto command =
        makeCommand<RecordedAudioExportCommand>(cardFilePath, displayName, destinationDir, byteLimit);
    // The export begins with a copyToNewFile() call that emits raw byte counts on progress. Wiring
    // progress2 keeps those out of the caller's progress slot.
    if (!wireFileJob(command.data(), SIGNAL(progress2(int,int)), startText, receiver, startedSlot, finishedSlot,
                     progressSlot, cancelSender, cancelSignal, suspendSender, suspendSignal))
        return false;
    wireConverter(command.data(), cancelSender, cancelSignal, suspendSender, suspendSignal);
    connectInternalCancelSystem(command);
    return registerHeavyCommand(command);
}

// The caller's connections come bundled in a ConnectInfo here, so wireFileJob() is not used, and
// no suspend signal or converter is involved.
bool KeyboardCommunicator::beginCardAudioDeletion(const QDir &cardAudioDir, const QStringList &fullFileNames,
                                                  const QString &startText, const ConnectInfo &info)
{
    auto command = makeCommand<CardAudioDeletionCommand>(cardAudioDir, fullFileNames);
    if (!info.connect(command.data()))
        return false;
    // wireFileJob() does this for the other jobs; here it has to be done separately.
    command->setStartingInfo(startText);
    connectInternalCancelSystem(command);
    return registerHeavyCommand(command);
}

} // namespace comm
} // namespace dman
} // namespace kov
