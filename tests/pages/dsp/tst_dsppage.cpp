// The DSP effect page hosted alone against the keyboard emulator: the
// algorithm choice and what it sends, the units' modes, undo, the Enable
// button and whole images.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/pages/dsp/AbstractDspParameterUnitWidget.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"
#include "toneeditor/gui/pages/dsp/DspParameterDelegate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace kov::ted::gui;
using kov::test::EditorTestHost;
using kov::ted::data::PsDataContainer;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id;

namespace {

// ---- what the keyboard received, one text a message: "NAME[element]=value"

QString sentText(PS::Category category, unsigned int id, int element, quint32 value)
{
    // Names the parameter rather than its number, so a failed comparison reads plainly: element 2
    // of the Tone 7-bit array set to 50 gives "TONE_TONE_DSP_PARAMETER7[2]=50". The value is the
    // number as sent, not the text the page shows for it.
    return QStringLiteral("%1[%2]=%3").arg(PS::PsUtility::idToString(category, id)).arg(element).arg(value);
}

// Keeps the order of the messages, so comparing two such lists checks order, count and values at
// once. It covers what the host has recorded since its last clear(), which is why the tests clear
// just before the act they measure.
QStringList sentTexts(EditorTestHost &host)
{
    QStringList list;
    for (const EditorTestHost::Message &m : host.messages())
        list.append(sentText(PS::Category(m.category), unsigned(m.id), m.element, m.value()));
    return list;
}

// The two categories carry the algorithm under different ids, though the value is the same
// catalogue id in both. The choice follows the category: Tone takes its own id, any other value is
// treated as Dsp.
QString algorithmSent(PS::Category c, int id)
{
    return sentText(c, c == PS::Tone ? Id::Tone::TONE_TONE_DSP_ALGORITHM : Id::Dsp::DSP_DSP_ALGORITHM, 0, quint32(id));
}

// Exists for Tone alone; the Dsp page has no such message, and choiceSent() leaves it out there.
QString panningSent(int value)
{
    return sentText(PS::Tone, Id::Tone::TONE_TONE_DYNAMIC_PANNING, 0, quint32(value));
}

// Takes the stored number, not the displayed text: the Equalizer's "200Hz" for element 0 is
// expected as 11.
QString p7Sent(PS::Category c, int element, quint32 value)
{
    return sentText(c, c == PS::Tone ? Id::Tone::TONE_TONE_DSP_PARAMETER7 : Id::Dsp::DSP_DSP_PARAMETER7, element, value);
}

// The long counterpart of p7Sent(). Values are passed as plain numbers and end up decimal in the
// text, so 0x90000 is compared as 589824.
QString p16Sent(PS::Category c, int element, quint32 value)
{
    return sentText(c, c == PS::Tone ? Id::Tone::TONE_TONE_DSP_PARAMETER16 : Id::Dsp::DSP_DSP_PARAMETER16, element,
                    value);
}

// What one choice sends, the catalogue's defaults as the oracle.
QStringList choiceSent(const DspEditorWidget *page, const QString &name)
{
    // The name has to be one the page's list knows, since the result is used without a null check.
    const kov::ted::data::DspAlgorithm *a = page->algorithmList().searchByName(name);
    const PS::Category c = page->category();
    QStringList list{algorithmSent(c, a->id)};
    // Panning follows the algorithm directly, ahead of the parameters: 0 for "Through", 1 for any
    // other name.
    if (c == PS::Tone)
        list.append(panningSent(name == QLatin1String("Through") ? 0 : 1));
    // Elements run upwards from 0, the 7-bit array before the long one. For "Equalizer" on a Tone
    // page that makes algorithm, panning and nine 7-bit values, eleven messages; on a Dsp page
    // ten.
    for (int i = 0; i < a->parameters.parameters7.size(); ++i)
        list.append(p7Sent(c, i, quint32(a->parameters.parameters7.at(i).defaultValue)));
    for (int i = 0; i < a->parameters.parameters16.size(); ++i)
        list.append(p16Sent(c, i, quint32(a->parameters.parameters16.at(i).defaultValue)));
    return list;
}

// ---- the page's controls

LookupComboBox *selector(DspEditorWidget *page)
{
    // Found by object name, so renaming the widget in the page makes this return null and the
    // tests that use it fail.
    return page->findChild<LookupComboBox *>(QStringLiteral("dspAlgorithm"));
}

QPushButton *enableButton(DspEditorWidget *page)
{
    return page->findChild<QPushButton *>(QStringLiteral("enableButton"));
}

// As the user picks an entry of the selector.
void choose(DspEditorWidget *page, const QString &name)
{
    // Works through a change of index. Picking the entry that is already current changes nothing,
    // so tests that need the same text sent again force the signal instead, and tests that choose
    // "Through" first move away from it.
    LookupComboBox *s = selector(page);
    s->setCurrentIndex(s->positionOf(name));
}

// Group 7 means the 7-bit units, any other number the long ones. value() gives a null pointer for
// an index past the end instead of asserting, so a test can check the result itself.
AbstractDspParameterUnitWidget *unit(DspEditorWidget *page, int group, int index)
{
    if (group == 7)
        return page->parameter7Units().value(index);
    return page->parameter16Units().value(index);
}

// Takes the category from the page, so the same helper serves Tone and Dsp pages. The id must
// belong to that category; the tests get it from the page's own parameter7Id(), parameter16Id()
// and algorithmId() where both are covered.
QString keyOf(const DspEditorWidget *page, unsigned int id, int element)
{
    return PsDataContainer::getKey(page->category(), id, {}, unsigned(element));
}

// Returns the text the set holds, which depends on the algorithm: a list parameter reads as its
// entry, such as "200Hz", a dial parameter as a number.
QString p7Value(DspEditorWidget *page, int element)
{
    return page->psData()->getData(keyOf(page, page->parameter7Id(), element));
}

// The set holds long values as decimal text while the fader shows hexadecimal, so one value reads
// "917504" here and "E0000" through shownBy().
QString p16Value(DspEditorWidget *page, int element)
{
    return page->psData()->getData(keyOf(page, page->parameter16Id(), element));
}

// The mode a unit shows and the text of its control.
QString modeOf(AbstractDspParameterUnitWidget *u)
{
    // Validity is asked first because a unit without a definition has no mode, whatever its
    // controls' flags say. isVisibleTo(u) looks at the control relative to its unit, so the answer
    // does not depend on the page itself being on screen. "?" marks a valid unit that shows none
    // of the three, and fails a comparison with a real mode.
    if (!u->isValid())
        return QStringLiteral("none");
    if (u->list()->isVisibleTo(u))
        return QStringLiteral("list");
    if (u->dial()->isVisibleTo(u))
        return QStringLiteral("dial");
    if (u->longFader()->isVisibleTo(u))
        return QStringLiteral("fader");
    return QStringLiteral("?");
}

// For the modes "none" and "?" the result is a null string, which compares equal to the empty text
// the data rows expect.
QString shownBy(AbstractDspParameterUnitWidget *u)
{
    const QString mode = modeOf(u);
    if (mode == QLatin1String("list"))
        return u->list()->currentText();
    if (mode == QLatin1String("dial"))
        return u->dial()->inputBox()->text();
    if (mode == QLatin1String("fader"))
        return u->longFader()->lineEdit()->text();
    return QString();
}

// A whole image of the category's default values, as a freshly loaded set
// holds: every key of the block present.
QByteArray defaultImage(PS::Category category)
{
    PsDataContainer blank(category);
    blank.unlock();
    return kov::ted::data::PsAllParameterHandler::psDataToBinary(&blank);
}

} // namespace

