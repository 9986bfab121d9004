/*
 * Checks the dictionary that translates between category numbers and names, parameter ids and
 * names, and serial numbers and memory areas. Most lookups are tested in both directions, along
 * with the neutral answer for input that matches nothing: category 49, an empty string or list,
 * the shared empty record, memory type 4, or an empty optional. The lookup tables belong to
 * PsUtility and outlive a single test, so some tests first make many failing lookups and then
 * check that valid answers are unchanged. Returned records are compared by address where callers
 * share one object.
 */
#include "dm/source/ps/PsUtility.h"

#include <QSet>
#include <QTest>

using namespace kov::dman::sysex::PS;

// Makes the enum usable in a QVariant, and must stand at global scope, outside any namespace. The
// data columns below carry plain ints instead, which the tests cast back.
Q_DECLARE_METATYPE(kov::dman::sysex::PS::Category)
Q_DECLARE_METATYPE(kov::dman::sysex::PS::MemType)

namespace {

// Ascending order matters here: categoryList is compared with it position by position, and
// namedIdCounts_data pairs its figures with it by index.
const int kCategoryNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19,
                                20, 21, 22, 33, 34, 35, 36, 40, 42, 48};

// Casts without checking, so the tests can also ask for numbers that are no category.
Category cat(int n) { return static_cast<Category>(n); }

} // namespace

// Each slot ending in _data fills the table for the slot of the same name; the others carry their
// cases in the body.
class TestPsDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stringToCategory_data();
    void stringToCategory();
    void categoryKeysAreExactlyTheCategories();
    void memTypeToString_data();
    void memTypeToString();
    void bitPlaceCsvPath_data();
    void bitPlaceCsvPath();

    void categoryRecordsFollowTheNumberingRule();
    void categoryRecord_data();
    void categoryRecord();
    void emptyRecordForNonCategories();
    void categoryList();
    void serialNumberToAreaInfo_data();
    void serialNumberToAreaInfo();

    void idNamesRoundTrip();
    void namedIdCounts_data();
    void namedIdCounts();
    void idLookups_data();
    void idLookups();
    void findIdTellsNotFoundFromZero();
    void declarationOrder();
    void neutralResultsForNonCategories();
};

void TestPsDictionary::stringToCategory_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");
    // Upper, mixed and lower case all lead to the same category, since letter case does not count
    // for category names. Parameter names are stricter, as idNamesRoundTrip shows.
    QTest::newRow("upper") << "LAYERTONE" << 9;
    QTest::newRow("display name") << "LayerTone" << 9;
    QTest::newRow("lower") << "layertone" << 9;
    QTest::newRow("ExtTbl") << "ExtTbl" << 20;
    QTest::newRow("TONESTRETCHTUNE") << "TONESTRETCHTUNE" << 22;
    QTest::newRow("LcdController") << "LcdController" << 40;
    QTest::newRow("SYSTEM") << "SYSTEM" << 0;
    QTest::newRow("RESONATOR") << "RESONATOR" << 48;
    QTest::newRow("Spec") << "Spec" << 42;
    // From here on nothing matches and the answer is 49. Blanks are not trimmed, and a longer word
    // does not match the key it begins with.
    QTest::newRow("empty") << "" << 49;
    QTest::newRow("leading blank") << " TONE" << 49;
    QTest::newRow("trailing blank") << "TONE " << 49;
    QTest::newRow("letter added") << "TONES" << 49;
    QTest::newRow("words apart") << "Lcd Controller" << 49;
}

void TestPsDictionary::stringToCategory()
{
    QFETCH(QString, key);
    QFETCH(int, expected);
    // Compared as ints, so a failure prints the category number.
    QCOMPARE(int(PsUtility::stringToCategory(key)), expected);
}

void TestPsDictionary::categoryKeysAreExactlyTheCategories()
{
    // Every category's display name parses back to it, and misses before
    // never add keys to the table.
    for (int i = 0; i < 50; ++i)
        PsUtility::stringToCategory(QStringLiteral("NOPE%1").arg(i));
    QSet<int> found;
    for (int n : kCategoryNumbers) {
        const QString name = PsUtility::categoryInfo(cat(n)).name;
        QCOMPARE(int(PsUtility::stringToCategory(name.toUpper())), n);
        found.insert(n);
    }
    // A set keeps each number once, so a size of 28 also shows that the list of numbers has no
    // duplicates.
    QCOMPARE(found.size(), 28);
}

