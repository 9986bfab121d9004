// The bound controls: what each shows, emits and steps, one undo record per
// drag or typed name, and a paint smoke test of the painted ones.
#include "dm/source/ps/PsIds.h"
#include "tests/framework/TestControls.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/GrabbableScrollArea.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/LevelMeter.h"
#include "toneeditor/gui/framework/LogForm.h"
#include "toneeditor/gui/framework/ProgressBarForm.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/framework/SwitchButton.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include "ui_LogForm.h"
#include "ui_StandardGuiSwitchButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <limits>

using namespace kov::ted::gui;
using kov::ted::data::PsDataContainer;
using kov::test::EditorTestHost;
using namespace kov::dman::sysex::PS;
using ParameterAttrib = kov::dman::sysex::PS::ParameterAttrib;

namespace {

// Leaves open what the tests vary: range, default and display offset. The leading 1 is the element
// count, where a name has its number of characters (12 or 16 in the line edit tests). The offset
// is taken off for display, so row(0, 127, 60, 64) holds 60 and shows -4. It is unsigned here;
// tests that need a negative offset call setDisplayOffset instead.
ParameterAttrib row(quint32 minimum, quint32 maximum, quint32 def, quint32 offset)
{
    return ParameterAttrib{1, 10, minimum, maximum, def, offset, {}};
}

// Item i carries the text of i, so a test can use one number both as position and as value. The
// low/high and tone number tests rely on this.
QStringList numbers(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    return list;
}

// Reads the first argument of each recorded signal, in the order of emission, and leaves the spy
// as it was. A caller that wants to see one action alone must clear the spy just before it.
QStringList emitted(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).toString();
    return list;
}

// Sends one wheel event straight to the widget; its effects are complete on return, since
// sendEvent does not queue. A delta of 120 is one notch, positive away from the user. The pixel
// delta is null, so a control has to read the angle delta.
void wheel(QWidget *w, int delta)
{
    QWheelEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// The two-sided bound switch leaves its forced set to a subclass.
class ConcreteSwitch : public EditorPartsSwitchButton
{
public:
    // Empty because it is there to make the class instantiable; the tests drive this switch
    // through setValueFromString and the orientation, not through a forced set.
    void setValueWithForceSignal(QVariant) override {}
};

// A page of one fader, a dial or a slider, bound to zone 1's volume.
QAbstractSlider *volumeFader(EditorTestHost &host, bool dial, EditorWidgetBase *&page)
{
    // The dial page and the slider page are unrelated template instances, so the page goes out as
    // its base class and the control comes back as QAbstractSlider, which offers the setValue and
    // setSliderDown the drag tests need. Of the two Patch arguments the first is for build, the
    // second for the page's constructor.
    if (dial) {
        auto *p = host.build<OneControlPage<EditorPartsDial2>>(Patch, Patch, Id::Patch::PATCH_PART_VOLUME,
                                                               QVector<unsigned short>{0});
        page = p;
        return p->control;
    }
    auto *p = host.build<OneControlPage<EditorPartsSlider>>(Patch, Patch, Id::Patch::PATCH_PART_VOLUME,
                                                            QVector<unsigned short>{0});
    page = p;
    return p->control;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared. A slot ending in _data is no test
// itself: it fills the table, and the slot of the same name without the ending runs once per row.
// Tests build their own controls, but the special attribute table and the answerer of the progress
// window are static, so a test that changes one has to put it back.
class TestBoundControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepFunctions();
    void comboSetValue_data();
    void comboSetValue();
    void comboStepsAndItems();
    void lowHighRelation();
    void toneNumSteps_data();
    // Stands between toneNumSteps_data and toneNumSteps, which does no harm: Qt Test finds a data
    // slot by its name, not by its place.
    void bindingFollowsProperties();
    void toneNumSteps();
    void lookupEscapeRestoresText();
    void lookupReturnOnRefusedTextShowsTheItem_data();
    void lookupReturnOnRefusedTextShowsTheItem();
    void dropDownMadeWhenFirstOpened();
    void lineEditNameIsOneRecord();
    void lineEditShorterThanItsText();
    void dataNameRule_data();
    void dataNameRule();
    void checkBoxAndMenus();
    void switchButtons();
    void twoSidedSwitches();
    void radioGroup();
    void faderSaturationAndForms();
    void faderOffsetAndRadix();
    void faderThrottle();
    void longDspFader();
    void sliderDragIsOneRecord();
    void pressWithoutMoveLeavesNoStartValue_data();
    void pressWithoutMoveLeavesNoStartValue();
    void dragBackToItsStartLeavesNothing_data();
    void dragBackToItsStartLeavesNothing();
    void sliderForceSignal_data();
    void sliderForceSignal();
    void dialDrag_data();
    void dialDrag();
    void dialInputBox();
    void dialInputPastTheIntLimits_data();
    void dialInputPastTheIntLimits();
    void dialRing_data();
    void dialRing();
    void masterTune_data();
    void masterTune();
    void levelMeter();
    void progressWindowAndLogs();
    void grabScrolling();
    void grabEndsWhenItsReleaseIsLost_data();
    void grabEndsWhenItsReleaseIsLost();
    void paintSmoke();
};

// Checks the static step helpers that slider-like controls share. They work on texts: a sum is
// clamped to the given range, and a text that is no number comes back unchanged, or counts as a
// difference of 0.
void TestBoundControls::stepFunctions()
{
    QCOMPARE(EditorPartsMixin::addDiffValueForSlider("8", 5, 0, 10), QStringLiteral("10"));
    QCOMPARE(EditorPartsMixin::addDiffValueForSlider("3", -5, 0, 10), QStringLiteral("0"));
    QCOMPARE(EditorPartsMixin::addDiffValueForSlider("abc", 5, 0, 10), QStringLiteral("abc"));
    // 2147483647 + 5 does not fit an int. Added as plain ints the sum could turn negative and the
    // clamp would then return 0 instead of the maximum.
    QCOMPARE(EditorPartsMixin::addDiffValueForSlider("2147483647", 5, 0, 2147483647), QStringLiteral("2147483647"));
    QCOMPARE(EditorPartsMixin::getValueDiffForSlider("3", "7"), 4);
    QCOMPARE(EditorPartsMixin::getValueDiffForSlider("3", "x"), 0);
    SpinControl unbound;
    QVERIFY(unbound.getPsBlock().isEmpty());
    PsDataContainer set(Patch);
    // With an id but no block the first part of the key is empty, so the key begins with the
    // separator. Compare "2|PATCH_PART_VOLUME|0" for a control with block 2.
    unbound.setProperty("PSID", 3u);
    QVERIFY(unbound.makePsDataKey(&set).startsWith(QLatin1Char('|')));
}

void TestBoundControls::bindingFollowsProperties()
{
    // The control keeps its binding and key between edits; each change of
    // its properties, and a set of another category, must be seen at once.
    SpinControl c;
    PsDataContainer patch(Patch);
    PsDataContainer tone(Tone);
    c.setProperty("PSID", unsigned(Id::Patch::PATCH_PART_VOLUME));
    c.setPsBlock({2});
    QVERIFY(c.isBound());
    QCOMPARE(c.makePsDataKey(&patch), QStringLiteral("2|PATCH_PART_VOLUME|0"));
    c.setPsBlock({3});
    QCOMPARE(c.getPsBlock(), (QVector<unsigned short>{3}));
    QCOMPARE(c.makePsDataKey(&patch), QStringLiteral("3|PATCH_PART_VOLUME|0"));
    // PSINDEX is the last part of the key, the element number. Changing it alone must replace the
    // key the control has kept, just as a new block or id does.
    c.setProperty("PSINDEX", 1u);
    QCOMPARE(c.psIndex(), 1u);
    QCOMPARE(c.makePsDataKey(&patch), QStringLiteral("3|PATCH_PART_VOLUME|1"));
    c.setProperty("PSID", unsigned(Id::Patch::PATCH_MASTER_VOLUME));
    QCOMPARE(c.psId(), unsigned(Id::Patch::PATCH_MASTER_VOLUME));
    QCOMPARE(c.makePsDataKey(&patch), QStringLiteral("3|PATCH_MASTER_VOLUME|1"));
    // The same id number is looked up in another category here, so the expected text comes from
    // getKey and not from a literal. The patch key is then asked for once more, to show that the
    // key made for the tone set is not handed out for it.
    const QString toneKey = PsDataContainer::getKey(Tone, Id::Patch::PATCH_MASTER_VOLUME, {3}, 1);
    QCOMPARE(c.makePsDataKey(&tone), toneKey);
    QCOMPARE(c.makePsDataKey(&patch), QStringLiteral("3|PATCH_MASTER_VOLUME|1"));
    // Setting a dynamic property to an invalid QVariant removes it in Qt, so the control counts as
    // unbound again although its block and index are still set.
    c.setProperty("PSID", QVariant());
    QVERIFY(!c.isBound());
}

// The rows assume the list of comboSetValue: five items with position 2 current. A text is first
// looked for among the items and then read as a position. A refused text leaves position 2
// standing, which tells it apart from the texts that clear the selection to -1.
void TestBoundControls::comboSetValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("throws");
    QTest::newRow("empty") << QString() << -1 << false;
    QTest::newRow("item text") << QStringLiteral("Sine") << 1 << false;
    // No item is called "3", so the trimmed text is taken as a position and selects the fourth
    // item.
    QTest::newRow("position between spaces") << QStringLiteral(" 3 ") << 3 << false;
    // The five items end at position 4, so 7 is refused with an exception and the selection stays
    // where it was.
    QTest::newRow("position past the end") << QStringLiteral("7") << 2 << true;
    QTest::newRow("neither") << QStringLiteral("Saw") << 2 << true;
    // A negative number counts as "no item" and is accepted, unlike a position past the end.
    QTest::newRow("negative") << QStringLiteral("-1") << -1 << false;
}

void TestBoundControls::comboSetValue()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, throws);
    EditorPartsComboBox combo;
    combo.assignItemList({QStringLiteral(" Square "), QStringLiteral("Sine"), QStringLiteral("Tri"),
                          QStringLiteral("Noise"), QStringLiteral("Pulse")});
    combo.setCurrentIndex(2);
    bool thrown = false;
    try {
        combo.setValueFromString(text);
    } catch (const QString &t) {
        thrown = true;
        // The exception carries the trimmed text and not the one handed in. Control classes here
        // throw a QString, so callers catch it by const reference.
        QCOMPARE(t, text.trimmed());
    }
    QCOMPARE(thrown, throws);
    QCOMPARE(combo.currentIndex(), index);
}

