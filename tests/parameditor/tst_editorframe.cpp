// The parameter editor's tabs and root: how the root builds the tabs, the
// delivery of changes to every tab, the edited mark and the keyboard's edit
// flags, against the keyboard emulator; the parameter-edit home pages.

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "parameditor/ParameterEditorHomeWidget.h"
#include "parameditor/ParameterEditorHomeZoneWidget.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QAbstractSlider>
#include <QBuffer>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace kov::dman::sysex::PS;
using kov::dman::comm::MessageKind;
using kov::dman::data::KeyboardInfo;
using kov::ped::gui::ParameterEditorHomeWidget;
using kov::ped::gui::ParameterEditorHomeZoneWidget;
using kov::ped::gui::ParameterEditorPage;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::ToneEditorWidgetForPublish;
using kov::test::EditorTestHost;

namespace {


// An editor that notes every change the root delivers to it and tries to
// record an undo step for it, as a page that mirrors the change would.
class DeliveryProbe : public EditorWidgetBase
{
public:
    Category category() const override { return Patch; }
    QStringList delivered;

protected:
    void setPsDataByLink(PsDataContainer *, QString key) override
    {
        delivered.append(key);
        const kov::ted::gui::NullUndoBufferItem step;
        appendToUndoBuffer(&step);
    }
};

// An undo step that notes when it is applied, and may press a button of the
// tab meanwhile (as a user could while an undo processes events).
class RecordingStep : public kov::ted::gui::UndoBufferItem
{
public:
    RecordingStep(QStringList *log, const QString &name, std::function<void()> during = {})
        : m_log(log), m_name(name), m_during(std::move(during)) {}
    kov::ted::gui::UndoBufferItem *clone() const override { return new RecordingStep(*this); }
    void assignToCurrent(bool redo) const override
    {
        m_log->append((redo ? QStringLiteral("redo ") : QStringLiteral("undo ")) + m_name);
        if (m_during)
            m_during();
    }

private:
    QStringList *m_log;
    QString m_name;
    std::function<void()> m_during;
};

template <class T>
T *child(QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QToolButton *button(ParameterEditorWidget *tab, const char *name)
{
    return tab->findChild<QToolButton *>(QLatin1String(name));
}

// A value different from what the set holds now, so that the write counts
// as a change.
void edit(PsDataContainer *set, unsigned int id, const QVector<unsigned short> &block = {})
{
    const unsigned int now = set->getDataAsPsValue(id, block, 0);
    set->setData(now == 0 ? 1u : 0u, id, block, 0, true);
}

// Plain tab widgets whose detached-window titles land in the given table;
// the test's cleanup takes the services back before the table goes.
void recordDetachedWindowTitles(QHash<QWidget *, QString> *titles)
{
    kov::ted::gui::TabWidgetServices services;
    services.create = [](QWidget *parent) { return new QTabWidget(parent); };
    services.setDetachedWindowTitle = [titles](QTabWidget *, QWidget *page, const QString &title) {
        titles->insert(page, title);
    };
    kov::ted::gui::setTabWidgetServices(services);
}

// The dial or slider of that object name among an editor's controls, its
// units' included.
QAbstractSlider *sliderOf(EditorWidgetBase *editor, const QString &name)
{
    for (kov::ted::gui::EditorPartsMixin *control : editor->allPartsList()) {
        if (control->asWidget()->objectName() == name)
            return qobject_cast<QAbstractSlider *>(control->asWidget());
    }
    return nullptr;
}

int countMessages(const QList<EditorTestHost::Message> &messages, int category, int id)
{
    int n = 0;
    for (const auto &m : messages)
        n += m.category == category && m.id == id;
    return n;
}

} // namespace

class TestEditorFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Another host would take the shared root's keyboard away from it.
        if (m_caseRootFunction != QTest::currentTestFunction())
            dropCaseRoot();
        if (!sharesRoot(QTest::currentTestFunction()))
            dropSharedRoot();
        KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
        m_messages.clear();
        kov::dman::comm::setMessageHandler(
            [this](MessageKind::E kind, const QVariant &) { m_messages.append(int(kind)); });
    }
    void cleanup()
    {
        kov::dman::comm::setMessageHandler({});
        kov::ted::gui::setTabWidgetServices({});
        KeyboardInfo::sm_nowKeyboard = nullptr;
    }
    void cleanupTestCase()
    {
        dropCaseRoot();
        dropSharedRoot();
    }

    void progressSequence();
    void pagesPerTab_data();
    void pagesPerTab();
    void toolbarAfterInitialize_data();
    void toolbarAfterInitialize();
    void detachedWindowTitles();
    void tonePagesCarryTheirZone();
    void exportToSourceWritesItsFile_data();
    void exportToSourceWritesItsFile();

    void editFlagMessages_data();
    void editFlagMessages();
    void noEditFlagBeforeInitialized();
    void editedMarkNeedsSelection();

    void changeReachesEveryTabWithoutUndo();
    void undoAndRedoAcrossEditorsOfAPage();
    void undoWhileAnotherEditorIsHeld_data();
    void undoWhileAnotherEditorIsHeld();
    void partToneNumberMakesItsZoneFollow_data();
    void partToneNumberMakesItsZoneFollow();
    void keyboardAreaChangeReloadsToneTabsOnlyForStageSettings_data();
    void keyboardAreaChangeReloadsToneTabsOnlyForStageSettings();
    void tabStepsStopAtTheEnds();
    void systemSettingTabCarriesMasterDials();
    void initByWaveReachesTheSystemSetting();

    void homeButtonsAskForTabs_data();
    void homeButtonsAskForTabs();
    void homeZoneStrips();

