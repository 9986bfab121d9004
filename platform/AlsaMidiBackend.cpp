// The thin shell over the ALSA sequencer. Everything that decides something
// (which ports are endpoints, what an event means in MIDI bytes) lives in
// AlsaSeqTranslate.cpp; here ALSA's structures are only copied in and out.

#include "platform/AlsaMidiBackend.h"
#include "platform/AlsaSeqTesting.h"
#include "platform/AlsaSeqTranslate.h"

#include <QSocketNotifier>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace kov {
namespace platform {

using namespace alsaseq;

namespace {

// ALSA prints its own complaints to stderr (a missing /dev/snd/seq among
// them); the program shows the disconnected state instead.
void silentAlsaError(const char *, int, const char *, int, const char *, ...)
{
}

// alsa-lib keeps one error handler for the whole process, so installing it once serves every later
// open.
void silenceAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&silentAlsaError); });
}

// Bits not listed here are dropped. READ with SUBS_READ, for instance, comes out as CapRead |
// CapSubsRead, whatever else ALSA had set.
unsigned capabilitiesFromAlsa(unsigned caps)
{
    unsigned ours = 0;
    if (caps & SND_SEQ_PORT_CAP_READ)
        ours |= CapRead;
    if (caps & SND_SEQ_PORT_CAP_WRITE)
        ours |= CapWrite;
    if (caps & SND_SEQ_PORT_CAP_SUBS_READ)
        ours |= CapSubsRead;
    if (caps & SND_SEQ_PORT_CAP_SUBS_WRITE)
        ours |= CapSubsWrite;
    if (caps & SND_SEQ_PORT_CAP_NO_EXPORT)
        ours |= CapNoExport;
    return ours;
}

// The result owns all its data, so it stays valid after ALSA reuses the event's buffer. ev->data
// is a union: each case may read just the member that belongs to its event type. Fields a type
// does not use keep their SeqEvent defaults.
SeqEvent toSeqEvent(const snd_seq_event_t *ev)
{
    using T = SeqEvent::Type;
    SeqEvent e;
    e.destinationPort = ev->dest.port;
    switch (ev->type) {
    case SND_SEQ_EVENT_SYSEX:
        e.type = T::SysEx;
        // Without a variable-length payload the data stays empty; packetFromEvent() then returns
        // an empty packet, which readPending() drops. The QByteArray constructor copies the bytes,
        // and that copy is what lets the event outlive the buffer ext.ptr points into.
        if ((ev->flags & SND_SEQ_EVENT_LENGTH_MASK) == SND_SEQ_EVENT_LENGTH_VARIABLE && ev->data.ext.ptr)
            e.data = QByteArray(static_cast<const char *>(ev->data.ext.ptr), int(ev->data.ext.len));
        break;
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_NOTEOFF:
    case SND_SEQ_EVENT_KEYPRESS:
        // The three types share the note member of the union; for key pressure the amount travels
        // in the velocity field.
        e.type = ev->type == SND_SEQ_EVENT_NOTEON ? T::NoteOn : ev->type == SND_SEQ_EVENT_NOTEOFF ? T::NoteOff : T::KeyPressure;
        e.channel = ev->data.note.channel;
        e.note = ev->data.note.note;
        e.velocity = ev->data.note.velocity;
        break;
    case SND_SEQ_EVENT_CONTROLLER:
        e.type = T::Controller;
        e.channel = ev->data.control.channel;
        e.param = int(ev->data.control.param);
        e.value = ev->data.control.value;
        break;
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
    case SND_SEQ_EVENT_PITCHBEND:
        // These three carry a channel and a value but no param. The pitch bend value is signed
        // around 0 at this point and is shifted to the wire's range in packetFromEvent().
        e.type = ev->type == SND_SEQ_EVENT_PGMCHANGE ? T::ProgramChange : ev->type == SND_SEQ_EVENT_CHANPRESS ? T::ChannelPressure : T::PitchBend;
        e.channel = ev->data.control.channel;
        e.value = ev->data.control.value;
        break;
    case SND_SEQ_EVENT_SONGPOS:
    case SND_SEQ_EVENT_SONGSEL:
    case SND_SEQ_EVENT_QFRAME:
        e.type = ev->type == SND_SEQ_EVENT_SONGPOS ? T::SongPosition : ev->type == SND_SEQ_EVENT_SONGSEL ? T::SongSelect : T::QuarterFrame;
        e.value = ev->data.control.value;
        break;
    case SND_SEQ_EVENT_TUNE_REQUEST: e.type = T::TuneRequest; break;
    case SND_SEQ_EVENT_CLOCK: e.type = T::Clock; break;
    case SND_SEQ_EVENT_START: e.type = T::Start; break;
    case SND_SEQ_EVENT_CONTINUE: e.type = T::Continue; break;
    case SND_SEQ_EVENT_STOP: e.type = T::Stop; break;
    case SND_SEQ_EVENT_SENSING: e.type = T::ActiveSensing; break;
    case SND_SEQ_EVENT_RESET: e.type = T::Reset; break;
    case SND_SEQ_EVENT_CLIENT_START:
    case SND_SEQ_EVENT_CLIENT_EXIT:
        e.type = ev->type == SND_SEQ_EVENT_CLIENT_START ? T::ClientStart : T::ClientExit;
        // data.addr names the client the announcement is about. The sender, in ev->source, is the
        // system client and would be the wrong one to report.
        e.subjectClient = ev->data.addr.client;
        break;
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE:
        e.type = ev->type == SND_SEQ_EVENT_PORT_START ? T::PortStart : ev->type == SND_SEQ_EVENT_PORT_EXIT ? T::PortExit : T::PortChange;
        e.subjectClient = ev->data.addr.client;
        e.subjectPort = ev->data.addr.port;
        break;
    default:
        e.type = T::Other;
        break;
    }
    return e;
}

