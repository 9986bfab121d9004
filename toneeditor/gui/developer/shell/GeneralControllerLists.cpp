/*
 * Supplies the static side of the test panel: the combo box items, the geometry of the note keys
 * and the table that connects controls to slots. The panel calls fillGeneralControllerLists() and
 * then connectGeneralController() while it is set up, and generalControllerKeys() when it creates
 * its keys. Many lists are built so that an item's index is the very number to send, so their
 * order and completeness matter as much as their text. mirrorToSpinBox() is the part used later,
 * each time a slider moves, to bring the spin box of its row into line.
 */
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/developer/shell/GeneralController_p.h"

#include "ui_GeneralController.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kControllerCount = 0x78; // the channel mode controllers 78-7F are not listed
constexpr int kNoteCount = 128;
constexpr int kProgramCount = 128;
constexpr int kChannelCount = 16;
// Items 1 to 31 take the indexes 0 to 30, which puts the broadcast item at index 31, where
// button_GSReset_pushed() expects it. Change both together.
constexpr int kGsDeviceCount = 31;
// Selects the item "17", whose index 16 is sent as device byte 10.
constexpr int kGsStartIndex = 16;

// Rows are found by number, not by position, so gaps in the table are allowed.
struct ControllerName {
    int number;
    const char *name;
};

// Every controller number below 78 not named here is "reserved".
constexpr ControllerName kControllerNames[] = {
    {0x00, "BankMSB"},      {0x01, "Mod"},           {0x02, "BreathCtrl"},   {0x04, "FootCtrl"},
    {0x05, "PortaTime"},    {0x06, "DataMSB"},       {0x07, "Volume"},       {0x08, "Balance"},
    {0x0A, "Pan"},          {0x0B, "Express"},       {0x0C, "FxCtrl1"},      {0x0D, "FxCtrl2"},
    {0x10, "GenCtrl1"},     {0x11, "GenCtrl2"},      {0x12, "GenCtrl3"},     {0x13, "GenCtrl4"},
    {0x20, "BankLSB"},      {0x21, "ModLSB"},        {0x22, "BreathLSB"},    {0x24, "FootCtrlLSB"},
    {0x25, "PortaTimeLSB"}, {0x26, "DataLSB"},       {0x27, "VolumeLSB"},    {0x28, "BalanceLSB"},
    {0x2A, "PanLSB"},       {0x2B, "ExpressLSB"},    {0x2C, "FxCtrl1LSB"},   {0x2D, "FxCtrl2LSB"},
    {0x30, "GenCtrl1LSB"},  {0x31, "GenCtrl2LSB"},   {0x32, "GenCtrl3LSB"},  {0x33, "GenCtrl4LSB"},
    {0x40, "Damper"},       {0x41, "Portamento"},    {0x42, "Sostenuto"},    {0x43, "Soft"},
    {0x44, "Legato"},       {0x45, "Hold2"},         {0x46, "SoundVari"},    {0x47, "HarmoInt"},
    {0x48, "Release"},      {0x49, "Attack"},        {0x4A, "Brightness"},   {0x4B, "DecayTime"},
    {0x4C, "VibRate"},      {0x4D, "VibDepth"},      {0x4E, "VibDelay"},     {0x4F, "SoundCtrl10"},
    {0x50, "GenCtrl5"},     {0x51, "GenCtrl6"},      {0x52, "GenCtrl7"},     {0x53, "GenCtrl8"},
    {0x54, "PortaCtrl"},    {0x58, "HiResoVel"},     {0x5B, "RevSendLv"},    {0x5C, "TremoloDepth"},
    {0x5D, "ChoSendLv"},    {0x5E, "CelesteDepth"},  {0x5F, "PhaserDepth"},  {0x60, "DataInc"},
    {0x61, "DataDec"},      {0x62, "NRPN LSB"},      {0x63, "NRPN MSB"},     {0x64, "RPN LSB"},
    {0x65, "RPN MSB"},
};

