#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"

#include "ui_PatchZoneUnitWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/data/ToneCommon.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"
#include "toneeditor/gui/pages/stagesetting/PartFineTune.h"
#include "toneeditor/gui/pages/stagesetting/PartPaste.h"
#include "toneeditor/gui/pages/stagesetting/PartToneLink.h"
#include "toneeditor/gui/pages/stagesetting/PatchMixerLinedList.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QAbstractSlider>
#include <QComboBox>

#include <algorithm>
#include <memory>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Every bound control of the unit, in binding order; the unit passes its
// zone as the block path.
constexpr PartsBinding kZoneBindings[] = {
    {"zoneEnable", Id::PATCH_ETC_ZONE_ZONE_ENABLE},
    {"toneNum", Id::PATCH_PART_TONE_NUM},
    {"mixerVol", Id::PATCH_PART_VOLUME},
    {"mixerKeyRangeLow", Id::PATCH_ETC_ZONE_KEYRANGE_LOW},
    {"mixerKeyRangeHi", Id::PATCH_ETC_ZONE_KEYRANGE_HI},
    {"mixerPan", Id::PATCH_PART_PAN},
    {"mixerCoarseTune", Id::PATCH_PART_COARSE_TUNE},
    {"mixerRevSend", Id::PATCH_PART_REV_SEND},
    {"mixerChoSend", Id::PATCH_PART_CHO_SEND},
    {"mixerDelSend", Id::PATCH_PART_DEL_SEND},
    {"mixerVeloRangeLow", Id::PATCH_ETC_ZONE_VELRANGE_LOW},
    {"mixerVeloRangeHi", Id::PATCH_ETC_ZONE_VELRANGE_HI},
    {"mixerBendRangeDown", Id::PATCH_ETC_ZONE_BENDRANGE_LOW},
    {"mixerBendRangeUp", Id::PATCH_ETC_ZONE_BENDRANGE_HI},
    {"mixerResoEnable", Id::PATCH_PART_RESONANCE_ENABLE},
    {"mixerResoRetLev", Id::PATCH_PART_RESONANCE_RETURN_LEVEL},
    {"knob1Enable", Id::PATCH_ETC_ZONE_KNOB1_ENABLE},
    {"knob2Enable", Id::PATCH_ETC_ZONE_KNOB2_ENABLE},
    {"knob3Enable", Id::PATCH_ETC_ZONE_KNOB3_ENABLE},
    {"knob4Enable", Id::PATCH_ETC_ZONE_KNOB4_ENABLE},
    {"sli1Enable", Id::PATCH_ETC_ZONE_SLIDER1_ENABLE},
    {"sli2Enable", Id::PATCH_ETC_ZONE_SLIDER2_ENABLE},
    {"sli3Enable", Id::PATCH_ETC_ZONE_SLIDER3_ENABLE},
    {"sli4Enable", Id::PATCH_ETC_ZONE_SLIDER4_ENABLE},
    {"sli5Enable", Id::PATCH_ETC_ZONE_SLIDER5_ENABLE},
    {"sli6Enable", Id::PATCH_ETC_ZONE_SLIDER6_ENABLE},
    {"wheelEnable", Id::PATCH_ETC_ZONE_WHEEL_ENABLE},
    {"benderEnable", Id::PATCH_ETC_ZONE_BENDER_ENABLE},
    {"pedal1Enable", Id::PATCH_ETC_ZONE_PEDAL1_ENABLE},
    {"pedal2Enable", Id::PATCH_ETC_ZONE_PEDAL2_ENABLE},
    {"arpEnable", Id::PATCH_ETC_ZONE_ARPEGGIO_ENABLE},
    {"target", Id::PATCH_ETC_ZONE_ARPEGGIO_TARGET},
    {"arpNumCombo", Id::PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER},
    {"phraseNumCombo", Id::PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER},
    {"orgKey", Id::PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY},
    {"midiTranspose", Id::PATCH_ETC_ZONE_TRANSPOSE},
    {"midiOctShift", Id::PATCH_ETC_ZONE_OCTAVESHIFT},
    {"midiOutCh", Id::PATCH_ETC_MIDI_OUTCH},
    {"midiGenOut", Id::PATCH_ETC_MIDI_GENOUT},
    {"midiMidiOut", Id::PATCH_ETC_MIDI_MIDIOUT},
    {"midiUSBOut", Id::PATCH_ETC_MIDI_USBOUT},
    {"BankMSB", Id::PATCH_ETC_ZONE_PROGBANK_BANK_MSB},
    {"BankLSB", Id::PATCH_ETC_ZONE_PROGBANK_BANK_LSB},
    {"progBankOut", Id::PATCH_ETC_ZONE_PROGBANK_MIDI_OUT},
    {"mixerFineTune", Id::PATCH_PART_FINE_TUNE},
    {"ProgChange", Id::PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE},
};

