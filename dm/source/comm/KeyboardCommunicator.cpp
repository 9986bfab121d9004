/*
 * Turns calls from the program into commands for the communication thread: a command is made,
 * given its parameters, connected to its listeners and only then queued under its priority. The
 * begin methods return once the command is queued, and the answer comes through its signals;
 * getModelName(), getDataSizes() and getDataName() block for the result instead, up to a wait
 * limit. Bulk transfers pass through a create method, which returns null when the list is empty or
 * a connection fails. The supporter wraps two of the blocking reads and keeps their last answer
 * behind a mutex.
 */
#include "dm/source/comm/KeyboardCommunicator.h"

#include "dm/source/comm/BulkBlockingTransfer.h"
#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/MultipleBulkSendEndCommand.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/comm/PhraseConvertCommand.h"
#include "dm/source/ps/PsIds.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

namespace kov {
namespace dman {
namespace comm {

namespace PS = sysex::PS;

namespace {

// Shown for receives only; a send takes its image path from the caller.
const char *const kSavingImage = ":/lcd/saving.lcd";
// System parameter 4 holds six digits; the revision is its first five.
constexpr unsigned short kRevisionDataLength = 4;

} // namespace

// ---- KeyboardCommunicatorSupporter -----------------------------------------

KeyboardCommunicatorSupporter::KeyboardCommunicatorSupporter(KeyboardCommunicator *communicator, QObject *parent)
    : QObject(parent)
    , m_communicator(communicator)
{
}

// Has to run before a new query, or wait() would return at once on the flag of the previous
// answer.
void KeyboardCommunicatorSupporter::clear()
{
    QMutexLocker locker(&m_mutex);
    m_done.store(false);
    m_modelName.clear();
    m_sizes.clear();
}

bool KeyboardCommunicatorSupporter::wait(int timeoutMs)
{
    const QDeadlineTimer deadline{qint64(qMax(0, timeoutMs))};
    QMutexLocker locker(&m_mutex);
    while (!m_done.load()) {
        if (!m_condition.wait(&m_mutex, deadline))
            break;
    }
    // Read again after the loop, so an answer that arrives just as the time runs out still counts.
    return m_done.load();
}

QString KeyboardCommunicatorSupporter::modelName() const
{
    QMutexLocker locker(&m_mutex);
    return m_modelName;
}

QList<unsigned int> KeyboardCommunicatorSupporter::sizes() const
{
    QMutexLocker locker(&m_mutex);
    return m_sizes;
}

// The flag changes under the mutex that wait() holds while it looks, so the wake-up cannot fall
// between that look and the sleep. The name is stored first, so a waiter that sees the flag finds
// it.
void KeyboardCommunicatorSupporter::stringSlot(QString name)
{
    QMutexLocker locker(&m_mutex);
    m_modelName = name;
    m_done.store(true);
    m_condition.wakeAll();
}

void KeyboardCommunicatorSupporter::IntListSlot(QVariant list)
{
    QMutexLocker locker(&m_mutex);
    m_sizes = list.value<QList<unsigned int>>();
    m_done.store(true);
    m_condition.wakeAll();
}

// The supporter no longer connects itself to the command: a command given up
// on would later call a supporter that is gone. It takes the answer of the
// communicator's bounded, cancelling run instead.
QString KeyboardCommunicatorSupporter::getModelName()
{
    clear();
    if (!m_communicator)
        return {};
    const QString name = m_communicator->getModelName();
    // An empty name counts as no answer: the flag stays down, and a later wait() runs its full
    // time and returns false.
    if (!name.isEmpty())
        stringSlot(name);
    return name;
}

QList<unsigned int> KeyboardCommunicatorSupporter::getDataSizes(PS::Category category)
{
    clear();
    if (!m_communicator)
        return {};
    bool ok = false;
    const QList<unsigned int> answer = m_communicator->getDataSizes(category, &ok);
    // The ok flag, not the length of the list, decides here, so an empty list from a successful
    // query still sets the flag and ends a wait().
    if (ok)
        IntListSlot(QVariant::fromValue(answer));
    return answer;
}

// ---- ConnectInfo -------------------------------------------------------------

bool KeyboardCommunicator::ConnectInfo::connect(AbstractCommand *command) const
{
    if (!command)
        return false;
    // The names are only checked when connecting: a misspelt one would leave
    // a transfer that nobody hears from or can cancel.
    bool ok = true;
    // Receiver, slots and senders are each optional, and a null one just skips its connection. In
    // every line ok stands last, so the connect is tried even after an earlier one failed. A false
    // result leaves the connections that worked in place; the callers here then drop the command
    // unqueued, and the connections go with it.
    if (receiver) {
        if (startedSlot)
            ok = QObject::connect(command, SIGNAL(started(QVariant)), receiver, startedSlot) && ok;
        if (finishedSlot)
            ok = QObject::connect(command, SIGNAL(finished(QVariant)), receiver, finishedSlot) && ok;
        if (progressSlot)
            ok = QObject::connect(command, SIGNAL(progress(int,int)), receiver, progressSlot) && ok;
    }
    // The command belongs to the thread that made it, so a button on that same thread calls
    // cancel() directly, even while the communication thread is inside execute().
    if (cancelSender && cancelSignal)
        ok = QObject::connect(cancelSender, cancelSignal, command, SLOT(cancel())) && ok;
    if (suspendSender && suspendSignal)
        ok = QObject::connect(suspendSender, suspendSignal, command, SLOT(setSuspended(bool))) && ok;
    return ok;
}

// ---- KeyboardCommunicator ------------------------------------------------------

KeyboardCommunicator::KeyboardCommunicator(QObject *parent)
    : KeyboardCommunicatorTed(parent)
{
}

// Makes the same call as instance(), so the two are interchangeable.
KeyboardCommunicator *KeyboardCommunicator::createInstance()
{
    return instanceOf<KeyboardCommunicator>();
}

KeyboardCommunicator *KeyboardCommunicator::instance()
{
    return instanceOf<KeyboardCommunicator>();
}

bool KeyboardCommunicator::registerHeavyCommand(const QSharedPointer<AbstractCommand> &command)
{
    if (!registerCommand(command, CommandQueue::Heavy))
        return false;
    // Emitted only for a command the queue took. The communication thread may already be running
    // it by then, or even be done with it.
    Q_EMIT newHeavyCommandRegistered();
    return true;
}

bool KeyboardCommunicator::beginModelNameGetting(const QObject *receiver, const char *slot, Qt::ConnectionType type)
{
    auto command = makeCommand<ModelNameCommand>(deviceHandler());
    // This listens to the QString overload of finished, unlike the other begin methods, which use
    // the QVariant one, so the slot must accept a QString. If the connection fails, the command is
    // dropped without being queued.
    if (receiver && slot && !QObject::connect(command.data(), SIGNAL(finished(QString)), receiver, slot, type))
        return false;
    return registerCommand(command, CommandQueue::ModelName);
}

bool KeyboardCommunicator::beginPsDataGetting(PS::Category category, unsigned int number, PS::MemType memType,
                                              const QObject *receiver, const char *slot,
                                              CommandQueue::Priority priority, Qt::ConnectionType type,
                                              CommandPointer *queued)
{
    auto command = makeCommand<AreaDataCommand>(deviceHandler(), category, number);
    // Parameters and connections come before registerCommand(), because the communication thread
    // may start the command the moment it is queued.
    command->setMemType(memType);
    if (receiver && slot && !QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot, type))
        return false;
    const bool registered = registerCommand(command, priority);
    // Gives the caller the queued command, so that it can later be removed from the queue or
    // canceled. It is set to null when registration fails, but left untouched when the connection
    // above fails.
    if (queued)
        *queued = registered ? command : CommandPointer();
    return registered;
}

bool KeyboardCommunicator::beginCategoryMemoryGetting(PS::Category category, const QVariant &info,
                                                      const QObject *receiver, const char *slot,
                                                      CommandPointer *queued)
{
    auto command = makeCommand<CategoryMemoryCommand>(deviceHandler(), category);
    command->setStartingInfo(info);
    if (receiver && slot && !QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot))
        return false;
    const bool registered = registerCommand(command, CommandQueue::Normal);
    if (queued)
        *queued = registered ? command : CommandPointer();
    return registered;
}

// Takes the range of area numbers from the current keyboard model. Null when no model is set, the
// category has no data category, or the range is unusable.
QSharedPointer<DataSizesGetCommand> KeyboardCommunicator::createDataSizesGetCommand(PS::Category category)
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *dataCategory = data::DataCategory::fromPsId(category, 0);
    if (!model || !dataCategory)
        return {};
    const int first = model->getAreaMinNum(dataCategory);
    const int last = model->getAreaMaxNum(dataCategory);
    // Checked while the numbers are still signed: a minimum of -1 would otherwise turn into
    // 4294967295 in the conversion below. Equal numbers pass and ask for a single area.
    if (first < 0 || last < first)
        return {};
    return makeCommand<DataSizesGetCommand>(deviceHandler(), category, unsigned(first), unsigned(last));
}