private:
    // The cases that only look at a root just initialized share one, built
    // by the first of them that runs (a full root is the slow part of every
    // case); one with recorded detached-window titles, one without, as their
    // cases built them. Any other case drops it before it starts.
    static bool sharesRoot(const char *function)
    {
        for (const char *name : {"pagesPerTab", "toolbarAfterInitialize", "detachedWindowTitles",
                                 "tonePagesCarryTheirZone", "exportToSourceWritesItsFile"}) {
            if (qstrcmp(function, name) == 0)
                return true;
        }
        return false;
    }
    ParameterEditorRootWidget &initializedRoot(bool withTitles)
    {
        if (m_sharedRoot && m_sharedRootHasTitles != withTitles)
            dropSharedRoot();
        if (!m_sharedRoot) {
            if (withTitles)
                recordDetachedWindowTitles(&m_sharedTitles);
            m_sharedHost = std::make_unique<EditorTestHost>();
            m_sharedRoot = std::make_unique<ParameterEditorRootWidget>();
            m_sharedRoot->initialize();
            m_sharedRootHasTitles = withTitles;
        }
        return *m_sharedRoot;
    }
    void dropSharedRoot()
    {
        kov::test::deliverPostedEvents();
        m_sharedRoot.reset();
        m_sharedHost.reset();
        m_sharedTitles.clear();
    }
    // The rows of a case share one root, built by its first row: rows that
    // each work on a tab of their own, or that put back first what they
    // look at.
    ParameterEditorRootWidget &rootOfCase()
    {
        if (!m_caseRoot) {
            m_caseHost = std::make_unique<EditorTestHost>();
            m_caseRoot = std::make_unique<ParameterEditorRootWidget>();
            m_caseRoot->initialize();
            m_caseRootFunction = QTest::currentTestFunction();
        }
        return *m_caseRoot;
    }
    void dropCaseRoot()
    {
        kov::test::deliverPostedEvents();
        m_caseRoot.reset();
        m_caseHost.reset();
        m_caseRootFunction.clear();
    }

    QList<int> m_messages;
    std::unique_ptr<EditorTestHost> m_sharedHost;
    std::unique_ptr<ParameterEditorRootWidget> m_sharedRoot;
    QHash<QWidget *, QString> m_sharedTitles;
    bool m_sharedRootHasTitles = false;
    std::unique_ptr<EditorTestHost> m_caseHost;
    std::unique_ptr<ParameterEditorRootWidget> m_caseRoot;
    QByteArray m_caseRootFunction;
};

void TestEditorFrame::progressSequence()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    QList<double> progress;
    connect(&root, &ParameterEditorRootWidget::signalInitializeProgress, this,
            [&progress](double p) { progress.append(p); });
    root.initialize();
    const QList<double> expected{0.0, 0.1, 0.3, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0};
    QCOMPARE(progress.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(qFuzzyCompare(1.0 + progress.at(i), 1.0 + expected.at(i)), qPrintable(QString::number(i)));
    QVERIFY(root.isInitialized());
    QVERIFY(!kov::ted::gui::UndoBuffer::isLockedGlobal());
}

void TestEditorFrame::pagesPerTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("categories");
    QTest::addColumn<QList<int>>("editors");
    QTest::addColumn<int>("zone");
    QTest::newRow("stage setting") << 0 << QList<int>{Patch} << QList<int>{1} << 0;
    QTest::newRow("tone z1") << 1 << QList<int>{Tone, Drum, LayerTone} << QList<int>{1, 2, 3} << 0;
    QTest::newRow("tone z2") << 2 << QList<int>{Tone, LayerTone} << QList<int>{1, 3} << 1;
    QTest::newRow("tone z3") << 3 << QList<int>{Tone} << QList<int>{1} << 2;
    QTest::newRow("tone z4") << 4 << QList<int>{Tone} << QList<int>{1} << 3;
    QTest::newRow("mixer") << 5 << QList<int>{Patch} << QList<int>{1} << 0;
    QTest::newRow("system setting") << 6 << QList<int>{Spec} << QList<int>{2} << 0;
}

