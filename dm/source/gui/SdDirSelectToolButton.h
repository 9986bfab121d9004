#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QToolButton>

class QAction;
class QMenu;

namespace kov {
namespace dman {
namespace gui {

// The SD-card page's card selector: a tool button whose menu lists the
// mounted volumes by name, rebuilt each time it opens. Choosing one emits its
// name and its folder.
class SdDirSelectToolButton : public QToolButton
{
    Q_OBJECT
public:
    static const QString s_notFoundString;

    explicit SdDirSelectToolButton(QWidget *parent = nullptr);
    ~SdDirSelectToolButton() override;

    // The volume folders of the menu's entries, entry i for folder i.
    const QList<QDir> &folders() const { return m_folders; }
    QString lastSelectedPath() const { return m_lastSelectedPath; }
    QMenu *volumeMenu() const { return m_menu; }

Q_SIGNALS:
    // The chosen entry's volume name; empty for no card.
    void selected(QString name);
    // The chosen volume's folder; a folder of an empty path for no card.
    void selected(QDir folder);

public Q_SLOTS:
    // Chooses the entry of that folder when it is listed and exists;
    // otherwise the empty selection, and the button reads "Select".
    void selectSpecifiedPathItem(QString path);
    void selectLastSelectedItem();
    void setSdDirToMenu();
    void setButtonText(QString text);
    void emitSelectedSignal(QAction *entry);

private:
    QMenu *m_menu;
    QList<QDir> m_folders;
    QString m_lastSelectedPath;
};

} // namespace gui
} // namespace dman
} // namespace kov
