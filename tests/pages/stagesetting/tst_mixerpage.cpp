// The " Mixer " tab: the 16 part units with what they store, show and send,
// what a part's tone change reads back, the take-over of other tabs'
// changes, the synchronizer's vetoes and the relays the frame connects.
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartsSynchronizer.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using kov::ped::gui::EditDataSelector;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::MixerEditorWidget;
using kov::ted::gui::MixerPartUnitWidget;
using kov::test::EditorTestHost;
using kov::test::child;
using kov::test::key;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The mixer tab's page on its own set, with the lists the stage-setting tab
// registers first, and its set's changes offered back to it as the frame
// offers every change to every tab.
class MixerFixture : public kov::test::StageKeyboard
{
public:
    // The list items are registered before the page is built, and the log is cleared last, so that
    // tests looking at the whole message list, such as links(), do not meet the traffic of the
    // build.
    explicit MixerFixture(const EditorTestHost::Options &options = {})
        : StageKeyboard(options)
    {
        kov::ted::gui::PatchEditorWidgetForPublish lists;
        lists.reloadListItems_Substance();
        page = host->build<MixerEditorWidget>(PS::Patch);
        page->setPsData(page->psData());
        // The page is the context object of this connection, so it ends with the page, and
        // disconnecting the page from the set, as relaysStoreOnly() does, removes it as well.
        QObject::connect(page->psData(), qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed),
                         page, [this](PsDataContainer *set, const QString &changed) {
                             // What comes back here is the echo of a change already made in this
                             // set. The undo buffers are locked meanwhile so that it does not
                             // become a step of its own; undoRestoresToneAndReadBackValues()
                             // counts one step per edit. The unlock has to run whether the link is
                             // taken or not.
                             kov::ted::gui::UndoBuffer::lockGlobal();
                             if (page->isLinkRequired(changed))
                                 page->executePsDataSettingByLink(set, changed);
                             kov::ted::gui::UndoBuffer::unlockGlobal();
                         });
        host->clear();
    }

    // part counts from 0, while the titles count from 1: unit(3) is "Part 4".
    MixerPartUnitWidget *unit(int part) const { return page->partUnits().at(part); }
    EditorPartsMixin *control(int part, const char *name) const { return unit(part)->findParts(QLatin1String(name)); }
    PsDataContainer *set() const { return page->psData(); }
    // The reads of the keyboard's bulk-session switch after log entry `from`.
    int bulkChecks(int from)
    {
        int n = 0;
        for (const QByteArray &m : kov::test::toKeyboard(*host, from)) {
            // A SysEx message starts with 0xF0, and the sixth byte holds the action code looked
            // for; the length is checked first because shorter messages have no such byte. The
            // bytes go through quint8 since QByteArray holds char, where 0xF0 may be negative and
            // would not compare equal.
            if (m.size() > 5 && quint8(m.at(0)) == 0xF0 && quint8(m.at(5)) == kov::test::KeyboardEmulator::kActionIpr) {
                const auto d = EditorTestHost::decode(m);
                n += d.category == int(PS::System) && d.id == int(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE);
            }
        }
        return n;
    }
    void activate(std::initializer_list<int> parts)
    {
        for (int p : parts)
            page->synchronizer()->setActive(MixerPartUnitWidget::getSyncId(p), true);
    }

    MixerEditorWidget *page = nullptr;
};

} // namespace

// Parts count from 0 in the data and from 1 in the row names. Traffic entries read as S for a
// value sent or R for one read, then the parameter number, the part in brackets and the value:
// S226[4]=450 sends 450 as the fine tune of part 5. RT entries are reads of tone data, with the
// part after the @.
class TestMixerPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partUnits();
    void uselessKeysArePartKeysComplement();
    void wholeStageSettingLeavesThePartKeys();
    void partControls_data();
    void partControls();
    void bendRangeMirrorsTheZone_data();
    void bendRangeMirrorsTheZone();
    void toneChangeReadsBack_data();
    void toneChangeReadsBack();
    void silentKeyboardDuringToneChange();
    void wholeImageIsNotReadBack();
    void undoRestoresToneAndReadBackValues();
    void bulkCheckOnlyForZoneParts_data();
    void bulkCheckOnlyForZoneParts();
    void links_data();
    void links();
    void renamedToneKeepsItsAmpersand();
    void vetoes_data();
    void vetoes();
    void relays();
    void relaysStoreOnly_data();
    void relaysStoreOnly();
};

