// The envelope windows of the developer instrument pages: the kinds'
// addresses and scales, All Level Shift, the graph following the set, and
// the pitch envelope's coarse and fine halves of one stored level.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

// Opens the window of a kind as its page adopts it.
EnvelopeEditorWidget *openKind(EditorTestHost &host, EnvelopeKind::E kind)
{
    // Maps a kind to its widget class and to the parameter category its data lives in. Kinds of
    // one category share that category's set and differ in the parameters they address. A new kind
    // needs a case here before a row of kinds_data() can use it.
    switch (kind) {
    case EnvelopeKind::SplitTva: return host.build<SplitTvaEnvelopeEditorWidget>(PS::Split);
    case EnvelopeKind::SplitTvf: return host.build<SplitTvfEnvelopeEditorWidget>(PS::Split);
    case EnvelopeKind::SplitKff: return host.build<SplitKffEnvelopeEditorWidget>(PS::Split);
    case EnvelopeKind::InstTva: return host.build<InstTvaEnvelopeEditorWidget>(PS::Inst);
    case EnvelopeKind::InstTvf: return host.build<InstTvfEnvelopeEditorWidget>(PS::Inst);
    case EnvelopeKind::InstKff: return host.build<InstKffEnvelopeEditorWidget>(PS::Inst);
    case EnvelopeKind::DrumPitch: return host.build<DrumPitchEnvelopeEditorWidget>(PS::Drum);
    case EnvelopeKind::ToneTva: return host.build<ToneTvaEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneTvf: return host.build<ToneTvfEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneKff: return host.build<ToneKffEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::TonePitch: return host.build<TonePitchEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneKeyOffTva: return host.build<ToneKeyOffTvaEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneKeyOffTvf: return host.build<ToneKeyOffTvfEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneKeyOffKff: return host.build<ToneKeyOffKffEnvelopeEditorWidget>(PS::Tone);
    case EnvelopeKind::ToneKeyOffPitch: return host.build<ToneKeyOffPitchEnvelopeEditorWidget>(PS::Tone);
    // A kind without a case gives null, which kinds() checks before it uses the window.
    default: return nullptr;
    }
}

// Selects the envelope within the set. The index becomes the first number of the key, so index 3
// leads to "3:6|" for step 6. Kinds without several envelopes hide this box.
QComboBox *envelopeNumber(EnvelopeEditorWidget *window)
{
    return window->findChild<QComboBox *>(QStringLiteral("envelopeNumber"));
}

} // namespace

