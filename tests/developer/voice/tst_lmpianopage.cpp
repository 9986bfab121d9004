// The LM piano page: the LFO headings as laid out, two channel units with
// eight split units each that follow the chosen key, copy of a key's splits
// and paste onto a key or a key range of either channel (sent, one undo step
// each).
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoLayerWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoSplitWidget.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using namespace PS::Id::LMPiano;

namespace {

// Sub units 0 and 1 are the channels, 2 and 3 the LFO wave selectors, for which the cast gives
// null.
LMPianoLayerWidget *layerOf(LMPianoEditorWidget *page, int channel)
{
    return qobject_cast<LMPianoLayerWidget *>(page->subUnits().at(channel));
}

// A channel switched on, so that its buttons take clicks.
LMPianoLayerWidget *enabledLayer(LMPianoEditorWidget *page, int channel)
{
    LMPianoLayerWidget *layer = layerOf(page, channel);
    // This is an edit through the control, so it can leave a write, a message and an undo step
    // behind. The tests that count writes clear the host after it, and copyAndPaste clears the
    // undo buffer as well.
    layer->findParts(QStringLiteral("layerEnable"))->setValueFromString(QStringLiteral("1"));
    return layer;
}

// Finds a control by type and object name at any depth below the unit. It gives null when either
// does not match, and callers use the result at once, so a control renamed in the form stops the
// test here.
template <class T>
T *child(QWidget *unit, const char *name)
{
    return unit->findChild<T *>(QLatin1String(name));
}

// isVisible() would be false as long as the window is not on screen. isVisibleTo() asks whether
// the label would show if the unit did, which is the state that the layer switches.
bool shown(QWidget *unit, const char *name)
{
    return child<QLabel>(unit, name)->isVisibleTo(unit);
}

// Stores all six parameters of every split of a key, two of them with
// values of their own, so that the key is whole and a paste can be told from
// the defaults.
void markKey(kov::ted::data::PsDataContainer *set, int channel, int key)
{
    // Parameters marked bySplit get the split number added, so each split can be told apart:
    // VELOCITY_RANGE_LOW is 10 to 17 and MAX_LEVEL 200 to 207. The tests rely on 12 for split 2,
    // 13 for split 3 and level 205 for split 5.
    const struct {
        const char *name;
        unsigned int value;
        bool bySplit;
    } params[] = {
        {"NUMBER", 0, false},          {"VELOCITY_RANGE_LOW", 10, true}, {"VELOCITY_RANGE_HIGH", 127, false},
        {"MAX_LEVEL", 200, true},      {"LEVEL_DEPTH", 128, false},      {"LEVEL_CURVE_TBL", 8, false},
    };
    // Eight splits of six parameters make 48 entries, which is the number of writes the paste
    // tests expect for one key.
    for (int split = 0; split < 8; ++split) {
        for (const auto &p : params) {
            // The value comes first in this overload. For channel 0, key 60 and split 2 the path
            // is "0:60:2" and the low velocity 12.
            set->setData(p.value + (p.bySplit ? unsigned(split) : 0u),
                         QStringLiteral("%1:%2:%3|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_%4|0")
                             .arg(channel)
                             .arg(key)
                             .arg(split)
                             .arg(QLatin1String(p.name)));
        }
    }
}

} // namespace

// Each test builds its own host and page, so a copied key, the chosen key and the undo steps start
// afresh every time.
class TestLMPianoPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageControls_data();
    void pageControls();
    void unitsInOrder();
    void splitFollowsTheKey();
    void keyFaderAndListAgree_data();
    void keyFaderAndListAgree();
    void pasteBeforeCopyIsAnError();
    void copyAndPaste();
    void pasteRegion();
    void regionBoundsStayOrdered();
    void pasteTakesTheLastCopyOfEitherChannel();
    void enableSwitchesTheChannel();
    void undoAfterAKeyChange();
};

