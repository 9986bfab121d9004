// The parameter set container: keys, the central write with its lock, send
// counter, signal-block counter and linked sets, keyboard reads, the text file.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/tedata/RecordingKeyboardLink.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;
using kov::test::FileSizeLimit;
using Block = QVector<unsigned short>;

Q_DECLARE_METATYPE(Block)

class TestPsDataContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void keyFormat_data();
    void keyFormat();
    void keyParsing_data();
    void keyParsing();

    void freshContainerReadsDefaults();
    void valueConversion_data();
    void valueConversion();
    void delegateSeesElementAndDefaults();

    void equalWriteSendsTwiceSignalsOnce();
    void emptyTextToAbsentKey();
    void lockedContainerForwardsToLinks();
    void linkedSetKeepsTheValueItHolds_data();
    void linkedSetKeepsTheValueItHolds();
    void linkCycleWritesEachSetOnce_data();
    void linkCycleWritesEachSetOnce();
    void destroyedPartnerLeavesLinks();
    void lockCounting();
    void sendCounterNests();
    void signalBlockCounterNests();
    void loadingStateSuppressesSendAndSignal();
    void unknownKeyIsSkipped();
    void sendMessageCarriesArea();
    void unqueuedSendIsNotReportedSent();

    void keyboardReadStoresWithoutSending();
    void failedKeyboardReadKeepsValue();

    void searchLineAndAbout();
    void clearRestoresInitialData();

    void textFileRoundTrip();
    void textFileLineRules_data();
    void textFileLineRules();
    void failedLoadLeavesContainer();
    void failedSaveKeepsOldFile();
};

void TestPsDataContainer::initTestCase()
{
    PsItemStringTable::s_instance.initialize();
}

void TestPsDataContainer::keyFormat_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("id");
    QTest::addColumn<Block>("block");
    QTest::addColumn<uint>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("melody split") << int(Melody) << Id::Melody::MELODY_MELODY_SPLITS_NUMBER << Block{0} << 0u << "0|MELODY_MELODY_SPLITS_NUMBER|0";
    QTest::newRow("two levels") << int(LayerTone) << Id::LayerTone::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL << Block{0, 0} << 0u
                                << "0:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL|0";
    QTest::newRow("top level element") << int(Dsp) << Id::Dsp::DSP_DSP_NAME << Block{} << 3u << "|DSP_DSP_NAME|3";
    QTest::newRow("wide numbers") << int(Patch) << Id::Patch::PATCH_PART_VOLUME << Block{15} << 0u << "15|PATCH_PART_VOLUME|0";
}

void TestPsDataContainer::keyFormat()
{
    QFETCH(int, category);
    QFETCH(uint, id);
    QFETCH(Block, block);
    QFETCH(uint, index);
    QFETCH(QString, key);
    QCOMPARE(PsDataContainer::getKey(Category(category), id, block, index), key);
    PsDataContainer c{Category(category)};
    PsDataSpecifier spec;
    QVERIFY(c.extractPsInfoFromKey(key, spec));
    QCOMPARE(spec.id, id);
    QCOMPARE(spec.block, block);
    QCOMPARE(spec.index, index);
}

void TestPsDataContainer::keyParsing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");
    QTest::addColumn<uint>("id");
    QTest::addColumn<Block>("block");
    QTest::addColumn<uint>("index");
    QTest::newRow("non-numeric block part dropped") << "a:1|DSP_DSP_NAME|2" << true << 0u << Block{1} << 2u;
    QTest::newRow("non-numeric index") << "|DSP_DSP_ALGORITHM|x" << true << 1u << Block{} << 0u;
    QTest::newRow("empty block parts") << "1::2|DSP_DSP_PARAMETER7|5" << true << 2u << Block{1, 2} << 5u;
    QTest::newRow("unknown name") << "|DSP_CHANGED|0" << false << 0u << Block{} << 0u;
    QTest::newRow("unknown name keeps path") << "1|DSP_DSP_PANEL_SW_ASSIGN_ON_VALUE|0" << false << 0u << Block{1} << 0u;
    QTest::newRow("short key") << "3" << false << 0u << Block{3} << 0u;
    QTest::newRow("two fields") << "|DSP_DSP_PARAMETER16" << true << 3u << Block{} << 0u;
    QTest::newRow("empty") << "" << false << 0u << Block{} << 0u;
    QTest::newRow("block beyond 16 bits dropped") << "70000:2|DSP_DSP_NAME|1" << true << 0u << Block{2} << 1u;
}

