#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"

#include "ui_MixerPartUnitWidget.h"

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/PartFineTune.h"
#include "toneeditor/gui/pages/stagesetting/PartToneLink.h"
#include "toneeditor/gui/pages/stagesetting/PatchMixerLinedList.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Every bound control of a part, in binding order; the unit passes its part
// as the block path.
constexpr PartsBinding kPartBindings[] = {
    {"partOnOff", Id::PATCH_PART_PART_ENABLE},
    {"volume", Id::PATCH_PART_VOLUME},
    {"tone", Id::PATCH_PART_TONE_NUM},
    {"coarseTune", Id::PATCH_PART_COARSE_TUNE},
    {"bendRange", Id::PATCH_PART_BEND_RANGE},
    {"pan", Id::PATCH_PART_PAN},
    {"reverbSend", Id::PATCH_PART_REV_SEND},
    {"chorusSend", Id::PATCH_PART_CHO_SEND},
    {"delaySend", Id::PATCH_PART_DEL_SEND},
    {"resonanceSend", Id::PATCH_PART_RESONANCE_ENABLE},
    {"resonanceReturnLevel", Id::PATCH_PART_RESONANCE_RETURN_LEVEL},
    {"fineTune", Id::PATCH_PART_FINE_TUNE},
};

// Parts 0 to 3 are the zones' parts: their tones are the zone tabs' tones,
// and only they have resonance.
constexpr int kZoneParts = 4;
constexpr int kToneNameLength = 12;

// The part ids the older relay may set.
constexpr unsigned int kRelayIds[] = {
    Id::PATCH_PART_TONE_NUM,        Id::PATCH_PART_FINE_TUNE, Id::PATCH_PART_RESONANCE_ENABLE,
    Id::PATCH_PART_RESONANCE_RETURN_LEVEL, Id::PATCH_PART_VOLUME, Id::PATCH_PART_PAN,
    Id::PATCH_PART_CHO_SEND,        Id::PATCH_PART_REV_SEND,  Id::PATCH_PART_DEL_SEND,
};

bool receivePatch(unsigned int id, int part, unsigned int *value)
{
    return data::PsKeyboardLink::current()->receiveParameter(PS::Patch, static_cast<unsigned short>(id), 0, 0,
                                                             {static_cast<unsigned short>(part)}, PS::Work, value);
}

} // namespace

MixerPartUnitWidget::MixerPartUnitWidget(int part, MixerEditorWidget *page)
    : EditorWidgetBase(page)
    , ui(std::make_unique<Ui::MixerPartUnitWidget>())
    , m_part(part)
    , m_page(page)
    , m_blockPrefix(QString::number(part) + QLatin1Char('|'))
{
    ui->setupUi(this);
    TypeWriterFontAssigner::set(ui->toneSelect);
}

MixerPartUnitWidget::~MixerPartUnitWidget() = default;

EditorWidgetBase::Category MixerPartUnitWidget::category() const
{
    return PS::Patch;
}

QString MixerPartUnitWidget::getSyncId(int part)
{
    return QString::number(part);
}

void MixerPartUnitWidget::initialize()
{
    bindParts(kPartBindings, QVector<unsigned short>{static_cast<unsigned short>(m_part)});
    PartFineTune::setupDial(ui->fineTune);

    connect(ui->toneSelect, &QToolButton::clicked, this, &MixerPartUnitWidget::onToneSelectClicked);
    connect(ui->tone, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MixerPartUnitWidget::setToneNameTextFromToneComboBoxText);
    ui->tone->needsWaitingNotice = m_part < kZoneParts;
    ui->tone->loadsOthers = true;
    ui->tone->hide();
    ui->partGroupBox->setTitle(QStringLiteral("Part %1").arg(m_part + 1));

    if (PartsSynchronizer *sync = m_page ? m_page->synchronizer() : nullptr) {
        m_syncButton = PartsSyncButton::join(sync, getSyncId(m_part), this, ui->syncButtonBase);
        m_syncButton->setOnOff(false);
    }
    if (psData())
        connect(psData(),
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &MixerPartUnitWidget::onChangedPsData);
    if (m_part >= kZoneParts)
        ui->resonanceGroupBox->hide();
    ui->resonanceReturnLevel->setEnabled(false);
    ui->toneSelect->setStyleSheet(panelDataSelectorStyleSheet(QStringLiteral("QToolButton")));
    // The button follows the tone list's index changes; a part whose tone
    // stays at the list's first number never sees one, and the frame shows
    // the page before any reload has moved the list, so it starts with the
    // label of the set's tone. Its name comes with the first tone change,
    // so building the page reads nothing.
    if (data::PsDataContainer *set = psData())
        DataSelectButton::setToneLabel(set->stringToPsValue(getPsData(ui->tone), ui->tone->makePsDataKey(set)),
                                       ui->toneSelect);
}

void MixerPartUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    if (widget == ui->fineTune) {
        ui->fineTune->setValueToPsData(set, PartFineTune::toStore(ui->fineTune));
    } else if (widget == ui->bendRange) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        // The zone of the same index keeps its bend limits with the part's
        // range; parts past the zones have no such limits in the set.
        if (m_part < kZoneParts) {
            const QVector<unsigned short> block{static_cast<unsigned short>(m_part)};
            set->setData(value, Id::PATCH_ETC_ZONE_BENDRANGE_HI, block, 0, false);
            set->setData(value, Id::PATCH_ETC_ZONE_BENDRANGE_LOW, block, 0, false);
        }
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

void MixerPartUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    if (control == ui->fineTune && psData()) {
        PartFineTune::show(ui->fineTune, getPsData(control));
        return;
    }
    if (control == ui->tone && psData()
        && DataSelectButton::showTonePastList(psData(), ui->tone, unsigned(m_part), ui->toneSelect))
        return;
    EditorWidgetBase::reloadWidget(control);
}

QString MixerPartUnitWidget::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (control == ui->fineTune)
        return PartFineTune::shownCents(ui->fineTune, control->getPsData(&set));
    return EditorWidgetBase::textOf(control, set);
}

QList<EditorPartsMixin *> MixerPartUnitWidget::getLinkagePartsListForUndo(EditorPartsMixin *control)
{
    QList<EditorPartsMixin *> list = EditorWidgetBase::getLinkagePartsListForUndo(control);
    if (control == ui->tone)
        list << ui->reverbSend << ui->chorusSend << ui->delaySend << ui->resonanceReturnLevel;
    return list;
}

void MixerPartUnitWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    data::PsDataContainer *own = psData();
    if (!source || !own)
        return;
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    const QVector<unsigned short> partBlock{static_cast<unsigned short>(m_part)};

    if (source->category() == PS::Tone) {
        if (source->m_areaNumber != m_part || !PartToneLink::concernsPart(key)
            || !source->extractPsInfoFromKey(key, id, block, index))
            return;
        namespace ToneId = PS::Id::Tone;
        if (const unsigned int target = PartToneLink::partSendOf(id)) {
            own->setData(source->getDataAsPsValue(key), target, partBlock, 0, false);
            reloadSpecificWidget(own->getKey(target, partBlock, 0));
        } else if (id == ToneId::TONE_TONE_NAME) {
            QString name;
            for (int i = 0; i < kToneNameLength; ++i)
                name += QChar(char16_t(source->getDataAsPsValue(ToneId::TONE_TONE_NAME, block, unsigned(i)) & 0xFF));
            replaceToneSelectorToneName(name.trimmed());
        } else if (PartToneLink::isResonanceSwitch(id) && m_part < kZoneParts) {
            // The tone's switches change without its number: an edit on the
            // tone tab, or the tab reading the tone the keyboard reloaded.
            ui->resonanceReturnLevel->setEnabled(PartToneLink::setHasResonance(*source));
        }
        return;
    }
    // Every key of every tab comes by: the part's own block path is looked
    // for before the key is taken apart.
    if (source->category() != PS::Patch || !key.startsWith(m_blockPrefix)
        || !source->extractPsInfoFromKey(key, id, block, index) || block.isEmpty() || block.first() != m_part)
        return;
    const unsigned int value = source->getDataAsPsValue(key);
    // The zone's bend limits are kept as the stage setting holds them: the
    // range's mirror writes them, and its undo gives back what they held.
    const bool bendLimit = id == Id::PATCH_ETC_ZONE_BENDRANGE_HI || id == Id::PATCH_ETC_ZONE_BENDRANGE_LOW;
    if (data::PatchMixerLinedList::get().contains(id) || id == Id::PATCH_PART_BEND_RANGE || bendLimit) {
        own->setData(value, id, partBlock, 0, false);
        reloadSpecificWidget(own->getKey(id, partBlock, 0));
    } else if (id == Id::PATCH_PART_TONE_NUM) {
        ++own->m_signalBlockCounter;
        // The number is the zone's edit, sent from there, and what is read
        // back is the keyboard's for this part alone: the parts synchronized
        // with this one repeat neither, since nothing would send their copies
        // while the delivery holds sending off.
        const SyncHeldOff held(synchronizer());
        DataSelectButton::takeLinkedTone(own, value, partBlock, ui->tone, unsigned(m_part), ui->toneSelect);
        // A whole image being filled in brings its own return level and
        // sends; the keyboard's are those of the tone it still plays.
        if (source->isBeingFilled() || own->isBeingFilled()) {
            --own->m_signalBlockCounter;
            ui->resonanceReturnLevel->setEnabled(isResonanceReturnEditable());
            return;
        }
        unsigned int level = 0;
        if (!receivePatch(Id::PATCH_PART_RESONANCE_RETURN_LEVEL, m_part, &level)) {
            dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
            --own->m_signalBlockCounter;
            return;
        }
        ui->resonanceReturnLevel->setValue(int(level));
        --own->m_signalBlockCounter;
        ui->resonanceReturnLevel->setEnabled(isResonanceReturnEditable());
        if (m_part < kZoneParts)
            return;
        // A tone of an extra part brings its own effect sends.
        const struct {
            unsigned int id;
            EditorPartsDial2 *dial;
        } sends[] = {{Id::PATCH_PART_CHO_SEND, ui->chorusSend},
                     {Id::PATCH_PART_DEL_SEND, ui->delaySend},
                     {Id::PATCH_PART_REV_SEND, ui->reverbSend}};
        for (const auto &send : sends) {
            unsigned int read = 0;
            if (!receivePatch(send.id, m_part, &read)) {
                dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
                return;
            }
            send.dial->setValue(int(read));
        }
    }
}

