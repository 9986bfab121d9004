// The " Common " page of the stage setting: its own controls, the phrase
// button, and the knob, slider, wheel and pedal assignment editors with
// their target lists and the controller reset after a new target.
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonKnobSliEditWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonPedalEditWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using kov::ped::gui::EditDataSelector;
using kov::ted::data::PsItemStringTable;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PatchCommonKnobSliEditWidget;
using kov::ted::gui::PatchCommonPedalEditWidget;
using kov::ted::gui::PatchCommonUnitWidget;
using kov::test::EditorTestHost;
using kov::test::StageFixture;
using kov::test::child;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The editor by its place on the page: "knob<n>", "slider<n>", "wheel",
// "pedal<n>" (n from 1), "page" for the common page itself.
EditorWidgetBase *editorOf(PatchCommonUnitWidget *page, const QString &name)
{
    // The two names without a digit are settled first. For them toInt() would yield 0 and n would
    // become -1, which is no valid index.
    if (name == QLatin1String("page"))
        return page;
    // assignEditors() is one flat list: 0 to 3 are the knobs, 4 to 9 the sliders and 10 the
    // modulation wheel. editorsAndTitles() pins that order by the group box titles, so a change to
    // the list has to be made in both places.
    if (name == QLatin1String("wheel"))
        return page->assignEditors().at(10);
    // Reads just the last character, so this works for one-digit places. "knob3" gives n = 2.
    const int n = name.right(1).toInt() - 1;
    if (name.startsWith(QLatin1String("knob")))
        return page->assignEditors().at(n);
    // Skips the four knobs: "slider5" gives n = 4 and so index 8, the editor titled "Slider 5".
    if (name.startsWith(QLatin1String("slider")))
        return page->assignEditors().at(4 + n);
    // Whatever matched no name above is taken as a pedal, so "pedal2" gives index 1 in a list of
    // its own. A misspelled name in a data row ends up here as well.
    return page->pedalEditors().at(n);
}

} // namespace

// Qt Test runs a slot that has a "_data" partner once for each row, and the tests build their
// pages afresh, so rows do not depend on one another. What outlives a test is static: the current
// keyboard entry, the item string table and the answerer of the selection dialog.
class TestCommonPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void editorsAndTitles();
    void assignmentButtons();
    void targetLists_data();
    void targetLists();
    void targetChangeResets_data();
    void targetChangeResets();
    void phraseButton();
    void phraseSelection();
    void pedalModeHiddenOnOlderFirmware();
};

