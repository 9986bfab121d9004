/*
 * Builds the seven editor tabs at start-up and afterwards passes changes between them. For each
 * tab a page is placed first, then its editors are made and attached to parameter sets. Starting
 * values go in where the tab uses them, and tab->initialize() comes last because it wires up the
 * editors already listed on the page. At run time a changed set reports to broadcastPsDataChanged,
 * which offers the change to each tab, while a change of the keyboard's stage setting makes the
 * tone tabs read again. The global undo lock is held during the build and during each broadcast.
 */
#include "parameditor/ParameterEditorRootWidget.h"
#include "ui_ParameterEditorRootWidget.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorWidget.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"
#include "toneeditor/gui/pages/system/SpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace kov {
namespace ped {
namespace gui {

namespace PS = dman::sysex::PS;
using dman::data::DataCategory;
using dman::data::PerformanceAreaSwitchInfo;
using dman::data::SettingAreaSwitchInfo;
using dman::data::ToneAreaSwitchInfo;
using dman::file::JdFile;
using ted::data::PsDataContainer;
using ted::gui::EditorWidgetBase;
using ted::gui::UndoBuffer;

namespace {

// Raises the global undo lock for a scope.
struct GlobalUndoLock {
    // Constructor and destructor form a pair, so the lock is released on every way out of the
    // scope, early returns included.
    GlobalUndoLock() { UndoBuffer::lockGlobal(); }
    ~GlobalUndoLock() { UndoBuffer::unlockGlobal(); }
    // A copy would release the lock a second time in its own destructor, so copying is ruled out.
    GlobalUndoLock(const GlobalUndoLock &) = delete;
    GlobalUndoLock &operator=(const GlobalUndoLock &) = delete;
};

// Lets one editor fill a whole page. The editors passed in are created without a parent; adding
// them to the page's layout makes them children of the page, which then deletes them.
void addAlone(QWidget *page, QWidget *editor)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
}

// A new page already in its tab's stack, so that its editors are built
// where they stay (see ParameterEditorWidget::placePage). It carries the
// panel sheet: an editor placed on it is styled by it as it is placed, and
// not restyled whole once more when set up (see setupEditorWidget).
ParameterEditorPage *placedPage(ParameterEditorWidget *tab)
{
    auto *page = new ParameterEditorPage(tab);
    // Without a current keyboard model the page stays unstyled. The sheet has to be set here,
    // before any editor is placed on the page, since setupEditorWidget skips its own styling when
    // it finds a page with a sheet.
    if (const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard)
        page->setStyleSheet(model->panelStyleSheet(QStringLiteral("QGroupBox")));
    tab->placePage(page);
    return page;
}

} // namespace

// Prepares the empty tabs only; the editors are built later by initialize().
ParameterEditorRootWidget::ParameterEditorRootWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ParameterEditorRootWidget)
{
    ui->setupUi(this);
    // The form's tabs move into the shell's detachable tab widget.
    ui->tabWidget = ted::gui::replaceWithServiceTabWidget(ui->tabWidget);
    // These lists hold the form's own tab objects, which stay valid after the tab widget around
    // them has been replaced.
    m_allTabs = {ui->tabPatch, ui->tabTone1, ui->tabTone2, ui->tabTone3, ui->tabTone4, ui->tabMixer, ui->tabSpec};
    // The position in this list is the zone number: initialize() passes index 0 for tabTone1 up to
    // 3 for tabTone4, so the order must not change.
    m_toneTabs = {ui->tabTone1, ui->tabTone2, ui->tabTone3, ui->tabTone4};
    for (ParameterEditorWidget *tab : qAsConst(m_allTabs)) {
        connect(tab, &ParameterEditorWidget::keyboardCurrentAreaChanged, this,
                &ParameterEditorRootWidget::propagateKeyboardCurrentAreaChanging);
        // The root must be known before any editor is set up, because setupEditorWidget connects a
        // set to broadcastPsDataChanged only when the tab has a root.
        tab->setRoot(this);
    }
}

ParameterEditorRootWidget::~ParameterEditorRootWidget()
{
    delete ui;
}

QTabWidget *ParameterEditorRootWidget::tabWidget() const
{
    return ui->tabWidget;
}

// ---------------------------------------------------------------- start-up

