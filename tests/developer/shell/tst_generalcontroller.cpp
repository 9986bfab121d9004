/*
 * Checks the GeneralController panel from outside: it operates the named controls and compares the
 * exact MIDI bytes that reach an emulated keyboard. Panel joins the two ends; drive() acts on a
 * control, and sent() runs the communicator's queue and returns what was logged since the last
 * call. So each sent() also clears the way for the next check, and the order of the calls matters.
 * The byte helpers build the expected messages apart from the panel's code, and malformed() checks
 * the form of a message on its own.
 */
#include "tests/support/ClippedTexts.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

using kov::test::EditorTestHost;
using kov::test::kEventWaitMs;
using kov::test::KeyboardEmulator;
using kov::ted::gui::GeneralController;

using Messages = QList<QByteArray>;

namespace {

// Takes ints so that callers can write sums such as 0xB0 + ch. Each value is cut to its low 8
// bits; with channels 0 to 15 the status bytes stay in range, for example 0xB0 + 15 = BF.
QByteArray b(std::initializer_list<int> values)
{
    QByteArray m;
    for (int v : values)
        m.append(char(quint8(v)));
    return m;
}

QByteArray cc(int ch, int controller, int value) { return b({0xB0 + ch, controller, value}); }

// Why a message of the panel is not a well-formed MIDI message, or empty.
QString malformed(const QByteArray &m)
{
    // The empty case has to come first, since the status byte is read without a further check.
    if (m.isEmpty())
        return QStringLiteral("empty");
    const quint8 status = quint8(m.at(0));
    if (status == 0xF0) {
        if (quint8(m.back()) != 0xF7)
            return QStringLiteral("no F7 at the end");
        // The bounds leave out the leading F0 and the closing F7; all that lies between must be
        // below 80, because a higher byte would end the SysEx early at the receiver.
        for (int i = 1; i < m.size() - 1; ++i) {
            if (quint8(m.at(i)) >= 0x80)
                return QStringLiteral("byte %1 of a SysEx is a status byte").arg(i);
        }
        // Roland data set: F0 41 dev model 12 address... data... checksum F7.
        if (m.size() > 7 && quint8(m.at(1)) == 0x41 && quint8(m.at(4)) == 0x12) {
            // Sums from the first address byte up to the byte before the checksum, which stands at
            // size - 2. For 40 00 7F 00 the sum is 191, 191 mod 128 is 63, and 128 - 63 gives 65,
            // or 41 hex. The outer modulo turns 128 into 0 when the sum is already a multiple of
            // 128.
            int sum = 0;
            for (int i = 5; i < m.size() - 2; ++i)
                sum += quint8(m.at(i));
            if ((128 - sum % 128) % 128 != quint8(m.at(m.size() - 2)))
                return QStringLiteral("GS checksum");
        }
        return {};
    }
    // F1 to FF are refused as well: apart from SysEx, the panel is expected to send only channel
    // messages. Running status, a message without its status byte, is not accepted either.
    if (status < 0x80 || status >= 0xF0)
        return QStringLiteral("no channel status byte");
    // Program change (Cn) and channel pressure (Dn) carry one data byte, the other channel
    // messages two.
    const int length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    if (m.size() != length)
        return QStringLiteral("length %1, not %2").arg(m.size()).arg(length);
    for (int i = 1; i < m.size(); ++i) {
        if (quint8(m.at(i)) >= 0x80)
            return QStringLiteral("data byte %1 above 7F").arg(i);
    }
    return {};
}

// A panel of its own on a host whose emulator logs what reaches the keyboard.
class Panel
{
public:
    Panel()
    {
        // The queue is emptied before the mark is taken, so traffic from the host's start is not
        // charged to the panel. The mark is taken before the panel is built, so anything its
        // constructor sent would show in the first sent(); startState depends on that.
        flush();
        m_mark = host.emulator().log(KeyboardEmulator::Direction::ToKeyboard).size();
        panel = std::make_unique<GeneralController>();
    }

    // Every message since the last call; those of the controls must be well formed.
    Messages sent(bool wellFormed = true)
    {
        // Messages pass through the communicator's queue, so the log is complete only after a
        // flush. Reading it earlier would miss the newest ones.
        flush();
        const auto log = host.emulator().log(KeyboardEmulator::Direction::ToKeyboard);
        Messages list;
        for (qsizetype i = m_mark; i < log.size(); ++i) {
            list << log.at(i).message;
            // A bad message is reported and remembered but still returned, so the test can compare
            // the bytes first and ask anyMalformed() at the end. The sender line tests pass false,
            // because they send free bytes such as F0 07 on purpose.
            if (wellFormed && !malformed(log.at(i).message).isEmpty()) {
                qWarning("%s: %s", log.at(i).message.toHex(' ').constData(),
                         qPrintable(malformed(log.at(i).message)));
                m_malformed = true;
            }
        }
        // Moves the mark to the end, so each message is returned once. A second call with no
        // action between gives an empty list.
        m_mark = log.size();
        return list;
    }
    bool anyMalformed() const { return m_malformed; }

    // Generous: a loaded machine may take seconds to run the queue.
    void flush()
    {
        // Stops the whole run, because after a timeout the log would be incomplete and later
        // comparisons would mislead.
        if (!host.flush(kEventWaitMs))
            qFatal("the communicator's queue did not run within %d ms", kEventWaitMs);
    }

    template <class T>
    T *get(const QString &name) const
    {
        // Finds a control by object name and type together, so a control that exists with another
        // class also counts as missing. The run stops then, which is why callers use the result
        // without a null check.
        auto *w = panel->findChild<T *>(name);
        if (!w)
            qFatal("no %s", qPrintable(name));
        return w;
    }

    // Operates a control as a user does.
    void drive(const QString &name, int value) const
    {
        QWidget *w = get<QWidget>(name);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
            // user, so it is emitted by hand. That also covers choosing the item already shown,
            // where the index does not change.
            combo->setCurrentIndex(value);
            Q_EMIT combo->activated(value);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Buttons ignore the value; the data rows pass 0 for them. Radio buttons take this
            // path too.
            button->click();
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            // Setting the value already shown emits nothing, so a test that expects a message must
            // start from another value, if need be through preset().
            spin->setValue(value);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
            slider->setValue(value);
        }
    }

