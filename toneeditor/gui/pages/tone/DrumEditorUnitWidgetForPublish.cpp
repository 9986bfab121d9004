/*
 * Translates between the controls of one drum key and the Drum set, in both directions. The
 * binding table ties each control to a parameter; edits come in through setPsDataValueFromParts(),
 * and reloadWidget() and textOf() turn stored values back into what a control shows. The graphs
 * hold no values of their own here but ask getEnvelopeData() point by point. initialize() has to
 * run before changeInstBlock(), which moves the bound controls to another key by changing their
 * blocks and reloading.
 */
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/comm/UimAccessor.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEnvelopeConversion.h"

#include "ui_DrumEditorUnitWidgetForPublish.h"

#include <QFile>
#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::Drum;

// Every control of the unit, on its key (the outer block); the pitch
// envelope's two on their step of it.
constexpr PartsBinding kUnitBindings[] = {
    {"instselect", DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER},
    {"rxNoteOff", DRUM_DRUM_INSTRUMENTS_RX_NOTEOFF},
    {"volume", DRUM_DRUM_INSTRUMENTS_VOLUME},
    {"reverbSend", DRUM_DRUM_INSTRUMENTS_REVERB_SEND},
    {"assignGroup", DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP},
    {"pan", DRUM_DRUM_INSTRUMENTS_PAN},
    {"chorusSend", DRUM_DRUM_INSTRUMENTS_CHORUS_SEND},
    {"delaySend", DRUM_DRUM_INSTRUMENTS_DELAY_SEND},
    {"dspButton", DRUM_DRUM_INSTRUMENTS_DSP},
    {"pitchInitLevel", DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL, {0}},
    {"pitchAttackTime", DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {1}},
    {"tvfCutOff", DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF},
    {"tvfResonance", DRUM_DRUM_INSTRUMENTS_TVF_RESONANCE},
    {"tvfEnvelopeDepth", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH},
    {"tvfInitLevel", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL},
    {"tvfAttackTime", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME},
    {"tvfAttackLevel", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL},
    {"tvfDecayTime", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME},
    {"tvfDecayLevel", DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL},
    {"tvaInitLevel", DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL},
    {"tvaAttackTime", DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME},
    {"tvaAttackLevel", DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL},
    {"tvaDecayTime", DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME},
    {"tvaDecayLevel", DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL},
    {"dcoCoarse", DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT},
    {"dcoFine", DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT},
};

// Dials that show their 8-bit parameter at half resolution.
const char *const kDoubleRangeDials[] = {
    "volume",        "pitchInitLevel", "tvfCutOff",     "tvfResonance",   "tvfInitLevel",  "tvfAttackTime",
    "tvfAttackLevel", "tvfDecayTime",  "tvfDecayLevel", "tvaInitLevel",   "tvaAttackTime", "tvaAttackLevel",
    "tvaDecayTime",  "tvaDecayLevel",
};

// The coarse dial's reach in keys either way; the parameter's key offset
// reaches further.
constexpr int kCoarseReach = 24;
// The coarse converter's fader places the key offset 0 here.
constexpr unsigned long long kCoarseZero = 64;
// The fine dial: the cent fader's offset (256) plus 256, over 512 steps.
constexpr int kFineOffset = 512;
// The dial reaches 256 steps below kFineOffset and 255 above it. Its value is already on the
// converter's scale, so unlike the coarse value it is never shifted.
constexpr int kFineMinimum = 256;
constexpr int kFineMaximum = 767;

// Heights of an opened area. They must not be 0, which is how changeEnvelopeSize() recognises a
// closed one.
constexpr int kPitchEnvelopeHeight = 200;
constexpr int kEnvelopeHeight = 300;

