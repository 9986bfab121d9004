#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace kov {
namespace dman {
namespace gui {

// The picture of the whole keyboard on the package-transfer (and the hidden
// backup) page: one file of the accepted kind dropped on it is sent whole.
class KeyboardEntiretyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeyboardEntiretyLabel(QWidget *parent = nullptr);

    void setDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    bool dragEnabled() const { return m_dragEnabled; }
    // With its dot, compared in upper case, such as ".ZPK".
    void setAcceptableSuffix(const QString &suffix) { m_acceptableSuffix = suffix.toUpper(); }
    QString acceptableSuffix() const { return m_acceptableSuffix; }

    // Whether the drop brings exactly one file of the accepted kind.
    bool isSingleFile(const QDropEvent *event) const;

Q_SIGNALS:
    void backupFileDropped(QString path);
    void packageFileDropped(QString path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void startDrag();
    // The dropped file: our payload's first path, else the first URL's file.
    static QString firstFile(const QDropEvent *event);

    QPoint m_dragStartPosition;
    // Off until the owner turns it on; no page of the program drags the
    // picture anywhere.
    bool m_dragEnabled = false;
    QString m_acceptableSuffix;
};

} // namespace gui
} // namespace dman
} // namespace kov
