// A tab's data as a whole: reload from the keyboard, sending the page to the
// keyboard's working area, reset to the stored data and the store into a
// user area, with the zones' tones copied into a stage setting first.

#include "parameditor/ParameterEditorWidget.h"
#include "ui_ParameterEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QLineEdit>
#include <QMenu>
#include <QThread>

namespace kov {
namespace ped {
namespace gui {

namespace PS = dman::sysex::PS;
using dman::comm::BulkDumpEtcParameterId;
using dman::comm::MessageKind;
using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::data::ToneDataCategory;
using ted::comm::KeyboardCommunicatorTed;
using ted::data::PsAllParameterHandler;
using ted::data::PsDataContainer;

namespace {


// One value shared by all tabs. Keeping it inside a function means it is set up on first use, with
// 1000 ms until someone changes it.
int &storeSettleTimeMs()
{
    static int ms = 1000;
    return ms;
}

} // namespace

// Applies to every later store on any tab. The value must not be negative, as storeToUserArea
// converts it to unsigned and would then wait extremely long.
void ParameterEditorWidget::setStoreSettleTimeMs(int ms)
{
    storeSettleTimeMs() = ms;
}

// ---------------------------------------------------------------- reload

void ParameterEditorWidget::on_reloadData_clicked()
{
    // Drops a click that arrives while an earlier reload is still running, so two reads never
    // overlap through this button.
    if (m_reloadGuard)
        return;
    m_reloadGuard = true;
    if (checkBulkSessionEnabledAndShowError()) {
        ted::gui::WaitingNotice waiting(true);
        reloadKeyboardToPc();
    }
    m_reloadGuard = false;
}

// Rebuilds the menu so that its entries carry the current model's name. Clearing first keeps a
// repeated call from adding the entries twice; without a model the name part is empty.
void ParameterEditorWidget::setupReloadMenu()
{
    QMenu *menu = ui->reloadData->menu();
    if (!menu)
        return;
    menu->clear();
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    const QString name = model ? model->modelName() : QString();
    // The method is overloaded, so the version without arguments has to be picked explicitly for
    // the connection.
    connect(menu->addAction(QStringLiteral("Send to ") + name), &QAction::triggered, this,
            qOverload<>(&ParameterEditorWidget::reloadPcToKeyboard));
    connect(menu->addAction(QStringLiteral("Receive from ") + name), &QAction::triggered, this,
            &ParameterEditorWidget::reloadKeyboardToPc);
}

bool ParameterEditorWidget::reloadPcToKeyboard()
{
    // The overload does not name its parameter, so the 2 has no effect on what is sent.
    return reloadPcToKeyboard(2);
}

// The counterpart of reloadKeyboardToPc: the keyboard is made to select the tab's data and then
// receives the page's values into its working area.
bool ParameterEditorWidget::reloadPcToKeyboard(int)
{
    ted::gui::WaitingNotice waiting(true);
    // A tab with no area yet falls back to the first one, because a negative row cannot be
    // selected on the keyboard.
    if (m_currentArea < 0)
        changePcCurrentArea(m_currentCategory, m_currentMemType, 0);
    ParameterEditorPage *p = currentPage();
    // Must come before the values are sent. Selecting data gives the working area new contents,
    // which would overwrite values sent earlier.
    const int code = changeKeyboardCurrentArea(m_currentCategory, m_currentMemType, m_currentArea);
    if (code != CommandErrorCode::NoError) {
        dman::comm::requestMessage(CommandErrorCode::T(code), QString());
        return false;
    }
    const bool sent = p && reloadPcToKeyboardInternal_Normal(p);
    sendEditFlagSysex(int(m_zoneIndex), true);
    return sent;
}

// Sends all sets of the page to the working area in one bulk dump and shows any error itself.
// Editors with a way of their own send during the loop, ahead of the common dump.
bool ParameterEditorWidget::reloadPcToKeyboardInternal_Normal(ParameterEditorPage *p)
{
    QList<PsAllParameterHandler::BulkDumpData> list;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        // Spec sets are left out of the transfer to the working area.
        if (editor->category() == PS::Spec)
            continue;
        if (editor->isUniqueSendAllDataToWorkForPublish()) {
            editor->sendAllDataToWorkForPublish();
            continue;
        }
        PsAllParameterHandler::BulkDumpData d;
        d.container = editor->psData();
        d.memType = PS::Work;
        d.area = d.container ? unsigned(d.container->m_areaNumber) : 0u;
        // An editor without a set has nothing to send and is passed over.
        if (d.container)
            list.append(d);
    }
    const CommandErrorCode::T code = PsAllParameterHandler::sendAllByBulkDump(list, {});
    if (code != CommandErrorCode::NoError) {
        dman::comm::requestMessage(code, QString());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- reset

void ParameterEditorWidget::on_reset_clicked()
{
    // Resets by selecting the current data once more, which makes onSelectData read them from the
    // keyboard again. Everything thrown away for that is remembered first and put back if the
    // selection fails.
    if (!dman::comm::requestConfirmation(dman::comm::QuestionKind::CurrentDataReset))
        return;
    if (!checkBulkSessionEnabledAndShowError())
        return;
    ted::gui::WaitingNotice waiting(true);

    const QString label = currentAreaString();
    // Remembered apart from the backup itself, because value() returns an empty list for a missing
    // label and could not tell the two cases apart.
    const bool hadBackup = m_keptEdits.contains(label);
    const QList<dman::file::JdFileBody> backup = m_keptEdits.value(label);
    const bool wasEdited = m_edited;
    // Both steps are needed before onSelectData. A kept entry would be loaded in place of the
    // keyboard's data, and a set edited flag would save the page under this very label first,
    // bringing the edits straight back.
    removeTemp(label);
    unsetParameterEditedFlag(false);

    bool succeeded = false;
    const bool stageSetting = m_currentCategory == PS::Patch;
    KeyboardCommunicatorTed *communicator = KeyboardCommunicatorTed::instance();
    // Starts as true so that categories other than Patch, which read no filter, go on to the
    // selection.
    bool filterRead = true;
    unsigned int filter = 0;
    if (stageSetting) {
        // The filter could keep the keyboard from taking the re-selection.
        filter = communicator->receiveParameter(&filterRead, PS::Spec, PS::Id::Spec::SPEC_PATCH_FILTER);
        // The filter is set to 0 only when its old value is known, as it could not be restored
        // otherwise. If the read failed, the reset is given up.
        if (filterRead)
            communicator->sendParameter(PS::Spec, PS::Id::Spec::SPEC_PATCH_FILTER, 0, 0, 0, {}, PS::Work);
        else
            showCommunicationError();
    }
    if (filterRead) {
        succeeded = onSelectData(m_currentCategory, m_currentMemType, m_currentArea);
        // Restores the filter whether or not the selection succeeded.
        if (stageSetting)
            communicator->sendParameter(PS::Spec, PS::Id::Spec::SPEC_PATCH_FILTER, filter, 0, 0, {}, PS::Work);
        Q_EMIT resetWidgetTabPosition();
    }
    // Puts the edited flag and the kept edits back, each only if it was there before.
    if (!succeeded) {
        if (wasEdited)
            setParameterEditedFlag(false);
        if (hadBackup)
            m_keptEdits.insert(label, backup);
    }
}

// ---------------------------------------------------------------- store

bool ParameterEditorWidget::checkDataChangedAndShowError()
{
    // Guards a store: returns true only if the data name in the keyboard's working area equals the
    // name held on the tab. Otherwise a message tells the user why nothing is stored, except when
    // the category or page itself is missing.
    const DataCategory *dataCategory = DataCategory::fromPsId(m_currentCategory, 0);
    ParameterEditorPage *p = currentPage();
    if (!dataCategory || !p)
        return false;
    const QList<PS::Category> ids = dataCategory->psIdList();
    // The name is asked for the category's base id, so the index must lie within the id list
    // before it is used.
    const int base = dataCategory->basePsIdIndex();
    if (base < 0 || base >= ids.size())
        return false;
    bool ok = false;
    const QString name = dman::comm::KeyboardCommunicator::instance()->getDataName(&ok, ids.at(base), m_zoneIndex,
                                                                                 PS::Work);
    if (!ok) {
        showCommunicationError();
        return false;
    }
    // The whole name the tab's data hold, not the field's text: the field
    // shows a long name's first characters only, which other data may share,
    // and shows every character it cannot show as "_", which other data may
    // hold in its place. The keyboard's name ends at its first NUL.
    auto *field = qobject_cast<ted::gui::EditorPartsLineEdit *>(p->dataNameLineEdit);
    // Without a suitable name field or its set there is nothing to compare, and the check below
    // treats this like a different name.
    const PsDataContainer *set = field && field->ownerEditor ? field->ownerEditor->psData() : nullptr;
    const QString stored = set ? field->getPsData(set) : QString();
    // Cuts at the first NUL: "Piano", NUL, "xy" becomes "Piano". Without a NUL indexOf gives -1,
    // and left(-1) returns the whole text. Both names are trimmed, so padding blanks do not count
    // as a difference.
    const QString held = stored.left(stored.indexOf(QChar(0))).trimmed();
    if (!set || name.trimmed() != held) {
        dman::comm::requestMessage(MessageKind::PianoDataIsDifferent, QString());
        return false;
    }
    return true;
}

void ParameterEditorWidget::on_saveToMemory_clicked()
{
    ParameterEditorPage *p = currentPage();
    if (!p)
        return;
    // The selector opens on the current row if user data are shown. A preset row means nothing in
    // the user list, so it starts at 0 then.
    const int startRow = m_currentMemType == PS::User ? m_currentArea : 0;
    QWidget holder;
    auto *dialog = new EditDataSelector(&holder);
    dialog->setModal(true);
    dialog->hide();
    // As in on_dataSelect_clicked, the selector knows tones as Melody; storeToUserArea turns the
    // category back.
    dialog->setupForUserAreaSelector(p->category() == PS::Tone ? PS::Melody : p->category(), startRow);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const EditDataSelector::Data chosen = dialog->lastState();
    storeToUserArea(chosen.category, MemType(chosen.memType), chosen.row);
}

// Stores the current data into a user area. After the checks the page is reloaded from the
// keyboard, its sets are sent to user memory, and then the tab moves to the stored row. Any
// failure up to the sending returns false and leaves the kept edits in place.
bool ParameterEditorWidget::storeToUserArea(Category category, MemType memType, int row)
{
    if (!checkDataChangedAndShowError())
        return false;
    if (!checkBulkSessionEnabledAndShowError())
        return false;
    ted::gui::WaitingNotice waiting(true);
    // What gets stored is the keyboard's working data, read into the page here. The page is looked
    // up only afterwards, because the reload may switch it.
    if (!reloadKeyboardToPc())
        return false;

    ParameterEditorPage *p = currentPage();
    const DataCategory *dataCategory = p ? DataCategory::fromPsId(p->category(), 0) : nullptr;
    if (!dataCategory)
        return false;
    const QList<PS::Category> ids = dataCategory->psIdList();
    // One chosen row can mean a different area for each id of the category, so the areas are
    // worked out per id.
    const QList<int> areas = dataCategory->getUserAreaCorresponding(dataCategory->uiPsIdIndex(), row);
    QList<PsAllParameterHandler::BulkDumpData> list;
    // Ids, areas and editors are matched by position, so the page's editors must follow the order
    // of the id list. The loop ends with the shortest of the three.
    for (int i = 0; i < ids.size() && i < p->editors.size() && i < areas.size(); ++i) {
        EditorWidgetBase *editor = p->editors.at(i);
        // Has to run before the bulk dump below, since it writes the zones' tone values into the
        // very set that is being sent.
        if (editor->category() == PS::Patch)
            adjustPatchParameterFromToneForSave();
        PsAllParameterHandler::BulkDumpData d;
        d.container = editor->psData();
        d.memType = PS::User;
        d.area = unsigned(areas.at(i));
        list.append(d);
    }
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    dman::comm::BulkDumpOptions options;
    // The zone number is to be rewritten only for the tone family; for a stage setting this option
    // is false.
    options.insert(BulkDumpEtcParameterId::RewriteZoneNumber, ToneDataCategory::isFamily(p->category()));
    options.insert(BulkDumpEtcParameterId::RewriteByMemAddress, model && model->existCurrentZoneNumberBug());
    options.insert(BulkDumpEtcParameterId::MemAddress, model ? model->currentZoneNumberMemAddress() : 0u);
    options.insert(BulkDumpEtcParameterId::ZoneNumber, m_zoneIndex);
    const CommandErrorCode::T code = PsAllParameterHandler::sendAllByBulkDump(list, options);

    // The keyboard writes its memory after the session and answers nothing
    // meanwhile.
    QThread::msleep(unsigned(storeSettleTimeMs()));

    // Checked only after the wait, so the keyboard is given its time after a failed transfer as
    // well.
    if (code != CommandErrorCode::NoError) {
        dman::comm::requestMessage(code, QString());
        return false;
    }
    const QString oldLabel = currentAreaString();
    // Only the tab moves to the stored row here; no selection is sent to the keyboard. The old
    // label has to be read before this call.
    changePcCurrentArea(category == PS::Melody ? PS::Tone : category, memType, row);
    const QString newLabel = currentAreaString();
    // The edits of the old data are now stored, and any kept for the target belong to contents
    // that were overwritten. Left in place, they would be loaded the next time either one is
    // selected.
    removeTemp(oldLabel);
    removeTemp(newLabel);
    unsetParameterEditedFlag(false);
    return true;
}

// Copies the current values of all tone tabs into the stage setting's set, translating their keys.
// It works on a copy of the stage's values and writes that back in one go. It does nothing unless
// a stage setting is current.
void ParameterEditorWidget::adjustPatchParameterFromToneForSave()
{
    ParameterEditorPage *p = page(m_currentCategory);
    if (!p || p->category() != PS::Patch || p->editors.isEmpty() || !m_root)
        return;
    PsDataContainer *stage = p->editors.first()->psData();
    if (!stage)
        return;
    QMap<QString, QString> copy = stage->dumpedData();
    const QList<ParameterEditorWidget *> tones = m_root->getAllToneTabs();
    // The position in the list of tone tabs serves as the zone number in the keys.
    for (int zone = 0; zone < tones.size(); ++zone) {
        ParameterEditorPage *tonePage = tones.at(zone)->currentPage();
        if (!tonePage)
            continue;
        for (EditorWidgetBase *editor : qAsConst(tonePage->editors)) {
            PsDataContainer *set = editor->psData();
            if (!set)
                continue;
            for (const QString &key : set->dumpedData().keys()) {
                // The value is read through the set by its key, not taken from the dump's own
                // text.
                const QString value = QString::number(set->getDataAsPsValue(key));
                // Zone 2 turns "|TONE_TONE_X" into "2|PATCH_TONE_X". A key that already begins
                // with a block, such as "0|TONE_TONE_X", needs the colon and becomes
                // "2:0|PATCH_TONE_X".
                QString prefix = QString::number(zone);
                if (!key.startsWith(QLatin1Char('|')))
                    prefix += QLatin1Char(':');
                QString newKey;
                switch (set->category()) {
                case PS::Tone:
                    newKey = prefix + QString(key).replace(QLatin1String("|TONE_TONE_"), QLatin1String("|PATCH_TONE_"));
                    break;
                case PS::LayerTone:
                    newKey = prefix
                        + QString(key).replace(QLatin1String("|LAYERTONE_LAYERTONE_"), QLatin1String("|PATCH_LAYERTONE_"));
                    break;
                case PS::Drum:
                    // The stage setting holds one drum set, under the drum's
                    // own block paths.
                    newKey = QString(key).replace(QLatin1String("|DRUM_DRUM_"), QLatin1String("|PATCH_DRUM_"));
                    break;
                default:
                    // Continues the loop over the keys, so a set of another category adds nothing
                    // to the copy.
                    continue;
                }
                // Replaces the stage's earlier value under that key; keys that no tone tab
                // supplies keep theirs.
                copy.insert(newKey, value);
            }
        }
    }
    stage->setDumpedData(copy);
}

} // namespace gui
} // namespace ped
} // namespace kov
