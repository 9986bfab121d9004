// The system-exclusive messages of the test panel and its manual sender line.
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/developer/shell/GeneralController_p.h"

#include "ui_GeneralController.h"

#include <QKeyEvent>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr quint8 kSysEx = 0xF0;
constexpr quint8 kEox = 0xF7;
constexpr quint8 kUniversalNonRealTime = 0x7E;
constexpr quint8 kUniversalRealTime = 0x7F;
constexpr quint8 kAllDevices = 0x7F;

// Universal non-real-time: General MIDI sub-ID 09.
constexpr quint8 kGeneralMidi = 0x09;
constexpr quint8 kGm1On = 0x01;
constexpr quint8 kGmOff = 0x02;
constexpr quint8 kGm2On = 0x03;

// Universal real-time: device control sub-ID 04.
constexpr quint8 kDeviceControl = 0x04;
constexpr quint8 kMasterVolume = 0x01;
constexpr quint8 kMasterBalance = 0x02;
constexpr quint8 kMasterFineTuning = 0x03;
constexpr quint8 kMasterCoarseTuning = 0x04;
constexpr quint8 kGlobalParameterControl = 0x05;
constexpr quint8 kCoarseTuneCentre = 0x40;

// Global parameter control: one slot path of two bytes, 7-bit ids and values.
constexpr quint8 kSlotPathLength = 0x01;
constexpr quint8 kParameterIdWidth = 0x01;
constexpr quint8 kValueWidth = 0x01;
constexpr quint8 kSlotEffect = 0x01;
constexpr quint8 kSlotReverb = 0x01;
constexpr quint8 kSlotChorus = 0x02;
constexpr quint8 kEffectType = 0x00;

// Roland GS reset: data set 12 of 00 to address 40 00 7F, checksum 41.
constexpr quint8 kRoland = 0x41;
constexpr quint8 kGsModel = 0x42;
constexpr quint8 kDataSet = 0x12;
constexpr quint8 kGsResetBody[] = {0x40, 0x00, 0x7F, 0x00, 0x41};
// The last device item addresses every device, as its text "7F BroadCast"
// says, rather than the device its index would give.
constexpr quint8 kGsBroadcast = 0x7F;
constexpr int kGsBroadcastIndex = 31;

struct NamedParameter {
    const char *objectName;
    quint8 slot;
    quint8 parameter;
};

// The reverb and chorus parameters the sliders send; the chorus rows in the
// order "Send ALL" sends them.
constexpr NamedParameter kEffectSliders[] = {
    {"Slider_RevTime", kSlotReverb, 0x01},  {"Slider_ModRate", kSlotChorus, 0x01},
    {"Slider_ModDepth", kSlotChorus, 0x02}, {"Slider_FeedBack", kSlotChorus, 0x03},
    {"Slider_SendToRev", kSlotChorus, 0x04},
};

// The value of one hexadecimal digit, or -1.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// A byte of the sender line: exactly two hexadecimal digits, else 00.
// QString::toInt would also take a sign or a blank ("-1" gives FF, a System
// Reset) and send a byte that the text does not show.
quint8 typedByte(QStringView pair)
{
    if (pair.size() != 2)
        return 0;
    const int high = hexDigit(pair.at(0));
    const int low = hexDigit(pair.at(1));
    return high < 0 || low < 0 ? 0 : quint8(high * 16 + low);
}

QByteArray deviceControl(quint8 subId2, int lsb, int msb)
{
    return midiBytes({kSysEx, kUniversalRealTime, kAllDevices, kDeviceControl, subId2, lsb, msb, kEox});
}

// The head of a global parameter control message for one effect slot; the
// parameter pairs and F7 follow.
QByteArray globalParameterHead(quint8 slot)
{
    return midiBytes({kSysEx, kUniversalRealTime, kAllDevices, kDeviceControl, kGlobalParameterControl, kSlotPathLength,
                  kParameterIdWidth, kValueWidth, kSlotEffect, slot});
}

QByteArray globalParameter(quint8 slot, quint8 parameter, int value)
{
    return globalParameterHead(slot) + midiBytes({parameter, value, kEox});
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

constexpr int kGroup = 3; // two digits and a blank per byte

} // namespace

void sendGmSystem(GeneralController *panel, const QString &name)
{
    quint8 mode;
    if (name == QLatin1String("radioButton_GMOFF"))
        mode = kGmOff;
    else if (name == QLatin1String("radioButton_GML1"))
        mode = kGm1On;
    else if (name == QLatin1String("radioButton_GML2"))
        mode = kGm2On;
    else
        return;
    panel->send_msg(midiBytes({kSysEx, kUniversalNonRealTime, kAllDevices, kGeneralMidi, mode, kEox}));
}

