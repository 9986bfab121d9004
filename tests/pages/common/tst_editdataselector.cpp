// The data selector dialog against the keyboard emulator: its texts, the
// timbres a zone may choose, user-area names loaded one after the other with
// their retries and after the command queue was emptied, the chosen area it
// hands back, and the data-select button texts read from the keyboard.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSemaphore>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace kov::dman::sysex::PS;
using kov::dman::data::KeyboardInfo;
using kov::ped::gui::EditDataSelector;
using kov::test::EditorTestHost;
using kov::test::kEventWaitMs;
using kov::test::EmulatorSystemChannel;
using kov::test::KeyboardEmulator;

namespace {

// These areas are Tone user areas 180 to 199. Their labels count on after the 20 drum presets, so
// list row 3 reads DRM:U:23.
constexpr int kDrumUserAreas = 20;
constexpr int kDrumToneAreaOffset = 180; // drum user area 0 is Tone user area 180

// Finds a widget by its object name at any depth. A missing name, or one of another class, ends
// the whole test program through qFatal(), so callers may use the result without a null check.
template <class T>
T *child(QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The columns are 0 for the edited mark, 1 for the area label and 2 for the data name.
QTreeWidget *list(EditDataSelector &dialog)
{
    return child<QTreeWidget>(dialog, "dataList");
}

// Row n of the list becomes entry n of the result, so tests can index by row.
QStringList column(EditDataSelector &dialog, int column)
{
    QStringList texts;
    QTreeWidget *tree = list(dialog);
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts.append(tree->topLevelItem(row)->text(column));
    return texts;
}

// The dialog is watched from outside: it counts as loading while at least one row still shows the
// placeholder. An error or an empty area replaces the placeholder too, so both let a wait end.
bool loading(EditDataSelector &dialog)
{
    return column(dialog, 2).contains(EditDataSelector::LOADING_TEXT);
}

// A name as the keyboard reports it: sixteen characters, blank-padded.
QString keyboardName(const QString &name)
{
    // "Kit 0" has five characters and gets eleven blanks. A name longer than sixteen stays as it
    // is, because leftJustified() cuts only when asked to.
    return name.leftJustified(EmulatorSystemChannel::NAME_LENGTH, QLatin1Char(' '));
}

// A command that keeps the communication thread busy until it is canceled
// (bounded, so that a failing test still ends).
class BusyCommand : public kov::dman::comm::AbstractCommand
{
public:
    BusyCommand()
        : AbstractCommand(nullptr)
    {
    }
    QVariant result() const override { return QVariant(int(errorCode())); }
    bool isRequiredClearMidiIn() const override { return false; }
    // Released as soon as the command runs. A test that acquires it knows that the command is no
    // longer waiting in the queue.
    QSemaphore started;

protected:
    void mainProcess() override
    {
        started.release();
        QElapsedTimer bound;
        bound.start();
        // Nobody releases tick, so tryAcquire() merely waits 10 ms. A cancel is therefore noticed
        // after about that time, without spinning.
        QSemaphore tick;
        while (!canceled() && bound.elapsed() < kEventWaitMs)
            tick.tryAcquire(1, 10);
        // Reached after a cancel as well as after the time limit, so the command always reports
        // its end.
        finish();
    }
};

// memType is -1 for the special list, 0 for Preset and 1 for User. areaText keeps its default, as
// only an accepted choice fills it.
EditDataSelector::Data state(int memType, Category category, int row)
{
    EditDataSelector::Data d;
    d.memType = memType;
    d.category = category;
    d.row = row;
    return d;
}

} // namespace

// Runs the dialog against a new host and emulator channel for each test, so stored names, counters
// and queued faults don't carry over. Tests with silent replies replace the host by one with a
// shorter time-out before they open the dialog. Replies reach the dialog through the event loop,
// so the lists are checked either right after a call, when the placeholders still stand, or after
// waiting for loading() to end.
class TestEditDataSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void windowTitles_data();
    void windowTitles();
    void zoneRestrictions_data();
    void zoneRestrictions();
    void shownCentredOnScreen();

    void presetListWithEditedMarks();
    void userNamesLoadOneAfterAnother();
    void failedRepliesRetryUntilError_data();
    void failedRepliesRetryUntilError();
    void silentKeyboardEndsWithErrorRows();
    void categoryWithoutUserAreasRequestsNothing();
    void switchingToPresetStopsLoading();
    void closingStopsLoading();
    void repliesForOtherRowsAreHarmless();
    void namesLoadAfterTheQueueIsEmptied_data();
    void namesLoadAfterTheQueueIsEmptied();

    void chosenAreaReturned_data();
    void chosenAreaReturned();
    void acceptWithoutRowKeepsDialogOpen();
    void storeSelectorShowsUserAreas();

