#pragma once

#include "dm/source/records/BulkDumpData.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/records/UserDataCompareInfo.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>

class QIODevice;

namespace kov {
namespace dman {
namespace data {
class KeyboardInfo;
}
namespace comm {

// One block of a bulk session: one parameter set, or the display image.
struct BulkDumpBlock {
    struct Direction {
        enum T : int {
            ComputerSends = 0,
            KeyboardSends = 1
        };
    };

    Direction::T direction = Direction::ComputerSends;
    sysex::PS::Category category = sysex::PS::CategoryNone;
    unsigned int number = 0;
    sysex::PS::MemType memType = sysex::PS::MemTypeNone;
    QByteArray data;              // empty for a block the keyboard sends
    unsigned int expectedSize = 0; // what the keyboard announced; 0 for the computer's blocks
    unsigned int packetLength = 0; // the command's packet length when the block was made

    BulkDumpBlock() = default;
    BulkDumpBlock(Direction::T d, sysex::PS::Category c, unsigned int n, sysex::PS::MemType m, const QByteArray &bytes,
                  unsigned int expected, unsigned int length)
        : direction(d), category(c), number(n), memType(m), data(bytes), expectedSize(expected), packetLength(length)
    {
    }
};

// Keys of the option hash of a send: rewriting the current zone number
// before each ESS, which the parameter editor frame asks for.
struct BulkDumpEtcParameterId {
    enum T : int {
        RewriteZoneNumber = 0,  // bool
        RewriteByMemAddress = 1, // bool
        MemAddress = 2,          // unsigned
        ZoneNumber = 3           // unsigned
    };
};

inline size_t qHash(BulkDumpEtcParameterId::T key, size_t seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}

using BulkDumpOptions = QHash<BulkDumpEtcParameterId::T, QVariant>;

// Every wait and pause of a bulk session. The program runs with the
// defaults; tests shorten them so that retry scenarios stay fast.
struct BulkTimings {
    int replyTimeoutMs = 2500;           // one reply of the keyboard
    int suspendExiIntervalMs = 256;      // keep-alive EXI while suspended
    int resumeDelayMs = 64;              // pause after a suspension ends
    int rejectPauseMs = 100;             // between EXI and RJC of a reject
    // Resends after consecutive ERR from the keyboard before the session is
    // given up; the packet length stops shrinking at 32, so a keyboard that
    // keeps refusing would otherwise hold the session forever.
    int maxKeyboardErrResends = 8;
};

// Base of every bulk command: the block list, the state machine, the reply
// time-out and retries, and the steps the state handlers share. Runs on the
// communication thread.
class BulkDumpCommand : public SystemParameterCommand
{
    Q_OBJECT
public:
    struct Status {
        enum T : int {
            Initial = 0,
            WaitAck = 1,       // a data packet was sent
            WaitAckToSbs = 2,  // SBS was sent
            Unused = 3,
            WaitAckToEss = 4,  // ESS was sent
            WaitHbs = 5,       // HBR sent or a packet acknowledged; the keyboard's next packet or ESS
            Failed = 6,
            Ended = 7
        };
    };

    // Faults in a row that are asked for again with ERR before the session
    // is given up.
    static constexpr unsigned int MAX_RETRY = 3;
    // ERR from the keyboard halves the packet length down to this.
    static constexpr int MIN_PACKET_LENGTH = 32;
    // The display image block.
    static constexpr sysex::PS::Category LCD_CATEGORY = sysex::PS::LcdController;

    static int s_commonBulkDataLengthPerPacket;

    BulkDumpCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                    QIODevice *device, QObject *parent = nullptr);
    ~BulkDumpCommand() override;

    // The timings new commands take; tests shorten them.
    static void setDefaultTimings(const BulkTimings &timings);
    static BulkTimings defaultTimings();
    void setTimings(const BulkTimings &timings) { m_timings = timings; }
    const BulkTimings &timings() const { return m_timings; }

    sysex::PS::Category category() const { return m_category; }
    unsigned int number() const { return m_number; }
    sysex::PS::MemType memType() const { return m_memType; }
    void setMemType(sysex::PS::MemType memType) { m_memType = memType; }
    QIODevice *device() const { return m_device; }

    void setExpectedUserData(const UserDataCompareInfo &info) { m_expectedUserData = info; }
    UserDataCompareInfo expectedUserData() const { return m_expectedUserData; }
    void setLcdResourcePath(const QString &path) { m_lcdPath = path; }
    QString lcdResourcePath() const { return m_lcdPath; }
    void setAppendix(const QList<BulkDumpData> &appendix) { m_appendix = appendix; }
    QList<BulkDumpData> appendix() const { return m_appendix; }
    void setMainFirst(bool mainFirst) { m_mainFirst = mainFirst; }
    bool mainFirst() const { return m_mainFirst; }
    void setOptions(const BulkDumpOptions &options) { m_options = options; }
    BulkDumpOptions options() const { return m_options; }
    int packetLength() const { return m_packetLength; }

    virtual void setLcdDataList(const QList<QByteArray> &list) { m_lcdDataList = list; }

