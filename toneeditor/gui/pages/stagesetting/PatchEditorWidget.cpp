/*
 * Assembles the stage setting editor from four pages, for system effects, master effects, zones
 * and common settings, each alone in its tab. It also holds a name field that is bound to the
 * stage's name but hidden here. The list reload fills the choices for tone, key range, arpeggio,
 * phrase and MIDI channel parameters, which the table keeps by parameter id. Tabs may have
 * detached windows, whose titles and visibility are handled here as well.
 */
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidget.h"

#include "ui_PatchEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchMasterEffectWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

constexpr int kMinimumTabSize = 10;
constexpr int kToneNumbers = 2000;
constexpr int kArpeggioNumbers = 200;
constexpr int kPhraseNumbers = 1000;
constexpr int kChannels = 16;

// Both ends are included, so callers pass count - 1 when starting from 0; a last below first gives
// an empty list.
QStringList numbers(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list;
}

// A page alone in its tab's container; placed before it is built, so that
// it is styled where it stays.
void place(QWidget *container, QWidget *page)
{
    // The layout belongs to the container, and addWidget makes the container the page's parent in
    // place of the editor it was constructed with.
    auto *layout = new QHBoxLayout(container);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

PatchEditorWidget::PatchEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchEditorWidget>())
{
    ui->setupUi(this);
    // The replacement is stored back in ui, so that all later uses here reach it and not the
    // form's own tab widget.
    ui->tabWidget = replaceWithServiceTabWidget(ui->tabWidget);
}

PatchEditorWidget::~PatchEditorWidget() = default;

EditorWidgetBase::Category PatchEditorWidget::category() const
{
    return PS::Patch;
}

QTabWidget *PatchEditorWidget::tabWidget() const
{
    return ui->tabWidget;
}

QLineEdit *PatchEditorWidget::nameLineEdit() const
{
    // Created in initialize, so ask for it only after that has run.
    return m_name;
}

void PatchEditorWidget::initialize()
{
    // An explicit minimum overrides the larger one that the pages' size hints may ask for, so the
    // tabs can be made smaller than their contents.
    ui->tabWidget->setMinimumSize(kMinimumTabSize, kMinimumTabSize);

    m_system = new PatchSystemEffectWidget(this);
    place(ui->system, m_system);
    initializeSubUnit(m_system);
    m_master = new PatchMasterEffectWidget(this);
    place(ui->master, m_master);
    initializeSubUnit(m_master);
    m_zone = new PatchZoneWidget(this);
    place(ui->zone, m_zone);
    initializeSubUnit(m_zone);
    m_common = new PatchCommonUnitWidget(this);
    place(ui->common, m_common);
    initializeSubUnit(m_common);

    ui->tabWidget->setCurrentIndex(0);

    m_name = new DataNameLineEdit(this);
    // Set up like a visible control, so that nameLineEdit can hand out a field already tied to the
    // name.
    setupParts(m_name, Id::PATCH_ETC_NAME, {}, 0);
    m_name->hide();

    QTabWidget *tabs = ui->tabWidget;
    // The parts are joined without spaces, so the tab's text has to bring them: " Common " gives
    // "Stage Setting Common Tab".
    for (int i = 0; i < tabs->count(); ++i)
        setDetachedWindowTitle(tabs, tabPage(tabs, i),
                               QStringLiteral("Stage Setting") + tabs->tabText(i) + QStringLiteral("Tab"));
}

void PatchEditorWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    const QStringList notes = data::MidiNoteName::get();
    table.assign(qMakePair(PS::Patch, Id::PATCH_PART_TONE_NUM), numbers(0, kToneNumbers - 1));
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_KEYRANGE_LOW), notes);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_KEYRANGE_HI), notes);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER), numbers(0, kArpeggioNumbers - 1));
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER), numbers(0, kPhraseNumbers - 1));
    // Starts at 1, so row 0 is channel 1.
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_MIDI_OUTCH), numbers(1, kChannels));
    // "Off" takes row 0 here, so row n is channel n, one row further down than in the output list.
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_MIDI_INCH),
                 QStringList{QStringLiteral("Off")} + numbers(1, kChannels));
}

void PatchEditorWidget::setDetachedWindowVisibles(bool visible)
{
    // The gui:: is needed: the member of the same name hides the free function inside this class.
    gui::setDetachedWindowVisibles(ui->tabWidget, visible);
    EditorWidgetBase::setDetachedWindowVisibles(visible);
}

void PatchEditorWidget::resetWidgetTabPosition()
{
    ui->tabWidget->setCurrentIndex(0);
}

} // namespace gui
} // namespace ted
} // namespace kov