void ParameterEditorRootWidget::initialize()
{
    // Held to the end of the function, so that loading the starting values into the editors leaves
    // no undo steps behind.
    GlobalUndoLock undoLock;
    Q_EMIT signalInitializeProgress(0.0);
    initializeTabSpec();
    Q_EMIT signalInitializeProgress(0.1);
    initializeTabPatch();
    Q_EMIT signalInitializeProgress(0.3);
    for (int i = 0; i < m_toneTabs.size(); ++i) {
        // The four tone tabs share the range from 0.3 to 0.9: they report 0.3, 0.45, 0.6 and 0.75
        // before each is built, and the 0.9 after the loop closes the last step.
        Q_EMIT signalInitializeProgress(0.3 + 0.15 * i);
        initializeTabToneBase(m_toneTabs.at(i), unsigned(i));
    }
    Q_EMIT signalInitializeProgress(0.9);
    initializeTabMixer();
    Q_EMIT signalInitializeProgress(1.0);
    // Set only when all tabs are built. Until then sendEditFlagSysex sends nothing, so building
    // the editors does not raise edit flags on the keyboard. A slot called directly by the last
    // progress signal still sees isInitialized() as false.
    m_initialized = true;

    QTabWidget *tabs = ui->tabWidget;
    // The window title is the tab's text with "Tab" joined on without a space, so a tab named
    // "Mixer" gives "MixerTab".
    for (int i = 0; i < tabs->count(); ++i)
        ted::gui::setDetachedWindowTitle(tabs, ted::gui::tabPage(tabs, i), tabs->tabText(i) + QStringLiteral("Tab"));
}

// Builds one page with two editors. Neither gets a file, so initializeByJdFile starts both from a
// cleared set.
void ParameterEditorRootWidget::initializeTabSpec()
{
    ParameterEditorWidget *tab = ui->tabSpec;
    auto *page = placedPage(tab);
    auto *spec = new ted::gui::SpecEditorWidget(page);
    auto *specPatch = new ted::gui::SpecPatchEditorWidget(page);
    // The area rule is put on the page before tab->initialize(page), which reads the page's
    // category to register it.
    page->setPsIndividualInfo(spec->category(), new SettingAreaSwitchInfo(page));
    page->editors.append(spec);
    page->editors.append(specPatch);
    tab->setupEditorWidget(spec);
    tab->setupEditorWidget(specPatch);
    initializeByJdFile(spec, nullptr);
    initializeByJdFile(specPatch, nullptr);
    tab->initialize(page);
    tab->hideWidgetsForTemporary();
    tab->changeReloadButtonBehavior();
    spec->assignSpecPatchEditorWidget(specPatch);
}

// Builds the stage setting page. Its starting values come from the category's empty data image, or
// from a cleared set when the category is not found.
void ParameterEditorRootWidget::initializeTabPatch()
{
    ParameterEditorWidget *tab = ui->tabPatch;
    auto *page = placedPage(tab);
    auto *editor = new ted::gui::PatchEditorWidgetForPublish;
    addAlone(page, editor);
    tab->setupEditorWidget(editor);
    const DataCategory *dataCategory = DataCategory::fromPsId(editor->category(), 0);
    if (dataCategory) {
        const int index = ui->tabWidget->indexOf(tab);
        // indexOf gives -1 for a tab that is not in the tab widget; the icon is then left out.
        if (index >= 0)
            ui->tabWidget->setTabIcon(index, dataCategory->iconSmall());
        // The local shared pointer keeps the file alive while initializeByJdFile works with the
        // bare pointer.
        const QSharedPointer<JdFile> file = getLoadedJdfFile(dataCategory->psId(), dataCategory->emptyData(0));
        initializeByJdFile(editor, file.data());
    } else {
        initializeByJdFile(editor, nullptr);
    }
    editor->setupForPublish();
    page->setPsIndividualInfo(editor->category(), new PerformanceAreaSwitchInfo(page));
    // The name field is hidden for now. The tab's assignDataNameLineEdit moves it beside the tool
    // buttons and shows it when this page becomes the current one.
    page->dataNameLineEdit = editor->nameLineEdit();
    if (page->dataNameLineEdit)
        page->dataNameLineEdit->hide();
    page->editors.append(editor);
    tab->initialize(page);
    tab->changeReloadButtonBehavior();
    m_stageSettingEditor = editor;
}

