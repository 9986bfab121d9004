/*
 * Runs a developer window that edits one category of parameter sets: a list of named rows next to
 * a page showing the current row's set. Selecting rows loads the current one into m_psData, which
 * the page is bound to, and each further selected one into a set linked to it. A change marks the
 * set's name as unsaved, and a queued flush writes the set's text to a temporary file, from which
 * the row is read until it is saved or reset. A subclass calls setWidget() in its constructor, and
 * initialize() then fills the list.
 */
#include "toneeditor/gui/developer/shell/EditorFormBase.h"

#include "ui_EditorFormBase.h"

#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace kov {
namespace ted {
namespace gui {

using data::PsDataContainer;
using data::PsDataList;
using data::Settings;
using dman::sysex::PS::PsUtility;
namespace PS = dman::sysex::PS;

namespace {

// The name of a row that stands for no set: it is not loaded, buffered, copied into or saved. It
// contains slashes, so isValidPsName() refuses it as a file name too.
const QString kNa = QStringLiteral("//NA");

// The list file and row count kinds of the memory-type chooser's items.
constexpr int kListKinds[] = {Settings::PsDataType::PresetList, Settings::PsDataType::WorkList,
                              Settings::PsDataType::Preset2List};
// Parallel to kListKinds: rowOfAnyListNames() walks both with one index, so an entry added to one
// needs its partner in the other. getListPath() and reloadPsList() accept the indexes 1 and 2 by
// name and take anything else as 0, so they would need the new index as well.
constexpr int kCountKinds[] = {Settings::PsDataType::PresetNumber, Settings::PsDataType::WorkNumber,
                               Settings::PsDataType::Preset2Number};

// One menu item: a separator when text is null.
struct MenuRow {
    // Rows of one menu must stand together in the table, since createMenu() starts a new menu
    // whenever this title differs from the row before.
    const char *menu;
    const char *text;
    const char *shortcut;
    // Also tells createMenu() which actions to keep for enabling and disabling later.
    void (EditorFormBase::*slot)();
};

} // namespace

// The menu and the set are made here, before a subclass constructor body can call setWidget(),
// which needs both. The list stays empty until initialize().
EditorFormBase::EditorFormBase(Category category, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_EditorFormBase>())
    , m_category(category)
{
    ui->setupUi(this);
    ui->psListLockedLabel->hide();
    createMenu();
    m_psData = new PsDataContainer(category, this);

    // This is the one way a row gets loaded through the list: code that wants a row shown changes
    // the selection and lets this signal do the loading.
    connect(ui->psTreeWidget, &QTreeWidget::itemSelectionChanged, this, &EditorFormBase::loadSelectedPsFiles);
    connect(ui->searchLineEdit, &QLineEdit::textChanged, ui->psTreeWidget, &PsListTreeWidget::changeItemVisibleByName);
    connect(ui->memTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            qOverload<>(&EditorFormBase::reloadPsList));
    // loaded puts a newly read set on the page; changed records an edit of it for the unsaved
    // buffer.
    connect(m_psData, &PsDataContainer::loaded, this, &EditorFormBase::setPsDataToWidget);
    connect(m_psData, qOverload<>(&PsDataContainer::changed), this,
            qOverload<>(&EditorFormBase::setPsDataToUnsavedBuffer));
}

EditorFormBase::~EditorFormBase()
{
    // The links go before the sets they point into.
    m_linkedPsData.clear();
}

// ---------------------------------------------------------------- set-up

void EditorFormBase::setWidget(EditorWidgetBase *page)
{
    // Undo actions follow the page's history through these signals, so the page needs no knowledge
    // of the menu.
    connect(page, &EditorWidgetBase::otherEditorRequired, this, &EditorFormBase::otherEditorRequired);
    connect(page, &EditorWidgetBase::undoBufferAppended, this, &EditorFormBase::updateUndoActions);
    connect(page, &EditorWidgetBase::undoBufferChanged, this, &EditorFormBase::updateUndoActions);
    m_page = page;
    auto *layout = new QVBoxLayout(ui->widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // The page gets the address of m_psList. reloadPsList() assigns a new value to that same
    // object, so the pointer stays good across reloads.
    page->setPsDataList(&m_psList);
    // Gives the page the values of a row that is not shown, by name. The set it returns stays
    // owned by the form.
    page->setFurtherRowSet([this](const QString &name) { return furtherRowSet(name); });
    // List, row lookup and set are handed over before initialize(), because a page's initialize()
    // may read or connect to them.
    page->setPsData(m_psData);
    page->reloadListItems();
    page->initialize();
    page->resize(page->minimumSizeHint());
    updateUndoActions();
}

void EditorFormBase::initialize()
{
    setWindowTitle(PsUtility::categoryInfo(m_category).name + QStringLiteral(" Editor"));
    // A window opens where it was last closed.
    const QRect stored = setting(Settings::PsDataType::WindowGeometry).toRect();
    // Without stored geometry, or without settings at all, the rectangle is invalid and the window
    // keeps its default place.
    if (stored.isValid())
        setGeometry(stored);
    // Moving the chooser to index 0 would load the list through its signal, and the call below
    // would load it a second time.
    const QSignalBlocker quiet(ui->memTypeComboBox);
    ui->memTypeComboBox->setCurrentIndex(0);
    reloadPsList();
}

void EditorFormBase::createMenu()
{
    static constexpr MenuRow kMenus[] = {
        {"File", "Create New File", "Ctrl+N", &EditorFormBase::createPsFile},
        {"File", "Import Existing File", "Ctrl+I", &EditorFormBase::importPsFile},
        {"File", "Copy From Existing File", "Ctrl+E", &EditorFormBase::copyFromPsFile},
        {"File", nullptr, nullptr, nullptr},
        {"File", "Save Overwrite", "Ctrl+S", &EditorFormBase::saveOverwritePsFile},
        {"File", "Save As...", "Shift+Ctrl+S", &EditorFormBase::saveToOtherPsFile},
        {"&Edit", "Undo", "Ctrl+Z", &EditorFormBase::undoCurrentData},
        {"&Edit", "Redo", "Ctrl+Y", &EditorFormBase::redoCurrentData},
        {"&Edit", nullptr, nullptr, nullptr},
        {"&Edit", "Reload List Items", "Ctrl+L", &EditorFormBase::reloadListItems},
        {"&Edit", nullptr, nullptr, nullptr},
        {"&Edit", "Reset Current Data", "Ctrl+Shift+Alt+R", &EditorFormBase::resetCurrentData},
        {"&Edit", nullptr, nullptr, nullptr},
        {"&Edit", "Send All Parameters", "Ctrl+Shift+Alt+F1", &EditorFormBase::sendAllParameters},
        {"&Edit", "Send All Parameters (by Bulk Dump)", nullptr, &EditorFormBase::sendAllParametersByBulkDump},
        {"&Edit", nullptr, nullptr, nullptr},
        {"&Edit", "Receive All Parameters", "Ctrl+Shift+Alt+F2", &EditorFormBase::receiveAllParameters},
        {"&Edit", "Receive All Parameters (by Bulk Dump)", nullptr,
         qOverload<>(&EditorFormBase::receiveAllParametersByBulkDump)},
        {"&Edit", nullptr, nullptr, nullptr},
        {"&Edit", "Output C Source", "Ctrl+Shift+Alt+O", qOverload<>(&EditorFormBase::outputCSource)},
        {"&Edit", "Output ParameterList CSV File", "Ctrl+Shift+Alt+L", &EditorFormBase::outputCsv},
        {"&Edit", "Set Editing Ps File Down", "Ctrl+Shift+Down", &EditorFormBase::setEditingPsFileDown},
        {"&Edit", "Set Editing Ps File Up", "Ctrl+Shift+Up", &EditorFormBase::setEditingPsFileUp},
        {"&View", "Change Parts View Mode", "Ctrl+Shift+V", &EditorFormBase::changePartsViewMode},
        {"&Etc", "Get All Parameter Bit Placement", nullptr, qOverload<>(&EditorFormBase::getAllParameterBitPlacement)},
        {"&Etc", "Get All User Data && Save To C Source", nullptr, &EditorFormBase::getAllUserDataAndSaveToCSource},
    };

    m_menuBar = new QMenuBar(this);
    QMenu *menu = nullptr;
    for (const MenuRow &row : kMenus) {
        const QString title = QString::fromLatin1(row.menu);
        // Compares with the menu opened last, not with all of them: a File row placed after an
        // Edit row would open a second File menu.
        if (!menu || menu->title() != title)
            menu = m_menuBar->addMenu(title);
        if (!row.text) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromLatin1(row.text));
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // The slots take no argument, so the checked flag that triggered carries is dropped.
        connect(action, &QAction::triggered, this, row.slot);
        // Actions are recognised by their slot rather than their text, so a label can be changed
        // freely. The create and import actions are disabled for a read-only list, the undo and
        // redo actions when the history has nothing to offer.
        if (row.slot == &EditorFormBase::createPsFile)
            m_createAction = action;
        else if (row.slot == qOverload<>(&EditorFormBase::importPsFile))
            m_importAction = action;
        else if (row.slot == &EditorFormBase::undoCurrentData)
            m_undoAction = action;
        else if (row.slot == &EditorFormBase::redoCurrentData)
            m_redoAction = action;
    }
    // Needs the layout that setupUi() made, which is why the menu is built after it.
    layout()->setMenuBar(m_menuBar);
    updateUndoActions();
}

// ---------------------------------------------------------------- accessors

QVariant EditorFormBase::setting(const QString &key)
{
    // Without settings the result is an invalid QVariant, which callers read as an empty string, a
    // count of 0 or an invalid rectangle.
    return Settings::s_current ? Settings::s_current->value(key) : QVariant();
}

QVariant EditorFormBase::setting(int kind) const
{
    return setting(Settings::generatePsDataKey(m_category, kind));
}

// The pointers are borrowed: m_linkedPsData owns the sets and drops them at the next selection
// change.
QList<PsDataContainer *> EditorFormBase::linkedPsData() const
{
    QList<PsDataContainer *> sets;
    for (const auto &set : m_linkedPsData)
        sets.append(set.data());
    return sets;
}

PsListTreeWidget *EditorFormBase::psTreeWidget() const
{
    return ui->psTreeWidget;
}

QComboBox *EditorFormBase::memTypeComboBox() const
{
    return ui->memTypeComboBox;
}

QLineEdit *EditorFormBase::searchLineEdit() const
{
    return ui->searchLineEdit;
}

// The index in the tree is also the index into m_psList.m_names, which writePsList() and
// settleEditsLeftByRow() rely on. It is -1 when no row is current.
int EditorFormBase::currentRowIndex() const
{
    QTreeWidgetItem *row = ui->psTreeWidget->currentItem();
    return row ? ui->psTreeWidget->indexOfTopLevelItem(row) : -1;
}

QString EditorFormBase::getCurrentPsName() const
{
    QTreeWidgetItem *row = ui->psTreeWidget->currentItem();
    // Column 1 holds the set's name. Without a current row the name is empty, which
    // isValidPsName() refuses.
    return row ? row->text(1) : QString();
}

QStringList EditorFormBase::getBaseNameList() const
{
    return m_psList.m_names;
}

QString EditorFormBase::getPsFileDir() const
{
    return setting(Settings::PsDataType::Directory).toString();
}

QString EditorFormBase::getListPath(int index) const
{
    // An index of -1, as an empty chooser gives, falls back to the preset list.
    const int kind = index == 1 || index == 2 ? kListKinds[index] : kListKinds[0];
    return setting(kind).toString();
}

QString EditorFormBase::getListPath() const
{
    return getListPath(ui->memTypeComboBox->currentIndex());
}

// A name becomes part of a path in the data folder, so separators and ".." are refused wherever
// they stand: "a/b" and also "a..b".
bool EditorFormBase::isValidPsName(const QString &baseName)
{
    return !baseName.isEmpty() && !baseName.contains(QLatin1Char('/')) && !baseName.contains(QLatin1Char('\\'))
        && !baseName.contains(QStringLiteral(".."));
}

// Returns the text to show the user, or an empty string when the name can be used both as a file
// name and as a line of the list. The file name is tested first.
QString EditorFormBase::psNameFault(const QString &baseName)
{
    if (!isValidPsName(baseName))
        return baseName + QStringLiteral(" is no file name.");
    if (!PsDataList::holdsAsName(baseName))
        return QStringLiteral("\"%1\" cannot stand in the name list.").arg(baseName);
    return QString();
}

// A name counts as taken while it only has buffered edits, even if no file of it exists; otherwise
// a new set could collide with them.
bool EditorFormBase::psNameExists(const QString &baseName) const
{
    return m_unsavedBuffer.contains(baseName) || QFileInfo::exists(getPsFileFullPath(baseName));
}

QString EditorFormBase::getPsFileFullPath(QString baseName) const
{
    // The empty path for a bad name is what callers test for; they report it as a file that cannot
    // be read or written.
    if (!isValidPsName(baseName))
        return QString();
    // A relative directory setting is resolved against the current working directory, while an
    // absolute one is used as it is.
    const QDir folder(QDir::current().absoluteFilePath(getPsFileDir()));
    return folder.absoluteFilePath(PsDataContainer::baseNameToFileName(m_category, baseName));
}

EditorFormBase::MemType EditorFormBase::memTypeComboBoxTextToMemType(QString text)
{
    const QString wanted = text.toLower();
    // Walks the enum by number, so the values from Preset to Work have to stay contiguous. Case is
    // ignored in the comparison, and a text that matches none of them gives MemTypeNone.
    for (int type = PS::Preset; type <= PS::Work; ++type) {
        if (PsUtility::memTypeToString(MemType(type)).toLower() == wanted)
            return MemType(type);
    }
    return PS::MemTypeNone;
}

EditorFormBase::MemType EditorFormBase::chosenMemType() const
{
    return memTypeComboBoxTextToMemType(ui->memTypeComboBox->currentText());
}

void EditorFormBase::warn(const QString &title, const QString &text)
{
    ModalDialogs::showBox(this, QMessageBox::Warning, title, text);
}

bool EditorFormBase::ask(const QString &title, const QString &text)
{
    QMessageBox question(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, this);
    // No is the default, so a stray Enter does not replace anything. Any answer other than Yes
    // counts as no.
    question.setDefaultButton(QMessageBox::No);
    return ModalDialogs::execBox(question) == QMessageBox::Yes;
}

void EditorFormBase::warnUnreadableLines(const QString &path, int count)
{
    warn(QStringLiteral("Warning"), QStringLiteral("Unreadable lines in %1: %2. They are left out of the set.")
                                        .arg(QDir::toNativeSeparators(path))
                                        .arg(count));
}

// ---------------------------------------------------------------- lists

void EditorFormBase::reloadListItems()
{
    // The rows come first because the page holds a pointer to the same list and should refresh
    // from the new names.
    reloadPsList();
    if (m_page)
        m_page->reloadListItems();
}

// Takes the row count from the settings for the chosen memory type. A missing count reads as 0,
// which leaves the tree empty and the page disabled.
void EditorFormBase::reloadPsList()
{
    const int index = ui->memTypeComboBox->currentIndex();
    const int kind = index == 1 || index == 2 ? kCountKinds[index] : kCountKinds[0];
    reloadPsList(-1, setting(kind).toUInt());
}

// Rebuilds the tree from a list file. mtIdx picks the memory type, with -1 for the chosen one, and
// psCount is the number of rows wanted. It ends by making the first row current, so a caller that
// wants to stay on a row must select it again, as registerPsList() does.
void EditorFormBase::reloadPsList(int mtIdx, unsigned int psCount)
{
    // Cleared first: until a row is loaded again, changes of m_psData are not buffered under a
    // row's name and undo is off.
    m_currentLoaded = false;
    updateUndoActions();
    m_psList = PsDataList();
    {
        // Clearing a tree with a selection would otherwise start a load for a row that is gone.
        const QSignalBlocker quiet(ui->psTreeWidget);
        ui->psTreeWidget->clear();
    }
    const QString listPath = mtIdx == -1 ? getListPath() : getListPath(mtIdx);
    try {
        m_psList.load(listPath);
    } catch (...) {
        // A list that cannot be read is treated as empty, so the rows below are filled up with
        // placeholders alone.
        m_psList = PsDataList();
    }

    const int read = int(m_psList.m_names.size());
    // For example 130 names against a count of 128 warns about 2. The surplus names are kept and
    // shown unless the count is 0.
    if (psCount < unsigned(read)) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 PsList is more %2 datas than the number from iniFile.")
                                            .arg(PsUtility::categoryInfo(m_category).name)
                                            .arg(read - int(psCount)));
    }
    ui->psListLockedLabel->setVisible(m_psList.m_readOnly);
    m_createAction->setEnabled(!m_psList.m_readOnly);
    m_importAction->setEnabled(!m_psList.m_readOnly);