void TestLMPianoPage::pageControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    // The control and its key are both the amp's, while the heading over them reads "[Filter]";
    // the next two rows are the filter's under "[Amp]". pageControls() checks the headings too, so
    // both sides of the crossing are fixed.
    QTest::newRow("[Filter] Auto Delay is the amp's") << "lfoAmpAutoDelay" << "|LMPIANO_LFO_LFO_AMP_AUTO_DELAY|0";
    QTest::newRow("[Amp] Auto Delay is the filter's") << "lfoFilterAutoDelay" << "|LMPIANO_LFO_LFO_FIL_AUTO_DELAY|0";
    QTest::newRow("[Amp] After Depth") << "lfoFilterAfterDepth" << "|LMPIANO_LFO_LFO_FIL_AFTER_DEPTH|0";
    QTest::newRow("vibrato rate") << "lfoVibRate" << "|LMPIANO_LFO_VIB_RATE|0";
    QTest::newRow("semitone") << "semitone" << "|LMPIANO_PITCH_KEYCENT_PITCH_KEY|0";
    QTest::newRow("cent") << "cent" << "|LMPIANO_PITCH_KEYCENT_PITCH_CENT|0";
}

void TestLMPianoPage::pageControls()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    // These are the page's own controls. The 16 split units hold more than that between them, so
    // what belongs to the channels is not counted here.
    QCOMPARE(page->partsList().size(), 21);
    // Drops what building the page may have recorded, so that the single write below is the
    // edit's.
    host.clear();
    page->findParts(control)->setValueFromString(QStringLiteral("33"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.messages().size(), 1);

    // The heading above the amp faders reads "[Filter]", the other "[Amp]".
    auto *amp = page->findChild<QGroupBox *>(QStringLiteral("lfoAmpGroupBox"));
    QStringList headings;
    // The group box holds other labels too, so those that start with a bracket are picked out.
    // findChildren() lists children in the order of the object tree and not by position on screen.
    for (QLabel *label : amp->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1Char('[')))
            headings.append(label->text());
    }
    QCOMPARE(headings, (QStringList{"[Filter]", "[Amp]"}));
}

void TestLMPianoPage::unitsInOrder()
{
    // Set before the page is built, so that a warning from the building of any unit fails the
    // test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    const QList<EditorWidgetBase *> units = page->subUnits();
    QCOMPARE(units.size(), 4);
    for (int channel = 0; channel < 2; ++channel) {
        LMPianoLayerWidget *layer = layerOf(page, channel);
        QVERIFY(layer);
        // Channels are titled from 0, as in the key, but splits from 1: the unit at index 7 is
        // "Split 8" and writes keys that end in ":7". Take the index and not the title when
        // building a key.
        QCOMPARE(child<QGroupBox>(layer, "layerGroupBox")->title(), QStringLiteral("Channel %1").arg(channel));
        QCOMPARE(layer->category(), PS::LMPiano);
        QCOMPARE(layer->splitUnits().size(), 8);
        QCOMPARE(child<QGroupBox>(layer->splitUnits().at(7), "groupBox")->title(), QStringLiteral("Split 8"));
        QCOMPARE(layer->splitUnits().at(0)->category(), PS::LMPiano);
    }
    // The wave selectors follow the channels; layerOf() depends on this order.
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(2)));
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(3)));
    QCOMPARE(page->category(), PS::LMPiano);
}

void TestLMPianoPage::splitFollowsTheKey()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = layerOf(page, 1);
    // Sets the key for the whole channel. The splits are bound to a path of channel, key and
    // split, and it is the middle part that changes.
    layer->setKeyNum(60);
    LMPianoSplitWidget *split = layer->splitUnits().at(0);
    // The pointer is kept over the key change further down. A control is bound to another key, not
    // replaced, so it stays usable and then writes under the new key.
    EditorPartsMixin *low = split->findParts(QStringLiteral("velocityLow"));
    host.clear();
    low->setValueFromString(QStringLiteral("100"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key,
             QStringLiteral("1:60:0|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW|0"));
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    // The same path as in the written key, 1:60:0, now as numbers in the message.
    QCOMPARE(messages.at(0).block, (QVector<unsigned short>{1, 60, 0}));

    // Stored for key 61 while the split still shows key 60, so the 77 seen below can only come
    // from the set.
    page->psData()->setData(QStringLiteral("1:61:0|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL|0"),
                            QStringLiteral("77"));
    // Moves this one split by its own setter, without going through the channel. No reload() is
    // needed for the new key's values to show.
    split->setLMPianoSplitKeyNum(61);
    QCOMPARE(split->findParts(QStringLiteral("splitLevel"))->getWidgetValueAsString(), QStringLiteral("77"));
    host.clear();
    // Velocity low above high is the user's to choose.
    low->setValueFromString(QStringLiteral("127"));
    QCOMPARE(host.writes().at(0).key,
             QStringLiteral("1:61:0|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW|0"));
}