// Covers stepping by text, the forced set, and what becomes of the selection when the items are
// replaced. The selection follows the text and not the position.
void TestBoundControls::comboStepsAndItems()
{
    EditorPartsComboBox combo;
    QSignalSpy spy(&combo, &EditorPartsComboBox::psDataChangeRequired);
    combo.assignItemList({"A", "B", "C"});
    QCOMPARE(combo.addDiffValue("A", -1), QStringLiteral("A"));
    QCOMPARE(combo.addDiffValue("C", 1), QStringLiteral("C"));
    QCOMPARE(combo.addDiffValue("x", 1), QStringLiteral("x"));
    QCOMPARE(combo.getValueDiff("A", "C"), 2);
    combo.setValueFromString("B");
    spy.clear();
    // B is current already, so a plain set would have nothing to announce. The forced set has to
    // emit exactly once even so, and lastValue has to hold what was emitted.
    combo.setValueWithForceSignal(QStringLiteral("B"));
    QCOMPARE(emitted(spy), QStringList{"B"});
    QCOMPARE(combo.lastValue, QStringLiteral("B"));
    // A list that no longer holds the current text leaves no current item.
    combo.assignItemList({"X", "Y"});
    QCOMPARE(combo.currentIndex(), -1);
    // B is in the list again, but a selection once lost does not return by itself: the position
    // stays at -1 until something selects an item.
    combo.assignItemList({"Y", "B"});
    QCOMPARE(combo.currentIndex(), -1);
    combo.setCurrentIndex(1);
    combo.assignItemList({"Q", "B", "Y"});
    QCOMPARE(combo.currentText(), QStringLiteral("B"));
    // B has moved from position 1 to position 0 and is still the current text, so the position is
    // corrected along with it.
    combo.assignItemList({"B", "Q"});
    QCOMPARE(combo.currentIndex(), 0);
}

// The first argument names the box just edited, and that is the one corrected; the other keeps its
// value. The last argument tells whether both may be equal. With low 5 and high 3, an edit of low
// with true brings low down to 3, and an edit of high with false lifts high to 6, one above low.
void TestBoundControls::lowHighRelation()
{
    EditorPartsComboBox low;
    EditorPartsComboBox high;
    EditorPartsComboBox other;
    low.assignItemList(numbers(10));
    high.assignItemList(numbers(10));
    low.setCurrentIndex(5);
    high.setCurrentIndex(3);
    // A box that is neither of the pair changes nothing and gives false, even though low 5 and
    // high 3 are out of order at this point.
    QVERIFY(!EditorPartsComboBox::modifyLowHighRelation(&other, &low, &high, true));
    QVERIFY(EditorPartsComboBox::modifyLowHighRelation(&low, &low, &high, true));
    QCOMPARE(low.currentIndex(), 3);
    low.setCurrentIndex(5);
    QVERIFY(EditorPartsComboBox::modifyLowHighRelation(&high, &low, &high, false));
    QCOMPARE(high.currentIndex(), 6);
    // The return value reports whether something was corrected. With low 5 and high 6 the order
    // holds, so a second call gives false.
    QVERIFY(!EditorPartsComboBox::modifyLowHighRelation(&high, &low, &high, false));
}

// Tone numbers of one category are not contiguous: the presets come first and the user tones of
// the same category lie much further on. For category 0 the sequence is 0 to 19, then 370 to 389.
// A step walks this sequence and stops at its two ends, without entering the next category.
void TestBoundControls::toneNumSteps_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    QTest::newRow("last preset +1 is the first user tone") << 19 << 1 << 370;
    QTest::newRow("last user tone +1 stays") << 389 << 1 << 389;
    QTest::newRow("first user tone -1 is the last preset") << 370 << -1 << 19;
    QTest::newRow("first preset -5 stays") << 0 << -5 << 0;
    QTest::newRow("within presets") << 25 << 10 << 35;
    // The presets of category 1 end at 79 and its user tones follow those of category 0, so three
    // steps go to 390, 391 and 392.
    QTest::newRow("category 1 runs into its user tones") << 79 << 3 << 392;
    // A step far longer than the sequence stops at its last tone, which is also the last of the
    // 720 items.
    QTest::newRow("layer tones to their last user tone") << 360 << 1000 << 719;
    QTest::newRow("drum user tone back to presets") << 551 << -5 << 316;
    QTest::newRow("no step") << 440 << 0 << 440;
}

void TestBoundControls::toneNumSteps()
{
    QFETCH(int, tone);
    QFETCH(int, step);
    QFETCH(int, expected);
    ToneNumComboBox combo;
    // The last expected tone is 719, so the list needs 720 items; the text of each equals its
    // position and its tone number.
    combo.assignItemList(numbers(720));
    QCOMPARE(combo.addDiffValue(QString::number(tone), step), QString::number(expected));
    if (step != 0 && expected != tone) {
        // The step back is the same length within the category's sequence.
        const int walked = combo.getValueDiff(QString::number(tone), QString::number(expected));
        // The measured distance, applied to the start tone, must land on the same tone again. For
        // the row that asks for 1000 steps from 360, the distance measured is the shorter one that
        // was really walked to 719.
        QCOMPARE(combo.addDiffValue(QString::number(tone), walked), QString::number(expected));
    }
    QCOMPARE(combo.getValueDiff("19", "370"), 1);
    // 19 ends the presets of category 0 and 20 belongs to category 1. Tones of different
    // categories have no distance, so the result is 0 and not 1. A text that is no number gives 0
    // as well.
    QCOMPARE(combo.getValueDiff("19", "20"), 0);
    QCOMPARE(combo.getValueDiff("19", "abc"), 0);
}

// Follows a search from typing to its two ends: Escape drops it and brings back the text of the
// current item, taking a candidate selects that item. Only the second is an edit and emits.
void TestBoundControls::lookupEscapeRestoresText()
{
    QWidget window;
    auto *combo = new LookupComboBox(&window);
    combo->assignItemList({"Piano", "Organ", "Strings"});
    combo->setCurrentIndex(1);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, kov::test::kEventWaitMs));
    // Focus has to come before the text, because the candidate list opens while the field has
    // focus. For the same reason the window is first shown and waited for until it is active.
    combo->setFocus();
    QSignalSpy spy(combo, &EditorPartsComboBox::psDataChangeRequired);
    combo->lineEdit()->setText(QStringLiteral("str"));
    // Without focus the list stays shut; the search opens it when typed.
    if (!combo->hasFocus())
        QSKIP("the offscreen platform gave no keyboard focus");
    QVERIFY(combo->candidateListShown);
    // The search ignores case: "str" finds "Strings" and none of the other two.
    QCOMPARE(combo->candidateList->model()->rowCount(), 1);
    QTest::keyClick(combo->candidateList, Qt::Key_Escape);
    QVERIFY(!combo->candidateListShown);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Organ"));
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(spy.isEmpty());
    // Typing again and taking the candidate selects it.
    combo->lineEdit()->setText(QStringLiteral("pia"));
    // Typing alone does not move the selection; the decision does, and it yields one request with
    // the full item text, not the typed part.
    combo->decideCurrentCandidate();
    QCOMPARE(combo->currentText(), QStringLiteral("Piano"));
    QCOMPARE(emitted(spy), QStringList{"Piano"});
}

// Return on a text that names no item, the candidate list shut (the text
// put into the field while the combo had no focus): the value stays, and
// the field shows the current item again, as when the list closes.
void TestBoundControls::lookupReturnOnRefusedTextShowsTheItem_data()
{
    QTest::addColumn<bool>("setNames"); // a PsLookupComboBox, else a LookupComboBox
    QTest::addColumn<QString>("typed");
    QTest::newRow("lookup, no such item") << false << "xyz";
    // Resembles "Set 1", which is in the list, but names no item, so it must be refused like any
    // other unknown text.
    QTest::newRow("set names, no such item") << true << "Set 9";
}

void TestBoundControls::lookupReturnOnRefusedTextShowsTheItem()
{
    QFETCH(bool, setNames);
    QFETCH(QString, typed);
    QWidget window;
    // The window is never shown, so the combo cannot gain focus and putting text into the field
    // leaves the candidate list shut.
    LookupComboBox *combo = setNames ? new PsLookupComboBox(&window) : new LookupComboBox(&window);
    combo->assignItemList({"Piano", "Organ", "Strings", "Set 1"});
    combo->setCurrentIndex(1);
    QSignalSpy spy(combo, &EditorPartsComboBox::psDataChangeRequired);
    combo->lineEdit()->setText(typed);
    QVERIFY(!combo->candidateListShown);
    // The key event goes straight to the combo, so it arrives without keyboard focus. A refused
    // Return must neither move the selection nor emit.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Organ"));
    QVERIFY(spy.isEmpty());
}

// Lists placed on a styled page and polished there make no drop-down; the
// one made when a list first opens carries the list's font, as QComboBox's
// own does, and the lists measure as a plain QComboBox does.
void TestBoundControls::dropDownMadeWhenFirstOpened()
{
    const QStringList items{"Piano", "Electric Organ", "Strings"};
    QWidget page;
    // A page with a style sheet polishes the widgets placed on it. That is the moment at which a
    // combo must not yet create its drop-down.
    page.setStyleSheet(QStringLiteral("QGroupBox { border: 2px solid #191970; padding-top: 10px; }"));
    auto *pageLayout = new QHBoxLayout(&page);
    // Built apart and placed whole, as pages place their units.
    auto *box = new QGroupBox(QStringLiteral("Box"));
    auto *boxLayout = new QHBoxLayout(box);
    auto *lookup = new LookupComboBox;
    auto *list = new EditorPartsComboBox;
    auto *plain = new QComboBox;
    // The plain QComboBox goes through the same steps as the other two and serves as the measure
    // for their size hints and for the drop-down's font.
    for (QComboBox *combo : {static_cast<QComboBox *>(lookup), static_cast<QComboBox *>(list), plain}) {
        combo->addItems(items);
        boxLayout->addWidget(combo);
    }
    // A font of their own, given before they are placed, as units give it.
    QFont bold = box->font();
    bold.setBold(true);
    lookup->setWidgetFont(bold);
    list->setFont(bold);
    plain->setFont(bold);
    pageLayout->addWidget(box);
    // Asking for the page's size makes the layouts measure the boxes on it, a further occasion on
    // which no drop-down may come into being.
    QVERIFY(page.minimumSizeHint().isValid());

    // Looks for a child that is a window of its own, which is how QComboBox keeps its drop-down.
    // Calling view() for this would not do, since view() creates the drop-down when there is none.
    const auto dropDownOf = [](QComboBox *combo) -> QWidget * {
        for (QObject *child : combo->children()) {
            if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow())
                return static_cast<QWidget *>(child);
        }
        return nullptr;
    };
    QVERIFY(!dropDownOf(lookup));
    QVERIFY(!dropDownOf(list));
    // The search field takes no completer.
    QVERIFY(!lookup->completer());
    QVERIFY(!lookup->lineEdit()->completer());
    QCOMPARE(lookup->sizeHint(), plain->sizeHint());
    QCOMPARE(list->sizeHint(), plain->sizeHint());
    QCOMPARE(list->minimumSizeHint(), plain->minimumSizeHint());

    page.show();
    for (QComboBox *combo : {static_cast<QComboBox *>(lookup), static_cast<QComboBox *>(list), plain}) {
        // Opening the list is what creates the drop-down. It stays a child of the combo after
        // hiding, so it can still be found and measured below.
        combo->showPopup();
        combo->hidePopup();
        QWidget *dropDown = dropDownOf(combo);
        QVERIFY(dropDown);
        QCOMPARE(dropDown->font(), combo->font());
        QCOMPARE(combo->view()->model()->rowCount(), items.size());
    }
}

