// The item string table with its delegates and list files, the name lists
// and the editor settings they read.
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataList.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "tests/support/FileSizeLimit.h"
#include "toneeditor/data/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;
using Key = PsItemStringTable::Key;
using Ranges = QList<QPair<unsigned int, unsigned int>>;
using Values = QList<unsigned int>;

// Lets QVariant carry the type. The alias is needed here, as the comma inside QPair would split
// the macro's argument in two.
Q_DECLARE_METATYPE(Ranges)

namespace {

// A delegate with value ranges, as the DSP editor installs.
class RangedDelegate : public PsItemStringTable::NormalDelegate
{
public:
    // The three lists run in parallel: the range at an index belongs to the string at the same
    // index.
    RangedDelegate(const QStringList &s, const Values &v, const Ranges &r)
        : NormalDelegate(s, v), m_ranges(r) {}
    Ranges getRangedPsValueList() const override { return m_ranges; }
    // The fixed answers true and 5 differ from the false and 0 that the table gives for a key
    // without a delegate, so delegateQueries can tell a forwarded answer from a fallback.
    bool hasSpecialDefaultValue() const override { return true; }
    unsigned int specialDefaultValue() const override { return 5; }

private:
    Ranges m_ranges;
};

// Writes the bytes as they are: without QIODevice::Text no line end is translated, which the CR LF
// cases rely on. The file is closed when f goes out of scope, so the content is complete once the
// call returns. A literal passed as bytes ends at its first zero byte, so content with zero bytes
// needs a QByteArray with an explicit size. QVERIFY returns from this helper alone, not from the
// calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Checks the table that turns list texts into parameter values and back, the list files behind it,
// and the settings that say where those files are. The slots share the one table in s_instance, so
// a list assigned by one slot is still there for the next; made-up lists therefore go under Patch
// ids 900 to 908, with a separate id for each purpose. Name lists find their files through
// Settings::s_current, which has to point to a living store whenever such a list is assigned.
// Files are written to temporary folders, apart from the ini files of
// settingsInTheUserConfigFolder.
class TestPsItemStringTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void builtInLists_data();
    void builtInLists();
    void textToValue_data();
    void textToValue();
    void valueToText_data();
    void valueToText();
    void replacingAList();
    void delegateQueries();
    void brokenValueListIsChecked();

    void listResources_data();
    void listResources();
    void nameListsWithEmptySettings();
    void nameListsFromSettings();

    void dataListLoad();
    void dataListSaveAndPad();
    void dataListEncodings_data();
    void dataListEncodings();

    void settingsWithoutFiles();
    void settingsWithFiles();
    void settingsInTheUserConfigFolder();
    void settingsOnANearlyFullDisk();
    void initializeReplacesItsStore();
    void psDataKeys_data();
    void psDataKeys();

private:
    // This is the program-wide instance, not a fresh table per test. A new test should take an
    // unused Patch id rather than overwrite a built-in list that other rows expect.
    PsItemStringTable &table() { return PsItemStringTable::s_instance; }
    // A store with no path and no files behind it. As a member it outlives the slots, so s_current
    // can point to it between tests without dangling.
    Settings m_empty{QString(), false};
};

// Qt Test runs this once before the other slots. The built-in lists must be in place for
// builtInLists and both lookup tests, and the name list tests need a store that holds no paths.
void TestPsItemStringTable::initTestCase()
{
    table().initialize();
    Settings::s_current = &m_empty;
}

// An empty value list means that a string's position is its value. Where values are given they
// pair up by index: in the filter row LPF1 is 3, LPF2 is 4, LPF3 is 0, BPF is 2 and HPF is 1, so
// neither the order of the texts nor that of the values can change alone. The category travels as
// an int, which QVariant knows without registration, and is cast back in the test.
void TestPsItemStringTable::builtInLists_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<Values>("values");
    QTest::newRow("wave format") << int(WaveParam) << Id::WaveParam::WAVEPARAM_WAVE_FORMAT << QStringList{"EDPCM", "Lossless", "PCM", "Store"} << Values{1, 2, 3, 4};
    QTest::newRow("split kff") << int(Split) << Id::Split::SPLIT_KFF_FILTER_TYPE << QStringList{"KFF 05 Type", "KFF 10 Type", "KFF Peak1 (4Q)", "KFF Peak2 (4Q)"} << Values{};
    QTest::newRow("inst kff") << int(Inst) << Id::Inst::INST_KFF_FILTER_TYPE << QStringList{"KFF 05 Type", "KFF 10 Type", "KFF Peak1 (4Q)", "KFF Peak2 (4Q)"} << Values{};
    QTest::newRow("line select") << int(Drum) << Id::Drum::DRUM_DRUM_INSTRUMENTS_LINE_SELECT << QStringList{"Thru", "DSP", "Common"} << Values{};
    QTest::newRow("wave start") << int(Inst) << Id::Inst::INST_WAVE_START_TYPE << QStringList{"0", "1", "2", "3"} << Values{};
    QTest::newRow("wave loop") << int(Split) << Id::Split::SPLIT_WAVE_SPLITS_WAVE_LOOP_TYPE << QStringList{"0", "1"} << Values{};
    QTest::newRow("kff env") << int(Split) << Id::Split::SPLIT_WAVE_SPLITS_KFF_ENV_NUMBER << QStringList{"0", "1", "2", "3"} << Values{};
    QTest::newRow("setup 8") << int(Setup) << 8u << QStringList{"1", "2"} << Values{};
    QTest::newRow("hammer") << int(Tone) << Id::Tone::TONE_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE << QStringList{"Normal", "Bright"} << Values{};
    QTest::newRow("dsp pan") << int(Tone) << Id::Tone::TONE_TONE_DSPPAN << QStringList{"Pre DSP", "Post DSP"} << Values{};
    QTest::newRow("stretch") << int(Tone) << Id::Tone::TONE_TONE_STRETCH_TUNING << QStringList{"OFF", "Piano1", "Piano2", "Piano3", "Piano4", "Piano5", "E.Piano1", "E.Piano2"} << Values{};
    QTest::newRow("filter layertone") << int(LayerTone) << Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE << QStringList{"LPF1", "LPF2", "LPF3", "BPF", "HPF"} << Values{3, 4, 0, 2, 1};
    QTest::newRow("keyoff selector") << int(Tone) << Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR << QStringList{"Key Off", "Key On", "Both"} << Values{};
    QTest::newRow("pronunciation") << int(LayerTone) << Id::LayerTone::LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF << QStringList{"Key On", "Key Off"} << Values{};
}

