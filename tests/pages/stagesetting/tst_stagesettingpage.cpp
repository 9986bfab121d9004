// The stage-setting tab's page: its tabs and hidden name field, the lists it
// registers for its units, the keys it leaves to the tone tabs, and the
// changed marker of a reload.
#include "tests/pages/stagesetting/StageFixture.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/ReloadChecks.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchMasterEffectWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using kov::ted::data::PsDataContainer;
using kov::ted::data::PsItemStringTable;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PatchEditorWidget;
using kov::ted::gui::PatchEditorWidgetForPublish;
using kov::test::EditorTestHost;
using kov::test::StageFixture;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Patch;

// Checks a stage-setting page from outside, through its accessors, the parameter set it edits, the
// messages its host records and the item lists in a shared table. Most tests build their own
// StageFixture, which supplies an initialized page, so no widget state passes from one test to the
// next. The item table and the tab widget services are process-wide, however, so tests that touch
// them must install or register what they need before reading it.
class TestStageSettingPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void nameFieldExistsFromInitialize();
    void tabsAndPages();
    void detachedWindows();
    void itemLists_data();
    void itemLists();
    void toneNumbersAreTheToneAreas();
    void uselessKeysAreTheCarriedTones();
    void reloadMarksChangedUnsent();
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
    void dataSelectButtonsAskTheDialogService_data();
    void dataSelectButtonsAskTheDialogService();
};

void TestStageSettingPage::cleanup()
{
    // QtTest runs this after each test function and data row, even when a failed check returned
    // early. The services set in detachedWindows() hold references to that test's locals and must
    // not outlive it.
    kov::ted::gui::setTabWidgetServices({});
}

void TestStageSettingPage::nameFieldExistsFromInitialize()
{
    PatchEditorWidgetForPublish unopened;
    // A page that was constructed but not initialized has no name field yet, so callers must be
    // ready for null.
    QVERIFY(!unopened.nameLineEdit());

    StageFixture f;
    QLineEdit *name = f.page->nameLineEdit();
    QVERIFY(name);
    QCOMPARE(f.page->nameLineEdit(), name);
    QVERIFY(name->isHidden());
    // A cross-cast from the Qt class to the editor mixin; it gives null if the field is a plain
    // QLineEdit, and the next check stops there before the key is read.
    auto *bound = dynamic_cast<EditorPartsMixin *>(name);
    QVERIFY(bound && bound->isBound());
    QCOMPARE(bound->makePsDataKey(f.set()), QStringLiteral("|PATCH_ETC_NAME|0"));
}

void TestStageSettingPage::tabsAndPages()
{
    StageFixture f;
    QTabWidget *tabs = f.page->tabWidget();
    QCOMPARE(tabs->property("ID").toString(), QStringLiteral("StageSettingEdit"));
    // The loop below indexes texts by tab, so this check also keeps at(i) in range.
    QCOMPARE(tabs->count(), 4);
    const QStringList texts{" Zone ", " Common ", " System ", " Master "};
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabText(i), texts.at(i));
    QCOMPARE(tabs->currentIndex(), 0);
    // Tab 0 is already current, so the page must leave it first or the reset would prove nothing.
    tabs->setCurrentIndex(2);
    f.page->resetWidgetTabPosition();
    QCOMPARE(tabs->currentIndex(), 0);

    // Built system, master, zone, common, each a sub-unit on the page's set.
    const QList<EditorWidgetBase *> units = f.page->subUnits();
    // The comparison is ordered, and build order differs from tab order: the system page is the
    // first sub-unit but sits in tab 2.
    QCOMPARE(units, (QList<EditorWidgetBase *>{f.page->systemEffectPage(), f.page->masterEffectPage(),
                                               f.page->zonePage(), f.page->commonPage()}));
    for (EditorWidgetBase *unit : units) {
        QCOMPARE(unit->psData(), f.set());
        QCOMPARE(unit->category(), PS::Patch);
    }
    QCOMPARE(f.page->category(), PS::Patch);
    // Each page sits in its own tab.
    QVERIFY(tabs->widget(0)->isAncestorOf(f.page->zonePage()));
    // isAncestorOf() accepts any depth, so a page may be wrapped in further containers inside its
    // tab.
    QVERIFY(tabs->widget(1)->isAncestorOf(f.page->commonPage()));
    QVERIFY(tabs->widget(2)->isAncestorOf(f.page->systemEffectPage()));
    QVERIFY(tabs->widget(3)->isAncestorOf(f.page->masterEffectPage()));
}

