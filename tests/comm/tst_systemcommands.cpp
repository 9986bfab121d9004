// The System-parameter channel queries end to end against the keyboard
// emulator and its System channel.

#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/ps/PsIds.h"
#include "tests/comm/CommFixture.h"
#include "tests/support/EmulatorEmptySets.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kov::dman::comm;
using kov::test::CommFixture;
using kov::test::kEventWaitMs;
using kov::test::EmulatorSystemChannel;
using kov::test::KeyboardEmulator;
namespace PS = kov::dman::sysex::PS;

namespace {

// How long a command waits for a reply the keyboard leaves out, in a test that
// expects the time-out; any other reply is awaited as long as a loaded
// machine needs.
constexpr int kSilentReplyMs = 200;

// Runs chosen operations of the System channel as one command.
class ChannelProbe : public SystemParameterCommand
{
public:
    using Body = std::function<QVariant(ChannelProbe &)>;
    // The body is kept until the command runs, so whatever a test's lambda captures must live
    // until then.
    ChannelProbe(kov::dman::midi::DeviceHandler *h, Body body)
        : SystemParameterCommand(h)
        , m_body(std::move(body))
    {
    }
    // Invalid until the body has returned.
    QVariant result() const override { return m_result; }

    using SystemParameterCommand::checkDataExistence;
    using SystemParameterCommand::getBlockSize;
    using SystemParameterCommand::getBlockSizes;
    using SystemParameterCommand::getModelRevision;
    using SystemParameterCommand::requestName;
    using SystemParameterCommand::sendCategory;
    using SystemParameterCommand::sendMemType;
    using SystemParameterCommand::sendNumber;

protected:
    // Runs the whole body as one command, so no other queued command can change the selection
    // between its steps. The result has to be stored before finish(), which is what tells waiters
    // to read it.
    void mainProcess() override
    {
        m_result = m_body(*this);
        finish();
    }

private:
    // Takes the probe as its argument because the operations are members; the using-declarations
    // above make them callable from a test's lambda.
    Body m_body;
    QVariant m_result;
};

// Measures the used size of a category's user areas with one of the two
// further measures, after selecting the category's user memory.
class UsedSizeProbe : public CategoryMemoryCommand
{
public:
    UsedSizeProbe(kov::dman::midi::DeviceHandler *h, PS::Category category, bool bySum,
                  CategoryMemoryCommandInfo info)
        : CategoryMemoryCommand(h, category)
        , m_category(category)
        , m_bySum(bySum)
        , m_info(info)
    {
    }

protected:
    // If the first selection fails, the second is not sent and nothing is measured, as a measure
    // would then read some other selection. finish() is called on either path, or the waiting test
    // would never get its end.
    void mainProcess() override
    {
        if (sendMemType(PS::User) && sendCategory(m_category)) {
            if (m_bySum)
                calculateUsedSizeBySum(m_info);
            else
                calculateUsedSizeForPresetLike(m_info);
        }
        finish();
    }

private:
    PS::Category m_category;
    // True adds up the sizes of the sets, false takes the preset-like measure.
    bool m_bySum;
    CategoryMemoryCommandInfo m_info;
};

// The fixture's handler goes in as the first constructor argument, the rest follow as given. The
// long time-out suits tests in which the keyboard answers; a test that expects silence sets
// kSilentReplyMs afterwards so as not to sit through it.
template <typename C, typename... Args>
QSharedPointer<C> make(CommFixture &f, Args &&...args)
{
    auto c = QSharedPointer<C>::create(f.handler.get(), std::forward<Args>(args)...);
    c->setReplyTimeout(kEventWaitMs);
    return c;
}

// The set of the category that a clear of user area 0 sends: the empty data
// of its data category, cut into sets as the transfer list cuts them.
QByteArray clearedSet(PS::Category category)
{
    const kov::dman::data::DataCategory *d = kov::dman::data::DataCategory::fromPsId(category, 0);
    const QSharedPointer<kov::dman::file::JdFile> empty = d->getFileFormatter();
    // A failed load gives an empty array, as does a category that is not found below. The caller
    // checks for that, because an empty array would make the clear meaningless.
    if (empty->load(d->emptyData(0)) != kov::dman::file::AbstractFile::Error::None)
        return {};
    // The empty data may be cut into sets of more than one category, so the first one of the
    // wanted category is taken.
    for (const BulkDumpData &set : d->jdFileToBulkDumpDataList(empty.data(), 0)) {
        if (set.category == category)
            return set.data;
    }
    return {};
}

// Keeps the order of the writes and any repeats but drops the values, so tests can check both the
// sequence and how often a parameter was written.
QList<int> writtenIds(const EmulatorSystemChannel &channel)
{
    QList<int> ids;
    for (const auto &w : channel.channelWrites())
        ids.append(w.first);
    return ids;
}

} // namespace

