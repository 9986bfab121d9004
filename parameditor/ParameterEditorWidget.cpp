/*
 * Runs one editor tab: a stack of pages, each with one or more editors, under a shared row of tool
 * buttons. A page is placed, its editors get their parameter sets, and initialize() then connects
 * them to the buttons and the edited mark. The category of the current page, kept in
 * m_currentCategory by onChangePage, decides which page receives changes from other tabs and which
 * edit flag goes to the keyboard. Undo and redo treat the editors of the current page as one
 * history, ordered by sequence numbers. The count that blocks edit flags and the installed
 * services are shared by all tabs.
 */
#include "parameditor/ParameterEditorWidget.h"
#include "ui_ParameterEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>

namespace kov {
namespace ped {
namespace gui {

namespace PS = dman::sysex::PS;
using dman::comm::MessageKind;
using dman::data::KeyboardInfo;
using ted::comm::KeyboardCommunicatorTed;

// A count and not a switch, so that blocks may nest; edit flags are sent only while it is zero.
int ParameterEditorWidget::s_blockEditFlagCount_global = 0;

namespace {

const QColor s_backColor(247, 247, 247, 255);


// The one set of services used by all tabs, created at the first call, so it does not depend on
// the order in which static objects are built.
ParameterEditorWidget::Services &installedServices()
{
    static ParameterEditorWidget::Services services;
    return services;
}

// Whether the widget lies on a page that carries the panel sheet: the
// frame's pages are given it when placed, before any editor is built on them.
bool onStyledPage(const QWidget *widget)
{
    // The search starts at the widget itself and ends at the first page found on the way up. A
    // null widget, or one outside any page, counts as unstyled.
    for (; widget; widget = widget->parentWidget()) {
        if (const auto *page = qobject_cast<const ParameterEditorPage *>(widget))
            return !page->styleSheet().isEmpty();
    }
    return false;
}

bool isToneFamily(PS::Category category)
{
    return dman::data::ToneDataCategory::isFamily(category);
}

} // namespace

ParameterEditorWidget::ParameterEditorWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , ui(new Ui::ParameterEditorWidget)
{
    ui->setupUi(this);

    auto *menu = new QMenu(this);
    // The menu is filled each time it is about to open, not once here.
    connect(menu, &QMenu::aboutToShow, this, &ParameterEditorWidget::setupReloadMenu);
    ui->reloadData->setMenu(menu);

    ui->dataSelect->setText(currentAreaString());
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        // A widget does not take ownership of a style set on it, so the button is made its parent
        // and deletes it.
        style->setParent(ui->dataSelect);
        ui->dataSelect->setStyle(style);
    }
    // assignDataNameLineEdit looks for this layout and does nothing without it.
    auto *nameLayout = new QHBoxLayout(ui->dataNameBaseWidget);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    TypeWriterFontAssigner::set(ui->dataSelect);

    // Connected before any page exists, which is why placePage has to silence the stack while it
    // adds one.
    connect(ui->pages, &QStackedWidget::currentChanged, this, qOverload<int>(&ParameterEditorWidget::onChangePage));

    changeButtonsEnableByCurrentArea();

    // The shortcuts are Ctrl here, which is also what the tips name.
    ui->dataSelect->setToolTip(QStringLiteral("Data Select (Ctrl + D)"));
    ui->undo->setToolTip(QStringLiteral("Undo (Ctrl + Z)"));
    ui->redo->setToolTip(QStringLiteral("Redo (Ctrl + Y)"));
    ui->loadFromFile->setToolTip(QStringLiteral("Open File (Ctrl + O)"));
    ui->saveToFile->setToolTip(QStringLiteral("Save File (Ctrl + S)"));
    ui->saveToMemory->setToolTip(QStringLiteral("Save as User Data (Ctrl + W)"));
    ui->reset->setToolTip(QStringLiteral("Reset (Ctrl + R)"));
    ui->reloadData->setToolTip(QStringLiteral("Reload (Ctrl + E)"));