void TestPsDataContainer::keyParsing()
{
    QFETCH(QString, key);
    QFETCH(bool, known);
    QFETCH(uint, id);
    QFETCH(Block, block);
    QFETCH(uint, index);
    PsDataContainer c(Dsp);
    unsigned int gotId = 99;
    Block gotBlock{7, 7};
    unsigned int gotIndex = 99;
    QCOMPARE(c.extractPsInfoFromKey(key, gotId, gotBlock, gotIndex), known);
    QCOMPARE(gotId, id);
    QCOMPARE(gotBlock, block);
    QCOMPARE(gotIndex, index);
    QCOMPARE(c.extractPsIdFromKey(key), id);
}

void TestPsDataContainer::freshContainerReadsDefaults()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    QVERIFY(c.isLocked());
    QCOMPARE(c.memType(), Work);
    QCOMPARE(c.m_areaNumber, 0);
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("127"));
    QCOMPARE(c.getData(Id::Patch::PATCH_PART_VOLUME, {3}, 0), QStringLiteral("100"));
    QCOMPARE(c.getDataAsPsValue(QStringLiteral("|PATCH_MASTER_PAN|0")), 64u);
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("127"));
    QVERIFY(!c.existData(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    QVERIFY(c.dumpedData().isEmpty());
    QVERIFY(link.sent.isEmpty());
    QCOMPARE(PsDataContainer(Tone).about(), QStringLiteral("Tone<Work>(0: )"));
}

void TestPsDataContainer::valueConversion_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("back");
    QTest::newRow("plain number") << "|PATCH_MASTER_VOLUME|0" << 100u << "100" << 100u;
    QTest::newRow("raw, no display offset") << "|PATCH_MASTER_PAN|0" << 200u << "200" << 200u;
    QTest::newRow("list with values") << "2|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0" << 0u << "LPF3" << 0u;
    QTest::newRow("list value 1") << "0|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0" << 1u << "HPF" << 1u;
    QTest::newRow("value without string shown as number") << "0|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0" << 7u
                                                           << "7" << 0u; // past the range 0..4: default 0
    // A number no item names reads as itself where the range holds it: the
    // stretch tunings name 0..7 of 0..15, the wave formats 1..4 of 0..15.
    QTest::newRow("past the list, inside the range") << "|TONE_TONE_STRETCH_TUNING|0" << 12u << "12" << 12u;
    QTest::newRow("past the list, the range's top") << "|TONE_TONE_STRETCH_TUNING|0" << 15u << "15" << 15u;
    QTest::newRow("past the list and the range") << "|TONE_TONE_STRETCH_TUNING|0" << 16u << "16" << 0u;
    QTest::newRow("past a value list, inside the range") << "|WAVEPARAM_WAVE_FORMAT|0" << 9u << "9" << 9u;
}

void TestPsDataContainer::valueConversion()
{
    QFETCH(QString, key);
    QFETCH(uint, value);
    QFETCH(QString, text);
    QFETCH(uint, back);
    const Category cat = kov::dman::sysex::PS::PsUtility::stringToCategory(key.section(QLatin1Char('|'), 1).section(QLatin1Char('_'), 0, 0));
    QVERIFY(cat != CategoryNone);
    PsDataContainer c(cat);
    QCOMPARE(c.psValueToString(cat, key, value), text);
    QCOMPARE(c.stringToPsValue(text, key), back);
}

namespace {
// A list that depends on the element it is asked about, as the DSP editor's
// delegates depend on other values of their set.
class ElementDelegate : public PsItemStringTable::NormalDelegate
{
public:
    QStringList getStringList() const override
    {
        return {QStringLiteral("e%1-a").arg(m_element), QStringLiteral("e%1-b").arg(m_element)};
    }
    void setMode(const PsDataContainer *container, QVector<unsigned short> block, int element) override
    {
        m_container = container;
        m_block = block;
        m_element = element;
    }
    bool hasSpecialDefaultValue() const override { return true; }
    unsigned int specialDefaultValue() const override { return 100u + unsigned(m_element); }

    const PsDataContainer *m_container = nullptr;
    QVector<unsigned short> m_block;
    int m_element = -1;
};
} // namespace

