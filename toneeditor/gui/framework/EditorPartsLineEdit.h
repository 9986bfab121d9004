#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QLineEdit>

namespace kov {
namespace ted {
namespace gui {

// A text parameter stored as one character code per element. One control
// covers all elements although its binding names one: it reads them as one
// text and, on a delivered edit, emits one change per character (moving
// "PSINDEX" as it goes), so that the editor stores and sends each element
// while undo records the whole text once, at the last character.
class EditorPartsLineEdit : public QLineEdit, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsLineEdit(QWidget *parent = nullptr);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsLineEdit *>(this); }
    void assignItemList(QStringList items) override;
    QString getWidgetValueAsString() override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;
    bool defaultable() override;
    QString getPsData(const data::PsDataContainer *set) override;
    void setValueToPsData(data::PsDataContainer *set, QString text) override;
    QString getPreviousPsValue() override;
    bool undoable() const override;
    // The whole text is one value written from element 0, whichever element
    // the walk over the characters had reached when the record was made.
    QString undoKey(const data::PsDataContainer *set) const override;

    // The text as the control accepts it: trimmed and cut to the length.
    virtual QString formatText(QString text);
    // The whole text the owner editor's set holds, as the control accepts
    // it: every character, also those past what a shorter field shows.
    // Empty without a set.
    QString boundText();

    // An edit made by code: it writes the whole text given, even where the
    // field is too short to show all of it.
    void editTextFromExternal(QString text);
    quint32 charCount() const { return m_charCount; }

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    void emitPsDataChangeRequired();
    void onTextEdited(QString text);
    void onEditingFinished();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString padded(const QString &text) const;
    // Writes the text into the set, character by character, as one edit.
    void deliver(const QString &text);

    quint32 m_charCount = 1;
    bool m_edited = false;
    bool m_emittingLastChar = false;
    QString m_previousText;
};

// The data-name field: anything outside printable ASCII becomes "_" (a NUL
// a space) before the line edit's own rule.
class DataNameLineEdit : public EditorPartsLineEdit
{
    Q_OBJECT
public:
    explicit DataNameLineEdit(QWidget *parent = nullptr);
    QString formatText(QString text) override;

    static QString toAvailableDataName(const QString &text);
};

} // namespace gui
} // namespace ted
} // namespace kov
