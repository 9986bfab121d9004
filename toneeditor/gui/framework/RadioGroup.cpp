#include "toneeditor/gui/framework/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kov {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(3, 3, 3, 3);
    m_layout->setSpacing(3);
}

void RadioGroup::append(QString text)
{
    auto *button = new QRadioButton(text, this);
    connect(button, &QRadioButton::toggled, this, &RadioGroup::onSelect);
    m_buttons.append(button);
    m_layout->addWidget(button);
    setMinimumSize(minimumSizeHint());
}

void RadioGroup::append(QStringList texts)
{
    for (const QString &t : texts)
        append(t);
}

QString RadioGroup::text(int index) const
{
    return invalid(index) ? QString() : m_buttons.at(index)->text();
}

int RadioGroup::indexOf(QString text) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->text() == text)
            return i;
    }
    return -1;
}

void RadioGroup::setCurrentIndex(int index)
{
    if (!invalid(index)) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // No button: an index past the buttons names none of them either. An
    // exclusive button refuses to be unchecked while it is the checked one,
    // so each is unchecked with its exclusiveness off.
    for (QRadioButton *b : qAsConst(m_buttons)) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void RadioGroup::setCurrentIndexByText(QString text)
{
    setCurrentIndex(indexOf(text));
}

int RadioGroup::currentIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

QString RadioGroup::currentIndexText() const
{
    const int i = currentIndex();
    return i < 0 ? QString() : m_buttons.at(i)->text();
}

void RadioGroup::clear()
{
    // The current button is compared by address only; keeping it until
    // onSelect reports the loss of the selection.
    const QList<QRadioButton *> old = m_buttons;
    m_buttons.clear();
    for (QRadioButton *b : old) {
        b->disconnect(this);
        delete b;
    }
    onSelect();
}

void RadioGroup::remove(int index)
{
    if (invalid(index))
        return;
    QRadioButton *b = m_buttons.takeAt(index);
    b->disconnect(this);
    delete b;
    onSelect();
}

void RadioGroup::remove(QString text)
{
    remove(indexOf(text));
}

void RadioGroup::remove(QStringList texts)
{
    for (const QString &t : texts)
        remove(t);
}

void RadioGroup::onSelect()
{
    // Runs for the button that unchecks and for the one that checks; only a
    // new current button is reported.
    const int index = currentIndex();
    QRadioButton *now = index < 0 ? nullptr : m_buttons.at(index);
    if (now != m_current) {
        Q_EMIT currentChanged(index);
        Q_EMIT currentChanged(currentIndexText());
    }
    m_current = now;
}

void RadioGroup::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const int step = delta < 0 ? 1 : -1;
    setCurrentIndex(std::min(currentIndex() + step, count() - 1));
    event->accept();
}

namespace ted {
namespace gui {

EditorPartsRadioGroup::EditorPartsRadioGroup(QWidget *parent)
    : RadioGroup(parent)
{
    connect(this, qOverload<QString>(&RadioGroup::currentChanged), this,
            &EditorPartsRadioGroup::emitPsDataChangeRequired);
}

void EditorPartsRadioGroup::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsRadioGroup::setValueFromString(QString text)
{
    // As a list box: a text that names no button is refused with the text
    // (the page then shows no button for it), an empty one shows none.
    const int index = indexOf(text);
    if (index < 0 && !text.isEmpty())
        throw text.trimmed();
    setCurrentIndex(index);
}

void EditorPartsRadioGroup::setValueWithForceSignal(QVariant value)
{
    const int before = currentIndex();
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt)
        setCurrentIndex(value.toInt());
    else if (type == QMetaType::QString)
        setCurrentIndexByText(value.toString());
    if (currentIndex() == before)
        Q_EMIT currentChanged(currentIndexText());
}

void EditorPartsRadioGroup::assignItemList(QStringList items)
{
    clear();
    append(items);
}

int EditorPartsRadioGroup::getValueDiff(QString from, QString to)
{
    const int a = indexOf(from);
    const int b = indexOf(to);
    return (a < 0 || b < 0) ? 0 : b - a;
}

QString EditorPartsRadioGroup::addDiffValue(QString value, int diff)
{
    const int p = indexOf(value);
    if (p < 0)
        return value;
    return text(int(qBound<qint64>(0, qint64(p) + diff, qint64(count()) - 1)));
}

} // namespace gui
} // namespace ted
} // namespace kov
