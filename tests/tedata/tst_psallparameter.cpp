// Whole-set operations: the template key lists, image -> container -> image,
// the assignment's rules, the keyboard loops.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/tedata/RecordingKeyboardLink.h"
#include "tools/ctemplates/CTemplateWriter.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsStructSizeHandler.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;

namespace {

// Reads the category's bit-placement table and keeps its row order. An empty list means the
// category has no such table: templateKeyLists then leaves out the comparison with the rows, while
// the image tests fail at once instead of passing on nothing.
QStringList tableKeys(Category category)
{
    QStringList keys;
    for (const BitPlaceRow &row : BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(category)))
        keys.append(row.key);
    return keys;
}

// Fills every template key with a legal value: an item of its list where it
// has one, else a number within the attribute row's range.
void fillRandomly(PsDataContainer &c, quint32 seed)
{
    // The seed fixes the sequence, so a failing run fails again with the same values.
    QRandomGenerator rng(seed);
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(c.category())) {
        PsDataSpecifier spec;
        // A key that names no known parameter gives no id to look an item list or an attribute row
        // up with.
        if (!c.extractPsInfoFromKey(key, spec))
            continue;
        const QStringList items = PsItemStringTable::s_instance.getList(qMakePair(c.category(), spec.id));
        if (!items.isEmpty()) {
            // The stored text is the item itself, not its number; turning it into a value is left
            // to the container when the image is built or the value is sent.
            c.setData(key, items.at(int(rng.bounded(quint32(items.size())))));
            continue;
        }
        const ParameterAttrib &row = PsGetParameterAttrib(c.category(), spec.id);
        // The count is taken in 64 bits: a row spanning 0 to 4294967295 has 4294967296 values,
        // which would wrap to 0 in 32 bits and make the modulo below a division by zero.
        const quint64 span = quint64(row.maximum) - row.minimum + 1;
        const quint32 value = row.minimum + quint32(rng.generate64() % span);
        c.setData(QString::number(value), key);
    }
}

} // namespace

// Each test builds its own containers, and those concerned with traffic first put a
// RecordingKeyboardLink on the stack. The link is not handed to the containers; its existence is
// enough for their sends and reads to reach it, so it has to be constructed before the first write
// a test wants to count. A new container is locked, which is why most tests call unlock() before
// they fill it.
class TestPsAllParameter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void makeKeyList_data();
    void makeKeyList();
    void templateKeyLists_data();
    void templateKeyLists();
    void templatesRegenerate_data();
    void templatesRegenerate();

    void roundTrip_data();
    void roundTrip();
    void defaultsImage();
    void categoryWithoutTable();

    void assignmentRules();
    void lockedContainerIsLeftAlone();
    void eventsDuringAssignmentCannotWrite();
    void preferentialParametersFirst();
    void dspRowsWithoutName();

    void receiveAllStopsAtFirstFailedRead_data();
    void receiveAllStopsAtFirstFailedRead();
    void sendAllPreferentialFirst();
    void parameterPlacement();
    void stringErrors();
};

// Qt Test runs this once before the other slots. The item lists have to be there first, because
// conversions between item texts and values depend on them.
void TestPsAllParameter::initTestCase()
{
    PsItemStringTable::s_instance.initialize();
}

// Each row pairs a template text with the keys expected from it, in order of appearance.
void TestPsAllParameter::makeKeyList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("no placeholder") << QByteArray("{ //Tone\n}, //end of Tone\n\n") << QStringList();
    QTest::newRow("lower case is no key") << QByteArray("$$|tone_x|0$$ $$|TONE_Y|0$$") << QStringList{"|TONE_Y|0"};
    // The dollars that close A also open B, so the scan may not consume them with the first key.
    QTest::newRow("shared dollars") << QByteArray("$$A$$B$$") << QStringList{"A", "B"};
    // The explicit length carries the bytes behind the NUL into the array; built from the pointer
    // alone it would end at the NUL, and B could not show whether the parser stops there. The 12
    // bytes are the 11 written ones and the literal's own terminator.
    QTest::newRow("stops at NUL") << QByteArray("$$A$$\0$$B$$", 12) << QStringList{"A"};
    QTest::newRow("duplicates kept") << QByteArray("$$0:1|X|2$$,$$0:1|X|2$$") << QStringList{"0:1|X|2", "0:1|X|2"};
    // The minus ends the first candidate. The dollars behind B then open a new one, which the
    // space ends, and so only C is left.
    QTest::newRow("foreign characters end a key") << QByteArray("$$A-B$$ $$C$$") << QStringList{"C"};
}

