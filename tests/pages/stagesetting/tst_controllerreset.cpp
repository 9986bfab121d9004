// Control-change names for the assignment target lists, and the reset of a
// controller whose value would stay in effect when an assignment's target
// moves away from it.
#include "dm/source/ps/PsIds.h"
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/pages/stagesetting/ControlChangeNumberName.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonControllerFunction.h"

#include <QTest>

using kov::ted::data::ControlChangeNumberName;
using kov::ted::gui::EditorPartsDial;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PartsBinding;
using kov::test::EditorTestHost;
using kov::test::KeyboardEmulator;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The least an assignment editor does: knob 2's first assignment target on
// a dial, and the reset after each written target.
class KnobTargetEditor : public EditorWidgetBase
{
public:
    KnobTargetEditor()
    {
        auto *dial = new EditorPartsDial(this);
        // The name is the link to the binding row in initialize() and to findParts() in the tests,
        // so the three have to agree.
        dial->setObjectName(QStringLiteral("knob2Target"));
    }
    Category category() const override { return PS::Patch; }
    void initialize() override
    {
        // The blocks {1, 0} count from 0: knob 2, first assignment. The enable id used for the
        // reset below belongs to the same knob.
        static constexpr PartsBinding kRows[] = {{"knob2Target", Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {1, 0}, 0}};
        bindParts(kRows);
    }
    void setPsDataValueFromParts(QWidget *widget, QString value) override
    {
        namespace Reset = kov::ted::gui::PatchCommonControllerFunction;
        // Must be read before the write, which replaces the stored target. Afterwards nothing
        // would tell which controller to reset.
        const QString previous = Reset::heldTarget(this, partsOf(widget));
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        // Runs after the write, so the new target reaches the keyboard ahead of the zone reads and
        // control changes.
        Reset::resetByPrevTarget(this, partsOf(widget), previous, Id::PATCH_ETC_ZONE_KNOB2_ENABLE);
    }
};

// What went to the keyboard after `from`, in order, reads and control changes
// only: "R<zone>" for a read of the zone enable switch, "P<part>:<cc>=<value>".
QStringList traffic(EditorTestHost &host, int from)
{
    // Parameter sets match neither branch and drop out, so the new target itself does not show up
    // in the expected lists.
    QStringList out;
    for (const QByteArray &message : kov::test::toKeyboard(host, from)) {
        const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(message);
        if (sent.kind == KeyboardEmulator::Sent::Kind::ControlChange) {
            out << QStringLiteral("P%1:%2=%3").arg(sent.channel).arg(sent.controller).arg(sent.value);
        } else if (sent.kind == KeyboardEmulator::Sent::Kind::ParameterRead) {
            // A read of anything but the enable switch is kept under another name instead of being
            // skipped, so an unexpected read makes the comparison fail.
            if (sent.head.key.id == int(Id::PATCH_ETC_ZONE_KNOB2_ENABLE))
                out << QStringLiteral("R%1").arg(sent.head.key.blocks[0]);
            else
                out << QStringLiteral("read %1").arg(sent.head.key.id);
        }
    }
    return out;
}

} // namespace

// Two subjects share this class: the table of control change names, and the reset run through
// KnobTargetEditor against the emulated keyboard.
class TestControllerReset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlChangeNames_data();
    void controlChangeNames();
    void nameListsPerKind();
    void resetRules_data();
    void resetRules();
    void failedReadStopsTheReset();
};