void TestStageSettingPage::detachedWindows()
{
    QHash<QWidget *, QString> titles;
    QList<bool> shown;
    // Stays null while the page is built, so visibility calls made during construction match no
    // tab widget and are not recorded.
    QTabWidget *own = nullptr;
    kov::ted::gui::TabWidgetServices services;
    services.create = [](QWidget *parent) { return new QTabWidget(parent); };
    services.getWidget = [](QTabWidget *tabs, int index) { return tabs->widget(index); };
    services.setDetachedWindowTitle = [&titles](QTabWidget *, QWidget *page, const QString &title) {
        titles.insert(page, title);
    };
    services.setDetachedWindowVisibles = [&](QTabWidget *tabs, bool visible) {
        if (tabs == own)
            shown.append(visible);
    };
    // Must come before the fixture, whose page is given its titles while it is being built. The
    // fixture is also declared after the captured locals and so is destroyed before them.
    kov::ted::gui::setTabWidgetServices(services);

    StageFixture f;
    own = f.page->tabWidget();
    QCOMPARE(titles.value(own->widget(0)), QStringLiteral("Stage Setting Zone Tab"));
    QCOMPARE(titles.value(own->widget(1)), QStringLiteral("Stage Setting Common Tab"));
    QCOMPARE(titles.value(own->widget(3)), QStringLiteral("Stage Setting Master Tab"));
    f.page->setDetachedWindowVisibles(false);
    f.page->setDetachedWindowVisibles(true);
    QCOMPARE(shown, (QList<bool>{false, true}));
}

void TestStageSettingPage::itemLists_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // Keys count twelve to the octave, with octave numbers starting at -1: 60 is 5 * 12 + 0,
    // giving C and 5 - 1 = 4; 127 is 10 * 12 + 7, giving G and 9.
    QTest::newRow("key low 60") << int(Id::PATCH_ETC_ZONE_KEYRANGE_LOW) << 60 << "C  4";
    QTest::newRow("key high 127") << int(Id::PATCH_ETC_ZONE_KEYRANGE_HI) << 127 << "G  9";
    // MIDI in keeps 0 for Off, so channel 16 is value 16; MIDI out has no Off and counts from
    // zero, so value 15 reads 16.
    QTest::newRow("MIDI in 0") << int(Id::PATCH_ETC_MIDI_INCH) << 0 << "Off";
    QTest::newRow("MIDI in 16") << int(Id::PATCH_ETC_MIDI_INCH) << 16 << "16";
    QTest::newRow("MIDI out 0") << int(Id::PATCH_ETC_MIDI_OUTCH) << 0 << "1";
    QTest::newRow("MIDI out 15") << int(Id::PATCH_ETC_MIDI_OUTCH) << 15 << "16";
    QTest::newRow("arpeggio 199") << int(Id::PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER) << 199 << "199";
    QTest::newRow("phrase 999") << int(Id::PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER) << 999 << "999";
    // Fix is stored as 128, one above the highest key, 127.
    QTest::newRow("original key Fix") << int(Id::PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY) << 128 << "Fix";
}

void TestStageSettingPage::itemLists()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(QString, text);
    StageFixture f;
    QCOMPARE(PsItemStringTable::s_instance.psValueToString(qMakePair(PS::Patch, unsigned(id)), unsigned(value)), text);
}

void TestStageSettingPage::toneNumbersAreTheToneAreas()
{
    const auto key = qMakePair(PS::Patch, Id::PATCH_PART_TONE_NUM);
    PatchEditorWidget base;
    // Both classes register under the same key, so the second call must replace the list:
    // appending would leave 2896 entries instead of 896.
    base.reloadListItems_Substance();
    QCOMPARE(PsItemStringTable::s_instance.getList(key).size(), 2000);
    PatchEditorWidgetForPublish published;
    published.reloadListItems_Substance();
    const QStringList numbers = PsItemStringTable::s_instance.getList(key);
    QCOMPARE(numbers.size(), 896);
    QCOMPARE(numbers.first(), QStringLiteral("0"));
    QCOMPARE(numbers.last(), QStringLiteral("895"));
}

void TestStageSettingPage::uselessKeysAreTheCarriedTones()
{
    PatchEditorWidgetForPublish first;
    PatchEditorWidgetForPublish second;
    const QSet<QString> useless = first.uselessKeys();
    QCOMPARE(kov::ted::data::PsAllParameterHandler::makeAllKeyList(PS::Patch).size(), 8615);
    QCOMPARE(useless.size(), 6974);
    QCOMPARE(second.uselessKeys(), useless);
    // The key is passed as the failure message, since the line number alone would not tell which
    // one failed in the loop.
    for (const char *key : {"0:0|PATCH_LAYERTONE_OSC_ONOFF|0", "0|PATCH_TONE_NAME|15", "3|PATCH_DRUM_INSTRUMENTS_VOLUME|0"})
        QVERIFY2(useless.contains(QLatin1String(key)), key);
    for (const char *key : {"|PATCH_ETC_NAME|0", "1|PATCH_PART_TONE_NUM|0", "0|PATCH_ETC_ZONE_TONEDATA_SAVED|0"})
        QVERIFY2(!useless.contains(QLatin1String(key)), key);
}