// Each test builds its own CommFixture, so the selection, the stored sets and the counts of reads
// and writes start afresh with each test and row.
class TestSystemCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void areaData_data();
    void areaData();
    void areaDataWithoutDevice();
    void modelName_data();
    void modelName();
    void revision_data();
    void revision();
    void categoryMemory_data();
    void categoryMemory();
    void categoryMemoryWithoutDevice();
    void furtherUsedSizeMeasures_data();
    void furtherUsedSizeMeasures();
    void dataSizes_data();
    void dataSizes();
    void cancelStopsAQueryMidway();
    void blockSizes();
    void existenceReadsTheLastSelection();
};

void TestSystemCommands::areaData_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QVector<quint32>>("name");
    QTest::addColumn<bool>("sizeAnswers");
    QTest::addColumn<int>("nameAnswered"); // name elements answered
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<uint>("expectedSize");

    const QVector<quint32> padded = EmulatorSystemChannel::nameValues("Grand Piano");
    QVector<quint32> cut = EmulatorSystemChannel::nameValues("ABCDEFGHIJ");
    // Index 5 is the letter F, so ABCDE stays before the 0 and GHIJ behind it must not show up.
    cut[5] = 0;
    const QVector<quint32> full = EmulatorSystemChannel::nameValues("0123456789ABCDEF");
    // Grand Piano has 11 characters; the 5 spaces that fill it up to 16 belong to the expected
    // name.
    QTest::newRow("exists, padding kept") << true << padded << true << 16 << 0 << "Grand Piano     " << 4321u;
    QTest::newRow("a 0 inside the name ends it") << true << cut << true << 16 << 0 << "ABCDE" << 4321u;
    QTest::newRow("16 characters come back whole") << true << full << true << 16 << 0 << "0123456789ABCDEF" << 4321u;
    // A missing set is a valid answer, not an error: the name stays empty and the size 0, although
    // the emulator has both on record.
    QTest::newRow("does not exist") << false << padded << true << 16 << 0 << "" << 0u;
    // What was read before the failure is kept: the set exists and has its name, only the size is
    // 0.
    QTest::newRow("size not answered") << true << padded << false << 16 << 1 << "Grand Piano     " << 0u;
    QTest::newRow("name not answered") << true << padded << true << 0 << 1 << "" << 0u;
    // Half a name is not passed on. The 8 elements that were answered are dropped and the name is
    // empty.
    QTest::newRow("second half of the name not answered") << true << padded << true << 8 << 1 << "" << 0u;
}

