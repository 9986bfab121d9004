#pragma once

#include "dm/source/comm/BulkChecker.h"
#include "dm/source/records/BulkDumpData.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/records/UserDataCompareInfo.h"

#include <QDir>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>

namespace kov {
namespace dman {
namespace etc {
struct PhraseConverterParameter;
} // namespace etc

namespace comm {

class AbstractCommand;
class BulkReceiveCommand;
class BulkSendCommand;
class DataSizesGetCommand;
class KeyboardCommunicator;

// The receiving object of the synchronous getters: its slots run on the
// communication thread (direct connection) and wake the waiting caller.
class KeyboardCommunicatorSupporter : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardCommunicatorSupporter(KeyboardCommunicator *communicator, QObject *parent = nullptr);

    void clear();
    // Blocks until a slot ran or timeoutMs passed; true when it ran.
    bool wait(int timeoutMs);
    bool isDone() const { return m_done.load(); }
    QString modelName() const;
    QList<unsigned int> sizes() const;

    QString getModelName();
    QList<unsigned int> getDataSizes(sysex::PS::Category category);

public Q_SLOTS:
    void stringSlot(QString name);
    void IntListSlot(QVariant list);

private:
    KeyboardCommunicator *m_communicator;
    std::atomic<bool> m_done{false};
    QString m_modelName;
    QList<unsigned int> m_sizes;
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
};

// The data manager's communicator: starts work on the communication thread
// without waiting, wiring each command to the caller's slots, and answers a
// few questions synchronously. Called on the GUI thread.
class KeyboardCommunicator : public ted::comm::KeyboardCommunicatorTed
{
    Q_OBJECT
public:
    // What a caller wants connected to the command it starts. The slot and
    // signal texts are those of Qt's SLOT() and SIGNAL(); a null object
    // leaves its connection unmade. connect() is false when a named
    // connection could not be made; the create and begin functions then
    // queue nothing.
    struct ConnectInfo {
        const QObject *receiver = nullptr;
        const char *startedSlot = nullptr;
        const char *finishedSlot = nullptr;
        const char *progressSlot = nullptr;
        const QObject *cancelSender = nullptr;
        const char *cancelSignal = nullptr;
        const QObject *suspendSender = nullptr;
        const char *suspendSignal = nullptr;

        [[nodiscard]] bool connect(AbstractCommand *command) const;
    };

    explicit KeyboardCommunicator(QObject *parent = nullptr);

    // Creates the one process-wide communicator (with the application object
    // as parent): main calls it once at start-up, after the application
    // object and before any window, so that the device search and the thread
    // start at a known moment. Later calls return the same object.
    static KeyboardCommunicator *createInstance();
    // The one communicator. It is always of this class, whichever of this
    // and KeyboardCommunicatorTed::instance() is asked first; made here when
    // createInstance() has not run yet.
    static KeyboardCommunicator *instance();

    bool beginModelNameGetting(const QObject *receiver, const char *slot, Qt::ConnectionType type);
    // With queued set, the command (null when nothing was queued), so that
    // the caller can take back what it queued.
    bool beginPsDataGetting(sysex::PS::Category category, unsigned int number, sysex::PS::MemType memType,
                            const QObject *receiver, const char *slot, CommandQueue::Priority priority,
                            Qt::ConnectionType type, CommandPointer *queued = nullptr);
    bool beginCategoryMemoryGetting(sysex::PS::Category category, const QVariant &info, const QObject *receiver,
                                    const char *slot, CommandPointer *queued = nullptr);
    // Nothing is queued when no data category belongs to the category.
    bool beginDataSizesGetting(sysex::PS::Category category, const QObject *receiver, const char *slot,
                               Qt::ConnectionType type);

    // The last element is the main set, the others travel before it in the
    // same session.
    bool beginBulkSend(const QList<BulkDumpData> &list, const QString &dataName, etc::GenericChecker *checker,
                       const UserDataCompareInfo &compare, const QString &lcdPath, const ConnectInfo &info);
    bool beginBulkSend(const BulkDumpData &data, const QString &dataName, etc::GenericChecker *checker,
                       const UserDataCompareInfo &compare, const QString &lcdPath, const ConnectInfo &info);
    bool beginBulkReceive(const QList<BulkDumpData> &list, const QString &name, const UserDataCompareInfo &compare,
                          const ConnectInfo &info);
    bool beginBulkReceive(const BulkDumpData &data, const QString &name, const UserDataCompareInfo &compare,
                          const ConnectInfo &info);