void TestEditorFrame::pagesPerTab()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, categories);
    QFETCH(QList<int>, editors);
    QFETCH(int, zone);
    ParameterEditorRootWidget &root = initializedRoot(false);
    ParameterEditorWidget *frame = root.allTabs().at(tab);
    QCOMPARE(frame->pages()->count(), categories.size());
    QCOMPARE(int(frame->zoneIndex()), zone);
    for (int i = 0; i < categories.size(); ++i) {
        auto *page = qobject_cast<ParameterEditorPage *>(frame->pages()->widget(i));
        QVERIFY(page);
        QCOMPARE(int(page->category()), categories.at(i));
        QCOMPARE(frame->page(Category(categories.at(i))), page);
        QCOMPARE(page->editors.size(), editors.at(i));
        QVERIFY(page->areaSwitchInfo());
        // Every set of a zone tab edits that zone's data; the companion
        // spec editor of a layer tone is the keyboard's one Spec set.
        for (EditorWidgetBase *editor : page->editors) {
            QVERIFY(editor->psData());
            QCOMPARE(editor->psData()->m_areaNumber, editor->category() == Spec ? 0 : zone);
            QVERIFY(!editor->psData()->isLocked());
        }
        // The layer tone takes over its zone's second tone page and its
        // Init-By-Wave switch editor, in the page's order.
        if (page->category() == LayerTone) {
            auto *layer = qobject_cast<kov::ted::gui::LayerToneEditorWidgetForPublish *>(page->editors.at(0));
            QVERIFY(layer);
            QCOMPARE(static_cast<EditorWidgetBase *>(layer->toneEditorWidget()), page->editors.at(1));
            QCOMPARE(static_cast<EditorWidgetBase *>(layer->layerToneSpecEditorWidget()), page->editors.at(2));
            QCOMPARE(layer->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->property("ID").toString(),
                     QStringLiteral("LayerToneEdit%1").arg(zone));
            QCOMPARE(layer->layerToneSpecEditorWidget()->switchButton()->parentWidget(),
                     layer->findChild<QWidget *>(QStringLiteral("initByWaveBase")));
            QCOMPARE(layer->oscillatorUnits().size(), 6);
        }
    }
    QVERIFY(!frame->page(Dsp));
}

void TestEditorFrame::toolbarAfterInitialize_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("selectable");
    QTest::newRow("stage setting") << 0 << true;
    QTest::newRow("tone z1") << 1 << true;
    QTest::newRow("tone z4") << 4 << true;
    QTest::newRow("mixer") << 5 << false;
    QTest::newRow("system setting") << 6 << false;
}

void TestEditorFrame::toolbarAfterInitialize()
{
    QFETCH(int, tab);
    QFETCH(bool, selectable);
    ParameterEditorRootWidget &root = initializedRoot(false);
    ParameterEditorWidget *frame = root.allTabs().at(tab);
    QCOMPARE(frame->dataSelectText(), QStringLiteral("Not Selected"));
    for (const char *name : {"dataSelect", "loadFromFile", "saveToFile", "saveToMemory", "reset"})
        QCOMPARE(button(frame, name)->isVisibleTo(frame), selectable);
    for (const char *name : {"loadFromFile", "saveToFile", "saveToMemory", "reset"})
        QVERIFY2(!button(frame, name)->isEnabled(), name);
    for (const char *name : {"exportToSource", "exportToPsFile"})
        QVERIFY2(!button(frame, name)->isVisibleTo(frame), name);
    QVERIFY(button(frame, "undo")->isVisibleTo(frame) && !button(frame, "undo")->isEnabled());
    QVERIFY(button(frame, "redo")->isVisibleTo(frame) && !button(frame, "redo")->isEnabled());
    // Pressing reload reads the keyboard; it never opens a menu.
    QVERIFY(!button(frame, "reloadData")->menu());
}

