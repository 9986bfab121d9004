// The Table page: a curve becomes the 128 values, each sent; the curve's
// keys; the First and Last rows; showing a set with and without a stored
// curve; the MIDI velocity/volume test of the user tables 2 and 3 and their
// ".dat" export; the output model number shared by every page.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/system/TablePageFixture.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/FileSizeLimit.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/TableEditorWidget.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kov::ted::gui;
using kov::test::EditorTestHost;
using kov::test::FileSizeLimit;
using kov::test::TablePageFixture;
using kov::test::choose;
namespace PS = kov::dman::sysex::PS;
namespace SystemId = PS::Id::System;

namespace {

// findChild searches the page by object name and gives null when no TableGraph carries it. The
// tests use the result at once, so renaming the widget in the page must be matched here.
TableGraph *graphOf(QWidget *page)
{
    return page->findChild<TableGraph *>(QStringLiteral("tableGraphWidget"));
}

// T has to be the widget's own class or a base of it: findChild checks the type as well as the
// name and gives null when either differs. A wrong name therefore shows up as a crash in the
// caller, not as a failed comparison.
template <class T>
T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

// An entry's key has nothing before the first bar, while the curve's keys have a number there. So
// "|TABLE_DAMPER|5" is entry 5 of the table, but "0|TABLE_DAMPER|5" is the curve's stored Last
// value.
QString entryKey(int k)
{
    return QStringLiteral("|TABLE_DAMPER|%1").arg(k);
}

// User table 2 with ELEMENT COUNT 1 (chosen through 0, so that the list
// reports it), First 0 and Last 127: Linear then gives entry k the value k.
TableEditorWidget *straightLinePage(TablePageFixture &f)
{
    auto *page = f.open<TableEditorWidget>(PS::Table, 2);
    choose(page, "nodePointMaxWidget", QStringLiteral("0"));
    choose(page, "nodePointMaxWidget", QStringLiteral("1"));
    // With these two ends a curve point at x = 4(k + 1) lies on row 512 - 4(k + 1), which becomes
    // (508 - row) / 4 = k. For k = 10 that is x 44, row 468, value 10.
    child<QLineEdit>(page, "firstValueEdit")->setText(QStringLiteral("0"));
    child<QLineEdit>(page, "lastValueEdit")->setText(QStringLiteral("127"));
    return page;
}

// The last value each entry was sent with, in entry order.
QList<quint32> sentEntries(const QList<EditorTestHost::Message> &messages)
{
    // The filler lies outside 0 to 127, so an entry that was not sent fails the callers'
    // comparisons instead of passing as 0.
    QList<quint32> values(128, 0xFFFFFFFF);
    for (const EditorTestHost::Message &m : messages) {
        // Volume messages travel through the same host and are skipped here. The element is used
        // as an index without a check, so table messages must stay within 0 to 127. A later
        // message for the same entry replaces the earlier value.
        if (m.category == PS::Table && m.id == int(PS::Id::Table::TABLE_DAMPER))
            values[m.element] = m.value();
    }
    return values;
}

} // namespace