void TestPsAllParameter::makeKeyList()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, keys);
    QCOMPARE(PsAllParameterHandler::makeKeyList(text), keys);
}

// The expected key count of each category's template. templatesRegenerate_data takes over these
// rows too, so a category added here is checked by both tests.
void TestPsAllParameter::templateKeyLists_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("count");
    const int counts[][2] = {
        {Patch, 8615}, {Tone, 259}, {Drum, 5012}, {LayerTone, 463}, {Melody, 63}, {Dsp, 65}, {Spec, 77},
        {System, 481}, {Setup, 16}, {Piano, 4129}, {LMPiano, 12321}, {LMMelody, 295}, {Split, 389},
        {Inst, 71}, {WaveParam, 49}, {WaveData, 2}, {Keyscanner, 1766}, {ScaleTune, 13}, {StretchTune, 704},
        {ExtTbl, 256}, {Table, 128}, {ToneStretchTune, 88}, {SMF, 14}, {ArpeggioDir, 18}, {PhraseDir, 18},
        {SongDir, 18}, {LcdController, 385}, {Resonator, 903},
    };
    for (const auto &c : counts)
        QTest::newRow(qPrintable(PsUtility::categoryInfo(Category(c[0])).name)) << c[0] << c[1];
}

// Checks the parsed key list in three ways: its size without duplicates, its order, and whether
// each key can be taken apart and rebuilt.
void TestPsAllParameter::templateKeyLists()
{
    QFETCH(int, category);
    QFETCH(int, count);
    const Category cat = Category(category);
    const QStringList keys = PsAllParameterHandler::makeAllKeyList(cat);
    QCOMPARE(keys.size(), count);
    // The set drops duplicates, so an equal size proves that no key occurs twice; the plain count
    // above would not notice one key doubled and another lost.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), count);
    const QStringList rows = tableKeys(cat);
    // Dsp is checked by position, as its table also has rows whose names are no parameters. The
    // order is 16 elements of PARAMETER16 at 0 to 15, the algorithm at 16, 16 name elements at 17
    // to 32 and 32 elements of PARAMETER7 from 33 on, 65 in all.
    if (cat == Dsp) {
        QCOMPARE(keys.first(), QStringLiteral("|DSP_DSP_PARAMETER16|0"));
        QCOMPARE(keys.at(16), QStringLiteral("|DSP_DSP_ALGORITHM|0"));
        QCOMPARE(keys.at(17), QStringLiteral("|DSP_DSP_NAME|0"));
        QCOMPARE(keys.at(33), QStringLiteral("|DSP_DSP_PARAMETER7|0"));
        QCOMPARE(keys.last(), QStringLiteral("|DSP_DSP_PARAMETER7|31"));
    } else if (!rows.isEmpty()) {
        QCOMPARE(keys, rows); // same keys, same order
    }
    // Every key names a parameter of the category.
    PsDataContainer parser(cat);
    // Bad keys are collected rather than failing at the first, so that one run reports them all.
    // Comparing the rebuilt key matters because parsing is lenient: a block part that is no number
    // is dropped, and such a key would parse but come back shorter.
    QStringList wrong;
    for (const QString &key : keys) {
        PsDataSpecifier spec;
        if (!parser.extractPsInfoFromKey(key, spec) || parser.getKey(spec.id, spec.block, spec.index) != key)
            wrong.append(key);
    }
    QCOMPARE(wrong, QStringList());
}

void TestPsAllParameter::templatesRegenerate_data()
{
    templateKeyLists_data();
}

// Writes the template anew from the table and compares it byte for byte with the one in the
// resources, so a table edited without rerunning the generator fails here.
void TestPsAllParameter::templatesRegenerate()
{
    QFETCH(int, category);
    const Category cat = Category(category);
    const QByteArray committed = CSourceGenerator::getTemplateData(cat);
    const QByteArray regenerated = kov::tools::CTemplateWriter::write(cat, tableKeys(cat));
    QVERIFY2(committed == regenerated,
             qPrintable(QStringLiteral("resources/tmpl/%1 differs from its generator: rerun ctemplategen")
                            .arg(kov::tools::CTemplateWriter::fileName(cat))));
    // The frame is spelled out here as well, since the comparison above would also pass if the
    // generator and the resource had the same wrong first or last line.
    QVERIFY(committed.startsWith("{ //" + PsUtility::categoryInfo(cat).name.toLatin1() + '\n'));
    QVERIFY(committed.endsWith("}, //end of " + PsUtility::categoryInfo(cat).name.toLatin1() + "\n\n"));
}

