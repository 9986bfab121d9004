// Whole-set transfers of a developer window with the keyboard emulator:
// operation x answer -> messages, the current set, the row's mark.
#include "dm/source/midi/sysex/SysExTypes.h"
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"

#include <QComboBox>
#include <QtTest>

using namespace kov::test;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

namespace {

// The same level has two names in these tests: this numeric id plants a value in the emulated
// keyboard, while ShellFixture::kLevelKey reads it back from the window's set.
const unsigned kLevelId = PS::Id::Tone::TONE_TONE_LEVEL;

// Goes through psDataToBinary, the same conversion bulkSendToTheChosenSet compares with, so a
// stored image has the layout a bulk transfer carries.
QByteArray toneImage(const QString &level)
{
    PsDataContainer set(PS::Tone);
    set.setDumpedData({{ShellFixture::kLevelKey, level}});
    return PsAllParameterHandler::psDataToBinary(&set);
}

// Counts the entries of the error log (debug output) while it exists.
class ErrorLogCounter
{
public:
    ErrorLogCounter()
    {
        // A Qt message handler is a plain function pointer, so the count and the previous handler
        // have to be static. The count is reset here because it outlives the object. Only one
        // counter may exist at a time: a nested one would save handle() itself as the previous
        // handler and forward to it endlessly.
        s_count = 0;
        s_previous = qInstallMessageHandler(&ErrorLogCounter::handle);
    }
    ~ErrorLogCounter() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Counted entries are swallowed, so failures a test provokes on purpose stay out of its
        // output. Other messages go on to the handler that was installed before.
        if (text.contains(QLatin1String("Bulk Receive Error")))
            ++s_count;
        else if (s_previous)
            s_previous(type, context, text);
    }
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
};

int countToKeyboard(ShellFixture &f, quint8 action)
{
    int n = 0;
    // The size check comes first because the log may hold messages too short to have an action
    // byte. Each comparison adds 0 or 1 to the count.
    for (const auto &entry : f.host->emulator().log(KeyboardEmulator::Direction::ToKeyboard))
        n += entry.message.size() > sx::ACTION_OFFSET && quint8(entry.message.at(sx::ACTION_OFFSET)) == action;
    return n;
}

// Writes three sets with the levels 10, 20 and 30, one per row, and leaves row A current. Tests
// rely on this when they expect level 10 after an operation that must change nothing, or "A" as
// the marked row.
LevelWindow *openAB(ShellFixture &f)
{
    f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
    f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
    f.writeToneSet(QStringLiteral("C"), QStringLiteral("30"));
    return f.openToneWindow({"A", "B", "C"}, 3);
}

// The C initializers in a generated file: one "{ //Tone" opening each.
int initializers(const QString &path)
{
    QFile file(path);
    // With -1 a file that cannot be opened differs from one that holds no initializer, so it
    // cannot pass for a count of 0.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromUtf8(file.readAll()).count(QStringLiteral("{ //Tone")));
}

} // namespace