void TestPsItemStringTable::builtInLists()
{
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(QStringList, strings);
    QFETCH(Values, values);
    const Key key = qMakePair(Category(category), id);
    QVERIFY(table().isValid(key));
    QCOMPARE(table().getList(key), strings);
    QCOMPARE(table().getPsValueList(key), values);
    // A list without values must report that it has none, rather than an existing empty list, so
    // that the position is used as the value.
    QCOMPARE(table().existPsValueList(key), !values.isEmpty());
}

// The ok flag tells a real 0 from a failed lookup. A text missing from a filled list gives 0 and
// false, and so does a key without a delegate. An assigned but empty list behaves differently: the
// text is read as a number, so "12" gives 12, and "abc" gives 0 with ok still true.
void TestPsItemStringTable::textToValue_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("store") << int(WaveParam) << Id::WaveParam::WAVEPARAM_WAVE_FORMAT << "Store" << 4u << true;
    QTest::newRow("hpf") << int(Split) << Id::Split::SPLIT_TVF_FILTER_TYPE << "HPF" << 1u << true;
    QTest::newRow("position") << int(Tone) << Id::Tone::TONE_TONE_STRETCH_TUNING << "Piano3" << 3u << true;
    QTest::newRow("unknown text") << int(Tone) << Id::Tone::TONE_TONE_STRETCH_TUNING << "Piano9" << 0u << false;
    QTest::newRow("case matters") << int(Tone) << Id::Tone::TONE_TONE_STRETCH_TUNING << "off" << 0u << false;
    QTest::newRow("no delegate") << int(Tone) << Id::Tone::TONE_TONE_NAME << "12" << 0u << false;
    QTest::newRow("empty list reads a number") << int(Patch) << 900u << "12" << 12u << true;
    QTest::newRow("empty list, no number") << int(Patch) << 900u << "abc" << 0u << true;
    // The strings of id 901 are once, twice, twice with values 5, 10 and 20, so the first match
    // gives 10 and the value 20 cannot be reached by its text.
    QTest::newRow("first occurrence wins") << int(Patch) << 901u << "twice" << 10u << true;
}

void TestPsItemStringTable::textToValue()
{
    // This runs again for each row and puts the same two lists in place, so a row also works when
    // it is run alone.
    table().assign(qMakePair(Patch, 900u), QStringList());
    table().assign(qMakePair(Patch, 901u), {"once", "twice", "twice"}, {5, 10, 20});
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(QString, text);
    QFETCH(uint, value);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected flag, so a lookup that leaves the flag untouched
    // fails the test.
    bool gotOk = !ok;
    QCOMPARE(table().psValue(qMakePair(Category(category), id), text, &gotOk), value);
    QCOMPARE(gotOk, ok);
}

// The reverse lookup follows the value list where there is one: filter value 0 is the third
// string, LPF3, and wave format 0 finds nothing because its values start at 1. Without a value
// list the value is the index, so 3 is already past the three strings of the velocity selector.
void TestPsItemStringTable::valueToText_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("wave format 0 has no string") << int(WaveParam) << Id::WaveParam::WAVEPARAM_WAVE_FORMAT << 0u << "" << false;
    QTest::newRow("wave format 4") << int(WaveParam) << Id::WaveParam::WAVEPARAM_WAVE_FORMAT << 4u << "Store" << true;
    QTest::newRow("filter 0") << int(Split) << Id::Split::SPLIT_TVF_FILTER_TYPE << 0u << "LPF3" << true;
    QTest::newRow("filter 4") << int(Inst) << Id::Inst::INST_TVF_FILTER_TYPE << 4u << "LPF2" << true;
    QTest::newRow("position") << int(Tone) << Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR << 2u << "Both" << true;
    QTest::newRow("one past the strings") << int(Tone) << Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR << 3u << "" << false;
    // Read as a signed int this is the most negative number, so an index check that tests only the
    // upper bound would let it through.
    QTest::newRow("negative as signed") << int(Tone) << Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR << 0x80000000u << "" << false;
    QTest::newRow("no delegate") << int(Tone) << Id::Tone::TONE_TONE_NAME << 1u << "" << false;
    // 7 lies in both {0, 9} and {5, 20}, and the earlier range wins. 15 lies in the second alone,
    // and 21 is past both. None of the three equals one of the delegate's plain values 0 and 5, so
    // the ranges must decide.
    QTest::newRow("range, first match") << int(Patch) << 902u << 7u << "low" << true;
    QTest::newRow("range, second") << int(Patch) << 902u << 15u << "high" << true;
    QTest::newRow("range, none") << int(Patch) << 902u << 21u << "" << false;
}