void TestPsAllParameter::roundTrip_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("imageSize");
    // An entry is a key prefix, so the ones ending in a bar cover every index of that parameter. A
    // lone star covers all keys and also turns off the comparison with the struct size.
    QTest::addColumn<QStringList>("shared"); // keys that share their bits with others
    const QStringList none;
    QTest::newRow("Patch") << int(Patch) << 11612 << none;
    QTest::newRow("Tone") << int(Tone) << 412 << none;
    QTest::newRow("Melody") << int(Melody) << 70 << none;
    QTest::newRow("Drum") << int(Drum) << 6936 << none;
    QTest::newRow("LayerTone") << int(LayerTone) << 536 << QStringList{"|LAYERTONE_LAYERTONE_PITCH_LOCK|2"};
    QTest::newRow("Spec") << int(Spec) << 80 << none;
    QTest::newRow("Inst") << int(Inst) << 533 << QStringList{"*"};
    QTest::newRow("WaveParam") << int(WaveParam) << 533 << QStringList{"*"};
    QTest::newRow("WaveData") << int(WaveData) << 533 << QStringList{"*"};
    QTest::newRow("Dsp") << int(Dsp) << 116 << QStringList{"|DSP_DSP_PARAMETER16|", "|DSP_DSP_PARAMETER7|"};
}

// Takes a set to an image, the image to a second set and that set to an image again. Equal images
// show that no packed bit is lost; the values are compared separately, because keys that share
// bits cannot all come back as written.
void TestPsAllParameter::roundTrip()
{
    QFETCH(int, category);
    QFETCH(int, imageSize);
    QFETCH(QStringList, shared);
    const Category cat = Category(category);
    // Every category's table is compiled in: a missing one is a fault.
    QVERIFY2(!tableKeys(cat).isEmpty(), "the bit-placement table of this category is not among the resources");
    RecordingKeyboardLink link;
    PsDataContainer source(cat);
    source.unlock();
    fillRandomly(source, 0x5eed0000u + quint32(category));
    // The source is unlocked and sends while it is filled, so the link already holds messages.
    // Only a count above this one would come from the assignment.
    const int sentByFill = link.sent.size();

    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source);
    QCOMPARE(image.size(), imageSize);
    if (!shared.contains(QStringLiteral("*")))
        QCOMPARE(quint32(imageSize), quint32(PsStructSizeHandler::get(cat))); // padded to the struct

    PsDataContainer target(cat);
    target.unlock();
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&target, image));
    QCOMPARE(link.sent.size(), sentByFill); // the assignment sends nothing
    QCOMPARE(target.m_sendCounter, 0);
    QCOMPARE(PsAllParameterHandler::psDataToBinary(&target), image);

    // Values survive exactly wherever a key has bits of its own.
    for (auto it = source.dumpedData().constBegin(); it != source.dumpedData().constEnd(); ++it) {
        bool skip = shared.contains(QStringLiteral("*"));
        for (const QString &s : shared)
            skip = skip || it.key().startsWith(s);
        if (!skip)
            QVERIFY2(target.getData(it.key()) == it.value(), qPrintable(it.key()));
    }
}

// A set that holds nothing still gives a full image, made of the defaults. Assigned to another
// set, that image has to read the same for each key, although the values are now stored there.
void TestPsAllParameter::defaultsImage()
{
    QVERIFY2(!tableKeys(Tone).isEmpty(), "no Tone table among the resources");
    PsDataContainer empty(Tone);
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&empty);
    QCOMPARE(image.size(), 412);
    PsDataContainer back(Tone);
    back.unlock();
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&back, image));
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(Tone))
        QCOMPARE(back.getData(key), empty.getData(key));
    QVERIFY(empty.dumpedData().isEmpty()); // building the image changes nothing
}

// Without a table there is no row to pack or unpack: the image is zeros of the full length, and
// assigning takes bytes of another length, reports success and only empties the set.
void TestPsAllParameter::categoryWithoutTable()
{
    PsDataContainer piano(Piano);
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&piano);
    QCOMPARE(image, QByteArray(6182, '\0'));
    piano.unlock();
    // Something has to be in the set beforehand, or the check that it is empty afterwards would
    // prove nothing.
    piano.setDumpedData({{QStringLiteral("x"), QStringLiteral("y")}});
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&piano, QByteArray(100, '\x55')));
    QVERIFY(piano.dumpedData().isEmpty());
}