// Each test builds its own TablePageFixture, so recorded messages, sets and files do not pass from
// one test to the next. The node count of TableGraph is static and does pass on, so a test that
// depends on it has to set it first. Qt Test runs a test once for each row of the slot with the
// same name plus "_data".
class TestTablePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linearWritesEveryEntry()
    {
        TablePageFixture f;
        auto *page = straightLinePage(f);
        // Opening the page and filling its fields may already have sent messages; dropping them
        // makes the count below that of the button alone.
        f.host.clear();
        child<QPushButton>(page, "straightButton")->click();
        // Rows count downward, so value 0 is at the bottom, row 512, and the line climbs to row 0
        // at the right edge. ELEMENT COUNT 1 means one node between the two ends, three in all.
        QCOMPARE(graphOf(page)->nodes(), (QList<QPoint>{{0, 512}, {256, 256}, {512, 0}}));

        const QList<EditorTestHost::Message> messages = f.host.messages();
        // 128 entries plus two: the first and the last entry are each sent a second time.
        QCOMPARE(messages.size(), 130);
        QCOMPARE(messages.first().element, 0);
        QCOMPARE(messages.last().element, 127);
        const QList<quint32> values = sentEntries(messages);
        for (int k = 0; k < 128; ++k) {
            QCOMPARE(values.at(k), quint32(k));
            QCOMPARE(page->psData()->getData(entryKey(k)), QString::number(k));
        }
        // The curve's keys, stored without sending.
        QCOMPARE(page->psData()->getData(QStringLiteral("0|TABLE_DAMPER|3")), QStringLiteral("2"));
        // Under the leading 0, key 3 holds the node count setting, key 4 the First value and key 5
        // the Last value. For the nodes the leading number is the node's index, with key 1 its x
        // and key 2 its row: node 1 has x 256, node 2 has row 0.
        QCOMPARE(page->psData()->getData(QStringLiteral("0|TABLE_DAMPER|4")), QStringLiteral("0"));
        QCOMPARE(page->psData()->getData(QStringLiteral("0|TABLE_DAMPER|5")), QStringLiteral("127"));
        QCOMPARE(page->psData()->getData(QStringLiteral("1|TABLE_DAMPER|1")), QStringLiteral("256"));
        QCOMPARE(page->psData()->getData(QStringLiteral("2|TABLE_DAMPER|2")), QStringLiteral("0"));
    }

    void curveRowsBecomeValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        // The expected values follow (508 - row) / 4, rounded down and then held within 0 to 127.
        // Row 3 gives 505 / 4 = 126, row 512 gives -1 and so 0, row -40 gives 137 and so 127.
        QTest::newRow("top") << 0 << QStringLiteral("127");
        QTest::newRow("row 3") << 3 << QStringLiteral("126");
        QTest::newRow("row 508") << 508 << QStringLiteral("0");
        QTest::newRow("bottom edge") << 512 << QStringLiteral("0");
        QTest::newRow("above the top") << -40 << QStringLiteral("127");
    }
    void curveRowsBecomeValues()
    {
        QFETCH(int, row);
        QFETCH(QString, value);
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, 0);
        child<QLineEdit>(page, "firstValueEdit")->setText(QStringLiteral("9"));
        child<QLineEdit>(page, "lastValueEdit")->setText(QStringLiteral("11"));
        // Entry 0 takes the First value and the last entry the Last value.
        page->setPsDataValueFromGraph({{4, 100}, {8, row}, {12, 100}}, {});
        // A point at x belongs to entry x / 4 - 1, so the three points are entries 0, 1 and 2. By
        // its row alone entry 0 would be (508 - 100) / 4 = 102; the 9 shows that the First field
        // wins over the curve.
        QCOMPARE(page->psData()->getData(entryKey(0)), QStringLiteral("9"));
        QCOMPARE(page->psData()->getData(entryKey(1)), value);
        QCOMPARE(page->psData()->getData(entryKey(2)), QStringLiteral("11"));
    }

    void pointsPastTheLastEntryAreLeftOut()
    {
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, 0);
        QList<QPoint> curve;
        // Point j belongs to entry j - 1, so j = 129 to 140 name entries 128 to 139, which the
        // table does not have.
        for (int j = 1; j <= 140; ++j)
            curve.append(QPoint(4 * j, 256));
        f.host.clear();
        page->setPsDataValueFromGraph(curve, {});
        // The same 130 as for a curve of exactly 128 points: the twelve surplus points add no
        // message, and the check below shows that they leave no key in the set either.
        QCOMPARE(f.host.messages().size(), 130);
        QVERIFY(!page->psData()->existData(entryKey(128)));
    }

    void firstAndLastPlaceTheEndNodes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QPoint>("startNode");
        QTest::addColumn<QPoint>("endNode");
        // The two ends use different rows for the same value: First v lies on row 512 - 4v, Last v
        // on row 508 - 4v. So First 0 is row 512 and First 127 is row 4, while Last 127 is row 0
        // and Last 0 is row 508.
        QTest::newRow("0, 127") << "0" << "127" << QPoint(0, 512) << QPoint(512, 0);
        QTest::newRow("127, 0") << "127" << "0" << QPoint(0, 4) << QPoint(512, 508);
        // The fields are held to 0 to 255 here, not to 127: 300 counts as 255, which puts the
        // start node above the graph at row -508, and -5 counts as 0, row 508.
        QTest::newRow("past the range") << "300" << "-5" << QPoint(0, 512 - 4 * 255) << QPoint(512, 508);
    }
    void firstAndLastPlaceTheEndNodes()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QPoint, startNode);
        QFETCH(QPoint, endNode);
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, 0);
        TableGraph *graph = graphOf(page);
        // The count belongs to the class, not to this graph, so a value left by an earlier test
        // would still apply. It is set again after the choice below, before the click that relies
        // on it.
        TableGraph::setNodePoints(1);
        choose(page, "nodePointMaxWidget", QStringLiteral("0")); // end node = node 1
        TableGraph::setNodePoints(1);
        TablePageFixture::click(graph, QPoint(512, 300));
        // The reads of node 0 and node 1 at the end need both nodes, so their number is checked
        // before the fields move them.
        QCOMPARE(graph->nodes().size(), 2);
        // QLineEdit emits textChanged only when the text differs. If the field already showed 0,
        // setting 0 would go unnoticed and the node would stay where it was.
        child<QLineEdit>(page, "firstValueEdit")->clear(); // a text the field does not hold yet
        child<QLineEdit>(page, "firstValueEdit")->setText(first);
        child<QLineEdit>(page, "lastValueEdit")->clear(); // a text the field does not hold yet
        child<QLineEdit>(page, "lastValueEdit")->setText(last);
        QCOMPARE(graph->nodes().at(0), startNode);
        QCOMPARE(graph->nodes().at(1), endNode);
    }

    void showingAUserTableWithoutCurve()
    {
        TablePageFixture f;
        // The set holds a single entry and none of the curve's keys. 77 is not what the default
        // straight line would give entry 5, so an overwritten entry is noticed at the end.
        auto *page = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("Left"),
                                               {{entryKey(5), QStringLiteral("77")}});
        f.host.clear();
        page->setPsData(page->psData()); // shown again, unlocked now
        QCOMPARE(child<QComboBox>(page, "nodePointMaxWidget")->currentText(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(page, "firstValueEdit")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(page, "lastValueEdit")->text(), QStringLiteral("127"));
        auto *volume = child<SimpleFader>(page, "midiarrangeVolFader");
        // The fader's value runs from 0 to 255 and its text shows the value less 128. The default
        // 128 therefore reads "0", a stored 100 reads "-28" and 255 reads "127".
        QCOMPARE(volume->m_value, quint64(128));
        QCOMPARE(volume->lineEdit()->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(page, "midiarrangeLabel")->text(), QStringLiteral("MIDI L velo/vol"));
        QVERIFY(volume->isEnabled());
        // Showing the set fills the fields with defaults but neither draws a curve nor computes
        // entries from them, so the stored 77 survives.
        QVERIFY(graphOf(page)->nodes().isEmpty());
        QCOMPARE(page->psData()->getData(entryKey(5)), QStringLiteral("77"));

        const QList<EditorTestHost::Message> messages = f.host.messages();
        // The volume is the only message: without a stored curve, no table entry is sent on
        // showing, not even the stored entry 5.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).category, int(PS::System));
        QCOMPARE(messages.at(0).id, int(SystemId::SYSTEM_MIDI_TEST_VOL_L_OFFSET));
        QCOMPARE(messages.at(0).value(), quint32(128));
        // The default volume is also written to the set, under key 6 of the curve's keys, although
        // the set came without one.
        QCOMPARE(page->psData()->getData(QStringLiteral("0|TABLE_DAMPER|6")), QStringLiteral("128"));
    }

    void theMidiTestOfEachUserTable_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("volumeId");
        // Areas 2 and 3 differ in the message that carries the volume; the flag that switches the
        // test on and off is the same one for both.
        QTest::newRow("L") << 2 << int(SystemId::SYSTEM_MIDI_TEST_VOL_L_OFFSET);
        QTest::newRow("R") << 3 << int(SystemId::SYSTEM_MIDI_TEST_VOL_R_OFFSET);
    }
    void theMidiTestOfEachUserTable()
    {
        QFETCH(int, area);
        QFETCH(int, volumeId);
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, area);
        f.host.clear();
        child<SimpleFader>(page, "midiarrangeVolFader")->setValue(255);
        QCOMPARE(child<SimpleFader>(page, "midiarrangeVolFader")->lineEdit()->text(), QStringLiteral("127"));
        // Both directions are needed: checking the box sends the flag as 1 and clearing it sends
        // 0, the second and third message below.
        child<QCheckBox>(page, "miditestenableCheckBox")->setChecked(true);
        child<QCheckBox>(page, "miditestenableCheckBox")->setChecked(false);
        const QList<EditorTestHost::Message> messages = f.host.messages();
        // One message per action, in the order of the actions. A volume sent again along with the
        // flag would break this count.
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.at(0).id, volumeId);
        QCOMPARE(messages.at(0).value(), quint32(255));
        QCOMPARE(messages.at(1).id, int(SystemId::SYSTEM_MIDI_TEST_CTRL_FLAG));
        QCOMPARE(messages.at(1).value(), quint32(1));
        QCOMPARE(messages.at(2).value(), quint32(0));
        QCOMPARE(page->psData()->getData(QStringLiteral("0|TABLE_DAMPER|6")), QStringLiteral("255"));
    }

    // Text the volume's field refuses, or its own text entered again, names
    // no new volume: a selected row keeps its own, no step is made, and at
    // most the shown row's volume goes to the keyboard again.
    void midiTestVolumeTextThatNamesNoValue_data()
    {
        QTest::addColumn<QString>("typed"); // "=": the field's own text
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("its own text") << QStringLiteral("=");
    }
    void midiTestVolumeTextThatNamesNoValue()
    {
        QFETCH(QString, typed);
        TablePageFixture f;
        const QString volume = QStringLiteral("0|TABLE_DAMPER|6");
        auto *page = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("A"), {{volume, QStringLiteral("100")}});
        page->setPsData(page->psData()); // shown again, unlocked now
        // The second row gets a different volume, 200, which would read "72". If the shown row's
        // 100 were spread to the selected rows, the change would be visible in this set.
        kov::ted::data::PsDataContainer *b = f.loadedSet(PS::Table, 2, QStringLiteral("B"), {{volume, QStringLiteral("200")}});
        // Both sets are unlocked and linked, so an edit that did get through could reach this one.
        // The checks below would prove little if a lock kept the value in place.
        b->unlock();
        page->psData()->addLinkedContainer(b);
        // Taken after the setup, so that only a step made by the typed text can change it.
        const quint64 steps = page->getUndoSequence();
        auto *fader = child<SimpleFader>(page, "midiarrangeVolFader");
        QCOMPARE(fader->lineEdit()->text(), QStringLiteral("-28"));
        f.host.clear();

        fader->lineEdit()->setText(typed == QLatin1String("=") ? QStringLiteral("-28") : typed);
        // Setting the text from code emits neither returnPressed nor editingFinished; the key
        // press is what enters it, as a user would.
        QTest::keyClick(fader->lineEdit(), Qt::Key_Return);

        QCOMPARE(fader->lineEdit()->text(), QStringLiteral("-28"));
        QCOMPARE(b->getData(volume), QStringLiteral("200"));
        QCOMPARE(page->psData()->getData(volume), QStringLiteral("100"));
        QCOMPARE(page->getUndoSequence(), steps);
        // The loop also accepts no message at all. What it rules out is a message of another kind
        // or a volume other than the shown row's 100.
        for (const EditorTestHost::Message &m : f.host.messages()) {
            QCOMPARE(m.id, int(SystemId::SYSTEM_MIDI_TEST_VOL_L_OFFSET));
            QCOMPARE(m.value(), quint32(100));
        }
    }

    void presetTablesSendNothing_data()
    {
        QTest::addColumn<int>("area");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
    }
    void presetTablesSendNothing()
    {
        QFETCH(int, area);
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, area);
        page->setPsData(page->psData());
        QVERIFY(f.host.messages().isEmpty());
        // For areas 0 and 1 no default volume is stored, unlike the user tables, where showing a
        // set without one adds 128.
        QVERIFY(!page->psData()->existData(QStringLiteral("0|TABLE_DAMPER|6")));
        QCOMPARE(child<QLabel>(page, "midiarrangeLabel")->text(), QString());
        QVERIFY(!child<SimpleFader>(page, "midiarrangeVolFader")->isEnabled());
        QVERIFY(!child<QCheckBox>(page, "miditestenableCheckBox")->isEnabled());
        QVERIFY(!child<QPushButton>(page, "outarrangeButton")->isEnabled());
        // click() does nothing on a disabled button, so the slot is called directly to show that
        // it writes no file for these areas by itself.
        page->on_outarrangeButton_clicked();
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("Set.dat"))));
    }

    void openingSendsNothingButTheUserTablesVolume()
    {
        // Built as a window builds it: shown while the set is still locked,
        // then initialized. Only a user table's volume goes out, once.
        TablePageFixture f;
        f.host.clear();
        // Area 1 must leave the host empty, so the single message counted after the second page is
        // opened belongs to area 3.
        f.open<TableEditorWidget>(PS::Table, 1);
        QVERIFY(f.host.messages().isEmpty());
        f.open<TableEditorWidget>(PS::Table, 3);
        const QList<EditorTestHost::Message> messages = f.host.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).id, int(SystemId::SYSTEM_MIDI_TEST_VOL_R_OFFSET));
    }

    // A page beside it (another window's) that the user gave other First
    // and Last values leaves its rows in the rows every Table page shares:
    // the set shown again, its fields unchanged, still computes from its
    // own.
    void showingAStoredCurveSendsItsEntries_data()
    {
        // Empty texts mean that the page beside is left as it is; the test tells the two rows
        // apart by besideFirst alone.
        QTest::addColumn<QString>("besideFirst");
        QTest::addColumn<QString>("besideLast");
        QTest::newRow("on a fresh page") << QString() << QString();
        QTest::newRow("beside a page with other First and Last values") << QStringLiteral("40")
                                                                         << QStringLiteral("70");
    }
    void showingAStoredCurveSendsItsEntries()
    {
        QFETCH(QString, besideFirst);
        QFETCH(QString, besideLast);
        TablePageFixture f;
        auto *page = straightLinePage(f);
        child<QPushButton>(page, "straightButton")->click();
        const QString text = QString::fromUtf8(page->psData()->toText());

        // The saved text shown on a fresh page brings the curve back.
        QMap<QString, QString> values;
        // Each line of the saved text is a key, a tab and a value. The value is everything after
        // the first tab, so further tabs stay part of it, and the empty piece after a final line
        // break is skipped.
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        f.host.clear();
        auto *again = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("Again"), values);
        // The edit goes to the first page after the second one is open, so 40 and 70 are the
        // latest values in the shared rows. If the second page read them from there, its entry 0
        // would become 40 instead of 0.
        if (!besideFirst.isEmpty()) {
            child<QLineEdit>(page, "firstValueEdit")->setText(besideFirst);
            child<QLineEdit>(page, "lastValueEdit")->setText(besideLast);
        }
        again->setPsData(again->psData());
        QCOMPARE(graphOf(again)->nodes(), (QList<QPoint>{{0, 512}, {256, 256}, {512, 0}}));
        // The number comes back from the stored key 3, without anything being chosen in the list
        // of the new page.
        QCOMPARE(TableGraph::nodePoints(), 2);
        QCOMPARE(graphOf(again)->curve().size(), 128);
        const QList<EditorTestHost::Message> messages = f.host.messages();
        QCOMPARE(messages.size(), 1 + 1 + 130); // the volume twice, the table once
        const QList<quint32> sent = sentEntries(messages);
        // sentEntries keeps only the last message of an entry, so a wrong first sending of entry 0
        // or 127 would be hidden here. The loop over the messages below catches it.
        for (int k = 0; k < 128; ++k)
            QCOMPARE(sent.at(k), quint32(k));
        // The first and the last entry go twice, each time with its own value.
        for (const EditorTestHost::Message &m : messages) {
            if (m.category == PS::Table)
                QCOMPARE(m.value(), quint32(m.element));
        }
        QCOMPARE(again->psData()->getData(entryKey(127)), QStringLiteral("127"));
    }

    void theArrangeDataFile_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QByteArray>("expected");
        QByteArray zeros = "var L_table = [0";
        // The entries run 0, 1, 2, 0, 1, 2 and so on, ending with 127 % 3 = 1. Neighbours differ,
        // so an entry out of place changes the file's bytes.
        for (int i = 1; i < 128; ++i)
            zeros += " , " + QByteArray::number(i % 3);
        // The file holds the volume as stored, 200, not the 72 the fader's text would show.
        QTest::newRow("set 2") << 2 << true << zeros + "];\nvar L_vol = 200;\n";
        // The array has not been closed yet, as the bracket was added to a temporary above, so the
        // same entries serve the R row once the prefix is changed.
        zeros.replace("var L_", "var R_");
        QTest::newRow("set 3") << 3 << true << zeros + "];\nvar R_vol = 200;\n";
        // A set without entries gives an empty list rather than 128 zeros, and the volume is still
        // written.
        QTest::newRow("without entries") << 2 << false << QByteArray("var L_table = [];\nvar L_vol = 200;\n");
    }
    void theArrangeDataFile()
    {
        QFETCH(int, area);
        QFETCH(bool, withEntries);
        QFETCH(QByteArray, expected);
        QMap<QString, QString> values;
        if (withEntries) {
            for (int i = 0; i < 128; ++i)
                values.insert(entryKey(i), QString::number(i % 3));
        }
        values.insert(QStringLiteral("0|TABLE_DAMPER|6"), QStringLiteral("200"));
        TablePageFixture f;
        auto *page = f.open<TableEditorWidget>(PS::Table, area, QStringLiteral("Velo"), values);
        child<QPushButton>(page, "outarrangeButton")->click();
        QFile file(f.dir.filePath(QStringLiteral("Velo.dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        // A successful export is silent; a message box here would mean that a failure was reported
        // although the file is right.
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void theArrangeDataFileRefusesAPathAndReportsAFailure()
    {
        TablePageFixture f;
        // The file is named after the set, so this name would put it in the folder above the
        // fixture's directory. The export refuses it and the message quotes the name.
        auto *page = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("../Velo"));
        child<QPushButton>(page, "outarrangeButton")->click();
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("../Velo")));
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("../Velo.dat"))));

        // A folder in the file's place: it cannot be written, and says so.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Busy.dat")));
        auto *busy = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("Busy"));
        // The box of the refused name is still recorded; without clearing it the count of one
        // below would be two.
        f.answers.clear();
        child<QPushButton>(busy, "outarrangeButton")->click();
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("cannot be written")));

        // A full disk: the earlier file stays whole, and it says so.
        const QString earlier = f.dir.filePath(QStringLiteral("Full.dat"));
        {
            // The inner block closes the file, which writes its buffer out, before the export and
            // the size limit come into play.
            QFile file(earlier);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A finished export also has a line with the volume, so this content cannot be
            // mistaken for a new file.
            file.write("var L_table = [];\n");
        }
        auto *full = f.open<TableEditorWidget>(PS::Table, 2, QStringLiteral("Full"));
        f.answers.clear();
        {
            const FileSizeLimit disk(0);
            // Without the limit in force the export would simply succeed, so a limit that could
            // not be set stops the test here.
            QVERIFY(disk.isSet());
            child<QPushButton>(full, "outarrangeButton")->click();
        }
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY(f.answers.boxes().at(0).text.contains(QStringLiteral("cannot be written")));
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Comparing the whole content shows that the failed export neither emptied the earlier
        // file nor left part of a new one in it.
        QCOMPARE(file.readAll(), QByteArray("var L_table = [];\n"));
    }

    void theOutputModelNumberIsSharedByEveryPage()
    {
        TablePageFixture f;
        f.checkOutputModelNumberIsShared<TableEditorWidget>(PS::Table);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it; without that its meta-object is undefined when linking.
KOV_FAMILY_TEST(TestTablePage)
#include "tst_tablepage.moc"
