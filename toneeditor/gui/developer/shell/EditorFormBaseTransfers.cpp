// The whole-set exchanges of a developer window with the keyboard: sends
// and receives of the current set, parameter by parameter or as one bulk
// dump, and every User set of the category collected into one C file.

#include "toneeditor/gui/developer/shell/EditorFormBase.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/shell/PsSelectionDialog.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/ErrorLogForm.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QSaveFile>
#include <QTemporaryFile>

#include <optional>

namespace kov {
namespace ted {
namespace gui {

using data::PsAllParameterHandler;
using data::PsDataContainer;
namespace PS = dman::sysex::PS;

namespace {

// The keyboard side chosen in the selection dialog; nothing when cancelled.
struct KeyboardSide {
    PS::MemType memType;
    quint32 number;
};

// Blocks until the dialog is closed. Callers must test the result before using it, since a
// cancelled dialog yields no side at all.
std::optional<KeyboardSide> askKeyboardSide(PS::Category category, QWidget *parent)
{
    PsSelectionDialog dialog(category, parent);
    if (ModalDialogs::execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return KeyboardSide{dialog.selectedMemType, dialog.selectedNumber};
}

} // namespace

void EditorFormBase::sendAllParameters()
{
    PsAllParameterHandler::sendAll(m_psData);
}

void EditorFormBase::sendAllParametersByBulkDump()
{
    const auto side = askKeyboardSide(m_category, this);
    if (!side)
        return;
    PsAllParameterHandler::sendAllByBulkDump(m_psData, side->memType, side->number);
}

void EditorFormBase::receiveAllParameters()
{
    const auto side = askKeyboardSide(m_category, this);
    if (!side)
        return;
    // The values go straight into the current set, so a partly failed receive leaves it a mix of
    // new and earlier values. The page is refreshed before the warning so that it already shows
    // that mix behind the box.
    const int notRead = PsAllParameterHandler::receiveAll(m_psData, side->memType, side->number);
    setPsDataToWidget();
    if (notRead > 0) {
        warn(QStringLiteral("Warning"),
             QStringLiteral("%1 parameters were not received; they keep their values.").arg(notRead));
    }
}

void EditorFormBase::receiveAllParametersByBulkDump()
{
    const auto side = askKeyboardSide(m_category, this);
    if (!side)
        return;
    // The dump is first gathered in a map of its own. A failed receive therefore ends below with
    // the current set unchanged.
    const QMap<QString, QString> received = receiveAllParametersByBulkDump(m_category, int(side->number), side->memType);
    if (received.isEmpty()) {
        warn(QStringLiteral("Warning"), QStringLiteral("No set was received."));
        return;
    }
    // Waiting edits are only marked, with a pointer to their set, and their text is taken at the
    // flush. It must run before the values are replaced, or the received values would be written
    // in place of those edits.
    flushUnsavedBuffer();
    m_psData->setDumpedData(received);
    setPsDataToWidget();
}

QMap<QString, QString> EditorFormBase::receiveAllParametersByBulkDump(PS::Category category, int psNumber,
                                                                      PS::MemType memType)
{
    // The scratch set belongs to this local object and is deleted with it on whichever return is
    // taken.
    QObject owner;
    auto *set = new PsDataContainer(category, &owner);
    // A set is created locked and would store none of the values below without this.
    set->unlock();
    QByteArray image;
    // Without a communicator the image stays empty and takes the same way out as a failed receive:
    // a log entry and an empty map. No box is shown here, which lets a caller retry quietly.
    if (comm::KeyboardCommunicatorTed *comm = PsDataContainer::keyComm())
        image = comm->receiveBulkData(nullptr, category, unsigned(psNumber), memType);
    if (image.isEmpty()) {
        ErrorLogForm::append(QStringLiteral("Bulk Receive Error"), QString());
        return {};
    }
    const auto pairs = data::BitPlaceCsvHandler::binaryToPsTable(category, image);
    for (const auto &pair : pairs) {
        unsigned int id = 0;
        unsigned int index = 0;
        QVector<unsigned short> block;
        // A key the set cannot resolve is skipped and the remaining pairs are still stored.
        if (!set->extractPsInfoFromKey(pair.first, id, block, index))
            continue;
        set->setData(pair.second, id, block, index, false);
    }
    return set->dumpedData();
}

void EditorFormBase::getAllUserDataAndSaveToCSource()
{
    const QString output = ModalDialogs::getSaveFileName(this, QStringLiteral("Output File Name"), QString(),
                                                         QStringLiteral("C (*.c)"));
    if (output.isEmpty())
        return;
    QObject owner;
    // One set serves all areas: its values are replaced for each area and saved to that area's own
    // temporary file.
    auto *set = new PsDataContainer(m_category, &owner);
    set->unlock();
    QStringList files;
    // The keyboard has no User area past the category's count: asking for
    // one could only fail.
    const int areas = qMin(int(m_psList.m_names.size()), int(PS::PsUtility::categoryInfo(m_category).user.count));
    if (areas <= 0) {
        warn(QString(), QStringLiteral("Error."));
        return;
    }
    for (int i = 0; i < areas; ++i) {
        QMap<QString, QString> received;
        // Up to three tries per area, stopping at the first that brings data. If all three fail
        // the whole collection ends, before the output file is touched.
        for (int attempt = 0; attempt < 3 && received.isEmpty(); ++attempt)
            received = receiveAllParametersByBulkDump(m_category, i, PS::User);
        if (received.isEmpty()) {
            warn(QString(), QStringLiteral("Error."));
            return;
        }
        set->setDumpedData(received);
        // The temporary files belong to owner so that they outlive the loop; the generator reads
        // them by name afterwards. They are removed when the function returns.
        auto *file = new QTemporaryFile(&owner);
        if (!file->open()) {
            warn(QString(), QStringLiteral("Error."));
            return;
        }
        // Opening created the file and fixed its name; closing keeps it on disk, so save can write
        // to it by that name.
        file->close();
        files.append(file->fileName());
        try {
            set->save(file->fileName());
        } catch (...) {
            warn(QString(), QStringLiteral("Error."));
            return;
        }
    }
    // Reached only when all areas have been received and saved, so the files are complete and in
    // area order. Preset and mode 1 are fixed here and do not follow the window's memory type or
    // settings.
    QSaveFile target(output);
    try {
        data::CSourceGenerator::generate(m_category, PS::Preset, files, &target, 1);
    } catch (const QString &error) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written: %2").arg(output, error));
    } catch (...) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written.").arg(output));
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
