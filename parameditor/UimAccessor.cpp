/*
 * Drives the keyboard's UIM parameters through the shared KeyboardCommunicatorTed, addressing each
 * one as a System parameter. goToBase() repeats request, check and exit events until the mode
 * reads 2 or its rounds run out, while test() makes one such pass and logs what it reads. Both
 * look the communicator up on each call and do nothing when there is none.
 */
#include "parameditor/UimAccessor.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"

#include <QDebug>

namespace kov {
namespace dman {
namespace etc {

namespace {

using namespace sysex::PS;

constexpr unsigned short kUimMode = 195;              // SYSTEM_UIM_MODE
constexpr unsigned short kUimModeGet = 196;           // SYSTEM_UIM_MODE_GET
constexpr unsigned short kUimSelectedModeState = 197; // SYSTEM_UIM_SELECTED_MODE_STATE
constexpr unsigned short kUimEvent = 198;             // SYSTEM_UIM_EVENT
constexpr unsigned short kUimEventParam1 = 199;       // SYSTEM_UIM_EVENT_PARAM1
constexpr unsigned short kUimEventParam2 = 200;       // SYSTEM_UIM_EVENT_PARAM2
constexpr unsigned int kBaseScreen = 2;
constexpr unsigned int kExitEvent = 21;
constexpr int kAttempts = 4;
constexpr int kEventsPerAttempt = 3;

void write(ted::comm::KeyboardCommunicatorTed *comm, unsigned short id, unsigned int value)
{
    comm->sendParameter(System, id, value, 0, 0, {}, Work);
}

// A failed read comes back as 0, so a caller cannot tell it from a real 0. goToBase() takes both
// as "not there yet", since it compares with 2.
unsigned int read(ted::comm::KeyboardCommunicatorTed *comm, unsigned short id)
{
    bool ok = false;
    const unsigned int value = comm->receiveParameter(System, id, 0, 0, {}, Work, &ok);
    return ok ? value : 0;
}

void sendExitEvent(ted::comm::KeyboardCommunicatorTed *comm, bool withParameters)
{
    if (withParameters) {
        write(comm, kUimEventParam1, 1);
        write(comm, kUimEventParam2, 0);
    }
    write(comm, kUimEvent, kExitEvent);
}

} // namespace

bool UimAccessor::goToBase()
{
    auto *comm = ted::comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return false;
    // The mode is requested and read before anything else, so a keyboard already at 2 gets no exit
    // event. Otherwise a round sends 3 of them, 12 at most over 4 rounds, and just the very first
    // carries the two parameters.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        write(comm, kUimModeGet, 0);
        if (read(comm, kUimMode) == kBaseScreen)
            return true;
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
    write(comm, kUimModeGet, 0);
    qDebug() << "UIM mode" << read(comm, kUimMode);
    qDebug() << "UIM selected mode state" << read(comm, kUimSelectedModeState);
    sendExitEvent(comm, true);
}

} // namespace etc
} // namespace dman
} // namespace kov
