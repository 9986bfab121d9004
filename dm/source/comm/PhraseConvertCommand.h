#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/phrase/PhraseConverterParameter.h"

#include <QMetaType>
#include <QString>

namespace kov {
namespace dman {
namespace comm {

// What a phrase conversion ended with: the error and the file it concerns
// (a name without folder; empty on success).
struct PhraseConvertCommandResult {
    CommandErrorCode::T errorCode = CommandErrorCode::NoError;
    QString fileName;
};

// Converts one Standard MIDI File into a phrase user-data file on the
// computer, beside the files already there. Needs no keyboard.
class PhraseConvertCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit PhraseConvertCommand(QObject *parent = nullptr);

    void setSourcePath(const QString &path) { m_sourcePath = path; }
    QString sourcePath() const { return m_sourcePath; }
    // The wanted path; a free numbered name beside it is taken when it exists.
    void setDestinationPath(const QString &path) { m_destinationPath = path; }
    QString destinationPath() const { return m_destinationPath; }
    void setParameter(const etc::PhraseConverterParameter &parameter) { m_parameter = parameter; }
    const etc::PhraseConverterParameter &parameter() const { return m_parameter; }

    // (Canceled, source name) when the command was canceled before it ran.
    QVariant result() const override;
    bool isRequiredClearMidiIn() const override;
    bool needsKeyboard() const override { return false; }

    // The converter front's result as the command's error code.
    static CommandErrorCode::T converterResultToErrorCode(int result);

protected:
    void mainProcess() override;
    // The job; a failure is thrown as a pair of error code and file name.
    void mainProcess2();

private:
    QString m_sourcePath;
    QString m_destinationPath;
    PhraseConvertCommandResult m_result;
    etc::PhraseConverterParameter m_parameter;
    // Written and read on the communication thread only.
    bool m_ran = false;
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::PhraseConvertCommandResult)