// The program change as the 1 to 128 players read.
constexpr int kProgramFirst = 1;
constexpr int kProgramLast = 128;
// The copy buffer's entry of a zone's part.
const QString kPartCopy = QStringLiteral("Part");
// Characters of a tone name that the tone button shows.
constexpr int kToneNameLength = 12;
// Assignments of a knob, slider or the wheel; a pedal has one that a zone's
// switch resets.
constexpr int kAssignments = 2;
constexpr int kPedalAssignments = 1;
// Assignment targets 1 to 98 stand for control changes 0 to 97.
constexpr unsigned int kTargetOfCc0 = 1;

QStringList numbers(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list;
}

// The part's range is the larger of its zone's two limits, stored unsent:
// the keyboard sets it from the limits itself.
void storeBendRangeOfLimits(data::PsDataContainer *set, const QVector<unsigned short> &block)
{
    const unsigned int range = std::max(set->getDataAsPsValue(Id::PATCH_ETC_ZONE_BENDRANGE_LOW, block, 0),
                                        set->getDataAsPsValue(Id::PATCH_ETC_ZONE_BENDRANGE_HI, block, 0));
    set->setData(range, Id::PATCH_PART_BEND_RANGE, block, 0, false);
}

// The zone unit's own copy of the parameters it takes over from the mixer.
QList<unsigned int> zoneLinkedIds()
{
    QList<unsigned int> ids = data::PatchMixerLinedList::get();
    ids << Id::PATCH_ETC_ZONE_BENDRANGE_HI << Id::PATCH_ETC_ZONE_BENDRANGE_LOW;
    return ids;
}

bool receive(PS::Category category, unsigned int id, QVector<unsigned short> block, unsigned short number,
             unsigned int *value)
{
    return data::PsKeyboardLink::current()->receiveParameter(category, static_cast<unsigned short>(id), 0, number,
                                                             std::move(block), PS::Work, value);
}

// The position a key selector or a velocity dial shows, and its range.
int shownPosition(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentIndex();
    return static_cast<const QAbstractSlider *>(control)->value();
}

void showPosition(QWidget *control, int position)
{
    if (auto *box = qobject_cast<QComboBox *>(control))
        box->setCurrentIndex(position);
    else
        static_cast<QAbstractSlider *>(control)->setValue(position);
}

int firstPosition(const QWidget *control)
{
    if (qobject_cast<const QComboBox *>(control))
        return 0;
    return static_cast<const QAbstractSlider *>(control)->minimum();
}

int lastPosition(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->count() - 1;
    return static_cast<const QAbstractSlider *>(control)->maximum();
}

// A range of one key is allowed; -1 is a selector without a current key.
int keyEndGivingWay(int low, int hi, bool lowEdited)
{
    if (lowEdited)
        return hi != -1 && (hi < low || low == -1) ? hi : low;
    return low > hi || hi == -1 ? low : hi;
}

// The low velocity stays below the high one; the dial's range may not
// allow it at its ends, and the control then clamps.
int velocityEndGivingWay(int low, int hi, bool lowEdited)
{
    if (low < hi)
        return lowEdited ? low : hi;
    return lowEdited ? hi - 1 : low + 1;
}

} // namespace