    void buttonTextFromMemory_data();
    void buttonTextFromMemory();
    void buttonTextSelectsTheUserArea();
    void buttonTextFromWork_data();
    void buttonTextFromWork();

private:
    // How long a read waits in a test whose keyboard leaves replies out.
    // The dialog asks for the failed row and the next one at once, so the
    // answered reads wait this long too: long enough for a loaded machine,
    // as a read's spare time-out only costs a retry until ten in a row fail.
    static constexpr int kSilentReplyMs = 300;

    // Both accessors dereference pointers filled by makeHost() and emptied by dropHost(). A
    // reference kept across a new makeHost() would dangle.
    EditorTestHost &host() { return *m_host; }
    EmulatorSystemChannel &channel() { return *m_channel; }
    // A host and channel anew whose reads wait the given time for a reply.
    void makeHost(int replyTimeoutMs);
    void dropHost();
    // Names of Tone user areas as the keyboard holds them.
    void setDrumName(int drumArea, const QString &name);

    std::unique_ptr<EditorTestHost> m_host;
    // Built on the emulator of m_host, so it is declared after it: members are destroyed in
    // reverse order, and the channel goes first.
    std::unique_ptr<EmulatorSystemChannel> m_channel;
};

void TestEditDataSelector::init()
{
    KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
    // The emulator answers unless a test silences it: a reply is awaited as
    // long as a loaded machine needs.
    makeHost(kEventWaitMs);
    // The answerer is static and would outlive the dialog and the test that installed it.
    EditDataSelector::setAnswerer(nullptr);
}

// The host is disconnected and destroyed while the model is still set; the model pointer is
// cleared last.
void TestEditDataSelector::cleanup()
{
    EditDataSelector::setAnswerer(nullptr);
    dropHost();
    KeyboardInfo::sm_nowKeyboard = nullptr;
}

void TestEditDataSelector::makeHost(int replyTimeoutMs)
{
    // The old host has to go first: the assignment below would build the new one before it
    // destroys the old, and two would exist for a moment.
    dropHost();
    EditorTestHost::Options options;
    options.replyTimeoutMs = replyTimeoutMs;
    m_host = std::make_unique<EditorTestHost>(options);
    m_channel = std::make_unique<EmulatorSystemChannel>(m_host->emulator());
}

void TestEditDataSelector::dropHost()
{
    // The first call comes from init(), when there is no host yet.
    if (m_host)
        m_host->disconnectKeyboard();
    // The channel works on the host's emulator, so it is released before the host.
    m_channel.reset();
    m_host.reset();
}

void TestEditDataSelector::setDrumName(int drumArea, const QString &name)
{
    // A drum area is addressed by its Tone user area: drum area 3 is 180 + 3 = 183.
    channel().setSet(Tone, User, kDrumToneAreaOffset + drumArea, name, 100);
}

// --- the form ---------------------------------------------------------------

void TestEditDataSelector::texts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dsp");

    QTest::newRow("special") << "special" << "Special" << false;
    // The same button changes its text: setupForDsp() turns "Special" into "Tone".
    QTest::newRow("special on the DSP tab") << "special" << "Tone" << true;
    QTest::newRow("preset") << "preset" << "Preset" << false;
    QTest::newRow("user") << "user" << "User" << false;
    QTest::newRow("melody") << "pcm" << "Melody" << false;
    QTest::newRow("layer tone") << "jixLayer" << "JixLayer" << false;
    QTest::newRow("drum") << "pcmDrum" << "Drum" << false;
    QTest::newRow("ok") << "ok" << "OK" << false;
    QTest::newRow("cancel") << "cancel" << "Cancel" << false;
    QTest::newRow("type group") << "memTypeGroupBox" << "Type" << false;
    QTest::newRow("timbre group") << "timbreGroupBox" << "Timbre" << false;
}

void TestEditDataSelector::texts()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(bool, dsp);

    EditDataSelector dialog;
    if (dsp)
        dialog.setupForDsp();
    // The object may be a button or a group box, so it is looked up as a plain QObject and told
    // apart by the cast. The object column must name one of these two kinds, as the second cast is
    // used without a check.
    QObject *widget = dialog.findChild<QObject *>(object);
    QVERIFY(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<QGroupBox *>(widget)->title(), text);

    // The special list is offered only on the DSP tab; Preset is the start.
    QCOMPARE(child<QRadioButton>(dialog, "special")->isVisibleTo(&dialog), dsp);
    QVERIFY(child<QRadioButton>(dialog, "preset")->isChecked());
    QTreeWidgetItem *header = list(dialog)->headerItem();
    QCOMPARE(header->text(0), QStringLiteral("!"));
    QCOMPARE(header->text(1), QStringLiteral("Area"));
    QCOMPARE(header->text(2), QStringLiteral("Data Name"));
    QCOMPARE(list(dialog)->header()->sectionSize(0), 20);
}