void TestLMPianoPage::keyFaderAndListAgree_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("byFader");
    // Between them the two rows cover both channels and both ways of choosing a key.
    QTest::newRow("channel 0, key list") << 0 << false;
    QTest::newRow("channel 1, key fader") << 1 << true;
}

// The key fader and the key list always show the same key. A key chosen
// with either is shown in the eight splits and changes nothing: no value
// written back, no default filled in for a parameter the set lacks (the
// split number would read "/ERROR"), nothing sent, no undo step.
void TestLMPianoPage::keyFaderAndListAgree()
{
    QFETCH(int, channel);
    QFETCH(bool, byFader);
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = layerOf(page, channel);
    auto *list = child<QComboBox>(layer, "keySelectComboBox");
    auto *fader = child<SimpleFader>(layer, "keySelectFader");
    QCOMPARE(list->count(), 128);
    // The index is the key number. A name is padded to four characters, two for the note and two
    // for the octave: key 60 is "C  4" with two blanks, key 10 is "Bb-1".
    QCOMPARE(list->itemText(60), QStringLiteral("C  4"));
    kov::ted::data::PsDataContainer *set = page->psData();
    for (int split = 0; split < 8; ++split) {
        // Puts just the level of key 62 into the set for each split. A choice of key that filled
        // in other parameters would then show as new entries.
        set->setData(QStringLiteral("%1:62:%2|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL|0")
                         .arg(channel)
                         .arg(split),
                     QStringLiteral("11"));
    }
    // Taken after the values above are stored. Comparing the whole dump catches an added entry as
    // well as a changed value.
    const QMap<QString, QString> before = set->dumpedData();
    host.clear();

    if (byFader)
        fader->setValue(62);
    else
        list->setCurrentIndex(62);
    // Whichever control was moved, the fader, the list and the channel itself have to agree.
    QCOMPARE(fader->m_value, 62u);
    QCOMPARE(list->currentIndex(), 62);
    QCOMPARE(layer->keyNum(), 62u);
    for (LMPianoSplitWidget *split : layer->splitUnits()) {
        QCOMPARE(split->findParts(QStringLiteral("splitLevel"))->getWidgetValueAsString(), QStringLiteral("11"));
        // The block is channel, key, split, so element 1 is the key that the control now writes
        // to.
        QCOMPARE(split->findParts(QStringLiteral("depth"))->getPsBlock().at(1), 62);
    }
    QCOMPARE(set->dumpedData(), before);
    QCOMPARE(host.writes().size(), 0);
    QCOMPARE(host.messages().size(), 0);
    // Choosing a key is not an edit. If it made an undo step, the next undo would take back the
    // choice and not the user's last change.
    QVERIFY(!page->undoEnabled());

    // The other way round, and an edit then writes the key shown.
    if (byFader)
        list->setCurrentIndex(5);
    else
        fader->setValue(5);
    QCOMPARE(list->currentIndex(), 5);
    QCOMPARE(fader->m_value, 5u);
    QCOMPARE(layer->keyNum(), 5u);
    // Compared with the first dump again, so neither of the two choices has touched the set.
    QCOMPARE(set->dumpedData(), before);
    EditorPartsMixin *depth = layer->splitUnits().at(3)->findParts(QStringLiteral("depth"));
    QCOMPARE(depth->getPsBlock(), (QVector<unsigned short>{quint16(channel), 5, 3}));
    depth->setValueFromString(QStringLiteral("40"));
    // The host was last cleared before the first choice of a key. One write in all therefore means
    // that the second choice, made with the other control, wrote nothing either.
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key,
             QStringLiteral("%1:5:3|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_DEPTH|0").arg(channel));
    QCOMPARE(host.messages().size(), 1);
}

