// The editor framework's value flow: one edit gives one parameter message
// and one undo record; locks, reloads and link updates send nothing; undo
// and redo resend; the parts synchronizer repeats an edit as one undo step.
#include "dm/source/ps/PsIds.h"
#include "tests/framework/TestControls.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

using namespace kov::ted::gui;
using kov::ted::data::PsDataContainer;
using kov::test::EditorTestHost;
using namespace kov::dman::sysex::PS;

namespace {


// The undo history as the texts its records would restore: "null" for the
// null record, else "before>after" of each transition.
QStringList historyOf(UndoBuffer *b)
{
    // Position 0 of the buffer holds the null record, so a page that has seen no edit gives a list
    // of one entry, "null", and the first edit becomes entry 1. The tests compare the whole list,
    // which makes a surplus record show up as plainly as a lost one.
    QStringList list;
    for (int i = 0; i < b->count(); ++i) {
        UndoBufferItem *r = b->peek(i);
        // The null record is told apart by its address, not by its content, so this check has to
        // come before the cast below.
        if (r == b->nullItem()) {
            list << QStringLiteral("null");
            continue;
        }
        // A record of another type than EditorPartsUndoBufferItem leaves the parts empty and gives
        // an empty text. Several transitions in one record are joined in recorded order: a
        // synchronized edit of three units reads "100>70,100>70,20>70".
        QStringList parts;
        if (auto *e = dynamic_cast<EditorPartsUndoBufferItem *>(r))
            for (const EditorPartsValueTransition &t : e->transitions())
                parts << t.previousValue + QLatin1Char('>') + t.newValue;
        list << parts.join(QLatin1Char(','));
    }
    return list;
}

// A record made by hand, appendable.
class MarkItem : public UndoBufferItem
{
public:
    // One MarkItem on the stack is appended many times to two buffers in
    // sequenceOrdersRecordsOfOneMillisecond, which then expects a different sequence number in
    // each stored record. That can work only when the records are distinct objects, and this is
    // where a copy comes from.
    UndoBufferItem *clone() const override { return new MarkItem; }
    void assignToCurrent(bool) const override {}
};

// Writes each value it shows back into its set, as a page does whose control
// stores the value it settled on when shown.
class WriteBackPage : public PatchPage
{
public:
    using PatchPage::PatchPage;
    void reloadWidget(kov::ted::gui::EditorPartsMixin *control) override
    {
        // Showing comes first. Before this call the control still holds the value it had earlier,
        // and the write-back would then offer the set that old text, 100 instead of 55 in
        // reloadLeavesLinkedSetsAlone.
        EditorWidgetBase::reloadWidget(control);
        psData()->setData(control->makePsDataKey(psData()), control->getWidgetValueAsString());
    }
};

// Its volume's edit first stores a pan of its own, then mirrors the volume
// into the reverb send, both without a message, as a page keeps what the
// keyboard derives itself. It keeps the keys undo and redo give it to show.
class MirrorPage : public PatchPage
{
public:
    using PatchPage::PatchPage;
    void setPsDataValueFromParts(QWidget *widget, QString value) override
    {
        // The place before the base call matters: this pan is stored while no message of the edit
        // has gone out, and undo must therefore put it back in the set without sending it. The
        // last argument, false, keeps the store silent.
        psData()->setData(QStringLiteral("5"), Id::Patch::PATCH_PART_PAN, {3}, 0, false);
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        // Stored after the base call has sent the volume, so this copy belongs to what undo and
        // redo must send again after the volume. Moving it above the base call would change the
        // expected message lists of undoSendsWhatTheEditSent.
        psData()->setData(value, Id::Patch::PATCH_PART_REV_SEND, {3}, 0, false);
    }
    void showRestoredKeys(const QSet<QString> &keys) override
    {
        EditorWidgetBase::showRestoredKeys(keys);
        // The set is replaced, not added to. A test that expects three keys here therefore also
        // requires that they arrive together in one call and not spread over several.
        restored = keys;
    }
    QSet<QString> restored;
};

// Stores the edited volume unsent as its part's reverb and chorus sends
// after the volume's message: the page's copies of two values the keyboard
// derives from the volume.
class CopiesPage : public PatchPage
{
public:
    using PatchPage::PatchPage;
    void setPsDataValueFromParts(QWidget *widget, QString value) override
    {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        // Both copies are stored on each edit, whether or not they change. With the chorus send at
        // 60 beforehand, an edit of the volume to 60 stores 60 over 60; that unchanged copy is the
        // case undoSendsAnUnchangedCopyAfterItsKey is about.
        psData()->setData(value, Id::Patch::PATCH_PART_REV_SEND, {3}, 0, false);
        psData()->setData(value, Id::Patch::PATCH_PART_CHO_SEND, {3}, 0, false);
    }
};

// One list bound to a zone's volume, its items given by the test.
class ListPage : public kov::ted::gui::EditorWidgetBase
{
public:
    using EditorWidgetBase::EditorWidgetBase;
    Category category() const override { return Patch; }
    void initialize() override
    {
        list = new EditorPartsComboBox(this);
        // The binding fixes the key the list reads and writes: block 0, the volume's id and index
        // 0 give "0|PATCH_PART_VOLUME|0". A parameter without a block leaves the first part empty,
        // as in "|PATCH_MASTER_VOLUME|0".
        setupParts(list, Id::Patch::PATCH_PART_VOLUME, {0}, 0);
    }
    EditorPartsComboBox *list = nullptr;
};

// A zone's volume on a bound fader, and a fader of the page's own whose
// every value the page stores in the zone's pan, as a page keeps what a
// control of its own chose: in one step, in the shown row and in each
// selected row.
class OwnFaderPage : public kov::ted::gui::EditorWidgetBase
{
public:
    using EditorWidgetBase::EditorWidgetBase;
    Category category() const override { return Patch; }
    void initialize() override
    {
        auto *layout = new QVBoxLayout(this);
        bound = new SimpleFader(this);
        layout->addWidget(bound);
        setupParts(bound, Id::Patch::PATCH_PART_VOLUME, {0}, 0);
        own = new SimpleFader(this);
        // This fader never goes through setupParts, so the page gives it its range itself.
        own->setMinMax(0, 127);
        layout->addWidget(own);
        // The text overload of valueChanged is picked by hand because the handler stores text.
        // Nothing but this connection ties the fader to the set, so whatever the fader announces
        // ends up as a store below.
        connect(own, qOverload<QString>(&SimpleFader::valueChanged), this, [this](const QString &text) {
            // Without a set there is nowhere to store, and while the set is locked the page is
            // being shown values rather than edited. Either way the handler must leave before it
            // opens an undo step.
            if (!psData() || psData()->isLocked())
                return;
            // The step lives until the end of the handler, and the store has to happen inside that
            // span to be part of it. Declared after the store, it would enclose nothing.
            UndoStep step(this);
            psData()->setData(text, Id::Patch::PATCH_PART_PAN, {0}, 0, true);
        });
    }
    SimpleFader *bound = nullptr;
    SimpleFader *own = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name. Each test builds a host of its own, so tests share no page or set.
// The global undo lock and the synchronizers' common enable flag are static, though, and outlive a
// test: one that changes them must leave them as it found them.
class TestEditorFramework : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editWhileLockedDoesNothing();
    void oneEditOneMessageOneRecord();
    void equalValueSendsWithoutRecord_data();
    void equalValueSendsWithoutRecord();
    void reloadSendsNothing();
    void reloadLockNests();
    void reloadOfAValueNoItemNamesShowsNone_data();
    void reloadOfAValueNoItemNamesShowsNone();
    void linkUpdateStoresWithoutSending();
    void reloadLeavesLinkedSetsAlone_data();
    void reloadLeavesLinkedSetsAlone();
    void textThatNamesNoNewValueChangesNoRow_data();
    void textThatNamesNoNewValueChangesNoRow();
    void defaultActionSendsOnce();
    void undoHistoryTable();
    void undoAndRedoResend();
    void undoSendsWhatTheEditSent();
    void undoSendsAnUnchangedCopyAfterItsKey_data();
    void undoSendsAnUnchangedCopyAfterItsKey();
    void undoAfterRebindWritesRecordedKey_data();
    void undoAfterRebindWritesRecordedKey();
    void lockedAppendsDropped();
    void sequenceOrdersRecordsOfOneMillisecond();
    void sameNamedSetsShareHistory();
    void adoptedUnitRecordsIntoPage();
    void synchronizerFollowsActiveUnits_data();
    void synchronizerFollowsActiveUnits();
    void synchronizedEditIsOneUndoStep();
    void synchronizerIdleWhileLocked();
    void synchronizedRowShowsNothing_data();
    void synchronizedRowShowsNothing();
    void undoDoesNotSynchronize();
    void partnerShowingValueIsNotWritten();
    void syncButtonsAndMenu();
    void copyBlockPastedToOtherBlock();
    void pasteWithUndo();
    void addCopyPasteMenuItemAddsNoEntry();
    void bulkSessionCheck();
    void wheelOverRestingPointerScrollsPage();
};

void TestEditorFramework::editWhileLockedDoesNothing()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    // The lock is on the set, not on the control. The spin box itself accepts 50, but the set must
    // go on reading 100, with no write, no message and no undo record.
    page->psData()->lock();
    page->controls.at(0)->setValue(50);
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
    QCOMPARE(page->psData()->getData(QStringLiteral("0|PATCH_PART_VOLUME|0")), QStringLiteral("100"));
    QVERIFY(!page->undoEnabled());
}