    ui->exportToSource->hide();
    ui->exportToPsFile->hide();
}

ParameterEditorWidget::~ParameterEditorWidget()
{
    delete ui;
}

// ---------------------------------------------------------------- services

void ParameterEditorWidget::setServices(const Services &services)
{
    installedServices() = services;
}

// Returns a copy in which a missing directory or file dialog is filled with a default: the home
// directory and Qt's own dialogs. The installed set stays as it was, so a later setServices starts
// from nothing added here.
ParameterEditorWidget::Services ParameterEditorWidget::services()
{
    Services s = installedServices();
    if (!s.dataDirectory)
        s.dataDirectory = [] { return QDir::homePath(); };
    if (!s.openFileName)
        s.openFileName = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
            return QFileDialog::getOpenFileName(parent, caption, dir, filter);
        };
    if (!s.saveFileName)
        s.saveFileName = [](QWidget *parent, const QString &caption, const QString &path, const QString &filter) {
            return QFileDialog::getSaveFileName(parent, caption, path, filter);
        };
    return s;
}

// ---------------------------------------------------------------- set-up

void ParameterEditorWidget::placePage(ParameterEditorPage *page)
{
    // The first widget added to a stack becomes current and announces it. At this point the page
    // has no editors, area rule or name field yet, so onChangePage must not run; initialize()
    // calls it later.
    const QSignalBlocker quiet(ui->pages);
    ui->pages->addWidget(page);
}

// Attaches a new parameter set to an editor and brings the editor to its first usable state. It
// must run before initializeByJdFile and before initialize(), as both work on the set created
// here.
void ParameterEditorWidget::setupEditorWidget(EditorWidgetBase *editor, unsigned int area)
{
    auto *set = new PsDataContainer(editor->category(), editor);
    // On a page that carries the panel sheet the editor is styled by it
    // already; given the sheet again, its whole tree would be polished and
    // restyled once more.
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (model && !onStyledPage(editor->parentWidget()))
        editor->setStyleSheet(model->panelStyleSheet(QStringLiteral("QGroupBox")));
    // The set, its area number and its useless keys are in place before the lists are loaded and
    // the editor is initialized.
    editor->setPsData(set);
    set->m_areaNumber = int(area);
    set->m_uselessKeys = editor->uselessKeys();
    editor->reloadListItems();
    editor->initialize();
    editor->setWindowFlags(Qt::WindowFlags());
    // The set is unlocked only after the editor has finished initializing.
    set->unlock();
    // Connected last, so that changes made while the editor was being set up are not broadcast to
    // the other tabs. A tab without a root gets no broadcast at all.
    if (m_root)
        connect(set, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed), m_root,
                &ParameterEditorRootWidget::broadcastPsDataChanged);
}

// Completes the tab once its pages are filled. The editors must already be in each page's list,
// since only those are connected. Call it once per tab: a second call would add the shortcuts and
// the connections again.
void ParameterEditorWidget::initialize(QList<ParameterEditorPage *> pageList, QList<Category> categories)
{
    bool placedBefore = false;
    for (ParameterEditorPage *p : qAsConst(pageList)) {
        // Pages put in by placePage are already in the stack and must not be added twice; others
        // are added now, with the stack's signals active.
        if (ui->pages->indexOf(p) >= 0)
            placedBefore = true;
        else
            ui->pages->addWidget(p);
        for (EditorWidgetBase *editor : qAsConst(p->editors)) {
            const QSize hint = editor->minimumSizeHint();
            // A widget without a layout has no valid minimum size hint and keeps the size it has.
            if (hint.isValid()) {
                editor->setMinimumSize(hint);
                editor->resize(hint);
            }
            connect(editor, &EditorWidgetBase::communicationErrorOccured, this,
                    &ParameterEditorWidget::showCommunicationError);
            connect(editor, &EditorWidgetBase::bulkDumpDisalbedErrorOccured, this,
                    &ParameterEditorWidget::showBulkDumpDisabledError);
            connect(editor, &EditorWidgetBase::undoBufferAppended, this,
                    &ParameterEditorWidget::onUndoBufferItemAppended);
            connect(editor, &EditorWidgetBase::undoBufferChanged, this,
                    &ParameterEditorWidget::setUndoRedoButtonEnabled);
            // This is the changed signal without arguments, which marks the tab as edited; the one
            // with set and key goes to the root. The root loads the starting values before it
            // calls initialize(), so they do not set the mark.
            if (editor->psData())
                connect(editor->psData(), qOverload<>(&PsDataContainer::changed), this,
                        qOverload<>(&ParameterEditorWidget::setParameterEditedFlag));
            connect(this, &ParameterEditorWidget::resetWidgetTabPosition, editor,
                    &EditorWidgetBase::resetWidgetTabPosition);
        }
    }
    // Pairs both lists by position and stops at the shorter one; a page without a category would
    // be shown but not found by page().
    for (int i = 0; i < pageList.size() && i < categories.size(); ++i)
        m_pages.insert(categories.at(i), pageList.at(i));
    // A page placed before became current unannounced.
    if (placedBefore)
        onChangePage(ui->pages->currentIndex());
    setUndoRedoButtonEnabled();

    const struct {
        const char *keys;
        QToolButton *button;
    } shortcuts[] = {
        {"Ctrl+Z", ui->undo},         {"Ctrl+Y", ui->redo},         {"Ctrl+S", ui->saveToFile},
        {"Ctrl+W", ui->saveToMemory}, {"Ctrl+D", ui->dataSelect},   {"Ctrl+O", ui->loadFromFile},
        {"Ctrl+R", ui->reset},        {"Ctrl+E", ui->reloadData},
    };
    for (const auto &s : shortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(s.keys)), this);
        // The shortcut works wherever the focus is in the tab's window, not only inside the tab.
        shortcut->setContext(Qt::WindowShortcut);
        QToolButton *button = s.button;
        // A hidden or disabled button ignores its shortcut.
        connect(shortcut, &QShortcut::activated, button, [button] {
            // This also switches off the shortcuts of buttons that a tab hides, for instance
            // Ctrl+S after hideWidgetsForTemporary.
            if (button->isVisible() && button->isEnabled())
                button->animateClick();
        });
    }
}

