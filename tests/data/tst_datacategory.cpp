/*
 * Runs Qt Test checks on the nine shared data-category objects and on the helpers that carry their
 * data: sorting by key, building bulk-dump blocks, the drag payload and the list of saved areas.
 * Most checks come in pairs, where the slot ending in _data fills a table and the slot of the
 * plain name runs once per row. The current keyboard model is a static shared by the whole
 * process, so it is set anew before a test runs. Much of the arithmetic rests on one rule: tone
 * user areas form a single run, melody from 0, drum from 180 and layer tone from 200.
 */
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeySorter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/ps/PsUtility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kov::dman::data;
using kov::dman::comm::BulkDumpData;
using kov::dman::file::JdFileBody;
namespace PS = kov::dman::sysex::PS;

// QTest::addColumn and QFETCH look up a column's type in the meta-type system, so a type used as a
// column has to be known there.
Q_DECLARE_METATYPE(const DataCategory *)
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<PS::Category>)

class TestDataCategory : public QObject
{
    Q_OBJECT

private:
    // A missing resource has size 0 in QFileInfo, so this is false both for an absent file and for
    // an empty one. Tests that need real bytes call it first, so that a build without the files
    // fails with a clear message and not with an odd size.
    static bool emptyFilesReady()
    {
        return QFileInfo(QStringLiteral(":/empty/586/Untitled.ZDR")).size() > 0
            && QFileInfo(QStringLiteral(":/empty/586/Untitled.ZLT")).size() > 0;
    }

    // A category added here also changes the count of 9 in singletonsAreStable and needs a row in
    // constants_data.
    static QList<const DataCategory *> all()
    {
        return {melodyDataCategory(), layerToneDataCategory(), drumDataCategory(), patchDataCategory(),
                phraseDataCategory(), songDataCategory(), arpeggioDataCategory(), specDataCategory(),
                dspDataCategory()};
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. emptyDataPaths and
    // userDataTotalSize switch the model and do not switch it back, so later tests rely on this
    // reset.
    void init() { KeyboardInfo::sm_nowKeyboard = rk586Info(); }

    void singletonsAreStable()
    {
        // Both arguments are pointers, so this compares addresses: a second call must return the
        // same object and not an equal copy.
        QCOMPARE(melodyDataCategory(), melodyDataCategory());
        QCOMPARE(dspDataCategory(), dspDataCategory());
        // Being a child of the application object, a category is deleted along with it. Its
        // pointer must not be used after that, and the application has to exist before the first
        // call for this to hold.
        QCOMPARE(melodyDataCategory()->parent(), QCoreApplication::instance());
        // Pointer identity is category identity: nine distinct objects.
        const QList<const DataCategory *> list = all();
        // The set drops repeated pointers, so the size falls below 9 as soon as two accessors
        // return the same object.
        QCOMPARE(QSet<const DataCategory *>(list.cbegin(), list.cend()).size(), 9);
    }

    // The column names are matched as strings at run time by QFETCH and QTEST in constants(), so a
    // column renamed here must be renamed there too.
    void constants_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("psId");
        // Order matters: baseIndex and uiIndex are positions in this list. For layer tone,
        // {LayerTone, Tone}, base 1 picks Tone and ui 0 picks LayerTone; melody has one entry, so
        // both are 0.
        QTest::addColumn<QList<PS::Category>>("psIdList");
        QTest::addColumn<int>("baseIndex");
        QTest::addColumn<int>("uiIndex");
        // The tone kinds share area category 3 although their own psId values are 5, 9 and 6; for
        // the other categories the two numbers are equal.
        QTest::addColumn<int>("areaCategory");
        QTest::addColumn<QString>("presetList");
        QTest::addColumn<bool>("memoryDisplay");
        QTest::addColumn<int>("initialSize");
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<bool>("fixedName");
        QTest::addColumn<bool>("areaLimit");
        QTest::addColumn<bool>("entireLimit");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("fileDescription");

        using L = QList<PS::Category>;
        // The cast is needed because the stream operator records the type of its argument and Qt
        // Test rejects a value whose type differs from the column's. The accessors return pointers
        // to derived classes.
        QTest::newRow("melody") << static_cast<const DataCategory *>(melodyDataCategory()) << "MELODY" << "Melody Tone" << ".ZTN" << 5
                                << L{PS::Tone} << 0 << 0 << 3 << "PresetMelodyNameList.txt" << false << -1 << true << false << false << false << 0 << "Melody tone File";
        QTest::newRow("layertone") << static_cast<const DataCategory *>(layerToneDataCategory()) << "LAYERTONE" << "Jix Layer Tone" << ".ZLT" << 9
                                   << L{PS::LayerTone, PS::Tone} << 1 << 0 << 3 << "PresetLayerNameList.txt" << false << -1 << true << false << false << false << 0 << "Jix Layer Tone File";
        QTest::newRow("drum") << static_cast<const DataCategory *>(drumDataCategory()) << "DRUM" << "Drum Tone" << ".ZDR" << 6
                              << L{PS::Drum, PS::Tone} << 1 << 0 << 3 << "PresetDrumNameList.txt" << false << -1 << true << false << false << false << 0 << "Drum Tone File";
        QTest::newRow("patch") << static_cast<const DataCategory *>(patchDataCategory()) << "PATCH" << "Stage Setting" << ".ZPF" << 2
                               << L{PS::Patch} << 0 << 0 << 2 << "PresetPatchNameList.txt" << false << -1 << true << false << false << false << 1 << "Stage Setting File";
        // Phrase is the one row with the memory display, both size limits and an initial size; the
        // others give -1 for that size.
        QTest::newRow("phrase") << static_cast<const DataCategory *>(phraseDataCategory()) << "PHRASE" << "Phrase" << ".ZPH" << 35
                                << L{PS::PhraseDir} << 0 << 0 << 35 << "PresetPhraseNameList.txt" << true << 44 << true << false << true << true << 2 << "Phrase File";
        QTest::newRow("song") << static_cast<const DataCategory *>(songDataCategory()) << "SONG" << "Song Sequencer" << ".ZSQ" << 36
                              << L{PS::SongDir} << 0 << 0 << 36 << "PresetSongNameList.txt" << false << -1 << true << false << false << false << 2 << "Song Sequencer File";
        QTest::newRow("arpeggio") << static_cast<const DataCategory *>(arpeggioDataCategory()) << "ARPEGGIO" << "Arpeggio" << ".ZAR" << 34
                                  << L{PS::ArpeggioDir} << 0 << 0 << 34 << "PresetArpeggioNameList.txt" << false << -1 << true << false << false << false << 1 << "Arpeggio File";
        QTest::newRow("spec") << static_cast<const DataCategory *>(specDataCategory()) << "SPEC" << "Setting" << ".ZST" << 42
                              << L{PS::Spec} << 0 << 0 << 42 << "" << false << -1 << false << true << false << false << 2 << "Setting File";
        // This row and the one before share the name, the extension .ZST and the file description,
        // so a setting file's extension does not tell which of the two categories it belongs to.
        // The psId does, 42 against 16.
        QTest::newRow("dsp") << static_cast<const DataCategory *>(dspDataCategory()) << "DSP" << "Setting" << ".ZST" << 16
                             << L{PS::Dsp} << 0 << 0 << 16 << "" << false << -1 << false << true << false << false << 2 << "Setting File";
    }