void TestEditorFramework::oneEditOneMessageOneRecord()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {2}}});
    // Building and showing the page must not write either; a write here would also spoil the
    // counts of one checked after the edit.
    QVERIFY(host.writes().isEmpty());
    page->controls.at(0)->setValue(42);

    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, QStringLiteral("2|PATCH_PART_VOLUME|0"));
    const QList<EditorTestHost::Message> sent = host.messages();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).id, int(Id::Patch::PATCH_PART_VOLUME));
    QCOMPARE(sent.at(0).block, QVector<unsigned short>{2});
    QCOMPARE(sent.at(0).value(), 42u);
    // The message list shows what was sent, this shows what arrived: the emulated keyboard must
    // hold 42 in block 2 itself, which also proves that the message addressed the right parameter.
    QCOMPARE(host.keyboardValue(Patch, Work, 0, int(Id::Patch::PATCH_PART_VOLUME), {2}, 0), 42u);

    UndoBuffer *b = page->getCurrentUndoBuffer();
    // Two entries for one edit, as the null record is counted. The text before the arrow, 100, is
    // the value the set read for this key although the test never stored one.
    QCOMPARE(historyOf(b), (QStringList{QStringLiteral("null"), QStringLiteral("100>42")}));
    QCOMPARE(page->controls.at(0)->lastValue, QStringLiteral("42"));
}

void TestEditorFramework::equalValueSendsWithoutRecord_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("undoneEdit");
    // The four rows cross two choices: whether the set holds the key or merely reads its default,
    // and whether an edit was made and undone beforehand. In all of them the control shows 100
    // when the equal value comes in.
    QTest::newRow("held") << true << false;
    QTest::newRow("read as its default") << false << false;
    QTest::newRow("held, after an undone edit") << true << true;
    // A switch announces the state it already shows: an edit to the
    // default the set reads without holding the key.
    QTest::newRow("read as its default, after an undone edit") << false << true;
}

void TestEditorFramework::equalValueSendsWithoutRecord()
{
    QFETCH(bool, held);
    QFETCH(bool, undoneEdit);
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    SpinControl *c = page->controls.at(0);
    PsDataContainer *set = page->psData();
    const QString key = c->makePsDataKey(set);
    // Both branches leave the key reading 100. They differ in holds(), which tells a stored 100
    // from a default of 100, and the record logic must not take the step from one to the other for
    // a change.
    if (held)
        set->setData(QStringLiteral("100"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    else
        set->removeData(key);
    if (undoneEdit) {
        // The edit to 60 and its undo leave a record ahead of the position, so there is something
        // to redo. An equal value that made a record would cut that record off, as a new edit does
        // in undoHistoryTable.
        c->setValue(60);
        page->undoCurrentData();
    }
    // In the rows with an undone edit this checks undo as well: the edit to 60 stored the key, so
    // for a key not held before, undo has to remove it again and not just write 100 into it.
    QCOMPARE(set->holds(key), held);
    QCOMPARE(c->value(), 100);
    host.clear();
    // A plain setValue(100) on a spin box that already shows 100 emits nothing, so the forced
    // variant is needed to get an announcement with an unchanged value.
    c->setValueWithForceSignal(100);
    // The set sends every accepted write, also when the text did not change.
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.messages().size(), 1);
    // Nothing changed: no step, and the Redo of an edit undone before stays
    // and gives that edit back.
    UndoBuffer *b = page->getCurrentUndoBuffer();
    // After an undone edit the two records are the null record and "100>60", and position 0 means
    // the buffer stands on the null record. The forced value must move neither number.
    QCOMPARE(b->count(), undoneEdit ? 2 : 1);
    QCOMPARE(b->position(), 0);
    QVERIFY(!page->undoEnabled());
    QCOMPARE(page->redoEnabled(), undoneEdit);
    if (undoneEdit) {
        page->redoCurrentData();
        QCOMPARE(c->value(), 60);
        QCOMPARE(set->getData(key), QStringLiteral("60"));
    }
}

void TestEditorFramework::reloadSendsNothing()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}, {Id::Patch::PATCH_PART_PAN, {1}}});
    // Values in the set that the controls do not show yet.
    page->psData()->setData(QStringLiteral("55"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    page->psData()->setData(QStringLiteral("12"), Id::Patch::PATCH_PART_PAN, {1}, 0, false);
    // The host has logged whatever the setup did, so the log is emptied here; the empty lists
    // expected below then speak of the reload alone.
    host.clear();
    page->reload();
    QCOMPARE(page->controls.at(0)->value(), 55);
    QCOMPARE(page->controls.at(1)->value(), 12);
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
    QVERIFY(!page->undoEnabled());
    // A lock left on the set after a reload would silently swallow the user's next edits, as
    // editWhileLockedDoesNothing shows.
    QVERIFY(!page->psData()->isLocked());
}

void TestEditorFramework::reloadLockNests()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    page->psData()->setData(QStringLiteral("20"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    // The lock counts. Two locks bring it to 2, so both forms of reload below leave the control at
    // 100 although the set holds 20. The first unlock brings it to 1, which still blocks the next
    // reload, and the second to 0.
    page->lockReload();
    page->lockReload();
    page->reload();
    page->reloadSpecificWidget(QStringLiteral("0|PATCH_PART_VOLUME|0"));
    QCOMPARE(page->controls.at(0)->value(), 100);
    page->unlockReload();
    page->reload();
    QCOMPARE(page->controls.at(0)->value(), 100);
    page->unlockReload();
    page->unlockReload(); // never below 0
    // With the surplus unlock above, a counter allowed to fall to -1 would need two locks before
    // the next one took hold. The reload after this check shows that the page really reacts again:
    // the control goes from 100 to 20.
    QVERIFY(!page->isReloadLocked());
    page->reloadSpecificWidget(QStringLiteral("0|PATCH_PART_VOLUME|0"));
    QCOMPARE(page->controls.at(0)->value(), 20);
}

void TestEditorFramework::reloadOfAValueNoItemNamesShowsNone_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("shown");
    // An item's text is looked for before its position can count, and "C" gives index 2. "1" is no
    // item's text but a valid position, so the second item is shown; "100" is neither with three
    // items, hence -1.
    QTest::newRow("an item") << "C" << 2;
    QTest::newRow("a position") << "1" << 1;
    // The item shown before is another value: a list that cannot show the
    // set's shows none.
    QTest::newRow("a number past the list") << "100" << -1;
    QTest::newRow("no item's text") << "Saw" << -1;
}

// Whatever the list shows, it writes and sends nothing.
void TestEditorFramework::reloadOfAValueNoItemNamesShowsNone()
{
    QFETCH(QString, held);
    QFETCH(int, shown);
    EditorTestHost host;
    auto *page = host.build<ListPage>(Patch);
    {
        // Filling the list and choosing an item would otherwise announce values like a user's
        // choice. The blocker ends with this scope, so the reload under test runs with the list's
        // signals switched on.
        const QSignalBlocker shownOnly(page->list);
        page->list->assignItemList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The list starts on a real item so that the rows expecting -1 demand a change: a reload
        // that left the old item standing would show 0 and fail.
        page->list->setCurrentIndex(0);
    }
    page->psData()->setData(held, Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    host.clear();
    page->reloadSpecificWidget(page->list);
    QCOMPARE(page->list->currentIndex(), shown);
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
    QVERIFY(!page->undoEnabled());
}

void TestEditorFramework::linkUpdateStoresWithoutSending()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_MASTER_VOLUME, {}}});
    PsDataContainer *other = host.createSet(Patch);
    // A set from createSet is unlocked before it is filled, here and in the other tests that need
    // a second one, since an edit of a locked set leaves its values as they were.
    other->unlock();
    other->setData(QStringLiteral("77"), Id::Patch::PATCH_MASTER_VOLUME, {}, 0, false);
    host.clear();
    const QString key = QStringLiteral("|PATCH_MASTER_VOLUME|0");
    QVERIFY(page->isLinkRequired(key));
    // The other set's 77 is taken over under the same key. This path differs from an edit in that
    // it stores the value but logs no write and sends no message.
    page->executePsDataSettingByLink(other, key);
    QCOMPARE(page->psData()->getData(key), QStringLiteral("77"));
    // Exactly one entry, false, means the update passed once and refused to be entered again for
    // this key meanwhile. Without that, two pages linked to each other could pass the same value
    // back and forth. The next line checks that the key accepts links again afterwards.
    QCOMPARE(page->linkReentryAllowed, QList<bool>{false});
    QVERIFY(page->isLinkRequired(key));
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
    // The set's own counter is checked beside the host's log, so a send that never reached the
    // host would still be noticed.
    QCOMPARE(page->psData()->m_sendCounter, 0);
}

