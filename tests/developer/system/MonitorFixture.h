#pragma once

// What the monitor tests share: the System window opened in window mode of
// the test host, with the keyboard's port memories behind the emulator, the
// dialog answerers, a working folder of its own (Save writes there), and
// ways to reach the units' controls. The emulator answers every read unless
// a test silences it, so a read waits as long as a loaded machine needs; a
// test that expects a read to go unanswered gives a short time-out.

#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorPortMemory.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"
#include "tools/devworkspace/DevWorkspace.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/system/DspRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/SystemEditorWidget.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace kov {
namespace test {

class MonitorFixture
{
public:
    static EditorTestHost::Options options(int replyTimeoutMs)
    {
        EditorTestHost::Options o;
        o.replyTimeoutMs = replyTimeoutMs;
        return o;
    }

    explicit MonitorFixture(int replyTimeoutMs = kEventWaitMs)
        : host(options(replyTimeoutMs))
        , memory(host.emulator())
        , m_previousFolder(QDir::currentPath())
        , m_previousSettings(ted::data::Settings::s_current)
    {
        // The window on a workspace's System list, its first set current: a
        // window without a current set keeps its page disabled.
        QDir::setCurrent(dir.path());
        tools::DevWorkspace::write(dir.path());
        tools::DevWorkspace::applyTo(settings);
        ted::data::Settings::s_current = &settings;
        window = host.openWindow<ted::gui::SystemEditor>();
        window->selectPsFile(0);
        page = qobject_cast<ted::gui::SystemEditorWidget *>(window->widget());
        host.clear();
    }
    ~MonitorFixture()
    {
        // The port memory goes before the host, with the communication
        // thread that may still be in a write through it.
        host.disconnectKeyboard();
        ted::data::Settings::s_current = m_previousSettings;
        QDir::setCurrent(m_previousFolder);
    }

    ted::gui::DspRamMonitorWidget *dsp() const { return page->dspRamMonitor(); }
    ted::gui::ResoRamMonitorWidget *reso() const { return page->resoRamMonitor(); }

    template <class T = QWidget>
    static T *child(QWidget *parent, const QString &name)
    {
        return parent->findChild<T *>(name);
    }
    static QTableWidget *table(QWidget *unit) { return child<QTableWidget>(unit, QStringLiteral("tableWidget")); }
    static void click(QWidget *unit, const char *button)
    {
        child<QPushButton>(unit, QLatin1String(button))->click();
    }
    // Types text into a fader's field as a user does, Return included.
    static void type(ted::gui::SimpleFader *fader, const QString &text)
    {
        fader->lineEdit()->setText(text);
        fader->setValueByLineEdit();
    }
    static QStringList column(QWidget *unit, int c = 0)
    {
        QStringList cells;
        QTableWidget *t = table(unit);
        for (int r = 0; r < t->rowCount(); ++r)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return cells;
    }
    static QStringList headers(QWidget *unit)
    {
        QStringList cells;
        QTableWidget *t = table(unit);
        for (int r = 0; r < t->rowCount(); ++r)
            cells << (t->verticalHeaderItem(r) ? t->verticalHeaderItem(r)->text() : QString());
        return cells;
    }
    // The (id, value) of each parameter message the keyboard received.
    QList<QPair<int, quint32>> sent()
    {
        QList<QPair<int, quint32>> list;
        for (const EditorTestHost::Message &m : host.messages())
            list.append({m.id, m.value()});
        return list;
    }

    QTemporaryDir dir;
    ted::data::Settings settings{QString(), false};
    EditorTestHost host;
    EmulatorPortMemory memory;
    DialogAnswers answers;
    ted::gui::SystemEditor *window = nullptr;
    ted::gui::SystemEditorWidget *page = nullptr;

private:
    QString m_previousFolder;
    ted::data::Settings *m_previousSettings;
};

} // namespace test
} // namespace kov