PatchZoneUnitWidget::PatchZoneUnitWidget(int zone, PatchZoneWidget *page)
    : EditorWidgetBase(page)
    , ui(std::make_unique<Ui::PatchZoneUnitWidget>())
    , m_page(page)
    , m_zone(zone)
    , m_blockPrefix(QString::number(zone) + QLatin1Char('|'))
{
    ui->setupUi(this);
    connect(ui->target, &EditorPartsRadioGroup::psDataChangeRequired, this, &PatchZoneUnitWidget::arpggioTargetSelect);
    ui->toneNum->hide();
    ui->arpNumCombo->hide();
    ui->phraseNumCombo->hide();
    ui->toneNum->needsWaitingNotice = true;
    ui->toneNum->loadsOthers = true;
    TypeWriterFontAssigner::set(ui->arpNumButton);
    TypeWriterFontAssigner::set(ui->phraseNumButton);
    TypeWriterFontAssigner::set(ui->toneNumButton);
    QFont font = TypeWriterFontAssigner::get();
    ui->mixerKeyRangeLow->setWidgetFont(font);
    ui->mixerKeyRangeHi->setWidgetFont(font);
    ui->orgKey->setWidgetFont(font);
}

PatchZoneUnitWidget::~PatchZoneUnitWidget() = default;

EditorWidgetBase::Category PatchZoneUnitWidget::category() const
{
    return PS::Patch;
}

void PatchZoneUnitWidget::initialize()
{
    bindParts(kZoneBindings, QVector<unsigned short>{static_cast<unsigned short>(m_zone)});
    // An end's edit runs with the ordering that follows it (editRangeEnd).
    const auto editEnd = [this](const QString &value) { editRangeEnd(value); };
    for (LookupComboBox *end : {ui->mixerKeyRangeLow, ui->mixerKeyRangeHi}) {
        disconnect(end, SIGNAL(psDataChangeRequired(QString)), this, SLOT(setPsDataValueFromPartsBase(QString)));
        connect(end, &EditorPartsComboBox::psDataChangeRequired, this, editEnd);
    }
    for (EditorPartsDial2 *end : {ui->mixerVeloRangeLow, ui->mixerVeloRangeHi}) {
        disconnect(end, SIGNAL(psDataChangeRequired(QString)), this, SLOT(setPsDataValueFromPartsBase(QString)));
        connect(end, &EditorPartsDial::psDataChangeRequired, this, editEnd);
    }
    PartFineTune::setupDial(ui->mixerFineTune);
    ui->ProgChange->setMinimum(kProgramFirst);
    ui->ProgChange->setMaximum(kProgramLast);
    ui->ProgChange->setDisplayOffset(0);
    ui->ProgChange->setValue(kProgramFirst);
    ui->ProgChange->updateMoveRange();

    const QString title = QStringLiteral("Zone %1").arg(m_zone + 1);
    ui->zoneGroupBox->setTitle(title);

    if (PartsSynchronizer *sync = m_page->synchronizer())
        m_syncButton = PartsSyncButton::join(sync, QString::number(m_zone), this, ui->syncButtonBase);

    addContextMenuItem(QStringLiteral("Copy %1").arg(title), SLOT(copyCurrentPart()), ui->zoneGroupBox);
    addContextMenuItem(QStringLiteral("Paste %1").arg(title), SLOT(pasteCurrentPart()), ui->zoneGroupBox);

    connect(ui->toneNumButton, &QToolButton::clicked, this, &PatchZoneUnitWidget::onToneSelectClick);
    connect(ui->toneNum, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PatchZoneUnitWidget::onToneComboBoxIndexChanged);
    if (psData())
        connect(psData(),
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &PatchZoneUnitWidget::onChangedPsData);

    m_knobSwitches = setupControlEnableParts({ui->knob1Enable, ui->knob2Enable, ui->knob3Enable, ui->knob4Enable});
    m_sliderSwitches = setupControlEnableParts(
        {ui->sli1Enable, ui->sli2Enable, ui->sli3Enable, ui->sli4Enable, ui->sli5Enable, ui->sli6Enable});
    m_pedalSwitches = setupControlEnableParts({ui->pedal1Enable, ui->pedal2Enable});

    const QString buttonSheet = panelDataSelectorStyleSheet(QStringLiteral("QToolButton"));
    for (QToolButton *button : {ui->toneNumButton, ui->arpNumButton, ui->phraseNumButton})
        button->setStyleSheet(buttonSheet);

    ui->toneNum->editorCategory = PS::Tone;
    ui->toneNum->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    ui->mixerResoRetLev->setEnabled(false);
    arpggioTargetSelect(ui->target->currentIndexText());
}

