// The " System " and " Master " pages of the stage setting: the effect
// controls, the type presets that are stored but not sent and undone as one
// step, and the lists that depend on the keyboard model entry.
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/stagesetting/PatchMasterEffectWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

using kov::ted::data::PsDataContainer;
using kov::ted::data::PsItemStringTable;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::PatchMasterEffectWidget;
using kov::ted::gui::PatchSystemEffectWidget;
using kov::test::EditorTestHost;
using kov::test::StageFixture;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The Patch parameter messages since the last clear, as "id=value".
QStringList patchMessages(EditorTestHost &host)
{
    // Keeps the order of sending, which the undo test relies on, and leaves out messages of other
    // categories.
    QStringList out;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.category == int(PS::Patch))
            out << QStringLiteral("%1=%2").arg(m.id).arg(m.value());
    }
    return out;
}

// Builds the key of a parameter without blocks: nothing before the first "|", so
// PATCH_SYS_DEL_TIME becomes "|PATCH_SYS_DEL_TIME|0".
QString top(const char *name)
{
    return QStringLiteral("|%1|0").arg(QLatin1String(name));
}

} // namespace

// Two kinds of test are found here. Those on StageFixture use the whole stage setting page, while
// the model tests build a single page on a bare host after choosing the keyboard entry.
class TestEffectPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void typePresetsAreStoredNotSent_data();
    void typePresetsAreStoredNotSent();
    void typeChangeIsOneUndoStep();
    void sameTypeChangesNothing();
    void damperNoiseByModel_data();
    void damperNoiseByModel();
    void frequencyLists_data();
    void frequencyLists();
};

// The "sent" column gives the parameter id and the number as sent, while "input" is the text shown
// and stored. For plain dials the two numbers agree, for lists they need not.
void TestEffectPages::boundControls_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");

    QTest::newRow("delay time") << false << "delayTime" << "90" << top("PATCH_SYS_DEL_TIME") << "96=90";
    QTest::newRow("delay level L") << false << "delayLevelL" << "12" << top("PATCH_SYS_DEL_LEVEL_LEFT") << "101=12";
    // The text "2" goes out as 10, so the value has to come from the item table and cannot be read
    // off the text.
    QTest::newRow("tempo sync 2") << false << "delayTempoSync" << "2" << top("PATCH_SYS_DEL_TEMPO_SYNC") << "105=10";
    QTest::newRow("chorus delay send") << false << "chorusDelaySend" << "20" << top("PATCH_CHORUS_TO_DELAY") << "6=20";
    QTest::newRow("reverb return") << false << "reverbReturn" << "30" << top("PATCH_REVERB_RETURN") << "8=30";
    QTest::newRow("string reso send") << false << "stringResoSend" << "3"
                                      << top("PATCH_SYSTEM_RESO_STRING_RESONANCE") << "197=3";
    QTest::newRow("damper noise level") << false << "damperNoiseLevel" << "15"
                                        << top("PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME") << "600=15";
    QTest::newRow("compressor position Pre EQ") << true << "comPosition" << "Pre EQ" << top("PATCH_COMP_POSITION")
                                                << "11=0";
    QTest::newRow("threshold") << true << "comThreshold" << "100" << top("PATCH_MAS_LIM_THRESHOLD") << "192=100";
    QTest::newRow("low gain") << true << "EQLowGain" << "24" << top("PATCH_MAS_EQ_LOW_GAIN") << "161=24";
    QTest::newRow("high 2.0kHz") << true << "EQHighFrequency" << "2.0kHz" << top("PATCH_MAS_EQ_HIGH_FREQ") << "166=3";
    // 50Hz has code 3 although 400Hz has code 1: the codes do not follow the frequencies. The
    // extended rows of frequencyLists() show the same pairs.
    QTest::newRow("low 50Hz") << true << "EQLowFrequency" << "50Hz" << top("PATCH_MAS_EQ_LOW_FREQ") << "160=3";
    QTest::newRow("output level") << true << "EQOutputLevel" << "60" << top("PATCH_MAS_EQ_OUTPUT") << "169=60";
}

