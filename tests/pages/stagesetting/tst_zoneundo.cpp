// One edit of a zone unit, one undo step that gives back the whole stage
// setting: ordering corrections, the bend-range mirror and synchronized
// zones included.

#include "StageFixture.h"

#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"

#include <QTest>

using namespace kov::test;
using kov::ted::gui::EditorPartsMixin;

namespace {

// "zone:control=text": the text put into that control of the zone's unit.
void zoneInput(StageFixture &f, const QString &line)
{
    const QString assignment = line.section(QLatin1Char(':'), 1);
    EditorPartsMixin *c = f.control(line.section(QLatin1Char(':'), 0, 0).toInt(), assignment.section(QLatin1Char('='), 0, 0));
    QVERIFY2(c, qPrintable(line));
    c->setValueFromString(assignment.section(QLatin1Char('='), 1));
}

// The keyboard holds what the set holds in every key the zone's unit shows.
void zoneHeldByKeyboard(StageFixture &f, int zone, const char *what)
{
    QStringList keys;
    for (EditorPartsMixin *c : f.unit(zone)->partsList())
        keys << c->makePsDataKey(f.set());
    keyboardHoldsTheSet(*f.host, f.set(), keys, what);
}

} // namespace

class TestZoneUndo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editUndoesExactly_data();
    void editUndoesExactly();
    void correctedVelocityUndoesToTheStoredPair();
    void pasteAfterAnEditIsOneStep_data();
    void pasteAfterAnEditIsOneStep();
};

void TestZoneUndo::editUndoesExactly_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QStringList>("prepare"); // "control=value" on the same zone, in order
    QTest::addColumn<QList<int>>("synced");   // zones whose sync buttons are on
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");      // userInput
    QTest::addColumn<Outcome>("outcome");

    // The rule keeps the low velocity below the high one and puts it back
    // at once: nothing changed, so nothing to undo.
    QTest::newRow("low velocity onto high, taken back")
        << 0 << QStringList{"mixerVeloRangeHi=20", "mixerVeloRangeLow=19"} << QList<int>{} << "mixerVeloRangeLow"
        << "20" << Outcome::NoStep;
    QTest::newRow("low velocity a wheel notch onto high, taken back")
        << 0 << QStringList{"mixerVeloRangeHi=20", "mixerVeloRangeLow=19"} << QList<int>{} << "mixerVeloRangeLow"
        << "wheel:+1" << Outcome::NoStep;
    QTest::newRow("high velocity a wheel notch onto low, taken back")
        << 2 << QStringList{"mixerVeloRangeLow=30", "mixerVeloRangeHi=31"} << QList<int>{} << "mixerVeloRangeHi"
        << "wheel:-1" << Outcome::NoStep;
    QTest::newRow("low velocity onto high") << 1 << QStringList{"mixerVeloRangeHi=127", "mixerVeloRangeLow=10"}
                                            << QList<int>{} << "mixerVeloRangeLow" << "127" << Outcome::OneStep;
    QTest::newRow("high velocity onto low") << 0 << QStringList{"mixerVeloRangeLow=100"} << QList<int>{}
                                            << "mixerVeloRangeHi" << "50" << Outcome::OneStep;
    QTest::newRow("high key below low") << 1 << QStringList{"mixerKeyRangeHi=127", "mixerKeyRangeLow=60"}
                                        << QList<int>{} << "mixerKeyRangeHi" << "36" << Outcome::OneStep;
    QTest::newRow("low key above high") << 2 << QStringList{"mixerKeyRangeLow=0", "mixerKeyRangeHi=60"}
                                        << QList<int>{} << "mixerKeyRangeLow" << "80" << Outcome::OneStep;
    QTest::newRow("bend up and its mirror") << 0 << QStringList{} << QList<int>{} << "mixerBendRangeUp" << "12"
                                            << Outcome::OneStep;
    QTest::newRow("bend down and its mirror") << 3 << QStringList{"mixerBendRangeUp=1"} << QList<int>{}
                                              << "mixerBendRangeDown" << "20" << Outcome::OneStep;
    QTest::newRow("fine tune") << 1 << QStringList{} << QList<int>{} << "mixerFineTune" << "-30" << Outcome::OneStep;
    QTest::newRow("program change") << 2 << QStringList{} << QList<int>{} << "ProgChange" << "77" << Outcome::OneStep;
    QTest::newRow("pan on synced zones") << 0 << QStringList{} << QList<int>{0, 2} << "mixerPan" << "10"
                                         << Outcome::OneStep;
    QTest::newRow("bend on synced zones") << 1 << QStringList{} << QList<int>{1, 3} << "mixerBendRangeUp" << "9"
                                          << Outcome::OneStep;
    QTest::newRow("low velocity on synced zones") << 0 << QStringList{"mixerVeloRangeHi=90"} << QList<int>{0, 1}
                                                  << "mixerVeloRangeLow" << "127" << Outcome::OneStep;
}

