// The published variants of the stage-setting units: three that are their
// bases under names of their own, and the older zone unit that shows its
// tone as a button under a published stage-setting editor and reports the
// first part's tone sends and the first four parts' changes.
#include "tests/developer/stage/OldStageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/stage/PatchCommonUnitWidgetForPublish.h"
#include "toneeditor/gui/developer/stage/PatchMasterEffectWidgetForPublish.h"
#include "toneeditor/gui/developer/stage/PatchSystemEffectWidgetForPublish.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using kov::ted::gui::PatchPartUnitWidgetForPublish;
using kov::ted::gui::ToneNumComboBox;
using kov::test::OldStage;
using kov::test::StageKeyboard;
using kov::test::child;
using kov::test::key;
using kov::test::patchMessages;
using kov::test::writtenKeys;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

// Builds stage-setting units on a test host, drives them through their controls, their slots or
// the data set, and checks what results in widgets, stored keys, messages and signals. Qt Test
// calls a slot ending in _data first and then the slot of the same name once per row, so the two
// must agree on column names and types. Each test function creates its own fixture, and the flag
// given to OldStage decides whether the unit sits under a plain or a published editor. Signal
// spies are attached before the change they watch, since a spy records only emissions made after
// its construction.
class TestPublishUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheirBases_data();
    void sameAsTheirBases();
    void plainParentKeepsToneList();
    void toneButtonWidth_data();
    void toneButtonWidth();
    void publishedShowsToneButton();
    void userRowChosen_data();
    void userRowChosen();
    void cancelOrBulkDisabledDropsChoice_data();
    void cancelOrBulkDisabledDropsChoice();
    void negativeRowChangesNothing();
    void part1ToneSent_data();
    void part1ToneSent();
    void part1234Changed_data();
    void part1234Changed();
    void part1ToneAreaWithoutSend_data();
    void part1ToneAreaWithoutSend();
};

void TestPublishUnits::sameAsTheirBases_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("common") << "kov::ted::gui::PatchCommonUnitWidgetForPublish";
    QTest::newRow("system effect") << "kov::ted::gui::PatchSystemEffectWidgetForPublish";
    QTest::newRow("master effect") << "kov::ted::gui::PatchMasterEffectWidgetForPublish";
}

// Checks that each published variant has a meta-object of its own directly on top of its base's. A
// variant declared without Q_OBJECT would report the base's class name here and fail the first
// comparison. The last two checks make sure the page was built for the Patch category and holds
// controls.
void TestPublishUnits::sameAsTheirBases()
{
    QFETCH(QString, className);

    // The pattern matches a warning with at least one character, and it is set before the fixture
    // exists so that warnings raised while the page is being built fail the test too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    kov::test::StageKeyboard f;
    kov::ted::gui::EditorWidgetBase *page = nullptr;
    QString base;
    // build() needs its type at compile time, so the row's name can only choose between
    // written-out calls. The final else takes whatever matches neither word, so a new row needs a
    // branch of its own.
    if (className.contains(QLatin1String("Common"))) {
        page = f.host->build<kov::ted::gui::PatchCommonUnitWidgetForPublish>(PS::Patch);
        base = QStringLiteral("kov::ted::gui::PatchCommonUnitWidget");
    } else if (className.contains(QLatin1String("System"))) {
        page = f.host->build<kov::ted::gui::PatchSystemEffectWidgetForPublish>(PS::Patch);
        base = QStringLiteral("kov::ted::gui::PatchSystemEffectWidget");
    } else {
        page = f.host->build<kov::ted::gui::PatchMasterEffectWidgetForPublish>(PS::Patch);
        base = QStringLiteral("kov::ted::gui::PatchMasterEffectWidget");
    }
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    QCOMPARE(QString::fromLatin1(page->metaObject()->superClass()->className()), base);
    QCOMPARE(page->category(), PS::Patch);
    QVERIFY(!page->allPartsList().isEmpty());
}

