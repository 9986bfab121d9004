/*
 * Takes a single dropped file and reports its path by signal, and can itself be the source of a
 * drag when that is enabled. The drag handlers and the drop share isSingleFile and firstFile, so
 * what the cursor promises during the move is what the drop accepts. A press stores the position
 * from which later moves measure whether a drag begins.
 */
#include "dm/source/gui/KeyboardEntiretyLabel.h"

#include "dm/source/data/MimeData.h"
#include "dm/source/gui/AlphaPixmapCreator.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMouseEvent>

namespace kov {
namespace dman {
namespace gui {

KeyboardEntiretyLabel::KeyboardEntiretyLabel(QWidget *parent)
    : QLabel(parent)
{
    setAcceptDrops(true);
}

QString KeyboardEntiretyLabel::firstFile(const QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Our own payload wins over URLs, and value(0) gives an empty string when its list is empty.
    if (const auto *payload = qobject_cast<const data::MimeData *>(data))
        return payload->filePathList.value(0);
    return data && !data->urls().isEmpty() ? data->urls().first().toLocalFile() : QString();
}

bool KeyboardEntiretyLabel::isSingleFile(const QDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    if (!data)
        return false;
    const auto *payload = qobject_cast<const data::MimeData *>(data);
    // Counts in the same source that firstFile reads, so the number and the name belong to the
    // same list.
    const qsizetype files = payload ? payload->filePathList.size() : data->urls().size();
    if (files != 1)
        return false;
    // "Set.zpk" becomes ".ZPK" and matches an accepted ".ZPK"; the setter has put the other side
    // in upper case already.
    return QLatin1Char('.') + QFileInfo(firstFile(event)).suffix().toUpper() == m_acceptableSuffix;
}

void KeyboardEntiretyLabel::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted whatever is dragged, because Qt sends move events only after an accepted enter. The
    // move handler then decides.
    event->accept();
}

void KeyboardEntiretyLabel::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void KeyboardEntiretyLabel::dragMoveEvent(QDragMoveEvent *event)
{
    if (isSingleFile(event))
        event->accept();
    else
        event->ignore();
}

void KeyboardEntiretyLabel::dropEvent(QDropEvent *event)
{
    event->accept();
    if (!isSingleFile(event))
        return;
    const QString path = firstFile(event);
    if (QFileInfo(path).suffix().compare(QStringLiteral("ZPK"), Qt::CaseInsensitive) == 0)
        Q_EMIT packageFileDropped(path);
}

void KeyboardEntiretyLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (m_dragEnabled && (event->buttons() & Qt::LeftButton))
        m_dragStartPosition = event->position().toPoint();
}

void KeyboardEntiretyLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    if (!m_dragEnabled || !(event->buttons() & Qt::LeftButton))
        return;
    // With a start distance of 10, a move by 6 and 4 is not yet a drag, while 6 and 5 is.
    if ((m_dragStartPosition - event->position().toPoint()).manhattanLength() > QApplication::startDragDistance())
        startDrag();
}

void KeyboardEntiretyLabel::startDrag()
{
    auto *payload = new data::MimeData(this);
    // The whole keyboard is never thrown away.
    payload->deletable = false;
    QDrag drag(this);
    // The drag takes ownership of the payload.
    drag.setMimeData(payload);
    drag.setPixmap(etc::AlphaPixmapCreator::execute(QPixmap(QStringLiteral(":/images/kbdbig.png")), 0.25, 0.5));
    drag.exec(Qt::CopyAction);
}

} // namespace gui
} // namespace dman
} // namespace kov
