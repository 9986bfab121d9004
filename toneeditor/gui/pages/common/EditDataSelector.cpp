/*
 * Runs the dialog in which a data area is picked by memory type, timbre and row, and supplies
 * label and name texts for data-select buttons. A click on a memory or timbre button goes to
 * reloadList(), which takes preset names from a cache but fills user rows with a loading text.
 * User names then arrive in a chain: goToNextPsDataGetting() asks for one, onPsDataGot() writes
 * its row and asks for the next. m_requested keeps an area from being asked twice, and m_stopped
 * ends the chain when the dialog closes. OK records the choice in m_lastState.
 */
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/IndividualParameterCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"

#include "ui_EditDataSelector.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMutex>
#include <QMutexLocker>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace kov {
namespace ped {
namespace gui {

using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::data::ToneDataCategory;
namespace PS = dman::sysex::PS;

const QString EditDataSelector::LOADING_TEXT = QStringLiteral("<Loading>");
const QString EditDataSelector::EMPTY_TEXT = QStringLiteral("<Empty>");
const QString EditDataSelector::ERROR_TEXT = QStringLiteral("<Error>");

namespace {

constexpr const char *kCategoryProperty = "category";
// A name request that fails is asked again until this many replies in a row
// have failed; after that the failing rows show "<Error>".
constexpr int kMaxRetryCount = 9;
constexpr int kNamePieceLength = 8;
constexpr int kShownNameLength = 12;

// One answerer is shared by all dialogs; while it is empty, exec() runs the normal modal dialog.
EditDataSelector::Answerer &answerer()
{
    static EditDataSelector::Answerer s_answerer;
    return s_answerer;
}

// The memory type a list shows, as the model's labels take it: the Special
// list has none.
PS::MemType labelMemType(int memType)
{
    // The Special list is passed around as -1, the value selectedMemType() returns for it.
    if (memType < 0)
        return PS::MemTypeNone;
    return memType == PS::User ? PS::User : PS::Preset;
}

// A name as the data-select buttons show it: at most twelve characters, no
// trailing blanks, and an ampersand that a button does not take as a
// shortcut marker. Empty unless both halves were read.
QString buttonName(const QVector<unsigned int> &first, const QVector<unsigned int> &second)
{
    if (first.size() != kNamePieceLength || second.size() != kNamePieceLength)
        return {};
    QString name = dman::comm::IndividualParameterCommand::vectorToString(first + second);
    // The cut comes before the trimming, so blanks that end up last through the cut go too. The
    // ampersand is doubled afterwards and does not use up the limit: "R&B Piano" becomes "R&&B
    // Piano".
    name = name.left(kShownNameLength).trimmed();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return name;
}

// Fetches the name in two pieces of eight values from Work memory. The length argument is one less
// than the number of values expected, so 7 brings 8, and the second piece starts at index 8. If
// the first piece fails, the second is not asked for.
QString readName(PS::Category category, unsigned short id, unsigned short setNumber)
{
    auto *comm = ted::comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return {};
    const QVector<unsigned int> first =
        comm->receiveParameters(category, id, 0, kNamePieceLength - 1, setNumber, {}, PS::Work);
    if (first.size() != kNamePieceLength)
        return {};
    const QVector<unsigned int> second =
        comm->receiveParameters(category, id, kNamePieceLength, kNamePieceLength - 1, setNumber, {}, PS::Work);
    return buttonName(first, second);
}

} // namespace

EditDataSelector::EditDataSelector(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui_EditDataSelector)
{
    m_ui->setupUi(this);
    m_ui->preset->setChecked(true);
    m_ui->special->hide();

    // The clicked signal comes from the user and not from setChecked(), so setState() can set
    // these buttons without starting a reload for each one.
    for (QRadioButton *button : {m_ui->special, m_ui->preset, m_ui->user})
        connect(button, &QRadioButton::clicked, this, &EditDataSelector::onSelectMemory);

    registerTimbreButton(m_ui->jixLayer, PS::LayerTone);
    registerTimbreButton(m_ui->pcm, PS::Melody);
    // These categories only need an entry in the map, so that setState() finds a button to check.
    // The button keeps Melody as its property, so clicking it selects Melody, whichever of them
    // was shown before.
    for (Category category : {PS::LMPiano, PS::Piano, PS::LMMelody, PS::Tone})
        m_timbreButtons.insert(category, m_ui->pcm);
    registerTimbreButton(m_ui->pcmDrum, PS::Drum);

    QHeaderView *header = m_ui->dataList->header();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The marker column is narrower than some styles' smallest section.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 20));
    header->resizeSection(0, 20);
    // Room for nine capital letters: with an M 12 pixels wide, the column gets 9 * 12 + 10 = 118
    // pixels.
    header->resizeSection(1, QFontMetrics(header->font()).horizontalAdvance(QLatin1Char('M')) * 9 + 10);

    setWindowTitle(QStringLiteral("Performance Data Selector"));
    setWindowFlags(Qt::Dialog);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

EditDataSelector::~EditDataSelector()
{
    delete m_ui;
}

// The category is stored on the button itself, because onSelectTimbre() serves all timbre buttons
// and learns from its sender which one was clicked.
void EditDataSelector::registerTimbreButton(QRadioButton *button, Category category)
{
    button->setProperty(kCategoryProperty, int(category));
    connect(button, &QRadioButton::clicked, this, &EditDataSelector::onSelectTimbre);
    m_timbreButtons.insert(category, button);
}

// --- set-up -----------------------------------------------------------------

void EditDataSelector::setState(const Data *state)
{
    // Null brings back the choice last confirmed with OK.
    const Data shown = state ? *state : m_lastState;
    if (isHidden())
        m_stopped = false;

    m_category = shown.category;
    memTypeToRadioButton(MemType(shown.memType))->setChecked(true);

    // A category without a timbre button has no timbres to choose from, so the whole group is
    // hidden.
    QRadioButton *timbre = m_timbreButtons.value(m_category);
    m_ui->timbreGroupBox->setVisible(timbre != nullptr);
    if (timbre)
        timbre->setChecked(true);

    const DataCategory *dataCategory = DataCategory::fromPsId(m_category, 0);
    if (dataCategory && qobject_cast<const ToneDataCategory *>(dataCategory))
        setWindowTitle(QStringLiteral("Tone Data Selector"));
    else if (dataCategory)
        setWindowTitle(dataCategory->name() + QStringLiteral(" Data Selector"));

    reloadList(dataCategory, 0);
    // A row past the end selects the last one: row 50 in a list of 30 ends at row 29. A negative
    // row leaves the selection made by the reload.
    setCurrentRow(shown.row);
}

void EditDataSelector::setStateForLooper(const Data *state)
{
    setState(state);
    // Comes after setState(), which sets a title of its own and may show the timbre group again.
    setWindowTitle(QStringLiteral("Looper Data Selector"));
    m_ui->memTypeGroupBox->hide();
    m_ui->timbreGroupBox->hide();
}

void EditDataSelector::setupForUserAreaSelection()
{
    m_ui->memTypeGroupBox->hide();
    m_ui->user->setChecked(true);
}

void EditDataSelector::setupForUserAreaSelector(Category category, int area)
{
    m_ui->memTypeGroupBox->hide();
    m_ui->timbreGroupBox->hide();
    // The button and m_category must be set before the reload: the reload reads the button to
    // choose the list, and replies are dropped if their category differs from m_category.
    m_ui->user->setChecked(true);
    m_category = category;
    m_ui->dataList->setColumnHidden(0, true);

    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    if (dataCategory && qobject_cast<const ToneDataCategory *>(dataCategory))
        setWindowTitle(QStringLiteral("Select User Tone Area"));
    else if (dataCategory)
        setWindowTitle(QStringLiteral("Select User ") + dataCategory->name() + QStringLiteral(" Area"));
    reloadList(dataCategory, area);
}

void EditDataSelector::setupForDsp()
{
    m_ui->special->setText(QStringLiteral("Tone"));
    m_ui->special->show();
}

// Zones count from 0. Zone 0 offers drums and layer tones, zone 1 layer tones only, zones 2 and 3
// neither, and zone 4 drums only.
void EditDataSelector::setupForToneAreaSelection(unsigned int zone)
{
    // Zones past the fourth are the extra parts, which take drums again.
    m_ui->pcmDrum->setEnabled(zone == 0 || zone > 3);
    m_ui->jixLayer->setEnabled(zone <= 1);
}

void EditDataSelector::setupForZoneEtcPartToneSelection()
{
    m_ui->pcmDrum->setEnabled(false);
    m_ui->jixLayer->setEnabled(false);
}

void EditDataSelector::setupFor2PartToneSelection()
{
    m_ui->pcmDrum->setEnabled(false);
}

void EditDataSelector::setupForEtcPartToneSelection()
{
    m_ui->jixLayer->setEnabled(false);
}

// The marks are applied while reloadList() builds the rows, so this has to be called before
// setState() to show in its list. The strings are compared with the row labels and must have the
// same form.
void EditDataSelector::assignEditedInfo(QSet<QString> edited)
{
    m_edited = std::move(edited);
}

// Gives -1 for Special, 0 for Preset and 1 for User, the form that m_lastState keeps and
// memTypeToRadioButton() turns back into a button.
int EditDataSelector::selectedMemType() const
{
    if (m_ui->special->isChecked())
        return -1;
    return m_ui->user->isChecked() ? 1 : 0;
}

QRadioButton *EditDataSelector::memTypeToRadioButton(MemType memType) const
{
    if (int(memType) == -1)
        return m_ui->special;
    return memType == PS::User ? m_ui->user : m_ui->preset;
}

// --- the list ---------------------------------------------------------------

int EditDataSelector::userAreaCount(Category category)
{
    // Melody tones share the Tone user areas with drums and layer tones.
    if (category == PS::Melody) {
        // If Tone had 300 user areas, of which 20 were for drums and 10 for layer tones, 270 would
        // be left for melodies.
        return PS::PsUtility::categoryInfo(PS::Tone).user.count - PS::PsUtility::categoryInfo(PS::Drum).user.count
            - PS::PsUtility::categoryInfo(PS::LayerTone).user.count;
    }
    return PS::PsUtility::categoryInfo(category).user.count;
}

// The names are built once per model and category and then kept until the program ends. The lock
// covers the building too, so a second caller waits and finds the finished list. The result is
// returned by value and stays valid after the lock is released.
QStringList EditDataSelector::presetNames(const DataCategory *dataCategory)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (!model || !dataCategory)
        return {};
    static QMutex mutex;
    static QHash<QPair<QString, QString>, QStringList> cache;
    QMutexLocker locker(&mutex);
    const QPair<QString, QString> key(model->rkNumber(), dataCategory->name());
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, model->getPresetDataList(dataCategory));
    return found.value();
}

void EditDataSelector::reloadList(const DataCategory *dataCategory, int row)
{
    m_ui->dataList->clear();
    // Areas asked for the former list must be free to be asked again for this one.
    m_requested.clear();
    if (!dataCategory)
        return;
    const Category psId = dataCategory->psId();

    QStringList names;
    if (m_ui->special->isChecked()) {
        if (psId == PS::Dsp)
            names.append(QStringLiteral("Tone-DSP"));
    } else if (m_ui->preset->isChecked()) {
        names = presetNames(dataCategory);
    } else {
        const int count = qMax(0, userAreaCount(psId));
        for (int i = 0; i < count; ++i)
            names.append(LOADING_TEXT);
        // Must be cleared before the first request, which would otherwise return without asking.
        m_stopped = false;
        m_retryCount = 0;
        // The reply comes through the event loop, after the rows below exist.
        goToNextPsDataGetting(psId, 0);
    }

    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    const PS::MemType memType = labelMemType(selectedMemType());
    const QFont font = TypeWriterFontAssigner::get();
    QList<QTreeWidgetItem *> items;
    items.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Without a model the plain row number serves as the label.
        const QString label = model ? model->areaNumberToUiString(psId, memType, i) : QString::number(i);
        auto *item = new QTreeWidgetItem(
            {m_edited.contains(label) ? QStringLiteral("!") : QString(), label, names.at(i)});
        for (int column = 0; column < 3; ++column)
            item->setFont(column, font);
        items.append(item);
    }
    m_ui->dataList->addTopLevelItems(items);
    setCurrentRow(row);
}