void TestSystemCommands::areaData()
{
    QFETCH(bool, exists);
    QFETCH(QVector<quint32>, name);
    QFETCH(bool, sizeAnswers);
    QFETCH(int, nameAnswered);
    QFETCH(int, error);
    QFETCH(QString, expectedName);
    QFETCH(uint, expectedSize);

    CommFixture f;
    EmulatorSystemChannel::SetInfo info;
    info.exists = exists;
    info.name = name;
    info.size = 4321;
    info.sizeAnswers = sizeAnswers;
    info.nameAnsweredElements = nameAnswered;
    f.channel->setSet(PS::Melody, PS::User, 7, info);

    auto c = make<AreaDataCommand>(f, PS::Melody, 7u);
    // Only rows that leave a reply out get the short time-out; in the others it could cut off a
    // reply that is merely slow.
    if (!sizeAnswers || nameAnswered < EmulatorSystemChannel::NAME_LENGTH)
        c->setReplyTimeout(kSilentReplyMs);
    const AreaData d = f.run(c).value<AreaData>();
    QCOMPARE(int(d.errorCode), error);
    QCOMPARE(d.category, PS::Melody);
    QCOMPARE(d.number, 7u);
    // Existence is reported as found even when the name or the size fails later.
    QCOMPARE(d.exists, exists);
    QCOMPARE(d.name, expectedName);
    QCOMPARE(d.size, expectedSize);
    // The size is asked for only after a whole name came back.
    const bool wholeName = exists && nameAnswered == EmulatorSystemChannel::NAME_LENGTH;
    QCOMPARE(f.channel->readCount(PS::Id::System::SYSTEM_CURRENT_PS_SIZE), wholeName ? 1 : 0);
    // The selection is written memory type, category, number.
    QCOMPARE(writtenIds(*f.channel).mid(0, 3), (QList<int>{168, 167, 169}));
    // The selection is left on the queried set and not put back.
    QCOMPARE(f.channel->selection().category, int(PS::Melody));
    QCOMPARE(f.channel->selection().memType, int(PS::User));
    QCOMPARE(f.channel->selection().number, 7);
}

void TestSystemCommands::areaDataWithoutDevice()
{
    CommFixture f(false);
    auto c = make<AreaDataCommand>(f, PS::Drum, 1u);
    const AreaData d = f.run(c).value<AreaData>();
    QCOMPARE(d.errorCode, CommandErrorCode::Communication);
    QVERIFY(!d.exists);
    // Nothing may leave the program, not even the selection writes.
    QVERIFY(f.emulator->log().isEmpty());
}

void TestSystemCommands::modelName_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("name");
    QTest::newRow("answered") << true << "WQ-8D";
    QTest::newRow("silent") << false << "";
}

void TestSystemCommands::modelName()
{
    QFETCH(bool, answers);
    QFETCH(QString, name);
    CommFixture f;
    f.emulator->setAnswers(f.port, answers);
    auto c = make<ModelNameCommand>(f);
    if (!answers)
        c->setReplyTimeout(kSilentReplyMs);
    // finished is overloaded, so the one that carries a string is picked by type. The spy has to
    // be in place before the command runs.
    QSignalSpy text(c.data(), qOverload<QString>(&AbstractCommand::finished));
    QCOMPARE(f.run(c).toString(), name);
    QCOMPARE(text.count(), 1);
    // The signal is sent on failure too, then with an empty string, so a receiver has to look at
    // errorCode() to tell.
    QCOMPARE(text.first().first().toString(), name);
    QCOMPARE(c->errorCode(), answers ? CommandErrorCode::NoError : CommandErrorCode::Communication);
}

void TestSystemCommands::revision_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<uint>("revision");
    QTest::newRow("35520") << true << 35520u;
    QTest::newRow("no answer") << false << 0u;
}

void TestSystemCommands::revision()
{
    QFETCH(bool, answers);
    QFETCH(uint, revision);
    CommFixture f;
    // Set in both rows, so the 0 of the silent row can only come from the missing reply.
    f.emulator->setFirmwareRevision(35520);
    f.emulator->setAnswers(f.port, answers);
    auto c = make<ChannelProbe>(f, [](ChannelProbe &p) { return QVariant(p.getModelRevision()); });
    if (!answers)
        c->setReplyTimeout(kSilentReplyMs);
    QCOMPARE(f.run(c).toUInt(), revision);
}

