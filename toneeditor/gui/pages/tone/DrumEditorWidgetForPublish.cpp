/*
 * Shows the drum keys one octave at a time as a row of units and keeps them acting as one page. An
 * octave button leads to changeInstNumber(), which restyles the buttons, moves the units to their
 * new keys and records the step for undo. Edits spread between units through the synchronizer,
 * which leaves out hidden units and mismatched tune dials. Envelope areas are switched on all
 * units together, and two areas of the page are filled with widgets lent by the tone page.
 */
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include "ui_DrumEditorWidgetForPublish.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

const QString s_styleSheetOn = QStringLiteral(
    "QPushButton {     border: 1px solid gray;     border-radius: 1px;     background-color: #C8D5FF;     color: "
    "black;     font: bold;}QPushButton::hover {     border: 1px solid gray;     border-radius: 1px;     "
    "background-color: #D8E5FF;     color: black;     font: bold;}");
const QString s_styleSheetOff = QStringLiteral(
    "QPushButton {     border: 1px solid gray;     border-radius: 1px;     background-color: #A9A9A9;     color: "
    "black;}QPushButton::hover {     border: 1px solid gray;     border-radius: 1px;     background-color: #B9B9B9;  "
    "   color: black;     font: bold;}");

// The keys do not fill whole octaves: 128 is ten times 12 plus 8, so the last octave is short.
constexpr int kLastKey = 127;

} // namespace

bool DrumPartsSynchronizer::isSkip(EditorPartsMixin *source, EditorPartsMixin *partner)
{
    // A unit the octave hides still points at its last keys: an edit there
    // would change keys nobody sees.
    if (partner->ownerEditor && partner->ownerEditor->isHidden())
        return true;
    const QWidget *from = source->asWidget();
    const QWidget *to = partner->asWidget();
    // Coarse and fine tune share this parameter, so matching ids alone would pair them. Coarse to
    // coarse and fine to fine go through; a crossed pair is skipped, as the two dials use
    // different scales.
    if (from->property("PSID").toUInt() != PS::Id::Drum::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT)
        return false;
    const bool fromCoarse = from->property("COARSE_TUNE").toBool();
    const bool fromFine = from->property("FINE_TUNE").toBool();
    const bool toCoarse = to->property("COARSE_TUNE").toBool();
    const bool toFine = to->property("FINE_TUNE").toBool();
    return (fromCoarse && toFine) || (fromFine && toCoarse);
}