void EditDataSelector::setCurrentRow(int row)
{
    const int count = m_ui->dataList->topLevelItemCount();
    if (count == 0 || row < 0)
        return;
    m_ui->dataList->setCurrentItem(m_ui->dataList->topLevelItem(qMin(row, count - 1)));
}

void EditDataSelector::onSelectMemory()
{
    reloadList(DataCategory::fromPsId(m_category, 0), 0);
}

void EditDataSelector::onSelectTimbre()
{
    // Without a sending button the category stays as it is, and only the list is reloaded.
    const QObject *button = sender();
    if (button && button->property(kCategoryProperty).isValid())
        m_category = Category(button->property(kCategoryProperty).toInt());
    reloadList(DataCategory::fromPsId(m_category, 0), 0);
}

// --- names of user areas ----------------------------------------------------

void EditDataSelector::goToNextPsDataGetting(Category category, int area)
{
    // The chain ends here: with 10 user areas, the call for area 10 does nothing. The same check
    // makes it harmless to ask again for an area whose request is already under way.
    if (area < 0 || m_requested.contains(area) || area >= userAreaCount(category) || m_stopped)
        return;
    const DataCategory *dataCategory = DataCategory::fromPsId(category, area);
    if (!dataCategory)
        return;
    // The list counts the areas of one timbre, the keyboard those of the base category;
    // onPsDataGot() converts the other way.
    const int number = dataCategory->uiUserAreaToBaseArea(area);
    if (number < 0)
        return;
    // This runs for each area in turn, so the connection below is made unique; otherwise one
    // cleared queue would call the slot many times.
    auto *comm = dman::comm::KeyboardCommunicator::instance();
    if (!comm)
        return;
    // A request dropped with the queue (a reconnect empties it) never
    // answers, and the loading would stop at its row.
    connect(comm, &dman::comm::BaseKeyboardCommunicator::queueCleared, this,
            &EditDataSelector::requestLoadingRowsAgain, Qt::UniqueConnection);
    m_requested.insert(area);
    comm->beginPsDataGetting(dataCategory->areaDataCategory(), unsigned(number), PS::User, this,
                             SLOT(onPsDataGot(QVariant)), dman::comm::CommandQueue::Normal, Qt::QueuedConnection);
}