    if (psCount == 0) {
        // The list was emptied above and stays so.
        ui->widget->setEnabled(false);
        return;
    }
    if (unsigned(read) < psCount)
        m_psList.appendNa(int(psCount));
    // Buffered names outlive a list change, so rows naming them get their unsaved mark again.
    QHash<QString, PsFileState> states;
    for (auto it = m_unsavedBuffer.constBegin(); it != m_unsavedBuffer.constEnd(); ++it)
        states.insert(it.key(), PsFileState::Unsaved);
    {
        const QSignalBlocker quiet(ui->psTreeWidget);
        ui->psTreeWidget->reload(m_psList.m_names, states);
    }
    ui->widget->setEnabled(true);
    // Signals are on again here, so this selection loads the first row.
    if (ui->psTreeWidget->topLevelItemCount() > 0)
        ui->psTreeWidget->setCurrentItem(ui->psTreeWidget->topLevelItem(0));
    // Writes the padded list when its file does not exist yet. A file that exists but could not be
    // read is left as it is on disk.
    if (!listPath.isEmpty() && !QFileInfo::exists(listPath) && !m_psList.m_readOnly) {
        try {
            m_psList.save(listPath);
        } catch (...) {
            warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written.").arg(listPath));
        }
    }
}

// ---------------------------------------------------------------- loading