// A variable-length SysEx event pointing into the message, which must
// outlive the event.
snd_seq_event_t sysexSeqEvent(const QByteArray &message)
{
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // ALSA's event holds a non-const pointer, hence the cast; the bytes are not copied, just
    // referred to.
    snd_seq_ev_set_sysex(&ev, unsigned(message.size()), const_cast<char *>(message.constData()));
    return ev;
}

// Feeds the bytes through ALSA's MIDI parser and hands each complete event to
// take() until it returns false. False when no parser could be had.
template <typename Take>
bool parseMidiBytes(const QByteArray &bytes, size_t bufferSize, Take take)
{
    snd_midi_event_t *parser = nullptr;
    if (snd_midi_event_new(bufferSize, &parser) < 0)
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    long pos = 0;
    while (pos < bytes.size()) {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        // Consumes bytes up to the end of one event and returns how many it took. With running
        // status, 90 3C 40 3E 40 takes two passes: 3 bytes for the first note, then 2 for the
        // second, which reuses status 90.
        const long used = snd_midi_event_encode(parser, data + pos, bytes.size() - pos, &ev);
        if (used <= 0)
            break;
        pos += used;
        // The type stays NONE when the bytes ran out before an event was complete. Both ways out
        // of the loop lead past the free below.
        if (ev.type != SND_SEQ_EVENT_NONE && !take(ev))
            break;
    }
    snd_midi_event_free(parser);
    return true;
}

