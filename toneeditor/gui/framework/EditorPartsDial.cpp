#include "toneeditor/gui/framework/EditorPartsDial.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/SharedStyle.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kov {

// ---------------------------------------------------------------- UpDownDial

UpDownDial::UpDownDial(QWidget *parent)
    : QDial(parent)
{
}

void UpDownDial::updateBase(int y)
{
    m_baseY = y;
    m_baseValue = value();
}

void UpDownDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(true);
    updateBase(int(event->position().y()));
    event->accept();
}

void UpDownDial::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setSliderDown(false);
    event->accept();
}

void UpDownDial::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown())
        return;
    const int y = int(event->position().y());
    // Moving up raises the value.
    const double computed = m_baseValue - m_moveStep * (y - m_baseY);
    const qint64 v = qint64(computed);
    if (v < minimum() || v > maximum()) {
        // Past an end: start a new segment here, so that turning back
        // responds at once.
        setValue(v < minimum() ? minimum() : maximum());
        updateBase(y);
    } else {
        setValue(int(v));
    }
    event->accept();
}

void UpDownDial::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // Taken whole: a step from near either end of int must not wrap round
    // to the far end.
    const qint64 stepped = qint64(value()) + (delta >= 0 ? m_wheelStep : -qint64(m_wheelStep));
    setValue(int(std::clamp(stepped, qint64(minimum()), qint64(maximum()))));
    event->accept();
}

