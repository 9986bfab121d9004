// The Stage Setting and Mixer tabs in the real root: what one tab's edit
// leaves in the other (through the frame's broadcast), what a plain reload
// does to the edited mark, and a silent keyboard during a mixer tone change.
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/DataCategory.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/ShardedTestMain.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <algorithm>

using kov::dman::comm::MessageKind;
using kov::dman::data::ToneAreaSwitchInfo;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::test::EditorTestHost;
using kov::test::FrameFixture;
using namespace kov::dman::sysex::PS;

namespace {

QString key(int block, const char *name)
{
    return QStringLiteral("%1|%2|0").arg(block).arg(QLatin1String(name));
}

EditorPartsMixin *zoneControl(FrameFixture &f, int zone, const char *name)
{
    return f.root->stageSettingEditor()->zonePage()->units().at(zone)->findParts(QLatin1String(name));
}

EditorPartsMixin *partControl(FrameFixture &f, int part, const char *name)
{
    return f.root->mixerEditor()->partUnits().at(part)->findParts(QLatin1String(name));
}

// A control of the tabs named "place:object": "effect" the Stage Setting's
// system effect page, "partN" the Mixer's part N, "master" the Mixer's
// master unit, "system" the System Setting tab's stage-setting dials,
// "zoneN" the Stage Setting's zone N, "oscN" oscillator N of zone 1's layer
// tone; with the tab whose undo history holds its edits.
struct Placed {
    EditorPartsMixin *control = nullptr;
    ParameterEditorWidget *tab = nullptr;
};

Placed placed(FrameFixture &f, const QString &name)
{
    const QString place = name.section(QLatin1Char(':'), 0, 0);
    const QString object = name.section(QLatin1Char(':'), 1);
    const int n = place.right(1).toInt() - 1;
    if (place == QLatin1String("effect"))
        return {f.root->stageSettingEditor()->systemEffectPage()->findParts(object), f.tab(0)};
    if (place.startsWith(QLatin1String("part")))
        return {f.root->mixerEditor()->partUnits().at(n)->findParts(object), f.tab(5)};
    if (place == QLatin1String("master"))
        return {f.root->mixerEditor()->masterUnit()->findParts(object), f.tab(5)};
    if (place == QLatin1String("system")) {
        // The dials stand in the system settings page's form, bound to the
        // tab's second editor.
        for (EditorPartsMixin *c : f.tab(6)->currentPage()->editors.at(1)->allPartsList()) {
            if (c->asWidget()->objectName() == object)
                return {c, f.tab(6)};
        }
        return {};
    }
    if (place.startsWith(QLatin1String("zone")))
        return {f.root->stageSettingEditor()->zonePage()->units().at(n)->findParts(object), f.tab(0)};
    auto *layer = qobject_cast<kov::ted::gui::LayerToneEditorWidgetForPublish *>(
        f.toneTab(0)->currentPage()->editors.at(0));
    if (!layer)
        return {};
    return {layer->oscillatorUnits().at(n)->findParts(object), f.toneTab(0)};
}

// Each control shows what its set holds, and the keyboard holds it too.
void compareShownStoredPlayed(FrameFixture &f, const QStringList &controls, const char *after)
{
    QVERIFY(f.host->flush());
    for (const QString &name : controls) {
        EditorPartsMixin *c = placed(f, name).control;
        QVERIFY2(c, qPrintable(name));
        PsDataContainer *set = c->ownerEditor->psData();
        const QString key = c->makePsDataKey(set);
        const QString where = QStringLiteral("%1 after %2").arg(name, QLatin1String(after));
        // A tone number past the list shows no item: the tone button shows
        // the number's label.
        const auto *list = qobject_cast<QComboBox *>(c->asWidget());
        const auto *zone = qobject_cast<kov::ted::gui::PatchZoneUnitWidget *>(c->ownerEditor);
        const auto *part = qobject_cast<kov::ted::gui::MixerPartUnitWidget *>(c->ownerEditor);
        if (list && list->currentIndex() < 0 && (zone || part) && c->psId() == unsigned(Id::Patch::PATCH_PART_TONE_NUM)) {
            const quint32 number = set->getDataAsPsValue(key);
            QVERIFY2(number >= quint32(list->count()) && !set->getData(key).isEmpty(),
                     qPrintable(where + QStringLiteral(": shows no item, holds \"%1\"").arg(set->getData(key))));
            const QString label =
                kov::ted::gui::PatchZoneUnitWidget::toneNumToAreaAndNameText(number, kov::ted::gui::PatchZoneUnitWidget::kNoToneName).first;
            const QString button = (zone ? zone->toneButtonText() : part->toneButtonText()).section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(button == label, qPrintable(where + QStringLiteral(": the button shows %1, the set holds %2").arg(button, label)));
        } else {
            QVERIFY2(c->getWidgetValueAsString() == set->getData(key),
                     qPrintable(where + QStringLiteral(": shows %1, holds %2").arg(c->getWidgetValueAsString(), set->getData(key))));
        }
        const quint32 played = f.host->keyboardValue(set->category(), set->memType(), set->m_areaNumber, int(c->psId()),
                                                     c->getPsBlock(), int(c->psIndex()));
        QVERIFY2(played == set->getDataAsPsValue(key),
                 qPrintable(where + QStringLiteral(": holds %1, the keyboard %2").arg(set->getData(key)).arg(played)));
    }
}

// The Patch parameter messages since the last clear, as "id[block]=value".
QStringList patchMessages(FrameFixture &f)
{
    QStringList out;
    for (const EditorTestHost::Message &m : f.host->messages()) {
        if (m.category == int(Patch))
            out << QStringLiteral("%1[%2]=%3").arg(m.id).arg(m.block.value(0)).arg(m.value());
    }
    return out;
}

// A step's traffic as the zones are compared by it: each key's writes in
// the order they went out; the questions (the writes that pick a set to ask
// about with the reads of that set that answer them, or any other read) and
// the edit-flag writes each taken apart from their places among the writes
// and counted, in any order; any other message in order. A key written
// twice over, or two writes of one key swapped, part that key's values.
struct JudgedTraffic {
    QMap<QString, QStringList> writes; // "write <place>" -> the values, in order
    QStringList questions;             // sorted
    QStringList flags;                 // sorted
    QStringList others;                // in order
};

JudgedTraffic judged(const QList<QByteArray> &traffic)
{
    using Kind = kov::test::KeyboardEmulator::Sent::Kind;
    JudgedTraffic out;
    QStringList question;
    bool answered = false;
    const auto ask = [&] {
        if (!question.isEmpty())
            out.questions << question.join(QLatin1String("; "));
        question.clear();
        answered = false;
    };
    for (const QByteArray &message : traffic) {
        const QString text = kov::test::trafficText(message);
        const Kind kind = kov::test::KeyboardEmulator::sortSent(message).kind;
        const bool parameter = kind == Kind::ParameterWrite || kind == Kind::ParameterRead;
        const EditorTestHost::Message m = parameter ? EditorTestHost::decode(message) : EditorTestHost::Message();
        const bool system = parameter && m.category == int(System);
        if (kind == Kind::ParameterRead) {
            if (!question.isEmpty() && system && m.id >= int(Id::System::SYSTEM_CURRENT_PS_STRUCT_SIZE)
                && m.id <= int(Id::System::SYSTEM_CURRENT_PS_NAME)) {
                question << text;
                answered = true;
            } else {
                out.questions << text;
            }
            continue;
        }
        if (system && m.id >= int(Id::System::SYSTEM_PS_CATEGORY) && m.id <= int(Id::System::SYSTEM_PS_ID)) {
            if (answered)
                ask();
            question << text;
            continue;
        }
        ask();
        if (system
            && (m.id == int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG) || m.id == int(Id::System::SYSTEM_UIM_TONE_EDIT_FLAG))) {
            out.flags << text;
        } else if (kind == Kind::ParameterWrite) {
            const qsizetype equals = text.lastIndexOf(QLatin1String(" = "));
            out.writes[text.left(equals)] << text.mid(equals + 3);
        } else {
            out.others << text;
        }
    }
    ask();
    out.questions.sort();
    out.flags.sort();
    return out;
}