// A key is made of the block numbers, the parameter name and a closing 0, joined by "|". Blocks
// count from 0, controller first and assignment second, so knob 3 with assignment 2 becomes "2:1".
// The wheel exists once and has the assignment alone, and the page's own controls have no block at
// all.
void TestCommonPage::boundControls_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<quint32>("sent");

    // 255 is the upper end of the tempo range that editorsAndTitles() checks, so the row also
    // shows that the largest value goes out uncut.
    QTest::newRow("tempo 255") << "page" << "tempo" << "255" << "|PATCH_ETC_TEMPO|0" << int(Id::PATCH_ETC_TEMPO) << 255u;
    // A list control is stored by its text but sent as a number: "Hold" is the item at index 2 and
    // goes out as 2.
    QTest::newRow("arpeggio Hold") << "page" << "arpCombo" << "Hold" << "|PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD|0"
                                   << int(Id::PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD) << 2u;
    QTest::newRow("hammer response 7") << "page" << "hammerresponse" << "7" << "|PATCH_ETC_HAMMER_RESPONSE|0"
                                       << int(Id::PATCH_ETC_HAMMER_RESPONSE) << 7u;
    // In the knob, slider and wheel editors the second assignment's controls carry the suffix
    // "_2". The pedal editors append a bare "2" instead, as in "minValue2".
    QTest::newRow("knob 3 assignment 2 MSB") << "knob3" << "MSB_2" << "5" << "2:1|PATCH_ETC_KNOB_ASSIGNABLE_MSB|0"
                                             << int(Id::PATCH_ETC_KNOB_ASSIGNABLE_MSB) << 5u;
    QTest::newRow("knob 1 max") << "knob1" << "Max" << "100" << "0:0|PATCH_ETC_KNOB_ASSIGNABLE_MAX|0"
                                << int(Id::PATCH_ETC_KNOB_ASSIGNABLE_MAX) << 100u;
    QTest::newRow("slider 5 send data LSB") << "slider5" << "SendData" << "LSB"
                                            << "4:0|PATCH_ETC_SLIDER_ASSIGNABLE_DATATYPE|0"
                                            << int(Id::PATCH_ETC_SLIDER_ASSIGNABLE_DATATYPE) << 1u;
    // One block, the assignment: 0 here and 1 in the next row. A knob's key for the same field
    // would start with "0:0".
    QTest::newRow("wheel assignment 1 min") << "wheel" << "Min" << "9" << "0|PATCH_ETC_MODULATION_ASSIGNABLE_MIN|0"
                                            << int(Id::PATCH_ETC_MODULATION_ASSIGNABLE_MIN) << 9u;
    QTest::newRow("wheel assignment 2 LSB") << "wheel" << "LSB_2" << "3" << "1|PATCH_ETC_MODULATION_ASSIGNABLE_LSB|0"
                                            << int(Id::PATCH_ETC_MODULATION_ASSIGNABLE_LSB) << 3u;
    QTest::newRow("pedal 2 assignment 2 min") << "pedal2" << "minValue2" << "4"
                                              << "1:1|PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN|0"
                                              << int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN) << 4u;
    QTest::newRow("pedal 1 assignment 1 min") << "pedal1" << "minValue" << "6"
                                              << "0:0|PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN|0"
                                              << int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN) << 6u;
    // The rates belong to the pedal as a whole, so their key has the pedal number alone, unlike
    // the minimum above with its pedal and assignment pair.
    QTest::newRow("pedal 1 on rate") << "pedal1" << "onRate" << "90" << "0|PATCH_ETC_PEDAL_ON_RATE|0"
                                     << int(Id::PATCH_ETC_PEDAL_ON_RATE) << 90u;
    QTest::newRow("pedal 2 off rate") << "pedal2" << "offRate" << "80" << "1|PATCH_ETC_PEDAL_OFF_RATE|0"
                                      << int(Id::PATCH_ETC_PEDAL_OFF_RATE) << 80u;
    // The pedal's mode is kept in the first assignment's record.
    QTest::newRow("pedal 1 mode Toggle") << "pedal1" << "toggleMode" << "Toggle"
                                         << "0:0|PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG|0"
                                         << int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG) << 1u;
}

// Follows one input along its whole path: control to stored text, to the text shown, to the number
// sent. Each step is counted as well as compared, so a doubled write or message fails too.
void TestCommonPage::boundControls()
{
    QFETCH(QString, editor);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(quint32, sent);

    // The pattern matches any warning that is not empty. It is set before the fixture is built, so
    // a warning raised while the page is being put together and bound also fails the row.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    StageFixture f;
    EditorPartsMixin *c = editorOf(f.page->commonPage(), editor)->findParts(control);
    QVERIFY(c);
    // Drops what the host has recorded so far, so that the counts below belong to this one input.
    f.host->clear();
    c->setValueFromString(input);
    QCOMPARE(f.host->writes().size(), 1);
    QCOMPARE(f.host->writes().at(0).key, key);
    // The write holds the text as typed, while the message compared further down holds the number.
    // For the pedal mode these are "Toggle" and 1.
    QCOMPARE(f.host->writes().at(0).value, input);
    QCOMPARE(c->getWidgetValueAsString(), input);
    QList<EditorTestHost::Message> messages;
    for (const EditorTestHost::Message &m : f.host->messages()) {
        // Messages of other categories are left out of the count, so the check is for exactly one
        // Patch message and not for a silent host.
        if (m.category == int(PS::Patch))
            messages << m;
    }
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).id, id);
    QCOMPARE(messages.at(0).value(), sent);
    // Only a new target reads the keyboard (for its reset).
    QCOMPARE(f.host->reads().size(), 0);
}