void TestPsDataContainer::delegateSeesElementAndDefaults()
{
    auto *delegate = new ElementDelegate;
    PsItemStringTable::s_instance.assignDelegate(qMakePair(Melody, Id::Melody::MELODY_MELODY_SPLITS_NUMBER), delegate);
    PsDataContainer c(Melody);
    const QString key3 = QStringLiteral("2|MELODY_MELODY_SPLITS_NUMBER|3");
    const QString key5 = QStringLiteral("1|MELODY_MELODY_SPLITS_NUMBER|5");

    // Every conversion first tells the delegate which set, block and element.
    QCOMPARE(c.psValueToString(Melody, key3, 1), QStringLiteral("e3-b"));
    QCOMPARE(delegate->m_container, &c);
    QCOMPARE(delegate->m_block, Block{2});
    QCOMPARE(c.stringToPsValue(QStringLiteral("e5-a"), key5), 0u);
    QCOMPARE(delegate->m_block, Block{1});
    // Another element's item is no item here: the default, the delegate's
    // own for this element.
    QCOMPARE(c.stringToPsValue(QStringLiteral("e5-b"), key3), 103u);
    QCOMPARE(c.defaultPsValue(key5), 105u);
    QCOMPARE(c.getData(key5), QStringLiteral("105")); // no item for 105: its number

    // A row registered for one key overrides everything else for that key.
    ParameterAttrib row = PsGetParameterAttrib(Melody, Id::Melody::MELODY_MELODY_SPLITS_NUMBER);
    row.defaultValue = 1;
    PsDataContainer::setSpecialAttribute(key3, row);
    QCOMPARE(PsDataContainer::specialAttribute(key3)->defaultValue, 1u);
    QVERIFY(!PsDataContainer::specialAttribute(key5));
    QCOMPARE(c.defaultPsValue(key3), 1u);
    QCOMPARE(c.getData(key3), QStringLiteral("e3-b"));
    QCOMPARE(c.defaultPsValue(key5), 105u);
    QVERIFY(c.dumpedData().isEmpty());
}

void TestPsDataContainer::equalWriteSendsTwiceSignalsOnce()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    c.m_areaNumber = 5;
    QSignalSpy sent(&c, &PsDataContainer::sent);
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    QSignalSpy changedName(&c, qOverload<const QString &>(&PsDataContainer::changed));
    QSignalSpy changedKey(&c, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed));
    const QString key = QStringLiteral("3|PATCH_PART_VOLUME|0");
    c.setData(key, QStringLiteral("90"));
    c.setData(key, QStringLiteral("90"));
    QCOMPARE(link.sent.size(), 2);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(changed0.size(), 1);
    QCOMPARE(changedName.size(), 1);
    QCOMPARE(changedName.at(0).at(0).toString(), QString()); // the set's name, not the key
    QCOMPARE(changedKey.size(), 1);
    QCOMPARE(changedKey.at(0).at(1).toString(), key);
    QCOMPARE(link.sent.at(0).id, 231);
    QCOMPARE(link.sent.at(0).value, 90u);
    QCOMPARE(link.sent.at(0).blocks, Block{3});
    QCOMPARE(c.getData(key), QStringLiteral("90"));
}

void TestPsDataContainer::emptyTextToAbsentKey()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QString());
    QVERIFY(c.existData(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(link.sent.at(0).value, 127u); // no number: the default is sent
    QCOMPARE(changed0.size(), 0);
}

void TestPsDataContainer::lockedContainerForwardsToLinks()
{
    RecordingKeyboardLink link;
    PsDataContainer locked(Patch);
    PsDataContainer open(Patch);
    open.unlock();
    locked.addLinkedContainer(&open);
    QSignalSpy lockedChanged(&locked, qOverload<>(&PsDataContainer::changed));
    QSignalSpy openChanged(&open, qOverload<>(&PsDataContainer::changed));
    locked.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("10"));
    QVERIFY(!locked.existData(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    QCOMPARE(lockedChanged.size(), 0);
    QCOMPARE(open.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("10"));
    QCOMPARE(openChanged.size(), 1);
    QCOMPARE(link.sent.size(), 0); // a linked set stores, never sends

    locked.m_lockOverride = true;
    QVERIFY(!locked.isLocked());
    locked.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("11"));
    QCOMPARE(locked.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("11"));
    QCOMPARE(open.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("11"));
    QCOMPARE(link.sent.size(), 1);
}

void TestPsDataContainer::linkedSetKeepsTheValueItHolds_data()
{
    QTest::addColumn<QString>("held");    // what the linked set holds; null: nothing
    QTest::addColumn<QString>("written"); // to the set it is linked from
    QTest::addColumn<bool>("standIn");    // written while that set stands in for it
    QTest::addColumn<QString>("reads");   // what the linked set then holds; null: nothing
    // The stretch tunings name 0..7 ("Piano3" is 3) of 0..15, default OFF.
    QTest::newRow("its number for the item") << "3" << "Piano3" << false << "3";
    QTest::newRow("a number past the list") << "12" << "12" << false << "12";
    QTest::newRow("another item") << "3" << "Piano4" << false << "Piano4";
    QTest::newRow("a text its list names no value for") << "3" << "Piano9" << false << "3";
    QTest::newRow("the default, held by none") << QString() << "OFF" << false << QString();
    QTest::newRow("another value, held by none") << QString() << "Piano1" << false << "Piano1";
    // Standing in, the set runs the row's own edit path: the row takes
    // what it writes as the row alone takes it.
    QTest::newRow("standing in") << "3" << "Piano3" << true << "Piano3";
}

// A linked set already on the value written, read in its own place, keeps
// the text it holds, as it does a text its list names no value for: shown
// alone, its control shows that value and the choice of it writes nothing,
// and offers no item of another list.
void TestPsDataContainer::linkedSetKeepsTheValueItHolds()
{
    QFETCH(QString, held);
    QFETCH(QString, written);
    QFETCH(bool, standIn);
    QFETCH(QString, reads);
    const QString key = QStringLiteral("|TONE_TONE_STRETCH_TUNING|0");
    RecordingKeyboardLink link;
    PsDataContainer shown(Tone);
    PsDataContainer row(Tone);
    shown.unlock();
    row.unlock();
    if (!held.isNull())
        row.setData(key, held);
    link.sent.clear();
    QSignalSpy changed(&row, qOverload<>(&PsDataContainer::changed));
    std::optional<PsDataContainer::StandIn> standingIn;
    if (standIn)
        standingIn.emplace(&shown, &row);
    else
        shown.addLinkedContainer(&row);
    shown.setData(key, written);
    standingIn.reset();
    QCOMPARE(row.existData(key), !reads.isNull());
    QCOMPARE(row.getData(key), reads.isNull() ? QStringLiteral("OFF") : reads);
    QCOMPARE(changed.isEmpty(), reads.isNull() || reads == held);
    QCOMPARE(link.sent.size(), standIn ? 0 : 1);
    if (!standIn)
        QCOMPARE(shown.getData(key), written);
}

void TestPsDataContainer::lockCounting()
{
    PsDataContainer c(Tone);
    QCOMPARE(c.lockCount(), 1);
    c.unlock();
    c.unlock();
    QCOMPARE(c.lockCount(), 0);
    QVERIFY(!c.isLocked());
    c.lock();
    c.lock();
    QVERIFY(c.isLocked());
    c.unlock();
    QVERIFY(c.isLocked());
    c.unlock();
    QVERIFY(!c.isLocked());
}

void TestPsDataContainer::sendCounterNests()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    QSignalSpy sent(&c, &PsDataContainer::sent);
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    --c.m_sendCounter;
    --c.m_sendCounter;
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("1"));
    ++c.m_sendCounter;
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("2"));
    QCOMPARE(link.sent.size(), 0); // still -1
    QCOMPARE(changed0.size(), 2);
    c.sendCurrentData(QStringLiteral("|PATCH_MASTER_VOLUME|0"));
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(link.sent.at(0).value, 2u);
    QCOMPARE(sent.size(), 0);
    ++c.m_sendCounter;
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("3"));
    QCOMPARE(link.sent.size(), 2);
    QCOMPARE(sent.size(), 1);
}