// Where one step's judged traffic parts from another's, empty where it
// does not: "<what>: got (wanted)".
QString judgedDifference(const JudgedTraffic &got, const JudgedTraffic &wanted)
{
    const QString values = QStringLiteral("%1: %2 (%3)");
    QStringList places = got.writes.keys() + wanted.writes.keys();
    places.removeDuplicates();
    for (const QString &place : qAsConst(places)) {
        const QStringList g = got.writes.value(place);
        const QStringList w = wanted.writes.value(place);
        if (g != w)
            return values.arg(place, g.join(QLatin1String(", ")), w.join(QLatin1String(", ")));
    }
    if (got.questions != wanted.questions)
        return values.arg(QStringLiteral("questions"), got.questions.join(QLatin1String(" | ")),
                          wanted.questions.join(QLatin1String(" | ")));
    if (got.flags != wanted.flags)
        return values.arg(QStringLiteral("edit flags"), got.flags.join(QLatin1String("; ")),
                          wanted.flags.join(QLatin1String("; ")));
    if (got.others != wanted.others)
        return values.arg(QStringLiteral("other messages"), got.others.join(QLatin1String("; ")),
                          wanted.others.join(QLatin1String("; ")));
    return QString();
}

} // namespace

class TestStageSettingTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mixerToneButtonsLabelledAtStart();
    void mixerBendRangeReachesTheZone();
    void linkedValuesBothWays();
    void zoneToneChangeReachesTheMixer();
    void toneTabSendsReachZoneAndPart();
    void toneResonanceReachesZoneAndPart_data();
    void toneResonanceReachesZoneAndPart();
    void silentKeyboardDuringMixerToneChange();
    void plainReloadIsNoEdit();
    void unchangedToneDefaultKeepsTheZonesTone_data();
    void unchangedToneDefaultKeepsTheZonesTone();
    void toneTakenOverIsNotRepeated_data();
    void toneTakenOverIsNotRepeated();
    void mixerBendRangeUndoKeepsTheZoneLimits_data();
    void mixerBendRangeUndoKeepsTheZoneLimits();
    void vetoedToneUndoKeepsTheZonesTones_data();
    void vetoedToneUndoKeepsTheZonesTones();
    void defaultDerivesAsItsEdit_data();
    void defaultDerivesAsItsEdit();
    void syncedStepSendsWhatTheZonesAloneSend_data();
    void syncedStepSendsWhatTheZonesAloneSend();
    void readBackStaysWithItsPart_data();
    void readBackStaysWithItsPart();
    void stepOfBothTabsInEachHistory_data();
    void stepOfBothTabsInEachHistory();
};

void TestStageSettingTabs::mixerToneButtonsLabelledAtStart()
{
    // The frame shows the mixer before anything has moved its tone lists:
    // each part's button still names its tone's area, as the zones' do.
    FrameFixture f;
    for (int part : {0, 3, 4, 15})
        QCOMPARE(f.root->mixerEditor()->partUnits().at(part)->toneButtonText(), QStringLiteral("PNO:P:00\n"));
}

void TestStageSettingTabs::mixerBendRangeReachesTheZone()
{
    FrameFixture f;
    PsDataContainer *stage = FrameFixture::set(f.tab(0));
    f.host->clear();
    partControl(f, 1, "bendRange")->setValueFromString(QStringLiteral("12"));
    // One message: the part's range; the zone's limits follow without one.
    QCOMPARE(patchMessages(f), QStringList{"237[1]=12"});
    QCOMPARE(stage->getData(key(1, "PATCH_ETC_ZONE_BENDRANGE_HI")), QStringLiteral("12"));
    QCOMPARE(stage->getData(key(1, "PATCH_ETC_ZONE_BENDRANGE_LOW")), QStringLiteral("12"));
    QCOMPARE(zoneControl(f, 1, "mixerBendRangeUp")->getWidgetValueAsString(), QStringLiteral("12"));
    QCOMPARE(zoneControl(f, 1, "mixerBendRangeDown")->getWidgetValueAsString(), QStringLiteral("12"));
    // The stage setting's range is the one its limits give.
    QCOMPARE(stage->getData(key(1, "PATCH_PART_BEND_RANGE")), QStringLiteral("12"));
}

void TestStageSettingTabs::linkedValuesBothWays()
{
    FrameFixture f;
    PsDataContainer *stage = FrameFixture::set(f.tab(0));
    PsDataContainer *mixer = FrameFixture::set(f.tab(5));
    f.host->clear();
    partControl(f, 0, "pan")->setValueFromString(QStringLiteral("20"));
    partControl(f, 7, "pan")->setValueFromString(QStringLiteral("30"));
    zoneControl(f, 2, "mixerVol")->setValueFromString(QStringLiteral("66"));
    zoneControl(f, 3, "mixerChoSend")->setValueFromString(QStringLiteral("5"));
    // Each edit goes out once, from the tab where it was made.
    QCOMPARE(patchMessages(f), (QStringList{"233[0]=20", "233[7]=30", "231[2]=66", "234[3]=5"}));
    QCOMPARE(stage->getData(key(0, "PATCH_PART_PAN")), QStringLiteral("20"));
    QCOMPARE(zoneControl(f, 0, "mixerPan")->getWidgetValueAsString(), QStringLiteral("20"));
    QVERIFY(!stage->existData(key(7, "PATCH_PART_PAN")) || stage->getData(key(7, "PATCH_PART_PAN")) == QStringLiteral("64"));
    QCOMPARE(mixer->getData(key(2, "PATCH_PART_VOLUME")), QStringLiteral("66"));
    QCOMPARE(partControl(f, 2, "volume")->getWidgetValueAsString(), QStringLiteral("66"));
    // The zone's send is shown by its tone tab, and the tone tab's send by
    // the zone's mixer part: one part, one value, and nothing more sent.
    QCOMPARE(FrameFixture::set(f.toneTab(3))->getData(QStringLiteral("|TONE_TONE_SYS_FX_SEND_CHO_SEND|0")),
             QStringLiteral("5"));
    QCOMPARE(mixer->getData(key(3, "PATCH_PART_CHO_SEND")), QStringLiteral("5"));
}

