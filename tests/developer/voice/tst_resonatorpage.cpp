// The resonator page: plain edits write their own key; "Sync All" of the
// damper noise repeats an edit over its four blocks and of the damper
// resonance over the 88 keys (never the comb filter); a key selection
// rebinds exactly the ten resonance faders and writes back only the new
// key's values; undo restores only the block the edit was made on.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using namespace PS::Id::Resonator;

namespace {

// Keeps order and duplicates. resoSyncWritesEveryKey needs both, since the edited key is written
// twice there.
QStringList writtenKeys(const EditorTestHost &host)
{
    QStringList keys;
    for (const EditorTestHost::Write &w : host.writes())
        keys.append(w.key);
    return keys;
}

// The ten controls that follow the chosen key. The three DR_CF_ ones are among them although "Sync
// All" leaves them alone, so this is the list of what rebinds and not of what is synced. The order
// is not that of the writes.
const char *const kResoFaders[] = {
    "DR_HPFCutoff",    "DR_CF_Read",        "DR_CF_Write",       "DR_CF_Feedback",  "DR_DE_LevelOffset",
    "DR_DE_DecayRate", "DR_DE_ReleaseRate", "DR_RE_LevelOffset", "DR_RE_DecayRate", "DR_RE_ReleaseRate",
};

} // namespace

// Each test builds its own host and page, so the sync switches and the chosen key start afresh.
class TestResonatorPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainEditsWriteTheirOwnKey_data();
    void plainEditsWriteTheirOwnKey();
    void noiseSyncWritesTheFourBlocks();
    void resoSyncWritesEveryKey_data();
    void resoSyncWritesEveryKey();
    void keySelectionRebindsTheResonanceFaders();
    void undoRestoresTheEditedBlockOnly();
};

// Each row expects exactly one write. The path before the bar is the key index for a DR_ control,
// the digit at the end of the name for a DN_ control, and empty for a top setting.
void TestResonatorPage::plainEditsWriteTheirOwnKey_data()
{
    QTest::addColumn<bool>("noiseSync");
    QTest::addColumn<bool>("resoSync");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    // The list starts at A 0. Three semitones lead to C 1 and three octaves more to C 4, so the
    // index is 3 + 36 = 39.
    QTest::newRow("both off: comb filter at C 4") << false << false << "DR_CF_Write"
                                                  << "39|RESONATOR_DAMPERRESO_COMBFILTER_WRITE|0";
    QTest::newRow("both off: noise block") << false << false << "DN_HPFCutoff1"
                                           << "1|RESONATOR_DAMPERNOISE_HPF_CUTOFF|0";
    QTest::newRow("both off: top") << false << false << "ResoToneNum" << "|RESONATOR_RESO_TONE_NUMBER|0";
    // The name speaks of damper noise, but there is one value for the whole page and no block to
    // repeat it over.
    QTest::newRow("noise on: touch table stays top level") << true << false << "TouchTbl"
                                                           << "|RESONATOR_DAMPER_NOISE_TOUCH_TBL|0";
    QTest::newRow("noise on: key-scaling table") << true << false << "KeyscalingTbl"
                                                 << "|RESONATOR_DAMPER_NOISE_KEYSCALING_TBL|0";
    QTest::newRow("reso on: comb filter never synced") << false << true << "DR_CF_Feedback"
                                                       << "39|RESONATOR_DAMPERRESO_COMBFILTER_FEEDBACK|0";
    // The two switches are independent: with the resonance sync on, a noise fader still writes its
    // own block 3 alone.
    QTest::newRow("reso on: noise fader") << false << true << "DN_DE_LevelOffset3"
                                          << "3|RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET|0";
}

void TestResonatorPage::plainEditsWriteTheirOwnKey()
{
    QFETCH(bool, noiseSync);
    QFETCH(bool, resoSync);
    QFETCH(QString, control);
    QFETCH(QString, key);

    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<ResonatorEditorWidget>(PS::Resonator);
    QCOMPARE(page->partsList().size(), 33);
    QCOMPARE(page->category(), PS::Resonator);
    // Chosen for every row, although the path of the DN_ and top controls must not change with it.
    page->findChild<QComboBox *>(QStringLiteral("DR_AssignKeySelect"))->setCurrentIndex(39);
    page->findChild<QCheckBox *>(QStringLiteral("DamperNoiseSync"))->setChecked(noiseSync);
    page->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(resoSync);
    // Choosing a key writes back the ten resonance values, so this has to come after the choice or
    // the single write below could not be counted.
    host.clear();

    page->findParts(control)->setValueFromString(QStringLiteral("21"));
    QCOMPARE(writtenKeys(host), QStringList{key});
    QCOMPARE(host.writes().at(0).value, QStringLiteral("21"));
    QCOMPARE(host.messages().size(), 1);
}