void TestEditDataSelector::windowTitles_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("storeSelector");
    QTest::addColumn<QString>("title");

    // CategoryNone takes neither branch of the test, so the title is the one set by the
    // constructor.
    QTest::newRow("constructed") << int(CategoryNone) << false << "Performance Data Selector";
    QTest::newRow("melody") << int(Melody) << false << "Tone Data Selector";
    QTest::newRow("drum") << int(Drum) << false << "Tone Data Selector";
    QTest::newRow("layer tone") << int(LayerTone) << false << "Tone Data Selector";
    QTest::newRow("stage setting") << int(Patch) << false << "Stage Setting Data Selector";
    QTest::newRow("store tone") << int(Melody) << true << "Select User Tone Area";
    QTest::newRow("store drum") << int(Drum) << true << "Select User Tone Area";
    QTest::newRow("store stage setting") << int(Patch) << true << "Select User Stage Setting Area";
}

// The title depends on two things: the category of the shown state, and whether the dialog serves
// for picking a place to store.
void TestEditDataSelector::windowTitles()
{
    QFETCH(int, category);
    QFETCH(bool, storeSelector);
    QFETCH(QString, title);

    EditDataSelector dialog;
    if (storeSelector) {
        dialog.setupForUserAreaSelector(Category(category), 0);
    } else if (category != CategoryNone) {
        const EditDataSelector::Data shown = state(Preset, Category(category), 0);
        dialog.setState(&shown);
    }
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
}

// Melodies are allowed in each setup. The part setups repeat the rules of zones: the "zoneEtc" row
// equals zones 2 and 3, "2part" equals zone 1 and "etc" equals zone 4.
void TestEditDataSelector::zoneRestrictions_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("melody");
    QTest::addColumn<bool>("layerTone");
    QTest::addColumn<bool>("drum");

    QTest::newRow("zone 0") << "zone 0" << true << true << true;
    QTest::newRow("zone 1") << "zone 1" << true << true << false;
    QTest::newRow("zone 2") << "zone 2" << true << false << false;
    QTest::newRow("zone 3") << "zone 3" << true << false << false;
    QTest::newRow("zone 4") << "zone 4" << true << false << true;
    QTest::newRow("zone etc part") << "zoneEtc" << true << false << false;
    QTest::newRow("two parts") << "2part" << true << true << false;
    QTest::newRow("etc part") << "etc" << true << false << true;
}

void TestEditDataSelector::zoneRestrictions()
{
    QFETCH(QString, setup);
    QFETCH(bool, melody);
    QFETCH(bool, layerTone);
    QFETCH(bool, drum);

    EditDataSelector dialog;
    // The blank in the prefix keeps "zoneEtc" out of this branch; mid(5) is the digit behind it,
    // so "zone 3" gives 3. A setup name that matches none of the conditions ends in the last
    // branch.
    if (setup.startsWith(QLatin1String("zone ")))
        dialog.setupForToneAreaSelection(setup.mid(5).toUInt());
    else if (setup == QLatin1String("zoneEtc"))
        dialog.setupForZoneEtcPartToneSelection();
    else if (setup == QLatin1String("2part"))
        dialog.setupFor2PartToneSelection();
    else
        dialog.setupForEtcPartToneSelection();

    QCOMPARE(child<QRadioButton>(dialog, "pcm")->isEnabled(), melody);
    QCOMPARE(child<QRadioButton>(dialog, "jixLayer")->isEnabled(), layerTone);
    QCOMPARE(child<QRadioButton>(dialog, "pcmDrum")->isEnabled(), drum);
}

void TestEditDataSelector::shownCentredOnScreen()
{
    EditDataSelector dialog;
    // Moved to the corner first, so that the position checked below has to come from showing the
    // dialog.
    dialog.move(0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kov::test::kEventWaitMs));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // manhattanLength() adds the distances in x and y. One pixel is allowed because halving an odd
    // size rounds. The frame counts as part of the window.
    QVERIFY((dialog.frameGeometry().center() - available.center()).manhattanLength() <= 1);
    dialog.close();
}

// --- the lists --------------------------------------------------------------

void TestEditDataSelector::presetListWithEditedMarks()
{
    EditDataSelector dialog;
    // One preset and one user label. The preset list may mark only DRM:P:01, which is why exactly
    // one "!" is expected below.
    dialog.assignEditedInfo({QStringLiteral("DRM:P:01"), QStringLiteral("DRM:U:20")});
    const EditDataSelector::Data shown = state(Preset, Drum, 3);
    dialog.setState(&shown);

    const QStringList names = KeyboardInfo::sm_nowKeyboard.load()->getPresetDataList(kov::dman::data::drumDataCategory());
    QCOMPARE(names.size(), 20);
    QCOMPARE(column(dialog, 2), names);
    QCOMPARE(column(dialog, 1).at(0), QStringLiteral("DRM:P:00"));
    QCOMPARE(column(dialog, 0).at(1), QStringLiteral("!"));
    QCOMPARE(column(dialog, 0).count(QStringLiteral("!")), 1);
    QCOMPARE(list(dialog)->indexOfTopLevelItem(list(dialog)->currentItem()), 3);
    QVERIFY(child<QRadioButton>(dialog, "pcmDrum")->isChecked());
    QVERIFY(child<QGroupBox>(dialog, "timbreGroupBox")->isVisibleTo(&dialog));
    // Preset lists ask the keyboard nothing.
    QCOMPARE(host().reads().size(), 0);

    // A state row past the end makes the last row current.
    const EditDataSelector::Data past = state(Preset, Drum, 99);
    dialog.setState(&past);
    // 99 is cut to the last of the 20 rows, 19.
    QCOMPARE(list(dialog)->indexOfTopLevelItem(list(dialog)->currentItem()), 19);
}

