/*
 * Turns containers into binary images and passes them to a blocking bulk transfer, through the
 * communicator set beforehand or else the program's own. All images are built before the transfer
 * starts, so a failure while building them leaves the keyboard untouched.
 */
#include "toneeditor/data/PsBulkSend.h"

#include "dm/source/comm/BulkBlockingTransfer.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"

#include <atomic>

namespace kov {
namespace ted {
namespace data {

namespace {

// Not owned: whoever sets it keeps it alive while sends may use it, or sets null first.
std::atomic<dman::comm::BaseKeyboardCommunicator *> s_communicator{nullptr};

dman::comm::BaseKeyboardCommunicator *communicator()
{
    if (dman::comm::BaseKeyboardCommunicator *set = s_communicator.load())
        return set;
    return comm::KeyboardCommunicatorTed::instance();
}

} // namespace

void PsBulkSend::setCommunicator(dman::comm::BaseKeyboardCommunicator *communicator)
{
    s_communicator.store(communicator);
}

PsBulkSend::CommandErrorCode::T PsBulkSend::sendAllByBulkDump(PsDataContainer *container, MemType memType,
                                                             unsigned int area, const BulkDumpOptions &options)
{
    if (!container)
        return CommandErrorCode::Communication;
    // Parameters the container does not hold go into the image with their defaults, so a sparse
    // set still overwrites the whole target.
    const QByteArray image = PsAllParameterHandler::psDataToBinary(container);
    if (image.isEmpty())
        return CommandErrorCode::Communication;
    return comm::sendBulkData(communicator(), container->category(), image, area, memType, options);
}

PsBulkSend::CommandErrorCode::T PsBulkSend::sendAllByBulkDump(const QList<BulkDumpData> &list,
                                                             const BulkDumpOptions &options)
{
    QList<dman::comm::BulkDumpData> sets;
    for (const BulkDumpData &entry : list) {
        // A bad third entry also drops the two images already built.
        if (!entry.container)
            return CommandErrorCode::Communication;
        const QByteArray image = PsAllParameterHandler::psDataToBinary(entry.container);
        if (image.isEmpty())
            return CommandErrorCode::Communication;
        // List order is kept, as the first entry becomes the main block.
        sets.append(dman::comm::BulkDumpData(entry.container->category(), entry.memType, entry.area, image));
    }
    // An empty list passes the loop without an error, so it is refused here.
    if (sets.isEmpty())
        return CommandErrorCode::Communication;
    return comm::sendBulkData(communicator(), sets, options);
}

} // namespace data
} // namespace ted
} // namespace kov