void TestStageSettingTabs::zoneToneChangeReachesTheMixer()
{
    FrameFixture f;
    PsDataContainer *mixer = FrameFixture::set(f.tab(5));
    // Both tabs hold the level the keyboard held; the tone it loads starts
    // the level again at 64.
    f.host->setKeyboardValue(Patch, Work, 0, int(Id::Patch::PATCH_PART_RESONANCE_RETURN_LEVEL), {1}, 0, 77);
    for (PsDataContainer *set : {mixer, FrameFixture::set(f.tab(0))}) {
        --set->m_sendCounter;
        set->setData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL"), QStringLiteral("77"));
        ++set->m_sendCounter;
    }
    f.host->clear();
    zoneControl(f, 1, "toneNum")->setValueFromString(QStringLiteral("12"));
    QCOMPARE(mixer->getData(key(1, "PATCH_PART_TONE_NUM")), QStringLiteral("12"));
    QCOMPARE(partControl(f, 1, "tone")->getWidgetValueAsString(), QStringLiteral("12"));
    // Both tabs read what the new tone brings.
    QCOMPARE(mixer->getData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    QCOMPARE(FrameFixture::set(f.tab(0))->getData(key(1, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    int toneMessages = 0;
    for (const QString &m : patchMessages(f))
        toneMessages += m.startsWith(QLatin1String("225["));
    QCOMPARE(toneMessages, 1);
}

void TestStageSettingTabs::toneTabSendsReachZoneAndPart()
{
    FrameFixture f;
    PsDataContainer *tone = FrameFixture::set(f.toneTab(2));
    tone->setData(90u, Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND, {}, 0, true);
    QCOMPARE(FrameFixture::set(f.tab(0))->getData(key(2, "PATCH_PART_REV_SEND")), QStringLiteral("90"));
    QCOMPARE(zoneControl(f, 2, "mixerRevSend")->getWidgetValueAsString(), QStringLiteral("90"));
    QCOMPARE(FrameFixture::set(f.tab(5))->getData(key(2, "PATCH_PART_REV_SEND")), QStringLiteral("90"));
    QCOMPARE(FrameFixture::set(f.tab(0))->getData(key(1, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
}

// The resonance return is open while the zone's tone has string or damper
// resonance, also when the tone's switches change and its number does not.
void TestStageSettingTabs::toneResonanceReachesZoneAndPart_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("startString");
    QTest::addColumn<int>("startDamper");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("damper");
    QTest::addColumn<bool>("open");
    QTest::newRow("the tone tab switches string resonance on") << "edit" << 0 << 0 << 1 << 0 << true;
    QTest::newRow("the tone tab switches both off") << "edit" << 1 << 1 << 0 << 0 << false;
    QTest::newRow("damper resonance alone keeps it open") << "edit" << 1 << 1 << 0 << 1 << true;
    QTest::newRow("the tone tab reads a tone the keyboard reloaded") << "reload" << 1 << 1 << 0 << 0 << false;
    QTest::newRow("a tone file loaded into the tone tab, before it is sent") << "file" << 0 << 0 << 0 << 1 << true;
}

void TestStageSettingTabs::toneResonanceReachesZoneAndPart()
{
    QFETCH(QString, how);
    QFETCH(int, startString);
    QFETCH(int, startDamper);
    QFETCH(int, string);
    QFETCH(int, damper);
    QFETCH(bool, open);
    const int zone = 2;
    FrameFixture f;
    ParameterEditorWidget *toneTab = f.toneTab(zone);
    PsDataContainer *tone = FrameFixture::set(toneTab);
    const unsigned int stringId = Id::Tone::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE;
    const unsigned int damperId = Id::Tone::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE;
    tone->setData(unsigned(startString), stringId, {}, 0, true);
    tone->setData(unsigned(startDamper), damperId, {}, 0, true);
    QVERIFY(f.host->flush());
    QCOMPARE(zoneControl(f, zone, "mixerResoRetLev")->asWidget()->isEnabled(), startString || startDamper);
    if (how == QLatin1String("edit")) {
        tone->setData(unsigned(string), stringId, {}, 0, true);
        tone->setData(unsigned(damper), damperId, {}, 0, true);
    } else if (how == QLatin1String("reload")) {
        f.host->setKeyboardValue(Tone, Work, zone, int(stringId), {}, 0, quint32(string));
        f.host->setKeyboardValue(Tone, Work, zone, int(damperId), {}, 0, quint32(damper));
        QVERIFY(toneTab->reloadKeyboardToPc());
    } else {
        PsDataContainer file(Tone);
        file.unlock();
        QVERIFY(kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(
            &file, kov::ted::data::PsAllParameterHandler::psDataToBinary(tone)));
        file.setData(unsigned(string), stringId, {}, 0, false);
        file.setData(unsigned(damper), damperId, {}, 0, false);
        toneTab->assignBulkData(kov::ted::data::PsAllParameterHandler::psDataToBinary(&file),
                                toneTab->currentPage()->editors.at(0));
    }
    QCOMPARE(zoneControl(f, zone, "mixerResoRetLev")->asWidget()->isEnabled(), open);
    QCOMPARE(partControl(f, zone, "resonanceReturnLevel")->asWidget()->isEnabled(), open);
}

void TestStageSettingTabs::silentKeyboardDuringMixerToneChange()
{
    FrameFixture f;
    PsDataContainer *stage = FrameFixture::set(f.tab(0));
    // The frame opened on an answering keyboard.
    QCOMPARE(f.messages.count(int(MessageKind::CommunicationError)), 0);
    f.host->expectSilence();
    f.host->emulator().setAnswers(0, false);
    f.messages.clear();
    partControl(f, 6, "tone")->setValueFromString(QStringLiteral("9"));
    QCOMPARE(f.messages.count(int(MessageKind::CommunicationError)), 1);
    f.host->emulator().setAnswers(0, true);
    f.host->expectSilence(false);
    // The mixer's signals are on again: its next edit reaches the zone.
    partControl(f, 0, "volume")->setValueFromString(QStringLiteral("50"));
    QCOMPARE(stage->getData(key(0, "PATCH_PART_VOLUME")), QStringLiteral("50"));
}

void TestStageSettingTabs::plainReloadIsNoEdit()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.tab(0);
    f.host->setKeyboardValue(System, Work, 0, int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG), {}, 0, 0);
    QVERIFY(tab->reloadKeyboardToPc());
    f.host->clear();
    f.root->stageSettingEditor()->reload();
    QVERIFY(!tab->isEdited());
    QVERIFY(!tab->dataSelectText().startsWith(QLatin1Char('!')));
    // Nor is the keyboard told that the stage setting was edited.
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY(!(m.category == int(System) && m.id == int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG) && m.value() == 1));
    QCOMPARE(FrameFixture::set(tab)->getData(QStringLiteral("|PATCH_ETC_CHANGED|0")), QStringLiteral("1"));
}

void TestStageSettingTabs::unchangedToneDefaultKeepsTheZonesTone_data()
{
    QTest::addColumn<bool>("onMixer");
    QTest::addColumn<int>("zone");
    for (int zone = 0; zone < 4; ++zone) {
        QTest::addRow("zone %d", zone + 1) << false << zone;
        QTest::addRow("mixer part %d", zone + 1) << true << zone;
    }
}

// Default on a zone's tone number that already holds the default: the
// keyboard would load the zone's tone afresh if the number went out again,
// and drop the user's edits to it that every tab still shows.
void TestStageSettingTabs::unchangedToneDefaultKeepsTheZonesTone()
{
    QFETCH(bool, onMixer);
    QFETCH(int, zone);
    FrameFixture f;
    kov::ted::gui::EditorWidgetBase *tone = f.toneTab(zone)->currentPage()->editors.at(0);
    tone->findParts(QStringLiteral("level"))->setValueFromString(QStringLiteral("102"));
    tone->findParts(QStringLiteral("reverbSend"))->setValueFromString(QStringLiteral("42"));
    f.host->flush();
    QCOMPARE(f.host->keyboardValue(Tone, Work, zone, int(Id::Tone::TONE_TONE_LEVEL), {}, 0), 102u);
    QCOMPARE(zoneControl(f, zone, "mixerRevSend")->getWidgetValueAsString(), QStringLiteral("42"));
    EditorPartsMixin *number = onMixer ? partControl(f, zone, "tone") : zoneControl(f, zone, "toneNum");
    const QString numberKey = key(zone, "PATCH_PART_TONE_NUM");
    QCOMPARE(number->ownerEditor->psData()->getData(numberKey), QStringLiteral("0"));
    const int steps = number->ownerEditor->getCurrentUndoBuffer()->count();
    f.host->clear();

    number->ownerEditor->partsToDefault(number);
    QCOMPARE(patchMessages(f), QStringList());
    QCOMPARE(f.keyboardToneNumber(zone), 0u);
    // The keyboard still plays the edited tone the tabs show.
    QCOMPARE(f.host->keyboardValue(Tone, Work, zone, int(Id::Tone::TONE_TONE_LEVEL), {}, 0), 102u);
    QCOMPARE(f.host->keyboardValue(Tone, Work, zone, int(Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND), {}, 0), 42u);
    QCOMPARE(f.host->keyboardValue(Patch, Work, 0, int(Id::Patch::PATCH_PART_REV_SEND),
                                   {static_cast<unsigned short>(zone)}, 0),
             42u);
    QCOMPARE(tone->findParts(QStringLiteral("level"))->getWidgetValueAsString(), QStringLiteral("102"));
    QCOMPARE(zoneControl(f, zone, "mixerRevSend")->getWidgetValueAsString(), QStringLiteral("42"));
    QCOMPARE(partControl(f, zone, "reverbSend")->getWidgetValueAsString(), QStringLiteral("42"));
    // Nothing changed: no step for the tab's undo to spend.
    QCOMPARE(number->ownerEditor->getCurrentUndoBuffer()->count(), steps);
}

void TestStageSettingTabs::toneTakenOverIsNotRepeated_data()
{
    QTest::addColumn<bool>("onMixer");
    // The tone is chosen on one tab while the other tab's sync switches of
    // zones (parts) 1 to 4 are on.
    QTest::newRow("chosen on the mixer, zones synchronized") << true;
    QTest::newRow("chosen on a zone, mixer parts synchronized") << false;
}

// A tone number one tab takes over from the other is that tab's edit, sent
// from there: the taking tab's synchronizer does not repeat it on its other
// parts, which the keyboard would never hear of. Page and keyboard agree,
// and one undo on the tab of the edit gives every zone back on both.
void TestStageSettingTabs::toneTakenOverIsNotRepeated()
{
    QFETCH(bool, onMixer);
    FrameFixture f;
    for (int zone = 1; zone < 4; ++zone)
        zoneControl(f, zone, "toneNum")->setValueFromString(QStringLiteral("5"));
    for (int zone = 0; zone < 4; ++zone) {
        if (onMixer)
            f.root->stageSettingEditor()->zonePage()->units().at(zone)->setSyncButtonState(true);
        else
            f.root->mixerEditor()->partUnits().at(zone)->setSyncButtonState(true);
    }
    const QList<quint32> before{0, 5, 5, 5};
    for (int zone = 0; zone < 4; ++zone)
        QCOMPARE(f.keyboardToneNumber(zone), before.at(zone));
    f.host->clear();

    EditorPartsMixin *chosen = onMixer ? partControl(f, 0, "tone") : zoneControl(f, 0, "toneNum");
    chosen->setValueFromString(QStringLiteral("7"));
    f.host->flush();
    const QList<quint32> after{7, 5, 5, 5};
    for (int zone = 0; zone < 4; ++zone) {
        QCOMPARE(f.keyboardToneNumber(zone), after.at(zone));
        QCOMPARE(zoneControl(f, zone, "toneNum")->getWidgetValueAsString(), QString::number(after.at(zone)));
        QCOMPARE(partControl(f, zone, "tone")->getWidgetValueAsString(), QString::number(after.at(zone)));
    }

    f.tab(onMixer ? 5 : 0)->on_undo_clicked();
    f.host->flush();
    for (int zone = 0; zone < 4; ++zone) {
        QCOMPARE(f.keyboardToneNumber(zone), before.at(zone));
        QCOMPARE(zoneControl(f, zone, "toneNum")->getWidgetValueAsString(), QString::number(before.at(zone)));
        QCOMPARE(partControl(f, zone, "tone")->getWidgetValueAsString(), QString::number(before.at(zone)));
    }
}

void TestStageSettingTabs::mixerBendRangeUndoKeepsTheZoneLimits_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("limitValue");
    QTest::addColumn<QString>("range");
    QTest::newRow("zone 1 down 12, part 1 range 5") << 0 << "mixerBendRangeDown" << "12" << "5";
    QTest::newRow("zone 3 up 7, part 3 range 3") << 2 << "mixerBendRangeUp" << "7" << "3";
    // One limit holds the new range already: the range's message makes the
    // keyboard set that limit too, and the Undo's message of the old range
    // sets it to the old range, which the limit did not hold.
    QTest::newRow("zone 1 down 5 up 12, part 1 range 5")
        << 0 << "mixerBendRangeUp=12 mixerBendRangeDown=5" << QString() << "5";
    QTest::newRow("zone 2 down 12 up 3, part 2 range 3")
        << 1 << "mixerBendRangeDown=12 mixerBendRangeUp=3" << QString() << "3";
    QTest::newRow("zone 2 at its defaults, part 2 range 12") << 1 << QString() << QString() << "12";
    // No limit edited: the keyboard holds the limits and every tab reads
    // them with its Reload.
    QTest::newRow("zone 1 at 3/3 on the keyboard, every tab reloaded, part 1 range 4")
        << 0 << QString() << "3" << "4";
}

// The Mixer's range sets the zone's two limits, on the keyboard and on the
// Stage Setting tab. Its undo gives back the limits the user had made, on
// the tabs or on the keyboard before a Reload, on both, and each set's
// range is the one its limits give.
void TestStageSettingTabs::mixerBendRangeUndoKeepsTheZoneLimits()
{
    QFETCH(int, zone);
    QFETCH(QString, limit);
    QFETCH(QString, limitValue);
    QFETCH(QString, range);
    FrameFixture f;
    PsDataContainer *stage = FrameFixture::set(f.tab(0));
    PsDataContainer *mixer = FrameFixture::set(f.tab(5));
    if (limit.contains(QLatin1Char('='))) {
        // "name=value name=value": each limit so, in turn.
        for (const QString &each : limit.split(QLatin1Char(' ')))
            zoneControl(f, zone, qPrintable(each.section(QLatin1Char('='), 0, 0)))
                ->setValueFromString(each.section(QLatin1Char('='), 1));
    } else if (!limit.isEmpty()) {
        zoneControl(f, zone, qPrintable(limit))->setValueFromString(limitValue);
    } else if (!limitValue.isEmpty()) {
        const QVector<unsigned short> block{static_cast<unsigned short>(zone)};
        for (unsigned int id : {Id::Patch::PATCH_ETC_ZONE_BENDRANGE_LOW, Id::Patch::PATCH_ETC_ZONE_BENDRANGE_HI,
                                Id::Patch::PATCH_PART_BEND_RANGE})
            f.host->setKeyboardValue(Patch, Work, 0, int(id), block, 0, limitValue.toUInt());
        for (ParameterEditorWidget *tab : f.root->allTabs())
            QVERIFY(tab->reloadKeyboardToPc());
    }
    const QStringList ids{"PATCH_ETC_ZONE_BENDRANGE_LOW", "PATCH_ETC_ZONE_BENDRANGE_HI", "PATCH_PART_BEND_RANGE"};
    const QList<unsigned int> patchIds{Id::Patch::PATCH_ETC_ZONE_BENDRANGE_LOW, Id::Patch::PATCH_ETC_ZONE_BENDRANGE_HI,
                                       Id::Patch::PATCH_PART_BEND_RANGE};
    const auto state = [&] {
        QStringList out;
        for (const QString &id : ids)
            out << stage->getData(key(zone, qPrintable(id)));
        out << zoneControl(f, zone, "mixerBendRangeDown")->getWidgetValueAsString()
            << zoneControl(f, zone, "mixerBendRangeUp")->getWidgetValueAsString()
            << partControl(f, zone, "bendRange")->getWidgetValueAsString();
        f.host->flush();
        for (unsigned int id : patchIds)
            out << QString::number(f.host->keyboardValue(Patch, Work, 0, int(id), {static_cast<unsigned short>(zone)}, 0));
        // The Mixer's set keeps the limits its range's undo gives back.
        for (const QString &id : ids)
            out << mixer->getData(key(zone, qPrintable(id)));
        return out;
    };
    const QStringList before = state();
    // The stage setting's own range follows its limits.
    QCOMPARE(before.at(2), QString::number(std::max(before.at(0).toUInt(), before.at(1).toUInt())));
    QCOMPARE(before.mid(6, 3), before.mid(0, 3));
    QCOMPARE(before.mid(9), before.mid(0, 3));

    partControl(f, zone, "bendRange")->setValueFromString(range);
    const QStringList edited(12, range);
    QCOMPARE(state(), edited);
    f.tab(5)->on_undo_clicked();
    QCOMPARE(state(), before);
    f.tab(5)->on_redo_clicked();
    QCOMPARE(state(), edited);
}

void TestStageSettingTabs::vetoedToneUndoKeepsTheZonesTones_data()
{
    QTest::addColumn<bool>("onMixer");
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("editedZone");
    // A drum set goes to zone 1 alone, a layer tone to zones 1 and 2.
    QTest::newRow("drum 300 on zone 1, Tone Z2 edited") << false << 300 << 1;
    QTest::newRow("drum 300 on mixer part 1, Tone Z2 edited") << true << 300 << 1;
    QTest::newRow("layer tone 320 on zone 1, Tone Z3 edited") << false << 320 << 2;
    QTest::newRow("layer tone 320 on mixer part 1, Tone Z3 edited") << true << 320 << 2;
}

// A tone chosen on zone 1 with every zone synchronized reaches only the zones
// that may play it. Undo and redo send the tone numbers that change and no
// other: a number sent again makes the keyboard load that zone's tone afresh
// and drop the user's edits to it, which the zone's tone tab still shows.
void TestStageSettingTabs::vetoedToneUndoKeepsTheZonesTones()
{
    QFETCH(bool, onMixer);
    QFETCH(int, tone);
    QFETCH(int, editedZone);
    FrameFixture f;
    for (int zone = 0; zone < 4; ++zone)
        zoneControl(f, zone, "toneNum")->setValueFromString(QStringLiteral("5"));
    kov::ted::gui::EditorWidgetBase *toneEditor = f.toneTab(editedZone)->currentPage()->editors.at(0);
    toneEditor->findParts(QStringLiteral("level"))->setValueFromString(QStringLiteral("102"));
    for (int zone = 0; zone < 4; ++zone) {
        if (onMixer)
            f.root->mixerEditor()->partUnits().at(zone)->setSyncButtonState(true);
        else
            f.root->stageSettingEditor()->zonePage()->units().at(zone)->setSyncButtonState(true);
    }
    const auto levelHeld = [&] {
        f.host->flush();
        return f.host->keyboardValue(Tone, Work, editedZone, int(Id::Tone::TONE_TONE_LEVEL), {}, 0);
    };
    QCOMPARE(levelHeld(), 102u);
    const auto toneMessages = [&] {
        QStringList out;
        for (const QString &m : patchMessages(f)) {
            if (m.startsWith(QLatin1String("225[")))
                out << m;
        }
        return out;
    };
    const QList<quint32> before{5, 5, 5, 5};
    QList<quint32> after{quint32(tone), 5, 5, 5};
    if (tone == 320)
        after[1] = quint32(tone);
    const auto check = [&](const QList<quint32> &numbers, const QStringList &messages, const char *what) {
        QVERIFY2(toneMessages() == messages, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                                               toneMessages().join(QLatin1Char(' ')))));
        for (int zone = 0; zone < 4; ++zone) {
            QCOMPARE(f.keyboardToneNumber(zone), numbers.at(zone));
            QCOMPARE(zoneControl(f, zone, "toneNum")->getWidgetValueAsString(), QString::number(numbers.at(zone)));
            QCOMPARE(partControl(f, zone, "tone")->getWidgetValueAsString(), QString::number(numbers.at(zone)));
        }
        QCOMPARE(levelHeld(), 102u);
        QCOMPARE(toneEditor->findParts(QStringLiteral("level"))->getWidgetValueAsString(), QStringLiteral("102"));
    };
    QStringList changed;
    for (int zone = 0; zone < 4; ++zone) {
        if (after.at(zone) != before.at(zone))
            changed << QStringLiteral("225[%1]=%2").arg(zone);
    }
    const auto sent = [&](const QList<quint32> &numbers) {
        QStringList out;
        for (const QString &m : changed)
            out << m.arg(numbers.at(m.mid(4, 1).toInt()));
        return out;
    };

    f.host->clear();
    EditorPartsMixin *chosen = onMixer ? partControl(f, 0, "tone") : zoneControl(f, 0, "toneNum");
    chosen->setValueFromString(QString::number(tone));
    check(after, sent(after), "the choice");
    if (QTest::currentTestFailed())
        return;
    f.host->clear();
    f.tab(onMixer ? 5 : 0)->on_undo_clicked();
    check(before, sent(before), "undo");
    if (QTest::currentTestFailed())
        return;
    f.host->clear();
    f.tab(onMixer ? 5 : 0)->on_redo_clicked();
    check(after, sent(after), "redo");
}