bool EditorFormBase::loadPsFile()
{
    // On failure the page is disabled and the flag stays false, so m_psData, which may still hold
    // another row's values, is not buffered or saved under this row's name.
    m_currentLoaded = loadPsFile(getCurrentPsName(), m_psData);
    ui->widget->setEnabled(m_currentLoaded);
    updateUndoActions();
    return m_currentLoaded;
}

// Reads a row from the newest source there is: the held text, then the temporary file, then the
// set file. Returns false with a warning when the source cannot be read, and without one for a
// placeholder row.
bool EditorFormBase::loadPsFile(QString baseName, PsDataContainer *set)
{
    if (baseName == kNa || !set)
        return false;
    // Edits made since the last flush are still in their sets; without this the row would be read
    // from an older temporary file.
    flushUnsavedBuffer();
    // Edits the temporary disk could not take yet are read from their text.
    if (const auto held = m_heldTexts.constFind(baseName); held != m_heldTexts.constEnd()) {
        set->loadText(*held, baseName, chosenMemType(), currentRowIndex());
        return true;
    }
    const auto buffered = m_unsavedBuffer.constFind(baseName);
    const QString path = buffered != m_unsavedBuffer.constEnd() && *buffered ? (*buffered)->fileName()
                                                                              : getPsFileFullPath(baseName);
    try {
        // An empty path joins the failed reads in the handler below, so both get the same warning.
        if (path.isEmpty())
            throw QFile::ReadError;
        set->load(path, baseName, chosenMemType(), currentRowIndex());
    } catch (...) {
        warn(QStringLiteral("Warning"),
             QStringLiteral("%1 cannot be read.").arg(path.isEmpty() ? baseName : QDir::toNativeSeparators(path)));
        return false;
    }
    if (set->unreadableLines() > 0)
        warnUnreadableLines(path, set->unreadableLines());
    return true;
}