void TestResonatorPage::noiseSyncWritesTheFourBlocks()
{
    EditorTestHost host;
    auto *page = host.build<ResonatorEditorWidget>(PS::Resonator);
    auto *sync = page->findChild<QCheckBox *>(QStringLiteral("DamperNoiseSync"));
    host.clear();
    sync->setChecked(true);
    QVERIFY(host.writes().isEmpty()); // switching on copies nothing

    // The edit is made on block 2, neither the first nor the last, so that blocks on both sides
    // have to be reached.
    page->findParts(QStringLiteral("DN_DE_DecayRate2"))->setValueFromString(QStringLiteral("500"));
    QStringList keys;
    for (int n = 0; n < 4; ++n)
        keys.append(QStringLiteral("%1|RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE|0").arg(n));
    // Each block is written once, from 0 to 3. The edited block has no extra write in front,
    // unlike in the resonance sync.
    QCOMPARE(writtenKeys(host), keys);
    for (int n = 0; n < 4; ++n) {
        // The faders of the other three blocks have to follow on screen as well, or they would
        // show values the set no longer holds.
        QCOMPARE(page->findParts(QStringLiteral("DN_DE_DecayRate%1").arg(n))->getWidgetValueAsString(),
                 QStringLiteral("500"));
    }
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 4);
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(messages.at(n).block, QVector<unsigned short>{static_cast<unsigned short>(n)});
        QCOMPARE(messages.at(n).value(), 500u);
    }
    // The other parameters of the blocks are not touched.
    QCOMPARE(page->psData()->getData(QStringLiteral("0|RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE|0")),
             QStringLiteral("4096"));
}

void TestResonatorPage::resoSyncWritesEveryKey_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("resonator decay") << "DR_RE_DecayRate" << "RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE";
    QTest::newRow("HPF cutoff") << "DR_HPFCutoff" << "RESONATOR_DAMPERRESO_HPF_CUTOFF";
}

void TestResonatorPage::resoSyncWritesEveryKey()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    EditorTestHost host;
    auto *page = host.build<ResonatorEditorWidget>(PS::Resonator);
    // Both steps come before the clear, since the choice of a key writes values back.
    page->findChild<QComboBox *>(QStringLiteral("DR_AssignKeySelect"))->setCurrentIndex(39);
    page->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(true);
    host.clear();

    EditorPartsMixin *fader = page->findParts(control);
    fader->setValueFromString(QStringLiteral("700"));
    // The edited key comes first, from the edit itself, and the sync then goes through all keys
    // from 0 to 87, key 39 among them. That makes 1 + 88 = 89 writes, with key 39 written twice.
    QStringList keys{QStringLiteral("39|%1|0").arg(name)};
    for (int k = 0; k < 88; ++k)
        keys.append(QStringLiteral("%1|%2|0").arg(k).arg(name));
    QCOMPARE(writtenKeys(host), keys);
    QCOMPARE(host.messages().size(), 89);
    // The sync writes to other keys but must hand the fader back bound to key 39, or the next edit
    // would go to the wrong key.
    QCOMPARE(fader->getPsBlock(), QVector<unsigned short>{39});

    // Switched off, an edit reaches key 39 alone.
    page->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(false);
    host.clear();
    fader->setValueFromString(QStringLiteral("701"));
    QCOMPARE(writtenKeys(host), QStringList{QStringLiteral("39|%1|0").arg(name)});
    // Key 38 keeps the 700 from the synced edit, while key 39 has moved on to 701.
    QCOMPARE(page->psData()->getData(QStringLiteral("38|%1|0").arg(name)), QStringLiteral("700"));
}