bool KeyboardCommunicator::beginDataSizesGetting(PS::Category category, const QObject *receiver, const char *slot,
                                                 Qt::ConnectionType type)
{
    const auto command = createDataSizesGetCommand(category);
    // With no range to ask for, nothing is queued and the slot is never called; the false return
    // is the only sign.
    if (!command)
        return false;
    if (receiver && slot && !QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot, type))
        return false;
    return registerCommand(command, CommandQueue::Normal);
}

QSharedPointer<BulkSendCommand> KeyboardCommunicator::createBulkSendCommand(const QList<BulkDumpData> &list,
                                                                            const QString &dataName,
                                                                            etc::GenericChecker *checker,
                                                                            const UserDataCompareInfo &compare,
                                                                            const QString &lcdPath,
                                                                            const ConnectInfo &info)
{
    // last() below needs at least one entry.
    if (list.isEmpty())
        return {};
    // The last entry is the command's own block and the ones before it become its appendix, in
    // list order. With three entries, mid(0, 2) hands over the first two and the third is the main
    // one; with a single entry, mid(0, 0) leaves the appendix empty.
    const BulkDumpData &main = list.last();
    auto *buffer = new QBuffer;
    buffer->setData(main.data);
    auto command = makeCommand<BulkSendCommand>(deviceHandler(), main.category, main.number, buffer);
    // The constructor needs the buffer before there is a command to own it. As a child it is
    // deleted by the QObject base destructor, so it is still there while the destructors of the
    // derived command classes run.
    buffer->setParent(command.data());
    command->setMemType(main.memType);
    command->setExpectedUserData(compare);
    command->setChecker(checker);
    command->setLcdResourcePath(lcdPath);
    command->setAppendix(list.mid(0, list.size() - 1));
    command->setMainFirst(false);
    // Returning here drops the only reference, which deletes the command together with its buffer.
    if (!info.connect(command.data()))
        return {};
    connectInternalCancelSystem(command);
    // Describes the main entry only; the appendix blocks are not announced to listeners of
    // started.
    BulkSendCommandInfo starting;
    starting.dataName = dataName;
    starting.category = main.category;
    starting.number = main.number;
    command->setStartingInfo(QVariant::fromValue(starting));
    return command;
}