void TestMixerPage::partUnits()
{
    // Set before the page is built, so a warning during construction fails the test too. The
    // pattern matches a message of one character or more.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    MixerFixture f;
    QCOMPARE(f.page->partUnits().size(), 16);
    QCOMPARE(child<QGroupBox>(*f.unit(3), "partGroupBox")->title(), QStringLiteral("Part 4"));
    QCOMPARE(f.control(3, "volume")->makePsDataKey(f.set()), key(3, "PATCH_PART_VOLUME"));
    // Uses isHidden() and not isVisible(), because the page is not shown here and its children
    // would count as invisible either way.
    QVERIFY(!child<QWidget>(*f.unit(3), "resonanceGroupBox")->isHidden());
    QVERIFY(child<QWidget>(*f.unit(9), "resonanceGroupBox")->isHidden());
    QCOMPARE(f.unit(0)->partsList().size(), 12);
    // Part 1 at the left, no gaps.
    QLayout *row = f.unit(0)->parentWidget()->layout();
    QCOMPARE(row->spacing(), 0);
    QCOMPARE(row->contentsMargins(), QMargins());
    for (int p = 0; p < 16; ++p)
        QCOMPARE(row->indexOf(f.unit(p)), p);
    // The master column is built and reloaded with the page, not shown.
    QVERIFY(f.page->masterUnit());
    QVERIFY(f.page->masterUnit()->isHidden());
    QCOMPARE(f.page->masterUnit()->psData(), f.set());
    // A part whose tone number never changed names its tone's area.
    QCOMPARE(f.unit(0)->toneButtonText(), QStringLiteral("PNO:P:00\n"));
    QCOMPARE(f.unit(15)->toneButtonText(), QStringLiteral("PNO:P:00\n"));

    // Part 10 has its resonance group hidden, and the question whether its return level can be
    // edited has to be settled without asking the keyboard: the log must not grow.
    const int start = f.logSize();
    QVERIFY(!f.unit(9)->isResonanceReturnEditable());
    QCOMPARE(f.trafficFrom(start), QStringList{});
}

void TestMixerPage::uselessKeysArePartKeysComplement()
{
    MixerEditorWidget first;
    MixerEditorWidget second;
    // A key holds the part or zone, the name and a closing number, parted by bars; settings of the
    // whole stage have nothing before the first bar. The set lists what the page leaves alone, so
    // the keys the page works with must be missing from it.
    const QSet<QString> useless = first.uselessKeys();
    // The parts' 288 keys and the four zones' two bend limits are the page's.
    QCOMPARE(useless.size(), 8319);
    QCOMPARE(second.uselessKeys(), useless);
    QVERIFY(useless.contains(QStringLiteral("|PATCH_MASTER_VOLUME|0")));
    QVERIFY(useless.contains(QStringLiteral("|PATCH_ETC_NAME|0")));
    QVERIFY(useless.contains(QStringLiteral("0|PATCH_ETC_ZONE_ZONE_ENABLE|0")));
    QVERIFY(!useless.contains(QStringLiteral("0|PATCH_ETC_ZONE_BENDRANGE_LOW|0")));
    QVERIFY(!useless.contains(QStringLiteral("3|PATCH_ETC_ZONE_BENDRANGE_HI|0")));
    QVERIFY(!useless.contains(QStringLiteral("0|PATCH_PART_VOLUME|0")));
    QVERIFY(!useless.contains(QStringLiteral("15|PATCH_PART_RESONANCE_ENABLE|0")));
}

void TestMixerPage::wholeStageSettingLeavesThePartKeys()
{
    MixerFixture f;
    PsDataContainer full(PS::Patch);
    full.unlock();
    // The counter is lowered for the direct write and raised again right after. The two lines
    // belong together, as an unpaired one would leave the set's counter off by one.
    --full.m_sendCounter;
    full.setData(QStringLiteral("77"), Id::PATCH_PART_VOLUME, QVector<unsigned short>{5}, 0, false);
    ++full.m_sendCounter;
    const QByteArray image = kov::ted::data::PsAllParameterHandler::psDataToBinary(&full);
    kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(f.set(), image);
    // 16 parts with 18 values each give 288, and four zones with two bend limits each give 8,
    // together 296. The rest of the image must have been dropped on the way in.
    QCOMPARE(f.set()->dataCount(), 296);
    for (auto it = f.set()->dumpedData().cbegin(); it != f.set()->dumpedData().cend(); ++it)
        QVERIFY2(it.key().contains(QLatin1String("|PATCH_PART_"))
                     || it.key().contains(QLatin1String("|PATCH_ETC_ZONE_BENDRANGE_")),
                 qPrintable(it.key()));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_VOLUME")), QStringLiteral("77"));
}