// Each test function, and each data row of one, runs between init() and cleanup() with its own
// host. The usual course is to build a page, bring it to a starting state, clear the recorded
// messages, act, and then compare three views: the page's data, its controls and what the keyboard
// received.
class TestDspEffectPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void itemListsRegistered();
    void choiceSends_data();
    void choiceSends();
    void everyChoiceSendsItsDefaultsOnce_data();
    void everyChoiceSendsItsDefaultsOnce();
    void sameTextAgainSendsOnlyItself();
    void parameterWritesDoNotReset();
    void dspVariantSendsNoPanning();

    void unitModes_data();
    void unitModes();
    void listEdits();
    void hiddenListWritesNothing();
    void longFaderTyping();
    void longRangeReplacedWhole();
    void fixedLongParameterCannotMove();
    void unitWithoutDefinitionKeepsItsPlace();
    void gridsRebuiltAfterAssignment();
    void defaultTexts_data();
    void defaultTexts();
    void delegateWithoutAlgorithmText();

    void undoRestoresAlgorithmAndBothArrays();
    void undoGivesBackTheSetAsItWas_data();
    void undoGivesBackTheSetAsItWas();
    void redoAppliesTheChoiceAgain();
    void enableButtonKeepsTheBlock();
    void algorithmDefaultsOfEachRowsOwnAlgorithm();

    void wholeImageKeepsItsValues_data();
    void wholeImageKeepsItsValues();

private:
    DspEditorWidget *buildPage(PS::Category category);

    // Pages are reached through plain pointers that the tests do not delete, and one host can hold
    // several pages at a time, as the test with a linked set does.
    std::unique_ptr<EditorTestHost> m_host;
};

void TestDspEffectPage::init()
{
    // QtTest calls this before each data row, so recorded messages and keyboard values of one row
    // cannot leak into the next.
    m_host = std::make_unique<EditorTestHost>();
}

void TestDspEffectPage::cleanup()
{
    m_host.reset();
}

// The page as the frame holds it: built, given a whole set, reloaded.
DspEditorWidget *TestDspEffectPage::buildPage(PS::Category category)
{
    // Tone needs the derived widget, which adds what a Tone page does beyond the shared one, such
    // as the panning message; Dsp uses the base class itself.
    DspEditorWidget *page = category == PS::Tone ? m_host->build<ToneDspEditorWidget>(PS::Tone)
                                                 : m_host->build<DspEditorWidget>(PS::Dsp);
    kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(page->psData(), defaultImage(category));
    // The assignment fills the set without configuring the units, so the reload has to come after
    // it. A Tone page then stands at "Through".
    page->reload();
    // Cleared last, so whatever building and loading may have sent is not counted against the
    // test.
    m_host->clear();
    return page;
}

// ---------------------------------------------------------------- choice

void TestDspEffectPage::itemListsRegistered()
{
    // Building the page is what this test relies on to have the shared string table filled; the
    // table is then read directly.
    DspEditorWidget *page = buildPage(PS::Tone);
    const auto &table = kov::ted::data::PsItemStringTable::s_instance;
    const QStringList names = table.getList({PS::Tone, Id::Tone::TONE_TONE_DSP_ALGORITHM});
    QCOMPARE(names.size(), 21);
    QCOMPARE(names.first(), QStringLiteral("Through"));
    QCOMPARE(names.at(10), QStringLiteral("Auto Pan"));
    // Names and stored values are separate lists. Position 20 holding the value 20 shows that the
    // last algorithm's position and id agree.
    QCOMPARE(table.getPsValueList({PS::Tone, Id::Tone::TONE_TONE_DSP_ALGORITHM}).at(20), 20u);
    QCOMPARE(selector(page)->count(), 21);
    // The Tone array needs the Tone variant of the delegate; the cast gives null for any other
    // type and fails the check.
    QVERIFY(dynamic_cast<ToneDspParameterDelegate *>(
        table.delegate({PS::Tone, Id::Tone::TONE_TONE_DSP_PARAMETER7}).data()));
    // A second load replaces the delegate; the table frees the first.
    page->reloadListItems();
    // Still 21, not 42: loading again replaces the catalogue instead of adding to it. The set's
    // current text survives the reload as well.
    QCOMPARE(page->algorithmList().size(), 21);
    QCOMPARE(page->psData()->getData(keyOf(page, page->algorithmId(), 0)), QStringLiteral("Through"));
}