void TestPsItemStringTable::valueToText()
{
    // The overlap of the two ranges is deliberate, as the first-match row depends on it. Strings,
    // values and ranges keep the same order: "low" goes with {0, 9} and "high" with {5, 20}.
    table().assignDelegate(qMakePair(Patch, 902u),
                           new RangedDelegate({"low", "high"}, {0, 5}, Ranges{{0, 9}, {5, 20}}));
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(uint, value);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    bool gotOk = !ok;
    QCOMPARE(table().psValueToString(qMakePair(Category(category), id), value, &gotOk), text);
    QCOMPARE(gotOk, ok);
}

// A second assign under the same key replaces both strings and values; nothing is appended or
// merged. The first list has no values and the second has, so the switch from positions to values
// is covered as well.
void TestPsItemStringTable::replacingAList()
{
    const Key key = qMakePair(Patch, 903u);
    table().assign(key, {"a", "b"});
    table().assign(key, {"x", "y", "z"}, {7, 8, 9});
    QCOMPARE(table().getList(key), QStringList({"x", "y", "z"}));
    QCOMPARE(table().psValue(key, QStringLiteral("a")), 0u);
    // 9 finds "z" through the value list. Taken as a position it would lie outside the three
    // strings.
    QCOMPARE(table().psValueToString(key, 9), QStringLiteral("z"));
}

// A key with a delegate passes the questions on to it, while a key without one answers with
// neutral results: false, 0 or an empty list. Callers can therefore ask about any key without
// checking existDelegate first.
void TestPsItemStringTable::delegateQueries()
{
    const Key ranged = qMakePair(Patch, 904u);
    table().assignDelegate(ranged, new RangedDelegate({"a"}, {1}, Ranges{{0, 3}}));
    QVERIFY(table().hasDelegateSpecialDefaultValue(ranged));
    QCOMPARE(table().delegateSpecialDefaultValue(ranged), 5u);
    // The extra parentheses are needed: braces do not protect their commas from the preprocessor,
    // which would split the list into several macro arguments.
    QCOMPARE(table().getRangedPsValueList(ranged), (Ranges{{0, 3}}));
    const Key none = qMakePair(Patch, 905u);
    QVERIFY(!table().existDelegate(none));
    QVERIFY(!table().hasDelegateSpecialDefaultValue(none));
    QCOMPARE(table().delegateSpecialDefaultValue(none), 0u);
    QVERIFY(table().getList(none).isEmpty());
    table().setDelegateMode(none, nullptr, {}, 0); // nothing to tell: no crash
    table().assignDelegate(none, nullptr);         // ignored
    // Handing over a null delegate must not create an entry, or existDelegate would report one
    // that cannot be called.
    QVERIFY(!table().existDelegate(none));
}

void TestPsItemStringTable::brokenValueListIsChecked()
{
    // Fewer values than strings breaks the table's invariant; the lookup
    // must not read past the value list.
    const Key key = qMakePair(Patch, 906u);
    table().assign(key, {"a", "b", "c"}, {10});
    // Starts as true so that the failed lookup has to clear it. "c" is at index 2 while the value
    // list has a single entry, so the result is 0 and false; "a" at index 0 still has its value 10
    // and sets the flag again.
    bool ok = true;
    QCOMPARE(table().psValue(key, QStringLiteral("c"), &ok), 0u);
    QVERIFY(!ok);
    QCOMPARE(table().psValue(key, QStringLiteral("a"), &ok), 10u);
    QVERIFY(ok);
}

// The paths with ":/" are Qt resources built into the program. The line counts and end names catch
// an entry added, lost or moved in a list whose positions serve as values. A path that cannot be
// read yields the single entry "/ERROR" instead of an empty list; its row has an empty lineEnd
// because there are no bytes to examine.
void TestPsItemStringTable::listResources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("lfo") << ":/list/lfowave.lst" << 7 << "Sin" << "Puls_3:1" << QByteArray("\n");
    QTest::newRow("filter") << ":/list/filter_table.lst" << 9 << "table1" << "table9" << QByteArray("\r\n");
    QTest::newRow("table") << ":/list/table.lst" << 119 << "linear_up" << "ScaleTune_3vel_Ptune" << QByteArray("\r\n");
    QTest::newRow("missing") << ":/list/StretchTune.lst" << 1 << "/ERROR" << "/ERROR" << QByteArray();
}