// One point of a drum envelope graph: the stored halves it shows, or a
// fixed value (kFixed*) for points the drum set does not store.
struct DrumEnvelopePoint {
    int levelId; // < 0: the fixed level
    int timeId;  // < 0: the fixed time
    // Already on the graph's scale: getEnvelopeData() returns it as it is, while a stored value is
    // halved first.
    int fixedLevel;
    int fixedTime;
};
// getEnvelopeData() tests for exactly this value; another negative number would be taken for a
// parameter id.
constexpr int kNone = -1;
// The index is the step the graph asks for. The first point has a stored level but no time, so its
// time is the fixed 0; the last stores neither and stays at level 64, time 64.
constexpr DrumEnvelopePoint kFilterPoints[] = {
    {DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL, kNone, 0, 0},
    {DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL, DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME, 0, 0},
    {DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL, DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME, 0, 0},
    {kNone, kNone, 64, 64},
};
// Must stay as long as kFilterPoints: the range check in getEnvelopeData() uses that table's size
// for both.
constexpr DrumEnvelopePoint kAmpPoints[] = {
    {DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL, kNone, 0, 0},
    {DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL, DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME, 0, 0},
    {DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL, DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME, 0, 0},
    {kNone, kNone, 64, 64},
};

// The first call decides the content for good: the model current at that moment picks the folder,
// and a file that could not be read leaves the list empty from then on.
const QStringList &instrumentNames()
{
    // Read once for every unit of the run: the model's own file, whatever
    // the key or drum set.
    static const QStringList names = [] {
        // With no current model the path becomes :/586/DrumInsts.txt.
        const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard;
        const QString folder = model ? model->rkNumber() : QStringLiteral("586");
        return DrumEditorUnitWidgetForPublish::readInstrumentNames(QStringLiteral(":/%1/DrumInsts.txt").arg(folder));
    }();
    return names;
}

// OFF has to stay first: it takes index 0, so that indexes 1 to 15 hold their own number, sixteen
// entries in all.
QStringList assignGroupNames()
{
    QStringList names{QStringLiteral("OFF")};
    for (int i = 1; i <= 15; ++i)
        names.append(QString::number(i));
    return names;
}

} // namespace

// Only lays out the form. The controls get their parameters in initialize(), which the page runs
// once the unit sits in its layout. The index serves as the drum key until changeInstBlock() sets
// another.
DrumEditorUnitWidgetForPublish::DrumEditorUnitWidgetForPublish(int index, DrumEditorWidgetForPublish *page)
    : EditorWidgetBase(page)
    , m_page(page)
    , ui(std::make_unique<Ui::DrumEditorUnitWidgetForPublish>())
    , m_key(index)
{
    ui->setupUi(this);
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
DrumEditorUnitWidgetForPublish::~DrumEditorUnitWidgetForPublish() = default;

EditorWidgetBase::Category DrumEditorUnitWidgetForPublish::category() const
{
    return PS::Drum;
}

QStringList DrumEditorUnitWidgetForPublish::readInstrumentNames(const QString &path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine()).trimmed();
        // trimmed() does not remove a NUL character, so the text is cut at the first one to keep
        // it out of the name.
        const int nul = line.indexOf(QChar(0));
        if (nul >= 0)
            line.truncate(nul);
        // A short line still takes its place: the names after it keep the
        // value of their line.
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        // The name is the third field: a line with 0, 36 and Name gives Name. A blank line splits
        // into one empty field and so adds an empty name.
        names.append(fields.size() >= 3 ? fields.at(2) : QString());
    }
    return names;
}

// The table entry is filed under category and parameter, not under a drum key, so every unit that
// runs this assigns the same list to the same entry.
void DrumEditorUnitWidgetForPublish::reloadListItems_Inst()
{
    data::PsItemStringTable::s_instance.assign({PS::Drum, DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER}, instrumentNames());
}

void DrumEditorUnitWidgetForPublish::reloadListItems_Substance()
{
    reloadListItems_Inst();
    data::PsItemStringTable::s_instance.assign({PS::Drum, DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP}, assignGroupNames());
}