void TestPsDataContainer::signalBlockCounterNests()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    QSignalSpy changedId(&c, qOverload<Category, uint, const kov::dman::sysex::BlockNumber &, uint>(&PsDataContainer::changed));
    ++c.m_signalBlockCounter;
    ++c.m_signalBlockCounter;
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("1"));
    c.clear(true);
    c.clearCompetely(true);
    --c.m_signalBlockCounter;
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("2"));
    QCOMPARE(changed0.size(), 0);
    QCOMPARE(link.sent.size(), 2);
    --c.m_signalBlockCounter;
    c.setData(QStringLiteral("4|PATCH_PART_PAN|0"), QStringLiteral("3"));
    QCOMPARE(changed0.size(), 1);
    QCOMPARE(changedId.size(), 1);
    QCOMPARE(changedId.at(0).at(1).toUInt(), 233u);
    QCOMPARE(changedId.at(0).at(2).value<kov::dman::sysex::BlockNumber>(), Block{4});
    c.clear(false);
    QCOMPARE(changed0.size(), 1);
    c.clear(true);
    QCOMPARE(changed0.size(), 2);
}

void TestPsDataContainer::linkCycleWritesEachSetOnce_data()
{
    QTest::addColumn<int>("setCount"); // linked in a ring: 0 -> 1 -> ... -> 0
    QTest::newRow("two sets linked both ways") << 2;
    QTest::newRow("ring of three") << 3;
}

void TestPsDataContainer::linkCycleWritesEachSetOnce()
{
    // A write goes round the ring once: every set takes it once, instead of
    // recursing until the stack runs out, and only the set written to sends
    // it.
    QFETCH(int, setCount);
    RecordingKeyboardLink link;
    std::vector<std::unique_ptr<PsDataContainer>> sets;
    for (int i = 0; i < setCount; ++i) {
        sets.push_back(std::make_unique<PsDataContainer>(Patch));
        sets.back()->unlock();
    }
    for (int i = 0; i < setCount; ++i)
        sets.at(i)->addLinkedContainer(sets.at((i + 1) % setCount).get());
    QSignalSpy changed(sets.front().get(), qOverload<>(&PsDataContainer::changed));
    sets.front()->setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("42"));
    for (const auto &set : sets)
        QCOMPARE(set->getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("42"));
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(changed.size(), 1);
    // And again from another set of the ring, now that the first is idle.
    sets.back()->setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("43"));
    QCOMPARE(sets.front()->getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("43"));
    QCOMPARE(link.sent.size(), 2);
}