    // Values used more than once or needed in an expression are fetched into variables; the rest
    // are compared by QTEST, which reads the named column itself.
    void constants()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(QString, id);
        QFETCH(QString, extension);
        QFETCH(QList<PS::Category>, psIdList);

        QCOMPARE(category->id(), id);
        QTEST(category->name(), "name");
        QCOMPARE(category->fileExtension(), extension);
        QCOMPARE(category->fileExtensions(), QStringList{extension});
        // The filter is a star before the dotted extension, so ".ZTN" gives "*.ZTN".
        QCOMPARE(category->fileNameFilters(), QStringList{QLatin1Char('*') + extension});
        QTEST(int(category->psId()), "psId");
        QCOMPARE(category->psIdList(), psIdList);
        QTEST(category->basePsIdIndex(), "baseIndex");
        QTEST(category->uiPsIdIndex(), "uiIndex");
        QTEST(int(category->areaDataCategory()), "areaCategory");
        QTEST(category->presetDataListResourceName(), "presetList");
        QTEST(category->memoryDisplayRequired(), "memoryDisplay");
        QTEST(category->psInitialDataSize(), "initialSize");
        QTEST(category->deletable(), "deletable");
        QTEST(category->isFixedUserName(), "fixedName");
        QTEST(category->areaSizeLimitCheckingRequired(), "areaLimit");
        QTEST(category->entireDataSizeCheckingRequired(), "entireLimit");
        QTEST(int(category->sendingOrderGroup()), "group");
        // These three results are the same for the nine categories, so they are written here and
        // have no column.
        QCOMPARE(int(category->transferModeTargetMemType()), int(PS::User));
        QVERIFY(category->existAreaDistinction());
        QVERIFY(category->isCompareUserDataAtTransferMode());

        // The file object is of the category's class, new and empty.
        const QSharedPointer<kov::dman::file::JdFile> file = category->getFileFormatter();
        // Must come before the lines below, which dereference the pointer; a failed QVERIFY leaves
        // the function.
        QVERIFY(file);
        QTEST(file->description(), "fileDescription");
        // fileExt() has no leading dot while the category's extension has one: "ZTN" against
        // ".ZTN".
        QCOMPARE(QLatin1Char('.') + file->fileExt(), extension);
        // The first object is still held, so the second cannot reuse its address. Separate objects
        // mean that bodies set on one file do not show up in the next.
        QVERIFY(file != category->getFileFormatter());

