/*
 * Turns what the user does on the test panel into MIDI bytes and hands them to send_msg(), which
 * passes them to the keyboard communicator. The constructor builds the form, fills and connects
 * its controls, then adds the note keys. From then on Qt signals drive the slots, many of which
 * find out by the sender's object name what to send, and on which controller. A slider row runs
 * through its spin box and back, and stops because setting an unchanged value emits no signal.
 * Names not handled here go on to sendGmSystem(), sendEffectType() or sendTuning().
 */
#include "toneeditor/gui/developer/shell/GeneralController.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "toneeditor/gui/developer/shell/GeneralController_p.h"

#include "ui_GeneralController.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSharedPointer>

namespace kov {
namespace ted {
namespace gui {

namespace {

// Channel voice and mode status bytes, the channel nibble added when sent.
constexpr quint8 kNoteOff = 0x80;
constexpr quint8 kNoteOn = 0x90;
constexpr quint8 kPolyPressure = 0xA0;
constexpr quint8 kControlChange = 0xB0;
constexpr quint8 kProgramChange = 0xC0;
constexpr quint8 kChannelPressure = 0xD0;
constexpr quint8 kPitchBend = 0xE0;

constexpr quint8 kOn = 0x7F;
constexpr quint8 kOff = 0x00;
// Shifts the signed bend value to the unsigned 14-bit one that is sent: -8192 becomes 0, 0 becomes
// 8192 and 8191 becomes 16383.
constexpr int kBendCentre = 8192;

// Controller numbers the panel sends by name.
constexpr quint8 kCcBankMsb = 0x00;
constexpr quint8 kCcModulation = 0x01;
constexpr quint8 kCcDataEntryMsb = 0x06;
constexpr quint8 kCcBankLsb = 0x20;
// The value LSB boxes stand in the LSB column of the RPN and NRPN grids, so
// they send the data-entry LSB beside the MSB box's data-entry MSB.
constexpr quint8 kCcDataEntryLsb = 0x26;
constexpr quint8 kCcDamper = 0x40;
constexpr quint8 kCcNrpnLsb = 0x62;
constexpr quint8 kCcNrpnMsb = 0x63;
constexpr quint8 kCcRpnLsb = 0x64;
constexpr quint8 kCcRpnMsb = 0x65;
constexpr quint8 kCcLocalControl = 0x7A;
constexpr quint8 kCcMonoMode = 0x7E;

// Ties a control's object name to a controller number. A control renamed in the form but not in
// its row is no longer found, and its message is not sent.
struct NamedByte {
    const char *objectName;
    quint8 byte;
};

// Controllers of the switch buttons (checked 7F, unchecked 00).
constexpr NamedByte kSwitchControllers[] = {
    {"pushButton_Portament", 0x41}, {"pushButton_Sostenuto", 0x42}, {"pushButton_Soft", 0x43},
    {"pushButton_Legato", 0x44},    {"pushButton_LocalCtrl", kCcLocalControl},
};

// Channel mode messages, each with the value 00.
constexpr NamedByte kModeControllers[] = {
    {"pushButton_AllSoundOff", 0x78}, {"pushButton_ResetAllCtrl", 0x79}, {"pushButton_AllNoteOff", 0x7B},
    {"pushButton_OmniOff", 0x7C},     {"pushButton_OmniOn", 0x7D},       {"pushButton_PolyMode", 0x7F},
};

// Controllers of the spin boxes that send a control change of their own.
constexpr NamedByte kSpinControllers[] = {
    {"spinBox_BankMSB", kCcBankMsb},        {"spinBox_BankLSB", kCcBankLsb},
    {"spinBox_R_Num_MSB", kCcRpnMsb},       {"spinBox_R_Num_LSB", kCcRpnLsb},
    {"spinBox_R_Val_MSB", kCcDataEntryMsb}, {"spinBox_R_Val_LSB", kCcDataEntryLsb},
    {"spinBox_NR_Num_MSB", kCcNrpnMsb},     {"spinBox_NR_Num_LSB", kCcNrpnLsb},
    {"spinBox_NR_Val_MSB", kCcDataEntryMsb}, {"spinBox_NR_Val_LSB", kCcDataEntryLsb},
};

// The assignable rows: slider, the combo box holding its controller number.
constexpr const char *kAssignableRows[][2] = {
    {"Slider_ASS1", "comboBox_Ass1"},
    {"Slider_ASS2", "comboBox_Ass2"},
    {"Slider_ASS3", "comboBox_Ass3"},
    {"Slider_ASS4", "comboBox_Ass4"},
};

// Linear search by exact name. The result points into the caller's table, or is null when no row
// matches, which callers use to ignore or pass on the sender.
const NamedByte *rowNamed(const NamedByte *begin, const NamedByte *end, const QString &name)
{
    for (const NamedByte *row = begin; row != end; ++row) {
        if (name == QLatin1String(row->objectName))
            return row;
    }
    return nullptr;
}

template <std::size_t N>
const NamedByte *rowNamed(const NamedByte (&table)[N], const QString &name)
{
    return rowNamed(table, table + N, name);
}

// The channel list starts at channel 1, so its index is already the channel nibble: channel 10
// gives 9. The mask keeps the index out of the upper four bits, which hold the message type.
quint8 channelOf(const Ui::GeneralController *ui)
{
    return quint8(ui->comboBox_MIDICh->currentIndex() & 0x0F);
}

QByteArray controlChange(const Ui::GeneralController *ui, int controller, int value)
{
    return midiBytes({kControlChange | channelOf(ui), controller, value});
}

// The two bytes of a 14-bit value, LSB first.
QByteArray bend(const Ui::GeneralController *ui, int value)
{
    // A value of 100 gives 8292, sent as 64 40; 0 gives 00 40, the centre; -1 gives 8191, sent as
    // 7F 3F.
    const int t = value + kBendCentre;
    return midiBytes({kPitchBend | channelOf(ui), t & 0x7F, (t >> 7) & 0x7F});
}

// sender() is null when a slot is called directly instead of by a signal. The empty name then
// matches no control, so the name-driven slots send nothing.
QString objectNameOf(const QObject *sender)
{
    return sender ? sender->objectName() : QString();
}

} // namespace

GeneralController::GeneralController(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GeneralController)
{
    // Must come first: the steps below fill, look up and connect the widgets created here, and the
    // keys need widget_key as their parent.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("GeneralController"));
    initialize();
    initializekey();
}

GeneralController::~GeneralController()
{
    // Frees just the structure of pointers; the widgets are children of this panel and go with the
    // QWidget base.
    delete ui;
}

namespace {

// Released when the application is about to quit: a top-level widget
// destroyed after the application object would crash the exit.
QSharedPointer<GeneralController> &panelForm()
{
    static QSharedPointer<GeneralController> form;
    return form;
}

} // namespace

GeneralController *GeneralController::instance()
{
    QSharedPointer<GeneralController> &form = panelForm();
    if (!form) {
        form.reset(new GeneralController);
        if (auto *app = QCoreApplication::instance()) {
            // The form is the context object, so the connection ends with it. The lambda clears
            // the shared pointer, which deletes the panel while the application object still
            // exists.
            QObject::connect(app, &QCoreApplication::aboutToQuit, form.data(), [] { panelForm().reset(); });
        }
    }
    return form.data();
}

void GeneralController::showForm()
{
    instance()->setVisible(true);
}

void GeneralController::closeForm()
{
    // Reads the pointer directly, since instance() would create a panel just to close it. The
    // shared pointer goes on owning the form after close().
    if (GeneralController *form = panelForm().data())
        form->close();
}

void GeneralController::send_msg(QByteArray bytes)
{
    comm::KeyboardCommunicatorTed::instance()->sendMidiMessage(bytes);
}

// For one call per panel, made by the constructor. A second call would append the list items again
// and double the connections, so that each action would send twice.
void GeneralController::initialize()
{
    fillGeneralControllerLists(ui);
    ui->textEdit_ASS5->setPlainText(QStringLiteral("0"));
    connectGeneralController(this);
    // The filter sees key presses before the line edit does. The slot below listens to textEdited,
    // which setText() does not emit, so it can rewrite the text without calling itself.
    ui->lineEdit_MMSender->installEventFilter(this);
    connect(ui->lineEdit_MMSender, &QLineEdit::textEdited, this, &GeneralController::mmsender_change);
}

void GeneralController::initializekey()
{
    // The places come with the white keys first. Later siblings are stacked above earlier ones, so
    // the black keys lie on top and receive the clicks where they overlap.
    for (const KeyPlace &place : generalControllerKeys()) {
        auto *key = new QPushButton(ui->widget_key);
        // The name is where the note number is kept: noteOf() reads it back from "key60" as 60.
        key->setObjectName(QStringLiteral("key%1").arg(place.note));
        key->setCheckable(true);
        key->setGeometry(place.geometry);
        key->setStyleSheet(QLatin1String(place.black ? kBlackKeyStyle : kWhiteKeyStyle));
        connect(key, &QPushButton::pressed, this, &GeneralController::key_pressed);
        connect(key, &QPushButton::clicked, this, &GeneralController::key_clicked);
        connect(key, &QPushButton::released, this, &GeneralController::key_released);
    }
}

namespace {

// The note number in a key's name "key<n>".
int noteOf(const QObject *key)
{
    return objectNameOf(key).mid(3, 3).toInt();
}

} // namespace

void GeneralController::key_pressed()
{
    send_msg(midiBytes({kNoteOn | channelOf(ui), noteOf(sender()), ui->spinBox_NOnVel->value()}));
}

// Qt emits released before clicked. After a full click key_clicked() unchecks the key again; when
// the mouse is dragged off the key no click follows, so the key stays checked and its note stays
// on until it is clicked.
void GeneralController::key_released()
{
    if (auto *key = qobject_cast<QPushButton *>(sender()))
        key->setChecked(true);
}

void GeneralController::key_clicked()
{
    auto *key = qobject_cast<QPushButton *>(sender());
    if (!key)
        return;
    key->setChecked(false);
    const int note = noteOf(key);
    // The radio buttons choose between the two MIDI ways to end a note. For note 60 on channel 1
    // that is 80 3C with the release velocity, or 90 3C 00, a Note On with velocity 0, which
    // carries no release velocity.
    if (ui->radioButton_NOT8->isChecked())
        send_msg(midiBytes({kNoteOff | channelOf(ui), note, ui->spinBox_NOffVel->value()}));
    else
        send_msg(midiBytes({kNoteOn | channelOf(ui), note, 0}));
}

void GeneralController::radio_checked()
{
    const QString name = objectNameOf(sender());
    if (name == QLatin1String("radioButton_NOT9") || name == QLatin1String("radioButton_NOT8")) {
        const bool offVelocity = name == QLatin1String("radioButton_NOT8");
        // Both buttons are set explicitly, so the pair stays exclusive whatever the grouping in
        // the form. setChecked() does not emit clicked(), so this slot is not entered again.
        ui->radioButton_NOT8->setChecked(offVelocity);
        ui->radioButton_NOT9->setChecked(!offVelocity);
        ui->spinBox_NOffVel->setEnabled(offVelocity);
        ui->Slider_NOffVel->setEnabled(offVelocity);
        return;
    }
    sendGmSystem(this, name);
}

void GeneralController::button_basic_pushed()
{
    const QString name = objectNameOf(sender());
    QByteArray message;
    QSpinBox *spin = nullptr;
    QSlider *slider = nullptr;
    if (name == QLatin1String("pushButton_BendReset")) {
        message = bend(ui, 0);
        spin = ui->spinBox_Bend;
        slider = ui->Slider_Bend;
    } else if (name == QLatin1String("pushButton_ModReset")) {
        message = controlChange(ui, kCcModulation, 0);
        spin = ui->spinBox_Mod;
        slider = ui->Slider_Mod;
    } else if (name == QLatin1String("pushButton_AfterReset")) {
        message = midiBytes({kChannelPressure | channelOf(ui), 0});
        spin = ui->spinBox_After;
        slider = ui->Slider_After;
    } else if (name == QLatin1String("pushButton_DampReset")) {
        message = controlChange(ui, kCcDamper, 0);
        spin = ui->spinBox_Damp;
        slider = ui->Slider_Damp;
    } else {
        // Leaves before spin and slider, still null here, are used below.
        return;
    }
    // A row away from 0 sends the same message through the slider first.
    spin->setValue(0);
    // Usually changes nothing, as the spin box has already moved the slider through
    // spinbox_with_slider().
    slider->setValue(0);
    // Needed for a row already at 0, where setValue() emits nothing and this is the one message
    // sent. With the damper at 64, B0 40 00 goes out twice on channel 1, which is harmless as it
    // sets the same value.
    send_msg(message);
}

void GeneralController::button_switch_pushed()
{
    auto *button = qobject_cast<QAbstractButton *>(sender());
    if (!button)
        return;
    // clicked() arrives after a checkable button has toggled, so this is the new state.
    const quint8 state = button->isChecked() ? kOn : kOff;
    const QString name = button->objectName();
    if (name == QLatin1String("pushButton_Assinable")) {
        ui->textEdit_ASS5->setPlainText(button->isChecked() ? QStringLiteral("7F") : QStringLiteral("0"));
        // The list holds the controllers in number order from 0, so the index is the controller
        // number. The text field above just displays the state and is not read here.
        send_msg(controlChange(ui, ui->comboBox_Ass5->currentIndex(), state));
        return;
    }
    if (const NamedByte *row = rowNamed(kSwitchControllers, name))
        send_msg(controlChange(ui, row->byte, state));
}

void GeneralController::button_mode_pushed()
{
    if (const NamedByte *row = rowNamed(kModeControllers, objectNameOf(sender())))
        send_msg(controlChange(ui, row->byte, 0));
}

void GeneralController::button_PAR_pushed()
{
    // Taken once, so all 128 messages go to the same channel. They clear the pressure of each
    // note, while the Slider_PolyAfter row keeps its position.
    const quint8 status = kPolyPressure | channelOf(ui);
    for (int note = 0; note < 128; ++note)
        send_msg(midiBytes({status, note, 0}));
}

void GeneralController::slider_ASS_moved(int value)
{
    const QString name = objectNameOf(sender());
    // The spin box answers by setting the slider to the value it already has, which ends the loop.
    // This needs equal ranges in a row: a spin box that clamped the value would push the slider
    // back and cause a second message.
    mirrorToSpinBox(this, name, value);
    if (name == QLatin1String("Slider_Bend")) {
        send_msg(bend(ui, value));
    } else if (name == QLatin1String("Slider_Mod")) {
        send_msg(controlChange(ui, kCcModulation, value));
    } else if (name == QLatin1String("Slider_Damp")) {
        send_msg(controlChange(ui, kCcDamper, value));
    } else if (name == QLatin1String("Slider_PolyAfter")) {
        send_msg(midiBytes({kPolyPressure | channelOf(ui), ui->comboBox_PolyAfter->currentIndex(), value}));
    } else {
        for (const auto &row : kAssignableRows) {
            if (name == QLatin1String(row[0])) {
                const auto *combo = findChild<QComboBox *>(QLatin1String(row[1]));
                send_msg(controlChange(ui, combo->currentIndex(), value));
            }
        }
    }
}

void GeneralController::slider_BasicAfter_moved(int value)
{
    mirrorToSpinBox(this, objectNameOf(sender()), value);
    send_msg(midiBytes({kChannelPressure | channelOf(ui), value}));
}

// For the velocity sliders, whose values matter only when a key is played: key_pressed() and
// key_clicked() read them from the spin boxes.
void GeneralController::slider_nomessage_moved(int value)
{
    mirrorToSpinBox(this, objectNameOf(sender()), value);
}

void GeneralController::spinbox_with_slider(int value)
{
    const QString name = objectNameOf(sender());
    if (!name.startsWith(QLatin1String(kSpinPrefix)))
        return;
    // Swaps the prefix, so "spinBox_Mod" finds "Slider_Mod". Nothing is sent here; the slider's
    // own slot does that when its value changes.
    if (auto *slider = findChild<QSlider *>(QLatin1String(kSliderPrefix) + name.mid(int(qstrlen(kSpinPrefix)))))
        slider->setValue(value);
}

void GeneralController::combo_change(int index)
{
    const QString name = objectNameOf(sender());
    if (name == QLatin1String("comboBox_ProChange")) {
        // The items count from 001 but the message from 0, so item 001 sends program 0.
        send_msg(midiBytes({kProgramChange | channelOf(ui), index}));
    } else if (name == QLatin1String("comboBox_MonoMode")) {
        send_msg(controlChange(ui, kCcMonoMode, index));
    } else if (name == QLatin1String("comboBox_RPN") || name == QLatin1String("comboBox_NRPN")) {
        // The item's text carries the parameter number: "MM-LL name".
        const bool rpn = name == QLatin1String("comboBox_RPN");
        // The cast cannot fail here, because the name has matched one of the two combo boxes.
        // "01-20 Filter Cutoff" sends 63 01 and then 62 20, which selects the parameter that later
        // data-entry messages change.
        const QString text = qobject_cast<QComboBox *>(sender())->itemText(index);
        send_msg(controlChange(ui, rpn ? kCcRpnMsb : kCcNrpnMsb, text.mid(0, 2).toInt(nullptr, 16)));
        send_msg(controlChange(ui, rpn ? kCcRpnLsb : kCcNrpnLsb, text.mid(3, 2).toInt(nullptr, 16)));
    } else {
        sendEffectType(this, name, index);
    }
}

void GeneralController::spinbox_change(int value)
{
    const QString name = objectNameOf(sender());
    // These boxes have no slider and send by themselves. The two master tuning boxes are not in
    // the table and fall through to sendTuning(), which builds system-exclusive messages.
    if (const NamedByte *row = rowNamed(kSpinControllers, name))
        send_msg(controlChange(ui, row->byte, value));
    else
        sendTuning(this, name, value);
}

} // namespace gui
} // namespace ted
} // namespace kov