void TestEditorFrame::detachedWindowTitles()
{
    ParameterEditorRootWidget &root = initializedRoot(true);
    const QHash<QWidget *, QString> &titles = m_sharedTitles;
    QTabWidget *tabs = root.tabWidget();
    QCOMPARE(tabs->count(), 7);
    QCOMPARE(tabs->property("ID").toString(), QStringLiteral("ParameterEdit"));
    QCOMPARE(titles.value(tabs->widget(0)), QStringLiteral(" Stage Setting Tab"));
    QCOMPARE(titles.value(tabs->widget(5)), QStringLiteral(" Mixer Tab"));
    QCOMPARE(tabs->widget(0), root.allTabs().at(0));
    QCOMPARE(tabs->widget(6), root.allTabs().at(6));
}

// The frame gives each tone page its zone before building it: the page's tab
// widget and its detached windows carry the zone, and the second tone page
// the drum page holds claims no zone's tab widget.
void TestEditorFrame::tonePagesCarryTheirZone()
{
    ParameterEditorRootWidget &root = initializedRoot(true);
    const QHash<QWidget *, QString> &titles = m_sharedTitles;
    for (int zone = 0; zone < 4; ++zone) {
        ParameterEditorPage *page = root.getAllToneTabs().at(zone)->page(Tone);
        auto *tone = qobject_cast<ToneEditorWidgetForPublish *>(page->editors.at(0));
        QVERIFY(tone);
        QCOMPARE(tone->psData()->m_areaNumber, zone);
        auto *tabs = tone->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QCOMPARE(tabs->property("ID").toString(), QStringLiteral("ToneEdit%1").arg(zone));
        QCOMPARE(titles.value(tabs->widget(1)), QStringLiteral("Tone Z%1 DSP Tab").arg(zone + 1));
    }
    ParameterEditorPage *drum = root.getAllToneTabs().at(0)->page(Drum);
    QCOMPARE(drum->editors.size(), 2);
    auto *second = qobject_cast<ToneEditorWidgetForPublish *>(drum->editors.at(1));
    QVERIFY(second);
    QCOMPARE(second->psData()->m_areaNumber, 0);
    QCOMPARE(second->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->property("ID").toString(),
             QStringLiteral("Dummy"));
    QVERIFY(second->isHidden());
    auto *drumTabs = drum->editors.at(0)->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(titles.value(drumTabs->widget(0)), QStringLiteral("Drum Z1 Tab"));
}

// The hidden export of a tab asks a file for each editor of its page and
// writes the C initializer of that editor's set into it; every editor writes
// the same file here, so it ends with the last one's.
void TestEditorFrame::exportToSourceWritesItsFile_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("stage setting") << 0;
    QTest::newRow("tone z1") << 1;
    QTest::newRow("tone z2") << 2;
    QTest::newRow("tone z3") << 3;
    QTest::newRow("tone z4") << 4;
    QTest::newRow("mixer") << 5;
    QTest::newRow("system setting") << 6;
}

void TestEditorFrame::exportToSourceWritesItsFile()
{
    QFETCH(int, tab);
    ParameterEditorRootWidget &root = initializedRoot(false);
    ParameterEditorWidget *frame = root.allTabs().at(tab);
    ParameterEditorPage *page = frame->currentPage();
    QVERIFY(page && !page->editors.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.c"));
    QStringList captions;
    ParameterEditorWidget::Services services;
    services.dataDirectory = [&dir] { return dir.path(); };
    services.openFileName = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    services.saveFileName = [&](QWidget *, const QString &caption, const QString &, const QString &) {
        captions.append(caption);
        return path;
    };
    ParameterEditorWidget::setServices(services);
    button(frame, "exportToSource")->click();
    ParameterEditorWidget::setServices({});

    QCOMPARE(m_messages, QList<int>{});
    QStringList expectedCaptions;
    for (EditorWidgetBase *editor : page->editors) {
        expectedCaptions.append(QStringLiteral("ExportToSource : ")
                                + PsUtility::categoryInfo(editor->psData()->category()).name);
    }
    QCOMPARE(captions, expectedCaptions);
    // What the generator makes of the last editor's set, written as a
    // parameter-set text file first.
    PsDataContainer *last = page->editors.last()->psData();
    const QString text = dir.filePath(QStringLiteral("last.txt"));
    last->save(text);
    QBuffer expected;
    kov::ted::data::CSourceGenerator::generateOne(last->category(), Preset, text, &expected, 1);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!expected.data().isEmpty());
    QCOMPARE(written.readAll(), expected.data());
}

void TestEditorFrame::editFlagMessages_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("element");
    // An edit sends its parameter and then the flag of the tab's data.
    QTest::newRow("tone z3") << 3 << 0 << int(Id::System::SYSTEM_UIM_TONE_EDIT_FLAG) << 2;
    QTest::newRow("tone z1") << 1 << 0 << int(Id::System::SYSTEM_UIM_TONE_EDIT_FLAG) << 0;
    QTest::newRow("stage setting") << 0 << 0 << int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG) << 0;
    QTest::newRow("mixer") << 5 << 0 << int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG) << 0;
    QTest::newRow("system setting") << 6 << 0 << -1 << 0;
}