// Checks the layout facts the other tests build on, above all the editor order that editorOf()
// turns into list indexes.
void TestCommonPage::editorsAndTitles()
{
    StageFixture f;
    PatchCommonUnitWidget *page = f.page->commonPage();
    // Four knobs, six sliders and the modulation wheel make eleven. The pedals are of another
    // class and have their own list.
    QCOMPARE(page->assignEditors().size(), 11);
    QCOMPARE(page->pedalEditors().size(), 2);
    const QStringList titles{"Knob 1", "Knob 2", "Knob 3", "Knob 4", "Slider 1", "Slider 2",
                             "Slider 3", "Slider 4", "Slider 5", "Slider 6", "Modulation"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(child<QGroupBox>(*page->assignEditors().at(i), "groupBox")->title(), titles.at(i));
    QCOMPARE(child<QGroupBox>(*page->pedalEditors().at(1), "groupBox")->title(), QStringLiteral("Pedal 2"));
    // Slider 6 in the second row, third column.
    auto *grid = qobject_cast<QGridLayout *>(child<QWidget>(*page, "sliderEditWidget")->layout());
    QVERIFY(grid);
    // Index 9 is 4 knobs plus 5, thus "Slider 6". With three sliders to a row its offset 5 gives
    // row 5 / 3 = 1 and column 5 % 3 = 2.
    const int at = grid->indexOf(page->assignEditors().at(9));
    // The -1 values cannot pass for a real position. indexOf() gives -1 for a widget that is not
    // in the layout, and getItemPosition() then leaves these variables as they are.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    QCOMPARE(row, 1);
    QCOMPARE(column, 2);
    // Dial ranges from the attribute rows.
    auto *tempo = qobject_cast<QAbstractSlider *>(page->findParts(QStringLiteral("tempo"))->asWidget());
    // The range is read through QAbstractSlider, which holds minimum and maximum for Qt's dials
    // and sliders alike, so the check does not tie the page to one kind of widget.
    QCOMPARE(tempo->minimum(), 20);
    QCOMPARE(tempo->maximum(), 255);
    auto *arp = qobject_cast<QComboBox *>(page->findParts(QStringLiteral("arpCombo"))->asWidget());
    QCOMPARE(arp->count(), 3);
    // Index 2 is also the number boundControls() expects to be sent for "Hold". Reordering the
    // items would break both tests.
    QCOMPARE(arp->itemText(2), QStringLiteral("Hold"));
}

// Each editor has two assignments but shows one at a time, and its two push buttons choose which.
// The test walks through the start state, the switch and a repeated click.
void TestCommonPage::assignmentButtons()
{
    StageFixture f;
    auto *knob = f.page->commonPage()->assignEditors().at(0);
    QWidget *one = child<QWidget>(*knob, "parameter1");
    QWidget *two = child<QWidget>(*knob, "parameter2");
    auto *button1 = child<QPushButton>(*knob, "pushButton_1");
    auto *button2 = child<QPushButton>(*knob, "pushButton_2");
    // isHidden() looks at the widget's own hidden flag. isVisible() would also be false whenever a
    // parent window is not on screen, and would say nothing about the buttons.
    QVERIFY(!one->isHidden());
    QVERIFY(two->isHidden());
    // The style sheet is the mark of the active assignment, so both buttons have to change
    // together with the parameter widgets.
    QCOMPARE(button1->styleSheet(), PatchCommonKnobSliEditWidget::s_styleSheetOn);
    QCOMPARE(button2->styleSheet(), PatchCommonKnobSliEditWidget::s_styleSheetOff);
    button2->click();
    QVERIFY(one->isHidden());
    QVERIFY(!two->isHidden());
    QCOMPARE(button1->styleSheet(), PatchCommonKnobSliEditWidget::s_styleSheetOff);
    QCOMPARE(button2->styleSheet(), PatchCommonKnobSliEditWidget::s_styleSheetOn);
    // A second click on the active button must not act as a toggle: the assignment already shown
    // stays.
    button2->click();
    QVERIFY(!two->isHidden());

    // The pedal editor has the same two buttons but other names for the widgets they switch.
    auto *pedal = f.page->commonPage()->pedalEditors().at(0);
    child<QPushButton>(*pedal, "pushButton_2")->click();
    QVERIFY(child<QWidget>(*pedal, "targetwidget1")->isHidden());
    QVERIFY(!child<QWidget>(*pedal, "targetwidget2")->isHidden());
    // The mode applies to the pedal and not to one assignment, so it has to stay in view when the
    // second assignment is chosen.
    QVERIFY(!child<QWidget>(*pedal, "toggleModeWidget")->isHidden());
}

// The extended list has ten more entries, the values 176 to 185, hence 172 + 10 = 182. The last
// text is the same with and without them, because the added entries stand further up in the list.
void TestCommonPage::targetLists_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");

    QTest::newRow("knob, extended") << int(Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM) << true << 182 << "Pedal2 OffRate";
    QTest::newRow("knob") << int(Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM) << false << 172 << "Pedal2 OffRate";
    QTest::newRow("wheel") << int(Id::PATCH_ETC_MODULATION_ASSIGNABLE_PARAM) << false << 172 << "Pedal2 OffRate";
    // As many entries as the knob list but another ending: the last pedal value is 175 where the
    // knob's is 171. With 172 entries a position in this list therefore cannot serve as its value.
    QTest::newRow("pedal, extended") << int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM) << true << 182
                                     << "Audio Str/Stp";
    QTest::newRow("pedal") << int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM) << false << 172 << "Audio Str/Stp";
}