void TestEditorFramework::textThatNamesNoNewValueChangesNoRow_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("typed"); // "=": the field's own text
    // Two faders times three texts give six rows. The bound fader stores through its binding and
    // the other through the page's handler, and the same rule must hold on both paths.
    for (const bool bound : {true, false}) {
        const char *fader = bound ? "bound fader" : "the page's own fader";
        QTest::addRow("%s, letters", fader) << bound << QStringLiteral("abc");
        QTest::addRow("%s, empty", fader) << bound << QString();
        QTest::addRow("%s, its own text", fader) << bound << QStringLiteral("=");
    }
}

// Text a fader's field refuses, or its own text entered again, names no new
// value: whatever the fader's page does with what the fader announces, no
// row changes, no step is made and no row is marked, bound or not; the
// field shows its value again.
void TestEditorFramework::textThatNamesNoNewValueChangesNoRow()
{
    QFETCH(bool, bound);
    QFETCH(QString, typed);
    EditorTestHost host;
    auto *page = host.build<OwnFaderPage>(Patch);
    PsDataContainer *shown = page->psData();
    SimpleFader *fader = bound ? page->bound : page->own;
    // This runs before the second set is linked, so the 100 cannot reach that set. For the page's
    // own fader it also stores a pan of 100, which gives the shown set a value to lose.
    fader->setValue(100);
    PsDataContainer *selected = host.createSet(Patch);
    selected->unlock();
    selected->setData(QStringLiteral("20"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    // Both keys get 20 because the bound fader writes the volume and the page's own fader the pan.
    // Since 20 differs from the 100 on display, a fader that merely announced its old value again
    // would be seen in this set's dump.
    selected->setData(QStringLiteral("20"), Id::Patch::PATCH_PART_PAN, {0}, 0, false);
    shown->addLinkedContainer(selected);
    const QMap<QString, QString> imageShown = shown->dumpedData();
    const QMap<QString, QString> imageSelected = selected->dumpedData();
    // Taken after the setup, whose setValue may have made a step itself. What counts is that the
    // number does not move from here on.
    const quint64 steps = page->getUndoSequence();
    QSignalSpy marked(selected, qOverload<const QString &>(&PsDataContainer::changed));
    const QString text = fader->lineEdit()->text();

    // setText alone is not an entry by the user; the Return key that follows makes the field take
    // the text. The sign "=" is replaced by the field's present text, as the table cannot know how
    // the fader writes its value.
    fader->lineEdit()->setText(typed == QLatin1String("=") ? text : typed);
    QTest::keyClick(fader->lineEdit(), Qt::Key_Return);

    // For letters and an empty text this shows that the field put its value back. In the rows
    // entering its own text the line cannot fail that way, and the checks below carry the test.
    QCOMPARE(fader->lineEdit()->text(), text);
    QCOMPARE(selected->dumpedData(), imageSelected);
    QCOMPARE(shown->dumpedData(), imageShown);
    QCOMPARE(page->getUndoSequence(), steps);
    QCOMPARE(marked.count(), 0);
}

void TestEditorFramework::reloadLeavesLinkedSetsAlone_data()
{
    QTest::addColumn<QString>("reload");
    // The page can be reloaded whole, by control or by key. WriteBackPage hooks in where a control
    // is shown, so each way leads to a write into the shown set, and each has to keep it from its
    // linked sets.
    QTest::newRow("the page") << QStringLiteral("page");
    QTest::newRow("one control") << QStringLiteral("control");
    QTest::newRow("one key") << QStringLiteral("key");
}

// Showing the current set writes back what it shows; a set linked to it (a
// further selected row of a developer window) keeps its own value.
void TestEditorFramework::reloadLeavesLinkedSetsAlone()
{
    QFETCH(QString, reload);
    EditorTestHost host;
    auto *page = host.build<WriteBackPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_MASTER_VOLUME, {}}});
    const QString key = QStringLiteral("|PATCH_MASTER_VOLUME|0");
    PsDataContainer *shown = page->psData();
    shown->setData(QStringLiteral("55"), Id::Patch::PATCH_MASTER_VOLUME, {}, 0, false);
    PsDataContainer *selected = host.createSet(Patch);
    selected->unlock();
    selected->setData(QStringLiteral("20"), Id::Patch::PATCH_MASTER_VOLUME, {}, 0, false);
    // Linked after both values are in place, so that the sets start apart, 55 against 20. While
    // linked, an ordinary edit does reach the other set, which is why a write made during a reload
    // needs a different treatment.
    shown->addLinkedContainer(selected);
    host.clear();

    if (reload == QLatin1String("page"))
        page->reload();
    else if (reload == QLatin1String("control"))
        page->reloadSpecificWidget(page->controls.at(0));
    else
        page->reloadSpecificWidget(key);
    QCOMPARE(page->controls.at(0)->value(), 55);
    // This is the line the test exists for: the page wrote 55 back into the shown set, and had
    // that write been passed on like an edit, the selected row would now read 55 too.
    QCOMPARE(selected->getData(key), QStringLiteral("20"));
    QCOMPARE(shown->getData(key), QStringLiteral("55"));
    QVERIFY(host.messages().isEmpty());
    QVERIFY(!page->undoEnabled());
}

void TestEditorFramework::defaultActionSendsOnce()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {1}}});
    SpinControl *c = page->controls.at(0);
    // The control has to leave its default first. At 100 the menu action would change nothing, and
    // there would be no transition to look for.
    c->setValue(30);
    host.clear();
    const QList<QAction *> actions = c->contextMenu.actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Default"));
    actions.at(0)->trigger();
    QCOMPARE(c->value(), 100);
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(historyOf(page->getCurrentUndoBuffer()).last(), QStringLiteral("30>100"));
    // The three are the null record, "100>30" and "30>100". Returning to the default is a new step
    // of its own and does not take the previous record back, although the value ends where it
    // started.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), 3);
}