void TestEffectPages::boundControls()
{
    QFETCH(bool, master);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, sent);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    StageFixture f;
    // The two pages are of different classes, so one side is cast to the common base for the
    // conditional operator.
    kov::ted::gui::EditorWidgetBase *page = master ? static_cast<kov::ted::gui::EditorWidgetBase *>(f.page->masterEffectPage())
                                                   : f.page->systemEffectPage();
    EditorPartsMixin *c = page->findParts(control);
    QVERIFY(c);
    c->setValueFromString(input);
    QCOMPARE(f.set()->getData(key), input);
    QCOMPARE(c->getWidgetValueAsString(), input);
    // Nothing is cleared before the edit, so a Patch message still held from setting up the page
    // would fail here as well.
    QCOMPARE(patchMessages(*f.host), QStringList{sent});
}

// The keys and values columns run in parallel: the value at an index belongs to the key at the
// same index. Adding a parameter to one of the lists means adding its value to each row that uses
// it.
void TestEffectPages::typePresetsAreStoredNotSent_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");

    const QStringList chorus{top("PATCH_SYS_CHO_RATE"),  top("PATCH_SYS_CHO_DEPTH"),     top("PATCH_SYS_CHO_FEEDBACK"),
                             top("PATCH_SYS_CHO_TONE"),  top("PATCH_SYS_CHO_DELAY"),     top("PATCH_CHORUS_TO_DELAY"),
                             top("PATCH_CHORUS_TO_REVERB"), top("PATCH_CHORUS_RETURN")};
    const QStringList reverb{top("PATCH_SYS_REV_FEEDBACK"), top("PATCH_SYS_REV_ER_LEVEL"), top("PATCH_SYS_REV_DAMP"),
                             top("PATCH_SYS_REV_TONE"), top("PATCH_REVERB_RETURN")};
    // Read against the chorus keys: rate 1, depth 5, feedback 112, tone 127, delay 0, both sends 0
    // and return 64. typeChangeIsOneUndoStep() expects the same numbers in its redo.
    QTest::newRow("Flanger") << "chorusType" << "Flanger" << "80=3" << chorus
                             << QStringList{"1", "5", "112", "127", "0", "0", "0", "64"};
    QTest::newRow("Light Cho") << "chorusType" << "Light Cho" << "80=0" << chorus
                               << QStringList{"3", "5", "0", "79", "117", "0", "0", "64"};
    QTest::newRow("FB Chorus") << "chorusType" << "FB Chorus" << "80=2" << chorus
                               << QStringList{"2", "24", "64", "79", "117", "0", "0", "64"};
    // The reverb rows use the shorter key list with five values. The return is 64 in each of them.
    QTest::newRow("Plate") << "reverbType" << "Plate" << "128=3" << reverb << QStringList{"50", "64", "102", "58", "64"};
    QTest::newRow("Room") << "reverbType" << "Room" << "128=0" << reverb << QStringList{"44", "79", "111", "110", "64"};
    QTest::newRow("Hall1") << "reverbType" << "Hall1" << "128=1" << reverb << QStringList{"64", "64", "80", "41", "64"};
}

void TestEffectPages::typePresetsAreStoredNotSent()
{
    QFETCH(QString, control);
    QFETCH(QString, type);
    QFETCH(QString, sent);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);

    StageFixture f;
    PatchSystemEffectWidget *page = f.page->systemEffectPage();
    page->findParts(control)->setValueFromString(type);

    // The keyboard gets the type alone; it loads the preset itself.
    QCOMPARE(patchMessages(*f.host), QStringList{sent});
    // The preset must be in the stored set even though none of it was sent; otherwise the set
    // would no longer match what the keyboard plays.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(f.set()->getData(keys.at(i)), values.at(i));
    for (EditorPartsMixin *c : page->partsList()) {
        // Finds the controls through their data keys instead of their names. A control whose key
        // is not part of the preset gives -1 and is passed over.
        const int at = keys.indexOf(c->makePsDataKey(f.set()));
        if (at >= 0)
            QCOMPARE(c->getWidgetValueAsString(), values.at(at));
    }
    // The send counter must be back at 0 and the undo buffer open again, so that the next edit is
    // sent and recorded as usual.
    QCOMPARE(f.set()->m_sendCounter, 0);
    QVERIFY(!f.page->getCurrentUndoBuffer()->isLocked());
}