void TestMixerPage::partControls_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("traffic");

    // Fine tune is where stored and shown values differ: cents are kept around a centre of 512, so
    // -12 is stored as 450 and 99 as 1018. The other controls in this table store the number they
    // show.
    QTest::newRow("fine tune -12") << 4 << "fineTune" << "" << "-12" << "450" << "-12" << QStringList{"S226[4]=450"};
    QTest::newRow("fine tune +99") << 0 << "fineTune" << "" << "99" << "1018" << "99" << QStringList{"S226[0]=1018"};
    // Goes to 5 first, so that setting 0 is a real change and has something to send.
    QTest::newRow("fine tune back to 0") << 0 << "fineTune" << "5" << "0" << "512" << "0" << QStringList{"S226[0]=512"};
    QTest::newRow("part off") << 12 << "partOnOff" << "" << "0" << "0" << "0" << QStringList{"S224[12]=0"};
    QTest::newRow("pan") << 15 << "pan" << "" << "0" << "0" << "0" << QStringList{"S233[15]=0"};
    QTest::newRow("delay send") << 7 << "delaySend" << "" << "33" << "33" << "33" << QStringList{"S236[7]=33"};
    QTest::newRow("coarse tune") << 1 << "coarseTune" << "" << "88" << "88" << "88" << QStringList{"S227[1]=88"};
}

void TestMixerPage::partControls()
{
    QFETCH(int, part);
    QFETCH(QString, control);
    QFETCH(QString, prepare);
    QFETCH(QString, input);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, traffic);

    MixerFixture f;
    EditorPartsMixin *c = f.unit(part)->findParts(control);
    QVERIFY(c);
    if (!prepare.isEmpty())
        c->setValueFromString(prepare);
    const int start = f.logSize();
    c->setValueFromString(input);
    QCOMPARE(f.set()->getData(c->makePsDataKey(f.set())), stored);
    QCOMPARE(c->getWidgetValueAsString(), shown);
    QCOMPARE(f.trafficFrom(start), traffic);
    // Shown again from the set, the same.
    f.page->reload();
    QCOMPARE(c->getWidgetValueAsString(), shown);
}

void TestMixerPage::bendRangeMirrorsTheZone_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("part 2") << 1 << true;
    QTest::newRow("part 4") << 3 << true;
    // Parts past the zones have no zone bend limits in the set.
    QTest::newRow("part 9") << 8 << false;
}

void TestMixerPage::bendRangeMirrorsTheZone()
{
    QFETCH(int, part);
    QFETCH(bool, mirrored);
    MixerFixture f;
    const int start = f.logSize();
    // One edit stores up to three values but sends one: a part with a zone of the same number
    // copies its bend range into both limits of that zone, and the copies stay in the set. For
    // part 9 the two zone keys built below do not exist and must not be created by the edit.
    f.control(part, "bendRange")->setValueFromString(QStringLiteral("12"));
    QCOMPARE(f.trafficFrom(start), QStringList{QStringLiteral("S237[%1]=12").arg(part)});
    QCOMPARE(f.set()->getData(key(part, "PATCH_PART_BEND_RANGE")), QStringLiteral("12"));
    const QString high = key(part, "PATCH_ETC_ZONE_BENDRANGE_HI");
    const QString low = key(part, "PATCH_ETC_ZONE_BENDRANGE_LOW");
    QCOMPARE(f.set()->existData(high), mirrored);
    QCOMPARE(f.set()->existData(low), mirrored);
    if (mirrored) {
        QCOMPARE(f.set()->getData(high), QStringLiteral("12"));
        QCOMPARE(f.set()->getData(low), QStringLiteral("12"));
    }
}

