#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"

#include <QColor>
#include <QDial>

class QTimer;

namespace kov {

// A dial turned by dragging up and down (a fractional step per pixel) or by
// the wheel; QDial's own circular mouse handling plays no part.
class UpDownDial : public QDial
{
    Q_OBJECT
public:
    explicit UpDownDial(QWidget *parent = nullptr);

    int moveStep() const { return int(m_moveStep); }
    double moveStepF() const { return m_moveStep; }
    void setMoveStep(double step) { m_moveStep = step; }
    int wheelStep() const { return m_wheelStep; }
    void setWheelStep(int step) { m_wheelStep = step; }
    void updateBase(int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_wheelStep = 1;
    double m_moveStep = 1.0;
    int m_baseY = 0;
    int m_baseValue = 0;
};

namespace ted {
namespace gui {

class SimpleFaderLineEdit;

// The bound dial: range, default and display offset from the attribute row,
// a drag of the move range covering the whole range, and a ring from the
// zero point (the display offset) to the value.
class EditorPartsDial : public UpDownDial, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsDial(QWidget *parent = nullptr);

    int displayOffset() const { return m_displayOffset; }
    void setDisplayOffset(int offset) { m_displayOffset = offset; }
    int defaultValue() const { return m_defaultValue; }
    void setDefaultValue(int value) { m_defaultValue = value; }
    int moveRange() const { return m_moveRange; }
    void setMoveRange(int range);
    void updateMoveRange();
    int arcExtension() const { return m_arcExtension; }
    // Extra sweep of the ring, in degrees, added to its usual 300.
    void setArcExtension(int degrees);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsDial *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;
    // A QAbstractSlider's range is int: the 32-bit rows go to the faders.
    bool acceptsPsAttribute(const ParameterAttrib &row) const override { return rangeFitsSlider(row); }

    // The ring segment in Qt's angle units (1/16 degree): start and sweep.
    // An empty range paints no segment.
    QPair<int, int> ringAngles() const;

    static const QColor s_plusColor;
    static const QColor s_plusColor_disabled;
    static const QColor s_minusColor;
    static const QColor s_minusColor_disabled;
    static const QColor s_baseColor;
    static const QColor s_baseColor_disabled;
    static const QColor s_focusColor;
    static const QColor s_focusColor_disabled;

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    void emitPsDataChangeRequired(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintRing(QPainter &painter);

    int m_displayOffset = 0;
    int m_defaultValue = 0;
    int m_moveRange = 256;
    int m_arcExtension = 0;
};

// The standard dial of the pages: the value text in its centre, an input
// box for typing (Return or "Show Input Box"), one undo record per drag.
class EditorPartsDial2 : public EditorPartsDial, public EditorPartsSliderMixin
{
    Q_OBJECT
public:
    explicit EditorPartsDial2(QWidget *parent = nullptr);
    ~EditorPartsDial2() override;

    void setupByPsAttribute(const ParameterAttrib &row) override;
    void setViewMode(bool on) override;
    void setAppendixContextMenu() override;
    bool undoBufferAppendable() override;
    void endPress() override;
    QString getPreviousPsValue() override;

    virtual void setLineEditText(QString text);
    virtual QString getDisplayString(int value);

    // The input box, made on first use: pages hold hundreds of dials that
    // are never typed into.
    SimpleFaderLineEdit *inputBox();
    QTimer *hideTimer() const { return m_hideTimer; }
    bool viewMode() const { return m_viewMode; }

public Q_SLOTS:
    void performSliderPress();
    void performSliderRelease();
    virtual void onDialValueChanged(int value);
    virtual void onLineEditEditingFinished();
    void hideLineEdit();
    void onLineEditKeyPressed(int key);
    void showLineEdit();
    void onSliderPressed();
    void onSliderReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Sizes the box to the dial and centres it over the dial.
    void placeLineEdit();

    SimpleFaderLineEdit *m_lineEdit = nullptr;
    // What the input box shows, kept while there is no box.
    QString m_lineEditText;
    QTimer *m_hideTimer;
    bool m_viewMode = false;
};

// The system settings' master tune, shown in hertz with one decimal.
class MasterTuneDial : public EditorPartsDial2
{
    Q_OBJECT
public:
    explicit MasterTuneDial(QWidget *parent = nullptr);

    void setLineEditText(QString text) override;
    QString getDisplayString(int value) override;
    int tuneOffset() const { return m_tuneOffset; }

public Q_SLOTS:
    void onLineEditEditingFinished() override;

private:
    int m_tuneOffset;
};

} // namespace gui
} // namespace ted
} // namespace kov