// The target texts live in the static PsItemStringTable and are filled by the editors according to
// the current keyboard. The test runs that filling directly, without a page, and then looks at the
// table alone.
void TestCommonPage::targetLists()
{
    QFETCH(int, id);
    QFETCH(bool, extended);
    QFETCH(int, count);
    QFETCH(QString, last);

    // Has to be set before the lists are reloaded, as their content depends on it. The cast is
    // there because the two entries are of different classes and the conditional operator needs
    // one common pointer type.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard =
        extended ? static_cast<kov::dman::data::KeyboardInfo *>(kov::dman::data::rk586v0110Info())
                 : kov::dman::data::rk586v0100Info();
    kov::ted::gui::PatchCommonPedalEditWidget pedal(nullptr, 0);
    kov::ted::gui::PatchCommonKnobSliEditWidget knob(nullptr, 0, PatchCommonKnobSliEditWidget::Knob);
    // Both editors reload in each row, so the knob, wheel and pedal keys are filled for this
    // keyboard and nothing from an earlier row is looked at.
    pedal.reloadListItems_Substance();
    knob.reloadListItems_Substance();
    // Put back before the first check. QCOMPARE leaves the function on a failure, and the static
    // pointer would otherwise stay set for the tests that follow.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;

    const auto key = qMakePair(PS::Patch, unsigned(id));
    const QStringList texts = PsItemStringTable::s_instance.getList(key);
    QCOMPARE(texts.size(), count);
    QCOMPARE(texts.last(), last);
    // Turns a failed lookup into -1, so present and absent texts can be checked with the same
    // comparison.
    auto value = [&](const QString &text) {
        bool ok = false;
        const unsigned int v = PsItemStringTable::s_instance.psValue(key, text, &ok);
        return ok ? int(v) : -1;
    };
    QCOMPARE(value(QStringLiteral("No Assign")), 0);
    // Value 0 is taken by "No Assign", so control change n has the value n + 1: 64 gives 65 here.
    QCOMPARE(value(QStringLiteral("CC64:Hold 1")), 65);
    QCOMPARE(value(QStringLiteral("Ch Pressure")), 101);
    QCOMPARE(value(QStringLiteral("Layer  1 Vol")), 110);
    // The lookup wants the exact text. Single-digit layer names have two spaces before the digit,
    // so this one with a single space is not found, while the next one is.
    QCOMPARE(value(QStringLiteral("Layer 6 Lfo Amp")), -1);
    QCOMPARE(value(QStringLiteral("Layer  6 Lfo Amp")), 151);
    QCOMPARE(value(QStringLiteral("DSP Param 16")), 167);
    // The first of the ten added values. The older keyboard entry does not offer the text, and the
    // lookup has to fail there.
    QCOMPARE(value(QStringLiteral("Zone On/Off")), extended ? 176 : -1);
    QCOMPARE(value(QStringLiteral("Layer  6 On/Off")), extended ? 185 : -1);
    QCOMPARE(value(last), id == int(Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM) ? 175 : 171);
    // Display order is not value order: "Zone On/Off" stands after "Ch Pressure".
    if (extended)
        QCOMPARE(texts.indexOf(QStringLiteral("Zone On/Off")), texts.indexOf(QStringLiteral("Ch Pressure")) + 1);
}

