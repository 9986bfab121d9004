#include "toneeditor/gui/framework/SimpleFader.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include "ui_SimpleFader.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <limits>
#include <utility>

namespace kov {
namespace ted {
namespace gui {

// ---------------------------------------------------------------- parts

void SimpleFaderLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    event->accept();
    Q_EMIT keyPressed(event->key());
}

void MouseTracker::mousePressEvent(QMouseEvent *event)
{
    m_lastX = int(event->position().x());
    m_pressed = true;
    setFrameShadow(QFrame::Sunken);
    event->accept();
}

void MouseTracker::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = std::exchange(m_pressed, false);
    setFrameShadow(QFrame::Raised);
    event->accept();
    if (wasPressed)
        Q_EMIT released();
}

void MouseTracker::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        const int x = int(event->position().x());
        Q_EMIT tracking(x - m_lastX);
        m_lastX = x;
    }
    event->accept();
}

// ---------------------------------------------------------------- fader

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

SimpleFader::SimpleFader(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SimpleFader)
{
    ui->setupUi(this);
    ui->lineEdit->setMinimumWidth(36);
    m_normalTextColor = ui->lineEdit->palette().color(QPalette::Text);
    m_timer.setSingleShot(true);
    m_timer.setInterval(2 * m_emitInterval);
    connect(ui->tracker, &MouseTracker::tracking, this, &SimpleFader::setValueByDrag);
    connect(ui->tracker, &MouseTracker::released, this, &SimpleFader::endDrag);
    connect(ui->lineEdit, &QLineEdit::textEdited, this, &SimpleFader::changeLineEditTextColor);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &SimpleFader::setValueByLineEdit);
    connect(ui->lineEdit, &SimpleFaderLineEdit::keyPressed, this, &SimpleFader::setValueByLineEditKeyEvent);
    connect(this, qOverload<QString>(&SimpleFader::valueChanged), this, &SimpleFader::emitPsDataChangeRequired);
    connect(&m_timer, &QTimer::timeout, this, &SimpleFader::timerSlot);
    m_lastEmission = now();
    setValueInternal(m_value);
}

SimpleFader::~SimpleFader()
{
    delete ui;
}

SimpleFaderLineEdit *SimpleFader::lineEdit() const
{
    return ui->lineEdit;
}

MouseTracker *SimpleFader::tracker() const
{
    return ui->tracker;
}

void SimpleFader::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    m_lastEmission = now();
}

qint64 SimpleFader::now() const
{
    return m_clock ? m_clock() : monotonicMs();
}

qint64 SimpleFader::getDispValue_for_setValueInternal(quint64 value)
{
    return qint64(value - m_displayOffset);
}

quint64 SimpleFader::getDispValue_for_setValueByLineEdit(qint64 typed)
{
    // A sum below zero counts as 0, and so ends at the minimum; one past
    // the top of 64 bits counts as the top, and so ends at the maximum.
    if (typed < 0 && quint64(-(typed + 1)) + 1 > m_displayOffset)
        return 0;
    if (typed > 0 && quint64(typed) > std::numeric_limits<quint64>::max() - m_displayOffset)
        return std::numeric_limits<quint64>::max();
    return quint64(typed) + m_displayOffset;
}

QString SimpleFader::shownText(quint64 value)
{
    return QString::number(getDispValue_for_setValueInternal(value), m_displayRadix == 1 ? 16 : 10).toUpper();
}

quint64 SimpleFader::setValueInternal(quint64 value)
{
    value = std::min(value, m_maximum);
    value = std::max(value, m_minimum);
    m_value = value;
    const QString text = shownText(value);
    // A text set is laid out anew even when it is the one shown.
    if (ui->lineEdit->text() != text)
        ui->lineEdit->setText(text);
    return value;
}

void SimpleFader::emitValueChanged(quint64 value)
{
    resetLineEditTextColor();
    Q_EMIT valueChanged(value);
    Q_EMIT valueChanged(QString::number(value));
    m_pendingValue = value;
}

void SimpleFader::setAndEmit(quint64 value)
{
    m_pendingValue = setValueInternal(value);
    emitValueChanged(m_value);
}

quint64 SimpleFader::setValue(quint64 value)
{
    setAndEmit(value);
    return m_value;
}

void SimpleFader::setValueUsingTimer(quint64 value)
{
    m_pendingValue = setValueInternal(value);
    const qint64 t = now();
    if (t - m_lastEmission > m_emitInterval) {
        m_lastEmission = t;
        m_timer.stop();
        emitValueChanged(m_value);
    } else {
        m_timer.start(2 * m_emitInterval);
    }
}

