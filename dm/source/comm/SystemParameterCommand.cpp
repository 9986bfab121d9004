/*
 * Asks and sets System parameters on the keyboard through two encoders that each command object
 * prepares once and then reuses. Most queries carry no target of their own: memory type, category
 * and number are written first, and the following reads of existence, name or size answer for that
 * selection. The commands at the end are built from these steps: they check the connection,
 * select, read, store the outcome in members and finish, after which result() hands it over.
 * Changing the selection between a write and its read changes what the answer is about.
 */
#include "dm/source/comm/SystemParameterCommand.h"

#include "dm/source/ps/PsIds.h"

#include <algorithm>

namespace kov {
namespace dman {
namespace comm {

using namespace sysex::PS;

SystemParameterCommand::SystemParameterCommand(midi::DeviceHandler *deviceHandler, QObject *parent)
    : IndividualParameterCommand(deviceHandler, parent)
    , m_requestEncoder(System, Work)
    , m_writeEncoder(System, Work)
{
    // These fields stay fixed for the life of the command; later calls fill in just the parameter
    // id and the length, index or value.
    m_requestEncoder.setParameterSetNumber(0);
    m_requestEncoder.setBlockNumbers(0, 0, 0, 0);
    m_writeEncoder.setParameterSetNumber(0);
    m_writeEncoder.setBlockNumber({});
    m_writeEncoder.setDataIndex(0);
}

QVector<unsigned int> SystemParameterCommand::request(unsigned int dataLength, unsigned int parameterId,
                                                      unsigned int dataIndex)
{
    // All three varying fields are overwritten on each call, so nothing is left over from the
    // previous request through the shared encoder.
    m_requestEncoder.setDataLength(static_cast<unsigned short>(dataLength));
    m_requestEncoder.setParameterID(static_cast<unsigned short>(parameterId));
    m_requestEncoder.setDataIndexNumber(static_cast<unsigned short>(dataIndex));
    return IndividualParameterCommand::request(m_requestEncoder);
}

bool SystemParameterCommand::sendSystemParameter(unsigned short id, unsigned int value)
{
    m_writeEncoder.setParameterID(id);
    m_writeEncoder.setData(value);
    return send(m_writeEncoder);
}

bool SystemParameterCommand::sendCategory(Category category)
{
    return sendSystemParameter(Id::System::SYSTEM_PS_CATEGORY, unsigned(category));
}

bool SystemParameterCommand::sendMemType(MemType memType)
{
    return sendSystemParameter(Id::System::SYSTEM_PS_MEMORY, unsigned(memType));
}

bool SystemParameterCommand::sendNumber(unsigned int number)
{
    return sendSystemParameter(Id::System::SYSTEM_PS_NUMBER, number);
}

QVector<unsigned int> SystemParameterCommand::checkDataExistence(MemType, Category, int)
{
    return request(0, Id::System::SYSTEM_CURRENT_PS_EXISTENCE, 0);
}

QString SystemParameterCommand::requestName(bool *ok)
{
    // Cleared first, so that both early returns report failure. The flag is needed because an
    // empty string alone could also be the name of a set.
    if (ok)
        *ok = false;
    // A length of 7 asks for 8 values, here indexes 0 to 7; the second request starts at index 8
    // and brings 8 to 15. A piece of any other size fails the whole name.
    const QVector<unsigned int> first = request(NAME_PIECE_LENGTH - 1, Id::System::SYSTEM_CURRENT_PS_NAME, 0);
    if (first.size() != int(NAME_PIECE_LENGTH))
        return QString();
    const QVector<unsigned int> second = request(NAME_PIECE_LENGTH - 1, Id::System::SYSTEM_CURRENT_PS_NAME, NAME_PIECE_LENGTH);
    if (second.size() != int(NAME_PIECE_LENGTH))
        return QString();
    if (ok)
        *ok = true;
    return vectorToString(first + second);
}

QString SystemParameterCommand::getModelName()
{
    return vectorToString(request(MODEL_NAME_LENGTH - 1, Id::System::SYSTEM_MODEL_NAME, 0));
}

unsigned int SystemParameterCommand::getModelRevision()
{
    const QString text = vectorToString(request(REVISION_DIGITS - 1, Id::System::SYSTEM_VERSION_IROM_CURRENT_REVISION, 0));
    bool ok = false;
    // Leading zeros are harmless in base 10: "00123" gives 123. An empty or non-numeric reply
    // gives 0, the same as a real revision of 0.
    const unsigned int revision = text.toUInt(&ok, 10);
    return ok ? revision : 0;
}

QList<unsigned int> SystemParameterCommand::getBlockSize(Category category, unsigned int number, MemType memType)
{
    // The selection must be complete before the size is read. The first write that fails stops the
    // rest, so no size is asked for a half-made selection.
    if (!sendCategory(category) || !sendMemType(memType) || !sendNumber(number))
        return {};
    const QVector<unsigned int> size = request(0, Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
    if (size.isEmpty())
        return {};
    return {size.first()};
}

QList<unsigned int> SystemParameterCommand::getBlockSizes(Category category)
{
    if (!sendNumber(0) || !sendCategory(category) || !sendMemType(User))
        return {};
    const QVector<unsigned int> count = request(0, Id::System::SYSTEM_MAX_PS_NUMBER, 0);
    if (count.isEmpty())
        return {};
    QList<unsigned int> sizes;
    // Only the number changes from here on, as category and memory type stay selected. A count of
    // 3 asks for sets 0, 1 and 2, and a failure at any of them drops the sizes already read, so a
    // list that is not empty is complete.
    for (unsigned int n = 0; n < count.first(); ++n) {
        if (!sendNumber(n))
            return {};
        const QVector<unsigned int> size = request(0, Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
        if (size.isEmpty())
            return {};
        sizes.append(size.first());
    }
    return sizes;
}

// ---------------------------------------------------------------------------

ModelNameCommand::ModelNameCommand(midi::DeviceHandler *deviceHandler, QObject *parent)
    : SystemParameterCommand(deviceHandler, parent)
{
}

void ModelNameCommand::mainProcess()
{
    if (!checkMidiDeviceConnection())
        return;
    m_modelName = getModelName();
    finish();
}

// ---------------------------------------------------------------------------

AreaDataCommand::AreaDataCommand(midi::DeviceHandler *deviceHandler, Category category, unsigned int number,
                                 QObject *parent)
    : SystemParameterCommand(deviceHandler, parent)
    , m_category(category)
    , m_number(number)
{
}

QVariant AreaDataCommand::result() const
{
    AreaData data;
    data.errorCode = errorCode();
    data.category = m_category;
    data.number = m_number;
    data.exists = m_exists;
    data.name = m_name;
    data.size = m_size;
    return QVariant::fromValue(data);
}

void AreaDataCommand::mainProcess()
{
    if (!checkMidiDeviceConnection())
        return;
    // No finish() here: a write that could not leave has already ended the command with its error.
    if (!sendMemType(m_memType) || !sendCategory(m_category) || !sendNumber(m_number))
        return;

    const QVector<unsigned int> existence = checkDataExistence(m_memType, m_category, int(m_number));
    // Anything but exactly one value is a failed query, which must not be mistaken for a set that
    // does not exist.
    if (existence.size() != 1) {
        fail();
        return;
    }
    m_exists = existence.first() != 0;
    // A missing set is a valid answer, not an error: the command succeeds with exists false, and
    // name and size keep their initial empty and 0.
    if (!m_exists) {
        setErrorCode(CommandErrorCode::NoError);
        finish();
        return;
    }

    bool ok = false;
    const QString name = requestName(&ok);
    if (!ok) {
        fail();
        return;
    }
    m_name = name;
    const QVector<unsigned int> size = request(0, Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
    if (size.size() != 1) {
        fail();
        return;
    }
    m_size = size.first();
    setErrorCode(CommandErrorCode::NoError);
    finish();
}

// ---------------------------------------------------------------------------

CategoryMemoryCommand::CategoryMemoryCommand(midi::DeviceHandler *deviceHandler, Category category, QObject *parent)
    : SystemParameterCommand(deviceHandler, parent)
    , m_category(category)
{
}

// Works on a copy, so m_result stays as mainProcess left it. A cancel replaces whatever code was
// stored, even NoError, while a code other than NotExecuted is otherwise kept.
CategoryMemoryCommandResult CategoryMemoryCommand::memoryResult() const
{
    // A query stopped before its first step (no device, canceled while
    // queued) must not read as "not yet executed".
    CategoryMemoryCommandResult r = m_result;
    if ((r.errorCode == CommandErrorCode::NotExecuted && errorCode() != CommandErrorCode::NoError)
        || errorCode() == CommandErrorCode::Canceled)
        r.errorCode = errorCode();
    return r;
}

void CategoryMemoryCommand::mainProcess()
{
    if (!checkMidiDeviceConnection()) {
        m_result.errorCode = CommandErrorCode::Communication;
        return;
    }
    m_result.category = m_category;
    // Failure is assumed from the start, so each early exit below already carries the right code;
    // it becomes NoError only once both area and free size have been read.
    m_result.errorCode = CommandErrorCode::Communication;
    m_result.usedSize = 0;
    m_result.areaSize = 0;

    if (!sendMemType(User) || !sendCategory(m_category))
        return;
    const QVector<unsigned int> area = request(0, Id::System::SYSTEM_AREA_SIZE, 0);
    if (area.isEmpty()) {
        finish();
        return;
    }
    m_result.areaSize = area.first();
    const QVector<unsigned int> free = request(0, Id::System::SYSTEM_FREE_SIZE, 0);
    // With an area of 1000 and 300 free the used size is 700; with 1200 reported free, the
    // subtraction is limited to 1000 and gives 0.
    if (!free.isEmpty()) {
        // A keyboard reporting more free space than the area holds would
        // otherwise wrap the used size round to almost 4 GB.
        m_result.usedSize = m_result.areaSize - std::min(free.first(), m_result.areaSize);
        m_result.errorCode = CommandErrorCode::NoError;
    } else {
        m_result.usedSize = 0;
        m_result.errorCode = CommandErrorCode::Communication;
    }
    finish();
}

// Sends only set numbers, so memory type and category must already be selected. The outcome goes
// into m_result, and the command is not finished here.
void CategoryMemoryCommand::calculateUsedSizeBySum(const CategoryMemoryCommandInfo &info)
{
    quint64 used = 0;
    for (qint32 n = 0; n < info.areaCount; ++n) {
        QVector<unsigned int> size;
        if (sendNumber(unsigned(n)))
            size = request(0, Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
        // Also catches a number that could not be sent, since size then stays empty. One gap makes
        // the sum worthless, so it is reset to 0.
        if (size.isEmpty()) {
            m_result.usedSize = 0;
            m_result.errorCode = CommandErrorCode::Communication;
            return;
        }
        used += size.first();
    }
    // The sum is kept in 64 bits and capped on the way out: two sets of 3000000000 add up to
    // 6000000000 and are reported as 4294967295 instead of wrapping round.
    m_result.usedSize = unsigned(std::min<quint64>(used, 0xFFFFFFFFu));
    m_result.errorCode = CommandErrorCode::NoError;
}

// Looks for the first set that exists and then measures the whole category once through its free
// size. Memory type and category must be selected and m_result.areaSize filled in beforehand,
// because the formula uses it.
void CategoryMemoryCommand::calculateUsedSizeForPresetLike(const CategoryMemoryCommandInfo &info)
{
    const qint64 initial = info.initialSize;
    const qint64 count = info.areaCount;
    for (qint32 n = 0; n < info.areaCount; ++n) {
        QVector<unsigned int> existence;
        if (sendNumber(unsigned(n)))
            existence = request(0, Id::System::SYSTEM_CURRENT_PS_EXISTENCE, 0);
        if (existence.isEmpty()) {
            m_result.usedSize = 0;
            m_result.errorCode = CommandErrorCode::Communication;
            return;
        }
        if (existence.first() == 0)
            continue;
        const QVector<unsigned int> free = request(0, Id::System::SYSTEM_FREE_SIZE, 0);
        if (free.isEmpty()) {
            m_result.errorCode = CommandErrorCode::Communication;
            return;
        }
        // With an initial size of 10, 4 sets, an area of 1000 and 950 free, used is 60 and the
        // lower bound 41, so 60 is stored. With 1000 free, used is only 10 and 41 is stored. The
        // signed 64-bit types let a free size above the area go negative and be raised to 0.
        const qint64 used = std::max<qint64>(0, initial + qint64(m_result.areaSize) - qint64(free.first()));
        const qint64 atLeast = count * initial + 1;
        m_result.usedSize = unsigned(std::clamp<qint64>(std::max(used, atLeast), 0, 0xFFFFFFFFLL));
        m_result.errorCode = CommandErrorCode::NoError;
        return;
    }
    // Reached when no set exists: each counts with its initial size alone, 40 in the example
    // above, one less than the lower bound used when a set is found.
    m_result.usedSize = unsigned(std::clamp<qint64>(count * initial, 0, 0xFFFFFFFFLL));
    m_result.errorCode = CommandErrorCode::NoError;
}

// ---------------------------------------------------------------------------

DataSizesGetCommand::DataSizesGetCommand(midi::DeviceHandler *deviceHandler, Category category,
                                         unsigned int firstNumber, unsigned int lastNumber, QObject *parent)
    : SystemParameterCommand(deviceHandler, parent)
    , m_category(category)
    , m_firstNumber(firstNumber)
    , m_lastNumber(lastNumber)
{
}

void DataSizesGetCommand::mainProcess()
{
    if (!checkMidiDeviceConnection())
        return;
    if (!sendMemType(User) || !sendCategory(m_category))
        return;
    // A 64-bit counter, so that a last number of 0xFFFFFFFF still ends.
    for (quint64 n = m_firstNumber; n <= m_lastNumber; ++n) {
        QVector<unsigned int> size;
        if (sendNumber(unsigned(n)))
            size = request(0, Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
        if (size.isEmpty()) {
            // A partial list would look like a complete shorter one, so it is emptied.
            m_sizes.clear();
            finish();
            return;
        }
        m_sizes.append(size.first());
    }
    finish();
}

} // namespace comm
} // namespace dman
} // namespace kov