void EditDataSelector::requestLoadingRowsAgain()
{
    if (m_ui->preset->isChecked() || m_ui->special->isChecked() || m_stopped)
        return;
    // A request still in flight is asked again as well; its late answer
    // only writes the same name twice.
    int first = -1;
    // Walking upwards leaves the lowest pending row in first. With rows 4 and 7 pending, both lose
    // their mark but only row 4 is asked at once; the chain reaches row 7 later. Rows that were
    // never asked are passed over.
    for (int row = m_ui->dataList->topLevelItemCount() - 1; row >= 0; --row) {
        if (m_ui->dataList->topLevelItem(row)->text(2) == LOADING_TEXT && m_requested.remove(row))
            first = row;
    }
    if (first >= 0)
        goToNextPsDataGetting(m_category, first);
}

void EditDataSelector::onPsDataGot(QVariant data)
{
    // Only the User list loads its names from the keyboard, so a reply that arrives after a change
    // of memory type has no row to fill.
    if (m_ui->preset->isChecked() || m_ui->special->isChecked() || m_stopped)
        return;
    if (!data.canConvert<dman::comm::AreaData>())
        return;
    const dman::comm::AreaData reply = data.value<dman::comm::AreaData>();

    Category category = reply.category;
    int area = int(reply.number);
    if (category == PS::Tone) {
        // Tone user areas hold melodies, drums and layer tones; the list
        // counts the areas of one timbre.
        const DataCategory *timbre = DataCategory::fromPsId(PS::Tone, area);
        if (!timbre)
            return;
        category = timbre->psId();
        area = timbre->baseUserAreaToUiArea(area);
    }
    if (category != m_category) {
        // The user switched the timbre meanwhile.
        goToNextPsDataGetting(m_category, 0);
        return;
    }
    // Null if the area lies outside the list; the chain goes on all the same.
    QTreeWidgetItem *row = m_ui->dataList->topLevelItem(area);

    if (reply.errorCode == dman::comm::CommandErrorCode::NoError) {
        if (row)
            row->setText(2, reply.exists ? reply.name : EMPTY_TEXT);
        // A success resets the counter, so it measures failures in a row across all areas, not per
        // row.
        m_retryCount = 0;
        goToNextPsDataGetting(category, area + 1);
    } else if (m_retryCount <= kMaxRetryCount) {
        // The counter passes the test with the values 0 to 9, so ten failures in a row are asked
        // again and the eleventh writes the error text.
        ++m_retryCount;
        // Without taking the mark away, the repeated request would be refused as already made. The
        // next area is asked as well, so one failing row does not hold up those after it.
        m_requested.remove(area);
        goToNextPsDataGetting(category, area);
        goToNextPsDataGetting(category, area + 1);
    } else {
        // The counter stays where it is until a reply succeeds, so further failing rows get the
        // error text without another try.
        if (row)
            row->setText(2, ERROR_TEXT);
        goToNextPsDataGetting(category, area + 1);
    }
}