void TestDspEffectPage::choiceSends_data()
{
    // The expected messages are written out as literals here, independent of the catalogue.
    // choiceSent() takes its numbers from the catalogue itself, so it could not notice a wrong
    // default there.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("sent");

    const PS::Category t = PS::Tone;
    // The numbers are stored values: element 0 is 1, shown as "1.3kHz", element 1 is 64, shown as
    // a gain of 0, and element 2 is 3, shown as "2.0kHz".
    QTest::newRow("Equalizer") << "Through" << "Equalizer"
                               << QStringList{algorithmSent(t, 1), panningSent(1),  p7Sent(t, 0, 1),
                                              p7Sent(t, 1, 64),    p7Sent(t, 2, 3), p7Sent(t, 3, 64),
                                              p7Sent(t, 4, 7),     p7Sent(t, 5, 64), p7Sent(t, 6, 127),
                                              p7Sent(t, 7, 127),   p7Sent(t, 8, 0)};
    // With no parameters of its own, "Through" sends two messages and leaves both arrays as the
    // Equalizer had them.
    QTest::newRow("Through") << "Equalizer" << "Through" << QStringList{algorithmSent(t, 0), panningSent(0)};
    // 589824 is 0x90000 and lies above the fader's upper bound for this parameter, 524288. The
    // default must go out as it stands, not limited to the range.
    QTest::newRow("Enhancer: LowPhase stores 589824")
        << "Through" << "Enhancer"
        << QStringList{algorithmSent(t, 4), panningSent(1),   p7Sent(t, 0, 40),      p7Sent(t, 1, 45),
                       p7Sent(t, 2, 25),    p7Sent(t, 3, 98), p7Sent(t, 4, 120),     p7Sent(t, 5, 120),
                       p7Sent(t, 6, 0),     p16Sent(t, 0, 589824), p16Sent(t, 1, 0x70000), p16Sent(t, 2, 0x78000)};
    // Nine 7-bit and ten long values after the algorithm and panning, 21 messages in all. 917504
    // is 0xE0000, the text the fader shows for element 1.
    QTest::newRow("Rotary")
        << "Equalizer" << "Rotary"
        << QStringList{algorithmSent(t, 11),      panningSent(1),           p7Sent(t, 0, 1),
                       p7Sent(t, 1, 0),           p7Sent(t, 2, 10),         p7Sent(t, 3, 18),
                       p7Sent(t, 4, 16),          p7Sent(t, 5, 80),         p7Sent(t, 6, 0),
                       p7Sent(t, 7, 100),         p7Sent(t, 8, 0),          p16Sent(t, 0, 0x12000),
                       p16Sent(t, 1, 917504),     p16Sent(t, 2, 0x900),     p16Sent(t, 3, 0x7FFFF),
                       p16Sent(t, 4, 0x2C000),    p16Sent(t, 5, 0x60000),   p16Sent(t, 6, 0x60000),
                       p16Sent(t, 7, 0x40000),    p16Sent(t, 8, 0),         p16Sent(t, 9, 0x20000)};
}

void TestDspEffectPage::choiceSends()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, sent);
    DspEditorWidget *page = buildPage(PS::Tone);
    // Brings the page to the starting algorithm; its messages are dropped by the clear that
    // follows. For "Through" this changes nothing, as the new page already stands there.
    choose(page, from);
    m_host->clear();
    choose(page, to);
    // Compares whole lists, so an extra, missing, repeated or misplaced message fails as much as a
    // wrong value.
    QCOMPARE(sentTexts(*m_host), sent);
    QCOMPARE(page->psData()->getData(keyOf(page, page->algorithmId(), 0)), to);
}

void TestDspEffectPage::everyChoiceSendsItsDefaultsOnce_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    kov::ted::data::DspAlgorithmList list;
    // A list of its own, because the data rows are made before any page of the test exists. It has
    // to be initialized before its algorithms are read.
    list.initialize();
    for (const char *category : {"Tone", "Dsp"}) {
        for (const auto &a : list.algorithms()) {
            // Id 0 is "Through", which a new page already shows. Choosing it would change nothing
            // and send nothing, so it gets no row here; choiceSends() covers the way back to it.
            if (a.id != 0)
                QTest::addRow("%s %s", category, qPrintable(a.displayName)) << category << a.displayName;
        }
    }
}

void TestDspEffectPage::everyChoiceSendsItsDefaultsOnce()
{
    QFETCH(QString, category);
    QFETCH(QString, name);
    DspEditorWidget *page = buildPage(category == QLatin1String("Tone") ? PS::Tone : PS::Dsp);
    // For "Rotary" this expects 2 + 9 + 10 = 21 messages on a Tone page and 20 on a Dsp page.
    choose(page, name);
    // Tone: 2 + n7 + n16 messages, Dsp: 1 + n7 + n16, each default once.
    QCOMPARE(sentTexts(*m_host), choiceSent(page, name));
}

void TestDspEffectPage::sameTextAgainSendsOnlyItself()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Equalizer"));
    m_host->clear();
    // The forced signal writes the same text again. The algorithm goes out once more, but with no
    // real change the panning and the nine parameters are not reset or resent.
    selector(page)->setValueWithForceSignal(QStringLiteral("Equalizer"));
    QCOMPARE(sentTexts(*m_host), QStringList{algorithmSent(PS::Tone, 1)});
    m_host->clear();
    // The same rule through the data container, without the selector: the reset hangs on the text
    // changing, not on a write taking place.
    page->psData()->setData(keyOf(page, page->algorithmId(), 0), QStringLiteral("Equalizer"));
    QCOMPARE(sentTexts(*m_host), QStringList{algorithmSent(PS::Tone, 1)});
}

void TestDspEffectPage::parameterWritesDoNotReset()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Rotary"));
    m_host->clear();
    // Both values differ from the "Rotary" defaults of 10 and 0x12000. Were a parameter write
    // taken for a change of algorithm, the whole run of defaults would follow and these two would
    // be overwritten.
    page->psData()->setData(keyOf(page, page->parameter7Id(), 2), QStringLiteral("33"));
    page->psData()->setData(keyOf(page, page->parameter16Id(), 0), QStringLiteral("77777"));
    QCOMPARE(sentTexts(*m_host), (QStringList{p7Sent(PS::Tone, 2, 33), p16Sent(PS::Tone, 0, 77777)}));
}

void TestDspEffectPage::dspVariantSendsNoPanning()
{
    DspEditorWidget *page = buildPage(PS::Dsp);
    choose(page, QStringLiteral("Equalizer"));
    const QStringList sent = sentTexts(*m_host);
    // One algorithm message and the nine 7-bit values. The second message is already element 0, in
    // the place where a Tone page sends the panning.
    QCOMPARE(sent.size(), 1 + 9);
    QCOMPARE(sent.first(), algorithmSent(PS::Dsp, 1));
    QCOMPARE(sent.at(1), p7Sent(PS::Dsp, 0, 1));
}