    // Puts a control at a value without any message.
    void preset(const QString &name, int value) const
    {
        QWidget *w = get<QWidget>(name);
        // With its signals blocked the control cannot tell the panel, so a paired slider or spin
        // box does not follow. A test that needs both at a value has to preset both, as bend()
        // does.
        const QSignalBlocker block(w);
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            spin->setValue(value);
        else if (auto *slider = qobject_cast<QAbstractSlider *>(w))
            slider->setValue(value);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentIndex(value);
    }

    // Declared before the panel, so it is built first and destroyed last: the panel never outlives
    // the application and communicator it works with.
    EditorTestHost host;
    std::unique_ptr<GeneralController> panel;

private:
    // Index of the first log entry not yet returned by sent().
    qsizetype m_mark = 0;
    bool m_malformed = false;
};

QByteArray universalRealTime(std::initializer_list<int> body)
{
    // 7F 7F is universal real time to all devices and 04 is device control; the body starts with
    // the kind of control, for example 01 for master volume.
    return b({0xF0, 0x7F, 0x7F, 0x04}) + b(body) + b({0xF7});
}

// GM2 global parameter control on the effect slot 01 0s with one pair.
QByteArray effectParameter(int slot, int parameter, int value)
{
    // The four 01 bytes after 05 are the slot path length, the parameter width, the value width
    // and the upper slot byte. Reverb type 10 therefore gives F0 7F 7F 04 05 01 01 01 01 01 00 10
    // F7.
    return universalRealTime({0x05, 0x01, 0x01, 0x01, 0x01, slot, parameter, value});
}

// Master fine tuning from the cents: 8192 + c * 8192 / 100, rounded.
QByteArray fineTune(int cents)
{
    // The 14-bit value goes out low 7 bits first. For -99 cents 81.92 is rounded to 82, sent as 52
    // 00; 0 gives 8192, sent as 00 40; 99 gives 16302, sent as 2E 7F. At 100 cents the result
    // would be 16384, one more than 14 bits hold, so callers stay within -99 to 99.
    const int t = int(std::lround(8192.0 + cents * 8192.0 / 100.0));
    return universalRealTime({0x03, t & 0x7F, t >> 7});
}

QByteArray gsReset(int device)
{
    // Address 40 00 7F, data 00; the checksum makes address + data + sum 0 mod 128.
    const int sum = 0x40 + 0x00 + 0x7F + 0x00;
    // The device number is not part of the checksum, so each device gets the same one: the sum 191
    // leaves 63, and 128 - 63 is 41 hex.
    return b({0xF0, 0x41, device, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, (128 - sum % 128) % 128, 0xF7});
}

} // namespace

// Except for the singleton test, each run of a test function builds a fresh Panel, so controls
// begin at the start values that startState fixes and no message is left over from another row.
class TestGeneralController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startState();
    void everyTextShowsWhole();
    void lists();
    void fineTuneTable();
    void channelMessages_data();
    void channelMessages();
    void systemMessages_data();
    void systemMessages();
    void bend_data();
    void bend();
    void resetSendsTwiceAwayFromZero_data();
    void resetSendsTwiceAwayFromZero();
    void polyResetSendsEveryNote();
    void assignableSwitchShowsItsState();
    void typedSpinValueSendsOnceWithSliderFollowing();
    void noteConfigSendsNothing();
    void keyStrip();
    void keyClickUnderEachNoteOffType_data();
    void keyClickUnderEachNoteOffType();
    void keyLeftByDraggingStaysChecked();
    void sendAll();
    void gsResetBroadcast();
    void senderEditing();
    void senderReturn_data();
    void senderReturn();
    void senderBackspace_data();
    void senderBackspace();
    void singletonReleasedOnQuit();
};

void TestGeneralController::startState()
{
    Panel p;
    // Building the panel and setting its start values must not send anything to the keyboard.
    QCOMPARE(p.sent(), Messages{});
    QCOMPARE(p.panel->windowTitle(), QStringLiteral("GeneralController"));
    // 1016 wide with a third column of 270 cut that column's labels: both
    // grew by what the labels need.
    QCOMPARE(p.panel->size(), QSize(1060, 473));
    QCOMPARE(p.panel->minimumWidth(), 1060);
    QCOMPARE(p.get<QWidget>("widget_Column3")->width(), 306);
    QCOMPARE(p.get<QTextEdit>("textEdit_ASS5")->toPlainText(), QStringLiteral("0"));
    QVERIFY(p.get<QPushButton>("pushButton_LocalCtrl")->isChecked());
    QVERIFY(!p.get<QPushButton>("pushButton_Assinable")->isChecked());
    QVERIFY(p.get<QRadioButton>("radioButton_NOT9")->isChecked());
    QVERIFY(p.get<QRadioButton>("radioButton_GMOFF")->isChecked());
    QVERIFY(!p.get<QSpinBox>("spinBox_NOffVel")->isEnabled());
    QVERIFY(!p.get<QAbstractSlider>("Slider_NOffVel")->isEnabled());
    // The values 1 and 32 of the NRPN number boxes are 01 20 in hex, the first pair of the NRPN
    // list, so the boxes agree with the combo box from the start.
    const struct {
        const char *name;
        int value;
    } starts[] = {{"spinBox_ASS1", 100}, {"Slider_ASS1", 100}, {"spinBox_ASS2", 64},     {"Slider_ASS2", 64},
                  {"spinBox_ASS3", 0},   {"spinBox_NR_Num_MSB", 1}, {"spinBox_NR_Num_LSB", 32}, {"spinBox_NOnVel", 100},
                  {"Slider_NOnVel", 100}, {"spinBox_MasterVol", 100}, {"Slider_MasterVol", 100},
                  {"spinBox_MasterPan", 64}, {"Slider_MasterPan", 64}, {"spinBox_Bend", 0}};
    for (const auto &s : starts) {
        QWidget *w = p.get<QWidget>(QLatin1String(s.name));
        // QSpinBox and QAbstractSlider have no common base with value(), so the class is tested
        // first. The failure text names the control, since the loop covers many.
        const int value = qobject_cast<QSpinBox *>(w) ? qobject_cast<QSpinBox *>(w)->value()
                                                      : qobject_cast<QAbstractSlider *>(w)->value();
        QVERIFY2(value == s.value, s.name);
    }
    QCOMPARE(p.get<QSpinBox>("spinBox_Bend")->minimum(), -8192);
    QCOMPARE(p.get<QAbstractSlider>("Slider_Bend")->maximum(), 8191);
    QCOMPARE(p.get<QSpinBox>("spinBox_MasterFTune")->minimum(), -99);
    QCOMPARE(p.get<QSpinBox>("spinBox_MasterCTune")->maximum(), 24);
    QVERIFY(p.get<QLineEdit>("lineEdit_MMSender")->text().isEmpty());
}