void TestZoneUndo::editUndoesExactly()
{
    QFETCH(int, zone);
    QFETCH(QStringList, prepare);
    QFETCH(QList<int>, synced);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(Outcome, outcome);

    StageFixture f;
    for (const QString &p : prepare)
        f.control(zone, p.section(QLatin1Char('='), 0, 0))->setValueFromString(p.section(QLatin1Char('='), 1));
    for (int z : synced)
        f.unit(z)->setSyncButtonState(true);
    EditorPartsMixin *c = f.control(zone, control);
    QVERIFY(c);
    undoesExactly(*f.host, f.page, [&] { userInput(c->asWidget(), input); }, outcome);
}

void TestZoneUndo::pasteAfterAnEditIsOneStep_data()
{
    QTest::addColumn<QStringList>("prepare"); // "zone:control=text", in order
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QString>("edit"); // "zone:control=text", made after the copy

    QTest::newRow("zone 1 onto zone 4 after zone 2's volume")
        << QStringList{"0:mixerPan=11", "0:mixerVol=55"} << 0 << 3 << "1:mixerVol=90";
    // The keyboard loads the pasted tone with its own sends, and sets the
    // zone's two bend limits from the pasted range. Zone 4's reverb send
    // is zone 3's already: its tone's load changes it all the same.
    QTest::newRow("zone 3 of another tone, range and sends onto zone 4 after its bend limit")
        << QStringList{"2:toneNum=7",      "2:mixerBendRangeDown=5", "2:mixerBendRangeUp=5",
                       "2:mixerChoSend=3", "2:mixerDelSend=3",       "2:mixerRevSend=42",
                       "3:toneNum=8",      "3:mixerChoSend=4",       "3:mixerDelSend=4",
                       "3:mixerRevSend=42", "3:mixerBendRangeDown=2"}
        << 2 << 3 << "3:mixerBendRangeUp=6";
}

// A zone's part pasted onto another is the user's edit, a step of its own:
// one undo after it takes back the paste and leaves the edit made before
// it. After the paste, its undo and its redo the keyboard holds what the
// zone shows.
void TestZoneUndo::pasteAfterAnEditIsOneStep()
{
    QFETCH(QStringList, prepare);
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QString, edit);

    StageFixture f;
    for (const QString &line : prepare)
        zoneInput(f, line);
    f.unit(from)->copyCurrentPart();
    actionAfterEditUndoesExactly(
        *f.host, f.page, [&] { zoneInput(f, edit); },
        [&] {
            f.unit(onto)->pasteCurrentPart();
            zoneHeldByKeyboard(f, onto, "after the paste");
        });
    if (QTest::currentTestFailed())
        return;
    f.page->redoCurrentData();
    f.page->redoCurrentData();
    zoneHeldByKeyboard(f, onto, "after the redo");
    if (QTest::currentTestFailed())
        return;
    f.page->undoCurrentData();
    zoneHeldByKeyboard(f, onto, "after the undo");
}

// The corrected low velocity and the high one it met: one undo stores,
// sends and shows the low velocity the zone had.
void TestZoneUndo::correctedVelocityUndoesToTheStoredPair()
{
    StageFixture f;
    EditorPartsMixin *low = f.control(1, QStringLiteral("mixerVeloRangeLow"));
    EditorPartsMixin *high = f.control(1, QStringLiteral("mixerVeloRangeHi"));
    high->setValueFromString(QStringLiteral("127"));
    low->setValueFromString(QStringLiteral("20"));
    low->setValueFromString(QStringLiteral("127"));
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_VELRANGE_LOW")), QStringLiteral("126"));

    const int start = f.logSize();
    f.page->undoCurrentData();
    QCOMPARE(f.set()->getData(key(1, "PATCH_ETC_ZONE_VELRANGE_LOW")), QStringLiteral("20"));
    QCOMPARE(low->getWidgetValueAsString(), QStringLiteral("20"));
    QCOMPARE(f.trafficFrom(start), QStringList{QStringLiteral("S277[1]=20")});
}

KOV_FAMILY_TEST(TestZoneUndo)
#include "tst_zoneundo.moc"
