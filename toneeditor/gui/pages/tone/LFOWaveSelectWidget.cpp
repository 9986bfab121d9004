#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"

#include "ui_LFOWaveSelectWidget.h"

#include <QIcon>

#include <iterator>
#include <memory>
#include <vector>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id;

// The pictures of the list's items 0 to 6.
const char *const kWavePictures[] = {
    ":/sin_4030.png",     ":/tri_4030.png",     ":/sawup_4030.png",   ":/sawdown_4030.png",
    ":/puls13_4030.png",  ":/puls22_4030.png",  ":/puls31_4030.png",
};

// The wave parameters of the timbre each timbre type names.
struct TimbreWaves {
    PS::Category category;
    unsigned int vibratoWave;
    unsigned int lfoWave;
};

constexpr TimbreWaves kTimbreWaves[] = {
    {PS::Melody, Id::Melody::MELODY_LFO_VIB_WAVE, Id::Melody::MELODY_LFO_LFO_WAVE},
    {PS::Piano, Id::Piano::PIANO_LFO_VIB_WAVE, Id::Piano::PIANO_LFO_LFO_WAVE},
    {PS::Drum, Id::Drum::DRUM_DRUM_LFO_VIB_WAVE, Id::Drum::DRUM_DRUM_LFO_LFO_WAVE},
    {PS::LMMelody, Id::LMMelody::LMMELODY_LFO_VIB_WAVE, Id::LMMelody::LMMELODY_LFO_LFO_WAVE},
    {PS::LMPiano, Id::LMPiano::LMPIANO_LFO_VIB_WAVE, Id::LMPiano::LMPIANO_LFO_LFO_WAVE},
    {PS::LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_LFO_VIB_WAVE, Id::LayerTone::LAYERTONE_LAYERTONE_LFO_LFO_WAVE},
};

// The wave of the zone tone's timbre. The shown set's timbre is the one the
// keyboard plays: its type read from the zone's Work tone, then that
// timbre's wave from its Preset set 0. A set standing in for a further
// selected row is not what the keyboard holds and asks it nothing: its own
// timbre type names the timbre, and the tables give that timbre's wave.
// mayAsk false works it out so for any set: what a control would show of a
// set, worked out without showing it, asks the keyboard nothing either.
// 0 when a read fails, -1 for a timbre type without a wave parameter.
int timbreWave(const data::PsDataContainer &set, bool vibrato, bool mayAsk = true)
{
    const bool asks = mayAsk && set.talksToKeyboard();
    if (!asks && set.category() != PS::Tone)
        return 0;
    data::PsKeyboardLink *link = data::PsKeyboardLink::current();
    unsigned int type = 0;
    if (!asks)
        type = set.getDataAsPsValue(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0);
    else if (!link->receiveParameter(PS::Tone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, 0,
                                     static_cast<unsigned short>(set.m_areaNumber), {}, PS::Work, &type))
        return 0;
    if (type >= std::size(kTimbreWaves))
        return -1;
    const TimbreWaves &waves = kTimbreWaves[type];
    const unsigned int id = vibrato ? waves.vibratoWave : waves.lfoWave;
    if (!asks)
        return int(PS::PsUtility::categoryInfo(waves.category).attrib(id).defaultValue);
    unsigned int wave = 0;
    if (!link->receiveParameter(waves.category, static_cast<unsigned short>(id), 0, 0, {}, PS::Preset, &wave))
        return 0;
    return int(wave);
}

} // namespace

LFOWaveSelectWidget::LFOWaveSelectWidget(PS::Category category, int psId, QWidget *parent)
    : EditorWidgetBase(parent)
    , m_category(category)
    , m_psId(psId)
    , ui(std::make_unique<Ui::LFOWaveSelectWidget>())
{
    ui->setupUi(this);
}

LFOWaveSelectWidget::~LFOWaveSelectWidget() = default;

void LFOWaveSelectWidget::reloadListItems_Substance()
{
    data::PsItemStringTable::s_instance.assignLfoWaveList({m_category, unsigned(m_psId)});
}