// The start controller of each assignable row.
constexpr int kAssignableStart[] = {0x07, 0x0A, 0x49, 0x4A, 0x10};

// Parameter numbers as "MM-LL name": the combo box reads the number back
// from the text.
constexpr const char *kRpnItems[] = {
    "00-00 Bend", "00-01 Fine", "00-02 Coarse", "00-03 TunePrg", "00-04 TunD#nk", "7F-7F Null",
};
// combo_change() reads characters 0-1 and 3-4 as hexadecimal, so each text must keep two digits,
// one separator and two digits in front. "0C-40 Dbar Parc Decay" gives MSB 0C and LSB 40.
constexpr const char *kNrpnItems[] = {
    "01-20 Filter Cutoff", "01-21 Filter Reso",  "00-40 Dbar 16'",      "01-40 Dbar 5 1/3'",
    "02-40 Dbar 8'",       "03-40 Dbar 4'",      "04-40 Dbar 2 1/3'",   "05-40 Dbar 2'",
    "06-40 Dbar 1 3/5'",   "07-40 Dbar 1 1/3'",  "08-40 Dbar 1'",       "09-40 Dbar Click",
    "0A-40 Dbar 2nd Parc", "0B-40 Dbar 3rd Parc", "0C-40 Dbar Parc Decay", "7F-7F Null",
};

// The GM2 reverb and chorus types with a name; the rest show their number.
constexpr const char *kReverbNames[] = {
    "Room 1", "Room 2",     "Room 3",     "Hall 1",    "Hall 2",    "Plate 1",      "Delay",        "PanDelay",
    "Plate 2", "Plate 3",   "LrgRoom 1",  "LrgRoom 2", "Stadium 1", "Stadium 2",    "Long Delay 1", "Long Delay 2",
};
// The position in the table is the type number sent, so a name cannot be moved or left out without
// relabelling the types after it.
constexpr const char *kChorusNames[] = {
    "Chorus 1", "Chorus 2", "Chorus 3", "Chorus 4", "FBChorus",  "Flanger 1", "SDelay 1", "SDelay 2",
    "SFChorus", "BRChorus", "DPChorus", "Flanger 2", "Flanger 3", "Flanger 4", "SDelay 3", "SDelay 4",
};

// Indexed by note % 12, with C at 0. The names are padded to two characters so that the octave
// numbers line up.
constexpr const char *kNoteNames[] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
// Same index as the note names; true marks the five sharps. The key layout takes its white and
// black keys from here.
constexpr bool kBlackPitch[] = {false, true, false, true, false, false, true, false, true, false, true, false};

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Numbers are unique in the table, so at most one row replaces the default: 7 gives "07 Volume"
// and 3 gives "03 reserved".
QString controllerItem(int number)
{
    const char *name = "reserved";
    for (const ControllerName &row : kControllerNames) {
        if (row.number == number)
            name = row.name;
    }
    return hex2(number) + QLatin1Char(' ') + QLatin1String(name);
}

QString noteItem(int note)
{
    // Octaves count from -1, which makes note 60 "3C C  4", note 0 "00 C -1" and note 127 "7F G
    // 9".
    return hex2(note) + QLatin1Char(' ') + QLatin1String(kNoteNames[note % 12])
           + QStringLiteral("%1").arg(note / 12 - 1, 2);
}

// Gives 128 items whatever the number of names, so each 7-bit type can be chosen and the index is
// the type. With 16 names, type 15 still has one and type 16 shows just "10".
template <std::size_t N>
QStringList typeItems(const char *const (&names)[N])
{
    QStringList items;
    for (int type = 0; type < 128; ++type) {
        items << (type < int(N) ? hex2(type) + QLatin1Char(' ') + QLatin1String(names[type]) : hex2(type));
    }
    return items;
}

template <std::size_t N>
QStringList textItems(const char *const (&texts)[N])
{
    QStringList items;
    for (const char *text : texts)
        items << QLatin1String(text);
    return items;
}

