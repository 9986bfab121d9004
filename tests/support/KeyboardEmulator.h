#pragma once

#include "platform/LoopbackMidiBackend.h"
#include "tests/support/Waits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QQueue>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace kov {
namespace test {

// A stand-in for the keyboard on the loopback MIDI system, so that the
// communication code runs end to end without hardware. It answers on the
// thread that sent to it (what it answers reaches the program from the
// loopback's delivery thread), keeps its state under one lock, and logs
// every message both ways with a time stamp.
//
// Messages are dispatched by their action byte to a handler table; parameter
// requests (IPR) and parameter sends (IPS) are built in, later channels add
// their own handlers. A handler runs without the emulator's lock, so that it
// may call back into the emulator; taking a handler away waits for a call of
// it under way, so that its owner may go right after.
class KeyboardEmulator
{
public:
    static constexpr quint8 kActionIpr = 0;
    static constexpr quint8 kActionIps = 1;

    enum class Direction { ToKeyboard, FromKeyboard };

    struct LogEntry {
        qint64 timeUs = 0;   // since the emulator was made; replies at their due time
        Direction direction = Direction::ToKeyboard;
        int port = -1;
        QByteArray message;
    };

    // Faults that hit the next reply only, in the order they were queued.
    enum class Fault {
        Silence,               // no reply
        LateReply,             // the reply comes delayMs late
        WrongEcho,             // the reply's head names another element
        JunkBeforeF0,          // stray bytes before the reply's F0
        TwoMessagesInOnePacket // a stale reply and the real one in one packet
    };
    struct FaultSpec {
        Fault fault = Fault::Silence;
        int delayMs = 0;
    };

    // The key of one stored value: category, memory type, set number, the
    // four block numbers (outermost first), parameter id, element index.
    struct ParameterKey {
        int category = 0;
        int memType = 0;
        int number = 0;
        std::array<int, 4> blocks{{0, 0, 0, 0}};
        int id = 0;
        int element = 0;
        bool operator<(const ParameterKey &o) const
        {
            return std::tie(category, memType, number, blocks, id, element)
                < std::tie(o.category, o.memType, o.number, o.blocks, o.id, o.element);
        }
    };

    // The fields of an IPR or IPS head; key.element holds the data index.
    struct ParameterHead {
        ParameterKey key;
        int count = 0;
    };
    // A 14-bit field at offset, low group first. The caller checks the length.
    static int read14(const QByteArray &message, int offset);
    // The head of a parameter message at least 24 bytes long.
    static ParameterHead parseParameterHead(const QByteArray &message);

    // A message to the keyboard sorted for tests that write the traffic out:
    // a control change (channel, controller, value), or a parameter write
    // (IPS) or read (IPR) with its head; anything else is Other.
    struct Sent {
        enum class Kind { Other, ControlChange, ParameterWrite, ParameterRead };
        Kind kind = Kind::Other;
        int channel = 0;
        int controller = 0;
        int value = 0;
        ParameterHead head;
    };
    static Sent sortSent(const QByteArray &message);

    // Turns one message to the keyboard into the messages it answers with.
    using ActionHandler = std::function<QList<QByteArray>(int port, const QByteArray &message)>;

    explicit KeyboardEmulator(std::shared_ptr<platform::LoopbackMidiBackend> backend);
    ~KeyboardEmulator();
    KeyboardEmulator(const KeyboardEmulator &) = delete;
    KeyboardEmulator &operator=(const KeyboardEmulator &) = delete;

    platform::LoopbackMidiBackend &backend() { return *m_backend; }

    // --- transport ---
    // A MIDI pair of the keyboard: a destination the program sends to and
    // the source it answers on, added in that order. A port that does not
    // answer takes messages and stays silent. Returns the port's index.
    int addPort(const QString &destinationName = QStringLiteral("MORVE USB-MIDI"),
                const QString &sourceName = QStringLiteral("MORVE USB-MIDI"), bool answers = true);
    // Endpoints with nothing behind them.
    platform::MidiEndpoint addDecoySource(const QString &name);
    platform::MidiEndpoint addDecoyDestination(const QString &name);
    // Hot-plug: removes or re-adds the port's two endpoints (as new ones,
    // like a re-plugged device).
    void unplug(int port);
    void plugIn(int port);
    platform::MidiEndpoint destinationOf(int port) const;
    platform::MidiEndpoint sourceOf(int port) const;
    void setAnswers(int port, bool answers);

