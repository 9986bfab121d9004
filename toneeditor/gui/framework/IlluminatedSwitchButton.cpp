/*
 * Implements switch buttons that flip when pressed and announce their state. A press runs
 * toggle(), which calls the virtual setOnOff(), and storeAndAnnounce() then stores the state and
 * emits both signals. The base class shows the state by palette or style sheet, while the editor
 * variant paints itself and forwards each bool announcement as text through psDataChangeRequired.
 * Because setOnOff() announces unchanged states too, loading a value from code also sends that
 * text.
 */
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"

#include "toneeditor/gui/framework/SharedStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace kov {

IlluminatedSwitchButton::IlluminatedSwitchButton(QWidget *parent)
    : QToolButton(parent)
{
    setPalette(QPalette());
    if (QStyle *s = ted::gui::sharedControlStyle())
        setStyle(s);
    m_offPalette = palette();
    m_onPalette = palette();
    setOnColor(QColor(0, 255, 255));
    IlluminatedSwitchButton::setOnOff(false);
    // Bound to pressed, not clicked, so the switch flips as the button goes down and does not wait
    // for the release.
    connect(this, &QAbstractButton::pressed, this, &IlluminatedSwitchButton::toggle);
}

IlluminatedSwitchButton::~IlluminatedSwitchButton() = default;

QString IlluminatedSwitchButton::switchStyleSheet()
{
    return QStringLiteral(
        "QToolButton {     border: 1px solid gray;     border-radius: 1px;     background-color: #C8D5FF;     "
        "color: black;}QToolButton::hover {     border: 1px solid gray;     border-radius: 1px;     "
        "background-color: #D8E5FF;     color: black;     font: bold;}");
}

void IlluminatedSwitchButton::setStyleSheetMode(bool on)
{
    m_styleSheetMode = on;
    // The palette is not applied here; it appears with the next setOnOff().
    if (!on)
        setStyleSheet(QString());
}

void IlluminatedSwitchButton::setOnColor(const QColor &color)
{
    // In style-sheet mode the color is dropped, not kept for later, so palette mode has to be set
    // first.
    if (!m_styleSheetMode)
        m_onPalette = QPalette(color);
    // Showing the new color goes through setOnOff(), so changing the color of the current state
    // also announces that state again.
    if (m_on)
        setOnOff(true);
}

void IlluminatedSwitchButton::setOffColor(const QColor &color)
{
    if (!m_styleSheetMode)
        m_offPalette = QPalette(color);
    if (!m_on)
        setOnOff(false);
}

void IlluminatedSwitchButton::toggle()
{
    setOnOff(!isOn());
}

void IlluminatedSwitchButton::storeAndAnnounce(bool on)
{
    m_on = on;
    Q_EMIT stateChanged(on);
    Q_EMIT stateChanged(this, on);
}

void IlluminatedSwitchButton::setOnOff(bool on)
{
    // Must be stored before isLit() is asked, which reads it. With inverse set, turning on gives
    // lit = false and therefore the off palette.
    m_on = on;
    const bool lit = isLit();
    if (!m_styleSheetMode)
        setPalette(lit ? m_onPalette : m_offPalette);
    else if (!lit)
        setStyleSheet(switchStyleSheet());
    storeAndAnnounce(on);
}

