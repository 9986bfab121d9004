/*
 * Shows a run of character codes as one text and writes an edit back one element at a time. Typing
 * only marks the field as edited; the end of editing formats the text, compares it with the bound
 * text and delivers it if it differs. deliver() keeps the old text for undo, then emits one
 * decimal code per element while moving PSINDEX, so that a listener reading the binding finds the
 * element meant. setupByPsAttribute() has to run first, since its element count sets the length of
 * these walks.
 */
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <optional>

namespace kov {
namespace ted {
namespace gui {

namespace {

const char kPsIndex[] = "PSINDEX";

// Restores "PSINDEX" however the walk over the elements ends.
class IndexKeeper
{
public:
    // A widget without the property yields an invalid QVariant, and setting that back removes the
    // property again.
    explicit IndexKeeper(QWidget *w) : m_widget(w), m_saved(w->property(kPsIndex)) {}
    ~IndexKeeper() { m_widget->setProperty(kPsIndex, m_saved); }
    void set(quint32 i) { m_widget->setProperty(kPsIndex, int(i)); }

private:
    QWidget *m_widget;
    QVariant m_saved;
};

} // namespace

EditorPartsLineEdit::EditorPartsLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited reports typing but not setText(), so text put in by code does not set m_edited.
    connect(this, &QLineEdit::textEdited, this, &EditorPartsLineEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &EditorPartsLineEdit::onEditingFinished);
}

QString EditorPartsLineEdit::formatText(QString text)
{
    return text.trimmed().left(int(m_charCount));
}

QString EditorPartsLineEdit::padded(const QString &text) const
{
    // Four blanks are added per turn, so the result may overshoot: "Bass" with a count of 10 grows
    // to 8, then 12 characters. Callers index only below m_charCount.
    QString t = text;
    while (quint32(t.size()) < m_charCount)
        t += QStringLiteral("    ");
    return t;
}

void EditorPartsLineEdit::onTextEdited(QString)
{
    m_edited = true;
}

void EditorPartsLineEdit::onEditingFinished()
{
    setText(formatText(text()));
    emitPsDataChangeRequired();
}

void EditorPartsLineEdit::editTextFromExternal(QString text)
{
    // What the field shows may be cut to its length; the edit is the text.
    const QString whole = formatText(text);
    setValueFromString(whole);
    // Drops a typed edit still pending, which this text replaces.
    m_edited = false;
    deliver(whole);
}

QString EditorPartsLineEdit::boundText()
{
    const data::PsDataContainer *set = ownerEditor ? ownerEditor->psData() : nullptr;
    return set && isBound() ? formatText(getPsData(set)) : QString();
}

void EditorPartsLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setText(formatText(text()));
}

void EditorPartsLineEdit::focusOutEvent(QFocusEvent *event)
{
    setText(formatText(text()));
    QLineEdit::focusOutEvent(event);
}

void EditorPartsLineEdit::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsLineEdit::emitPsDataChangeRequired()
{
    if (!m_edited)
        return;
    // Cleared before the delivery: Return and the later loss of focus both emit editingFinished,
    // and the second must find nothing to send.
    m_edited = false;
    const QString typed = formatText(text());
    // Committing the text the field showed (a letter deleted and typed
    // again) is no edit. A field shorter than the set's text shows its
    // first characters only: writing them would cut the text.
    const data::PsDataContainer *set = ownerEditor ? ownerEditor->psData() : nullptr;
    // The cut can leave a blank at the end, hence the outer formatText(): "Slow Pad" in a field of
    // 5 shows "Slow ", and both sides compare as "Slow".
    if (set && isBound() && typed == formatText(boundText().left(maxLength())))
        return;
    deliver(typed);
}

void EditorPartsLineEdit::deliver(const QString &text)
{
    const QString t = padded(text);
    // The characters are written one by one; the name is one undo step.
    std::optional<EditorWidgetBase::UndoStep> step;
    if (ownerEditor)
        step.emplace(ownerEditor);
    // Declared after step and so destroyed before it: PSINDEX is restored when the undo step
    // closes.
    IndexKeeper index(this);
    // Read before the first emission, after which the set may already hold new characters.
    m_previousText = getPsData(ownerEditor ? ownerEditor->psData() : nullptr);
    for (quint32 i = 0; i < m_charCount; ++i) {
        index.set(i);
        // With a count of 4, undoable() answers false for elements 0 to 2 and true for 3.
        m_emittingLastChar = i + 1 == m_charCount;
        emitPsDataChangeRequired(QString::number(t.at(int(i)).unicode()));
    }
    m_emittingLastChar = false;
}

void EditorPartsLineEdit::setValueFromString(QString text)
{
    setText(formatText(text));
}

void EditorPartsLineEdit::setValueWithForceSignal(QVariant value)
{
    if (value.typeId() == QMetaType::QString)
        editTextFromExternal(value.toString());
}

void EditorPartsLineEdit::assignItemList(QStringList) {}

QString EditorPartsLineEdit::getWidgetValueAsString()
{
    return formatText(text());
}

void EditorPartsLineEdit::setupByPsAttribute(const ParameterAttrib &row)
{
    m_charCount = row.elementCount;
}

int EditorPartsLineEdit::getValueDiff(QString, QString)
{
    return 0;
}

QString EditorPartsLineEdit::addDiffValue(QString value, int)
{
    return value;
}

bool EditorPartsLineEdit::defaultable()
{
    return false;
}

QString EditorPartsLineEdit::getPsData(const data::PsDataContainer *set)
{
    if (!set || !isBound())
        return QString();
    QString text;
    IndexKeeper index(this);
    for (quint32 i = 0; i < m_charCount; ++i) {
        // Setting the property makes the cached binding stale, so the base getPsData() below
        // builds the key of element i.
        index.set(i);
        const unsigned int code = EditorPartsMixin::getPsData(set).toUInt();
        text += QChar(char16_t(code & 0xFF));
    }
    return text;
}

void EditorPartsLineEdit::setValueToPsData(data::PsDataContainer *set, QString text)
{
    if (!set || !isBound())
        return;
    const QString t = padded(text);
    const unsigned int id = psId();
    // Unlike deliver(), this loop passes the index itself, so PSINDEX stays put and the control
    // emits nothing.
    const QVector<unsigned short> block = getPsBlock();
    for (quint32 i = 0; i < m_charCount; ++i)
        set->setData(unsigned(t.at(int(i)).unicode()), id, block, i, true);
}

QString EditorPartsLineEdit::getPreviousPsValue()
{
    return m_previousText;
}

QString EditorPartsLineEdit::undoKey(const data::PsDataContainer *set) const
{
    return set ? set->getKey(psId(), getPsBlock(), 0) : QString();
}

bool EditorPartsLineEdit::undoable() const
{
    return m_emittingLastChar;
}

// ---------------------------------------------------------------- DataNameLineEdit

DataNameLineEdit::DataNameLineEdit(QWidget *parent)
    : EditorPartsLineEdit(parent)
{
}

QString DataNameLineEdit::toAvailableDataName(const QString &text)
{
    QString name = text;
    for (QChar &c : name) {
        if (c.unicode() == 0)
            c = QLatin1Char(' ');
        else if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            c = QLatin1Char('_');
    }
    return name;
}

QString DataNameLineEdit::formatText(QString text)
{
    // Replacing comes first so that NULs at the end are trimmed as blanks: "Pad" followed by two
    // NULs gives "Pad".
    return EditorPartsLineEdit::formatText(toAvailableDataName(text));
}

} // namespace gui
} // namespace ted
} // namespace kov
