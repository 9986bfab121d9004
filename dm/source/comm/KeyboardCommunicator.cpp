#include "dm/source/comm/KeyboardCommunicator.h"

#include "dm/source/comm/BulkBlockingTransfer.h"
#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/MultipleBulkSendEndCommand.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/comm/PhraseConvertCommand.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

namespace kov {
namespace dman {
namespace comm {

namespace PS = sysex::PS;

namespace {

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

QString KeyboardCommunicatorSupporter::getModelName()
{
    if (!m_communicator)
        return {};
    clear();
    if (!m_communicator->beginModelNameGetting(this, SLOT(stringSlot(QString)), Qt::DirectConnection))
        return {};
    wait(m_communicator->blockingWaitLimitMs());
    return modelName();
}

QList<unsigned int> KeyboardCommunicatorSupporter::getDataSizes(PS::Category category)
{
    if (!m_communicator)
        return {};
    clear();
    // Without a data category nothing is queued; the answer is empty at once
    // instead of a wait that never ends.
    if (!m_communicator->beginDataSizesGetting(category, this, SLOT(IntListSlot(QVariant)), Qt::DirectConnection))
        return {};
    wait(m_communicator->blockingWaitLimitMs());
    return sizes();
}

// ---- ConnectInfo -------------------------------------------------------------

void KeyboardCommunicator::ConnectInfo::connect(AbstractCommand *command) const
{
    if (!command)
        return;
    if (receiver) {
        if (startedSlot)
            QObject::connect(command, SIGNAL(started(QVariant)), receiver, startedSlot);
        if (finishedSlot)
            QObject::connect(command, SIGNAL(finished(QVariant)), receiver, finishedSlot);
        if (progressSlot)
            QObject::connect(command, SIGNAL(progress(int,int)), receiver, progressSlot);
    }
    if (cancelSender && cancelSignal)
        QObject::connect(cancelSender, cancelSignal, command, SLOT(cancel()));
    if (suspendSender && suspendSignal)
        QObject::connect(suspendSender, suspendSignal, command, SLOT(setSuspended(bool)));
}

// ---- KeyboardCommunicator ------------------------------------------------------

KeyboardCommunicator::KeyboardCommunicator(QObject *parent)
    : KeyboardCommunicatorTed(parent)
{
}

KeyboardCommunicator *KeyboardCommunicator::instance()
{
    return instanceOf<KeyboardCommunicator>();
}

bool KeyboardCommunicator::registerHeavyCommand(const QSharedPointer<AbstractCommand> &command)
{
    if (!registerCommand(command, CommandQueue::Heavy))
        return false;
    Q_EMIT newHeavyCommandRegistered();
    return true;
}

bool KeyboardCommunicator::beginModelNameGetting(const QObject *receiver, const char *slot, Qt::ConnectionType type)
{
    auto command = makeCommand<ModelNameCommand>(deviceHandler());
    if (receiver && slot)
        QObject::connect(command.data(), SIGNAL(finished(QString)), receiver, slot, type);
    return registerCommand(command, CommandQueue::ModelName);
}

bool KeyboardCommunicator::beginPsDataGetting(PS::Category category, unsigned int number, PS::MemType memType,
                                              const QObject *receiver, const char *slot,
                                              CommandQueue::Priority priority, Qt::ConnectionType type,
                                              CommandPointer *queued)
{
    auto command = makeCommand<AreaDataCommand>(deviceHandler(), category, number);
    command->setMemType(memType);
    if (receiver && slot)
        QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot, type);
    const bool registered = registerCommand(command, priority);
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
    if (receiver && slot)
        QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot);
    const bool registered = registerCommand(command, CommandQueue::Normal);
    if (queued)
        *queued = registered ? command : CommandPointer();
    return registered;
}

bool KeyboardCommunicator::beginDataSizesGetting(PS::Category category, const QObject *receiver, const char *slot,
                                                 Qt::ConnectionType type)
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *dataCategory = data::DataCategory::fromPsId(category, 0);
    if (!model || !dataCategory)
        return false;
    const int first = model->getAreaMinNum(dataCategory);
    const int last = model->getAreaMaxNum(dataCategory);
    if (first < 0 || last < first)
        return false;
    auto command = makeCommand<DataSizesGetCommand>(deviceHandler(), category, unsigned(first), unsigned(last));
    if (receiver && slot)
        QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot, type);
    return registerCommand(command, CommandQueue::Normal);
}