// Every label, button and group title shows its whole text at the panel's
// fonts, the bold sender label included.
void TestGeneralController::everyTextShowsWhole()
{
    Panel p;
    p.panel->show();
    // The panel has to be on screen first, because sizes and fonts are settled only when the
    // layout has run for a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(p.panel.get(), kov::test::kEventWaitMs));
    const QStringList cut = kov::test::clippedTexts(p.panel.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The first size holds the fixed columns side by side, none over another.
    QVERIFY(p.panel->width() >= p.panel->layout()->minimumSize().width());
    // The tuning rows follow the MasterPan row; the group's spare height
    // stays below its last row.
    QVERIFY(p.get<QWidget>("label_MasterFTune")->geometry().top() - p.get<QWidget>("spinBox_MasterPan")->geometry().bottom()
            <= 2);
}

void TestGeneralController::lists()
{
    Panel p;
    const auto items = [&](const char *name) {
        QStringList list;
        auto *combo = p.get<QComboBox>(QLatin1String(name));
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    const QStringList controllers = items("comboBox_Ass1");
    // The list ends at 77 because controllers 78 to 7F are the channel mode messages, which have
    // their own buttons on the panel.
    QCOMPARE(controllers.size(), 120);
    QCOMPARE(controllers.first(), QStringLiteral("00 BankMSB"));
    QCOMPARE(controllers.at(0x03), QStringLiteral("03 reserved"));
    QCOMPARE(controllers.at(0x1F), QStringLiteral("1F reserved"));
    QCOMPARE(controllers.at(0x26), QStringLiteral("26 DataLSB"));
    QCOMPARE(controllers.at(0x62), QStringLiteral("62 NRPN LSB"));
    QCOMPARE(controllers.at(0x65), QStringLiteral("65 RPN MSB"));
    QCOMPARE(controllers.last(), QStringLiteral("77 reserved"));
    // The list has one item per controller in ascending order, so an index is also the controller
    // number. Rows 1 to 5 start at 07, 0A, 49, 4A and 10, which channelMessages_data counts on.
    const int assStarts[] = {0x07, 0x0A, 0x49, 0x4A, 0x10};
    for (int row = 0; row < 5; ++row) {
        auto *combo = p.get<QComboBox>(QStringLiteral("comboBox_Ass%1").arg(row + 1));
        QCOMPARE(combo->currentIndex(), assStarts[row]);
        QCOMPARE(items(qPrintable(combo->objectName())), controllers);
    }
    QCOMPARE(p.get<QComboBox>("comboBox_Ass1")->currentText(), QStringLiteral("07 Volume"));

    // The octave is the note divided by 12, less one: note 3C is 60, 60 / 12 - 1 = 4, so it reads
    // "C  4". The two blanks keep naturals as wide as sharps.
    const QStringList notes = items("comboBox_PolyAfter");
    QCOMPARE(notes.size(), 128);
    QCOMPARE(notes.at(0x00), QStringLiteral("00 C -1"));
    QCOMPARE(notes.at(0x01), QStringLiteral("01 C#-1"));
    QCOMPARE(notes.at(0x0C), QStringLiteral("0C C  0"));
    QCOMPARE(notes.at(0x3C), QStringLiteral("3C C  4"));
    QCOMPARE(notes.at(0x7F), QStringLiteral("7F G  9"));

    // Programs are shown from 001 to 128 but sent from 00 to 7F, so item 0 is program 001.
    const QStringList programs = items("comboBox_ProChange");
    QCOMPARE(programs.size(), 128);
    QCOMPARE(programs.first(), QStringLiteral("001"));
    QCOMPARE(programs.last(), QStringLiteral("128"));
    QCOMPARE(items("comboBox_MIDICh").size(), 16);
    QCOMPARE(items("comboBox_MIDICh").last(), QStringLiteral("16"));
    // "Off" stands at index 0, so for the 16 items after it the index is the number sent as the
    // value.
    QCOMPARE(items("comboBox_MonoMode").size(), 17);
    QCOMPARE(items("comboBox_MonoMode").first(), QStringLiteral("Off"));

    QCOMPARE(items("comboBox_RPN").size(), 6);
    QCOMPARE(items("comboBox_RPN").at(4), QStringLiteral("00-04 TunD#nk"));
    QCOMPARE(items("comboBox_RPN").last(), QStringLiteral("7F-7F Null"));
    QCOMPARE(items("comboBox_NRPN").size(), 16);
    QCOMPARE(items("comboBox_NRPN").last(), QStringLiteral("7F-7F Null"));

    // Types 00 to 0F have names, and the rest of the 128 values show only their number, so any
    // value can still be chosen.
    const QStringList reverbs = items("comboBox_RevType");
    QCOMPARE(reverbs.size(), 128);
    QCOMPARE(reverbs.first(), QStringLiteral("00 Room 1"));
    QCOMPARE(reverbs.at(0x0F), QStringLiteral("0F Long Delay 2"));
    QCOMPARE(reverbs.at(0x10), QStringLiteral("10"));
    QCOMPARE(reverbs.last(), QStringLiteral("7F"));
    const QStringList choruses = items("comboBox_ChoType");
    QCOMPARE(choruses.size(), 128);
    QCOMPARE(choruses.at(0x0F), QStringLiteral("0F SDelay 4"));
    QCOMPARE(choruses.at(0x7F), QStringLiteral("7F"));

    // Items 0 to 30 show the device number plus one, and the last one is the broadcast. The start
    // index 16 therefore reads "17" and is sent as 10 hex.
    const QStringList devices = items("comboBox_GSReset");
    QCOMPARE(devices.size(), 32);
    QCOMPARE(devices.first(), QStringLiteral("1"));
    QCOMPARE(devices.at(30), QStringLiteral("31"));
    QCOMPARE(devices.last(), QStringLiteral("7F BroadCast"));
    QCOMPARE(p.get<QComboBox>("comboBox_GSReset")->currentIndex(), 16);
}

void TestGeneralController::fineTuneTable()
{
    using kov::ted::gui::MFTUNE_TABLE;
    QCOMPARE(MFTUNE_TABLE.size(), std::size_t(200));
    // The index is cents + 99. The last entry, 100 cents, would come to 16384 and is limited to
    // 16383, the largest value two 7-bit bytes can carry.
    for (int cents = -99; cents <= 100; ++cents) {
        const long expected = std::min(16383L, std::lround(8192.0 + cents * 8192.0 / 100.0));
        QCOMPARE(long(MFTUNE_TABLE[std::size_t(cents + 99)]), expected);
    }
    // Checked at compile time, which also requires the table to be constexpr. Index 99 is 0 cents
    // and index 198 is 99 cents.
    static_assert(MFTUNE_TABLE[0] == 82 && MFTUNE_TABLE[99] == 8192 && MFTUNE_TABLE[198] == 16302);
}

void TestGeneralController::channelMessages_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<Messages>("expected");

    // The parameter numbers of the RPN and NRPN items, MSB and LSB.
    const int rpn[][2] = {{0x00, 0x00}, {0x00, 0x01}, {0x00, 0x02}, {0x00, 0x03}, {0x00, 0x04}, {0x7F, 0x7F}};
    // Each pair stands at the index of its item in the combo box, so the order here must follow
    // the list. The last pair, 7F 7F, selects no parameter.
    const int nrpn[][2] = {{0x01, 0x20}, {0x01, 0x21}, {0x00, 0x40}, {0x01, 0x40}, {0x02, 0x40}, {0x03, 0x40},
                           {0x04, 0x40}, {0x05, 0x40}, {0x06, 0x40}, {0x07, 0x40}, {0x08, 0x40}, {0x09, 0x40},
                           {0x0A, 0x40}, {0x0B, 0x40}, {0x0C, 0x40}, {0x7F, 0x7F}};

    // Only the first and the last channel are tried: they show that the number reaches the low
    // four bits of the status byte and does not spill into the message type.
    for (int n : {0, 15}) {
        const auto row = [&](const char *control, int value, const Messages &expected) {
            QTest::addRow("ch%d %s %d", n + 1, control, value) << n << QString::fromLatin1(control) << value << expected;
        };
        row("pushButton_AllSoundOff", 0, {cc(n, 0x78, 0)});
        row("pushButton_ResetAllCtrl", 0, {cc(n, 0x79, 0)});
        row("pushButton_LocalCtrl", 0, {cc(n, 0x7A, 0x00)}); // checked at start: the click unchecks
        row("pushButton_AllNoteOff", 0, {cc(n, 0x7B, 0)});
        row("pushButton_OmniOff", 0, {cc(n, 0x7C, 0)});
        row("pushButton_OmniOn", 0, {cc(n, 0x7D, 0)});
        row("comboBox_MonoMode", 0, {cc(n, 0x7E, 0x00)});
        row("comboBox_MonoMode", 16, {cc(n, 0x7E, 0x10)});
        row("pushButton_PolyMode", 0, {cc(n, 0x7F, 0)});
        row("spinBox_BankMSB", 5, {cc(n, 0x00, 5)});
        row("spinBox_BankLSB", 127, {cc(n, 0x20, 0x7F)});
        row("comboBox_ProChange", 0, {b({0xC0 + n, 0x00})});
        row("comboBox_ProChange", 127, {b({0xC0 + n, 0x7F})});
        row("Slider_Mod", 33, {cc(n, 0x01, 33)});
        row("spinBox_Mod", 34, {cc(n, 0x01, 34)});
        row("Slider_After", 44, {b({0xD0 + n, 44})});
        row("spinBox_After", 45, {b({0xD0 + n, 45})});
        row("Slider_Damp", 127, {cc(n, 0x40, 0x7F)});
        // The centre is 8192, which goes out as 00 40 with the low 7 bits first.
        row("pushButton_BendReset", 0, {b({0xE0 + n, 0x00, 0x40})});
        row("pushButton_ModReset", 0, {cc(n, 0x01, 0)});
        row("pushButton_AfterReset", 0, {b({0xD0 + n, 0x00})});
        row("pushButton_DampReset", 0, {cc(n, 0x40, 0)});
        row("pushButton_Portament", 0, {cc(n, 0x41, 0x7F)});
        row("pushButton_Sostenuto", 0, {cc(n, 0x42, 0x7F)});
        row("pushButton_Soft", 0, {cc(n, 0x43, 0x7F)});
        row("pushButton_Legato", 0, {cc(n, 0x44, 0x7F)});
        row("pushButton_Assinable", 0, {cc(n, 0x10, 0x7F)}); // "10 GenCtrl1" at start
        // The note list starts at item 0, so the key number in the message is 00.
        row("Slider_PolyAfter", 50, {b({0xA0 + n, 0x00, 50})});
        row("Slider_ASS1", 5, {cc(n, 0x07, 5)});
        row("Slider_ASS2", 6, {cc(n, 0x0A, 6)});
        row("spinBox_ASS3", 7, {cc(n, 0x49, 7)});
        row("Slider_ASS4", 8, {cc(n, 0x4A, 8)});
        // Choosing a parameter sends two controllers, the upper half of its number first. The
        // number boxes further down send only the half that was changed.
        for (int i = 0; i < 6; ++i)
            row("comboBox_RPN", i, {cc(n, 0x65, rpn[i][0]), cc(n, 0x64, rpn[i][1])});
        for (int i = 0; i < 16; ++i)
            row("comboBox_NRPN", i, {cc(n, 0x63, nrpn[i][0]), cc(n, 0x62, nrpn[i][1])});
        row("spinBox_R_Num_MSB", 3, {cc(n, 0x65, 3)});
        row("spinBox_R_Num_LSB", 4, {cc(n, 0x64, 4)});
        row("spinBox_R_Val_MSB", 5, {cc(n, 0x06, 5)});
        row("spinBox_R_Val_LSB", 6, {cc(n, 0x26, 6)});
        row("spinBox_NR_Num_MSB", 2, {cc(n, 0x63, 2)});
        row("spinBox_NR_Num_LSB", 5, {cc(n, 0x62, 5)});
        // The NRPN value boxes send the same controllers, 06 and 26, as the RPN ones. At the
        // receiver the value belongs to the parameter number that was selected last.
        row("spinBox_NR_Val_MSB", 7, {cc(n, 0x06, 7)});
        row("spinBox_NR_Val_LSB", 8, {cc(n, 0x26, 8)});
    }
}

void TestGeneralController::channelMessages()
{
    QFETCH(int, channel);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(Messages, expected);
    Panel p;
    p.get<QComboBox>("comboBox_MIDICh")->setCurrentIndex(channel);
    // Checks that the channel choice itself is silent, and moves the mark, so that the next sent()
    // holds only the control's own message.
    QCOMPARE(p.sent(), Messages{});
    p.drive(control, value);
    QCOMPARE(p.sent(), expected);
    QVERIFY(!p.anyMalformed());
}

void TestGeneralController::systemMessages_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("value");
    QTest::addColumn<Messages>("expected");
    // A "from" of INT_MIN leaves the control at its start value; any other number is preset
    // silently before the control is operated.
    const auto row = [](const char *control, int from, int value, const Messages &expected) {
        QTest::addRow("%s %d", control, value) << QString::fromLatin1(control) << from << value << expected;
    };
    row("spinBox_MasterFTune", INT_MIN, -99, {fineTune(-99)});
    // Begins at 10 so that going to 0 is a change; a spin box set to the value it already shows
    // would send nothing.
    row("spinBox_MasterFTune", 10, 0, {fineTune(0)});
    row("spinBox_MasterFTune", INT_MIN, 99, {fineTune(99)});
    row("spinBox_MasterFTune", INT_MIN, -1, {fineTune(-1)});
    // The coarse tuning is sent as an offset from 40 hex, with 00 as the lower byte: -24 gives 28
    // and +24 gives 58.
    row("spinBox_MasterCTune", INT_MIN, -24, {universalRealTime({0x04, 0x00, 0x40 - 24})});
    row("spinBox_MasterCTune", INT_MIN, 24, {universalRealTime({0x04, 0x00, 0x40 + 24})});
    row("Slider_MasterVol", INT_MIN, 90, {universalRealTime({0x01, 0x00, 90})});
    row("spinBox_MasterVol", INT_MIN, 90, {universalRealTime({0x01, 0x00, 90})});
    row("spinBox_MasterVol", INT_MIN, 100, {}); // its start value: no change, nothing sent
    row("Slider_MasterPan", INT_MIN, 0, {universalRealTime({0x02, 0x00, 0})});
    row("comboBox_RevType", INT_MIN, 0x10, {effectParameter(0x01, 0x00, 0x10)});
    row("comboBox_RevType", INT_MIN, 0, {effectParameter(0x01, 0x00, 0x00)}); // the item shown, again
    row("comboBox_ChoType", INT_MIN, 0x7F, {effectParameter(0x02, 0x00, 0x7F)});
    row("Slider_RevTime", INT_MIN, 64, {effectParameter(0x01, 0x01, 64)});
    row("spinBox_ModRate", INT_MIN, 1, {effectParameter(0x02, 0x01, 1)});
    row("Slider_ModDepth", INT_MIN, 2, {effectParameter(0x02, 0x02, 2)});
    row("Slider_FeedBack", INT_MIN, 3, {effectParameter(0x02, 0x03, 3)});
    row("Slider_SendToRev", INT_MIN, 127, {effectParameter(0x02, 0x04, 127)});
    // The device list starts at index 16, which is device 10 hex.
    row("pushButton_GSReset", INT_MIN, 0, {gsReset(0x10)});
    row("radioButton_GMOFF", INT_MIN, 0, {b({0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7})}); // selected: sends again
    row("radioButton_GML1", INT_MIN, 0, {b({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7})});
    row("radioButton_GML2", INT_MIN, 0, {b({0xF0, 0x7E, 0x7F, 0x09, 0x03, 0xF7})});
}