// --- closing ----------------------------------------------------------------

void EditDataSelector::on_ok_clicked()
{
    // With no row selected, the dialog stays open and m_lastState keeps the earlier choice, as it
    // does after Cancel.
    QTreeWidgetItem *item = m_ui->dataList->currentItem();
    if (!item)
        return;
    const int row = m_ui->dataList->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    m_lastState.memType = selectedMemType();
    m_lastState.category = m_category;
    m_lastState.row = row;
    m_lastState.areaText = item->text(1);
    done(QDialog::Accepted);
}

void EditDataSelector::on_cancel_clicked()
{
    done(QDialog::Rejected);
}

// OK, Cancel and the Esc key all pass through here, so late replies no longer touch the list or
// ask for more names.
void EditDataSelector::done(int result)
{
    m_stopped = true;
    QDialog::done(result);
}

void EditDataSelector::closeEvent(QCloseEvent *event)
{
    m_stopped = true;
    QDialog::closeEvent(event);
}

void EditDataSelector::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centres the dialog on the primary screen each time it is shown, so a position it was
        // dragged to is not kept.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void EditDataSelector::setAnswerer(Answerer answerer_)
{
    answerer() = std::move(answerer_);
}

int EditDataSelector::exec()
{
    if (!answerer())
        return QDialog::exec();
    // An answerer that returns without calling done() counts as a cancel.
    setResult(QDialog::Rejected);
    answerer()(*this);
    // The answerer may leave the dialog without closing it, so loading is ended here in any case.
    m_stopped = true;
    return result();
}

