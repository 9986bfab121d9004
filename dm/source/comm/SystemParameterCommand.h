#pragma once

#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/IndividualParameterCommand.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsTypes.h"

#include <QList>
#include <QString>
#include <QVector>

namespace kov {
namespace dman {
namespace comm {

// Packs the System-channel exchanges for its subclasses. Reads return an
// empty vector or list after a failure, with error 1 and the command
// finished; a write that could not leave does the same.
class SystemParameterCommand : public IndividualParameterCommand
{
    Q_OBJECT
public:
    // Values of the model name and of a set name piece; the name is read in
    // two pieces because a reply holds at most 47 bytes.
    static constexpr unsigned int MODEL_NAME_LENGTH = 8;
    static constexpr unsigned int NAME_PIECE_LENGTH = 8;
    // Digits of the firmware revision that are read.
    static constexpr unsigned int REVISION_DIGITS = 5;

    SystemParameterCommand(midi::DeviceHandler *deviceHandler, QObject *parent = nullptr);

protected:
    // dataLength is the number of values minus one.
    QVector<unsigned int> request(unsigned int dataLength, unsigned int parameterId, unsigned int dataIndex);
    bool sendSystemParameter(unsigned short id, unsigned int value);
    bool sendCategory(sysex::PS::Category category);
    bool sendMemType(sysex::PS::MemType memType);
    bool sendNumber(unsigned int number);
    // Reads 175 of whatever set was selected last; the arguments are unused.
    QVector<unsigned int> checkDataExistence(sysex::PS::MemType, sysex::PS::Category, int);
    QString requestName(bool *ok);
    QString getModelName();
    unsigned int getModelRevision();
    QList<unsigned int> getBlockSize(sysex::PS::Category category, unsigned int number, sysex::PS::MemType memType);
    // The sizes of every user set of a category. Kept on purpose as part of
    // the command's set of queries, though nothing in the program asks it
    // yet; tst_systemcommands keeps it working.
    QList<unsigned int> getBlockSizes(sysex::PS::Category category);

private:
    sysex::IPREncoder m_requestEncoder;
    sysex::IPSEncoder m_writeEncoder;
};

// The model name; also carried as text so that finished(QString) has it.
class ModelNameCommand : public SystemParameterCommand
{
    Q_OBJECT
public:
    explicit ModelNameCommand(midi::DeviceHandler *deviceHandler, QObject *parent = nullptr);
    QVariant result() const override { return QVariant(m_modelName); }
    QString modelName() const { return m_modelName; }

protected:
    void mainProcess() override;

private:
    QString m_modelName;
};

class AreaDataCommand : public SystemParameterCommand
{
    Q_OBJECT
public:
    AreaDataCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int number,
                    QObject *parent = nullptr);
    void setMemType(sysex::PS::MemType memType) { m_memType = memType; }
    QVariant result() const override;

protected:
    void mainProcess() override;

private:
    sysex::PS::Category m_category;
    unsigned int m_number;
    sysex::PS::MemType m_memType = sysex::PS::User;
    bool m_exists = false;
    QString m_name;
    unsigned int m_size = 0;
};

class CategoryMemoryCommand : public SystemParameterCommand
{
    Q_OBJECT
public:
    CategoryMemoryCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, QObject *parent = nullptr);
    QVariant result() const override { return QVariant::fromValue(memoryResult()); }
    CategoryMemoryCommandResult memoryResult() const;

    // Two further ways to measure the used size, kept on purpose beside the
    // one mainProcess uses (area size minus free size), though nothing in the
    // program calls them yet: the sum of every user set's size, and the
    // measure for data laid out like presets.
    void calculateUsedSizeBySum(const CategoryMemoryCommandInfo &info);
    void calculateUsedSizeForPresetLike(const CategoryMemoryCommandInfo &info);

protected:
    void mainProcess() override;

private:
    sysex::PS::Category m_category;
    CategoryMemoryCommandResult m_result;
};

class DataSizesGetCommand : public SystemParameterCommand
{
    Q_OBJECT
public:
    DataSizesGetCommand(midi::DeviceHandler *deviceHandler, sysex::PS::Category category, unsigned int firstNumber,
                        unsigned int lastNumber, QObject *parent = nullptr);
    QVariant result() const override { return QVariant::fromValue(m_sizes); }
    QList<unsigned int> sizes() const { return m_sizes; }

protected:
    void mainProcess() override;

private:
    sysex::PS::Category m_category;
    unsigned int m_firstNumber;
    unsigned int m_lastNumber;
    QList<unsigned int> m_sizes;
};

} // namespace comm
} // namespace dman
} // namespace kov