void TestStageSettingPage::reloadMarksChangedUnsent()
{
    StageFixture f;
    // Data just loaded say "not changed".
    f.set()->setData(QStringLiteral("0"), Id::PATCH_ETC_CHANGED, {}, 0, false);
    // Drops what the fixture's setup recorded, so that the loop below sees only messages caused by
    // the reload.
    f.host->clear();
    f.page->setPsData(f.set());
    QCOMPARE(f.set()->getData(QStringLiteral("|PATCH_ETC_CHANGED|0")), QStringLiteral("1"));
    for (const EditorTestHost::Message &m : f.host->messages())
        QVERIFY(!(m.category == int(PS::Patch) && m.id == int(Id::PATCH_ETC_CHANGED)));
    // While the set is locked nothing is stored.
    f.set()->setData(QStringLiteral("0"), Id::PATCH_ETC_CHANGED, {}, 0, false);
    // The flag was put back to 0 above because the first half left it at 1. It is read after
    // unlock(), so a store merely postponed by the lock would show too.
    f.set()->lock();
    f.page->reload();
    f.set()->unlock();
    QCOMPARE(f.set()->getData(QStringLiteral("|PATCH_ETC_CHANGED|0")), QStringLiteral("0"));
}

// Every tab's controls show a loaded image, whatever they showed before.
void TestStageSettingPage::reloadShowsTheSet_data()
{
    kov::test::addReloadRows({{"stage setting", &kov::test::makePage<PatchEditorWidgetForPublish, PS::Patch>}});
}

void TestStageSettingPage::reloadShowsTheSet()
{
    // Owns the host passed on below, so it has to live until the row has run.
    kov::test::StageKeyboard keyboard;
    kov::test::runReloadRow(*keyboard.host);
}

// The data-select buttons' dialogs are asked through the modal-dialog
// service, so that whoever answers the developer windows' dialogs (a walk, a
// test) answers these too, and the choice comes back as the user's edit.
void TestStageSettingPage::dataSelectButtonsAskTheDialogService_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("zone"); // -1: the common page
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chosen");

    // The handler picks top-level item 5 in every row, so the expected texts show how each dialog
    // numbers its items: 5 for phrases, 105 for the arpeggio, 375 for the tone.
    QTest::newRow("phrase") << "phraseButton" << -1 << "|PATCH_ETC_PHRASE_SEQ_NUMBER|0" << "5";
    QTest::newRow("arpeggio") << "arpNumButton" << 1 << "1|PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER|0" << "105";
    QTest::newRow("phrase number") << "phraseNumButton" << 2 << "2|PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER|0" << "5";
    QTest::newRow("tone") << "toneNumButton" << 0 << "0|PATCH_PART_TONE_NUM|0" << "375";
}

void TestStageSettingPage::dataSelectButtonsAskTheDialogService()
{
    QFETCH(QString, button);
    QFETCH(int, zone);
    QFETCH(QString, key);
    QFETCH(QString, chosen);

    StageFixture f;
    // The cast gives both branches of the conditional a common pointer type. Searching one unit
    // only keeps the click on the zone named in the key.
    QWidget *owner = zone < 0 ? static_cast<QWidget *>(f.page->commonPage()) : f.unit(zone);
    auto *b = owner->findChild<QToolButton *>(button);
    QVERIFY(b);
    kov::test::DialogAnswers answers;
    answers.dialog([](QDialog &d) {
        // Optional, as a dialog may have no such button. It is clicked before the item is chosen,
        // so that the choice is made in the list the user bank shows.
        if (auto *user = d.findChild<QRadioButton *>(QStringLiteral("user")))
            user->click();
        auto *list = d.findChild<QTreeWidget *>(QStringLiteral("dataList"));
        list->setCurrentItem(list->topLevelItem(5));
        d.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    });
    // A dialog the service does not reach runs on its own: closed here, so
    // that the row fails instead of waiting for a person.
    QTimer guard;
    guard.setInterval(50);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // Has to run before the click, which does not return while a modal dialog is open; the timer
    // then fires from that dialog's own event loop.
    guard.start();
    b->click();
    // A dialog closed by the guard never reached the service, so it is missing from this count.
    QCOMPARE(answers.dialogCount(), 1);
    QCOMPARE(f.set()->getData(key), chosen);
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
KOV_FAMILY_TEST(TestStageSettingPage)
#include "tst_stagesettingpage.moc"