// In the traffic column "S244[1,0]=0" is a parameter set with its id, blocks and value, "R284[0]"
// a read of the enable switch of zone 0, and "P0:CC11=127" a control change to part 0. The order
// counts: the new target goes out first, then the zones are read in turn.
void TestCommonPage::targetChangeResets_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("how"); // to "No Assign": "edit", "default", "stand-in" (a further row's)
    QTest::addColumn<int>("enableId");
    QTest::addColumn<QList<int>>("enables");
    QTest::addColumn<QStringList>("traffic");

    // Named by index from 0: zones 0 and 2 are on.
    const QList<int> zones02{1, 0, 1, 0};
    // A zone that is on gets its control change before the next zone is read. Expression is put
    // back to 127, its full value, while the other controllers in these rows go back to 0.
    const QStringList knob2FromExpression{"S244[1,0]=0", "R284[0]", "P0:CC11=127", "R284[1]",
                                          "R284[2]", "P2:CC11=127", "R284[3]"};
    QTest::newRow("knob 2 from expression") << "knob2" << "Target" << "CC11:Express" << "edit"
                                            << int(Id::PATCH_ETC_ZONE_KNOB2_ENABLE) << zones02 << knob2FromExpression;
    // Portamento is a target without a reset, so the zone switches are not even read and the new
    // target is the sole traffic.
    QTest::newRow("knob 2 from portamento") << "knob2" << "Target" << "CC65:PortaOn/Off" << "edit"
                                            << int(Id::PATCH_ETC_ZONE_KNOB2_ENABLE) << zones02
                                            << QStringList{"S244[1,0]=0"};
    const QStringList slider5FromModulation{"S253[4,1]=0", "R291[0]", "R291[1]", "P1:CC1=0", "R291[2]", "R291[3]"};
    QTest::newRow("slider 5 from modulation") << "slider5" << "Target_2" << "CC01:Modulat" << "edit"
                                              << int(Id::PATCH_ETC_ZONE_SLIDER5_ENABLE) << QList<int>{0, 1, 0, 0}
                                              << slider5FromModulation;
    // With just the last zone on, four reads come before the single control change. The wheel's
    // set has one block, the assignment.
    QTest::newRow("wheel from soft") << "wheel" << "Target" << "CC67:Soft" << "edit"
                                     << int(Id::PATCH_ETC_ZONE_WHEEL_ENABLE) << QList<int>{0, 0, 0, 1}
                                     << QStringList{"S262[0]=0", "R296[0]", "R296[1]", "R296[2]", "R296[3]",
                                                    "P3:CC67=0"};
    QTest::newRow("pedal 2 from hold 1") << "pedal2" << "Target2" << "CC64:Hold 1" << "edit"
                                         << int(Id::PATCH_ETC_ZONE_PEDAL2_ENABLE) << QList<int>{1, 1, 0, 0}
                                         << QStringList{"S325[1,1]=0", "R294[0]", "P0:CC64=0", "R294[1]",
                                                        "P1:CC64=0", "R294[2]", "R294[3]"};
    // A Default is the edit to "No Assign": it resets what the old target
    // drove, although the control shows the new target before the write.
    QTest::newRow("knob 2 default from expression") << "knob2" << "Target" << "CC11:Express" << "default"
                                                    << int(Id::PATCH_ETC_ZONE_KNOB2_ENABLE) << zones02
                                                    << knob2FromExpression;
    QTest::newRow("slider 5 default from modulation") << "slider5" << "Target_2" << "CC01:Modulat" << "default"
                                                      << int(Id::PATCH_ETC_ZONE_SLIDER5_ENABLE)
                                                      << QList<int>{0, 1, 0, 0} << slider5FromModulation;
    QTest::newRow("pedal 2 default from hold 1") << "pedal2" << "Target2" << "CC64:Hold 1" << "default"
                                                 << int(Id::PATCH_ETC_ZONE_PEDAL2_ENABLE) << zones02
                                                 << QStringList{"S325[1,1]=0", "R294[0]", "P0:CC64=0", "R294[1]",
                                                                "R294[2]", "P2:CC64=0", "R294[3]"};
    // The edit path run for a further selected row reaches the keyboard
    // with nothing of its own: the shown set's target stays.
    QTest::newRow("pedal 2 from hold 1, a further row") << "pedal2" << "Target2" << "CC64:Hold 1" << "stand-in"
                                                        << int(Id::PATCH_ETC_ZONE_PEDAL2_ENABLE) << zones02
                                                        << QStringList{};
}

