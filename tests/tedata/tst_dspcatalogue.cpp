// The DSP algorithm catalogue and the value types of its 7-bit parameters.
#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/DspParameterType.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <atomic>
#include <thread>

using namespace kov::ted::data;
using IntList = QList<int>;

namespace {

// Gives each case its own list, so no case depends on what another did to it. The value types
// behind the parameters are still shared through the registry.
DspAlgorithmList filledList()
{
    DspAlgorithmList list;
    list.initialize();
    return list;
}

// One row of the fixture table (see the fixture's header for what it catches).
struct TypedParameter {
    QStringList fields;
    bool isLong = false;
};
// One algorithm line of the fixture with the parameter rows that follow it; the id of -1 matches
// no catalogue entry.
struct TypedAlgorithm {
    int id = -1;
    QString name;
    QString displayName;
    QList<TypedParameter> parameters;
};

// Reads the fixture line by line, with fields separated by bars. A line of kind @ starts an
// algorithm, and later rows belong to it until the next one; kind L marks a 16-bit parameter and
// other kinds count as 7-bit. Blank lines, lines starting with # and rows before the first
// algorithm are skipped. If the file does not open the table is empty, which the count of 21 in
// rowsMatchTypedTable then reports.
QList<TypedAlgorithm> readTypedTable()
{
    QList<TypedAlgorithm> table;
    QFile file(QStringLiteral(KOV_TEDATA_FIXTURES "/dspalgorithms.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('|'));
        for (QString &f : fields)
            f = f.trimmed();
        // Taking the kind off moves the rest down by one, so index 0 is the id of an algorithm or
        // the name of a parameter.
        const QString kind = fields.takeFirst();
        if (kind == QLatin1String("@")) {
            table.append({fields.at(0).toInt(), fields.at(1), fields.at(2), {}});
        } else if (!table.isEmpty()) {
            table.last().parameters.append({fields, kind == QLatin1String("L")});
        }
    }
    return table;
}

// Base 0 lets the prefix decide, so 0x40 reads as 64 and 64 as itself, but a leading zero means
// octal: 010 is 8. Text that is no number gives -99999, so that a damaged field fails its
// comparison instead of passing as 0.
int number(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 0);
    return ok ? n : -99999;
}

} // namespace

// Tests two things that work together: the list of algorithms, which is built anew for a case, and
// the registry of value types, which lives for the whole process and is filled on first use. Qt
// Test runs the slots in the order of declaration, so a new case that touches the registry belongs
// after the first one.
class TestDspCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: it needs a registry no earlier case has built.
    void concurrentFirstGetBuildsOnce();

    void initializeTwiceHolds21();
    void searchById_data();
    void searchById();
    void searchByName_data();
    void searchByName();
    void createNull();
    void parameterCounts_data();
    void parameterCounts();
    void invariants();
    void rowsMatchTypedTable();
    void copiesShareValueTypes();

    void registry_data();
    void registry();
    void texts_data();
    void texts();
    void numberTypes_data();
    void numberTypes();
    void eqFrequencyMaps();
    void eqFrequencyOutside_data();
    void eqFrequencyOutside();
};

// Two threads ask for the same type at once, and both must get the same object. If the registry
// were built twice, the pointers could differ or point to something already replaced.
void TestDspCatalogue::concurrentFirstGetBuildsOnce()
{
    std::atomic<bool> go{false};
    const DspParameterType *seen[2] = {nullptr, nullptr};
    auto ask = [&](int slot) {
        // Both threads wait for the flag, so that their first calls fall as close together as
        // possible; without it the first thread could finish before the second has started.
        while (!go.load())
            std::this_thread::yield();
        // Each thread writes its own slot, and the main thread reads them after both joins, so the
        // array needs no lock.
        seen[slot] = DspParameterTypeContainer::get(QStringLiteral("EqFrequency"));
    };
    std::thread a(ask, 0);
    std::thread b(ask, 1);
    go = true;
    a.join();
    b.join();
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(DspParameterTypeContainer::get(QStringLiteral("EqFrequency")), seen[0]);
}

// ---------------------------------------------------------------- catalogue