void TestControllerReset::controlChangeNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    // Kept as int to match the column type; controlChangeNames() casts the value back to the enum.
    const int two = ControlChangeNumberName::TwoDigit;
    const int three = ControlChangeNumberName::ThreeDigit;
    QTest::newRow("2: bank") << two << 0 << "CC00:Bank MSB";
    // A number without a short name keeps its prefix and colon, so the list index remains the
    // control change number.
    QTest::newRow("2: empty 2") << two << 2 << "CC02:";
    QTest::newRow("2: volume") << two << 7 << "CC07:Volume";
    QTest::newRow("2: expression") << two << 11 << "CC11:Express";
    QTest::newRow("2: hold 1") << two << 64 << "CC64:Hold 1";
    QTest::newRow("2: portamento") << two << 65 << "CC65:PortaOn/Off";
    QTest::newRow("2: vib delay") << two << 78 << "CC78:Vib Delay";
    QTest::newRow("2: delay") << two << 94 << "CC94:Delay";
    // 97 is the last index of the two-digit list. The three-digit list goes on to 101, which the
    // NRPN and RPN rows make use of.
    QTest::newRow("2: last") << two << 97 << "CC97:";
    QTest::newRow("3: bank") << three << 0 << "CC000:Bank MSB";
    QTest::newRow("3: empty 12") << three << 12 << "CC012:";
    QTest::newRow("3: soft") << three << 67 << "CC067:Soft";
    QTest::newRow("3: NRPN LSB") << three << 98 << "CC098:NRPN LSB";
    QTest::newRow("3: RPN MSB") << three << 101 << "CC101:RPN MSB";
}

void TestControllerReset::controlChangeNames()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QString, name);
    // value() gives an empty string for an index outside the list, so a list that is too short
    // fails the comparison instead of stopping the program.
    QCOMPARE(ControlChangeNumberName::get(ControlChangeNumberName::NumberNameType(kind)).value(number), name);
}

void TestControllerReset::nameListsPerKind()
{
    const QStringList two = ControlChangeNumberName::get(ControlChangeNumberName::TwoDigit);
    const QStringList three = ControlChangeNumberName::get(ControlChangeNumberName::ThreeDigit);
    QCOMPARE(two.size(), 98);
    QCOMPARE(three.size(), 102);
    // A second call has to return the same list; names appended to a shared list on each call
    // would show here.
    QCOMPARE(two, ControlChangeNumberName::get(ControlChangeNumberName::TwoDigit));
    // 0 and 3 lie on either side of the two kinds and must give an empty list.
    QVERIFY(ControlChangeNumberName::get(ControlChangeNumberName::NumberNameType(0)).isEmpty());
    QVERIFY(ControlChangeNumberName::get(ControlChangeNumberName::NumberNameType(3)).isEmpty());
    // Only these numbers have a short name.
    const QList<int> named{0, 1, 5, 6, 7, 10, 11, 32, 38, 64, 65, 66, 67, 71, 72, 73, 74, 76, 77, 78, 91, 93, 94};
    for (int n = 0; n < two.size(); ++n) {
        // The number is padded to two digits, so 7 must start with "CC07:".
        QCOMPARE(two.at(n).startsWith(QStringLiteral("CC%1:").arg(n, 2, 10, QLatin1Char('0'))), true);
        // The prefix takes five characters, so a longer text has a name, and that must hold for
        // exactly the numbers listed above.
        QCOMPARE(two.at(n).size() > 5, named.contains(n));
        // The three-digit prefix has six characters. Behind it the names must agree, as in
        // "CC07:Volume" and "CC007:Volume".
        QCOMPARE(three.at(n).mid(6), two.at(n).mid(5));
    }
}