void TestEditorFramework::undoHistoryTable()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    SpinControl *c = page->controls.at(0);
    UndoBuffer *b = page->getCurrentUndoBuffer();
    QVERIFY(!page->undoEnabled());
    QVERIFY(!page->redoEnabled());
    // With nothing to undo or redo there is no record whose time could be given, so a null date is
    // the answer on both sides.
    QVERIFY(page->getUndoDateTime().isNull());
    QVERIFY(page->getRedoDateTime().isNull());

    c->setValue(1);
    c->setValue(2);
    c->setValue(3);
    // Each record starts where the one before it ended, so walking back through them gives 2, then
    // 1, then 100.
    QCOMPARE(historyOf(b), (QStringList{"null", "100>1", "1>2", "2>3"}));
    // Two undos move the position from 3 to 1 and the value from 3 to 1. The records "1>2" and
    // "2>3" stay in the buffer for redo until a new edit comes.
    page->undoCurrentData();
    page->undoCurrentData();
    QCOMPARE(c->value(), 1);
    QCOMPARE(b->position(), 1);
    QVERIFY(page->undoEnabled());
    QVERIFY(page->redoEnabled());
    // An edit made at position 1 drops the two records ahead of it and appends "1>9". Its old
    // value is 1, the value undo had restored, and not the 3 that was entered last.
    c->setValue(9);
    QCOMPARE(historyOf(b), (QStringList{"null", "100>1", "1>9"}));
    QVERIFY(!page->redoEnabled());
    // Undo at the beginning and redo at the end do nothing.
    page->redoCurrentData();
    QCOMPARE(c->value(), 9);
    // Two records are left but undo is called three times. The last call finds position 0 and must
    // leave both the value and the position alone.
    page->undoCurrentData();
    page->undoCurrentData();
    page->undoCurrentData();
    QCOMPARE(c->value(), 100);
    QCOMPARE(b->position(), 0);
}

void TestEditorFramework::undoAndRedoResend()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {3}}});
    SpinControl *c = page->controls.at(0);
    c->setValue(60);
    // The message of the edit itself is cleared away, so the single message expected next can come
    // only from the undo.
    host.clear();
    page->undoCurrentData();
    QCOMPARE(c->value(), 100);
    QList<EditorTestHost::Message> sent = host.messages();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).value(), 100u);
    // Restoring the control recorded nothing.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), 2);
    host.clear();
    page->redoCurrentData();
    QCOMPARE(c->value(), 60);
    sent = host.messages();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).value(), 60u);
    // Redo moves the position back onto the existing record. It appends nothing, even though the
    // control changes and a message goes out.
    QCOMPARE(page->getCurrentUndoBuffer()->position(), 1);
}

// Undo and redo send what the edit sent, then what it stored after that
// (what a keyboard's load would have overwritten), never what it stored
// before any message; the page is given every key put back to show.
void TestEditorFramework::undoSendsWhatTheEditSent()
{
    EditorTestHost host;
    auto *page = host.build<MirrorPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {3}}});
    page->controls.at(0)->setValue(60);
    // Each message becomes "id=value" so that a comparison covers both the order and the number of
    // messages. The block is left out, since this page works on block 3 alone.
    const auto messages = [&host] {
        QStringList out;
        for (const EditorTestHost::Message &m : host.messages())
            out << QStringLiteral("%1=%2").arg(m.id).arg(m.value());
        return out;
    };
    const QString volume = QString::number(Id::Patch::PATCH_PART_VOLUME);
    const QString send = QString::number(Id::Patch::PATCH_PART_REV_SEND);
    // The edit stored three keys but sent one. The pan and the reverb send were both written
    // without a message, before and after the volume.
    QCOMPARE(messages(), QStringList{volume + QStringLiteral("=60")});
    const QSet<QString> keys{QStringLiteral("3|PATCH_PART_PAN|0"), QStringLiteral("3|PATCH_PART_VOLUME|0"),
                             QStringLiteral("3|PATCH_PART_REV_SEND|0")};
    host.clear();
    page->undoCurrentData();
    // Undo has to send more than the edit did. The volume goes first, and the reverb send follows
    // with its old 40, because it was stored after the volume's message. The pan, stored before
    // it, is put back without being sent and appears only among the restored keys.
    QCOMPARE(messages(), (QStringList{volume + QStringLiteral("=100"), send + QStringLiteral("=40")}));
    QCOMPARE(page->restored, keys);
    host.clear();
    // Emptied so that a redo which never reported its keys would fail, instead of passing on the
    // keys the undo left here.
    page->restored.clear();
    page->redoCurrentData();
    QCOMPARE(messages(), (QStringList{volume + QStringLiteral("=60"), send + QStringLiteral("=60")}));
    QCOMPARE(page->restored, keys);
}

// What the page stores without a message after a key the edit sent is its
// copy of what the keyboard derives from that key. Where the edit changed
// one such copy and left another as it was, the keyboard still derives the
// other afresh from the value the undo puts back: the undo sends it after
// that key, and the keyboard ends holding what the set holds. Where the edit
// changed no copy, the keyboard derives them as they were, and the undo
// sends the key alone. The redo finds the keyboard deriving every copy as
// the edit did.
void TestEditorFramework::undoSendsAnUnchangedCopyAfterItsKey_data()
{
    // What the chorus and reverb sends hold before the edit to 60.
    QTest::addColumn<QString>("chorus");
    QTest::addColumn<QString>("reverb");
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<QStringList>("redone");
    const QString volume = QString::number(Id::Patch::PATCH_PART_VOLUME);
    const QString reverb = QString::number(Id::Patch::PATCH_PART_REV_SEND);
    const QString chorus = QString::number(Id::Patch::PATCH_PART_CHO_SEND);
    // With the chorus send at 60 and the reverb send at 40, the edit to 60 records 40>60 for the
    // reverb send and 60>60 for the chorus send. One changed copy is enough for the undo to send
    // both after the volume. The redo sends the changed one and leaves out the chorus send.
    QTest::newRow("one copy changed, the other kept")
        << "60" << "40" << QStringList{volume + "=100", reverb + "=40", chorus + "=60"}
        << QStringList{volume + "=60", reverb + "=60"};
    // Here both copies go from 60 to 60. Nothing among them has to be put right, so neither
    // direction sends more than the volume.
    QTest::newRow("no copy changed") << "60" << "60" << QStringList{volume + "=100"} << QStringList{volume + "=60"};
}

void TestEditorFramework::undoSendsAnUnchangedCopyAfterItsKey()
{
    QFETCH(QString, chorus);
    QFETCH(QString, reverb);
    QFETCH(QStringList, undone);
    QFETCH(QStringList, redone);
    EditorTestHost host;
    auto *page = host.build<CopiesPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {3}}});
    // The starting values are stored silently and before the edit, so they become the old values
    // of its record. The clear below keeps the setup out of the first comparison.
    page->psData()->setData(chorus, Id::Patch::PATCH_PART_CHO_SEND, {3}, 0, false);
    page->psData()->setData(reverb, Id::Patch::PATCH_PART_REV_SEND, {3}, 0, false);
    host.clear();
    page->controls.at(0)->setValue(60);
    const auto messages = [&host] {
        QStringList out;
        for (const EditorTestHost::Message &m : host.messages())
            out << QStringLiteral("%1=%2").arg(m.id).arg(m.value());
        return out;
    };
    // The edit looks the same from outside in both rows, one volume message. The rows differ in
    // what the record remembers, and that difference first shows in the undo.
    QCOMPARE(messages(), QStringList{QString::number(Id::Patch::PATCH_PART_VOLUME) + QStringLiteral("=60")});
    host.clear();
    page->undoCurrentData();
    QCOMPARE(messages(), undone);
    // Whatever is sent, the set must end with the values the row started from. For the chorus send
    // that is 60 before and after, for the reverb send possibly a return from 60 to 40.
    QCOMPARE(page->psData()->getData(QStringLiteral("3|PATCH_PART_CHO_SEND|0")), chorus);
    QCOMPARE(page->psData()->getData(QStringLiteral("3|PATCH_PART_REV_SEND|0")), reverb);
    host.clear();
    page->redoCurrentData();
    QCOMPARE(messages(), redone);
    QCOMPARE(page->controls.at(0)->value(), 60);
}