bool MixerPartUnitWidget::isResonanceReturnEditable()
{
    return m_part < kZoneParts && PartToneLink::toneHasResonance(m_part);
}

bool MixerPartUnitWidget::isResonanceReturnVisible() const
{
    return ui->resonanceReturnLevel->isEnabled();
}

void MixerPartUnitWidget::replaceToneSelectorToneName(QString name)
{
    DataSelectButton::setToneName(std::move(name), ui->toneSelect);
}

QString MixerPartUnitWidget::toneButtonText() const
{
    return ui->toneSelect->text();
}

void MixerPartUnitWidget::setSyncButtonState(bool on)
{
    if (m_syncButton)
        m_syncButton->setOnOff(on);
}

void MixerPartUnitWidget::setToneNameTextFromToneComboBoxText(int index)
{
    data::PsDataContainer *set = psData();
    if (index < 0 || !set || !DataSelectButton::labelsShowing(*this, set))
        return;
    DataSelectButton::setToneText(DataSelectButton::toneOfList(set, ui->tone), unsigned(m_part), ui->toneSelect);
}

void MixerPartUnitWidget::onToneSelectClicked()
{
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    const int tone = DataSelectButton::execTone(DataSelectButton::toneOfList(set, ui->tone), unsigned(m_part));
    if (tone >= 0)
        changeTone(tone);
}

void MixerPartUnitWidget::selectTone(dman::sysex::PS::MemType memoryType, dman::sysex::PS::Category category, int row)
{
    if (row >= 0)
        changeTone(int(DataSelectButton::toneOfChoice(memoryType, category, row)));
}

void MixerPartUnitWidget::changeTone(int tone)
{
    bool needsBulk = m_part < kZoneParts;
    PartsSynchronizer *sync = synchronizer();
    if (!needsBulk && sync && sync->isActive(getSyncId(m_part))) {
        for (int p = 0; p < kZoneParts && !needsBulk; ++p)
            needsBulk = sync->isActive(getSyncId(p));
    }
    if (!needsBulk) {
        ui->tone->setCurrentIndex(tone);
        return;
    }
    if (!checkBulkSessionEnabled())
        return;
    WaitingNotice waiting(true);
    ui->tone->setCurrentIndex(tone);
}

void MixerPartUnitWidget::onChangedPsData(kov::dman::sysex::PS::Category category, uint id,
                                          const kov::dman::sysex::BlockNumber &block, uint)
{
    if (category == PS::Patch && id == Id::PATCH_PART_TONE_NUM && !block.isEmpty() && block.first() == m_part)
        ui->resonanceReturnLevel->setEnabled(isResonanceReturnEditable());
}

void MixerPartUnitWidget::setPart1ToneAreaWithoutSend(int index)
{
    data::PsDataContainer *set = psData();
    if (m_part != 0 || !set)
        return;
    --set->m_sendCounter;
    ui->tone->setCurrentIndex(index);
    ++set->m_sendCounter;
}

void MixerPartUnitWidget::setPart1DspLineWithoutSend(bool) {}

void MixerPartUnitWidget::setPart1234DataWithoutSend(uint part, uint id, QString value)
{
    data::PsDataContainer *set = psData();
    if (int(part) != m_part || !set || std::find(std::begin(kRelayIds), std::end(kRelayIds), id) == std::end(kRelayIds))
        return;
    const QVector<unsigned short> block{static_cast<unsigned short>(m_part)};
    set->setData(value, id, block, 0, false);
    // Under the set's lock: a control that lands elsewhere than the stored
    // value (a fine tune between two cent steps) must not write its own
    // position back, send it and record it as the user's edit.
    reloadSpecificWidget(set->getKey(id, block, 0));
}

} // namespace gui
} // namespace ted
} // namespace kov