// Both ends are included, and a first above last gives an empty list. Width pads with zeros: 1
// becomes "001" at width 3 and stays "1" at the default 0.
QStringList numberItems(int first, int last, int width = 0)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return items;
}

// Connection rows: the control's object name and the panel slot its signal
// reaches. The signal follows from the control's class: clicked() of a
// button, valueChanged(int) of a slider or spin box, activated(int) of a
// combo box.
using ClickSlot = void (GeneralController::*)();
using ValueSlot = void (GeneralController::*)(int);

// Click and value rows are separate types because their slots differ in signature, so the compiler
// rejects a slot put in the wrong table.
struct ClickRow {
    const char *objectName;
    ClickSlot slot;
};
struct ValueRow {
    const char *objectName;
    ValueSlot slot;
};

using GC = GeneralController;

const ClickRow kClickRows[] = {
    {"radioButton_NOT9", &GC::radio_checked},
    {"radioButton_NOT8", &GC::radio_checked},
    {"radioButton_GMOFF", &GC::radio_checked},
    {"radioButton_GML1", &GC::radio_checked},
    {"radioButton_GML2", &GC::radio_checked},
    {"pushButton_BendReset", &GC::button_basic_pushed},
    {"pushButton_ModReset", &GC::button_basic_pushed},
    {"pushButton_AfterReset", &GC::button_basic_pushed},
    {"pushButton_DampReset", &GC::button_basic_pushed},
    {"pushButton_Assinable", &GC::button_switch_pushed},
    {"pushButton_Portament", &GC::button_switch_pushed},
    {"pushButton_Sostenuto", &GC::button_switch_pushed},
    {"pushButton_Soft", &GC::button_switch_pushed},
    {"pushButton_Legato", &GC::button_switch_pushed},
    {"pushButton_LocalCtrl", &GC::button_switch_pushed},
    {"pushButton_AllSoundOff", &GC::button_mode_pushed},
    {"pushButton_ResetAllCtrl", &GC::button_mode_pushed},
    {"pushButton_AllNoteOff", &GC::button_mode_pushed},
    {"pushButton_OmniOff", &GC::button_mode_pushed},
    {"pushButton_OmniOn", &GC::button_mode_pushed},
    {"pushButton_PolyMode", &GC::button_mode_pushed},
    {"pushButton_PolyAfterReset", &GC::button_PAR_pushed},
    {"pushButton_ReverbSendAll", &GC::button_RevAll_pushed},
    {"pushButton_ChorusSendAll", &GC::button_ChoAll_pushed},
    {"pushButton_GSReset", &GC::button_GSReset_pushed},
};

