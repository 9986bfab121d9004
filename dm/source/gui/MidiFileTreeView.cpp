/*
 * Lists the *.mid files that lie directly in the data folder, gives them all the same icon, and
 * announces the filled tree with reloaded().
 */
#include "dm/source/gui/MidiFileTreeView.h"

#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/IconProvider.h"
#include "dm/source/gui/Settings.h"

#include <QDir>
#include <QScopedValueRollback>

namespace kov {
namespace dman {
namespace gui {

namespace {

constexpr int kDragIconSize = 24;

} // namespace

QPixmap MidiFileTreeView::getDragPixmap(QList<QModelIndex>)
{
    const QPixmap icon =
        etc::IconProvider::midiFileIcon().pixmap(kDragIconSize, kDragIconSize, QIcon::Normal, QIcon::Off);
    return etc::AlphaPixmapCreator::execute(icon, 1.0, 0.5);
}

void MidiFileTreeView::reload()
{
    if (m_reloading)
        return;
    // Stays set until reload() returns, after the signal at its end, so a slot that runs directly
    // on reloaded() and calls reload() again is ignored instead of recursing.
    const QScopedValueRollback<bool> guard(m_reloading, true);
    // Name filters of QDir ignore case: SONG.MID is listed, song.midi not.
    const QDir folder(etc::Settings::get()->mainDataDirectory());
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.mid")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    LocalTreeView::reload(files, etc::IconProvider::midiFileIcon());
    Q_EMIT reloaded();
}

} // namespace gui
} // namespace dman
} // namespace kov