// Rebuilds the loaded sets after each selection change: the current row goes into m_psData, and
// every other selected name gets a set of its own that m_psData passes edits on to.
void EditorFormBase::loadSelectedPsFiles()
{
    // A drag held across the switch ends on the row it was made on.
    if (m_page)
        m_page->endHeldDrag();
    // Must come before the links are cleared: the flush takes its text from the sets, and clearing
    // frees the further rows' ones.
    flushUnsavedBuffer();
    m_linkedPsData.clear();
    loadPsFile();
    const QString current = getCurrentPsName();
    const QList<QTreeWidgetItem *> selected = ui->psTreeWidget->selectedItems();
    // Rows that name one file share its one set: each takes an edit once,
    // and the file holds what all of them show.
    QSet<QString> loaded{current};
    for (QTreeWidgetItem *row : selected) {
        const QString name = row->text(1);
        if (loaded.contains(name))
            continue;
        loaded.insert(name);
        QSharedPointer<PsDataContainer> set(new PsDataContainer(m_category));
        // A locked set drops writes, so without this the linked edits would not arrive.
        set->unlock();
        if (!loadPsFile(name, set.data()))
            continue;
        m_linkedPsData.append(set);
        // Connected after the load, so that signals sent while reading are not taken for an edit
        // of the row.
        connect(set.data(), qOverload<const QString &>(&PsDataContainer::changed), this,
                qOverload<QString>(&EditorFormBase::setPsDataToUnsavedBuffer));
        m_psData->addLinkedContainer(set.data());
    }
}

// Looks among the selected rows' sets first, then among those kept aside, and loads the row as a
// last resort. It returns null for the shown row and for one that cannot be read. The pointer is
// short-lived: a flush clears m_rowsAside, and loading another row flushes, so finish with one
// row's set before asking for the next.
PsDataContainer *EditorFormBase::furtherRowSet(const QString &baseName)
{
    for (const QSharedPointer<PsDataContainer> &set : qAsConst(m_linkedPsData)) {
        if (set->name() == baseName)
            return set.data();
    }
    if (const auto kept = m_rowsAside.constFind(baseName); kept != m_rowsAside.constEnd())
        return kept->data();
    // The shown row's own values are the shown set's.
    if (baseName == getCurrentPsName())
        return nullptr;
    QSharedPointer<PsDataContainer> set(new PsDataContainer(m_category));
    set->unlock();
    if (!loadPsFile(baseName, set.data()))
        return nullptr;
    // An edit made through the returned set reaches the unsaved buffer by this connection, just
    // like an edit of a selected row.
    connect(set.data(), qOverload<const QString &>(&PsDataContainer::changed), this,
            qOverload<QString>(&EditorFormBase::setPsDataToUnsavedBuffer));
    m_rowsAside.insert(baseName, set);
    return set.data();
}

void EditorFormBase::setPsDataToWidget()
{
    // What the page writes while it shows the set (a mark, a value a control
    // settles on) is its own doing for the set it shows: the selected rows'
    // sets change with the user's edits only.
    const PsDataContainer::LinksHeld shownSetOnly;
    if (m_page)
        m_page->setPsData(m_psData);
    // Another row's name: another history.
    updateUndoActions();
}

// ---------------------------------------------------------------- unsaved buffer

void EditorFormBase::setPsDataToUnsavedBuffer()
{
    // Covers the time between a list reload and a successful load, when the set does not belong to
    // the current row.
    if (m_currentLoaded)
        setPsDataToUnsavedBuffer(getCurrentPsName(), m_psData);
}