// A page that shows one block at a time rebinds its control to another
// block: undoing the edit made on block 0 must restore block 0, not write
// block 0's old value into the block the control shows now.
void TestEditorFramework::undoAfterRebindWritesRecordedKey_data()
{
    QTest::addColumn<bool>("rebound");
    QTest::addColumn<int>("shownBlock");
    // The column shownBlock names the block the control is bound to when undo runs. Later it
    // decides whether the control must follow the undo or stay as it is.
    QTest::newRow("still bound: through the control") << false << 0;
    QTest::newRow("rebound: through the set") << true << 2;
}

void TestEditorFramework::undoAfterRebindWritesRecordedKey()
{
    QFETCH(bool, rebound);
    QFETCH(int, shownBlock);
    const QString key0 = QStringLiteral("0|PATCH_PART_VOLUME|0");
    const QString key2 = QStringLiteral("2|PATCH_PART_VOLUME|0");
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    SpinControl *c = page->controls.at(0);
    c->setValue(42);
    // Block 2 gets a value of its own that differs from both 100 and 42. If undo wrote to the
    // wrong block, the 77 would be gone.
    page->psData()->setData(key2, QStringLiteral("77"));
    if (rebound) {
        // As a page switches the block a control shows.
        c->setPsBlock({2});
        // Changing the block rebinds the control but the value on display still has to be fetched,
        // hence the reload. From then on the control stands for block 2, while the one undo record
        // still speaks of block 0.
        page->reloadSpecificWidget(c);
        QCOMPARE(c->value(), 77);
    }
    host.clear();

    page->undoCurrentData();
    QCOMPARE(page->psData()->getData(key0), QStringLiteral("100"));
    QCOMPARE(page->psData()->getData(key2), QStringLiteral("77"));
    QList<EditorTestHost::Message> sent = host.messages();
    QCOMPARE(sent.size(), 1);
    // The message must carry the recorded block 0 even when the control now belongs to block 2, or
    // the keyboard and the set would drift apart.
    QCOMPARE(sent.at(0).block, QVector<unsigned short>{0});
    QCOMPARE(sent.at(0).value(), 100u);
    // A control still on block 0 follows the undo to 100. A rebound one keeps showing 77, since
    // the restored value belongs to a block it no longer displays.
    QCOMPARE(c->value(), shownBlock == 0 ? 100 : 77);
    QCOMPARE(page->getCurrentUndoBuffer()->count(), 2);

    host.clear();
    page->redoCurrentData();
    QCOMPARE(page->psData()->getData(key0), QStringLiteral("42"));
    QCOMPARE(page->psData()->getData(key2), QStringLiteral("77"));
    sent = host.messages();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).block, QVector<unsigned short>{0});
    QCOMPARE(c->value(), shownBlock == 0 ? 42 : 77);
}

void TestEditorFramework::lockedAppendsDropped()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    SpinControl *c = page->controls.at(0);
    UndoBuffer *b = page->getCurrentUndoBuffer();

    // The lock stops the recording and not the edit: the control and its set go on to 5, and the
    // buffer stays at its null record.
    page->lockUndoBuffer();
    c->setValue(5);
    page->unlockUndoBuffer();
    page->unlockUndoBuffer(); // not below 0
    QCOMPARE(b->count(), 1);
    QVERIFY(!b->isLocked());

    // Broadcasts nest: the global lock holds until the outermost release.
    UndoBuffer::lockGlobal();
    // The second lock makes the count 2. The edit to 6 falls under both locks and the edit to 7
    // under the one that remains, so neither is recorded. A plain flag would already have let the
    // 7 through.
    UndoBuffer::lockGlobal();
    c->setValue(6);
    UndoBuffer::unlockGlobal();
    c->setValue(7);
    QCOMPARE(b->count(), 1);
    UndoBuffer::unlockGlobal();
    QVERIFY(!UndoBuffer::isLockedGlobal());
    // One release too many, which must not push the count below 0. As the lock is common to all
    // buffers, an unbalanced count would also reach into the tests that run after this one.
    UndoBuffer::unlockGlobal();
    c->setValue(8);
    // The record starts at 7, the value in place just before the edit. Values set under a lock are
    // not caught up on, so undoing this step leads to 7 and not to 100.
    QCOMPARE(historyOf(b), (QStringList{"null", "7>8"}));
}

void TestEditorFramework::sequenceOrdersRecordsOfOneMillisecond()
{
    UndoBuffer a;
    UndoBuffer b;
    MarkItem item;
    // Records made in one burst share their millisecond; the sequence still
    // tells which came last.
    for (int i = 0; i < 20; ++i) {
        // The appends alternate, and b comes last in each round. The comparison below therefore
        // needs one sequence running across both buffers; a count kept per buffer would give both
        // last records the same number.
        a.append(&item);
        b.append(&item);
    }
    QVERIFY(b.current()->sequence() > a.current()->sequence());
    QVERIFY(a.current()->sequence() > a.peekPrevious()->sequence());
    // Zero puts the null record below the numbered ones, so it can never pass for the latest step
    // when histories are compared.
    QCOMPARE(a.nullItem()->sequence(), quint64(0));
    const quint64 last = b.current()->sequence();
    // Going back makes a's last record the one to redo. It was appended just before b's last, and
    // stepping away from it must not have changed its number.
    a.back();
    QVERIFY(a.peekNext()->sequence() < last);
}

void TestEditorFramework::sameNamedSetsShareHistory()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    page->controls.at(0)->setValue(1);
    // The buffer is remembered by address, so the comparison after the change of sets asks for the
    // very same history and not for one that looks alike.
    UndoBuffer *first = page->getCurrentUndoBuffer();
    PsDataContainer *second = host.createSet(Patch);
    second->unlock();
    page->setPsData(second);
    // Both sets are unnamed: the history stays.
    QCOMPARE(page->getCurrentUndoBuffer(), first);
    QVERIFY(page->undoEnabled());
}

void TestEditorFramework::adoptedUnitRecordsIntoPage()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<UnitsPage>(Patch, 2);
    PatchPage *unit = page->units.at(1);
    // A unit keeps no undo history, copy buffer or synchronizer of its own; for each it answers
    // with the page's. Code working on a unit can therefore ask the unit and still reach what the
    // whole page shares.
    QCOMPARE(unit->undoRoot(), page);
    QCOMPARE(unit->copyBufferOwner(), page);
    QCOMPARE(unit->synchronizer(), page->synchronizer());
    QCOMPARE(unit->parentUnit(), page);
    unit->controls.at(0)->setValue(3);
    // The edit was made in a unit and must be undone from the page, so both have to hand out the
    // same buffer, with the one record in it.
    QCOMPARE(page->getCurrentUndoBuffer(), unit->getCurrentUndoBuffer());
    QCOMPARE(historyOf(page->getCurrentUndoBuffer()), (QStringList{"null", "100>3"}));
    // Two units with two controls each, a volume and a pan: the page's list also includes the
    // controls of its units.
    QCOMPARE(page->allPartsList().size(), 4);
}

