#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/BulkDumpCommand.h"

#include <QList>

namespace kov {
namespace dman {
namespace comm {

// Sends EXI and then RJC: the keyboard abandons the session that a failed
// transfer left open. No reply is awaited.
class RejectCommand : public BulkDumpCommand
{
    Q_OBJECT
public:
    RejectCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                  QObject *parent = nullptr);

    QVariant result() const override { return QVariant(); }

protected:
    void mainProcess() override;
    bool checkAppendixValidCondition(const BulkDumpBlock &) const override { return true; }
};

// Runs several commands as one, in order; each emits its own signals. Kept
// on purpose for callers that queue a fixed sequence as one command, though
// the program queues none yet; tst_bulksession keeps it working.
class ComplexCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit ComplexCommand(QObject *parent = nullptr);

    // Takes the command as a Qt child.
    void append(AbstractCommand *command);
    QVariant result() const override;
    bool isRequiredClearMidiIn() const override { return false; }

protected:
    void mainProcess() override;

private:
    QList<AbstractCommand *> m_commands;
};

} // namespace comm
} // namespace dman
} // namespace kov
