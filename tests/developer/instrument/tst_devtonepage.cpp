// The Tone window's page: its bound controls, the sync part's tone number
// sent on every reload, "Send Data to Work Data", the timbre numbers named
// after their type, and its eight envelope windows.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneParameterNameDelegate.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using kov::test::child;
using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using kov::ted::data::Settings;

namespace {

// A settings store without files for the test's run.
class SettingsScope
{
public:
    // Takes the pointer that was current before putting its own store there. The body stores the
    // address of a member, so the object has to stay where it was built. In the page tests it is
    // declared ahead of the host: locals die in reverse order, so the host goes first and the
    // settings outlive it.
    SettingsScope() : m_previous(Settings::s_current) { Settings::s_current = &settings; }
    // The destructor body runs before the members are destroyed, so the global pointer has left
    // this store by the time the store goes. Nested scopes must end in reverse order, since each
    // puts back what it found.
    ~SettingsScope() { Settings::s_current = m_previous; }
    // Public so that a test can seed m_values before the page is built and read back what the page
    // stored.
    Settings settings{QString(), false};

private:
    Settings *m_previous;
};

} // namespace

// The page tests follow one pattern: settings scope, host, fresh page, then host.clear() where
// earlier traffic would blur a count, then the one action under test. Since no page is shared, the
// rows of a table can run in any order.
class TestDevTonePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data()
    {
        // There is no column for the stored value, unlike the shared bound-control table: in these
        // rows the text put in is also the text stored.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::newRow("pronounce key-off") << "pronounceKeyOff" << "1" << "|TONE_TONE_TRIGGER_PRONOUNCE|0";
        QTest::newRow("lid depth") << "lidSimulatorDepth" << "60" << "|TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH|0";
        QTest::newRow("resonator") << "ResonatorNumber" << "2" << "|TONE_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER|0";
        QTest::newRow("extension table") << "exttblType" << "3" << "|TONE_TONE_EXTTBL_TYPE|0";
    }
    void boundControls()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, key);
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        // Unchecked, so the edit goes once.
        child<QCheckBox>(page, "sendDataToWork")->setChecked(false);
        // The input is passed twice, as the text put in and as the value expected under the key:
        // "60" put into lidSimulatorDepth must be stored as "60". The shared checkBoundControl
        // does not fit here, as its callback runs after the write and the box has to be unchecked
        // before it.
        kov::test::writesOnce(host, page->findParts(control), input, key, input);
    }

    // Memory type and area of the set, selector -> tone number sent.
    void syncPart_data()
    {
        // The number sent is the area plus a base that depends on the memory type. Taking the area
        // from the expected number gives the base in each row: 725 - 5 = 720 for Preset2, 882 - 2
        // = 880 for Work, 10 - 10 = 0 for Preset and 373 - 3 = 370 for User. The part column is
        // the selector's index, counted from 0, so part 4 is index 3.
        QTest::addColumn<int>("memType");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("sent");
        QTest::newRow("Preset2 5, part 4") << int(PS::Preset2) << 5 << 3 << 725;
        QTest::newRow("Work 2") << int(PS::Work) << 2 << 0 << 882;
        QTest::newRow("Preset 10") << int(PS::Preset) << 10 << 15 << 10;
        // A User tone is numbered after the Preset tones.
        QTest::newRow("User 3") << int(PS::User) << 3 << 1 << 373;
    }
    void syncPart()
    {
        QFETCH(int, memType);
        QFETCH(int, area);
        QFETCH(int, part);
        QFETCH(int, sent);
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        // The memory type and area are set before the reload, which works out the tone number from
        // them.
        page->psData()->setPsRelationship(PS::MemType(memType), area);
        child<QComboBox>(page, "syncPartCombobox")->setCurrentIndex(part);
        // Choosing a part stores its index at once, not the label shown, which is one higher.
        QCOMPARE(scope.settings.m_values.value(QStringLiteral("ToneSyncPart")).toInt(), part);
        // Drops whatever building the page and choosing the part sent, so that the count below is
        // the reload's alone.
        host.clear();
        page->reload();
        const auto messages = host.messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).category, int(PS::Patch));
        QCOMPARE(messages.at(0).id, int(PS::Id::Patch::PATCH_PART_TONE_NUM));
        QCOMPARE(messages.at(0).memType, int(PS::Work));
        // The part travels in the message's block, again counted from 0: the "part 4" row expects
        // a block holding 3. The tone number is the message's value.
        QCOMPARE(messages.at(0).block, (QVector<unsigned short>{quint16(part)}));
        QCOMPARE(messages.at(0).value(), quint32(sent));
        // The reload marks the tone changed without sending it.
        QCOMPARE(page->psData()->getData(QStringLiteral("|TONE_TONE_CHANGED|0")), QStringLiteral("1"));
        // Locked: nothing is sent.
        page->psData()->lock();
        // Cleared again, or the message of the first reload would still be in the list and the
        // check for silence would fail.
        host.clear();
        page->reload();
        QVERIFY(host.messages().isEmpty());
        page->psData()->unlock();
    }

    // A tone on the timbre's own LFO wave shows the wave of the timbre the
    // keyboard's zone tone has once the reload has the sync part play the
    // tone, not the one the zone played before (here a timbre type without
    // a wave, which would show none).
    void timbreWaveFollowsTheToneTheReloadPlays()
    {
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        kov::test::KeyboardEmulator::ParameterKey played;
        played.category = int(PS::Tone);
        played.memType = int(PS::Work);
        played.id = int(PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE);
        // Plants the stale state: the keyboard's Work tone has timbre type 6, while the set below
        // gets type 0. A page that read the keyboard before the reload took effect would go by the
        // 6.
        host.emulator().setValue(played, 6);
        page->psData()->setPsRelationship(PS::Preset, 0);
        page->psData()->setData(0u, PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
        // With this wave value the list shown depends on the timbre type, which is what lets the
        // test tell the old type from the new one.
        page->psData()->setData(15u, PS::Id::Tone::TONE_TONE_LFO_VIB_WAVE, {}, 0, false);
        child<QComboBox>(page, "syncPartCombobox")->setCurrentIndex(0);
        page->reload();
        host.flush();
        // Read after the flush. The played type must have gone from 6 to 0 before the list is
        // judged; otherwise a right index could come from a reload that never reached the
        // keyboard.
        QCOMPARE(host.emulator().value(played), 0u);
        auto *wave = child<QWidget>(page, "lfoVibWave");
        QVERIFY(wave);
        auto *list = wave->findChild<QComboBox *>(QStringLiteral("lfoWaveList"));
        QVERIFY(list);
        QCOMPARE(list->currentIndex(), 0);
    }

    void storedSyncPart()
    {
        SettingsScope scope;
        // Seeded before the page is built, because the selector takes its starting index from the
        // store during the build.
        scope.settings.m_values.insert(QStringLiteral("ToneSyncPart"), 6);
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        QCOMPARE(child<QComboBox>(page, "syncPartCombobox")->currentIndex(), 6);
        QCOMPARE(child<QComboBox>(page, "syncPartCombobox")->count(), 16);
        // Labels count from 1 and indexes from 0, so the last of the sixteen entries, index 15,
        // reads "16".
        QCOMPARE(child<QComboBox>(page, "syncPartCombobox")->itemText(15), QStringLiteral("16"));
        // A stored part outside the sixteen reads as the first.
        scope.settings.m_values.insert(QStringLiteral("ToneSyncPart"), 20);
        // loadSyncPart reads the store afresh on each call, so no new page is needed. The values
        // 20 and -1 lie on either side of the valid range 0 to 15, and both must give 0.
        QCOMPARE(page->loadSyncPart(), 0);
        scope.settings.m_values.insert(QStringLiteral("ToneSyncPart"), -1);
        QCOMPARE(page->loadSyncPart(), 0);
    }

    // Memory type, box -> messages for one sent value.
    void sendDataToWork_data()
    {
        // Two messages mean the edit went out for the set itself and once more as a copy to Work;
        // one means no copy. A User set gets no copy even with the box checked, while a Work set
        // does.
        QTest::addColumn<int>("memType");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("messages");
        QTest::newRow("Preset") << int(PS::Preset) << true << 2;
        QTest::newRow("Preset, unchecked") << int(PS::Preset) << false << 1;
        QTest::newRow("User") << int(PS::User) << true << 1;
        QTest::newRow("Work") << int(PS::Work) << true << 2;
    }
    void sendDataToWork()
    {
        QFETCH(int, memType);
        QFETCH(bool, checked);
        QFETCH(int, messages);
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        // The box starts checked on a fresh page. That is why tests expecting a single write have
        // to uncheck it first.
        QVERIFY(child<QCheckBox>(page, "sendDataToWork")->isChecked());
        child<QCheckBox>(page, "sendDataToWork")->setChecked(checked);
        // Area 4 keeps the set apart from the copy's target, which is number 0. In the Work row
        // the memory type cannot tell the two messages apart, but the number can.
        page->psData()->setPsRelationship(PS::MemType(memType), 4);
        host.clear();
        page->psData()->setData(QStringLiteral("|TONE_TONE_LEVEL|0"), QStringLiteral("90"));
        const auto sent = host.messages();
        QCOMPARE(sent.size(), messages);
        for (const auto &m : sent) {
            QCOMPARE(m.id, int(PS::Id::Tone::TONE_TONE_LEVEL));
            QCOMPARE(m.value(), 90u);
        }
        // The order matters: the copy to Work comes second, and it goes to number 0 whatever area
        // the set has.
        if (messages == 2) {
            QCOMPARE(sent.at(1).memType, int(PS::Work));
            QCOMPARE(sent.at(1).number, 0);
        }
    }

    // Choosing a type by name must refill the matching number list, change the category that its
    // trigger opens, and leave the other number's list alone.
    void timbreNumbersFollowTheirType()
    {
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        auto *type = page->findParts(QStringLiteral("keyOnTimbreType"));
        type->setValueFromString(QStringLiteral("Drum"));
        auto *number = child<PsLookupComboBox>(page, "keyOnTimbreNumber");
        QCOMPARE(number->editorCategory, int(PS::Drum));
        // Without list files: "/ERROR", the 22 generated names, "/ERROR".
        QCOMPARE(number->count(), 24);
        // The leading "/ERROR" shifts the names by one: index n shows name n - 1. So the 22 names
        // fill indexes 1 to 22, and the closing "/ERROR" is at 23, which makes 24 entries.
        QCOMPARE(number->itemText(0), QStringLiteral("/ERROR"));
        QCOMPARE(number->itemText(1), QStringLiteral("DrumPresetData0"));
        QCOMPARE(number->itemText(22), QStringLiteral("DrumPresetData21"));
        QCOMPARE(number->itemText(23), QStringLiteral("/ERROR"));
        QSignalSpy open(page, &EditorWidgetBase::otherEditorRequired);
        // Index 5 is DrumPresetData4 because of that shift, and the signal must carry this name
        // together with the Drum category.
        number->setCurrentIndex(5);
        number->onTrigger();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.at(0).at(0).toInt(), int(PS::Drum));
        QCOMPARE(open.at(0).at(1).toString(), QStringLiteral("DrumPresetData4"));
        // The key-off number keeps its own (Melody) list.
        QCOMPARE(child<PsLookupComboBox>(page, "keyOffTimbreNumber")->itemText(1),
                 QStringLiteral("MelodyPresetData0"));
    }

    // Type control, the pair as stored (an empty number: none held), the
    // type chosen ("default": the control's Default) -> the number stored.
    void timbreTypeRenamesItsNumber_data()
    {
        // A number is carried over by its position in the list, not by its text: DrumPresetData4
        // becomes MelodyPresetData4. Drum's names end at 21, so 99 has no counterpart and falls
        // back to the first entry, "/ERROR".
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("stored");
        // The number keeps the value the keyboard holds, named after the new type.
        QTest::newRow("key-on Drum to Melody") << "keyOnTimbreType" << "Drum" << "DrumPresetData4" << "Melody"
                                               << "MelodyPresetData4";
        QTest::newRow("key-off Melody to Drum") << "keyOffTimbreType" << "Melody" << "MelodyPresetData4" << "Drum"
                                                << "DrumPresetData4";
        QTest::newRow("key-off Drum to Melody, none held") << "keyOffTimbreType" << "Drum" << "" << "Melody"
                                                           << "/ERROR";
        // Past the new type's names: its first.
        QTest::newRow("key-on Melody to Drum, past its names") << "keyOnTimbreType" << "Melody" << "MelodyPresetData99"
                                                               << "Drum" << "/ERROR";
        // This row goes through partsToDefault instead of setting a text. The expected Melody name
        // shows that the default of the key-on type is Melody.
        QTest::newRow("key-on Drum to its default") << "keyOnTimbreType" << "Drum" << "DrumPresetData4" << "default"
                                                    << "MelodyPresetData4";
    }
    void timbreTypeRenamesItsNumber()
    {
        QFETCH(QString, control);
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, choice);
        QFETCH(QString, stored);
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        auto *set = page->psData();
        EditorPartsMixin *typeBox = page->findParts(control);
        QVERIFY(typeBox);
        // The control's name decides which half of the tone is checked; the number's id, its key
        // and its combo box all follow from it.
        const bool keyOn = control.startsWith(QLatin1String("keyOn"));
        const unsigned int numberId = keyOn ? PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_NUM
                                            : PS::Id::Tone::TONE_TONE_KEYOFF_TIMBRE_NUM;
        const QString numberKey = set->getKey(numberId, {}, 0);
        // The type is stored ahead of the number, so that the name arrives under the type whose
        // list it belongs to.
        set->setData(typeBox->makePsDataKey(set), type);
        if (!number.isEmpty())
            set->setData(numberKey, number);
        page->reload();
        UndoBuffer *history = page->getCurrentUndoBuffer();
        // Taken after the reload, so that only the choice below counts.
        const int position = history->position();
        host.clear();
        if (choice == QLatin1String("default"))
            page->partsToDefault(typeBox);
        else
            typeBox->setValueFromString(choice);
        // The type and the number it renames form one undo step: the position rises by 1, not by
        // 2, and a single undo therefore covers the pair.
        QCOMPARE(history->position(), position + 1);
        QCOMPARE(set->getData(numberKey), stored);
        // The stored name and the text in the box are checked separately, because the set could be
        // renamed while the box still showed the old entry.
        QCOMPARE(child<PsLookupComboBox>(page, keyOn ? "keyOnTimbreNumber" : "keyOffTimbreNumber")->currentText(),
                 stored);
        // The keyboard holds the number as the set reads it.
        QVERIFY(host.flush());
        QCOMPARE(host.keyboardValue(PS::Tone, set->memType(), set->m_areaNumber, int(numberId), {}, 0),
                 set->getDataAsPsValue(numberKey));
    }

    // A number the set holds under its type, shown after a number of the
    // same type that the list has: the box shows what a page built for the
    // set shows, a name the type's list lacks as no number, whatever it
    // showed before.
    void timbreNumberShowsWhatTheSetHolds_data()
    {
        // The rows cover the two ways a name can be absent from the list: it belongs to another
        // type, or its number is past the type's last name, such as 99 where Drum ends at 21.
        QTest::addColumn<bool>("keyOn");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("before"); // the number shown first
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("key-on Melody holding a Drum name") << true << "Melody" << "MelodyPresetData1"
                                                           << "DrumPresetData1" << "";
        QTest::newRow("key-on Drum past its names") << true << "Drum" << "DrumPresetData4" << "DrumPresetData99"
                                                    << "";
        QTest::newRow("key-off Drum holding a Melody name") << false << "Drum" << "DrumPresetData2"
                                                            << "MelodyPresetData2" << "";
    }
    void timbreNumberShowsWhatTheSetHolds()
    {
        QFETCH(bool, keyOn);
        QFETCH(QString, type);
        QFETCH(QString, before);
        QFETCH(QString, number);
        QFETCH(QString, shown);
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        auto *set = page->psData();
        const unsigned int typeId = keyOn ? PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE
                                          : PS::Id::Tone::TONE_TONE_KEYOFF_TIMBRE_TYPE;
        const unsigned int numberId = keyOn ? PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_NUM
                                            : PS::Id::Tone::TONE_TONE_KEYOFF_TIMBRE_NUM;
        auto *box = child<PsLookupComboBox>(page, keyOn ? "keyOnTimbreNumber" : "keyOffTimbreNumber");
        set->setData(type, typeId, {}, 0, false);
        set->setData(before, numberId, {}, 0, false);
        page->reload();
        // Needed as a starting point: it proves that an entry was selected, so the second reload
        // has something to clear. Without it, a box that never showed anything would pass.
        QCOMPARE(box->currentText(), before);
        // The type stays as it was, so the refresh cannot come from a change of type; the reload
        // alone has to bring the box into line.
        set->setData(number, numberId, {}, 0, false);
        page->reload();
        QCOMPARE(box->currentText(), shown);
        // Showing no number must not write back: the set keeps the name even though the list lacks
        // it.
        QCOMPARE(set->getData(numberId, {}, 0), number);
    }

    // The name is matched in lower case as given, without folding: "lmmelody" is found, but "Drum"
    // with its capital is not. An unmatched or null name falls back to Melody instead of keeping
    // the previous choice, which the step from LMMelody to Melody shows.
    void delegateChoosesByLowerCaseName()
    {
        ToneParameterNameDelegate delegate;
        delegate.initialize();
        delegate.setTimbreNumList(QStringLiteral("lmmelody"));
        QCOMPARE(delegate.currentCategory(), PS::LMMelody);
        QCOMPARE(delegate.getStringList().at(1), QStringLiteral("LMMelodyPresetData0"));
        // The two lists run in parallel, an entry's text and its value sharing an index, so their
        // sizes must agree.
        QCOMPARE(delegate.getPsValueList().size(), delegate.getStringList().size());
        delegate.setTimbreNumList(QStringLiteral("Drum"));
        QCOMPARE(delegate.currentCategory(), PS::Melody);
        delegate.setTimbreNumList(QString());
        QCOMPARE(delegate.currentCategory(), PS::Melody);
    }

    // A change of the line select is reported through its own signal, as a bool, and must not also
    // appear as a general parameter change. Other parameters, here the level, arrive through
    // parameterChanged with their id.
    void lineSelectSignals()
    {
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        QSignalSpy line(page, &ToneEditorWidget::dspLineSelectChanged);
        QSignalSpy other(page, &ToneEditorWidget::parameterChanged);
        page->psData()->setData(QStringLiteral("|TONE_TONE_LINE_SELECT|0"), QStringLiteral("1"));
        QCOMPARE(line.size(), 1);
        QCOMPARE(line.at(0).at(0).toBool(), true);
        QCOMPARE(other.size(), 0);
        page->psData()->setData(QStringLiteral("|TONE_TONE_LEVEL|0"), QStringLiteral("12"));
        QCOMPARE(other.size(), 1);
        QCOMPARE(other.at(0).at(0).toUInt(), PS::Id::Tone::TONE_TONE_LEVEL);
    }

    void envelopeButtons()
    {
        SettingsScope scope;
        EditorTestHost host;
        auto *page = host.build<ToneEditorWidget>(PS::Tone);
        QCOMPARE(page->envelopeWindows().size(), 8);
        // A button is disabled while its window is open and enabled again when the window closes,
        // so one button cannot open the window twice. The other buttons stay usable meanwhile.
        auto *tva = child<QPushButton>(page, "tvaEnvButton");
        tva->click();
        // Windows are addressed by position, so their order is part of what is tested: index 2 is
        // the TVA window and index 5 the key-off TVF window used below.
        EnvelopeEditorWidget *window = page->envelopeWindows().at(2);
        QCOMPARE(window->windowTitle(), QStringLiteral("ToneTvaEnvelopeEditor"));
        QVERIFY(window->isVisible());
        QVERIFY(!tva->isEnabled());
        QVERIFY(child<QPushButton>(page, "keyOffTvaEnvButton")->isEnabled());
        window->close();
        QVERIFY(tva->isEnabled());
        // The key-off TVF window edits its step 2.
        host.clear();
        // The window is edited without being opened, so its controls must be bound from the time
        // the page is built. Unit 2 gives the leading "2" of the key, where a parameter without
        // steps, such as the level, has nothing before the first bar.
        page->envelopeWindows().at(5)->stepUnits().at(2)->level()->setValueFromString(QStringLiteral("20"));
        QCOMPARE(host.writes().at(0).key, QStringLiteral("2|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL|0"));
    }
};

// The include that follows is required because the Q_OBJECT class is declared in this source file
// and not in a header: it brings in the generated meta-object code.
KOV_FAMILY_TEST(TestDevTonePage)
#include "tst_devtonepage.moc"