// ---------------------------------------------------------------- units

void TestDspEffectPage::unitModes_data()
{
    // The group is 7 or 16 and the index counts from 0. An empty label means that the name label
    // is not looked at.
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");

    QTest::newRow("EQ frequency: a list") << "Equalizer" << 7 << 0 << "list" << "1.3kHz" << "Eq1Frequency";
    // The stored default is 64 and the dial shows 0, so the offset is part of what the unit
    // displays.
    QTest::newRow("EQ gain: a dial from the offset") << "Equalizer" << 7 << 1 << "dial" << "0" << "Eq1Gain";
    QTest::newRow("past the algorithm: nothing") << "Equalizer" << 7 << 9 << "none" << "" << "";
    QTest::newRow("no long parameters") << "Equalizer" << 16 << 0 << "none" << "" << "";
    QTest::newRow("pitch +14") << "Pitch Shifter" << 7 << 0 << "dial" << "14" << "Pitch";
    QTest::newRow("fine tune 0") << "Pitch Shifter" << 7 << 6 << "dial" << "0" << "Fine";
    QTest::newRow("40Center shows minus 64") << "Phaser" << 7 << 1 << "dial" << "37" << "Manual";
    // The stored 589824 appears in hexadecimal, in capitals and without a prefix.
    QTest::newRow("LowPhase in hexadecimal") << "Enhancer" << 16 << 0 << "fader" << "90000" << "LowPhase";
    QTest::newRow("PhaserManual") << "Rotary" << 16 << 1 << "fader" << "E0000" << "PhaserManual";
    QTest::newRow("tenth long unit") << "Rotary" << 16 << 9 << "fader" << "20000" << "FixedVolume";
    // Index 7 is the eighth unit, the first one past the seven long parameters of this algorithm.
    QTest::newRow("Drive Rotary has seven") << "Drive Rotary" << 16 << 7 << "none" << "" << "";
    // Index 11 is the last of twelve; the row for index 12 checks that the next unit is already
    // empty.
    QTest::newRow("Delay fills twelve") << "Delay" << 7 << 11 << "dial" << "127" << "WetLevel";
    QTest::newRow("Delay's tempo sync") << "Delay" << 7 << 8 << "list" << "Off" << "TempoSync";
    QTest::newRow("thirteenth unit") << "Delay" << 7 << 12 << "none" << "" << "";
    QTest::newRow("Through") << "Through" << 7 << 0 << "none" << "" << "";
    QTest::newRow("lid type") << "Piano Effect" << 7 << 0 << "list" << "Semi Opened" << "LidType";
}

void TestDspEffectPage::unitModes()
{
    QFETCH(QString, algorithm);
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, mode);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    DspEditorWidget *page = buildPage(PS::Tone);
    // A new page already stands at "Through", so its units would be empty without any work. Going
    // through "Delay" first gives them definitions that the second choice must take away.
    if (algorithm == QLatin1String("Through"))
        choose(page, QStringLiteral("Delay"));
    choose(page, algorithm);
    AbstractDspParameterUnitWidget *u = unit(page, group, index);
    QVERIFY(u);
    QCOMPARE(modeOf(u), mode);
    QCOMPARE(shownBy(u), shown);
    if (!label.isEmpty())
        QCOMPARE(u->findChild<QLabel *>(QStringLiteral("name"))->text(), label);
    // A reload of the set shows the same.
    page->reload();
    // reload() configures the units from the set instead of following a choice, a second way to
    // the same state. Both ways have to agree on mode and text.
    QCOMPARE(modeOf(u), mode);
    QCOMPARE(shownBy(u), shown);
}

void TestDspEffectPage::listEdits()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Equalizer"));
    AbstractDspParameterUnitWidget *u = unit(page, 7, 0);
    // The count and both ends are checked because the items come from the algorithm's definition
    // of this element.
    QCOMPARE(u->list()->count(), 20);
    QCOMPARE(u->list()->itemText(0), QStringLiteral("100Hz"));
    QCOMPARE(u->list()->itemText(19), QStringLiteral("8.0kHz"));
    m_host->clear();

    // Positions and stored values differ in this list: its values begin 8, 9, 10, so "100Hz" at
    // position 0 is 8 and "200Hz" goes out as 11. Looking the text up avoids relying on either
    // number.
    u->list()->setCurrentIndex(u->list()->positionOf(QStringLiteral("200Hz")));
    QCOMPARE(p7Value(page, 0), QStringLiteral("200Hz"));
    QCOMPARE(sentTexts(*m_host), QStringList{p7Sent(PS::Tone, 0, 11)});
    m_host->clear();

    // The "Default" action: the delegate's default, stored value 1.
    u->partsToDefault(u->list());
    QCOMPARE(p7Value(page, 0), QStringLiteral("1.3kHz"));
    QCOMPARE(u->list()->currentText(), QStringLiteral("1.3kHz"));
    QCOMPARE(sentTexts(*m_host), QStringList{p7Sent(PS::Tone, 0, 1)});
}

// A list the algorithm hides, as it shows a dial for the element, keeps
// the items of the algorithm shown before, which name no value of this one:
// a choice in it writes and sends nothing.
void TestDspEffectPage::hiddenListWritesNothing()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    // The Equalizer comes first to fill the list with frequencies. The next algorithm shows a dial
    // for element 0 and leaves those items in the hidden list.
    choose(page, QStringLiteral("Equalizer"));
    choose(page, QStringLiteral("Ring Modulator"));
    AbstractDspParameterUnitWidget *u = unit(page, 7, 0);
    QCOMPARE(modeOf(u), QStringLiteral("dial"));
    const int item = u->list()->positionOf(QStringLiteral("2.0kHz"));
    // The item must exist and must not be current. Otherwise setting the index would change
    // nothing and the test would pass without trying the case.
    QVERIFY(item >= 0 && item != u->list()->currentIndex());
    const QString held = p7Value(page, 0);
    m_host->clear();

    u->list()->setCurrentIndex(item);

    QCOMPARE(p7Value(page, 0), held);
    QVERIFY(sentTexts(*m_host).isEmpty());
}