void TestPsAllParameter::assignmentRules()
{
    QVERIFY2(!tableKeys(Tone).isEmpty(), "no Tone table among the resources");
    RecordingKeyboardLink link;
    PsDataContainer source(Tone);
    source.unlock();
    fillRandomly(source, 7);
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source);

    PsDataContainer target(Tone);
    target.unlock();
    // A key marked this way is left out of the assignment: of the 259 template keys of Tone, 258
    // are stored and signalled.
    target.m_uselessKeys.insert(QStringLiteral("|TONE_TONE_NAME|3"));
    // Starting from -1 instead of 0 shows that the assignment puts back the value it found. If it
    // reset the counter to 0, the caller's later writes would go out to the keyboard.
    target.m_sendCounter = -1; // a caller that already holds the sends back
    QSignalSpy keyed(&target, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed));
    link.sent.clear();
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&target, image));
    QCOMPARE(target.m_sendCounter, -1);
    QVERIFY(link.sent.isEmpty());
    QCOMPARE(target.dumpedData().size(), 258);
    QVERIFY(!target.existData(QStringLiteral("|TONE_TONE_NAME|3")));
    // One change signal per assigned element: the map was emptied first and
    // no value text is empty.
    QCOMPARE(keyed.size(), 258);
}

void TestPsAllParameter::lockedContainerIsLeftAlone()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Tone);
    // setDumpedData stores in spite of the lock, which gives the locked set a value that a wrongly
    // accepted image would replace.
    c.setDumpedData({{QStringLiteral("|TONE_TONE_NAME|0"), QStringLiteral("66")}});
    QVERIFY(c.isLocked());
    QVERIFY(!PsAllParameterHandler::assignBinaryToPsData(&c, QByteArray(412, '\x01')));
    QCOMPARE(c.dumpedData().size(), 1);
    QCOMPARE(c.getData(QStringLiteral("|TONE_TONE_NAME|0")), QStringLiteral("66"));
    QCOMPARE(c.m_sendCounter, 0);
}

namespace {
// The query is passed as a plain function pointer, so its answer has to come from a variable at
// file level and not from a captured local.
bool s_waitingWindowShown = false;
bool waitingWindowShown() { return s_waitingWindowShown; }
} // namespace

// While a waiting window is shown the assignment lets events run, and a handler could write into
// the half-filled set. The test sends such a write through a timer and expects it to be dropped,
// with the image's value in place at the end.
void TestPsAllParameter::eventsDuringAssignmentCannotWrite()
{
    QVERIFY2(!tableKeys(Melody).isEmpty(), "no Melody table among the resources");
    RecordingKeyboardLink link;
    PsDataContainer source(Melody);
    source.unlock();
    fillRandomly(source, 3);
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source);
    // The last template key is the one written, because the value assigned to it must be the
    // image's and not the handler's.
    const QString key = PsAllParameterHandler::makeAllKeyList(Melody).last();

    PsDataContainer target(Melody);
    target.unlock();
    PsAllParameterHandler::setWaitingWindowQuery(&waitingWindowShown);
    s_waitingWindowShown = true;
    bool fired = false;
    bool filling = false;
    // A write that arrives while the assignment lets events through.
    QTimer::singleShot(0, &target, [&] {
        fired = true;
        filling = target.isBeingFilled();
        target.setData(key, QStringLiteral("12345"));
    });
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&target, image));
    // The flag and the query are both taken back right away, as they outlive this test and would
    // change how later assignments run.
    s_waitingWindowShown = false;
    PsAllParameterHandler::setWaitingWindowQuery(nullptr);
    // No event loop runs between starting the timer and this line except inside the assignment, so
    // a fired timer proves that the write came in the middle of it.
    QVERIFY(fired);
    QVERIFY(filling);
    QCOMPARE(target.getData(key), source.getData(key));
    QCOMPARE(PsAllParameterHandler::psDataToBinary(&target), image);
    QVERIFY(!target.isBeingFilled());
    target.setData(key, QStringLiteral("7")); // writes work again afterwards
    QCOMPARE(target.getData(key), QStringLiteral("7"));
}

