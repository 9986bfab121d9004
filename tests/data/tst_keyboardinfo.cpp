/*
 * Pins down what the three entries for the 586 keyboard answer: the base entry and those for
 * revisions 1.00 and 1.10. Entries are looked up by name and revision, then asked for feature
 * flags, area counts, labels, resource paths and size limits, largely from tables of rows. Data
 * categories find the current model through the static KeyboardInfo::sm_nowKeyboard, so init()
 * selects the base entry before each test, and the last two tests change that selection
 * themselves. Several tests loop over keyboardInfoList() where the three entries must give the
 * same answer.
 */
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "tests/data/ToneAreaCases.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <functional>
#include <limits>

using namespace kov::dman::data;
namespace PS = kov::dman::sysex::PS;

// Lets this pointer type be used as a test data column. KeyboardInfo pointers need no such line,
// since Qt registers pointers to QObject classes by itself.
Q_DECLARE_METATYPE(const DataCategory *)

namespace {

using Getter = std::function<QVariant(const KeyboardInfo *)>;

// Every virtual answer of an entry, by operation name, as a variant.
QHash<QString, Getter> getters()
{
    // The keys must match the operation names in entryValues_data() letter for letter, with the
    // argument as part of the name where there is one. A getter without a row there is never run.
    QHash<QString, Getter> g;
    g.insert("drumUserAreaOffsetForTone", [](const KeyboardInfo *k) { return QVariant(k->drumUserAreaOffsetForTone()); });
    g.insert("melodyUserAreaToToneUserArea(37)", [](const KeyboardInfo *k) { return QVariant(k->melodyUserAreaToToneUserArea(37)); });
    g.insert("toneUserAreaToMelodyUserArea(37)", [](const KeyboardInfo *k) { return QVariant(k->toneUserAreaToMelodyUserArea(37)); });
    g.insert("uimAccessAvailable", [](const KeyboardInfo *k) { return QVariant(k->uimAccessAvailable()); });
    g.insert("zoneMidiOutExist", [](const KeyboardInfo *k) { return QVariant(k->zoneMidiOutExist()); });
    g.insert("syncVcExtended", [](const KeyboardInfo *k) { return QVariant(k->syncVcExtended()); });
    g.insert("existDrumInstUiNumberBug", [](const KeyboardInfo *k) { return QVariant(k->existDrumInstUiNumberBug()); });
    g.insert("drumInstUiNumberMemAddress", [](const KeyboardInfo *k) { return QVariant(k->drumInstUiNumberMemAddress()); });
    g.insert("existPcLinkEnterExitApoAutoResumeBug", [](const KeyboardInfo *k) { return QVariant(k->existPcLinkEnterExitApoAutoResumeBug()); });
    g.insert("existRenewArpeggioParameter", [](const KeyboardInfo *k) { return QVariant(k->existRenewArpeggioParameter()); });
    g.insert("existCurrentZoneNumberBug", [](const KeyboardInfo *k) { return QVariant(k->existCurrentZoneNumberBug()); });
    g.insert("currentZoneNumberMemAddress", [](const KeyboardInfo *k) { return QVariant(k->currentZoneNumberMemAddress()); });
    g.insert("existLayerToneFilterAmpKeyRangeHigh", [](const KeyboardInfo *k) { return QVariant(k->existLayerToneFilterAmpKeyRangeHigh()); });
    g.insert("existSpecAudioVolume", [](const KeyboardInfo *k) { return QVariant(k->existSpecAudioVolume()); });
    g.insert("existTonePortamento", [](const KeyboardInfo *k) { return QVariant(k->existTonePortamento()); });
    g.insert("existExtendedPatchMasEqFreq", [](const KeyboardInfo *k) { return QVariant(k->existExtendedPatchMasEqFreq()); });
    g.insert("existPatchDamperNoiseLevel", [](const KeyboardInfo *k) { return QVariant(k->existPatchDamperNoiseLevel()); });
    g.insert("existPatchPedalToggleMode", [](const KeyboardInfo *k) { return QVariant(k->existPatchPedalToggleMode()); });
    g.insert("existExtendedPatchAssignableParam", [](const KeyboardInfo *k) { return QVariant(k->existExtendedPatchAssignableParam()); });
    g.insert("existSpecRxMidiFilter", [](const KeyboardInfo *k) { return QVariant(k->existSpecRxMidiFilter()); });
    g.insert("existEditFlagSystemParameter", [](const KeyboardInfo *k) { return QVariant(k->existEditFlagSystemParameter()); });
    g.insert("existMidiRxFilterParameter", [](const KeyboardInfo *k) { return QVariant(k->existMidiRxFilterParameter()); });
    g.insert("revisionRange.first", [](const KeyboardInfo *k) { return QVariant(k->revisionRange().first); });
    g.insert("revisionRange.second", [](const KeyboardInfo *k) { return QVariant(k->revisionRange().second); });
    g.insert("unifiedModelName", [](const KeyboardInfo *k) { return QVariant(k->unifiedModelName()); });
    g.insert("modelName", [](const KeyboardInfo *k) { return QVariant(k->modelName()); });
    g.insert("rkNumber", [](const KeyboardInfo *k) { return QVariant(k->rkNumber()); });
    // The sizes are joined into one string so that the whole list fits a single cell and a
    // mismatch prints readably.
    g.insert("allDataBlockSizes", [](const KeyboardInfo *k) {
        QStringList s;
        for (unsigned int v : k->allDataBlockSizes())
            s << QString::number(v);
        return QVariant(s.join(' '));
    });
    g.insert("phraseEntireDataSizeForPackage", [](const KeyboardInfo *k) { return QVariant(k->phraseEntireDataSizeForPackage()); });
    g.insert("phraseAreaSizeLimit", [](const KeyboardInfo *k) { return QVariant(k->phraseAreaSizeLimit()); });
    g.insert("mainWindowIconResourcePath", [](const KeyboardInfo *k) { return QVariant(k->mainWindowIconResourcePath()); });
    g.insert("smallKeyboardIconResourcePath", [](const KeyboardInfo *k) { return QVariant(k->smallKeyboardIconResourcePath()); });
    g.insert("bigKeyboardIconResourcePath", [](const KeyboardInfo *k) { return QVariant(k->bigKeyboardIconResourcePath()); });
    g.insert("emptyDataDirName", [](const KeyboardInfo *k) { return QVariant(k->emptyDataDirName()); });
    g.insert("initByWaveResourcePath", [](const KeyboardInfo *k) { return QVariant(k->initByWaveResourcePath()); });
    return g;
}

} // namespace

class TestKeyboardInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first init(), which is the one moment when the untouched
    // start value can still be seen. Moved into an ordinary test, the check would fail because
    // init() has already selected an entry.
    void initTestCase()
    {
        // Nothing selects a model until the main window does.
        QVERIFY(KeyboardInfo::sm_nowKeyboard == nullptr);
    }

    // Undoes what a test such as currentModelIsFollowed() left in the static, so the tests don't
    // depend on their order.
    void init() { KeyboardInfo::sm_nowKeyboard = rk586Info(); }

    // The order matters: the base entry comes first, and it is the one fromName() returns and the
    // one used while no model is selected.
    void registry()
    {
        const QList<KeyboardInfo *> list = KeyboardInfo::keyboardInfoList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0), static_cast<KeyboardInfo *>(rk586Info()));
        QCOMPARE(list.at(1), static_cast<KeyboardInfo *>(rk586v0100Info()));
        QCOMPARE(list.at(2), static_cast<KeyboardInfo *>(rk586v0110Info()));
        // A second call must give the same pointers in the same order, so callers may compare
        // entries by address.
        QCOMPARE(KeyboardInfo::keyboardInfoList(), list);
        QVERIFY(qobject_cast<Rk586Info *>(list.at(1)));
        QVERIFY(qobject_cast<Rk586Info *>(list.at(2)));
        // The base entry is a child of the application object, which therefore deletes it at the
        // end; nobody else should.
        QCOMPARE(list.at(0)->parent(), QCoreApplication::instance());
    }

    // The revision ranges include both ends and leave no gap: 1 to 35516, 35517 to 35519, and
    // 35520 up to the largest uint. The rows sit on both sides of each border, so 35516 gives the
    // base entry and 35517 the next one. Revision 0 belongs to no range.
    void fromNameAndRevision_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("revision");
        QTest::addColumn<KeyboardInfo *>("expected");

        // Declared as base class pointers because a cell must have exactly the type of its column;
        // the null cells are cast for the same reason.
        KeyboardInfo *base = rk586Info();
        KeyboardInfo *v100 = rk586v0100Info();
        KeyboardInfo *v110 = rk586v0110Info();
        QTest::newRow("0 none") << "WQ-8D" << 0u << static_cast<KeyboardInfo *>(nullptr);
        QTest::newRow("1 base") << "WQ-8D" << 1u << base;
        QTest::newRow("35516 base") << "WQ-8D" << 35516u << base;
        QTest::newRow("35517 1.00") << "WQ-8D" << 35517u << v100;
        QTest::newRow("35518 1.00") << "WQ-8D" << 35518u << v100;
        QTest::newRow("35519 1.00") << "WQ-8D" << 35519u << v100;
        QTest::newRow("35520 1.10") << "WQ-8D" << 35520u << v110;
        QTest::newRow("max 1.10") << "WQ-8D" << 4294967295u << v110;
        // White space around the name is ignored, tabs and line feeds included, but what remains
        // must match in full and in case.
        QTest::newRow("blanks around") << "  WQ-8D   " << 35516u << base;
        QTest::newRow("unified name") << "WQ-8D   " << 35520u << v110;
        QTest::newRow("tab and newline") << "\tWQ-8D\n" << 35518u << v100;
        QTest::newRow("other model") << "WQ-8D2" << 35516u << static_cast<KeyboardInfo *>(nullptr);
        QTest::newRow("case differs") << "wq-8d" << 35516u << static_cast<KeyboardInfo *>(nullptr);
        QTest::newRow("empty") << "" << 35516u << static_cast<KeyboardInfo *>(nullptr);
    }

    void fromNameAndRevision()
    {
        QFETCH(QString, name);
        QFETCH(uint, revision);
        // QTEST compares the result with the cell of the named column in the current row, so that
        // column needs no QFETCH.
        QTEST(KeyboardInfo::fromNameAndRevision(name, revision), "expected");
    }

    // The three entries share one model name, so a name alone can't tell them apart and the first
    // entry is returned. A mere beginning of the name, such as WQ-8, finds nothing.
    void fromName()
    {
        QCOMPARE(KeyboardInfo::fromName("WQ-8D"), static_cast<KeyboardInfo *>(rk586Info()));
        QCOMPARE(KeyboardInfo::fromName(" WQ-8D "), static_cast<KeyboardInfo *>(rk586Info()));
        QVERIFY(KeyboardInfo::fromName("WQ-8") == nullptr);
    }

    // One row for each operation, with the expected answers of the base, 1.00 and 1.10 entries
    // side by side. An answer that changes between entries goes through row(), a common one
    // through same().
    void entryValues_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariant>("base");
        QTest::addColumn<QVariant>("v100");
        QTest::addColumn<QVariant>("v110");

        const auto same = [](const char *op, const QVariant &v) { QTest::newRow(op) << op << v << v << v; };
        const auto row = [](const char *op, const QVariant &b, const QVariant &o, const QVariant &n) {
            QTest::newRow(op) << op << b << o << n;
        };
        same("drumUserAreaOffsetForTone", 180);
        same("melodyUserAreaToToneUserArea(37)", 37);
        same("toneUserAreaToMelodyUserArea(37)", 37);
        same("uimAccessAvailable", false);
        same("zoneMidiOutExist", false);
        same("syncVcExtended", false);
        // The flag and the memory address below it go together: the 1.00 entry answers true with
        // an address, the other two answer false with 0.
        row("existDrumInstUiNumberBug", false, true, false);
        row("drumInstUiNumberMemAddress", 0u, 0x27DC79E0u, 0u);
        row("existPcLinkEnterExitApoAutoResumeBug", true, true, false);
        row("existRenewArpeggioParameter", false, false, true);
        row("existCurrentZoneNumberBug", false, true, false);
        row("currentZoneNumberMemAddress", 0u, 0x27DC7AECu, 0u);
        // From here to existSpecRxMidiFilter the 1.00 entry lacks what the base entry has,
        // although its revisions are higher. Features can't be assumed to grow with the revision
        // number.
        row("existLayerToneFilterAmpKeyRangeHigh", true, false, true);
        row("existSpecAudioVolume", true, false, true);
        row("existTonePortamento", true, false, true);
        row("existExtendedPatchMasEqFreq", true, false, true);
        row("existPatchDamperNoiseLevel", true, false, true);
        row("existPatchPedalToggleMode", true, false, true);
        row("existExtendedPatchAssignableParam", true, false, true);
        row("existSpecRxMidiFilter", true, false, true);
        row("existEditFlagSystemParameter", false, false, true);
        row("existMidiRxFilterParameter", false, false, true);
        // These bounds are the ones the lookup rows in fromNameAndRevision_data() rely on, so a
        // changed border has to be changed in both tables.
        row("revisionRange.first", 1u, 35517u, 35520u);
        row("revisionRange.second", 35516u, 35519u, 4294967295u);
        // This form is padded with three blanks to eight characters, while modelName below has
        // none. The lookup accepts both.
        same("unifiedModelName", "WQ-8D   ");
        same("modelName", "WQ-8D");
        same("rkNumber", "586");
        same("allDataBlockSizes", "131068 131068 131068 131068 131068 131068 131068");
        same("phraseEntireDataSizeForPackage", 1044572u);
        same("phraseAreaSizeLimit", 8226u);
        same("mainWindowIconResourcePath", ":/images/windowicon_586.png");
        same("smallKeyboardIconResourcePath", ":/images/keyboard_586.png");
        same("bigKeyboardIconResourcePath", ":/images/kbdbig_586.png");
        // The folder name ends up in the paths of the empty data files, so the 1.10 entry has its
        // own set and the 1.00 entry shares the base one.
        row("emptyDataDirName", "586", "586", "586v0110");
        same("initByWaveResourcePath", ":/586/InitByWave.csv");
    }

    void entryValues()
    {
        QFETCH(QString, operation);
        const Getter get = getters().value(operation);
        // value() returns an empty function for an unknown name, and calling that would throw. The
        // check turns a misspelt row into a failure that prints the name.
        QVERIFY2(get, qPrintable(operation));
        QTEST(get(rk586Info()), "base");
        QTEST(get(rk586v0100Info()), "v100");
        QTEST(get(rk586v0110Info()), "v110");
    }

    void iconsExist()
    {
        const KeyboardInfo *model = rk586Info();
        for (const QString &path : {model->mainWindowIconResourcePath(), model->smallKeyboardIconResourcePath(),
                                    model->bigKeyboardIconResourcePath()})
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }

    // The highest area number is the count less one, as areas start at 0: 180 melody areas end at
    // 179. For a category without areas this gives -1, so a loop from lowest to highest runs zero
    // times.
    void areaTable_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxNum");
        QTest::addColumn<uint>("versionBefore110");

        // The parameter type converts the specific category pointers to the column's type, which
        // spares the rows a cast.
        const auto row = [](const char *n, const DataCategory *c, int count, int max, uint v) {
            QTest::newRow(n) << c << count << max << v;
        };
        row("patch", patchDataCategory(), 100, 99, 3);
        row("melody", melodyDataCategory(), 180, 179, 3);
        row("layertone", layerToneDataCategory(), 150, 149, 3);
        row("drum", drumDataCategory(), 20, 19, 3);
        row("arpeggio", arpeggioDataCategory(), 100, 99, 3);
        row("phrase", phraseDataCategory(), 1000, 999, 3);
        row("song", songDataCategory(), 10, 9, 3);
        // No user areas: the empty row.
        row("spec", specDataCategory(), 0, -1, 0);
        row("dsp", dspDataCategory(), 0, -1, 0);
        row("null", nullptr, 0, -1, 0);
    }

    void areaTable()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(int, count);
        QFETCH(int, maxNum);
        QFETCH(uint, versionBefore110);
        // Data of the 1.10 entry has version 4 where the others have 3. The 0 for categories
        // without areas stays 0.
        const uint version110 = versionBefore110 ? 4 : 0;
        for (KeyboardInfo *model : KeyboardInfo::keyboardInfoList()) {
            QCOMPARE(model->getAreaMinNum(category), 0);
            QCOMPARE(model->getAreaCount(category), count);
            QCOMPARE(model->getAreaMaxNum(category), maxNum);
            // A category without areas gets a row whose category is null, which is how a caller
            // can recognise it.
            QCOMPARE(model->getDci(category).category, count ? category : nullptr);
        }
        QCOMPARE(rk586Info()->getDataVersion(category), versionBefore110);
        QCOMPARE(rk586v0100Info()->getDataVersion(category), versionBefore110);
        QCOMPARE(rk586v0110Info()->getDataVersion(category), version110);
    }

    // The same versions, asked for by number instead of by category object. Tone, number 3, has no
    // row of its own in the area table and takes the answer for melody.
    void dataVersionByPsCategory_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<uint>("base");
        QTest::addColumn<uint>("v110");
        QTest::newRow("tone is melody") << 3 << 3u << 4u;
        QTest::newRow("patch") << 2 << 3u << 4u;
        QTest::newRow("layertone") << 9 << 3u << 4u;
        QTest::newRow("phrase") << 35 << 3u << 4u;
        QTest::newRow("spec") << 42 << 0u << 0u;
        QTest::newRow("dsp") << 16 << 0u << 0u;
        QTest::newRow("system") << 0 << 0u << 0u;
    }

    void dataVersionByPsCategory()
    {
        QFETCH(int, category);
        QTEST(rk586Info()->getDataVersion(PS::Category(category)), "base");
        QTEST(rk586v0110Info()->getDataVersion(PS::Category(category)), "v110");
    }

    // Two orders are in use. The table lists patch first, whereas the sending order puts the three
    // tone categories before patch; arpeggio, phrase and song keep their places at the end.
    void tableOrder()
    {
        const DataCategoryList table{patchDataCategory(), melodyDataCategory(), layerToneDataCategory(),
                                     drumDataCategory(), arpeggioDataCategory(), phraseDataCategory(),
                                     songDataCategory()};
        QCOMPARE(rk586v0110Info()->dataCategoryInfoList.toDataCategoryList(), table);

        DataCategoryList sorted;
        for (const KeyboardDataCategoryInfo &row : rk586Info()->dataCategoryInfoList.getSendingOrderGroupSorted())
            sorted << row.category;
        const DataCategoryList sendingOrder{melodyDataCategory(), layerToneDataCategory(), drumDataCategory(),
                                            patchDataCategory(), arpeggioDataCategory(), phraseDataCategory(),
                                            songDataCategory()};
        QCOMPARE(sorted, sendingOrder);

        // Names and counts follow the table order, not the sending order.
        const QList<QPair<QString, int>> names = rk586Info()->getCategoryNameAndAreaNumList();
        const QList<QPair<QString, int>> expected{{"PATCH", 100}, {"MELODY", 180}, {"LAYERTONE", 150}, {"DRUM", 20},
                                                  {"ARPEGGIO", 100}, {"PHRASE", 1000}, {"SONG", 10}};
        QCOMPARE(names, expected);
    }

    // Labels have up to three parts: a group, P for preset or U for anything else, and a number.
    // Memory type 0 is preset and 1 is user. The rows take the first and last area of nearly every
    // group, since a wrong border shows up there.
    void areaNumberToUiString_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("memType");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("text");

        // The row name is built from the three inputs, for example 5/0/25, so a failure shows
        // which case it was.
        const auto row = [](int c, int m, int a, const char *t) {
            QTest::addRow("%d/%d/%d", c, m, a) << c << m << a << QString::fromLatin1(t);
        };
        // Melody and Tone presets by panel group.
        row(5, 0, 0, "PNO:P:00");
        row(5, 0, 19, "PNO:P:19");
        // Preset numbers restart within a group. EPN begins at area 20, so area 25 is shown as 25
        // - 20 = 05, and area 79 as 59.
        row(5, 0, 20, "EPN:P:00");
        row(5, 0, 25, "EPN:P:05");
        row(5, 0, 79, "EPN:P:59");
        row(5, 0, 80, "ORG:P:00");
        row(5, 0, 110, "STR:P:00");
        row(5, 0, 179, "STR:P:69");
        row(5, 0, 180, "GTR:P:00");
        row(5, 0, 219, "GTR:P:39");
        // VAR numbers have three digits from the start, where the other groups begin with two.
        row(5, 0, 220, "VAR:P:000");
        row(5, 0, 299, "VAR:P:079");
        // Past the last group the label falls back to dashes and the plain area number.
        row(5, 0, 300, "---:P:300");
        row(3, 0, 25, "EPN:P:05");
        // User tones numbered on after their group's presets.
        row(5, 1, 0, "PNO:U:20");
        row(5, 1, 19, "PNO:U:39");
        // User area 20 is the first in EPN, and that group has 60 presets (20 to 79), so it is
        // shown as 60. Area 69 is 49 further on and becomes 109, where the two-digit minimum
        // simply grows.
        row(5, 1, 20, "EPN:U:60");
        row(5, 1, 69, "EPN:U:109");
        row(5, 1, 70, "ORG:U:30");
        row(5, 1, 89, "ORG:U:49");
        row(5, 1, 90, "STR:U:70");
        row(5, 1, 110, "GTR:U:40");
        row(5, 1, 129, "GTR:U:59");
        // VAR has 80 presets, 220 to 299, so its first user area continues at 080.
        row(5, 1, 130, "VAR:U:080");
        row(5, 1, 179, "VAR:U:129");
        row(5, 1, 180, "---:U:180");
        row(3, 1, 0, "PNO:U:20");
        // A negative area must not be taken for the first group, and its number is shown
        // unchanged.
        row(5, 1, -1, "---:U:-1");
        // Other memory types: no group, letter U.
        row(5, 2, 5, "---:U:05");
        row(3, 3, 12, "---:U:12");
        row(6, 0, 7, "DRM:P:07");
        // Drums have no groups, so the user number just continues after the 20 presets: area 0
        // gives 20. Memory type 3 adds no offset, hence 04 for area 4 below.
        row(6, 1, 0, "DRM:U:20");
        row(6, 3, 4, "DRM:U:04");
        row(9, 0, 49, "JIX:P:49");
        // Fifty presets come first, so user area 3 is 50 + 3 = 53.
        row(9, 1, 3, "JIX:U:53");
        row(9, 2, 3, "JIX:U:03");
        // Category 2 splits the number into tens and units, 37 becoming 3-7, and the rows expect
        // the same form for both memory types.
        row(2, 1, 37, "3-7");
        row(2, 0, 0, "0-0");
        row(2, 1, 0, "0-0");
        row(2, 1, 99, "9-9");
        row(34, 0, 5, "005");
        // A user area here is counted on from 100, so 5 becomes 105; types 0 and 3 show the bare
        // number with three digits.
        row(34, 1, 5, "105");
        row(34, 3, 5, "005");
        row(35, 1, 7, "007");
        // Three-digit padding applies to user areas of this category, while a preset area stays a
        // plain number.
        row(35, 0, 7, "7");
        row(35, 1, 999, "999");
        row(36, 1, 7, "7");
        row(42, 1, 12, "12");
    }

    void areaNumberToUiString()
    {
        QFETCH(int, category);
        QFETCH(int, memType);
        QFETCH(int, area);
        for (KeyboardInfo *model : KeyboardInfo::keyboardInfoList())
            QTEST(model->areaNumberToUiString(PS::Category(category), PS::MemType(memType), area), "text");
    }

    // The type in the file name follows the user areas of the panel groups: 0 to 19, 20 to 69, 70
    // to 89, 90 to 109, 110 to 129 and 130 to 179. These are the same borders as in the user tone
    // labels, so the two have to move together. Numbers outside give Unknown rather than an empty
    // path.
    void melodyEmptyDataResourcePath_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("type");
        QTest::newRow("0") << 0 << "Piano";
        QTest::newRow("19") << 19 << "Piano";
        QTest::newRow("20") << 20 << "EPiano";
        QTest::newRow("69") << 69 << "EPiano";
        QTest::newRow("70") << 70 << "Organ";
        QTest::newRow("89") << 89 << "Organ";
        QTest::newRow("90") << 90 << "Strings";
        QTest::newRow("109") << 109 << "Strings";
        QTest::newRow("110") << 110 << "Guitar";
        QTest::newRow("129") << 129 << "Guitar";
        QTest::newRow("130") << 130 << "Various";
        QTest::newRow("179") << 179 << "Various";
        QTest::newRow("180") << 180 << "Unknown";
        QTest::newRow("-1") << -1 << "Unknown";
    }

    void melodyEmptyDataResourcePath()
    {
        QFETCH(int, area);
        QFETCH(QString, type);
        // The type picks the file and the entry picks the folder: area 70 is Untitled_Organ.ZTN in
        // 586 for the first two entries and in 586v0110 for the third.
        QCOMPARE(rk586Info()->melodyEmptyDataResourcePath(area), ":/empty/586/Untitled_" + type + ".ZTN");
        QCOMPARE(rk586v0100Info()->melodyEmptyDataResourcePath(area), ":/empty/586/Untitled_" + type + ".ZTN");
        QCOMPARE(rk586v0110Info()->melodyEmptyDataResourcePath(area), ":/empty/586v0110/Untitled_" + type + ".ZTN");
    }

    void panelStyleSheet()
    {
        // The pieces are joined into one string, and the runs of blanks count because the
        // comparison is exact.
        const QString expected = QStringLiteral(
            "QGroupBox {    background-color: qlineargradient(        x1: 0, y1: 0, x2: 0.2, y2: 1,        "
            "stop: 0 #F7F7F7, stop: 1 #E7E7E7);    color: black;    border: 2px solid #191970;    border-radius: 3px;"
            "    font: bold;    padding-top: 10px;   margin-top: 3px;   border-bottom-width: 3px;   "
            "border-top-width: 5px;}QGroupBox::title {    margin-top: 3px;    background-color: #191970;    "
            "subcontrol-origin: margin;    color: #ffffff;    }");
        QCOMPARE(rk586Info()->panelStyleSheet("QGroupBox"), expected);
        QCOMPARE(rk586v0110Info()->panelStyleSheet("QGroupBox"), expected);
        // A selector that looks like a place marker is taken as it is.
        const QString odd = rk586Info()->panelStyleSheet("#box%2");
        QVERIFY(odd.startsWith("#box%2 {"));
        QVERIFY(odd.contains("}#box%2::title {"));
    }

    // Four categories have a list of preset names. The rest, and a null category, must give an
    // empty list instead of failing. The casts give the cells the exact type of the column.
    void presetLists_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("count");
        QTest::newRow("melody") << static_cast<const DataCategory *>(melodyDataCategory()) << 300;
        QTest::newRow("drum") << static_cast<const DataCategory *>(drumDataCategory()) << 20;
        QTest::newRow("layertone") << static_cast<const DataCategory *>(layerToneDataCategory()) << 50;
        QTest::newRow("arpeggio") << static_cast<const DataCategory *>(arpeggioDataCategory()) << 100;
        QTest::newRow("patch has none") << static_cast<const DataCategory *>(patchDataCategory()) << 0;
        QTest::newRow("phrase has none") << static_cast<const DataCategory *>(phraseDataCategory()) << 0;
        QTest::newRow("song has none") << static_cast<const DataCategory *>(songDataCategory()) << 0;
        QTest::newRow("spec has none") << static_cast<const DataCategory *>(specDataCategory()) << 0;
        QTest::newRow("dsp has none") << static_cast<const DataCategory *>(dspDataCategory()) << 0;
        QTest::newRow("null") << static_cast<const DataCategory *>(nullptr) << 0;
    }

    void presetLists()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(int, count);
        const QStringList names = rk586Info()->getPresetDataList(category);
        QCOMPARE(names.size(), count);
        for (const QString &name : names) {
            QVERIFY(!name.isEmpty());
            // Names arrive without surrounding blanks or line ends, so they can be shown or
            // compared as they are.
            QCOMPARE(name, name.trimmed());
        }
        QCOMPARE(rk586v0110Info()->getPresetDataList(category), names);
    }

    // The number of names comes from the resource lists and the preset count from the category
    // itself. Comparing them keeps the two from drifting apart when one is edited.
    void tonePresetNamesMatchUiPresetCount()
    {
        // The casts give the list one common element type, without which the loop could not deduce
        // it.
        for (const ToneDataCategory *c : {static_cast<const ToneDataCategory *>(melodyDataCategory()),
                                          static_cast<const ToneDataCategory *>(drumDataCategory()),
                                          static_cast<const ToneDataCategory *>(layerToneDataCategory())})
            QCOMPARE(rk586Info()->getPresetDataList(c).size(), c->uiPresetDataCount());
    }

    void toneAreas_data()
    {
        // The rows come from a shared helper, which has to provide the int columns tone, category
        // and area that toneAreas() fetches.
        kov::test::addToneAreaCases();
    }

    // Checks the mapping in both directions: a tone number is split into category and area, and
    // these two must lead back to the same number. convertToUiCategory() has to agree with the
    // separate calls.
    void toneAreas()
    {
        QFETCH(int, tone);
        QFETCH(int, category);
        QFETCH(int, area);
        for (KeyboardInfo *model : KeyboardInfo::keyboardInfoList()) {
            QCOMPARE(int(model->toneAreaToTimbreCategory(tone)), category);
            QCOMPARE(model->toneAreaToTimbreArea(tone), area);
            QCOMPARE(model->timbreAreaToToneArea(PS::Category(category), area), tone);

            // Both outputs start with values no row should expect, so a call that leaves them
            // untouched fails.
            PS::Category uiCategory = PS::CategoryNone;
            int uiArea = -1;
            model->convertToUiCategory(PS::Tone, tone, &uiCategory, &uiArea);
            QCOMPARE(int(uiCategory), category);
            QCOMPARE(uiArea, area);
        }
    }

    // The table ends at 719, so 720 is the first number outside. The answer there is category 0
    // and area 0, and because 0 is also a valid area, a caller must look at the category to
    // notice.
    void toneAreaOutsideTable()
    {
        QCOMPARE(int(rk586Info()->toneAreaToTimbreCategory(1000)), 0);
        QCOMPARE(rk586Info()->toneAreaToTimbreArea(1000), 0);
        QCOMPARE(int(rk586Info()->toneAreaToTimbreCategory(720)), 0);
        QCOMPARE(int(rk586Info()->toneAreaToTimbreCategory(-1)), 0);
    }

    void convertAndCorrespond()
    {
        PS::Category c = PS::CategoryNone;
        int a = -1;
        // A category other than Tone passes through with its area unchanged.
        rk586Info()->convertToUiCategory(PS::Patch, 5, &c, &a);
        QCOMPARE(int(c), int(PS::Patch));
        QCOMPARE(a, 5);
        rk586Info()->convertToUiCategory(PS::Tone, 5, nullptr, nullptr); // outputs are optional

        // Here the area counts presets and user areas in one run. Melody has 300 presets, so 300
        // is its first user area, and those start at tone 370. Likewise layertone 199 is user area
        // 149, and 570 + 149 = 719.
        QCOMPARE(rk586Info()->correspondingArea(melodyDataCategory(), 300, PS::Tone), 370);
        QCOMPARE(rk586Info()->correspondingArea(drumDataCategory(), 20, PS::Tone), 550);
        QCOMPARE(rk586Info()->correspondingArea(layerToneDataCategory(), 199, PS::Tone), 719);
        // The area is translated just when the target is Tone; within its own category it stays
        // 20.
        QCOMPARE(rk586Info()->correspondingArea(drumDataCategory(), 20, PS::Drum), 20);
        QCOMPARE(rk586Info()->correspondingArea(patchDataCategory(), 7, PS::Patch), 7);
    }

    void sizeLimits_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<uint>("entire");
        QTest::addColumn<uint>("perArea");
        // The largest uint stands for no limit, so a caller can compare sizes against it without a
        // special case. A null category gives the same answer.
        const uint none = std::numeric_limits<uint>::max();
        QTest::newRow("phrase") << static_cast<const DataCategory *>(phraseDataCategory()) << 1044572u << 8226u;
        QTest::newRow("patch") << static_cast<const DataCategory *>(patchDataCategory()) << none << none;
        QTest::newRow("melody") << static_cast<const DataCategory *>(melodyDataCategory()) << none << none;
        QTest::newRow("song") << static_cast<const DataCategory *>(songDataCategory()) << none << none;
        QTest::newRow("null") << static_cast<const DataCategory *>(nullptr) << none << none;
    }

    void sizeLimits()
    {
        QFETCH(const DataCategory *, category);
        for (KeyboardInfo *model : KeyboardInfo::keyboardInfoList()) {
            QTEST(model->entireDataSizeForPackage(category), "entire");
            QTEST(model->areaSizeLimit(category), "perArea");
        }
    }

    // Eight steps of ten, from 0 to 70, name the files, and both path lists must keep that order.
    void lcdProgress()
    {
        const QList<unsigned int> expected{0, 10, 20, 30, 40, 50, 60, 70};
        QCOMPARE(rk586Info()->allDataLcdProgresses(), expected);
        QStringList load;
        QStringList save;
        for (unsigned int p : expected) {
            load << QStringLiteral(":/lcd/all_load_%1.lcd").arg(p);
            save << QStringLiteral(":/lcd/all_save_%1.lcd").arg(p);
        }
        QCOMPARE(rk586Info()->lcdResourcePathList(false), load);
        QCOMPARE(rk586v0110Info()->lcdResourcePathList(true), save);
        // The whole content of each image, in progress order.
        const QList<QByteArray> images = rk586Info()->lcdResouceList(false);
        // The sizes are compared first because the loop below uses one index for both the images
        // and the paths.
        QCOMPARE(images.size(), expected.size());
        for (int i = 0; i < images.size(); ++i) {
            QFile file(load.at(i));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(load.at(i)));
            QCOMPARE(images.at(i), file.readAll());
        }
    }

    // The path is worked out from the selected entry at the time of the call. If the category kept
    // the first answer, the second comparison would still see the 1.10 folder.
    void currentModelIsFollowed()
    {
        KeyboardInfo::sm_nowKeyboard = rk586v0110Info();
        QCOMPARE(patchDataCategory()->emptyDataResourcePath(0), QStringLiteral(":/empty/586v0110/Untitled.ZPF"));
        KeyboardInfo::sm_nowKeyboard = rk586v0100Info();
        QCOMPARE(patchDataCategory()->emptyDataResourcePath(0), QStringLiteral(":/empty/586/Untitled.ZPF"));
    }

    // The calls below go through different functions that depend on the model, so the fallback has
    // to hold in each of them.
    void noCurrentModelFallsBackToFirstEntry()
    {
        // An early caller gets the start-up default instead of a crash.
        KeyboardInfo::sm_nowKeyboard = nullptr;
        QCOMPARE(patchDataCategory()->emptyDataResourcePath(0), QStringLiteral(":/empty/586/Untitled.ZPF"));
        // User tones 0 to 179 belong to melody, so 180 is the first drum. The cast gives both
        // sides the same pointer type for the comparison.
        QCOMPARE(DataCategory::fromPsId(PS::Tone, 180), static_cast<DataCategory *>(drumDataCategory()));
        // The same offset in the other direction: 180 + 3 = 183.
        QCOMPARE(drumDataCategory()->uiUserAreaToBaseArea(3), 183);
        // The fallback must leave the static alone, so that no model still counts as selected
        // afterwards.
        QVERIFY(KeyboardInfo::sm_nowKeyboard == nullptr);
    }
};

// The entries are tied to the application object, so it has to exist before the tests run; this
// macro creates it.
QTEST_MAIN(TestKeyboardInfo)
#include "tst_keyboardinfo.moc"