void TestMixerPage::toneChangeReadsBack_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QStringList>("reads");

    // The return level (230) is read from the part in both rows. Part 6 goes on with the sends,
    // where 236 is the delay send seen in partControls(); part 2, which has a zone, reads
    // resonance values from its tone instead.
    QTest::newRow("part 6: level and sends") << 5 << QStringList{"R230[5]", "R234[5]", "R236[5]", "R235[5]"};
    QTest::newRow("part 2: level and resonance")
        << 1 << QStringList{"RT0@1", "R230[1]", "RT89@1", "RT88@1"};
}

void TestMixerPage::toneChangeReadsBack()
{
    QFETCH(int, part);
    QFETCH(QStringList, reads);

    MixerFixture f;
    const auto block = QVector<unsigned short>{static_cast<unsigned short>(part)};
    // The set holds the level the keyboard held; the tone it loads starts
    // the level again at 64, which the page reads back.
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_RESONANCE_RETURN_LEVEL), block, 0, 90);
    // The set gets the same 90 that the keyboard held, so the 64 expected at the end has to come
    // from the read after the tone change.
    --f.set()->m_sendCounter;
    f.set()->setData(key(part, "PATCH_PART_RESONANCE_RETURN_LEVEL"), QStringLiteral("90"));
    ++f.set()->m_sendCounter;
    // Three different values, none equal to what the set starts with (0, 0 and 40), so that a
    // swapped or skipped send shows up.
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_CHO_SEND), block, 0, 11);
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_DEL_SEND), block, 0, 22);
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_REV_SEND), block, 0, 33);
    const int start = f.logSize();

    f.control(part, "tone")->setValueFromString(QStringLiteral("5"));

    QStringList traffic = f.trafficFrom(start);
    // The tone number has to go out before the reads, since the keyboard sets the values to be
    // read when it loads the tone.
    QCOMPARE(traffic.takeFirst(), QStringLiteral("S225[%1]=5").arg(part));
    // The tone button's name read comes with the index change.
    traffic.removeAll(QStringLiteral("RT0@%1").arg(part));
    reads.removeAll(QStringLiteral("RT0@%1").arg(part));
    // Resonance reads of the set's own change signal may come before the
    // take-over's; only the take-over's order is looked at.
    QStringList takeOver = traffic;
    // If the first expected read is missing, the list runs empty and the comparison after the loop
    // fails, so skipping ahead cannot hide a missing read.
    while (!takeOver.isEmpty() && takeOver.first() != reads.first())
        takeOver.removeFirst();
    QCOMPARE(takeOver.mid(0, reads.size()), reads);
    // With the tone number taken off the front, nothing sent may be left: values that were read
    // must not go back to the keyboard.
    QVERIFY(traffic.filter(QRegularExpression(QStringLiteral("^S"))).isEmpty());
    QCOMPARE(f.set()->getData(key(part, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    if (part >= 4) {
        QCOMPARE(f.set()->getData(key(part, "PATCH_PART_CHO_SEND")), QStringLiteral("11"));
        QCOMPARE(f.set()->getData(key(part, "PATCH_PART_DEL_SEND")), QStringLiteral("22"));
        QCOMPARE(f.set()->getData(key(part, "PATCH_PART_REV_SEND")), QStringLiteral("33"));
    } else {
        // 40 is the value from before the change: for a part with a zone the reverb send is not
        // taken over, although the keyboard holds 33.
        QCOMPARE(f.set()->getData(key(part, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
    }
}

void TestMixerPage::silentKeyboardDuringToneChange()
{
    MixerFixture f(EditorTestHost::silentKeyboard());
    // 50 differs from the starting 0, so a send that was reset after the failed read would show.
    f.control(6, "chorusSend")->setValueFromString(QStringLiteral("50"));
    f.host->emulator().setAnswers(0, false);
    f.host->clear();
    f.control(6, "tone")->setValueFromString(QStringLiteral("7"));
    // One message for the return level that got no answer; the sends are not
    // asked for, and keep their values.
    QCOMPARE(f.communicationErrors(), 1);
    QCOMPARE(f.set()->getData(key(6, "PATCH_PART_CHO_SEND")), QStringLiteral("50"));
    // The signal block is lifted: the next edit reaches the other tabs.
    QSignalSpy changed(f.set(), qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed));
    // The tone change has to lift its block on the failure path too; a block left on would give a
    // count of 0 here.
    f.control(6, "pan")->setValueFromString(QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
}

void TestMixerPage::wholeImageIsNotReadBack()
{
    MixerFixture f;
    // The stage-setting tab's set, its changes offered to the mixer.
    PsDataContainer *stage = f.host->createSet(PS::Patch);
    stage->unlock();
    // Unlike the fixture's own connection, this one skips isLinkRequired() and hands each change
    // straight over, so the page itself has to tell a loaded image from a tone chosen by hand.
    QObject::connect(stage, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed), f.page,
                     [&f](PsDataContainer *set, const QString &changed) { f.page->executePsDataSettingByLink(set, changed); });
    PsDataContainer loaded(PS::Patch);
    loaded.unlock();
    --loaded.m_sendCounter;
    loaded.setData(QStringLiteral("9"), Id::PATCH_PART_TONE_NUM, QVector<unsigned short>{5}, 0, false);
    loaded.setData(QStringLiteral("33"), Id::PATCH_PART_RESONANCE_RETURN_LEVEL, QVector<unsigned short>{5}, 0, false);
    ++loaded.m_sendCounter;
    // The keyboard holds 99 while the mixer's set holds 0, so the 0 checked below shows that no
    // read filled it in.
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_CHO_SEND), QVector<unsigned short>{5}, 0, 99);
    const int start = f.logSize();

    kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(stage, kov::ted::data::PsAllParameterHandler::psDataToBinary(&loaded));

    // The image's tone is taken over; what the keyboard holds for the tone
    // it still plays is not read into the mixer.
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_TONE_NUM")), QStringLiteral("9"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("33"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_CHO_SEND")), QStringLiteral("0"));
    QCOMPARE(f.trafficFrom(start).filter(QRegularExpression(QStringLiteral("^R23[0-6]"))), QStringList{});
}