    // Every reply is cut into packets of these sizes (the last size repeats);
    // empty sends each reply as one packet.
    void setPacketSizes(const QList<int> &sizes);
    // With true each packet is its own packet list, else one list per reply.
    void setSeparatePacketLists(bool separate);
    // Added to every reply's delivery.
    void setReplyDelay(int ms);

    // --- identity ---
    void setModelName(const QString &name);
    QString modelName() const;
    void setFirmwareRevision(unsigned revision);
    unsigned firmwareRevision() const;

    // --- parameters ---
    // A value as the keyboard holds it: the last write of it, else its field
    // in the set the area holds (a user area nothing was stored in holds its
    // empty data), else its default. Writes land in the set a bulk read then
    // returns.
    quint32 value(const ParameterKey &key) const;
    void setValue(const ParameterKey &key, quint32 value);
    // The values of one area that parameter writes (and setValue) put there
    // one by one, by key, each with what the key read before any write of
    // it: its field in the set the area holds, else its default. With the
    // set a bulk read returns, or the defaults where a bulk read returns
    // nothing, they are everything the keyboard holds in the area.
    struct WrittenValue {
        quint32 value = 0;
        quint32 unwritten = 0;
    };
    std::map<ParameterKey, WrittenValue> writtenValues(int category, int memType, int number) const;
    // A value as a parameter message writes it: setValue, and what the
    // keyboard does besides (see the zones below).
    void writeParameter(const ParameterKey &key, quint32 value);
    // The split the keyboard plays for the wave at listNumber, in place of
    // the model's wave list (a split the list never names, for tests). It
    // counts for the waves sent from then on; the sets the keyboard started
    // with play the model's splits.
    void setSplitOfWave(unsigned int listNumber, unsigned int split);

    // --- parameter sets ---
    // One memory behind both channels, as on a keyboard. A set stored whole
    // (by a bulk session or a test) is what later parameter reads of it
    // answer; a parameter write changes what a bulk read of the set returns.
    // The working copies, the Work sets of every category whose sets have a
    // bit-placement table, exist from the start as the keyboard makes a set
    // of nothing (startImage). Sets of categories without such a table are
    // kept as they came, opaque to the parameter messages.
    // A working copy stored whole is no longer edited: its edit flag
    // ("SYSTEM_UIM_PATCH_EDIT_FLAG", or the zone's element of
    // "SYSTEM_UIM_TONE_EDIT_FLAG") falls, as on a keyboard whose working data
    // were replaced. Only the program raises a flag, and it never lowers one.
    void storeSet(int category, int memType, int number, const QByteArray &image);
    // Empties the area: a bulk read returns nothing, its parameters read
    // their defaults again.
    void eraseSet(int category, int memType, int number);
    // Whether the area holds a set (a stored one or a working copy). An area
    // that holds its category's empty data holds none: a clear is a send of
    // those data, and the area then reads empty, whatever picture the
    // session showed; the bytes stay what a bulk read returns. A user area
    // nothing was stored in is alike: it holds those data.
    bool holdsSet(int category, int memType, int number) const;
    // The data a user area holds when its user has stored nothing there (the
    // category's empty data, which a clear sends); empty for a set without
    // such data. Without a source no set counts as empty data.
    using EmptySetSource = std::function<QByteArray(int category, int memType, int number)>;
    void setEmptySets(EmptySetSource source);
    // The bytes the stored sets of a category and memory type hold beyond
    // the empty data their areas start with: what the keyboard's memory of
    // the category lost to its user's data.
    qint64 bytesBeyondEmptyData(int category, int memType) const;
    // As the keyboard starts: its working copies hold the data of its
    // current areas (the current stage setting), so that a read of the
    // working copy shows what the current area holds.
    void startFromCurrentAreas();
    // The set as a bulk read returns it (a user area nothing was stored in
    // returns its empty data); empty when the area holds no data the
    // emulator knows.
    QByteArray set(int category, int memType, int number) const;
    // The values of the name inside the set (with the parameter writes since
    // it was stored); empty when the area holds no set or its category's
    // sets carry no name.
    QVector<quint32> setName(int category, int memType, int number) const;
    static bool isWorkingCopy(int category, int memType, int number);
    // A set as the keyboard makes it of nothing, for a working copy at start
    // and a preset tone: every parameter at its default, and each oscillator
    // of a layer tone on the split its wave plays (the default wave, list
    // number 0, plays split 6), as a wave sent to it would leave it. Nothing
    // else is derived: the keyboard applies a split's Init By Wave settings
    // when a wave is chosen, and no wave was. Empty for a category without a
    // bit-placement table.
    static const QByteArray &startImage(int category);
    // The panel's mode as the keyboard starts: its base screen.
    static constexpr quint32 BASE_SCREEN = 2;