void TestGeneralController::systemMessages()
{
    QFETCH(QString, control);
    QFETCH(int, from);
    QFETCH(int, value);
    QFETCH(Messages, expected);
    Panel p;
    // The system-exclusive messages ignore the channel.
    p.get<QComboBox>("comboBox_MIDICh")->setCurrentIndex(9);
    // Presetting blocks the control's signals, so the expected list holds only what drive()
    // causes.
    if (from != INT_MIN)
        p.preset(control, from);
    p.drive(control, value);
    QCOMPARE(p.sent(), expected);
    QVERIFY(!p.anyMalformed());
}

void TestGeneralController::bend_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    // The bend is sent as value + 8192, low 7 bits first: -8192 gives 00 00, 0 gives 00 40, 1
    // gives 01 40 and 8191 gives 7F 7F. Both controls must produce the same bytes.
    for (const char *control : {"Slider_Bend", "spinBox_Bend"}) {
        QTest::addRow("%s lowest", control) << control << -8192 << b({0xE0, 0x00, 0x00});
        QTest::addRow("%s centre", control) << control << 0 << b({0xE0, 0x00, 0x40});
        QTest::addRow("%s highest", control) << control << 8191 << b({0xE0, 0x7F, 0x7F});
        QTest::addRow("%s +1", control) << control << 1 << b({0xE0, 0x01, 0x40});
    }
}

