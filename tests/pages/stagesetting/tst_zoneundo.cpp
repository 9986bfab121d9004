// One edit of a zone unit, one undo step that gives back the whole stage
// setting: ordering corrections, the bend-range mirror and synchronized
// zones included.

#include "StageFixture.h"

#include "tests/support/FamilyTest.h"
#include "tests/support/UndoChecks.h"

#include <QTest>

using namespace kov::test;
using kov::ted::gui::EditorPartsMixin;

class TestZoneUndo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editUndoesExactly_data();
    void editUndoesExactly();
    void correctedVelocityUndoesToTheStoredPair();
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

// A zone's part pasted onto another is the user's edit, a step of its own:
// one undo after it takes back the paste and leaves the edit made before it.
void TestZoneUndo::pasteAfterAnEditIsOneStep()
{
    StageFixture f;
    f.control(0, QStringLiteral("mixerPan"))->setValueFromString(QStringLiteral("11"));
    f.control(0, QStringLiteral("mixerVol"))->setValueFromString(QStringLiteral("55"));
    f.unit(0)->copyCurrentPart();
    actionAfterEditUndoesExactly(
        *f.host, f.page, [&] { userInput(f.control(1, QStringLiteral("mixerVol"))->asWidget(), QStringLiteral("90")); },
        [&] { f.unit(3)->pasteCurrentPart(); });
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
