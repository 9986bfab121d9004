#pragma once

// What the main window's test classes share: the process set-up, message
// boxes answered at once and recorded, settings that start every case alike,
// and a progress strip started as a list starts it. A window with the
// parameter editor's real pages is slow to build, so cases that need no window
// of their own share one, and the cases are spread over several executables
// that CTest runs side by side.

#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "tests/support/MainWindowHost.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace kov {
namespace test {

class MainWindowTestBase : public QObject
{
protected:
    // From initTestCase.
    void prepareProcess()
    {
        MainWindowHost::prepareProcess();
        dman::gui::MessageDialog::initialize();
        dman::gui::MessageDialog::setAnswerer([this](QMessageBox &box) {
            m_messages.append(box.text());
            return int(m_answer);
        });
        // Attempts after a plug-in come quickly in tests.
        dman::gui::MainWindow::setReconnectDelays(20, 60);
    }

    // From init.
    void resetCase()
    {
        m_messages.clear();
        m_answer = QMessageBox::Ok;
        dman::etc::Settings *settings = dman::etc::Settings::get();
        settings->m_autoSearch = true;
        settings->m_lastConnectedModel.clear();
        settings->m_lastConnectedRevision = 0;
        settings->m_in.clear();
        settings->m_out.clear();
    }

    // Shows the strip as a list does when its command starts.
    static void startCommand(dman::gui::CommandProgressIndicator *indicator)
    {
        indicator->incrementCommandCountMax();
        indicator->start(QVariant(QStringLiteral("Sending")));
    }

    QStringList m_messages;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

} // namespace test
} // namespace kov