void TestEditorFrame::editFlagMessages()
{
    QFETCH(int, tab);
    QFETCH(int, editor);
    QFETCH(int, id);
    QFETCH(int, element);
    // Every row edits a value of its own tab on the case's root: a flag goes
    // out with every edit, not only the tab's first. The keyboard's flags
    // start down, as on a fresh root, so that the one the row's edit raises
    // is seen.
    ParameterEditorRootWidget &root = rootOfCase();
    EditorTestHost &host = *m_caseHost;
    for (int zone = 0; zone < 4; ++zone)
        host.setKeyboardValue(System, Work, 0, int(Id::System::SYSTEM_UIM_TONE_EDIT_FLAG), {}, zone, 0);
    host.setKeyboardValue(System, Work, 0, int(Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG), {}, 0, 0);
    host.clear();
    ParameterEditorWidget *frame = root.allTabs().at(tab);
    PsDataContainer *set = frame->currentPage()->editors.at(editor)->psData();
    // The first parameter of the set: its change is what a control sends.
    const unsigned int param = set->category() == Tone ? Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE : set->category() == Patch ? Id::Patch::PATCH_MASTER_VOLUME : Id::Spec::SPEC_STARTUP_ITEMSELECT;
    edit(set, param);
    const QList<EditorTestHost::Message> sent = host.messages();
    const int flags = countMessages(sent, System, Id::System::SYSTEM_UIM_TONE_EDIT_FLAG) + countMessages(sent, System, Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG);
    if (id < 0) {
        QCOMPARE(flags, 0);
        return;
    }
    QVERIFY(flags >= 1);
    bool found = false;
    for (const auto &m : sent) {
        if (m.category == System && m.id == id) {
            QCOMPARE(m.element, element);
            QCOMPARE(m.value(), 1u);
            QCOMPARE(m.memType, int(Work));
            found = true;
        }
    }
    QVERIFY(found);
    QCOMPARE(host.keyboardValue(System, Work, 0, id, {}, element), 1u);
}

void TestEditorFrame::noEditFlagBeforeInitialized()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    // The tab is built as at start-up, but the root has not finished.
    root.initializeTabToneBase(root.getAllToneTabs().at(2), 2);
    host.clear();
    edit(root.getAllToneTabs().at(2)->currentPage()->editors.first()->psData(), Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE);
    QCOMPARE(countMessages(host.messages(), System, Id::System::SYSTEM_UIM_TONE_EDIT_FLAG), 0);
    QVERIFY(!root.isInitialized());
}

void TestEditorFrame::editedMarkNeedsSelection()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    root.initialize();
    ParameterEditorWidget *frame = root.getAllToneTabs().at(0);
    PsDataContainer *set = frame->currentPage()->editors.first()->psData();

    edit(set, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE);
    QCOMPARE(frame->dataSelectText(), QStringLiteral("Not Selected"));
    QVERIFY(!frame->isEdited());

    frame->changePcCurrentArea(Tone, Preset, 3);
    const QString label = frame->currentAreaString();
    QCOMPARE(frame->dataSelectText(), label);
    QVERIFY(button(frame, "saveToFile")->isEnabled());
    edit(set, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE);
    QCOMPARE(frame->dataSelectText(), QLatin1Char('!') + label);
    QVERIFY(frame->isEdited());

    frame->unsetParameterEditedFlag(false);
    QCOMPARE(frame->dataSelectText(), label);
    QVERIFY(!frame->isEdited());
}

void TestEditorFrame::changeReachesEveryTabWithoutUndo()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    root.initialize();
    QList<DeliveryProbe *> probes;
    for (ParameterEditorWidget *tab : root.allTabs()) {
        auto *probe = host.build<DeliveryProbe>(Patch);
        tab->currentPage()->editors.append(probe);
        probes.append(probe);
    }
    // The probe does record a step when nothing holds the lock.
    {
        const kov::ted::gui::NullUndoBufferItem step;
        probes.first()->appendToUndoBuffer(&step);
        QVERIFY(probes.first()->undoEnabled());
        probes.first()->clearUndoBuffer();
    }

    PsDataContainer *mixer = root.mixerEditor()->psData();
    edit(mixer, Id::Patch::PATCH_MASTER_VOLUME);
    const QString key = mixer->getKey(Id::Patch::PATCH_MASTER_VOLUME, {}, 0);
    for (int i = 0; i < probes.size(); ++i) {
        QVERIFY2(probes.at(i)->delivered.contains(key), qPrintable(QString::number(i)));
        QVERIFY2(!probes.at(i)->undoEnabled(), qPrintable(QString::number(i)));
    }
    QVERIFY(!kov::ted::gui::UndoBuffer::isLockedGlobal());
}