// A name is stored as one element per character, yet typing it must give a single undo record. The
// test follows one name through cleaning, writing, the messages sent and the undo.
void TestBoundControls::lineEditNameIsOneRecord()
{
    EditorTestHost host;
    // A name of 12 characters.
    ParameterAttrib name{12, 7, 0, 127, 32, 0, {}};
    // Must be set before the page is built, because the control reads its character count from
    // this row at binding. The 32 is the default of each element, the code of a space.
    PsDataContainer::setSpecialAttribute(QStringLiteral("|TONE_TONE_NAME|0"), name);
    auto *page = host.build<OneControlPage<DataNameLineEdit>>(Tone, Tone, 0u);
    DataNameLineEdit *edit = page->control;
    QCOMPARE(edit->charCount(), 12u);
    QVERIFY(edit->contextMenu.actions().isEmpty());
    page->reload();
    // The set holds twelve spaces, and padding is not shown, so the field looks empty.
    QCOMPARE(edit->text(), QString());
    host.clear();

    // Leaving the field without typing delivers nothing.
    edit->onEditingFinished();
    QVERIFY(host.writes().isEmpty());

    edit->setText(QStringLiteral("  Ä-Bass  "));
    // setText does not raise QLineEdit's textEdited signal, which is kept for typing by the user.
    // The slots that typing and leaving the field would reach are therefore called by hand.
    edit->onTextEdited(edit->text());
    edit->onEditingFinished();
    // The outer spaces are trimmed, and the umlaut, whose code lies above the row's maximum of
    // 127, is replaced by an underscore.
    QCOMPARE(edit->text(), QStringLiteral("_-Bass"));
    QCOMPARE(host.writes().size(), 12);
    // Twelve writes went to elements 0 to 11. Afterwards the control's own index has to be 0
    // again, since it is part of the key and would otherwise point at a later character.
    QCOMPARE(edit->property("PSINDEX").toInt(), 0);
    const QList<EditorTestHost::Message> sent = host.messages();
    QCOMPARE(sent.size(), 12);
    QList<quint32> codes;
    for (const EditorTestHost::Message &m : sent)
        codes << m.value();
    // The codes of "_-Bass" followed by six spaces: the six remaining characters are written as
    // well, so nothing of a longer earlier name is left behind.
    QCOMPARE(codes, (QList<quint32>{95, 45, 66, 97, 115, 115, 32, 32, 32, 32, 32, 32}));
    QCOMPARE(edit->getPsData(page->psData()), QStringLiteral("_-Bass      "));

    UndoBuffer *b = page->getCurrentUndoBuffer();
    // Two entries are the one the buffer starts with and one for the whole name; the twelve
    // character writes do not become records of their own.
    QCOMPARE(b->count(), 2);
    auto *record = dynamic_cast<EditorPartsUndoBufferItem *>(b->current());
    QVERIFY(record);
    QCOMPARE(record->transitions().size(), 1);
    // The record keeps whole padded names and not single characters, so one undo step can put back
    // all twelve elements.
    QCOMPARE(record->transitions().at(0).previousValue, QString(12, QLatin1Char(' ')));
    QCOMPARE(record->transitions().at(0).newValue, QStringLiteral("_-Bass      "));

    host.clear();
    page->undoCurrentData();
    QCOMPARE(edit->text(), QString());
    QCOMPARE(host.messages().size(), 12);
    // The special attribute table is static and outlives this test. Without the regular row the
    // next name test would find 12 characters instead of the 16 it expects.
    PsDataContainer::setSpecialAttribute(QStringLiteral("|TONE_TONE_NAME|0"), PsGetParameterAttrib(Tone, Id::Tone::TONE_TONE_NAME));
}

// A field shorter than its name (the editor's toolbar shows 12 of 16
// characters) shows the first characters only; neither committing them
// unchanged nor an edit made by code may cut the name the set holds.
void TestBoundControls::lineEditShorterThanItsText()
{
    EditorTestHost host;
    auto *page = host.build<OneControlPage<DataNameLineEdit>>(Tone, Tone, 0u);
    DataNameLineEdit *edit = page->control;
    QCOMPARE(edit->charCount(), 16u);
    const QString name = QStringLiteral("Stage Setting 16");
    // Writes the name into the set character by character, behind the control's back. The field
    // shows it after the reload.
    for (int i = 0; i < name.size(); ++i)
        page->psData()->setData(name.at(i).unicode(), Id::Tone::TONE_TONE_NAME, {}, unsigned(i), false);
    // Narrows the visible field after binding. The control still has 16 characters to look after,
    // so the shown text and boundText differ from here on.
    edit->setMaxLength(12);
    page->reload();
    QCOMPARE(edit->text(), QStringLiteral("Stage Settin"));
    QCOMPARE(edit->boundText(), name);
    host.clear();

    // The shown part typed again.
    edit->setText(QStringLiteral("Stage Setti"));
    edit->onTextEdited(edit->text());
    edit->setText(QStringLiteral("Stage Settin"));
    edit->onTextEdited(edit->text());
    // The field reads as it did before the typing began, so committing it is no edit. Writing the
    // visible 12 characters with padding would have overwritten "g 16" at the end of the name.
    edit->onEditingFinished();
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
    QCOMPARE(edit->getPsData(page->psData()), name);

    // Code's edit writes its whole text, of which the field shows a part.
    edit->setValueWithForceSignal(QStringLiteral("Stage Setting 17"));
    QCOMPARE(edit->text(), QStringLiteral("Stage Settin"));
    QCOMPARE(edit->getPsData(page->psData()), QStringLiteral("Stage Setting 17"));
    // All 16 characters are sent although just the last one differs from the old name. The typing
    // above sent nothing, so these messages come from the forced set alone.
    QCOMPARE(host.messages().size(), 16);
}

// The field of the test holds 12 characters. The order of the cleaning steps matters: trim first,
// then cut.
void TestBoundControls::dataNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("umlaut") << QStringLiteral("Ä-Bass") << QStringLiteral("_-Bass");
    // The cut falls after the twelfth character, which is the space behind "Piano". That space
    // remains, since trimming has already been done.
    QTest::newRow("too long") << QStringLiteral("Grand Piano Deluxe") << QStringLiteral("Grand Piano ");
    QTest::newRow("trimmed before cut") << QStringLiteral("   Organ") << QStringLiteral("Organ");
    // The two control characters are treated differently: NUL turns into a space, as an unset
    // character would read, and a tab turns into an underscore.
    QTest::newRow("nul and tab") << QStringLiteral("A") + QChar(0) + QStringLiteral("B\tC") << QStringLiteral("A B_C");
}

void TestBoundControls::dataNameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DataNameLineEdit edit;
    edit.setupByPsAttribute(ParameterAttrib{12, 7, 0, 127, 32, 0, {}});
    QSignalSpy spy(&edit, &EditorPartsLineEdit::psDataChangeRequired);
    edit.setValueFromString(typed);
    QCOMPARE(edit.text(), shown);
    // Showing a value that comes from the set must not be reported as an edit, or a reload would
    // write back into the set.
    QVERIFY(spy.isEmpty());
}

void TestBoundControls::checkBoxAndMenus()
{
    EditorPartsCheckBox box;
    QSignalSpy spy(&box, &EditorPartsCheckBox::psDataChangeRequired);
    // These texts, in either case, and the empty text mean off; the texts of the second loop, a
    // number other than 1 among them, mean on.
    for (const char *off : {"NO", "False", "", "ng"}) {
        box.setValueFromString(QString::fromLatin1(off));
        QVERIFY2(!box.isChecked(), off);
    }
    for (const char *on : {"on", "2", "yes"}) {
        box.setValueFromString(QString::fromLatin1(on));
        QVERIFY2(box.isChecked(), on);
    }
    // Steps stay within 0 and 1 however long they are: 1 + 3 gives 1 and 0 - 1 gives 0.
    QCOMPARE(box.addDiffValue("1", 3), QStringLiteral("1"));
    QCOMPARE(box.addDiffValue("0", -1), QStringLiteral("0"));
    QCOMPARE(box.getValueDiff("0", "yes"), 1);
    spy.clear();
    // The box is checked already after the text "yes", so this is the case where a plain set would
    // be silent.
    box.setValueWithForceSignal(true);
    QCOMPARE(emitted(spy), QStringList{"1"});

    QMenu menu;
    QMenu *sub = menu.addMenu(QStringLiteral("A"));
    QAction *b = sub->addAction(QStringLiteral("B"));
    // The value of an entry sits in the action's VALUE property; the texts are for display and
    // make up the path shown on the button.
    b->setProperty("VALUE", "b");
    QAction *c = menu.addAction(QStringLiteral("C"));
    c->setProperty("VALUE", "c");
    QWidget parent;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // of children. In the other order the parent would delete an object that lives on the stack.
    EditorPartsMenuButton button(&parent);
    QSignalSpy menuSpy(&button, &EditorPartsMenuButton::psDataChangeRequired);
    button.assignMenu(&menu);
    b->trigger();
    QCOMPARE(emitted(menuSpy), QStringList{"b"});
    QVERIFY(b->isChecked());
    // Choosing an entry also checks the submenu that leads to it, and the button shows the whole
    // path. Selecting another value has to take back both marks.
    QVERIFY(sub->menuAction()->isChecked());
    QCOMPARE(button.text(), QStringLiteral("A > B"));
    QCOMPARE(button.getWidgetValueAsString(), QStringLiteral("b"));
    button.setValueFromString(QStringLiteral("c"));
    QVERIFY(!b->isChecked());
    QVERIFY(!sub->menuAction()->isChecked());
    QCOMPARE(button.text(), QStringLiteral("C"));
    // A value that no entry carries raises no exception here, unlike in the combo box; the button
    // shows an error text instead.
    button.setValueFromString(QStringLiteral("none"));
    QCOMPARE(button.text(), QStringLiteral("/ERROR"));
}