void TestStageSettingTabs::defaultDerivesAsItsEdit_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("defaulted");
    QTest::addColumn<QStringList>("compared");
    const QStringList chorus{"effect:chorusType", "effect:chorusLFORate", "effect:chorusLFODepth",
                             "effect:chorusFeedback", "effect:chorusTone", "effect:chorusDelayTime"};
    const QStringList reverb{"effect:reverbType", "effect:reverbTime", "effect:reverbEarlyRef",
                             "effect:reverbHighDamp", "effect:reverbTone"};
    QTest::newRow("chorus type Flanger") << QStringList{"effect:chorusType=Flanger"} << "effect:chorusType" << chorus;
    QTest::newRow("reverb type Plate") << QStringList{"effect:reverbType=Plate"} << "effect:reverbType" << reverb;
    QTest::newRow("mixer part 1 bend range 5")
        << QStringList{"part1:bendRange=5"} << "part1:bendRange"
        << QStringList{"part1:bendRange", "zone1:mixerBendRangeUp", "zone1:mixerBendRangeDown"};
    // A tone number past the list (its 896 items), which the keyboard's
    // zone plays and both tabs read: the Default and its Undo keep the
    // number in both tabs' sets and buttons and on the keyboard.
    QTest::newRow("zone 4 tone past the list")
        << QStringList{"zone4:toneNum=#1500"} << "zone4:toneNum" << QStringList{"zone4:toneNum", "part4:tone"};
    QTest::newRow("mixer part 7 tone past the list")
        << QStringList{"part7:tone=#1200"} << "part7:tone" << QStringList{"part7:tone"};
    // The stage setting's master volume and pan have a control on two tabs,
    // each with a set of its own: both show what the keyboard holds.
    QTest::newRow("mixer master volume 100")
        << QStringList{"master:volume=100"} << "master:volume" << QStringList{"master:volume", "system:masterVolume"};
    QTest::newRow("system setting master pan 20")
        << QStringList{"system:masterPan=20"} << "system:masterPan" << QStringList{"system:masterPan", "master:pan"};
    QTest::newRow("wave with Init By Wave, after the user's cutoff")
        << QStringList{"osc1:splitUiNumber=PianoAttack1", "osc1:filterCutoff=87"} << "osc1:splitUiNumber"
        << QStringList{"osc1:splitUiNumber", "osc1:filterCutoff", "osc1:filterResonance", "osc1:filterType"};
}