void TestEditDataSelector::userNamesLoadOneAfterAnother()
{
    setDrumName(0, QStringLiteral("Kit One"));
    // Drum area 1 holds nothing.
    setDrumName(2, QStringLiteral("R&B Kit"));
    // The other areas get a name each. Area 1 was left out, so its row has to end with the text
    // for an empty area.
    for (int area = 3; area < kDrumUserAreas; ++area)
        setDrumName(area, QStringLiteral("Kit %1").arg(area));

    EditDataSelector dialog;
    dialog.assignEditedInfo({QStringLiteral("DRM:U:22")});
    const EditDataSelector::Data shown = state(User, Drum, 2);
    dialog.setState(&shown);
    // No event loop has run since setState(), so no reply can have been handled and each row still
    // shows the placeholder. Labels and marks are there already, as they don't come from the
    // keyboard.
    QCOMPARE(column(dialog, 2), QStringList(kDrumUserAreas, EditDataSelector::LOADING_TEXT));
    QCOMPARE(column(dialog, 1).at(0), QStringLiteral("DRM:U:20"));
    QCOMPARE(column(dialog, 0).at(2), QStringLiteral("!"));

    // The waiting macro runs the event loop, which delivers the replies that drive the loading
    // from row to row.
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);
    const QStringList names = column(dialog, 2);
    QCOMPARE(names.at(0), keyboardName(QStringLiteral("Kit One")));
    QCOMPARE(names.at(1), EditDataSelector::EMPTY_TEXT);
    // In the list the ampersand stays single, unlike in a button text.
    QCOMPARE(names.at(2), keyboardName(QStringLiteral("R&B Kit")));
    QCOMPARE(names.at(19), keyboardName(QStringLiteral("Kit 19")));

    // One selection per area, in order, each of a Tone user area.
    const QList<QPair<int, quint32>> writes = channel().channelWrites();
    QList<quint32> numbers;
    // The writes are pairs of parameter id and value: 167 holds the category, 168 the memory type
    // and 169 the number. Drums are asked for as Tone, not as Drum.
    for (const auto &write : writes) {
        if (write.first == 169)
            numbers.append(write.second);
        if (write.first == 167)
            QCOMPARE(write.second, quint32(Tone));
        if (write.first == 168)
            QCOMPARE(write.second, quint32(User));
    }
    QList<quint32> expected;
    for (int area = 0; area < kDrumUserAreas; ++area)
        expected.append(quint32(kDrumToneAreaOffset + area));
    // Exactly 180 to 199 in this order. A repeated request would add a number, so the comparison
    // also proves that nothing was retried.
    QCOMPARE(numbers, expected);
}

void TestEditDataSelector::failedRepliesRetryUntilError_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("firstRows");

    const QString error = EditDataSelector::ERROR_TEXT;
    const QString kit0 = keyboardName(QStringLiteral("Kit 0"));
    const QString kit1 = keyboardName(QStringLiteral("Kit 1"));
    // The failures fall on areas 0, 0, 1, 0, 1, 2, 0, 1, 2, 3, 0, ...: after
    // a failure the next area loads while the failed one is asked again.
    QTest::newRow("one failure") << 1 << QStringList{kit0, kit1};
    // The tenth failure falls on area 3, and all rows still recover.
    QTest::newRow("ten failures in a row") << 10 << QStringList{kit0, kit1};
    // The eleventh failure falls on area 0 again and is one more than the ten retries allowed.
    // That row gives up, while row 1, which failed earlier, is loaded by a later request.
    QTest::newRow("eleven failures in a row") << 11 << QStringList{error, kit1};
}

void TestEditDataSelector::failedRepliesRetryUntilError()
{
    QFETCH(int, failures);
    QFETCH(QStringList, firstRows);

    // The host from init() waits kEventWaitMs for a reply, which is also the limit for the whole
    // loading below, so one silent reply would use it up. At 300 ms, eleven of them take about 3.3
    // s. The host is replaced before names and faults are set, as both belong to its emulator.
    makeHost(kSilentReplyMs);
    for (int area = 0; area < kDrumUserAreas; ++area)
        setDrumName(area, QStringLiteral("Kit %1").arg(area));
    // Each fault silences one reply, which fails the name request it
    // belongs to.
    for (int i = 0; i < failures; ++i)
        host().emulator().queueFault(KeyboardEmulator::Fault::Silence);

    EditDataSelector dialog;
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown);
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);

    const QStringList names = column(dialog, 2);
    QCOMPARE(names.mid(0, 2), firstRows);
    // Only the row whose failure passed the limit shows an error; the count of failures does not
    // spread to the others.
    QCOMPARE(names.count(EditDataSelector::ERROR_TEXT), failures > 10 ? 1 : 0);
    QCOMPARE(names.at(19), keyboardName(QStringLiteral("Kit 19")));
    // No fault may be left over, or fewer replies would have failed than the row of the table
    // claims.
    QCOMPARE(host().emulator().pendingFaults(), 0);
}