void TestBoundControls::switchButtons()
{
    EditorPartsIlluminatedSwitchButton sw;
    // stateChanged has two overloads, one with the state and one that adds the sending widget, so
    // each spy has to name the one it means.
    QSignalSpy state(&sw, qOverload<bool>(&kov::IlluminatedSwitchButton::stateChanged));
    QSignalSpy stateOf(&sw, qOverload<QWidget *, bool>(&kov::IlluminatedSwitchButton::stateChanged));
    QSignalSpy requests(&sw, &EditorPartsIlluminatedSwitchButton::psDataChangeRequired);
    QTest::mousePress(&sw, Qt::LeftButton);
    QTest::mouseRelease(&sw, Qt::LeftButton);
    QVERIFY(sw.isOn());
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toBool(), true);
    // Both state signals carry the new state.
    QCOMPARE(stateOf.at(0).at(1).toBool(), true);
    QCOMPARE(stateOf.at(0).at(0).value<QWidget *>(), &sw);
    QCOMPARE(emitted(requests), QStringList{"1"});
    // Setting the state it already has still signals: setOnOff does not look for a change.
    sw.setOnOff(true);
    QCOMPARE(state.count(), 2);

    sw.assignItemList({"Off", "On"});
    sw.setValueFromString("off");
    QVERIFY(sw.isOff());
    sw.setValueFromString("On");
    QVERIFY(sw.isOn());
    sw.setValueFromString("Off");
    QVERIFY(sw.isOff());
    // A text that is neither of the two items turns the switch on. The step before left it off, so
    // the effect can be seen.
    sw.setValueFromString("Maybe");
    QVERIFY(sw.isOn());
    // A single item cannot name both states, so the switch falls back to "0" and "1".
    sw.assignItemList({"only"});
    QCOMPARE(sw.getWidgetValueAsString(), QStringLiteral("1"));
    QCOMPARE(sw.getValueDiff("0", "1"), 1);
    QCOMPARE(sw.getValueDiff("1", "0"), -1);
    QCOMPARE(sw.getValueDiff("1", "1"), 0);
    QCOMPARE(sw.addDiffValue("0", 5), QStringLiteral("1"));
    sw.setOnOff(false);
    state.clear();
    sw.setValueWithForceSignal(true);
    // A listener has to expect two stateChanged signals from a forced set that changes the state
    // and one from a forced set that repeats it.
    QCOMPARE(state.count(), 2);
    state.clear();
    sw.setValueWithForceSignal(true);
    QCOMPARE(state.count(), 1);

    kov::IlluminatedSwitchButton plain;
    plain.setStyleSheetMode(false);
    // Taken while the button is off and before a colour is set, as the reference for the inverted
    // case at the end.
    const QPalette unlit = plain.palette();
    // In palette mode an on colour never set leaves the default palette.
    plain.setOnOff(true);
    QCOMPARE(plain.palette().color(QPalette::Button), QPalette().color(QPalette::Button));
    plain.setOnColor(QColor(0, 255, 255));
    // The button is on at this point, so the new on colour has to appear at once, without another
    // setOnOff. The palette is the one Qt derives from a single button colour.
    QCOMPARE(plain.palette().color(QPalette::Button), QPalette(QColor(0, 255, 255)).color(QPalette::Button));
    plain.setInverse(true);
    plain.setOnOff(true);
    // With inverse set, "on" is drawn in the unlit colours.
    QCOMPARE(plain.palette().color(QPalette::Button), unlit.color(QPalette::Button));
}