namespace ted {
namespace gui {

namespace {

// Texts that read as off when they are neither value text.
bool isNoString(const QString &lower)
{
    static const QStringList noStrings = {QString(), QStringLiteral("off"), QStringLiteral("false"),
                                          QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("no"),
                                          QStringLiteral("ng"), QStringLiteral("unchecked")};
    return lower.isEmpty() || noStrings.contains(lower);
}

} // namespace

EditorPartsIlluminatedSwitchButton::EditorPartsIlluminatedSwitchButton(QWidget *parent)
    : IlluminatedSwitchButton(parent)
{
    // Only the bool signal is connected. storeAndAnnounce() emits two signals per call, and
    // connecting both would send the parameter text twice.
    connect(this, qOverload<bool>(&IlluminatedSwitchButton::stateChanged), this,
            qOverload<bool>(&EditorPartsIlluminatedSwitchButton::emitPsDataChangeRequired));
}

void EditorPartsIlluminatedSwitchButton::setOnOff(bool on)
{
    // A reload sets every switch; only one that changes needs drawing.
    if (on != isOn())
        update();
    // Stored after the comparison above, which needs the old state. update() only schedules a
    // repaint, so the painting already sees the new one.
    storeAndAnnounce(on);
}

bool EditorPartsIlluminatedSwitchButton::stringToState(const QString &text) const
{
    // The two value texts are compared exactly and come first, so they win over the general words:
    // with the items "1" and "0", the text "0" is the on text and reads as on. Otherwise case is
    // ignored, "OFF" reads as off, and an unknown text such as "yes" reads as on.
    if (text == m_onText)
        return true;
    if (text == m_offText)
        return false;
    return !isNoString(text.toLower());
}

void EditorPartsIlluminatedSwitchButton::setValueFromString(QString text)
{
    setOnOff(stringToState(text));
}

void EditorPartsIlluminatedSwitchButton::setValueWithForceSignal(QVariant value)
{
    const bool before = isOn();
    // Only bool and string values are taken. An int, for example, leaves the state alone and emits
    // nothing.
    if (value.typeId() == QMetaType::Bool)
        setOnOff(value.toBool());
    else if (value.typeId() == QMetaType::QString)
        setValueFromString(value.toString());
    if (isOn() != before)
        Q_EMIT stateChanged(isOn());
}

void EditorPartsIlluminatedSwitchButton::assignItemList(QStringList items)
{
    if (items.size() < 2)
        items = QStringList{QStringLiteral("0"), QStringLiteral("1")};
    // Order matters: the first item is the off text, the second the on text, and further items are
    // ignored. The state stays as it is; only its text changes.
    m_offText = items.at(0);
    m_onText = items.at(1);
}

QString EditorPartsIlluminatedSwitchButton::textShownFor(const QString &text)
{
    // Reduces a text to one of the two value texts: with the default items, "yes" becomes "1" and
    // "off" becomes "0".
    return stateToString(stringToState(text));
}

QString EditorPartsIlluminatedSwitchButton::getWidgetValueAsString()
{
    return stateToString(isOn());
}

void EditorPartsIlluminatedSwitchButton::setupByPsAttribute(const ParameterAttrib &row)
{
    setOnOff(row.defaultValue != 0);
}

int EditorPartsIlluminatedSwitchButton::getValueDiff(QString from, QString to)
{
    const bool a = stringToState(from);
    const bool b = stringToState(to);
    // Compares states, not texts: "0" to "1" gives 1, "1" to "0" gives -1, and "off" to "0" gives
    // 0.
    return a == b ? 0 : (b ? 1 : -1);
}

QString EditorPartsIlluminatedSwitchButton::addDiffValue(QString value, int diff)
{
    // Counterpart of getValueDiff(): only the sign of the difference counts, and zero returns the
    // text as it came, without reducing it to a value text.
    if (diff > 0)
        return m_onText;
    if (diff < 0)
        return m_offText;
    return value;
}

void EditorPartsIlluminatedSwitchButton::emitPsDataChangeRequired(QString value)
{
    // Directly connected slots run before the value is remembered.
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsIlluminatedSwitchButton::emitPsDataChangeRequired(bool on)
{
    emitPsDataChangeRequired(stateToString(on));
}

void EditorPartsIlluminatedSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(underMouse() ? QColor(48, 48, 60) : QColor(32, 32, 48));
    p.drawRoundedRect(QRect(2, 2, width() - 4, height() - 4), 20, 20, Qt::RelativeSize);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QBrush(QColor(102, 102, 102)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(isOn() ? QColor(136, 255, 255) : QColor(102, 102, 102));
    // The lamp is a square with 4 pixels free above and below: a button 24 high gets a lamp of 16.
    // Its color follows isOn(), so inverse has no effect here.
    const int side = height() - 8;
    p.drawRoundedRect(QRect(4, 4, side, side), 5, 5, Qt::RelativeSize);
}

void EditorPartsIlluminatedSwitchButton::focusInEvent(QFocusEvent *event)
{
    IlluminatedSwitchButton::focusInEvent(event);
    update();
}

void EditorPartsIlluminatedSwitchButton::focusOutEvent(QFocusEvent *event)
{
    IlluminatedSwitchButton::focusOutEvent(event);
    update();
}

void EditorPartsIlluminatedSwitchButton::enterEvent(QEnterEvent *event)
{
    IlluminatedSwitchButton::enterEvent(event);
    // The background color depends on underMouse(), so entering and leaving need a repaint.
    update();
}

void EditorPartsIlluminatedSwitchButton::leaveEvent(QEvent *event)
{
    IlluminatedSwitchButton::leaveEvent(event);
    update();
}

} // namespace gui
} // namespace ted
} // namespace kov