void TestPsItemStringTable::listResources()
{
    QFETCH(QString, path);
    QFETCH(int, lines);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QByteArray, lineEnd);
    const QStringList list = PsItemStringTable::loadStringListFromFile(path);
    QCOMPARE(list.size(), lines);
    QCOMPARE(list.first(), first);
    QCOMPARE(list.last(), last);
    if (!lineEnd.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // One line end per entry also proves that the last line is terminated and that no blank or
        // comment line was skipped.
        QCOMPARE(bytes.count(lineEnd), lines);
        // Counting "\n" would also count the second half of each CR LF, so a list with bare line
        // feeds needs this further check.
        if (lineEnd == "\n")
            QVERIFY(!bytes.contains('\r'));
    }
    // The suffix also fits filter_table.lst, so the line count picks out the long table.
    if (path.endsWith(QLatin1String("table.lst")) && lines == 119) {
        // The dummy rows are placeholders that hold their positions. Dropping the one at 12 would
        // move flat_10 from 16 to 15 and give all names after it a different value.
        QCOMPARE(list.at(12), QStringLiteral("dummy"));
        QCOMPARE(list.at(15), QStringLiteral("dummy"));
        QCOMPARE(list.at(16), QStringLiteral("flat_10"));
        QCOMPARE(list.at(84), QStringLiteral("linearFF_00"));
        QCOMPARE(list.at(103), QStringLiteral("dummy"));
        QCOMPARE(list.at(111), QStringLiteral("dummy"));
        QCOMPARE(list.at(112), QStringLiteral("scaletune0"));
    }
}

// With no paths in the settings the LFO, table and filter lists come out with the 7, 119 and 9
// entries of the built-in resources. The stretch tune list and the lists of tones and splits have
// no such substitute and become the single entry "/ERROR". This needs s_current to point to
// m_empty.
void TestPsItemStringTable::nameListsWithEmptySettings()
{
    const Key lfo = qMakePair(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL);
    table().assignLfoWaveList(lfo);
    QCOMPARE(table().getList(lfo).size(), 7);
    // The LFO list gets an explicit value list even though the values equal the positions, unlike
    // the table list below, which has none.
    QCOMPARE(table().getPsValueList(lfo), (Values{0, 1, 2, 3, 4, 5, 6}));
    const Key tbl = qMakePair(Tone, Id::Tone::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH);
    table().assignTableList(tbl);
    QCOMPARE(table().psValueToString(tbl, 118), QStringLiteral("ScaleTune_3vel_Ptune"));
    QVERIFY(!table().existPsValueList(tbl));
    // The same key is used three times in a row, so this also shows that a new name list replaces
    // the previous one: 119 entries, then 9, then 1.
    table().assignFilterTableList(tbl);
    QCOMPARE(table().getList(tbl).size(), 9);
    table().assignStretchTuneList(tbl);
    QCOMPARE(table().getList(tbl), QStringList{"/ERROR"});

    const Key split = qMakePair(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER);
    table().assignPsList(split, Split);
    QCOMPARE(table().getList(split), QStringList{"/ERROR"});
    // The error entry can be looked up like any other text and has position 0, so a caller has to
    // compare the text to notice that the list is not there.
    QCOMPARE(table().psValue(split, QStringLiteral("/ERROR")), 0u);
    QCOMPARE(table().getPresetPsList(Tone).m_names, QStringList{"/ERROR"});
    QCOMPARE(table().getPreset2PsList(Tone).m_names, QStringList{"/ERROR"});
    QCOMPARE(table().getWorkPsList(Tone).m_names, QStringList{"/ERROR"});
}

// Settings decide which files are read, and the paths go straight into m_values, so no ini file is
// involved. The store is local to the test; s_current is pointed at it for the assignments and
// moved back before it is destroyed.
void TestPsItemStringTable::nameListsFromSettings()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("melody.lst"), "Grand\nUpright\n");
    // The comment line must not count as an entry, or Rock would get value 1 instead of 0.
    writeFile(dir.filePath("drum.lst"), "# kits\nRock\n");
    writeFile(dir.filePath("lfo.lst"), "A\nB\n");
    Settings settings(QString(), false);
    settings.m_values.insert(Settings::generatePsDataKey(Melody, Settings::PsDataType::PresetList), dir.filePath("melody.lst"));
    settings.m_values.insert(Settings::generatePsDataKey(Drum, Settings::PsDataType::PresetList), dir.filePath("drum.lst"));
    settings.m_values.insert(QStringLiteral("LfoWaveListPath"), dir.filePath("lfo.lst"));
    Settings::s_current = &settings;
    const Key multi = qMakePair(Patch, 907u);
    table().assignMultiPsList(multi, {Melody, Drum});
    // The lists are joined in the order of the categories asked for, and a suffix names the
    // category. Numbering starts again with each file, so the values are 0, 1, 0: a value is not
    // unique in such a list, and only the suffix tells Grand from Rock.
    QCOMPARE(table().getList(multi), QStringList({"Grand.melody", "Upright.melody", "Rock.drum"}));
    QCOMPARE(table().getPsValueList(multi), (Values{0, 1, 0}));
    const Key lfo = qMakePair(Patch, 908u);
    table().assignLfoWaveList(lfo);
    QCOMPARE(table().getList(lfo), QStringList({"A", "B"}));
    // settings is destroyed at the end of this function, so s_current must stop pointing to it
    // first.
    Settings::s_current = &m_empty;
}