void TestDspCatalogue::initializeTwiceHolds21()
{
    DspAlgorithmList list;
    QCOMPARE(list.size(), 0);
    list.initialize();
    // A second call must not append the entries again, which would give 42.
    list.initialize();
    QCOMPARE(list.size(), 21);
}

void TestDspCatalogue::searchById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("displayName"); // null: not found

    QTest::newRow("first") << 0 << "Through";
    QTest::newRow("internal name differs") << 10 << "Auto Pan";
    QTest::newRow("last") << 20 << "Piano Effect";
    // The ids run from 0 to 20, so 21 is the first one without an algorithm.
    QTest::newRow("past the end") << 21 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestDspCatalogue::searchById()
{
    QFETCH(int, id);
    QFETCH(QString, displayName);
    const DspAlgorithmList list = filledList();
    const DspAlgorithm *a = list.searchById(id);
    // Null, not merely empty, marks a row that expects no result.
    if (displayName.isNull()) {
        QVERIFY(!a);
        return;
    }
    QVERIFY(a);
    QCOMPARE(a->id, id);
    QCOMPARE(a->displayName, displayName);
}

// The search compares the whole display name, with letter case. The internal name, a part of the
// name or an empty text finds nothing.
void TestDspCatalogue::searchByName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id"); // -1: not found

    QTest::newRow("display name") << "Auto Pan" << 10;
    QTest::newRow("display name of another internal name") << "Early Reflection" << 5;
    QTest::newRow("internal name") << "AutoPan" << -1;
    QTest::newRow("other letter case") << "auto pan" << -1;
    QTest::newRow("part of a name") << "Auto" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestDspCatalogue::searchByName()
{
    QFETCH(QString, text);
    QFETCH(int, id);
    const DspAlgorithmList list = filledList();
    const DspAlgorithm *a = list.searchByName(text);
    if (id < 0) {
        QVERIFY(!a);
        return;
    }
    QVERIFY(a);
    QCOMPARE(a->id, id);
}

// The null algorithm has id 0, and so has the real entry Through. An id of 0 therefore does not
// show that an algorithm is missing; the name //NA does.
void TestDspCatalogue::createNull()
{
    const DspAlgorithm a = DspAlgorithm::createNull();
    QCOMPARE(a.id, 0);
    QCOMPARE(a.name, QStringLiteral("//NA"));
    QVERIFY(a.displayName.isEmpty());
    QVERIFY(a.parameters.parameters7.isEmpty());
    QVERIFY(a.parameters.parameters16.isEmpty());
    const DspAlgorithmList list = filledList();
    // The null algorithm's empty display name must not lead to a real entry.
    QVERIFY(!list.searchByName(a.displayName));
    QCOMPARE(list.searchById(0)->name, QStringLiteral("Through"));
}

void TestDspCatalogue::parameterCounts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("count7");
    QTest::addColumn<int>("count16");

    // The position in both lists is the algorithm id: id 11, for example, has 9 parameters of 7
    // bits and 10 of 16 bits. A new parameter changes its entry here and also the totals in
    // invariants().
    const IntList counts7{0, 9, 5, 5, 7, 5, 8, 8, 7, 5, 6, 9, 11, 8, 6, 10, 7, 4, 6, 12, 5};
    const IntList counts16{0, 0, 5, 5, 3, 0, 1, 2, 3, 0, 0, 10, 7, 0, 2, 0, 0, 0, 0, 0, 0};
    for (int id = 0; id < 21; ++id)
        QTest::addRow("%d", id) << id << counts7.at(id) << counts16.at(id);
}

void TestDspCatalogue::parameterCounts()
{
    QFETCH(int, id);
    QFETCH(int, count7);
    QFETCH(int, count16);
    const DspAlgorithmList list = filledList();
    const DspAlgorithm *a = list.searchById(id);
    QVERIFY(a);
    QCOMPARE(a->parameters.parameters7.size(), count7);
    QCOMPARE(a->parameters.parameters16.size(), count16);
}