void SimpleFader::timerSlot()
{
    emitValueChanged(m_pendingValue);
}

bool SimpleFader::undoBufferAppendable()
{
    // While the strip is held, what the drag has sent so far waits for the
    // release: the whole drag is one undo step.
    return !ui->tracker->isPressed();
}

void SimpleFader::endDrag()
{
    // The release ends the press, and with it the user's edit: a position
    // still waiting for the trailing pause goes out now and closes the
    // press's one undo step; else what the press wrote (a drag, a wheel
    // notch or a key over the held strip) becomes that step, and a press
    // that left every key as it found it leaves none.
    if (m_timer.isActive()) {
        m_timer.stop();
        emitValueChanged(m_pendingValue);
    } else if (ownerEditor) {
        ownerEditor->closeHeldDrag();
    }
}

void SimpleFader::endPress()
{
    // A position still waiting for the trailing pause is dropped: the page
    // may be about to show another set, and what the drag sent so far is
    // its step. The release then has nothing to send.
    m_timer.stop();
}

void SimpleFader::setMinimum(quint64 minimum)
{
    if (minimum > m_maximum)
        return;
    m_minimum = minimum;
    if (m_value < minimum)
        setAndEmit(minimum);
}

void SimpleFader::setMaximum(quint64 maximum)
{
    if (maximum < m_minimum)
        return;
    m_maximum = maximum;
    if (m_value > maximum)
        setAndEmit(maximum);
}

void SimpleFader::setMinMax(quint64 minimum, quint64 maximum)
{
    if (maximum < minimum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    setAndEmit(m_value);
}

void SimpleFader::setMoveRange(quint64 range)
{
    m_moveRange = range;
    updateMoveRange();
}

void SimpleFader::updateMoveRange()
{
    const double step = m_moveRange ? double(m_maximum - m_minimum) / double(m_moveRange) : 1.0;
    const double bounded = std::min(step, double(std::numeric_limits<int>::max()));
    // A range narrower than the move range would give a step of 0 and a
    // strip that no longer moves the value.
    m_dragStep = std::max(1, int(bounded));
}

quint64 SimpleFader::fixOverflow(quint64 value, int step)
{
    if (step < 0) {
        const quint64 down = quint64(-(qint64(step)));
        return down > value ? 0 : value - down;
    }
    const quint64 up = quint64(step);
    return up > std::numeric_limits<quint64>::max() - value ? std::numeric_limits<quint64>::max() : value + up;
}

void SimpleFader::setValueByDrag(int dx)
{
    const qint64 step = qint64(dx) * m_dragStep;
    const int s = int(qBound<qint64>(qint64(std::numeric_limits<int>::min()), step, qint64(std::numeric_limits<int>::max())));
    setValueUsingTimer(fixOverflow(m_value, s));
}

void SimpleFader::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    setAndEmit(fixOverflow(m_value, delta >= 0 ? m_wheelStep : -m_wheelStep));
    event->accept();
}

void SimpleFader::setValueByLineEditKeyEvent(int key)
{
    if (key == Qt::Key_Up)
        setAndEmit(fixOverflow(m_value, m_keyStep));
    else if (key == Qt::Key_Down)
        setAndEmit(fixOverflow(m_value, -m_keyStep));
}

void SimpleFader::setValueByLineEdit()
{
    bool ok = false;
    const QString text = ui->lineEdit->text();
    const qint64 typed = text.toLongLong(&ok, m_displayRadix == 1 ? 16 : 10);
    // A number other than the field's own text for its value is the user's
    // value.
    if (ok && (text != shownText(m_value) || getDispValue_for_setValueByLineEdit(typed) != m_value)) {
        setAndEmit(getDispValue_for_setValueByLineEdit(typed));
        return;
    }
    // Text that is no number, or the field's own, restores the field and
    // announces the value again, as the value its row already holds: bound
    // or not, whatever the announcement reaches writes no row.
    const bool restating = std::exchange(m_restating, true);
    {
        const data::PsDataContainer::WritesHeld nothingNew;
        setAndEmit(m_value);
    }
    m_restating = restating;
}

void SimpleFader::changeLineEditTextColor()
{
    setLineEditTextColor(QColor(255, 0, 0, 255));
}

void SimpleFader::resetLineEditTextColor()
{
    setLineEditTextColor(m_normalTextColor);
}