        // Every icon names an image that the resources hold.
        QVERIFY2(!category->icon().pixmap(24).isNull(), qPrintable(id));
        QVERIFY2(!category->iconSmall().pixmap(16).isNull(), qPrintable(id));
    }

    void patchIconFollowsModelNumber()
    {
        // Checked first because two icons without an image would both render to null images, and
        // those compare equal in the next check.
        QVERIFY(QFile::exists(QStringLiteral(":/images/performance24_") + rk586Info()->rkNumber() + ".png"));
        QCOMPARE(patchDataCategory()->icon().pixmap(24).toImage(),
                 QIcon(":/images/performance24_586.png").pixmap(24).toImage());
    }

    // Most numbers name one category whatever the area. Number 3 is shared by the tone kinds, so
    // there the area decides, and the rows sit on both sides of each border.
    void fromPsId_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("area");
        QTest::addColumn<const DataCategory *>("expected");

        // The parameter type turns the derived pointers, and nullptr, into the exact column type,
        // which spares the casts used in other tables.
        const auto row = [](const char *name, int c, int a, const DataCategory *d) {
            QTest::newRow(name) << c << a << d;
        };
        row("patch", 2, 0, patchDataCategory());
        row("melody", 5, 0, melodyDataCategory());
        row("drum", 6, 0, drumDataCategory());
        row("layertone", 9, 0, layerToneDataCategory());
        row("dsp", 16, 0, dspDataCategory());
        row("arpeggio", 34, 0, arpeggioDataCategory());
        row("phrase", 35, 0, phraseDataCategory());
        row("song", 36, 0, songDataCategory());
        row("spec", 42, 0, specDataCategory());
        // Numbers that belong to no data category give null, so a caller has to test the result
        // before using it.
        row("setup", 1, 0, nullptr);
        row("system", 0, 0, nullptr);
        row("none", 49, 0, nullptr);
        // Tone areas are shared: the tone-area table decides.
        row("tone 0 melody", 3, 0, melodyDataCategory());
        row("tone 179 melody", 3, 179, melodyDataCategory());
        // The borders match the offsets used elsewhere: drum area 0 is tone area 180 and layer
        // area 0 is tone area 200. Drum thus has 20 areas (180 to 199) and layer tone 150 (200 to
        // 349).
        row("tone 180 drum", 3, 180, drumDataCategory());
        row("tone 199 drum", 3, 199, drumDataCategory());
        row("tone 200 layer", 3, 200, layerToneDataCategory());
        row("tone 349 layer", 3, 349, layerToneDataCategory());
        row("tone 350 unlisted", 3, 350, nullptr);
        row("tone 1000 unlisted", 3, 1000, nullptr);
    }

    void fromPsId()
    {
        QFETCH(int, category);
        QFETCH(int, area);
        QFETCH(const DataCategory *, expected);
        // The result is cast to the type of the fetched variable because QCOMPARE wants both sides
        // to have one type.
        QCOMPARE(static_cast<const DataCategory *>(DataCategory::fromPsId(PS::Category(category), area)), expected);
    }

    void fromPsIdUsesDictionaryPresetCount()
    {
        // The count is the sum of the preset counts checked in initialToneDataIsEmpty: 300 + 50 +
        // 20 = 370. User areas follow the presets, so tone number 550 is user area 550 - 370 =
        // 180, the first drum area.
        QCOMPARE(PS::PsUtility::categoryInfo(PS::Tone).preset.count, 370);
    }

    void isFamily_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("family");
        QTest::newRow("tone") << 3 << true;
        QTest::newRow("melody") << 5 << true;
        QTest::newRow("drum") << 6 << true;
        QTest::newRow("layertone") << 9 << true;
        QTest::newRow("patch") << 2 << false;
        QTest::newRow("phrase") << 35 << false;
        QTest::newRow("spec") << 42 << false;
        // 4 lies between two members of the family, so a test on the range 3 to 9 would be wrong;
        // membership is by single values.
        QTest::newRow("piano") << 4 << false;
    }

    void isFamily()
    {
        QFETCH(int, category);
        QTEST(ToneDataCategory::isFamily(PS::Category(category)), "family");
    }

    // The index says which entry of psIdList the given area belongs to, and the result lists the
    // matching area for the entries in list order.
    void userAreaCorresponding_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("area");
        QTest::addColumn<QList<int>>("expected");

        const DataCategory *melody = melodyDataCategory();
        const DataCategory *layer = layerToneDataCategory();
        const DataCategory *drum = drumDataCategory();
        const DataCategory *patch = patchDataCategory();
        // Index 0 is the layer tone's own numbering, so the Tone area is found by adding 200: 5
        // gives 205. With index 1 the step runs backwards, 205 - 200 = 5.
        QTest::newRow("layer ui") << layer << 0 << 5 << QList<int>{5, 205};
        QTest::newRow("layer base") << layer << 1 << 205 << QList<int>{5, 205};
        // The drum offset is 180, so area 2 pairs with Tone area 182.
        QTest::newRow("drum ui") << drum << 0 << 2 << QList<int>{2, 182};
        QTest::newRow("drum base") << drum << 1 << 182 << QList<int>{2, 182};
        // An index past the list's end counts as the Tone index.
        QTest::newRow("drum past end") << drum << 7 << 10 << QList<int>{-170, 10};
        // A negative index gives an empty list. The row above shows that the areas themselves are
        // not range-checked: 10 taken as a Tone area gives 10 - 180 = -170.
        QTest::newRow("drum negative") << drum << -1 << 10 << QList<int>{};
        // Two numbers although the melody list holds one set.
        QTest::newRow("melody ui") << melody << 0 << 7 << QList<int>{7, 7};
        QTest::newRow("melody base") << melody << 1 << 7 << QList<int>{7, 7};
        QTest::newRow("melody past end") << melody << 3 << 9 << QList<int>{9, 9};
        // Outside the tone kinds the index plays no part, and the area comes back as a single
        // number even for -1.
        QTest::newRow("patch any index") << patch << 5 << 37 << QList<int>{37};
        QTest::newRow("patch negative") << patch << -1 << 37 << QList<int>{37};
    }

    void userAreaCorresponding()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(int, index);
        QFETCH(int, area);
        QTEST(category->getUserAreaCorresponding(index, area), "expected");
    }

    // Without an index the number is read as a Tone area, the same as index 1 for layer tone and
    // drum: 185 - 180 = 5. Passing a category's own area here would shift it by the offset.
    void singleArgumentTakesToneArea()
    {
        QCOMPARE(layerToneDataCategory()->getUserAreaCorresponding(205), (QList<int>{5, 205}));
        QCOMPARE(drumDataCategory()->getUserAreaCorresponding(185), (QList<int>{5, 185}));
        QCOMPARE(melodyDataCategory()->getUserAreaCorresponding(12), (QList<int>{12, 12}));
        QCOMPARE(songDataCategory()->getUserAreaCorresponding(4), QList<int>{4});
    }

    void baseAndUiAreas_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("ui");
        QTest::newRow("layer") << static_cast<const DataCategory *>(layerToneDataCategory()) << 205 << 5;
        // 205 would be a layer tone area by the shared table, yet the drum conversion just
        // subtracts 180 and gives 25. It does no range check.
        QTest::newRow("drum") << static_cast<const DataCategory *>(drumDataCategory()) << 205 << 25;
        QTest::newRow("melody") << static_cast<const DataCategory *>(melodyDataCategory()) << 205 << 205;
        QTest::newRow("phrase") << static_cast<const DataCategory *>(phraseDataCategory()) << 12 << 12;
    }

    void baseAndUiAreas()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(int, base);
        QFETCH(int, ui);
        QCOMPARE(category->baseUserAreaToUiArea(base), ui);
        // The two conversions must undo each other, so the same row is run in both directions.
        QCOMPARE(category->uiUserAreaToBaseArea(ui), base);
    }

    // The path depends on the current model, the extension and, for melody, the area. Version 1.10
    // has a folder of its own, while 1.00 shares the one of the base model.
    void emptyDataPaths_data()
    {
        QTest::addColumn<KeyboardInfo *>("model");
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("path");

        KeyboardInfo *base = rk586Info();
        KeyboardInfo *v110 = rk586v0110Info();
        QTest::newRow("patch") << base << static_cast<const DataCategory *>(patchDataCategory()) << 3 << ":/empty/586/Untitled.ZPF";
        QTest::newRow("patch 1.10") << v110 << static_cast<const DataCategory *>(patchDataCategory()) << 3 << ":/empty/586v0110/Untitled.ZPF";
        QTest::newRow("1.00 uses base folder") << static_cast<KeyboardInfo *>(rk586v0100Info()) << static_cast<const DataCategory *>(drumDataCategory()) << 0 << ":/empty/586/Untitled.ZDR";
        QTest::newRow("spec") << base << static_cast<const DataCategory *>(specDataCategory()) << 0 << ":/empty/586/Untitled.ZST";
        // Melody has a file per kind of tone, chosen by area: 0 gives Piano and 179 gives Various.
        // Area 200 is past the melody run and gives the name Unknown, for which emptyData()
        // returns nothing.
        QTest::newRow("melody piano") << base << static_cast<const DataCategory *>(melodyDataCategory()) << 0 << ":/empty/586/Untitled_Piano.ZTN";
        QTest::newRow("melody various 1.10") << v110 << static_cast<const DataCategory *>(melodyDataCategory()) << 179 << ":/empty/586v0110/Untitled_Various.ZTN";
        QTest::newRow("melody unknown") << base << static_cast<const DataCategory *>(melodyDataCategory()) << 200 << ":/empty/586/Untitled_Unknown.ZTN";
    }

    void emptyDataPaths()
    {
        QFETCH(KeyboardInfo *, model);
        QFETCH(const DataCategory *, category);
        QFETCH(int, area);
        // Set after init() has run and before the path is asked for. The same category object
        // gives different folders from row to row, so the path follows the model at the time of
        // the call.
        KeyboardInfo::sm_nowKeyboard = model;
        QTEST(category->emptyDataResourcePath(area), "path");
    }

    void emptyDataContent()
    {
        QVERIFY2(emptyFilesReady(), "the empty user-data files are compiled in");
        QVERIFY(!patchDataCategory()->emptyData(0).isEmpty());
        QFile file(QStringLiteral(":/empty/586/Untitled.ZLT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The data is the file's raw content, header included, and not the single bodies;
        // clearingUsesEmptyFile loads it through the file object to get at those.
        QCOMPARE(layerToneDataCategory()->emptyData(0), file.readAll());
        // No file for an area outside the melody types, none for settings.
        QVERIFY(melodyDataCategory()->emptyData(200).isEmpty());
        // Spec has a path for an empty file, as emptyDataPaths shows, but still returns no data. A
        // path alone therefore does not mean that an area can be cleared.
        QVERIFY(specDataCategory()->emptyData(0).isEmpty());
        QVERIFY(dspDataCategory()->emptyData(0).isEmpty());
    }

    void userDataTotalSize_data()
    {
        // The column is of the tone class because userDataTotalSize() is called through it.
        QTest::addColumn<const ToneDataCategory *>("category");
        QTest::addColumn<int>("size");
        QTest::newRow("melody") << static_cast<const ToneDataCategory *>(melodyDataCategory()) << 412;
        // Plus binds tighter than the stream operator, so one value is stored. The total counts
        // the Tone body as well as the category's own: 412 + 536 = 948, and for drum 412 + 6936 =
        // 7348.
        QTest::newRow("layertone") << static_cast<const ToneDataCategory *>(layerToneDataCategory()) << 412 + 536;
        QTest::newRow("drum") << static_cast<const ToneDataCategory *>(drumDataCategory()) << 412 + 6936;
    }

    void userDataTotalSize()
    {
        QVERIFY2(emptyFilesReady(), "the empty user-data files are compiled in");
        QFETCH(const ToneDataCategory *, category);
        QTEST(category->userDataTotalSize(), "size");
        // Cached: a later model change does not alter it.
        KeyboardInfo::sm_nowKeyboard = rk586v0110Info();
        // The cached size lives in the shared object and so outlasts this test; the first call in
        // the process settles the value.
        QTEST(category->userDataTotalSize(), "size");
    }

    void initialToneDataIsEmpty()
    {
        QVERIFY(melodyDataCategory()->initialToneDataResourcePath().isEmpty());
        QVERIFY(drumDataCategory()->initialToneDataResourcePath().isEmpty());
        // The three counts must add up to the 370 presets of the whole Tone category, so one
        // cannot change alone.
        QCOMPARE(melodyDataCategory()->uiPresetDataCount(), 300);
        QCOMPARE(layerToneDataCategory()->uiPresetDataCount(), 50);
        QCOMPARE(drumDataCategory()->uiPresetDataCount(), 20);
    }

    // Icons are compared as rendered images, since QIcon has no equality operator. For songs the
    // index makes no difference: icon(3) draws the same picture as icon().
    void phraseSecondIconIsMidiIcon()
    {
        // Index 0 is the category's own icon; the rest stand for MIDI files.
        QCOMPARE(phraseDataCategory()->icon(0).pixmap(24).toImage(), phraseDataCategory()->icon().pixmap(24).toImage());
        QCOMPARE(songDataCategory()->icon(3).pixmap(24).toImage(), songDataCategory()->icon().pixmap(24).toImage());
    }

    // ---- file to bulk-dump blocks ------------------------------------------

    void bulkDumpBlocks_data()
    {
        QTest::addColumn<const DataCategory *>("category");
        QTest::addColumn<int>("area");
        QTest::addColumn<QList<BulkDumpData>>("expected");

        // These bytes must match the hash in bulkDumpBlocks, which builds the file that the rows
        // are checked against.
        const QByteArray tone("tone-body");
        const QByteArray layer("layer-body");
        const QByteArray drum("drum-body");
        const QByteArray phrase("phrase-body");
        // The area given is the category's own, 5. The Tone block gets the shifted number 205, and
        // the order follows psIdList, not the order of bodies in the file.
        QTest::newRow("layertone goes out LayerTone then Tone")
            << static_cast<const DataCategory *>(layerToneDataCategory()) << 5
            << QList<BulkDumpData>{{PS::LayerTone, PS::User, 5, layer}, {PS::Tone, PS::User, 205, tone}};
        QTest::newRow("drum")
            << static_cast<const DataCategory *>(drumDataCategory()) << 2
            << QList<BulkDumpData>{{PS::Drum, PS::User, 2, drum}, {PS::Tone, PS::User, 182, tone}};
        // One block only, although getUserAreaCorresponding() returns two numbers for melody; the
        // single entry in psIdList sets the count.
        QTest::newRow("melody")
            << static_cast<const DataCategory *>(melodyDataCategory()) << 7
            << QList<BulkDumpData>{{PS::Tone, PS::User, 7, tone}};
        QTest::newRow("phrase")
            << static_cast<const DataCategory *>(phraseDataCategory()) << 12
            << QList<BulkDumpData>{{PS::PhraseDir, PS::User, 12, phrase}};
    }

    void bulkDumpBlocks()
    {
        QFETCH(const DataCategory *, category);
        QFETCH(int, area);
        QFETCH(QList<BulkDumpData>, expected);

        // Bodies as the files hold them: Tone first in the multi-data files.
        const QHash<PS::Category, QByteArray> data{{PS::Tone, "tone-body"}, {PS::LayerTone, "layer-body"},
                                                   {PS::Drum, "drum-body"}, {PS::PhraseDir, "phrase-body"}};
        QSharedPointer<kov::dman::file::JdFile> file = category->getFileFormatter();
        QList<JdFileBody> bodies;
        // Prepending reverses psIdList, so {LayerTone, Tone} becomes a file with Tone first. The
        // expected order can then come only from sorting.
        for (PS::Category c : category->psIdList())
            bodies.prepend(JdFileBody{c, data.value(c)});
        file->setDataList(bodies);

        const QList<BulkDumpData> blocks = category->jdFileToBulkDumpDataList(file.data(), area);
        // Has to stay ahead of the loop: it stops the test before expected.at(i) could run past
        // the end.
        QCOMPARE(blocks.size(), expected.size());
        for (int i = 0; i < blocks.size(); ++i) {
            QCOMPARE(int(blocks.at(i).category), int(expected.at(i).category));
            QCOMPARE(int(blocks.at(i).memType), int(expected.at(i).memType));
            QCOMPARE(blocks.at(i).number, expected.at(i).number);
            QCOMPARE(blocks.at(i).data, expected.at(i).data);
        }
    }

    // A file that lacks a body gives fewer blocks and no empty one. The remaining LayerTone body
    // keeps its own number, 3, because it is still first in the sending order.
    void layerToneFileWithoutToneBody()
    {
        QSharedPointer<kov::dman::file::JdFile> file = layerToneDataCategory()->getFileFormatter();
        file->setDataList({JdFileBody{PS::LayerTone, "only-layer"}});
        const QList<BulkDumpData> blocks = layerToneDataCategory()->jdFileToBulkDumpDataList(file.data(), 3);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(int(blocks.at(0).category), int(PS::LayerTone));
        // The unsigned literal matches the type of the number field, as QCOMPARE does not mix
        // signed and unsigned.
        QCOMPARE(blocks.at(0).number, 3u);
        QCOMPARE(blocks.at(0).data, QByteArray("only-layer"));
    }

    void orderBinariesDropsForeignBodies()
    {
        QSharedPointer<kov::dman::file::JdFile> file = drumDataCategory()->getFileFormatter();
        file->setDataList({JdFileBody{PS::Tone, "t"}, JdFileBody{PS::Drum, "d"}});
        // The bodies go in as Tone, Drum and come out as Drum, Tone, the order of the drum's
        // psIdList. A null file is allowed and gives an empty list.
        QCOMPARE(drumDataCategory()->jdFileToBulkDumpOrderBinaries(file.data()), (QList<QByteArray>{"d", "t"}));
        QVERIFY(drumDataCategory()->jdFileToBulkDumpOrderBinaries(nullptr).isEmpty());
    }

    void moreBodiesThanSetsAreLeftOut()
    {
        // Only as many blocks as the category has sets: no read past them.
        const QList<BulkDumpData> blocks = phraseDataCategory()->makeBulkDumpDataList({"a", "b", "c"}, 4);
        // Binaries are paired with sets by position, so "a" goes to the phrase's only set and "b"
        // and "c" are dropped. A list in the wrong order would be sent under the wrong category
        // without an error.
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.at(0).data, QByteArray("a"));
        // Drum has two sets, so two of the three binaries are kept; an empty list gives no blocks.
        QCOMPARE(drumDataCategory()->makeBulkDumpDataList({"a", "b", "c"}, 1).size(), 2);
        QVERIFY(drumDataCategory()->makeBulkDumpDataList({}, 1).isEmpty());
    }

    // Follows the whole path for clearing an area: empty file, file object, then blocks for the
    // chosen area.
    void clearingUsesEmptyFile()
    {
        QVERIFY2(emptyFilesReady(), "the empty user-data files are compiled in");
        QSharedPointer<kov::dman::file::JdFile> file = layerToneDataCategory()->getFileFormatter();
        // load() must return 0 before the bodies are used; the cast lets the result be compared
        // with a plain number.
        QCOMPARE(int(file->load(layerToneDataCategory()->emptyData(9))), 0);
        const QList<BulkDumpData> blocks = layerToneDataCategory()->jdFileToBulkDumpDataList(file.data(), 9);
        QCOMPARE(blocks.size(), 2);
        // Block 0 is the LayerTone body of 536 bytes and block 1 the Tone body of 412, the parts
        // that userDataTotalSize adds up. The Tone block goes to 9 + 200 = 209.
        QCOMPARE(blocks.at(0).data.size(), 536);
        QCOMPARE(blocks.at(1).data.size(), 412);
        QCOMPARE(blocks.at(1).number, 209u);
    }

    // ---- key sorter --------------------------------------------------------

    void keySorter_data()
    {
        // The pairs get the letters a, b, c by position, so the expected string shows which pairs
        // were taken and in what order.
        QTest::addColumn<QList<int>>("pairKeys");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("expected"); // values of the result, in order

        // Pairs (3,a) (9,b) (3,c) unless a row says otherwise.
        QTest::newRow("by keys") << QList<int>{3, 9, 3} << QList<int>{9, 3} << "ba";
        // Each key takes the next unused pair with that key: the first 3 takes a, the second takes
        // c, and 6 matches nothing and is skipped. In the row above, 3 is asked for once, so c is
        // left out.
        QTest::newRow("repeated key") << QList<int>{3, 9, 3} << QList<int>{3, 3, 6} << "ac";
        // A third 3 finds no pair left and adds nothing, so no pair is handed out twice.
        QTest::newRow("key asked thrice") << QList<int>{3, 9, 3} << QList<int>{3, 3, 3} << "ac";
        QTest::newRow("all") << QList<int>{3, 9, 3} << QList<int>{3, 9, 3} << "abc";
        QTest::newRow("no keys") << QList<int>{3, 9, 3} << QList<int>{} << "";
        QTest::newRow("no pairs") << QList<int>{} << QList<int>{3, 9} << "";
        QTest::newRow("unknown key") << QList<int>{3, 9, 3} << QList<int>{6} << "";
    }

    void keySorter()
    {
        QFETCH(QList<int>, pairKeys);
        QFETCH(QList<int>, keys);
        QFETCH(QString, expected);

        using Sorter = kov::KeySorter<PS::Category, QByteArray>;
        QList<Sorter::Data> pairs;
        char value = 'a';
        for (int key : pairKeys)
            pairs.append({PS::Category(key), QByteArray(1, value++)});
        QList<PS::Category> keyList;
        for (int key : keys)
            keyList.append(PS::Category(key));

        // Joining the letters checks order, omissions and repeats in one comparison.
        QString got;
        for (const Sorter::Data &d : Sorter::sort(pairs, keyList))
            got += QString::fromLatin1(d.value);
        QCOMPARE(got, expected);

        // The pairs keep their keys.
        for (const Sorter::Data &d : Sorter::sort(pairs, keyList))
            QVERIFY(keyList.contains(d.key));
    }

    // Here the value is a whole file body that also carries its category, as when blocks are built
    // from a file; the sorter looks at the pair's key and moves the value along with it.
    void keySorterWithBodies()
    {
        using Sorter = kov::KeySorter<PS::Category, JdFileBody>;
        const QList<Sorter::Data> pairs{{PS::Tone, {PS::Tone, "t"}}, {PS::LayerTone, {PS::LayerTone, "l"}}};
        const QList<Sorter::Data> sorted = Sorter::sort(pairs, {PS::LayerTone, PS::Tone});
        QCOMPARE(sorted.size(), 2);
        QCOMPARE(sorted.at(0).value.data, QByteArray("l"));
        QCOMPARE(sorted.at(1).value.data, QByteArray("t"));
    }

    // ---- drag payload ------------------------------------------------------

    void mimeDataDefaults()
    {
        QObject source;
        MimeData payload(&source);
        QCOMPARE(payload.sourceWidget.data(), &source);
        QVERIFY(payload.filePathList.isEmpty());
        QVERIFY(payload.areaNumList.isEmpty());
        QVERIFY(payload.compareInfoMap.isEmpty());
        QVERIFY(payload.category == nullptr);
        QVERIFY(payload.packageFile.isNull());
        // True is the default, so the creator of a drag from a category that must not be deleted
        // has to set it to false, as settingsPayloadIsNotDeletable does.
        QVERIFY(payload.deletable);
        // Nothing but what a creator puts in is visible to other programs.
        QVERIFY(payload.formats().isEmpty());
    }

    void mimeDataOutlivesItsSources()
    {
        // The list where a drag began, or its package, may go away before
        // the drop: the payload then reads null instead of a freed object.
        auto *source = new QObject;
        auto package = QSharedPointer<kov::dman::file::PackageFile>::create();
        MimeData payload(source);
        payload.packageFile = package;
        // The strong reference is a temporary that ends with this statement. Kept in a variable,
        // it would hold the package alive and the reset below would free nothing.
        QCOMPARE(payload.packageFile.toStrongRef().data(), package.data());
        delete source;
        package.reset();
        QVERIFY(payload.sourceWidget.isNull());
        QVERIFY(payload.packageFile.toStrongRef().isNull());
    }

    void mimeDataRoundTrip()
    {
        // What a keyboard list puts in comes out of the drag's data unchanged.
        auto *payload = new MimeData(nullptr);
        payload->setAreaNumList({4, 7, 9});
        payload->category = drumDataCategory();
        // Copied by hand from the category: setting the category pointer does not by itself change
        // the flag.
        payload->deletable = drumDataCategory()->deletable();
        kov::dman::comm::UserDataCompareInfo info;
        info.exists = true;
        info.name = QStringLiteral("Kick Set");
        // The size of a drum with its tone, 6936 + 412.
        info.size = 7348;
        // The key is the area number, not the position in areaNumList.
        payload->compareInfoMap.insert(7, info);
        payload->filePathList = {QStringLiteral("/tmp/a.ZDR")};
        payload->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.ZDR"))});

        // From here the scoped pointer owns the payload. It is held as QMimeData because a drop
        // hands over that base type, and the receiver has to cast back.
        QScopedPointer<QMimeData> asDropped(payload);
        const auto *received = qobject_cast<const MimeData *>(asDropped.data());
        QVERIFY(received);
        QCOMPARE(received->areaNumList, (QList<int>{4, 7, 9}));
        QCOMPARE(received->category, static_cast<const DataCategory *>(drumDataCategory()));
        QVERIFY(received->deletable);
        QCOMPARE(received->compareInfoMap.value(7), info);
        // Area 4 is in the list but has no entry, so the map may cover only some of the dragged
        // areas. Test with contains(), since value() would return a default entry.
        QVERIFY(!received->compareInfoMap.contains(4));
        QCOMPARE(received->filePathList, QStringList{"/tmp/a.ZDR"});
        // The URLs are what other programs can read, while filePathList is a field of the payload;
        // the two are filled separately.
        QCOMPARE(received->urls().value(0).toLocalFile(), QStringLiteral("/tmp/a.ZDR"));

        // A drag from outside carries a plain QMimeData: not the payload.
        QMimeData external;
        // The cast gives null for a foreign drag, so a drop handler must check it before it reads
        // any field.
        QVERIFY(qobject_cast<const MimeData *>(&external) == nullptr);
    }

    void settingsPayloadIsNotDeletable()
    {
        MimeData payload(nullptr);
        payload.category = specDataCategory();
        payload.deletable = specDataCategory()->deletable();
        QVERIFY(!payload.deletable);
    }

    void commonMusicFolder()
    {
        QCOMPARE(Common::musicDatDirName, QStringLiteral("MUSICDAT"));
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString path = temp.filePath(QStringLiteral("a/b/c"));
        // None of a, b and c exists yet, so one call has to create the whole chain and return the
        // folder at its end.
        const QDir dir = Common::setupDir(path);
        QVERIFY(dir.exists());
        QCOMPARE(dir.absolutePath(), QDir(path).absolutePath());
    }

    void keyboardAreaDataList()
    {
        // The folder lies in the user's data folder; nothing is made in the
        // working directory.
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString old = QDir::currentPath();
        // The working directory is an empty temporary folder, so anything created there by mistake
        // would be seen in the RemoteDir check below.
        QVERIFY(QDir::setCurrent(temp.path()));
        // Must be asked for after test mode is switched on. The next step deletes this folder with
        // its contents, and without test mode that would be the user's own data.
        QDir folder(KeyboardAreaDataList::folder());
        QVERIFY(folder.removeRecursively());
        QVERIFY(QDir().mkpath(folder.path()));
        // The file name is the area number plus the extension of the category, so this is song
        // area 3.
        QFile file(folder.filePath(QStringLiteral("3.ZSQ")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("My Song\nsecond line\n");
        // Closing writes out the buffered text; without it reload() could find a shorter file.
        file.close();
        // Area 4 exists only with the patch extension. The song list must not count it, which the
        // last checks confirm.
        QFile other(folder.filePath(QStringLiteral("4.ZPF")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        KeyboardAreaDataList list;
        list.reload(songDataCategory());
        QVERIFY(!QDir(temp.path()).exists(QStringLiteral("RemoteDir")));
        // Done before the temporary folder is removed at the end of the test, so that the process
        // is not left in a deleted directory.
        QDir::setCurrent(old);
        // The list is checked only after its folder is gone, so its entries must hold their own
        // copies of name and size.
        QVERIFY(QDir(folder).removeRecursively());

        QCOMPARE(list.size(), 10); // areas 0 to 9 of the song category
        QVERIFY(list.at(3).exists);
        // The first line of the file serves as the name, without its line break.
        QCOMPARE(list.at(3).name, QStringLiteral("My Song"));
        // The size covers the whole file, not just the name: 8 bytes for "My Song" with its line
        // break and 12 for the second line make 20.
        QCOMPARE(list.at(3).size, 20);
        QVERIFY(!list.at(4).exists);
        QVERIFY(list.at(4).name.isEmpty());
        QCOMPARE(list.at(4).size, 0);
    }
};

// Creates the application object before any test runs; the categories need it as their parent and
// the icons need it for pixmaps. The include below is required because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestDataCategory)
#include "tst_datacategory.moc"