namespace ted {
namespace gui {

const QColor EditorPartsDial::s_plusColor(51, 255, 0);
const QColor EditorPartsDial::s_plusColor_disabled(0, 128, 128);
const QColor EditorPartsDial::s_minusColor(237, 0, 126);
const QColor EditorPartsDial::s_minusColor_disabled(128, 0, 128);
const QColor EditorPartsDial::s_baseColor(32, 32, 48);
const QColor EditorPartsDial::s_baseColor_disabled(204, 204, 204);
const QColor EditorPartsDial::s_focusColor(0, 0, 102);
const QColor EditorPartsDial::s_focusColor_disabled(128, 128, 0);

// ---------------------------------------------------------------- EditorPartsDial

EditorPartsDial::EditorPartsDial(QWidget *parent)
    : UpDownDial(parent)
{
    if (QStyle *s = sharedControlStyle())
        setStyle(s);
    connect(this, &QDial::valueChanged, this, qOverload<int>(&EditorPartsDial::emitPsDataChangeRequired));
    setFocusPolicy(Qt::StrongFocus);
}

void EditorPartsDial::setMoveRange(int range)
{
    m_moveRange = range;
    updateMoveRange();
}

void EditorPartsDial::updateMoveRange()
{
    setMoveStep(m_moveRange ? double(maximum() - minimum()) / double(m_moveRange) : 1.0);
}

void EditorPartsDial::setArcExtension(int degrees)
{
    m_arcExtension = degrees;
    update();
}

void EditorPartsDial::setValueFromString(QString text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    setValue(ok ? v : m_defaultValue);
}

void EditorPartsDial::setValueWithForceSignal(QVariant value)
{
    setSliderValueWithForceSignal(this, value);
}

QString EditorPartsDial::textShownFor(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return QString::number(qBound(minimum(), ok ? v : m_defaultValue, maximum()));
}

QString EditorPartsDial::getWidgetValueAsString()
{
    return QString::number(value());
}

void EditorPartsDial::setupByPsAttribute(const ParameterAttrib &row)
{
    setupSliderRange(this, row);
    m_displayOffset = int(row.displayOffset);
    m_defaultValue = int(row.defaultValue);
    updateMoveRange();
}

int EditorPartsDial::getValueDiff(QString from, QString to)
{
    return getValueDiffForSlider(from, to);
}

QString EditorPartsDial::addDiffValue(QString value, int diff)
{
    return addDiffValueForSlider(value, diff, minimum(), maximum());
}

void EditorPartsDial::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsDial::emitPsDataChangeRequired(int value)
{
    emitPsDataChangeRequired(QString::number(value));
}

void EditorPartsDial::wheelEvent(QWheelEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    UpDownDial::wheelEvent(event);
}

void EditorPartsDial::focusInEvent(QFocusEvent *event)
{
    UpDownDial::focusInEvent(event);
    update();
}

void EditorPartsDial::focusOutEvent(QFocusEvent *event)
{
    UpDownDial::focusOutEvent(event);
    update();
}

QPair<int, int> EditorPartsDial::ringAngles() const
{
    // In 64 bits: a range of 24 bits times the travel's 300 degrees would
    // overflow an int.
    const qint64 range = qint64(maximum()) - minimum();
    if (range == 0)
        return {0, 0};
    const qint64 travel = -300 - m_arcExtension;
    const int t = int((qint64(m_displayOffset) - minimum()) * travel / range);
    const int u = int((qint64(value()) - minimum()) * travel / range);
    return {((-120 - m_arcExtension) + t) * 16, (u - t) * 16};
}

void EditorPartsDial::paintRing(QPainter &p)
{
    const bool on = isEnabled();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QBrush(QColor(102, 102, 102)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF outer = QRectF(rect()).adjusted(2, 2, -2, -2);
    // A dial whose range is empty has no travel to show: only its face.
    if (maximum() != minimum()) {
        const QPair<int, int> angles = ringAngles();
        QPainterPath path;
        path.moveTo(width() / 2.0, height() / 2.0);
        path.arcTo(outer, angles.first / 16.0, angles.second / 16.0);
        path.closeSubpath();
        const bool minus = value() < m_displayOffset;
        p.setBrush(minus ? (on ? s_minusColor : s_minusColor_disabled) : (on ? s_plusColor : s_plusColor_disabled));
        p.drawPath(path);
    }
    const QColor face = hasFocus() ? (on ? s_focusColor : s_focusColor_disabled)
                                   : (on ? s_baseColor : s_baseColor_disabled);
    p.setBrush(face);
    p.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
}

void EditorPartsDial::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRing(p);
}

// ---------------------------------------------------------------- EditorPartsDial2

EditorPartsDial2::EditorPartsDial2(QWidget *parent)
    : EditorPartsDial(parent)
    , m_hideTimer(new QTimer(this))
{
    // Once: a box opened after a wheel turn stays until it is used.
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(500);
    connect(m_hideTimer, &QTimer::timeout, this, &EditorPartsDial2::hideLineEdit);
    connect(this, &QDial::valueChanged, this, &EditorPartsDial2::onDialValueChanged);
    connect(this, &QDial::sliderPressed, this, &EditorPartsDial2::onSliderPressed);
    connect(this, &QDial::sliderReleased, this, &EditorPartsDial2::onSliderReleased);
    onDialValueChanged(value());
}

EditorPartsDial2::~EditorPartsDial2()
{
    delete m_lineEdit;
}

SimpleFaderLineEdit *EditorPartsDial2::inputBox()
{
    if (!m_lineEdit) {
        m_lineEdit = new SimpleFaderLineEdit(nullptr);
        m_lineEdit->setWindowFlags(Qt::Popup);
        m_lineEdit->installEventFilter(this);
        m_lineEdit->hide();
        m_lineEdit->setText(m_lineEditText);
        connect(m_lineEdit, &SimpleFaderLineEdit::keyPressed, this, &EditorPartsDial2::onLineEditKeyPressed);
        connect(m_lineEdit, &QLineEdit::editingFinished, this, &EditorPartsDial2::onLineEditEditingFinished);
    }
    return m_lineEdit;
}

void EditorPartsDial2::setupByPsAttribute(const ParameterAttrib &row)
{
    EditorPartsDial::setupByPsAttribute(row);
    // The value was set before the new display offset: show it again.
    onDialValueChanged(value());
}

// In view mode every dial shows its box at once. A pop-up window grabs every
// press and key of the application, so a window full of them could not be
// used nor the mode left, and they would stay on the screen when the window
// closes. In view mode the box is therefore the dial's own child, in the
// dial's place; outside it, it is the pop-up that Return opens.
void EditorPartsDial2::setViewMode(bool on)
{
    m_viewMode = on;
    if (on) {
        SimpleFaderLineEdit *box = inputBox();
        if (box->isWindow()) {
            box->hide();
            box->setParent(this, Qt::Widget);
        }
        showLineEdit();
    } else if (m_lineEdit) {
        m_lineEdit->hide();
        if (!m_lineEdit->isWindow())
            m_lineEdit->setParent(nullptr, Qt::Popup);
    }
}

void EditorPartsDial2::setAppendixContextMenu()
{
    QAction *a = contextMenu.addAction(QStringLiteral("Show Input Box"));
    connect(a, &QAction::triggered, this, &EditorPartsDial2::showLineEdit);
}

bool EditorPartsDial2::undoBufferAppendable()
{
    return checkUndoBufferAppendable();
}

void EditorPartsDial2::endPress()
{
    if (isSliderDown())
        pressEnded = true;
    // Every control of a page is asked: only a press holds start values.
    if (isSliderDown() || !startValue.isEmpty())
        endSliderPress();
}

QString EditorPartsDial2::getPreviousPsValue()
{
    return previousValueForUndo();
}

void EditorPartsDial2::setLineEditText(QString text)
{
    m_lineEditText = text;
    if (m_lineEdit)
        m_lineEdit->setText(text);
}

QString EditorPartsDial2::getDisplayString(int value)
{
    return QString::number(qint64(value) - m_displayOffset);
}

void EditorPartsDial2::onDialValueChanged(int value)
{
    setLineEditText(QString::number(qint64(value) - m_displayOffset));
}

void EditorPartsDial2::onLineEditEditingFinished()
{
    bool ok = false;
    const int typed = inputBox()->text().toInt(&ok, 10);
    // A number typed near either end of int would wrap round with the
    // offset to the far end of the range: the sum is taken whole and held
    // within int, where the range then clamps it.
    if (ok)
        setValue(int(std::clamp(qint64(typed) + m_displayOffset, qint64(std::numeric_limits<int>::min()),
                                qint64(std::numeric_limits<int>::max()))));
    hideLineEdit();
}

void EditorPartsDial2::hideLineEdit()
{
    if (!m_viewMode && m_lineEdit)
        m_lineEdit->hide();
}

void EditorPartsDial2::onLineEditKeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        inputBox()->clear();
        inputBox()->clearFocus();
        hideLineEdit();
        break;
    case Qt::Key_Up:
        if (value() < maximum())
            setValue(value() + 1);
        break;
    case Qt::Key_Down:
        if (value() > minimum())
            setValue(value() - 1);
        break;
    default:
        break;
    }
}

