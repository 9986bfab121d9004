// The DSP RAM monitor: the memory map and its area selector; the memory
// units' Read, Write and Save against the keyboard's port memories (formats,
// the out-of-range and read-error cautions, the message order, the rows
// refused before anything is sent); the FIR units' coefficient files, Write
// and Verify.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/system/MonitorFixture.h"
#include "tests/support/ClippedTexts.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/FileSizeLimit.h"
#include "toneeditor/gui/developer/system/DspRamMonitorFirUnitWidget.h"
#include "toneeditor/gui/developer/system/DspRamMonitorRamUnitWidget.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

using namespace kov::ted::gui;
using kov::test::EmulatorPortMemory;
using kov::test::FileSizeLimit;
using kov::test::MonitorFixture;
namespace Id = kov::dman::sysex::PS::Id::System;

namespace {

// Looks the unit up by its Qt object name in the fixture's monitor window, so the names passed in
// the tests have to match the widgets' object names exactly.
DspRamMonitorRamUnitWidget *ramUnit(MonitorFixture &f, const char *name)
{
    return MonitorFixture::child<DspRamMonitorRamUnitWidget>(f.dsp(), QLatin1String(name));
}

// Builds the object name from the number: firUnit(f, 2) finds "ins2UnitWidget". The Write test
// below expects the same number as the FIR target sent to the keyboard.
DspRamMonitorFirUnitWidget *firUnit(MonitorFixture &f, int n)
{
    return MonitorFixture::child<DspRamMonitorFirUnitWidget>(f.dsp(), QStringLiteral("ins%1UnitWidget").arg(n));
}

// RAM units each hold an "adrsEdit" and a "sizeEdit" of their own, so the search starts at the
// unit and not at the window.
SimpleFader *fader(QWidget *unit, const char *name)
{
    return MonitorFixture::child<SimpleFader>(unit, QLatin1String(name));
}

// Address and size of a unit as its faders hold them.
QPair<quint64, quint64> range(QWidget *unit)
{
    // Takes m_value directly, so the tests compare the numbers held and not the text displayed.
    return {fader(unit, "adrsEdit")->m_value, fader(unit, "sizeEdit")->m_value};
}

// Goes through the same button a user presses. The faders keep the range afterwards, which is why
// a later click on Write or Save works on the rows just read.
void read(QWidget *unit, quint64 address, quint64 size)
{
    fader(unit, "adrsEdit")->setValue(address);
    fader(unit, "sizeEdit")->setValue(size);
    MonitorFixture::click(unit, "readButton");
}

// Returns the path even when the file could not be opened, so such a failure shows up later, as a
// refused import. The QFile closes on return, which flushes the text before the caller opens the
// path again.
QString writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// A C table of n coefficients k + base, named by the comment before it.
QByteArray cTable(const QByteArray &name, int n, int base)
{
    // Puts one value on a line, each with 0x, five digits, a comma and a trailing comment. With
    // base 0x10000 and n = 512 the values run from 0x10000 to 0x101FF, so a cell's content tells
    // which table and which index it came from. Results can be joined with + to get a file of
    // several tables.
    QByteArray text = "// " + name + "\nconst long fir[] = {\n";
    for (int k = 0; k < n; ++k)
        text += "    0x" + QByteArray::number(k + base, 16).rightJustified(5, '0') + ",  // tap\n";
    return text + "};\n";
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need the window build their own MonitorFixture, so messages,
// answers and memory contents do not carry over from one to the next. A failing QCOMPARE or
// QVERIFY returns from its function at once.
class TestDspMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks the area table once per column and demands that each area starts where the one before
    // it ended. An area of size 0 is allowed: it leaves the expected start of the next area
    // unchanged.
    void theMapIsContiguousAndInsideEachMemory()
    {
        // Element counts for the first six columns only. The seventh column is checked for
        // contiguity but has no limit here.
        const quint32 sizes[] = {2048, 256, 256, 256, 256, 256};
        for (int column = 0; column < 7; ++column) {
            quint32 next = DspMapAttributeTable[0].ranges[column].start;
            for (const DspMapAttribute &area : DspMapAttributeTable) {
                QCOMPARE(area.ranges[column].start, next);
                next += area.ranges[column].size;
                // Index 6 would lie past the end of sizes. The comparison is <= because next is
                // one past the area's last element: an area ending at address 255 gives 256, which
                // still fits.
                if (column < 6)
                    QVERIFY2(next <= sizes[column], area.name);
            }
        }
    }

    // Steps through several entries of the selector and checks the address and size each one puts
    // into the units. The VARAM unit is the exception and must keep what was typed into it.
    void theAreaSelectorFillsSixUnits()
    {
        MonitorFixture f;
        auto *select = MonitorFixture::child<QComboBox>(f.dsp(), QStringLiteral("areaSelect"));
        // Index 0 is "Default" and index 13 is "All", which leaves indexes 1 to 12 for the areas
        // between them. The indexes used below depend on this order.
        QCOMPARE(select->count(), 14);
        QCOMPARE(select->itemText(0), QStringLiteral("Default"));
        QCOMPARE(select->itemText(1), QStringLiteral("mix"));
        QCOMPARE(select->itemText(13), QStringLiteral("All"));
        // A marker: no selection below may change it, which the comparison with 5 near the end
        // confirms.
        fader(ramUnit(f, "vaRamUnitWidget"), "adrsEdit")->setValue(5);

        select->setCurrentIndex(1); // mix
        // An area that takes nothing from a memory still sets the address: mix has size 0 here,
        // yet its start of 64 goes into the fader.
        QCOMPARE(range(ramUnit(f, "dRamUnitWidget")), qMakePair(quint64(64), quint64(0)));
        QCOMPARE(range(ramUnit(f, "tRamUnitWidget")), qMakePair(quint64(64), quint64(0)));
        QCOMPARE(range(ramUnit(f, "mpRamUnitWidget")), qMakePair(quint64(0), quint64(300)));
        QCOMPARE(range(ramUnit(f, "pbRamUnitWidget")), qMakePair(quint64(0), quint64(72)));
        select->setCurrentIndex(13); // All
        // "All" covers a whole memory from address 0, and the sizes agree with the limits in the
        // map test: 2048 for MPRAM and 256 for WRAM.
        QCOMPARE(range(ramUnit(f, "mpRamUnitWidget")), qMakePair(quint64(0), quint64(2048)));
        QCOMPARE(range(ramUnit(f, "wRamUnitWidget")), qMakePair(quint64(0), quint64(256)));
        select->setCurrentIndex(9); // ins0
        QCOMPARE(range(ramUnit(f, "paRamUnitWidget")), qMakePair(quint64(86), quint64(26)));
        // The same item again does not run the selection.
        fader(ramUnit(f, "paRamUnitWidget"), "adrsEdit")->setValue(99);
        // Index 9 is already current, so QComboBox signals no change and the 99 stays instead of
        // going back to 86.
        select->setCurrentIndex(9);
        QCOMPARE(range(ramUnit(f, "paRamUnitWidget")).first, quint64(99));
        select->setCurrentIndex(0); // Default
        for (const char *name :
             {"paRamUnitWidget", "pbRamUnitWidget", "wRamUnitWidget", "dRamUnitWidget", "tRamUnitWidget",
              "mpRamUnitWidget"})
            QCOMPARE(range(ramUnit(f, name)), qMakePair(quint64(0), quint64(0)));
        QCOMPARE(range(ramUnit(f, "vaRamUnitWidget")).first, quint64(5));
        // Choosing an area only fills in the faders; nothing goes to the keyboard until a button
        // is pressed.
        QVERIFY(f.host.messages().isEmpty());
    }

    // The same value 0x1F is used in each row, so only the padding differs: five digits for a
    // 20-bit memory, eight for a 32-bit one. Addresses take three digits, but four in MPRAM, which
    // reaches 0x7FF.
    void readFormatsValuesAndAddresses_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("dataId");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("header");
        QTest::newRow("20 bits") << "paRamUnitWidget" << int(Id::SYSTEM_DSP_PARAM_DATA) << 0xFF << "0001F" << "0FF";
        QTest::newRow("32 bits") << "wRamUnitWidget" << int(Id::SYSTEM_DSP_WRAM_DATA) << 0x10 << "0000001F" << "010";
        QTest::newRow("MPRAM") << "mpRamUnitWidget" << int(Id::SYSTEM_DSP_MPRAM_DATA) << 0x7FF << "0000001F"
                               << "07FF";
    }
    void readFormatsValuesAndAddresses()
    {
        QFETCH(QString, unit);
        QFETCH(int, dataId);
        QFETCH(int, address);
        QFETCH(QString, value);
        QFETCH(QString, header);
        MonitorFixture f;
        f.memory.setValue(dataId, address, 0x1F);
        QWidget *u = ramUnit(f, qPrintable(unit));
        // One element from 0xFF or 0x7FF ends exactly at the end of its memory. That must still
        // count as in range, hence the check below that no caution appeared.
        read(u, quint64(address), 1);
        QCOMPARE(MonitorFixture::column(u), QStringList{value});
        QCOMPARE(MonitorFixture::headers(u), QStringList{header});
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // The range 0xF0 + 0x20 would reach 0x110, past the 0x100 elements of the memory. The read is
    // shortened to the 16 that exist and one caution is shown, rather than being refused as a
    // whole.
    void aReadStopsAtTheMemorysEnd()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "paRamUnitWidget");
        // Each element holds its own address as its value, so the last cell reading 000FF proves
        // that the last row is address 0xFF.
        for (int a = 0xF0; a < 0x100; ++a)
            f.memory.setValue(Id::SYSTEM_DSP_PARAM_DATA, a, quint32(a));
        read(u, 0xF0, 0x20);
        QCOMPARE(MonitorFixture::table(u)->rowCount(), 16);
        QCOMPARE(MonitorFixture::column(u).last(), QStringLiteral("000FF"));
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not read out-range data")});
        QCOMPARE(f.answers.boxes().at(0).title, QStringLiteral("Caution"));
        // The table could be cut to 16 rows after reading too much; the count shows that no
        // request went out for an address past the end.
        QCOMPARE(f.memory.readCount(), 16);
    }

    // Reading one element takes two steps: a message that sets the address, then a request for the
    // data. Only element 3 is given a value, so a read that missed its address would put ABCDE in
    // the wrong row or lose it.
    void aReadOfEveryElementAddressesEachFirst()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "tRamUnitWidget");
        f.memory.setValue(Id::SYSTEM_DSP_TRAM_DATA, 3, 0xABCDE);
        // Taken before the read, so the comparison at the end shows whether the address messages
        // also changed the System data kept in the program.
        const QMap<QString, QString> image = f.window->psData()->dumpedData();
        read(u, 2, 2);
        QCOMPARE(MonitorFixture::column(u), (QStringList{QStringLiteral("00000"), QStringLiteral("ABCDE")}));
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_DSP_TRAM_ADRS, 2}, {Id::SYSTEM_DSP_TRAM_ADRS, 3}}));
        // The reads address the Work area's set 0.
        for (const auto &r : f.host.reads()) {
            QCOMPARE(r.memType, int(kov::dman::sysex::PS::Work));
            QCOMPARE(r.number, 0);
        }
        // The addresses went to the keyboard only: the System set holds none.
        QCOMPARE(f.window->psData()->dumpedData(), image);
    }

    // Size 0 is a valid request for nothing: no rows, no messages and no caution. This differs
    // from a size larger than the number of rows, which Write refuses with a caution.
    void sizeZeroReadsAndWritesNothing()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "paRamUnitWidget");
        read(u, 0, 0);
        QCOMPARE(MonitorFixture::table(u)->rowCount(), 0);
        MonitorFixture::click(u, "writeButton");
        QVERIFY(f.host.messages().isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void aReadErrorStopsTheRead()
    {
        MonitorFixture f(60);
        QWidget *u = ramUnit(f, "pbRamUnitWidget");
        // The numbers are the first read affected, counted from 1, and how many reads in a row are
        // affected. Reads 3, 4 and 5 are the three tries of the third element, so it fails for
        // good.
        f.memory.queueFault({EmulatorPortMemory::Fault::NoAnswer, 3, 3});
        read(u, 0, 5);
        // The table has its five rows even though only two values arrived. The others stay empty
        // and are not filled with zeros, so they cannot be mistaken for data.
        QCOMPARE(MonitorFixture::column(u),
                 (QStringList{QStringLiteral("00000"), QStringLiteral("00000"), QString(), QString(), QString()}));
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Data Get Error")});
        QCOMPARE(f.memory.readCount(), 5); // two, then three tries of the third
    }

    // Write takes its values from the table cells and its row count from the size fader, so the
    // table has to be filled by a read first. The three cases are size equal to, above and below
    // the number of rows.
    void writeSendsEachRowAddressFirst()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "paRamUnitWidget");
        read(u, 0x1A, 3);
        // Lower case and fewer than five digits are accepted: "abcd" goes out as 0xABCD.
        MonitorFixture::table(u)->item(0, 0)->setText(QStringLiteral("abcd"));
        MonitorFixture::table(u)->item(2, 0)->setText(QStringLiteral("FFFFF"));
        fader(u, "sizeEdit")->setValue(3);
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        // Every row sends its own address before its data. The untouched middle row is sent too,
        // with the 0 that was read.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_DSP_PARAM_ADRS, 0x1A},
                                                       {Id::SYSTEM_DSP_PARAM_DATA, 0xABCD},
                                                       {Id::SYSTEM_DSP_PARAM_ADRS, 0x1B},
                                                       {Id::SYSTEM_DSP_PARAM_DATA, 0},
                                                       {Id::SYSTEM_DSP_PARAM_ADRS, 0x1C},
                                                       {Id::SYSTEM_DSP_PARAM_DATA, 0xFFFFF}}));
        QCOMPARE(f.memory.value(Id::SYSTEM_DSP_PARAM_DATA, 0x1A), quint32(0xABCD));
        // Fewer rows than the size: refused.
        fader(u, "sizeEdit")->setValue(4);
        // Four elements are asked for but only three rows exist. Nothing at all is sent, so the
        // keyboard is not left with part of the range written.
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        QVERIFY(f.host.messages().isEmpty());
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Do not write Empty or Deficient Data")});
        // A smaller size writes the first rows only.
        fader(u, "sizeEdit")->setValue(1);
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        // One row makes two messages, its address and its data.
        QCOMPARE(f.sent().size(), 2);
    }

    // The row names come from the address and not from the position in the table: the read starts
    // at 0x10, so row 1 is reported as 011. "100000" is 0x100000, one more than the largest 20-bit
    // value 0xFFFFF.
    void rowsThatCannotBeWrittenRefuseTheWrite_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("no value") << 1 << QString() << "Row 011 has no value";
        QTest::newRow("not hexadecimal") << 2 << "12G4" << "Row 012: 12G4";
        QTest::newRow("too wide") << 0 << "100000" << "Row 010: 100000";
    }
    void rowsThatCannotBeWrittenRefuseTheWrite()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, named);
        MonitorFixture f;
        QWidget *u = ramUnit(f, "paRamUnitWidget");
        read(u, 0x10, 3);
        MonitorFixture::table(u)->item(row, 0)->setText(text);
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        // In the "not hexadecimal" case the two rows before the bad one are fine, yet they are not
        // sent either. All rows have to be checked before the first message goes out.
        QVERIFY(f.host.messages().isEmpty());
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY2(f.answers.boxes().at(0).text.startsWith(named), qPrintable(f.answers.boxes().at(0).text));
        // Save refuses the same cell, and does so before it creates the file.
        MonitorFixture::click(u, "saveButton");
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("DSP_PRAM A.txt"))));
    }

    // The two 16-bit words form one 32-bit value, high word first: 0xA123 and 0x4567 make
    // 0xA1234567. The columns show its top 2 bits, the next 10 and the low 20. Here that is binary
    // 10 = 2, then 0x212, then 0x34567.
    void varamShowsAndWritesItsFields()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "vaRamUnitWidget");
        f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_H, 7, 0xA123);
        f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_L, 7, 0x4567);
        read(u, 7, 1);
        QTableWidget *t = MonitorFixture::table(u);
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("rate"));
        QCOMPARE(MonitorFixture::column(u, 0), QStringList{QStringLiteral("2")});
        QCOMPARE(MonitorFixture::column(u, 1), QStringList{QStringLiteral("212")});
        QCOMPARE(MonitorFixture::column(u, 2), QStringList{QStringLiteral("34567")});
        QCOMPARE(MonitorFixture::headers(u), QStringList{QStringLiteral("007")});
        // Clears the element so that the values found after Write must have come from the table
        // and are not left over from the setup.
        f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_H, 7, 0);
        f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_L, 7, 0);
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        // The fields are put together again into the original words. After the address the low
        // word goes out before the high word, the reverse of the order in which they are read.
        QCOMPARE(f.sent(), (QList<QPair<int, quint32>>{{Id::SYSTEM_DSP_VARAM_ADRS, 7},
                                                       {Id::SYSTEM_DSP_VARAM_DATA_L, 0x4567},
                                                       {Id::SYSTEM_DSP_VARAM_DATA_H, 0xA123}}));
        QCOMPARE(f.memory.value(Id::SYSTEM_DSP_VARAM_DATA_H, 7), quint32(0xA123));
        // Saved with all three fields.
        MonitorFixture::click(u, "saveButton");
        QFile file(f.dir.filePath(QStringLiteral("DSP_VARAM.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2 212 34567  //  007\n"));
    }

    // The window shows each of its texts whole at its font: the VARAM
    // fields' names and their widest values above all.
    void everyTextShowsWhole()
    {
        MonitorFixture f;
        for (int i = 0; i < 3; ++i) {
            // All bits set gives the largest value in each column: 3, 3FF and FFFFF.
            f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_H, i, 0xFFFF);
            f.memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_L, i, 0xFFFF);
        }
        QWidget *u = ramUnit(f, "vaRamUnitWidget");
        read(u, 0, 3);
        QCOMPARE(MonitorFixture::column(u, 2).value(0), QStringLiteral("FFFFF"));
        f.dsp()->show();
        // The layout is final only once the window is really on screen, so measuring the texts has
        // to wait for this.
        QVERIFY(QTest::qWaitForWindowExposed(f.dsp(), kov::test::kEventWaitMs));
        const QStringList cut = kov::test::clippedTexts(f.dsp());
        // Closed before the check, because a failing QVERIFY2 would return with the window still
        // open.
        f.dsp()->close();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // One VARAM element needs two reads, the high word and then the low word, so read 2 belongs to
    // the first element. A value with only one of its words is not shown: the last column stays
    // empty in both rows.
    void aVaramWordWithoutAnswerStopsTheRead()
    {
        MonitorFixture f(60);
        QWidget *u = ramUnit(f, "vaRamUnitWidget");
        f.memory.queueFault({EmulatorPortMemory::Fault::NoAnswer, 2, 3}); // the low word
        read(u, 0, 2);
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Cannot read from KeyBoard")});
        QCOMPARE(MonitorFixture::column(u, 2), (QStringList{QString(), QString()}));
    }

    void saveWritesValueAndAddressPerLine()
    {
        MonitorFixture f;
        QWidget *u = ramUnit(f, "paRamUnitWidget");
        f.memory.setValue(Id::SYSTEM_DSP_PARAM_DATA, 0x1A, 0xABCD);
        f.memory.setValue(Id::SYSTEM_DSP_PARAM_DATA, 0x1B, 0x1);
        read(u, 0x1A, 2);
        MonitorFixture::click(u, "saveButton");
        QFile file(f.dir.filePath(QStringLiteral("DSP_PRAM A.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The format is the value, two spaces, two slashes, two spaces and the address, with the
        // same padding as in the table.
        QCOMPARE(file.readAll(), QByteArray("0ABCD  //  01A\n00001  //  01B\n"));
        QVERIFY(f.answers.boxes().isEmpty());

        // A folder in the file's place: reported.
        QWidget *mp = ramUnit(f, "mpRamUnitWidget");
        // A directory with the target's name makes opening the file for writing fail.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("DSP_MPRAM.txt")));
        read(mp, 0, 1);
        MonitorFixture::click(mp, "saveButton");
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("cannot be written")));

        // A full disk: the earlier file stays whole, and it says so.
        f.answers.clear();
        {
            // A limit of 0 bytes makes writing any data fail. The inner block ends the object's
            // life before the results are checked.
            const FileSizeLimit disk(0);
            QVERIFY(disk.isSet());
            MonitorFixture::click(u, "saveButton");
        }
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("cannot be written")));
        file.close();
        // The file is opened again by its path to read what stands there now. The earlier handle
        // was at the end of the file after readAll().
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("0ABCD  //  01A\n00001  //  01B\n"));
    }

    // Values are kept as upper-case text without 0x and without padding. A number counts only
    // between braces and when a comma follows it: "0x0001F" without a comma yields an empty table,
    // and 0x1 and 0x3 outside the braces are skipped.
    void coefficientFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("0x prefix and comment") << QByteArray("{\n0x1234F, // tap\n}\n") << QStringList{"1234F"};
        QTest::newRow("bare digits") << QByteArray("{\n1f,\n}\n") << QStringList{"1F"};
        QTest::newRow("no comma") << QByteArray("{\n0x0001F\n}\n") << QStringList{};
        QTest::newRow("outside a table") << QByteArray("0x1,\n{\n0x2,\n}\n0x3,\n") << QStringList{"2"};
        QTest::newRow("value after the brace") << QByteArray("x = {0x7,\n0x8,\n}\n") << QStringList{"7", "8"};
    }
    void coefficientFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, first);
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 0);
        // Tables far below 512 values, even an empty one, still import successfully, and the table
        // is counted.
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("fir.c")), text)));
        QCOMPARE(u->tables().size(), 1);
        QCOMPARE(u->tables().at(0), first);
    }

    // Each table in a file becomes an entry in the selector, named by the comment before it. The
    // first table is shown at once, and choosing another entry replaces the cells.
    void namedTablesFillTheSelector()
    {
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 1);
        auto *selector = MonitorFixture::child<QComboBox>(u, QStringLiteral("comboBox"));
        QVERIFY(!selector->isEnabled());
        const QString path = writeFile(f.dir.filePath(QStringLiteral("two.c")),
                                       cTable("Lowpass", 512, 0) + cTable("Highpass", 512, 0x10000));
        QVERIFY(u->importTableFile(path));
        QVERIFY(selector->isEnabled());
        QCOMPARE(selector->count(), 2);
        QCOMPARE(selector->itemText(0), QStringLiteral("Lowpass"));
        QCOMPARE(MonitorFixture::column(u).at(5), QStringLiteral("00005"));
        selector->setCurrentIndex(1);
        QCOMPARE(MonitorFixture::column(u).at(0), QStringLiteral("10000"));
        // Row 511 holds 0x10000 + 0x1FF = 0x101FF.
        QCOMPARE(MonitorFixture::column(u).at(511), QStringLiteral("101FF"));
        QCOMPARE(MonitorFixture::headers(u).at(511), QStringLiteral("1FF"));
        QVERIFY(f.answers.boxes().isEmpty());
        // A second file renames the items in order.
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("one.c")), cTable("Band", 512, 0))));
        QCOMPARE(selector->itemText(0), QStringLiteral("Band"));
        // The second file has one table only, so it replaces the first entry and the second stays
        // from the earlier file.
        QCOMPARE(selector->itemText(1), QStringLiteral("Highpass"));
    }

    // A table with too few values replaces only the rows it has. 100 values fill rows 0x00 to
    // 0x63, and row 0x64 still shows 20064 from the earlier import.
    void aShortTableIsReportedAndShiftsNothing()
    {
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 2);
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("full.c")), cTable("Full", 512, 0x20000))));
        const QString path = writeFile(f.dir.filePath(QStringLiteral("short.c")),
                                       cTable("Short", 100, 0x30000) + cTable("Next", 512, 0x40000));
        QVERIFY(u->importTableFile(path));
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("Short holds 100 of 512 values")));
        QStringList cells = MonitorFixture::column(u);
        QCOMPARE(cells.at(0x63), QStringLiteral("30063"));
        QCOMPARE(cells.at(0x64), QStringLiteral("20064")); // kept from the file before
        QCOMPARE(cells.at(0x1FF), QStringLiteral("201FF"));
        // The next table starts at its own first value.
        MonitorFixture::child<QComboBox>(u, QStringLiteral("comboBox"))->setCurrentIndex(1);
        // If the 412 missing values of the short table had been taken from the next one, this cell
        // would show 4019C.
        QCOMPARE(MonitorFixture::column(u).at(0), QStringLiteral("40000"));
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("six digits") << QByteArray("// T\n{\n0x1,\n0x12345F,\n}\n") << "Line 4 of";
        QTest::newRow("no number") << QByteArray("{\nzz,\n}\n") << "Line 2 of";
        QTest::newRow("unreadable") << QByteArray() << "cannot be read";
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, named);
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 3);
        // A valid table has to be loaded first; otherwise there would be nothing to compare with
        // after the refusal.
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("good.c")), cTable("Good", 512, 0))));
        const QString path = text.isEmpty() ? f.dir.filePath(QStringLiteral("missing.c"))
                                            : writeFile(f.dir.filePath(QStringLiteral("bad.c")), text);
        QVERIFY(!u->importTableFile(path));
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY2(f.answers.boxes().at(0).text.contains(named), qPrintable(f.answers.boxes().at(0).text));
        QCOMPARE(u->tables().size(), 1);
        QCOMPARE(MonitorFixture::column(u).at(1), QStringLiteral("00001"));
    }

    void openAsksForTheFile()
    {
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 0);
        // The answer has to be in place before the click, since the click is what asks for the
        // file.
        f.answers.file(writeFile(f.dir.filePath(QStringLiteral("open.c")), cTable("Open", 512, 3)));
        MonitorFixture::click(u, "openButton");
        QCOMPARE(f.answers.fileCaptions(), QStringList{QStringLiteral("Select Table Data File")});
        QCOMPARE(MonitorFixture::column(u).at(0), QStringLiteral("00003"));
    }

    // Follows one table to the keyboard and back: Write sends it, Verify reads it again and
    // compares, and Read in another unit shows that unit's own table.
    void readWriteAndVerifyACoefficientTable()
    {
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 2);
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("w.c")), cTable("W", 512, 0x100))));
        f.host.clear();
        MonitorFixture::click(u, "writeButton");
        const QList<QPair<int, quint32>> sent = f.sent();
        // One message selects the target, then each of the 512 coefficients takes an address and a
        // data message: 1025 in all.
        QCOMPARE(sent.size(), 1 + 2 * 512);
        QCOMPARE(sent.at(0), qMakePair(int(Id::SYSTEM_FIR_TARGET), quint32(2)));
        QCOMPARE(sent.at(1), qMakePair(int(Id::SYSTEM_FIR_ADRS), quint32(0)));
        QCOMPARE(sent.at(2), qMakePair(int(Id::SYSTEM_FIR_DATA), quint32(0x100)));
        QCOMPARE(f.memory.value(Id::SYSTEM_FIR_DATA, 511, 2), quint32(0x2FF));
        // The same index under target 0 is still 0, so the write reached the selected target only.
        QCOMPARE(f.memory.value(Id::SYSTEM_FIR_DATA, 511, 0), quint32(0));

        MonitorFixture::click(u, "verifyButton");
        QCOMPARE(f.answers.boxes().size(), 1);
        QCOMPARE(f.answers.boxes().at(0).title, QStringLiteral("Result of Verify"));
        QCOMPARE(f.answers.boxes().at(0).text, QStringLiteral("OK"));

        // Read shows the keyboard's table with five digits.
        DspRamMonitorFirUnitWidget *other = firUnit(f, 0);
        f.memory.setValue(Id::SYSTEM_FIR_DATA, 7, 0x1F, 0);
        MonitorFixture::click(other, "readButton");
        QCOMPARE(MonitorFixture::column(other).at(7), QStringLiteral("0001F"));
        // The last address selected is 511, so Read went through to the end of the table.
        QCOMPARE(f.memory.selected(Id::SYSTEM_FIR_DATA), 511);
    }

    // An entry that differs is read again up to three more times. Three wrong answers are followed
    // by a right fourth one and give OK; with four wrong answers the tries are used up and the
    // result is NG.
    void verifyTriesADifferenceAgain_data()
    {
        QTest::addColumn<int>("mismatches");
        QTest::addColumn<QString>("result");
        QTest::newRow("three in a row") << 3 << "OK";
        QTest::newRow("four in a row") << 4 << "NG";
    }
    void verifyTriesADifferenceAgain()
    {
        QFETCH(int, mismatches);
        QFETCH(QString, result);
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 1);
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("v.c")), cTable("V", 512, 0x10))));
        // The keyboard must hold the same table before the fault is set; otherwise Verify would
        // find real differences.
        MonitorFixture::click(u, "writeButton");
        f.memory.queueFault({EmulatorPortMemory::Fault::WrongValue, 6, mismatches, 0xDEAD});
        // The log names the index that differs (entry 5, the sixth read).
        for (int i = 0; i < mismatches; ++i) {
            // Each wrong answer logs four messages: the text, the index, the value received and
            // the value expected, both in decimal. The last is 0x10 + 5 = 0x15, logged as 21. An
            // expected message that does not arrive fails the test, so this also checks the number
            // of tries.
            QTest::ignoreMessage(QtDebugMsg, "FIR Read Error");
            QTest::ignoreMessage(QtDebugMsg, "5");
            QTest::ignoreMessage(QtDebugMsg, QByteArray::number(0xDEAD).constData());
            QTest::ignoreMessage(QtDebugMsg, QByteArray::number(0x15).constData());
        }
        MonitorFixture::click(u, "verifyButton");
        QCOMPARE(f.answers.boxTexts(), QStringList{result});
    }

    // With no answer at all, Verify reports the read error and then NG, while Read reports only
    // the error.
    void verifyAndReadOnASilentKeyboard()
    {
        MonitorFixture f(40);
        DspRamMonitorFirUnitWidget *u = firUnit(f, 0);
        QVERIFY(u->importTableFile(writeFile(f.dir.filePath(QStringLiteral("s.c")), cTable("S", 512, 0))));
        f.memory.queueFault({EmulatorPortMemory::Fault::NoAnswer, 1, 1000});
        MonitorFixture::click(u, "verifyButton");
        QCOMPARE(f.answers.boxTexts(), (QStringList{QStringLiteral("Data Get Error"), QStringLiteral("NG")}));
        f.answers.clear();
        MonitorFixture::click(u, "readButton");
        QCOMPARE(f.answers.boxTexts(), QStringList{QStringLiteral("Data Get Error")});
        // Three tries for Verify and three for Read: both give up at the first coefficient instead
        // of going through all 512.
        QCOMPARE(f.memory.readCount(), 6);
        QVERIFY(!MonitorFixture::child<QComboBox>(u, QStringLiteral("comboBox"))->isEnabled());
    }

    // Write and Verify each name what they leave undone: Verify writes
    // nothing in any case, it refuses to read.
    void writeAndVerifyRefuseCellsWithoutACoefficient_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("cell"); // row 000 of a fresh unit; the others stay empty
        QTest::addColumn<QString>("caution");
        QTest::newRow("write, empty") << "writeButton" << QString() << "Row 000 has no value; nothing is written";
        QTest::newRow("write, no hexadecimal")
            << "writeButton" << "XYZ" << "Row 000: XYZ is no 20-bit hexadecimal value; nothing is written";
        QTest::newRow("verify, empty") << "verifyButton" << QString()
                                       << "Row 000 has no value; nothing is read or verified";
        QTest::newRow("verify, no hexadecimal")
            << "verifyButton" << "XYZ" << "Row 000: XYZ is no 20-bit hexadecimal value; nothing is read or verified";
    }

    // Works on a unit without an imported table. With "XYZ" in row 000 the empty rows after it go
    // unmentioned, since the caution names only the first row that fails.
    void writeAndVerifyRefuseCellsWithoutACoefficient()
    {
        QFETCH(QString, button);
        QFETCH(QString, cell);
        QFETCH(QString, caution);
        MonitorFixture f;
        DspRamMonitorFirUnitWidget *u = firUnit(f, 0);
        // A null string means the cell is left as the unit created it. Otherwise the table takes
        // ownership of the new item.
        if (!cell.isNull())
            MonitorFixture::table(u)->setItem(0, 0, new QTableWidgetItem(cell));
        MonitorFixture::click(u, button.toLatin1().constData());
        // The refusal comes before the message that selects the FIR target, so the keyboard
        // receives nothing.
        QVERIFY(f.host.messages().isEmpty());
        QCOMPARE(f.memory.readCount(), 0);
        // The caution alone: no "Result of Verify" follows it.
        QCOMPARE(f.answers.boxTexts(), QStringList{caution});
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc file has to be included
// after it to supply the meta-object code.
KOV_FAMILY_TEST(TestDspMonitor)
#include "tst_dspmonitor.moc"