void TestGeneralController::bend()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    Panel p;
    // Starts both controls away from the tested values, so that 0 is a real change. Each one is
    // preset by itself because blocked signals keep the pair from following.
    p.preset(QStringLiteral("Slider_Bend"), 100);
    p.preset(QStringLiteral("spinBox_Bend"), 100);
    p.drive(control, value);
    // One message only: the partner control follows to the same value, which the next two checks
    // show, without sending a second one.
    QCOMPARE(p.sent(), Messages{expected});
    QCOMPARE(p.get<QAbstractSlider>("Slider_Bend")->value(), value);
    QCOMPARE(p.get<QSpinBox>("spinBox_Bend")->value(), value);
}

void TestGeneralController::resetSendsTwiceAwayFromZero_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("away");
    QTest::addColumn<QByteArray>("reset");
    // The status bytes end in 3 because the test chooses channel index 3. Bend rests at 00 40, the
    // others at 00.
    QTest::newRow("Bend") << "Bend" << -300 << b({0xE3, 0x00, 0x40});
    QTest::newRow("Mod") << "Mod" << 5 << b({0xB3, 0x01, 0x00});
    QTest::newRow("After") << "After" << 9 << b({0xD3, 0x00});
    QTest::newRow("Damp") << "Damp" << 127 << b({0xB3, 0x40, 0x00});
}

