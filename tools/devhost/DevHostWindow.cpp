/*
 * Shows a list of the category editors and opens each one on demand, building it at the first
 * request and keeping it in m_windows until the host is destroyed. The list, the Open button and a
 * page's request for another editor all end in openWindow, which looks in that map before it
 * builds anything. Closing the host asks about unsaved sets first and only then closes the
 * editors, their inner windows and the test panel.
 */
#include "tools/devhost/DevHostWindow.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/developer/shell/PreferenceDialog.h"
#include "toneeditor/gui/developer/shell/UnsavedSetsOnQuit.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kov {
namespace tools {

using ted::gui::EditorFormBase;
namespace PS = dman::sysex::PS;

DevHostWindow::DevHostWindow(QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Developer Tools"));
    m_list->setObjectName(QStringLiteral("windowList"));
    for (const ted::gui::CategoryWindow &row : ted::gui::categoryWindows()) {
        auto *item = new QListWidgetItem(PS::PsUtility::categoryInfo(row.category).name + QStringLiteral(" Editor"),
                                         m_list);
        // The category travels with the row, so openSelected need not work it out from the label.
        item->setData(Qt::UserRole, int(row.category));
    }
    m_list->setCurrentRow(0);
    // Every window's row in view without scrolling.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * m_list->count() + 2 * m_list->frameWidth());
    connect(m_list, &QListWidget::itemActivated, this, &DevHostWindow::openSelected);

    auto *open = new QPushButton(QStringLiteral("Open"), this);
    auto *preferences = new QPushButton(QStringLiteral("Preference..."), this);
    auto *panel = new QPushButton(QStringLiteral("Test Panel"), this);
    connect(open, &QPushButton::clicked, this, &DevHostWindow::openSelected);
    connect(preferences, &QPushButton::clicked, this, &DevHostWindow::showPreferences);
    connect(panel, &QPushButton::clicked, this, &DevHostWindow::showTestPanel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(preferences);
    buttons->addWidget(panel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

// Defined here because the header only declares EditorFormBase, while destroying the map's
// unique_ptrs needs the complete type.
DevHostWindow::~DevHostWindow() = default;

void DevHostWindow::setUpPages()
{
    // The host asks no keyboard which model it is: it takes the first model
    // known, as the main window does while it remembers no connection.
    using dman::data::KeyboardInfo;
    // A model that is already set is kept; only a null one is replaced.
    if (!KeyboardInfo::sm_nowKeyboard.load())
        KeyboardInfo::sm_nowKeyboard = KeyboardInfo::firstKnown();
    ted::data::PsItemStringTable::s_instance.initialize();
}

// The whole name must match: "tone" finds "Tone", but the list's label "Tone Editor" finds
// nothing.
PS::Category DevHostWindow::categoryOfName(const QString &name)
{
    for (const ted::gui::CategoryWindow &row : ted::gui::categoryWindows()) {
        if (PS::PsUtility::categoryInfo(row.category).name.compare(name, Qt::CaseInsensitive) == 0)
            return row.category;
    }
    return PS::CategoryNone;
}

// Only looks up, never creates: null means the editor has not been opened yet. One that was closed
// is still found, as closing does not take it out of the map.
EditorFormBase *DevHostWindow::window(PS::Category category) const
{
    const auto it = m_windows.find(int(category));
    return it == m_windows.end() ? nullptr : it->second.get();
}

EditorFormBase *DevHostWindow::openWindow(PS::Category category)
{
    if (EditorFormBase *open = window(category)) {
        open->show();
        open->raise();
        return open;
    }
    const ted::gui::CategoryWindow *row = ted::gui::categoryWindow(category);
    if (!row)
        return nullptr;
    // Built without a parent, so it is a top-level window owned by the unique_ptr alone. The raw
    // pointer w stays good after the move into the map, since only the ownership moves.
    std::unique_ptr<EditorFormBase> made(row->create(nullptr));
    EditorFormBase *w = made.get();
    connect(w, &EditorFormBase::otherEditorRequired, this, &DevHostWindow::openAt);
    w->initialize();
    w->unlockPsData();
    m_windows.emplace(int(category), std::move(made));
    w->show();
    return w;
}

// A category without an editor gives null, and the request is dropped.
void DevHostWindow::openAt(int category, const QString &name)
{
    if (EditorFormBase *w = openWindow(PS::Category(category)))
        w->selectPsFile(name);
}

void DevHostWindow::openSelected()
{
    // There is no current item when the list is empty or its selection was cleared.
    if (QListWidgetItem *item = m_list->currentItem())
        openWindow(PS::Category(item->data(Qt::UserRole).toInt()));
}

void DevHostWindow::closeEvent(QCloseEvent *event)
{
    // Takes in editors that are hidden at the moment too, since they keep their state and may hold
    // unsaved sets.
    QList<EditorFormBase *> open;
    for (const auto &entry : m_windows)
        open.append(entry.second.get());
    // Asked before anything is closed, so a refusal leaves the host and all editors as they were.
    if (!ted::gui::saveUnsavedSetsBeforeQuit(this, open)) {
        event->ignore();
        return;
    }
    // A window left open would keep the program running behind a closed
    // host. A page's own windows (envelopes, monitors) are children made
    // windows, which stay up when the window holding them closes.
    for (EditorFormBase *w : std::as_const(open)) {
        // The search goes through all levels of children, ordinary controls included; isWindow()
        // below picks out those that stand as windows of their own.
        const QList<QWidget *> inner = w->findChildren<QWidget *>();
        for (QWidget *child : inner) {
            if (child->isWindow() && child->isVisible())
                child->close();
        }
        w->close();
    }
    // The test panel is not in m_windows, so the loop above does not reach it.
    ted::gui::GeneralController::closeForm();
    QWidget::closeEvent(event);
}

void DevHostWindow::showPreferences()
{
    ted::gui::PreferenceDialog dialog(this);
    ted::gui::ModalDialogs::execDialog(dialog);
}

void DevHostWindow::showTestPanel()
{
    ted::gui::GeneralController::showForm();
}

} // namespace tools
} // namespace kov