// Builds one page for each kind of tone the zone offers. Zone 0 gets Tone, Drum and LayerTone,
// zone 1 gets Tone and LayerTone, and zones 2 and 3 get Tone alone.
void ParameterEditorRootWidget::initializeTabToneBase(ParameterEditorWidget *tab, unsigned int zone)
{
    QList<Category> mains{PS::Tone};
    if (zone == 0)
        mains.append(PS::Drum);
    if (zone < 2)
        mains.append(PS::LayerTone);

    // Filled in step, one entry each per round, because tab->initialize pairs pages and categories
    // by position.
    QList<ParameterEditorPage *> pages;
    QList<Category> categories;
    for (Category category : qAsConst(mains)) {
        // Each page is in its place before its editors are built on it; an
        // editor's form is made apart, outside the style sheets, and placed
        // whole before it is polished.
        ParameterEditorPage *page = placedPage(tab);
        EditorWidgetBase *editor = nullptr;
        if (category == PS::Tone)
            editor = new ted::gui::ToneEditorWidgetForPublish;
        else if (category == PS::Drum)
            editor = new ted::gui::DrumEditorWidgetForPublish;
        else
            editor = new ted::gui::LayerToneEditorWidgetForPublish;
        addAlone(page, editor);
        tab->setupEditorWidget(editor, zone);
        const DataCategory *dataCategory = DataCategory::fromPsId(editor->category(), 0);
        editor->setupForPublish();
        // The editor's own layout margins go as well as those of the page, so the editor reaches
        // the page's edges.
        if (QLayout *own = editor->layout())
            own->setContentsMargins(0, 0, 0, 0);
        auto *rule = new ToneAreaSwitchInfo(page);
        rule->pageCategory = editor->category();
        rule->zone = zone;
        page->setPsIndividualInfo(editor->category(), rule);
        page->editors.append(editor);

        const QSharedPointer<JdFile> file = dataCategory
            ? getLoadedJdfFile(dataCategory->psId(), dataCategory->emptyData(0)) : QSharedPointer<JdFile>();
        initializeByJdFile(editor, file.data());

        // Drum and layer tone pages carry a second, plain tone editor. It also supplies the page's
        // name field, where a plain tone page uses the field of its main editor.
        if (editor->category() == PS::LayerTone || editor->category() == PS::Drum) {
            // Built inside the page that takes it over, which keeps it.
            auto *tone = new ted::gui::ToneEditorWidgetForPublish;
            tone->setParent(editor);
            tab->setupEditorWidget(tone, zone);
            tone->setupForPublish();
            page->editors.append(tone);
            page->dataNameLineEdit = tone->nameLineEdit();
            if (page->dataNameLineEdit)
                page->dataNameLineEdit->hide();
            if (auto *timbre = dynamic_cast<ted::gui::TimbreEditorWidgetForPublishMixin *>(editor))
                timbre->assignToneEditorWidget(tone);
            // The same file serves both editors: assignJdFileToPsData picks from it the body that
            // matches each set's category.
            initializeByJdFile(tone, file.data());
        } else if (auto *toneEditor = qobject_cast<ted::gui::ToneEditorWidgetForPublish *>(editor)) {
            if (toneEditor->psData())
                toneEditor->psData()->m_areaNumber = int(zone);
            page->dataNameLineEdit = toneEditor->nameLineEdit();
            if (page->dataNameLineEdit)
                page->dataNameLineEdit->hide();
        }
        if (editor->category() == PS::LayerTone) {
            // This third editor has no file data and starts from a cleared set; the layer tone
            // editor is then given a pointer to it.
            auto *spec = new ted::gui::LayerToneSpecEditorWidget(page);
            page->editors.append(spec);
            tab->setupEditorWidget(spec);
            initializeByJdFile(spec, nullptr);
            if (auto *layer = qobject_cast<ted::gui::LayerToneEditorWidgetForPublish *>(editor))
                layer->assignLayerToneSpecEditorWidget(spec);
        }
        pages.append(page);
        categories.append(editor->category());
    }
    tab->setZoneIndex(zone);
    tab->initialize(pages, categories);
    tab->changeReloadButtonBehavior();
}

