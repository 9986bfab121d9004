#pragma once

#include "dm/source/comm/BulkDumpCommand.h"

namespace kov {
namespace dman {
namespace comm {

// Sends EBS: a run of bulk sessions is over. No reply is awaited.
class MultipleBulkSendEndCommand : public BulkDumpCommand
{
    Q_OBJECT
public:
    MultipleBulkSendEndCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                               QObject *parent = nullptr);

    QVariant result() const override { return QVariant(); }

protected:
    void mainProcess() override;
    bool checkAppendixValidCondition(const BulkDumpBlock &) const override { return true; }
};

} // namespace comm
} // namespace dman
} // namespace kov
