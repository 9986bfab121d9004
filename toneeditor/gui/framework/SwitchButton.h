/*
 * Declares a picture switch, a switch built from tool buttons, and the latter bound to a
 * parameter's value texts. All three share the SwitchButton::State values. In the bound switch,
 * texts become states on the way in and states become texts on the way out, so assignItemList has
 * to supply the two texts before values are exchanged.
 */
#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QPixmap>
#include <QWidget>

namespace Ui {
// The form class in the global Ui namespace, distinct from the kov widget of the same name that
// owns an instance.
class StandardGuiSwitchButton;
}

namespace kov {

// A two-sided switch drawn with one picture per side; a press selects the
// side under the mouse.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    // stateChanged carries these values as int, and the int overload of emitPsDataChangeRequired
    // compares against them.
    enum State { Side1 = 0, Side2 = 1 };

    explicit SwitchButton(QWidget *parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);
    Qt::Orientation orientation() const { return m_orientation; }

Q_SIGNALS:
    void side1Pushed();
    void side2Pushed();
    void stateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation = Qt::Horizontal;
    QPixmap m_side1;
    QPixmap m_side2;
    State m_state = Side1;
};

// The same idea from three tool buttons: "upper" is side 1, side 2 is
// "under" (vertical) or "right" (horizontal).
class StandardGuiSwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit StandardGuiSwitchButton(QWidget *parent = nullptr);
    ~StandardGuiSwitchButton() override;

    SwitchButton::State state() const { return m_state; }
    // Works by clicking the side's button, so a call from code emits the same signals as a user's
    // press, even when the side is unchanged.
    void setState(SwitchButton::State state);
    void setDisplayText(QString side1, QString side2);
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    void setReverse(bool reverse);
    Ui::StandardGuiSwitchButton *form() const { return ui; }

Q_SIGNALS:
    void side1Pushed();
    void side2Pushed();
    void stateChanged(int state);

public Q_SLOTS:
    void setStateByButton();

private:
    // Owned, and deleted in the destructor; form() only lends it out.
    Ui::StandardGuiSwitchButton *ui;
    // Takes effect in the constructor, where setReverse(false) ends by applying it.
    Qt::Orientation m_orientation = Qt::Vertical;
    SwitchButton::State m_state = SwitchButton::Side1;
};

namespace ted {
namespace gui {

// StandardGuiSwitchButton bound to a parameter with two value texts.
// Abstract: a subclass supplies setValueWithForceSignal.
class EditorPartsSwitchButton : public StandardGuiSwitchButton, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsSwitchButton(QWidget *parent = nullptr);

    void setValueFromString(QString text) override { setState(stringToState(text)); }
    QWidget *asWidget() const override { return const_cast<EditorPartsSwitchButton *>(this); }
    void assignItemList(QStringList items) override;
    QString getWidgetValueAsString() override { return stateToString(state()); }
    // Goes through the state and back, so a text matching neither side comes out as side 1's: with
    // "0" and "1", "7" gives "0".
    QString textShownFor(const QString &text) override { return stateToString(stringToState(text)); }
    void setupByPsAttribute(const ParameterAttrib &) override {}
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

    QString stateToString(SwitchButton::State state) const { return state == SwitchButton::Side2 ? m_side2 : m_side1; }
    SwitchButton::State stringToState(const QString &text) const;

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    void emitPsDataChangeRequired(int state);

private:
    // Both the button labels and the parameter values; assignItemList sets them together.
    QString m_side1;
    QString m_side2;
};

} // namespace gui
} // namespace ted
} // namespace kov
