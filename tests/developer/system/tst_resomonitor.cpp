// The resonator RAM monitor: the key number every unit reads from, the units'
// Read and Write against the keyboard's arrays behind the index parameter,
// their cautions, and the rows refused before anything is sent.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/system/MonitorFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QtTest>

using namespace kov::ted::gui;
using kov::test::EmulatorPortMemory;
using kov::test::MonitorFixture;
namespace Id = kov::dman::sysex::PS::Id::System;

namespace {

ResoRamMonitorUnitWidget *unitOf(MonitorFixture &f, const char *name)
{
    return MonitorFixture::child<ResoRamMonitorUnitWidget>(f.reso(), QLatin1String(name));
}

SimpleFader *sizeOf(QWidget *unit)
{
    return MonitorFixture::child<SimpleFader>(unit, QStringLiteral("sizeEdit"));
}

// One key fader serves all units, so it is looked up in the monitor, while each unit has a size
// fader of its own.
SimpleFader *keyFader(MonitorFixture &f)
{
    return MonitorFixture::child<SimpleFader>(f.reso(), QStringLiteral("resoReadKey"));
}

} // namespace

// Each case works on its own MonitorFixture: memory plays the keyboard's arrays, sent() lists
// pairs of parameter id and value, and answers collects the message boxes. In those pairs
// SYSTEM_RESO_KEY chooses the element and the array's own id carries the value.
class TestResoMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theUnitsAndTheirKinds()
    {
        MonitorFixture f;
        const QList<ResoRamMonitorUnitWidget *> units = f.reso()->units();
        QCOMPARE(units.size(), 17);
        // Units are checked by position as well as by name, so a unit inserted ahead of these
        // shifts them and fails the case even though the names still exist.
        QCOMPARE(units.at(0), unitOf(f, "damperEnvCurWidget"));
        QCOMPARE(units.at(3), unitOf(f, "damperEnvAtkWidget"));
        QCOMPARE(units.at(16), unitOf(f, "combFilterFeedbackWidget"));
        QCOMPARE(unitOf(f, "highPassFilterWidget")->dataId(), Id::SYSTEM_RESO_HIGH_PASS_FILTER);
        QCOMPARE(unitOf(f, "totalVolumeRateWidget")->dataSize(), 1);
        QCOMPARE(MonitorFixture::child<QGroupBox>(unitOf(f, "combFilterReadWidget"), QStringLiteral("groupBox"))->title(),
                 QStringLiteral("Read"));
        for (ResoRamMonitorUnitWidget *unit : units) {
            QCOMPARE(unit->keyNum(), 0);
            // QCOMPARE wants both operands of one type, hence the quint64 around the literal.
            QCOMPARE(sizeOf(unit)->m_value, quint64(1));
            // isHidden() reports an explicit hide, unlike isVisible(), which is false for child
            // widgets while their window isn't shown. An array of one element has no size to
            // choose, so its fader and label are hidden.
            QCOMPARE(sizeOf(unit)->isHidden(), unit->dataSize() == 1);
            QCOMPARE(MonitorFixture::child<QLabel>(unit, QStringLiteral("sizeLabel"))->isHidden(),
                     unit->dataSize() == 1);
        }
        QCOMPARE(keyFader(f)->lineEdit()->text(), QStringLiteral("0"));
    }

    void theKeyNumberIsTypedInHexadecimal()
    {
        MonitorFixture f;
        // Hexadecimal 5C is 5 * 16 + 12 = 92, and the one fader sets it in every unit.
        MonitorFixture::type(keyFader(f), QStringLiteral("5C"));
        for (ResoRamMonitorUnitWidget *unit : f.reso()->units())
            QCOMPARE(unit->keyNum(), 92);
        // 7F is 127 and isn't taken over: the unit stays at 92. That number is already one past
        // the last element, 91, so a read can be started outside the array.
        MonitorFixture::type(keyFader(f), QStringLiteral("7F"));
        QCOMPARE(f.reso()->units().first()->keyNum(), 92);
        // Past every array: the read stops at once, reading nothing.
        ResoRamMonitorUnitWidget *unit = unitOf(f, "resoEnvRateWidget");
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not read out-range data")});
        QCOMPARE(MonitorFixture::table(unit)->rowCount(), 0);
        QCOMPARE(f.memory.readCount(), 0);
        // The index is left at the last element the parameter names.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_RESO_KEY, 91}}));
        // The size fader takes hexadecimal too.
        MonitorFixture::type(sizeOf(unit), QStringLiteral("10"));
        QCOMPARE(sizeOf(unit)->m_value, quint64(16));
    }

    void aReadStopsAtTheArraysEnd()
    {
        MonitorFixture f;
        ResoRamMonitorUnitWidget *unit = unitOf(f, "combFilterWriteWidget");
        // Elements 90 and 91 are the last two of the array, so a size of 5 starting at 90 finds
        // only two of them.
        f.memory.setValue(Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 90, 255);
        f.memory.setValue(Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 91, 0x1234);
        // setReso_readKey takes decimal text, unlike the typed fader: 90 here appears as 0005A in
        // the headers.
        f.reso()->setReso_readKey(QStringLiteral("90"));
        sizeOf(unit)->setValue(5);
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(MonitorFixture::column(unit), (QStringList{QStringLiteral("000FF"), QStringLiteral("01234")}));
        QCOMPARE(MonitorFixture::headers(unit), (QStringList{QStringLiteral("0005A"), QStringLiteral("0005B")}));
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not read out-range data")});
        // The index moves once for each element read and then returns to the key number, so the
        // keyboard isn't left pointing at 91.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{
                               {Id::SYSTEM_RESO_KEY, 90}, {Id::SYSTEM_RESO_KEY, 91}, {Id::SYSTEM_RESO_KEY, 90}}));
        // Count 5 against two rows: refused; count 2 writes both.
        f.answers.clear();
        f.host.clear();
        MonitorFixture::click(unit, "writeButton");
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not write Empty or Deficient Data")});
        // The refused write still sends the index once, but no array value.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_RESO_KEY, 90}}));
        sizeOf(unit)->setValue(2);
        // Cells are read as hexadecimal, so 1a is sent as 26. Row 0 is untouched and still holds
        // 000FF, sent as 255.
        MonitorFixture::table(unit)->item(1, 0)->setText(QStringLiteral("1a"));
        f.host.clear();
        MonitorFixture::click(unit, "writeButton");
        // Each element takes two messages, index first and value second, because the value goes to
        // the element the index names at that moment. Swapping them would write to the wrong
        // element.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_RESO_KEY, 90},
                                                       {Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 255},
                                                       {Id::SYSTEM_RESO_KEY, 91},
                                                       {Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 26},
                                                       {Id::SYSTEM_RESO_KEY, 90}}));
        QCOMPARE(f.memory.value(Id::SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS, 91), quint32(26));
    }

    void writeAddressesFromTheCurrentKeyNumber_data()
    {
        QTest::addColumn<int>("rows");
        // Size 0 reads no rows, and the write then finds none missing: it sends just the index and
        // shows no caution.
        QTest::newRow("none") << 0;
        QTest::newRow("four") << 4;
    }
    void writeAddressesFromTheCurrentKeyNumber()
    {
        QFETCH(int, rows);
        MonitorFixture f;
        ResoRamMonitorUnitWidget *unit = unitOf(f, "resoEnvCurWidget");
        sizeOf(unit)->setValue(quint64(rows));
        MonitorFixture::click(unit, "readButton");
        // The table was read at key 0. Changing the key number now moves the target of the write,
        // not the rows on screen.
        f.reso()->setReso_readKey(QStringLiteral("8"));
        f.host.clear();
        MonitorFixture::click(unit, "writeButton");
        const QList<QPair<int, quint32>> sent = f.sent();
        // Two messages for each row plus the closing index: four rows give 9, no rows give 1.
        QCOMPARE(sent.size(), 2 * rows + 1);
        // Even positions hold the index messages. Row r goes to element 8 + r, so rows 0 to 3
        // address elements 8 to 11.
        for (int r = 0; r < rows; ++r)
            QCOMPARE(sent.at(2 * r), qMakePair(int(Id::SYSTEM_RESO_KEY), quint32(8 + r)));
        QCOMPARE(sent.last(), qMakePair(int(Id::SYSTEM_RESO_KEY), quint32(8)));
        // The headers keep the elements the rows were read from, so they still begin at 0 after a
        // write that began at 8.
        if (rows)
            QCOMPARE(MonitorFixture::headers(unit).first(), QStringLiteral("00000"));
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void aSilentKeyboardStopsTheReadAfterThreeTries()
    {
        MonitorFixture f;
        ResoRamMonitorUnitWidget *unit = unitOf(f, "damperEnvTarWidget");
        f.reso()->setReso_readKey(QStringLiteral("3"));
        sizeOf(unit)->setValue(4);
        // The first read is answered and the following ones are not, so the error falls in the
        // middle of the four elements.
        f.memory.queueFault({EmulatorPortMemory::Fault::NoAnswer, 2, 100});
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Data Get Error")});
        QCOMPARE(f.memory.readCount(), 4); // one element, then three tries
        // Unanswered elements keep an empty row, which a later write can tell from a real 00000. A
        // read that runs past the array's end instead leaves only the rows it filled.
        QCOMPARE(MonitorFixture::column(unit), (QStringList{QStringLiteral("00000"), QString(), QString(), QString()}));
        // A failed read also puts the index back to the key number.
        QCOMPARE(f.sent().last(), qMakePair(int(Id::SYSTEM_RESO_KEY), quint32(3)));
        // Rows without a value are not written.
        f.host.clear();
        f.answers.clear();
        // Four rows match the size of 4, so the count is accepted and the first empty row, row 1,
        // refuses the write. Here not even the index is sent.
        MonitorFixture::click(unit, "writeButton");
        QVERIFY(f.host.messages().isEmpty());
        QVERIFY(f.answers.boxes().at(0).text.startsWith(QStringLiteral("Row 00001 has no value")));
    }

    void rowsThatCannotBeWrittenRefuseTheWrite_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        // With key 91 row 0 goes to the last element and row 1 would go to 92. The text 00001 is a
        // valid value, so only the address causes the refusal.
        QTest::newRow("past the end") << "91" << "00001" << "Row 00001 would write element 92";
        QTest::newRow("not hexadecimal") << "0" << "xyz" << "Row 00001: xyz";
        // Hexadecimal 10000 is 65536, one above the largest 16-bit value, FFFF.
        QTest::newRow("too wide") << "0" << "10000" << "Row 00001: 10000 is no 16-bit";
    }
    void rowsThatCannotBeWrittenRefuseTheWrite()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, named);
        MonitorFixture f;
        ResoRamMonitorUnitWidget *unit = unitOf(f, "highPassFilterWidget");
        sizeOf(unit)->setValue(2);
        MonitorFixture::click(unit, "readButton");
        MonitorFixture::table(unit)->item(1, 0)->setText(text);
        // The key is changed only after the read at 0: a read at 91 would give a single row, and
        // there would be no row 1 to edit.
        f.reso()->setReso_readKey(key);
        f.host.clear();
        MonitorFixture::click(unit, "writeButton");
        // Row 0 could be written in each of these cases, yet no message goes out. The rows are
        // checked before the first one is sent, so a refusal doesn't leave half a write in the
        // keyboard.
        QVERIFY(f.host.messages().isEmpty());
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY2(f.answers.boxes().at(0).text.startsWith(named), qPrintable(f.answers.boxes().at(0).text));
    }

    void aSingleElementArrayReadsOnlyAtKeyZero()
    {
        MonitorFixture f;
        ResoRamMonitorUnitWidget *unit = unitOf(f, "totalVolumeCurWidget");
        f.memory.setValue(Id::SYSTEM_RESO_TOTAL_VOLUME_CURRENT, 0, 0x77);
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(MonitorFixture::column(unit), QStringList{QStringLiteral("00077")});
        // Key 1 lies inside the longer arrays but past the end of this one, as the limit is the
        // unit's own array. The failed read also removes the row read before.
        f.reso()->setReso_readKey(QStringLiteral("1"));
        MonitorFixture::click(unit, "readButton");
        QCOMPARE(MonitorFixture::table(unit)->rowCount(), 0);
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not read out-range data")});
        // The empty table falls short of the size of 1. The earlier caution is still recorded, so
        // last() picks the new one.
        MonitorFixture::click(unit, "writeButton");
        QCOMPARE(f.answers.boxTexts().last(), QStringLiteral("Do not write Empty or Deficient Data"));
    }
};

KOV_FAMILY_TEST(TestResoMonitor)
#include "tst_resomonitor.moc"