void EditorFormBase::setPsDataToUnsavedBuffer(QString baseName)
{
    // The signal carries a name but not its set; sender() tells which of the further rows' sets
    // changed. A direct call has no such sender and means the shown set.
    auto *set = qobject_cast<PsDataContainer *>(sender());
    setPsDataToUnsavedBuffer(baseName, set ? set : m_psData);
}

// Marks a name as unsaved and notes which set holds its values. The text is not taken here but in
// the flush, so a burst of changes costs one write.
void EditorFormBase::setPsDataToUnsavedBuffer(QString baseName, PsDataContainer *set)
{
    if (!isValidPsName(baseName) || baseName == kNa || !set)
        return;
    if (!m_unsavedBuffer.contains(baseName)) {
        // The flush makes the entry's temporary file.
        m_unsavedBuffer.insert(baseName, {});
        ui->psTreeWidget->changeState(baseName, PsFileState::Unsaved);
    }
    // A later set for the same name replaces the earlier one, so the flush writes the values of
    // the last change.
    m_pendingBuffer.insert(baseName, set);
    // One call is queued however many changes arrive before the event loop runs: an edit that
    // changes 32 parameters leads to one flush.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &EditorFormBase::flushUnsavedBuffer, Qt::QueuedConnection);
    }
}

// Moves edits in two steps, from the pending sets to held texts and from there to temporary files.
// It is also called directly before anything that reads a buffered row or replaces a set; the
// queued call that follows then finds little or nothing to do.
void EditorFormBase::flushUnsavedBuffer()
{
    m_flushQueued = false;
    // A set's text is taken now, while the set holds its row: by the next
    // try the window's one current set may hold another row, and a further
    // row's set may be gone with the selection.
    const auto pending = std::exchange(m_pendingBuffer, {});
    QStringList lost;
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        const auto entry = m_unsavedBuffer.constFind(it.key());
        // The name was saved or reset after the change, so its edits are not wanted any more.
        if (entry == m_unsavedBuffer.constEnd())
            continue;
        // A live set gives its current text. If the set is gone, an earlier temporary file or held
        // text still stands for the row; the edits count as lost when there is neither.
        if (it.value())
            m_heldTexts.insert(it.key(), it.value()->toText());
        else if (!*entry && !m_heldTexts.contains(it.key()))
            lost.append(it.key());
    }
    // A new temporary file of this window takes a text and becomes the
    // entry's only when it holds all of it, so a full disk leaves the edits
    // buffered before whole (no need for the safe replace, and its sync to
    // disk, of the set files). The text stays held: the next flush tries
    // again.
    QStringList failed;
    for (auto it = m_heldTexts.begin(); it != m_heldTexts.end();) {
        const auto entry = m_unsavedBuffer.find(it.key());
        if (entry == m_unsavedBuffer.end()) {
            it = m_heldTexts.erase(it);
            continue;
        }
        // A fresh file for each attempt keeps the previous one intact. Once the entry is replaced
        // below, the old file is deleted with its last reference.
        QSharedPointer<QTemporaryFile> file(new QTemporaryFile);
        // All three must succeed: a short write or a failed flush can be the sign of a full disk.
        // The closed file stays on disk and is opened again by its name.
        if (file->open() && file->write(*it) == it->size() && file->flush()) {
            file->close();
            *entry = file;
            it = m_heldTexts.erase(it);
            continue;
        }
        failed.append(it.key());
        ++it;
    }
    // Their values are buffered or held now: the row is read afresh when
    // next needed.
    m_rowsAside.clear();
    for (const QString &name : std::as_const(lost)) {
        removeFromUnsavedBuffer(name);
        warn(QStringLiteral("Warning"),
             QStringLiteral("The edits of %1 are lost; its file keeps its earlier values.").arg(name));
    }
    // One box for the attempt, however many rows it held back: every edit
    // of a held row tries again, and a box per row would bury the window.
    failed.sort();
    if (!failed.isEmpty())
        warn(QStringLiteral("Warning"),
             QStringLiteral("The edits of %1 cannot be buffered.").arg(failed.join(QLatin1String(", "))));
}

// Takes the name out of all three stores. A held text left behind would win over the set file at
// the next load, and a pending set would be written again after a new edit.
void EditorFormBase::removeFromUnsavedBuffer(QString baseName)
{
    m_pendingBuffer.remove(baseName);
    m_heldTexts.remove(baseName);
    m_unsavedBuffer.remove(baseName);
    ui->psTreeWidget->changeState(baseName, PsFileState::Saved);
}

QStringList EditorFormBase::unsavedFileList() const
{
    return m_unsavedBuffer.keys();
}

// Writes a name's buffered text to its set file without loading the row, so it also works for rows
// that are not shown. Returns false for a name without buffered edits, when the user declines, and
// when writing fails; in the last two cases the edits stay buffered.
bool EditorFormBase::saveUnsavedFile(QString baseName)
{
    flushUnsavedBuffer();
    const auto entry = m_unsavedBuffer.constFind(baseName);
    if (entry == m_unsavedBuffer.constEnd())
        return false;
    const QString target = getPsFileFullPath(baseName);
    if (!target.isEmpty() && !mayReplaceSetFile(target))
        return false;
    // Edits the temporary disk could not take are saved from their text.
    QByteArray text;
    bool saved = !target.isEmpty();
    if (const auto held = m_heldTexts.constFind(baseName); held != m_heldTexts.constEnd()) {
        text = *held;
    } else {
        // An empty file name cannot be opened, so an entry without a temporary file ends in the
        // warning below.
        QFile buffered(*entry ? (*entry)->fileName() : QString());
        saved = saved && buffered.open(QIODevice::ReadOnly);
        if (saved)
            text = buffered.readAll();
    }
    if (saved) {
        // The data folder may not exist before the first save.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile file(target);
        // Checked to the end: a full disk must not cut the set file while
        // the entry leaves the buffer.
        saved = file.open(QIODevice::WriteOnly) && dman::etc::writeAndCommit(file, text);
    }
    if (!saved) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be saved.").arg(baseName));
        return false;
    }
    removeFromUnsavedBuffer(baseName);
    return true;
}