// --- data-select button texts -----------------------------------------------

QPair<QString, QString> EditDataSelector::getDataSelectorButtonText(Category category, MemType memType, int area)
{
    return getDataSelectorButtonText(category, memType, area, QStringList());
}

QPair<QString, QString> EditDataSelector::getDataSelectorButtonText(Category category, MemType memType, int area,
                                                                    QStringList)
{
    // The Special list has neither label nor name to show.
    if (int(memType) == -1)
        return {};
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (!model)
        return {};
    const PS::MemType shownMemType = memType == PS::Preset ? PS::Preset : PS::User;
    const QString label = model->areaNumberToUiString(category, shownMemType, area);
    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    if (!dataCategory || area < 0)
        return {label, QString()};

    // An area past the end of the preset list gives an empty name; the label is still returned.
    if (memType == PS::Preset)
        return {label, presetNames(dataCategory).value(area)};

    // Converts the timbre's own area into one of the base category. If there is no matching entry,
    // -1 results and only the label is returned.
    const int number = dataCategory->getUserAreaCorresponding(dataCategory->uiPsIdIndex(), area)
                           .value(dataCategory->basePsIdIndex(), -1);
    auto *comm = ted::comm::KeyboardCommunicatorTed::instance();
    if (number < 0 || !comm)
        return {label, QString()};
    // Tones, drums and layer tones are addressed as Tone, because the number was converted to that
    // shared count. The three parameters must be sent before the name is read, since the read
    // itself names no area.
    const Category selected = ToneDataCategory::isFamily(category) ? PS::Tone : category;
    comm->sendParameter(PS::System, PS::Id::System::SYSTEM_PS_MEMORY, PS::User, 0, 0, {}, PS::Work);
    comm->sendParameter(PS::System, PS::Id::System::SYSTEM_PS_CATEGORY, unsigned(selected), 0, 0, {}, PS::Work);
    comm->sendParameter(PS::System, PS::Id::System::SYSTEM_PS_NUMBER, unsigned(number), 0, 0, {}, PS::Work);
    return {label, readName(PS::System, PS::Id::System::SYSTEM_CURRENT_PS_NAME, 0)};
}

// Reads the name straight from Work memory without changing the System selection. workArea says
// which set to read, while memType and area only make the label. Categories other than the tone
// family and Patch get a label without a name.
QPair<QString, QString> EditDataSelector::getDataSelectorButtonTextFromWork(Category category, int workArea,
                                                                            MemType memType, int area)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    const QString label = model ? model->areaNumberToUiString(category, memType, area) : QString();
    if (workArea < 0)
        return {label, QString()};
    if (ToneDataCategory::isFamily(category))
        return {label, readName(PS::Tone, PS::Id::Tone::TONE_TONE_NAME, static_cast<unsigned short>(workArea))};
    if (category == PS::Patch)
        return {label, readName(PS::Patch, PS::Id::Patch::PATCH_ETC_NAME, static_cast<unsigned short>(workArea))};
    return {label, QString()};
}

QString EditDataSelector::areaNumberToUiString(Category category, MemType memType, int area, QStringList)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    return model ? model->areaNumberToUiString(category, memType, area) : QString();
}

// Counts the presets left for melodies, since the Tone presets include drums and layer tones: 800
// less 50 and 30 would give 720.
int EditDataSelector::getToneActualPresetNumber()
{
    return PS::PsUtility::categoryInfo(PS::Tone).preset.count - PS::PsUtility::categoryInfo(PS::Drum).preset.count
        - PS::PsUtility::categoryInfo(PS::LayerTone).preset.count;
}

int EditDataSelector::getToneActualUserNumber()
{
    return userAreaCount(PS::Melody);
}

} // namespace gui
} // namespace ped
} // namespace kov