void TestBoundControls::twoSidedSwitches()
{
    kov::SwitchButton drawn;
    QSignalSpy side2(&drawn, &kov::SwitchButton::side2Pushed);
    QSignalSpy changed(&drawn, &kov::SwitchButton::stateChanged);
    // Side 1 is the side it starts on, so nothing changes and nothing may be signalled; setOnOff
    // of the illuminated switch differs in this.
    drawn.setState(kov::SwitchButton::Side1);
    QVERIFY(changed.isEmpty());
    drawn.resize(40, 20);
    // At 40 pixels wide, x = 30 lies in the right half, which belongs to side 2. The size is set
    // first because the halves depend on it.
    QTest::mousePress(&drawn, Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(drawn.state(), kov::SwitchButton::Side2);
    QCOMPARE(side2.count(), 1);
    QCOMPARE(changed.count(), 1);

    // Built on side 1: stateChanged(0) once during construction.
    ConcreteSwitch sw;
    QCOMPARE(sw.state(), kov::SwitchButton::Side1);
    QSignalSpy requests(&sw, &EditorPartsSwitchButton::psDataChangeRequired);
    // Fewer than two items: the sides read and write "0" and "1".
    sw.assignItemList({});
    QCOMPARE(sw.getWidgetValueAsString(), QStringLiteral("0"));
    sw.setValueFromString("1");
    QCOMPARE(sw.state(), kov::SwitchButton::Side2);
    QCOMPARE(emitted(requests), QStringList{"1"});
    QCOMPARE(sw.form()->upper->text(), QStringLiteral("0"));
    sw.assignItemList({"Mono", "Poly"});
    // An unknown text selects side 1 and raises no exception. The switch stands on side 2 before,
    // so the move is visible.
    sw.setValueFromString("neither");
    QCOMPARE(sw.state(), kov::SwitchButton::Side1);
    sw.setValueFromString("Poly");
    QVERIFY(sw.form()->under->isChecked());
    requests.clear();
    // Each orientation has its own pair of buttons: upper and under, or left and right. Turning
    // the switch carries the state over to the other pair and must not be taken for an edit.
    sw.setOrientation(Qt::Horizontal);
    QVERIFY(sw.form()->right->isChecked());
    QVERIFY(requests.isEmpty());
    QCOMPARE(sw.addDiffValue("Mono", 1), QStringLiteral("Poly"));
    QCOMPARE(sw.getValueDiff("Poly", "Mono"), -1);
}

void TestBoundControls::radioGroup()
{
    EditorPartsRadioGroup group;
    QSignalSpy index(&group, qOverload<int>(&kov::RadioGroup::currentChanged));
    QSignalSpy requests(&group, &EditorPartsRadioGroup::psDataChangeRequired);
    group.assignItemList({"A", "B", "C"});
    // No button is checked before or after the first list, so there is no change of index to
    // report.
    QVERIFY(index.isEmpty());
    group.setValueFromString("B");
    // In contrast to the name field, a radio group does emit when its value is set from a text and
    // the button changes.
    QCOMPARE(emitted(requests), QStringList{"B"});
    QCOMPARE(group.getValueDiff("A", "C"), 2);
    QCOMPARE(group.getValueDiff("C", "A"), -2);
    QCOMPARE(group.addDiffValue("B", 5), QStringLiteral("C"));
    QCOMPARE(group.addDiffValue("B", -5), QStringLiteral("A"));
    QCOMPARE(group.addDiffValue("Z", 1), QStringLiteral("Z"));
    // A text that names no button has no distance to any other, and a step from it gives it back
    // unchanged.
    QCOMPARE(group.getValueDiff("Z", "A"), 0);
    requests.clear();
    // A text that names no button is refused, as a list box refuses it; the
    // page then shows no button.
    bool refused = false;
    try {
        group.setValueFromString("Z");
    } catch (const QString &text) {
        refused = text == QLatin1String("Z");
    }
    QVERIFY(refused);
    QCOMPARE(group.currentIndexText(), QStringLiteral("B"));
    QVERIFY(requests.isEmpty());
    // An index past the buttons names none of them: none is checked.
    group.setCurrentIndex(7);
    QCOMPARE(group.currentIndex(), -1);
    // Losing the selection is a change like any other: one request goes out, with an empty text,
    // since no button is left to name.
    QCOMPARE(emitted(requests), QStringList{QString()});
    requests.clear();
    group.setCurrentIndex(1);
    group.setCurrentIndex(-1);
    QCOMPARE(group.currentIndex(), -1);
    group.setValueFromString("B");
    requests.clear();
    group.setValueWithForceSignal(QStringLiteral("B"));
    QCOMPARE(emitted(requests), QStringList{"B"});
    requests.clear();
    group.setValueWithForceSignal(QStringLiteral("C"));
    // The forced set moves the selection here, and still there is one request, not one for the
    // change and another for the force.
    QCOMPARE(emitted(requests), QStringList{"C"});
    requests.clear();
    // C is checked already, so clicking its button changes nothing and emits nothing.
    group.buttons().at(2)->click();
    QVERIFY(requests.isEmpty());
    // A notch towards the user steps to the next button, and at the last one it stays there. The
    // notch away from the user steps back to B.
    wheel(&group, -120);
    QCOMPARE(group.currentIndex(), 2);
    wheel(&group, 120);
    QCOMPARE(group.currentIndex(), 1);
    index.clear();
    requests.clear();
    group.assignItemList({"X", "Y"});
    // Replacing the items drops the selection and reports that once, as index -1 and an empty
    // request. The new list starts with no button checked.
    QCOMPARE(index.count(), 1);
    QCOMPARE(index.at(0).at(0).toInt(), -1);
    QCOMPARE(emitted(requests), QStringList{QString()});
    QCOMPARE(group.currentIndex(), -1);
}

// The fader keeps its value as an unsigned 64-bit number, so sums have to stop at both ends
// instead of wrapping. The test also covers the kinds of value it accepts and the step used for
// dragging.
void TestBoundControls::faderSaturationAndForms()
{
    SimpleFader fader;
    QSignalSpy spy(&fader, &SimpleFader::psDataChangeRequired);
    fader.m_wheelStep = 5;
    wheel(&fader, -120);
    QCOMPARE(fader.m_value, 0u);
    // The value was 0 and stays 0, but the wheel emits all the same. The dial is different: at its
    // minimum it stays silent.
    QCOMPARE(emitted(spy), QStringList{"0"});
    // The largest value less 1, plus 5, would wrap round to 3. The sum is held at the top instead,
    // and 3 - 5 is held at 0.
    QCOMPARE(SimpleFader::fixOverflow(std::numeric_limits<quint64>::max() - 1, 5),
             std::numeric_limits<quint64>::max());
    QCOMPARE(SimpleFader::fixOverflow(3, -5), 0u);

    // A minimum of 513 set alone is not taken by this fresh fader. Setting both ends in one call
    // works and lifts the value from 0 to the new minimum.
    fader.setMinimum(513);
    QCOMPARE(fader.m_minimum, 0u);
    fader.setMinMax(513, 1023);
    QCOMPARE(fader.m_minimum, 513u);
    QCOMPARE(fader.m_value, 513u);
    spy.clear();
    fader.setValueWithForceSignal(513);
    QCOMPARE(emitted(spy), QStringList{"513"});
    spy.clear();
    // A floating-point number is not accepted as a value; the fader keeps 513 and emits that.
    fader.setValueWithForceSignal(2.5);
    QCOMPARE(emitted(spy), QStringList{"513"});
    fader.m_defaultValue = 700;
    // An empty text stands for the default and not for 0 or the minimum.
    fader.setValueFromString(QString());
    QCOMPARE(fader.m_value, 700u);
    // Damaged data with a minus sign ends at the minimum, not the maximum.
    fader.setValueFromString("-3");
    QCOMPARE(fader.m_value, 513u);
    // Keys in the line edit step it.
    QTest::keyClick(fader.lineEdit(), Qt::Key_Up);
    QCOMPARE(fader.m_value, 514u);
    // A range narrower than the move range still drags.
    fader.setMinMax(0, 10);
    fader.setMoveRange(256);
    // The drag step is the range divided by the move range in whole numbers. 10 / 256 gives 0,
    // which would freeze the fader, so 1 is the least; 1023 / 256 gives 3.
    QCOMPARE(fader.m_dragStep, 1);
    fader.setMinMax(0, 1023);
    fader.setMoveRange(256);
    QCOMPARE(fader.m_dragStep, 3);
}

void TestBoundControls::faderOffsetAndRadix()
{
    SimpleFader fader;
    QSignalSpy spy(&fader, &SimpleFader::psDataChangeRequired);
    fader.setupByPsAttribute(row(0, 127, 0, 64));
    QCOMPARE(fader.lineEdit()->text(), QStringLiteral("-64"));
    spy.clear();
    fader.lineEdit()->setText("-70");
    // The typed number is the displayed one: -70 + 64 is -6, below the range, so the value ends at
    // 0 and the text is written again as -64.
    fader.setValueByLineEdit();
    QCOMPARE(fader.m_value, 0u);
    QCOMPARE(fader.lineEdit()->text(), QStringLiteral("-64"));
    fader.lineEdit()->setText("10");
    fader.setValueByLineEdit();
    QCOMPARE(fader.m_value, 74u);
    fader.lineEdit()->setText("abc");
    // While the text cannot be read it is shown in red. Committing it puts back the text of the
    // last value and takes the colour away.
    fader.changeLineEditTextColor();
    QCOMPARE(fader.lineEdit()->palette().color(QPalette::Text), QColor(255, 0, 0));
    fader.setValueByLineEdit();
    QCOMPARE(fader.lineEdit()->text(), QStringLiteral("10"));
    QVERIFY(fader.lineEdit()->palette().color(QPalette::Text) != QColor(255, 0, 0));
    // Each of the three commits emitted, also the first, which left the value at 0, and the last,
    // whose text was refused and which repeated 74.
    QCOMPARE(emitted(spy), (QStringList{"0", "74", "74"}));

    SimpleFader hex;
    // Radix 1 displays and reads hexadecimal: 255 shows as FF, and "1a" is read as 26. The text
    // handed to the set stays decimal, whatever the display.
    hex.m_displayRadix = 1;
    hex.setMinMax(0, 1000);
    hex.setValue(255);
    QCOMPARE(hex.lineEdit()->text(), QStringLiteral("FF"));
    hex.lineEdit()->setText("1a");
    hex.setValueByLineEdit();
    QCOMPARE(hex.m_value, 26u);
    QCOMPARE(hex.getWidgetValueAsString(), QStringLiteral("26"));

    // A typed number whose sum with the offset passes the top of 64 bits
    // ends at the maximum, not wrapped round to the minimum.
    SimpleFader wide;
    wide.setMinMax(0, std::numeric_limits<quint64>::max());
    // The offset is 2^63 + 1 and the typed number 2^63 - 1; together they are exactly 2^64, which
    // is 0 in 64 bits. That makes it the smallest sum that wraps.
    wide.m_displayOffset = (quint64(1) << 63) + 1;
    wide.lineEdit()->setText("9223372036854775807");
    wide.setValueByLineEdit();
    QCOMPARE(wide.m_value, std::numeric_limits<quint64>::max());
}

// Drives the limit on emissions with a clock set by hand, so no real time has to pass. A step more
// than 100 ms after the last emission goes out at once; an earlier one waits for the trailing
// timer, which sends the latest value.
void TestBoundControls::faderThrottle()
{
    SimpleFader fader;
    qint64 clock = 1000;
    fader.setClock([&clock] { return clock; });
    QSignalSpy spy(&fader, &SimpleFader::psDataChangeRequired);
    clock += 150; // the last emission is long ago
    fader.setValueByDrag(1);
    QCOMPARE(emitted(spy), QStringList{"1"});
    // Steps within the interval wait for the trailing timer.
    for (int i = 0; i < 29; ++i) {
        clock += 2;
        fader.setValueByDrag(1);
    }
    QCOMPARE(spy.count(), 1);
    QVERIFY(fader.trailingTimer()->isActive());
    QVERIFY(fader.trailingTimer()->isSingleShot());
    QCOMPARE(fader.trailingTimer()->interval(), 200);
    // The timer's slot is called directly in place of waiting 200 ms. It has to send the value
    // reached last, 30, and none of those in between.
    fader.trailingTimer()->stop();
    fader.timerSlot();
    QCOMPARE(emitted(spy), (QStringList{"1", "30"}));
    // After more than the interval a step goes out at once and stops the timer.
    fader.setValueByDrag(1);
    QVERIFY(fader.trailingTimer()->isActive());
    clock += 101;
    fader.setValueByDrag(1);
    QCOMPARE(emitted(spy).last(), QStringLiteral("32"));
    QVERIFY(!fader.trailingTimer()->isActive());
    // Exactly the interval is not more than it.
    clock += 100;
    fader.setValueByDrag(1);
    QCOMPARE(spy.count(), 3);
}

void TestBoundControls::longDspFader()
{
    DspLongParameterFader fader;
    QSignalSpy spy(&fader, &SimpleFader::psDataChangeRequired);
    fader.setMinMax(0, 0xFFFFF);
    // The offset lies between the fader's position and the parameter value: position 0x10000
    // (65536) plus offset 0x80000 (524288) is 589824. Line edit, emission and widget value all use
    // the parameter value, while m_value holds the position.
    fader.setValueOffset(0x80000);
    spy.clear();
    fader.setValue(0x10000);
    QCOMPARE(fader.lineEdit()->text(), QStringLiteral("589824"));
    QCOMPARE(emitted(spy), QStringList{"589824"});
    QCOMPARE(fader.getWidgetValueAsString(), QStringLiteral("589824"));
    // A reload hands the stored parameter value: it becomes the position
    // the fader would have emitted it from.
    fader.setValueFromString("589824");
    QCOMPARE(fader.m_value, quint64(0x10000));
    fader.lineEdit()->setText("589825");
    // The typed 589825 is a parameter value too: less the offset it is position 0x10001. Without
    // the subtraction the offset would be added twice on the way out.
    fader.setValueByLineEdit();
    QCOMPARE(fader.m_value, quint64(0x10001));
    QCOMPARE(emitted(spy).last(), QStringLiteral("589825"));
    // Steps and differences are reckoned in parameter values, the form in which the set stores
    // them.
    QCOMPARE(fader.addDiffValue("589825", 5), QStringLiteral("589830"));
    QCOMPARE(fader.getValueDiff("589825", "589830"), 5);

    DspLongParameterFader plain;
    plain.setMinMax(0, 0xFFFFF);
    // Without an offset, position and parameter value are the same number.
    plain.setValueFromString("1234");
    QCOMPARE(plain.m_value, 1234u);
    QCOMPARE(plain.getWidgetValueAsString(), QStringLiteral("1234"));
}

void TestBoundControls::sliderDragIsOneRecord()
{
    EditorTestHost host;
    auto *page = host.build<OneControlPage<EditorPartsSlider>>(Patch, Patch, Id::Patch::PATCH_PART_VOLUME, QVector<unsigned short>{0});
    EditorPartsSlider *slider = page->control;
    slider->setValue(10);
    UndoBuffer *b = page->getCurrentUndoBuffer();
    // Counted after the set to 10, which makes a record of its own, so that the drag alone is
    // measured.
    const int before = b->count();
    host.clear();

    // Pressing opens the drag. Each of the 30 positions is written to the set and sent as it
    // comes, but the undo record waits for the release, which closes it with the value at the
    // press and the last one.
    slider->setSliderDown(true);
    for (int v = 11; v <= 40; ++v)
        slider->setSliderPosition(v);
    QCOMPARE(b->count(), before);
    slider->setSliderDown(false);

    QCOMPARE(host.writes().size(), 31); // every value, then the release
    // A lower bound, because the release repeats the value 40 and this test leaves open whether
    // that is sent once more.
    QVERIFY(host.messages().size() >= 30);
    QCOMPARE(b->count(), before + 1);
    auto *record = dynamic_cast<EditorPartsUndoBufferItem *>(b->current());
    QVERIFY(record);
    QCOMPARE(record->transitions().at(0).previousValue, QStringLiteral("10"));
    QCOMPARE(record->transitions().at(0).newValue, QStringLiteral("40"));
    page->undoCurrentData();
    QCOMPARE(slider->value(), 10);

    // Press and release without moving: nothing.
    host.clear();
    slider->setSliderDown(true);
    slider->setSliderDown(false);
    QVERIFY(host.writes().isEmpty());
    // Two wheel steps: two records.
    const int now = b->position();
    wheel(slider, 120);
    wheel(slider, 120);
    QCOMPARE(slider->value(), 12);
    QCOMPARE(b->position(), now + 2);
    QCOMPARE(b->count(), now + 3);
    QCOMPARE(slider->toolTipText(64), QStringLiteral("64"));
}

void TestBoundControls::pressWithoutMoveLeavesNoStartValue_data()
{
    QTest::addColumn<bool>("dial");
    QTest::newRow("slider") << false;
    QTest::newRow("dial") << true;
}

// A press that moves nothing writes nothing and leaves nothing behind: once
// an undo has moved the value, the next edit's undo gives back the value
// just before that edit, not the one at the press.
void TestBoundControls::pressWithoutMoveLeavesNoStartValue()
{
    QFETCH(bool, dial);
    EditorTestHost host;
    EditorWidgetBase *page = nullptr;
    QAbstractSlider *control = volumeFader(host, dial, page);
    const QString key = QStringLiteral("0|PATCH_PART_VOLUME|0");
    // Two edits, so that the undo after the press moves the value from 20 back to 10.
    control->setValue(10);
    control->setValue(20);
    control->setSliderDown(true);
    control->setSliderDown(false);
    page->undoCurrentData();
    QCOMPARE(page->psData()->getData(key), QStringLiteral("10"));

    // The wheel step goes from 10 to 11. Had the press at 20 left its start value behind, the
    // record would say 20 to 11 and the undo below would give 20.
    wheel(control, 120);
    QCOMPARE(page->psData()->getData(key), QStringLiteral("11"));
    host.clear();
    page->undoCurrentData();
    QCOMPARE(page->psData()->getData(key), QStringLiteral("10"));
    QCOMPARE(control->value(), 10);
    // An undo of one value sends one message, with the value put back.
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).value(), 10u);
}

