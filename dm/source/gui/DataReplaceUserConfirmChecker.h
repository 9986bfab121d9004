#pragma once

#include "dm/source/comm/BulkChecker.h"

#include <QMessageBox>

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
// No lock is held while the question is open: the GUI thread may forget the
// answer (clearLastSelected) at any moment without waiting for the
// communication thread, which itself waits for the GUI thread.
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

private:
    std::atomic<int> m_lastSelected{0};
};

} // namespace gui
} // namespace dman
} // namespace kov
