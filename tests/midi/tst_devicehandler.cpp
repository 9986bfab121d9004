// The device handler and the automatic search, end to end against the
// keyboard emulator on the loopback MIDI system; probe times are shortened.

#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/midi/OutDevice.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

using namespace kov::dman::midi;
using kov::platform::LoopbackMidiBackend;
using kov::platform::MidiEndpoint;
using kov::test::KeyboardEmulator;
using kov::test::kEventWaitMs;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

Q_DECLARE_METATYPE(KeyboardEmulator::Fault)

namespace {

// How long a probe waits in a test whose keyboard leaves it unanswered (or
// answers later still); any other probe waits as long as a loaded machine
// needs, as the emulator answers it.
constexpr int kSilentProbeMs = 300;

const QString kMorve = QStringLiteral("MORVE USB-MIDI");

QByteArray modelNameRequest(int index = 0, int countMinusOne = 0)
{
    sx::IPREncoder request(PS::System, PS::Work);
    request.setParameterID(PS::Id::System::SYSTEM_MODEL_NAME);
    request.setDataIndexNumber(quint16(index));
    request.setDataLength(quint16(countMinusOne));
    QByteArray m;
    request.encode(m);
    return m;
}

// The requests the emulator saw on each of its ports, in order.
QList<int> probedPorts(const KeyboardEmulator &emu)
{
    QList<int> ports;
    for (const KeyboardEmulator::LogEntry &e : emu.log(KeyboardEmulator::Direction::ToKeyboard))
        ports.append(e.port);
    return ports;
}

} // namespace

class TestDeviceHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void searchWithoutCandidatesSendsNothing();
    void searchOrderOverSeveralPairs();
    void searchSkipsDecoys();
    void searchThroughReplyFaults_data();
    void searchThroughReplyFaults();
    void probeWaitsOnArrivalNotTime();
    void openByNames();
    void secondOpenReplacesThePair();
    void openFailureLeavesHandlerClosed();
    void closedHandler();
    void writeToClosedOrUnpluggedDeviceFails();
    void outWaitTimeKeepsInterval();
    void firstMessageNeverWaits();
    void requestAndReplyThroughHandler();
    void replyFaultsSeenByAWaitingReader_data();
    void replyFaultsSeenByAWaitingReader();
    void waitForReceivedEndsOnClose();
    void hotPlugNotices();

private:
    std::shared_ptr<LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emu;
    std::unique_ptr<DeviceHandler> m_handler;
};

void TestDeviceHandler::init()
{
    m_backend = std::make_shared<LoopbackMidiBackend>();
    MidiClient::setBackend(m_backend);
    m_emu = std::make_unique<KeyboardEmulator>(m_backend);
    m_handler = std::make_unique<DeviceHandler>();
    m_handler->deviceSearcher().setProbeTimeout(kEventWaitMs);
}

void TestDeviceHandler::cleanup()
{
    m_handler.reset();
    m_emu.reset();
    MidiClient::setBackend(nullptr);
    m_backend.reset();
}

void TestDeviceHandler::searchWithoutCandidatesSendsNothing()
{
    m_emu->addPort(QStringLiteral("Other Synth"), QStringLiteral("Other Synth"));
    m_emu->addDecoySource(kMorve); // a source alone is no pair
    QVERIFY(!m_handler->open());
    QVERIFY(!m_handler->isOpen());
    QVERIFY(m_emu->log().isEmpty());
}

