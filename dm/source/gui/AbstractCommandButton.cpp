/*
 * Stores the cancel and suspend sources for a button's commands; the signal text is copied, so the
 * caller's buffer need not outlive the call.
 */
#include "dm/source/gui/AbstractCommandButton.h"

namespace kov {
namespace dman {
namespace gui {

AbstractCommandButton::AbstractCommandButton(QWidget *parent)
    : QToolButton(parent)
{
}

void AbstractCommandButton::setCanceler(QObject *sender, const char *signal)
{
    m_cancelSender = sender;
    m_cancelSignal = QByteArray(signal);
}

void AbstractCommandButton::setSuspender(QObject *sender, const char *signal)
{
    m_suspendSender = sender;
    m_suspendSignal = QByteArray(signal);
}

} // namespace gui
} // namespace dman
} // namespace kov
