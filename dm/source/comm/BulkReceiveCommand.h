#pragma once

#include "dm/source/comm/BulkSendCommand.h"

#include <QList>
#include <QMetaType>

namespace kov {
namespace dman {
namespace comm {

struct BulkReceiveCommandResult {
    bool succeeded = false;
    sysex::PS::Category category = sysex::PS::CategoryNone;
    sysex::PS::MemType memType = sysex::PS::MemTypeNone;
    unsigned int number = 0;
    QByteArray data;
    QString name;
    CommandErrorCode::T errorCode = CommandErrorCode::NotExecuted;
    QList<BulkDumpData> others; // the appendix records with their data
};

// Reads one or more parameter sets from the keyboard in one bulk session into
// one device, then cuts them apart by the sizes the keyboard announced.
class BulkReceiveCommand : public BulkSendCommand
{
    Q_OBJECT
public:
    BulkReceiveCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                       QIODevice *device, QObject *parent = nullptr);

    QVariant result() const override;
    QList<unsigned int> expectedSizes() const { return m_expectedSizes; }

    static sysex::BulkDumpType DirectionToType(BulkDumpBlock::Direction::T direction);

    // Selects the main set and reads its name; error 1 when it cannot.
    QString getDataName();

protected:
    void mainProcess() override;
    void preFinish() override;
    bool checkAppendixValidCondition(const BulkDumpBlock &block) const override;
    void processInitial() override;
    void processStartNextSubsession() override;
    void processFailed() override;
    void processEnd() override;

    virtual void processWaitAckToSbs();
    virtual void processWaitHbs();
    virtual void processResponseHbsOnWaitHbs(QByteArray &message);
    virtual void processResponseEssOnWaitHbs(QByteArray &message);

    void processEndProc(BulkReceiveCommandResult &record);

private:
    bool sendSbsForCurrentBlock();

    QList<unsigned int> m_expectedSizes;
    // Bytes the keyboard sent for each of its blocks, counted in full even
    // where they pass the announced size.
    QList<qint64> m_receivedSizes;
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::BulkReceiveCommandResult)