void TestBoundControls::dragBackToItsStartLeavesNothing_data()
{
    pressWithoutMoveLeavesNoStartValue_data();
}

// A drag that ends where it began is no edit: the values it wrote on the way
// are not held for the next edit, whose undo gives back what the set held
// just before it (here a value loaded after the drag), not the drag's start.
void TestBoundControls::dragBackToItsStartLeavesNothing()
{
    QFETCH(bool, dial);
    EditorTestHost host;
    EditorWidgetBase *page = nullptr;
    QAbstractSlider *control = volumeFader(host, dial, page);
    const QString key = QStringLiteral("0|PATCH_PART_VOLUME|0");
    control->setValue(20);
    // Empties the buffer after the set to 20, so that undoEnabled below speaks for the drag alone.
    page->clearUndoBuffer();
    control->setSliderDown(true);
    control->setValue(23);
    control->setValue(20);
    control->setSliderDown(false);
    QVERIFY(!page->undoEnabled());

    // Written into the set directly and shown by the reload, as a value loaded from elsewhere is.
    // Neither step makes a record, so the next undo must give back 30 and not the 20 at which the
    // drag began.
    page->psData()->setData(key, QStringLiteral("30"));
    page->reload();
    QCOMPARE(control->value(), 30);
    control->setValue(40);
    page->undoCurrentData();
    QCOMPARE(page->psData()->getData(key), QStringLiteral("30"));
    QCOMPARE(control->value(), 30);
}

// The rows go through the types a forced value may have: int, unsigned, text and something else.
// The input is the stored value and not the displayed one, so the display offset of 64 plays no
// part. Each row expects exactly one emission, whether the value moves or not.
void TestBoundControls::sliderForceSignal_data()
{
    QTest::addColumn<bool>("dial");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("emitted");
    // Both start at 40 from a row with default 40 and display offset 64.
    for (bool dial : {false, true}) {
        const QByteArray kind = dial ? "dial: " : "slider: ";
        QTest::newRow(kind + "new number") << dial << QVariant(70) << 70 << QStringList{"70"};
        QTest::newRow(kind + "same number still emits") << dial << QVariant(40) << 40 << QStringList{"40"};
        QTest::newRow(kind + "unsigned number") << dial << QVariant(80u) << 80 << QStringList{"80"};
        // Clamped before it is announced: the single emission says 127, not 500.
        QTest::newRow(kind + "number past the top clamps") << dial << QVariant(500) << 127 << QStringList{"127"};
        QTest::newRow(kind + "decimal text") << dial << QVariant(QStringLiteral("12")) << 12 << QStringList{"12"};
        QTest::newRow(kind + "other type only emits") << dial << QVariant(2.5) << 40 << QStringList{"40"};
    }
    // Unreadable text: the dial falls back to its default, the slider to 0.
    QTest::newRow("dial: unreadable text") << true << QVariant(QStringLiteral("x")) << 40 << QStringList{"40"};
    QTest::newRow("slider: unreadable text") << false << QVariant(QStringLiteral("x")) << 0 << QStringList{"0"};
}

void TestBoundControls::sliderForceSignal()
{
    QFETCH(bool, dial);
    QFETCH(QVariant, input);
    QFETCH(int, expected);
    QFETCH(QStringList, emitted);
    EditorPartsDial d;
    EditorPartsSlider s;
    // Both classes derive from QAbstractSlider and from the mixin. The casts give the two branches
    // a common type, so the same steps can drive either control through either base.
    EditorPartsMixin *control = dial ? static_cast<EditorPartsMixin *>(&d) : &s;
    QAbstractSlider *slider = dial ? static_cast<QAbstractSlider *>(&d) : &s;
    control->setupByPsAttribute(row(0, 127, 40, 64));
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 127);
    QCOMPARE(slider->value(), 40);
    QSignalSpy dialSpy(&d, &EditorPartsDial::psDataChangeRequired);
    QSignalSpy sliderSpy(&s, &EditorPartsSlider::psDataChangeRequired);
    control->setValueWithForceSignal(input);
    QCOMPARE(slider->value(), expected);
    QSignalSpy &spy = dial ? dialSpy : sliderSpy;
    // Gathered by hand because the fetched variable named emitted hides the helper function of
    // that name in this slot.
    QStringList got;
    for (const QList<QVariant> &args : spy)
        got << args.at(0).toString();
    QCOMPARE(got, emitted);
    // The control that was not driven has to stay silent.
    QCOMPARE((dial ? sliderSpy : dialSpy).count(), 0);
    if (dial)
        QCOMPARE(d.displayOffset(), 64);
    else
        QCOMPARE(s.displayOffset(), 64);
}

// The dial turns by a little under half a step per pixel and drops the fraction: 100 pixels up
// from 20 give 49 steps, which is 69.
void TestBoundControls::dialDrag_data()
{
    QTest::addColumn<QList<int>>("moves"); // y positions after pressing at y 200
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("100 up") << QList<int>{100} << 20 << 69;
    // Movement past an end is not saved up. At y -200 the dial has long been at 127, and 2 pixels
    // back already bring 126; the surplus need not be dragged back first. The next row shows the
    // same at the bottom, where 10 pixels up give 4.
    QTest::newRow("past the top, then 2 down") << QList<int>{100, -200, -198} << 20 << 126;
    QTest::newRow("down past the bottom, then back") << QList<int>{400, 500, 490} << 20 << 4;
    QTest::newRow("no move") << QList<int>{200} << 20 << 20;
}

void TestBoundControls::dialDrag()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, start);
    QFETCH(int, expected);
    EditorPartsDial2 dial;
    // The row's default becomes the first value, which is how the start position reaches the dial.
    dial.setupByPsAttribute(row(0, 127, quint32(start), 0));
    dial.resize(40, 40);
    QTest::mousePress(&dial, Qt::LeftButton, {}, QPoint(20, 200));
    for (int y : moves) {
        // Built by hand so that the event carries the left button as held and its own position,
        // independent of the real cursor. The positions may lie far outside the 40 pixel dial, as
        // they do while a button is held.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, y), dial.mapToGlobal(QPointF(20, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dial, &move);
    }
    QCOMPARE(dial.value(), expected);
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, QPoint(20, moves.last()));
    QVERIFY(!dial.isSliderDown());
}

void TestBoundControls::dialInputBox()
{
    EditorPartsDial2 dial;
    dial.setupByPsAttribute(row(0, 127, 60, 64));
    QCOMPARE(dial.inputBox()->text(), QStringLiteral("-4"));
    QCOMPARE(dial.getDisplayString(60), QStringLiteral("-4"));
    QSignalSpy spy(&dial, &EditorPartsDial::psDataChangeRequired);
    // The box takes the displayed number: 10 + 64 gives 74.
    dial.inputBox()->setText("10");
    dial.onLineEditEditingFinished();
    QCOMPARE(dial.value(), 74);
    dial.inputBox()->setText("abc");
    dial.onLineEditEditingFinished();
    QCOMPARE(dial.value(), 74);
    // One emission for the two commits: the unreadable text changes nothing, and unlike the fader
    // the dial does not repeat its value.
    QCOMPARE(emitted(spy), QStringList{"74"});
    // Escape empties the box and changes nothing.
    dial.inputBox()->setText("99");
    dial.onLineEditKeyPressed(Qt::Key_Escape);
    QCOMPARE(dial.inputBox()->text(), QString());
    QCOMPARE(dial.value(), 74);
    // Up in the box steps the dial itself by 1, from 74 to 75, whatever the box holds; Escape has
    // just emptied it.
    dial.onLineEditKeyPressed(Qt::Key_Up);
    QCOMPARE(dial.value(), 75);
    // Wheel down at the minimum: no change, nothing emitted.
    dial.setValue(0);
    spy.clear();
    wheel(&dial, -120);
    QCOMPARE(dial.value(), 0);
    QVERIFY(spy.isEmpty());
    // The hide timer fires once.
    QVERIFY(dial.hideTimer()->isSingleShot());
    QVERIFY(dial.hideTimer()->isActive());
    QCOMPARE(dial.contextMenu.actions().size(), 0);
    dial.setAppendixContextMenu();
    QCOMPARE(dial.contextMenu.actions().at(0)->text(), QStringLiteral("Show Input Box"));
    // The ring of value 60 around zero point 64: from the top, 10 degrees
    // counter-clockwise.
    dial.setValue(60);
    // Angles are in sixteenths of a degree, counted counter-clockwise from three o'clock, as Qt's
    // arcs are. The travel starts at -120 and runs 300 degrees clockwise. Zero point 64 of 127
    // lies 151 degrees along, hence -271; value 60 lies at 141, hence a sweep of +10.
    QCOMPARE(dial.ringAngles(), qMakePair(-271 * 16, 10 * 16));
    // An empty range paints without a ring (and without dividing by zero).
    dial.setMinimum(5);
    // Minimum and maximum are both 5 now, so the width of the range, by which the ring angles are
    // divided, is 0.
    dial.setMaximum(5);
    QCOMPARE(dial.ringAngles(), qMakePair(0, 0));
    dial.resize(40, 40);
    QVERIFY(!dial.grab().isNull());
}