void SimpleFader::setLineEditTextColor(const QColor &color)
{
    // Every emission resets the colour, and a palette set again is resolved
    // against the style's though nothing changes: only a new colour is set.
    QLineEdit *edit = ui->lineEdit;
    QPalette p = edit->palette();
    const QBrush brush(color);
    bool set = edit->testAttribute(Qt::WA_SetPalette);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        set = set && p.isBrushSet(group, QPalette::Text) && p.brush(group, QPalette::Text) == brush;
    if (set)
        return;
    p.setColor(QPalette::All, QPalette::Text, color);
    edit->setPalette(p);
}

void SimpleFader::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void SimpleFader::setValueFromString(QString text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    // A negative text comes only from damaged data: it reads as the
    // minimum rather than wrapping to the top of the range.
    if (!ok)
        setAndEmit(m_defaultValue);
    else
        setAndEmit(v < 0 ? m_minimum : quint64(v));
}

void SimpleFader::setValueWithForceSignal(QVariant value)
{
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt) {
        setAndEmit(quint64(value.toUInt()));
    } else if (type == QMetaType::QString) {
        setValueFromString(value.toString());
    } else {
        emitValueChanged(m_value);
    }
}

QString SimpleFader::textShownFor(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    const quint64 value = !ok ? m_defaultValue : v < 0 ? m_minimum : quint64(v);
    return QString::number(std::max(std::min(value, m_maximum), m_minimum));
}

QString SimpleFader::getWidgetValueAsString()
{
    return QString::number(m_value);
}

void SimpleFader::setupByPsAttribute(const ParameterAttrib &row)
{
    if (row.maximum >= row.minimum) {
        m_minimum = row.minimum;
        m_maximum = row.maximum;
        setAndEmit(m_value);
    }
    m_displayOffset = row.displayOffset;
    setAndEmit(row.defaultValue);
    m_defaultValue = row.defaultValue;
}

int SimpleFader::getValueDiff(QString from, QString to)
{
    return getValueDiffForSlider(from, to);
}

QString SimpleFader::addDiffValue(QString value, int diff)
{
    const int lo = int(std::min<quint64>(m_minimum, quint64(std::numeric_limits<int>::max())));
    const int hi = int(std::min<quint64>(m_maximum, quint64(std::numeric_limits<int>::max())));
    return addDiffValueForSlider(value, diff, lo, hi);
}

// ---------------------------------------------------------------- long DSP fader

DspLongParameterFader::DspLongParameterFader(QWidget *parent)
    : SimpleFader(parent)
{
}

void DspLongParameterFader::setValueOffset(quint64 offset)
{
    m_valueOffset = offset;
    m_displayOffset = offset;
}

qint64 DspLongParameterFader::getDispValue_for_setValueInternal(quint64 value)
{
    return qint64(toParameter(value));
}

quint64 DspLongParameterFader::getDispValue_for_setValueByLineEdit(qint64 typed)
{
    return toPosition(quint64(typed));
}

void DspLongParameterFader::emitValueChanged(quint64 value)
{
    // The page receives the 20-bit parameter value; the pending value stays
    // a position.
    SimpleFader::emitValueChanged(toParameter(value));
    m_pendingValue = value;
}

void DspLongParameterFader::setValueFromString(QString text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok || v < 0)
        setAndEmit(toPosition(m_defaultValue));
    else
        setAndEmit(toPosition(quint64(v)));
}

QString DspLongParameterFader::textShownFor(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    const quint64 position = toPosition(!ok || v < 0 ? m_defaultValue : quint64(v));
    return QString::number(toParameter(std::max(std::min(position, m_maximum), m_minimum)));
}

QString DspLongParameterFader::getWidgetValueAsString()
{
    return QString::number(toParameter(m_value));
}

int DspLongParameterFader::getValueDiff(QString from, QString to)
{
    bool okA = false;
    bool okB = false;
    const qint64 a = from.toLongLong(&okA, 10);
    const qint64 b = to.toLongLong(&okB, 10);
    if (!okA || !okB || a < 0 || b < 0)
        return 0;
    return int(qint64(toPosition(quint64(b))) - qint64(toPosition(quint64(a))));
}

QString DspLongParameterFader::addDiffValue(QString value, int diff)
{
    bool ok = false;
    const qint64 v = value.toLongLong(&ok, 10);
    if (!ok || v < 0)
        return value;
    const qint64 position = qint64(toPosition(quint64(v))) + diff;
    const qint64 clamped = qBound(qint64(m_minimum), position, qint64(std::min<quint64>(m_maximum, kMask)));
    return QString::number(toParameter(quint64(clamped)));
}

} // namespace gui
} // namespace ted
} // namespace kov