void ParameterEditorWidget::initialize(ParameterEditorPage *p)
{
    initialize(QList<ParameterEditorPage *>{p}, QList<Category>{p->category()});
}

// Used for the tabs without data selection, files or reset. Undo, redo and reload stay visible.
void ParameterEditorWidget::hideWidgetsForTemporary()
{
    ui->dataSelect->hide();
    ui->saveToFile->hide();
    ui->saveToMemory->hide();
    ui->loadFromFile->hide();
    ui->reset->hide();
}

void ParameterEditorWidget::changeReloadButtonBehavior()
{
    // Without a menu the button acts as a plain button on a click. The menu object itself remains
    // a child of the tab.
    ui->reloadData->setMenu(nullptr);
}

// ---------------------------------------------------------------- queries

QStackedWidget *ParameterEditorWidget::pages() const
{
    return ui->pages;
}

ParameterEditorPage *ParameterEditorWidget::currentPage() const
{
    return qobject_cast<ParameterEditorPage *>(ui->pages->currentWidget());
}

ParameterEditorPage *ParameterEditorWidget::page(Category category) const
{
    return m_pages.value(category, nullptr);
}

ParameterEditorPage *ParameterEditorWidget::pageOfCategory(Category category) const
{
    return page(category);
}

// Searches the current page only, and compares the category of each editor's set. The first match
// in the page's list wins, and an editor without a set is skipped.
ted::gui::EditorWidgetBase *ParameterEditorWidget::getEditorWidget(Category category) const
{
    ParameterEditorPage *p = currentPage();
    if (!p)
        return nullptr;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        if (editor->psData() && editor->psData()->category() == category)
            return editor;
    }
    return nullptr;
}

QString ParameterEditorWidget::currentAreaString() const
{
    // A negative area means that no data is selected. With an area but no keyboard model the text
    // is empty.
    if (m_currentArea < 0)
        return QStringLiteral("Not Selected");
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    return model ? model->areaNumberToUiString(m_currentCategory, m_currentMemType, m_currentArea) : QString();
}

QString ParameterEditorWidget::dataSelectText() const
{
    return ui->dataSelect->text();
}

bool ParameterEditorWidget::isEditFlagSendableGlobal()
{
    return s_blockEditFlagCount_global == 0;
}

// Each call with true needs a matching call with false. After true, true, false the count is 1 and
// sending is still blocked; a surplus false is ignored, so the count cannot fall below zero.
void ParameterEditorWidget::setBlockingEditFlagSendGlobal(bool block)
{
    if (block)
        ++s_blockEditFlagCount_global;
    else if (s_blockEditFlagCount_global > 0)
        --s_blockEditFlagCount_global;
}

// ---------------------------------------------------------------- delivery

