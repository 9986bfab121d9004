// The converter settings panel over the application settings, offscreen:
// what it shows of the stored settings, what each control stores, the event
// lists and their grab scrolling.
#include "dm/source/gui/PhraseConverterSettingPanel.h"
#include "dm/source/gui/Settings.h"
#include "tests/gui/SettingsSandbox.h"
#include "ui_PhraseConverterSettingPanel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kov::dman;
using etc::PhraseConvertEvents;
using etc::Settings;
using gui::PhraseConverterSettingPanel;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

// Reads the event number kept in EventRole rather than the text, which is empty for an unknown
// event.
QList<int> events(const QListWidget *list)
{
    QList<int> out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->data(PhraseConverterSettingPanel::EventRole).toInt());
    return out;
}

} // namespace

// The tests share one sandboxed settings file and the one object behind Settings::get(). init
// resets both before each test and data row, so a test that needs stored values calls store()
// before it makes its panel. A Settings built on the spot reads the file, which is how the tests
// tell what was saved from what is only held in memory.
class TestPhraseSettingPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void firstStartDefaults();
    void measureFieldsFollowTheChoice_data();
    void measureFieldsFollowTheChoice();
    void measureFixUps();
    void moveSelectedToBlocking();
    void moveNothingStoresTheSameSet();
    void storedBlockingEventsShown();
    void unknownTextShownEmptyThenDropped();
    void outOfRangeValuesShownAndUsedClamped();
    void reloadNeverWrites();
    void eventListsGrabScroll();

private:
    void store(const QVariantMap &values) { m_sandbox->store(values); }

    std::unique_ptr<SettingsSandbox> m_sandbox;
};

void TestPhraseSettingPanel::initTestCase()
{
    m_sandbox = std::make_unique<SettingsSandbox>();
}

void TestPhraseSettingPanel::init()
{
    m_sandbox->clear();
    // Settings::get() outlives a test, so it has to be loaded again once the file is cleared, or
    // it would keep the previous test's values.
    Settings::get()->load();
}

void TestPhraseSettingPanel::firstStartDefaults()
{
    PhraseConverterSettingPanel panel;
    panel.reload();
    Ui_PhraseConverterSettingPanel &ui = *panel.ui();
    QCOMPARE(ui.channel->currentText(), QStringLiteral("1"));
    QCOMPARE(ui.channel->count(), 16);
    QCOMPARE(ui.from->currentText(), QStringLiteral("1st Note"));
    QCOMPARE(ui.to->currentText(), QStringLiteral("Last Event"));
    // The panel itself is not shown, so isVisible() would be false for both fields. isVisibleTo()
    // tells whether a field would appear if the panel were.
    QVERIFY(!ui.fromMeasure->isVisibleTo(&panel));
    QVERIFY(!ui.toMeasure->isVisibleTo(&panel));
    QCOMPARE(ui.fromMeasure->value(), 1);
    QCOMPARE(ui.toMeasure->value(), 9999);
    // Two entries come before the 102 controllers, so controller n has event number n + 2 and
    // CC101 stands in row 103.
    QCOMPARE(ui.passingEvents->count(), 104);
    QCOMPARE(ui.blockingEvents->count(), 0);
    QCOMPARE(ui.passingEvents->item(0)->text(), QStringLiteral("Note On/Off"));
    QCOMPARE(ui.passingEvents->item(103)->text(), QStringLiteral("CC101:RPN MSB"));
}

void TestPhraseSettingPanel::measureFieldsFollowTheChoice_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("fromShown");
    QTest::addColumn<bool>("toShown");
    QTest::newRow("song start and end") << 0 << 0 << false << false;
    // The measure choice is index 3 in the start box but index 2 in the end box. This row and the
    // next select it in one box only, to show that each field follows its own box.
    QTest::newRow("selected start") << 3 << 1 << true << false;
    QTest::newRow("selected end") << 2 << 2 << false << true;
    QTest::newRow("both selected") << 3 << 2 << true << true;
}

void TestPhraseSettingPanel::measureFieldsFollowTheChoice()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, fromShown);
    QFETCH(bool, toShown);
    PhraseConverterSettingPanel panel;
    panel.reload();
    panel.ui()->from->setCurrentIndex(from);
    panel.ui()->to->setCurrentIndex(to);
    QCOMPARE(panel.ui()->fromMeasure->isVisibleTo(&panel), fromShown);
    QCOMPARE(panel.ui()->toMeasure->isVisibleTo(&panel), toShown);
    // The index in the box is stored as it is, and at once, without any further call to the panel.
    QCOMPARE(int(Settings::get()->m_from), from);
    QCOMPARE(int(Settings::get()->m_to), to);
}