void TestPsDictionary::memTypeToString_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "Preset";
    QTest::newRow("1") << 1 << "User";
    QTest::newRow("2") << 2 << "Preset2";
    QTest::newRow("3") << 3 << "Work";
    // Any number outside 0 to 3 gives this fixed text, whether it is the next one up, far above or
    // negative.
    QTest::newRow("4") << 4 << "##ERROR##";
    QTest::newRow("200") << 200 << "##ERROR##";
    QTest::newRow("-1") << -1 << "##ERROR##";
}

void TestPsDictionary::memTypeToString()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(PsUtility::memTypeToString(static_cast<MemType>(type)), expected);
}

void TestPsDictionary::bitPlaceCsvPath_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("expected");
    // The path is the display name in lower case between :/bitplace/ and .csv, where :/ marks a Qt
    // resource. Only the string is checked; no file is opened.
    QTest::newRow("System") << 0 << ":/bitplace/system.csv";
    QTest::newRow("LMPiano") << 7 << ":/bitplace/lmpiano.csv";
    QTest::newRow("ToneStretchTune") << 22 << ":/bitplace/tonestretchtune.csv";
    QTest::newRow("SMF") << 33 << ":/bitplace/smf.csv";
    QTest::newRow("LcdController") << 40 << ":/bitplace/lcdcontroller.csv";
    QTest::newRow("Resonator") << 48 << ":/bitplace/resonator.csv";
    // Numbers without a category give an empty string instead of a path built from an empty name.
    QTest::newRow("gap 10") << 10 << "";
    QTest::newRow("gap 41") << 41 << "";
    QTest::newRow("none 49") << 49 << "";
    QTest::newRow("1000") << 1000 << "";
    QTest::newRow("negative") << -3 << "";
}

void TestPsDictionary::bitPlaceCsvPath()
{
    QFETCH(int, category);
    QFETCH(QString, expected);
    QCOMPARE(PsUtility::bitPlaceCsvPath(cat(category)), expected);
}

void TestPsDictionary::categoryRecordsFollowTheNumberingRule()
{
    for (int n : kCategoryNumbers) {
        const PsCategoryInfo &info = PsUtility::categoryInfo(cat(n));
        QVERIFY2(info.isValid(), qPrintable(QString::number(n)));
        QCOMPARE(int(info.category), n);
        // The record points at row 0 of the same table that PsGetParameterAttrib reads, not at a
        // copy.
        QVERIFY(info.attribTable == &PsGetParameterAttrib(cat(n), 0));
        int next = 0;
        // The order of this list is the rule under test: serial numbers run through preset, user,
        // preset2 and work without a gap.
        for (const PsAreaRange *r : {&info.preset, &info.user, &info.preset2, &info.work}) {
            // Patch has counts 0, 100, 101 and 1, so user covers 0 to 99, preset2 100 to 200, and
            // work is 201 alone.
            QCOMPARE(r->first, next);
            if (r->count > 0) {
                QCOMPARE(r->last, r->first + r->count - 1);
                next += r->count;
            } else {
                // An empty area looks like an area of one item if only first and last are read. In
                // Setup, user and work both have first and last 1, but user has count 0, so the
                // count must be checked.
                QCOMPARE(r->last, r->first);
            }
        }
        QVERIFY(next > 0);
        // For Tone the sum is 370 + 350 + 160 + 16 = 896, which makes 895 the last serial number.
        QCOMPARE(info.all.count, next);
        QCOMPARE(info.all.first, 0);
        QCOMPARE(info.all.last, next - 1);
    }
}

void TestPsDictionary::categoryRecord_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("counts"); // preset, user, preset2, work
    QTest::newRow("Tone") << 3 << "Tone" << QList<int>{370, 350, 160, 16};
    QTest::newRow("Setup") << 1 << "Setup" << QList<int>{1, 0, 0, 1};
    QTest::newRow("Patch") << 2 << "Patch" << QList<int>{0, 100, 101, 1};
    QTest::newRow("LayerTone") << 9 << "LayerTone" << QList<int>{50, 150, 150, 2};
    QTest::newRow("WaveData") << 15 << "WaveData" << QList<int>{2120, 0, 0, 0};
    QTest::newRow("Table") << 21 << "Table" << QList<int>{4, 0, 0, 4};
    QTest::newRow("PhraseDir") << 35 << "PhraseDir" << QList<int>{0, 1000, 0, 0};
    QTest::newRow("Spec") << 42 << "Spec" << QList<int>{0, 0, 1, 1};
    QTest::newRow("Resonator") << 48 << "Resonator" << QList<int>{1, 0, 0, 1};
}