void TestPsDataContainer::destroyedPartnerLeavesLinks()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    auto *partner = new PsDataContainer(Patch);
    partner->unlock();
    PsDataContainer kept(Patch);
    kept.unlock();
    c.addLinkedContainer(partner);
    c.addLinkedContainer(&kept);
    QCOMPARE(c.linkedContainers().size(), 2);
    delete partner;
    QCOMPARE(c.linkedContainers(), QList<PsDataContainer *>{&kept});
    // Writes and the loading state reach only the set that is left.
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("7"));
    c.changeLoadingState(true);
    QCOMPARE(kept.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("7"));
    QVERIFY(kept.loadingState());
    QCOMPARE(link.sent.size(), 1);
}

void TestPsDataContainer::loadingStateSuppressesSendAndSignal()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    PsDataContainer linked(Patch);
    c.unlock();
    linked.unlock();
    c.addLinkedContainer(&linked);
    c.changeLoadingState(true);
    QVERIFY(linked.loadingState());
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("5"));
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("5"));
    QCOMPARE(linked.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("5"));
    QCOMPARE(link.sent.size(), 0);
    QCOMPARE(changed0.size(), 0);
    c.changeLoadingState(false);
    QVERIFY(!linked.loadingState());
}

void TestPsDataContainer::unknownKeyIsSkipped()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Dsp);
    c.unlock();
    c.setData(QStringLiteral("|DSP_DSP_NAME|0"), QStringLiteral("65"));
    // A name the dictionary lacks must not land on parameter id 0.
    c.setData(QStringLiteral("|DSP_CHANGED|0"), QStringLiteral("1"));
    c.setData(7u, QStringLiteral("|DSP_CHANGED|0"));
    c.sendData(QStringLiteral("|DSP_CHANGED|0"), QStringLiteral("1"));
    QCOMPARE(c.getData(QStringLiteral("|DSP_DSP_NAME|0")), QStringLiteral("65"));
    QCOMPARE(c.dumpedData().size(), 1);
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(c.defaultPsValue(QStringLiteral("|DSP_CHANGED|0")), 0u);
}