// Goes back to the values in the set file. The buffer entry has to go first, since loadPsFile()
// prefers buffered edits to the file.
void EditorFormBase::resetCurrentData()
{
    const QString name = getCurrentPsName();
    if (!isValidPsName(name))
        return;
    removeFromUnsavedBuffer(name);
    loadPsFile();
    setReplaced(name);
    // Values the page's controls settle on during the reload must not spread to the other selected
    // rows.
    const PsDataContainer::LinksHeld shownSetOnly;
    if (m_page)
        m_page->reload();
}

void EditorFormBase::setReplaced(const QString &baseName)
{
    if (m_page)
        m_page->setRowReplaced(baseName);
}

// Called after a row has changed from the name left to another. The page is told when no other row
// of any list carries the old name; index is the changed row itself, which is left out of the
// search.
void EditorFormBase::setLeftByRow(const QString &left, int index)
{
    if (!left.isEmpty() && !rowOfAnyListNames(left, index))
        setReplaced(left);
}

void EditorFormBase::unlockPsData()
{
    m_psData->unlock();
}

// ---------------------------------------------------------------- names and files

QString EditorFormBase::getOpenFilePath(QString caption)
{
    const QString filter = QStringLiteral("ps files (*.%1);;all files (*.*)")
                               .arg(PsUtility::categoryInfo(m_category).name.toLower());
    return ModalDialogs::getOpenFileName(this, caption, QDir::current().absoluteFilePath(getPsFileDir()), filter);
}

// Asks again until the name can be used and is new. Cancelling or leaving the field empty returns
// an empty string, which callers take as giving up.
QString EditorFormBase::getNewPsName(QString caption)
{
    for (;;) {
        bool ok = false;
        const QString name = ModalDialogs::getText(this, caption, QStringLiteral("File Name"), &ok);
        if (!ok || name.isEmpty())
            return QString();
        const QString fault = psNameFault(name);
        if (!fault.isEmpty()) {
            warn(QStringLiteral("warning"), fault);
            continue;
        }
        if (psNameExists(name)) {
            warn(QStringLiteral("warning"), name + QStringLiteral(" is already exists."));
            continue;
        }
        return name;
    }
}

// Writes the shown set under baseName and then drops that name's buffered edits, which the file
// now contains. Returns false if that name was not written, even when the Save As offered after a
// failure succeeds, so createPsFile() can undo its steps.
bool EditorFormBase::savePsFile(QString baseName)
{
    // Another name's buffered edits are not the current set's to drop.
    if (baseName != getCurrentPsName() && m_unsavedBuffer.contains(baseName)) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 has unsaved edits and is not overwritten.").arg(baseName));
        return false;
    }
    const QString path = getPsFileFullPath(baseName);
    if (!path.isEmpty() && !mayReplaceSetFile(path))
        return false;
    try {
        // Sends an unusable name through the same warning and Save As as a failed write.
        if (path.isEmpty())
            throw QFile::WriteError;
        m_psData->save(path);
    } catch (...) {
        // Said before the name dialog, which alone would not tell why it
        // is there.
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written; nothing was saved.")
                                            .arg(path.isEmpty() ? baseName : QDir::toNativeSeparators(path)));
        saveToOtherPsFile();
        return false;
    }
    removeFromUnsavedBuffer(baseName);
    return true;
}

// Asks before a save would lose something the editor could not read. The line count is negative
// for a file that cannot be read at all and 0 when every line was understood, in which case
// nothing is asked.
bool EditorFormBase::mayReplaceSetFile(const QString &path)
{
    // Nothing there to lose, or a folder, which no save replaces (the save
    // fails and says so). A link that leads nowhere is there: it cannot be
    // read.
    const QFileInfo target(path);
    if ((!target.exists() && !target.isSymLink()) || target.isDir())
        return true;
    const int unreadable = PsDataContainer::countUnreadableLines(path);
    if (unreadable == 0)
        return true;
    const QString shown = QDir::toNativeSeparators(path);
    return ask(QStringLiteral("Save"),
               unreadable < 0
                   ? QStringLiteral("%1 cannot be read, so what it holds is not known: saving replaces it. "
                                    "Save anyway?")
                         .arg(shown)
                   : QStringLiteral("Saving writes %1 without its unreadable lines, which are then lost. Save anyway?")
                         .arg(shown));
}

void EditorFormBase::saveOverwritePsFile()
{
    const QString name = getCurrentPsName();
    if (m_currentLoaded && isValidPsName(name) && name != kNa)
        savePsFile(name);
}

void EditorFormBase::saveToOtherPsFile()
{
    const QString name = getNewPsName(QStringLiteral("Save As ..."));
    if (!name.isEmpty())
        savePsFile(name);
}

// Gives one row of the chosen list another name and saves the list file. If the save fails the old
// name is put back, so the list in memory and the one on disk still agree.
bool EditorFormBase::writePsList(int index, const QString &baseName)
{
    if (index < 0 || index >= m_psList.m_names.size() || !psNameFault(baseName).isEmpty())
        return false;
    const QString previous = std::exchange(m_psList.m_names[index], baseName);
    const QString listPath = getListPath();
    try {
        m_psList.save(listPath);
    } catch (...) {
        m_psList.m_names[index] = previous;
        warn(QStringLiteral("Warning"),
             QStringLiteral("%1 cannot be written; the list and its rows are kept as they were.").arg(listPath));
        return false;
    }
    return true;
}

