/*
 * Adapts the layer tone page to work with widgets lent by other editors. The base class builds the
 * page; this one then hides the aftertouch controls, titles the tabs by zone and swaps in a plain
 * numeric split list. Two assign methods move widgets in from outside: the Init-By-Wave switch of
 * a spec editor, which from then on replaces the form's own, and the common, DSP and portamento
 * parts of a tone page, which itself stays hidden.
 */
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include "ui_LayerToneEditorWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;

constexpr int kSplitNumbers = 1600;

// "0" to "1599", each worth its position; made once for both pages.
struct SplitNumberList {
    QStringList texts;
    QList<unsigned int> values;
};
const SplitNumberList &splitNumberList()
{
    static const SplitNumberList list = [] {
        SplitNumberList l;
        l.texts.reserve(kSplitNumbers);
        l.values.reserve(kSplitNumbers);
        for (int i = 0; i < kSplitNumbers; ++i) {
            l.texts.append(QString::number(i));
            l.values.append(unsigned(i));
        }
        return l;
    }();
    return list;
}

// Puts a lent widget alone into a holder of this page's form.
void host(QWidget *holder, QWidget *lent, bool marginsAfter = false)
{
    // A widget accepts only one layout, so the old one has to go before the new one can be
    // installed. Deleting a layout does not delete the widgets it arranged.
    delete holder->layout();
    auto *layout = new QHBoxLayout(holder);
    // The margins end up at zero either way; the flag only moves the call to after the widget has
    // been added.
    if (!marginsAfter)
        layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lent);
    if (marginsAfter)
        layout->setContentsMargins(0, 0, 0, 0);
}

} // namespace

LayerToneEditorWidgetForPublish::LayerToneEditorWidgetForPublish(QWidget *parent)
    : LayerToneEditorWidget(parent)
{
}

LayerToneEditorWidgetForPublish::~LayerToneEditorWidgetForPublish() = default;

void LayerToneEditorWidgetForPublish::initialize()
{
    for (QWidget *after : {ui->lfoVibAfterDepthWidget, ui->lfoFilterAfterDepthWidget, ui->lfoAmpAfterDepthWidget})
        after->hide();
    LayerToneEditorWidget::initialize();

    // The zone counts from 0, also when there is no data. The tab ID uses it as it is, but window
    // titles count from 1: the first tab of zone 0 gets the ID "LayerToneEdit0" and the title
    // "LayerTone Z1 Tab", with a space in place of its tab text.
    const int zone = psData() ? psData()->m_areaNumber : 0;
    QTabWidget *tabs = ui->tabWidget;
    tabs->setProperty("ID", QStringLiteral("LayerToneEdit%1").arg(zone));
    for (int i = 0; i < tabs->count(); ++i) {
        const QString name = i == 0 ? QStringLiteral(" ") : tabs->tabText(i);
        setDetachedWindowTitle(tabs, tabPage(tabs, i), QStringLiteral("LayerTone Z%1%2Tab").arg(zone + 1).arg(name));
    }
}

void LayerToneEditorWidgetForPublish::reloadListItems_Substance()
{
    // The base must run first: it assigns its own list to the split number, which the call below
    // replaces. The other way round, the base's list would win.
    LayerToneEditorWidget::reloadListItems_Substance();
    data::PsItemStringTable::s_instance.assign(
        {PS::LayerTone, PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER}, splitNumberList().texts,
        splitNumberList().values);
}

QList<LayerToneOscUnitWidget *> LayerToneEditorWidgetForPublish::oscillatorUnits() const
{
    QList<LayerToneOscUnitWidget *> units;
    // The cast is unchecked, so m_oscUnits must hold nothing but LayerToneOscUnitWidget objects.
    for (EditorWidgetBase *unit : m_oscUnits)
        units.append(static_cast<LayerToneOscUnitWidget *>(unit));
    return units;
}

// ---------------------------------------------------------------- Init By Wave

bool LayerToneEditorWidgetForPublish::isCheckOverride()
{
    // Until a spec editor is assigned, the form's own switch answers.
    return m_spec ? m_spec->switchButton()->isOn() : LayerToneEditorWidget::isCheckOverride();
}

// The switch shows the keyboard's setting; turned by the page (after a wave
// change, around a paste) it is sent but is no edit of the user's.
void LayerToneEditorWidgetForPublish::setCheckOverride(bool on)
{
    if (!m_spec) {
        LayerToneEditorWidget::setCheckOverride(on);
        return;
    }
    // Lock and unlock must stay paired around the change, so no early return may come between
    // them.
    m_spec->lockUndoBuffer();
    m_spec->switchButton()->setOnOff(on);
    m_spec->unlockUndoBuffer();
}

void LayerToneEditorWidgetForPublish::assignLayerToneSpecEditorWidget(LayerToneSpecEditorWidget *spec)
{
    // Adding the button to the layout makes it a child of this page's form, though it is still
    // reached through spec. The form must already give initByWaveBase a layout.
    ui->initByWaveBase->layout()->addWidget(spec->switchButton());
    // Hiding the form's switch also silences the base class's sendInitByWave(), which sends
    // nothing while that switch is not visible.
    ui->overrideFromSplit->hide();
    m_spec = spec;
}

// ---------------------------------------------------------------- the lent tone widgets

void LayerToneEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    host(ui->toneBase, tone->commonBase());
    tone->toneBaseSetupForLayerTone();
    // Resized only now that the lent part is in place, so that the size hint takes it into
    // account; the other two holders follow the same order.
    ui->toneBase->resize(ui->toneBase->sizeHint());
    host(ui->dspEditorWidgetForPublish, tone->dspEditorWidget());
    ui->dspEditorWidgetForPublish->resize(ui->dspEditorWidgetForPublish->sizeHint());
    host(ui->portamentoWidget, tone->portamentoWidget(), true);
    ui->portamentoWidget->resize(ui->portamentoWidget->sizeHint());
    tone->setDummyTabWidgetId();
    // The rest of the tone page is never shown; it goes with this page.
    if (!tone->parent())
        tone->setParent(this);
    // The lent parts are unaffected, as they are now children of this page's holders. A tone page
    // that already had a parent keeps it and is just hidden.
    tone->hide();
}

// ---------------------------------------------------------------- the rest

void LayerToneEditorWidgetForPublish::setDetachedWindowVisibles(bool visible)
{
    // The gui:: prefix is needed: without it the name would resolve to this member function
    // instead of the free one that takes the tab widget.
    gui::setDetachedWindowVisibles(ui->tabWidget, visible);
    EditorWidgetBase::setDetachedWindowVisibles(visible);
}

void LayerToneEditorWidgetForPublish::setAllSyncButtonState(bool on)
{
    for (PartsSyncButton *button : qAsConst(m_syncButtons))
        button->setOnOff(on);
}

EditorWidgetBase *LayerToneEditorWidgetForPublish::createOscUnitWidget(int osc)
{
    auto *unit = new LayerToneOscUnitWidgetForPublish(osc, this);
    unit->setParent(this);
    return unit;
}

QLayout *LayerToneEditorWidgetForPublish::createOscWidgetLayout(QWidget *parent)
{
    return new QHBoxLayout(parent);
}

// Takes any kind of layout, unlike the base version, and ignores the stretch value.
void LayerToneEditorWidgetForPublish::addOscWidgetToLayout(QLayout *layout, QWidget *unit, int)
{
    layout->addWidget(unit);
}

} // namespace gui
} // namespace ted
} // namespace kov
