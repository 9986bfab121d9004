/*
 * Looks for a pair that answers, with destinations in the outer loop and sources in the inner one.
 * The probing thread opens both ports, installs itself as the input's handler, sends one request
 * and sleeps on m_waitMutex. Meanwhile the input's thread queues the reply and calls
 * midiInCallback; a reply that decodes to some data sets m_answered and wakes the sleeper.
 */
#include "dm/source/midi/DeviceSearcher.h"

#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"

#include <QDeadlineTimer>

#include <memory>

namespace kov {
namespace dman {
namespace midi {

using namespace kov::dman::sysex;

bool DeviceSearcher::search(const InDeviceInfoList &inList, const OutDeviceInfoList &outList,
                            const InDeviceInfo **foundIn, const OutDeviceInfo **foundOut)
{
    for (const OutDeviceInfo &outInfo : outList) {
        std::unique_ptr<OutDevice> out(new OutDevice(outInfo));
        if (!out->mayMorveDevice())
            continue;
        for (const InDeviceInfo &inInfo : inList) {
            std::unique_ptr<InDevice> in(new InDevice(inInfo));
            if (in->mayMorveDevice() && checkCommunicatable(in.get(), out.get())) {
                if (foundIn)
                    *foundIn = &inInfo;
                if (foundOut)
                    *foundOut = &outInfo;
                return true;
            }
        }
    }
    return false;
}

bool DeviceSearcher::checkCommunicatable(AbstractInDevice *in, AbstractOutDevice *out)
{
    if (!in || !out)
        return false;
    // Reset before the handler is installed, so an answer to an earlier pair cannot count for this
    // one.
    m_answered = false;
    if (in->open() && out->open()) {
        {
            QMutexLocker lock(&m_mutex);
            m_probing = in;
        }
        in->setMidiInHandler(this);

        // The model name (System 0) of the Work area, one value.
        IPREncoder request(PS::System, PS::Work);
        request.setParameterSetNumber(0);
        request.setBlockNumbers(0, 0, 0, 0);
        request.setParameterID(PS::Id::System::SYSTEM_MODEL_NAME);
        request.setDataIndexNumber(0);
        request.setDataLength(0);
        QByteArray message;
        // A request that did not leave can get no answer: no point waiting.
        if (request.encode(message) && out->send(message)) {
            // The deadline is fixed once, so an early wake-up does not extend the wait: woken
            // after 200 of 500 ms, the loop sleeps at most 300 more.
            QDeadlineTimer deadline(m_probeTimeout);
            QMutexLocker lock(&m_waitMutex);
            while (!m_answered && !deadline.hasExpired())
                m_answerArrived.wait(&m_waitMutex, deadline);
        }

        // Removing the handler waits for the input's handler mutex, which a running callback
        // holds, so no callback is still using m_probing when it is set to null.
        QMutexLocker lock(&m_mutex);
        in->setMidiInHandler(nullptr);
        m_probing = nullptr;
    }
    in->close();
    out->close();
    return m_answered;
}

void DeviceSearcher::midiInCallback()
{
    // Runs on the input's thread inside its locks; the probing thread holds
    // this mutex only briefly, and waiting for it here could deadlock.
    if (!m_mutex.tryLock())
        return;
    if (m_probing)
        midiInCallbackInternal();
    m_mutex.unlock();
}

void DeviceSearcher::midiInCallbackInternal()
{
    // The input's queue mutex is already held by this thread in pushQueue; get() can take it again
    // because it is recursive.
    const QByteArray message = m_probing->get();
    IPSDecoder decoder;
    try {
        decoder.decode(message);
    } catch (const msg_error &) {
        return;
    }
    if (decoder.getData().isEmpty())
        return;
    // Setting the flag under the wait mutex keeps the wake-up from falling between the sleeper's
    // test and its wait.
    QMutexLocker lock(&m_waitMutex);
    m_answered = true;
    m_answerArrived.wakeAll();
}

} // namespace midi
} // namespace dman
} // namespace kov