void ParameterEditorWidget::deliveryPsDataChangedToEditorWidgets(PsDataContainer *set, QString key)
{
    // Only the page of the current category is served, so editors on the tab's other pages do not
    // see this change. A tab without such a page, as during start-up, ignores it.
    ParameterEditorPage *p = page(m_currentCategory);
    if (!p)
        return;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        // The editor decides by the key whether it mirrors this parameter.
        if (editor->isLinkRequired(key))
            editor->executePsDataSettingByLink(set, key);
    }
    // From here on it is about reading the keyboard again. That is left out while the tab is
    // switching areas, and for sets other than a stage setting.
    if (m_areaSwitching || !set || set->category() != PS::Patch)
        return;
    // Most changes of a stage setting are not its parts' tone numbers: look
    // at the text before parsing the key or reading the root's property,
    // which is looked up by name.
    static const QString toneNumberName = QLatin1Char('|')
        + PS::PsUtility::idToString(PS::Patch, PS::Id::Patch::PATCH_PART_TONE_NUM) + QLatin1Char('|');
    if (!key.contains(toneNumberName))
        return;
    if (m_root && m_root->property(ParameterEditorRootWidget::kLoadFromFileProperty).toBool())
        return;
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    // The text test above can also match the same number elsewhere in the key, so the parsed id
    // has to confirm it.
    if (!set->extractPsInfoFromKey(key, id, block, index) || id != PS::Id::Patch::PATCH_PART_TONE_NUM)
        return;
    // The first block number is the part. A tab whose m_zoneIndex is 2 reads again when part 2
    // gets another tone number and ignores parts 0, 1 and 3.
    if (isToneFamily(m_currentCategory) && !block.isEmpty() && block.first() == m_zoneIndex)
        reloadKeyboardToPc();
}

// ---------------------------------------------------------------- edited flag

void ParameterEditorWidget::setParameterEditedFlag(bool send)
{
    // The flag goes out even when no area is selected; only the mark on the label depends on the
    // selection.
    if (send)
        sendEditFlagSysex(int(m_zoneIndex), true);
    if (m_currentArea >= 0 && m_currentMemType != PS::MemType(-1)) {
        m_edited = true;
        showEditedLabel();
    }
}

void ParameterEditorWidget::showEditedLabel()
{
    // A whole set assigned at once marks the data once per value.
    const QString text = QLatin1Char('!') + currentAreaString();
    // Setting the text only when it differs spares the button an update for each value of a large
    // assignment.
    if (ui->dataSelect->text() != text)
        ui->dataSelect->setText(text);
}

// Clears the mark without looking at the selection: the label goes back to the plain area name, or
// to "Not Selected".
void ParameterEditorWidget::unsetParameterEditedFlag(bool send)
{
    if (send)
        sendEditFlagSysex(int(m_zoneIndex), false);
    ui->dataSelect->setText(currentAreaString());
    m_edited = false;
}

// The form without an argument serves as a slot for the set's changed signal and always asks for
// the flag to be sent.
void ParameterEditorWidget::setParameterEditedFlag()
{
    setParameterEditedFlag(true);
}

void ParameterEditorWidget::unsetParameterEditedFlag()
{
    unsetParameterEditedFlag(true);
}

// Tells the keyboard whether the data of this tab is edited. Nothing is sent while sending is
// blocked, when the model has no such flag, or before the root has finished its start-up. Tone
// pages use one flag per zone, with the zone 0 to 3 as the element; the stage setting has a single
// flag.
void ParameterEditorWidget::sendEditFlagSysex(int zone, bool on)
{
    if (s_blockEditFlagCount_global != 0)
        return;
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (!model || !model->existEditFlagSystemParameter())
        return;
    if (!m_root || !m_root->isInitialized())
        return;
    KeyboardCommunicatorTed *communicator = KeyboardCommunicatorTed::instance();
    if (isToneFamily(m_currentCategory) && zone >= 0 && zone <= 3)
        communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_UIM_TONE_EDIT_FLAG, on ? 1 : 0, static_cast<unsigned short>(zone), 0,
                                    {}, PS::Work);
    else if (m_currentCategory == PS::Patch)
        communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG, on ? 1 : 0, 0, 0, {}, PS::Work);
}

// Reads the flag that sendEditFlagSysex writes. When the model or the current category has no
// flag, it returns NoError and leaves *on untouched, as it does on a communication error, so the
// caller must set *on beforehand.
int ParameterEditorWidget::receiveEditFlagSysex(int zone, bool *on)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (!model || !model->existEditFlagSystemParameter())
        return CommandErrorCode::NoError;
    unsigned short id = 0;
    unsigned short element = 0;
    if (isToneFamily(m_currentCategory) && zone >= 0 && zone <= 3) {
        id = PS::Id::System::SYSTEM_UIM_TONE_EDIT_FLAG;
        element = static_cast<unsigned short>(zone);
    } else if (m_currentCategory == PS::Patch) {
        id = PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG;
    } else {
        return CommandErrorCode::NoError;
    }
    bool ok = false;
    const unsigned int value =
        KeyboardCommunicatorTed::instance()->receiveParameter(PS::System, id, element, 0, {}, PS::Work, &ok);
    if (!ok)
        return CommandErrorCode::Communication;
    *on = value != 0;
    return CommandErrorCode::NoError;
}