// Checks rules that hold across the catalogue, whatever the single values are. The id equals the
// position in the list, and display names are unique, which lets searchByName have one answer.
// Parameter names may repeat between algorithms but not within one, even across the 7-bit and
// 16-bit lists.
void TestDspCatalogue::invariants()
{
    const DspAlgorithmList list = filledList();
    int total7 = 0;
    int total16 = 0;
    QSet<QString> displayNames;
    for (int i = 0; i < list.size(); ++i) {
        const DspAlgorithm &a = list.algorithms().at(i);
        QCOMPARE(a.id, i);
        QVERIFY2(!displayNames.contains(a.displayName), qPrintable(a.displayName));
        displayNames.insert(a.displayName);
        QSet<QString> names;
        for (const DspParameter &p : a.parameters.parameters7 + a.parameters.parameters16) {
            QVERIFY2(!names.contains(p.name), qPrintable(a.displayName + QLatin1Char(' ') + p.name));
            names.insert(p.name);
        }
        // These limits are met exactly: id 19 has 12 parameters of 7 bits and id 11 has 10 of 16
        // bits.
        QVERIFY(a.parameters.parameters7.size() <= 12);
        QVERIFY(a.parameters.parameters16.size() <= 10);
        for (const DspParameter &p : a.parameters.parameters7) {
            QVERIFY2(p.type, qPrintable(p.name));
            QVERIFY(!p.isLong);
            QVERIFY(p.minimum <= p.defaultValue && p.defaultValue <= p.maximum);
            if (p.type->hasStringValue()) {
                // A list: exactly as many entries as the type has texts.
                QCOMPARE(p.minimum, 0);
                // The maximum must be the index of the last text. EqFrequency has 20 texts, so a
                // parameter that uses it must end at 19: text 19 exists and text 20 is empty.
                QVERIFY(!p.type->getString(p.maximum).isEmpty());
                QVERIFY(p.type->getString(p.maximum + 1).isEmpty());
            }
        }
        for (const DspParameter &p : a.parameters.parameters16) {
            // 16-bit parameters carry no value type, so code that walks both lists must test the
            // pointer before using it.
            QVERIFY(!p.type);
            QVERIFY(p.isLong);
        }
        total7 += int(a.parameters.parameters7.size());
        total16 += int(a.parameters.parameters16.size());
    }
    QCOMPARE(total7, 143);
    QCOMPARE(total16, 38);
}

// Compares the catalogue field by field with a table kept separately in the fixture folder, so a
// change to a parameter has to be made in both places.
void TestDspCatalogue::rowsMatchTypedTable()
{
    const QList<TypedAlgorithm> typed = readTypedTable();
    QCOMPARE(typed.size(), 21);
    const DspAlgorithmList list = filledList();
    for (const TypedAlgorithm &t : typed) {
        const DspAlgorithm *a = list.searchById(t.id);
        QVERIFY(a);
        QCOMPARE(a->name, t.name);
        QCOMPARE(a->displayName, t.displayName);
        int i7 = 0;
        int i16 = 0;
        for (const TypedParameter &row : t.parameters) {
            const QList<DspParameter> &own = row.isLong ? a->parameters.parameters16 : a->parameters.parameters7;
            // The two kinds have separate lists in the catalogue but may be mixed in the fixture,
            // so each kind has its own counter. The order within a kind must agree.
            const int i = row.isLong ? i16++ : i7++;
            // This has to come before own.at(i), which requires a valid index.
            QVERIFY2(i < own.size(), qPrintable(t.displayName + QLatin1Char(' ') + row.fields.at(0)));
            const DspParameter &p = own.at(i);
            const QString where = t.displayName + QLatin1Char(' ') + p.name;
            QCOMPARE(p.name, row.fields.at(0));
            QCOMPARE(p.longName, row.fields.at(1));
            QVERIFY2(p.minimum == number(row.fields.at(2)), qPrintable(where));
            QVERIFY2(p.maximum == number(row.fields.at(3)), qPrintable(where));
            QVERIFY2(p.displayOffset == number(row.fields.at(4)), qPrintable(where));
            QVERIFY2(p.defaultValue == number(row.fields.at(5)), qPrintable(where));
            QCOMPARE(p.isLong, row.isLong);
            if (!row.isLong)
                QVERIFY2(p.type == DspParameterTypeContainer::get(row.fields.at(6)), qPrintable(where));
        }
        // The loop finds rows the catalogue lacks; these counts find parameters the fixture lacks.
        QCOMPARE(i7, int(a->parameters.parameters7.size()));
        QCOMPARE(i16, int(a->parameters.parameters16.size()));
    }
}