// A Default is the control's edit to its default: the keyboard derives from
// the value it is sent (a type's preset, a range's limits, a wave's initial
// settings), and the page derives the same, so that page, set and keyboard
// agree after the Default, its Undo and its Redo.
void TestStageSettingTabs::defaultDerivesAsItsEdit()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, defaulted);
    QFETCH(QStringList, compared);
    FrameFixture f;
    // Zone 1 plays a layer tone; PianoAttack1 (list number 8) plays a split
    // with a row of initial settings of its own, and Init By Wave is on.
    f.host->emulator().setSplitOfWave(8, 6);
    f.host->setKeyboardValue(Spec, Work, 0, int(Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, 1);
    ToneAreaSwitchInfo areas;
    areas.pageCategory = LayerTone;
    f.host->setKeyboardValue(Tone, Work, 0, int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0, 5);
    f.host->setKeyboardValue(Patch, Work, 0, int(Id::Patch::PATCH_PART_TONE_NUM), {0}, 0, areas.listIndexToArea(0));
    QVERIFY(f.toneTab(0)->reloadKeyboardToPc());
    for (const QString &edit : edits) {
        EditorPartsMixin *c = placed(f, edit.section(QLatin1Char('='), 0, 0)).control;
        QVERIFY2(c, qPrintable(edit));
        const QString value = edit.section(QLatin1Char('='), 1);
        // "#n": the keyboard holds n, and the Stage Setting and Mixer tabs
        // read it from there.
        if (value.startsWith(QLatin1Char('#'))) {
            PsDataContainer *set = c->ownerEditor->psData();
            f.host->setKeyboardValue(set->category(), set->memType(), set->m_areaNumber, int(c->psId()),
                                     c->getPsBlock(), int(c->psIndex()), value.mid(1).toUInt());
            QVERIFY(f.tab(0)->reloadKeyboardToPc());
            QVERIFY(f.tab(5)->reloadKeyboardToPc());
            continue;
        }
        c->setValueFromString(value);
    }
    compareShownStoredPlayed(f, compared, "the edits");
    if (QTest::currentTestFailed())
        return;
    const Placed target = placed(f, defaulted);
    QVERIFY(target.control);

    target.control->ownerEditor->partsToDefault(target.control);
    compareShownStoredPlayed(f, compared, "the Default");
    if (QTest::currentTestFailed())
        return;
    PsDataContainer *own = target.control->ownerEditor->psData();
    const QString key = target.control->makePsDataKey(own);
    QCOMPARE(own->getData(key), own->defaultPsString(key));
    target.tab->on_undo_clicked();
    compareShownStoredPlayed(f, compared, "its Undo");
    if (QTest::currentTestFailed())
        return;
    target.tab->on_redo_clicked();
    compareShownStoredPlayed(f, compared, "its Redo");
    if (QTest::currentTestFailed())
        return;
}