void TestGeneralController::resetSendsTwiceAwayFromZero()
{
    QFETCH(QString, row);
    QFETCH(int, away);
    QFETCH(QByteArray, reset);
    Panel p;
    p.get<QComboBox>("comboBox_MIDICh")->setCurrentIndex(3);
    p.drive(QStringLiteral("Slider_") + row, away);
    QCOMPARE(p.sent().size(), 1);
    p.drive(QStringLiteral("pushButton_") + row + QStringLiteral("Reset"), 0);
    // Two equal messages are expected while the controls are away from 0. The second click below
    // finds them at 0 already and gives just one, so the extra message goes with the return of the
    // controls.
    QCOMPARE(p.sent(), (Messages{reset, reset}));
    QCOMPARE(p.get<QAbstractSlider>(QStringLiteral("Slider_") + row)->value(), 0);
    QCOMPARE(p.get<QSpinBox>(QStringLiteral("spinBox_") + row)->value(), 0);
    p.drive(QStringLiteral("pushButton_") + row + QStringLiteral("Reset"), 0);
    QCOMPARE(p.sent(), Messages{reset});
}

void TestGeneralController::polyResetSendsEveryNote()
{
    Panel p;
    p.get<QComboBox>("comboBox_MIDICh")->setCurrentIndex(15);
    p.get<QComboBox>("comboBox_PolyAfter")->setCurrentIndex(0x3C);
    p.drive(QStringLiteral("Slider_PolyAfter"), 20);
    QCOMPARE(p.sent(), Messages{b({0xAF, 0x3C, 20})});
    p.drive(QStringLiteral("pushButton_PolyAfterReset"), 0);
    Messages expected;
    // The reset covers all 128 notes of the chosen channel in ascending order, not just the one
    // selected in the list.
    for (int note = 0; note < 128; ++note)
        expected << b({0xAF, note, 0x00});
    QCOMPARE(p.sent(), expected);
    // Unlike the bend, modulation, aftertouch and damper resets, this one leaves the slider, the
    // spin box and the chosen note as they were.
    QCOMPARE(p.get<QAbstractSlider>("Slider_PolyAfter")->value(), 20);
    QCOMPARE(p.get<QSpinBox>("spinBox_PolyAfter")->value(), 20);
    QCOMPARE(p.get<QComboBox>("comboBox_PolyAfter")->currentIndex(), 0x3C);
    QVERIFY(!p.anyMalformed());
}

void TestGeneralController::assignableSwitchShowsItsState()
{
    Panel p;
    p.get<QComboBox>("comboBox_Ass5")->setCurrentIndex(7);
    QCOMPARE(p.sent(), Messages{}); // the controller choice sends nothing by itself
    // The button is a toggle: the first click sends 7F and the second 00, each on the controller
    // chosen at that moment. The field shows the value last sent, in hex for "7F" and as a plain
    // "0" when off.
    p.drive(QStringLiteral("pushButton_Assinable"), 0);
    QCOMPARE(p.sent(), Messages{cc(0, 0x07, 0x7F)});
    QCOMPARE(p.get<QTextEdit>("textEdit_ASS5")->toPlainText(), QStringLiteral("7F"));
    p.drive(QStringLiteral("pushButton_Assinable"), 0);
    QCOMPARE(p.sent(), Messages{cc(0, 0x07, 0x00)});
    QCOMPARE(p.get<QTextEdit>("textEdit_ASS5")->toPlainText(), QStringLiteral("0"));
}

void TestGeneralController::typedSpinValueSendsOnceWithSliderFollowing()
{
    Panel p;
    auto *spin = p.get<QSpinBox>("spinBox_ASS2");
    spin->setFocus();
    // Selects the old 64 so that the typed digit replaces it and the box holds 9.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("9"));
    QTest::keyClick(spin, Qt::Key_Return);
    // Typing followed by Return must give one message, and the slider that follows must not add
    // another.
    QCOMPARE(p.sent(), Messages{cc(0, 0x0A, 9)});
    QCOMPARE(p.get<QAbstractSlider>("Slider_ASS2")->value(), 9);
    // The value is the one already shown, so no change is signalled and nothing goes out.
    spin->setValue(9);
    QCOMPARE(p.sent(), Messages{});
}

void TestGeneralController::noteConfigSendsNothing()
{
    Panel p;
    p.drive(QStringLiteral("radioButton_NOT8"), 0);
    // The note-off velocity can be edited only while the 8x note-off type is chosen, because the
    // 9x form always ends a note with velocity 0.
    QVERIFY(p.get<QSpinBox>("spinBox_NOffVel")->isEnabled());
    QVERIFY(p.get<QAbstractSlider>("Slider_NOffVel")->isEnabled());
    QVERIFY(!p.get<QRadioButton>("radioButton_NOT9")->isChecked());
    p.drive(QStringLiteral("Slider_NOffVel"), 33);
    QCOMPARE(p.get<QSpinBox>("spinBox_NOffVel")->value(), 33);
    p.drive(QStringLiteral("spinBox_NOnVel"), 12);
    QCOMPARE(p.get<QAbstractSlider>("Slider_NOnVel")->value(), 12);
    p.drive(QStringLiteral("radioButton_NOT9"), 0);
    QVERIFY(!p.get<QSpinBox>("spinBox_NOffVel")->isEnabled());
    QVERIFY(!p.get<QRadioButton>("radioButton_NOT8")->isChecked());
    // The GM choice stays apart from the note-off choice.
    QVERIFY(p.get<QRadioButton>("radioButton_GMOFF")->isChecked());
    // Velocities and the note-off type only shape later key messages, so the whole sequence above
    // must leave the log empty.
    QCOMPARE(p.sent(), Messages{});
}