void DrumEditorUnitWidgetForPublish::initialize()
{
    // The block passed here is the outer one, the key. The two pitch envelope controls add their
    // step from the table, which gives blocks such as {key, 1}. Binding comes before the range
    // changes below, which start from the maximum and display offset a dial has by then.
    bindParts(kUnitBindings, QVector<unsigned short>{quint16(m_key)});
    // Each entry must be the object name of a dial on the form: the pointer found is used
    // unchecked.
    for (const char *name : kDoubleRangeDials)
        setupPartsDoubleRange(findChild<EditorPartsDial2 *>(QLatin1String(name)));

    // This dial works in times from -64 to 63 while the set stores a rate, so its range is set by
    // hand and every read and write converts. With the display offset at 0 the dial's value is the
    // time itself.
    EditorPartsDial2 *attack = ui->pitchAttackTime;
    attack->setRange(-64, 63);
    attack->setDefaultValue(0);
    attack->setDisplayOffset(0);
    attack->updateMoveRange();

    EditorPartsDial2 *coarse = ui->dcoCoarse;
    // The display offset is the middle of the range, which leaves 49 positions: 24 keys down, the
    // middle and 24 keys up.
    coarse->setRange(coarse->displayOffset() - kCoarseReach, coarse->displayOffset() + kCoarseReach);
    coarse->updateMoveRange();
    // Coarse and fine carry the same parameter id, so the id cannot tell them apart.
    // DrumPartsSynchronizer::isSkip() reads these marks to keep a coarse edit away from another
    // key's fine dial.
    coarse->setProperty("COARSE_TUNE", true);
    EditorPartsDial2 *fine = ui->dcoFine;
    fine->setDisplayOffset(kFineOffset);
    fine->setRange(kFineMinimum, kFineMaximum);
    fine->updateMoveRange();
    fine->setProperty("FINE_TUNE", true);
    // Called directly because a Qt slider emits no valueChanged when a new range or offset leaves
    // its value as it was.
    for (EditorPartsDial2 *dial : {attack, coarse, fine})
        dial->onDialValueChanged(dial->value());

    // Kept for changeInstBlock(), which titles the box again for each new key. value() gives an
    // empty title for a key outside the list.
    m_noteNames = data::MidiNoteName::get();
    ui->instGroupBox->setTitle(m_noteNames.value(m_key));

    // Each graph is placed before it is built: it is styled where it stays.
    const auto place = [this](ToneEnvGraphWidgetSub *graph, QWidget *holder) {
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(graph);
        initializeSubUnit(graph);
    };
    place(new DrumPitchEnvGraphWidgetSub(this), ui->pitchEnvelopeGraph);
    place(new DrumFilterEnvGraphWidgetSub(this), ui->filterEnvelopeGraph);
    place(new DrumAmpEnvGraphWidgetSub(this), ui->ampEnvelopeGraph);
    // All three areas start closed, matching the test for height 0 in changeEnvelopeSize().
    for (QWidget *area : {ui->pitchEnvelopeWidget, ui->filterEnvelopeWidget, ui->ampEnvelopeWidget})
        area->setFixedHeight(0);

    // Without a synchronizer the button stays null, and syncButton() returns null. The name it
    // joins under is the key held now; changeInstBlock() does not rename it.
    if (PartsSynchronizer *sync = synchronizer()) {
        m_syncButton = PartsSyncButton::join(sync, QString::number(m_key), this, ui->syncButtonBase);
        m_syncButton->setOnOff(false);
    }
}

// Halves the range the dial already has: a maximum of 255 becomes 127 and a display offset of 128
// becomes 64. It must run once per dial, as a second call would halve again.
void DrumEditorUnitWidgetForPublish::setupPartsDoubleRange(EditorPartsDial2 *dial)
{
    dial->setMinimum(0);
    dial->setMaximum(dial->maximum() / 2);
    dial->setDisplayOffset(dial->displayOffset() / 2);
    dial->setValue(dial->displayOffset());
    dial->updateMoveRange();
    dial->onDialValueChanged(dial->value());
    // Being in this list is what makes setPsDataValueFromParts() double the dial's value and
    // reloadWidget() and textOf() halve the stored one.
    m_doubleRangeDials.append(dial);
}