// The events for one outgoing message. A SysEx message goes whole as one
// variable-length event that points into the message (which must outlive the
// events); anything else goes through ALSA's MIDI parser.
bool buildOutputEvents(const QByteArray &message, std::vector<snd_seq_event_t> &events)
{
    // Leaves nothing from an earlier message in a reused vector. The empty check must come before
    // at(0), which needs at least one byte.
    events.clear();
    if (message.isEmpty())
        return false;
    // The cast matters where char is signed: there the byte F0 is -16 and would not compare equal
    // to 0xF0.
    if (quint8(message.at(0)) == 0xF0) {
        events.push_back(sysexSeqEvent(message));
        return true;
    }
    // A parser buffer as long as the message is enough, as no event in it can be longer than the
    // whole.
    const bool parsed = parseMidiBytes(message, size_t(message.size()), [&events](const snd_seq_event_t &ev) {
        // A SysEx inside a short message would point into the parser's buffer.
        if (ev.type != SND_SEQ_EVENT_SYSEX)
            events.push_back(ev);
        return true;
    });
    // Bytes that make no event count as a failure, so send() does not report success for a message
    // of which nothing went out.
    return parsed && !events.empty();
}

// The descriptors to poll for the given events on the sequencer; empty when
// the sequencer offers none or will not hand them out.
std::vector<pollfd> pollDescriptors(snd_seq_t *seq, short events)
{
    const int count = snd_seq_poll_descriptors_count(seq, events);
    if (count <= 0)
        return {};
    std::vector<pollfd> fds(static_cast<size_t>(count));
    // A count that differs from the one announced is treated as a failure, so no half-filled
    // pollfd reaches poll().
    if (snd_seq_poll_descriptors(seq, fds.data(), unsigned(count), events) != count)
        return {};
    return fds;
}

} // namespace

// The sequencer client that carries our ports. Its input is read by a thread
// of its own, which hands each batch of events to the inputs as packet lists.
class AlsaSeqCore
{
public:
    // Returns a running core or null. The handle is opened non-blocking, which lets readPending()
    // read until the queue is empty and lets drain() limit its own wait.
    static std::shared_ptr<AlsaSeqCore> open()
    {
        silenceAlsa();
        snd_seq_t *seq = nullptr;
        if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0 || !seq)
            return nullptr;
        // The core owns the handle before start() runs, so a failed start is cleaned up by the
        // destructor. make_shared cannot reach the private constructor, hence the plain new.
        auto core = std::shared_ptr<AlsaSeqCore>(new AlsaSeqCore(seq));
        if (!core->start())
            return nullptr;
        return core;
    }

    // Connections share ownership of the core, so this runs when the last of them and the backend
    // are gone. The thread has to end first, because it polls the descriptors and reads the handle
    // that are closed afterwards. After a failed start there is no thread to join.
    ~AlsaSeqCore()
    {
        if (m_thread.joinable()) {
            const char stop = 'q';
            if (::write(m_wakeFds[1], &stop, 1) < 0) {
                // The pipe cannot be full or closed here; nothing else to do.
            }
            m_thread.join();
        }
        // Entries still at -1 belong to a start that failed before the pipe existed.
        for (int fd : m_wakeFds)
            if (fd >= 0)
                ::close(fd);
        snd_seq_close(m_seq);
    }

    int clientId() const { return m_clientId; }

    // An ALSA handle has unlocked input and output buffers, and the reader thread and the callers
    // of send() share this one. start() works without the lock because the thread does not exist
    // yet, the destructor because it has already joined it.
    std::mutex m_ioMutex; // every call on m_seq
    snd_seq_t *m_seq = nullptr;

    // Also guards m_inputs. No code here takes it while holding m_ioMutex, so a callback may call
    // send(), which locks m_ioMutex second. A callback must not open or destroy an input on this
    // backend: both lock this mutex again on the same thread, and it is not recursive.
    std::mutex m_dispatchMutex; // held while callbacks run
    std::map<int, MidiPacketCallback> m_inputs; // our port -> callback