void TestDspEffectPage::longFaderTyping()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Rotary"));
    DspLongParameterFader *fader = unit(page, 16, 1)->longFader();
    m_host->clear();
    // setText() alone does not commit the value; setValueByLineEdit() does, as when typing is
    // finished. The text is read as hexadecimal, so "A0000" is stored as "655360".
    fader->lineEdit()->setText(QStringLiteral("A0000"));
    fader->setValueByLineEdit();
    QCOMPARE(p16Value(page, 1), QString::number(0xA0000));
    QCOMPARE(sentTexts(*m_host), QStringList{p16Sent(PS::Tone, 1, 0xA0000)});
    QCOMPARE(fader->lineEdit()->text(), QStringLiteral("A0000"));
    // Reloading shows the stored number again.
    page->reload();
    QCOMPARE(fader->lineEdit()->text(), QStringLiteral("A0000"));
}

void TestDspEffectPage::longRangeReplacedWhole()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Chorus"));
    // The unit and its fader stay the same objects across choices, so this pointer is still good
    // after the next algorithm is chosen.
    DspLongParameterFader *fader = unit(page, 16, 0)->longFader();
    QCOMPARE(fader->m_minimum, quint64(513));
    QCOMPARE(fader->m_maximum, quint64(1023));
    choose(page, QStringLiteral("Enhancer"));
    // The new minimum, 32769, lies above the old maximum, 1023. Both bounds have to be replaced
    // together; keeping either old one would leave a wrong or even inverted range.
    QCOMPARE(fader->m_minimum, quint64(32769));
    QCOMPARE(fader->m_maximum, quint64(524288));
    // The stored default stays 589824 although the maximum is 524288: setting the range does not
    // pull the value into it.
    QCOMPARE(p16Value(page, 0), QString::number(589824));
}

void TestDspEffectPage::fixedLongParameterCannotMove()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    // Gives the third long unit another value first, 0x78000, so the fixed value seen later must
    // come from the second choice.
    choose(page, QStringLiteral("Enhancer"));
    choose(page, QStringLiteral("Flanger"));
    DspLongParameterFader *fader = unit(page, 16, 2)->longFader();
    QCOMPARE(fader->m_minimum, quint64(0x80001));
    QCOMPARE(fader->m_maximum, quint64(0x80001));
    m_host->clear();
    // With both bounds at 0x80001 a step up or down ends where it started. Each key press still
    // sends the value, hence two equal messages and an unchanged set.
    fader->setValueByLineEditKeyEvent(Qt::Key_Up);
    fader->setValueByLineEditKeyEvent(Qt::Key_Down);
    QCOMPARE(sentTexts(*m_host), (QStringList{p16Sent(PS::Tone, 2, 0x80001), p16Sent(PS::Tone, 2, 0x80001)}));
    QCOMPARE(p16Value(page, 2), QString::number(0x80001));
}

void TestDspEffectPage::unitWithoutDefinitionKeepsItsPlace()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Equalizer"));
    // Element 8 is the ninth and last parameter of the Equalizer, so this unit is in use before
    // the change.
    AbstractDspParameterUnitWidget *u = unit(page, 7, 8);
    const int before = u->dial()->value();
    m_host->clear();
    choose(page, QStringLiteral("Chorus")); // eight parameters: element 8 has none
    QCOMPARE(modeOf(u), QStringLiteral("none"));
    QCOMPARE(u->dial()->value(), before);
    for (const QString &s : sentTexts(*m_host))
        QVERIFY2(!s.startsWith(QLatin1String("TONE_TONE_DSP_PARAMETER7[8]")), qPrintable(s));
    // The value left over from the Equalizer, its default of 0, stays in the set untouched.
    QCOMPARE(p7Value(page, 8), QStringLiteral("0"));
    auto *grid = qobject_cast<QGridLayout *>(u->parentWidget()->layout());
    QVERIFY(grid);
    // The empty unit keeps its cell, so the others do not shift: in rows of four, element 8 sits
    // at row 8 / 4 = 2, column 8 % 4 = 0.
    QCOMPARE(grid->itemAtPosition(2, 0)->widget(), u);
    QVERIFY(u->minimumSize().isValid());
}

void TestDspEffectPage::gridsRebuiltAfterAssignment()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    QWidget *base7 = page->findChild<QWidget *>(QStringLiteral("parameter7Base"));
    QWidget *base16 = page->findChild<QWidget *>(QStringLiteral("parameter16Base"));
    // Marks the layout object in place now. A new layout lacks the property, so an invalid value
    // after the choice proves that the layout was replaced, not refilled.
    base7->layout()->setProperty("before", true);
    choose(page, QStringLiteral("Delay"));
    auto *grid = qobject_cast<QGridLayout *>(base7->layout());
    QVERIFY(grid);
    QVERIFY(!grid->property("before").isValid());
    // Units without a definition are laid out too. All 32 are in the grid, four to a row, which
    // gives eight rows, however few the algorithm uses.
    QCOMPARE(grid->count(), 32);
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->horizontalSpacing(), 3);
    QCOMPARE(grid->verticalSpacing(), 10);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    // Position follows the index row by row: unit 13 belongs at row 3, column 1.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(grid->itemAtPosition(i / 4, i % 4)->widget(), unit(page, 7, i));
    auto *grid16 = qobject_cast<QGridLayout *>(base16->layout());
    QVERIFY(grid16);
    QCOMPARE(grid16->count(), 16);
    // Index 15 is the last long unit and takes the last cell of a grid of four by four.
    QCOMPARE(grid16->itemAtPosition(3, 3)->widget(), unit(page, 16, 15));
}

void TestDspEffectPage::defaultTexts_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // "Rotary": Speed "Fast", Brake 0; long PhaserManual stores 917504.
    QTest::newRow("list, its own default") << 7 << 0 << "list" << "Fast";
    QTest::newRow("dial") << 7 << 2 << "dial" << "10";
    // The default is the stored number in decimal, "917504", even though the fader itself displays
    // "E0000".
    QTest::newRow("long fader from the long parameter") << 16 << 1 << "fader" << "917504";
    QTest::newRow("past the algorithm") << 7 << 20 << "dial" << "0";
}