// Under a plain editor the unit keeps the tone list and emits neither signal, even though it is
// part 0, the part that would report both under a published one.
void TestPublishUnits::plainParentKeepsToneList()
{
    OldStage f(false);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(0);
    QSignalSpy sent(unit, &PatchPartUnitWidgetForPublish::part1ToneSent);
    QSignalSpy changed(unit, &PatchPartUnitWidgetForPublish::part1234Changed);
    // isHidden() tells whether the widget itself was hidden and does not depend on its ancestors
    // being on screen, as isVisible() would.
    QVERIFY(!child<ToneNumComboBox>(*unit, "tone")->isHidden());
    QVERIFY(child<QToolButton>(*unit, "toneSelect")->isHidden());
    unit->findParts(QStringLiteral("tone"))->setValueFromString(QStringLiteral("9"));
    unit->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("20"));
    // The two messages prove that the edits really went out, 225 for the tone and 231 for the
    // volume, both for block 0. Without them the zero counts below could simply mean that nothing
    // had happened.
    QCOMPARE(patchMessages(*f.host), (QStringList{QStringLiteral("225[0]=9"), QStringLiteral("231[0]=20")}));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestPublishUnits::toneButtonWidth_data()
{
    QTest::addColumn<bool>("published");
    QTest::newRow("plain editor") << false;
    QTest::newRow("published editor") << true;
}

// The button's width is set whether or not the button is shown, so both rows expect the same
// number and only the hidden state differs.
void TestPublishUnits::toneButtonWidth()
{
    QFETCH(bool, published);

    OldStage f(published);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(1);
    auto *button = child<QToolButton>(*unit, "toneSelect");
    const int m = QFontMetrics(kov::TypeWriterFontAssigner::get()).horizontalAdvance(QLatin1Char('M'));
    // Equal minimum and maximum fix the width at twelve capital Ms of the typewriter font plus 10
    // pixels; an M of 7 pixels gives 12 * 7 + 10 = 94. The M is measured at run time because the
    // font's metrics vary by machine.
    QCOMPARE(button->minimumWidth(), 12 * m + 10);
    QCOMPARE(button->maximumWidth(), 12 * m + 10);
    QCOMPARE(button->isHidden(), !published);
}

void TestPublishUnits::publishedShowsToneButton()
{
    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(0);
    QVERIFY(child<ToneNumComboBox>(*unit, "tone")->isHidden());
    auto *button = child<QToolButton>(*unit, "toneSelect");
    QVERIFY(!button->isHidden());
    // The button follows the list: a preset tone's area and name.
    unit->findParts(QStringLiteral("tone"))->setValueFromString(QStringLiteral("12"));
    // The expected label comes from the unit's own lookup, so this checks that the button follows
    // the list, not that the wording is right. The check for a non-empty name keeps two blank
    // texts from passing as a match.
    const auto text = unit->toneNumToAreaAndNameText(12);
    QVERIFY(!text.second.isEmpty());
    QCOMPARE(button->text(), text.first + QLatin1Char('\n') + text.second);
}

void TestPublishUnits::userRowChosen_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("presets");
    QTest::addColumn<int>("userRow");
    QTest::addColumn<int>("tone");
    // The model lists 300 preset melodies and 50 preset layer tones; user
    // row r is list row presets + r of the timbre's whole tone list.
    QTest::newRow("melody user row 4") << int(PS::Melody) << 300 << 4 << 374;
    QTest::newRow("layer user row 4") << int(PS::LayerTone) << 50 << 4 << 574;
}