// A typed number, a key or a wheel step at either end of int: the sum with
// the display offset or the step is taken whole, so the value ends at the
// nearer end of the range, never wraps round to the far one; the box shows
// the value less the offset, also where that passes int.
void TestBoundControls::dialInputPastTheIntLimits_data()
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    // A number typed into the box, "Up" or "Down" in the box, or "wheel up"
    // or "wheel down" over the dial.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // 2147483647 + 64 would turn negative in an int and end at 0, the wrong end. Taken whole it
    // ends at 127, shown as 127 - 64 = 63.
    QTest::newRow("the highest int over offset 64") << 0 << 127 << 64 << 60 << "2147483647" << 127 << "63";
    QTest::newRow("the lowest int over offset -64") << 0 << 127 << -64 << 60 << "-2147483648" << 0 << "64";
    // This sum and the one in the next row fit an int. They are the counterparts to the two rows
    // above, with the same typed numbers and the offset of the other sign.
    QTest::newRow("the lowest int over offset 64") << 0 << 127 << 64 << 60 << "-2147483648" << 0 << "-64";
    QTest::newRow("the highest int over offset -64") << 0 << 127 << -64 << 60 << "2147483647" << 127 << "191";
    QTest::newRow("Up at the highest int") << 0 << highest << 0 << highest << "Up" << highest << "2147483647";
    QTest::newRow("Down at the lowest int") << lowest << 0 << 0 << lowest << "Down" << lowest << "-2147483648";
    QTest::newRow("wheel up at the highest int") << 0 << highest << 0 << highest << "wheel up" << highest
                                                 << "2147483647";
    QTest::newRow("wheel down at the lowest int") << lowest << 0 << 0 << lowest << "wheel down" << lowest
                                                  << "-2147483648";
    // No input: the row is about the display alone. The lowest int less 64 is -2147483712, which
    // an int cannot hold.
    QTest::newRow("the lowest int shown over offset 64") << lowest << 0 << 64 << lowest << "" << lowest
                                                         << "-2147483712";
    QTest::newRow("the highest int shown over offset -64") << 0 << highest << -64 << highest << "" << highest
                                                           << "2147483711";
}

void TestBoundControls::dialInputPastTheIntLimits()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, value);
    QFETCH(QString, shown);
    EditorPartsDial2 dial;
    // The range comes first, since a start value outside the current range would be clamped on
    // setting.
    dial.setRange(minimum, maximum);
    dial.setDisplayOffset(offset);
    dial.setValue(start);
    if (input == QLatin1String("Up"))
        dial.onLineEditKeyPressed(Qt::Key_Up);
    else if (input == QLatin1String("Down"))
        dial.onLineEditKeyPressed(Qt::Key_Down);
    else if (input.startsWith(QLatin1String("wheel")))
        wheel(&dial, input.endsWith(QLatin1String("up")) ? 120 : -120);
    else if (!input.isEmpty()) {
        dial.inputBox()->setText(input);
        dial.onLineEditEditingFinished();
    }
    QCOMPARE(dial.value(), value);
    // Called by hand because a dial already at its end does not change, and without a change there
    // is no signal that would write the text into the box.
    dial.onDialValueChanged(dial.value());
    QCOMPARE(dial.inputBox()->text(), shown);
    QCOMPARE(dial.getDisplayString(dial.value()), shown);
}

// The start angle depends on the zero point, which is the display offset, and the sweep runs from
// there to the value. Values above the zero point give a negative, clockwise sweep, values below
// it a positive one.
void TestBoundControls::dialRing_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start"); // in 1/16 degree
    QTest::addColumn<int>("sweep");
    QTest::newRow("60 around zero point 64") << 0 << 127 << 64 << 60 << -271 * 16 << 10 * 16;
    // (value - minimum) times the 300 degrees of travel no longer fits an int.
    QTest::newRow("16000000 of 0..16777215") << 0 << 16777215 << 0 << 16000000 << -120 * 16 << -286 * 16;
    QTest::newRow("top of the whole int range") << 0 << std::numeric_limits<int>::max() << 0
                                                << std::numeric_limits<int>::max() << -120 * 16 << -300 * 16;
    // The width of this range is itself too large for an int. 0 lies in the middle, 150 degrees
    // along, which is the top of the dial; the zero point is there too, so the sweep is 0.
    QTest::newRow("zero of a range wider than int")
        << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 0 << 0 << -270 * 16 << 0;
}

void TestBoundControls::dialRing()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(int, start);
    QFETCH(int, sweep);
    EditorPartsDial2 dial;
    dial.setRange(minimum, maximum);
    dial.setDisplayOffset(offset);
    dial.setValue(value);
    QCOMPARE(dial.ringAngles(), qMakePair(start, sweep));
}

// The dial shows tenths: displayed tuning = (value + 3888) / 10, so 512 reads 440.0. Typing
// reverses this with rounding to the nearest tenth, then clamps to 267..771. For 440.04 that is
// 4400.4, rounded 4400, less 3888: 512.
void TestBoundControls::masterTune_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("440.04") << QStringLiteral("440.04") << 512;
    // 4659.5 rounds to 4660, and less 3888 that is 772, one above the range, so the clamp gives
    // 771.
    QTest::newRow("465.95 rounds up and clamps") << QStringLiteral("465.95") << 771;
    QTest::newRow("500") << QStringLiteral("500") << 771;
    QTest::newRow("415.5") << QStringLiteral("415.5") << 267;
    QTest::newRow("440.15") << QStringLiteral("440.15") << 514;
    QTest::newRow("letters") << QStringLiteral("abc") << 600;
    // Far tunings clamp as near ones do, however far.
    QTest::newRow("100000000") << QStringLiteral("100000000") << 771;
    QTest::newRow("-100000000") << QStringLiteral("-100000000") << 267;
    // Far beyond what an int can hold, so the limit has to be applied before the number is turned
    // into an int; that conversion is undefined for such values.
    QTest::newRow("1e300") << QStringLiteral("1e300") << 771;
    QTest::newRow("-1e300") << QStringLiteral("-1e300") << 267;
}

void TestBoundControls::masterTune()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    MasterTuneDial dial;
    dial.setupByPsAttribute(PsGetParameterAttrib(Spec, Id::Spec::SPEC_SETTING_TUNE));
    QCOMPARE(dial.tuneOffset(), -3888);
    QCOMPARE(dial.getDisplayString(512), QStringLiteral("440.0"));
    QCOMPARE(dial.getDisplayString(267), QStringLiteral("415.5"));
    QCOMPARE(dial.getDisplayString(771), QStringLiteral("465.9"));
    // 600 is not the result of any numeric row, so a row that expects 600 proves that the text was
    // refused and the value kept.
    dial.setValue(600);
    QCOMPARE(dial.inputBox()->text(), QStringLiteral("448.8"));
    dial.inputBox()->setText(typed);
    dial.onLineEditEditingFinished();
    QCOMPARE(dial.value(), value);
}

// Checks the mapping from mouse position to column and level, and the two ways of reporting:
// setValue signals at once, mouse input waits for the tick of a timer.
void TestBoundControls::levelMeter()
{
    LevelMeter meter;
    meter.resize(400, 100);
    QSignalSpy spy(&meter, &LevelMeter::valueChanged);
    // Columns are 24 pixels wide and there are 16 of them, so x = 384 is past the last. Just left
    // of the edge still counts as column 0; a full column width to the left gives -1, no column.
    QCOMPARE(meter.columnFromPos(QPoint(-10, 0)), 0);
    QCOMPARE(meter.columnFromPos(QPoint(-24, 0)), -1);
    QCOMPARE(meter.columnFromPos(QPoint(24 * 16, 0)), -1);
    QTest::mousePress(&meter, Qt::LeftButton, {}, QPoint(30, 25));
    // y = 25 of 100 leaves three quarters of the height: 127 * 75 / 100 is 95 in whole numbers. x
    // = 30 falls into column 1.
    QCOMPARE(meter.level(1), 95);
    QVERIFY(spy.isEmpty());
    meter.setValueFromPos(QPoint(5, 0));
    QCOMPARE(meter.level(0), 127);
    // Below the lower edge the level stops at 0 and does not go negative.
    meter.setValueFromPos(QPoint(5, 150));
    QCOMPARE(meter.level(0), 0);
    meter.setValue(3, 10);
    meter.setValue(3, 10);
    // Both calls count, though the second repeats the level: setValue does not look for a change.
    QCOMPARE(spy.count(), 2);
    // The ticks of the columns that were set report their levels once each.
    auto reports = [&spy](int column) {
        QList<int> levels;
        for (const QList<QVariant> &args : spy)
            if (args.at(0).toInt() == column)
                levels << args.at(1).toInt();
        return levels;
    };
    QTRY_COMPARE_WITH_TIMEOUT(reports(1), QList<int>{95}, kov::test::kEventWaitMs);
    // Column 0 was set to 127 and then to 0 before its tick came. Just the last level is reported;
    // the one in between is lost on purpose of the delay.
    QTRY_COMPARE_WITH_TIMEOUT(reports(0), QList<int>{0}, kov::test::kEventWaitMs);
    // A later change of a column goes out at a later tick of its timer.
    meter.setValueWithTimer(1, 40);
    QTRY_COMPARE_WITH_TIMEOUT(reports(1), (QList<int>{95, 40}), kov::test::kEventWaitMs);
    meter.clear();
    QCOMPARE(meter.level(1), 0);
}