QSharedPointer<BulkReceiveCommand> KeyboardCommunicator::createBulkReceiveCommand(const QList<BulkDumpData> &list,
                                                                                  const QString &name,
                                                                                  const UserDataCompareInfo &compare,
                                                                                  const ConnectInfo &info)
{
    if (list.isEmpty())
        return {};
    // Only the category, number and memory type of this entry are used. Its data is ignored, and
    // the buffer starts empty.
    const BulkDumpData &main = list.last();
    auto *buffer = new QBuffer;
    auto command = makeCommand<BulkReceiveCommand>(deviceHandler(), main.category, main.number, buffer);
    buffer->setParent(command.data());
    command->setMemType(main.memType);
    command->setExpectedUserData(compare);
    command->setLcdResourcePath(QString::fromLatin1(kSavingImage));
    command->setAppendix(list.mid(0, list.size() - 1));
    command->setMainFirst(false);
    if (!info.connect(command.data()))
        return {};
    connectInternalCancelSystem(command);
    // A plain QString, where a send carries a BulkSendCommandInfo, so a slot shared by both
    // directions must check which type it got.
    command->setStartingInfo(QVariant(name));
    return command;
}

bool KeyboardCommunicator::registerPhraseConvertCommand(const QString &source, const QString &destination,
                                                        const etc::PhraseConverterParameter &parameter,
                                                        const ConnectInfo &info)
{
    // A file job: no device handler, so it runs whether or not a keyboard is
    // connected.
    QSharedPointer<PhraseConvertCommand> command(new PhraseConvertCommand);
    command->setSourcePath(source);
    command->setDestinationPath(destination);
    command->setParameter(parameter);
    // Listeners of started get the source path, not the destination.
    command->setStartingInfo(QVariant(source));
    if (!info.connect(command.data()))
        return false;
    connectInternalCancelSystem(command);
    return registerHeavyCommand(command);
}

bool KeyboardCommunicator::beginBulkSend(const QList<BulkDumpData> &list, const QString &dataName,
                                         etc::GenericChecker *checker, const UserDataCompareInfo &compare,
                                         const QString &lcdPath, const ConnectInfo &info)
{
    const auto command = createBulkSendCommand(list, dataName, checker, compare, lcdPath, info);
    // A null command stops here, so the signal for a new heavy command is not emitted for it.
    return command && registerHeavyCommand(command);
}

bool KeyboardCommunicator::beginBulkSend(const BulkDumpData &data, const QString &dataName,
                                         etc::GenericChecker *checker, const UserDataCompareInfo &compare,
                                         const QString &lcdPath, const ConnectInfo &info)
{
    return beginBulkSend(data.toSingleList(), dataName, checker, compare, lcdPath, info);
}