void TestMixerPage::undoRestoresToneAndReadBackValues()
{
    MixerFixture f;
    const auto block = QVector<unsigned short>{5};
    // The keyboard's values differ from the ones the set starts with (64, 0, 0 and 40), so after
    // the undo each of the four shows whether it was put back.
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_RESONANCE_RETURN_LEVEL), block, 0, 90);
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_CHO_SEND), block, 0, 11);
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_DEL_SEND), block, 0, 22);
    f.host->setKeyboardValue(PS::Patch, PS::Work, 0, int(Id::PATCH_PART_REV_SEND), block, 0, 33);
    kov::ted::gui::UndoBuffer *undo = f.page->getCurrentUndoBuffer();
    const int before = undo->count();
    f.control(5, "tone")->setValueFromString(QStringLiteral("9"));
    // The tone number and the values read back after it form a single step. Recorded apart, one
    // undo would leave some of them behind.
    QCOMPARE(undo->count(), before + 1);

    f.page->undoCurrentData();
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_TONE_NUM")), QStringLiteral("0"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_CHO_SEND")), QStringLiteral("0"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_DEL_SEND")), QStringLiteral("0"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_REV_SEND")), QStringLiteral("40"));
    QCOMPARE(f.set()->getData(key(5, "PATCH_PART_RESONANCE_RETURN_LEVEL")), QStringLiteral("64"));
    QCOMPARE(f.control(5, "reverbSend")->getWidgetValueAsString(), QStringLiteral("40"));
}

void TestMixerPage::bulkCheckOnlyForZoneParts_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QList<int>>("synced");
    QTest::addColumn<int>("checks");
    QTest::addColumn<int>("notices");
    QTest::addColumn<bool>("fromButton");

    // A check is due when the edit can reach one of parts 1 to 4, directly or through syncing:
    // part 9 synced with part 10 stays outside them, part 9 synced with part 1 does not. Notices
    // go with the checks, one for one.
    QTest::newRow("part 2") << 1 << QList<int>{} << 1 << 1 << false;
    QTest::newRow("part 9 alone") << 8 << QList<int>{} << 0 << 0 << false;
    QTest::newRow("part 9 synced with part 10") << 8 << QList<int>{8, 9} << 0 << 0 << false;
    QTest::newRow("part 9 synced with part 1") << 8 << QList<int>{8, 0} << 1 << 1 << false;
    QTest::newRow("part 1 not synced, part 9 synced") << 8 << QList<int>{0} << 0 << 0 << false;
    // The tone button's dialog asks the keyboard once, as a choice does.
    QTest::newRow("part 2, tone button") << 1 << QList<int>{} << 1 << 1 << true;
    QTest::newRow("part 9 alone, tone button") << 8 << QList<int>{} << 0 << 0 << true;
    QTest::newRow("part 9 synced with part 1, tone button") << 8 << QList<int>{8, 0} << 1 << 1 << true;
}