void TestBoundControls::progressWindowAndLogs()
{
    ProgressBarForm form;
    form.setProgress(0.5);
    QCOMPARE(form.progress(), 50);
    form.setProgress(0.999);
    // The fraction is cut and not rounded, so 99.9 percent does not show as 100 before the work is
    // finished.
    QCOMPARE(form.progress(), 99);
    form.setCancelable(false);
    QVERIFY(!form.cancelable());
    kov::ted::data::HeavyProcessMessenger messenger;
    form.connectToMessenger(&messenger);
    Q_EMIT messenger.progressSignal(0.25);
    QCOMPARE(form.progress(), 25);
    QSignalSpy cancel(&messenger, &kov::ted::data::HeavyProcessMessenger::cancelSignal);
    form.show();
    // Stands in for the question put to the user, which would otherwise wait for an answer. With
    // "no" the cancel button has no effect: no signal, and the window stays open.
    ProgressBarForm::setQuestionAnswerer([] { return false; });
    form.on_cancel_clicked();
    QVERIFY(cancel.isEmpty());
    QVERIFY(form.isVisible());
    ProgressBarForm::setQuestionAnswerer([] { return true; });
    form.on_cancel_clicked();
    QCOMPARE(cancel.count(), 1);
    QVERIFY(!form.isVisible());
    // The window passes the wish to cancel on through the signal and closes; it does not set the
    // messenger's flag itself.
    QVERIFY(!messenger.cancelled);
    // The answerer is static, so it is taken out again before other tests run.
    ProgressBarForm::setQuestionAnswerer({});

    LogForm log;
    log.append(QByteArray::fromHex("01ab"));
    // An empty message still gets a line of its own, which is why the text "hello" is item 2
    // below.
    log.append(QByteArray());
    log.append(QStringLiteral("hello"));
    QCOMPARE(log.form()->log->item(0)->text(), QStringLiteral("01 AB"));
    QCOMPARE(log.form()->log->item(1)->text(), QString());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!log.form()->log->item(i)->isHidden());
    // With no filter text, behaviour 1 hides all three lines; going back to 0 is needed before the
    // text filter is tried.
    log.form()->filterBehavior->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.form()->log->item(i)->isHidden());
    log.form()->filterBehavior->setCurrentIndex(0);
    // The filter ignores case, so "HEL" keeps "hello" and hides the hex line.
    log.filtering(QStringLiteral("HEL"));
    QVERIFY(log.form()->log->item(0)->isHidden());
    QVERIFY(!log.form()->log->item(2)->isHidden());

    UnsavedFileCheckForm files;
    files.setFileList({{QStringLiteral("a"), Tone}, {QStringLiteral("b"), Patch}});
    // The second call replaces the list and does not add to it, so one check box is left, and it
    // starts unchecked.
    files.setFileList({{QStringLiteral("c"), Tone}});
    QCOMPARE(files.checkBoxes().size(), 1);
    QVERIFY(files.selectedFileList().isEmpty());
    files.on_invertCheck_clicked();
    QCOMPARE(files.selectedFileList().size(), 1);
    QCOMPARE(files.selectedFileList().at(0).second, Tone);
    // The label continues after the name with a dot and an ending, while the entry returned keeps
    // name and category apart.
    QVERIFY(files.checkBoxes().at(0)->text().startsWith(QStringLiteral("c.")));
}

void TestBoundControls::grabScrolling()
{
    EditorTestHost host(EditorTestHost::Options{false});
    GrabbableScrollArea area;
    auto *page = new OneControlPage<EditorPartsDial2>(Patch, Id::Patch::PATCH_PART_VOLUME, {0});
    // Larger than the 300 pixel area, or the scroll bars would have no range and a drag could not
    // be seen.
    page->setMinimumSize(2000, 2000);
    area.setWidget(page);
    area.resize(300, 300);
    host.open(page, host.createSet(Patch));
    area.show();
    // Comes after the page is opened, because the dial that will receive the events is made by the
    // page's initialize and did not exist when the page was put into the area.
    area.updateEventFilters();
    QWidget *target = page->control;
    const QPoint start = target->mapToGlobal(QPoint(5, 5));
    QCursor::setPos(start);
    // The test depends on the cursor going where it is put, which some platforms do not do, so it
    // is tried out before anything is checked.
    if (QCursor::pos() != start)
        QSKIP("the platform does not move the cursor");
    // Both bars start at 100, away from their ends, so that movement in either direction can show.
    area.horizontalScrollBar()->setValue(100);
    area.verticalScrollBar()->setValue(100);

    // Sets the cursor and sends the event with the same global position, so both sources agree.
    // The local position is worked out anew on each call, since the dial moves with the page as it
    // scrolls.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global) {
        QCursor::setPos(global);
        QMouseEvent e(type, target->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, start);
    QVERIFY(area.isPressed());
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, start + QPoint(-30, 20));
    // The page follows the hand: 30 pixels to the left raise the horizontal bar from 100 to 130,
    // 20 pixels down lower the vertical one from 100 to 80.
    QCOMPARE(area.horizontalScrollBar()->value(), 130);
    QCOMPARE(area.verticalScrollBar()->value(), 80);
    QCOMPARE(area.cursor().shape(), Qt::ClosedHandCursor);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, start + QPoint(-30, 20));
    QCOMPARE(area.cursor().shape(), Qt::ArrowCursor);
    // The context menu that follows a drag is swallowed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5));
    QVERIFY(area.isDragged());
    // The filter is asked directly; true means the event goes no further. The dragged mark is
    // cleared later from the event loop, so the menu works again for the next right click.
    QVERIFY(area.eventFilter(target, &menu));
    QTRY_VERIFY_WITH_TIMEOUT(!area.isDragged(), kov::test::kEventWaitMs);
    QVERIFY(!area.eventFilter(target, &menu));
    // A left drag does not scroll.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(-50, 0));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(-50, 0));
    // Still where the right drag left it. Left drags belong to the controls themselves, which turn
    // their values with them.
    QCOMPARE(area.horizontalScrollBar()->value(), 130);
}

void TestBoundControls::grabEndsWhenItsReleaseIsLost_data()
{
    QTest::addColumn<bool>("menu");
    // The "S" menu opens on the right press and takes its release.
    QTest::newRow("sync button menu") << true;
    // However the release went missing, the next left press is no grab.
    QTest::newRow("left press") << false;
}

// A grab begins on the right press and normally ends on its release. Here the release never
// arrives, and the next left click must still work as a plain click on the button and leave no
// grab behind.
void TestBoundControls::grabEndsWhenItsReleaseIsLost()
{
    QFETCH(bool, menu);
    EditorTestHost host(EditorTestHost::Options{false});
    GrabbableScrollArea area;
    auto *page = new OneControlPage<EditorPartsDial2>(Patch, Id::Patch::PATCH_PART_VOLUME, {0});
    page->setMinimumSize(2000, 2000);
    area.setWidget(page);
    area.resize(300, 300);
    host.open(page, host.createSet(Patch));
    PsDataContainer set(Patch);
    TestSynchronizer sync(&set);
    auto *button = new PartsSyncButton(&sync, QStringLiteral("x"), page);
    sync.controllers.append(button);
    // Placed by hand and raised, since it is not in the page's layout and has to lie above what
    // is.
    button->setGeometry(20, 20, 24, 24);
    button->raise();
    area.show();
    area.updateEventFilters();
    area.horizontalScrollBar()->setValue(0);
    area.verticalScrollBar()->setValue(0);
    const QPoint start = button->mapToGlobal(QPoint(12, 12));
    QCursor::setPos(start);
    if (QCursor::pos() != start)
        QSKIP("the platform does not move the cursor");

    auto send = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons buttons, QPoint global) {
        QCursor::setPos(global);
        QMouseEvent e(type, button->mapFromGlobal(QPointF(global)), QPointF(global), b, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, start);
    QVERIFY(area.isPressed());
    if (menu) {
        QVERIFY(!button->isOn());
        // The menu runs its own loop: an item is chosen from inside it.
        QTimer chooser;
        // An interval of 0 makes the timer fire on each pass of the event loop, so it keeps
        // looking until the menu has appeared.
        chooser.setInterval(0);
        connect(&chooser, &QTimer::timeout, this, [&chooser] {
            if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                chooser.stop();
                // The menu blocks sendEvent below until it closes, so the choice has to be made
                // from this timer. Its first entry turns the button on.
                open->actions().constFirst()->trigger();
                open->close();
            }
        });
        chooser.start();
        QContextMenuEvent e(QContextMenuEvent::Mouse, button->mapFromGlobal(start), start);
        QCoreApplication::sendEvent(button, &e);
        // The timer stops itself once it has found the menu, so an inactive timer proves that the
        // menu really opened.
        QVERIFY(!chooser.isActive());
        QVERIFY(button->isOn());
    }
    // No right release comes; a left click is a click and scrolls nothing.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(-4, 2));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(-4, 2));
    // If the grab were still held, moving 4 pixels to the left would have scrolled the page from 0
    // to 4.
    QCOMPARE(area.horizontalScrollBar()->value(), 0);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    // The press and the release reached the button, so the filter did not swallow them.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!area.isPressed());
    QVERIFY(!area.isDragged());
    QCOMPARE(area.cursor().shape(), Qt::ArrowCursor);
}

void TestBoundControls::paintSmoke()
{
    // grab() draws the widget into a pixmap without a window on screen, which is enough to read
    // single pixels.
    auto pixel = [](QWidget *w, QPoint at) { return w->grab().toImage().pixelColor(at); };

    EditorPartsIlluminatedSwitchButton sw;
    sw.resize(30, 20);
    sw.setOnOff(true);
    QCOMPARE(pixel(&sw, QPoint(8, 10)), QColor(136, 255, 255));
    sw.setOnOff(false);
    QCOMPARE(pixel(&sw, QPoint(8, 10)), QColor(102, 102, 102));

    EditorPartsDial dial;
    dial.setupByPsAttribute(row(0, 127, 100, 0));
    dial.resize(40, 40);
    QCOMPARE(pixel(&dial, QPoint(20, 20)), EditorPartsDial::s_baseColor);
    dial.setEnabled(false);
    QCOMPARE(pixel(&dial, QPoint(20, 20)), EditorPartsDial::s_baseColor_disabled);

    EditorPartsDial2 dial2;
    dial2.setupByPsAttribute(row(0, 127, 127, 0));
    dial2.resize(40, 40);
    // The ring at the top is in the plus colour (full value, zero point 0).
    QCOMPARE(pixel(&dial2, QPoint(20, 3)), EditorPartsDial::s_plusColor);

    LevelMeter meter;
    meter.resize(100, 50);
    meter.setValue(0, 127);
    // x = 0 is in column 0, set to 127, so it is bright green near the bottom. x = 30 is in column
    // 1, still at level 0, and has to be dark there.
    QVERIFY(pixel(&meter, QPoint(0, 45)).green() >= 250);
    QCOMPARE(pixel(&meter, QPoint(30, 45)).green() < 100, true);

    PsDataContainer set(Patch);
    TestSynchronizer sync(&set);
    PartsSyncButton button(&sync, QStringLiteral("x"));
    button.resize(16, 16);
    QVERIFY(!button.grab().isNull());

    QList<QWidget *> others;
    // These are checked for painting without trouble and not for colours, which depend on the
    // platform's style. They have no parent, so the loop deletes each after use.
    others << new SimpleFader << new EditorPartsSlider(Qt::Horizontal) << new EditorPartsRadioGroup
           << new ConcreteSwitch << new kov::SwitchButton << new LookupComboBox << new DataNameLineEdit
           << new EditorPartsCheckBox;
    for (QWidget *w : qAsConst(others)) {
        w->resize(120, 40);
        QVERIFY(!w->grab().isNull());
        delete w;
    }
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestBoundControls)
#include "tst_boundcontrols.moc"