void TestEditDataSelector::silentKeyboardEndsWithErrorRows()
{
    // Every name read goes unanswered: after ten retries each row gives up
    // at its first failure, and the loading still ends.
    makeHost(kSilentReplyMs);
    for (int area = 0; area < kDrumUserAreas; ++area) {
        EmulatorSystemChannel::SetInfo info;
        info.name = EmulatorSystemChannel::nameValues(QStringLiteral("Mute"));
        // The area has a name, but none of its elements is answered. The silence thus belongs to
        // the area and hits each repeated request, unlike a queued fault, which is used up by one
        // reply.
        info.nameAnsweredElements = 0;
        channel().setSet(Tone, User, kDrumToneAreaOffset + area, info);
    }
    EditDataSelector dialog;
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown);
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);
    QCOMPARE(column(dialog, 2), QStringList(kDrumUserAreas, EditDataSelector::ERROR_TEXT));
    // The queue still has to work after all these failures.
    QVERIFY(host().flush());
}

void TestEditDataSelector::categoryWithoutUserAreasRequestsNothing()
{
    EditDataSelector dialog;
    dialog.setupForUserAreaSelector(Dsp, 0);
    QCOMPARE(list(dialog)->topLevelItemCount(), 0);
    // A request sent by mistake would have reached the emulator by now, so the zero below means
    // that none was made.
    QVERIFY(host().flush());
    QCOMPARE(channel().readCount(Id::System::SYSTEM_CURRENT_PS_EXISTENCE), 0);
}

void TestEditDataSelector::switchingToPresetStopsLoading()
{
    for (int area = 0; area < kDrumUserAreas; ++area)
        setDrumName(area, QStringLiteral("Kit %1").arg(area));
    EditDataSelector dialog;
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown);

    // The first reply has not been handled yet: the list turns to the presets.
    child<QRadioButton>(dialog, "preset")->click();
    QCOMPARE(column(dialog, 2).size(), 20);
    // The first flush() lets the request under way be answered, processEvents() hands the reply to
    // the dialog, and the second flush() sends out whatever the dialog asked for in response. Only
    // after all three does a count of 1 prove that the loading stopped.
    QVERIFY(host().flush());
    QCoreApplication::processEvents();
    QVERIFY(host().flush());
    QCOMPARE(channel().readCount(Id::System::SYSTEM_CURRENT_PS_EXISTENCE), 1);
    // The late reply belonged to user area 0 and must not overwrite row 0 of the preset list.
    QCOMPARE(column(dialog, 2).at(0), QStringLiteral("DRM Kit 00"));

    // Back to User: every row loads again from area 0.
    channel().clearCounters();
    child<QRadioButton>(dialog, "user")->click();
    QCOMPARE(column(dialog, 2), QStringList(kDrumUserAreas, EditDataSelector::LOADING_TEXT));
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);
    // The counters were cleared before the switch back, so this is one check per row with nothing
    // skipped as already known.
    QCOMPARE(channel().readCount(Id::System::SYSTEM_CURRENT_PS_EXISTENCE), kDrumUserAreas);

    // A timbre switch while loading: the reply for the old timbre starts
    // the new one's loading, which runs to its end.
    child<QRadioButton>(dialog, "user")->click();
    child<QRadioButton>(dialog, "pcm")->click();
    // The melody list has its 180 user rows at once, although a drum request is still under way.
    QCOMPARE(column(dialog, 2).size(), 180);
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);
    // Only drum areas were given names, so each melody row ends as empty. A drum name in one of
    // them would mean that the old reply was used.
    QCOMPARE(column(dialog, 2).count(EditDataSelector::EMPTY_TEXT), 180);
}

void TestEditDataSelector::closingStopsLoading()
{
    EditDataSelector dialog;
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown);
    child<QPushButton>(dialog, "cancel")->click();
    // The same three steps as in the preset switch: answer the request, deliver the reply, send
    // what might follow.
    QVERIFY(host().flush());
    QCoreApplication::processEvents();
    QVERIFY(host().flush());
    // The first request had left; nothing followed it.
    QCOMPARE(channel().readCount(Id::System::SYSTEM_CURRENT_PS_EXISTENCE), 1);
    // Even the reply that did arrive is no longer entered, so all 20 rows keep the placeholder.
    QCOMPARE(column(dialog, 2).count(EditDataSelector::LOADING_TEXT), kDrumUserAreas);
}