void TestEditorFrame::undoAndRedoAcrossEditorsOfAPage()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    root.initialize();
    ParameterEditorWidget *frame = root.getAllToneTabs().at(0);
    frame->changePcCurrentArea(Drum, User, 0);
    EditorWidgetBase *drum = frame->currentPage()->editors.at(0);
    EditorWidgetBase *tone = frame->currentPage()->editors.at(1);
    QStringList log;
    // The second undo is pressed while the first one still runs.
    const RecordingStep drum1(&log, QStringLiteral("drum 1"));
    const RecordingStep tone1(&log, QStringLiteral("tone 1"));
    drum->appendToUndoBuffer(&drum1);
    tone->appendToUndoBuffer(&tone1);
    const RecordingStep latest(&log, QStringLiteral("drum 2"), [frame] { frame->on_undo_clicked(); });
    drum->appendToUndoBuffer(&latest);
    QVERIFY(button(frame, "undo")->isEnabled());
    QVERIFY(!button(frame, "redo")->isEnabled());

    frame->on_undo_clicked();
    frame->on_undo_clicked();
    QCOMPARE(log, (QStringList{QStringLiteral("undo drum 2"), QStringLiteral("undo tone 1")}));
    QVERIFY(button(frame, "redo")->isEnabled());
    // Redo takes the earliest undone step of either editor.
    frame->on_redo_clicked();
    QCOMPARE(log.last(), QStringLiteral("redo tone 1"));

    // A new step in one editor leaves nothing to redo in the other.
    const RecordingStep tone2(&log, QStringLiteral("tone 2"));
    tone->appendToUndoBuffer(&tone2);
    QVERIFY(!drum->redoEnabled());
    QVERIFY(!button(frame, "redo")->isEnabled());
    frame->on_undo_clicked();
    QCOMPARE(log.last(), QStringLiteral("undo tone 2"));
}

void TestEditorFrame::undoWhileAnotherEditorIsHeld_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("page"); // -1: the tab's only page
    QTest::addColumn<int>("editedEditor");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("heldEditor");
    QTest::addColumn<QString>("held");
    QTest::newRow("system setting: transpose held after the master volume")
        << 6 << -1 << 1 << QStringLiteral("masterVolume") << 0 << QStringLiteral("transpose");
    QTest::newRow("drum page: its tone held after the drum")
        << 1 << int(Drum) << 0 << QStringLiteral("volume") << 1 << QStringLiteral("reverbSend");
    QTest::newRow("layer-tone page: the layer tone held after its tone")
        << 2 << int(LayerTone) << 1 << QStringLiteral("reverbSend") << 0 << QStringLiteral("volume");
}

// An edit in one editor of a page, then a dial of another editor held and
// turned, then undo: the turn is the latest edit, so it is what the undo
// takes back, the release adds nothing, and the first edit can still be
// undone and redone. Likewise a press held during a redo.
void TestEditorFrame::undoWhileAnotherEditorIsHeld()
{
    QFETCH(int, tab);
    QFETCH(int, page);
    QFETCH(int, editedEditor);
    QFETCH(QString, edited);
    QFETCH(int, heldEditor);
    QFETCH(QString, held);
    ParameterEditorWidget *frame = rootOfCase().allTabs().at(tab);
    if (page >= 0)
        frame->changePcCurrentArea(Category(page), User, 0);
    QAbstractSlider *editedDial = sliderOf(frame->currentPage()->editors.at(editedEditor), edited);
    QAbstractSlider *heldDial = sliderOf(frame->currentPage()->editors.at(heldEditor), held);
    QVERIFY(editedDial && heldDial);
    const int editedFrom = editedDial->value();
    const int editedTo = editedFrom > editedDial->minimum() ? editedFrom - 1 : editedFrom + 1;
    const int heldFrom = heldDial->value();
    const int turn = heldFrom + 5 <= heldDial->maximum() ? 1 : -1;
    editedDial->setValue(editedTo);

    heldDial->setSliderDown(true);
    for (int i = 0; i < 5; ++i)
        heldDial->setValue(heldDial->value() + turn);
    frame->on_undo_clicked();
    QCOMPARE(heldDial->value(), heldFrom);
    QCOMPARE(editedDial->value(), editedTo);
    heldDial->setSliderDown(false);
    QCOMPARE(heldDial->value(), heldFrom);
    QVERIFY(button(frame, "redo")->isEnabled());

    frame->on_undo_clicked();
    QCOMPARE(editedDial->value(), editedFrom);
    frame->on_redo_clicked();
    frame->on_redo_clicked();
    QCOMPARE(editedDial->value(), editedTo);
    QCOMPARE(heldDial->value(), heldFrom + 5 * turn);
    QVERIFY(!button(frame, "redo")->isEnabled());

    // A press held while redo is pressed is an edit made after the undone
    // turn: nothing is left to redo.
    frame->on_undo_clicked();
    QCOMPARE(heldDial->value(), heldFrom);
    editedDial->setSliderDown(true);
    editedDial->setValue(editedFrom);
    frame->on_redo_clicked();
    editedDial->setSliderDown(false);
    QCOMPARE(heldDial->value(), heldFrom);
    QCOMPARE(editedDial->value(), editedFrom);
    QVERIFY(!button(frame, "redo")->isEnabled());
}