void TestDeviceHandler::searchOrderOverSeveralPairs()
{
    // Lists: destinations [d0, d1], sources [s0, s1]. Port 0 is silent; port 1
    // answers, but only on its own source s1.
    m_emu->addPort(kMorve, kMorve, false);
    m_emu->addPort(kMorve, kMorve, true);
    m_handler->deviceSearcher().setProbeTimeout(kSilentProbeMs);
    QVERIFY(m_handler->open());
    QVERIFY(m_handler->isOpen());
    QCOMPARE(m_handler->inDevice()->deviceInfo().endpoint(), m_emu->sourceOf(1));
    QCOMPARE(m_handler->outDevice()->deviceInfo().endpoint(), m_emu->destinationOf(1));
    // (d0,s0) (d0,s1) go to port 0, (d1,s0) (d1,s1) to port 1; each probe is
    // the model-name request.
    QCOMPARE(probedPorts(*m_emu), (QList<int>{0, 0, 1, 1}));
    for (const KeyboardEmulator::LogEntry &e : m_emu->log(KeyboardEmulator::Direction::ToKeyboard))
        QCOMPARE(e.message.toHex(), modelNameRequest().toHex());
    // The probe pair is closed again; only the handler's pair stays open.
    QCOMPARE(m_backend->openInputCount(m_emu->sourceOf(0).id), 0);
    QCOMPARE(m_backend->openInputCount(m_emu->sourceOf(1).id), 1);
    QCOMPARE(m_backend->openOutputCount(m_emu->destinationOf(0).id), 0);
}

void TestDeviceHandler::searchSkipsDecoys()
{
    QList<QByteArray> toDecoys;
    QMutex decoyMutex;
    auto record = [&](const QByteArray &m) { QMutexLocker l(&decoyMutex); toDecoys.append(m); };
    m_backend->addDestination(QStringLiteral("Midi Through"), record);
    m_backend->addDestination(QStringLiteral("morve usb-midi"), record);
    m_backend->addDestination(QStringLiteral("MORVE USB-MIDI 2"), record);
    m_emu->addDecoySource(QStringLiteral("MORVE USB-MIDI 2"));
    m_emu->addPort(kMorve, kMorve, true);
    QVERIFY(m_handler->open());
    QVERIFY(toDecoys.isEmpty());
    QCOMPARE(probedPorts(*m_emu), (QList<int>{0}));
    QCOMPARE(m_handler->inDevice()->deviceInfo().toString(), kMorve);
}

void TestDeviceHandler::searchThroughReplyFaults_data()
{
    QTest::addColumn<KeyboardEmulator::Fault>("fault");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QList<int>>("packetSizes");
    QTest::addColumn<bool>("separateLists");
    QTest::addColumn<bool>("found"); // else the probe waits the short time

    using F = KeyboardEmulator::Fault;
    QTest::newRow("silence") << F::Silence << 0 << QList<int>() << false << false;
    QTest::newRow("late within the probe time") << F::LateReply << kSilentProbeMs << QList<int>() << false << true;
    QTest::newRow("late beyond the probe time")
        << F::LateReply << kSilentProbeMs * 3 << QList<int>() << false << false;
    // The probe looks for any parameter answer, as the keyboard's own test does.
    QTest::newRow("wrong echo still counts") << F::WrongEcho << 0 << QList<int>() << false << true;
    QTest::newRow("junk before F0") << F::JunkBeforeF0 << 0 << QList<int>() << false << true;
    QTest::newRow("two messages in one packet") << F::TwoMessagesInOnePacket << 0 << QList<int>() << false << true;
    QTest::newRow("one byte a packet, one list") << F::LateReply << 0 << QList<int>{1} << false << true;
    QTest::newRow("packets of 3 and 5, own lists") << F::LateReply << 0 << QList<int>{3, 5} << true << true;
    QTest::newRow("junk cut across packets") << F::JunkBeforeF0 << 0 << QList<int>{4} << true << true;
}

void TestDeviceHandler::searchThroughReplyFaults()
{
    QFETCH(KeyboardEmulator::Fault, fault);
    QFETCH(int, delayMs);
    QFETCH(QList<int>, packetSizes);
    QFETCH(bool, separateLists);
    QFETCH(bool, found);

    m_emu->addPort();
    m_emu->setPacketSizes(packetSizes);
    m_emu->setSeparatePacketLists(separateLists);
    m_emu->queueFault(fault, delayMs);
    if (!found)
        m_handler->deviceSearcher().setProbeTimeout(kSilentProbeMs);
    QCOMPARE(m_handler->open(), found);
    QCOMPARE(m_handler->isOpen(), found);
    QCOMPARE(m_emu->pendingFaults(), 0);
}