QSet<QWidget *> PatchZoneUnitWidget::setupControlEnableParts(const QList<QWidget *> &switches)
{
    QSet<QWidget *> set;
    for (int i = 0; i < switches.size(); ++i) {
        switches.at(i)->setProperty("CTRL_BLOCK", i);
        set.insert(switches.at(i));
    }
    return set;
}

void PatchZoneUnitWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    const QStringList notes = data::MidiNoteName::get();
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_ARPEGGIO_TARGET),
                 {QStringLiteral("Arpeggio"), QStringLiteral("Phrase Seq")});
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_PROGBANK_MIDI_OUT),
                 {QStringLiteral("Off"), QStringLiteral("Prg"), QStringLiteral("Bank")});
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_KEYRANGE_LOW), notes);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_KEYRANGE_HI), notes);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY), notes + QStringList{QStringLiteral("Fix")});
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_MIDI_OUTCH), numbers(1, 16));
}

void PatchZoneUnitWidget::reload()
{
    EditorWidgetBase::reload();
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    // A developer window's file holds exactly what its author set: an
    // unchanged set must save unchanged, so the flags are left as stored.
    if (undoRoot()->psDataList())
        return;
    // The saved flags tell the keyboard what the zone holds; writing them is
    // no edit of the user's, so no change signal marks the tab as edited.
    const QVector<unsigned short> block{static_cast<unsigned short>(m_zone)};
    const bool override = set->m_lockOverride;
    set->m_lockOverride = true;
    ++set->m_signalBlockCounter;
    set->setData(1u, Id::PATCH_ETC_ZONE_TONEDATA_SAVED, block, 0, false);
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    if (model && !model->existRenewArpeggioParameter())
        set->setData(0u, Id::PATCH_ETC_ZONE_ARPDATA_SAVED, block, 0, false);
    --set->m_signalBlockCounter;
    set->m_lockOverride = override;
}

void PatchZoneUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    data::PsDataContainer *set = psData();
    if (control == ui->mixerFineTune && set) {
        PartFineTune::show(ui->mixerFineTune, getPsData(control));
    } else if (control == ui->ProgChange && set) {
        ui->ProgChange->setValue(int(getPsData(control).toUInt()) + kProgramFirst);
    } else if (control == ui->toneNum && set
               && DataSelectButton::showTonePastList(set, ui->toneNum, unsigned(m_zone), ui->toneNumButton)) {
        keyUpdate();
    } else {
        keyUpdate();
        EditorWidgetBase::reloadWidget(control);
    }
}

QString PatchZoneUnitWidget::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (control == ui->mixerFineTune)
        return PartFineTune::shownCents(ui->mixerFineTune, control->getPsData(&set));
    if (control == ui->ProgChange)
        return control->textShownFor(QString::number(int(control->getPsData(&set).toUInt()) + kProgramFirst));
    return EditorWidgetBase::textOf(control, set);
}

void PatchZoneUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    if (widget == ui->mixerFineTune) {
        ui->mixerFineTune->setValueToPsData(set, PartFineTune::toStore(ui->mixerFineTune));
    } else if (widget == ui->ProgChange) {
        ui->ProgChange->setValueToPsData(set, QString::number(ui->ProgChange->value() - kProgramFirst));
    } else if (widget == ui->midiGenOut) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        // The zone's channel messages are the shown set's: a set standing
        // in for a further selected row sends none.
        if (ui->midiGenOut->isOff()) {
            if (auto *comm = set->keyboard()) {
                comm->sendAllSoundOff(m_zone);
                data::ToneCommon::sendResetAllControllerWithPortamentoRestore(*comm, m_zone);
            }
        }
    } else if (widget == ui->mixerBendRangeDown || widget == ui->mixerBendRangeUp) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        writeBendRange();
    } else if (m_knobSwitches.contains(widget)) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        resetControllers(widget, Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, kAssignments);
    } else if (m_sliderSwitches.contains(widget)) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        resetControllers(widget, Id::PATCH_ETC_SLIDER_ASSIGNABLE_PARAM, kAssignments);
    } else if (m_pedalSwitches.contains(widget)) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        resetControllers(widget, Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM, kPedalAssignments);
    } else if (widget == ui->wheelEnable) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        resetControllers(widget, Id::PATCH_ETC_MODULATION_ASSIGNABLE_PARAM, kAssignments);
    } else if (widget == ui->benderEnable) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        if (ui->benderEnable->isOff()) {
            if (auto *comm = set->keyboard())
                comm->sendBender(int(getPsBlockFromParts(widget).value(0)), -1, -1);
        }
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

