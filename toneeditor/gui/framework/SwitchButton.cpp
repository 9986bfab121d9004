/*
 * Implements the two-sided switches. SwitchButton keeps its own state and paints a picture for it,
 * while StandardGuiSwitchButton leaves the choice to its tool buttons: a click, by the user or
 * from setState, raises a side signal, which makes setStateByButton read the buttons and emit
 * stateChanged. EditorPartsSwitchButton turns that signal into the side's value text and sends it
 * on as psDataChangeRequired.
 */
#include "toneeditor/gui/framework/SwitchButton.h"

#include "ui_StandardGuiSwitchButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace kov {

// ---------------------------------------------------------------- SwitchButton

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void SwitchButton::setState(State state)
{
    // Choosing the current side again emits nothing. The new state is stored before the signals go
    // out, so a slot that asks state() gets the new side.
    if (state == m_state)
        return;
    m_state = state;
    if (state == Side2)
        Q_EMIT side2Pushed();
    else
        Q_EMIT side1Pushed();
    Q_EMIT stateChanged(state);
    update();
}

void SwitchButton::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    State side;
    // Side 1 is the left half with the middle, or the lower half without it: at width 100, x = 50
    // gives Side1 and 51 Side2; at height 40, y = 20 gives Side2 and 21 Side1.
    if (m_orientation == Qt::Horizontal)
        side = p.x() <= width() / 2 ? Side1 : Side2;
    else if (m_orientation == Qt::Vertical)
        side = p.y() > height() / 2 ? Side1 : Side2;
    else
        return;
    setState(side);
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass that paints itself must draw PE_Widget, or a style sheet's background
    // would not show.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    const QPixmap &picture = m_state == Side2 ? m_side2 : m_side1;
    if (!picture.isNull())
        p.drawPixmap(QRect(0, 0, width(), height()), picture, picture.rect());
}

// ---------------------------------------------------------------- StandardGuiSwitchButton

StandardGuiSwitchButton::StandardGuiSwitchButton(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StandardGuiSwitchButton)
{
    ui->setupUi(this);
    connect(ui->upper, &QToolButton::clicked, this, &StandardGuiSwitchButton::side1Pushed);
    connect(ui->under, &QToolButton::clicked, this, &StandardGuiSwitchButton::side2Pushed);
    connect(ui->right, &QToolButton::clicked, this, &StandardGuiSwitchButton::side2Pushed);
    connect(this, &StandardGuiSwitchButton::side1Pushed, this, &StandardGuiSwitchButton::setStateByButton);
    connect(this, &StandardGuiSwitchButton::side2Pushed, this, &StandardGuiSwitchButton::setStateByButton);
    setReverse(false);
    // Needs the connections above: setState only clicks a button, and the click's signals update
    // m_state.
    setState(m_state);
}

StandardGuiSwitchButton::~StandardGuiSwitchButton()
{
    delete ui;
}

void StandardGuiSwitchButton::setStateByButton()
{
    // Only upper is asked; unchecked means side 2. The old state is not compared, so clicking the
    // chosen side emits stateChanged again.
    m_state = ui->upper->isChecked() ? SwitchButton::Side1 : SwitchButton::Side2;
    Q_EMIT stateChanged(m_state);
}

void StandardGuiSwitchButton::setState(SwitchButton::State state)
{
    if (state == SwitchButton::Side1)
        ui->upper->click();
    else if (state == SwitchButton::Side2)
        (m_orientation == Qt::Horizontal ? ui->right : ui->under)->click();
}

void StandardGuiSwitchButton::setDisplayText(QString side1, QString side2)
{
    ui->upper->setText(side1);
    ui->under->setText(side2);
    ui->right->setText(side2);
}

void StandardGuiSwitchButton::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    if (orientation == Qt::Vertical) {
        ui->under->show();
        ui->right->hide();
        // Moves the check mark from the hidden button to the shown one. setChecked emits no
        // clicked, so m_state stays and no stateChanged follows.
        if (ui->right->isChecked())
            ui->under->setChecked(true);
    } else if (orientation == Qt::Horizontal) {
        ui->right->show();
        ui->under->hide();
        if (ui->under->isChecked())
            ui->right->setChecked(true);
    }
}

void StandardGuiSwitchButton::setReverse(bool reverse)
{
    ui->gridLayout->removeWidget(ui->upper);
    ui->gridLayout->removeWidget(ui->under);
    ui->gridLayout->removeWidget(ui->right);
    // The right button shares upper's row either way, so reversing swaps top and bottom but never
    // left and right.
    ui->gridLayout->addWidget(ui->upper, reverse ? 1 : 0, 0);
    ui->gridLayout->addWidget(ui->under, reverse ? 0 : 1, 0);
    ui->gridLayout->addWidget(ui->right, reverse ? 1 : 0, 1);
    setOrientation(m_orientation);
}

namespace ted {
namespace gui {

EditorPartsSwitchButton::EditorPartsSwitchButton(QWidget *parent)
    : StandardGuiSwitchButton(parent)
{
    // Connected after the base constructor's first click, so building the switch emits no
    // psDataChangeRequired.
    connect(this, &StandardGuiSwitchButton::stateChanged, this,
            qOverload<int>(&EditorPartsSwitchButton::emitPsDataChangeRequired));
}

void EditorPartsSwitchButton::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsSwitchButton::emitPsDataChangeRequired(int state)
{
    if (state == SwitchButton::Side2)
        emitPsDataChangeRequired(m_side2);
    else if (state == SwitchButton::Side1)
        emitPsDataChangeRequired(m_side1);
}

SwitchButton::State EditorPartsSwitchButton::stringToState(const QString &text) const
{
    // A text that matches neither side, or both, gives side 1.
    return (text != m_side1 && text == m_side2) ? SwitchButton::Side2 : SwitchButton::Side1;
}

void EditorPartsSwitchButton::assignItemList(QStringList items)
{
    // A list of fewer than two items would leave a side without a text:
    // such a switch reads and writes "0" and "1".
    if (items.size() < 2)
        items = QStringList{QStringLiteral("0"), QStringLiteral("1")};
    m_side1 = items.at(0);
    m_side2 = items.at(1);
    setDisplayText(m_side1, m_side2);
}

int EditorPartsSwitchButton::getValueDiff(QString from, QString to)
{
    const SwitchButton::State a = stringToState(from);
    const SwitchButton::State b = stringToState(to);
    // With the texts "0" and "1", going from "0" to "1" gives 1 and back gives -1; addDiffValue
    // uses only the sign to pick the side.
    return a == b ? 0 : (b == SwitchButton::Side2 ? 1 : -1);
}

QString EditorPartsSwitchButton::addDiffValue(QString value, int diff)
{
    if (diff > 0)
        return m_side2;
    if (diff < 0)
        return m_side1;
    return value;
}

} // namespace gui
} // namespace ted
} // namespace kov