// The markers count only at the very start of a line, and "$group" needs a blank after it, so an
// indented "#" or "$group" is a name. Lines that are empty or hold only blanks are dropped, while
// blanks inside and after a name are kept.
void TestPsItemStringTable::dataListLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.lst");
    writeFile(path, "# comment\n"
                    " # not a comment\n"
                    "$group Tones\n"
                    "$group Next\n"
                    "$groupNoBlank\n"
                    " $group Indented\n"
                    "Name  with  blanks \n"
                    "   \n"
                    "\n"
                    "$group Tail\n");
    PsDataList list;
    list.load(path);
    QCOMPARE(list.m_names, QStringList({" # not a comment", "$groupNoBlank", " $group Indented", "Name  with  blanks "}));
    // A group stores the number of names read before it, which is the index of its first entry.
    // Tones and Next both follow one name, so both get 1. Tail follows all four names, so its
    // index 4 is one past the last entry.
    QCOMPARE(list.m_groups, (QList<QPair<int, QString>>{{1, "Tones"}, {1, "Next"}, {4, "Tail"}}));
    // Comments and groups are not part of m_names, so writing the names back would lose them. The
    // read-only flag guards against that.
    QVERIFY(list.m_readOnly);

    // A copy is writable and has no groups.
    const PsDataList copy(list);
    QCOMPARE(copy.m_names, list.m_names);
    QVERIFY(!copy.m_readOnly);
    QVERIFY(copy.m_groups.isEmpty());

    // A failed load keeps everything.
    bool thrown = false;
    // The error is thrown as a bare QFile::FileError value, not as an exception class, so a
    // handler for std::exception would not catch it. The flag is needed because a load that
    // returned normally would skip the handler and its check.
    try {
        list.load(dir.filePath("absent.lst"));
    } catch (QFile::FileError e) {
        thrown = true;
        QCOMPARE(e, QFile::ReadError);
    }
    QVERIFY(thrown);
    // The list was filled before the failing call, so these counts show that load does not clear
    // the old content before it knows the file can be read.
    QCOMPARE(list.m_names.size(), 4);
    QCOMPARE(list.m_groups.size(), 3);
    QVERIFY(list.m_readOnly);
}