void TestDeviceHandler::probeWaitsOnArrivalNotTime()
{
    // A probe time far above the reply's delay: the answer ends the wait.
    m_handler->deviceSearcher().setProbeTimeout(2 * kEventWaitMs);
    m_emu->addPort();
    m_emu->setReplyDelay(5);
    QElapsedTimer t;
    t.start();
    QVERIFY(m_handler->open());
    QVERIFY2(t.elapsed() < kEventWaitMs, "the probe waited for its time-out instead of the answer");
}

void TestDeviceHandler::openByNames()
{
    m_emu->addPort(QStringLiteral("Out A"), QStringLiteral("In A"));
    m_emu->addPort(QStringLiteral("Out B"), QStringLiteral("In B"));
    QVERIFY(!m_handler->open(QStringLiteral("In X"), QStringLiteral("Out B")));
    QVERIFY(!m_handler->isOpen());
    QVERIFY(!m_handler->open(QStringLiteral("In B"), QStringLiteral("Out X")));
    QVERIFY(!m_handler->isOpen());
    QVERIFY(m_handler->open(QStringLiteral("In B"), QStringLiteral("Out A")));
    QCOMPARE(m_handler->inDevice()->deviceInfo().endpoint(), m_emu->sourceOf(1));
    QCOMPARE(m_handler->outDevice()->deviceInfo().endpoint(), m_emu->destinationOf(0));
    // Names are compared exactly.
    QVERIFY(!m_handler->open(QStringLiteral("in b"), QStringLiteral("Out A")));
    // Opening by names sends nothing.
    QVERIFY(m_emu->log().isEmpty());
    QCOMPARE(m_handler->inDeviceInfoList().size(), 2);
    QCOMPARE(m_handler->outDeviceInfoList().at(1).position(), 1);
}

void TestDeviceHandler::secondOpenReplacesThePair()
{
    m_emu->addPort(QStringLiteral("Out A"), QStringLiteral("In A"));
    m_emu->addPort(QStringLiteral("Out B"), QStringLiteral("In B"));
    QVERIFY(m_handler->open(QStringLiteral("In A"), QStringLiteral("Out A")));
    QPointer<InDevice> oldIn = m_handler->inDevice();
    QPointer<OutDevice> oldOut = m_handler->outDevice();
    QVERIFY(m_handler->open(QStringLiteral("In B"), QStringLiteral("Out B")));
    QVERIFY(oldIn.isNull());
    QVERIFY(oldOut.isNull());
    QCOMPARE(m_backend->openInputCount(m_emu->sourceOf(0).id), 0);
    QCOMPARE(m_backend->openOutputCount(m_emu->destinationOf(0).id), 0);
    QCOMPARE(m_backend->openInputCount(m_emu->sourceOf(1).id), 1);
}

void TestDeviceHandler::openFailureLeavesHandlerClosed()
{
    m_emu->addPort();
    m_backend->setOpenFails(true);
    QVERIFY(!m_handler->open(kMorve, kMorve));
    QVERIFY(!m_handler->isOpen());
    QVERIFY(!m_handler->inDevice() && !m_handler->outDevice());
    QVERIFY(!m_handler->open());
    QVERIFY(m_emu->log().isEmpty());
}

void TestDeviceHandler::closedHandler()
{
    QVERIFY(!m_handler->isOpen());
    QVERIFY(!m_handler->send(modelNameRequest()));
    QVERIFY(m_handler->get().isEmpty());
    m_handler->clear();
    QVERIFY(!m_handler->waitForReceived(5000)); // returns at once while closed
    m_handler->close();
}