// Puts an old target in place, moves it to "No Assign" in one of three ways, and compares what
// reached the keyboard from then on.
void TestCommonPage::targetChangeResets()
{
    QFETCH(QString, editor);
    QFETCH(QString, control);
    QFETCH(QString, from);
    QFETCH(QString, how);
    QFETCH(int, enableId);
    QFETCH(QList<int>, enables);
    QFETCH(QStringList, traffic);

    StageFixture f;
    // The switches are set on the keyboard's side because the reset asks the keyboard for them, as
    // the "R" entries show. One value is stored per zone, with the zone as its block.
    for (int zone = 0; zone < 4; ++zone)
        f.host->setKeyboardValue(PS::Patch, PS::Work, 0, enableId, QVector<unsigned short>{static_cast<unsigned short>(zone)},
                                 0, quint32(enables.at(zone)));
    EditorWidgetBase *owner = editorOf(f.page->commonPage(), editor);
    EditorPartsMixin *c = owner->findParts(control);
    QVERIFY(c);
    // This edit only prepares the old target. The log position is taken after it, so its own
    // traffic stays out of the comparison.
    c->setValueFromString(from);
    const QString key = c->makePsDataKey(f.set());
    const int start = f.logSize();
    if (how == QLatin1String("default")) {
        // The default is applied by the editor that owns the control and not by the control
        // itself, which is why the owner is kept above.
        owner->partsToDefault(c);
    } else if (how == QLatin1String("stand-in")) {
        // The row holds the shown set's target too.
        kov::ted::data::PsDataContainer *row = f.host->createSet(PS::Patch, 0);
        row->unlock();
        // The counter is lowered for this one setData() and raised again right after, so it ends
        // as createSet() left it.
        --row->m_sendCounter;
        row->setData(key, from);
        ++row->m_sendCounter;
        {
            // The inner block ends the replacement before the checks below, so that f.set() is
            // once more read as itself.
            const kov::ted::data::PsDataContainer::StandIn standIn(f.set(), row);
            c->setValueFromString(QStringLiteral("No Assign"));
        }
        // The edit has to land in the row alone: the row now holds "No Assign", while the shown
        // set still has the old target.
        QCOMPARE(row->getData(key), QStringLiteral("No Assign"));
        QCOMPARE(f.set()->getData(key), from);
    } else {
        c->setValueFromString(QStringLiteral("No Assign"));
    }
    QCOMPARE(f.trafficFrom(start), traffic);
}