void TestEffectPages::typeChangeIsOneUndoStep()
{
    StageFixture f;
    PatchSystemEffectWidget *page = f.page->systemEffectPage();
    kov::ted::gui::UndoBuffer *undo = f.page->getCurrentUndoBuffer();
    // Counts are compared with this start value, so the test does not depend on what the page has
    // already recorded.
    const int before = undo->count();
    page->findParts(QStringLiteral("chorusType"))->setValueFromString(QStringLiteral("Flanger"));
    // The type and its eight preset values are nine changes to the set but have to count as one
    // step.
    QCOMPARE(undo->count(), before + 1);
    f.host->clear();

    // Unlike the edit, undo sends the values too, since they may differ from the preset. The type
    // has to lead: the keyboard loads its own preset on a type change and would overwrite values
    // sent before it.
    f.page->undoCurrentData();
    // Every value of the record goes out again, the type first.
    QCOMPARE(patchMessages(*f.host),
             (QStringList{"80=1", "81=3", "82=19", "83=8", "84=79", "86=117", "6=0", "7=0", "5=64"}));
    QCOMPARE(f.set()->getData(top("PATCH_SYS_CHO_TYPE")), QStringLiteral("Chorus"));
    QCOMPARE(f.set()->getData(top("PATCH_SYS_CHO_FEEDBACK")), QStringLiteral("8"));
    QCOMPARE(page->findParts(QStringLiteral("chorusFeedback"))->getWidgetValueAsString(), QStringLiteral("8"));

    f.host->clear();
    // Redo also sends the type and the eight values, though the first edit sent the type alone.
    f.page->redoCurrentData();
    QCOMPARE(patchMessages(*f.host),
             (QStringList{"80=3", "81=1", "82=5", "83=112", "84=127", "86=0", "6=0", "7=0", "5=64"}));
    QCOMPARE(f.set()->getData(top("PATCH_SYS_CHO_FEEDBACK")), QStringLiteral("112"));
    QCOMPARE(f.set()->m_sendCounter, 0);
    QVERIFY(!undo->isLocked());

    // A sub-parameter edited afterwards is its own step and is sent.
    f.host->clear();
    // The type change holds back just its own preset values. The same kind of parameter edited by
    // hand goes out and adds the second step.
    page->findParts(QStringLiteral("chorusLFODepth"))->setValueFromString(QStringLiteral("40"));
    QCOMPARE(patchMessages(*f.host), QStringList{"82=40"});
    QCOMPARE(undo->count(), before + 2);
}

void TestEffectPages::sameTypeChangesNothing()
{
    StageFixture f;
    kov::ted::gui::UndoBuffer *undo = f.page->getCurrentUndoBuffer();
    const int before = undo->count();
    // "Hall2" is the type the set starts with, so choosing it again must neither send anything nor
    // add an undo step.
    f.page->systemEffectPage()->findParts(QStringLiteral("reverbType"))->setValueFromString(QStringLiteral("Hall2"));
    QCOMPARE(patchMessages(*f.host), QStringList{});
    QCOMPARE(undo->count(), before);
    // A stored Hall1 with other values keeps them until the type is changed.
    f.set()->setData(QStringLiteral("Hall1"), Id::PATCH_SYS_REV_TYPE, {}, 0, false);
    f.set()->setData(QStringLiteral("12"), Id::PATCH_SYS_REV_TONE, {}, 0, false);
    // Reloading brings the stored type into the control. That must not count as a choice of type,
    // or the Hall1 preset would replace the tone 12 with 41.
    f.page->reload();
    QCOMPARE(f.set()->getData(top("PATCH_SYS_REV_TONE")), QStringLiteral("12"));
}

void TestEffectPages::damperNoiseByModel_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("1.10 firmware: level") << false;
    QTest::newRow("1.00 firmware: switch") << true;
}

