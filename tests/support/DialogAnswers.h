#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kov {
namespace test {

// Answers the boxes, input, file and other dialogs of the developer windows
// (everything that goes through kov::ted::gui::ModalDialogs) while it
// exists, so a window runs without a person; its destructor gives the
// questions back to Qt. Answers are taken in the order they were queued.
// With none queued, a box is answered with its first button, an input or
// file dialog is cancelled and a dialog is rejected. Everything asked is
// recorded.
//
//   DialogAnswers answers;
//   answers.text(QStringLiteral("Grand"));
//   window->...;                                   // asks for a name
//   QCOMPARE(answers.boxes().size(), 0);
class DialogAnswers
{
public:
    struct Box {
        QString title;
        QString text;
    };

    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    // The next input dialog gets this text; nothing cancels it.
    void text(std::optional<QString> answer);
    // The next file dialog gets this path; an empty one cancels it.
    void file(const QString &path);
    // The next box is closed with this standard button.
    void box(QMessageBox::StandardButton button);
    // The next dialog is handed to answer, which closes it through its own
    // buttons.
    void dialog(std::function<void(QDialog &)> answer);
    // The next dialog is a set selection: item of "memType", value of
    // "number", then OK.
    void selection(int memTypeItem, quint64 number);
    // The next dialog is closed with the OK of its "buttonBox".
    void accept();
    // The next dialog is closed with the Cancel of its "buttonBox".
    void reject();

    QList<Box> boxes() const { return m_boxes; }
    QStringList boxTexts() const;
    // Titles of the input dialogs and captions of the file dialogs asked.
    QStringList textTitles() const { return m_textTitles; }
    QStringList fileCaptions() const { return m_fileCaptions; }
    QStringList fileFilters() const { return m_fileFilters; }
    int dialogCount() const { return m_dialogs; }
    void clear();

    // Clicks the standard button of the dialog's "buttonBox".
    static void click(QDialog &dialog, QDialogButtonBox::StandardButton button);

private:
    QQueue<std::optional<QString>> m_texts;
    QQueue<QString> m_files;
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<std::function<void(QDialog &)>> m_dialogAnswers;
    QList<Box> m_boxes;
    QStringList m_textTitles;
    QStringList m_fileCaptions;
    QStringList m_fileFilters;
    int m_dialogs = 0;
};

} // namespace test
} // namespace kov