void TestPublishUnits::userRowChosen()
{
    QFETCH(int, category);
    QFETCH(int, presets);
    QFETCH(int, userRow);
    QFETCH(int, tone);

    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(0);
    // These two comparisons test the row's own numbers before the unit is touched: the preset
    // count first, then the rule that turns a list row into a tone number. If the model's lists
    // change, the failure shows up here and not as a wrong choice by the unit.
    QCOMPARE(kov::ted::gui::DataSelectButton::modelPresetCount(PS::Category(category)), presets);
    kov::dman::data::ToneAreaSwitchInfo rule;
    rule.pageCategory = PS::Category(category);
    QCOMPARE(int(rule.listIndexToArea(unsigned(presets + userRow))), tone);

    // Calling the slot directly leaves the selection dialog out; the path from the button through
    // the dialog is covered by cancelOrBulkDisabledDropsChoice.
    unit->onSelectTone(false, PS::Category(category), userRow, QString());
    QCOMPARE(child<ToneNumComboBox>(*unit, "tone")->currentIndex(), tone);
    // Both lists are compared whole, so a second key written or a message sent twice for one
    // choice fails as well.
    QCOMPARE(writtenKeys(*f.host), QStringList{key(0, "PATCH_PART_TONE_NUM") + QLatin1Char('=') + QString::number(tone)});
    QCOMPARE(patchMessages(*f.host), QStringList{QStringLiteral("225[0]=%1").arg(tone)});
}

void TestPublishUnits::cancelOrBulkDisabledDropsChoice_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("bulkEnabled");
    QTest::addColumn<int>("tone");
    QTest::newRow("accepted") << true << true << 374;
    QTest::newRow("cancelled") << false << true << 12;
    QTest::newRow("bulk sessions disabled") << true << false << 12;
}

// Starts from tone 12 and clicks the button, with the dialog's answer arranged beforehand. In the
// row with bulk sessions disabled the answer would still choose user row 4, so staying at 12 shows
// that the choice was dropped for that reason and not by a cancel.
void TestPublishUnits::cancelOrBulkDisabledDropsChoice()
{
    QFETCH(bool, accept);
    QFETCH(bool, bulkEnabled);
    QFETCH(int, tone);

    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(0);
    unit->findParts(QStringLiteral("tone"))->setValueFromString(QStringLiteral("12"));
    f.channel->setBulkSessionEnable(bulkEnabled ? 1 : 0);
    // Setting tone 12 has itself produced a write; clearing here leaves only what the click
    // causes.
    f.host->clear();
    if (accept)
        StageKeyboard::chooseUserRow(4);
    else
        kov::ped::gui::EditDataSelector::setAnswerer([](kov::ped::gui::EditDataSelector &d) { d.reject(); });
    child<QToolButton>(*unit, "toneSelect")->click();
    QCOMPARE(child<ToneNumComboBox>(*unit, "tone")->currentIndex(), tone);
    // Tone 12 as the expected result means the choice was dropped, so no write may appear; the
    // accepted choice, 300 + 4 giving tone 374, makes exactly one.
    QCOMPARE(f.host->writes().size(), tone == 12 ? 0 : 1);
}

void TestPublishUnits::negativeRowChangesNothing()
{
    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(0);
    const int before = child<ToneNumComboBox>(*unit, "tone")->currentIndex();
    unit->onSelectTone(true, PS::Melody, -1, QString());
    QCOMPARE(child<ToneNumComboBox>(*unit, "tone")->currentIndex(), before);
    // The index alone would not reveal the old tone being written again, so the absence of written
    // keys is checked too.
    QCOMPARE(writtenKeys(*f.host), QStringList());
}

void TestPublishUnits::part1ToneSent_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("emitted");
    // Parts and blocks count from 0 here, so the signal's "part1" is part 0. This row is the one
    // that emits; each of the others changes one thing: the block, the parameter or the unit's own
    // part. The casts are needed because a value must have exactly the type its column was
    // declared with.
    QTest::newRow("tone of part 0 on part 0") << 0 << uint(Id::PATCH_PART_TONE_NUM) << 0 << 1;
    QTest::newRow("tone of part 1 on part 0") << 0 << uint(Id::PATCH_PART_TONE_NUM) << 1 << 0;
    QTest::newRow("volume of part 0 on part 0") << 0 << uint(Id::PATCH_PART_VOLUME) << 0 << 0;
    QTest::newRow("tone of part 0 on part 1") << 1 << uint(Id::PATCH_PART_TONE_NUM) << 0 << 0;
}