void TestPsDictionary::categoryRecord()
{
    QFETCH(int, category);
    QFETCH(QString, name);
    QFETCH(QList<int>, counts);
    const PsCategoryInfo &info = PsUtility::categoryInfo(cat(category));
    QCOMPARE(info.name, name);
    QCOMPARE(info.preset.count, counts[0]);
    QCOMPARE(info.user.count, counts[1]);
    QCOMPARE(info.preset2.count, counts[2]);
    QCOMPARE(info.work.count, counts[3]);
    // A second call must return the very same object, so a reference to a record does not depend
    // on which call produced it.
    QVERIFY(&PsUtility::categoryInfo(cat(category)) == &info);
}

void TestPsDictionary::emptyRecordForNonCategories()
{
    // Any number without a category will do here; the loop then expects this same object for all
    // the others.
    const PsCategoryInfo &empty = PsUtility::categoryInfo(cat(10));
    for (int n : {10, 11, 23, 41, 47, 49, 500, -1}) {
        const PsCategoryInfo &info = PsUtility::categoryInfo(cat(n));
        QVERIFY(&info == &empty);
        QVERIFY(!info.isValid());
        QVERIFY(info.name.isEmpty());
        // The empty record carries number 0, which is also System's, so isValid has to be asked
        // and not the category field.
        QCOMPARE(int(info.category), 0);
        QCOMPARE(info.all.count, 0);
        QCOMPARE(info.work.last, 0);
        QVERIFY(info.attribTable == nullptr);
        // Reading a row through the empty record gives the default row
        // instead of dereferencing the null table.
        QCOMPARE(info.attrib(0).elementCount, quint16(0));
        // Comparing addresses shows that this is the shared default row and not another row with
        // equal fields.
        QVERIFY(&info.attrib(0) == &PsGetParameterAttrib(cat(49), 0));
    }
}

void TestPsDictionary::categoryList()
{
    // The list holds its own copies of the records, so the loop compares fields and not record
    // addresses. The table pointers in those copies still lead to the same tables.
    const QList<PsCategoryInfo> list = PsUtility::categoryList();
    QCOMPARE(list.size(), 28);
    QCOMPARE(list.first().name, QStringLiteral("System"));
    QCOMPARE(list.last().name, QStringLiteral("Resonator"));
    for (int k = 0; k < 28; ++k) {
        const PsCategoryInfo &info = PsUtility::categoryInfo(cat(kCategoryNumbers[k]));
        QCOMPARE(int(list[k].category), kCategoryNumbers[k]);
        QCOMPARE(list[k].name, info.name);
        QCOMPARE(list[k].all.count, info.all.count);
        QVERIFY(list[k].attribTable == info.attribTable);
    }
}

void TestPsDictionary::serialNumberToAreaInfo_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("memType");
    QTest::addColumn<int>("index");
    // Patch has no preset items, so serial 0 already falls in user, which is memory type 1.
    QTest::newRow("Patch 0: empty Preset passed over") << 2 << 0 << 1 << 0;
    QTest::newRow("Patch 99") << 2 << 99 << 1 << 99;
    QTest::newRow("Patch 100") << 2 << 100 << 2 << 0;
    QTest::newRow("Patch 201") << 2 << 201 << 3 << 0;
    // One past the end gives type 4 with index 0. As 0 is also a valid index, the type tells
    // whether the lookup succeeded.
    QTest::newRow("Patch 202") << 2 << 202 << 4 << 0;
    QTest::newRow("Patch -1") << 2 << -1 << 4 << 0;
    QTest::newRow("Setup 0") << 1 << 0 << 0 << 0;
    // Preset holds one item, and user and preset2 are empty, so serial 1 goes straight to the
    // first work item.
    QTest::newRow("Setup 1") << 1 << 1 << 3 << 0;
    QTest::newRow("Piano 11") << 4 << 11 << 0 << 11;
    QTest::newRow("Piano 12") << 4 << 12 << 4 << 0;
    QTest::newRow("Tone 369") << 3 << 369 << 0 << 369;
    QTest::newRow("Tone 370") << 3 << 370 << 1 << 0;
    // The areas before work hold 370 + 350 + 160 = 880 items, and 895 - 880 = 15.
    QTest::newRow("Tone 895") << 3 << 895 << 3 << 15;
    QTest::newRow("Spec 0") << 42 << 0 << 2 << 0;
    QTest::newRow("System 0") << 0 << 0 << 3 << 0;
    QTest::newRow("no category") << 10 << 0 << 4 << 0;
    QTest::newRow("none 49") << 49 << 5 << 4 << 0;
}