// Expects a key from 0 to 127 and does not check it; the page hides a unit instead of passing a
// higher one. Controls without a block do not depend on the key and are left alone.
void DrumEditorUnitWidgetForPublish::changeInstBlock(int key)
{
    for (EditorPartsMixin *control : partsList()) {
        QVector<unsigned short> block = control->getPsBlock();
        if (block.isEmpty())
            continue;
        // Only the first number is the key. A step behind it survives, so the pitch attack dial
        // goes from {36, 1} to {48, 1}.
        block[0] = quint16(key);
        control->setPsBlock(block);
    }
    // Set before the reload because getEnvelopeData() builds its blocks from m_key, not from the
    // controls; with the old value the graphs would show the previous key.
    m_key = key;
    reload();
    ui->instGroupBox->setTitle(m_noteNames.value(key));
}

// ---------------------------------------------------------------- writing

void DrumEditorUnitWidgetForPublish::setPsDataValueFromParts(QWidget *widget, QString value)
{
    EditorPartsMixin *control = partsOf(widget);
    if (!control) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    } else if (m_doubleRangeDials.contains(widget)) {
        const auto *dial = static_cast<QAbstractSlider *>(widget);
        // Taken from the parameter's own attributes, since the dial's maximum has been halved.
        const quint32 maximum = PS::PsUtility::categoryInfo(PS::Drum).attrib(control->psId()).maximum;
        // With a maximum of 255 and a dial from 0 to 127, position 64 stores 128 and 126 stores
        // 252, but 127 stores 255, which plain doubling (254) would never reach. An odd value such
        // as 101 shows as 50 and turns into 100 only if position 50 is written back.
        const quint32 stored = dial->value() == dial->maximum() ? maximum : quint32(2 * dial->value());
        control->setValueToPsData(psData(), QString::number(stored));
    } else if (widget == ui->dcoCoarse || widget == ui->dcoFine) {
        writeTune(control);
    } else if (widget == ui->pitchAttackTime) {
        // Text that is not a number counts as time 0, the dial's default. The set receives the
        // rate for that time, and a reload converts it back.
        bool ok = false;
        const int time = value.toInt(&ok);
        psData()->setData(QString::number(envelopeTimeToRate(ok ? time : 0)), DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE,
                          control->getPsBlock(), 0, true);
    } else if (widget == ui->instselect) {
        writeInstrument(control, value);
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

// The dial edited gives its half of the value; the other half is the one
// stored, not what the other dial shows (it stops at +-24 keys).
void DrumEditorUnitWidgetForPublish::writeTune(EditorPartsMixin *edited)
{
    const data::PsDataConverter::PitchKeyCent converter;
    unsigned long long coarse = 0;
    unsigned long long fine = 0;
    // Splits the stored value into both halves so that one can be replaced. With a key offset of
    // +30 the coarse half is 94, which the coarse dial cannot show, yet a fine edit writes it back
    // intact.
    converter.psToSimpleFader(psData()->getDataAsPsValue(edited->makePsDataKey(psData())), &coarse, &fine);
    // The coarse dial counts from key offset 0, so 64 is added: -24 gives 40 and +24 gives 88, and
    // the unsigned value cannot go below zero.
    if (edited->asWidget() == ui->dcoCoarse)
        coarse = static_cast<unsigned long long>(ui->dcoCoarse->value() + qint64(kCoarseZero));
    else
        fine = static_cast<unsigned long long>(ui->dcoFine->value());
    // Goes through the coarse control whichever dial was moved: both are bound to the same
    // parameter and key, so the target is the same.
    ui->dcoCoarse->setValueToPsData(psData(), QString::number(converter.simpleFaderToPs(coarse, fine)));
}

void DrumEditorUnitWidgetForPublish::writeInstrument(EditorPartsMixin *list, const QString &value)
{
    using dman::data::KeyboardInfo;
    KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    // The memory write goes before the shown set's instrument change; a set
    // standing in for a further selected row sends no change to go before.
    if (model && model->existDrumInstUiNumberBug() && psData()->talksToKeyboard()) {
        // This firmware takes the key of an instrument change from its memory:
        // write it there first, but only to the keyboard the program knows,
        // at its base screen.
        auto *comm = dman::comm::KeyboardCommunicator::instance();
        const QString modelName = comm ? comm->getModelName() : QString();
        const unsigned int revision = comm ? comm->getRevision() : 0;
        // Model entries are compared by address, so the connected keyboard must resolve to the
        // very entry in use. goToBase() comes last because it acts on the keyboard: it is tried
        // only after the identity has matched. If any test fails, the function leaves before
        // anything is written.
        if (!comm || KeyboardInfo::fromNameAndRevision(modelName, revision) != model
            || !dman::etc::UimAccessor::goToBase()) {
            dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
            // The list goes back to what the set holds and the keyboard plays.
            reloadSpecificWidget(list);
            return;
        }
        auto *ted = comm::KeyboardCommunicatorTed::instance();
        // The address goes out before the data word, which is meant for the address just sent;
        // swapping the two would break the pair.
        ted->sendParameter(PS::System, PS::Id::System::SYSTEM_MEM_ADRS, model->drumInstUiNumberMemAddress(), 0, 0, {},
                           PS::Work);
        // The first number of the list's block is the drum key; value(0) gives 0 if the block is
        // empty.
        ted->sendParameter(PS::System, PS::Id::System::SYSTEM_MEM_WORD_DATA, list->getPsBlock().value(0), 0, 0, {},
                           PS::Work);
    }
    EditorWidgetBase::setPsDataValueFromParts(list->asWidget(), value);
}

// ---------------------------------------------------------------- reading

void DrumEditorUnitWidgetForPublish::reloadWidget(EditorPartsMixin *control)
{
    QWidget *widget = control->asWidget();
    if (m_doubleRangeDials.contains(widget)) {
        // Undoes the doubling of a write: 128 shows as 64, and both 254 and 255 show as 127.
        control->setValueFromString(QString::number(psData()->getDataAsPsValue(control->makePsDataKey(psData())) >> 1));
    } else if (widget == ui->dcoCoarse || widget == ui->dcoFine) {
        unsigned long long coarse = 0;
        unsigned long long fine = 0;
        data::PsDataConverter::PitchKeyCent().psToSimpleFader(
            psData()->stringToPsValue(control->getPsData(psData()), control->makePsDataKey(psData())), &coarse, &fine);
        // Subtracted as signed numbers: a coarse value of 40 has to give -24, where unsigned
        // arithmetic would wrap round to a huge number.
        const qint64 shown = widget == ui->dcoCoarse ? qint64(coarse) - qint64(kCoarseZero) : qint64(fine);
        control->setValueFromString(QString::number(shown));
    } else if (widget == ui->pitchAttackTime) {
        const int rate = psData()->getData(control->makePsDataKey(psData())).toInt();
        control->setValueFromString(QString::number(EnvelopeRateToTime4ToneEdit(rate)));
    } else {
        EditorWidgetBase::reloadWidget(control);
    }
}

// Makes the same conversions as reloadWidget(), but reads the set passed in instead of the one
// shown and returns text instead of setting the control. A conversion changed in one has to change
// in the other, or the text will not match the dial.
QString DrumEditorUnitWidgetForPublish::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    QWidget *widget = control->asWidget();
    const QString key = control->makePsDataKey(&set);
    if (m_doubleRangeDials.contains(widget))
        return control->textShownFor(QString::number(set.getDataAsPsValue(key) >> 1));
    if (widget == ui->dcoCoarse || widget == ui->dcoFine) {
        unsigned long long coarse = 0;
        unsigned long long fine = 0;
        data::PsDataConverter::PitchKeyCent().psToSimpleFader(set.stringToPsValue(control->getPsData(&set), key), &coarse,
                                                             &fine);
        const qint64 shown = widget == ui->dcoCoarse ? qint64(coarse) - qint64(kCoarseZero) : qint64(fine);
        return control->textShownFor(QString::number(shown));
    }
    if (widget == ui->pitchAttackTime)
        return control->textShownFor(QString::number(EnvelopeRateToTime4ToneEdit(set.getData(key).toInt())));
    return EditorWidgetBase::textOf(control, set);
}

