#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QList>
#include <QSlider>
#include <QString>

namespace kov {
namespace ted {
namespace gui {

// Third base of the slider and the standard dial: a whole drag becomes one
// undo record. It remembers each held control's value when the drag starts
// and tells the undo history not to record while the control, or any
// control synced or linked with it, is held down.
class EditorPartsSliderMixin
{
public:
    EditorPartsSliderMixin() = default;
    virtual ~EditorPartsSliderMixin();
    virtual void dummy() {}

    void updateSliderStartValue();
    void updateSynchronizedSlidersStartValue();
    // Drops the start values a press took, of this control and of its
    // group, once the release has written what it moved: a press that moved
    // nothing would leave them to stand for the next edit's old values.
    void endSliderPress();
    bool isChangedFromStartValue();
    bool checkUndoBufferAppendable();
    // The start value, handed out once when recording is allowed; else the
    // value the set holds now.
    QString previousValueForUndo();

    QString startValue;
    // The press was ended while held (endPress): the release writes
    // nothing more.
    bool pressEnded = false;
    QList<EditorPartsMixin *> furtherSliders;

private:
    EditorPartsMixin *control();
    static bool isHeld(EditorPartsMixin *control);
    static QString valueIn(EditorPartsMixin *control);

    EditorPartsMixin *m_control = nullptr;
};

// A QSlider bound to a numeric parameter; its tooltip shows value - display
// offset while it moves; one wheel notch is one step.
class EditorPartsSlider : public QSlider, public EditorPartsMixin, public EditorPartsSliderMixin
{
    Q_OBJECT
public:
    explicit EditorPartsSlider(QWidget *parent = nullptr);
    explicit EditorPartsSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsSlider *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;
    // A QAbstractSlider's range is int: the 32-bit rows go to the faders.
    bool acceptsPsAttribute(const ParameterAttrib &row) const override { return rangeFitsSlider(row); }
    bool undoBufferAppendable() override;
    void endPress() override;
    QString getPreviousPsValue() override;

    int displayOffset() const { return m_displayOffset; }
    void setDisplayOffset(int offset) { m_displayOffset = offset; }
    void showValueToolTip(int value);
    // The text the tooltip shows for a value.
    QString toolTipText(int value) const { return QString::number(value - m_displayOffset); }

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    void emitPsDataChangeRequired(int value);
    void onSliderPressed();
    void onSliderReleased();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void connectSelf();

    int m_displayOffset = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