void TestDeviceHandler::writeToClosedOrUnpluggedDeviceFails()
{
    m_emu->addPort();
    OutDevice out(OutDeviceInfo(0, m_emu->destinationOf(0)));
    QVERIFY(!out.send(modelNameRequest())); // never opened
    QVERIFY(out.open());
    QVERIFY(out.send(modelNameRequest()));
    out.close();
    QVERIFY(!out.send(modelNameRequest()));

    QVERIFY(m_handler->open(kMorve, kMorve));
    QSignalSpy sent(m_handler.get(), &DeviceHandler::sent);
    m_emu->unplug(0);
    QVERIFY(!m_handler->send(modelNameRequest()));
    QCOMPARE(sent.count(), 0);
}

void TestDeviceHandler::outWaitTimeKeepsInterval()
{
    m_emu->addPort();
    QVERIFY(m_handler->open(kMorve, kMorve));
    m_handler->setOutWaitTime(20);
    QSignalSpy sent(m_handler.get(), &DeviceHandler::sent);
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_handler->send(modelNameRequest(i)));
    QCOMPARE(sent.count(), 3);
    const auto log = m_emu->log(KeyboardEmulator::Direction::ToKeyboard);
    QCOMPARE(log.size(), 3);
    for (int i = 1; i < log.size(); ++i)
        QVERIFY2(log.at(i).timeUs - log.at(i - 1).timeUs >= 20000,
                 qPrintable(QStringLiteral("messages %1 and %2 only %3 us apart")
                                .arg(i - 1).arg(i).arg(log.at(i).timeUs - log.at(i - 1).timeUs)));
}

void TestDeviceHandler::firstMessageNeverWaits()
{
    m_emu->addPort();
    QVERIFY(m_handler->open(kMorve, kMorve));
    m_handler->setOutWaitTime(600000);
    // Were the first send to wait, it would wait ten minutes.
    QFuture<bool> first = QtConcurrent::run([this] { return m_handler->send(modelNameRequest()); });
    QTRY_VERIFY_WITH_TIMEOUT(first.isFinished(), kEventWaitMs);
    QVERIFY(first.result());
    m_handler->setOutWaitTime(0);
    QVERIFY(m_handler->send(modelNameRequest())); // 0 never waits
}

void TestDeviceHandler::requestAndReplyThroughHandler()
{
    m_emu->addPort();
    m_emu->setPacketSizes({7});
    QVERIFY(m_handler->open(kMorve, kMorve));

    // Write a Patch value inside a block path, then read it back.
    sx::IPSEncoder write(PS::Patch, PS::User);
    write.setParameterSetNumber(130);
    write.setBlockNumber({5, 1});
    write.setParameterID(PS::Id::Patch::PATCH_ETC_KNOB_ASSIGNABLE_VALUE);
    write.setData(77u);
    QByteArray writeMessage;
    QVERIFY(write.encode(writeMessage));
    QVERIFY(m_handler->send(writeMessage));

    sx::IPREncoder read(PS::Patch, PS::User);
    read.setParameterSetNumber(130);
    read.setBlockNumbers(5, 1, 0, 0);
    read.setParameterID(PS::Id::Patch::PATCH_ETC_KNOB_ASSIGNABLE_VALUE);
    QByteArray readMessage;
    QVERIFY(read.encode(readMessage));
    m_handler->clear();
    QVERIFY(m_handler->send(readMessage));
    QVERIFY(m_handler->waitForReceived(kEventWaitMs));
    sx::IPSDecoder decoder;
    decoder.setIPRInfo(readMessage);
    decoder.decode(m_handler->get());
    QCOMPARE(decoder.getData(), QVector<unsigned int>{77});
}