// Brings a stored 8-bit value to the graph's scale, 255 becoming 127, just as the double-range
// dials show it. Text that is not a number gives 0.
int DrumEditorUnitWidgetForPublish::half(unsigned int id, QVector<unsigned short> block) const
{
    return psData()->getData(id, block, 0).toInt() / 2;
}

// Envelope 0 is pitch, 1 the filter and 2 the amp; level chooses between a point's level and its
// time. An unknown envelope, a step outside the tables or a missing set gives 0.
int DrumEditorUnitWidgetForPublish::getEnvelopeData(int step, unsigned int envelope, bool level)
{
    if (!psData())
        return 0;
    const QVector<unsigned short> key{quint16(m_key)};
    switch (envelope) {
    case 0: // pitch
        if (step == 0)
            return level ? half(DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL, {quint16(m_key), 0}) : 0;
        // The time from -64 to 63 is moved up by 64 to the graph's 0 to 127, so the dial's default
        // of 0 is drawn at 64.
        if (step == 1 && !level)
            return EnvelopeRateToTime4ToneEdit(
                       psData()->getData(DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {quint16(m_key), 1}, 0).toInt())
                + 64;
        // The pitch envelope takes just its initial level and attack time from the set. From step
        // 1 on the level is a fixed 64, and later times are 0.
        return level ? 64 : 0;
    case 1:
    case 2: {
        const DrumEnvelopePoint *points = envelope == 1 ? kFilterPoints : kAmpPoints;
        if (step < 0 || step >= int(std::size(kFilterPoints)))
            return 0;
        const DrumEnvelopePoint &point = points[step];
        if (level)
            return point.levelId == kNone ? point.fixedLevel : half(unsigned(point.levelId), key);
        return point.timeId == kNone ? point.fixedTime : half(unsigned(point.timeId), key);
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- envelope areas

void DrumEditorUnitWidgetForPublish::changeEnvelopeSize(QWidget *area, int height, QWidget *button,
                                                       QWidget *envelopeBox, QWidget *section)
{
    // The area's height is the only record of its state: setFixedHeight() sets the minimum height
    // too, so 0 means closed. Each call flips it, and the keys stay alike because the page calls
    // every unit.
    const bool open = area->minimumHeight() == 0;
    area->setFixedHeight(open ? height : 0);
    // Just one unit's button was clicked, so the others are set from the new state. setChecked()
    // does not emit clicked(), so this does not start another round.
    static_cast<QAbstractButton *>(button)->setChecked(open);
    // Runs from the inside out, since each container's minimum height depends on what it holds:
    // envelope box, section, root, group box, then the unit.
    for (QWidget *w : {envelopeBox, section, ui->root, static_cast<QWidget *>(ui->instGroupBox), static_cast<QWidget *>(this)})
        setWidgetSizeMinimumHeight(w);
}

void DrumEditorUnitWidgetForPublish::execPitchEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->pitchEnvelopeWidget, kPitchEnvelopeHeight, ui->pitchEnvelopeButton,
                       ui->pitchEnvelopeGroupBox, ui->pitchGroupBox);
}

void DrumEditorUnitWidgetForPublish::execFilterEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->filterEnvelopeWidget, kEnvelopeHeight, ui->filterEnvelopeButton,
                       ui->filterEnvelopeGroupBox, ui->filterGroupBox);
}

void DrumEditorUnitWidgetForPublish::execAmpEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->ampEnvelopeWidget, kEnvelopeHeight, ui->ampEnvelopeButton, ui->ampEnvelopeGroupBox,
                       ui->ampGroupBox);
}

// The page calls every unit back, this one included, so all keys open or close together. Qt
// connects the slot by its name, so it has to follow the button's object name.
void DrumEditorUnitWidgetForPublish::on_pitchEnvelopeButton_clicked()
{
    m_page->changeAllPitchEnvelopeWidgetSize();
}

void DrumEditorUnitWidgetForPublish::on_filterEnvelopeButton_clicked()
{
    m_page->changeAllFilterEnvelopeWidgetSize();
}

void DrumEditorUnitWidgetForPublish::on_ampEnvelopeButton_clicked()
{
    m_page->changeAllAmpEnvelopeWidgetSize();
}

} // namespace gui
} // namespace ted
} // namespace kov