void TestPhraseSettingPanel::measureFixUps()
{
    PhraseConverterSettingPanel panel;
    panel.reload();
    Ui_PhraseConverterSettingPanel &ui = *panel.ui();

    ui.toMeasure->setValue(20);
    ui.fromMeasure->setValue(10);
    // setValue() does not send editingFinished, which Qt emits when the user leaves the field or
    // presses Enter, so the test sends it itself.
    Q_EMIT ui.fromMeasure->editingFinished();
    // The field edited last wins: an end of 5 under a start of 10 pulls the start down to 5.
    // Further on, a start of 8 over that end pushes the end up to 8.
    ui.toMeasure->setValue(5);
    Q_EMIT ui.toMeasure->editingFinished();
    QCOMPARE(ui.fromMeasure->value(), 5);
    // What the panel shows is what the next conversion reads.
    QCOMPARE(Settings::get()->m_fromMeasure, 5u);
    QCOMPARE(Settings::get()->m_toMeasure, 5u);

    ui.fromMeasure->setValue(8);
    Q_EMIT ui.fromMeasure->editingFinished();
    QCOMPARE(ui.toMeasure->value(), 8);
    QCOMPARE(Settings::get()->m_fromMeasure, 8u);
    QCOMPARE(Settings::get()->m_toMeasure, 8u);

    // The file holds the same.
    Settings reread;
    QCOMPARE(reread.m_fromMeasure, 8u);
    QCOMPARE(reread.m_toMeasure, 8u);
}

void TestPhraseSettingPanel::moveSelectedToBlocking()
{
    PhraseConverterSettingPanel panel;
    panel.reload();
    Ui_PhraseConverterSettingPanel &ui = *panel.ui();
    QSignalSpy changed(&panel, &PhraseConverterSettingPanel::eventFilterSettingChanged);
    // In the full list the row equals the event number. The rows are selected in falling order,
    // while the blocking list must come out rising.
    for (int row : {50, 9, 3})
        ui.passingEvents->item(row)->setSelected(true);
    ui.addBlocking->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(events(ui.blockingEvents), (QList<int>{3, 9, 50}));
    QCOMPARE(texts(ui.blockingEvents), (QStringList{"CC001:Modulat", "CC007:Volume", "CC048:"}));
    QCOMPARE(ui.passingEvents->count(), 101);
    const QSet<PhraseConvertEvents::E> stored{PhraseConvertEvents::E(3), PhraseConvertEvents::E(9),
                                              PhraseConvertEvents::E(50)};
    QCOMPARE(Settings().phraseConvertBlockingEvents(), stored);

    // And back, into their places.
    ui.blockingEvents->item(1)->setSelected(true);
    ui.removeBlocking->click();
    QCOMPARE(events(ui.blockingEvents), (QList<int>{3, 50}));
    // Event 9 returns to row 8, not 9, because event 3 above it is still blocked.
    QCOMPARE(ui.passingEvents->item(8)->data(PhraseConverterSettingPanel::EventRole).toInt(), 9);
}

void TestPhraseSettingPanel::moveNothingStoresTheSameSet()
{
    store({{"PhraseConverter/BlockingEvents", "Note,"}});
    PhraseConverterSettingPanel panel;
    panel.reload();
    // With the file gone, finding it again after the click proves that the button saves even with
    // nothing selected, and that the set read back below comes from that save.
    QFile::remove(m_sandbox->settingsFile());
    QSignalSpy changed(&panel, &PhraseConverterSettingPanel::eventFilterSettingChanged);
    panel.ui()->addBlocking->click();
    QCOMPARE(changed.size(), 1);
    QVERIFY(QFile::exists(m_sandbox->settingsFile()));
    QCOMPARE(Settings().phraseConvertBlockingEvents(), QSet<PhraseConvertEvents::E>{PhraseConvertEvents::Note});
}

void TestPhraseSettingPanel::storedBlockingEventsShown()
{
    store({{"PhraseConverter/BlockingEvents", "PitchBend,CC007,"}});
    PhraseConverterSettingPanel panel;
    panel.reload();
    QCOMPARE(texts(panel.ui()->blockingEvents), (QStringList{"Pitch Bend", "CC007:Volume"}));
    // The 104 events less the two blocked ones; event 9, checked next, is CC007.
    QCOMPARE(panel.ui()->passingEvents->count(), 102);
    QVERIFY(!events(panel.ui()->passingEvents).contains(9));
}

