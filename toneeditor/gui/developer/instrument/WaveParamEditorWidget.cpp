/*
 * Edits one wave parameter set through controls bound by name, with the start and loop groups each
 * showing a single block picked by a combo box. Edits arrive in setPsDataValueFromParts() and
 * stored values come back through reloadWidget(). Two kinds of control pair, coarse with fine and
 * header upper part with low byte, share one stored parameter, so the joining on the way in and
 * the splitting on the way out must stay each other's inverse. Controls are bound before their
 * block is switched.
 */
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_WaveParamEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::WaveParam;

// In binding order; the block controls start on block 0.
constexpr PartsBinding kWaveParamBindings[] = {
    {"samplingRateWidget", Id::WAVEPARAM_SAMPLING_RATE},
    {"waveFormatWidget", Id::WAVEPARAM_WAVE_FORMAT},
    {"normalizationWidget", Id::WAVEPARAM_NORMALIZATION_VALUE},
    {"coarseWidget", Id::WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT},
    {"fineWidget", Id::WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT},
    {"originalKeyWidget", Id::WAVEPARAM_ORIGINAL_KEY},
    {"startAddressWidget", Id::WAVEPARAM_START_POINTS_POINT, {0}},
    {"loopTuneCoarseFineWidget", Id::WAVEPARAM_LOOP_TUNE_LEVEL, {0}},
    {"loopTuneRateWidget", Id::WAVEPARAM_LOOP_TUNE_RATE, {0}},
    {"loopTopWidget", Id::WAVEPARAM_LOOP_POINTS_TOP, {0}},
    {"loopPointWidget", Id::WAVEPARAM_LOOP_POINTS_POINT, {0}},
    {"loopEndWidget", Id::WAVEPARAM_LOOP_POINTS_END, {0}},
    {"startInitPreAmpWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP, {0}},
    {"startInitBaseAmpWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP, {0}},
    {"startInitNextAmpWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP, {0}},
    {"startInitNexttoNextAmpWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP, {0}},
    {"startInitHeaderWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER, {0}},
    {"startInitHeaderDecWidget", Id::WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER, {0}},
    {"loopInitPreAmpWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP, {0}},
    {"loopInitBaseAmpWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP, {0}},
    {"loopInitNextAmpWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP, {0}},
    {"loopInitNexttoNextAmpWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP, {0}},
    {"loopInitHeaderWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER, {0}},
    {"loopInitHeaderDecWidget", Id::WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER, {0}},
};

// Addresses and raw wave data show in hexadecimal.
const char *const kHexadecimal[] = {
    "startAddressWidget",     "loopTopWidget",          "loopPointWidget",
    "loopEndWidget",          "startInitPreAmpWidget",  "startInitBaseAmpWidget",
    "startInitNextAmpWidget", "startInitNexttoNextAmpWidget", "startInitHeaderWidget",
    "startInitHeaderDecWidget", "loopInitPreAmpWidget", "loopInitBaseAmpWidget",
    "loopInitNextAmpWidget",  "loopInitNexttoNextAmpWidget", "loopInitHeaderWidget",
    "loopInitHeaderDecWidget",
};

// A header of 0x12345678 splits into upper part 0x123456 and low byte 0x78; writeHeader() and
// reloadWidget() both rely on this shift.
constexpr unsigned int kHeaderShift = 8;
constexpr quint64 kLowByte = 0xFF;
// The header's upper part, so that upper x 256 + low byte fits its 32 bits.
constexpr quint64 kHeaderUpper = 0xFFFFFF;

// Each tag is passed by a copy slot and by its matching paste slot, so the two calls must keep
// using the same one.
const QString kStartCopy = QStringLiteral("Start");
const QString kLoopCopy = QStringLiteral("Loop");

} // namespace

WaveParamEditorWidget::WaveParamEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::WaveParamEditorWidget>())
{
    ui->setupUi(this);
    // Connected after setupUi(), so index changes made while the form is being built do not reach
    // the slots before the controls are bound.
    connect(ui->startTypeWidget, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WaveParamEditorWidget::changeStartBlock);
    connect(ui->loopTypeWidget, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WaveParamEditorWidget::changeLoopBlock);
}

// Defaulted here because destroying the unique_ptr needs the complete Ui type, which the generated
// header above provides.
WaveParamEditorWidget::~WaveParamEditorWidget() = default;

void WaveParamEditorWidget::initialize()
{
    // Comes first, since the block switching below works on controls that already have a
    // parameter.
    bindParts(kWaveParamBindings);
    InstrumentFaders::setupKeyCent(ui->coarseWidget, ui->fineWidget, 0);
    // Limits of 0 to 255 and 0 to 0xFFFFFF keep the two parts from overlapping: at their maxima
    // they join to 0xFFFFFFFF, the largest 32-bit value.
    for (SimpleFader *low : {ui->startInitHeaderDecWidget, ui->loopInitHeaderDecWidget})
        low->setMinMax(0, kLowByte);
    for (SimpleFader *upper : {ui->startInitHeaderWidget, ui->loopInitHeaderWidget})
        upper->setMinMax(0, kHeaderUpper);
    // Every listed name must be the object name of a SimpleFader in the form, because findChild()
    // returns null for one it cannot find and the result is used at once.
    for (const char *name : kHexadecimal)
        findChild<SimpleFader *>(QLatin1String(name))->m_displayRadix = 1;

    // The combo boxes signal only a change of index, so the blocks they already show are applied
    // by hand once.
    changeStartBlock(ui->startTypeWidget->currentIndex());
    changeLoopBlock(ui->loopTypeWidget->currentIndex());

    addCopyPasteMenuItem(this, QStringLiteral("All WaveParam"), QStringLiteral(".+"));
    // The anchor admits only keys that begin with the bar and a capital letter. The start and loop
    // patterns below have no anchor, so they also match keys with text in front of the bar.
    addCopyPasteMenuItem(ui->commonGroupBox, QStringLiteral("Common Group"), QStringLiteral("^\\|[A-Z]"));
    addCopyPasteMenuItem(ui->startGroupBox, QStringLiteral("All Start Block"), QStringLiteral("\\|WAVEPARAM_START_POINTS_"));
    addCopyPasteMenuItem(ui->loopGroupBox, QStringLiteral("All Loop Block"), QStringLiteral("\\|WAVEPARAM_LOOP_"));
    // SLOT() turns the slot's name into text that is looked up at run time, so renaming the slot
    // without changing this line still compiles but breaks the menu item.
    addContextMenuItem(QStringLiteral("Copy Current Start Block"), SLOT(copyCurrentStartBlock()), ui->startGroupBox);
    addContextMenuItem(QStringLiteral("Paste Current Start Block"), SLOT(pasteCurrentStartBlock()), ui->startGroupBox);
    addContextMenuItem(QStringLiteral("Copy Current Loop Block"), SLOT(copyCurrentLoopBlock()), ui->loopGroupBox);
    addContextMenuItem(QStringLiteral("Paste Current Loop Block"), SLOT(pasteCurrentLoopBlock()), ui->loopGroupBox);
}

// Compares the combo box's shown text exactly, including case, so renaming either format in its
// list changes the answer.
bool WaveParamEditorWidget::addressBitShiftRequired() const
{
    static const QStringList formats{QStringLiteral("PCM"), QStringLiteral("PCM Reverse")};
    return formats.contains(ui->waveFormatWidget->currentText());
}

// These are the controls bound to block 0 of the start parameters. One added to the bindings but
// not here would stay on block 0 when the combo box changes.
QList<EditorPartsMixin *> WaveParamEditorWidget::startControls() const
{
    return {ui->startAddressWidget,     ui->startInitBaseAmpWidget,       ui->startInitHeaderDecWidget,
            ui->startInitHeaderWidget,  ui->startInitNextAmpWidget,       ui->startInitNexttoNextAmpWidget,
            ui->startInitPreAmpWidget};
}

// Must hold the same controls as the loop rows of the binding table, for the same reason as
// startControls().
QList<EditorPartsMixin *> WaveParamEditorWidget::loopControls() const
{
    return {ui->loopTuneCoarseFineWidget, ui->loopTuneRateWidget,       ui->loopTopWidget,
            ui->loopPointWidget,          ui->loopEndWidget,            ui->loopInitBaseAmpWidget,
            ui->loopInitHeaderDecWidget,  ui->loopInitHeaderWidget,     ui->loopInitNextAmpWidget,
            ui->loopInitNexttoNextAmpWidget, ui->loopInitPreAmpWidget};
}

void WaveParamEditorWidget::changeStartBlock(int block)
{
    // A combo box with nothing selected reports -1, which as a quint16 would become block 65535;
    // qMax() turns it into block 0.
    InstrumentFaders::switchFirstBlock(this, startControls(), quint16(qMax(0, block)));
}

void WaveParamEditorWidget::changeLoopBlock(int block)
{
    InstrumentFaders::switchFirstBlock(this, loopControls(), quint16(qMax(0, block)));
}

void WaveParamEditorWidget::copyCurrentStartBlock()
{
    copyFromSelectedBlock({quint16(qMax(0, ui->startTypeWidget->currentIndex()))}, QStringLiteral("WAVEPARAM_START_"),
                          kStartCopy);
}

// The target block is read at the time of pasting, so a block copied from one index can be pasted
// to another by changing the combo box in between. The reload comes after the paste so that the
// controls show the new values.
void WaveParamEditorWidget::pasteCurrentStartBlock()
{
    pasteToSelectedBlock({quint16(qMax(0, ui->startTypeWidget->currentIndex()))}, kStartCopy);
    reload();
}

void WaveParamEditorWidget::copyCurrentLoopBlock()
{
    copyFromSelectedBlock({quint16(qMax(0, ui->loopTypeWidget->currentIndex()))}, QStringLiteral("WAVEPARAM_LOOP_"),
                          kLoopCopy);
}

void WaveParamEditorWidget::pasteCurrentLoopBlock()
{
    pasteToSelectedBlock({quint16(qMax(0, ui->loopTypeWidget->currentIndex()))}, kLoopCopy);
    reload();
}

// For the headers, the loop top and the key cent pair the text passed in is ignored and the
// faders' own numbers are used, as the text of one control cannot describe a value shared by two.
// Everything else goes to the base class with its text.
void WaveParamEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    const struct {
        SimpleFader *upper;
        SimpleFader *low;
    } headers[] = {{ui->startInitHeaderWidget, ui->startInitHeaderDecWidget},
                   {ui->loopInitHeaderWidget, ui->loopInitHeaderDecWidget}};
    for (const auto &header : headers) {
        if (widget == header.upper || widget == header.low) {
            writeHeader(header.upper, header.low, widget == header.upper);
            return;
        }
    }
    if (widget == ui->loopTopWidget) {
        // Written as decimal text from the number, whatever radix the fader displays.
        ui->loopTopWidget->setValueToPsData(m_psData, QString::number(ui->loopTopWidget->m_value));
    } else if (widget == ui->coarseWidget || widget == ui->fineWidget) {
        InstrumentFaders::writeKeyCent(this, ui->coarseWidget, ui->fineWidget, static_cast<SimpleFader *>(widget));
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

// Either fader of a pair may start the write. The key comes from the upper one in both cases,
// since both are bound to the same parameter and move between blocks together.
void WaveParamEditorWidget::writeHeader(const SimpleFader *upper, const SimpleFader *low, bool upperEdited)
{
    if (!m_psData)
        return;
    // The upper part and the low byte make one stored header: the shown
    // set's is the one its two faders show, each selected row's set keeps
    // its own other part.
    deriveEachReached(upper->makePsDataKey(m_psData), [&](const data::PsDataContainer &each, const QString &held) {
        // Cut to 32 bits, so that the shift leaves at most 0xFFFFFF for the upper part.
        const quint64 stored = quint32(InstrumentFaders::storedNumber(held));
        const bool shown = &each == m_psData;
        // Say the upper part is edited to 0x200 while the low fader shows 0x45: the shown set gets
        // 0x20045, and another selected row holding 0xABCD10 keeps its own low byte and gets
        // 0x20010. Had the low byte been edited to 0x7F instead, that row would get 0xABCD7F.
        const quint64 high = upperEdited || shown ? upper->m_value : stored >> kHeaderShift;
        const quint64 byte = !upperEdited || shown ? low->m_value : stored & kLowByte;
        // The mask keeps a low value above 255 from carrying into the upper part.
        return QString::number((high << kHeaderShift) + (byte & kLowByte));
    });
}

void WaveParamEditorWidget::reloadWidget(EditorPartsMixin *control)
{
    // Evaluated only in the branches that call it, so controls left to the base class are not
    // parsed as numbers here.
    const auto stored = [&] { return quint32(InstrumentFaders::storedNumber(getPsData(control))); };
    if (control == ui->startAddressWidget || control == ui->loopEndWidget) {
        control->setValueFromString(QString::number(stored()));
    } else if (control == ui->loopTopWidget) {
        ui->loopTopWidget->setValue(stored());
    } else if (control == ui->startInitHeaderWidget || control == ui->loopInitHeaderWidget) {
        // The inverse of writeHeader(): a stored 305419896 (0x12345678) gives 1193046 (0x123456)
        // here and 120 (0x78) in the low fader's branch below.
        control->setValueFromString(QString::number(stored() >> kHeaderShift));
    } else if (control == ui->startInitHeaderDecWidget || control == ui->loopInitHeaderDecWidget) {
        control->setValueFromString(QString::number(stored() & kLowByte));
    } else if (control == ui->coarseWidget || control == ui->fineWidget) {
        // Both faders show parts of the same text, so a reload of either one refreshes the two
        // together and they cannot show different stored values.
        const QString text = getPsData(control);
        InstrumentFaders::showKeyCent(ui->coarseWidget, true, text);
        InstrumentFaders::showKeyCent(ui->fineWidget, false, text);
    } else {
        EditorWidgetBase::reloadWidget(control);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