private:
    explicit AlsaSeqCore(snd_seq_t *seq) : m_seq(seq) {}

    // The thread starts last, since run() reads m_pollFds without a lock. On false the caller just
    // lets go of the core, and the destructor releases whatever was acquired so far.
    bool start()
    {
        if (snd_seq_set_client_name(m_seq, "Client") < 0)
            return false;
        m_clientId = snd_seq_client_id(m_seq);
        if (m_clientId < 0)
            return false;
        // Room for many messages; if the sequencer refuses, its default
        // buffer still holds the longest one we send, and send() drains
        // after every message anyway.
        if (snd_seq_set_output_buffer_size(m_seq, 64 * 1024) < 0) {
            // keep the default
        }
        // O_NONBLOCK keeps the destructor's wake-up write from hanging, and O_CLOEXEC keeps the
        // pipe out of programs started from this process.
        if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) < 0) {
            m_wakeFds[0] = m_wakeFds[1] = -1;
            return false;
        }
        m_pollFds = pollDescriptors(m_seq, POLLIN);
        if (m_pollFds.empty())
            return false;
        // The pipe's read end has to stay the last entry: run() takes back() as the stop signal
        // and everything before it as the sequencer.
        m_pollFds.push_back(pollfd{m_wakeFds[0], POLLIN, 0});
        m_thread = std::thread([this] { run(); });
        return true;
    }

    // The reader thread's loop. It sleeps in poll() without a timeout until the sequencer has
    // input or the destructor writes to the pipe.
    void run()
    {
        for (;;) {
            for (pollfd &p : m_pollFds)
                p.revents = 0;
            const int n = ::poll(m_pollFds.data(), nfds_t(m_pollFds.size()), -1);
            if (n < 0) {
                // A signal merely interrupted the wait, so poll again; other errors end the
                // thread.
                if (errno == EINTR)
                    continue;
                return;
            }
            // Checked ahead of the sequencer, so a shutdown wins over waiting input. The byte is
            // left in the pipe because nobody polls it again.
            if (m_pollFds.back().revents)
                return;
            // A sequencer that reports an error would wake poll at once,
            // again and again; stop reading instead of spinning.
            for (size_t i = 0; i + 1 < m_pollFds.size(); ++i)
                if (m_pollFds[i].revents & (POLLNVAL | POLLERR | POLLHUP))
                    return;
            readPending();
        }
    }

    // Empties the input queue, sorting the packets by our port, then calls each input once with
    // its whole list. Three events for port 0 and one for port 1 lead to two callbacks, with 3
    // packets and 1. Within a port the packets keep their order of arrival.
    void readPending()
    {
        std::map<int, MidiPacketList> byPort;
        for (;;) {
            // Locked anew for each event, so a send() on another thread can get in between two
            // reads.
            std::unique_lock<std::mutex> io(m_ioMutex);
            snd_seq_event_t *ev = nullptr;
            const int r = snd_seq_event_input(m_seq, &ev);
            if (r == -ENOSPC)
                continue; // the kernel's input pool overflowed; what was lost is lost
            // On a non-blocking handle the usual way out is -EAGAIN, meaning the queue is empty.
            if (r < 0 || !ev)
                break;
            // ev points into the handle's input buffer, which the next read may overwrite, so the
            // copy has to be made before the lock is released.
            const SeqEvent event = toSeqEvent(ev);
            io.unlock();
            const QByteArray packet = packetFromEvent(event);
            // Events with no MIDI bytes, such as type Other, give an empty packet and go no
            // further.
            if (!packet.isEmpty())
                byPort[event.destinationPort].append(packet);
        }
        if (byPort.empty())
            return;
        // Held across the callbacks, so that an input cannot be destroyed while its callback runs.
        // m_ioMutex is free by now.
        std::lock_guard<std::mutex> lock(m_dispatchMutex);
        for (const auto &entry : byPort) {
            // A port may have no entry, for instance when its input was closed after the event had
            // been queued. Its packets are then dropped, and find() adds no empty entry as []
            // would.
            auto it = m_inputs.find(entry.first);
            if (it != m_inputs.end())
                it->second(entry.second);
        }
    }

    int m_clientId = -1;
    // run() polls [0]; the destructor writes to [1].
    int m_wakeFds[2] = {-1, -1};
    // Filled by start() and used by the reader thread alone once that runs, so it needs no lock.
    std::vector<pollfd> m_pollFds;
    std::thread m_thread;
};