void TestEditDataSelector::repliesForOtherRowsAreHarmless()
{
    EditDataSelector dialog;
    dialog.setupForUserAreaSelector(Drum, 0);
    // done() ends the loading that the selector setup started, so the next setState() begins from
    // a stopped dialog.
    dialog.done(QDialog::Rejected); // no loading of its own
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown); // hidden: loading allowed again
    QVERIFY(host().flush());

    // A reply for a Tone user area outside every timbre's table, and one for
    // a row the list does not have: both are dropped.
    kov::dman::comm::AreaData beyond;
    beyond.errorCode = kov::dman::comm::CommandErrorCode::NoError;
    beyond.category = Tone;
    beyond.number = 100000;
    dialog.onPsDataGot(QVariant::fromValue(beyond));
    kov::dman::comm::AreaData noRow;
    noRow.errorCode = kov::dman::comm::CommandErrorCode::NoError;
    noRow.category = Drum;
    // The drum list has 20 rows, so 500 points far past its end. The name is set so that a wrongly
    // filled row could be found by its text.
    noRow.number = 500;
    noRow.exists = true;
    noRow.name = QStringLiteral("Stray");
    dialog.onPsDataGot(QVariant::fromValue(noRow));
    // A reply without a value inside must be taken without harm as well.
    dialog.onPsDataGot(QVariant());
    QVERIFY(!column(dialog, 2).contains(QStringLiteral("Stray")));
}

void TestEditDataSelector::namesLoadAfterTheQueueIsEmptied_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("queue emptied") << false;
    QTest::newRow("ports reopened, as a reconnect does") << true;
}

void TestEditDataSelector::namesLoadAfterTheQueueIsEmptied()
{
    QFETCH(bool, reopen);
    for (int area = 0; area < kDrumUserAreas; ++area)
        setDrumName(area, QStringLiteral("Kit %1").arg(area));
    kov::dman::comm::KeyboardCommunicator *comm = kov::dman::comm::KeyboardCommunicator::instance();
    // The thread is busy, so the first name request waits in the queue.
    auto busy = QSharedPointer<BusyCommand>::create();
    QVERIFY(comm->registerCommand(busy, kov::dman::comm::CommandQueue::Normal));
    // From here on the busy command is running, not waiting. Clearing the queue earlier could have
    // removed the command itself, and the thread would have been free for the name request.
    QVERIFY(busy->started.tryAcquire(1, kEventWaitMs));

    EditDataSelector dialog;
    const EditDataSelector::Data shown = state(User, Drum, 0);
    dialog.setState(&shown);
    if (reopen) {
        QVERIFY(comm->reopenDevice()); // cancels the busy command
    } else {
        // The order matters: if the busy command were canceled first, the thread could fetch the
        // name request before the queue is emptied, and nothing would be lost.
        comm->clearQueue();
        busy->cancel();
    }
    // The waiting request is gone and will not be answered normally. The dialog must notice this
    // and ask again, or the placeholders would stay.
    QTRY_VERIFY_WITH_TIMEOUT(!loading(dialog), kEventWaitMs);
    const QStringList names = column(dialog, 2);
    QCOMPARE(names.at(0), keyboardName(QStringLiteral("Kit 0")));
    QCOMPARE(names.at(19), keyboardName(QStringLiteral("Kit 19")));
}

// --- accepting --------------------------------------------------------------

void TestEditDataSelector::chosenAreaReturned_data()
{
    QTest::addColumn<int>("memType");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("timbre"); // button clicked before OK, or empty
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("chosenCategory");
    QTest::addColumn<QString>("areaText");

    QTest::newRow("preset drum") << 0 << int(Drum) << QString() << 4 << int(Drum) << "DRM:P:04";
    // A user label counts on after the presets of its timbre: drums have 20, so row 3 is 23.
    QTest::newRow("user drum") << 1 << int(Drum) << QString() << 3 << int(Drum) << "DRM:U:23";
    QTest::newRow("preset layer tone") << 0 << int(Drum) << "jixLayer" << 7 << int(LayerTone) << "JIX:P:07";
    // Layer tones have 50 presets, so row 0 is 50. The state starts as a melody and the category
    // changes only through the click.
    QTest::newRow("user layer tone") << 1 << int(Melody) << "jixLayer" << 0 << int(LayerTone) << "JIX:U:50";
    QTest::newRow("special dsp") << -1 << int(Dsp) << QString() << 0 << int(Dsp) << "0";
}