void TestPsDictionary::serialNumberToAreaInfo()
{
    QFETCH(int, category);
    QFETCH(int, serial);
    QFETCH(int, memType);
    QFETCH(int, index);
    const PsAreaInfo info = PsUtility::serialNumberToAreaInfo(cat(category), serial);
    QCOMPARE(int(info.memType), memType);
    QCOMPARE(info.index, index);
}

void TestPsDictionary::idNamesRoundTrip()
{
    int named = 0;
    for (int n : kCategoryNumbers) {
        // Every parameter name starts with its category's display name in upper case and an
        // underscore, such as LAYERTONE_.
        const QString prefix = PsUtility::categoryInfo(cat(n)).name.toUpper() + QLatin1Char('_');
        const quint32 rows = parameterAttribRowCount(cat(n));
        const QList<unsigned int> valid = PsUtility::validIdList(cat(n));
        QSet<unsigned int> validSet(valid.begin(), valid.end());
        // Equal sizes mean that the list names no id twice.
        QCOMPARE(validSet.size(), valid.size());
        // Runs two ids past the table, so that ids beyond its end are also shown to have no name
        // and to be missing from the valid list.
        for (unsigned int id = 0; id < rows + 2; ++id) {
            const QString name = PsUtility::idToString(cat(n), id);
            QCOMPARE(!name.isEmpty(), validSet.contains(id));
            if (name.isEmpty())
                continue;
            ++named;
            QVERIFY2(name.startsWith(prefix), qPrintable(name));
            QVERIFY(name.size() <= 65);
            QCOMPARE(PsUtility::stringToId(cat(n), name), id);
            // stringToId returns a bare number, while findId wraps it in an optional; both must
            // lead back to the id that gave the name.
            QCOMPARE(PsUtility::findId(cat(n), name), std::optional<unsigned int>(id));
            // Exact match only: letter case counts, nothing is trimmed.
            QVERIFY(!PsUtility::findId(cat(n), name.toLower()).has_value());
            QVERIFY(!PsUtility::findId(cat(n), name + QLatin1Char(' ')).has_value());
        }
    }
    // The same total as the named rows in tst_psattrib.cpp.
    QCOMPARE(named, 1124);
}

void TestPsDictionary::namedIdCounts_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("named");
    // Paired by position with kCategoryNumbers, so an entry added to one needs its partner in the
    // other. Each figure is the row count less the placeholders: for Patch, 605 - 221 = 384.
    const int counts[] = {128, 16, 384, 103, 30, 28, 49, 34, 33, 66, 49, 31, 21, 2,
                          4, 28, 2, 1, 1, 1, 1, 3, 3, 3, 3, 2, 77, 21};
    for (int k = 0; k < 28; ++k)
        QTest::newRow(qPrintable(QString::number(kCategoryNumbers[k]))) << kCategoryNumbers[k] << counts[k];
}

void TestPsDictionary::namedIdCounts()
{
    QFETCH(int, category);
    QFETCH(int, named);
    QCOMPARE(PsUtility::validIdList(cat(category)).size(), named);
}