void TestDspEffectPage::defaultTexts()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, control);
    QFETCH(QString, text);
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Rotary"));
    AbstractDspParameterUnitWidget *u = unit(page, group, index);
    // The three controls have different types, so each is cast to their common base for the
    // conditional expression. The control asked need not be the one the unit shows, as with the
    // dial of the undefined element 20.
    EditorPartsMixin *c = control == QLatin1String("list")   ? static_cast<EditorPartsMixin *>(u->list())
                          : control == QLatin1String("dial") ? static_cast<EditorPartsMixin *>(u->dial())
                                                             : static_cast<EditorPartsMixin *>(u->longFader());
    QCOMPARE(u->getDefaultValueFromParts(c), text);
}

void TestDspEffectPage::delegateWithoutAlgorithmText()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Equalizer"));
    auto delegate = kov::ted::data::PsItemStringTable::s_instance.delegate({PS::Tone, Id::Tone::TONE_TONE_DSP_PARAMETER7});
    QVERIFY(delegate);
    // setMode() points the delegate at one element of a set; its lists and default then follow the
    // algorithm that set holds.
    delegate->setMode(page->psData(), {}, 0);
    QCOMPARE(delegate->getStringList().size(), 20);
    // Stored values in list order. They do not start at 0, so a position in the list must not be
    // sent as a value.
    QCOMPARE(delegate->getPsValueList().mid(0, 3), (QList<unsigned int>{8, 9, 10}));
    // The default is a stored value as well: 1 stands for "1.3kHz".
    QCOMPARE(delegate->specialDefaultValue(), 1u);
    // An empty text reads as the parameter's default, "Through": no lists.
    page->psData()->setData(QString(), page->algorithmId(), {}, 0, false);
    delegate->setMode(page->psData(), {}, 0);
    QCOMPARE(static_cast<DspParameterDelegate *>(delegate.data())->currentKey().first, QStringLiteral("Through"));
    QVERIFY(delegate->getStringList().isEmpty());
    // Without a list the number is turned into plain text. Under the Equalizer the same 11 in
    // element 0 reads "200Hz", so the text depends on the algorithm held at the time.
    QCOMPARE(page->psData()->psValueToString(PS::Tone, page->parameter7Id(), 11, {}, 0), QStringLiteral("11"));
}

// ---------------------------------------------------------------- undo, enable

void TestDspEffectPage::undoRestoresAlgorithmAndBothArrays()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Rotary"));
    // Values that differ from the "Rotary" defaults, one for each kind of control. If undo merely
    // applied the algorithm's defaults again, these would come back as 10, "Fast" and 0x12000.
    unit(page, 7, 2)->dial()->setValue(50);
    unit(page, 7, 0)->list()->setCurrentIndex(0); // "Slow"
    DspLongParameterFader *fader = unit(page, 16, 0)->longFader();
    fader->lineEdit()->setText(QStringLiteral("30000"));
    fader->setValueByLineEdit();
    QCOMPARE(p16Value(page, 0), QString::number(0x30000));

    choose(page, QStringLiteral("Equalizer"));
    // Confirms that the new algorithm really overwrote the element, so the undo has something to
    // restore.
    QCOMPARE(p7Value(page, 2), QStringLiteral("2.0kHz"));
    m_host->clear();
    // One step takes back the choice together with the parameter values it replaced.
    page->undoCurrentData();

    QCOMPARE(page->psData()->getData(keyOf(page, page->algorithmId(), 0)), QStringLiteral("Rotary"));
    QCOMPARE(p7Value(page, 0), QStringLiteral("Slow"));
    QCOMPARE(p7Value(page, 2), QStringLiteral("50"));
    QCOMPARE(p16Value(page, 0), QString::number(0x30000));
    QCOMPARE(p16Value(page, 1), QString::number(917504));
    // Sent in that order: the algorithm, then the 7-bit, then the long
    // elements; the keyboard ends with the restored values.
    const QStringList sent = sentTexts(*m_host);
    QCOMPARE(sent.first(), algorithmSent(PS::Tone, 11));
    // The last occurrence counts, since a later message for the same element overrides an earlier
    // one on the keyboard.
    QVERIFY(sent.lastIndexOf(p7Sent(PS::Tone, 2, 50)) < sent.lastIndexOf(p16Sent(PS::Tone, 0, 0x30000)));
    QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, int(page->parameter7Id()), {}, 2), 50u);
    // 0 is the stored value of "Slow".
    QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, int(page->parameter7Id()), {}, 0), 0u);
    QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, int(page->parameter16Id()), {}, 0), quint32(0x30000));
    // The units show the restored values.
    QCOMPARE(shownBy(unit(page, 7, 2)), QStringLiteral("50"));
    QCOMPARE(shownBy(unit(page, 16, 0)), QStringLiteral("30000"));
}

void TestDspEffectPage::undoGivesBackTheSetAsItWas_data()
{
    QTest::addColumn<QString>("action"); // the acts, one step each
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");
    QTest::newRow("a choice") << "Through" << 1 << 0;
    QTest::newRow("the algorithm's Default") << "default" << 1 << 0;
    QTest::newRow("Enable") << "enable" << 1 << 0;
    // Under Through the parameters' texts read other values than under the
    // Equalizer, though the switch leaves them as they are.
    QTest::newRow("Enable on and off, the off undone") << "enable enable" << 1 << 0;
    // Two acts, two undos and one redo end after the first act, so the expected set is the one
    // with the effect switched to "Through".
    QTest::newRow("Enable on and off, both undone, the on redone") << "enable enable" << 2 << 1;
}