// The part's range is the larger of its zone's two bend limits, stored
// without a message. The edit of one limit reaches the selected rows' sets
// too: each takes the larger of its own two limits.
void PatchZoneUnitWidget::writeBendRange()
{
    const QVector<unsigned short> block{static_cast<unsigned short>(m_zone)};
    editEachReached([&block](data::PsDataContainer *set, bool) {
        if (set->category() == PS::Patch)
            storeBendRangeOfLimits(set, block);
    });
}

void PatchZoneUnitWidget::resetControllers(QWidget *switchWidget, unsigned int targetId, int assignments)
{
    auto *button = qobject_cast<EditorPartsIlluminatedSwitchButton *>(switchWidget);
    // The targets are read from the keyboard, which holds the shown set
    // alone: a set standing in for a further selected row resets nothing.
    auto *comm = psData() ? psData()->keyboard() : nullptr;
    if (!comm || !button || !button->isBound() || button->isOn())
        return;
    QVector<unsigned short> prefix;
    const QVariant controller = switchWidget->property("CTRL_BLOCK");
    if (controller.isValid())
        prefix.append(static_cast<unsigned short>(controller.toInt()));
    for (int i = 0; i < assignments; ++i) {
        unsigned int target = 0;
        if (!receive(PS::Patch, targetId, prefix + QVector<unsigned short>{static_cast<unsigned short>(i)}, 0, &target))
            return;
        comm->resetCc(m_zone, int(target) - int(kTargetOfCc0));
    }
}

QList<EditorPartsMixin *> PatchZoneUnitWidget::getLinkagePartsListForUndo(EditorPartsMixin *control)
{
    QList<EditorPartsMixin *> list = EditorWidgetBase::getLinkagePartsListForUndo(control);
    if (control == ui->toneNum)
        list << ui->mixerRevSend << ui->mixerChoSend << ui->mixerDelSend << ui->mixerResoRetLev;
    return list;
}

void PatchZoneUnitWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    data::PsDataContainer *own = psData();
    if (!source || !own)
        return;
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    const QVector<unsigned short> zoneBlock{static_cast<unsigned short>(m_zone)};

    if (source->category() == PS::Patch) {
        // Every key of every tab comes by: the zone's own block path is
        // looked for before the key is taken apart.
        if (!key.startsWith(m_blockPrefix) || !source->extractPsInfoFromKey(key, id, block, index) || block.isEmpty()
            || block.first() != m_zone)
            return;
        const unsigned int value = source->getDataAsPsValue(key);
        if (zoneLinkedIds().contains(id)) {
            own->setData(value, id, zoneBlock, 0, false);
            // Limits taken from the mixer's range give this set its range.
            if (id == Id::PATCH_ETC_ZONE_BENDRANGE_HI || id == Id::PATCH_ETC_ZONE_BENDRANGE_LOW)
                storeBendRangeOfLimits(own, zoneBlock);
            reloadSpecificWidget(own->getKey(id, zoneBlock, 0));
        } else if (id == Id::PATCH_PART_TONE_NUM) {
            ++own->m_signalBlockCounter;
            // The number is the mixer's edit, sent from there, and the level
            // read back is the keyboard's for this zone alone: the zones
            // synchronized with this one repeat neither, since nothing would
            // send their copies while the delivery holds sending off.
            const SyncHeldOff held(synchronizer());
            DataSelectButton::takeLinkedTone(own, value, zoneBlock, ui->toneNum, unsigned(m_zone), ui->toneNumButton);
            // A whole image being filled in brings its own return level; the
            // keyboard's is that of the tone it still plays.
            if (!source->isBeingFilled()) {
                unsigned int level = 0;
                // A read that got no answer is no level: the dial keeps its value.
                if (!receive(PS::Patch, Id::PATCH_PART_RESONANCE_RETURN_LEVEL, zoneBlock, 0, &level)) {
                    dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
                    --own->m_signalBlockCounter;
                    return;
                }
                ui->mixerResoRetLev->setValue(int(level));
            }
            --own->m_signalBlockCounter;
            ui->mixerResoRetLev->setEnabled(isResonanceReturnEditable());
        }
    } else if (source->category() == PS::Tone) {
        if (source->m_areaNumber != m_zone || !PartToneLink::concernsPart(key)
            || !source->extractPsInfoFromKey(key, id, block, index))
            return;
        namespace ToneId = PS::Id::Tone;
        if (const unsigned int target = PartToneLink::partSendOf(id)) {
            own->setData(source->getDataAsPsValue(key), target, zoneBlock, 0, false);
            reloadSpecificWidget(own->getKey(target, zoneBlock, 0));
        } else if (id == ToneId::TONE_TONE_NAME) {
            QString name;
            for (int i = 0; i < kToneNameLength; ++i)
                name += QChar(source->getDataAsPsValue(ToneId::TONE_TONE_NAME, block, unsigned(i)));
            replaceToneSelectorToneName(name.trimmed());
        } else if (PartToneLink::isResonanceSwitch(id)) {
            // The tone's switches change without its number: an edit on the
            // tone tab, or the tab reading the tone the keyboard reloaded.
            ui->mixerResoRetLev->setEnabled(PartToneLink::setHasResonance(*source));
        }
    }
}