// Covers save with its two refusals, silent for a read-only list and an exception for a path that
// cannot be written, and then appendNa.
void TestPsItemStringTable::dataListSaveAndPad()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.lst");
    writeFile(plain, "One\nTwo\n");
    PsDataList list;
    list.load(plain);
    QVERIFY(!list.m_readOnly);
    // The folder "sub" does not exist yet, so save has to create it.
    list.save(dir.filePath("sub/out.lst"));
    QFile out(dir.filePath("sub/out.lst"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("One\nTwo\n"));

    // A commented list saves nothing.
    const QString commented = dir.filePath("commented.lst");
    writeFile(commented, "#c\nA\n");
    PsDataList ro;
    ro.load(commented);
    writeFile(dir.filePath("target.lst"), "keep\n");
    // The refusal is silent, with no exception, so the test has to look at the target to see that
    // it still holds its old text. A caller that must know checks m_readOnly first.
    ro.save(dir.filePath("target.lst"));
    QFile target(dir.filePath("target.lst"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("keep\n"));

    // The names a save does not change keep their bytes, also those that
    // are not UTF-8 (Latin-1 "e acute"), so the list goes on naming the
    // files it named: as when Create renames another row and pads the list.
    const QString latin = dir.filePath("latin.lst");
    // Row 0 and row 3 end in a bare 0xE9, which is not valid UTF-8, and row 2 holds the same
    // letter as proper UTF-8. Rows 1 and 3 are changed below, rows 0 and 2 are not. Row 0 also
    // ends in CR LF, and its CR is not part of the name.
    writeFile(latin, "Caf\xe9\r\nOld\nCaf\xc3\xa9\nTh\xe9\n");
    PsDataList named;
    named.load(latin);
    QCOMPARE(named.m_names.at(2), QStringLiteral("Caf\u00e9"));
    named.m_names[1] = QStringLiteral("New");
    // This row has undecodable bytes on record, so it shows that a changed name wins over the
    // bytes kept for the old one.
    named.m_names[3] = QStringLiteral("Tea");
    named.appendNa(5);
    // Saving goes through a copy on purpose: the copy has to carry the original bytes along with
    // the names, or row 0 would be written from its decoded text.
    PsDataList(named).save(latin);
    QFile kept(latin);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The untouched 0xE9 comes back byte for byte, while line ends are written as a single LF, so
    // the CR of row 0 is gone. Padding four names to a multiple of five adds one "//NA".
    QCOMPARE(kept.readAll(), QByteArray("Caf\xe9\nNew\nCaf\xc3\xa9\nTea\n//NA\n"));
    // Guard: a UTF-16 list behind its byte order mark reads as text.
    const QString wide = dir.filePath("wide.lst");
    // The literal is in two pieces because "A" is a hex digit and would otherwise join the \xfe
    // escape. The size 12, two bytes of mark and five units of two bytes, is given because the
    // text contains zero bytes.
    writeFile(wide, QByteArray("\xff\xfe" "A\0\r\0\n\0B\0\n\0", 12));
    PsDataList widened;
    widened.load(wide);
    QCOMPARE(widened.m_names, QStringList({"A", "B"}));
    QVERIFY(!widened.m_readOnly);

    bool thrown = false;
    try {
        list.save(dir.path()); // a folder: cannot be written
    } catch (QFile::FileError e) {
        thrown = true;
        QCOMPARE(e, QFile::WriteError);
    }
    QVERIFY(thrown);

    PsDataList pad;
    pad.m_names = QStringList{"a"};
    // appendNa fills up to the next multiple of its argument: one name becomes three, three stay
    // three, and five become six. Calling it again on a full list adds nothing.
    pad.appendNa(3);
    QCOMPARE(pad.m_names, QStringList({"a", "//NA", "//NA"}));
    pad.appendNa(3);
    QCOMPARE(pad.m_names.size(), 3);
    pad.m_names = QStringList{"1", "2", "3", "4", "5"};
    pad.appendNa(3);
    QCOMPARE(pad.m_names.size(), 6);
    QCOMPARE(pad.m_names.last(), QStringLiteral("//NA"));
}

// A list of another program, UTF-16 or UTF-32 behind its byte order mark,
// reads as the text it is, CR LF line ends and all. A line that is not
// text as written stays a row (every later row keeps its place), read as
// far as it decodes: a Latin-1 letter, and the last line of a UTF-16 or
// UTF-32 list cut short inside a code unit, whose name gets U+FFFD for
// what was cut off instead of passing for a shorter name.
void TestPsItemStringTable::dataListEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    // Writes the byte order mark in front, which is how load can tell these encodings from UTF-8.
    // The temporary result of encode is turned into a QByteArray before it leaves the lambda.
    const auto encoded = [](QStringConverter::Encoding encoding, const QString &text) {
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encode(text));
    };
    // Guards: whole files, and a Latin-1 letter in a UTF-8 list.
    QTest::newRow("UTF-16 BE, CR LF") << encoded(QStringConverter::Utf16BE, QStringLiteral("A\r\nB\r\n"))
                                      << QStringList{"A", "B"};
    QTest::newRow("UTF-32 LE, no final line end") << encoded(QStringConverter::Utf32LE, QStringLiteral("A\nCaf\u00e9"))
                                                  << QStringList{"A", QStringLiteral("Caf\u00e9")};
    // In UTF-8 0xE9 opens a three-byte sequence, and the line feed after it cannot continue one.
    // It is read as a single U+FFFD and the line end stays intact.
    QTest::newRow("UTF-8, a Latin-1 letter") << QByteArray("A\nCaf\xe9\n")
                                             << QStringList{"A", QStringLiteral("Caf\uFFFD")};
    // There is no final line end, so the missing byte belongs to C, the last letter. Half a unit
    // is left of it, and this becomes U+FFFD instead of vanishing and leaving "B".
    QTest::newRow("UTF-16 LE, cut short by a byte")
        << encoded(QStringConverter::Utf16LE, QStringLiteral("A\nBC")).chopped(1)
        << QStringList{"A", QStringLiteral("B\uFFFD")};
    // A UTF-32 unit has four bytes, so cuts of one to three bytes leave part of C behind. A cut of
    // four would remove it whole and leave a valid list ending in "B", which cannot be recognised
    // as cut.
    for (int cut = 1; cut <= 3; ++cut) {
        QTest::addRow("UTF-32 LE, cut short by %d byte%s", cut, cut > 1 ? "s" : "")
            << encoded(QStringConverter::Utf32LE, QStringLiteral("A\nBC")).chopped(cut)
            << QStringList{"A", QStringLiteral("B\uFFFD")};
    }
}

void TestPsItemStringTable::dataListEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.lst");
    writeFile(path, bytes);
    PsDataList list;
    list.load(path);
    QCOMPARE(list.m_names, names);
    // Bytes that do not decode leave the list writable, unlike a comment line.
    QVERIFY(!list.m_readOnly);
}

// Without an existing file, and with false as second argument, the store stays in memory: it has
// no path, gets no defaults and leaves nothing on disk.
void TestPsItemStringTable::settingsWithoutFiles()
{
    Settings s(QStringLiteral("/nonexistent/editor.ini"), false);
    QVERIFY(s.mainIniPath().isEmpty());
    QVERIFY(!s.value(QStringLiteral("LfoWaveListPath")).isValid());
    QVERIFY(s.text(Settings::generatePsDataKey(Tone, Settings::PsDataType::PresetNumber)).isEmpty());
    // Reading a missing key inserts it with an invalid value, so value() changes the store, and
    // contains() no longer tells whether the key was ever set.
    QVERIFY(s.m_values.contains(QStringLiteral("LfoWaveListPath"))); // added, empty
    // Having no file to write to counts as success, so a false result is left for a write that
    // went wrong.
    QVERIFY(s.save());
    QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/editor.ini")));
}