// An Equalizer at 200 Hz with dynamic panning off, as a set may hold it:
// undo of what changed the algorithm gives the set back exactly, with
// nothing derived from the algorithm it puts back, redo the set after the
// act, and the keyboard then holds what the set reads of every key the acts
// sent.
void TestDspEffectPage::undoGivesBackTheSetAsItWas()
{
    QFETCH(QString, action);
    QFETCH(int, undos);
    QFETCH(int, redos);
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Equalizer"));
    AbstractDspParameterUnitWidget *frequency = unit(page, 7, 0);
    // Together with the panning set below, this makes a state that choosing the Equalizer would
    // not produce: the choice gives "1.3kHz" and panning 1. An undo that derives values from the
    // restored algorithm would therefore be caught.
    frequency->list()->setCurrentIndex(frequency->list()->positionOf(QStringLiteral("200Hz")));
    const QString panning = keyOf(page, Id::Tone::TONE_TONE_DYNAMIC_PANNING, 0);
    page->psData()->setData(panning, QStringLiteral("0"));
    // The first image is the state before any act, and one more is added after each act, so
    // images.at(n) is the set after n acts.
    QList<QMap<QString, QString>> images{page->psData()->dumpedData()};

    m_host->clear();
    const QStringList acts = action.split(QLatin1Char(' '));
    for (const QString &act : acts) {
        // The three kinds of act take different paths: the selector's default action, the button,
        // and a plain choice for any other word.
        if (act == QLatin1String("default"))
            page->partsToDefault(selector(page));
        else if (act == QLatin1String("enable"))
            enableButton(page)->click();
        else
            choose(page, act);
        // An act that changed nothing would let the undo check pass without proving anything.
        QVERIFY(page->psData()->dumpedData() != images.constLast());
        images.append(page->psData()->dumpedData());
    }
    // Copied before the host is cleared in the loop below, because the keys the acts sent are
    // checked again at the end.
    const QList<EditorTestHost::Message> acted = m_host->messages();
    for (int i = 0; i < undos + redos; ++i) {
        // Clearing just before the last step leaves only that step's messages for the check on
        // repeated keys.
        if (i + 1 == undos + redos)
            m_host->clear();
        if (i < undos)
            page->undoCurrentData();
        else
            page->redoCurrentData();
    }

    // The number of acts still in effect, which is also the index of the expected image: 1 - 1 + 0
    // = 0 for a single choice undone, 2 - 1 + 0 = 1 and 2 - 2 + 1 = 1 for the two "enable enable"
    // rows.
    const int at = int(acts.size()) - undos + redos;
    QCOMPARE(page->psData()->dumpedData(), images.at(at));
    // Back at the starting set the controls must agree with the data as well. After one act still
    // in effect the page shows another algorithm, so these texts would not apply.
    if (at == 0) {
        QCOMPARE(selector(page)->currentText(), QStringLiteral("Equalizer"));
        QCOMPARE(shownBy(frequency), QStringLiteral("200Hz"));
    }
    // Each restored key goes out once, though a dial and a list show it.
    QSet<QString> sent;
    for (const EditorTestHost::Message &m : m_host->messages()) {
        const QString key = keyOf(page, unsigned(m.id), m.element);
        QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, m.id, {}, m.element),
                 page->psData()->getDataAsPsValue(key));
        QVERIFY2(!sent.contains(key), qPrintable(key + QStringLiteral(" sent twice")));
        sent.insert(key);
    }
    // Checks the keys of the acts, not just those of the last step. A key that an act changed on
    // the keyboard but the undo did not send back would differ here.
    for (const EditorTestHost::Message &m : acted) {
        const QString key = keyOf(page, unsigned(m.id), m.element);
        QVERIFY2(m_host->keyboardValue(PS::Tone, PS::Work, 0, m.id, {}, m.element)
                     == page->psData()->getDataAsPsValue(key),
                 qPrintable(key));
    }
}

void TestDspEffectPage::redoAppliesTheChoiceAgain()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Delay"));
    choose(page, QStringLiteral("Auto Wah"));
    page->undoCurrentData();
    // Makes sure that the undo took effect; otherwise the redo would have nothing to do and the
    // checks below would still hold.
    QCOMPARE(selector(page)->currentText(), QStringLiteral("Delay"));
    page->redoCurrentData();
    QCOMPARE(selector(page)->currentText(), QStringLiteral("Auto Wah"));
    // The redo brings back the parameters the choice had set, not the algorithm's name alone, and
    // the units are configured for it again.
    QCOMPARE(p7Value(page, 3), QStringLiteral("120"));
    QCOMPARE(p16Value(page, 0), QString::number(0x60000));
    QCOMPARE(modeOf(unit(page, 16, 1)), QStringLiteral("fader"));
}

void TestDspEffectPage::enableButtonKeepsTheBlock()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    QPushButton *button = enableButton(page);
    QVERIFY(button->isCheckable());
    // The set stands at "Through" here and the button is still up, so its state is not simply read
    // from the algorithm.
    QVERIFY(!button->isChecked());
    choose(page, QStringLiteral("Rotary"));
    // Values away from the defaults, so that restoring the block can be told apart from choosing
    // "Rotary" anew.
    unit(page, 7, 2)->dial()->setValue(50);
    DspLongParameterFader *fader = unit(page, 16, 0)->longFader();
    fader->lineEdit()->setText(QStringLiteral("30000"));
    fader->setValueByLineEdit();
    m_host->clear();

    button->click();
    QVERIFY(button->isChecked());
    QCOMPARE(selector(page)->currentText(), QStringLiteral("Through"));
    QVERIFY(!selector(page)->isEnabled());
    // Switching over sends the algorithm and the panning alone; the parameter arrays are not
    // touched.
    QCOMPARE(sentTexts(*m_host), (QStringList{algorithmSent(PS::Tone, 0), panningSent(0)}));
    m_host->clear();

    button->click();
    QVERIFY(!button->isChecked());
    QVERIFY(selector(page)->isEnabled());
    QCOMPARE(selector(page)->currentText(), QStringLiteral("Rotary"));
    QCOMPARE(p7Value(page, 2), QStringLiteral("50"));
    QCOMPARE(p16Value(page, 0), QString::number(0x30000));
    QCOMPARE(shownBy(unit(page, 16, 0)), QStringLiteral("30000"));
    // The saved pairs go back in key order, after the algorithm's reset.
    const QList<EditorTestHost::Message> messages = m_host->messages();
    // Switching back first causes the ordinary reset to the algorithm's defaults, 21 messages for
    // "Rotary". Whatever follows in the record is the saved block.
    const int reset = int(choiceSent(page, QStringLiteral("Rotary")).size());
    QCOMPARE(sentTexts(*m_host).mid(0, reset), choiceSent(page, QStringLiteral("Rotary")));
    QStringList pasted;
    for (int i = reset; i < messages.size(); ++i)
        pasted.append(keyOf(page, unsigned(messages.at(i).id), messages.at(i).element));
    QStringList sorted = pasted;
    std::sort(sorted.begin(), sorted.end());
    // Compares the keys with a sorted copy of themselves, which checks the order without writing
    // out 64 keys.
    QCOMPARE(pasted, sorted);
    QCOMPARE(pasted.size(), 16 + 16 + 32); // name and both arrays
    // Element 2 is sent as its default 10 in the reset and as 50 in the block. The block has to
    // come second, or the keyboard would end with the defaults.
    QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, int(page->parameter7Id()), {}, 2), 50u);
    QCOMPARE(m_host->keyboardValue(PS::Tone, PS::Work, 0, int(page->parameter16Id()), {}, 0), quint32(0x30000));
}