void TestSystemCommands::categoryMemory_data()
{
    QTest::addColumn<uint>("area");
    QTest::addColumn<uint>("free");
    QTest::addColumn<uint>("used");
    // Sizes of the sets then stored in turn into user area 0; 0 stores the
    // category's empty data, as a clear does.
    QTest::addColumn<QList<int>>("stores");
    QTest::addColumn<int>("category");
    // The empty data are the program's own, which the keyboard holds as
    // nothing; else 44 bytes of a layer tone.
    QTest::addColumn<bool>("program");
    const int layerTone = PS::LayerTone;
    QTest::newRow("used = area - free") << 100000u << 30000u << 70000u << QList<int>{} << layerTone << false;
    QTest::newRow("empty area") << 5000u << 5000u << 0u << QList<int>{} << layerTone << false;
    // The unsigned difference 100 - 200 would wrap to a value above four billion; the used size is
    // held at 0 instead.
    QTest::newRow("more free than area does not wrap") << 100u << 200u << 0u << QList<int>{} << layerTone << false;
    // The 300 bytes replace empty data of 44, so the used size grows by 256, from 70000 to 70256.
    QTest::newRow("a store takes its bytes beyond the empty data")
        << 100000u << 30000u << 70256u << QList<int>{300} << layerTone << false;
    // The same store followed by a clear: 256 bytes are taken and given back, which ends at 70000
    // again.
    QTest::newRow("a clear gives them back") << 100000u << 30000u << 70000u << QList<int>{300, 0} << layerTone
                                             << false;
    QTest::newRow("a drum's clear gives them back")
        << 100000u << 30000u << 70000u << QList<int>{300, 0} << int(PS::Drum) << true;
    QTest::newRow("a layer tone's clear gives them back")
        << 100000u << 30000u << 70000u << QList<int>{300, 0} << layerTone << true;
}

void TestSystemCommands::categoryMemory()
{
    QFETCH(uint, area);
    QFETCH(uint, free);
    QFETCH(uint, used);
    QFETCH(QList<int>, stores);
    QFETCH(int, category);
    QFETCH(bool, program);
    CommFixture f;
    const PS::Category c = PS::Category(category);
    // Filled with 1, while the stored sets below are filled with 2, so a stored set cannot be
    // mistaken for the empty data.
    QByteArray empty(44, '\x01');
    using kov::dman::data::KeyboardInfo;
    // The current model is a static shared by the whole program. The guard resets it also when a
    // failed check returns early, so the next row or test does not inherit it.
    const auto model = qScopeGuard([] { KeyboardInfo::sm_nowKeyboard = nullptr; });
    if (program) {
        KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
        // The emulator must know the same empty data as the program, or it would count a clear as
        // a stored set.
        f.emulator->setEmptySets(kov::test::programEmptySets());
        empty = clearedSet(c);
        QVERIFY(!empty.isEmpty());
    } else {
        f.emulator->setEmptySets(
            [empty](int cat, int memType, int) { return cat == PS::LayerTone && memType == PS::User ? empty : QByteArray(); });
    }
    // The row's free size is the state before the stores, which change it from there, so it has to
    // be set first.
    f.channel->setAreaSize(c, area, free);
    for (int size : stores)
        f.emulator->storeSet(c, PS::User, 0, size ? QByteArray(size, '\x02') : empty);
    auto memory = make<CategoryMemoryCommand>(f, c);
    const CategoryMemoryCommandResult r = f.run(memory).value<CategoryMemoryCommandResult>();
    QCOMPARE(r.errorCode, CommandErrorCode::NoError);
    QCOMPARE(r.category, c);
    QCOMPARE(r.areaSize, area);
    QCOMPARE(r.usedSize, used);
    // The memory figures belong to a whole category, so memory type and category are selected but
    // no number.
    QCOMPARE(writtenIds(*f.channel), (QList<int>{168, 167}));
    QCOMPARE(f.channel->selection().memType, int(PS::User));
    // The area holds a set only while its data are not the empty data.
    const AreaData d = f.run(make<AreaDataCommand>(f, c, 0u)).value<AreaData>();
    QCOMPARE(d.errorCode, CommandErrorCode::NoError);
    // Only the last store counts: after 300 the area holds a set, after 300 and then 0 it does
    // not.
    QCOMPARE(d.exists, !stores.isEmpty() && stores.last() != 0);
}

void TestSystemCommands::categoryMemoryWithoutDevice()
{
    CommFixture f(false);
    auto c = make<CategoryMemoryCommand>(f, PS::LayerTone);
    const CategoryMemoryCommandResult r = f.run(c).value<CategoryMemoryCommandResult>();
    QCOMPARE(r.errorCode, CommandErrorCode::Communication);
    // On failure the result does not even name the category that was asked for, so a receiver must
    // check errorCode before it uses the other fields.
    QCOMPARE(r.category, PS::CategoryNone);
}