void TestPsDataContainer::unqueuedSendIsNotReportedSent()
{
    // Without a way to the keyboard nothing is queued: the value is stored,
    // but neither the caller nor the sent() listeners hear of a send.
    RecordingKeyboardLink link;
    link.refuseSends = true;
    PsDataContainer c(Patch);
    c.unlock();
    QSignalSpy sent(&c, &PsDataContainer::sent);
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("12"));
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("12"));
    QCOMPARE(sent.size(), 0);
    QVERIFY(!c.sendCurrentData(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    link.refuseSends = false;
    QVERIFY(c.sendCurrentData(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("13"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(link.sent.size(), 2);
}

void TestPsDataContainer::sendMessageCarriesArea()
{
    RecordingKeyboardLink link;
    PsDataContainer c(LayerTone);
    c.unlock();
    c.setPsRelationship(User, 42);
    c.setData(QStringLiteral("HPF"), Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, {3}, 0, true);
    QCOMPARE(link.sent.size(), 1);
    const auto &m = link.sent.first();
    QCOMPARE(m.category, LayerTone);
    QCOMPARE(m.id, 23);
    QCOMPARE(m.value, 1u);
    QCOMPARE(m.setNumber, 42);
    QCOMPARE(m.memType, User);
    QCOMPARE(m.blocks, Block{3});
    c.setData(QStringLiteral("HPF"), Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, {3}, 0, false); // send off
    QCOMPARE(link.sent.size(), 1);

    // A text outside the list is stored as given; the keyboard gets the
    // parameter's default.
    c.setData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), QStringLiteral("LPF9"));
    QCOMPARE(c.getData(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0")), QStringLiteral("LPF9"));
    QCOMPARE(link.sent.size(), 2);
    QCOMPARE(link.sent.at(1).value, PsGetParameterAttrib(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE).defaultValue);
    QCOMPARE(c.getDataAsPsValue(QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0")),
             PsGetParameterAttrib(LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE).defaultValue);
}

void TestPsDataContainer::keyboardReadStoresWithoutSending()
{
    RecordingKeyboardLink link;
    link.store.insert(RecordingKeyboardLink::address(23, {2}, 0), 3);
    PsDataContainer c(LayerTone);
    c.unlock();
    // A linked set stands for another file: what the keyboard holds for
    // this set is not its value.
    PsDataContainer linked(LayerTone);
    linked.unlock();
    c.addLinkedContainer(&linked);
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    QVERIFY(c.setDataFromKeyboard(QStringLiteral("2|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), Preset, 17));
    QCOMPARE(c.getData(QStringLiteral("2|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0")), QStringLiteral("LPF1"));
    QCOMPARE(linked.dataCount(), 0);
    QCOMPARE(link.reads.size(), 1);
    QCOMPARE(link.reads.at(0).setNumber, 17);
    QCOMPARE(link.reads.at(0).memType, Preset);
    QCOMPARE(link.sent.size(), 0);
    QCOMPARE(changed0.size(), 1);
    QCOMPARE(c.memType(), Work); // the set's own place is unchanged
}

void TestPsDataContainer::failedKeyboardReadKeepsValue()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("55"));
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    link.failAll = true;
    QVERIFY(!c.setDataFromKeyboard(3, Work, 0, {}, 0));
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("55"));
    QCOMPARE(changed0.size(), 0);
    QVERIFY(!c.setDataFromKeyboard(QStringLiteral("|PATCH_NO_SUCH|0"), Work, 0));
}

void TestPsDataContainer::searchLineAndAbout()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    c.setData(QStringLiteral("10|PATCH_PART_VOLUME|0"), QStringLiteral("1"));
    c.setData(QStringLiteral("2|PATCH_PART_VOLUME|0"), QStringLiteral("2"));
    c.setData(QStringLiteral("2|PATCH_PART_PAN|0"), QStringLiteral("3"));
    const auto hits = c.searchLine(QStringLiteral("PART_VOL"));
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).first, QStringLiteral("10|PATCH_PART_VOLUME|0"));
    QCOMPARE(hits.at(1).second, QStringLiteral("2"));
    QVERIFY(c.searchLine(QStringLiteral("part_vol")).isEmpty()); // case-sensitive
    QVERIFY(c.searchLine(QStringLiteral("(")).isEmpty());        // broken pattern: nothing
    QCOMPARE(PsDataContainer::baseNameToFileName(Patch, QStringLiteral("init")), QStringLiteral("init.patch"));
}

void TestPsDataContainer::clearRestoresInitialData()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    QMap<QString, QString> initial;
    initial.insert(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("9"));
    c.setInitialData(initial);
    c.setData(QStringLiteral("|PATCH_MASTER_PAN|0"), QStringLiteral("1"));
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    c.clear(true);
    QCOMPARE(c.dumpedData(), initial);
    QCOMPARE(changed0.size(), 1);
    c.clearCompetely(false);
    QVERIFY(c.dumpedData().isEmpty());
    QCOMPARE(changed0.size(), 1);
}

void TestPsDataContainer::textFileRoundTrip()
{
    RecordingKeyboardLink link;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PsDataContainer c(Patch);
    c.unlock();
    c.setData(QStringLiteral("2|PATCH_PART_VOLUME|0"), QStringLiteral("2"));
    c.setData(QStringLiteral("10|PATCH_PART_VOLUME|0"), QStringLiteral("10"));
    c.setData(QStringLiteral("1|PATCH_PART_VOLUME|0"), QStringLiteral("1"));
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("top"));
    const QString path = dir.filePath(QStringLiteral("sub/level/set.patch"));
    c.save(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Code-unit order: '0' sorts before the separator.
    QCOMPARE(file.readAll(), QByteArray("10|PATCH_PART_VOLUME|0\t10\n"
                                        "1|PATCH_PART_VOLUME|0\t1\n"
                                        "2|PATCH_PART_VOLUME|0\t2\n"
                                        "|PATCH_MASTER_VOLUME|0\ttop\n"));

    const int sentBefore = link.sent.size();
    PsDataContainer d(Patch); // locked: the load stores whatever the lock
    QSignalSpy loaded(&d, &PsDataContainer::loaded);
    QSignalSpy changed0(&d, qOverload<>(&PsDataContainer::changed));
    connect(&d, &PsDataContainer::loaded, this, [&d] { QVERIFY(d.loadingState()); });
    d.load(path, QStringLiteral("my set"), User, 12);
    QCOMPARE(d.dumpedData(), c.dumpedData());
    QCOMPARE(d.name(), QStringLiteral("my set"));
    QCOMPARE(d.memType(), User);
    QCOMPARE(d.m_areaNumber, 12);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(changed0.size(), 0);
    QVERIFY(!d.loadingState());
    QCOMPARE(link.sent.size(), sentBefore);
    QCOMPARE(d.about(), QStringLiteral("Patch<User>(12: my set)"));

    // The set's name travels with its change signal from now on.
    d.unlock();
    QSignalSpy named(&d, qOverload<const QString &>(&PsDataContainer::changed));
    d.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("1"));
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.at(0).at(0).toString(), QStringLiteral("my set"));
}