void TestPhraseSettingPanel::unknownTextShownEmptyThenDropped()
{
    store({{"PhraseConverter/BlockingEvents", "Bogus,Note,"}});
    PhraseConverterSettingPanel panel;
    panel.reload();
    QCOMPARE(texts(panel.ui()->blockingEvents), (QStringList{"Note On/Off", ""}));
    // Only Note leaves the passing list, 104 - 1. The unknown name takes a row in the blocking
    // list but matches no passing event.
    QCOMPARE(panel.ui()->passingEvents->count(), 103);
    // The next save writes it as an empty name, which the next load drops.
    panel.ui()->addBlocking->click();
    QSettings raw(m_sandbox->settingsFile(), QSettings::IniFormat);
    const QStringList parts = raw.value("PhraseConverter/BlockingEvents").toString().split(',');
    // Either order of the two saved names will do: "Note,," and ",Note," both split into three
    // parts, two of them empty.
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts.contains("Note") && parts.count(QString()) == 2);
    QCOMPARE(Settings().phraseConvertBlockingEvents(), QSet<PhraseConvertEvents::E>{PhraseConvertEvents::Note});
}

void TestPhraseSettingPanel::outOfRangeValuesShownAndUsedClamped()
{
    // From 3 and To 2 are the choices that use the measures, so the values out of range matter
    // here. They fall back to 1 and not to the nearest limit: channel 20 and measure 12000 are
    // both shown as 1.
    store({{"PhraseConverter/Channel", 20},
           {"PhraseConverter/From", 3},
           {"PhraseConverter/FromMeasure", 0},
           {"PhraseConverter/To", 2},
           {"PhraseConverter/ToMeasure", 12000}});
    PhraseConverterSettingPanel panel;
    panel.reload();
    QCOMPARE(panel.ui()->channel->currentText(), QStringLiteral("1"));
    QCOMPARE(panel.ui()->fromMeasure->value(), 1);
    QCOMPARE(panel.ui()->toMeasure->value(), 1);
    // The stored values stay until the user picks others.
    QCOMPARE(Settings().m_channel, 20u);
    QCOMPARE(Settings().m_toMeasure, 12000u);

    // A conversion queued now reads the settings through the same rule.
    const etc::PhraseConverterParameter p = PhraseConverterSettingPanel::parameterFromSettings(*Settings::get());
    // Counted from 0 here, while the box shows 1.
    QCOMPARE(p.channel, 0);
    QCOMPARE(int(p.start), 3);
    QCOMPARE(p.fromMeasure, 1);
    QCOMPARE(int(p.end), 2);
    QCOMPARE(p.toMeasure, 1);
}

void TestPhraseSettingPanel::reloadNeverWrites()
{
    store({{"PhraseConverter/Channel", 20},
           {"PhraseConverter/From", 3},
           {"PhraseConverter/FromMeasure", 40},
           {"PhraseConverter/ToMeasure", 30},
           {"PhraseConverter/BlockingEvents", "Bogus,CC101,"}});
    const QByteArray before = readFile(m_sandbox->settingsFile());
    PhraseConverterSettingPanel panel;
    // Filling the controls changes their values, and reload() must not store that as if the user
    // had done it. A save would show in the file, since it would lose the name Bogus. The second
    // call starts from controls already filled.
    panel.reload();
    panel.reload();
    QCOMPARE(readFile(m_sandbox->settingsFile()), before);
    // Shown as stored, in the opposite order too.
    QCOMPARE(panel.ui()->fromMeasure->value(), 40);
    // The pair stays crossed because the correction belongs to the end of an edit, not to loading.
    QCOMPARE(panel.ui()->toMeasure->value(), 30);
}

// Both event lists are the list widget that scrolls by a right-button drag
// (its drag is tested beside the other grabbing views, tst_packageviews).
void TestPhraseSettingPanel::eventListsGrabScroll()
{
    PhraseConverterSettingPanel panel;
    panel.reload();
    // qobject_cast gives null for a plain QListWidget, so this fails if the form stops using the
    // grabbing class.
    QVERIFY(qobject_cast<gui::GrabbableListWidget *>(panel.ui()->passingEvents));
    QVERIFY(qobject_cast<gui::GrabbableListWidget *>(panel.ui()->blockingEvents));
}

// Widgets need the QApplication that this macro creates; the guiless variant makes only a core
// application.
QTEST_MAIN(TestPhraseSettingPanel)
#include "tst_phrasesettingpanel.moc"