    // File jobs of the SD-card audio mode; they need no keyboard. Each target
    // is given in Qt's connect text form (SLOT() or SIGNAL()), so a target may
    // be a signal of the receiver; the cancel source reaches the job at once
    // (direct connection). These live with the jobs, in kov::audio, which
    // callers link as well.
    bool beginFileCopy(const QString &sourcePath, const QString &baseName, const QString &extension,
                       const QDir &destinationDir, unsigned long long byteLimit, const QString &startText,
                       const QObject *receiver, const char *startedSlot, const char *finishedSlot,
                       const char *progressSlot, const QObject *cancelSender, const char *cancelSignal,
                       const QObject *suspendSender, const char *suspendSignal);
    // playOnlyIndex: the play-only record to replace, or -1 to add one.
    // Progress arrives in percent (the job's progress2).
    bool beginWaveFileCopyToSd(const QString &sourcePath, const QDir &cardAudioDir, int playOnlyIndex,
                               unsigned long long byteLimit, const QString &startText, const QObject *receiver,
                               const char *startedSlot, const char *finishedSlot, const char *progressSlot,
                               const QObject *cancelSender, const char *cancelSignal, const QObject *suspendSender,
                               const char *suspendSignal);
    bool beginRecordedAudioExport(const QString &cardFilePath, const QString &displayName,
                                  const QDir &destinationDir, unsigned long long byteLimit, const QString &startText,
                                  const QObject *receiver, const char *startedSlot, const char *finishedSlot,
                                  const char *progressSlot, const QObject *cancelSender, const char *cancelSignal,
                                  const QObject *suspendSender, const char *suspendSignal);
    // Deletes play-only card files and their records in the same queue as
    // the imports, so that the two never rewrite the control file at once.
    bool beginCardAudioDeletion(const QDir &cardAudioDir, const QStringList &fullFileNames,
                                const QString &startText, const ConnectInfo &info);

    // Queues the end of the bulk session only when no heavy command waits
    // and no bulk command runs; whether it queued.
    bool registerMultipleBulkSendEndCommand(sysex::PS::Category category, unsigned int number);
    bool registerRejectCommand(sysex::PS::Category category, unsigned int number);
    // Queues the conversion of the Standard MIDI File at source into a phrase
    // file at destination (or beside it under a free numbered name), with a
    // copy of the parameter; the source path is its starting info.
    bool registerPhraseConvertCommand(const QString &source, const QString &destination,
                                      const etc::PhraseConverterParameter &parameter, const ConnectInfo &info);

    // Synchronous; each blocks for at most the communicator's blocking limit
    // and cancels its command when it gives up. An empty name means no
    // answer; the sizes say through ok whether the keyboard answered (an
    // empty list is then a category without areas).
    QString getModelName();
    QList<unsigned int> getDataSizes(sysex::PS::Category category, bool *ok = nullptr);
    QString getDataName(bool *ok, sysex::PS::Category category, unsigned int number, sysex::PS::MemType memType);
    unsigned int getRevision();

    QSharedPointer<BulkSendCommand> createBulkSendCommand(const QList<BulkDumpData> &list, const QString &dataName,
                                                          etc::GenericChecker *checker,
                                                          const UserDataCompareInfo &compare, const QString &lcdPath,
                                                          const ConnectInfo &info);
    QSharedPointer<BulkReceiveCommand> createBulkReceiveCommand(const QList<BulkDumpData> &list, const QString &name,
                                                                const UserDataCompareInfo &compare,
                                                                const ConnectInfo &info);

private:
    bool registerHeavyCommand(const QSharedPointer<AbstractCommand> &command);
    // Null when no data category belongs to the category.
    QSharedPointer<DataSizesGetCommand> createDataSizesGetCommand(sysex::PS::Category category);
};

} // namespace comm
} // namespace dman
} // namespace kov