    // --- zones ---
    // The four zones are the stage setting's parts 0 to 3, each playing the
    // working tone of its number (Tone, and for a drum or a layer tone also
    // the working Drum or LayerTone set). A zone's part sends (chorus,
    // reverb, delay) and its working tone's sends are one value: a parameter
    // write of either changes both. A parameter write of a zone's tone
    // number loads the tone it names into the zone's working sets: a user
    // area's sets as they now read, or a preset as the keyboard makes a set
    // of nothing (startImage) under its preset name; the part's sends then
    // are the tone's. A user area nothing was stored in plays as its empty
    // data, or, where the emulator has no source of them, as the keyboard
    // makes a set of nothing. A set stored whole into
    // a working copy joins the sends the same way: the working stage setting
    // gives each zone's tone its part's sends, a zone's working tone gives
    // its part the tone's.
    //
    // The keyboard derives more from a parameter write than the value
    // written, and the program sends only that value. In any stage setting,
    // whatever its memory and area: a new chorus or reverb type loads the
    // type's preset into its sub-parameters; a zone's part bend range sets
    // both bend limits of the zone and a zone's bend limit sets its part's
    // bend range to the larger of the two limits. A wave sent for a layer
    // tone's oscillator (its UI split number), in any memory, sets the
    // oscillator's split number to the split the model's wave list names
    // for it, also when the oscillator holds that wave already (a wave the
    // list lacks leaves it as it was), and, in any memory too, while the
    // system's Init By Wave is on gives the oscillator the keyboard's
    // initial settings of that split: filter, pitch centre, pan and volume,
    // and the three envelopes. A tone number written for a zone's part (1
    // to 4) loads the tone into the zone's working tone; for any part (1 to
    // 16) the part's resonance return level starts again at its default
    // (our choice: the keyboard's tones carry no return level of their own,
    // and the program reads the part's level back after every tone change).

    // --- channel messages ---
    // On its basic channel (Spec "SPEC_BASIC_CH") the keyboard takes the two
    // ways the program selects a stage setting: the NRPN 36/0 with the
    // number as data entry LSB, and bank select 112/0 with a program change.
    // The selected stage setting becomes the current one ("SPEC_PATCH_NUMBER")
    // and the working copy, as its user area now reads or, nothing stored
    // there, as a zone plays such an area; its edit flag falls. Each zone
    // then plays the tone its number names, or the tone the stage setting
    // carries for it, with the part's sends.
    // On any channel, Reset All Controllers (control change 121) turns the
    // portamento switch of the working tone of the part that the channel
    // numbers off; the program reads the switch first and writes it back.

    // --- faults ---
    void queueFault(Fault fault, int delayMs = 0);
    int pendingFaults() const;
    // Every message a handler takes is held this long after it arrived, on
    // the sender's thread, before the handler sees it: a keyboard busy with
    // its own work, or a loaded machine. 0: none.
    void setHold(int ms);

    // --- handlers ---
    // Replaces (an empty handler: removes) the action's handler. It returns
    // once no other thread is in a call of the handler it took away, and no
    // call of that handler starts later: the owner of what the handler uses
    // may go then. A handler that takes itself away does not wait for its
    // own call.
    void setActionHandler(quint8 action, ActionHandler handler);
    // The handler of an action now, so that a fixture taking it over can pass
    // on what it does not handle and put it back.
    ActionHandler actionHandler(quint8 action) const;

    // --- log ---
    QList<LogEntry> log() const;
    QList<LogEntry> log(Direction direction) const;
    // The messages to the keyboard so far, and those from the from-th on,
    // as log(Direction::ToKeyboard) counts them, without copying the log:
    // a walk reads them after each of its thousands of actions.
    int toKeyboardCount() const;
    QList<QByteArray> toKeyboardSince(int from) const;
    void clearLog();
    // Waits until every reply handed to the loopback has been delivered.
    bool waitUntilDelivered(int timeoutMs = kEventWaitMs);