void PatchZoneUnitWidget::setZoneKeyRange(int low, int hi)
{
    ui->mixerKeyRangeLow->setCurrentIndex(low);
    ui->mixerKeyRangeHi->setCurrentIndex(hi);
}

void PatchZoneUnitWidget::getZoneKeyRange(int *low, int *hi) const
{
    *low = ui->mixerKeyRangeLow->currentIndex();
    *hi = ui->mixerKeyRangeHi->currentIndex();
}

bool PatchZoneUnitWidget::getZoneEnable() const
{
    return ui->zoneEnable->isOn();
}

bool PatchZoneUnitWidget::isResonanceReturnVisible() const
{
    return ui->mixerResoRetLev->isEnabled();
}

bool PatchZoneUnitWidget::isResonanceReturnEditable()
{
    return PartToneLink::toneHasResonance(m_zone);
}

QPair<QString, QString> PatchZoneUnitWidget::toneNumToAreaAndNameText(unsigned int toneNumber, unsigned int zone)
{
    const int workToneSet = zone == kNoToneName ? -1 : int(zone);
    PS::Category category = PS::Melody;
    bool preset = true;
    unsigned int area = 0;
    if (!dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(toneNumber, &category, &preset, &area)) {
        // Past the model's tone table there is no area to name: the number
        // stands for itself, the name is still that of the zone's tone.
        return ped::gui::EditDataSelector::getDataSelectorButtonTextFromWork(
            PS::Melody, workToneSet, dman::data::AreaSwitchInfo::kOwnNumber, int(toneNumber));
    }
    return ped::gui::EditDataSelector::getDataSelectorButtonTextFromWork(category, workToneSet,
                                                                          preset ? PS::Preset : PS::User, int(area));
}

void PatchZoneUnitWidget::onToneComboBoxIndexChanged(int index)
{
    data::PsDataContainer *set = psData();
    if (index < 0 || !set || !DataSelectButton::labelsShowing(*this, set))
        return;
    DataSelectButton::setToneText(DataSelectButton::toneOfList(set, ui->toneNum), unsigned(m_zone), ui->toneNumButton);
}

void PatchZoneUnitWidget::replaceToneSelectorToneName(QString name)
{
    DataSelectButton::setToneName(std::move(name), ui->toneNumButton);
}

QString PatchZoneUnitWidget::toneButtonText() const
{
    return ui->toneNumButton->text();
}