void TestStageSettingTabs::syncedStepSendsWhatTheZonesAloneSend_data()
{
    QTest::addColumn<QString>("name");    // the zones' control
    QTest::addColumn<QList<int>>("from"); // each zone's number before the step
    QTest::addColumn<int>("step");
    // User phrases: each button's name is asked of the keyboard.
    QTest::newRow("phrase numbers, relative") << "phraseNumCombo" << QList<int>{400, 500, 600, 700} << 3;
    QTest::newRow("tone numbers, relative") << "toneNum" << QList<int>{5, 10, 20, 30} << 3;
    // Zone 1 steps onto a drum set, the others onto tones they play.
    QTest::newRow("tone numbers, relative, zone 1 onto a drum set") << "toneNum" << QList<int>{301, 321, 7, 8} << 1;
}

// A relative step on zone 1 with the four zones synchronized: the keyboard
// receives what the four zones' own steps, one after the other, send, reads
// and name queries included. Working out the step asks it nothing: each
// read blocks the window until the keyboard answers.
void TestStageSettingTabs::syncedStepSendsWhatTheZonesAloneSend()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, from);
    QFETCH(int, step);
    QList<QByteArray> sent[2];
    for (int synced = 0; synced < 2; ++synced) {
        FrameFixture f;
        PsDataContainer *set = FrameFixture::set(f.tab(0));
        const auto text = [&](int zone, int number) {
            return set->psValueToString(Patch, zoneControl(f, zone, qPrintable(name))->makePsDataKey(set),
                                        unsigned(number));
        };
        for (int zone = 0; zone < 4; ++zone)
            zoneControl(f, zone, qPrintable(name))->setValueFromString(text(zone, from.at(zone)));
        if (synced) {
            const auto buttons =
                f.root->stageSettingEditor()->zonePage()->findChildren<kov::ted::gui::PartsSyncButton *>();
            QVERIFY(!buttons.isEmpty());
            for (kov::ted::gui::PartsSyncButton *button : buttons) {
                button->setOnOff(true);
                button->setMode(kov::ted::gui::PartsSynchronizer::Relative);
            }
        }
        const int mark = kov::test::keyboardMark(*f.host);
        for (int zone = 0; zone < (synced ? 1 : 4); ++zone)
            zoneControl(f, zone, qPrintable(name))->setValueFromString(text(zone, from.at(zone) + step));
        sent[synced] = kov::test::keyboardTraffic(*f.host, mark);
        for (int zone = 0; zone < 4; ++zone) {
            EditorPartsMixin *c = zoneControl(f, zone, qPrintable(name));
            QCOMPARE(set->getData(c->makePsDataKey(set)), text(zone, from.at(zone) + step));
        }
    }
    QVERIFY(!sent[0].isEmpty());
    // The synchronized zones are written before zone 1's button asks for
    // its name: the reads move among the writes, each key's writes keep
    // their order.
    const QString difference = judgedDifference(judged(sent[1]), judged(sent[0]));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestStageSettingTabs::readBackStaysWithItsPart_data()
{
    using kov::ted::gui::PartsSynchronizer;
    QTest::addColumn<bool>("onMixer"); // the tab of the action
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action"); // "tone:unit=number" or "paste:from=onto"
    // A drum set goes to zone 1 alone: the others keep their tones, and
    // the keyboard their levels.
    QTest::newRow("drum on mixer part 1, absolute") << true << int(PartsSynchronizer::Absolute) << "tone:0=300";
    QTest::newRow("drum on mixer part 1, relative") << true << int(PartsSynchronizer::Relative) << "tone:0=300";
    QTest::newRow("drum on zone 1, relative") << false << int(PartsSynchronizer::Relative) << "tone:0=300";
    // The paste writes zone 4's tone alone, then the rest of zone 3's part.
    QTest::newRow("zone 3 pasted onto zone 4, absolute") << false << int(PartsSynchronizer::Absolute) << "paste:2=3";
}