// Builds the mixer page and connects the mixer with the root's signals in both directions: part
// changes made in the mixer leave through mixerPart1234Changed, and those made in a zone arrive
// through zonePart1234Changed.
void ParameterEditorRootWidget::initializeTabMixer()
{
    ParameterEditorWidget *tab = ui->tabMixer;
    auto *page = placedPage(tab);
    auto *mixer = new ted::gui::MixerEditorWidget;
    addAlone(page, mixer);
    connect(this, &ParameterEditorRootWidget::part1ToneAreaChanged, mixer,
            &ted::gui::MixerEditorWidget::part1ToneAreaChangedFromExternal);
    connect(this, &ParameterEditorRootWidget::toneDspLineSelectChanged, mixer,
            &ted::gui::MixerEditorWidget::part1DspLineChangedFromExternal);
    connect(mixer, &ted::gui::MixerEditorWidget::part1234ChangedFromInternal, this,
            &ParameterEditorRootWidget::mixerPart1234Changed);
    connect(this, &ParameterEditorRootWidget::zonePart1234Changed, mixer,
            &ted::gui::MixerEditorWidget::part1234ChangedFromExternal);
    tab->setupEditorWidget(mixer);
    tab->hideWidgetsForTemporary();
    tab->changeReloadButtonBehavior();
    mixer->setupForPublish();
    page->setPsIndividualInfo(mixer->category(), new PerformanceAreaSwitchInfo(page));
    page->editors.append(mixer);
    tab->initialize(page);
    m_mixerEditor = mixer;
}

// Makes a file object for the category and loads the image into it. The result is null when the
// category is unknown or has no formatter, and callers pass that on as "no file".
QSharedPointer<JdFile> ParameterEditorRootWidget::getLoadedJdfFile(Category category, const QByteArray &image)
{
    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    QSharedPointer<JdFile> file = dataCategory ? dataCategory->getFileFormatter() : QSharedPointer<JdFile>();
    if (file)
        file->load(image);
    return file;
}

void ParameterEditorRootWidget::assignJdFileToPsData(PsDataContainer *set, JdFile *file)
{
    if (!set || !file)
        return;
    QHash<Category, QByteArray> bodies;
    // When a file holds several bodies of one category, each insert replaces the one before, so
    // the last body counts.
    for (const dman::file::JdFileBody &body : file->dataList())
        bodies.insert(body.category, body.data);
    // A file without a body for this category leaves the set as it was.
    if (bodies.contains(set->category()))
        ted::data::PsAllParameterHandler::assignBinaryToPsData(set, bodies.value(set->category()));
}

// Gives an editor its starting values. It has to run after setupEditorWidget, which attaches the
// set; an editor without a set is passed over silently.
void ParameterEditorRootWidget::initializeByJdFile(EditorWidgetBase *editor, JdFile *file)
{
    PsDataContainer *set = editor->psData();
    if (!set)
        return;
    if (file)
        assignJdFileToPsData(set, file);
    else
        set->clear(false);
    // The dump is taken before the clear that follows, so the initial data are the values just
    // assigned, whatever the clear does to the set. The set is then handed to the editor again,
    // now that its content has changed.
    set->setInitialData(set->dumpedData());
    set->clear(false);
    editor->setPsData(set);
}

// ---------------------------------------------------------------- relays

void ParameterEditorRootWidget::broadcastPsDataChanged(PsDataContainer *set, const QString &key)
{
    GlobalUndoLock undoLock;
    // The tab where the change began is included, so that other editors on its own page can follow
    // the change too.
    for (ParameterEditorWidget *tab : qAsConst(m_allTabs))
        tab->deliveryPsDataChangedToEditorWidgets(set, key);
}

void ParameterEditorRootWidget::propagateKeyboardCurrentAreaChanging(Category category, MemType, int)
{
    // Only a change of the stage setting matters here; the tone tabs then read their data from the
    // keyboard again.
    if (category != PS::Patch)
        return;
    for (ParameterEditorWidget *tab : qAsConst(m_toneTabs))
        tab->reloadKeyboardToPc();
}

void ParameterEditorRootWidget::setDetachedWindowVisibles(bool visible)
{
    // Two levels of windows are switched: those detached from the main tab widget, and those
    // belonging to the editors of each listed tab's current page.
    ted::gui::setDetachedWindowVisibles(ui->tabWidget, visible);
    for (ParameterEditorWidget *tab : {ui->tabPatch, ui->tabTone1, ui->tabTone2, ui->tabTone3, ui->tabTone4})
        tab->setDetachedWindowVisibles(visible);
}

void ParameterEditorRootWidget::setEditorTab(uint index)
{
    if (int(index) < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(int(index));
}

// Stops at the last tab instead of wrapping round: with seven tabs, index 6 gives 7, which is not
// below the count, so nothing happens.
void ParameterEditorRootWidget::setEditorTabNext()
{
    const int next = ui->tabWidget->currentIndex() + 1;
    if (next < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(next);
}

void ParameterEditorRootWidget::setEditorTabPrev()
{
    const int previous = ui->tabWidget->currentIndex() - 1;
    if (previous >= 0)
        ui->tabWidget->setCurrentIndex(previous);
}

} // namespace gui
} // namespace ped
} // namespace kov