// Decides whether a name's edits would still be reachable once exceptRow names something else. It
// checks the current list in memory and then the other memory types' list files.
bool EditorFormBase::rowOfAnyListNames(const QString &baseName, int exceptRow) const
{
    for (int row = 0; row < m_psList.m_names.size(); ++row) {
        if (row != exceptRow && m_psList.m_names.at(row) == baseName)
            return true;
    }
    // The other memory types' lists show their rows when chosen, and a row
    // of the name there reads the name's buffered edits. A list file that
    // the chosen type shares is the list above, whose row is about to
    // change, also when a setting reaches it through a link.
    const QString chosenList = getListPath();
    for (int type = 0; type < int(std::size(kListKinds)); ++type) {
        const QString listPath = getListPath(type);
        // A type with a count of 0 shows no rows, so its list cannot keep a name reachable.
        if (type == ui->memTypeComboBox->currentIndex() || setting(kCountKinds[type]).toUInt() == 0
            || listPath.isEmpty() || sameFile(listPath, chosenList))
            continue;
        PsDataList other;
        try {
            other.load(listPath);
        } catch (...) {
            // A list that cannot be read counts as not naming the set, so the user is rather asked
            // once too often.
            continue;
        }
        if (other.m_names.contains(baseName))
            return true;
    }
    return false;
}

bool EditorFormBase::sameFile(const QString &one, const QString &other)
{
    const auto real = [](const QString &path) {
        const QFileInfo info(path);
        // Empty for a path that does not exist; otherwise links and relative parts are resolved,
        // so two routes to one file compare equal.
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        // A file not there yet: the real path of its folder, and its name.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
    };
    return real(one) == real(other);
}

// Asks what to do with unsaved edits that would lose their last row when row index takes newName.
// True means go on; false means the user cancelled or the save failed, and the row must stay as it
// is.
bool EditorFormBase::settleEditsLeftByRow(int index, const QString &newName, QString *dropped)
{
    dropped->clear();
    if (index < 0 || index >= m_psList.m_names.size())
        return true;
    const QString left = m_psList.m_names.at(index);
    if (left == newName || !m_unsavedBuffer.contains(left) || rowOfAnyListNames(left, index))
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Unsaved Edits"),
                         QStringLiteral("%1 has unsaved edits that no row shows once this row names %2. "
                                        "Save them first?")
                             .arg(left, newName),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (ModalDialogs::execBox(question)) {
    case QMessageBox::Save:
        return saveUnsavedFile(left);
    // Discarding is only reported through dropped. The caller removes the edits once the list has
    // taken the new name, so a failed list write does not cost them.
    case QMessageBox::Discard:
        *dropped = left;
        return true;
    default:
        return false;
    }
}

bool EditorFormBase::registerPsList(QString baseName)
{
    // Taken before the reload, which makes the first row current.
    const int index = currentRowIndex();
    if (!writePsList(index, baseName))
        return false;
    reloadPsList();
    selectPsFile(index);
    return true;
}

// Makes an empty set file and puts its name on the current row. The order allows going back: edits
// are settled, the file is written, then the list; a failure on the way restores the shown set,
// and the new file is removed if the list did not take it.
void EditorFormBase::createPsFile()
{
    if (currentRowIndex() < 0)
        return;
    const QString name = getNewPsName(QStringLiteral("Input New Ps Name"));
    QString dropped;
    if (name.isEmpty() || !settleEditsLeftByRow(currentRowIndex(), name, &dropped))
        return;
    // Pending edits must be taken as text before the set is emptied, or the old row would be
    // buffered as empty.
    flushUnsavedBuffer();
    // The row keeps its set when the new file is not written.
    const QMap<QString, QString> kept = m_psData->dumpedData();
    m_psData->clear(false);
    if (!savePsFile(name)) {
        m_psData->setDumpedData(kept);
        return;
    }
    // Read before registerPsList() overwrites the row's name.
    const QString left = m_psList.m_names.value(currentRowIndex());
    if (registerPsList(name)) {
        if (!dropped.isEmpty())
            removeFromUnsavedBuffer(dropped);
        setReplaced(name);
        setLeftByRow(left, currentRowIndex());
        return;
    }
    // A file that no row names would only keep its name from a later Save
    // As; the name was new, so nothing of the user's goes with it.
    QFile::remove(getPsFileFullPath(name));
    m_psData->setDumpedData(kept);
}

void EditorFormBase::importPsFile()
{
    if (currentRowIndex() < 0)
        return;
    importPsFile(getOpenFilePath(QStringLiteral("Select Import File")));
}

// Puts an outside file's values on the current row under the file's own name. Everything that can
// be refused is checked before the first change, and the result is an unsaved row, not a written
// set file.
void EditorFormBase::importPsFile(QString filePath)
{
    const int index = currentRowIndex();
    // Everything before the last dot is the name, so "a.b.ext" gives "a.b".
    const QString baseName = QFileInfo(filePath).completeBaseName();
    // A read-only list cannot take the name (its action is disabled).
    if (index < 0 || filePath.isEmpty() || m_psList.m_readOnly)
        return;
    const QString fault = psNameFault(baseName);
    if (!fault.isEmpty()) {
        warn(QStringLiteral("warning"), fault);
        return;
    }
    // Read into a set of its own, so the shown set is untouched if the file is refused.
    PsDataContainer imported(m_category);
    if (!loadOutsidePsFile(filePath, baseName, imported))
        return;
    // From here on every row of the name shows the imported values, and a
    // save writes them over its file: unsaved edits or a saved set of that
    // name are replaced only when the user says so.
    const QString stored = getPsFileFullPath(baseName);
    QString question;
    if (m_unsavedBuffer.contains(baseName)) {
        question = QStringLiteral("%1 has unsaved edits. Replace them with the imported file?").arg(baseName);
    } else if (QFileInfo::exists(stored) && !sameFile(filePath, stored)) {
        question = QStringLiteral("%1 is a saved set. Replace its values with the imported file?").arg(baseName);
    }
    // No question is asked for a new name or when the file picked is the stored set file itself.
    if (!question.isEmpty() && !ask(QStringLiteral("Import"), question))
        return;
    QString dropped;
    if (!settleEditsLeftByRow(index, baseName, &dropped))
        return;
    flushUnsavedBuffer();
    // The list first: a list that cannot take the name leaves the buffer,
    // the rows and the current set as they were.
    const QString left = m_psList.m_names.value(index);
    if (!writePsList(index, baseName))
        return;
    setReplaced(baseName);
    setLeftByRow(left, index);
    if (!dropped.isEmpty())
        removeFromUnsavedBuffer(dropped);
    // The file is not copied into the data folder: the row reads the
    // imported values from the buffer until they are saved there.
    setPsDataToUnsavedBuffer(baseName, &imported);
    // Has to run now: imported is a local set, and by the time of the queued flush it would be
    // gone and its values counted as lost.
    flushUnsavedBuffer();
    reloadPsList();
    selectPsFile(index);
}