void TestEditorFramework::synchronizerFollowsActiveUnits_data()
{
    // The list "on" names the units whose switch is turned on, and mode 1 means relative. In each
    // row the expected number of messages equals the number of units whose volume moves.
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("vetoed");
    QTest::addColumn<int>("editedUnit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("expected"); // volumes of units 0..3 afterwards
    QTest::addColumn<int>("messages");

    // Volumes start at 100 (the default); relative tests first set a base.
    QTest::newRow("all off") << QList<int>{} << 0 << QList<int>{} << 1 << 50 << QList<int>{100, 50, 100, 100} << 1;
    QTest::newRow("1 and 3 on, edit 1") << QList<int>{1, 3} << 0 << QList<int>{} << 1 << 50
                                        << QList<int>{100, 50, 100, 50} << 2;
    // Unit 2 is edited while its own switch is off. A group of other units does not take part in
    // such an edit, so 50 stays in unit 2 and one message goes out.
    QTest::newRow("1 and 3 on, edit 2") << QList<int>{1, 3} << 0 << QList<int>{} << 2 << 50
                                        << QList<int>{100, 100, 50, 100} << 1;
    // Unit 3 is switched on but vetoed. The edit of unit 1 reaches unit 0 and skips unit 3, which
    // keeps its 100 and sends nothing.
    QTest::newRow("veto") << QList<int>{0, 1, 3} << 0 << QList<int>{3} << 1 << 50
                          << QList<int>{50, 50, 100, 100} << 2;
    // The edit from 100 to 105 is a step of 5. Unit 1 starts at 125 and would reach 130, but stops
    // at its maximum of 127. Unit 2 is off and stays at its base of 65.
    QTest::newRow("relative +5 clamps") << QList<int>{0, 1} << 1 << QList<int>{} << 0 << 105
                                        << QList<int>{105, 127, 65, 100} << 2;
    // The same bases with a step of -5: unit 2 goes from 65 to 60. Unit 1 is off this time and
    // keeps its 125.
    QTest::newRow("relative -5") << QList<int>{0, 2} << 1 << QList<int>{} << 0 << 95
                                 << QList<int>{95, 125, 60, 100} << 2;
}

void TestEditorFramework::synchronizerFollowsActiveUnits()
{
    QFETCH(QList<int>, on);
    QFETCH(int, mode);
    QFETCH(QList<int>, vetoed);
    QFETCH(int, editedUnit);
    QFETCH(int, value);
    QFETCH(QList<int>, expected);
    QFETCH(int, messages);

    EditorTestHost host;
    auto *page = host.build<UnitsPage>(Patch, 4);
    // Bases for the relative rows: unit 1 near its maximum, unit 2 at 65.
    page->units.at(1)->controls.at(0)->setValue(125);
    page->units.at(2)->controls.at(0)->setValue(65);
    if (mode == 1) {
        page->units.at(0)->controls.at(0)->setValue(100);
    } else {
        // The rows in absolute mode expect units at 100, so the two bases set above are taken back
        // for them.
        page->units.at(1)->controls.at(0)->setValue(100);
        page->units.at(2)->controls.at(0)->setValue(100);
    }
    page->sync->vetoed = vetoed;
    // The switches come on after the bases are set. Turned on earlier, they would make each base
    // spread to the other units and the rows would start from other values.
    for (int u : on)
        page->buttons.at(u)->setOnOff(true);
    // One button is enough, because the mode belongs to the synchronizer and not to the single
    // unit.
    if (mode == 1)
        page->buttons.at(0)->setRelativeMode();
    host.clear();

    page->units.at(editedUnit)->controls.at(0)->setValue(value);

    QList<int> volumes;
    for (PatchPage *unit : qAsConst(page->units))
        volumes << unit->controls.at(0)->value();
    QCOMPARE(volumes, expected);
    QCOMPARE(host.messages().size(), messages);
    // The controls alone could show the right numbers while the set holds others, so each unit's
    // volume is also read back from the set under its own block.
    for (int u = 0; u < 4; ++u)
        QCOMPARE(page->psData()->getData(Id::Patch::PATCH_PART_VOLUME, {static_cast<unsigned short>(u)}, 0),
                 QString::number(volumes.at(u)));
    // The pan of the other units never moves.
    for (PatchPage *unit : qAsConst(page->units))
        QCOMPARE(unit->controls.at(1)->value(), 64);
}

void TestEditorFramework::synchronizedEditIsOneUndoStep()
{
    EditorTestHost host;
    auto *page = host.build<UnitsPage>(Patch, 4);
    // Unit 3 gets a different start while it is still on its own. Undo then has to return each
    // partner to its own old value; giving all of them the edited unit's old value would show
    // here.
    page->units.at(3)->controls.at(0)->setValue(20);
    for (int u : {0, 2, 3})
        page->buttons.at(u)->setOnOff(true);
    UndoBuffer *b = page->getCurrentUndoBuffer();
    const int before = b->count();
    host.clear();
    page->units.at(0)->controls.at(0)->setValue(70);
    QCOMPARE(host.messages().size(), 3);
    QCOMPARE(b->count(), before + 1);
    // One record with three transitions, the edited control first and the partners after it in
    // unit order. Three separate records would force the user to undo three times for one
    // movement.
    QCOMPARE(historyOf(b).last(), QStringLiteral("100>70,100>70,20>70"));

    host.clear();
    page->undoCurrentData();
    QCOMPARE(page->units.at(0)->controls.at(0)->value(), 100);
    QCOMPARE(page->units.at(2)->controls.at(0)->value(), 100);
    QCOMPARE(page->units.at(3)->controls.at(0)->value(), 20);
    // Undo sends one message for each restored unit, as the edit did, and adds no record.
    QCOMPARE(host.messages().size(), 3);
    QCOMPARE(b->count(), before + 1);

    // A default in a synchronized group defaults the partners too, as one step.
    page->redoCurrentData();
    host.clear();
    QAction *def = page->units.at(2)->controls.at(0)->contextMenu.actions().at(0);
    def->trigger();
    for (int u : {0, 2, 3})
        QCOMPARE(page->units.at(u)->controls.at(0)->value(), 100);
    // Unit 3 goes to 100 like the others. The default is the parameter's own and has nothing to do
    // with the 20 this unit started from.
    QCOMPARE(historyOf(b).last(), QStringLiteral("70>100,70>100,70>100"));
    QCOMPARE(b->count(), before + 2);
}

void TestEditorFramework::synchronizedRowShowsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shownPartner");
    QTest::addColumn<int>("rowPartner");

    // Shown: unit 0 100 -> 105, unit 1 50. Further row: unit 0 20 (the
    // edit reaches it as 105, a step of 85), unit 1 80.
    QTest::newRow("absolute") << 0 << 105 << 105;
    // In the shown set the step is 5, so the partner goes from 50 to 55. In the further row it is
    // 105 - 20 = 85, and 80 + 85 = 165 is held at the maximum of 127. Using the shown set's step
    // for the row would give 85 instead.
    QTest::newRow("relative") << 1 << 55 << 127;
}