// Sliders lead to slots that send or, for the velocities, just mirror; the spin box of a slider
// row leads to spinbox_with_slider(), so that the row sends through its slider. The combo boxes
// for the channel, the assignable controllers, the pressure note and the GS device have no row, as
// their index is read when another control sends.
const ValueRow kValueRows[] = {
    {"Slider_ASS1", &GC::slider_ASS_moved},
    {"Slider_ASS2", &GC::slider_ASS_moved},
    {"Slider_ASS3", &GC::slider_ASS_moved},
    {"Slider_ASS4", &GC::slider_ASS_moved},
    {"Slider_Mod", &GC::slider_ASS_moved},
    {"Slider_Damp", &GC::slider_ASS_moved},
    {"Slider_PolyAfter", &GC::slider_ASS_moved},
    {"Slider_Bend", &GC::slider_ASS_moved},
    {"Slider_MasterVol", &GC::slider_master_moved},
    {"Slider_MasterPan", &GC::slider_master_moved},
    {"Slider_After", &GC::slider_BasicAfter_moved},
    {"Slider_RevTime", &GC::slider_RevCho_moved},
    {"Slider_ModRate", &GC::slider_RevCho_moved},
    {"Slider_ModDepth", &GC::slider_RevCho_moved},
    {"Slider_FeedBack", &GC::slider_RevCho_moved},
    {"Slider_SendToRev", &GC::slider_RevCho_moved},
    {"Slider_NOnVel", &GC::slider_nomessage_moved},
    {"Slider_NOffVel", &GC::slider_nomessage_moved},
    {"spinBox_ASS1", &GC::spinbox_with_slider},
    {"spinBox_ASS2", &GC::spinbox_with_slider},
    {"spinBox_ASS3", &GC::spinbox_with_slider},
    {"spinBox_ASS4", &GC::spinbox_with_slider},
    {"spinBox_NOnVel", &GC::spinbox_with_slider},
    {"spinBox_NOffVel", &GC::spinbox_with_slider},
    {"spinBox_Bend", &GC::spinbox_with_slider},
    {"spinBox_Mod", &GC::spinbox_with_slider},
    {"spinBox_After", &GC::spinbox_with_slider},
    {"spinBox_Damp", &GC::spinbox_with_slider},
    {"spinBox_PolyAfter", &GC::spinbox_with_slider},
    {"spinBox_MasterVol", &GC::spinbox_with_slider},
    {"spinBox_MasterPan", &GC::spinbox_with_slider},
    {"spinBox_RevTime", &GC::spinbox_with_slider},
    {"spinBox_ModRate", &GC::spinbox_with_slider},
    {"spinBox_ModDepth", &GC::spinbox_with_slider},
    {"spinBox_FeedBack", &GC::spinbox_with_slider},
    {"spinBox_SendToRev", &GC::spinbox_with_slider},
    {"comboBox_ProChange", &GC::combo_change},
    {"comboBox_MonoMode", &GC::combo_change},
    {"comboBox_RevType", &GC::combo_change},
    {"comboBox_ChoType", &GC::combo_change},
    {"comboBox_RPN", &GC::combo_change},
    {"comboBox_NRPN", &GC::combo_change},
    {"spinBox_BankMSB", &GC::spinbox_change},
    {"spinBox_BankLSB", &GC::spinbox_change},
    {"spinBox_MasterFTune", &GC::spinbox_change},
    {"spinBox_MasterCTune", &GC::spinbox_change},
    {"spinBox_R_Num_MSB", &GC::spinbox_change},
    {"spinBox_R_Num_LSB", &GC::spinbox_change},
    {"spinBox_R_Val_MSB", &GC::spinbox_change},
    {"spinBox_R_Val_LSB", &GC::spinbox_change},
    {"spinBox_NR_Num_MSB", &GC::spinbox_change},
    {"spinBox_NR_Num_LSB", &GC::spinbox_change},
    {"spinBox_NR_Val_MSB", &GC::spinbox_change},
    {"spinBox_NR_Val_LSB", &GC::spinbox_change},
};

} // namespace

// Lays out the 128 notes as 75 white and 53 black keys. The white ones are listed in a first pass
// and the black ones in a second, because the panel creates the buttons in this order and later
// ones lie on top.
std::vector<KeyPlace> generalControllerKeys()
{
    std::vector<KeyPlace> keys;
    keys.reserve(kNoteCount);
    int white = 0;
    for (int note = 0; note < kNoteCount; ++note) {
        // The position advances on white keys only, 12 pixels each: note 0 is at x 45, note 2 at
        // 57 and note 127, the 75th white key, at 933.
        if (!kBlackPitch[note % 12])
            keys.push_back({note, false, QRect(45 + 12 * white++, 5, 12, 70)});
    }
    // Counted afresh in the second pass, now as the number of white keys at or below the current
    // note. Note 0 is white, so the count is at least 1 when the first black key is reached.
    white = 0;
    for (int note = 0; note < kNoteCount; ++note) {
        if (!kBlackPitch[note % 12]) {
            ++white;
            continue;
        }
        // Between the white key below (index white - 1) and the one above.
        const int m = 2 * (white - 1) + 1;
        // For note 61, white is 36 and m is 71, so x is 472. The key covers 472 to 482 and
        // straddles the edge at 477 between the white keys of notes 60 and 62.
        keys.push_back({note, true, QRect(46 + 6 * m, 5, 11, 42)});
    }
    return keys;
}