void TestPsDictionary::idLookups_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("name"); // empty: the id names nothing
    QTest::newRow("Tone 0") << 3 << 0u << "TONE_TONE_NAME";
    QTest::newRow("Tone 102") << 3 << 102u << "TONE_TONE_ADDITIONAL_RESERVED_4";
    // Tone has 103 rows, so 103 is the first id past the end. Setup 0, next, is a row that exists
    // but has no name; both give an empty string.
    QTest::newRow("Tone 103") << 3 << 103u << "";
    QTest::newRow("Setup 0") << 1 << 0u << "";
    QTest::newRow("Setup 15") << 1 << 15u << "";
    QTest::newRow("Setup 16") << 1 << 16u << "SETUP_MIXER_MASTER_ATTENUATE";
    QTest::newRow("Setup 31") << 1 << 31u << "SETUP_MIDI_MIDI_DEVICE_ID";
    QTest::newRow("Patch 0") << 2 << 0u << "PATCH_MASTER_FINE_TUNE";
    QTest::newRow("Patch 12") << 2 << 12u << "";
    QTest::newRow("Patch 314") << 2 << 314u << "";
    QTest::newRow("Patch 333") << 2 << 333u << "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_RESERVED_1";
    // The Patch copies of the Tone, LayerTone and Drum names start here at 334 and end at 551,
    // which is 503 + 48.
    QTest::newRow("Patch 334") << 2 << 334u << "PATCH_TONE_NAME";
    QTest::newRow("Patch 551") << 2 << 551u << "PATCH_DRUM_LFO_LFO_AMP_AFTER_DEPTH";
    QTest::newRow("Patch 552") << 2 << 552u << "";
    // Named ids resume at 600 after unnamed rows, so an empty name does not mean that the table
    // has ended.
    QTest::newRow("Patch 600") << 2 << 600u << "PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME";
    QTest::newRow("Patch 604") << 2 << 604u << "PATCH_ETC_ADDITIONAL_RESERVED_2";
    QTest::newRow("Patch 605") << 2 << 605u << "";
    QTest::newRow("Drum 48") << 6 << 48u << "DRUM_DRUM_LFO_LFO_AMP_AFTER_DEPTH";
    QTest::newRow("Drum 49") << 6 << 49u << "";
    // The name is the lookup key, so this spelling must stay letter for letter;
    // findIdTellsNotFoundFromZero expects the other spelling to find nothing.
    QTest::newRow("LayerTone 3 (spelling kept)") << 9 << 3u << "LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF";
    QTest::newRow("Piano 0") << 4 << 0u << "PIANO_PIANO_LAYER_ENABLE";
    QTest::newRow("Piano 29") << 4 << 29u << "PIANO_LFO_LFO_AMP_AFTER_DEPTH";
    QTest::newRow("Melody 27") << 5 << 27u << "MELODY_LFO_LFO_AMP_AFTER_DEPTH";
    QTest::newRow("LMPiano 0") << 7 << 0u << "LMPIANO_TUNE_TBL1";
    QTest::newRow("LMMelody 32") << 8 << 32u << "LMMELODY_LFO_LFO_AMP_AFTER_DEPTH";
    QTest::newRow("Inst 30") << 13 << 30u << "INST_TVA_ENV_STEP_RATE_LEVEL_RATE";
    QTest::newRow("WaveParam 20") << 14 << 20u << "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER";
    QTest::newRow("WaveData 1") << 15 << 1u << "WAVEDATA_INFO_SIZE";
    QTest::newRow("WaveData 2") << 15 << 2u << "";
    QTest::newRow("Resonator 20") << 48 << 20u << "RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE";
    QTest::newRow("Resonator 21") << 48 << 21u << "";
    QTest::newRow("Spec 58") << 42 << 58u << "SPEC_INIT_BY_WAVE";
    QTest::newRow("Spec 59") << 42 << 59u << "";
    // 59 and 63 are rows inside the table without a name, between the named ids 58 and 64.
    QTest::newRow("Spec 63") << 42 << 63u << "";
    QTest::newRow("Spec 64") << 42 << 64u << "SPEC_TOUCH_CURVE";
    QTest::newRow("Spec 72") << 42 << 72u << "SPEC_ADDITIONAL_MIDI_RX_FLAG";
    QTest::newRow("Spec 81") << 42 << 81u << "SPEC_ADDITIONAL_RESERVED_4";
    QTest::newRow("Dsp 4") << 16 << 4u << "";
    QTest::newRow("Keyscanner 28") << 17 << 28u << "";
    QTest::newRow("StretchTune 1") << 19 << 1u << "";
    QTest::newRow("LcdController 2") << 40 << 2u << "";
    QTest::newRow("System huge id") << 0 << 0xFFFFFFFFu << "";
}

void TestPsDictionary::idLookups()
{
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(QString, name);
    QCOMPARE(PsUtility::idToString(cat(category), id), name);
    // An empty name is not looked up in reverse: stringToId answers 0 for a name it does not know,
    // which would not match ids such as 103.
    if (!name.isEmpty())
        QCOMPARE(PsUtility::stringToId(cat(category), name), id);
}