void TestEffectPages::damperNoiseByModel()
{
    QFETCH(bool, older);
    // Chosen before the page is built, because the page decides then which of the two damper noise
    // controls to show and bind.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard =
        older ? static_cast<kov::dman::data::KeyboardInfo *>(kov::dman::data::rk586v0100Info())
              : kov::dman::data::rk586v0110Info();
    EditorTestHost host;
    auto *page = host.build<PatchSystemEffectWidget>(PS::Patch);
    // Cleared before the checks, as a failing check returns at once and the static pointer would
    // carry over into the next row.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("damperNoiseWidget"))->isHidden(), !older);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("damperNoiseVolumeWidget"))->isHidden(), older);
    // Exactly one of the two controls is bound, the visible one. This differs from the pedal mode
    // on the common page, which stays bound while hidden.
    QCOMPARE(page->findParts(QStringLiteral("damperNoiseEnable"))->isBound(), older);
    QCOMPARE(page->findParts(QStringLiteral("damperNoiseLevel"))->isBound(), !older);
}

void TestEffectPages::frequencyLists_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("items");

    const int low = int(Id::PATCH_MAS_EQ_LOW_FREQ);
    const int mid1 = int(Id::PATCH_MAS_EQ_MID1_FREQ);
    const int mid2 = int(Id::PATCH_MAS_EQ_MID2_FREQ);
    const int high = int(Id::PATCH_MAS_EQ_HIGH_FREQ);
    // Code 1 means 400Hz in both lists, so sets stay readable across the two keyboards. The
    // extended list adds to the short one, as with 50Hz at code 3.
    QTest::newRow("short low 1") << true << low << 1 << "400Hz" << 3;
    QTest::newRow("extended low 1") << false << low << 1 << "400Hz" << 13;
    QTest::newRow("extended low 3") << false << low << 3 << "50Hz" << 13;
    QTest::newRow("short mid2 4") << true << mid2 << 4 << "2.5kHz" << 8;
    QTest::newRow("extended mid2 4") << false << mid2 << 4 << "2.5kHz" << 20;
    QTest::newRow("extended mid1 19") << false << mid1 << 19 << "8.0kHz" << 20;
    // The same code has a different text in each list, "10.0kHz" here and "10kHz" in the extended
    // one, so a stored text has to be looked up in the list it came from.
    QTest::newRow("short high 2") << true << high << 2 << "10.0kHz" << 3;
    QTest::newRow("extended high 2") << false << high << 2 << "10kHz" << 10;
    QTest::newRow("extended high 3") << false << high << 3 << "2.0kHz" << 10;
}

void TestEffectPages::frequencyLists()
{
    QFETCH(bool, older);
    QFETCH(int, id);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, items);

    kov::dman::data::KeyboardInfo::sm_nowKeyboard =
        older ? static_cast<kov::dman::data::KeyboardInfo *>(kov::dman::data::rk586v0100Info())
              : kov::dman::data::rk586v0110Info();
    EditorTestHost host;
    // Building the page fills the static item table for the chosen keyboard, so it has to come
    // before the lookups.
    auto *page = host.build<PatchMasterEffectWidget>(PS::Patch);
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;

    const auto key = qMakePair(PS::Patch, unsigned(id));
    QCOMPARE(PsItemStringTable::s_instance.psValueToString(key, unsigned(code)), text);
    bool ok = false;
    // Looks the text up again to make sure code and text lead to each other. The flag is needed
    // besides the value, as it tells a found code from a failed lookup.
    QCOMPARE(int(PsItemStringTable::s_instance.psValue(key, text, &ok)), code);
    QVERIFY(ok);
    for (EditorPartsMixin *c : page->partsList()) {
        // Picks the combo box by its parameter id, so the rows need no control names. Its item
        // count shows that the widget has the list for this keyboard too, and not just the table.
        if (c->psId() == unsigned(id))
            QCOMPARE(qobject_cast<QComboBox *>(c->asWidget())->count(), items);
    }
}

KOV_FAMILY_TEST(TestEffectPages)
#include "tst_effectpages.moc"
