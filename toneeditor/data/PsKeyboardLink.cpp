/*
 * Passes parameter writes and reads on to the editors' communicator unless another link has been
 * installed, in which case current() hands out that one.
 */
#include "toneeditor/data/PsKeyboardLink.h"

#include "toneeditor/data/PsDataContainer.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

namespace {

// Every parameter write and read of a parameter set passes here, and only
// here, on its way to the editors' communicator.
class CommunicatorLink : public PsKeyboardLink
{
public:
    bool sendParameter(Category category, unsigned short id, unsigned int value, unsigned short dataIndex,
                       unsigned short setNumber, QVector<unsigned short> blocks, MemType memType) override
    {
        // Asked for on each call, not kept, so the link follows a communicator that comes or goes
        // later.
        auto *comm = comm::KeyboardCommunicatorTed::instance();
        return comm && comm->sendParameter(category, id, value, dataIndex, setNumber, blocks, memType);
    }

    bool receiveParameter(Category category, unsigned short id, unsigned short dataIndex, unsigned short setNumber,
                          QVector<unsigned short> blocks, MemType memType, unsigned int *value) override
    {
        auto *comm = comm::KeyboardCommunicatorTed::instance();
        if (!comm)
            return false;
        bool ok = false;
        const unsigned int v = comm->receiveParameter(category, id, dataIndex, setNumber, blocks, memType, &ok);
        // On failure the caller's variable keeps what it held; a null pointer just drops the
        // value.
        if (ok && value)
            *value = v;
        return ok;
    }
};

CommunicatorLink s_communicatorLink;
// Null means the communicator's link is in use.
PsKeyboardLink *s_installed = nullptr;

} // namespace

PsKeyboardLink *PsKeyboardLink::current()
{
    return s_installed ? s_installed : &s_communicatorLink;
}

// The link must stay alive until another, or null, is installed, because current() goes on handing
// out this pointer.
void PsKeyboardLink::install(PsKeyboardLink *link)
{
    s_installed = link;
}

comm::KeyboardCommunicatorTed *PsDataContainer::keyComm()
{
    return comm::KeyboardCommunicatorTed::instance();
}

} // namespace data
} // namespace ted
} // namespace kov
