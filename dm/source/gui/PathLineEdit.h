#pragma once

#include <QLineEdit>
#include <QToolButton>

#include <functional>

namespace kov {
namespace dman {
namespace gui {

// A path field that re-emits every change of its text, typed or set, as
// textChangedOriginal().
class PathLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PathLineEdit(QWidget *parent = nullptr);

public Q_SLOTS:
    void setPathText(const QString &text);

Q_SIGNALS:
    void textChangedOriginal(const QString &text);
};

// A button that opens the folder chooser at its default path and emits the
// chosen folder.
class DirectoryDialogToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DirectoryDialogToolButton(QWidget *parent = nullptr);

    QString defaultPath() const { return m_defaultPath; }

    // Test seam: answers the folder chooser instead of the platform dialog
    // (parent, starting folder) -> chosen path, empty when canceled. Null
    // restores the dialog.
    using Chooser = std::function<QString(QWidget *parent, const QString &startPath)>;
    static void setChooser(Chooser chooser);

public Q_SLOTS:
    void setDefaultPath(const QString &path);
    QString getDirectoryPath();

Q_SIGNALS:
    void gotDirectoryPath(const QString &path);

private:
    QString m_defaultPath;
};

} // namespace gui
} // namespace dman
} // namespace kov