DrumEditorWidgetForPublish::DrumEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(PS::Drum, -1, parent)
    , ui(std::make_unique<Ui::DrumEditorWidgetForPublish>())
{
    ui->setupUi(this);
    // The replacement is stored back in ui, so all later code works on the new tab widget.
    ui->tabWidget = replaceWithServiceTabWidget(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(0);
    connect(ui->buttonGroup, &QButtonGroup::idClicked, this, &DrumEditorWidgetForPublish::changeInstNumber);
}

DrumEditorWidgetForPublish::~DrumEditorWidgetForPublish() = default;

void DrumEditorWidgetForPublish::initialize()
{
    PublishedEditorPage::initialize();
    // Must come before the units are built: each one looks for the synchronizer in its
    // initialize() and gets its sync button only if there is one.
    setSynchronizer(new DrumPartsSynchronizer(psData(), this));

    // Each key unit is placed before it is built: it is styled where it stays.
    auto *layout = new QHBoxLayout(ui->mainWidget);
    for (int i = 0; i < kUnits; ++i) {
        auto *unit = new DrumEditorUnitWidgetForPublish(i, this);
        layout->addWidget(unit);
        initializeSubUnit(unit);
        m_units.append(unit);
    }
    ui->mainWidget->setContentsMargins(0, 0, 0, 0);

    // QButtonGroup hands out negative ids by itself. Numbering the buttons from 0 makes the id in
    // idClicked the octave, which setDrumUnitWidget() multiplies by 12.
    const QList<QAbstractButton *> buttons = ui->buttonGroup->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        ui->buttonGroup->setId(buttons.at(i), i);
    // The first octave is where the page starts, not a choice to undo.
    lockUndoBuffer();
    changeInstNumber(0);
    unlockUndoBuffer();

    ui->scrollArea->updateEventFilters();
    QTabWidget *tabs = ui->tabWidget;
    // Area numbers start at 0 and titles at 1, so area 0 gives "Drum Z1 Tab" for the first tab,
    // whose own text is not used. Without a set the area counts as 0.
    const int zone = psData() ? psData()->m_areaNumber : 0;
    for (int i = 0; i < tabs->count(); ++i) {
        const QString name = i == 0 ? QStringLiteral(" ") : tabs->tabText(i);
        setDetachedWindowTitle(tabs, tabPage(tabs, i), QStringLiteral("Drum Z%1%2Tab").arg(zone + 1).arg(name));
    }
}

void DrumEditorWidgetForPublish::changeInstNumber(int id)
{
    // Saved before m_octave is overwritten, because the undo record needs both the octave left and
    // the one chosen.
    const int previous = m_octave;
    m_octave = id;
    const QList<QAbstractButton *> buttons = ui->buttonGroup->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setStyleSheet(i == id ? s_styleSheetOn : s_styleSheetOff);
    setDrumUnitWidget();
    const DrumAssignKeyUndoBufferItem record(ui->buttonGroup, previous, id);
    appendToUndoBuffer(&record);
}

void DrumEditorWidgetForPublish::setDrumUnitWidget()
{
    for (int i = 0; i < m_units.size(); ++i) {
        DrumEditorUnitWidgetForPublish *unit = m_units.at(i);
        unit->hide();
        // In octave 10, unit 7 gets key 127, while unit 8 would be key 128 and stays hidden. A
        // hidden unit keeps its former key, which is why isSkip() tests for it.
        const int key = 12 * m_octave + i;
        if (key <= kLastKey) {
            unit->changeInstBlock(key);
            unit->show();
        }
    }
}

// Takes the unit's method as a pointer so that the three envelopes share one loop. The main widget
// is measured last, after every unit has its new minimum height.
template <class Change>
void DrumEditorWidgetForPublish::changeAllEnvelopeSizes(Change change)
{
    for (DrumEditorUnitWidgetForPublish *unit : qAsConst(m_units))
        (unit->*change)();
    setWidgetSizeMinimumHeight(ui->mainWidget);
}

void DrumEditorWidgetForPublish::changeAllPitchEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&DrumEditorUnitWidgetForPublish::execPitchEnvelopeWidgetSizeChange);
}

void DrumEditorWidgetForPublish::changeAllFilterEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&DrumEditorUnitWidgetForPublish::execFilterEnvelopeWidgetSizeChange);
}

void DrumEditorWidgetForPublish::changeAllAmpEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&DrumEditorUnitWidgetForPublish::execAmpEnvelopeWidgetSizeChange);
}

void DrumEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    // A widget can hold only one layout, so the old one has to go before the new one is installed;
    // deleting a missing layout does nothing. addWidget() also moves the lent widget under this
    // page, so it stays visible when the tone page is hidden below.
    const auto host = [](QWidget *holder, QWidget *lent) {
        delete holder->layout();
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(lent);
    };
    host(ui->toneBase, tone->commonBase());
    host(ui->dspEditorWidgetForPublish, tone->dspEditorWidget());
    ui->dspEditorWidgetForPublish->resize(ui->dspEditorWidgetForPublish->minimumSizeHint());
    tone->setDummyTabWidgetId();
    // The rest of the tone page is never shown; it goes with this page.
    if (!tone->parent())
        tone->setParent(this);
    tone->hide();
}

void DrumEditorWidgetForPublish::setDetachedWindowVisibles(bool visible)
{
    // The gui:: prefix is needed: without it the member of the same name would hide the free
    // function.
    gui::setDetachedWindowVisibles(ui->tabWidget, visible);
    PublishedEditorPage::setDetachedWindowVisibles(visible);
}

void DrumEditorWidgetForPublish::resetWidgetTabPosition()
{
    ui->tabWidget->setCurrentIndex(0);
}

} // namespace gui
} // namespace ted
} // namespace kov