void sendEffectType(GeneralController *panel, const QString &name, int index)
{
    if (name == QLatin1String("comboBox_RevType"))
        panel->send_msg(globalParameter(kSlotReverb, kEffectType, index));
    else if (name == QLatin1String("comboBox_ChoType"))
        panel->send_msg(globalParameter(kSlotChorus, kEffectType, index));
}

void sendTuning(GeneralController *panel, const QString &name, int value)
{
    if (name == QLatin1String("spinBox_MasterFTune")) {
        const int t = MFTUNE_TABLE[std::size_t(value - kFineTuneLowestCent)];
        panel->send_msg(deviceControl(kMasterFineTuning, t & 0x7F, t >> 7));
    } else if (name == QLatin1String("spinBox_MasterCTune")) {
        panel->send_msg(deviceControl(kMasterCoarseTuning, 0, value + kCoarseTuneCentre));
    }
}

void GeneralController::button_GSReset_pushed()
{
    const int index = ui->comboBox_GSReset->currentIndex();
    const quint8 device = index == kGsBroadcastIndex ? kGsBroadcast : quint8(index);
    QByteArray message = midiBytes({kSysEx, kRoland, device, kGsModel, kDataSet});
    for (quint8 b : kGsResetBody)
        message.append(char(b));
    message.append(char(kEox));
    send_msg(message);
}

void GeneralController::slider_master_moved(int value)
{
    const QString name = sender() ? sender()->objectName() : QString();
    mirrorToSpinBox(this, name, value);
    if (name == QLatin1String("Slider_MasterVol"))
        send_msg(deviceControl(kMasterVolume, 0, value));
    else if (name == QLatin1String("Slider_MasterPan"))
        send_msg(deviceControl(kMasterBalance, 0, value));
}

void GeneralController::slider_RevCho_moved(int value)
{
    const QString name = sender() ? sender()->objectName() : QString();
    mirrorToSpinBox(this, name, value);
    for (const NamedParameter &row : kEffectSliders) {
        if (name == QLatin1String(row.objectName))
            send_msg(globalParameter(row.slot, row.parameter, value));
    }
}

void GeneralController::button_RevAll_pushed()
{
    send_msg(globalParameterHead(kSlotReverb)
             + midiBytes({kEffectType, ui->comboBox_RevType->currentIndex(), 0x01, ui->spinBox_RevTime->value(), kEox}));
}

void GeneralController::button_ChoAll_pushed()
{
    QByteArray message = globalParameterHead(kSlotChorus) + midiBytes({kEffectType, ui->comboBox_ChoType->currentIndex()});
    for (const NamedParameter &row : kEffectSliders) {
        if (row.slot != kSlotChorus)
            continue;
        const QString spinName = QLatin1String(kSpinPrefix) + QLatin1String(row.objectName).mid(int(qstrlen(kSliderPrefix)));
        message += midiBytes({row.parameter, findChild<QSpinBox *>(spinName)->value()});
    }
    message.append(char(kEox));
    send_msg(message);
}

void GeneralController::mmsender_change(QString text)
{
    // Only the character just typed is judged; what came before has been.
    if (!text.isEmpty()) {
        const QChar last = text.back();
        if (last >= QLatin1Char('a') && last <= QLatin1Char('f')) {
            text.back() = last.toUpper();
            ui->lineEdit_MMSender->setText(text);
        } else if (!isHexDigit(last)) {
            text.chop(1);
            ui->lineEdit_MMSender->setText(text);
        }
    }
    if (text.size() % kGroup == 2) {
        text.append(QLatin1Char(' '));
        ui->lineEdit_MMSender->setText(text);
    }
}

bool GeneralController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->lineEdit_MMSender || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    QString text = ui->lineEdit_MMSender->text();
    if (text.isEmpty())
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (text.size() % kGroup == 1) {
            text.insert(text.size() - 1, QLatin1Char('0'));
            text.append(QLatin1Char(' '));
            ui->lineEdit_MMSender->setText(text);
        }
        QByteArray message;
        for (int i = 0; i < text.size() / kGroup; ++i)
            message.append(char(typedByte(QStringView(text).mid(i * kGroup, 2))));
        send_msg(message);
        return true;
    }
    if (key == Qt::Key_Backspace) {
        switch (text.size() % kGroup) {
        case 0:
            text.chop(kGroup);
            break;
        case 1:
            text.chop(1);
            break;
        default:
            return true;
        }
        ui->lineEdit_MMSender->setText(text);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gui
} // namespace ted
} // namespace kov