// The targets are given by value, which is the control change number plus 1, so "12" means control
// change 11 and "0" no assignment.
void TestControllerReset::resetRules_data()
{
    QTest::addColumn<QString>("from");         // target value before the edit
    QTest::addColumn<QString>("to");           // the new target
    QTest::addColumn<QList<int>>("enables");   // the keyboard's zone enable switches
    QTest::addColumn<QStringList>("expected"); // reads and resets, in order

    const QList<int> zones13{1, 0, 1, 0};
    // Zone 0 is read and reset, zone 1 is read and left alone, zone 2 is reset and zone 3 left
    // alone. Each reset stands directly after its own read.
    QTest::newRow("expression, zones 1 and 3 on") << "12" << "0" << zones13
                                                  << QStringList{"R0", "P0:11=127", "R1", "R2", "P2:11=127", "R3"};
    QTest::newRow("modulation") << "2" << "0" << QList<int>{0, 1, 0, 0}
                                << QStringList{"R0", "R1", "P1:1=0", "R2", "R3"};
    QTest::newRow("hold 1, every zone") << "65" << "0" << QList<int>{1, 1, 1, 1}
                                        << QStringList{"R0", "P0:64=0", "R1", "P1:64=0", "R2", "P2:64=0", "R3",
                                                       "P3:64=0"};
    QTest::newRow("sostenuto") << "67" << "0" << QList<int>{0, 0, 0, 1}
                               << QStringList{"R0", "R1", "R2", "R3", "P3:66=0"};
    QTest::newRow("soft") << "68" << "0" << QList<int>{0, 0, 1, 0} << QStringList{"R0", "R1", "R2", "P2:67=0", "R3"};
    // The new target, sostenuto, is itself a controller with a reset, yet the old one alone
    // decides what is sent.
    QTest::newRow("hold 1 to sostenuto resets hold 1 only")
        << "65" << "67" << QList<int>{1, 0, 0, 0} << QStringList{"R0", "P0:64=0", "R1", "R2", "R3"};
    // The switch is compared with 1 and not merely with "not zero": a zone that answers 2 is read
    // but gets no control change.
    QTest::newRow("an enable other than 1 leaves the zone")
        << "12" << "0" << QList<int>{0, 2, 0, 0} << QStringList{"R0", "R1", "R2", "R3"};
    // Value 66 is control change 65. For this row and the next three even the reads are left out,
    // since the old target has nothing to reset.
    QTest::newRow("portamento on/off is not reset") << "66" << "0" << zones13 << QStringList{};
    QTest::newRow("from no assign") << "0" << "12" << zones13 << QStringList{};
    QTest::newRow("from CC12") << "13" << "0" << zones13 << QStringList{};
    QTest::newRow("from beyond the control changes") << "120" << "0" << zones13 << QStringList{};
}

void TestControllerReset::resetRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, enables);
    QFETCH(QStringList, expected);

    EditorTestHost host;
    // Stored on the keyboard's side, one switch per zone, so each zone's answer to the reset's
    // read is known.
    for (int zone = 0; zone < 4; ++zone)
        host.setKeyboardValue(PS::Patch, PS::Work, 0, Id::PATCH_ETC_ZONE_KNOB2_ENABLE,
                              {static_cast<unsigned short>(zone)}, 0, quint32(enables.at(zone)));
    auto *editor = host.build<KnobTargetEditor>(PS::Patch);
    EditorPartsMixin *target = editor->findParts(QStringLiteral("knob2Target"));
    QVERIFY(target);
    // The edit that puts the old target in place resets nothing of its own
    // (it comes from "No Assign").
    target->setValueFromString(from);
    // Makes sure the dial took the old target as given. A value it had limited would leave the row
    // testing some other target.
    QCOMPARE(target->getWidgetValueAsString(), from);
    // Sends off whatever still waits before the log position is taken, so that the preparing edit
    // is not counted with the one under test.
    host.flush();
    const int start = host.emulator().log().size();

    target->setValueFromString(to);
    QCOMPARE(traffic(host, start), expected);
}

// With every zone on, a reset that carried on after the failed read would show further reads or
// control changes in the log.
void TestControllerReset::failedReadStopsTheReset()
{
    EditorTestHost host;
    for (int zone = 0; zone < 4; ++zone)
        host.setKeyboardValue(PS::Patch, PS::Work, 0, Id::PATCH_ETC_ZONE_KNOB2_ENABLE,
                              {static_cast<unsigned short>(zone)}, 0, 1);
    auto *editor = host.build<KnobTargetEditor>(PS::Patch);
    EditorPartsMixin *target = editor->findParts(QStringLiteral("knob2Target"));
    target->setValueFromString(QStringLiteral("12"));
    host.flush();
    const int start = host.emulator().log().size();

    host.expectSilence();
    // Answers are switched off only after the editor is built and the old target is in place, so
    // the failure hits the reset's first read.
    host.emulator().setAnswers(0, false);
    target->setValueFromString(QStringLiteral("0"));
    // One read that got no answer; no other zone is read, nothing is reset.
    QCOMPARE(traffic(host, start), QStringList{"R0"});
}

KOV_FAMILY_TEST(TestControllerReset)
#include "tst_controllerreset.moc"