void TestPsDictionary::findIdTellsNotFoundFromZero()
{
    // Names belong to one category.
    QCOMPARE(PsUtility::stringToId(Tone, QStringLiteral("PATCH_TONE_NAME")), 0u);
    // The call above returned 0, which is also the id of TONE_TONE_NAME; only the empty optional
    // shows that nothing was found.
    QVERIFY(!PsUtility::findId(Tone, QStringLiteral("PATCH_TONE_NAME")).has_value());
    QCOMPARE(PsUtility::stringToId(Patch, QStringLiteral("PATCH_TONE_NAME")), 334u);
    // A lower-case name and a misspelling name nothing.
    QVERIFY(!PsUtility::findId(Tone, QStringLiteral("tone_tone_name")).has_value());
    QVERIFY(!PsUtility::findId(LayerTone, QStringLiteral("LAYERTONE_LAYERTONE_OSC_PRONUNCIATION_KEYOFF")).has_value());
    // Id 0 is found as such.
    QCOMPARE(PsUtility::findId(LayerTone, QStringLiteral("LAYERTONE_LAYERTONE_OSC_ONOFF")),
             std::optional<unsigned int>(0u));
    QCOMPARE(PsUtility::findId(Split, QStringLiteral("SPLIT_PITCH_KEYCENT_PITCH_KEY")),
             std::optional<unsigned int>(0u));
    // Lookups of missing names leave the table as it was.
    for (int i = 0; i < 100; ++i)
        PsUtility::stringToId(Spec, QStringLiteral("SPEC_MISSING_%1").arg(i));
    // Still 64 after a hundred misses, so the failed lookups neither added nor moved an entry.
    QCOMPARE(PsUtility::stringToId(Spec, QStringLiteral("SPEC_TOUCH_CURVE")), 64u);
}

void TestPsDictionary::declarationOrder()
{
    // The list comes in declaration order, which for Patch and Spec is not numeric order, so
    // callers must not binary search it or take its last entry as the highest id.
    const QList<unsigned int> patch = PsUtility::validIdList(Patch);
    QCOMPARE(patch.size(), 384);
    const int at313 = patch.indexOf(313);
    QVERIFY(at313 >= 0);
    // Ids 600 to 604 are declared between 313 and 316, which makes this the one place where Patch
    // leaves ascending order.
    QCOMPARE(patch.mid(at313, 7), (QList<unsigned int>{313, 600, 601, 602, 603, 604, 316}));
    QCOMPARE(patch.last(), 551u);
    // The two checks cover the stretches around the inserted ids: the start up to and including
    // 313, then from 316, six places later, to the end.
    QVERIFY(std::is_sorted(patch.begin(), patch.begin() + at313 + 1));
    QVERIFY(std::is_sorted(patch.begin() + at313 + 6, patch.end()));

    const QList<unsigned int> spec = PsUtility::validIdList(Spec);
    QCOMPARE(spec.size(), 77);
    QCOMPARE(spec.at(58), 58u);
    // After 0 to 58 come the ten ids 72 to 81 at positions 59 to 68, then the eight ids 64 to 71.
    // That makes 59 + 10 + 8 = 77 entries.
    QCOMPARE(spec.at(59), 72u);
    QCOMPARE(spec.at(68), 81u);
    QCOMPARE(spec.at(69), 64u);
    QCOMPARE(spec.last(), 71u);

    for (int n : kCategoryNumbers) {
        if (n == Patch || n == Spec)
            continue;
        // Outside Patch and Spec the declaration order is also the numeric order.
        const QList<unsigned int> ids = PsUtility::validIdList(cat(n));
        QVERIFY2(std::is_sorted(ids.begin(), ids.end()), qPrintable(QString::number(n)));
    }
    const QList<unsigned int> system = PsUtility::validIdList(System);
    QCOMPARE(system.size(), 128);
    QCOMPARE(system.first(), 0u);
    // System has 206 rows and 128 names, so its last named id, 205, is far from the size of the
    // list; the size cannot serve as an upper bound for ids.
    QCOMPARE(system.last(), 205u);
}

void TestPsDictionary::neutralResultsForNonCategories()
{
    for (int n : {10, 11, 30, 49, 1000}) {
        QVERIFY(PsUtility::idToString(cat(n), 0).isEmpty());
        // The 0 here means no match, though it equals the real id of this name in Tone. The findId
        // check that follows removes the doubt.
        QCOMPARE(PsUtility::stringToId(cat(n), QStringLiteral("TONE_TONE_NAME")), 0u);
        QVERIFY(!PsUtility::findId(cat(n), QStringLiteral("TONE_TONE_NAME")).has_value());
        QVERIFY(PsUtility::validIdList(cat(n)).isEmpty());
        QCOMPARE(parameterAttribRowCount(cat(n)), 0u);
    }
}

// No application object is created; the lookups tested here run without one.
QTEST_APPLESS_MAIN(TestPsDictionary)
#include "tst_psdictionary.moc"