void TestMixerPage::bulkCheckOnlyForZoneParts()
{
    QFETCH(int, part);
    QFETCH(QList<int>, synced);
    QFETCH(int, checks);
    QFETCH(int, notices);
    QFETCH(bool, fromButton);

    MixerFixture f;
    for (int p : synced)
        f.page->synchronizer()->setActive(MixerPartUnitWidget::getSyncId(p), true);
    int shown = 0;
    // The factory counts the notices asked for and returns an empty pointer in place of a notice.
    kov::ted::gui::WaitingNotice::setFactory([&] {
        ++shown;
        return std::shared_ptr<void>();
    });
    f.chooseUserRow(5);
    const int start = f.logSize();
    if (fromButton)
        f.unit(part)->findChild<QToolButton *>(QStringLiteral("toneSelect"))->click();
    else
        f.unit(part)->selectTone(PS::User, PS::Melody, 5);
    // The factory holds a reference to the local counter, so it has to be replaced before the
    // function ends. This comes ahead of the checks because a failing QCOMPARE returns at once.
    kov::ted::gui::WaitingNotice::setFactory({});
    QCOMPARE(f.bulkChecks(start), checks);
    QCOMPARE(shown, notices);
    QCOMPARE(f.set()->getData(key(part, "PATCH_PART_TONE_NUM")), QStringLiteral("375"));
}

void TestMixerPage::links_data()
{
    kov::test::LinkCase::addColumns("part");

    const int tone = int(PS::Tone);
    const int patch = int(PS::Patch);
    // A row names the offering set (category and zone), the parameter with its part and the value
    // offered, then the key and value expected in the mixer, and last the control to compare with
    // its unit.
    QTest::newRow("stage pan of part 2") << patch << 0 << int(Id::PATCH_PART_PAN) << 1 << "5" << key(1, "PATCH_PART_PAN")
                                         << "5" << "pan" << 1;
    QTest::newRow("stage bend range of part 1") << patch << 0 << int(Id::PATCH_PART_BEND_RANGE) << 0 << "7"
                                                << key(0, "PATCH_PART_BEND_RANGE") << "7" << "bendRange" << 0;
    // The offered 1 is not taken and the stored value stays 0. Pan serves here as a control whose
    // display must still match its own stored value.
    QTest::newRow("stage DSP bypass: ignored") << patch << 0 << int(Id::PATCH_PART_DSP_BYPASS) << 1 << "1"
                                               << key(1, "PATCH_PART_DSP_BYPASS") << "0" << "pan" << 1;
    // The offered 9 is refused and the starting 40 stays, whereas the next row shows the same kind
    // of send being taken when a tone set offers it.
    QTest::newRow("stage reverb send: not taken") << patch << 0 << int(Id::PATCH_PART_REV_SEND) << 1 << "9"
                                                  << key(1, "PATCH_PART_REV_SEND") << "40" << "reverbSend" << 1;
    // A tone set's parameter names no part, hence the -1: the zone of the set, 2, picks the part.
    QTest::newRow("tone set of zone 3 reverb send") << tone << 2 << int(PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND)
                                                    << -1 << "70" << key(2, "PATCH_PART_REV_SEND") << "70"
                                                    << "reverbSend" << 2;
    QTest::newRow("tone set of zone 3, delay send") << tone << 2 << int(PS::Id::Tone::TONE_TONE_SYS_FX_SEND_DEL_SEND)
                                                    << -1 << "8" << key(2, "PATCH_PART_DEL_SEND") << "8"
                                                    << "delaySend" << 2;
}

void TestMixerPage::links()
{
    const auto link = kov::test::LinkCase::fetch("part");

    MixerFixture f;
    f.offerFromOtherSet(f.page, link);

    QCOMPARE(f.set()->getData(link.key), link.stored);
    EditorPartsMixin *c = f.unit(link.unit)->findParts(link.control);
    QCOMPARE(c->getWidgetValueAsString(), f.set()->getData(c->makePsDataKey(f.set())));
    for (int p = 0; p < 16; ++p) {
        if (p != link.unit)
            QCOMPARE(f.set()->getData(f.control(p, "pan")->makePsDataKey(f.set())), QStringLiteral("64"));
    }
    // A change taken over from another set is stored and shown but must not cause traffic to the
    // keyboard.
    QCOMPARE(f.host->messages().size(), 0);
}

