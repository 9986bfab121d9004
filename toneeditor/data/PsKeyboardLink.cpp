#include "toneeditor/data/PsKeyboardLink.h"

#include "toneeditor/data/PsDataContainer.h"

#if KOV_TEDATA_HAS_COMM
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#endif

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
    void sendParameter(Category category, unsigned short id, unsigned int value, unsigned short dataIndex,
                       unsigned short setNumber, QVector<unsigned short> blocks, MemType memType) override
    {
#if KOV_TEDATA_HAS_COMM
        if (auto *comm = comm::KeyboardCommunicatorTed::instance())
            comm->sendParameter(category, id, value, dataIndex, setNumber, blocks, memType);
#else
        Q_UNUSED(category) Q_UNUSED(id) Q_UNUSED(value) Q_UNUSED(dataIndex)
        Q_UNUSED(setNumber) Q_UNUSED(blocks) Q_UNUSED(memType)
#endif
    }

    bool receiveParameter(Category category, unsigned short id, unsigned short dataIndex, unsigned short setNumber,
                          QVector<unsigned short> blocks, MemType memType, unsigned int *value) override
    {
#if KOV_TEDATA_HAS_COMM
        auto *comm = comm::KeyboardCommunicatorTed::instance();
        if (!comm)
            return false;
        bool ok = false;
        const unsigned int v = comm->receiveParameter(category, id, dataIndex, setNumber, blocks, memType, &ok);
        if (ok && value)
            *value = v;
        return ok;
#else
        Q_UNUSED(category) Q_UNUSED(id) Q_UNUSED(dataIndex) Q_UNUSED(setNumber)
        Q_UNUSED(blocks) Q_UNUSED(memType) Q_UNUSED(value)
        return false;
#endif
    }
};

CommunicatorLink s_communicatorLink;
PsKeyboardLink *s_installed = nullptr;

} // namespace

PsKeyboardLink *PsKeyboardLink::current()
{
    return s_installed ? s_installed : &s_communicatorLink;
}

void PsKeyboardLink::install(PsKeyboardLink *link)
{
    s_installed = link;
}

comm::KeyboardCommunicatorTed *PsDataContainer::keyComm()
{
#if KOV_TEDATA_HAS_COMM
    return comm::KeyboardCommunicatorTed::instance();
#else
    return nullptr;
#endif
}

} // namespace data
} // namespace ted
} // namespace kov