// A synchronized edit reaching a further selected row works the row's
// partner out from the row's own values: the partner control shows no
// value of the row at any time, and announces only the shown set's.
void TestEditorFramework::synchronizedRowShowsNothing()
{
    QFETCH(int, mode);
    QFETCH(int, shownPartner);
    QFETCH(int, rowPartner);

    EditorTestHost host;
    auto *page = host.build<UnitsPage>(Patch, 2);
    // Set before the row is linked and before the switches come on, so this value reaches neither
    // the row nor unit 0.
    page->units.at(1)->controls.at(0)->setValue(50);
    PsDataContainer *row = host.createSet(Patch);
    row->unlock();
    row->setData(QStringLiteral("20"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    row->setData(QStringLiteral("80"), Id::Patch::PATCH_PART_VOLUME, {1}, 0, false);
    page->psData()->addLinkedContainer(row);
    for (PartsSyncButton *b : qAsConst(page->buttons))
        b->setOnOff(true);
    if (mode == 1)
        page->buttons.at(0)->setRelativeMode();
    SpinControl *partner = page->units.at(1)->controls.at(0);
    QList<int> seen;
    // The recorder catches values that appear on the partner only for a moment. Looking at the
    // final value alone would miss a control that was lent to the row for the calculation and then
    // set back.
    connect(partner, &QSpinBox::valueChanged, this, [&seen](int v) { seen.append(v); });
    host.clear();

    page->units.at(0)->controls.at(0)->setValue(105);

    // One entry means the partner changed once, straight to the shown set's value. Neither the
    // row's 80 nor its result was ever on display.
    QCOMPARE(seen, QList<int>{shownPartner});
    QCOMPARE(partner->value(), shownPartner);
    QCOMPARE(partner->lastValue, QString::number(shownPartner));
    QCOMPARE(row->getData(Id::Patch::PATCH_PART_VOLUME, {1}, 0), QString::number(rowPartner));
    QCOMPARE(page->psData()->getData(Id::Patch::PATCH_PART_VOLUME, {1}, 0), QString::number(shownPartner));
    // Two messages, for units 0 and 1 of the shown set. The row's two values are stored without
    // being sent.
    QCOMPARE(host.messages().size(), 2);
}

void TestEditorFramework::synchronizerIdleWhileLocked()
{
    EditorTestHost host;
    auto *page = host.build<UnitsPage>(Patch, 2);
    page->buttons.at(0)->setOnOff(true);
    page->buttons.at(1)->setOnOff(true);
    page->psData()->setData(QStringLiteral("10"), Id::Patch::PATCH_PART_VOLUME, {0}, 0, false);
    host.clear();
    // The reload moves unit 0 from 100 to 10 with both switches on. That is a value being shown
    // and no edit, so unit 1 must not follow it.
    page->reload();
    QCOMPARE(page->units.at(0)->controls.at(0)->value(), 10);
    QCOMPARE(page->units.at(1)->controls.at(0)->value(), 100);
    QVERIFY(host.messages().isEmpty());
    // Directly, too.
    page->psData()->lock();
    // The reload above may never get as far as the synchronizer. Calling it by hand with a change
    // from 10 to 11 checks that it also refuses by itself while the set is locked.
    page->sync->syncParts(page->units.at(0)->controls.at(0), QStringLiteral("10"), QStringLiteral("11"));
    page->psData()->unlock();
    QCOMPARE(page->units.at(1)->controls.at(0)->value(), 100);
}

void TestEditorFramework::undoDoesNotSynchronize()
{
    EditorTestHost host;
    auto *page = host.build<UnitsPage>(Patch, 2);
    page->units.at(0)->controls.at(0)->setValue(40); // recorded while no group is on
    page->buttons.at(0)->setOnOff(true);
    page->buttons.at(1)->setOnOff(true);
    host.clear();
    page->undoCurrentData();
    QCOMPARE(page->units.at(0)->controls.at(0)->value(), 100);
    QCOMPARE(page->units.at(1)->controls.at(0)->value(), 100);
    QCOMPARE(host.messages().size(), 1);
    // The flag is static. If an undo switched synchronizing off and did not switch it on again,
    // the pages opened later would lose it as well.
    QVERIFY(PartsSynchronizer::isAllSyncEnabled());
}

// Switches announce every set; a partner that already shows the value must
// still not be written or sent.
class SwitchUnit : public EditorWidgetBase
{
public:
    // The block is kept because the button is bound later, in initialize(), and not during
    // construction.
    explicit SwitchUnit(unsigned short block, QWidget *parent = nullptr)
        : EditorWidgetBase(parent), m_block(block) {}
    Category category() const override { return Patch; }
    void initialize() override
    {
        button = new EditorPartsIlluminatedSwitchButton(this);
        setupParts(button, 238, {m_block}, 0); // PATCH_PART_DSP_BYPASS, default 0
    }
    EditorPartsIlluminatedSwitchButton *button = nullptr;

private:
    unsigned short m_block;
};

class SwitchPage : public EditorWidgetBase
{
public:
    Category category() const override { return Patch; }
    void initialize() override
    {
        sync = new TestSynchronizer(psData(), this);
        setSynchronizer(sync);
        for (unsigned short u = 0; u < 3; ++u) {
            auto *unit = new SwitchUnit(u, this);
            initializeSubUnit(unit);
            units.append(unit);
            // The list is read after the unit has been taken in, as the unit's button does not
            // exist until its initialize() has run.
            sync->registerPartsList(unit->partsList(), QString::number(u), true);
            // Registering has to come first: an id that is not registered cannot be switched on,
            // as the end of syncButtonsAndMenu checks.
            sync->setActive(QString::number(u), true);
        }
    }
    TestSynchronizer *sync = nullptr;
    QList<SwitchUnit *> units;
};

void TestEditorFramework::partnerShowingValueIsNotWritten()
{
    EditorTestHost host;
    auto *page = host.build<SwitchPage>(Patch);
    // Unit 2 is taken out of the group while its button is set, so that this preparation cannot
    // spread to units 0 and 1, and is put back in afterwards.
    page->sync->setActive(QStringLiteral("2"), false);
    page->units.at(2)->button->setValueFromString(QStringLiteral("1")); // shows on, already sent
    page->sync->setActive(QStringLiteral("2"), true);
    host.clear();
    page->units.at(0)->button->setOnOff(true);
    for (SwitchUnit *u : qAsConst(page->units))
        QVERIFY(u->button->isOn());
    const QList<EditorTestHost::Message> sent = host.messages();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).block, QVector<unsigned short>{0});
    QCOMPARE(sent.at(1).block, QVector<unsigned short>{1});
    // The partner that already showed the value is still part of the step, as "1>1". It was
    // neither written nor sent, but the record lists the whole group.
    QCOMPARE(historyOf(page->getCurrentUndoBuffer()).last(), QStringLiteral("0>1,0>1,1>1"));
}

void TestEditorFramework::syncButtonsAndMenu()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<UnitsPage>(Patch, 3);
    QCOMPARE(page->syncButtons().size(), 3);
    // The menu is built without a parent, so nothing else would delete it; the unique_ptr does.
    std::unique_ptr<QMenu> menu(page->buttons.at(1)->buildContextMenu(nullptr));
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Sync All On"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Sync All Off"));
    QVERIFY(actions.at(2)->isSeparator());
    // Entries 3 and 4 are the two modes. The checked one is the mode in force, and triggering
    // entry 4 further down changes to relative.
    QVERIFY(actions.at(3)->isChecked());
    // The menu was opened on button 1 but acts on the whole page: each button lights up and each
    // unit's id becomes active in the synchronizer.
    actions.at(0)->trigger();
    for (int u = 0; u < 3; ++u) {
        QVERIFY(page->buttons.at(u)->isOn());
        QVERIFY(page->sync->isActive(QStringLiteral("Part%1").arg(u)));
    }
    actions.at(4)->trigger();
    QCOMPARE(page->sync->mode(), PartsSynchronizer::Relative);
    for (PartsSyncButton *b : qAsConst(page->buttons))
        QCOMPARE(b->palette().color(QPalette::Button), PartsSyncButton::s_relOnColor);
    // A fresh menu from another button shows that the check mark follows the common mode. The
    // actions collected before belong to the replaced menu and are not used past this point.
    menu.reset(page->buttons.at(0)->buildContextMenu(nullptr));
    QVERIFY(menu->actions().at(4)->isChecked());
    page->setAllSyncButtonState(false);
    for (int u = 0; u < 3; ++u) {
        QVERIFY(page->buttons.at(u)->isOff());
        QVERIFY(!page->sync->isActive(QStringLiteral("Part%1").arg(u)));
        // Switching everything off leaves the mode alone, so the buttons take the relative mode's
        // colour for off.
        QCOMPARE(page->buttons.at(u)->palette().color(QPalette::Button), PartsSyncButton::s_relOffColor);
    }
    // An id never registered cannot be switched on.
    page->sync->setActive(QStringLiteral("nothing"), true);
    QVERIFY(!page->sync->isActive(QStringLiteral("nothing")));
}