void PatchZoneUnitWidget::onToneSelectClick()
{
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    const int tone = DataSelectButton::execTone(DataSelectButton::toneOfList(set, ui->toneNum), unsigned(m_zone));
    if (tone < 0 || !checkBulkSessionEnabled())
        return;
    WaitingNotice waiting(true);
    ui->toneNum->setCurrentIndex(tone);
}

void PatchZoneUnitWidget::onSelectTone(bool isPreset, kov::dman::sysex::PS::Category category, int row, QString)
{
    if (row < 0)
        return;
    const unsigned int tone = DataSelectButton::toneOfChoice(isPreset ? PS::Preset : PS::User, category, row);
    WaitingNotice waiting(true);
    ui->toneNum->setCurrentIndex(int(tone));
}

void PatchZoneUnitWidget::setSyncButtonState(bool on)
{
    if (m_syncButton)
        m_syncButton->setOnOff(on);
}

void PatchZoneUnitWidget::keyUpdate()
{
    if (m_page)
        m_page->keyUpdate();
}

bool PatchZoneUnitWidget::ordersRanges() const
{
    return !isReloadLocked() && psData() && !psData()->isLocked();
}

PatchZoneUnitWidget::RangeOrder PatchZoneUnitWidget::keyRange() const
{
    return {ui->mixerKeyRangeLow, ui->mixerKeyRangeHi, Id::PATCH_ETC_ZONE_KEYRANGE_LOW, Id::PATCH_ETC_ZONE_KEYRANGE_HI,
            &keyEndGivingWay};
}

PatchZoneUnitWidget::RangeOrder PatchZoneUnitWidget::velocityRange() const
{
    return {ui->mixerVeloRangeLow, ui->mixerVeloRangeHi, Id::PATCH_ETC_ZONE_VELRANGE_LOW,
            Id::PATCH_ETC_ZONE_VELRANGE_HI, &velocityEndGivingWay};
}

// The edit of a range end and the ordering that follows it are one act:
// an end past the other end is stored as given, for each row to put in
// order by its own other end, and the synchronized zones follow the edit
// and then the correction, as the row alone does. The keyboard is told
// each end the act wrote, the synchronized zones' included, once, in the
// order first written, with the value the set keeps, when the act ends,
// not first the ones given; nothing of it waits past the act. The
// ordering's own slot (below) then finds the ranges in order.
void PatchZoneUnitWidget::editRangeEnd(const QString &value)
{
    const QObject *end = sender();
    const data::PsDataContainer::MessagesOnce once(ordersRanges() ? psData() : nullptr);
    setPsDataValueFromPartsBase(value);
    if (!ordersRanges())
        return;
    if (end == ui->mixerKeyRangeLow || end == ui->mixerKeyRangeHi)
        orderRange(keyRange(), end == ui->mixerKeyRangeLow);
    else if (end == ui->mixerVeloRangeLow || end == ui->mixerVeloRangeHi)
        orderRange(velocityRange(), end == ui->mixerVeloRangeLow);
}

void PatchZoneUnitWidget::on_mixerKeyRangeLow_currentIndexChanged(int)
{
    if (ordersRanges())
        orderRange(keyRange(), true);
    keyUpdate();
}

void PatchZoneUnitWidget::on_mixerKeyRangeHi_currentIndexChanged(int)
{
    if (ordersRanges())
        orderRange(keyRange(), false);
    keyUpdate();
}