    // Whether a bulk command is between postStart() and preFinish() now.
    static bool existRunningBulkDumpCommand();

    QVariant result() const override { return m_result; }

protected:
    void postStart() override;
    void preFinish() override;

    // Whether the block takes part in the session.
    virtual bool checkAppendixValidCondition(const BulkDumpBlock &block) const = 0;

    int getNextValidBlock(const QList<BulkDumpBlock> &blocks, unsigned int from) const;
    int getNextValidBlock(const QList<unsigned int> &sizes, unsigned int from) const;

    // 0 enabled, 12 disabled, 1 no answer.
    CommandErrorCode::T bulkSessionEnabled();
    bool checkBulkSessionEnabledAndChangeStatus();

    // The set-up that sends and receives share.
    // Clears the MIDI input, then checks that the keyboard takes bulk
    // sessions and, when a list asked for it, that the main area still holds
    // what the list showed (DataDifferent when not). False once the command
    // has failed or ended.
    bool checkSessionPreconditions();
    // The main set (with the given data) and the appendix, in session order.
    QList<BulkDumpData> sessionSets(const QByteArray &mainData = {}) const;
    // Starts the block list with the display image, counted in the progress
    // when it takes part.
    void startBlockListWithImage();
    // Moves to the first block that takes part and cuts it into packets;
    // FileFormat and the failed state when no block does.
    bool startAtFirstBlock();
    // Selects a set through the System channel (SYSTEM_PS_CATEGORY,
    // SYSTEM_PS_MEMORY, SYSTEM_PS_NUMBER).
    bool selectSet(sysex::PS::Category category, sysex::PS::MemType memType, unsigned int number);
    // Whether the main set exists; false, failed with Communication, when the
    // keyboard does not answer.
    virtual bool checkDataExist();
    // Fills exists, name and size of the main set from the keyboard; false
    // after a failure (Communication, failed state).
    bool getUserDataCompareInfo(UserDataCompareInfo &info);
    QByteArray lcdResource() const;
    QList<QByteArray> divideData(const QByteArray &data) const;
    void setStatus(Status::T status);
    Status::T status() const { return m_status; }
    void resetTimerAndRetry();

    // Sends one message, or in its place the RJC of a canceled command;
    // false when nothing of the given message left.
    bool sendSysEx(const sysex::Encoder &encoder);
    // Reports a pending fault with ERR, or gives up after MAX_RETRY; true
    // when it dealt with the round.
    bool handleError(const QByteArray &message);
    // The oldest received message within the reply time-out; empty with the
    // pending error set when none came.
    QByteArray waitSysEx();
    QByteArray waitSysEx(const QList<sysex::Action> &actions, sysex::Action &action);
    QByteArray waitSysEx(sysex::Action action);

    // Ends the session at once when the command was canceled (RJC, error 5);
    // true when it did.
    bool rejectIfCanceled();
    // The failed state with the given error: every failure of the session
    // sets the two together through here. False, for the failing step to
    // return.
    bool failSession(CommandErrorCode::T code);
    // The same after an exchange with the keyboard, during which a cancel
    // may have come: the cancel (error 5) then stays the reason.
    bool failSessionKeepingCancel(CommandErrorCode::T code);
    // RJC for the current block and the failed state with the given error.
    void rejectAndFail(CommandErrorCode::T code);
    // The keyboard refused the session: failed with error 1, nothing more
    // sent.
    void failOnKeyboardReject();

    const BulkDumpBlock *currentBlock() const;
    // What a canceled command sends in place of each message.
    sysex::RJCEncoder currentRejectEncoder() const;
    // A read of the preparation that got no answer has already ended the
    // command.
    bool endedByFailedRead() const { return isFinished(); }

    void addProgress(qint64 bytes);
    // The write of the auto-power-off setting that the work-round makes.
    static sysex::IPSEncoder apoModeWrite(bool on);

    sysex::PS::Category m_category;
    unsigned int m_number;
    sysex::PS::MemType m_memType = sysex::PS::User;
    QIODevice *m_device;
    Status::T m_status = Status::Initial;
    QElapsedTimer m_timer;
    unsigned int m_retry = 0;
    QVariant m_result;
    QList<BulkDumpBlock> m_blocks;
    int m_currentBlock = -1;
    QList<QByteArray> m_packets;
    QList<QByteArray> m_lcdDataList;
    UserDataCompareInfo m_expectedUserData;
    bool m_pendingError = false;
    sysex::ErrorCode m_pendingErrorCode = sysex::NoReply;
    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = 0;
    bool m_rejectSent = false;
    QString m_lcdPath;
    QList<BulkDumpData> m_appendix;
    bool m_mainFirst = true;
    int m_packetLength;
    BulkDumpOptions m_options;
    BulkTimings m_timings;
    // ERR from the keyboard since the last ACK.
    int m_keyboardErrCount = 0;
    // The keyboard model when the command was made (on the GUI thread): the
    // session follows it even if the current model changes meanwhile.
    const data::KeyboardInfo *m_model;

private:
    static QRecursiveMutex s_runningMutex;
    static unsigned int s_runningCount;
    bool m_counted = false;
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::BulkDumpBlock)