void TestEditorFramework::copyBlockPastedToOtherBlock()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch);
    PsDataContainer *set = page->psData();
    // Block 2 is the source, with a different value per parameter so that mixed-up keys would be
    // noticed. The volume of block 1 and the master volume, which has no block, are bystanders.
    set->setData(QStringLiteral("11"), Id::Patch::PATCH_PART_VOLUME, {2}, 0, false);
    set->setData(QStringLiteral("22"), Id::Patch::PATCH_PART_PAN, {2}, 0, false);
    set->setData(QStringLiteral("33"), Id::Patch::PATCH_PART_REV_SEND, {2}, 0, false);
    set->setData(QStringLiteral("44"), Id::Patch::PATCH_PART_VOLUME, {1}, 0, false);
    set->setData(QStringLiteral("55"), Id::Patch::PATCH_MASTER_VOLUME, {}, 0, false);
    host.clear();
    // The prefix selects which parameters of block 2 are taken, and the name "Part" is what the
    // paste later asks for. Copying reads the set and must write nothing.
    page->copyFromSelectedBlock({2}, QStringLiteral("PATCH_PART_"), QStringLiteral("Part"));
    QVERIFY(host.writes().isEmpty());
    const QString volumeBefore = set->getData(QStringLiteral("0|PATCH_PART_VOLUME|0"));
    const QString panBefore = set->getData(QStringLiteral("0|PATCH_PART_PAN|0"));
    const int records = page->getCurrentUndoBuffer()->count();
    page->pasteToSelectedBlock({0}, QStringLiteral("Part"));

    // The keys are those of the source with block 2 replaced by 0, and they are written in the
    // order of their key texts, not in the order the values were stored.
    const QStringList expectedKeys = {QStringLiteral("0|PATCH_PART_PAN|0"), QStringLiteral("0|PATCH_PART_REV_SEND|0"),
                                      QStringLiteral("0|PATCH_PART_VOLUME|0")};
    QStringList keys;
    for (const EditorTestHost::Write &w : host.writes())
        keys << w.key;
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_VOLUME|0")), QStringLiteral("11"));
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_PAN|0")), QStringLiteral("22"));
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_REV_SEND|0")), QStringLiteral("33"));
    // Block 1 matches the copied prefix too, so this guards against a paste that reaches beyond
    // the block it was given.
    QCOMPARE(set->getData(QStringLiteral("1|PATCH_PART_VOLUME|0")), QStringLiteral("44"));
    QCOMPARE(host.messages().size(), 3);
    // The paste is one step: one undo takes back every key it wrote.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), records + 1);
    page->undoCurrentData();
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_VOLUME|0")), volumeBefore);
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_PAN|0")), panBefore);
    QCOMPARE(set->getData(QStringLiteral("1|PATCH_PART_VOLUME|0")), QStringLiteral("44"));
    page->redoCurrentData();
    QCOMPARE(set->getData(QStringLiteral("0|PATCH_PART_VOLUME|0")), QStringLiteral("11"));
    // A name never copied pastes nothing and leaves no step.
    host.clear();
    page->pasteToSelectedBlock({1}, QStringLiteral("Osc"));
    QVERIFY(host.writes().isEmpty());
    QCOMPARE(page->getCurrentUndoBuffer()->count(), records + 1);
}

void TestEditorFramework::pasteWithUndo()
{
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {1}}});
    PsDataContainer *set = page->psData();
    set->setData(QStringLiteral("15"), Id::Patch::PATCH_PART_VOLUME, {1}, 0, false);
    page->copyFromSelectedBlock({1}, QStringLiteral("PATCH_PART_VOL"), QStringLiteral("Part"));
    // The value is moved away from the copied 15, and the reload below brings it onto the control.
    // Without the reload the control would not show the 90 that undo is later expected to return
    // to.
    set->setData(QStringLiteral("90"), Id::Patch::PATCH_PART_VOLUME, {1}, 0, false);
    page->reload();
    host.clear();
    // No block is named here, so the data goes back under the key it was copied from, and the
    // bound control must show it at once.
    page->pasteCopiedData(QStringLiteral("Part"));
    QCOMPARE(page->controls.at(0)->value(), 15);
    QCOMPARE(host.messages().size(), 1);
    page->undoCurrentData();
    QCOMPARE(page->controls.at(0)->value(), 90);
    QCOMPARE(set->getData(Id::Patch::PATCH_PART_VOLUME, {1}, 0), QStringLiteral("90"));
    page->redoCurrentData();
    QCOMPARE(page->controls.at(0)->value(), 15);
    // Counted since the clear above: one message each for the paste, the undo and the redo.
    QCOMPARE(host.messages().size(), 3);
}

void TestEditorFramework::addCopyPasteMenuItemAddsNoEntry()
{
    EditorTestHost host(EditorTestHost::Options{false});
    auto *page = host.build<PatchPage>(Patch, QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    SpinControl *c = page->controls.at(0);
    page->addCopyPasteMenuItem(c, QStringLiteral("Part"), QStringLiteral("PATCH_PART_"));
    // The one entry is the control's own "Default". Neither the context menu nor the control's
    // list of actions may grow through the call.
    QCOMPARE(c->contextMenu.actions().size(), 1);
    QVERIFY(c->actions().isEmpty());
    // Both calls return the same action, whatever text and widget they are given, even a null
    // widget. The name under which the data is copied travels as a property of that action.
    QAction *a = page->addContextMenuItem(QStringLiteral("x"), nullptr, c);
    QCOMPARE(a, page->addContextMenuItem(QStringLiteral("y"), nullptr, nullptr));
    QCOMPARE(a->property("CopyDataKey").toString(), QStringLiteral("Part"));
}

void TestEditorFramework::bulkSessionCheck()
{
    {
        // A scope of its own ends the first host before the second one is made, so the two
        // emulated keyboards never exist together.
        EditorTestHost host;
        auto *page = host.build<PatchPage>(Patch);
        QSignalSpy disabled(page, &EditorWidgetBase::bulkDumpDisalbedErrorOccured);
        QSignalSpy noAnswer(page, &EditorWidgetBase::communicationErrorOccured);
        host.setKeyboardValue(System, Work, 0, Id::System::SYSTEM_BULK_SESSION_ENABLE, {}, 0, 1);
        QVERIFY(page->checkBulkSessionEnabled());
        host.setKeyboardValue(System, Work, 0, Id::System::SYSTEM_BULK_SESSION_ENABLE, {}, 0, 0);
        QVERIFY(!page->checkBulkSessionEnabled());
        // Checked after both calls: the enabled session must not have raised the signal, and the
        // disabled one raises it once. The keyboard did answer both times, so no communication
        // error may be reported.
        QCOMPARE(disabled.count(), 1);
        QCOMPARE(noAnswer.count(), 0);
    }
    // An unanswered read, waited out: a communication error, not a
    // disabled session.
    EditorTestHost host;
    auto *page = host.build<PatchPage>(Patch);
    QSignalSpy disabled(page, &EditorWidgetBase::bulkDumpDisalbedErrorOccured);
    QSignalSpy noAnswer(page, &EditorWidgetBase::communicationErrorOccured);
    // The session is set to enabled on purpose. The false returned below can then come only from
    // the lack of an answer.
    host.setKeyboardValue(System, Work, 0, Id::System::SYSTEM_BULK_SESSION_ENABLE, {}, 0, 1);
    // The host is told to expect the silence before the fault is queued, and the queued fault then
    // hits the read made by the check.
    host.expectSilence();
    host.emulator().queueFault(kov::test::KeyboardEmulator::Fault::Silence);
    QVERIFY(!page->checkBulkSessionEnabled());
    QCOMPARE(noAnswer.count(), 1);
    QCOMPARE(disabled.count(), 0);
}

void TestEditorFramework::wheelOverRestingPointerScrollsPage()
{
    EditorTestHost host(EditorTestHost::Options{false});
    QScrollArea area;
    // The page is made by hand here because it has to sit inside the scroll area, which takes
    // ownership of it in setWidget. The area is declared after the host, so the page is destroyed
    // before the host is.
    auto *page = new PatchPage(QList<PatchPage::Binding>{{Id::Patch::PATCH_PART_VOLUME, {0}}});
    // A page 2000 high in a view of 200 leaves room to scroll. If it fitted, the scroll bar would
    // stay at 0 whatever the wheel did.
    page->setMinimumHeight(2000);
    area.setWidget(page);
    area.resize(200, 200);
    host.open(page, host.createSet(Patch));
    area.show();
    SpinControl *c = page->controls.at(0);
    const QPoint at(5, 5);
    // The event goes straight to the control with an angle of -120, one notch downwards, and
    // without moving any pointer. That is the situation of a page scrolled under a resting
    // pointer: the wheel arrives although the user never went to the control.
    auto wheel = [&](SpinControl *target) {
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
    };
    wheel(c);
    // The control has to decline the event for it to travel up to the scroll area. Had it
    // accepted, the value would be 99 and the page would stand still.
    QVERIFY(area.verticalScrollBar()->value() > 0);
    QCOMPARE(c->value(), 100);
    QVERIFY(host.writes().isEmpty());
    // Once the pointer has moved over the control, the wheel changes it.
    QMouseEvent move(QEvent::MouseMove, at, c->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &move);
    QVERIFY(c->pointerInside);
    // The page has already scrolled, so its position now is the mark to compare with. The second
    // notch must leave it there and lower the value by one step instead, from 100 to 99.
    const int scrolled = area.verticalScrollBar()->value();
    wheel(c);
    QCOMPARE(area.verticalScrollBar()->value(), scrolled);
    QCOMPARE(c->value(), 99);
}

QTEST_MAIN(TestEditorFramework)
#include "tst_editorframework.moc"