void TestLMPianoPage::pasteBeforeCopyIsAnError()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    // The channel has to be on: a disabled button ignores the click, and the test would then see
    // no error label.
    LMPianoLayerWidget *layer = enabledLayer(page, 0);
    // Hidden at the start, so that finding it shown after the click means something.
    QVERIFY(!shown(layer, "errMsgLabel"));
    host.clear();
    QTest::mouseClick(child<QPushButton>(layer, "pasteButton"), Qt::LeftButton);
    QVERIFY(shown(layer, "errMsgLabel"));
    QCOMPARE(child<QLabel>(layer, "errMsgLabel")->text(), QStringLiteral("ERROR"));
    // The region paste is refused in the same way. The two checks below cover both clicks.
    QTest::mouseClick(child<QPushButton>(layer, "pasteRegionButton"), Qt::LeftButton);
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());

    // The next copy hides it.
    QTest::mouseClick(child<QPushButton>(layer, "copyButton"), Qt::LeftButton);
    QVERIFY(!shown(layer, "errMsgLabel"));
    // A copy only reads: it neither writes to the set nor clears the way for the refused paste to
    // run late.
    QVERIFY(host.writes().isEmpty());
}

void TestLMPianoPage::copyAndPaste()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = enabledLayer(page, 0);
    // The key is filled before it is chosen, so the splits pick up these values when the list
    // moves to 60.
    markKey(page->psData(), 0, 60);
    auto *list = child<QComboBox>(layer, "keySelectComboBox");
    list->setCurrentIndex(60);
    QTest::mouseClick(child<QPushButton>(layer, "copyButton"), Qt::LeftButton);
    QVERIFY(shown(layer, "cpPreResourceLabel"));
    QCOMPARE(child<QLabel>(layer, "cpResourceLabel")->text(), QStringLiteral("C  4"));
    // The target label stays hidden after a copy and appears with the first paste.
    QVERIFY(!shown(layer, "cpDestLabel"));

    list->setCurrentIndex(62);
    // Removes the step left by switching the channel on. With the paste counted as one step, the
    // count of 2 below means that a cleared buffer already holds one entry.
    page->clearUndoBuffer();
    host.clear();
    QTest::mouseClick(child<QPushButton>(layer, "pasteButton"), Qt::LeftButton);
    const QList<EditorTestHost::Write> writes = host.writes();
    // Eight splits of six parameters. A paste writes all of them, also those whose value is the
    // default.
    QCOMPARE(writes.size(), 48);
    for (const EditorTestHost::Write &w : writes)
        QVERIFY2(w.key.startsWith(QLatin1String("0:62:")), qPrintable(w.key));
    // The splits are written in order, from 0 to 7.
    QVERIFY(writes.first().key.startsWith(QLatin1String("0:62:0|")));
    QVERIFY(writes.last().key.startsWith(QLatin1String("0:62:7|")));
    QCOMPARE(host.messages().size(), 48);
    QVERIFY(shown(layer, "cpPreDestLabel"));
    // Key 62, the one chosen when the button was clicked; the copied key 60 stays in the other
    // label.
    QCOMPARE(child<QLabel>(layer, "cpDestLabel")->text(), QStringLiteral("D  4"));
    // Split 2 got 10 + 2 = 12 and split 5, below, 200 + 5 = 205. The controls show them without a
    // reload, so the paste refreshes the splits on view.
    QCOMPARE(layer->splitUnits().at(2)->findParts(QStringLiteral("velocityLow"))->getWidgetValueAsString(),
             QStringLiteral("12"));
    QCOMPARE(layer->splitUnits().at(5)->findParts(QStringLiteral("splitLevel"))->getWidgetValueAsString(),
             QStringLiteral("205"));
    // The paste is one step: one undo takes back all it wrote.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), 2);
    QVERIFY(page->undoEnabled());

    // Onto the copied key itself: the same values, sent again.
    list->setCurrentIndex(60);
    host.clear();
    QTest::mouseClick(child<QPushButton>(layer, "pasteButton"), Qt::LeftButton);
    // Values that do not change are not skipped: a paste onto the source still sends all 48.
    QCOMPARE(host.writes().size(), 48);
    QCOMPARE(host.messages().size(), 48);
}