void TestMixerPage::renamedToneKeepsItsAmpersand()
{
    MixerFixture f;
    f.control(3, "tone")->setValueFromString(QStringLiteral("2"));
    // The first line of the button text belongs to the tone number and must survive the renaming.
    // The second line is the name, with its trailing blanks cut and the ampersand doubled, because
    // Qt reads a single one in a button text as a shortcut mark.
    const QString label = f.unit(3)->toneButtonText().section(QLatin1Char('\n'), 0, 0);
    f.offerToneName(f.page, 3, QStringLiteral("Rock&Roll   "), 0);
    QCOMPARE(f.unit(3)->toneButtonText(), label + QStringLiteral("\nRock&&Roll"));
}

void TestMixerPage::vetoes_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("reached"); // of all 16 parts synced
    // The control's value in the first parts before; in relative mode each
    // reached part moves by the source's step from its own.
    QTest::addColumn<QList<int>>("holds");
    QTest::addColumn<bool>("relative");

    QList<int> all;
    for (int p = 0; p < 16; ++p)
        all << p;
    auto without = [&all](QList<int> gone) {
        QList<int> rest;
        for (int p : all) {
            if (!gone.contains(p))
                rest << p;
        }
        return rest;
    };
    const QList<int> asTheyAre;
    QTest::newRow("resonance switch: parts 1 to 4")
        << 0 << "resonanceSend" << "0" << QList<int>{0, 1, 2, 3} << asTheyAre << false;
    // Tone 300 is a drum set and 320 a layer tone, and the kind limits the parts it may spread to:
    // the drum set reaches part 1 and parts 5 to 16, the layer tone parts 1 and 2.
    QTest::newRow("drum: not parts 2 to 4") << 4 << "tone" << "300" << without({1, 2, 3}) << asTheyAre << false;
    QTest::newRow("layer tone: parts 1 and 2") << 1 << "tone" << "320" << QList<int>{0, 1} << asTheyAre << false;
    QTest::newRow("melody: every part") << 9 << "tone" << "12" << all << asTheyAre << false;
    QTest::newRow("volume: every part") << 2 << "volume" << "33" << all << asTheyAre << false;
    // A step moves each part within its own tone's kind: the veto judges
    // the tone the part would take, not the source's.
    QTest::newRow("tone step onto a drum set, each part to its own next tone")
        << 0 << "tone" << "302" << all << QList<int>{301, 321, 7, 8, 40} << true;
    // The step is 6 - 5 = 1. Part 2 goes from 10 to 11. Parts 3 to 5 would get 301, 321 and 321,
    // which do not play there, and keep their tones; part 6 may take drum set 301. The parts
    // without a listed value move by the same step from their starting tone.
    QTest::newRow("tone step from a melody tone, drum sets and layer tones moved only where they play")
        << 0 << "tone" << "6" << without({2, 3, 4}) << QList<int>{5, 10, 300, 320, 320, 300} << true;
}

void TestMixerPage::vetoes()
{
    QFETCH(int, from);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QList<int>, reached);
    QFETCH(QList<int>, holds);
    QFETCH(bool, relative);

    MixerFixture f;
    // The values are set before the parts are made active, as such an edit would spread to the
    // synced parts afterwards.
    for (int p = 0; p < holds.size(); ++p)
        f.unit(p)->findParts(control)->setValueFromString(QString::number(holds.at(p)));
    QVERIFY(qobject_cast<kov::ted::gui::MixerPartsSynchronizer *>(f.page->synchronizer()));
    for (int p = 0; p < 16; ++p)
        f.page->synchronizer()->setActive(MixerPartUnitWidget::getSyncId(p), true);
    if (relative)
        f.page->synchronizer()->setModeValue(kov::ted::gui::PartsSynchronizer::Relative);
    EditorPartsMixin *source = f.unit(from)->findParts(control);
    QList<QString> before;
    for (int p = 0; p < 16; ++p)
        before << f.unit(p)->findParts(control)->getWidgetValueAsString();
    source->setValueFromString(value);
    for (int p = 0; p < 16; ++p) {
        EditorPartsMixin *c = f.unit(p)->findParts(control);
        // A relative move adds the source's step to the part's own value: with the source going
        // from 301 to 302, part 2 goes from 321 to 321 + 302 - 301 = 322. A part that is not
        // reached must keep exactly what it had.
        const QString moved = relative ? QString::number(before.at(p).toInt() + value.toInt() - before.at(from).toInt())
                                       : value;
        QCOMPARE(f.set()->getData(c->makePsDataKey(f.set())), reached.contains(p) ? moved : before.at(p));
    }
}