QSharedPointer<BulkSendCommand> KeyboardCommunicator::createBulkSendCommand(const QList<BulkDumpData> &list,
                                                                            const QString &dataName,
                                                                            etc::GenericChecker *checker,
                                                                            const UserDataCompareInfo &compare,
                                                                            const QString &lcdPath,
                                                                            const ConnectInfo &info)
{
    if (list.isEmpty())
        return {};
    const BulkDumpData &main = list.last();
    auto *buffer = new QBuffer;
    buffer->setData(main.data);
    auto command = makeCommand<BulkSendCommand>(deviceHandler(), main.category, main.number, buffer);
    buffer->setParent(command.data());
    command->setMemType(main.memType);
    command->setExpectedUserData(compare);
    command->setChecker(checker);
    command->setLcdResourcePath(lcdPath);
    command->setAppendix(list.mid(0, list.size() - 1));
    command->setMainFirst(false);
    info.connect(command.data());
    connectInternalCancelSystem(command.data());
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
    const BulkDumpData &main = list.last();
    auto *buffer = new QBuffer;
    auto command = makeCommand<BulkReceiveCommand>(deviceHandler(), main.category, main.number, buffer);
    buffer->setParent(command.data());
    command->setMemType(main.memType);
    command->setExpectedUserData(compare);
    command->setLcdResourcePath(QString::fromLatin1(kSavingImage));
    command->setAppendix(list.mid(0, list.size() - 1));
    command->setMainFirst(false);
    info.connect(command.data());
    connectInternalCancelSystem(command.data());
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
    command->setStartingInfo(QVariant(source));
    info.connect(command.data());
    connectInternalCancelSystem(command.data());
    return registerHeavyCommand(command);
}

bool KeyboardCommunicator::beginBulkSend(const QList<BulkDumpData> &list, const QString &dataName,
                                         etc::GenericChecker *checker, const UserDataCompareInfo &compare,
                                         const QString &lcdPath, const ConnectInfo &info)
{
    const auto command = createBulkSendCommand(list, dataName, checker, compare, lcdPath, info);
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
    const bool heavyQueued = communicationThread()->queue().count(CommandQueue::Heavy) > 0;
    if (heavyQueued || BulkDumpCommand::existRunningBulkDumpCommand())
        return false;
    // A bulk command just taken from the queue has not raised the running
    // count yet; it counts as running too.
    const CommandPointer current = communicationThread()->currentCommand();
    if (current && qobject_cast<BulkDumpCommand *>(current.data()) && !current->isFinished())
        return false;
    return ted::comm::registerMultipleBulkSendEndCommandInternal(this, category, number, PS::MemTypeNone);
}

bool KeyboardCommunicator::registerRejectCommand(PS::Category category, unsigned int number)
{
    return ted::comm::registerRejectCommand(this, category, number);
}

QString KeyboardCommunicator::getModelName()
{
    KeyboardCommunicatorSupporter supporter(this);
    return supporter.getModelName();
}

QList<unsigned int> KeyboardCommunicator::getDataSizes(PS::Category category)
{
    KeyboardCommunicatorSupporter supporter(this);
    return supporter.getDataSizes(category);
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
    const AreaData area = result.value<AreaData>();
    if (ok)
        *ok = area.errorCode == CommandErrorCode::NoError;
    return area.name;
}

unsigned int KeyboardCommunicator::getRevision()
{
    setReceiveLockBypass(true);
    const QVector<unsigned int> values =
        receiveParameters(PS::System, SystemParameterId::Revision, 0, kRevisionDataLength, 0, {}, PS::Work);
    setReceiveLockBypass(false);
    bool ok = false;
    const unsigned int revision = IndividualParameterCommand::vectorToString(values).toUInt(&ok, 10);
    return ok ? revision : 0;
}

} // namespace comm
} // namespace dman
} // namespace kov
