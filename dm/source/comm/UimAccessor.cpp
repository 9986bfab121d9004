/*
 * Steers the keyboard's panel by reading and writing System parameters through the shared
 * communicator, without queuing commands itself. The mode is asked for by a write and then read
 * back, and exit events are sent while it is not the wanted one. Without a communicator instance
 * nothing is sent.
 */
#include "dm/source/comm/UimAccessor.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsIds.h"

#include <QDebug>

namespace kov {
namespace dman {
namespace etc {

namespace {

using namespace sysex::PS;

constexpr unsigned int kBaseScreen = 2;
constexpr unsigned int kExitEvent = 21;
constexpr int kAttempts = 4;
constexpr int kEventsPerAttempt = 3;

void write(ted::comm::KeyboardCommunicatorTed *comm, unsigned short id, unsigned int value)
{
    comm->sendParameter(System, id, value, 0, 0, {}, Work);
}

unsigned int read(ted::comm::KeyboardCommunicatorTed *comm, unsigned short id)
{
    bool ok = false;
    const unsigned int value = comm->receiveParameter(System, id, 0, 0, {}, Work, &ok);
    // A failed read becomes 0, which differs from kBaseScreen, so goToBase treats it as not there
    // yet and tries again.
    return ok ? value : 0;
}

void sendExitEvent(ted::comm::KeyboardCommunicatorTed *comm, bool withParameters)
{
    // The parameters go out ahead of the event they accompany.
    if (withParameters) {
        write(comm, Id::System::SYSTEM_UIM_EVENT_PARAM1, 1);
        write(comm, Id::System::SYSTEM_UIM_EVENT_PARAM2, 0);
    }
    write(comm, Id::System::SYSTEM_UIM_EVENT, kExitEvent);
}

} // namespace

bool UimAccessor::goToBase()
{
    auto *comm = ted::comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return false;
    // At most four mode checks and twelve exit events. The mode is checked before any event, so a
    // panel already at its base screen receives none.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        write(comm, Id::System::SYSTEM_UIM_MODE_GET, 0);
        if (read(comm, Id::System::SYSTEM_UIM_MODE) == kBaseScreen)
            return true;
        // Only the very first event carries the parameters; the later ones send the event alone.
        for (int event = 0; event < kEventsPerAttempt; ++event)
            sendExitEvent(comm, attempt == 0 && event == 0);
    }
    return false;
}

void UimAccessor::test()
{
    auto *comm = ted::comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return;
    write(comm, Id::System::SYSTEM_UIM_MODE_GET, 0);
    qDebug() << "UIM mode" << read(comm, Id::System::SYSTEM_UIM_MODE);
    qDebug() << "UIM selected mode state" << read(comm, Id::System::SYSTEM_UIM_SELECTED_MODE_STATE);
    sendExitEvent(comm, true);
}

} // namespace etc
} // namespace dman
} // namespace kov
