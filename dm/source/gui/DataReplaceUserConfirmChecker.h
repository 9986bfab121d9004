#pragma once

#include "dm/source/comm/BulkChecker.h"

#include <QMessageBox>
#include <QMutex>

#include <atomic>

namespace kov {
namespace dman {
namespace gui {

// The one replace question of the application: a bulk send about to
// overwrite an occupied area asks it on the communication thread, the user
// answers on the GUI thread. A "to all" answer decides the following
// questions until clearLastSelected() (the progress indicator hid: the batch
// has ended).
//
// The GUI thread is never made to wait for the question: it may forget the
// answer (clearLastSelected) at any moment, while the communication thread
// waits for the GUI thread. That wait is the checker's bounded one, so a
// send canceled meanwhile stops waiting at once and its box goes away.
class DataReplaceUserConfirmChecker : public etc::GenericChecker
{
    Q_OBJECT

public:
    explicit DataReplaceUserConfirmChecker(QObject *parent = nullptr);

    bool execute(QVariant target) override;
    // Connects or disconnects the message service's waitRequired() to ours;
    // execute makes the connection itself for the time of its question.
    void setConnectionToConfirmDialog(bool connect);

    QMessageBox::StandardButton lastSelected() const { return QMessageBox::StandardButton(m_lastSelected.load()); }

    // The question's target, "<category name> Area <area>", for the set a
    // bulk send names.
    static QString targetText(const QVariant &target);

public Q_SLOTS:
    void clearLastSelected();

protected:
    void ask(quint64 question, const QVariant &target) override;

private:
    std::atomic<int> m_lastSelected{0};
    // Callers of execute, one question at a time; clearLastSelected never
    // takes it.
    QMutex m_serial;
    // The button that answered a question, by question.
    QMutex m_buttonMutex;
    quint64 m_buttonQuestion = 0;
    int m_button = 0;
};

} // namespace gui
} // namespace dman
} // namespace kov