namespace {

// One open input: a port of ours and its entry in m_inputs, both created by openInput(). Holding
// the core keeps the sequencer and its thread alive even if the backend goes first.
class AlsaInput : public MidiInputConnection
{
public:
    AlsaInput(std::shared_ptr<AlsaSeqCore> core, int port) : m_core(std::move(core)), m_port(port) {}

    // The callback goes first. Taking the dispatch mutex waits for a running callback to finish,
    // and after the erase no new one can start, so whatever the callback refers to may be released
    // once this returns. The inner scope frees that mutex before the other is taken.
    ~AlsaInput() override
    {
        {
            std::lock_guard<std::mutex> lock(m_core->m_dispatchMutex);
            m_core->m_inputs.erase(m_port);
        }
        std::lock_guard<std::mutex> io(m_core->m_ioMutex);
        snd_seq_delete_simple_port(m_core->m_seq, m_port); // also ends its subscription
    }

private:
    std::shared_ptr<AlsaSeqCore> m_core;
    int m_port;
};

// One open output: a port of ours and a fixed target. Events are addressed straight to the target,
// so no subscription is made.
class AlsaOutput : public MidiOutputConnection
{
public:
    AlsaOutput(std::shared_ptr<AlsaSeqCore> core, int port, int destClient, int destPort)
        : m_core(std::move(core)), m_port(port), m_destClient(destClient), m_destPort(destPort) {}

    ~AlsaOutput() override
    {
        std::lock_guard<std::mutex> io(m_core->m_ioMutex);
        snd_seq_delete_simple_port(m_core->m_seq, m_port);
    }

    // True means the whole message was handed to the kernel, not that the device has played it.
    // False can also follow after part of a message went out.
    bool send(const QByteArray &message) override
    {
        std::vector<snd_seq_event_t> events;
        if (!buildOutputEvents(message, events))
            return false;
        // Held for the whole message, so events of two messages sent from different threads do not
        // mix.
        std::lock_guard<std::mutex> io(m_core->m_ioMutex);
        for (snd_seq_event_t &ev : events) {
            snd_seq_ev_set_source(&ev, m_port);
            snd_seq_ev_set_dest(&ev, m_destClient, m_destPort);
            // Direct events skip the sequencer's queues and are delivered without being scheduled.
            snd_seq_ev_set_direct(&ev);
            int r = snd_seq_event_output(m_core->m_seq, &ev);
            // The buffer is full and the kernel took nothing more. Wait for room, then try the
            // same event once more; a second refusal fails the message.
            if (r == -EAGAIN) {
                if (!drain())
                    return false;
                r = snd_seq_event_output(m_core->m_seq, &ev);
            }
            if (r < 0)
                return false;
        }
        // What does not fit the kernel's buffer would be dropped without a
        // word, so every message is pushed out before the next one.
        return drain();
    }

private:
    // The caller holds m_ioMutex. Pushes the output buffer to the kernel, waiting for room for at
    // most about a second.
    bool drain()
    {
        using Clock = std::chrono::steady_clock;
        // Set once for all rounds: if the first wait took 300 ms, the next gets at most 700. The
        // steady clock is not moved by changes to the system time.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
        for (;;) {
            const int r = snd_seq_drain_output(m_core->m_seq);
            if (r == 0)
                return true;
            // A positive result means bytes are still left, and -EAGAIN means the kernel has no
            // room. Both wait below; other errors give up.
            if (r < 0 && r != -EAGAIN)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            std::vector<pollfd> fds = pollDescriptors(m_core->m_seq, POLLOUT);
            if (fds.empty())
                return false;
            // A timeout or a signal just leads to another round, where the deadline check ends the
            // loop if the time is up.
            if (::poll(fds.data(), nfds_t(fds.size()), int(left)) < 0 && errno != EINTR)
                return false;
        }
    }