void LFOWaveSelectWidget::initialize()
{
    setupParts(ui->lfoWaveList, unsigned(m_psId), {}, 0);
    const int pictures = qMin(ui->lfoWaveList->count(), int(std::size(kWavePictures)));
    for (int i = 0; i < pictures; ++i)
        ui->lfoWaveList->setItemIcon(i, QIcon(QString::fromLatin1(kWavePictures[i])));
    ui->lfoWaveList->setIconSize(QSize(27, 27));
    ui->lfoWaveList->setMinimumHeight(35);
}

void LFOWaveSelectWidget::reloadWidget(EditorPartsMixin *control)
{
    if (m_category != PS::Tone) {
        EditorWidgetBase::reloadWidget(control);
        return;
    }
    // A value without an item (7 to 15) is stored as its number, which the
    // list does not know: read it as that number, not as the default.
    const QString text = control->getPsData(m_psData);
    bool number = false;
    int value = text.toInt(&number);
    if (!number)
        value = int(m_psData->stringToPsValue(text, m_psId, {}, 0));
    if (value == int(kTimbreWave))
        value = getVisibleLFOWave(m_psId == int(Id::Tone::TONE_TONE_LFO_VIB_WAVE));
    // A value that is no wave of the list (7 to 14, or a timbre without
    // one) leaves the combo without a current item rather than showing one
    // the keyboard does not play.
    ui->lfoWaveList->setCurrentIndex(value < ui->lfoWaveList->count() ? value : -1);
}

void LFOWaveSelectWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    // Held, such a row still passes the write on to the rows linked beyond.
    std::vector<std::unique_ptr<data::PsDataContainer::Locked>> showingIt;
    if (m_category == PS::Tone && m_psData) {
        for (data::PsDataContainer *row : m_psData->linksReached()) {
            if (row->category() == PS::Tone && row->getDataAsPsValue(unsigned(m_psId), {}, 0) == kTimbreWave
                && textOf(ui->lfoWaveList, *row) == value)
                showingIt.push_back(std::make_unique<data::PsDataContainer::Locked>(row));
        }
    }
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
}

QString LFOWaveSelectWidget::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (m_category != PS::Tone)
        return EditorWidgetBase::textOf(control, set);
    // As reloadWidget reads it, the timbre's wave from the model's tables.
    const QString text = control->getPsData(&set);
    bool number = false;
    int value = text.toInt(&number);
    if (!number)
        value = int(set.stringToPsValue(text, m_psId, {}, 0));
    if (value == int(kTimbreWave))
        value = timbreWave(set, m_psId == int(Id::Tone::TONE_TONE_LFO_VIB_WAVE), false);
    return value >= 0 && value < ui->lfoWaveList->count() ? ui->lfoWaveList->itemText(value) : QString();
}

int LFOWaveSelectWidget::getVisibleLFOWave(bool vibrato)
{
    if (!m_psData)
        return 0;
    if (!m_psData->talksToKeyboard())
        return timbreWave(*m_psData, vibrato);
    // The keyboard's answer follows its zone tone's timbre type, which the
    // set's own edit sends: a showing again of the same zone, type and wave
    // parameter gives back what the list was told, any other showing asks.
    Told now{m_psData, m_psData->m_areaNumber,
             m_psData->getDataAsPsValue(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0), vibrato, 0};
    if (m_told && showsAgain(m_psData) && m_told->set == now.set && m_told->zone == now.zone
        && m_told->timbreType == now.timbreType && m_told->vibrato == now.vibrato)
        return m_told->wave;
    now.wave = timbreWave(*m_psData, vibrato);
    m_told = now;
    return now.wave;
}

void LFOWaveSelectWidget::followKeyboardTimbre()
{
    m_told.reset();
    if (m_category == PS::Tone && m_psData && m_psData->getDataAsPsValue(unsigned(m_psId), {}, 0) == kTimbreWave)
        reloadSpecificWidget(ui->lfoWaveList);
}

} // namespace gui
} // namespace ted
} // namespace kov