void TestPsAllParameter::preferentialParametersFirst()
{
    QVERIFY2(!tableKeys(LayerTone).isEmpty(), "no LayerTone table among the resources");
    PsAllParameterHandler::registerPreferentialParam(qMakePair(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER));
    // Registering the same parameter again must not double it: the counts of 6 and 463 below would
    // grow if it were written or sent twice.
    PsAllParameterHandler::registerPreferentialParam(qMakePair(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER));
    RecordingKeyboardLink link;
    PsDataContainer source(LayerTone);
    source.unlock();
    fillRandomly(source, 11);
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source);

    PsDataContainer target(LayerTone);
    target.unlock();
    QStringList order;
    connect(&target, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed), this,
            [&order](PsDataContainer *, const QString &key) { order.append(key); });
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&target, image));
    // Counts the unbroken run of split numbers at the start. The loop after it then rules out a
    // later one, so the two together prove that all 6 come before any other key.
    int splits = 0;
    while (splits < order.size() && order.at(splits).contains(QLatin1String("|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|")))
        ++splits;
    QCOMPARE(splits, 6);
    for (int i = splits; i < order.size(); ++i)
        QVERIFY(!order.at(i).contains(QLatin1String("|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|")));

    // The one-by-one send keeps the same order.
    link.sent.clear();
    PsAllParameterHandler::sendAll(&target);
    // 463 is the number of template keys of LayerTone, so moving the preferred ones to the front
    // has neither dropped nor repeated a key.
    QCOMPARE(link.sent.size(), 463);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(link.sent.at(i).id, 1);
}

// The table holds rows whose names the dictionary lacks. Parsing gives those id 0, which is also
// the id of the name parameter, so a row that was not skipped would be stored as part of the name.
void TestPsAllParameter::dspRowsWithoutName()
{
    QVERIFY2(!tableKeys(Dsp).isEmpty(), "no Dsp table among the resources");
    QByteArray image(116, '\0');
    image[0] = 'A';   // |DSP_DSP_NAME|0
    image[16] = 9;    // |DSP_DSP_REV_SEND|0, a name the dictionary lacks
    image[36] = 1;    // |DSP_CHANGED|0, likewise
    // This row has block path 0. Taken for id 0 it would appear as 0|DSP_DSP_NAME|0, the key
    // looked for below.
    image[29] = 3;    // 0|DSP_DSP_PANEL_SW_ASSIGN_PARAMETER_INDEX|0
    PsDataContainer c(Dsp);
    c.unlock();
    QVERIFY(PsAllParameterHandler::assignBinaryToPsData(&c, image));
    QCOMPARE(c.getData(QStringLiteral("|DSP_DSP_NAME|0")), QStringLiteral("65"));
    QVERIFY(!c.existData(QStringLiteral("0|DSP_DSP_NAME|0")));
    QVERIFY(!c.existData(QStringLiteral("|DSP_CHANGED|0")));
    QCOMPARE(c.dumpedData().size(), 25); // 16 name elements, the algorithm, 8 parameters
    const QByteArray rebuilt = PsAllParameterHandler::psDataToBinary(&c);
    QCOMPARE(rebuilt.at(0), 'A');
    // The bytes of the skipped rows come back as 0 and not as the 9 and 1 put in: what has no key
    // in the set is lost on the way through it.
    QCOMPARE(int(rebuilt.at(16)), 0);
    QCOMPARE(int(rebuilt.at(36)), 0);
}

// The failing read is given by its position in the Melody key list, whose last position is 62.
void TestPsAllParameter::receiveAllStopsAtFirstFailedRead_data()
{
    QTest::addColumn<int>("failingKey"); // -1: every read answered
    QTest::newRow("all answered") << -1;
    QTest::newRow("first read unanswered") << 0;
    QTest::newRow("a read in the middle unanswered") << 10;
    QTest::newRow("last read unanswered") << 62;
}