bool KeyboardCommunicator::beginBulkReceive(const QList<BulkDumpData> &list, const QString &name,
                                            const UserDataCompareInfo &compare, const ConnectInfo &info)
{
    const auto command = createBulkReceiveCommand(list, name, compare, info);
    return command && registerHeavyCommand(command);
}

bool KeyboardCommunicator::beginBulkReceive(const BulkDumpData &data, const QString &name,
                                            const UserDataCompareInfo &compare, const ConnectInfo &info)
{
    return beginBulkReceive(data.toSingleList(), name, compare, info);
}

bool KeyboardCommunicator::registerMultipleBulkSendEndCommand(PS::Category category, unsigned int number)
{
    // Commands that end a bulk session belong to queue 0, which is served before the heavy queue
    // 4, so one queued now would overtake a waiting transfer. The count covers the whole heavy
    // queue: even a waiting phrase conversion makes this return false.
    const bool heavyQueued = communicationThread()->queue().count(CommandQueue::Heavy) > 0;
    if (heavyQueued || BulkDumpCommand::existRunningBulkDumpCommand())
        return false;
    // A bulk command just taken from the queue has not raised the running
    // count yet; it counts as running too.
    const CommandPointer current = communicationThread()->currentCommand();
    // A command stays current for a short while after it has finished, until the thread clears it;
    // isFinished() keeps such a one from blocking the request. A running phrase conversion is no
    // BulkDumpCommand and does not block it either.
    if (current && qobject_cast<BulkDumpCommand *>(current.data()) && !current->isFinished())
        return false;
    return ted::comm::registerMultipleBulkSendEndCommandInternal(this, category, number, PS::MemTypeNone);
}

// Passed on without the checks above, whatever is queued or running.
bool KeyboardCommunicator::registerRejectCommand(PS::Category category, unsigned int number)
{
    return ted::comm::registerRejectCommand(this, category, number);
}

QString KeyboardCommunicator::getModelName()
{
    auto command = makeCommand<ModelNameCommand>(deviceHandler());
    QVariant result;
    if (!runBlocking(command, CommandQueue::ModelName, blockingWaitLimitMs(), &result))
        return {};
    // A command can end in time and still have failed, so its error code is checked as well before
    // the result is used.
    if (command->errorCode() != CommandErrorCode::NoError)
        return {};
    return result.toString();
}

QList<unsigned int> KeyboardCommunicator::getDataSizes(PS::Category category, bool *ok)
{
    // Cleared first, so that each early return below reports failure. Callers need the flag to
    // tell a failed query from an empty list.
    if (ok)
        *ok = false;
    // Without a data category nothing is queued; the answer is empty at once.
    const auto command = createDataSizesGetCommand(category);
    if (!command)
        return {};
    QVariant result;
    if (!runBlocking(command, CommandQueue::Normal, blockingWaitLimitMs(), &result))
        return {};
    if (command->errorCode() != CommandErrorCode::NoError)
        return {};
    if (ok)
        *ok = true;
    return result.value<QList<unsigned int>>();
}

QString KeyboardCommunicator::getDataName(bool *ok, PS::Category category, unsigned int number, PS::MemType memType)
{
    if (ok)
        *ok = false;
    auto command = makeCommand<AreaDataCommand>(deviceHandler(), category, number);
    command->setMemType(memType);
    QVariant result;
    if (!runBlocking(command, CommandQueue::Normal, blockingWaitLimitMs(), &result))
        return {};
    // Success is judged by the error code inside the record, not by the command's own as in the
    // two methods above. A result that holds no AreaData converts to a default one, whose
    // NotExecuted keeps ok false. The exists field is not passed on, so ok tells only that the
    // query went through, not that the area holds a set.
    const AreaData area = result.value<AreaData>();
    if (ok)
        *ok = area.errorCode == CommandErrorCode::NoError;
    return area.name;
}

unsigned int KeyboardCommunicator::getRevision()
{
    // The bypass is meant for this one read; a return added between the two calls would leave it
    // switched on.
    setReceiveLockBypass(true);
    const QVector<unsigned int> values =
        receiveParameters(PS::System, PS::Id::System::SYSTEM_VERSION_IROM_CURRENT_REVISION, 0, kRevisionDataLength, 0, {}, PS::Work);
    setReceiveLockBypass(false);
    bool ok = false;
    // Each value is one character code: 49, 48, 50, 48, 48 become "10200" and then the number
    // 10200. A failed read gives an empty string, which does not convert, so the method returns 0.
    const unsigned int revision = IndividualParameterCommand::vectorToString(values).toUInt(&ok, 10);
    return ok ? revision : 0;
}

} // namespace comm
} // namespace dman
} // namespace kov