    std::shared_ptr<AlsaSeqCore> m_core;
    int m_port;
    int m_destClient;
    int m_destPort;
};

// Reads all ports of all clients except ownClients, in both directions; endpointsFromPorts() picks
// from them later. The caller holds the lock for seq. Returns an empty list if ALSA's info
// structures cannot be allocated.
QList<SeqPort> listPorts(snd_seq_t *seq, const QList<int> &ownClients)
{
    QList<SeqPort> ports;
    snd_seq_client_info_t *client = nullptr;
    snd_seq_port_info_t *port = nullptr;
    if (snd_seq_client_info_malloc(&client) < 0)
        return ports;
    if (snd_seq_port_info_malloc(&port) < 0) {
        snd_seq_client_info_free(client);
        return ports;
    }
    // The query looks for the next client after the one set, so -1 makes it begin with client 0.
    // The port query below starts from -1 for the same reason, and anew for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        const int clientId = snd_seq_client_info_get_client(client);
        if (ownClients.contains(clientId))
            continue;
        const QString clientName = QString::fromUtf8(snd_seq_client_info_get_name(client));
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0) {
            SeqPort p;
            p.client = clientId;
            p.port = snd_seq_port_info_get_port(port);
            p.clientName = clientName;
            p.portName = QString::fromUtf8(snd_seq_port_info_get_name(port));
            p.capabilities = capabilitiesFromAlsa(snd_seq_port_info_get_capability(port));
            ports.append(p);
        }
    }
    snd_seq_port_info_free(port);
    snd_seq_client_info_free(client);
    return ports;
}

} // namespace

// The second client, which only hears the system's announcements.
struct AlsaAnnounceWatch {
    // Used on the backend's thread alone, so unlike the core's handle it has no mutex.
    snd_seq_t *seq = nullptr;
    int clientId = -1;

    ~AlsaAnnounceWatch()
    {
        if (seq)
            snd_seq_close(seq);
    }

    // A failure after the handle was opened leaves it in seq for the destructor to close.
    bool open()
    {
        if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0 || !seq) {
            seq = nullptr;
            return false;
        }
        if (snd_seq_set_client_name(seq, "Client Announce") < 0)
            return false;
        clientId = snd_seq_client_id(seq);
        // The port is writable because the system client delivers into it, and NO_EXPORT keeps
        // other programs from managing its connections.
        const int port = snd_seq_create_simple_port(seq, "announce",
                                                    SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                    SND_SEQ_PORT_TYPE_APPLICATION);
        if (clientId < 0 || port < 0)
            return false;
        return snd_seq_connect_from(seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) >= 0;
    }
};

AlsaMidiBackend::AlsaMidiBackend(QObject *parent)
    : MidiBackend(parent), m_core(AlsaSeqCore::open())
{
    if (!m_core)
        return;
    auto watch = std::make_unique<AlsaAnnounceWatch>();
    if (watch->open()) {
        // If there is nothing to poll, watch goes out of scope and closes its client, and
        // m_announce stays null.
        const std::vector<pollfd> fds = pollDescriptors(watch->seq, POLLIN);
        if (!fds.empty()) {
            for (const pollfd &p : fds) {
                auto *notifier = new QSocketNotifier(p.fd, QSocketNotifier::Read, this);
                connect(notifier, &QSocketNotifier::activated, this, &AlsaMidiBackend::readAnnouncements);
                m_notifiers.append(notifier);
            }
            m_announce = std::move(watch);
        }
    }
    // Without announcements the lists are still read on demand; only plug
    // notices are missing.
    m_knownSources = sources();
    m_knownDestinations = destinations();
}

// The notifiers must go before the member destructors close the announce client, whose descriptors
// they watch.
AlsaMidiBackend::~AlsaMidiBackend()
{
    qDeleteAll(m_notifiers);
    m_notifiers.clear();
}

bool AlsaMidiBackend::isAvailable() const
{
    return m_core != nullptr;
}

QString AlsaMidiBackend::backendName() const
{
    return QStringLiteral("ALSA");
}

