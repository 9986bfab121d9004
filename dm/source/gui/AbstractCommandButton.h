#pragma once

#include "dm/source/comm/KeyboardCommunicator.h"

#include <QByteArray>
#include <QToolButton>
#include <QVariant>

namespace kov {
namespace dman {
namespace gui {

// A button that starts keyboard commands: it holds the communicator and the
// progress indicator's cancel and suspend signals that every command it
// starts is wired to.
class AbstractCommandButton : public QToolButton
{
    Q_OBJECT

public:
    explicit AbstractCommandButton(QWidget *parent = nullptr);

    void setCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }
    comm::KeyboardCommunicator *communicator() const { return m_communicator; }
    // Signals in SIGNAL() text form.
    void setCanceler(QObject *sender, const char *signal);
    void setSuspender(QObject *sender, const char *signal);
    QObject *cancelSender() const { return m_cancelSender; }
    const char *cancelSignal() const { return m_cancelSignal.isEmpty() ? nullptr : m_cancelSignal.constData(); }
    QObject *suspendSender() const { return m_suspendSender; }
    const char *suspendSignal() const { return m_suspendSignal.isEmpty() ? nullptr : m_suspendSignal.constData(); }

Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int current, int maximum);
    void commandFinished(QVariant result);
    void newCommandRegistered();

protected:
    comm::KeyboardCommunicator *m_communicator = nullptr;

private:
    QObject *m_cancelSender = nullptr;
    QByteArray m_cancelSignal;
    QObject *m_suspendSender = nullptr;
    QByteArray m_suspendSignal;
};

} // namespace gui
} // namespace dman
} // namespace kov
