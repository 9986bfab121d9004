/*
 * Lets a slider send its movements at once while undo sees a whole drag as one change. A press
 * copies the set's values for the slider and its synced and linked group into startValue;
 * valueChanged emits during the drag, while checkUndoBufferAppendable() refuses recording as long
 * as the slider is down. The release emits the final value again, and previousValueForUndo() hands
 * out the start value for it. If nothing differs, or endPress() ended the press earlier, the
 * release just has the editor close the drag. Start values are cleared last, so that a later edit
 * cannot pick them up.
 */
#include "toneeditor/gui/framework/EditorPartsSlider.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <utility>

namespace kov {
namespace ted {
namespace gui {

// ---------------------------------------------------------------- slider mixin

EditorPartsSliderMixin::~EditorPartsSliderMixin() = default;

EditorPartsMixin *EditorPartsSliderMixin::control()
{
    // A cross cast, asked for by every undo record that holds the control:
    // made once.
    if (!m_control)
        m_control = dynamic_cast<EditorPartsMixin *>(this);
    return m_control;
}

bool EditorPartsSliderMixin::isHeld(EditorPartsMixin *c)
{
    // A control that is no QAbstractSlider counts as not held.
    auto *slider = c ? qobject_cast<QAbstractSlider *>(c->asWidget()) : nullptr;
    return slider && slider->isSliderDown();
}

// Reads the set and not the widget, as the start values do, so the two can be compared. c must not
// be null.
QString EditorPartsSliderMixin::valueIn(EditorPartsMixin *c)
{
    data::PsDataContainer *set = c->ownerEditor ? c->ownerEditor->psData() : nullptr;
    return set ? set->getData(c->makePsDataKey(set)) : QString();
}

void EditorPartsSliderMixin::updateSliderStartValue()
{
    if (EditorPartsMixin *c = control())
        startValue = valueIn(c);
}

void EditorPartsSliderMixin::updateSynchronizedSlidersStartValue()
{
    EditorPartsMixin *c = control();
    if (!c || !c->ownerEditor)
        return;
    data::PsDataContainer *set = c->ownerEditor->psData();
    const QSet<EditorPartsMixin *> group = c->ownerEditor->getSyncedAndLinkedPartsSet(c);
    for (EditorPartsMixin *other : group) {
        // Group members without a slider mixin are passed over; without a set the start values
        // stay as they were.
        if (auto *m = dynamic_cast<EditorPartsSliderMixin *>(other); m && set)
            m->startValue = set->getData(other->makePsDataKey(set));
    }
}

void EditorPartsSliderMixin::endSliderPress()
{
    // Cleared before the early return, so a slider without an owner editor loses its start value
    // too.
    startValue.clear();
    EditorPartsMixin *c = control();
    if (!c || !c->ownerEditor)
        return;
    for (EditorPartsMixin *other : c->ownerEditor->getSyncedAndLinkedParts(c)) {
        if (auto *m = dynamic_cast<EditorPartsSliderMixin *>(other))
            m->startValue.clear();
    }
}

bool EditorPartsSliderMixin::isChangedFromStartValue()
{
    EditorPartsMixin *c = control();
    if (!c)
        return true;
    QSet<EditorPartsMixin *> group;
    if (c->ownerEditor)
        group = c->ownerEditor->getSyncedAndLinkedPartsSet(c);
    // The slider itself must count even without an owner editor; if the group already holds it,
    // the insert changes nothing.
    group.insert(c);
    for (EditorPartsMixin *other : qAsConst(group)) {
        auto *m = dynamic_cast<EditorPartsSliderMixin *>(other);
        // One differing member is enough. A drag from 64 to 70 and back to 64 counts as no change,
        // provided the rest of the group is back as well.
        if (m && valueIn(other) != m->startValue)
            return true;
    }
    return false;
}

bool EditorPartsSliderMixin::checkUndoBufferAppendable()
{
    EditorPartsMixin *c = control();
    if (!c)
        return false;
    // Qt clears the down state before it emits sliderReleased, so the emission made on release
    // passes this check while those during the drag do not.
    if (isHeld(c))
        return false;
    if (!c->ownerEditor)
        return true;
    // Every undo record asks this of each slider it holds: the group is
    // walked as a list, without building a set of it.
    for (EditorPartsMixin *other : c->ownerEditor->getSyncedAndLinkedParts(c)) {
        if (isHeld(other))
            return false;
    }
    for (EditorPartsMixin *other : qAsConst(furtherSliders)) {
        if (isHeld(other))
            return false;
    }
    return true;
}

// The base getPreviousPsValue() is called by its qualified name, because the slider's override
// leads back here and would recurse.
QString EditorPartsSliderMixin::previousValueForUndo()
{
    EditorPartsMixin *c = control();
    if (!c)
        return QString();
    // Without a start value the answer is the set's value whether or not
    // recording is allowed, so the check (a walk over the control's group)
    // is left out.
    if (startValue.isEmpty() || !c->undoBufferAppendable())
        return c->EditorPartsMixin::getPreviousPsValue();
    // Moved out so that it serves one record: after a drag from 64 to 80 the first call gives
    // "64", and a second one falls back to the set's value.
    return std::exchange(startValue, QString());
}

// ---------------------------------------------------------------- slider

EditorPartsSlider::EditorPartsSlider(QWidget *parent)
    : QSlider(parent)
{
    connectSelf();
}

EditorPartsSlider::EditorPartsSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    connectSelf();
}

void EditorPartsSlider::connectSelf()
{
    // A setValue() from code takes this path too, so a value changed that way is also announced as
    // an edit.
    connect(this, &QSlider::valueChanged, this, qOverload<int>(&EditorPartsSlider::emitPsDataChangeRequired));
    connect(this, &QSlider::sliderPressed, this, &EditorPartsSlider::onSliderPressed);
    connect(this, &QSlider::sliderReleased, this, &EditorPartsSlider::onSliderReleased);
}

void EditorPartsSlider::setValueFromString(QString text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // Text that is no decimal integer counts as 0, which setValue() then clamps to the range.
    setValue(ok ? v : 0);
}

void EditorPartsSlider::setValueWithForceSignal(QVariant value)
{
    setSliderValueWithForceSignal(this, value);
}

QString EditorPartsSlider::textShownFor(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // Follows the rule of setValueFromString() without moving the slider, so the two must stay in
    // step. In a range of 10 to 127, "abc" gives "10" and "200" gives "127".
    return QString::number(qBound(minimum(), ok ? v : 0, maximum()));
}

QString EditorPartsSlider::getWidgetValueAsString()
{
    return QString::number(value());
}

void EditorPartsSlider::setupByPsAttribute(const ParameterAttrib &row)
{
    setupSliderRange(this, row);
    m_displayOffset = int(row.displayOffset);
}

int EditorPartsSlider::getValueDiff(QString from, QString to)
{
    return getValueDiffForSlider(from, to);
}

QString EditorPartsSlider::addDiffValue(QString value, int diff)
{
    return addDiffValueForSlider(value, diff, minimum(), maximum());
}

bool EditorPartsSlider::undoBufferAppendable()
{
    return checkUndoBufferAppendable();
}

void EditorPartsSlider::endPress()
{
    // Remembered for the release still to come, which then emits nothing.
    if (isSliderDown())
        pressEnded = true;
    // Every control of a page is asked: only a press holds start values.
    if (isSliderDown() || !startValue.isEmpty())
        endSliderPress();
}

QString EditorPartsSlider::getPreviousPsValue()
{
    return previousValueForUndo();
}

void EditorPartsSlider::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsSlider::emitPsDataChangeRequired(int value)
{
    showValueToolTip(value);
    emitPsDataChangeRequired(QString::number(value));
}

void EditorPartsSlider::onSliderPressed()
{
    // A flag left over from an earlier press would silence the release of this one.
    pressEnded = false;
    updateSliderStartValue();
    updateSynchronizedSlidersStartValue();
}

void EditorPartsSlider::onSliderReleased()
{
    // A press ended before the release wrote what it moved then; what it
    // moved since is held, and the control may show a value of another set
    // that it never wrote.
    if (std::exchange(pressEnded, false) || !isChangedFromStartValue()) {
        // No value goes out on this path, so the editor has to be told directly that the drag is
        // over.
        if (ownerEditor)
            ownerEditor->closeHeldDrag();
    } else {
        // The value may have gone out during the drag, but with the slider down; this emission can
        // be recorded, with startValue as the old value.
        emitPsDataChangeRequired(value());
    }
    // Must follow the emission, since recording it needs the start values.
    endSliderPress();
}

void EditorPartsSlider::showValueToolTip(int value)
{
    if (!isVisible())
        return;
    const QPoint cursor = QCursor::pos();
    // A slider moved by code while the pointer is elsewhere shows the tip at its own top left
    // corner.
    const QPoint at = rect().contains(mapFromGlobal(cursor)) ? cursor : mapToGlobal(QPoint(0, 0));
    QToolTip::showText(at, toolTipText(value), this);
}

void EditorPartsSlider::mouseMoveEvent(QMouseEvent *event)
{
    QSlider::mouseMoveEvent(event);
    // Called even when the value stays and valueChanged is silent, so the tip follows the pointer.
    showValueToolTip(value());
}

void EditorPartsSlider::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) {
        QSlider::wheelEvent(event);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    // One unit per event, whatever its size: deltas of 120 and 240 both add 1. At the end of the
    // range nothing changes, yet the event is accepted and does not go on to a parent.
    setValue(value() + (delta > 0 ? 1 : -1));
    event->accept();
}

} // namespace gui
} // namespace ted
} // namespace kov