void TestResonatorPage::keySelectionRebindsTheResonanceFaders()
{
    EditorTestHost host;
    auto *page = host.build<ResonatorEditorWidget>(PS::Resonator);
    auto *keys = page->findChild<QComboBox *>(QStringLiteral("DR_AssignKeySelect"));
    // The index is not the MIDI key number: 0 is A 0, the lowest key, and 87 is C 8.
    QCOMPARE(keys->count(), 88);
    QCOMPARE(keys->currentIndex(), 0);
    QCOMPARE(keys->itemText(0), QStringLiteral("A  0"));
    QCOMPARE(keys->itemText(87), QStringLiteral("C  8"));
    // The faders have to match the list from the start, before any key is chosen.
    for (const char *name : kResoFaders)
        QCOMPARE(page->findParts(QLatin1String(name))->getPsBlock(), QVector<unsigned short>{0});

    // Stored for a key that is not on view, to tell loading from overwriting: the old key's value
    // written to key 87 would wipe out the 1234.
    page->psData()->setData(QStringLiteral("87|RESONATOR_DAMPERRESO_COMBFILTER_READ|0"), QStringLiteral("1234"));
    // Switched on so that the write-back meets an active sync. Were it taken for an edit, it would
    // run over all 88 keys.
    page->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(true);
    host.clear();
    keys->setCurrentIndex(87);

    // Every resonance fader now shows key 87 and wrote it back once; the
    // sync switch spread none of it.
    for (const char *name : kResoFaders)
        QCOMPARE(page->findParts(QLatin1String(name))->getPsBlock(), QVector<unsigned short>{87});
    QCOMPARE(page->findParts(QStringLiteral("DR_CF_Read"))->getWidgetValueAsString(), QStringLiteral("1234"));
    const QStringList written = writtenKeys(host);
    // One write for each of the ten faders; the path check below shows that none went to key 0,
    // which was on view before.
    QCOMPARE(written.size(), 10);
    for (const QString &key : written)
        QVERIFY2(key.startsWith(QLatin1String("87|RESONATOR_DAMPERRESO_")), qPrintable(key));
    // The writes do not follow kResoFaders: the comb filter feedback is fourth there and second
    // here.
    QCOMPARE(written.first(), QStringLiteral("87|RESONATOR_DAMPERRESO_HPF_CUTOFF|0"));
    QCOMPARE(written.at(1), QStringLiteral("87|RESONATOR_DAMPERRESO_COMBFILTER_FEEDBACK|0"));
    // The damper-noise faders and the top settings keep their bindings.
    QCOMPARE(page->findParts(QStringLiteral("DN_HPFCutoff3"))->getPsBlock(), QVector<unsigned short>{3});
    // An empty path marks a top setting, which no choice of key may bind to a key.
    QVERIFY(page->findParts(QStringLiteral("Volume"))->getPsBlock().isEmpty());
}

void TestResonatorPage::undoRestoresTheEditedBlockOnly()
{
    EditorTestHost host;
    auto *page = host.build<ResonatorEditorWidget>(PS::Resonator);
    auto *keys = page->findChild<QComboBox *>(QStringLiteral("DR_AssignKeySelect"));
    keys->setCurrentIndex(39);
    page->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(true);
    // With the sync on, this one edit writes 89 values, and they have to come back as one step.
    page->findParts(QStringLiteral("DR_DE_DecayRate"))->setValueFromString(QStringLiteral("800"));

    // After a move to another key, undo writes back every key the edit
    // wrote, the block it was made on first, and the fader stays on the key
    // shown now.
    keys->setCurrentIndex(10);
    host.clear();
    // The move to key 10 wrote ten values back but left no undo step, so the step taken back here
    // is the synced edit.
    page->undoCurrentData();
    const QStringList written = writtenKeys(host);
    // 88 writes and not 89: key 39, written twice by the edit, is restored once and comes first,
    // followed by the other 87 keys.
    QCOMPARE(written.size(), 88);
    QCOMPARE(written.first(), QStringLiteral("39|RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE|0"));
    for (const EditorTestHost::Write &w : host.writes())
        QCOMPARE(w.value, QStringLiteral("4096"));
    // The key on view now was never edited by hand, but the sync had changed it to 800, so it has
    // to be restored too.
    QCOMPARE(page->psData()->getData(QStringLiteral("10|RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE|0")),
             QStringLiteral("4096"));
    QCOMPARE(page->findParts(QStringLiteral("DR_DE_DecayRate"))->getPsBlock(), QVector<unsigned short>{10});
    // The fader shows the restored value without a new choice of key, though the edit was made
    // while it was bound to key 39.
    QCOMPARE(page->findParts(QStringLiteral("DR_DE_DecayRate"))->getWidgetValueAsString(), QStringLiteral("4096"));
}

// The include below supplies the meta object of the Q_OBJECT class defined in this .cpp.
KOV_FAMILY_TEST(TestResonatorPage)
#include "tst_resonatorpage.moc"