void TestMixerPage::relays()
{
    MixerFixture f;
    // The tone number goes into part 1 alone and is stored without being sent: the loop after it
    // looks for a Patch message with that id.
    f.page->part1ToneAreaChangedFromExternal(12);
    QCOMPARE(f.set()->getData(key(0, "PATCH_PART_TONE_NUM")), QStringLiteral("12"));
    QCOMPARE(f.set()->getData(key(1, "PATCH_PART_TONE_NUM")), QStringLiteral("0"));
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY(!(m.category == int(PS::Patch) && m.id == int(Id::PATCH_PART_TONE_NUM)));

    // Emitted for 16 parts although the relay serves the first four, so parts 5 to 16 must keep
    // 64.
    for (int p = 0; p < 16; ++p)
        Q_EMIT f.page->part1234ChangedFromExternal(uint(p), Id::PATCH_PART_PAN, QStringLiteral("9"));
    for (int p = 0; p < 16; ++p)
        QCOMPARE(f.set()->getData(key(p, "PATCH_PART_PAN")), p < 4 ? QStringLiteral("9") : QStringLiteral("64"));
    QCOMPARE(f.control(2, "pan")->getWidgetValueAsString(), QStringLiteral("9"));
    // Ids outside the relay's are left alone.
    Q_EMIT f.page->part1234ChangedFromExternal(0u, Id::PATCH_PART_COARSE_TUNE, QStringLiteral("70"));
    QCOMPARE(f.set()->getData(key(0, "PATCH_PART_COARSE_TUNE")), QStringLiteral("64"));
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY(m.category != int(PS::Patch));
}

// A value relayed from the zone page is stored and shown, never sent or
// recorded, and the control showing it writes nothing back, also where no
// link shows the change first: a fine tune between two cent steps stays as
// relayed.
void TestMixerPage::relaysStoreOnly_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("volume") << 1 << uint(Id::PATCH_PART_VOLUME) << "77" << "volume" << "77";
    QTest::newRow("fine tune in cents") << 2 << uint(Id::PATCH_PART_FINE_TUNE) << "1018" << "fineTune" << "99";
    // The expected text comes from the converter, since 513 is one above the centre of 512 and has
    // no cent step of its own. A control that wrote back the cents it shows would lose it.
    QTest::newRow("fine tune between two cents")
        << 2 << uint(Id::PATCH_PART_FINE_TUNE) << "513" << "fineTune"
        << QString::number(kov::ted::data::PsDataConverter::ZulCentPitch::fromPs(513));
}

void TestMixerPage::relaysStoreOnly()
{
    QFETCH(int, part);
    QFETCH(uint, id);
    QFETCH(QString, value);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    MixerFixture f;
    // The relay alone shows the value.
    QObject::disconnect(f.set(), nullptr, f.page, nullptr);
    const quint64 steps = f.page->getUndoSequence();
    // The expected set is the current one with the relayed key replaced. Comparing the whole dump
    // also catches a write to some other key.
    QMap<QString, QString> image = f.set()->dumpedData();
    image.insert(f.set()->getKey(id, {quint16(part)}, 0), value);
    Q_EMIT f.page->part1234ChangedFromExternal(uint(part), id, value);
    QCOMPARE(f.set()->dumpedData(), image);
    QCOMPARE(f.control(part, qPrintable(control))->getWidgetValueAsString(), shown);
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY2(m.category != int(PS::Patch), qPrintable(QString::number(m.id)));
    QCOMPARE(f.page->getUndoSequence(), steps);
}

KOV_FAMILY_TEST(TestMixerPage)
#include "tst_mixerpage.moc"
