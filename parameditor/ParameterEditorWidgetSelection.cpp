// Selecting data on a tab and keeping the keyboard in step: switching the
// tab's and the keyboard's current data, following what the keyboard has,
// reading its working copy into a page, the kept edits and the conversion of
// data of older data versions.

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
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QLineEdit>

#include <memory>

namespace kov {
namespace ped {
namespace gui {

namespace PS = dman::sysex::PS;
using dman::comm::MessageKind;
using dman::data::AreaSwitchInfo;
using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::data::ToneAreaSwitchInfo;
using dman::data::ToneDataCategory;
using ted::comm::KeyboardCommunicatorTed;
using ted::data::PsDataContainer;

namespace {


// A melody tone is edited on the tone page.
PS::Category pageCategoryOf(PS::Category category)
{
    return category == PS::Melody ? PS::Tone : category;
}

// Gives 0 when no keyboard model is set or the category has no data description, so a caller
// adding it as an offset then adds nothing.
int presetDataCount(PS::Category category)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    return model && dataCategory ? int(model->getPresetDataList(dataCategory).size()) : 0;
}

// Writes into a set without sending and puts the send counter back.
struct SendSuppressor {
    // The set is borrowed, not owned, and must outlive this object, because the destructor still
    // writes to its counter.
    PsDataContainer *set;
    explicit SendSuppressor(PsDataContainer *s) : set(s) { --set->m_sendCounter; }
    ~SendSuppressor() { ++set->m_sendCounter; }
    // Copying is ruled out because each copy's destructor would raise the counter once more than
    // it had been lowered.
    SendSuppressor(const SendSuppressor &) = delete;
    SendSuppressor &operator=(const SendSuppressor &) = delete;
};

} // namespace

// Returns true when a bulk session may start. Otherwise the message is already shown here, so
// callers just return without reporting again.
bool ParameterEditorWidget::checkBulkSessionEnabledAndShowError()
{
    const CommandErrorCode::T code = KeyboardCommunicatorTed::instance()->checkBulkSessionEnabled();
    if (code == CommandErrorCode::NoError)
        return true;
    dman::comm::requestMessage(code, QString());
    return false;
}

void ParameterEditorWidget::on_dataSelect_clicked()
{
    if (!ui->dataSelect->isVisibleTo(this))
        return;
    // The holder on the stack owns the dialog and deletes it when the method returns, so the
    // chosen state has to be read before then.
    QWidget holder;
    auto *dialog = new EditDataSelector(&holder);
    if (m_currentCategory == PS::Dsp)
        dialog->setupForDsp();
    // The selector's edited marks cover the data whose edits were kept on leaving them, plus the
    // data on the page now, whose edits are not in m_keptEdits until another selection saves them.
    QSet<QString> edited(m_keptEdits.keyBegin(), m_keptEdits.keyEnd());
    if (m_edited)
        edited.insert(currentAreaString());
    dialog->assignEditedInfo(edited);

    EditDataSelector::Data state;
    state.memType = int(m_currentMemType);
    // The reverse of pageCategoryOf: the selector lists as Melody what the tab holds as Tone.
    state.category = m_currentCategory == PS::Tone ? PS::Melody : m_currentCategory;
    state.row = m_currentArea;
    if (m_currentMemType == AreaSwitchInfo::kOwnNumber) {
        // A tone number past the table has no row of the selector's lists.
        state.memType = PS::Preset;
        state.row = 0;
    }
    // This comes after the own-number case on purpose, as a stage setting is always shown in the
    // user list, whatever memory type was put in above.
    if (m_currentCategory == PS::Patch) {
        dialog->setupForUserAreaSelection();
        state.memType = PS::User;
    } else if (m_currentCategory == PS::Tone || m_currentCategory == PS::Drum || m_currentCategory == PS::LayerTone) {
        dialog->setupForToneAreaSelection(m_zoneIndex);
    }
    dialog->setState(&state);
    // The session is checked only once the user has accepted, so cancelling the dialog never
    // brings up a communication message.
    if (dialog->exec() != QDialog::Accepted || !checkBulkSessionEnabledAndShowError())
        return;
    ted::gui::WaitingNotice waiting(true);
    const EditDataSelector::Data chosen = dialog->lastState();
    onSelectData(chosen.category, MemType(chosen.memType), chosen.row);
    Q_EMIT resetWidgetTabPosition();
}

// Moves tab and keyboard together to other data. Edits of the old data are kept first, then the
// tab switches, then the keyboard, and last the page is filled from kept edits or from the
// keyboard's working area. If the keyboard refuses, the tab goes back to its old data. Returns
// true only when the page holds the values of the new data.
bool ParameterEditorWidget::onSelectData(Category category, MemType memType, int area)
{
    category = pageCategoryOf(category);
    if (area < 0)
        return false;
    if (!page(category)) {
        // The tab has no page for such data (a drum set on zones 2 to 4).
        dman::comm::requestMessage(MessageKind::CommunicationError, QString());
        return false;
    }
    ted::gui::WaitingNotice waiting(true);

    // Both the label and the save must come before changePcCurrentArea, which overwrites the
    // members that say which data are current.
    const QString oldLabel = currentAreaString();
    if (m_edited && page(m_currentCategory))
        saveToTemp(page(m_currentCategory), oldLabel);

    // Remembered so that the tab can return to these data if the keyboard does not follow.
    const Category oldCategory = m_currentCategory;
    const MemType oldMemType = m_currentMemType;
    const int oldArea = m_currentArea;
    changePcCurrentArea(category, memType, area);
    const QString newLabel = currentAreaString();

    const int code = changeKeyboardCurrentArea(category, memType, area);
    if (code != CommandErrorCode::NoError) {
        changePcCurrentArea(oldCategory, oldMemType, oldArea);
        dman::comm::requestMessage(CommandErrorCode::T(code), QString());
        return false;
    }
    // The button gets the new label only after the keyboard has confirmed the switch, so a refused
    // selection leaves its text alone.
    ui->dataSelect->setText(newLabel);

    // Kept edits win over the keyboard's values: they are loaded in place of a read, and the data
    // count as edited again. The entry stays in m_keptEdits, since loadFromTemp does not remove
    // it.
    if (m_keptEdits.contains(newLabel)) {
        loadFromTemp(page(category), newLabel);
        setParameterEditedFlag(false);
        return true;
    }
    const int received = receiveAndAssignWorkBulkData(page(category));
    if (received != CommandErrorCode::NoError) {
        // The keyboard plays the new data but the page still holds the old
        // values: editing them would send them into the new data.
        setDataStale(true);
        dman::comm::requestMessage(CommandErrorCode::T(received), QString());
        return false;
    }
    unsetParameterEditedFlag(false);
    return true;
}

// Selects on the tab whatever the keyboard has now. A failed query has already shown its message
// in getKeyboardCurrentState, and a Melody answer is turned into Tone by onSelectData.
bool ParameterEditorWidget::selectDataByKeyboardCurrent()
{
    Category category = PS::CategoryNone;
    MemType memType = PS::Preset;
    int area = -1;
    if (!getKeyboardCurrentState(&category, &memType, &area))
        return false;
    return onSelectData(category, memType, area);
}

// Switches only the tab: members, buttons, visible page and detached windows. It does not select
// anything on the keyboard; that is the job of changeKeyboardCurrentArea. Callers also use it with
// the old values to undo a switch.
void ParameterEditorWidget::changePcCurrentArea(Category category, MemType memType, int area)
{
    // Has to be looked up before m_currentCategory changes, or the old and new page would always
    // be the same.
    ParameterEditorPage *oldPage = page(m_currentCategory);

    m_currentCategory = category;
    m_currentMemType = memType;
    m_currentArea = area;

    // The edited state is carried over to the new data, not cleared. That way a switch that is
    // undone still has it, and a caller that succeeds sets the state fitting the new data itself.
    if (m_edited)
        setParameterEditedFlag(false);
    else
        unsetParameterEditedFlag(false);
    changeButtonsEnableByCurrentArea();

    ParameterEditorPage *newPage = page(category);
    if (newPage) {
        ui->pages->setCurrentWidget(newPage);
        updateWidgetPsNumber(newPage);
    }
    // Detached windows change only with the page. Moving to another area of the same category
    // leaves them as the user placed them.
    if (newPage != oldPage) {
        if (oldPage) {
            for (EditorWidgetBase *editor : qAsConst(oldPage->editors))
                editor->setDetachedWindowVisibles(false);
        }
        if (newPage) {
            for (EditorWidgetBase *editor : qAsConst(newPage->editors))
                editor->setDetachedWindowVisibles(true);
        }
    }
    if (ToneDataCategory::isFamily(category)) {
        ui->loadFromFile->show();
        ui->saveToFile->show();
        ui->saveToMemory->show();
    }
    // Switching the page made its category current; the tab's own stays.
    m_currentCategory = category;
    Q_EMIT pcCurrentAreaChanged(category, memType, area);
}

// A mere change of memory type or area within the same category is ignored here, so the tab then
// keeps its current area.
void ParameterEditorWidget::changePcCurrentAreaIfCategoryAltered(Category category, MemType memType, int area)
{
    if (category != m_currentCategory)
        changePcCurrentArea(category, memType, area);
}

int ParameterEditorWidget::changeKeyboardCurrentArea()
{
    return changeKeyboardCurrentArea(m_currentCategory, m_currentMemType, m_currentArea);
}

// Makes the keyboard select the given data and returns a CommandErrorCode value without showing a
// message. The selection is written as one parameter, or in the rule's own way, and then read
// back, since only the value read shows that the keyboard took it.
int ParameterEditorWidget::changeKeyboardCurrentArea(Category category, MemType memType, int area)
{
    ParameterEditorPage *p = page(category);
    AreaSwitchInfo *rule = p ? p->areaSwitchInfo() : nullptr;
    if (!rule)
        return CommandErrorCode::Communication;
    // Marks the switch as running for as long as this method lasts. The destructor clears the mark
    // on every return below, so none of the error exits can leave it set.
    struct SwitchFlag {
        bool &flag;
        explicit SwitchFlag(bool &f) : flag(f) { flag = true; }
        ~SwitchFlag() { flag = false; }
    } switching(m_areaSwitching);

    // With nothing to switch on the keyboard this counts as success, and neither the session check
    // nor the signal below is reached.
    if (!rule->isRequiredAreaSwitch())
        return CommandErrorCode::NoError;
    KeyboardCommunicatorTed *communicator = KeyboardCommunicatorTed::instance();
    const CommandErrorCode::T enabled = communicator->checkBulkSessionEnabled();
    if (enabled != CommandErrorCode::NoError)
        return enabled;

    const unsigned int value = getPsNumber(category, memType, area, rule);
    // A special way reports through its own code, where 0 means success and anything else is
    // handed on to the caller unchanged.
    if (rule->isSpecialWay()) {
        const int code = rule->exeSpecialWay(value);
        if (code != 0)
            return code;
    } else {
        communicator->sendParameter(rule->category(), static_cast<unsigned short>(rule->psId()), value,
                                    static_cast<unsigned short>(rule->psIndex()), 0, rule->psBlock(), PS::Work);
    }
    bool ok = false;
    // Reads the same parameter, with the same index and block, that was written above, so that the
    // two values can be compared at the end.
    const unsigned int readBack =
        communicator->receiveParameter(rule->category(), static_cast<unsigned short>(rule->psId()),
                                       static_cast<unsigned short>(rule->psIndex()), 0, rule->psBlock(), PS::Work,
                                       &ok);
    if (!ok)
        return CommandErrorCode::Communication;

    Q_EMIT keyboardCurrentAreaChanged(category, memType, area);

    if ((category == PS::Tone || category == PS::Drum || category == PS::LayerTone) && m_root) {
        // Announce the zone's new tone to every tab, so that the stage
        // setting shows it. Nothing of this goes to the keyboard.
        QObject holder;
        // A throwaway set that lives only as long as the holder. It carries a single value to the
        // tabs.
        auto *announcement = new PsDataContainer(PS::Patch, &holder);
        announcement->unlock();
        // Lowers the send counter as SendSuppressor does. It need not be raised again, because the
        // set is deleted at the end of this block.
        --announcement->m_sendCounter;
        const QString key = announcement->getKey(PS::Id::Patch::PATCH_PART_TONE_NUM, {static_cast<unsigned short>(m_zoneIndex)}, 0);
        ToneAreaSwitchInfo tones;
        tones.pageCategory = category;
        tones.zone = 0;
        // The list index counts presets first and user data after them. With 20 presets, user row
        // 3 becomes index 23, while preset row 3 stays 3.
        const int row = memType == PS::Preset ? area : area + presetDataCount(category);
        // An own number is already the tone number and skips the table; any other row is
        // translated by the same kind of rule that the selection uses.
        announcement->setData(memType == AreaSwitchInfo::kOwnNumber ? unsigned(area)
                                                                    : tones.listIndexToArea(unsigned(row)),
                              key);
        m_root->broadcastPsDataChanged(announcement, key);
    }
    // A keyboard that answers but holds another value than the one sent is reported as a
    // communication error too.
    return readBack == value ? CommandErrorCode::NoError : CommandErrorCode::Communication;
}

// Turns a memory type and row into the value that selects the data on the keyboard. User rows are
// first moved behind the presets, then the rule translates the combined index.
unsigned int ParameterEditorWidget::getPsNumber(Category category, MemType memType, int area,
                                                const AreaSwitchInfo *rule)
{
    // A memory type of -1 stands for no choice and yields 0 without consulting the rule.
    if (memType == MemType(-1))
        return 0;
    // A tone number the table has no area for selects itself.
    if (memType == AreaSwitchInfo::kOwnNumber)
        return unsigned(area);
    if (memType == PS::User) {
        if (category == PS::Tone) {
            // The cast gives null for a missing or different category object, and the row is then
            // left without an offset.
            const auto *tone = qobject_cast<const ToneDataCategory *>(DataCategory::fromPsId(PS::Tone, 0));
            area += tone ? tone->uiPresetDataCount() : 0;
        } else if (category == PS::Drum) {
            // Drum user rows start at index 20, so user row 3 is passed to the rule as 23.
            area += 20;
        } else {
            area += dman::sysex::PS::PsUtility::categoryInfo(category).preset.count;
        }
    }
    // Without a rule the combined index itself is the result.
    return rule ? rule->listIndexToArea(unsigned(area)) : unsigned(area);
}

// Asks the keyboard which data it has, through the rule of the page now shown. The three outputs
// are written only on success, so callers' start values survive a failure, and every failure has
// shown its message before false is returned.
bool ParameterEditorWidget::getKeyboardCurrentState(Category *category, MemType *memType, int *area)
{
    ParameterEditorPage *p = currentPage();
    AreaSwitchInfo *rule = p ? p->areaSwitchInfo() : nullptr;
    // A page without a rule gives CategoryNone and so shares the error exit of a keyboard that did
    // not answer. This also guarantees that rule is not null further down.
    const Category found = rule ? rule->getPageCategoryFromKeyboard() : PS::CategoryNone;
    if (found == PS::CategoryNone) {
        showCommunicationError();
        return false;
    }
    MemType foundMemType = PS::Preset;
    unsigned int foundArea = 0;
    if (!rule->getCurrentMemTypeAndAreaFromKeyboard(&foundMemType, &foundArea)) {
        showCommunicationError();
        return false;
    }
    *category = found;
    *memType = foundMemType;
    *area = int(foundArea);
    return true;
}

// Brings the keyboard's current data and edited state into the tab. Unlike onSelectData it sends
// no selection and does not keep the page's edits, which are replaced by what is read.
// storeToUserArea relies on it to have the page match the keyboard before storing.
bool ParameterEditorWidget::reloadKeyboardToPc()
{
    Category category = PS::CategoryNone;
    MemType memType = PS::Preset;
    int area = -1;
    if (!getKeyboardCurrentState(&category, &memType, &area))
        return false;
    category = pageCategoryOf(category);
    // Checked before the tab switches, so there is nothing to undo in this case.
    if (!page(category)) {
        // The keyboard plays data this tab has no page for (a drum set on
        // zones 2 to 4): the tab keeps what it shows.
        showCommunicationError();
        return false;
    }

    const Category oldCategory = m_currentCategory;
    const MemType oldMemType = m_currentMemType;
    const int oldArea = m_currentArea;
    changePcCurrentArea(category, memType, area);

    // The page's values are replaced only if the whole read succeeds, so on failure it is enough
    // to put the old category and area back.
    const int code = receiveAndAssignWorkBulkData(page(category));
    if (code != CommandErrorCode::NoError) {
        changePcCurrentArea(oldCategory, oldMemType, oldArea);
        dman::comm::requestMessage(CommandErrorCode::T(code), QString());
        return false;
    }
    // A reload of the same data changes no selection and therefore sends no signal.
    if (category != oldCategory || memType != oldMemType || area != oldArea)
        Q_EMIT keyboardCurrentAreaChanged(category, memType, area);

    // The edited state is the keyboard's own, not the tab's. If it cannot be read the result is
    // false, although the new values are already on the page.
    bool edited = false;
    const int flag = receiveEditFlagSysex(int(m_zoneIndex), &edited);
    if (flag != CommandErrorCode::NoError) {
        dman::comm::requestMessage(CommandErrorCode::T(flag), QString());
        return false;
    }
    if (edited)
        setParameterEditedFlag(false);
    else
        unsetParameterEditedFlag(false);
    return true;
}

// Reads the working area for every editor of the page in one request. The images come back as a
// plain list that the caller matches to the editors by position, so the request must keep the
// editors' order. The page must not be null; receiveAndAssignWorkBulkData checks that.
QList<QByteArray> ParameterEditorWidget::receiveWorkBulkData(CommandErrorCode::T *error, ParameterEditorPage *p)
{
    QList<dman::comm::BulkDumpData> request;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        PsDataContainer *set = editor->psData();
        // An editor without a set still gets an entry, with area 0, so that the positions keep
        // matching.
        request.append(dman::comm::BulkDumpData(editor->category(), PS::Work,
                                                set ? unsigned(set->m_areaNumber) : 0u));
    }
    const QList<dman::comm::BulkDumpData> received =
        KeyboardCommunicatorTed::instance()->receiveBulkData(error, request);
    QList<QByteArray> images;
    for (const dman::comm::BulkDumpData &d : received)
        images.append(d.data);
    return images;
}

// Reads the page's data and assigns them all or not at all. Any error leaves the editors as they
// were and is returned without a message, which is left to the caller.
int ParameterEditorWidget::receiveAndAssignWorkBulkData(ParameterEditorPage *p)
{
    if (!p)
        return CommandErrorCode::Communication;
    CommandErrorCode::T code = CommandErrorCode::NoError;
    const QList<QByteArray> images = receiveWorkBulkData(&code, p);
    if (code == CommandErrorCode::NoError) {
        // Everything is checked before the first assignment. With three editors, two images or one
        // empty image among three both count as a failure, so the page never mixes old and new
        // values.
        if (images.size() != p->editors.size())
            code = CommandErrorCode::Communication;
        for (const QByteArray &image : images) {
            if (image.isEmpty())
                code = CommandErrorCode::Communication;
        }
    }
    if (code == CommandErrorCode::NoError) {
        for (int i = 0; i < p->editors.size(); ++i)
            assignBulkData(images.at(i), p->editors.at(i));
        // The page now shows what the keyboard holds, which ends the state onSelectData sets after
        // a failed read.
        setDataStale(false);
        // Only data just read are converted: after a failed read the page
        // still shows what it showed before, and converting that would
        // change it and mark it edited as if the keyboard had sent it.
        convertByDataVersion(p);
    }
    return code;
}

// Puts one received image into an editor's set and shows it. Edit flag sending and the
// synchronizing of parts are off meanwhile, because these values come from the keyboard and are
// not the user's edits.
void ParameterEditorWidget::assignBulkData(QByteArray data, EditorWidgetBase *editor)
{
    ParameterEditorPage *p = page(m_currentCategory);
    setBlockingEditFlagSendGlobal(true);
    ted::gui::PartsSynchronizer::disableAllSync();
    if (PsDataContainer *set = editor->psData()) {
        ted::data::PsAllParameterHandler::assignBinaryToPsData(set, data);
        // Hands the editor its own set again, now that the set's contents were replaced underneath
        // it.
        editor->setPsData(set);
    }
    setBlockingEditFlagSendGlobal(false);
    // Older undo steps belong to values that have just been overwritten, so they are dropped
    // before synchronizing starts again.
    clearUndoBuffer();
    ted::gui::PartsSynchronizer::enableAllSync();
    if (p && p->dataNameLineEdit)
        p->dataNameLineEdit->setEnabled(true);
}

// Stores the page's contents as file bodies under the data's label. A second save under the same
// label replaces the first.
void ParameterEditorWidget::saveToTemp(ParameterEditorPage *p, QString label)
{
    m_keptEdits.insert(label, getJdfFileBodies(p));
}

// The contents go through loadFromFile, like data from a file. A label with nothing kept under it
// changes nothing.
void ParameterEditorWidget::loadFromTemp(ParameterEditorPage *, QString label)
{
    if (m_keptEdits.contains(label))
        loadFromFile(m_keptEdits.value(label));
}

void ParameterEditorWidget::removeTemp(QString label)
{
    m_keptEdits.remove(label);
}

// Brings data with version 0 up to version 1 right after they were read. Writing the 1 makes a
// later call on the same set do nothing.
void ParameterEditorWidget::convertByDataVersion(ParameterEditorPage *p)
{
    if (!p)
        return;
    // The conversion is the computer's own; the keyboard hears nothing of
    // it, not even that the data are edited.
    struct EditFlagHold {
        // Bound to a scope so that the block is also lifted on the early returns below.
        EditFlagHold() { setBlockingEditFlagSendGlobal(true); }
        ~EditFlagHold() { setBlockingEditFlagSendGlobal(false); }
        EditFlagHold(const EditFlagHold &) = delete;
        EditFlagHold &operator=(const EditFlagHold &) = delete;
    } hold;
    // Looks by the category of the set, not of the editor, and skips editors without a set. The
    // result may be null.
    auto editorOf = [p](Category category) -> EditorWidgetBase * {
        for (EditorWidgetBase *editor : qAsConst(p->editors)) {
            if (editor->psData() && editor->psData()->category() == category)
                return editor;
        }
        return nullptr;
    };
    if (p->category() == PS::Patch) {
        EditorWidgetBase *stage = editorOf(PS::Patch);
        PsDataContainer *set = stage ? stage->psData() : nullptr;
        if (!set || set->getDataAsPsValue(PS::Id::Patch::PATCH_ETC_ADDITIONAL_DATA_VERSION, {}, 0) != 0)
            return;
        SendSuppressor quiet(set);
        // Version 0 stage data get the default noise volume in place of whatever value they
        // arrived with.
        const QString noiseKey = set->getKey(PS::Id::Patch::PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME, {}, 0);
        set->setData(set->defaultPsValue(noiseKey), PS::Id::Patch::PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME, {}, 0, true);
        set->setData(1u, PS::Id::Patch::PATCH_ETC_ADDITIONAL_DATA_VERSION, {}, 0, true);
        // Only this one widget shows a changed value, so the rest of the editor need not be
        // reloaded.
        stage->reloadSpecificWidget(noiseKey);
    } else if (p->category() == PS::LayerTone) {
        EditorWidgetBase *layer = editorOf(PS::LayerTone);
        EditorWidgetBase *tone = editorOf(PS::Tone);
        PsDataContainer *layerSet = layer ? layer->psData() : nullptr;
        PsDataContainer *toneSet = tone ? tone->psData() : nullptr;
        // For a layer tone the version is kept in the tone set, while the converted values are in
        // the layer set. Both are needed, so if either is missing nothing is converted.
        if (!layerSet || !toneSet || toneSet->getDataAsPsValue(PS::Id::Tone::TONE_TONE_ADDITIONAL_DATA_VERSION, {}, 0) != 0)
            return;
        SendSuppressor quietLayer(layerSet);
        SendSuppressor quietTone(toneSet);
        // The high key-follow parameters start as the key-follow ones.
        const unsigned int copies[][2] = {{39, 27}, {40, 28}, {41, 35}, {42, 36}};
        // All six oscillators are converted, which makes 24 copies, each followed by a reload of
        // the widget for its target.
        for (unsigned short osc = 0; osc < 6; ++osc) {
            for (const auto &c : copies) {
                layerSet->setData(layerSet->getDataAsPsValue(c[1], {osc}, 0), c[0], {osc}, 0, true);
                layer->reloadSpecificWidget(layerSet->getKey(c[0], {osc}, 0));
            }
        }
        toneSet->setData(1u, PS::Id::Tone::TONE_TONE_ADDITIONAL_DATA_VERSION, {}, 0, true);
    }
}

void ParameterEditorWidget::updateWidgetPsNumber(ParameterEditorPage *p)
{
    // The k-th editor of a category edits the k-th set from the page's
    // area on; a page holds one editor per category, so this adds 0.
    QHash<Category, int> seen;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        const int k = seen.value(editor->category(), 0);
        seen.insert(editor->category(), k + 1);
        // The first editor of a category has k = 0 and keeps its area. A second one would get the
        // page's area plus 1.
        if (k > 0 && editor->psData())
            editor->psData()->m_areaNumber += k;
    }
}

} // namespace gui
} // namespace ped
} // namespace kov
