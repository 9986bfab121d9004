/*
 * Two commands live here: one sends EXI, holds a timed pause and then sends RJC, and the other
 * runs a list of child commands back to back and gathers their results in the same order.
 */
#include "dm/source/comm/RejectCommand.h"

#include <QElapsedTimer>

namespace kov {
namespace dman {
namespace comm {

using namespace sysex;

RejectCommand::RejectCommand(midi::DeviceHandler *deviceHandler, PS::Category category, unsigned int number,
                             QObject *parent)
    : BulkDumpCommand(deviceHandler, category, number, nullptr, parent)
{
}

void RejectCommand::mainProcess()
{
    sendSysEx(EXIEncoder());
    // The keyboard needs a moment after EXI before it takes the reject; the
    // pause ends early only when the command is canceled.
    QElapsedTimer pause;
    pause.start();
    // The wake count is read before the cancel check, so a cancel arriving after that check still
    // cuts the wait short. An early wake without a cancel only recomputes the rest: woken 40 ms
    // into a 100 ms pause, it waits 60 more.
    for (;;) {
        const quint64 seen = wakeCount();
        const qint64 left = qint64(m_timings.rejectPauseMs) - pause.elapsed();
        if (left <= 0 || AbstractCommand::canceled())
            break;
        waitForWake(seen, int(left));
    }
    sendSysEx(RJCEncoder(m_category, PS::User, static_cast<unsigned short>(m_number)));
    finish();
}

ComplexCommand::ComplexCommand(QObject *parent)
    : AbstractCommand(nullptr, parent)
{
}

void ComplexCommand::append(AbstractCommand *command)
{
    if (!command)
        return;
    // The list keeps raw pointers, so a child must not be deleted before this command.
    command->setParent(this);
    m_commands.append(command);
}

QVariant ComplexCommand::result() const
{
    QList<QVariant> results;
    for (const AbstractCommand *command : m_commands)
        results.append(command->result());
    return QVariant(results);
}

void ComplexCommand::mainProcess()
{
    for (AbstractCommand *command : m_commands)
        command->execute();
    finish();
}

} // namespace comm
} // namespace dman
} // namespace kov