void TestSystemCommands::furtherUsedSizeMeasures_data()
{
    QTest::addColumn<bool>("bySum");
    QTest::addColumn<int>("existing"); // user areas 0 .. existing-1 hold a set
    // 10 + 20 + 30 = 60.
    QTest::addColumn<uint>("used");
    // Sets of 10, 20 and 30 bytes.
    QTest::newRow("sum of three sets") << true << 3 << 60u;
    // Three areas of 100 bytes as first created: with no set, all three
    // count as new; with one, the measure is at least one byte more than that.
    QTest::newRow("preset-like, none exists") << false << 0 << 300u;
    QTest::newRow("preset-like, one exists") << false << 1 << 301u;
}

void TestSystemCommands::furtherUsedSizeMeasures()
{
    QFETCH(bool, bySum);
    QFETCH(int, existing);
    QFETCH(uint, used);
    CommFixture f;
    f.channel->setMaxNumber(PS::Drum, 3);
    // Area minus free would be 100 here, which differs from the results of all rows, so a measure
    // that fell back on it would be noticed.
    f.channel->setAreaSize(PS::Drum, 1000, 900);
    // Sizes are set for all three areas, but only the first existing ones count as holding a set.
    for (int n = 0; n < 3; ++n)
        f.channel->setSet(PS::Drum, PS::User, n, QString("D%1").arg(n), 10u * unsigned(n + 1), n < existing);
    // The 100 bytes and the 3 areas are what the preset-like rows are computed from: 3 * 100 =
    // 300.
    auto c = make<UsedSizeProbe>(f, PS::Drum, bySum, CategoryMemoryCommandInfo{100, 3});
    const CategoryMemoryCommandResult r = f.run(c).value<CategoryMemoryCommandResult>();
    QCOMPARE(r.errorCode, CommandErrorCode::NoError);
    QCOMPARE(r.usedSize, used);
}

void TestSystemCommands::dataSizes_data()
{
    QTest::addColumn<int>("silentAt"); // -1: every size answers
    QTest::addColumn<int>("expectedCount");
    QTest::newRow("0 to 49") << -1 << 50;
    QTest::newRow("time-out at number 10") << 10 << 0;
}

void TestSystemCommands::dataSizes()
{
    QFETCH(int, silentAt);
    QFETCH(int, expectedCount);
    CommFixture f;
    for (int n = 0; n < 50; ++n) {
        EmulatorSystemChannel::SetInfo info;
        // The sizes differ from one another, so a skipped or swapped number would show in the
        // list.
        info.size = 1000u + unsigned(n);
        info.sizeAnswers = n != silentAt;
        f.channel->setSet(PS::Patch, PS::User, n, info);
    }
    // The range includes both ends: 0 to 49 gives 50 sizes.
    auto c = make<DataSizesGetCommand>(f, PS::Patch, 0u, 49u);
    if (silentAt >= 0)
        c->setReplyTimeout(kSilentReplyMs);
    const QList<unsigned int> sizes = f.run(c).value<QList<unsigned int>>();
    // With number 10 silent, the ten sizes already read are dropped as well. The list is either
    // complete or empty.
    QCOMPARE(sizes.size(), expectedCount);
    for (int n = 0; n < sizes.size(); ++n)
        QCOMPARE(sizes.at(n), 1000u + unsigned(n));
    const QList<int> ids = writtenIds(*f.channel);
    // Memory type and category are selected once, ahead of the numbers, not again for each number.
    QCOMPARE(ids.mid(0, 2), (QList<int>{168, 167}));
    // The query stops at the first missing reply. With number 10 silent, the numbers 0 to 10 were
    // selected, 11 in all, and nothing after them.
    const int selections = silentAt < 0 ? 50 : silentAt + 1;
    QCOMPARE(ids.count(169), selections);
    QCOMPARE(f.channel->readCount(PS::Id::System::SYSTEM_CURRENT_PS_SIZE), selections);
    QCOMPARE(c->errorCode(), silentAt < 0 ? CommandErrorCode::NoError : CommandErrorCode::Communication);
}