namespace {

// The endpoints in one direction, leaving out our own two clients.
QList<MidiEndpoint> listEndpoints(AlsaSeqCore *core, const AlsaAnnounceWatch *announce, MidiDirection direction)
{
    if (!core)
        return {};
    // Without this the ports opened by openInput() and openOutput() could show up as endpoints of
    // their own program.
    QList<int> own{core->clientId()};
    if (announce)
        own.append(announce->clientId);
    std::lock_guard<std::mutex> io(core->m_ioMutex);
    return endpointsFromPorts(listPorts(core->m_seq, own), direction);
}

} // namespace

QList<MidiEndpoint> AlsaMidiBackend::sources()
{
    return listEndpoints(m_core.get(), m_announce.get(), MidiDirection::Source);
}

QList<MidiEndpoint> AlsaMidiBackend::destinations()
{
    return listEndpoints(m_core.get(), m_announce.get(), MidiDirection::Destination);
}

// Creates a port, registers the callback, then subscribes the port to the source. The callback is
// in place before the first event can arrive, so none is dropped for lack of an entry. Null when
// there is no sequencer, no callback or a step fails.
std::unique_ptr<MidiInputConnection> AlsaMidiBackend::openInput(const MidiEndpoint &source, MidiPacketCallback callback)
{
    if (!m_core || !callback)
        return nullptr;
    int port = -1;
    {
        std::lock_guard<std::mutex> io(m_core->m_ioMutex);
        // The source writes into this port, hence the WRITE capabilities on an input.
        port = snd_seq_create_simple_port(m_core->m_seq, "inPort",
                                          SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }
    if (port < 0)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(m_core->m_dispatchMutex);
        m_core->m_inputs[port] = std::move(callback);
    }
    // From here on the connection's destructor undoes both steps.
    auto input = std::make_unique<AlsaInput>(m_core, port);
    int r;
    {
        std::lock_guard<std::mutex> io(m_core->m_ioMutex);
        r = snd_seq_connect_from(m_core->m_seq, port, endpointClient(source.id), endpointPort(source.id));
    }
    // Returning here destroys input, which removes the callback and the port again.
    if (r < 0)
        return nullptr;
    return input;
}

std::unique_ptr<MidiOutputConnection> AlsaMidiBackend::openOutput(const MidiEndpoint &destination)
{
    if (!m_core)
        return nullptr;
    const int destClient = endpointClient(destination.id);
    const int destPort = endpointPort(destination.id);
    std::lock_guard<std::mutex> io(m_core->m_ioMutex);
    snd_seq_port_info_t *info = nullptr;
    if (snd_seq_port_info_malloc(&info) < 0)
        return nullptr;
    // Direct events need no subscription, so creating the port would not show that the target is
    // gone; this lookup does. The info is just a place for the answer.
    const int exists = snd_seq_get_any_port_info(m_core->m_seq, destClient, destPort, info);
    snd_seq_port_info_free(info);
    if (exists < 0)
        return nullptr;
    // READ on an output, as seen from the sequencer: others read what this port sends.
    const int port = snd_seq_create_simple_port(m_core->m_seq, "outPort",
                                                SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                                SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0)
        return nullptr;
    return std::make_unique<AlsaOutput>(m_core, port, destClient, destPort);
}

// Reads everything waiting before it acts, so a burst of announcements costs one refresh. Our own
// ports are announced as well, but sources() and destinations() leave them out, so they cause no
// signal.
void AlsaMidiBackend::readAnnouncements()
{
    if (!m_announce)
        return;
    bool changed = false;
    for (;;) {
        snd_seq_event_t *ev = nullptr;
        const int r = snd_seq_event_input(m_announce->seq, &ev);
        if (r == -ENOSPC) {
            changed = true; // lost some; read the lists again to be sure
            continue;
        }
        if (r < 0 || !ev)
            break;
        if (changesEndpoints(toSeqEvent(ev)))
            changed = true;
    }
    if (changed)
        refreshEndpoints();
}