    // The stray bytes JunkBeforeF0 puts in front of a reply.
    static QByteArray junkBytes();

private:
    struct Port {
        QString destinationName;
        QString sourceName;
        platform::MidiEndpoint destination;
        platform::MidiEndpoint source;
        bool answers = true;
        bool plugged = false;
    };

    // A handler as registered, and the threads in a call of it.
    struct HandlerSlot {
        ActionHandler handler;
        QList<Qt::HANDLE> callers;
    };
    using HandlerSlotPointer = std::shared_ptr<HandlerSlot>;
    // Waits until no thread but the caller's is in a call of the slot; the
    // caller holds the lock.
    void retireHandlerLocked(const HandlerSlot &slot);
    // Longer than any call takes, held writes included; a call still under
    // way then would be left running on freed memory.
    static constexpr int HANDLER_CALL_END_WAIT_MS = 10000;

    void receive(int port, const QByteArray &message);
    void takeChannelMessageLocked(const QByteArray &message);
    void resetAllControllersLocked(int part);
    void selectStageSettingLocked(quint32 number);
    // The zones (KeyboardEmulatorZones.cpp).
    void followParameterWriteLocked(const ParameterKey &key);
    // Before value is stored under key.
    void followWaveChoiceLocked(const ParameterKey &key, quint32 value);
    void loadZoneToneLocked(int zone, quint32 toneNumber);
    void startPartReturnLocked(int part, quint32 toneNumber);
    void followStageSettingLocked();
    void copyZoneSendsLocked(int zone, bool partToTone);
    void loadEffectPresetLocked(const ParameterKey &typeKey);
    void joinZoneBendRangeLocked(const ParameterKey &written, bool partToLimits);
    void initOscillatorByWaveLocked(int memType, int layerTone, int osc);
    void transmit(int port, QList<QByteArray> replies, bool hasFault, FaultSpec fault);
    QList<QByteArray> answerIpr(int port, const QByteArray &message);
    QList<QByteArray> applyIps(int port, const QByteArray &message);
    quint32 valueLocked(const ParameterKey &key) const;
    // The value without the parameter writes of it.
    quint32 unwrittenValueLocked(const ParameterKey &key) const;
    using SetKey = std::tuple<int, int, int>;
    // What a set stored whole into a zone's working copies joins
    // (KeyboardEmulatorZones.cpp).
    void followSetStoreLocked(const SetKey &key);
    QByteArray setLocked(const SetKey &key) const;
    // Drops the writes of the set that its image now holds: the set was
    // replaced whole, so a working copy is no longer edited.
    void dropPlacedWritesLocked(const SetKey &key);
    void lowerEditFlagLocked(const SetKey &key);
    // The category's empty data for the area; empty when not known.
    QByteArray emptyDataLocked(const SetKey &key) const;
    // The image the area holds before the parameter writes since its store:
    // the stored one, a working copy's defaults, or a user area's empty data.
    QByteArray heldImageLocked(const SetKey &key) const;
    // A user area as a switch or a zone loads it.
    QByteArray userAreaAsPlayedLocked(int category, int number) const;
    qint64 nowUs() const;
    void appendLog(Direction direction, int port, const QByteArray &message, qint64 timeUs);

    std::shared_ptr<platform::LoopbackMidiBackend> m_backend;
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QList<Port> m_ports;
    QList<int> m_packetSizes;
    bool m_separateLists = false;
    int m_replyDelay = 0;
    int m_holdMs = 0;
    QString m_modelName = QStringLiteral("WQ-8D");
    unsigned m_revision = 35520;
    // Parameter writes since their set was last stored whole.
    std::map<ParameterKey, quint32> m_store;
    std::map<SetKey, QByteArray> m_sets;
    EmptySetSource m_emptySets;
    // Per channel: the NRPN and the bank last selected (MSB, LSB).
    std::array<std::pair<int, int>, 16> m_nrpn;
    std::array<std::pair<int, int>, 16> m_bank;
    QQueue<FaultSpec> m_faults;
    QHash<quint8, HandlerSlotPointer> m_handlers;
    QWaitCondition m_handlerCallEnded;
    QList<LogEntry> m_log;
    QHash<unsigned int, unsigned int> m_waveSplits;
    QList<QByteArray> m_toKeyboard; // the messages of m_log to the keyboard
};

} // namespace test
} // namespace kov
