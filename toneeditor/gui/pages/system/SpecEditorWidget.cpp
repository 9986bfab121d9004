#include "toneeditor/gui/pages/system/SpecEditorWidget.h"

#include "ui_SpecEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/ToneCommon.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

#include <QLayout>

#include <iterator>

namespace kov {
namespace ted {
namespace gui {

using namespace dman::sysex::PS;

namespace {

constexpr int kPartCount = 16;
// The extra sweep of the tuning dial's ring, in degrees.
constexpr int kTuneArcExtension = 4;

// The ordinary controls, in binding order.
const PartsBinding kOrdinaryBindings[] = {
    {"transpose", Id::Spec::SPEC_TRANSPOSE},
    {"octaveShift", Id::Spec::SPEC_OCTAVE_SHIFT},
    {"localControl", Id::Spec::SPEC_LOCAL_CONTROL},
    {"highResoOut", Id::Spec::SPEC_TOUCH_HIGH_RESO_VELOCITY_ENABLE},
    {"deviceId", Id::Spec::SPEC_DEVICE_ID},
    {"basicChannel", Id::Spec::SPEC_BASIC_CH},
    {"syncMode", Id::Spec::SPEC_SYNC_MODE},
    {"stageSettingChange", Id::Spec::SPEC_PATCH_PC_ENABLE},
    {"masterFine", Id::Spec::SPEC_SETTING_TUNE},
    {"externalVolume", Id::Spec::SPEC_EXTERNAL_VOLUME},
    {"temperamentType", Id::Spec::SPEC_TEMPER_TEMPER_TYPE},
    {"temperamentRoot", Id::Spec::SPEC_TEMPER_BASE_NOTE},
    {"guideBeat", Id::Spec::SPEC_PHRASE_GUIDE},
    {"precount", Id::Spec::SPEC_PHRASE_PRECOUNT},
    {"highResoRec", Id::Spec::SPEC_PHRASE_HIGH_RESO_REC},
    {"lcdContrast", Id::Spec::SPEC_LCD_CONTRAST},
    {"autoResume", Id::Spec::SPEC_AUTO_RESUME},
    {"autoPowerOff", Id::Spec::SPEC_APO_MODE},
    {"touch", Id::Spec::SPEC_TOUCH_CURVE},
    {"touchOffVelocity", Id::Spec::SPEC_TOUCH_OFF_VELOCITY},
};

const PartsBinding kPedalBindings[] = {
    {"ssfilterPedal1", Id::Spec::SPEC_PEDAL1_FILTER},
    {"ssfilterPedal2", Id::Spec::SPEC_PEDAL2_FILTER},
};

const PartsBinding kAudioVolumeBindings[] = {
    {"audioVolume", Id::Spec::SPEC_ADDITIONAL_AUDIO_VOLUME},
};

// The filter switches in bit order, without gaps: the position is the bit.
// Bits 7 and 8 of the stage-setting filter are the pedals' hidden switches.
const char *const kPerformFilterSwitches[] = {
    "ssfilterTempo", "ssfilterArpeggio", "ssfilterReverb", "ssfilterChorus",
    "ssfilterDelay", "ssfilterCompressor", "ssfilterEqualizer", "ssfilterPedal1Mirror",
    "ssfilterPedal2Mirror", "ssfilterPhrase", "ssfilterHammerResponse",
};

const char *const kMidiRxFilterSwitches[] = {
    "rxFilterControlChange", "rxFilterProgramChange", "rxFilterChannelPressure", "rxFilterPitchBend",
};

QStringList numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list;
}

bool isPsId(QWidget *part, unsigned int id)
{
    return part && part->property("PSID").isValid() && EditorWidgetBase::getPsIdFromParts(part) == id;
}

// Without a model entry (none chosen yet) the page shows everything the
// newer firmware has.
bool modelLacks(bool (dman::data::KeyboardInfo::*exists)() const)
{
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    return model && !(model->*exists)();
}

} // namespace

SpecEditorWidget::SpecEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , m_ui(new Ui_SpecEditorWidget)
{
    m_ui->setupUi(this);
    m_pedal1Mirror = new EditorPartsIlluminatedSwitchButton(this);
    m_pedal1Mirror->setObjectName(QStringLiteral("ssfilterPedal1Mirror"));
    m_pedal2Mirror = new EditorPartsIlluminatedSwitchButton(this);
    m_pedal2Mirror->setObjectName(QStringLiteral("ssfilterPedal2Mirror"));
}

SpecEditorWidget::~SpecEditorWidget()
{
    delete m_ui;
}

EditorWidgetBase::Category SpecEditorWidget::category() const
{
    return Spec;
}

void SpecEditorWidget::initialize()
{
    bindParts(kOrdinaryBindings);
    m_ui->masterFine->setArcExtension(kTuneArcExtension);
    m_ui->precount->setTitle(QStringLiteral("Precount"));
    m_ui->touch->setTitle(QStringLiteral("Touch"));

    for (unsigned int bit = 0; bit < std::size(kPerformFilterSwitches); ++bit)
        setupPerformFilterParts(findParts(QLatin1String(kPerformFilterSwitches[bit])), bit);

    bindParts(kPedalBindings);
    m_ui->ssfilterPedal1->setTitle(QStringLiteral("Pedal 1"));
    m_ui->ssfilterPedal2->setTitle(QStringLiteral("Pedal 2"));
    m_pedal1Mirror->hide();
    m_pedal2Mirror->hide();

    bindParts(kAudioVolumeBindings);
    if (modelLacks(&dman::data::KeyboardInfo::existSpecAudioVolume))
        m_ui->audioVolumeWidget->hide();

    for (unsigned int bit = 0; bit < std::size(kMidiRxFilterSwitches); ++bit)
        setupMidiRxFilterParts(findParts(QLatin1String(kMidiRxFilterSwitches[bit])), bit);
    // Hidden only: the switches stay bound and keep showing the stored mask.
    if (modelLacks(&dman::data::KeyboardInfo::existSpecRxMidiFilter))
        m_ui->midiRxFilterWidget->hide();
}

void SpecEditorWidget::setupPerformFilterParts(EditorPartsMixin *part, unsigned int bit)
{
    if (!part)
        return;
    setupParts(part, Id::Spec::SPEC_PATCH_FILTER, {}, 0);
    m_performFilterSwitches.append(qMakePair(part, bit));
}

void SpecEditorWidget::setupMidiRxFilterParts(EditorPartsMixin *part, unsigned int bit)
{
    if (!part)
        return;
    setupParts(part, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG, {}, 0);
    m_midiRxFilterSwitches.append(qMakePair(part, bit));
}

void SpecEditorWidget::setPsDataValueFromParts(QWidget *part, QString value)
{
    if (isPsId(part, Id::Spec::SPEC_PATCH_FILTER)) {
        writeMask(m_performFilterSwitches, part);
    } else if (isPsId(part, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG)) {
        writeMask(m_midiRxFilterSwitches, part);
    } else if (part == m_ui->localControl) {
        EditorWidgetBase::setPsDataValueFromParts(part, value);
        // The parts' channel messages are the shown set's: a set standing in
        // for a further selected row sends none.
        if (m_ui->localControl->isOff() && m_psData) {
            if (auto *comm = m_psData->keyboard())
                silenceAllParts(*comm);
        }
    } else if (part == m_ui->ssfilterPedal1 || part == m_ui->ssfilterPedal2) {
        EditorWidgetBase::setPsDataValueFromParts(part, value);
        const bool first = part == m_ui->ssfilterPedal1;
        EditorPartsRadioGroup *selector = first ? m_ui->ssfilterPedal1 : m_ui->ssfilterPedal2;
        EditorPartsIlluminatedSwitchButton *mirror = first ? m_pedal1Mirror : m_pedal2Mirror;
        // The mirror announces its state even when it stays, so the mask
        // goes out again after every pedal edit.
        mirror->setOnOff(selector->getWidgetValueAsString().toLower() != QLatin1String("off"));
    } else if (part == m_ui->transpose) {
        EditorWidgetBase::setPsDataValueFromParts(part, value);
        // The keyboard recomputes its temperament from the transposed key
        // only when the type arrives again; a shown set that takes no
        // write (a Default its value already holds) sends nothing.
        if (m_psData && !m_psData->isLocked())
            m_psData->sendCurrentData(m_ui->temperamentType->makePsDataKey(m_psData));
    } else {
        EditorWidgetBase::setPsDataValueFromParts(part, value);
    }
}

void SpecEditorWidget::writeMask(const FilterSwitchList &switches, QWidget *edited)
{
    if (!m_psData)
        return;
    // Each switch writes the bit it was bound to, as showMask() reads it:
    // the shown set's mask is the one its switches show, the others' bits
    // written as 0. Each further selected row's set takes the edited
    // switch's bit into the mask its own switches would show.
    unsigned int mask = 0;
    unsigned int bits = 0;
    unsigned int bit = 0;
    EditorPartsMixin *control = nullptr;
    for (const auto &entry : switches) {
        const bool on = entry.first->getWidgetValueAsString().toUInt(nullptr, 10) != 0;
        mask |= unsigned(on) << entry.second;
        bits |= 1u << entry.second;
        if (entry.first->asWidget() == edited) {
            control = entry.first;
            bit = 1u << entry.second;
        }
    }
    if (!control)
        return;
    const bool on = (mask & bit) != 0;
    // Not a number reads as 0, as reloadWidget() reads it.
    deriveEachReached(control->makePsDataKey(m_psData), [&](const data::PsDataContainer &each, const QString &held) {
        if (&each == m_psData)
            return QString::number(mask);
        const unsigned int own = held.toUInt(nullptr, 10) & bits;
        return QString::number(on ? own | bit : own & ~bit);
    });
}

void SpecEditorWidget::silenceAllParts(comm::KeyboardCommunicatorTed &communicator)
{
    // A keyboard that does not answer the first portamento read will not
    // answer the others: skipping them keeps the window from waiting one
    // read time-out per part. The sound still goes off on every part.
    bool answering = true;
    for (int part = 0; part < kPartCount; ++part) {
        communicator.sendAllSoundOff(part);
        if (answering)
            answering = data::ToneCommon::sendResetAllControllerWithPortamentoRestore(communicator, part);
    }
}

void SpecEditorWidget::reloadWidget(EditorPartsMixin *part)
{
    QWidget *widget = part->asWidget();
    const bool perform = isPsId(widget, Id::Spec::SPEC_PATCH_FILTER);
    if (!perform && !isPsId(widget, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG)) {
        EditorWidgetBase::reloadWidget(part);
        return;
    }
    // Not a number reads as 0: every switch of the row shows off.
    const unsigned int mask = getPsData(part).toUInt(nullptr, 10);
    showMask(part, perform ? m_performFilterSwitches : m_midiRxFilterSwitches, mask);
}

void SpecEditorWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    // The layer tone pages switch the keyboard's Init By Wave, which no
    // control here shows: this set takes it over as the keyboard now holds
    // it, so that a save or another tab given this set does not put back the
    // setting it held before.
    data::PsDataContainer *set = psData();
    if (!set || !source || source == set || source->category() != Spec
        || source->extractPsIdFromKey(key) != Id::Spec::SPEC_INIT_BY_WAVE)
        return;
    const data::PsDataContainer::LinksHeld thisSetOnly;
    set->setData(source->getData(key), Id::Spec::SPEC_INIT_BY_WAVE, {}, 0, false);
}

void SpecEditorWidget::showMask(EditorPartsMixin *part, const FilterSwitchList &switches, unsigned int mask)
{
    for (const auto &entry : switches) {
        if (entry.first == part)
            part->setValueFromString(QString::number((1u << entry.second) & mask));
    }
}

void SpecEditorWidget::reloadListItems_Substance()
{
    data::PsItemStringTable &table = data::PsItemStringTable::s_instance;
    const auto key = [](unsigned int id) { return qMakePair(Spec, id); };
    const QStringList pedalFilter{QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Stage Inc"),
                                  QStringLiteral("Stage Dec")};

    table.assign(key(Id::Spec::SPEC_BASIC_CH), numbered(16));
    QList<unsigned int> deviceIds;
    for (unsigned int i = 0; i < 16; ++i)
        deviceIds << i;
    deviceIds << 127;
    table.assign(key(Id::Spec::SPEC_DEVICE_ID), numbered(16) << QStringLiteral("All"), deviceIds);
    table.assign(key(Id::Spec::SPEC_USBOUT_SELECT), {QStringLiteral("Keyboard"), QStringLiteral("MIDI IN")});
    table.assign(key(Id::Spec::SPEC_MIDIOUT_SELECT),
                 {QStringLiteral("Keyboard"), QStringLiteral("MIDI IN"), QStringLiteral("USB IN")});
    table.assign(key(Id::Spec::SPEC_SYNC_MODE), {QStringLiteral("Off"), QStringLiteral("Master"), QStringLiteral("Slave")});
    table.assign(key(Id::Spec::SPEC_PATCH_PC_ENABLE), {QStringLiteral("Prog.Change Bank"), QStringLiteral("NRPN")});
    table.assign(key(Id::Spec::SPEC_TEMPER_TEMPER_TYPE),
                 {QStringLiteral("00:Equal"), QStringLiteral("01:Pure Major"), QStringLiteral("02:Pure Minor"),
                  QStringLiteral("03:Pythagorean"), QStringLiteral("04:Kirnberger 3"), QStringLiteral("05:Werckmeister"),
                  QStringLiteral("06:Mean-Tone"), QStringLiteral("07:Rast"), QStringLiteral("08:Bayati"),
                  QStringLiteral("09:Hijaz"), QStringLiteral("10:Saba"), QStringLiteral("11:Dashti"),
                  QStringLiteral("12:Chahargah"), QStringLiteral("13:Segah"), QStringLiteral("14:Gurjari Todi"),
                  QStringLiteral("15:Chandrakauns"), QStringLiteral("16:Charukeshi")});
    table.assign(key(Id::Spec::SPEC_TEMPER_BASE_NOTE),
                 {QStringLiteral("C"), QStringLiteral("C#"), QStringLiteral("D"), QStringLiteral("Eb"), QStringLiteral("E"),
                  QStringLiteral("F"), QStringLiteral("F#"), QStringLiteral("G"), QStringLiteral("Ab"), QStringLiteral("A"),
                  QStringLiteral("Bb"), QStringLiteral("B")});
    table.assign(key(Id::Spec::SPEC_PHRASE_PRECOUNT),
                 {QStringLiteral("Off"), QStringLiteral("1 Measure"), QStringLiteral("2 Measure")});
    table.assign(key(Id::Spec::SPEC_TOUCH_CURVE),
                 {QStringLiteral("Off"), QStringLiteral("Light"), QStringLiteral("Normal"), QStringLiteral("Heavy")});
    table.assign(key(Id::Spec::SPEC_PEDAL1_FILTER), pedalFilter);
    table.assign(key(Id::Spec::SPEC_PEDAL2_FILTER), pedalFilter);
}

void SpecEditorWidget::assignSpecPatchEditorWidget(SpecPatchEditorWidget *unit)
{
    if (!unit)
        return;
    // The layouts take the dials over as children of the two containers,
    // after their labels.
    m_ui->masterVolumeBase->layout()->addWidget(unit->masterVolumeDial());
    m_ui->masterPanBase->layout()->addWidget(unit->masterPanDial());
    const QSize size = m_ui->externalVolume->minimumSize();
    unit->masterVolumeDial()->setFixedSize(size);
    unit->masterPanDial()->setFixedSize(size);
    unit->hide();
}

} // namespace gui
} // namespace ted
} // namespace kov