void TestGeneralController::keyStrip()
{
    Panel p;
    // The order of the children is the stacking order in Qt, where later siblings lie on top. The
    // white keys therefore have to come first, or they would cover the black ones.
    const QObjectList children = p.get<QWidget>("widget_key")->children();
    QList<QPushButton *> keys;
    for (QObject *child : children) {
        if (auto *key = qobject_cast<QPushButton *>(child))
            keys << key;
    }
    QCOMPARE(keys.size(), 128);
    const bool blackPitch[] = {false, true, false, true, false, false, true, false, true, false, true, false};
    int white = 0;
    int black = 0;
    for (int note = 0; note < 128; ++note) {
        auto *key = p.get<QPushButton>(QStringLiteral("key%1").arg(note));
        QVERIFY(key->isCheckable());
        QVERIFY(key->text().isEmpty());
        const int order = int(keys.indexOf(key));
        if (!blackPitch[note % 12]) {
            // White keys stand side by side, 12 pixels apart from x = 45, counted by white keys
            // and not by note number.
            QCOMPARE(key->geometry(), QRect(45 + 12 * white, 5, 12, 70));
            QCOMPARE(order, white); // white keys first, ascending
            ++white;
        } else {
            // Between the white keys white - 1 and white.
            QCOMPARE(key->geometry(), QRect(46 + 6 * (2 * (white - 1) + 1), 5, 11, 42));
            QCOMPARE(order, 75 + black);
            ++black;
        }
    }
    // Ten octaves give 70 white and 50 black keys; the last eight notes, C to G, add 5 and 3.
    QCOMPARE(white, 75);
    QCOMPARE(black, 53);
    QCOMPARE(p.get<QPushButton>("key1")->geometry().x(), 52);    // C#-1, m = 1
    QCOMPARE(p.get<QPushButton>("key6")->geometry().x(), 46 + 42); // F#-1, m = 7
    QVERIFY(p.get<QPushButton>("key0")->styleSheet().startsWith(
        QLatin1String("QPushButton {background-color: #FFFFFF; color: white; border-style: ridge; border-width: 2px;")));
    QVERIFY(p.get<QPushButton>("key1")->styleSheet().endsWith(
        QLatin1String("QPushButton:checked{background-color: #999999; border-color: #777777}")));
}

void TestGeneralController::keyClickUnderEachNoteOffType_data()
{
    QTest::addColumn<bool>("offVelocity");
    QTest::addColumn<int>("note");
    QTest::addColumn<Messages>("expected");
    // The note on carries velocity 100, the start value of its box, and channel index 5 gives 95
    // and 85. The notes take in both ends of the strip and a black key.
    QTest::newRow("9x nn 00, C4") << false << 60 << Messages{b({0x95, 60, 100}), b({0x95, 60, 0})};
    QTest::newRow("9x nn 00, G9") << false << 127 << Messages{b({0x95, 127, 100}), b({0x95, 127, 0})};
    QTest::newRow("8x nn vv, C-1") << true << 0 << Messages{b({0x95, 0, 100}), b({0x85, 0, 30})};
    QTest::newRow("8x nn vv, A#8") << true << 118 << Messages{b({0x95, 118, 100}), b({0x85, 118, 30})};
}

void TestGeneralController::keyClickUnderEachNoteOffType()
{
    QFETCH(bool, offVelocity);
    QFETCH(int, note);
    QFETCH(Messages, expected);
    Panel p;
    // Shown first, because the keys are operated with real mouse events on a visible window.
    p.panel->show();
    p.get<QComboBox>("comboBox_MIDICh")->setCurrentIndex(5);
    if (offVelocity) {
        p.drive(QStringLiteral("radioButton_NOT8"), 0);
        p.drive(QStringLiteral("spinBox_NOffVel"), 30);
    }
    auto *key = p.get<QPushButton>(QStringLiteral("key%1").arg(note));
    // The point (5, 30) lies inside a white key of 12 by 70 as well as a black one of 11 by 42, so
    // one position serves each row.
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, 30));
    QCOMPARE(p.sent(), expected);
    QVERIFY(!key->isChecked());
}

void TestGeneralController::keyLeftByDraggingStaysChecked()
{
    Panel p;
    p.panel->show();
    auto *key = p.get<QPushButton>("key60");
    QTest::mousePress(key, Qt::LeftButton, {}, QPoint(5, 60));
    // The note on goes out at the press and does not wait for the release.
    QCOMPARE(p.sent(), Messages{b({0x90, 60, 100})});
    // Dragged off the key with the button held: released without clicked.
    QMouseEvent leave(QEvent::MouseMove, QPointF(5, 200), key->mapToGlobal(QPointF(5, 200)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key, &leave);
    QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(5, 200));
    // The note off belongs to the completed click. A release outside the key gives no click, so
    // the key stays down and the note goes on sounding.
    QVERIFY(key->isChecked());
    QCOMPARE(p.sent(), Messages{});

    // The note-off type is read when the note off goes out.
    p.drive(QStringLiteral("radioButton_NOT8"), 0);
    p.drive(QStringLiteral("Slider_NOffVel"), 20);
    QCOMPARE(p.sent(), Messages{});
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, 60));
    // Clicking the held key sends its note on again and then the missing note off, with the type
    // and velocity 20 chosen in the meantime. After that the key is up.
    QCOMPARE(p.sent(), (Messages{b({0x90, 60, 100}), b({0x80, 60, 20})}));
    QVERIFY(!key->isChecked());
}

void TestGeneralController::sendAll()
{
    Panel p;
    p.drive(QStringLiteral("comboBox_RevType"), 0x04);
    p.drive(QStringLiteral("Slider_RevTime"), 0x33);
    p.drive(QStringLiteral("comboBox_ChoType"), 0x0B);
    p.drive(QStringLiteral("spinBox_ModRate"), 0x11);
    p.drive(QStringLiteral("Slider_ModDepth"), 0x22);
    p.drive(QStringLiteral("spinBox_FeedBack"), 0x44);
    p.drive(QStringLiteral("Slider_SendToRev"), 0x7F);
    // One message per changed control. Reading them here also empties the record before the
    // buttons are tried.
    QCOMPARE(p.sent().size(), 7);

    p.drive(QStringLiteral("pushButton_ReverbSendAll"), 0);
    // All reverb values go out in one message: after the slot byte 01 come the pairs 00 04 (type)
    // and 01 33 (time). That makes 10 leading bytes, 4 for the pairs and F7, so 15.
    const QByteArray reverb =
        b({0xF0, 0x7F, 0x7F, 0x04, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x04, 0x01, 0x33, 0xF7});
    QCOMPARE(reverb.size(), 15);
    QCOMPARE(p.sent(), Messages{reverb});

    p.drive(QStringLiteral("pushButton_ChorusSendAll"), 0);
    // The same form for slot 02 with five pairs, parameters 00 to 04 in ascending order: 10 + 10 +
    // 1 = 21 bytes.
    const QByteArray chorus = b({0xF0, 0x7F, 0x7F, 0x04, 0x05, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x0B, 0x01, 0x11,
                                 0x02, 0x22, 0x03, 0x44, 0x04, 0x7F, 0xF7});
    QCOMPARE(chorus.size(), 21);
    QCOMPARE(p.sent(), Messages{chorus});
    QVERIFY(!p.anyMalformed());
}