void TestPsDataContainer::textFileLineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<int>("unreadable");
    QTest::newRow("one TAB a pair, else skipped")
        << QByteArray("|TONE_TONE_NAME|0\t\r\n"     // key, TAB, nothing: the empty text
                      "|TONE_TONE_NAME|1\ta\tb\n"   // two TABs: skipped
                      "no tab at all\n"
                      "\n"
                      "|TONE_TONE_NAME|2\tCR LF\r\n"
                      "|TONE_TONE_NAME|3\tlast")     // no line end at the end
        << QStringList{"|TONE_TONE_NAME|0\t", "|TONE_TONE_NAME|2\tCR LF", "|TONE_TONE_NAME|3\tlast"} << 2;
    // Lines of nothing but blanks say nothing and lose nothing.
    QTest::newRow("blank lines, with and without spaces")
        << QByteArray("\n   \n|TONE_TONE_NAME|0\ta\n \r\n\n") << QStringList{"|TONE_TONE_NAME|0\ta"} << 0;
    // A byte that is not UTF-8 (an older editor's Latin-1 "e acute") cannot
    // be read as written: its line is left out and counted, a UTF-8 one is
    // read as it stands.
    QTest::newRow("a Latin-1 byte beside UTF-8")
        << QByteArray("|TONE_TONE_NAME|0\tCaf\xe9\n|TONE_TONE_NAME|1\tCaf\xc3\xa9\n")
        << QStringList{QStringLiteral("|TONE_TONE_NAME|1\tCaf\u00e9")} << 1;
    // Another program's UTF-16 or UTF-32 with its byte order mark reads as
    // the text it is; a byte short of a whole character leaves its line out.
    const auto encoded = [](QStringConverter::Encoding encoding, const QString &text) {
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encode(text));
    };
    QTest::newRow("UTF-16 LE with its byte order mark")
        << encoded(QStringConverter::Utf16LE, QStringLiteral("|TONE_TONE_NAME|0\tCaf\u00e9\r\n|TONE_TONE_NAME|1\tb\n"))
        << QStringList{QStringLiteral("|TONE_TONE_NAME|0\tCaf\u00e9"), "|TONE_TONE_NAME|1\tb"} << 0;
    QTest::newRow("UTF-16 BE with its byte order mark, one byte cut off")
        << encoded(QStringConverter::Utf16BE, QStringLiteral("|TONE_TONE_NAME|0\ta\n|TONE_TONE_NAME|1\tb")).chopped(1)
        << QStringList{"|TONE_TONE_NAME|0\ta"} << 1;
    QTest::newRow("UTF-32 LE with its byte order mark")
        << encoded(QStringConverter::Utf32LE, QStringLiteral("|TONE_TONE_NAME|0\t\U0001F3B9\n"))
        << QStringList{QStringLiteral("|TONE_TONE_NAME|0\t\U0001F3B9")} << 0;
    // A UTF-32 file cut short inside its last code unit may have lost
    // the last line's end or more of its value ("7" of "70"): the line is
    // left out and counted, never read with U+FFFD added, as a UTF-16 file
    // cut short by a byte is.
    for (int cut = 1; cut <= 3; ++cut) {
        const bool big = cut == 2;
        QTest::addRow("UTF-32 %s with its byte order mark, cut short by %d byte%s", big ? "BE" : "LE", cut,
                      cut > 1 ? "s" : "")
            << encoded(big ? QStringConverter::Utf32BE : QStringConverter::Utf32LE,
                       QStringLiteral("|TONE_TONE_NAME|0\ta\n|TONE_TONE_NAME|1\t7\n"))
                   .chopped(cut)
            << QStringList{"|TONE_TONE_NAME|0\ta"} << 1;
    }
    // Guards: the same cut in UTF-16 is told, and a cut after a whole line
    // end costs only what followed it.
    QTest::newRow("UTF-16 LE with its byte order mark, cut short in its last line end")
        << encoded(QStringConverter::Utf16LE, QStringLiteral("|TONE_TONE_NAME|0\ta\n|TONE_TONE_NAME|1\t7\n")).chopped(1)
        << QStringList{"|TONE_TONE_NAME|0\ta"} << 1;
    QTest::newRow("UTF-32 LE with its byte order mark, cut short after a whole line end")
        << encoded(QStringConverter::Utf32LE, QStringLiteral("|TONE_TONE_NAME|0\ta\n|TONE_TONE_NAME|1\t7\nx")).chopped(2)
        << QStringList{"|TONE_TONE_NAME|0\ta", "|TONE_TONE_NAME|1\t7"} << 1;
    // A NUL is no text a set holds (it is what a UTF-16 file without its
    // mark reads as), and a CR other than the one before LF would be lost
    // or moved by the next save.
    QTest::newRow("a NUL byte in a value")
        << QByteArrayLiteral("|TONE_TONE_NAME|0\ta\0b\n|TONE_TONE_NAME|1\tc\n") << QStringList{"|TONE_TONE_NAME|1\tc"}
        << 1;
    QTest::newRow("a CR inside a value")
        << QByteArray("|TONE_TONE_NAME|0\tab\rcd\n|TONE_TONE_NAME|1\tx\r\n") << QStringList{"|TONE_TONE_NAME|1\tx"}
        << 1;
    // A pair without a key names no parameter: a lone TAB is no empty set.
    QTest::newRow("a TAB with nothing before it")
        << QByteArray("\t\n|TONE_TONE_NAME|0\ta\n\tb\n") << QStringList{"|TONE_TONE_NAME|0\ta"} << 2;
    // Guard: CR LF endings and a UTF-8 mark read as they always did.
    QTest::newRow("CR LF throughout, UTF-8 mark")
        << QByteArray("\xEF\xBB\xBF|TONE_TONE_NAME|0\ta\r\n|TONE_TONE_NAME|1\t\r\n\r\n")
        << QStringList{"|TONE_TONE_NAME|0\ta", "|TONE_TONE_NAME|1\t"} << 0;
}