void TestPublishUnits::part1ToneSent()
{
    QFETCH(int, part);
    QFETCH(uint, id);
    QFETCH(int, block);
    QFETCH(int, emitted);

    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(part);
    QSignalSpy sent(unit, &PatchPartUnitWidgetForPublish::part1ToneSent);
    f.set()->setData(QStringLiteral("21"), id, {static_cast<unsigned short>(block)}, 0, true);
    QCOMPARE(sent.count(), emitted);
}

void TestPublishUnits::part1234Changed_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("emitted");
    // Parts 0 to 3 are the four reported: part 3 still emits and part 4 no longer does. A unit
    // also ignores another part's block, as the row with block 3 on part 2 shows. Zone and part
    // parameters count alike.
    QTest::newRow("zone parameter of part 2") << 2 << uint(Id::PATCH_ETC_ZONE_TRANSPOSE) << 2 << true;
    QTest::newRow("part parameter of part 2") << 2 << uint(Id::PATCH_PART_DEL_SEND) << 2 << true;
    QTest::newRow("part 3 on part 2") << 2 << uint(Id::PATCH_PART_DEL_SEND) << 3 << false;
    QTest::newRow("part 3") << 3 << uint(Id::PATCH_PART_VOLUME) << 3 << true;
    QTest::newRow("part 4") << 4 << uint(Id::PATCH_PART_VOLUME) << 4 << false;
    QTest::newRow("part 5") << 5 << uint(Id::PATCH_PART_PAN) << 5 << false;
}

void TestPublishUnits::part1234Changed()
{
    QFETCH(int, part);
    QFETCH(uint, id);
    QFETCH(int, block);
    QFETCH(bool, emitted);

    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(part);
    QSignalSpy changed(unit, &PatchPartUnitWidgetForPublish::part1234Changed);
    const QVector<unsigned short> path{static_cast<unsigned short>(block)};
    // The raw value 70 is turned into the text the parameter itself uses, so one number serves all
    // the rows and the same text can be expected in the signal.
    const QString value = f.set()->psValueToString(PS::Patch, id, 70, path, 0);
    // The last argument is false here and true in part1ToneSent; this signal is expected all the
    // same.
    f.set()->setData(value, id, path, 0, false);
    QCOMPARE(changed.count(), emitted ? 1 : 0);
    // The arguments are read only where an emission is expected, because at(0) on an empty spy is
    // out of range. They are the part counted from 0, the parameter id and the value as text.
    if (emitted) {
        QCOMPARE(changed.at(0).at(0).toUInt(), uint(part));
        QCOMPARE(changed.at(0).at(1).toUInt(), id);
        QCOMPARE(changed.at(0).at(2).toString(), value);
    }
}

void TestPublishUnits::part1ToneAreaWithoutSend_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("stored");
    QTest::newRow("part 0") << 0 << true;
    QTest::newRow("part 1") << 1 << false;
}

// On part 0 the call stores the tone and renews the button's label without a message reaching the
// keyboard; on part 1 it leaves both alone. Label and stored value are read before the call
// because the part 1 row compares against them.
void TestPublishUnits::part1ToneAreaWithoutSend()
{
    QFETCH(int, part);
    QFETCH(bool, stored);

    OldStage f(true);
    PatchPartUnitWidgetForPublish *unit = f.publishPart(part);
    auto *button = child<QToolButton>(*unit, "toneSelect");
    const QString labelBefore = button->text();
    const QString k = key(part, "PATCH_PART_TONE_NUM");
    const QString before = f.set()->getData(k);
    unit->setPart1ToneAreaWithoutSend(5);
    QCOMPARE(f.set()->getData(k), stored ? QStringLiteral("5") : before);
    QCOMPARE(patchMessages(*f.host), QStringList());
    const auto text = unit->toneNumToAreaAndNameText(5);
    QCOMPARE(button->text(), stored ? text.first + QLatin1Char('\n') + text.second : labelBefore);
}

KOV_FAMILY_TEST(TestPublishUnits)
#include "tst_publishunits.moc"