// An existing path is used as the main file, with the user file beside it. What the files contain
// wins over the defaults, and keys they lack are filled in: Custom.lst survives, while the Melody
// work list gets its default.
void TestPsItemStringTable::settingsWithFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("editor.ini");
    writeFile(path, "[General]\nTone_PresetList=Custom.lst\n");
    {
        // The inner scope matters: QSettings writes its changes at the latest when it is
        // destroyed, and the file must be complete before Settings reads it below.
        QSettings user(dir.filePath("editor.user.ini"), QSettings::IniFormat);
        user.setValue(QStringLiteral("MidiInDevice"), QStringLiteral("MORVE USB-MIDI"));
    }
    Settings s(path, true);
    QCOMPARE(s.mainIniPath(), path);
    QCOMPARE(s.userIniPath(), dir.filePath("editor.user.ini"));
    QCOMPARE(s.text(QStringLiteral("MidiInDevice")), QStringLiteral("MORVE USB-MIDI"));
    QCOMPARE(s.text(QStringLiteral("SourceOutputPath")), QStringLiteral("Source"));
    QCOMPARE(s.text(Settings::generatePsDataKey(Tone, Settings::PsDataType::PresetList)), QStringLiteral("Custom.lst"));
    QCOMPARE(s.text(Settings::generatePsDataKey(Melody, Settings::PsDataType::WorkList)), QStringLiteral("List/WorkMelody.lst"));
    QCOMPARE(s.value(Settings::generatePsDataKey(Tone, Settings::PsDataType::PresetNumber)).toInt(), 370);
    QCOMPARE(s.value(Settings::generatePsDataKey(Tone, Settings::PsDataType::GenerateSource)).toBool(), true);
    QVERIFY(s.text(QStringLiteral("LfoWaveListPath")).endsWith(QLatin1String("lfowave.lst")));

    // Construction wrote both files back with every key.
    QSettings main(path, QSettings::IniFormat);
    QSettings user(dir.filePath("editor.user.ini"), QSettings::IniFormat);
    QCOMPARE(main.value(Settings::generatePsDataKey(Patch, Settings::PsDataType::Directory)).toString(), QStringLiteral("Data"));
    // The keys are divided between the two files: the data folder goes to the main file, and
    // window geometry and the paths of the table lists go to the user file. A key written to both
    // could end up with two different values.
    QVERIFY(!main.contains(Settings::generatePsDataKey(Patch, Settings::PsDataType::WindowGeometry)));
    QVERIFY(user.contains(Settings::generatePsDataKey(Resonator, Settings::PsDataType::WindowGeometry)));
    QVERIFY(user.contains(QStringLiteral("FilterTableListPath")));
    QVERIFY(!user.contains(QStringLiteral("PlsListPath")));
    QCOMPARE(user.value(QStringLiteral("ToneSyncPart")).toInt(), 0);
}

void TestPsItemStringTable::settingsInTheUserConfigFolder()
{
    // A path that does not exist: the ini files are the program's own, in
    // the user's configuration folder (the program's folder is read-only
    // once installed), and construction writes them with every key at its
    // default.
    QStandardPaths::setTestModeEnabled(true);
    const QDir configDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString base = QFileInfo(QCoreApplication::arguments().first()).baseName();
    const QString mainPath = configDir.filePath(base + QStringLiteral(".ini"));
    const QString userPath = configDir.filePath(base + QStringLiteral(".user.ini"));
    // Files left by an earlier, interrupted run would make the existence checks below pass and
    // hide defaults that are no longer written.
    QFile::remove(mainPath);
    QFile::remove(userPath);
    {
        QTemporaryDir dir;
        // The folder "absent" is missing as well, so neither file could be created beside the
        // given path.
        Settings s(dir.filePath(QStringLiteral("absent/editor.ini")), true);
        QCOMPARE(s.mainIniPath(), mainPath);
        QCOMPARE(s.userIniPath(), userPath);
    }
    QVERIFY(QFile::exists(mainPath));
    QVERIFY(QFile::exists(userPath));
    QVERIFY(!QFile::exists(appDir.filePath(base + QStringLiteral(".ini"))));
    {
        QSettings main(mainPath, QSettings::IniFormat);
        QSettings user(userPath, QSettings::IniFormat);
        QCOMPARE(main.value(QStringLiteral("Melody_Directory")).toString(), QStringLiteral("Data"));
        QCOMPARE(main.value(QStringLiteral("Melody_PresetList")).toString(), QStringLiteral("List/PresetMelody.lst"));
        QCOMPARE(main.value(QStringLiteral("Tone_PresetNumber")).toInt(), 370);
        QCOMPARE(user.value(QStringLiteral("SourceOutputPath")).toString(), QStringLiteral("Source"));
        QVERIFY(user.value(QStringLiteral("TableListPath")).toString().endsWith(QLatin1String("table.lst")));
        QCOMPARE(user.value(QStringLiteral("Spec_ConstPresetData")).toBool(), true);
        QCOMPARE(user.value(QStringLiteral("Spec_WindowGeometry")).toRect(), QRect(-1, -1, -1, -1));
        // 28 categories with seven keys each make 196 entries in the main file; the user file has
        // 12 single keys and three per category, 96 in all. A new setting or category changes
        // these totals.
        QCOMPARE(main.allKeys().size(), 28 * 7);
        QCOMPARE(user.allKeys().size(), 12 + 28 * 3);
    }
    QVERIFY(QFile::remove(mainPath));
    QVERIFY(QFile::remove(userPath));

    // The user file of a given path takes the name up to its first dot.
    QTemporaryDir dir;
    const QString dotted = dir.filePath(QStringLiteral("editor.v2.ini"));
    writeFile(dotted, "");
    Settings s(dotted, true);
    // Both editor.ini and editor.v2.ini lead to this name, so main files that differ only after
    // the first dot share one user file when they lie in the same folder.
    QCOMPARE(s.userIniPath(), dir.filePath(QStringLiteral("editor.user.ini")));
}