// Each test builds its own ShellFixture, so no answer, stored set or window carries over. Answers
// to dialogs are queued before trigger(), because the menu item runs its dialog inside that call.
class TestEditorTransfers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No dialog: to the memory type and row of the set's last load.
    void sendAllGoesToTheRowsArea()
    {
        ShellFixture f;
        auto *window = openAB(f);
        // Row 2 is the third row, C. Choosing it loads its set, and that load fixes the Preset
        // area and number 2 expected below. The log is cleared only afterwards, so it holds
        // nothing but the transfer.
        window->selectPsFile(2);
        f.host->clear();
        QVERIFY(trigger(window, QStringLiteral("Send All Parameters")));
        QCOMPARE(f.answers.dialogCount(), 0);
        const auto sent = f.host->messages();
        // One message goes out per key of the tone category, so the expected size follows the key
        // list and needs no edit when parameters are added.
        QCOMPARE(sent.size(), PsAllParameterHandler::makeAllKeyList(PS::Tone).size());
        for (const auto &m : sent) {
            QCOMPARE(m.memType, int(PS::Preset));
            QCOMPARE(m.number, 2);
        }
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void bulkSendToTheChosenSet()
    {
        ShellFixture f;
        auto *window = openAB(f);
        f.answers.selection(1, 3); // Work 3
        QVERIFY(trigger(window, QStringLiteral("Send All Parameters (by Bulk Dump)")));
        // The keyboard's stored image must equal the window's own set byte for byte, which covers
        // all parameters and not just the level.
        QCOMPARE(f.bulk->storedSet(PS::Tone, PS::Work, 3), PsAllParameterHandler::psDataToBinary(window->psData()));
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void receiveAllMarksTheRow()
    {
        ShellFixture f;
        auto *window = openAB(f);
        // The file of row A holds level 10, so 55 in the set and in the control can come only from
        // the keyboard's Work area 1.
        f.host->setKeyboardValue(PS::Tone, PS::Work, 1, int(kLevelId), {}, 0, 55);
        f.answers.selection(1, 1);
        QVERIFY(trigger(window, QStringLiteral("Receive All Parameters")));
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("55"));
        QCOMPARE(window->page->control->value(), 55);
        // Values received one by one count as an edit of the current row, in contrast to
        // bulkReceiveDoesNotMarkTheRow, where the list stays empty.
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        QCOMPARE(f.host->reads().size(), PsAllParameterHandler::makeAllKeyList(PS::Tone).size());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void bulkReceiveDoesNotMarkTheRow()
    {
        ShellFixture f;
        auto *window = openAB(f);
        // The level 66 differs from the 10 in row A's file, which shows that the set was really
        // replaced although the row stays unmarked.
        f.bulk->setStoredSet(PS::Tone, PS::Work, 1, toneImage(QStringLiteral("66")), QString());
        f.answers.selection(1, 1);
        QVERIFY(trigger(window, QStringLiteral("Receive All Parameters (by Bulk Dump)")));
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("66"));
        QCOMPARE(window->page->control->value(), 66);
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(yellowRows(window).isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void cancelledDialogDoesNothing_data()
    {
        // "Send All Parameters" has no row here because it opens no dialog that could be
        // cancelled.
        QTest::addColumn<QString>("item");
        QTest::newRow("bulk send") << "Send All Parameters (by Bulk Dump)";
        QTest::newRow("receive") << "Receive All Parameters";
        QTest::newRow("bulk receive") << "Receive All Parameters (by Bulk Dump)";
    }
    void cancelledDialogDoesNothing()
    {
        QFETCH(QString, item);
        ShellFixture f;
        auto *window = openAB(f);
        f.host->clear();
        f.answers.reject();
        QVERIFY(trigger(window, item));
        // Exactly one dialog must have come up. Without this check an item that did nothing at all
        // would pass the checks that follow.
        QCOMPARE(f.answers.dialogCount(), 1);
        QVERIFY(f.host->messages().isEmpty());
        QVERIFY(f.host->reads().isEmpty());
        // A bulk receive would show up as a request sent to the keyboard and a bulk send as a
        // commit, so both counters are needed to cover the three rows.
        QCOMPARE(countToKeyboard(f, sx::HBR), 0);
        QCOMPARE(f.bulk->commitCount(), 0);
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("10"));
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    // Unanswered reads and a failed bulk receive are reported; the values
    // not read stay.
    void silentKeyboardIsReported_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        // The number in the text is taken from the key list: with no read answered, every key
        // counts as not received.
        QTest::newRow("receive") << "Receive All Parameters"
                                 << QStringLiteral("%1 parameters were not received; they keep their values.")
                                        .arg(PsAllParameterHandler::makeAllKeyList(PS::Tone).size());
        QTest::newRow("bulk receive") << "Receive All Parameters (by Bulk Dump)" << "No set was received.";
    }
    void silentKeyboardIsReported()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        ShellFixture f(ShellFixture::keyboard(ShellFixture::kSilentReplyMs));
        auto *window = openAB(f);
        // The answers are switched off only after the window is open, so the silence affects just
        // the triggered item.
        f.host->emulator().setAnswers(0, false);
        f.answers.selection(1, 1);
        QVERIFY(trigger(window, item));
        QCOMPARE(f.answers.boxTexts(), QStringList{box});
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("10"));
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    // A category without a bit-placement table decodes nothing: the bulk
    // receive changes nothing.
    void noBitPlacementTableGivesAnEmptyMap()
    {
        ShellFixture f;
        f.setUp(PS::Piano, 1);
        f.writeText(QStringLiteral("List/PresetPiano.lst"), {"P"});
        PsDataContainer piano(PS::Piano);
        piano.save(f.setPath(PS::Piano, QStringLiteral("P")));
        // A set is stored so that the request does get an answer. The empty result then comes from
        // the decoding and not from a silent keyboard.
        f.bulk->setStoredSet(PS::Piano, PS::Preset, 0, QByteArray(64, '\x01'), QString());
        auto *window = f.host->openWindow<kov::ted::gui::PianoEditor>();
        const QMap<QString, QString> before = window->psData()->dumpedData();
        f.answers.selection(0, 0);
        QVERIFY(trigger(window, QStringLiteral("Receive All Parameters (by Bulk Dump)")));
        // One request proves that the receive was attempted. The whole value map is then compared,
        // since no single parameter could show that nothing changed.
        QCOMPARE(countToKeyboard(f, sx::HBR), 1);
        QCOMPARE(window->psData()->dumpedData(), before);
        QCOMPARE(f.answers.boxTexts(), QStringList{"No set was received."});
        // Piano has no User area: nothing is asked for at all.
        f.answers.clear();
        // A file name is supplied, so the "Error." below cannot be the result of a cancelled file
        // dialog. The request count stays at 1 from the receive before.
        f.answers.file(f.path(QStringLiteral("out/user.c")));
        QVERIFY(trigger(window, QStringLiteral("Get All User Data && Save To C Source")));
        QCOMPARE(countToKeyboard(f, sx::HBR), 1);
        QCOMPARE(f.answers.boxTexts(), QStringList{"Error."});
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("out/user.c"))));
    }

    void getAllUserData_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("failingArea");
        QTest::addColumn<int>("failures");
        // An area of -1 matches no row, so all three areas get a set. In the other row area 1
        // stays empty, and its three attempts each leave one entry in the error log.
        QTest::newRow("3 rows, 3 initializers") << 3 << -1 << 0;
        QTest::newRow("area 1 fails three times: no file") << 3 << 1 << 3;
    }
    void getAllUserData()
    {
        QFETCH(int, rows);
        QFETCH(int, failingArea);
        QFETCH(int, failures);
        ShellFixture f;
        auto *window = openAB(f);
        QCOMPARE(window->getBaseNameList().size(), rows);
        for (int area = 0; area < rows; ++area) {
            // The areas get the levels 60, 61 and 62, which lets the order in the generated file
            // be checked. The failing area gets no stored set at all.
            if (area != failingArea)
                f.bulk->setStoredSet(PS::Tone, PS::User, area, toneImage(QString::number(60 + area)), QString());
        }
        // The Work list is chosen: the User areas are fetched all the same.
        f.writeText(QStringLiteral("List/WorkTone.lst"), {"A", "B", "C"});
        f.set(PS::Tone, kov::ted::data::Settings::PsDataType::WorkNumber, 3);
        window->memTypeComboBox()->setCurrentIndex(1);
        const QString output = f.path(QStringLiteral("user/all.c"));
        // The folder is made in both cases, so a missing file in the failing case is due to the
        // failed area and not to a missing folder.
        QDir().mkpath(f.path(QStringLiteral("user")));
        f.answers.file(output);
        // Created right before the transfer and alive to the end of the test, so entries logged
        // while the window opened are not counted.
        const ErrorLogCounter errorLog;
        QVERIFY(trigger(window, QStringLiteral("Get All User Data && Save To C Source")));
        QCOMPARE(f.answers.fileCaptions(), QStringList{"Output File Name"});
        QCOMPARE(f.answers.fileFilters(), QStringList{"C (*.c)"});
        QCOMPARE(errorLog.count(), failures);
        // One failed area discards the whole output: the two sets that did arrive are not written
        // either.
        if (failingArea >= 0) {
            QCOMPARE(f.answers.boxTexts(), QStringList{"Error."});
            QVERIFY(!QFileInfo::exists(output));
            return;
        }
        QVERIFY(f.answers.boxes().isEmpty());
        QCOMPARE(initializers(output), rows);
        // The sets in area order, each as its area holds it.
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Area 0 holds 60 and area 2 holds 62, so the first 60 has to stand before the last 62
        // when the sets are written in area order.
        QVERIFY(text.indexOf(QStringLiteral("60")) < text.lastIndexOf(QStringLiteral("62")));
        // The current set and the rows are untouched.
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    // No file answer is queued, which acts as a cancelled file dialog. The name is asked for
    // before the first request, hence the count of 0.
    void getAllUserDataCancelled()
    {
        ShellFixture f;
        auto *window = openAB(f);
        QVERIFY(trigger(window, QStringLiteral("Get All User Data && Save To C Source")));
        QCOMPARE(countToKeyboard(f, sx::HBR), 0);
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // More rows than the keyboard has User areas: the areas past its count
    // are not asked for (they could only fail).
    void getAllUserDataStopsAtTheUserCount()
    {
        ShellFixture f;
        f.setUp(PS::Drum, 22);
        QStringList names;
        for (int i = 0; i < 22; ++i) {
            names.append(QStringLiteral("D%1").arg(i));
            PsDataContainer(PS::Drum).save(f.setPath(PS::Drum, names.last()));
        }
        f.writeText(QStringLiteral("List/PresetDrum.lst"), names);
        PsDataContainer drum(PS::Drum);
        const QByteArray image = PsAllParameterHandler::psDataToBinary(&drum);
        // Areas 0 to 19 are filled while the list has 22 rows. A request for area 20 or 21 would
        // find no set and end in an error box without a file.
        for (int area = 0; area < 20; ++area)
            f.bulk->setStoredSet(PS::Drum, PS::User, area, image, QString());
        auto *window = f.host->openWindow<kov::ted::gui::DrumEditor>();
        const QString output = f.path(QStringLiteral("drum.c"));
        f.answers.file(output);
        QVERIFY(trigger(window, QStringLiteral("Get All User Data && Save To C Source")));
        QCOMPARE(countToKeyboard(f, sx::HBR), 20);
        QVERIFY(f.answers.boxes().isEmpty());
        QVERIFY(QFileInfo::exists(output));
    }
};

KOV_FAMILY_TEST(TestEditorTransfers)
#include "tst_editortransfers.moc"