void EditorPartsDial2::showLineEdit()
{
    SimpleFaderLineEdit *box = inputBox();
    placeLineEdit();
    onDialValueChanged(value());
    if (isVisible())
        box->show();
}

void EditorPartsDial2::placeLineEdit()
{
    SimpleFaderLineEdit *box = inputBox();
    const int h = box->sizeHint().height();
    box->resize(width(), h);
    const QPoint centre = box->isWindow() ? mapToGlobal(QPoint(width() / 2, height() / 2))
                                          : QPoint(width() / 2, height() / 2);
    box->move(centre.x() - width() / 2, centre.y() - h / 2);
}

void EditorPartsDial2::performSliderPress()
{
    setSliderDown(true);
    onSliderPressed();
}

void EditorPartsDial2::performSliderRelease()
{
    // The release signal writes what the press moved (onSliderReleased).
    setSliderDown(false);
}

void EditorPartsDial2::onSliderPressed()
{
    pressEnded = false;
    updateSliderStartValue();
    updateSynchronizedSlidersStartValue();
}

void EditorPartsDial2::onSliderReleased()
{
    // A press ended before the release wrote what it moved then; what it
    // moved since is held, and the control may show a value of another set
    // that it never wrote.
    if (std::exchange(pressEnded, false) || !isChangedFromStartValue()) {
        if (ownerEditor)
            ownerEditor->closeHeldDrag();
    } else {
        Q_EMIT valueChanged(value());
    }
    endSliderPress();
}

bool EditorPartsDial2::eventFilter(QObject *watched, QEvent *event)
{
    // Only the pop-up gets presses from outside itself.
    if (m_lineEdit && watched == m_lineEdit && m_lineEdit->isWindow() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_lineEdit->rect().contains(mouse->position().toPoint())) {
            hideLineEdit();
            return true;
        }
    }
    return EditorPartsDial::eventFilter(watched, event);
}

void EditorPartsDial2::mousePressEvent(QMouseEvent *event)
{
    m_hideTimer->stop();
    EditorPartsDial::mousePressEvent(event);
}

void EditorPartsDial2::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        inputBox()->setFocus(Qt::OtherFocusReason);
    else
        hideLineEdit();
    EditorPartsDial::mouseReleaseEvent(event);
}

void EditorPartsDial2::wheelEvent(QWheelEvent *event)
{
    EditorPartsDial::wheelEvent(event);
    m_hideTimer->start();
}

void EditorPartsDial2::resizeEvent(QResizeEvent *event)
{
    EditorPartsDial::resizeEvent(event);
    if (m_lineEdit && !m_lineEdit->isWindow())
        placeLineEdit();
}

void EditorPartsDial2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        showLineEdit();
        return;
    }
    QAbstractSlider::keyPressEvent(event);
}

void EditorPartsDial2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRing(p);
    p.setPen(QColor(255, 255, 255));
    p.drawText(rect(), Qt::AlignCenter, getDisplayString(value()));
}

// ---------------------------------------------------------------- MasterTuneDial

MasterTuneDial::MasterTuneDial(QWidget *parent)
    : EditorPartsDial2(parent)
    , m_tuneOffset(int(dman::sysex::PS::PsUtility::categoryInfo(dman::sysex::PS::Spec)
                           .attrib(dman::sysex::PS::Id::Spec::SPEC_SETTING_TUNE)
                           .displayOffset)
                   - 4400)
{
}

QString MasterTuneDial::getDisplayString(int value)
{
    const int tenths = value - m_tuneOffset;
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

void MasterTuneDial::setLineEditText(QString)
{
    EditorPartsDial2::setLineEditText(getDisplayString(value()));
}

void MasterTuneDial::onLineEditEditingFinished()
{
    bool ok = false;
    const double hz = inputBox()->text().toDouble(&ok);
    if (ok && std::isfinite(hz)) {
        // Rounded to thousandths first, so that the binary form of a typed
        // decimal (465.95 is a hair below) rounds the way it reads. Clamped
        // before it becomes an int, which a far tuning would not fit.
        const double tenths = std::round(std::nearbyint(hz * 1000.0) / 100.0);
        setValue(int(std::clamp(tenths + m_tuneOffset, double(minimum()), double(maximum()))));
    }
    hideLineEdit();
}

} // namespace gui
} // namespace ted
} // namespace kov