// Each file is replaced only by its whole text: with one page free the user
// file (about 3 KB) is written and the main file (about 6 KB), which Qt would
// cut to that page while reporting it saved, keeps its earlier text, and the
// save says so.
void TestPsItemStringTable::settingsOnANearlyFullDisk()
{
    const int room = 4096;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("editor.ini"));
    writeFile(path, "");
    Settings s(path, true);
    const auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray mainBefore = bytes(s.mainIniPath());
    // These two sizes are the condition of the test: the main file must not fit under the limit
    // and the user file must. If defaults are added or shortened so far that this changes, room
    // has to be adjusted.
    QVERIFY(mainBefore.size() > room);
    QVERIFY(bytes(s.userIniPath()).size() < room);
    // One changed key belongs to the main file and the other to the user file, so both have new
    // text to write and their fates can be told apart.
    s.m_values.insert(Settings::generatePsDataKey(Tone, Settings::PsDataType::Directory), QStringLiteral("Elsewhere"));
    s.m_values.insert(QStringLiteral("MidiInDevice"), QStringLiteral("Other port"));
    // The message has to be announced before save prints it. The test also fails if the warning
    // does not appear, so this checks the report as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("editor\\.ini was not written")));
    bool saved = true;
    {
        // The limit is bound to this block, so it covers the save and not the reads and
        // comparisons after it. isSet() is checked first because without a limit the save would
        // simply succeed.
        const kov::test::FileSizeLimit disk{rlim_t(room)};
        QVERIFY(disk.isSet());
        saved = s.save();
    }
    QVERIFY(!saved);
    QCOMPARE(bytes(s.mainIniPath()), mainBefore);
    const QSettings user(s.userIniPath(), QSettings::IniFormat);
    QCOMPARE(user.value(QStringLiteral("MidiInDevice")).toString(), QStringLiteral("Other port"));
    // All 96 keys are present, so the user file was replaced as a whole and not cut.
    QCOMPARE(user.allKeys().size(), 12 + 28 * 3);
}

void TestPsItemStringTable::initializeReplacesItsStore()
{
    // Each initialize() frees the store the last one made (the leak checker
    // of the sanitizer build sees any that is lost).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("editor.ini"));
    writeFile(path, "");
    // s_current still points to m_empty at this moment. That store is a member of the test object,
    // so initialize() must not free it; it may free only what it made itself.
    Settings::initialize(path);
    QVERIFY(Settings::s_current);
    QCOMPARE(Settings::s_current->mainIniPath(), path);
    const QString other = dir.filePath(QStringLiteral("other.ini"));
    writeFile(other, "");
    Settings::initialize(other);
    QCOMPARE(Settings::s_current->mainIniPath(), other);
    // No later slot reads s_current: psDataKeys calls a static function that needs no store. A
    // test added after this one has to set the pointer again.
    Settings::s_current = nullptr;
}

// A key is the category name, an underscore and the name of the kind. The kinds run from 0,
// Directory, to 9, WindowGeometry; numbers on either side, such as -1 and 10, give the bare prefix
// instead of reading outside the names.
void TestPsItemStringTable::psDataKeys_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("preset2 number") << int(LayerTone) << 6 << "LayerTone_Preset2Number";
    QTest::newRow("kind 10") << int(LayerTone) << 10 << "LayerTone_";
    QTest::newRow("negative kind") << int(Tone) << -1 << "Tone_";
    QTest::newRow("directory") << int(Spec) << 0 << "Spec_Directory";
    QTest::newRow("geometry") << int(Resonator) << 9 << "Resonator_WindowGeometry";
}

void TestPsItemStringTable::psDataKeys()
{
    QFETCH(int, category);
    QFETCH(int, kind);
    QFETCH(QString, key);
    QCOMPARE(Settings::generatePsDataKey(Category(category), kind), key);
}

// The QCoreApplication made here is also what settingsInTheUserConfigFolder asks for the program's
// folder and arguments.
QTEST_GUILESS_MAIN(TestPsItemStringTable)
#include "tst_psitemstringtable.moc"
