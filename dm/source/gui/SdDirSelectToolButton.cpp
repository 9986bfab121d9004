/*
 * Fills a tool button's menu with the mounted SD-card volumes and reports the chosen one. Opening
 * the menu rebuilds the actions and m_folders side by side, so one index serves both. A user's
 * click and a choice made by path both end in emitSelectedSignal(), which emits the name, then the
 * folder.
 */
#include "dm/source/gui/SdDirSelectToolButton.h"

#include "dm/source/util/SdCardServices.h"

#include <QAction>
#include <QMenu>

namespace kov {
namespace dman {
namespace gui {

const QString SdDirSelectToolButton::s_notFoundString = QStringLiteral("<Not Found>");

SdDirSelectToolButton::SdDirSelectToolButton(QWidget *parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &SdDirSelectToolButton::setSdDirToMenu);
    connect(m_menu, &QMenu::triggered, this, &SdDirSelectToolButton::emitSelectedSignal);
}

SdDirSelectToolButton::~SdDirSelectToolButton() = default;

void SdDirSelectToolButton::setSdDirToMenu()
{
    m_menu->clear();
    m_folders.clear();
    for (const QFileInfo &volume : etc::SdCardDirectory::get()) {
        m_folders.append(QDir(volume.absoluteFilePath()));
        m_menu->addAction(etc::SdCardVolumeName::get(volume.absoluteFilePath()));
    }
    // This entry has no folder, so m_folders stays empty while the menu holds one action.
    if (m_menu->actions().isEmpty())
        m_menu->addAction(s_notFoundString);
}

void SdDirSelectToolButton::emitSelectedSignal(QAction *entry)
{
    if (!entry) {
        Q_EMIT selected(QString());
        Q_EMIT selected(QDir(QString()));
        return;
    }
    if (entry->text() == s_notFoundString)
        return;
    // Finds the folder by the action's position, not its text, so two cards with the same name
    // keep their own folders.
    const int index = int(m_menu->actions().indexOf(entry));
    Q_EMIT selected(entry->text());
    if (index >= 0 && index < m_folders.size()) {
        m_lastSelectedPath = m_folders.at(index).absolutePath();
        Q_EMIT selected(m_folders.at(index));
    }
}

void SdDirSelectToolButton::selectSpecifiedPathItem(QString path)
{
    // Searches the entries as last built; the volumes are not read again here.
    const QList<QAction *> entries = m_menu->actions();
    if (!path.isEmpty()) {
        const QDir wanted(path);
        for (int i = 0; i < m_folders.size() && i < entries.size(); ++i) {
            // QDir compares folders rather than text, so "/media/card/" matches "/media/card".
            if (m_folders.at(i) == wanted && m_folders.at(i).exists()) {
                // Triggering the action makes the menu emit triggered(), which leads to
                // emitSelectedSignal() as a click does.
                entries.at(i)->trigger();
                return;
            }
        }
    }
    emitSelectedSignal(nullptr);
    setButtonText(QStringLiteral("Select"));
}

void SdDirSelectToolButton::selectLastSelectedItem()
{
    selectSpecifiedPathItem(m_lastSelectedPath);
}

void SdDirSelectToolButton::setButtonText(QString text)
{
    setText(text + QStringLiteral("  "));
}

} // namespace gui
} // namespace dman
} // namespace kov
