#pragma once

#include "dm/source/comm/BulkChecker.h"
#include "dm/source/comm/BulkDumpCommand.h"

#include <QMetaType>
#include <QString>

#include <atomic>

namespace kov {
namespace dman {
namespace comm {

struct BulkSendCommandResult {
    CommandErrorCode::T errorCode = CommandErrorCode::NotExecuted;
    sysex::PS::Category category = sysex::PS::CategoryNone;
    sysex::PS::MemType memType = sysex::PS::MemTypeNone;
    unsigned int number = 0;
};

// What started(QVariant) of a data manager's send carries.
struct BulkSendCommandInfo {
    QString dataName;
    sysex::PS::Category category = sysex::PS::CategoryNone;
    unsigned int number = 0;
};

// Writes one or more parameter sets into the keyboard in one bulk session,
// after making sure that the keyboard takes bulk sessions, that the target
// area still holds what the caller showed, that the user agrees to replace
// it and that every set fits.
class BulkSendCommand : public BulkDumpCommand
{
    Q_OBJECT
public:
    BulkSendCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                    QIODevice *data, QObject *parent = nullptr);

    void setChecker(etc::GenericChecker *checker) { m_checker = checker; }
    etc::GenericChecker *checker() const { return m_checker; }

    bool canceled() const override;
    QVariant result() const override;

public Q_SLOTS:
    // Keep-alive while the replace question is open; sent at once, on the
    // thread of whoever emits the checker's wait signal.
    void sendExi();
    // Also ends the wait of a replace question that is open.
    void cancel() override;

protected:
    void mainProcess() override;
    bool checkAppendixValidCondition(const BulkDumpBlock &block) const override;

    virtual void processInitial();
    virtual void processWaitAck();
    virtual void processWaitAckToEss();
    virtual void processSendHbsOnWaitAck();
    virtual void processStartNextSubsession();
    virtual void processFailed();
    virtual void processEnd();
    virtual bool checkDataSize(sysex::PS::Category category, sysex::PS::MemType memType, unsigned int number,
                               const QByteArray &data);

    // Before every ESS the computer sends, when the options ask for it.
    bool rewriteZulZoneNumber();
    // Moves on after the ACK of an ESS: the next block that takes part, or
    // EXI and the end.
    void startNextBlockOrEnd();

private:
    etc::GenericChecker *m_checker = nullptr;
    // The checker while its question is open, for cancel() on another thread.
    std::atomic<etc::GenericChecker *> m_asking{nullptr};
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::BulkSendCommandResult)
Q_DECLARE_METATYPE(kov::dman::comm::BulkSendCommandInfo)
