#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace Ui {
class SimpleFader;
}

namespace kov {
namespace ted {
namespace gui {

class SimpleFaderLineEdit;
class MouseTracker;

// A bound control for an unsigned number of up to 64 bits: a line edit that
// shows value - display offset (decimal or upper-case hexadecimal) and a
// drag strip. Every set emits the value in decimal, changed or not; a drag
// emits at most once per emission interval and the last value from a
// trailing timer, or at the release of the strip, which ends the drag.
// While the strip is held the control refuses undo recording, so that
// every write made meanwhile (the drag's, a wheel notch's, a key's in the
// field) becomes one undo step at the release.
class SimpleFader : public QWidget, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit SimpleFader(QWidget *parent = nullptr);
    ~SimpleFader() override;

    quint64 setValue(quint64 value);
    void setMinimum(quint64 minimum);
    void setMaximum(quint64 maximum);
    void setMinMax(quint64 minimum, quint64 maximum);
    void setMoveRange(quint64 range);
    void updateMoveRange();
    static quint64 fixOverflow(quint64 value, int step);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<SimpleFader *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;
    bool undoBufferAppendable() override;
    bool restatesHeldValue() const override { return m_restating; }
    void endPress() override;

    SimpleFaderLineEdit *lineEdit() const;
    MouseTracker *tracker() const;
    QTimer *trailingTimer() { return &m_timer; }
    // Milliseconds of a monotonic clock; tests drive the throttle with
    // their own. Null restores the real one.
    void setClock(std::function<qint64()> clock);

    // Fields the pages set or read directly.
    quint64 m_maximum = 100;
    quint64 m_minimum = 0;
    quint64 m_value = 0;
    quint64 m_defaultValue = 0;
    quint64 m_displayOffset = 0;
    int m_dragStep = 1;
    int m_emitInterval = 100;
    int m_wheelStep = 1;
    int m_keyStep = 1;
    int m_displayRadix = 0; // 0 decimal, 1 hexadecimal
    quint64 m_moveRange = 256;

Q_SIGNALS:
    void valueChanged(quint64 value);
    void valueChanged(QString value);
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void setValueByDrag(int dx);
    void setValueByLineEdit();
    void setValueByLineEditKeyEvent(int key);
    void changeLineEditTextColor();
    void resetLineEditTextColor();
    void timerSlot();
    void emitPsDataChangeRequired(QString value) override;
    // The strip released: what the press changed becomes one undo step.
    void endDrag();

protected:
    void wheelEvent(QWheelEvent *event) override;

    virtual qint64 getDispValue_for_setValueInternal(quint64 value);
    virtual quint64 getDispValue_for_setValueByLineEdit(qint64 typed);
    virtual void emitValueChanged(quint64 value);

    // Sets without emitting; the clamped value.
    quint64 setValueInternal(quint64 value);
    // The field's text for a value.
    QString shownText(quint64 value);
    void setLineEditTextColor(const QColor &color);
    void setAndEmit(quint64 value);
    void setValueUsingTimer(quint64 value);
    qint64 now() const;

    Ui::SimpleFader *ui;
    QTimer m_timer;
    qint64 m_lastEmission = 0;
    quint64 m_pendingValue = 0;
    QColor m_normalTextColor;
    std::function<qint64()> m_clock;
    // Set while a text that names no new value is answered.
    bool m_restating = false;
};

// The fader of the long DSP parameters: 20-bit values shown, typed, emitted
// and read from the set as (position + offset) mod 2^20, while range,
// value and default stay in the offset domain.
class DspLongParameterFader : public SimpleFader
{
    Q_OBJECT
public:
    explicit DspLongParameterFader(QWidget *parent = nullptr);

    void setValueOffset(quint64 offset);
    quint64 valueOffset() const { return m_valueOffset; }

    void setValueFromString(QString text) override;
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

    static constexpr quint64 kMask = 0xFFFFF;

protected:
    qint64 getDispValue_for_setValueInternal(quint64 value) override;
    quint64 getDispValue_for_setValueByLineEdit(qint64 typed) override;
    void emitValueChanged(quint64 value) override;

private:
    // A parameter value as the fader's position, and back.
    quint64 toPosition(quint64 parameter) const { return (parameter + m_valueOffset) & kMask; }
    quint64 toParameter(quint64 position) const { return (position + m_valueOffset) & kMask; }

    quint64 m_valueOffset = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