void TestEditorFrame::partToneNumberMakesItsZoneFollow_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("loadingFile");
    QTest::addColumn<QList<int>>("following");
    QTest::newRow("zone 2's part") << 1 << false << QList<int>{1};
    QTest::newRow("zone 4's part") << 3 << false << QList<int>{3};
    QTest::newRow("while a file loads") << 1 << true << QList<int>{};
}

// A stage setting whose part tone number changes makes the tone tab of that
// zone read what the keyboard now plays there; nothing while a stage-setting
// file is being loaded, which sets the tone tabs itself.
void TestEditorFrame::partToneNumberMakesItsZoneFollow()
{
    QFETCH(int, block);
    QFETCH(bool, loadingFile);
    QFETCH(QList<int>, following);
    // The rows share the case's root: each puts every tone tab on its own
    // preset again, as a fresh root's are put, whatever the row before
    // made a tab follow.
    ParameterEditorRootWidget &root = rootOfCase();
    EditorTestHost &host = *m_caseHost;
    for (int zone = 0; zone < 4; ++zone)
        root.getAllToneTabs().at(zone)->changePcCurrentArea(Tone, Preset, zone);
    root.setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, loadingFile);
    host.clear();
    edit(root.stageSettingEditor()->psData(), Id::Patch::PATCH_PART_TONE_NUM, {static_cast<unsigned short>(block)});
    // A tab that follows first asks which timbre its zone plays (Tone set
    // of the zone's number); the zone units' own reads of the tones'
    // resonance and names are no following.
    QList<int> asked;
    for (const auto &m : host.reads()) {
        if (m.category == Tone && m.id == int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE) && !asked.contains(m.number))
            asked.append(m.number);
    }
    QCOMPARE(asked, following);
}

void TestEditorFrame::keyboardAreaChangeReloadsToneTabsOnlyForStageSettings_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("reads");
    QTest::newRow("stage setting") << int(Patch) << 4;
    QTest::newRow("tone") << int(Tone) << 0;
    QTest::newRow("melody") << int(Melody) << 0;
    QTest::newRow("drum") << int(Drum) << 0;
    QTest::newRow("layer tone") << int(LayerTone) << 0;
    QTest::newRow("spec") << int(Spec) << 0;
}

void TestEditorFrame::keyboardAreaChangeReloadsToneTabsOnlyForStageSettings()
{
    QFETCH(int, category);
    QFETCH(int, reads);
    // The rows share the case's root: whether the tone tabs read the
    // keyboard depends on the category alone, not on what they show.
    ParameterEditorRootWidget &root = rootOfCase();
    EditorTestHost &host = *m_caseHost;
    host.clear();
    Q_EMIT root.allTabs().at(5)->keyboardCurrentAreaChanged(Category(category), User, 4);
    // A tone tab that follows the keyboard first asks which timbre its
    // zone plays; nothing else reads the keyboard here.
    QSet<int> zones;
    for (const auto &m : host.reads())
        zones.insert(m.number);
    QCOMPARE(int(zones.size()), reads);
    m_messages.clear();
}

void TestEditorFrame::tabStepsStopAtTheEnds()
{
    EditorTestHost host;
    ParameterEditorRootWidget root;
    QTabWidget *tabs = root.tabWidget();
    root.setEditorTabPrev();
    QCOMPARE(tabs->currentIndex(), 0);
    root.setEditorTab(6);
    QCOMPARE(tabs->currentIndex(), 6);
    root.setEditorTabNext();
    QCOMPARE(tabs->currentIndex(), 6);
    root.setEditorTab(9);
    QCOMPARE(tabs->currentIndex(), 6);
}

// --- home pages -------------------------------------------------------------