// The copy outlives the list it came from, and its type pointers must still work. The value types
// therefore belong to the registry and not to a list.
void TestDspCatalogue::copiesShareValueTypes()
{
    DspAlgorithm copy;
    {
        const DspAlgorithmList list = filledList();
        copy = *list.searchByName(QStringLiteral("Equalizer"));
    }
    QCOMPARE(copy.id, 1);
    QCOMPARE(copy.parameters.parameters7.size(), 9);
    QCOMPARE(copy.parameters.parameters7.at(0).type, DspParameterTypeContainer::get(QStringLiteral("EqFrequency")));
    // Text indexes start at 0 with 100Hz, so 11 is the twelfth entry.
    QCOMPARE(copy.parameters.parameters7.at(0).type->getString(11), QStringLiteral("1.3kHz"));
}

// ---------------------------------------------------------------- value types

void TestDspCatalogue::registry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("registered") << "EqFrequency" << true;
    QTest::newRow("registered, named by no parameter") << "DelayTempoSyncDummy" << true;
    QTest::newRow("other letter case") << "eqfrequency" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no such type") << "EqFrequencies" << false;
}

// A name must match exactly, including letter case. An unknown one gives null on repeated calls
// too, and setType stores that null without an error, so its caller has to check the pointer.
void TestDspCatalogue::registry()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    const DspParameterType *first = DspParameterTypeContainer::get(name);
    QCOMPARE(bool(first), found);
    QCOMPARE(DspParameterTypeContainer::get(name), first);
    DspParameter p;
    p.setType(name);
    QCOMPARE(p.type, first);
}

void TestDspCatalogue::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("DelayFeedbackType") << "DelayFeedbackType" << QStringList{"Stereo", "Cross"};
    QTest::newRow("DelayTempoSync")
        << "DelayTempoSync" << QStringList{"Off", "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1"};
    QTest::newRow("DelayTempoSyncDummy")
        << "DelayTempoSyncDummy"
        << QStringList{"Off", "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1", "4/3", "3/2", "2"};
    QTest::newRow("DistortionRouting") << "DistortionRouting" << QStringList{"Dist", "Wah", "Wah-Dist", "Dist-Wah"};
    QTest::newRow("DistortionSpeaker")
        << "DistortionSpeaker"
        << QStringList{"Bypass", "TCombo", "FCombo", "ACombo", "BCombo", "JCombo", "MStack", "RStack", "BassC", "BassS"};
    QTest::newRow("EqFrequency") << "EqFrequency"
                                 << QStringList{"100Hz",  "125Hz",  "160Hz",  "200Hz",  "250Hz",  "315Hz",  "400Hz",
                                                "500Hz",  "630Hz",  "800Hz",  "1.0kHz", "1.3kHz", "1.6kHz", "2.0kHz",
                                                "2.5kHz", "3.2kHz", "4.0kHz", "5.0kHz", "6.3kHz", "8.0kHz"};
    QTest::newRow("LfoWaveformSinTri") << "LfoWaveformSinTri" << QStringList{"Sin", "Tri"};
    QTest::newRow("LfoWaveformSinTriRnd") << "LfoWaveformSinTriRnd" << QStringList{"Sin", "Tri", "Random"};
    QTest::newRow("LfoWaveformSinTriTra") << "LfoWaveformSinTriTra" << QStringList{"Sin", "Tri", "Tra"};
    QTest::newRow("LidType") << "LidType" << QStringList{"Closed", "Semi Opened", "Full Opened"};
    QTest::newRow("OnOff") << "OnOff" << QStringList{"Off", "On"};
    QTest::newRow("PlusMinus") << "PlusMinus" << QStringList{"-", "+"};
    QTest::newRow("RotaryBrake") << "RotaryBrake" << QStringList{"Rotate", "Stop"};
    QTest::newRow("RotarySpeed") << "RotarySpeed" << QStringList{"Slow", "Fast"};
    QTest::newRow("RotaryVibCho") << "RotaryVibCho" << QStringList{"Off", "V1", "C1", "V2", "C2", "V3", "C3"};
}