// The edited end of a pair that passed the other end gives way to it. The
// edit reaches the selected rows' sets through the links, and each set's
// end gives way to its own other end: the shown set's through its control,
// which shows it and sends it, the others' stored without a message. The
// correction is part of the edit that called for it: one undo step.
void PatchZoneUnitWidget::orderRange(const RangeOrder &order, bool lowEdited)
{
    QWidget *edited = lowEdited ? order.low : order.hi;
    const QVector<unsigned short> block{static_cast<unsigned short>(m_zone)};
    const UndoStep step(this, UndoStep::JoinLatest);
    // The rows whose end gave way, with what they held before: in each, the
    // synchronized zones follow the correction as the row alone follows it.
    QList<QPair<QPointer<data::PsDataContainer>, QMap<QString, QString>>> corrected;
    editEachReached([&](data::PsDataContainer *set, bool shown) {
        if (set->category() != PS::Patch)
            return;
        if (shown) {
            // The ends as the controls show them: a selector without a
            // current key reads -1.
            const int end = order.giveWay(shownPosition(order.low), shownPosition(order.hi), lowEdited);
            if (end != shownPosition(edited))
                showPosition(edited, end);
            return;
        }
        const int low = int(set->getDataAsPsValue(order.lowId, block, 0));
        const int hi = int(set->getDataAsPsValue(order.hiId, block, 0));
        const int end = std::clamp(order.giveWay(low, hi, lowEdited), firstPosition(edited), lastPosition(edited));
        if (end != (lowEdited ? low : hi)) {
            corrected.append({set, set->dumpedData()});
            set->setData(unsigned(end), lowEdited ? order.lowId : order.hiId, block, 0, false);
        }
    });
    PartsSynchronizer *sync = synchronizer();
    EditorPartsMixin *control = partsOf(edited);
    if (!sync || !control)
        return;
    for (const auto &row : qAsConst(corrected))
        sync->followInRow(control, row.first, row.second);
}

void PatchZoneUnitWidget::on_zoneEnable_clicked()
{
    keyUpdate();
}

void PatchZoneUnitWidget::on_arpNumButton_clicked()
{
    DataSelectButton::exec(PS::ArpeggioDir, DataSelectButton::modelPresetCount(PS::ArpeggioDir), ui->arpNumCombo);
}

void PatchZoneUnitWidget::on_phraseNumButton_clicked()
{
    DataSelectButton::exec(PS::PhraseDir, DataSelectButton::modelPresetCount(PS::PhraseDir), ui->phraseNumCombo);
}

void PatchZoneUnitWidget::on_arpNumCombo_currentIndexChanged(int index)
{
    if (!DataSelectButton::labelsShowing(*this, psData()))
        return;
    DataSelectButton::setText(index, PS::ArpeggioDir, DataSelectButton::modelPresetCount(PS::ArpeggioDir),
                              ui->arpNumButton);
}

void PatchZoneUnitWidget::on_phraseNumCombo_currentIndexChanged(int index)
{
    if (!DataSelectButton::labelsShowing(*this, psData()))
        return;
    DataSelectButton::setText(index, PS::PhraseDir, DataSelectButton::modelPresetCount(PS::PhraseDir),
                              ui->phraseNumButton);
}

void PatchZoneUnitWidget::on_mixerVeloRangeHi_valueChanged(int)
{
    if (ordersRanges())
        orderRange(velocityRange(), false);
}

void PatchZoneUnitWidget::on_mixerVeloRangeLow_valueChanged(int)
{
    if (ordersRanges())
        orderRange(velocityRange(), true);
}

void PatchZoneUnitWidget::arpggioTargetSelect(QString text)
{
    if (text == QLatin1String("Arpeggio")) {
        ui->groupPhraseNum->hide();
        ui->groupOrgKey->hide();
        ui->groupArpggio->show();
    } else if (text == QLatin1String("Phrase Seq")) {
        ui->groupArpggio->hide();
        ui->groupPhraseNum->show();
        ui->groupOrgKey->show();
    }
}

void PatchZoneUnitWidget::copyCurrentPart()
{
    copyFromSelectedBlock({static_cast<unsigned short>(m_zone)}, QStringLiteral("PATCH_PART_"), kPartCopy);
}

void PatchZoneUnitWidget::pasteCurrentPart()
{
    pastePart(this, {static_cast<unsigned short>(m_zone)}, kPartCopy, getLinkagePartsListForUndo(ui->toneNum));
    reload();
}

void PatchZoneUnitWidget::onChangedPsData(kov::dman::sysex::PS::Category category, uint id,
                                          const kov::dman::sysex::BlockNumber &block, uint)
{
    if (category != PS::Patch || id != Id::PATCH_PART_TONE_NUM)
        return;
    // While a whole image fills the set every part's tone number changes; the
    // zone's tone is asked about once, for its own part, not once per part.
    if (psData() && psData()->isBeingFilled() && block.value(0) != m_zone)
        return;
    ui->mixerResoRetLev->setEnabled(isResonanceReturnEditable());
}

} // namespace gui
} // namespace ted
} // namespace kov