// ---------------------------------------------------------------- whole image

// The algorithm's defaults on their own, with a further selected row's set
// linked: that set takes the defaults of its own algorithm, as a page
// showing it alone gives it, never those of the shown set's.
void TestDspEffectPage::algorithmDefaultsOfEachRowsOwnAlgorithm()
{
    DspEditorWidget *page = buildPage(PS::Tone);
    choose(page, QStringLiteral("Rotary"));
    // A second page serves as the reference: what it gives for the Equalizer alone is what the
    // linked set must get.
    DspEditorWidget *alone = buildPage(PS::Tone);
    choose(alone, QStringLiteral("Equalizer"));
    // Moves element 0 off its default, so the later reset has something to change.
    alone->psData()->setData(keyOf(alone, alone->parameter7Id(), 0), QStringLiteral("33"));
    PsDataContainer other(PS::Tone);
    other.unlock();
    // The copy must be taken before the reference page resets its own set. Taken afterwards, it
    // would already hold the defaults and the test would prove nothing.
    other.setDumpedData(alone->psData()->dumpedData());
    page->psData()->addLinkedContainer(&other);
    alone->algorithmChanged();
    m_host->clear();

    page->algorithmChanged();

    // The keys of both sets are joined, so one present in just one of them is compared too.
    QMap<QString, QString> keys = other.dumpedData();
    keys.insert(alone->psData()->dumpedData());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        QCOMPARE(other.getData(it.key()), alone->psData()->getData(it.key()));
    QCOMPARE(page->psData()->getData(page->algorithmId(), {}, 0), QStringLiteral("Rotary"));
}

void TestDspEffectPage::wholeImageKeepsItsValues_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("imaged7");
    QTest::addColumn<int>("imaged16");
    // The Dsp image holds parameter7 elements 0 to 7 and no long element.
    QTest::newRow("Tone") << "Tone" << 32 << 16;
    QTest::newRow("Dsp") << "Dsp" << 8 << 0;
}

void TestDspEffectPage::wholeImageKeepsItsValues()
{
    QFETCH(QString, category);
    QFETCH(int, imaged7);
    QFETCH(int, imaged16);
    const PS::Category c = category == QLatin1String("Tone") ? PS::Tone : PS::Dsp;
    DspEditorWidget *page = buildPage(c);
    // Gives the page another algorithm than the image holds. The assignment thus changes the
    // algorithm, and the values must still be the image's own and not the "Rotary" defaults.
    choose(page, QStringLiteral("Equalizer"));

    // Another set of the category: "Rotary" with values of its own, the
    // lists' entries among them ("Slow", "Stop", "V3").
    const QList<unsigned int> values7{0, 1, 5, 6, 7, 8, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                      19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    PsDataContainer other(c);
    other.unlock();
    kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(&other, defaultImage(c));
    // Lowered around the direct writes and raised again after the loops; the two steps must stay
    // paired.
    --other.m_sendCounter;
    // 11 is the stored value of "Rotary". It goes in before the parameters because their texts
    // depend on the algorithm: 0 in element 0 means "Slow" under this one.
    other.setData(11u, keyOf(page, page->algorithmId(), 0));
    for (int i = 0; i < 32; ++i)
        other.setData(values7.at(i), keyOf(page, page->parameter7Id(), i));
    // Sixteen distinct values, 0x1000 to 0x10000, so a value landing in the wrong element would
    // show.
    for (int i = 0; i < 16; ++i)
        other.setData(0x1000u * unsigned(i + 1), keyOf(page, page->parameter16Id(), i));
    ++other.m_sendCounter;
    const QByteArray image = kov::ted::data::PsAllParameterHandler::psDataToBinary(&other);
    m_host->clear();

    QVERIFY(kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(page->psData(), image));
    QCOMPARE(page->psData()->getData(keyOf(page, page->algorithmId(), 0)), QStringLiteral("Rotary"));
    QCOMPARE(p7Value(page, 0), QStringLiteral("Slow"));
    QCOMPARE(p7Value(page, 1), QStringLiteral("Stop"));
    QCOMPARE(p7Value(page, 6), QStringLiteral("V3"));
    // Elements 0, 1 and 6 hold list texts and are compared above. The bound comes from the data
    // row, as a Dsp image carries just eight of these elements.
    for (int i = 2; i < imaged7; ++i) {
        if (i != 6)
            QCOMPARE(p7Value(page, i), QString::number(values7.at(i)));
    }
    for (int i = 0; i < imaged16; ++i)
        QCOMPARE(p16Value(page, i), QString::number(0x1000 * (i + 1)));
    // Loading an image must send nothing back to the keyboard, neither the values nor any defaults
    // set off by the new algorithm.
    QCOMPARE(m_host->writes().size(), 0);
    QVERIFY(sentTexts(*m_host).isEmpty());

    // The frame's reload then configures the units without writing.
    page->reload();
    QCOMPARE(modeOf(unit(page, 16, 9)), QStringLiteral("fader"));
    // Element 5 holds 6 * 0x1000 = 0x6000. The Dsp image carries no long elements, so the value is
    // checked for Tone alone, while the mode above follows from the algorithm and holds for both.
    if (imaged16 > 5)
        QCOMPARE(shownBy(unit(page, 16, 5)), QStringLiteral("6000"));
    QCOMPARE(modeOf(unit(page, 7, 6)), QStringLiteral("list"));
    QCOMPARE(shownBy(unit(page, 7, 6)), QStringLiteral("V3"));
    QCOMPARE(shownBy(unit(page, 7, 2)), QStringLiteral("5"));
    QVERIFY(sentTexts(*m_host).isEmpty());
    QCOMPARE(m_host->writes().size(), 0);
    if (imaged16 > 0) // shown within its range, stored as it came
        QCOMPARE(p16Value(page, 0), QString::number(0x1000));
}

// The class is declared in a .cpp file with Q_OBJECT, so its generated .moc file has to be
// included below, after the class definition.
KOV_FAMILY_TEST(TestDspEffectPage)
#include "tst_dsppage.moc"