// ---------------------------------------------------------------- undo and redo

void ParameterEditorWidget::setUndoRedoButtonEnabled()
{
    ParameterEditorPage *p = currentPage();
    // With no editors to ask, the buttons keep the state they had.
    if (!p || p->editors.isEmpty())
        return;
    bool undo = false;
    bool redo = false;
    // One editor with a step to undo or redo is enough to enable the button for the whole page.
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        undo = undo || editor->undoEnabled();
        redo = redo || editor->redoEnabled();
    }
    ui->undo->setEnabled(undo);
    ui->redo->setEnabled(redo);
}

void ParameterEditorWidget::on_undo_clicked()
{
    if (m_undoRedoGuard)
        return;
    // A click that arrives while a step is still being undone is dropped. The guard is shared with
    // redo, so neither can start inside the other, and it must be released on every path.
    m_undoRedoGuard = true;
    if (ParameterEditorPage *p = currentPage()) {
        // Has to come before the sequences are read, since ending a press can add the newest
        // record.
        endHeldPresses(p);
        // The latest record of any editor of the page; records made within
        // one millisecond still order by their sequence.
        EditorWidgetBase *latest = nullptr;
        quint64 latestSequence = 0;
        for (EditorWidgetBase *editor : qAsConst(p->editors)) {
            const quint64 sequence = editor->getUndoSequence();
            // A sequence of 0 means that the editor has nothing to undo. With 5, 9 and 0 the
            // second editor is asked, and the others stay as they are.
            if (sequence != 0 && sequence > latestSequence) {
                latest = editor;
                latestSequence = sequence;
            }
        }
        if (latest)
            latest->undoCurrentData();
    }
    setUndoRedoButtonEnabled();
    m_undoRedoGuard = false;
}

void ParameterEditorWidget::on_redo_clicked()
{
    if (m_undoRedoGuard)
        return;
    m_undoRedoGuard = true;
    if (ParameterEditorPage *p = currentPage()) {
        endHeldPresses(p);
        EditorWidgetBase *earliest = nullptr;
        quint64 earliestSequence = 0;
        for (EditorWidgetBase *editor : qAsConst(p->editors)) {
            const quint64 sequence = editor->getRedoSequence();
            // Redo runs the other way and takes the smallest sequence, so that steps return in the
            // order they were made. With 9, 5 and 0 the second editor comes first; the 0 is no
            // candidate, and earliestSequence 0 means none has been found yet.
            if (sequence != 0 && (earliestSequence == 0 || sequence < earliestSequence)) {
                earliest = editor;
                earliestSequence = sequence;
            }
        }
        if (earliest)
            earliest->redoCurrentData();
    }
    setUndoRedoButtonEnabled();
    m_undoRedoGuard = false;
}

void ParameterEditorWidget::endHeldPresses(ParameterEditorPage *p)
{
    // A press held in any editor of the page is an edit made before the
    // step asked for: it becomes a step of its own first, so that it is
    // the one undone (and a redo finds nothing after it), instead of
    // landing after the step and taking the redo tail with it at the
    // release.
    for (EditorWidgetBase *editor : qAsConst(p->editors))
        editor->endHeldDrag();
}

// A new edit in one editor ends the redo steps of all editors on the page. Otherwise another
// editor could still redo a step that was undone before the new edit, and the common order would
// break.
void ParameterEditorWidget::onUndoBufferItemAppended()
{
    if (ParameterEditorPage *p = currentPage()) {
        for (EditorWidgetBase *editor : qAsConst(p->editors))
            editor->removeUndoBufferItemsAfterCurrent();
    }
}

// Clears the history of the current page's editors; those on other pages keep theirs.
void ParameterEditorWidget::clearUndoBuffer()
{
    if (ParameterEditorPage *p = currentPage()) {
        for (EditorWidgetBase *editor : qAsConst(p->editors))
            editor->clearUndoBuffer();
    }
    setUndoRedoButtonEnabled();
}

// ---------------------------------------------------------------- visibility

