#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QString>
#include <QWidget>

#include <map>
#include <memory>

class QCloseEvent;
class QListWidget;

namespace kov {
namespace ted {
namespace gui {
class EditorFormBase;
}
} // namespace ted
namespace tools {

// The developer tools' host: the list of the eighteen category windows, the
// preference dialog and the General-MIDI test panel. Nothing in the program
// opens a developer window; this host does, as a developer window must be
// opened: construct, initialize(), unlockPsData(). A window asked for again
// is raised with its state; a page's request for another category's editor
// opens that window at the named set. The host is the program: closing it
// asks about every unsaved set of the windows, and the windows, the windows
// their pages opened and the test panel close with it (a window closed on
// its own keeps its state). Not shipped.
class DevHostWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DevHostWindow(QWidget *parent = nullptr);
    ~DevHostWindow() override;

    // What the pages need of the program before the first window opens,
    // once the settings are read: the keyboard model they name tones and
    // areas by, and the lists of item texts.
    static void setUpPages();

    // The category of a window's category name ("Tone", case ignored);
    // CategoryNone when no window has it.
    static dman::sysex::PS::Category categoryOfName(const QString &name);

    // Opens or raises the category's window; null for a category without one.
    ted::gui::EditorFormBase *openWindow(dman::sysex::PS::Category category);
    ted::gui::EditorFormBase *window(dman::sysex::PS::Category category) const;
    QListWidget *windowList() const { return m_list; }

public Q_SLOTS:
    void openSelected();
    void showPreferences();
    void showTestPanel();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void openAt(int category, const QString &name);

    QListWidget *m_list;
    std::map<int, std::unique_ptr<ted::gui::EditorFormBase>> m_windows;
};

} // namespace tools
} // namespace kov
