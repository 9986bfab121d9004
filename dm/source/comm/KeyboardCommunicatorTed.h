#pragma once

#include "dm/source/comm/BaseKeyboardCommunicator.h"
#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/records/BulkDumpData.h"
#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QList>
#include <QVector>

namespace kov {
namespace ted {
namespace comm {

class IprExecuteCommand;

// What the parameter editors need of the keyboard: single-parameter writes
// that are only queued, single-parameter reads that block the caller until
// the answer (bounded), MIDI channel messages and small utility commands.
// Called on the GUI thread.
class KeyboardCommunicatorTed : public dman::comm::BaseKeyboardCommunicator
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;
    using CommandErrorCode = dman::comm::CommandErrorCode;
    using CommandQueue = dman::comm::CommandQueue;

    explicit KeyboardCommunicatorTed(QObject *parent = nullptr);

    // The one communicator, created on first use with the application object
    // as parent; always the data manager's communicator
    // (KeyboardCommunicator::createInstance), seen as the editors'.
    static KeyboardCommunicatorTed *instance();

    // Parameter writes: queued at priority 3, not answered. True when queued.
    bool sendParameter(Category category, unsigned short id, unsigned int value, unsigned short dataIndex,
                       unsigned short setNumber, const QVector<unsigned short> &blocks, MemType memType);
    bool sendParameters(Category category, unsigned short id, const QVector<unsigned int> &values,
                        unsigned short dataIndex, unsigned short setNumber, const QVector<unsigned short> &blocks,
                        MemType memType);

    // Parameter reads: block the caller until the answer, the command's
    // failure or the blocking limit. Empty (ok false) on any failure, at once
    // when nothing could be queued or the receive lock is taken.
    QVector<unsigned int> receiveParameters(Category category, unsigned short id, unsigned short dataIndex,
                                            unsigned short dataLength, unsigned short setNumber,
                                            const QVector<unsigned short> &blocks, MemType memType);
    unsigned int receiveParameter(Category category, unsigned short id, unsigned short dataIndex,
                                  unsigned short setNumber, const QVector<unsigned short> &blocks, MemType memType,
                                  bool *ok = nullptr);
    unsigned int receiveParameter(bool *ok, Category category, unsigned short id);
    // The same read without waiting: queued at priority 3; the receiver's
    // slot gets the values (an IprExecuteCommandResult in a QVariant, empty
    // on failure) through finished(QVariant). False when nothing was queued.
    bool beginReceiveParameters(Category category, unsigned short id, unsigned short dataIndex,
                                unsigned short dataLength, unsigned short setNumber,
                                const QVector<unsigned short> &blocks, MemType memType, const QObject *receiver,
                                const char *slot);

    // 1 without answer, 12 when the keyboard has bulk sessions disabled, else 0.
    CommandErrorCode::T checkBulkSessionEnabled();

    void lock_receiveParameter();
    void unlock_receiveParameter();
    bool isLocked_receiveParameter() const;
    // Lets reads through while the lock is taken (the revision query).
    void setReceiveLockBypass(bool bypass) { m_lockBypass = bypass; }

    bool registerWaitCommand(unsigned int ms, CommandQueue::Priority priority);

    // Whole sets in one bulk session, blocking until the session has ended.
    // A send takes the first element as the main set; a receive answers the
    // other sets in their order followed by the main set (the last element
    // of the request), or nothing after an error.
    CommandErrorCode::T sendBulkData(const QList<dman::comm::BulkDumpData> &list,
                                     const dman::comm::BulkDumpOptions &options);
    CommandErrorCode::T sendBulkData(Category category, const QByteArray &data, unsigned int number, MemType memType,
                                     const dman::comm::BulkDumpOptions &options);
    QList<dman::comm::BulkDumpData> receiveBulkData(CommandErrorCode::T *error,
                                                    const QList<dman::comm::BulkDumpData> &list);
    QByteArray receiveBulkData(CommandErrorCode::T *error, Category category, unsigned int number, MemType memType);
    bool registerRejectCommand(Category category, unsigned int number);
    bool registerMultipleBulkSendEndCommandInternal(Category category, unsigned int number, MemType memType);

    // MIDI channel messages, queued at priority 3; a part is a channel 0-15.
    bool sendMidiMessage(const QByteArray &bytes);
    bool sendCc(int part, int controller, int value, int defaultValue);
    bool sendBender(int part, int msb, int lsb);
    bool sendExpression(int part, int value);
    bool sendModulation(int part, int value);
    bool sendHold1(int part, int value);
    bool sendSostenuto(int part, int value);
    bool sendSoft(int part, int value);
    bool resetCc(int part, int controller);
    bool sendResetAllController(int part);
    bool sendAllSoundOff(int part);

    static int checkPart(int part);
    static int checkCcNumber(int controller);
    static int check7bitValue(int value, int defaultValue);

private:
    // A read of dataLength + 1 values; null when the request cannot be
    // encoded.
    QSharedPointer<IprExecuteCommand> makeReadCommand(Category category, unsigned short id, unsigned short dataIndex,
                                                      unsigned short dataLength, unsigned short setNumber,
                                                      const QVector<unsigned short> &blocks, MemType memType);

    int m_receiveLockCount = 0;
    bool m_lockBypass = false;
};

} // namespace comm
} // namespace ted
} // namespace kov
