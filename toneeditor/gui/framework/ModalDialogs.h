#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace kov {
namespace ted {
namespace gui {

// The modal boxes and dialogs of the developer windows go through here, so
// that a window runs without a person: a test installs an answerer for a
// kind of question and the box or dialog is handed to it instead of being
// run. Without an answerer each one runs as Qt runs it. GUI thread only.
class ModalDialogs
{
public:
    enum class FileKind { Open, Save };

    // The standard button that answers the box.
    using BoxAnswerer = std::function<int(QMessageBox &box)>;
    // The text entered; nothing when the dialog is cancelled.
    using TextAnswerer = std::function<std::optional<QString>(const QString &title, const QString &label)>;
    // The chosen path; empty when the dialog is cancelled.
    using FileAnswerer =
        std::function<QString(FileKind kind, const QString &caption, const QString &dir, const QString &filter)>;
    // Sets the dialog's controls and closes it through its own buttons, so
    // that its own accept and reject handling runs.
    using DialogAnswerer = std::function<void(QDialog &dialog)>;

    ModalDialogs() = delete;

    static void setBoxAnswerer(BoxAnswerer answerer);
    static void setTextAnswerer(TextAnswerer answerer);
    static void setFileAnswerer(FileAnswerer answerer);
    static void setDialogAnswerer(DialogAnswerer answerer);

    // The standard button that closed the box (NoButton when none did).
    static int execBox(QMessageBox &box);
    // A box with the text and a single OK button.
    static void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
    // An input dialog with an empty line; ok tells whether it was accepted.
    static QString getText(QWidget *parent, const QString &title, const QString &label, bool *ok);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    // QDialog::Accepted or QDialog::Rejected.
    static int execDialog(QDialog &dialog);
};

} // namespace gui
} // namespace ted
} // namespace kov