// The known lists are replaced before any signal goes out, so a slot that leads back here compares
// with the new state and does not report a change twice. Removals come first: a device that
// returned under another id is seen leaving before it arrives.
void AlsaMidiBackend::refreshEndpoints()
{
    const QList<MidiEndpoint> newSources = sources();
    const QList<MidiEndpoint> newDestinations = destinations();
    const EndpointChanges sourceChanges = diffEndpoints(m_knownSources, newSources);
    const EndpointChanges destinationChanges = diffEndpoints(m_knownDestinations, newDestinations);
    m_knownSources = newSources;
    m_knownDestinations = newDestinations;
    for (const MidiEndpoint &e : sourceChanges.removed)
        Q_EMIT endpointRemoved(MidiDirection::Source, e);
    for (const MidiEndpoint &e : destinationChanges.removed)
        Q_EMIT endpointRemoved(MidiDirection::Destination, e);
    for (const MidiEndpoint &e : sourceChanges.added)
        Q_EMIT endpointAdded(MidiDirection::Source, e);
    for (const MidiEndpoint &e : destinationChanges.added)
        Q_EMIT endpointAdded(MidiDirection::Destination, e);
}

// Yields a backend even without a sequencer; its lists are then empty and its open calls return
// null.
std::shared_ptr<MidiBackend> createSystemMidiBackend()
{
    return std::make_shared<AlsaMidiBackend>();
}

namespace alsaseq {
namespace testing {

SeqEvent sysexEvent(const QByteArray &chunk, int destinationPort)
{
    snd_seq_event_t ev = sysexSeqEvent(chunk);
    ev.dest.port = static_cast<unsigned char>(destinationPort);
    return toSeqEvent(&ev);
}

// Returning false stops the parser after the first event, so later ones in bytes are ignored. If
// there is none, result keeps its default type.
SeqEvent eventFromMidiBytes(const QByteArray &bytes)
{
    SeqEvent result;
    parseMidiBytes(bytes, 64, [&result](const snd_seq_event_t &ev) {
        result = toSeqEvent(&ev); // while the parser, which a SysEx points into, lives
        return false;
    });
    return result;
}

// Types other than the five announcements become NONE, which toSeqEvent() turns into Other.
SeqEvent announceEvent(SeqEvent::Type type, int client, int port)
{
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    switch (type) {
    case SeqEvent::Type::ClientStart: ev.type = SND_SEQ_EVENT_CLIENT_START; break;
    case SeqEvent::Type::ClientExit: ev.type = SND_SEQ_EVENT_CLIENT_EXIT; break;
    case SeqEvent::Type::PortStart: ev.type = SND_SEQ_EVENT_PORT_START; break;
    case SeqEvent::Type::PortExit: ev.type = SND_SEQ_EVENT_PORT_EXIT; break;
    case SeqEvent::Type::PortChange: ev.type = SND_SEQ_EVENT_PORT_CHANGE; break;
    default: ev.type = SND_SEQ_EVENT_NONE; break;
    }
    ev.source.client = SND_SEQ_CLIENT_SYSTEM;
    ev.source.port = SND_SEQ_PORT_SYSTEM_ANNOUNCE;
    // ALSA addresses are one byte wide: a client of 300 would become 44.
    ev.data.addr.client = static_cast<unsigned char>(client);
    ev.data.addr.port = static_cast<unsigned char>(port);
    return toSeqEvent(&ev);
}

// The list is empty when buildOutputEvents() refuses the message, as send() would.
QList<QByteArray> outputRoundTrip(const QByteArray &message)
{
    std::vector<snd_seq_event_t> events;
    QList<QByteArray> packets;
    if (!buildOutputEvents(message, events))
        return packets;
    for (const snd_seq_event_t &ev : events)
        packets.append(packetFromEvent(toSeqEvent(&ev)));
    return packets;
}

} // namespace testing
} // namespace alsaseq

} // namespace platform
} // namespace kov