void TestLMPianoPage::pasteRegion()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = enabledLayer(page, 1);
    // The channel starts on key 0 and no key is chosen in this test, so key 0 is what the copy
    // takes.
    markKey(page->psData(), 1, 0);
    QTest::mouseClick(child<QPushButton>(layer, "copyButton"), Qt::LeftButton);
    // The high bound goes first. A low bound set above the high one is pulled back onto it, so
    // with the other order 10 could be lost if the high bound still stood lower.
    child<QComboBox>(layer, "regionHighKeySelectComboBox")->setCurrentIndex(10);
    child<QComboBox>(layer, "regionLowKeySelectComboBox")->setCurrentIndex(10);
    host.clear();
    QTest::mouseClick(child<QPushButton>(layer, "pasteRegionButton"), Qt::LeftButton);
    // Both bounds belong to the region, so 10 to 10 is one key and 48 writes.
    QCOMPARE(host.writes().size(), 48);
    for (const EditorTestHost::Write &w : host.writes())
        QVERIFY2(w.key.startsWith(QLatin1String("1:10:")), qPrintable(w.key));
    // A region is always named with both ends, even when they are the same key. Key 10 is "Bb-1".
    QCOMPARE(child<QLabel>(layer, "cpDestLabel")->text(), QStringLiteral("Bb-1 - Bb-1"));

    child<QComboBox>(layer, "regionHighKeySelectComboBox")->setCurrentIndex(13);
    host.clear();
    QTest::mouseClick(child<QPushButton>(layer, "pasteRegionButton"), Qt::LeftButton);
    // Keys 10, 11, 12 and 13 make 4 x 48 = 192 writes.
    QCOMPARE(host.writes().size(), 4 * 48);
    // The keys are written upwards, each with its splits from 0 to 7.
    QVERIFY(host.writes().first().key.startsWith(QLatin1String("1:10:0|")));
    QVERIFY(host.writes().last().key.startsWith(QLatin1String("1:13:7|")));
}

void TestLMPianoPage::regionBoundsStayOrdered()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    // The channel need not be on here, since setCurrentIndex() also works on a disabled box.
    LMPianoLayerWidget *layer = layerOf(page, 0);
    auto *low = child<QComboBox>(layer, "regionLowKeySelectComboBox");
    auto *high = child<QComboBox>(layer, "regionHighKeySelectComboBox");
    // The high bound is raised first, to leave room for a low bound of 20.
    high->setCurrentIndex(40);
    low->setCurrentIndex(20);
    QCOMPARE(low->currentIndex(), 20);
    low->setCurrentIndex(50); // above high: back onto high
    // The bound being moved gives way and the other one stays: low asked for 50 and stops at 40.
    QCOMPARE(low->currentIndex(), 40);
    QCOMPARE(high->currentIndex(), 40);
    low->setCurrentIndex(30);
    high->setCurrentIndex(10); // below low: back onto low
    QCOMPARE(high->currentIndex(), 30);
    // The same rule from the other side: high asked for 10 and stops at 30, and low has not moved.
    QCOMPARE(low->currentIndex(), 30);
}

