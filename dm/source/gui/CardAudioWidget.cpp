/*
 * Wires the form's widgets together, and most of its behaviour lies in the constructor's
 * connections. Choosing a card or clicking the reload button reloads both lists, and a list that
 * needs everything reloaded clicks that same button. The card list drives the memory bar through
 * its signals. The constructor connects first and selects the stored card afterwards, so that this
 * selection already reaches the lists.
 */
#include "dm/source/gui/CardAudioWidget.h"

#include "dm/source/gui/Settings.h"
#include "ui_CardAudioWidget.h"

#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

namespace kov {
namespace dman {
namespace gui {

CardAudioWidget::CardAudioWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_CardAudioWidget)
{
    m_ui->setupUi(this);
    SdDirSelectToolButton *selector = m_ui->sdDirSelectButton;
    WaveFileTreeView *pcList = m_ui->pcWaveFileTreeView;
    CardAudioPlayOnlyTreeView *cardList = m_ui->cardAudioPlayOnlyTreeView;
    QToolButton *reloadButton = m_ui->audioReloadButton;
    QProgressBar *bar = m_ui->sdProgressBar;

    connect(selector, qOverload<QString>(&SdDirSelectToolButton::selected), pcList, &WaveFileTreeView::reload);
    connect(selector, qOverload<QDir>(&SdDirSelectToolButton::selected), cardList,
            qOverload<QDir>(&CardAudioPlayOnlyTreeView::reload));
    connect(reloadButton, &QToolButton::clicked, pcList, &WaveFileTreeView::reload);
    connect(reloadButton, &QToolButton::clicked, cardList, qOverload<>(&CardAudioPlayOnlyTreeView::reload));
    connect(cardList, &CardAudioTreeView::cardLoadFailed, bar, &QWidget::hide);
    connect(cardList, &CardAudioTreeView::cardLoadSucceeded, bar, &QWidget::show);
    // Slots run in the order they were connected, so on a click both lists reload before the
    // selector picks its last card again.
    connect(reloadButton, &QToolButton::clicked, selector, &SdDirSelectToolButton::selectLastSelectedItem);
    connect(selector, qOverload<QString>(&SdDirSelectToolButton::selected), selector,
            &SdDirSelectToolButton::setButtonText);
    connect(pcList, &AbstractWaveFileTreeView::notifyError, this, &CardAudioWidget::notifyError);
    connect(cardList, &BaseTreeView::allReloadRequired, reloadButton, &QToolButton::click);
    connect(pcList, &BaseTreeView::allReloadRequired, reloadButton, &QToolButton::click);
    connect(cardList, &CardAudioTreeView::requireAudioSizeReset, bar, &QProgressBar::reset);
    // The sizes arrive through the event loop while the reset above runs at once, so a reset
    // emitted in the same pass as the sizes cannot wipe them out.
    connect(cardList, &CardAudioTreeView::notifyAudioSizeCurrent, bar, &QProgressBar::setValue,
            Qt::QueuedConnection);
    connect(cardList, &CardAudioTreeView::notifyAudioSizeTotal, bar, &QProgressBar::setMaximum,
            Qt::QueuedConnection);

    selector->setSdDirToMenu();
    selector->selectSpecifiedPathItem(etc::Settings::get()->m_sdCardDirectory);
    // Connected only now, so that the start-up selection does not write the
    // settings and every later choice does.
    connect(selector, qOverload<QDir>(&SdDirSelectToolButton::selected), this,
            &CardAudioWidget::sdCardDirectoryChanged);

    // A widget does not own the style set on it, so the bar becomes the style's parent and deletes
    // it. Without a Fusion style the bar keeps the application's.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        style->setParent(bar);
        bar->setStyle(style);
    }
}

CardAudioWidget::~CardAudioWidget()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it.
    delete m_ui;
}

void CardAudioWidget::setKeyboardCommunicator(comm::KeyboardCommunicator *communicator)
{
    m_ui->pcWaveFileTreeView->setCommunicator(communicator);
    m_ui->cardAudioPlayOnlyTreeView->setKeyboardCommunicator(communicator);
}

QList<QObject *> CardAudioWidget::commandWidgets() const
{
    return {m_ui->pcWaveFileTreeView, m_ui->cardAudioPlayOnlyTreeView};
}

void CardAudioWidget::reload()
{
    // Clicking the button runs the connections a user's click runs; while the button is disabled,
    // click() does nothing.
    m_ui->audioReloadButton->click();
}

void CardAudioWidget::sdCardDirectoryChanged(QDir directory)
{
    // The selector gives a folder of an empty path when no card is chosen
    // (none mounted, or the chosen one was removed). Its absolute path would
    // be the process's working folder, never a card: the card chosen last
    // stays stored, so that it is selected again once it is back.
    if (directory.path() == QDir(QString()).path())
        return;
    etc::Settings *settings = etc::Settings::get();
    // Stored as an absolute path, so that the setting does not depend on the working folder of a
    // later run.
    settings->m_sdCardDirectory = directory.absolutePath();
    settings->save();
}

// Works in window coordinates to compare two widgets with different parents, so the target must
// lie in the column's window, and the arrow must be a child of the column for move() to fit. A 24
// wide picture in a 40 wide column gets x = 8; a wider picture than the column gets 0. With the
// target's top at 120, the column's at 30, a target 50 high and a picture 20 high, y is 90 + 15 =
// 105.
void CardAudioWidget::setAudioModeArrowMarkPos(QLabel *arrow, QWidget *column, QWidget *target)
{
    if (!arrow || !column || !target)
        return;
    const int pictureWidth = arrow->pixmap().width();
    const int pictureHeight = arrow->pixmap().height();
    const int x = qMax(0, (column->width() - pictureWidth) / 2);
    const QPoint targetTop = target->mapTo(column->window(), QPoint(0, 0));
    const QPoint columnTop = column->mapTo(column->window(), QPoint(0, 0));
    const int y = targetTop.y() - columnTop.y() + (target->height() - pictureHeight) / 2;
    arrow->move(x, y);
}

void CardAudioWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

} // namespace gui
} // namespace dman
} // namespace kov
