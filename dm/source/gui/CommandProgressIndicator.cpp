/*
 * Shows a run of commands with two bars, one counting finished against registered commands, the
 * other giving the title and percentage of the running one. Registering and finishing each raise a
 * counter and pass both to setCommandCount(), which starts the hide delay once the finished ones
 * have caught up; starting a display stops that delay. Hiding emits hided(), which sets the
 * counters back for the next run. Cancelling only emits signals, and the commands themselves have
 * to react to them.
 */
#include "dm/source/gui/CommandProgressIndicator.h"

#include "dm/source/gui/MessageDialog.h"
#include "ui_CommandProgressIndicator.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QStyle>
#include <QStyleFactory>

namespace kov {
namespace dman {
namespace gui {

namespace {
constexpr int kSpacerShown = 10;
// The bar replaces %p with the percentage and the last % stays, so the title "Copy" at 40 percent
// reads "Copy    (40%)".
const QString kCurrentFormatTail = QStringLiteral("    (%p%)");
} // namespace

CommandProgressIndicator::CommandProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CommandProgressIndicator>())
{
    m_ui->setupUi(this);
    // The bars keep one look whatever the desktop's style.
    m_barStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    // Both bars share one style object, which setStyle() does not take over, so the strip owns it.
    if (m_barStyle) {
        m_barStyle->setParent(this);
        m_ui->progressBarTotal->setStyle(m_barStyle);
        m_ui->progressBarCurrent->setStyle(m_barStyle);
    }
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(m_ui->cancelPushButton, &QPushButton::clicked, this, &CommandProgressIndicator::requestCancel);
    connect(this, &CommandProgressIndicator::hided, this, &CommandProgressIndicator::resetCommandCount);
    // Writes the first "0/0" and also starts the hide delay, as 0 finished of 0 registered counts
    // as done.
    setCommandCount(0, 0);
}

CommandProgressIndicator::~CommandProgressIndicator() = default;

int CommandProgressIndicator::progressValue() const
{
    return m_ui->progressBarCurrent->value();
}

QString CommandProgressIndicator::totalText() const
{
    // The format holds the numbers themselves; text() is empty while the
    // bar's range is 0 to 0.
    return m_ui->progressBarTotal->format();
}

QString CommandProgressIndicator::currentText() const
{
    return m_ui->progressBarCurrent->text();
}

bool CommandProgressIndicator::isTotalProgressShown() const
{
    // isHidden() asks for the bar's own flag; isVisible() would also be false whenever the strip
    // itself is hidden.
    return !m_ui->progressBarTotal->isHidden();
}

bool CommandProgressIndicator::isCancelEnabled() const
{
    return m_ui->cancelPushButton->isEnabled();
}

void CommandProgressIndicator::start(const QString &title)
{
    // Undoes a disableCancel() from an earlier command.
    m_ui->cancelPushButton->setEnabled(true);
    showTotalProgress();
    startDisplay(title);
}

void CommandProgressIndicator::start(const QVariant &title)
{
    start(title.toString());
}

// Unlike start(), leaves the Cancel button as it is, enabled or not.
void CommandProgressIndicator::startWithoutTotalProgress(const QString &title)
{
    hideTotalProgress();
    startDisplay(title);
}

void CommandProgressIndicator::startWithoutTotalProgress(const QVariant &title)
{
    startWithoutTotalProgress(title.toString());
}

void CommandProgressIndicator::startDisplay(const QString &title)
{
    // A delay left over from the command before would otherwise hide the strip while this one
    // runs.
    m_hideTimer.stop();
    QProgressBar *bar = m_ui->progressBarCurrent;
    bar->setFormat(title + kCurrentFormatTail);
    bar->setValue(qBound(bar->minimum(), 0, bar->maximum()));
    show();
}

// Scales the pair to the bar's own range: with a bar maximum of 100, 3 of 8 gives 37.5, cut to 37.
// A maximum of zero or less, or a negative current, shows 0, and a current at or past the maximum
// fills the bar. The product is formed in double because large counts would overflow an int.
void CommandProgressIndicator::setProgressValue(int current, int maximum)
{
    QProgressBar *bar = m_ui->progressBarCurrent;
    int value = 0;
    if (maximum <= 0 || current < 0)
        value = 0;
    else if (current >= maximum)
        value = bar->maximum();
    else
        value = int(double(bar->maximum()) * double(current) / double(maximum));
    bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
}

void CommandProgressIndicator::setProgressValue(int value)
{
    QProgressBar *bar = m_ui->progressBarCurrent;
    // The value is already in the bar's units. It is clamped because QProgressBar ignores a value
    // outside its range.
    bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
}

void CommandProgressIndicator::incrementCommandCountMax()
{
    ++m_registered;
    setCommandCount(m_finished, m_registered);
}

void CommandProgressIndicator::incrementCommandCountCurrent()
{
    ++m_finished;
    setCommandCount(m_finished, m_registered);
}

void CommandProgressIndicator::resetCommandCount()
{
    m_registered = 0;
    m_finished = 0;
    setCommandCount(0, 0);
}

// Only displays the numbers; the two counters stay as the caller left them. Registering two
// commands and finishing both shows 0/1, 0/2, 1/2 and 2/2, and the last starts the hide delay. The
// 0/0 after a reset starts it too, but hiding a strip that is already hidden sends no event, so
// hided() does not repeat.
void CommandProgressIndicator::setCommandCount(int finished, int registered)
{
    if (finished >= registered)
        hideWithDelay(kHideDelayMs);
    QProgressBar *bar = m_ui->progressBarTotal;
    // The maximum goes first, as a value above the old one would be ignored.
    bar->setMaximum(registered);
    bar->setValue(finished);
    bar->setFormat(QStringLiteral("%1/%2").arg(finished).arg(registered));
}

void CommandProgressIndicator::hideWithDelay(int ms)
{
    // Starting a running timer begins the delay anew.
    m_hideTimer.start(ms);
}

void CommandProgressIndicator::setTotalProgressShown(bool shown)
{
    m_ui->progressBarTotal->setVisible(shown);
    // The gap beside the total bar shrinks to 0 with it. A spacer's new size takes effect only
    // once the layout is invalidated.
    m_ui->horizontalSpacer->changeSize(shown ? kSpacerShown : 0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_ui->horizontalLayout->invalidate();
}

void CommandProgressIndicator::showTotalProgress()
{
    setTotalProgressShown(true);
}

void CommandProgressIndicator::hideTotalProgress()
{
    setTotalProgressShown(false);
}

void CommandProgressIndicator::requestCancel()
{
    // The commands pause while the question is open; the question closes by
    // itself, as refused, when the last command ends meanwhile.
    Q_EMIT suspendChangeRequested(true);
    // The cancel goes out before the pause is lifted, so that the commands hear of it before they
    // are told to go on.
    if (MessageDialog::confirmCancel(this, SIGNAL(hided())))
        Q_EMIT cancelRequested();
    Q_EMIT suspendChangeRequested(false);
}

void CommandProgressIndicator::requestCancelWithoutConfirm()
{
    Q_EMIT cancelRequested();
}

void CommandProgressIndicator::disableCancel()
{
    m_ui->cancelPushButton->setEnabled(false);
}

void CommandProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->isAccepted())
        Q_EMIT showed();
}

void CommandProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising the window gives a spontaneous hide, which must not end the run: hided() resets
    // the counters and closes an open cancel question.
    if (event->isAccepted() && !event->spontaneous())
        Q_EMIT hided();
}

void CommandProgressIndicator::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back; the running display stays.
        const QString total = m_ui->progressBarTotal->format();
        const QString current = m_ui->progressBarCurrent->format();
        m_ui->retranslateUi(this);
        m_ui->progressBarTotal->setFormat(total);
        m_ui->progressBarCurrent->setFormat(current);
    }
    QWidget::changeEvent(event);
}

} // namespace gui
} // namespace dman
} // namespace kov