void fillGeneralControllerLists(Ui::GeneralController *ui)
{
    QStringList controllers;
    // Reserved numbers are listed too; leaving them out would shift the indexes, which the slots
    // send as controller numbers.
    for (int number = 0; number < kControllerCount; ++number)
        controllers << controllerItem(number);
    QComboBox *const assignable[] = {ui->comboBox_Ass1, ui->comboBox_Ass2, ui->comboBox_Ass3, ui->comboBox_Ass4,
                                     ui->comboBox_Ass5};
    for (int row = 0; row < 5; ++row) {
        assignable[row]->addItems(controllers);
        // Sends nothing, because these combo boxes are connected to no slot.
        assignable[row]->setCurrentIndex(kAssignableStart[row]);
    }

    QStringList notes;
    for (int note = 0; note < kNoteCount; ++note)
        notes << noteItem(note);
    // The index is the note number that slider_ASS_moved() puts into the poly pressure message.
    ui->comboBox_PolyAfter->addItems(notes);

    ui->comboBox_ProChange->addItems(numberItems(1, kProgramCount, 3));
    ui->comboBox_MIDICh->addItems(numberItems(1, kChannelCount));
    // Takes index 0, so that the item for n channels has index n and can be sent as it stands.
    ui->comboBox_MonoMode->addItem(QStringLiteral("Off"));
    ui->comboBox_MonoMode->addItems(numberItems(1, kChannelCount));
    ui->comboBox_RPN->addItems(textItems(kRpnItems));
    ui->comboBox_NRPN->addItems(textItems(kNrpnItems));
    ui->comboBox_RevType->addItems(typeItems(kReverbNames));
    ui->comboBox_ChoType->addItems(typeItems(kChorusNames));
    ui->comboBox_GSReset->addItems(numberItems(1, kGsDeviceCount));
    // Has to follow the numbered devices directly, since it is recognised by its index and not by
    // its text.
    ui->comboBox_GSReset->addItem(QStringLiteral("7F BroadCast"));
    ui->comboBox_GSReset->setCurrentIndex(kGsStartIndex);
}

// Looks up each control by name and connects it to its slot. The names must match the form
// exactly; the asserts catch a mismatch in debug builds and are compiled out where QT_NO_DEBUG is
// set.
void connectGeneralController(GeneralController *panel)
{
    for (const ClickRow &row : kClickRows) {
        auto *button = panel->findChild<QAbstractButton *>(QLatin1String(row.objectName));
        Q_ASSERT(button);
        QObject::connect(button, &QAbstractButton::clicked, panel, row.slot);
    }
    for (const ValueRow &row : kValueRows) {
        QObject *control = panel->findChild<QWidget *>(QLatin1String(row.objectName));
        Q_ASSERT(control);
        // valueChanged also fires when code sets a value, which the mirroring of sliders and spin
        // boxes relies on. activated fires just for a choice by the user, even of the item already
        // selected, so a message can be repeated by choosing it again.
        if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            QObject::connect(slider, &QAbstractSlider::valueChanged, panel, row.slot);
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            QObject::connect(spin, &QSpinBox::valueChanged, panel, row.slot);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            QObject::connect(combo, &QComboBox::activated, panel, row.slot);
    }
}

// Finds the partner by swapping the name prefix: "Slider_Bend" leads to "spinBox_Bend". An empty
// or differently prefixed name, or a slider without a spin box, is ignored.
void mirrorToSpinBox(QWidget *panel, const QString &sliderName, int value)
{
    if (!sliderName.startsWith(QLatin1String(kSliderPrefix)))
        return;
    const QString spinName = QLatin1String(kSpinPrefix) + sliderName.mid(int(qstrlen(kSliderPrefix)));
    // If the box already shows the value it emits nothing, so a change that began in the spin box
    // ends here.
    if (auto *spin = panel->findChild<QSpinBox *>(spinName))
        spin->setValue(value);
}

} // namespace gui
} // namespace ted
} // namespace kov