void TestPsDataContainer::textFileLineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, pairs);
    QFETCH(int, unreadable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.tone"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    PsDataContainer c(Tone);
    c.load(path, QString(), Work, 0);
    QStringList read;
    const QMap<QString, QString> &data = c.dumpedData();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        read.append(it.key() + QLatin1Char('\t') + it.value());
    QCOMPARE(read, pairs);
    // The skipped lines that held something are counted, by the load and
    // by a count of the file alone, and a file the set wrote has none.
    QCOMPARE(c.unreadableLines(), unreadable);
    QCOMPARE(PsDataContainer::countUnreadableLines(path), unreadable);
    c.save(path);
    QCOMPARE(PsDataContainer::countUnreadableLines(path), 0);
    QCOMPARE(PsDataContainer::countUnreadableLines(dir.filePath(QStringLiteral("missing.tone"))), -1);
    // A set loaded from another takes its count with its data.
    PsDataContainer taken(Tone);
    taken.load(c, QStringLiteral("taken"), Preset, 3);
    QCOMPARE(taken.dumpedData(), c.dumpedData());
    QCOMPARE(taken.unreadableLines(), unreadable);
    QCOMPARE(taken.name(), QStringLiteral("taken"));
    QCOMPARE(taken.m_areaNumber, 3);
}

void TestPsDataContainer::failedLoadLeavesContainer()
{
    RecordingKeyboardLink link;
    PsDataContainer c(Patch);
    c.unlock();
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("5"));
    bool thrown = false;
    try {
        c.load(QStringLiteral("/nonexistent/dir/file.patch"), QStringLiteral("x"), User, 3);
    } catch (QFile::FileError e) {
        thrown = true;
        QCOMPARE(e, QFile::ReadError);
    }
    QVERIFY(thrown);
    QVERIFY(!c.loadingState());
    QCOMPARE(c.memType(), Work);
    QCOMPARE(c.name(), QString());
    QCOMPARE(c.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("5"));
    QSignalSpy changed0(&c, qOverload<>(&PsDataContainer::changed));
    c.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("6"));
    QCOMPARE(changed0.size(), 1);
    QCOMPARE(link.sent.size(), 2);

    // The initial data from a file that cannot be read stay empty, and the
    // caller is told.
    QVERIFY(!c.setInitialData(QStringLiteral("/nonexistent/file.patch")));
    QVERIFY(c.initialData().isEmpty());
    QTemporaryDir dir;
    const QString readable = dir.filePath(QStringLiteral("initial.patch"));
    c.save(readable);
    QVERIFY(c.setInitialData(readable));
    QCOMPARE(c.initialData().value(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("6"));
}

void TestPsDataContainer::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.patch"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content\n");
    }
    PsDataContainer c(Patch);
    c.setDumpedData({{QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("1")}});
    // A folder in the file's place cannot be written: the error is reported.
    bool thrown = false;
    try {
        c.save(dir.path());
    } catch (QFile::FileError e) {
        thrown = true;
        QCOMPARE(e, QFile::WriteError);
    }
    QVERIFY(thrown);
    // A write that fails half way (the file size limit stands in for a full
    // disk, and holds for every user): the old file stays as it was.
    QMap<QString, QString> big;
    for (int i = 0; i < 16; ++i)
        big.insert(QStringLiteral("|PATCH_ETC_NAME|%1").arg(i), QString(100, QLatin1Char('x')));
    c.setDumpedData(big);
    thrown = false;
    {
        const FileSizeLimit small(64);
        QVERIFY(small.isSet());
        try {
            c.save(path);
        } catch (QFile::FileError e) {
            thrown = true;
            QCOMPARE(e, QFile::WriteError);
        }
    }
    QVERIFY(thrown);
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("old content\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.patch"}); // no temporary left
}

QTEST_GUILESS_MAIN(TestPsDataContainer)
#include "tst_psdatacontainer.moc"