void TestPsAllParameter::receiveAllStopsAtFirstFailedRead()
{
    // Each unanswered read waits out its time-out: against a silent keyboard
    // a whole set would take thousands of them. The run ends at the first.
    QFETCH(int, failingKey);
    RecordingKeyboardLink link;
    PsDataContainer c(Melody);
    c.unlock();
    const QStringList keys = PsAllParameterHandler::makeAllKeyList(Melody);
    QCOMPARE(keys.size(), 63);
    for (const QString &key : keys) {
        PsDataSpecifier spec;
        QVERIFY(c.extractPsInfoFromKey(key, spec));
        // The last argument turns the send off. The old text 1 differs from the value 0 in the
        // link's store, so the end of the test can tell a key that was read from one that was not.
        c.setData(QStringLiteral("1"), spec.id, spec.block, spec.index, false);
        link.store.insert(RecordingKeyboardLink::address(spec.id, spec.block, spec.index), 0);
    }
    if (failingKey >= 0) {
        PsDataSpecifier failing;
        c.extractPsInfoFromKey(keys.at(failingKey), failing);
        link.failing.insert(RecordingKeyboardLink::address(failing.id, failing.block, failing.index));
    }
    link.sent.clear();
    // The return value counts the failed key itself along with those not tried. With position 10
    // failing, 63 - 10 = 53 keys are not read, and 11 reads have been made: ten answered and the
    // one that failed.
    const int notRead = failingKey < 0 ? 0 : int(keys.size()) - failingKey;
    QCOMPARE(PsAllParameterHandler::receiveAll(&c, User, 4), notRead);
    QCOMPARE(link.reads.size(), failingKey < 0 ? 63 : failingKey + 1);
    QVERIFY(link.sent.isEmpty());
    // What was read is taken; the rest keeps its old value.
    for (int i = 0; i < keys.size(); ++i) {
        const bool kept = failingKey >= 0 && i >= failingKey;
        QCOMPARE(c.getData(keys.at(i)), kept ? QStringLiteral("1") : c.psValueToString(Melody, keys.at(i), 0));
    }
}

// Sending only reads the set, so the lock does not stop it. The set holds nothing, yet each of the
// 77 Spec template keys goes out, and no change is signalled.
void TestPsAllParameter::sendAllPreferentialFirst()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Spec);
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    PsAllParameterHandler::sendAll(&c); // locked: sends all the same
    QCOMPARE(link.sent.size(), 77);
    QCOMPARE(changed0.size(), 0);
}

// Asks the keyboard where it keeps each parameter: the parameter is selected by writing System
// parameters, then two elements of id 173 are read and appended to the key.
void TestPsAllParameter::parameterPlacement()
{
    RecordingKeyboardLink link;
    // The store is looked up by address alone and knows nothing of the selection, so the two
    // numbers are the same for every key and only the first line is compared in full.
    link.store.insert(RecordingKeyboardLink::address(173, {}, 0), 40);
    link.store.insert(RecordingKeyboardLink::address(173, {}, 1), 47);
    const QStringList lines = PsAllParameterHandler::getParameterPlacement(Melody);
    QCOMPARE(lines.size(), 63);
    const QString key = PsAllParameterHandler::makeAllKeyList(Melody).first();
    QCOMPARE(lines.first(), key + QStringLiteral(",40,47"));
    // Selection sent before the first read: category, id, index, each block.
    PsDataContainer parser(Melody);
    PsDataSpecifier spec;
    parser.extractPsInfoFromKey(key, spec);
    QCOMPARE(link.sent.at(0).id, 167);
    QCOMPARE(link.sent.at(0).value, unsigned(Melody));
    QCOMPARE(link.sent.at(1).id, 172);
    QCOMPARE(link.sent.at(1).value, spec.id);
    QCOMPARE(link.sent.at(2).id, 171);
    // One message per block level, with the level as index. They start at position 3, behind
    // category, id and index.
    for (int i = 0; i < spec.block.size(); ++i) {
        QCOMPARE(link.sent.at(3 + i).id, 170);
        QCOMPARE(link.sent.at(3 + i).index, i);
        QCOMPARE(link.sent.at(3 + i).value, unsigned(spec.block.at(i)));
    }
    QCOMPARE(link.sent.at(0).category, System);
    QCOMPARE(link.sent.at(0).memType, Work);
}

// Of the three texts only LPF9 is reported. HPF is an item of the filter list, and a text that is
// no number under the split number is not counted as an error by this check.
void TestPsAllParameter::stringErrors()
{
    PsDataContainer c(LayerTone);
    c.setDumpedData({
        {QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), QStringLiteral("LPF9")},
        {QStringLiteral("1|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), QStringLiteral("HPF")},
        {QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0"), QStringLiteral("nonsense")},
    });
    const auto errors = PsAllParameterHandler::checkStringError(&c);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first, QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"));
    QCOMPARE(errors.first().second, QStringLiteral("LPF9"));
}

// Creates a QCoreApplication without a GUI, which the timer test needs for its events. The moc
// file is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestPsAllParameter)
#include "tst_psallparameter.moc"