void TestLMPianoPage::pasteTakesTheLastCopyOfEitherChannel()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *first = enabledLayer(page, 0);
    LMPianoLayerWidget *second = enabledLayer(page, 1);
    // Only key 60 of channel 0 is marked, so a value from this key found on channel 1 shows where
    // the paste took it from.
    markKey(page->psData(), 0, 60);

    child<QComboBox>(first, "keySelectComboBox")->setCurrentIndex(60);
    QTest::mouseClick(child<QPushButton>(first, "copyButton"), Qt::LeftButton);
    host.clear();
    // Channel 1 never copied: its own check refuses.
    QTest::mouseClick(child<QPushButton>(second, "pasteButton"), Qt::LeftButton);
    // Whether a paste is allowed is kept for each channel, although the copied data is shared. The
    // copy made on channel 0 does not open the way for channel 1.
    QVERIFY(shown(second, "errMsgLabel"));
    QVERIFY(host.writes().isEmpty());

    // Once it has copied, the later copy of channel 0 is what it pastes.
    QTest::mouseClick(child<QPushButton>(second, "copyButton"), Qt::LeftButton);
    // Made after the copy on channel 1 and so replaces it as the shared source.
    QTest::mouseClick(child<QPushButton>(first, "copyButton"), Qt::LeftButton);
    // The target is the key chosen on the pasting channel, here 70; the source stays 0:60.
    child<QComboBox>(second, "keySelectComboBox")->setCurrentIndex(70);
    host.clear();
    QTest::mouseClick(child<QPushButton>(second, "pasteButton"), Qt::LeftButton);
    QCOMPARE(host.writes().size(), 48);
    // Split 3 of the marked key has 10 + 3 = 13. Channel 1's own copy came from a key that was
    // never marked.
    QCOMPARE(page->psData()->getData(QStringLiteral("1:70:3|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW|0")),
             QStringLiteral("13"));
}

void TestLMPianoPage::enableSwitchesTheChannel()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = layerOf(page, 0);
    // The switch acts on the box around the channel, and the buttons inside follow its state. This
    // is why the click tests start from enabledLayer().
    auto *box = child<QGroupBox>(layer, "layerGroupBox");
    EditorPartsMixin *enable = layer->findParts(QStringLiteral("layerEnable"));
    // Set to 1 first, so that the 0 below is a real change whatever the starting state.
    enable->setValueFromString(QStringLiteral("1"));
    QVERIFY(box->isEnabled());
    enable->setValueFromString(QStringLiteral("0"));
    QVERIFY(!box->isEnabled());
    // Both settings can write, so the last write is the one to read. The path holds the channel
    // alone.
    QCOMPARE(host.writes().last().key, QStringLiteral("0|LMPIANO_PIANO_CHANNEL_ENABLE|0"));
}

// Undo of an edit made on key 60 writes key 60 after the splits moved on.
void TestLMPianoPage::undoAfterAKeyChange()
{
    EditorTestHost host;
    auto *page = host.build<LMPianoEditorWidget>(PS::LMPiano);
    LMPianoLayerWidget *layer = enabledLayer(page, 0);
    auto *list = child<QComboBox>(layer, "keySelectComboBox");
    list->setCurrentIndex(60);
    // The edit is made under the path 0:60:4; the undo step has to remember that path and not just
    // the control.
    layer->splitUnits().at(4)->findParts(QStringLiteral("splitLevel"))->setValueFromString(QStringLiteral("250"));
    list->setCurrentIndex(61);
    host.clear();
    // The move to key 61 makes no step of its own, so this takes back the level edit.
    page->undoCurrentData();
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, QStringLiteral("0:60:4|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL|0"));
    // The level as it was before the edit to 250.
    QCOMPARE(host.writes().at(0).value, QStringLiteral("128"));
    // The fader stays on key 61, the one shown now. The undo wrote to key 60 without moving the
    // view back.
    QCOMPARE(layer->splitUnits().at(4)->findParts(QStringLiteral("splitLevel"))->getPsBlock(),
             (QVector<unsigned short>{0, 61, 4}));
}

// The include below supplies the meta object of the Q_OBJECT class defined in this .cpp.
KOV_FAMILY_TEST(TestLMPianoPage)
#include "tst_lmpianopage.moc"