void TestEditDataSelector::chosenAreaReturned()
{
    QFETCH(int, memType);
    QFETCH(int, category);
    QFETCH(QString, timbre);
    QFETCH(int, row);
    QFETCH(int, chosenCategory);
    QFETCH(QString, areaText);

    QWidget owner;
    // The dialog belongs to owner, which deletes it at the end of the test.
    auto *dialog = new EditDataSelector(&owner);
    if (category == Dsp)
        dialog->setupForDsp();
    const EditDataSelector::Data shown = state(memType, Category(category), 0);
    dialog->setState(&shown);

    // The answerer acts as the user while exec() runs. It refers to local variables of this test,
    // so it must not be called after the test returns; cleanup() removes it.
    EditDataSelector::setAnswerer([&](EditDataSelector &d) {
        if (!timbre.isEmpty())
            child<QRadioButton>(d, timbre.toLatin1().constData())->click();
        // The row is chosen after the timbre click, because the click fills the list anew and an
        // earlier choice would be lost.
        list(d)->setCurrentItem(list(d)->topLevelItem(row));
        child<QPushButton>(d, "ok")->click();
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(dialog->lastState().memType, memType);
    QCOMPARE(int(dialog->lastState().category), chosenCategory);
    QCOMPARE(dialog->lastState().row, row);
    QCOMPARE(dialog->lastState().areaText, areaText);

    // A null state shows the last one again.
    dialog->setState(nullptr);
    // The dialog remembers the accepted choice, so it comes back to the same row and memory type.
    QCOMPARE(list(*dialog)->indexOfTopLevelItem(list(*dialog)->currentItem()), row);
    QCOMPARE(dialog->selectedMemType(), memType);
}

void TestEditDataSelector::acceptWithoutRowKeepsDialogOpen()
{
    EditDataSelector dialog;
    dialog.setupForDsp();
    // The combination of special list and Drum has no entries, so there is no current row that OK
    // could accept.
    const EditDataSelector::Data shown = state(-1, Drum, 0); // no special list for drums
    dialog.setState(&shown);
    QCOMPARE(list(dialog)->topLevelItemCount(), 0);

    bool accepted = false;
    // Watched separately from the result of exec(), since the signal would also tell other
    // listeners that something was chosen.
    connect(&dialog, &QDialog::accepted, this, [&accepted] { accepted = true; });
    EditDataSelector::setAnswerer([](EditDataSelector &d) { child<QPushButton>(d, "ok")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!accepted);
    // Nothing may be stored either: the last state still has its starting values, Preset, Melody
    // and no area text.
    QCOMPARE(dialog.lastState().memType, 0);
    QCOMPARE(int(dialog.lastState().category), int(Melody));
    QVERIFY(dialog.lastState().areaText.isEmpty());
}

void TestEditDataSelector::storeSelectorShowsUserAreas()
{
    EditDataSelector dialog;
    dialog.setupForUserAreaSelector(Melody, 5);
    QVERIFY(!child<QGroupBox>(dialog, "memTypeGroupBox")->isVisibleTo(&dialog));
    QVERIFY(!child<QGroupBox>(dialog, "timbreGroupBox")->isVisibleTo(&dialog));
    // The edited marks are of no use when picking a place to store, so their column is hidden.
    QVERIFY(list(dialog)->isColumnHidden(0));
    // Tone user areas less those of drums and layer tones.
    QCOMPARE(list(dialog)->topLevelItemCount(), 350 - 20 - 150);
    QCOMPARE(list(dialog)->indexOfTopLevelItem(list(dialog)->currentItem()), 5);
    QCOMPARE(dialog.selectedMemType(), 1);
    // The same 350 - 20 - 150 = 180 as the number of rows above.
    QCOMPARE(EditDataSelector::getToneActualUserNumber(), 180);
}

// --- data-select button texts -----------------------------------------------

void TestEditDataSelector::buttonTextFromMemory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("memType");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("stored"); // user name on the keyboard; null: none
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");

    QTest::newRow("special") << int(Dsp) << -1 << 0 << QString() << true << QString() << QString();
    QTest::newRow("preset drum") << int(Drum) << 0 << 2 << QString() << true << "DRM:P:02" << "DRM Kit 02";
    // The list ends at 19. The label is still formed from the number, but there is no name to go
    // with it.
    QTest::newRow("preset beyond the list") << int(Drum) << 0 << 25 << QString() << true << "DRM:P:25" << QString();
    QTest::newRow("user drum") << int(Drum) << 1 << 3 << "Rock Kit" << true << "DRM:U:23" << "Rock Kit";
    // A button takes a single & as the mark of a shortcut key, so it is doubled to be shown.
    QTest::newRow("ampersand doubled") << int(Drum) << 1 << 3 << "R&B" << true << "DRM:U:23" << "R&&B";
    // The name is cut to twelve characters: "Sixteen Chars AB" ends after "Char".
    QTest::newRow("sixteen characters") << int(Drum) << 1 << 3 << "Sixteen Chars AB" << true << "DRM:U:23"
                                        << "Sixteen Char";
    // Twelve characters leave "Short Name" and two blanks, which are then trimmed. Trimming before
    // the cut would have kept them, as ABCD follows.
    QTest::newRow("cut then trimmed") << int(Drum) << 1 << 3 << "Short Name  ABCD" << true << "DRM:U:23"
                                      << "Short Name";
    // Without a reply the name stays empty, while the label needs no keyboard and is still there.
    QTest::newRow("no answer") << int(Drum) << 1 << 3 << "Rock Kit" << false << "DRM:U:23" << QString();
}

void TestEditDataSelector::buttonTextFromMemory()
{
    QFETCH(int, category);
    QFETCH(int, memType);
    QFETCH(int, area);
    QFETCH(QString, stored);
    QFETCH(bool, answers);
    QFETCH(QString, label);
    QFETCH(QString, name);

    // A null text means that nothing is stored for the row, so the emulator's area is left
    // untouched.
    if (!stored.isNull()) {
        EmulatorSystemChannel::SetInfo info;
        info.name = EmulatorSystemChannel::nameValues(stored);
        // With 0 answered elements the name exists on the keyboard, but the read of it fails.
        info.nameAnsweredElements = answers ? EmulatorSystemChannel::NAME_LENGTH : 0;
        channel().setSet(Tone, User, kDrumToneAreaOffset + area, info);
    }
    const QPair<QString, QString> text =
        EditDataSelector::getDataSelectorButtonText(Category(category), MemType(memType), area);
    QCOMPARE(text.first, label);
    QCOMPARE(text.second, name);
    // Presets are named by the model and the special list has no text, so only user areas may
    // cause reads.
    if (memType != User)
        QCOMPARE(host().reads().size(), 0);
}

void TestEditDataSelector::buttonTextSelectsTheUserArea()
{
    channel().setSet(Patch, User, 7, QStringLiteral("My Stage"), 10);
    const QPair<QString, QString> text = EditDataSelector::getDataSelectorButtonText(Patch, User, 7);
    QCOMPARE(text.first, QStringLiteral("0-7"));
    QCOMPARE(text.second, QStringLiteral("My Stage"));
    // Memory type, category and number, in this order, then the name in two
    // pieces.
    const QList<QPair<int, quint32>> expected{{168, User}, {167, Patch}, {169, 7}};
    // The whole list is compared, so an extra or repeated selection fails as well as a wrong
    // order.
    QCOMPARE(channel().channelWrites(), expected);
    QCOMPARE(channel().readCount(Id::System::SYSTEM_CURRENT_PS_NAME), 2);

    // A negative area names nothing and asks nothing.
    channel().clearCounters();
    QCOMPARE(EditDataSelector::getDataSelectorButtonText(Patch, User, -1).second, QString());
    QVERIFY(host().flush());
    // The counters were cleared before the call, so an empty list means that not even the
    // selection was written.
    QVERIFY(channel().channelWrites().isEmpty());
}

void TestEditDataSelector::buttonTextFromWork_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("id"); // the name parameter held in the work area
    QTest::addColumn<QString>("label"); // null: the model's label of a melody
    QTest::addColumn<QString>("name");

    // Here too the ampersand comes back doubled, from the stored "Grand & Co".
    QTest::newRow("melody") << int(Melody) << int(Id::Tone::TONE_TONE_NAME) << QString() << "Grand && Co";
    QTest::newRow("layer tone") << int(LayerTone) << int(Id::Tone::TONE_TONE_NAME) << "JIX:U:53" << "Grand && Co";
    QTest::newRow("stage setting") << int(Patch) << int(Id::Patch::PATCH_ETC_NAME) << "0-3" << "Grand && Co";
    // An id of -1 stands for a category without a name parameter: the label is formed from the
    // number, and no name is read.
    QTest::newRow("arpeggio") << int(ArpeggioDir) << -1 << "103" << QString();
}

void TestEditDataSelector::buttonTextFromWork()
{
    QFETCH(int, category);
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(QString, name);

    // The work area, 2, differs from the user area passed below, 3. The name has to come from the
    // first and the label from the second, so a mix-up shows.
    const int workArea = 2;
    if (id >= 0) {
        // Melodies and layer tones both keep their name under the Tone category; only a stage
        // setting has its own.
        const Category set = category == Patch ? Patch : Tone;
        const QVector<quint32> values = EmulatorSystemChannel::nameValues(QStringLiteral("Grand & Co"));
        // The name is stored as one character per element, as the keyboard holds it.
        for (int element = 0; element < values.size(); ++element)
            host().setKeyboardValue(set, Work, workArea, id, {}, element, values.at(element));
    }
    const QPair<QString, QString> text =
        EditDataSelector::getDataSelectorButtonTextFromWork(Category(category), workArea, User, 3);
    // The melody label is taken from the model itself, so the check is that the button uses the
    // same text as the other places that ask for it.
    if (label.isNull())
        label = KeyboardInfo::sm_nowKeyboard.load()->areaNumberToUiString(Melody, User, 3);
    QCOMPARE(text.first, label);
    QCOMPARE(text.second, name);
    const QList<EditorTestHost::Message> reads = host().reads();
    // The sixteen characters are read in two pieces; a category without a name parameter asks
    // nothing.
    QCOMPARE(reads.size(), id >= 0 ? 2 : 0);
    for (const auto &read : reads)
        QCOMPARE(read.number, workArea);
}

KOV_FAMILY_TEST(TestEditDataSelector)
#include "tst_editdataselector.moc"