// After a tone change each tab reads back the return level the keyboard's
// new tone brings the part. That is the keyboard's value for that part
// alone, taken over while sending is off: the zones (parts) synchronized in
// either tab keep theirs, as the keyboard does, through the action, its
// Undo and its Redo.
void TestStageSettingTabs::readBackStaysWithItsPart()
{
    QFETCH(bool, onMixer);
    QFETCH(int, mode);
    QFETCH(QString, action);
    FrameFixture f;
    QStringList levels;
    for (int zone = 0; zone < 4; ++zone) {
        zoneControl(f, zone, "toneNum")->setValueFromString(QString::number(5 + zone));
        // Damper resonance opens each zone's return level to its partners.
        FrameFixture::set(f.toneTab(zone))->setData(1u, Id::Tone::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE, {}, 0, true);
        partControl(f, zone, "resonanceReturnLevel")->setValueFromString(QString::number(65 + zone));
        levels << QStringLiteral("zone%1:mixerResoRetLev").arg(zone + 1)
               << QStringLiteral("part%1:resonanceReturnLevel").arg(zone + 1);
    }
    compareShownStoredPlayed(f, levels, "the set-up");
    if (QTest::currentTestFailed())
        return;
    for (int zone = 0; zone < 4; ++zone) {
        kov::ted::gui::PatchZoneUnitWidget *zoneUnit = f.root->stageSettingEditor()->zonePage()->units().at(zone);
        kov::ted::gui::MixerPartUnitWidget *partUnit = f.root->mixerEditor()->partUnits().at(zone);
        for (kov::ted::gui::EditorWidgetBase *u : {static_cast<kov::ted::gui::EditorWidgetBase *>(zoneUnit),
                                                   static_cast<kov::ted::gui::EditorWidgetBase *>(partUnit)}) {
            QVERIFY(u->synchronizer() && !u->synchronizer()->controllers.isEmpty());
            u->synchronizer()->controllers.first()->setMode(kov::ted::gui::PartsSynchronizer::Mode(mode));
        }
        zoneUnit->setSyncButtonState(true);
        partUnit->setSyncButtonState(true);
    }
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    const int unit = action.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0).toInt();
    const int value = action.section(QLatin1Char('='), 1).toInt();
    // The zone whose tone changes; every other keeps its own level in both
    // tabs (shown, stored and played agree, checked below).
    const int changed = kind == QLatin1String("tone") ? unit : value;
    const auto partnersKeepTheirLevels = [&](const char *when) {
        for (int zone = 0; zone < 4; ++zone) {
            if (zone == changed)
                continue;
            const QString level = QString::number(65 + zone);
            QVERIFY2(partControl(f, zone, "resonanceReturnLevel")->getWidgetValueAsString() == level
                         && zoneControl(f, zone, "mixerResoRetLev")->getWidgetValueAsString() == level,
                     qPrintable(QStringLiteral("after %1 zone %2 shows %3 / %4, its own %5")
                                    .arg(QLatin1String(when))
                                    .arg(zone + 1)
                                    .arg(partControl(f, zone, "resonanceReturnLevel")->getWidgetValueAsString(),
                                         zoneControl(f, zone, "mixerResoRetLev")->getWidgetValueAsString(), level)));
        }
    };
    if (kind == QLatin1String("tone")) {
        (onMixer ? partControl(f, unit, "tone") : zoneControl(f, unit, "toneNum"))->setValueFromString(QString::number(value));
    } else {
        const auto units = f.root->stageSettingEditor()->zonePage()->units();
        QVERIFY(QMetaObject::invokeMethod(units.at(unit), "copyCurrentPart"));
        QVERIFY(QMetaObject::invokeMethod(units.at(value), "pasteCurrentPart"));
    }
    compareShownStoredPlayed(f, levels, "the action");
    partnersKeepTheirLevels("the action");
    if (QTest::currentTestFailed())
        return;
    ParameterEditorWidget *tab = f.tab(onMixer ? 5 : 0);
    tab->on_undo_clicked();
    compareShownStoredPlayed(f, levels, "its Undo");
    partnersKeepTheirLevels("its Undo");
    if (QTest::currentTestFailed())
        return;
    tab->on_redo_clicked();
    compareShownStoredPlayed(f, levels, "its Redo");
    partnersKeepTheirLevels("its Redo");
}