void TestSystemCommands::cancelStopsAQueryMidway()
{
    // Canceled while it waits for the size of number 10: it ends at once,
    // reports error 5 and sends nothing more.
    CommFixture f;
    for (int n = 0; n < 50; ++n) {
        EmulatorSystemChannel::SetInfo info;
        info.size = 1u;
        info.sizeAnswers = n != 10;
        f.channel->setSet(PS::Patch, PS::User, n, info);
    }
    auto c = QSharedPointer<DataSizesGetCommand>::create(f.handler.get(), PS::Patch, 0u, 49u);
    // Far longer than the test waits for the end: only the cancel ends it.
    c->setReplyTimeout(2 * kEventWaitMs);
    kov::ted::comm::FinishWaiter waiter;
    waiter.watch(c.data());
    QVERIFY(f.thread.enqueue(c, CommandQueue::Normal));
    // The eleventh size request is the one for number 10, so at this point the command is waiting
    // for the reply that never comes.
    QTRY_COMPARE_WITH_TIMEOUT(f.channel->readCount(PS::Id::System::SYSTEM_CURRENT_PS_SIZE), 11, kEventWaitMs);
    c->cancel();
    QVERIFY(waiter.wait(kEventWaitMs));
    QCOMPARE(c->errorCode(), CommandErrorCode::Canceled);
    QVERIFY(waiter.result().value<QList<unsigned int>>().isEmpty());
    // Still 11 selections: number 11 was not selected after the cancel.
    QCOMPARE(writtenIds(*f.channel).count(169), 11);
}

void TestSystemCommands::blockSizes()
{
    CommFixture f;
    // The maximum number 3 bounds the query for all sizes, which covers the numbers 0 to 2.
    f.channel->setMaxNumber(PS::Drum, 3);
    for (int n = 0; n < 3; ++n)
        f.channel->setSet(PS::Drum, PS::User, n, QString("D%1").arg(n), 10u * unsigned(n + 1));
    // Same category and number as a user set of 30 bytes, so 999 can only come from the work
    // memory.
    f.channel->setSet(PS::Drum, PS::Work, 2, QString("W"), 999u);
    // Both queries run in one command, so their writes are recorded in a single unbroken sequence.
    auto c = make<ChannelProbe>(f, [](ChannelProbe &p) {
        QVariantList out;
        out << QVariant::fromValue(p.getBlockSizes(PS::Drum));
        out << QVariant::fromValue(p.getBlockSize(PS::Drum, 2, PS::Work));
        return QVariant(out);
    });
    const QVariantList out = f.run(c).toList();
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(0).value<QList<unsigned int>>(), (QList<unsigned int>{10, 20, 30}));
    QCOMPARE(out.at(1).value<QList<unsigned int>>(), (QList<unsigned int>{999}));
    // All sizes: number 0, category, User, then each number; one size:
    // category, memory type, number.
    QCOMPARE(f.channel->channelWrites(),
             (QList<QPair<int, quint32>>{{169, 0}, {167, quint32(PS::Drum)}, {168, quint32(PS::User)},
                                         {169, 0}, {169, 1}, {169, 2},
                                         {167, quint32(PS::Drum)}, {168, quint32(PS::Work)}, {169, 2}}));
}

void TestSystemCommands::existenceReadsTheLastSelection()
{
    CommFixture f;
    // The only set in the emulator that this test creates; an answer of 1 must come from it.
    f.channel->setSet(PS::Tone, PS::User, 5, QString("T"), 1u, true);
    auto c = make<ChannelProbe>(f, [](ChannelProbe &p) {
        p.sendMemType(PS::User);
        p.sendCategory(PS::Tone);
        p.sendNumber(5);
        // Other arguments, same answer: the selection decides.
        return QVariant::fromValue(p.checkDataExistence(PS::Preset, PS::Drum, 99));
    });
    // The arguments name a drum set number 99 in preset memory, which was not set up. The 1 is the
    // answer for the selected tone number 5, so a caller must send its selection before it asks.
    QCOMPARE(f.run(c).value<QVector<unsigned int>>(), (QVector<unsigned int>{1}));
}

QTEST_GUILESS_MAIN(TestSystemCommands)
#include "tst_systemcommands.moc"