void EditorFormBase::copyFromPsFile()
{
    copyFromPsFile(getOpenFilePath(QStringLiteral("Select Copy-Source File")));
}

// Replaces the current row's values with those of an outside file while the row keeps its name and
// its place in the list. The result is unsaved.
void EditorFormBase::copyFromPsFile(QString filePath)
{
    const QString name = getCurrentPsName();
    if (filePath.isEmpty() || !isValidPsName(name) || name == kNa)
        return;
    PsDataContainer copied(m_category);
    if (!loadOutsidePsFile(filePath, name, copied))
        return;
    flushUnsavedBuffer();
    m_psData->load(copied, name, chosenMemType(), currentRowIndex());
    setReplaced(name);
    // The row now holds the copied values, also a row that failed to load.
    m_currentLoaded = true;
    updateUndoActions();
    ui->widget->setEnabled(true);
    // Called directly because a row that had failed to load was not marked as loaded while the set
    // took the values, and its changed signal was ignored then.
    setPsDataToUnsavedBuffer(name, m_psData);
}

// Reads a file chosen by the user into a set the caller supplies, so nothing shown changes if it
// returns false. A set with some unreadable lines is accepted with a warning.
bool EditorFormBase::loadOutsidePsFile(const QString &filePath, const QString &name, PsDataContainer &set)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    bool read = !QFileInfo(filePath).isDir();
    if (read) {
        try {
            set.load(filePath, name, chosenMemType(), currentRowIndex());
        } catch (...) {
            warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be read; nothing was changed.").arg(shown));
            return false;
        }
    }
    const int unreadable = read ? set.unreadableLines() : 0;
    // An empty file is the empty set that Create writes; a file of lines
    // of which none names a parameter of the set is something else, also
    // when its lines are pairs.
    if (!read || ((set.dataCount() > 0 || unreadable > 0) && !set.holdsParameterKey())) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 holds no set; nothing was changed.").arg(shown));
        return false;
    }
    if (unreadable > 0)
        warnUnreadableLines(filePath, unreadable);
    return true;
}

// ---------------------------------------------------------------- navigation and page

void EditorFormBase::selectPsFile(int index)
{
    // A row hidden by the search could be selected but not seen, so the filter is lifted first. An
    // index outside the list selects nothing.
    ui->searchLineEdit->clear();
    if (QTreeWidgetItem *row = ui->psTreeWidget->topLevelItem(index))
        ui->psTreeWidget->setCurrentItem(row);
}

void EditorFormBase::selectPsFile(QString baseName)
{
    // If several rows carry the name the first is selected, and an unknown name leaves the
    // selection alone.
    const int index = int(m_psList.m_names.indexOf(baseName));
    if (index >= 0)
        selectPsFile(index);
}

// Selecting each row in turn loads it, so every file that cannot be read shows its warning. The
// last row stays current.
void EditorFormBase::testAllPsFileLoading()
{
    for (int i = 0; i < ui->psTreeWidget->topLevelItemCount(); ++i)
        selectPsFile(i);
}

void EditorFormBase::moveCurrentRow(int step)
{
    const int index = currentRowIndex();
    if (index < 0)
        return;
    // The first row has none above it and the last none below: nothing moves.
    if (QTreeWidgetItem *row = ui->psTreeWidget->topLevelItem(index + step))
        ui->psTreeWidget->setCurrentItem(row);
}

void EditorFormBase::setEditingPsFileUp()
{
    moveCurrentRow(-1);
}

void EditorFormBase::setEditingPsFileDown()
{
    moveCurrentRow(1);
}

void EditorFormBase::undoCurrentData()
{
    // A row that is not loaded has no values the history could be applied to.
    if (m_page && m_currentLoaded)
        m_page->undoCurrentData();
    updateUndoActions();
}

void EditorFormBase::redoCurrentData()
{
    if (m_page && m_currentLoaded)
        m_page->redoCurrentData();
    updateUndoActions();
}

// Run after whatever can change the history or the loaded row. Before setWidget() there is no
// page, and both actions are off.
void EditorFormBase::updateUndoActions()
{
    const bool shown = m_page && m_currentLoaded;
    if (m_undoAction)
        m_undoAction->setEnabled(shown && m_page->undoEnabled());
    if (m_redoAction)
        m_redoAction->setEnabled(shown && m_page->redoEnabled());
}

void EditorFormBase::changePartsViewMode()
{
    m_partsViewMode = !m_partsViewMode;
    if (m_page)
        m_page->setPartsViewMode(m_partsViewMode);
}

void EditorFormBase::closeEvent(QCloseEvent *event)
{
    // The base handler goes first because it settles whether the event is accepted.
    QWidget::closeEvent(event);
    // A maximised window's geometry is not stored, so the next opening uses the last normal size
    // and place. The settings are written out below in either case.
    if (event->isAccepted() && !isMaximized() && Settings::s_current)
        Settings::s_current->m_values.insert(Settings::generatePsDataKey(m_category, Settings::PsDataType::WindowGeometry),
                                             geometry());
    if (Settings::s_current)
        Settings::s_current->save();
}

} // namespace gui
} // namespace ted
} // namespace kov