// The tests work on two families of windows. In the first, a step has one level fader, which may
// be scaled against the stored value. In the pitch windows a coarse and a fine fader share one
// stored level. Values travel both ways: a fader edit ends as a key written and a message sent,
// and a value put into the set reaches the faders through reload(), while the graph also follows
// the set directly.
class TestEnvelopeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Control of a kind -> key written, value stored, value shown, message.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("envelope");
        QTest::addColumn<int>("drumInstrument");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("control"); // level, rate or loop
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("controlMaximum");

        // A TVA level is stored as 128 times the fader value: 127 * 128 = 16256. The key names
        // envelope 3, step 6.
        QTest::newRow("Split TVA level, envelope 3 step 6")
            << int(EnvelopeKind::SplitTva) << 3 << 0 << 6 << "level" << "127"
            << "3:6|SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0" << "16256" << 127;
        QTest::newRow("Split TVA rate, envelope 1 step 2")
            << int(EnvelopeKind::SplitTva) << 1 << 0 << 2 << "rate" << "1000"
            << "1:2|SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE|0" << "1000" << 1023;
        // The loop control belongs to the envelope and not to a step, so its key has one block
        // number and the step column goes unused.
        QTest::newRow("Split TVA loop control, envelope 3")
            << int(EnvelopeKind::SplitTva) << 3 << 0 << 0 << "loop" << "9"
            << "3|SPLIT_LOOP_ENV_CONTROL_TVA_STEP_NUMBER|0" << "9" << 15;
        // KFF levels use a factor of 64 and a fader that goes up to 191: 191 * 64 = 12224.
        QTest::newRow("Split KFF level maximum 191")
            << int(EnvelopeKind::SplitKff) << 0 << 0 << 1 << "level" << "191"
            << "0:1|SPLIT_KFF_ENV_STEP_RATE_GAIN_LEVEL|0" << "12224" << 191;
        // An input above the fader's maximum is clamped before it is stored, so 5000 ends as 1023.
        // Rates are stored unscaled.
        QTest::newRow("Split KFF rate ends at 1023, not its row's 16383")
            << int(EnvelopeKind::SplitKff) << 0 << 0 << 1 << "rate" << "5000"
            << "0:1|SPLIT_KFF_ENV_STEP_RATE_GAIN_RATE|0" << "1023" << 1023;
        QTest::newRow("Inst KFF level, step 4")
            << int(EnvelopeKind::InstKff) << 0 << 0 << 4 << "level" << "3"
            << "0:4|INST_KFF_ENV_STEP_RATE_GAIN_LEVEL|0" << "192" << 191;
        QTest::newRow("Inst TVF loop control")
            << int(EnvelopeKind::InstTvf) << 0 << 0 << 0 << "loop" << "4"
            << "0|INST_LOOP_ENV_CONTROL_TVF_STEP_NUMBER|0" << "4" << 15;
        // For the drum kind the first block number is the instrument, taken from drumInstBlock,
        // and not the envelope index.
        QTest::newRow("Drum pitch rate of instrument 100")
            << int(EnvelopeKind::DrumPitch) << 0 << 100 << 1 << "rate" << "700"
            << "100:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE|0" << "700" << 1023;
        // Tone keys carry the step alone, and their levels are stored unscaled, so 200 stays 200.
        QTest::newRow("Tone key-off TVF level, step 2")
            << int(EnvelopeKind::ToneKeyOffTvf) << 0 << 0 << 2 << "level" << "200"
            << "2|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL|0" << "200" << 255;
        QTest::newRow("Tone pitch rate, step 2")
            << int(EnvelopeKind::TonePitch) << 0 << 0 << 2 << "rate" << "3"
            << "2|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0" << "3" << 1023;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(int, envelope);
        QFETCH(int, drumInstrument);
        QFETCH(int, step);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, controlMaximum);
        // The pattern matches any warning that isn't empty. It is set before the window is built,
        // so a warning raised during construction fails the row too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

        EditorTestHost host;
        EnvelopeEditorWidget *window = openKind(host, EnvelopeKind::E(kind));
        QVERIFY(window);
        // Assigning the number doesn't refresh the window by itself, so reload() has to follow.
        // Rows with instrument 0 keep the default.
        if (drumInstrument) {
            window->drumInstBlock = drumInstrument;
            window->reload();
        }
        envelopeNumber(window)->setCurrentIndex(envelope);
        // Anything other than "loop" or "level" is taken as the rate.
        SimpleFader *fader = control == QLatin1String("loop") ? window->loopEnvelopeControl()
            : control == QLatin1String("level")              ? window->stepUnits().at(step)->level()
                                                              : window->stepUnits().at(step)->rate();
        // The maximum is in fader units, before scaling: 127 for a TVA level whose stored form is
        // 16256.
        QCOMPARE(fader->m_maximum, quint64(controlMaximum));
        host.clear();
        fader->setValueFromString(input);
        // One edit must give exactly one write and one message. A second write would mean that
        // refreshing the controls was taken for another edit.
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, key);
        QCOMPARE(host.writes().at(0).value, stored);
        QCOMPARE(window->psData()->getData(key), stored);
        const auto messages = host.messages();
        QCOMPARE(messages.size(), 1);
        // The message carries the stored value and not the fader's: 16256 for a TVA level of 127.
        QCOMPARE(messages.at(0).value(), stored.toUInt());
    }

    void kindsShowTheirWindow()
    {
        EditorTestHost host;
        auto *split = host.build<SplitTvaEnvelopeEditorWidget>(PS::Split);
        QCOMPARE(split->windowTitle(), QStringLiteral("SplitTvaEnvelopeEditor"));
        QCOMPARE(envelopeNumber(split)->count(), 4);
        // Envelopes are numbered from 0 in the box, so the text matches the index and the block
        // number.
        QCOMPARE(envelopeNumber(split)->itemText(3), QStringLiteral("3"));
        QVERIFY(!split->loopEnvelopeControl()->isHidden());
        QCOMPARE(split->stepUnits().size(), 7);
        // Step 0 is the starting level. Nothing leads up to it, so it shows no rate.
        QVERIFY(split->stepUnits().at(0)->rate()->isHidden());
        QVERIFY(!split->stepUnits().at(1)->rate()->isHidden());
        QVERIFY(!split->graph()->m_horzCenterLine);
        // The graph works in stored units: 128 * 128 - 1 = 16383, where the fader ends at 127.
        QCOMPARE(split->graph()->maxLevel(), 16383u);

        auto *inst = host.build<InstKffEnvelopeEditorWidget>(PS::Inst);
        QVERIFY(envelopeNumber(inst)->isHidden());
        // The same rule with the KFF factor: 192 * 64 - 1 = 12287.
        QCOMPARE(inst->graph()->maxLevel(), 12287u);

        auto *keyOff = host.build<ToneKeyOffTvfEnvelopeEditorWidget>(PS::Tone);
        // Key-off kinds have no loop parameter. The control is left unbound as well as hidden, so
        // it has no key it could write to.
        QVERIFY(keyOff->loopEnvelopeControl()->isHidden());
        QVERIFY(!keyOff->loopEnvelopeControl()->isBound());
        QCOMPARE(keyOff->stepUnits().size(), 7);
        // Tone levels are offsets that can go either way, so their graph has a centre line, unlike
        // the split TVA graph above.
        QVERIFY(keyOff->graph()->m_horzCenterLine);
        QCOMPARE(keyOff->stepUnits().at(6)->findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("Release 2"));

        auto *drum = host.build<DrumPitchEnvelopeEditorWidget>(PS::Drum);
        QStringList names;
        for (EnvelopeStepUnitWidget *unit : drum->stepUnits())
            names << unit->findChild<QLabel *>(QStringLiteral("label"))->text();
        QCOMPARE(names, (QStringList{"Initial", "Attack", "Release"}));
        // The drum pitch envelope has three steps, so 255 is not the index of any of them.
        QCOMPARE(drum->graph()->sustIndex(), 255u);
        // The tone kinds show the stored level with its display offset.
        QCOMPARE(keyOff->stepUnits().at(2)->level()->m_displayOffset, 128u);
    }

    void storedLevelsShowScaledDown()
    {
        EditorTestHost host;
        auto *window = host.build<SplitTvaEnvelopeEditorWidget>(PS::Split);
        // 16383 is not a multiple of 128, which makes it a test of rounding: 127 * 128 is 16256,
        // with 127 left over.
        window->psData()->setData(QStringLiteral("2:3|SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0"), QStringLiteral("16383"));
        window->psData()->setData(QStringLiteral("2:3|SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE|0"), QStringLiteral("300"));
        window->psData()->setData(QStringLiteral("2|SPLIT_LOOP_ENV_CONTROL_TVA_STEP_NUMBER|0"), QStringLiteral("6"));
        host.clear();
        envelopeNumber(window)->setCurrentIndex(2);
        // Switching the envelope writes nothing.
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
        // The division drops the remainder, so the fader stays at its maximum of 127 and doesn't
        // round up to 128.
        QCOMPARE(window->stepUnits().at(3)->level()->m_value, 127u);
        QCOMPARE(window->stepUnits().at(3)->rate()->m_value, 300u);
        QCOMPARE(window->loopEnvelopeControl()->m_value, 6u);
        // The graph is drawn from envelope 2, unscaled.
        QCOMPARE(window->graph()->steps().at(3).level, 16383u);
        QCOMPARE(window->graph()->steps().at(3).rate, 300u);
    }

    void allLevelShift()
    {
        EditorTestHost host;
        auto *window = host.build<InstTvaEnvelopeEditorWidget>(PS::Inst);
        // Step 2 starts at 0, step 5 at the highest stored value and the others at 1280, which is
        // 10 fader units.
        for (int step = 0; step < 7; ++step) {
            window->psData()->setData(QStringLiteral("0:%1|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0").arg(step),
                                      QString::number(step == 2 ? 0 : step == 5 ? 16383 : 128 * 10));
        }
        window->reload();
        host.clear();
        // Down: every step above 0 one control unit lower; nothing for step 2.
        QMetaObject::invokeMethod(window, "on_allLevelDown_clicked");
        QStringList keys;
        for (const auto &w : host.writes())
            keys << w.key;
        // Six of the seven steps are written. Step 2 is already at 0 and must be skipped, neither
        // wrapping round nor sending its old value.
        QCOMPARE(host.writes().size(), 6);
        QVERIFY(!keys.contains(QStringLiteral("0:2|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")));
        // Ten units less one: 9 * 128 = 1152.
        QCOMPARE(window->psData()->getData(QStringLiteral("0:0|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("1152"));
        // The shift counts in fader units. 16383 shows as 127, so one down is 126 * 128 = 16128
        // and not 16383 - 128.
        QCOMPARE(window->psData()->getData(QStringLiteral("0:5|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("16128"));
        // Up: every step written, one at its maximum again unchanged.
        window->psData()->setData(QStringLiteral("0:5|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0"), QStringLiteral("16256"));
        // The faders must take over the level just set for step 5, because the shift starts from
        // what they show.
        window->reload();
        host.clear();
        QMetaObject::invokeMethod(window, "on_allLevelUp_clicked");
        // Unlike the way down, a step at its limit is written again, so all seven steps give a
        // write and a message.
        QCOMPARE(host.writes().size(), 7);
        QCOMPARE(host.messages().size(), 7);
        QCOMPARE(window->psData()->getData(QStringLiteral("0:5|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("16256"));
        // Step 2 leaves 0 by one unit, which is 128 in stored form.
        QCOMPARE(window->psData()->getData(QStringLiteral("0:2|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("128"));
        // The click is one undo step: one undo gives every level back.
        window->undoCurrentData();
        // The undo takes back the Up click alone. Steps 0 and 6 return to 1152, the result of the
        // Down click, and not to the 1280 they began with.
        QCOMPARE(window->psData()->getData(QStringLiteral("0:6|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("1152"));
        QCOMPARE(window->psData()->getData(QStringLiteral("0:0|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("1152"));
        QCOMPARE(window->psData()->getData(QStringLiteral("0:2|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0")),
                 QStringLiteral("0"));
    }

    void graphFollowsOnlyItsOwnParameters()
    {
        EditorTestHost host;
        auto *window = host.build<ToneTvaEnvelopeEditorWidget>(PS::Tone);
        auto *set = window->psData();
        // No reload() follows: the graph has to react to the change of the set itself.
        set->setData(QStringLiteral("4|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE|0"), QStringLiteral("77"));
        QCOMPARE(window->graph()->steps().at(4).rate, 77u);
        QCOMPARE(window->graph()->maxLevel(), 255u);
        // Another envelope of the same set, or another category, leaves it.
        window->graph()->setSteps({});
        // The steps were emptied just before, so a redraw caused by the TVF parameter would fill
        // them again and be seen.
        set->setData(QStringLiteral("4|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE|0"), QStringLiteral("66"));
        QVERIFY(window->graph()->steps().isEmpty());
        // The parameter id is the window's own but the category isn't. Both have to match, since
        // an id says nothing without its category.
        window->reloadGraph(PS::Split, window->levelId());
        QVERIFY(window->graph()->steps().isEmpty());
        // With both matching, the whole graph is read again, all seven steps and not just the one
        // that changed.
        window->reloadGraph(PS::Tone, window->levelId());
        QCOMPARE(window->graph()->steps().size(), 7);
    }

    void drumKindFollowsTheInstrument()
    {
        EditorTestHost host;
        auto *window = host.build<DrumPitchEnvelopeEditorWidget>(PS::Drum);
        window->psData()->setData(QStringLiteral("5:2|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("40"));
        // The page does this when its instrument changes: it sets the number, then reloads so that
        // the faders take on the new block.
        window->drumInstBlock = 5;
        window->reload();
        QCOMPARE(window->stepUnits().at(2)->level()->m_value, 40u);
        // The block is instrument first, then step, in the order of the key "5:2|". The level is
        // unscaled here, so fader and graph both hold 40.
        QCOMPARE(window->stepUnits().at(2)->level()->getPsBlock(), (QVector<unsigned short>{5, 2}));
        QCOMPARE(window->graph()->steps().at(2).level, 40u);
    }

    // Stored pitch level -> coarse and fine shown.
    void pitchSplit_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("coarse");
        QTest::addColumn<int>("fine");
        // The level is 8192 + coarse * 128 + fine, so 8192 stands for no shift at all.
        QTest::newRow("centre") << 8192 << 0 << 0;
        // Exactly half of a 128 step, 64, stays with the lower coarse value.
        QTest::newRow("half a step up") << 8256 << 0 << 64;
        // At 65 above the centre the next coarse step is nearer: 128 - 63 = 65.
        QTest::newRow("just over half a step") << 8257 << 1 << -63;
        // 8127 is 65 below the centre, which gives -128 + 63.
        QTest::newRow("half a step down, less one") << 8127 << -1 << 63;
        // Coarse stops at 63, so fine takes up the rest: 63 * 128 + 127 = 8191, and 8192 + 8191 =
        // 16383.
        QTest::newRow("top") << 16383 << 63 << 127;
        // The nearest coarse step would be 64, with fine -63. As 64 is out of range, the pair
        // stays at 63 and 65, beyond the usual half step.
        QTest::newRow("top of the coarse range") << 16321 << 63 << 65;
        // The lower end mirrors this: -63 * 128 - 128 = -8192, which brings the level to 0.
        QTest::newRow("bottom") << 0 << -63 << -128;
        QTest::newRow("bottom of the coarse range") << 63 << -63 << -65;
    }
    void pitchSplit()
    {
        QFETCH(int, level);
        QFETCH(int, coarse);
        QFETCH(int, fine);
        EditorTestHost host;
        auto *window = host.build<SplitPitchEnvelopeEditorWidget>(PS::Split);
        window->psData()->setData(QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0"), QString::number(level));
        window->reload();
        PitchEnvelopeStepUnitWidget *unit = window->stepUnits().at(2);
        // The faders hold unsigned values, 64 above coarse and 128 above fine. The cast comes
        // before the subtraction so that negative parts don't wrap.
        QCOMPARE(qint64(unit->coarse()->m_value) - 64, qint64(coarse));
        QCOMPARE(qint64(unit->fine()->m_value) - 128, qint64(fine));
        // What is shown writes the level back.
        QCOMPARE(PitchEnvelopeStepUnitWidget::pack(unit->coarse()->m_value, unit->fine()->m_value), quint32(level));
    }

    // Coarse and fine entered -> stored level.
    void pitchWrite_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("stored");
        // The ends show as pairs that write them back.
        QTest::newRow("coarse -63, fine -128") << "coarse" << "1" << 0 << "0";
        // Raw 255 is fine 127, which the fader already shows for 16383. Even an edit that changes
        // nothing is expected to write once.
        QTest::newRow("coarse 63, fine 127") << "fine" << "255" << 16383 << "16383";
        // 16133 shows as coarse 62, fine 5. Raw 127 is coarse 63, so the result is 8192 + 63 * 128
        // + 5 = 16261.
        QTest::newRow("coarse up to 63 keeps the fine part") << "coarse" << "127" << 16133 << "16261";
        QTest::newRow("fine +1") << "fine" << "129" << 8192 << "8193";
        // 8197 is coarse 0, fine 5. One coarse step adds 128 and leaves the 5 alone: 8325.
        QTest::newRow("coarse +1 keeps the fine part") << "coarse" << "65" << 8192 + 5 << "8325";
    }
    void pitchWrite()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(int, before);
        QFETCH(QString, stored);
        EditorTestHost host;
        auto *window = host.build<InstPitchEnvelopeEditorWidget>(PS::Inst);
        window->psData()->setData(QStringLiteral("1|INST_PITCH_ENV_LEVEL|0"), QString::number(before));
        window->reload();
        PitchEnvelopeStepUnitWidget *unit = window->stepUnits().at(1);
        // Building and reloading must not count, so the records are emptied just before the edit.
        host.clear();
        (control == QLatin1String("coarse") ? unit->coarse() : unit->fine())->setValueFromString(input);
        // Both faders are bound to the same key. Updating the other half after an edit must not
        // write the level a second time.
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, QStringLiteral("1|INST_PITCH_ENV_LEVEL|0"));
        QCOMPARE(host.writes().at(0).value, stored);
        QCOMPARE(host.messages().size(), 1);
        // A single undo must bring back the whole level, not just the half that was edited.
        window->undoCurrentData();
        QCOMPARE(window->psData()->getData(QStringLiteral("1|INST_PITCH_ENV_LEVEL|0")), QString::number(before));
    }

    // An edit of either half, typed or by the wheel: the pair then shows
    // what a reload of the stored level shows, and the next step goes on
    // from the stored level.
    void pitchPairShowsWhatAReloadShows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed"); // empty: by the wheel
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stored");
        // The typed text is the shown value. 8192 - 127 = 8065 is nearer to coarse -1, so the pair
        // must change to -1 and 1.
        QTest::newRow("fine typed -127") << "fine" << "-127" << 0 << 8192 << 8065;
        QTest::newRow("fine typed 127") << "fine" << "127" << 0 << 8192 << 8319;
        // The limit case: 64 is exactly half a step, so the pair stays at 0 and 64.
        QTest::newRow("fine typed 64") << "fine" << "64" << 0 << 8192 << 8256;
        // The top shows as 63 and 127. Coarse 62 with fine 127 gives 16255, which a reload shows
        // as 63 and -1, so the typed coarse value doesn't stay on show.
        QTest::newRow("coarse typed 62 at the top") << "coarse" << "62" << 0 << 16383 << 16255;
        QTest::newRow("coarse typed 1") << "coarse" << "1" << 0 << 8192 + 20 << 8340;
        QTest::newRow("fine wheel up past half a step") << "fine" << "" << 1 << 8256 << 8257;
        QTest::newRow("fine wheel down past half a step") << "fine" << "" << -1 << 8128 << 8127;
        // The notches pass 8256 and 8257, where the pair flips from 0 and 64 to 1 and -63. The
        // third notch must start from the new pair to arrive at 8258.
        QTest::newRow("fine wheel three up across half a step") << "fine" << "" << 3 << 8255 << 8258;
        // 1 shows as -63 and -127, so one notch reaches the lowest pair, -63 and -128.
        QTest::newRow("fine wheel down at the bottom") << "fine" << "" << -1 << 1 << 0;
        QTest::newRow("coarse wheel up") << "coarse" << "" << 1 << 8192 << 8320;
    }
    void pitchPairShowsWhatAReloadShows()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, notches);
        QFETCH(int, before);
        QFETCH(int, stored);
        const QString key = QStringLiteral("1|INST_PITCH_ENV_LEVEL|0");
        EditorTestHost host;
        auto *window = host.build<InstPitchEnvelopeEditorWidget>(PS::Inst);
        window->psData()->setData(key, QString::number(before));
        window->reload();
        PitchEnvelopeStepUnitWidget *unit = window->stepUnits().at(1);
        SimpleFader *fader = control == QLatin1String("coarse") ? unit->coarse() : unit->fine();
        if (!typed.isEmpty()) {
            // The text goes through the line edit, which takes shown values with their sign.
            // setValueFromString(), used in pitchWrite(), takes the raw value, where 129 means
            // fine +1.
            fader->lineEdit()->setText(typed);
            fader->setValueByLineEdit();
        }
        // The wheel events are sent straight to the fader and no real pointer enters it, so the
        // flag is set by hand.
        fader->pointerInside = true;
        // Counts towards notches from either side, one event at a time, so each notch starts from
        // what the one before left behind. With 0 notches nothing is sent.
        for (int n = 0; n != notches; n += notches > 0 ? 1 : -1) {
            // An angle delta of 120 is one notch of a common mouse wheel in Qt, positive for up.
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(fader, &wheel);
        }
        QCOMPARE(window->psData()->getData(key), QString::number(stored));

        // A newly built window has no edits behind it, so what it shows for the stored level comes
        // from the reload alone.
        auto *fresh = host.build<InstPitchEnvelopeEditorWidget>(PS::Inst);
        fresh->psData()->setData(key, QString::number(stored));
        fresh->reload();
        PitchEnvelopeStepUnitWidget *reloaded = fresh->stepUnits().at(1);
        const auto shown = [](PitchEnvelopeStepUnitWidget *u) {
            return QStringLiteral("%1/%2").arg(u->coarse()->lineEdit()->text(), u->fine()->lineEdit()->text());
        };
        // The texts and the raw values are compared separately, since a fader could hold the right
        // value while its line edit still shows the old text.
        QCOMPARE(shown(unit), shown(reloaded));
        QCOMPARE(unit->coarse()->m_value, reloaded->coarse()->m_value);
        QCOMPARE(unit->fine()->m_value, reloaded->fine()->m_value);
    }

    void pitchWindow()
    {
        EditorTestHost host;
        auto *window = host.build<SplitPitchEnvelopeEditorWidget>(PS::Split);
        QCOMPARE(window->windowTitle(), QStringLiteral("SplitPitchEnvelopeEditor"));
        QCOMPARE(window->stepUnits().size(), 3);
        QVERIFY(window->stepUnits().at(0)->rate()->isHidden());
        // Coarse and fine give the same key. That is why an edit of one has to be packed with the
        // other before it is stored.
        QCOMPARE(window->stepUnits().at(2)->coarse()->makePsDataKey(window->psData()),
                 QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0"));
        QCOMPARE(window->stepUnits().at(2)->fine()->makePsDataKey(window->psData()),
                 QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0"));
        QCOMPARE(window->stepUnits().at(2)->findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("Release"));

        auto *set = window->psData();
        set->setData(QStringLiteral("0|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("8192"));
        set->setData(QStringLiteral("0|SPLIT_PITCH_ENV_RATE|0"), QStringLiteral("512"));
        set->setData(QStringLiteral("1|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("12288"));
        set->setData(QStringLiteral("1|SPLIT_PITCH_ENV_RATE|0"), QStringLiteral("0"));
        set->setData(QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("8192"));
        set->setData(QStringLiteral("2|SPLIT_PITCH_ENV_RATE|0"), QStringLiteral("1023"));
        // Initial, Attack, the held point, Release.
        const QList<QPointF> points = window->graph()->points(QSizeF(300, 100));
        // Three steps give four points, because the sustained level is drawn as a stretch of its
        // own between attack and release.
        QCOMPARE(points.size(), 4);
        QCOMPARE(points.at(0).x(), 0.0);
        // Each of the three stretches has up to a third of the width of 300. Attack has rate 0,
        // the slowest, and takes its full 100. The rate 512 of the initial step moves nothing.
        QCOMPARE(points.at(1).x(), 100.0);
        QCOMPARE(points.at(2).x(), 200.0);
        // Release has the highest rate, 1023, so it takes no width and ends at the x where the
        // held stretch ended.
        QCOMPARE(points.at(3).x(), 200.0);
        // The held stretch is level, so both of its ends lie at the height of the attack level,
        // 12288.
        QCOMPARE(points.at(1).y(), points.at(2).y());
    }
};

KOV_FAMILY_TEST(TestEnvelopeWindows)
#include "tst_envelopewindows.moc"