void TestStageSettingTabs::stepOfBothTabsInEachHistory_data()
{
    // acts: "place:object=value" an edit (see placed), "undo:N" or "redo:N"
    // the toolbar of tab N (0 the Stage Setting, 5 the Mixer, 6 the System
    // Setting), "holds:place:object=value" what the control's set holds
    // there; then what
    // zone 1's pan (the stage setting's, the Mixer's) and octave shift hold.
    QTest::addColumn<QString>("acts");
    QTest::addColumn<QStringList>("held");
    QTest::newRow("the zone's pan between: the Mixer's Undo gives it back")
        << "part1:pan=20 zone1:mixerPan=30 undo:5" << QStringList{"20", "20", "64"};
    QTest::newRow("both pans given back on the Mixer: nothing left on the Stage Setting")
        << "part1:pan=20 zone1:mixerPan=30 undo:5 undo:5 undo:0" << QStringList{"64", "64", "64"};
    QTest::newRow("the Mixer's pan given back on the Stage Setting")
        << "part1:pan=20 undo:0" << QStringList{"64", "64", "64"};
    QTest::newRow("redone on the Stage Setting, given back on the Mixer")
        << "part1:pan=20 undo:0 redo:0 undo:5" << QStringList{"64", "64", "64"};
    QTest::newRow("redone on the Mixer after the Stage Setting's Undo")
        << "part1:pan=20 undo:0 redo:5" << QStringList{"20", "20", "64"};
    // The zone's own later edit keeps its value when the Mixer's step goes;
    // the Stage Setting's own Undo gives it back later.
    QTest::newRow("the zone's own edit between: kept by the Mixer's Undo")
        << "part1:pan=20 zone1:midiOctShift=2 undo:5" << QStringList{"64", "64", "62"};
    QTest::newRow("the zone's own edit given back after the Mixer's Undo")
        << "part1:pan=20 zone1:midiOctShift=2 undo:5 undo:0 undo:0" << QStringList{"64", "64", "64"};
    QTest::newRow("the Mixer's step redone on the Stage Setting after both Undos")
        << "part1:pan=20 zone1:midiOctShift=2 undo:5 undo:0 undo:0 redo:0" << QStringList{"20", "20", "64"};
    // A load on the Stage Setting clears its history, and its steps go from
    // the Mixer's with it; the Mixer's own steps stay there.
    QTest::newRow("Open File on the Stage Setting, then the Mixer's Undo")
        << "zone1:mixerPan=90 save:0 zone1:mixerPan=30 zone1:mixerPan=40 open:0 undo:5" << QStringList{"90", "90", "64"};
    QTest::newRow("Reload on the Stage Setting, then the Mixer's Undo")
        << "zone1:mixerPan=30 zone1:mixerPan=40 reload:0 undo:5" << QStringList{"40", "40", "64"};
    QTest::newRow("Store on the Stage Setting, then the Mixer's Undo")
        << "zone1:mixerPan=30 zone1:mixerPan=40 store:0 undo:5" << QStringList{"40", "40", "64"};
    QTest::newRow("Reload on the Stage Setting, the Mixer's own step given back")
        << "part1:pan=20 zone1:mixerPan=30 zone1:mixerPan=40 reload:0 undo:5" << QStringList{"64", "64", "64"};
    // The Mixer's Undo of a limit's step, the zone's own edit between: the
    // range goes out before the limits it sets on the keyboard.
    QTest::newRow("a bend limit's step given back on the Mixer, the zone's own edit between")
        << "zone1:mixerBendRangeDown=5 zone1:mixerBendRangeUp=12 zone1:mixerBendRangeUp=4 zone1:midiOctShift=2 undo:5"
        << QStringList{"64", "64", "62"};
    QTest::newRow("a bend limit's step given back and again on the Mixer, the zone's own edit between")
        << "zone1:mixerBendRangeDown=5 zone1:mixerBendRangeUp=12 zone1:mixerBendRangeUp=4 zone1:midiOctShift=2 undo:5 "
           "redo:5"
        << QStringList{"64", "64", "62"};
    QTest::newRow("the Mixer's range step given back on the Stage Setting, the Mixer's own edit between")
        << "zone1:mixerBendRangeDown=5 zone1:mixerBendRangeUp=12 part1:bendRange=5 part8:pan=30 undo:0"
        << QStringList{"64", "64", "64"};
    // A limit's step given back on the Stage Setting after the Mixer's range
    // set both limits and the Mixer read the keyboard anew: the zone's range
    // copy the step left changed since, and the keyboard derives the range
    // from the limits put back, the other limit kept.
    QTest::newRow("a bend limit's step given back after the Mixer's range and Reload")
        << "zone1:mixerBendRangeUp=0 zone1:mixerBendRangeDown=0 zone1:mixerBendRangeDown=1 part1:bendRange=5 reload:5 undo:0 "
           "holds:zone1:mixerBendRangeUp=5"
        << QStringList{"64", "64", "64"};
    // The Mixer edits the same stage setting as the Stage Setting: a file
    // opened there gives the Mixer's own parts the file's values too, as the
    // keyboard takes them, and the Mixer's earlier steps end with them.
    QTest::newRow("Open File on the Stage Setting gives the Mixer's own parts the file's")
        << "save:0 part13:partOnOff=0 open:0" << QStringList{"64", "64", "64"};
    QTest::newRow("Open File on the Stage Setting, the Mixer's own steps end")
        << "save:0 part1:pan=20 part1:pan=30 open:0 undo:5" << QStringList{"64", "64", "64"};
    QTest::newRow("Open File on the Stage Setting, the System Setting's own step redone")
        << "save:0 system:masterVolume=100 undo:6 open:0 redo:6 holds:system:masterVolume=100 holds:master:volume=100"
        << QStringList{"64", "64", "64"};
}

// A step that reaches the other tab's set (the zone and its Mixer part are
// one part of the keyboard) stands in the history of each: either tab's Undo
// gives back the latest step that edited its set, and a later step of one
// set alone is kept by the other's Undo. Sets, controls and keyboard agree.
void TestStageSettingTabs::stepOfBothTabsInEachHistory()
{
    QFETCH(QString, acts);
    QFETCH(QStringList, held);
    FrameFixture f;
    PsDataContainer *stage = FrameFixture::set(f.tab(0));
    PsDataContainer *mixer = FrameFixture::set(f.tab(5));
    // Save File and Open File use one file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("stage.ZPF"));
    ParameterEditorWidget::Services services;
    services.dataDirectory = [&dir] { return dir.path(); };
    services.openFileName = [file](QWidget *, const QString &, const QString &, const QString &) { return file; };
    services.saveFileName = services.openFileName;
    ParameterEditorWidget::setServices(services);
    // A load over the tab's edits goes ahead.
    kov::dman::comm::setQuestionHandler([](kov::dman::comm::QuestionKind::E) { return true; });
    QStringList shown;
    kov::dman::comm::setMessageHandler([&shown](kov::dman::comm::MessageKind::E kind, const QVariant &detail) {
        shown << QStringLiteral("%1 %2").arg(int(kind)).arg(detail.toString());
    });
    const auto noServices = qScopeGuard([] {
        ParameterEditorWidget::setServices({});
        kov::dman::comm::setQuestionHandler({});
        kov::dman::comm::setMessageHandler({});
    });
    for (const QString &act : acts.split(QLatin1Char(' '))) {
        const QString what = act.section(QLatin1Char(':'), 0, 0);
        const QString rest = act.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("save") || what == QLatin1String("open")) {
            // The keyboard names its stage setting as the tab shows it: the
            // tab's data is not stale.
            QString name;
            for (unsigned int i = 0; i < 16; ++i)
                name.append(QChar(char(stage->getDataAsPsValue(Id::Patch::PATCH_ETC_NAME, {}, i))));
            f.nameWork(Patch, 0, name.trimmed());
            if (what == QLatin1String("save"))
                f.tab(rest.toInt())->on_saveToFile_clicked();
            else
                f.tab(rest.toInt())->on_loadFromFile_clicked();
            QVERIFY2(QFileInfo::exists(file), qPrintable(act + QLatin1Char(' ') + shown.join(QLatin1Char(' '))));
        } else if (what == QLatin1String("reload")) {
            QVERIFY2(f.tab(rest.toInt())->reloadKeyboardToPc(), qPrintable(act));
        } else if (what == QLatin1String("store")) {
            QVERIFY2(f.tab(rest.toInt())->storeToUserArea(Patch, User, 4), qPrintable(act));
        } else if (what == QLatin1String("holds")) {
            const Placed p = placed(f, rest.section(QLatin1Char('='), 0, 0));
            QVERIFY2(p.control, qPrintable(act));
            PsDataContainer *set = p.control->ownerEditor->psData();
            QCOMPARE(set->getData(p.control->makePsDataKey(set)), rest.section(QLatin1Char('='), 1));
        } else if (what == QLatin1String("undo")) {
            f.tab(rest.toInt())->on_undo_clicked();
        } else if (what == QLatin1String("redo")) {
            f.tab(rest.toInt())->on_redo_clicked();
        } else {
            const Placed p = placed(f, what + QLatin1Char(':') + rest.section(QLatin1Char('='), 0, 0));
            QVERIFY2(p.control, qPrintable(act));
            p.control->setValueFromString(rest.section(QLatin1Char('='), 1));
        }
    }
    QCOMPARE((QStringList{stage->getData(key(0, "PATCH_PART_PAN")), mixer->getData(key(0, "PATCH_PART_PAN")),
                          stage->getData(key(0, "PATCH_ETC_ZONE_OCTAVESHIFT"))}),
             held);
    compareShownStoredPlayed(f,
                             {"zone1:mixerPan", "part1:pan", "zone1:midiOctShift", "zone1:mixerBendRangeDown",
                              "zone1:mixerBendRangeUp", "part1:bendRange", "part13:partOnOff", "system:masterVolume",
                              "master:volume"},
                             qPrintable(acts));
}

KOV_SHARDED_TEST_MAIN(TestStageSettingTabs)

#include "tst_stagesettingtabs.moc"