void TestGeneralController::gsResetBroadcast()
{
    Panel p;
    auto *devices = p.get<QComboBox>("comboBox_GSReset");
    devices->setCurrentIndex(0);
    p.drive(QStringLiteral("pushButton_GSReset"), 0);
    devices->setCurrentIndex(30);
    p.drive(QStringLiteral("pushButton_GSReset"), 0);
    devices->setCurrentIndex(31); // "7F BroadCast"
    p.drive(QStringLiteral("pushButton_GSReset"), 0);
    // Items 0 to 30 send their index, so item 30 gives 1E. The last item breaks that rule: index
    // 31 must give 7F and not 1F.
    QCOMPARE(p.sent(), (Messages{gsReset(0x00), gsReset(0x1E), gsReset(0x7F)}));
    QVERIFY(!p.anyMalformed());
}

void TestGeneralController::senderEditing()
{
    Panel p;
    auto *line = p.get<QLineEdit>("lineEdit_MMSender");
    // Digits are turned to upper case and a blank follows each second one, so four keys give "F0
    // 7E ". Keys that are no hexadecimal digit, like G below, leave the text alone.
    QTest::keyClicks(line, QStringLiteral("f07e"));
    QCOMPARE(line->text(), QStringLiteral("F0 7E "));
    QTest::keyClick(line, Qt::Key_G);
    QCOMPARE(line->text(), QStringLiteral("F0 7E "));
    QTest::keyClicks(line, QStringLiteral("7"));
    QCOMPARE(line->text(), QStringLiteral("F0 7E 7"));
    QTest::keyClicks(line, QStringLiteral("F"));
    QCOMPARE(line->text(), QStringLiteral("F0 7E 7F "));
    // The text is nine characters long, so the cursor has to stay behind the added blank for
    // typing to go on at the end.
    QCOMPARE(line->cursorPosition(), 9);
    QCOMPARE(p.sent(), Messages{});
}

void TestGeneralController::senderReturn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Messages>("expected");
    // A single last digit is completed with a leading 0, both in the line and in the message.
    QTest::newRow("lone digit") << "F0 7" << "F0 07 " << Messages{b({0xF0, 0x07})};
    QTest::newRow("whole groups") << "F0 7E 7F 09 01 F7 " << "F0 7E 7F 09 01 F7 "
                                  << Messages{b({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7})};
    // The text is read in groups of three characters, two digits and a blank. The closing "12"
    // lacks its blank, so it is neither sent nor changed on screen.
    QTest::newRow("last group without its blank") << "F0 7E 12" << "F0 7E 12" << Messages{b({0xF0, 0x7E})};
    QTest::newRow("an unreadable pair gives 00") << "F0 ZZ 7F " << "F0 ZZ 7F " << Messages{b({0xF0, 0x00, 0x7F})};
    // Only two hexadecimal digits make a byte: a sign or a blank is no digit.
    QTest::newRow("minus one gives 00, not FF") << "F0 -1 7F " << "F0 -1 7F " << Messages{b({0xF0, 0x00, 0x7F})};
    QTest::newRow("plus F gives 00") << "F0 +F 7F " << "F0 +F 7F " << Messages{b({0xF0, 0x00, 0x7F})};
    // Cut by position the text is "F0 ", " F ", "7F ", so the middle group keeps its place and
    // gives 00 instead of shifting the bytes after it.
    QTest::newRow("blank then digit gives 00") << "F0  F 7F " << "F0  F 7F " << Messages{b({0xF0, 0x00, 0x7F})};
    QTest::newRow("digit then blank gives 00") << "F0 F  7F " << "F0 F  7F " << Messages{b({0xF0, 0x00, 0x7F})};
    QTest::newRow("lower-case digits") << "f0 7e f7 " << "f0 7e f7 " << Messages{b({0xF0, 0x7E, 0xF7})};
    QTest::newRow("empty") << "" << "" << Messages{};
}

void TestGeneralController::senderReturn()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(Messages, expected);
    Panel p;
    auto *line = p.get<QLineEdit>("lineEdit_MMSender");
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(line->text(), shown);
    // The form is not checked here, because the line sends what was typed, even without a closing
    // F7.
    QCOMPARE(p.sent(false), expected);
    // The text stays: a second Return sends the same again.
    QTest::keyClick(line, Qt::Key_Enter);
    QCOMPARE(p.sent(false), expected);
}

void TestGeneralController::senderBackspace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Backspace removes a whole group with its blank, not a single character.
    QTest::newRow("whole group") << "F0 7E " << "F0 ";
    QTest::newRow("lone digit") << "F0 7" << "F0 ";
    // Two digits without a blank do not arise from typing, which adds the blank itself; set from
    // outside, such a text is left unchanged.
    QTest::newRow("two digits without blank") << "F0 7E" << "F0 7E";
    QTest::newRow("last group") << "F0 " << "";
}

void TestGeneralController::senderBackspace()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Panel p;
    auto *line = p.get<QLineEdit>("lineEdit_MMSender");
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->text(), shown);
    QCOMPARE(p.sent(false), Messages{});
}

void TestGeneralController::singletonReleasedOnQuit()
{
    // Uses a bare host, because Panel would build a GeneralController of its own beside the shared
    // instance.
    EditorTestHost host;
    // QPointer turns null when the object is deleted, which lets the last line see the release
    // without touching freed memory.
    QPointer<GeneralController> panel = GeneralController::instance();
    QVERIFY(panel);
    QCOMPARE(GeneralController::instance(), panel.data());
    // Without a parent no other widget deletes the panel, so its release depends on the
    // application's quit signal.
    QVERIFY(!panel->parent());
    GeneralController::showForm();
    QVERIFY(panel->isVisible());
    // Closing only hides the panel: showing it again has to bring back the same object.
    panel->close();
    GeneralController::showForm();
    QCOMPARE(GeneralController::instance(), panel.data());
    // aboutToQuit is a private signal, so it is raised through the meta-object. The direct call
    // runs the connected slots before it returns, and the check below needs the panel to be
    // deleted by then, not later in the event loop.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    QVERIFY(panel.isNull());
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it.
KOV_FAMILY_TEST(TestGeneralController)
#include "tst_generalcontroller.moc"