void TestDeviceHandler::replyFaultsSeenByAWaitingReader_data()
{
    QTest::addColumn<KeyboardEmulator::Fault>("fault");
    QTest::addColumn<QList<int>>("packetSizes");
    QTest::addColumn<bool>("answered");
    using F = KeyboardEmulator::Fault;
    // The stale message in front used to be the only one taken from the
    // packet, and the real reply was lost.
    QTest::newRow("two messages in one packet") << F::TwoMessagesInOnePacket << QList<int>() << true;
    QTest::newRow("two messages cut into 5-byte packets") << F::TwoMessagesInOnePacket << QList<int>{5} << true;
    QTest::newRow("junk before F0") << F::JunkBeforeF0 << QList<int>() << true;
    QTest::newRow("junk, one byte a packet") << F::JunkBeforeF0 << QList<int>{1} << true;
    QTest::newRow("wrong echo is not the reply") << F::WrongEcho << QList<int>() << false;
    QTest::newRow("silence") << F::Silence << QList<int>() << false;
}

void TestDeviceHandler::replyFaultsSeenByAWaitingReader()
{
    QFETCH(KeyboardEmulator::Fault, fault);
    QFETCH(QList<int>, packetSizes);
    QFETCH(bool, answered);

    m_emu->addPort();
    m_emu->setModelName(QStringLiteral("WQ-8D"));
    m_emu->setPacketSizes(packetSizes);
    QVERIFY(m_handler->open(kMorve, kMorve));
    m_emu->queueFault(fault);

    // Read the first three characters of the model name the way a command
    // does: drop whatever is not the echo of the request, until a time-out.
    const QByteArray request = modelNameRequest(0, 2);
    m_handler->clear();
    QVERIFY(m_handler->send(request));
    sx::IPSDecoder decoder;
    decoder.setIPRInfo(request);
    QVector<unsigned int> values;
    // An answer is awaited as long as a loaded machine needs; where none comes,
    // a short time shows that none does.
    QDeadlineTimer deadline(answered ? kEventWaitMs : 150);
    while (values.isEmpty() && m_handler->waitForReceived(int(qMax<qint64>(0, deadline.remainingTime())))) {
        try {
            decoder.decode(m_handler->get());
            values = decoder.getData();
        } catch (const sx::msg_error &e) {
            QCOMPARE(e.getErrorCode(), sx::Malformed);
        }
    }
    if (answered)
        QCOMPARE(values, (QVector<unsigned int>{'W', 'Q', '-'}));
    else
        QVERIFY(values.isEmpty());
}

void TestDeviceHandler::waitForReceivedEndsOnClose()
{
    m_emu->addPort(kMorve, kMorve, false);
    QVERIFY(m_handler->open(kMorve, kMorve));
    // A wait far longer than the test waits for its end: only the close ends it.
    QFuture<bool> waiter = QtConcurrent::run([this] { return m_handler->waitForReceived(2 * kEventWaitMs); });
    // Closed while the waiter sleeps, not before it began.
    QTRY_COMPARE_WITH_TIMEOUT(m_handler->waitingCount(), 1, kEventWaitMs);
    m_handler->close();
    QTRY_VERIFY_WITH_TIMEOUT(waiter.isFinished(), kEventWaitMs);
    QVERIFY(!waiter.result());
}

void TestDeviceHandler::hotPlugNotices()
{
    QSignalSpy connected(MidiClient::client(), &MidiClient::connected);
    QSignalSpy disconnected(MidiClient::client(), &MidiClient::disconnected);

    const MidiEndpoint source = m_backend->addSource(kMorve); // adding a source: nothing
    QCOMPARE(connected.count(), 0);
    const MidiEndpoint destination = m_backend->addDestination(kMorve); // a destination: connected()
    QCOMPARE(connected.count(), 1);
    QVERIFY(m_backend->removeDestination(destination.id)); // removing a destination: nothing
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(m_backend->removeSource(source.id)); // removing a source: disconnected()
    QCOMPARE(disconnected.count(), 1);

    // A keyboard's plug and unplug: one of each.
    const int port = m_emu->addPort();
    QCOMPARE(connected.count(), 2);
    m_emu->unplug(port);
    QCOMPARE(disconnected.count(), 2);
    m_emu->plugIn(port);
    QCOMPARE(connected.count(), 3);
    QCOMPARE(disconnected.count(), 2);
}

QTEST_GUILESS_MAIN(TestDeviceHandler)
#include "tst_devicehandler.moc"