// The button shows the number filled up to three digits and then the name on a second line,
// whereas the set stores the plain "7".
void TestCommonPage::phraseButton()
{
    StageFixture f;
    // Gives the user phrase 7 a name on the keyboard's side, so the button has something to show
    // besides the number.
    f.channel->setSet(int(PS::PhraseDir), int(PS::User), 7, QStringLiteral("Groove 7"), 100);
    EditorPartsMixin *combo = f.page->commonPage()->findParts(QStringLiteral("phraseCombo"));
    auto *button = child<QToolButton>(*f.page->commonPage(), "phraseButton");
    combo->setValueFromString(QStringLiteral("7"));
    QCOMPARE(button->text(), QStringLiteral("007\nGroove 7"));
    QCOMPARE(f.set()->getData(QStringLiteral("|PATCH_ETC_PHRASE_SEQ_NUMBER|0")), QStringLiteral("7"));
    // No current item leaves the text.
    qobject_cast<QComboBox *>(combo->asWidget())->setCurrentIndex(-1);
    QCOMPARE(button->text(), QStringLiteral("007\nGroove 7"));
}

// The button opens a selection dialog, which an answerer operates in place of a user. The first
// round cancels and must change nothing, the second picks another phrase.
void TestCommonPage::phraseSelection()
{
    StageFixture f;
    f.channel->setSet(int(PS::PhraseDir), int(PS::User), 12, QStringLiteral("Ballad"), 100);
    f.page->commonPage()->findParts(QStringLiteral("phraseCombo"))->setValueFromString(QStringLiteral("7"));
    auto *button = child<QToolButton>(*f.page->commonPage(), "phraseButton");

    // Both start values are the opposite of what is expected, so the checks fail if the dialog
    // never appears.
    int preselected = -1;
    bool memoryShown = true;
    EditDataSelector::setAnswerer([&](EditDataSelector &d) {
        auto *list = child<QTreeWidget>(d, "dataList");
        // The row index equals the phrase number here, so the phrase now in the set, 7, must be
        // the current row.
        preselected = list->indexOfTopLevelItem(list->currentItem());
        // isVisibleTo() tells whether the group would be seen if the dialog were shown, so the
        // result does not hang on the dialog being on screen.
        memoryShown = child<QWidget>(d, "memTypeGroupBox")->isVisibleTo(&d);
        child<QPushButton>(d, "cancel")->click();
    });
    button->click();
    QCOMPARE(preselected, 7);
    QVERIFY(!memoryShown);
    QCOMPARE(f.set()->getData(QStringLiteral("|PATCH_ETC_PHRASE_SEQ_NUMBER|0")), QStringLiteral("7"));

    // Replaces the first answerer, whose lambda holds references to local variables of this
    // function. This one captures nothing.
    EditDataSelector::setAnswerer([](EditDataSelector &d) {
        auto *list = child<QTreeWidget>(d, "dataList");
        list->setCurrentItem(list->topLevelItem(12));
        child<QPushButton>(d, "ok")->click();
    });
    const int start = f.logSize();
    button->click();
    QCOMPARE(f.set()->getData(QStringLiteral("|PATCH_ETC_PHRASE_SEQ_NUMBER|0")), QStringLiteral("12"));
    // Compares just the entries for the phrase number, which must go out once. Other traffic of
    // the selection does not matter here.
    QCOMPARE(f.trafficFrom(start).filter(QStringLiteral("S272")), QStringList{"S272[]=12"});
    QCOMPARE(button->text(), QStringLiteral("012\nBallad"));
}

// Builds the page for the 1.00 entry without StageFixture, as the keyboard has to be chosen before
// the widgets are created.
void TestCommonPage::pedalModeHiddenOnOlderFirmware()
{
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0100Info();
    EditorTestHost host;
    auto *page = host.build<PatchCommonUnitWidget>(PS::Patch);
    // Reset ahead of the checks, since a failing one returns at once and would leave the older
    // entry set.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    for (PatchCommonPedalEditWidget *pedal : page->pedalEditors()) {
        QVERIFY(child<QWidget>(*pedal, "toggleModeWidget")->isHidden());
        // The rate stays in view, which shows that the mode alone is taken away and not the
        // pedal's other controls.
        QVERIFY(!child<QWidget>(*pedal, "onRate")->isHidden());
        // Hidden, still bound.
        QVERIFY(pedal->findParts(QStringLiteral("toggleMode"))->isBound());
    }
}

KOV_FAMILY_TEST(TestCommonPage)
#include "tst_commonpage.moc"