void ParameterEditorWidget::setDetachedWindowVisibles(bool on)
{
    // Reaches the editors of the page shown now; windows of the tab's other pages are not changed.
    if (ParameterEditorPage *p = currentPage()) {
        for (EditorWidgetBase *editor : qAsConst(p->editors))
            editor->setDetachedWindowVisibles(on);
    }
}

void ParameterEditorWidget::setWidgetVisiblesForTone(Category, int)
{
    ui->loadFromFile->show();
    ui->saveToFile->show();
    ui->saveToMemory->show();
}

void ParameterEditorWidget::setWidgetVisiblesForDsp(bool on)
{
    // The casts give all entries of the list one type, which the loop over a braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(ui->dataSelect), ui->dataNameBaseWidget,
                       static_cast<QWidget *>(ui->loadFromFile), static_cast<QWidget *>(ui->saveToFile),
                       static_cast<QWidget *>(ui->saveToMemory)})
        w->setVisible(on);
}

void ParameterEditorWidget::changeButtonsEnableByCurrentArea()
{
    const bool selected = m_currentArea >= 0;
    ui->loadFromFile->setEnabled(selected);
    // Stale data blocks only saving and storing, which would write the wrong values. Opening a
    // file and resetting stay possible as long as an area is selected.
    ui->saveToFile->setEnabled(selected && !m_dataStale);
    ui->saveToMemory->setEnabled(selected && !m_dataStale);
    ui->reset->setEnabled(selected);
}

void ParameterEditorWidget::setDataStale(bool stale)
{
    if (m_dataStale == stale)
        return;
    // Must be stored before changeButtonsEnableByCurrentArea is called, because that function
    // reads it.
    m_dataStale = stale;
    // The values shown belong to other data than the label names: nothing
    // may be edited, saved or stored until a read of the named data lands.
    ui->pages->setEnabled(!stale);
    ui->dataNameBaseWidget->setEnabled(!stale);
    changeButtonsEnableByCurrentArea();
}

// Puts the name field of the page that has become current in place of the former one. Without a
// field to show, the one already there stays.
void ParameterEditorWidget::assignDataNameLineEdit(QLineEdit *edit)
{
    QLayout *layout = ui->dataNameBaseWidget->layout();
    if (!edit || !layout)
        return;
    // takeAt hands over the layout item, which has to be deleted here; the field inside it is only
    // hidden and can return when its page is shown again.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (auto *lineEdit = qobject_cast<QLineEdit *>(item->widget()))
            lineEdit->hide();
        delete item;
    }
    // Adding the field to this layout also moves it out of its editor and makes it a child of the
    // base widget.
    layout->addWidget(edit);
    layout->setContentsMargins(0, 0, 0, 0);
    TypeWriterFontAssigner::set(edit);
    const QFont font = edit->font();
    edit->setMaxLength(kDataNameLength);
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The width is fourteen times that of a capital M, so with an M of 8 pixels it is 112. It is
    // measured after the font has been assigned; measured earlier it would fit the old font.
    edit->setFixedWidth(14 * QFontMetrics(font).horizontalAdvance(QLatin1Char('M')));
    edit->setToolTip(QStringLiteral("Data Name"));
    edit->show();
}

void ParameterEditorWidget::onChangePage(int index)
{
    // For an index outside the stack, such as -1 when it is empty, widget() returns null and
    // nothing changes.
    auto *p = qobject_cast<ParameterEditorPage *>(ui->pages->widget(index));
    if (!p)
        return;
    assignDataNameLineEdit(p->dataNameLineEdit);
    // From here on, delivery, the edit flags and the area text refer to the new page's category.
    m_currentCategory = p->category();
}

void ParameterEditorWidget::clickDataSelectButton()
{
    // click() does nothing on a disabled button but does work on a hidden one, unlike the
    // shortcut.
    ui->dataSelect->click();
}

void ParameterEditorWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The colour is opaque and covers the whole tab; child widgets are painted afterwards and so
    // lie on top of it.
    painter.fillRect(rect(), s_backColor);
}

// ---------------------------------------------------------------- messages

void ParameterEditorWidget::showCommunicationError()
{
    dman::comm::requestMessage(MessageKind::CommunicationError, QString());
}

void ParameterEditorWidget::showBulkDumpDisabledError()
{
    dman::comm::requestMessage(MessageKind::BulkDumpIsDisabled, QString());
}

} // namespace gui
} // namespace ped
} // namespace kov