// The position of a text is the user value it stands for. One past the end and -1 both give an
// empty string, so getString can be called with an unchecked value.
void TestDspCatalogue::texts()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    const DspParameterType *t = DspParameterTypeContainer::get(name);
    QVERIFY(t);
    QVERIFY(t->hasStringValue());
    for (int u = 0; u < texts.size(); ++u)
        QCOMPARE(t->getString(u), texts.at(u));
    QVERIFY(t->getString(int(texts.size())).isEmpty());
    QVERIFY(t->getString(-1).isEmpty());
    // This holds even for types with two texts, such as OnOff: the range is the value itself, not
    // clipped to the list and not mapped.
    QCOMPARE(t->midiValueRange(3), qMakePair(3, 3));
}

void TestDspCatalogue::numberTypes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"00_7F", "40Center", "EqGain", "PitchShifterFineTune", "PitchShifterPitch"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Types without texts pass values through unchanged in both directions. That includes -1 and 128,
// which lie outside 7 bits, so a caller that needs a legal value must limit it itself.
void TestDspCatalogue::numberTypes()
{
    QFETCH(QString, name);
    const DspParameterType *t = DspParameterTypeContainer::get(name);
    QVERIFY(t);
    QVERIFY(!t->hasStringValue());
    for (int v : {-1, 0, 5, 64, 127, 128}) {
        QVERIFY(t->getString(v).isEmpty());
        QCOMPARE(t->midiValueToUserValue(v), v);
        QCOMPARE(t->userValueToMidiValue(v), v);
    }
    QCOMPARE(t->midiValueRange(5), qMakePair(5, 5));
}

// The user value follows rising frequency while the MIDI value has an order of its own. MIDI 0 to
// 7 are 1.0kHz to 5.0kHz, 8 to 17 are 100Hz to 800Hz, and 18 and 19 stay in place. MIDI 8 thus
// becomes user value 0, the text 100Hz.
void TestDspCatalogue::eqFrequencyMaps()
{
    const IntList toUser{10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19};
    const IntList toMidi{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 18, 19};
    const DspParameterType *t = DspParameterTypeContainer::get(QStringLiteral("EqFrequency"));
    QVERIFY(t);
    for (int v = 0; v < 20; ++v) {
        QCOMPARE(t->midiValueToUserValue(v), toUser.at(v));
        QCOMPARE(t->userValueToMidiValue(v), toMidi.at(v));
        // Going there and back in both directions proves that the two tables are inverse to each
        // other, so an edit to one needs the matching edit in the other.
        QCOMPARE(t->userValueToMidiValue(t->midiValueToUserValue(v)), v);
        QCOMPARE(t->midiValueToUserValue(t->userValueToMidiValue(v)), v);
    }
    QCOMPARE(t->getString(t->midiValueToUserValue(8)), QStringLiteral("100Hz"));
    QCOMPARE(t->userValueToMidiValue(10), 0);
    QCOMPARE(t->getString(10), QStringLiteral("1.0kHz"));
}

void TestDspCatalogue::eqFrequencyOutside_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("20") << 20;
    QTest::newRow("-1") << -1;
    QTest::newRow("127") << 127;
}

// Outside 0 to 19 both conversions give 0, unlike the number types, which pass the value on. 0 is
// also a regular result, user value 0 for MIDI 8 and MIDI 0 for user value 10, so it cannot serve
// as an error sign. getString takes the raw value and gives an empty text.
void TestDspCatalogue::eqFrequencyOutside()
{
    QFETCH(int, value);
    const DspParameterType *t = DspParameterTypeContainer::get(QStringLiteral("EqFrequency"));
    QCOMPARE(t->midiValueToUserValue(value), 0);
    QCOMPARE(t->userValueToMidiValue(value), 0);
    QVERIFY(t->getString(value).isEmpty());
}

QTEST_GUILESS_MAIN(TestDspCatalogue)
#include "tst_dspcatalogue.moc"