void TestEditorFrame::homeButtonsAskForTabs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tab"); // -1: nothing

    QTest::newRow("mixer") << "mixerButton" << 5;
    QTest::newRow("setting") << "settingButton" << 6;
    QTest::newRow("zone edit") << "zoneEditButton" << -1;
    QTest::newRow("system effect") << "systemEffectButton" << -1;
    QTest::newRow("master effect") << "masterEffectButton" << -1;
}

void TestEditorFrame::homeButtonsAskForTabs()
{
    QFETCH(QString, button);
    QFETCH(int, tab);

    ParameterEditorHomeWidget home;
    home.initialize();
    QSignalSpy spy(&home, &ParameterEditorHomeWidget::emitEditorTab);
    child<QPushButton>(home, button.toLatin1().constData())->click();
    if (tab < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUInt(), uint(tab));
    }
}

void TestEditorFrame::homeZoneStrips()
{
    ParameterEditorHomeWidget home;
    home.initialize();
    home.initialize(); // a second call adds nothing
    const QList<ParameterEditorHomeZoneWidget *> zones = home.findChildren<ParameterEditorHomeZoneWidget *>();
    QCOMPARE(zones.size(), 4);
    for (int i = 0; i < zones.size(); ++i)
        QCOMPARE(zones.at(i)->zone(), i);
    QCOMPARE(child<QWidget>(home, "zoneWidget")->contentsMargins(), QMargins());
    QCOMPARE(child<QGroupBox>(*zones.at(0), "groupBox")->title(), QStringLiteral(" Zone"));
}


void TestEditorFrame::systemSettingTabCarriesMasterDials()
{
    kov::test::FrameFixture f;
    ParameterEditorPage *page = f.tab(6)->currentPage();
    QCOMPARE(page->editors.size(), 2);
    EditorWidgetBase *unit = page->editors.at(1);
    QCOMPARE(unit->category(), Patch);
    // The stage setting's master dials stand in the page's Sound Generator
    // group; their own editor is hidden.
    QWidget *group = page->editors.at(0)->findChild<QWidget *>(QStringLiteral("soundGeneratorGroup"));
    QVERIFY(group);
    auto *volume = group->findChild<kov::ted::gui::EditorPartsDial2 *>(QStringLiteral("masterVolume"));
    QVERIFY(volume);
    QVERIFY(group->findChild<kov::ted::gui::EditorPartsDial2 *>(QStringLiteral("masterPan")));
    QVERIFY(unit->isHidden());
    QCOMPARE(volume->ownerEditor, unit);

    f.host->clear();
    volume->setValue(volume->value() == 80 ? 81 : 80);
    const QList<EditorTestHost::Message> sent = f.host->messages();
    QCOMPARE(countMessages(sent, Patch, Id::Patch::PATCH_MASTER_VOLUME), 1);
    QCOMPARE(countMessages(sent, Spec, Id::Spec::SPEC_PATCH_FILTER), 0);
    QCOMPARE(unit->psData()->getDataAsPsValue(Id::Patch::PATCH_MASTER_VOLUME, {}, 0), quint32(volume->value()));
}

// The Init By Wave switch of a layer tone page is the keyboard's Spec
// setting, which the System Setting tab's set holds too, with no control of
// its own: the set follows the switch both ways through an undo, so that
// a save or a tab given the set holds what the keyboard holds.
void TestEditorFrame::initByWaveReachesTheSystemSetting()
{
    kov::test::FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    tab->changePcCurrentArea(LayerTone, Work, 0);
    auto *layer = qobject_cast<kov::ted::gui::LayerToneEditorWidgetForPublish *>(tab->currentPage()->editors.at(0));
    QVERIFY(layer);
    kov::ted::gui::LayerToneSpecEditorWidget *spec = layer->layerToneSpecEditorWidget();
    QVERIFY(spec && !spec->allPartsList().isEmpty());
    PsDataContainer *system = kov::test::FrameFixture::set(f.tab(6));
    QCOMPARE(system->category(), Spec);
    const auto held = [system] { return system->getDataAsPsValue(Id::Spec::SPEC_INIT_BY_WAVE, {}, 0); };
    const quint32 before = held();

    f.host->clear();
    spec->allPartsList().first()->setValueFromString(before ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(countMessages(f.host->messages(), Spec, Id::Spec::SPEC_INIT_BY_WAVE), 1);
    QCOMPARE(held(), before ? 0u : 1u);
    tab->on_undo_clicked();
    QCOMPARE(held(), before);
    tab->on_redo_clicked();
    QCOMPARE(held(), before ? 0u : 1u);
}

QTEST_MAIN(TestEditorFrame)
#include "tst_editorframe.moc"
