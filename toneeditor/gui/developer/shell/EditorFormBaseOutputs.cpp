// The outputs of a developer window: the C source of a list's sets with its
// group-index header, the parameter-list CSV and the bit placement the
// keyboard reports.

#include "toneeditor/gui/developer/shell/EditorFormBase.h"

#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"
#include "toneeditor/gui/developer/tools/ParameterListGenerator.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kov {
namespace ted {
namespace gui {

using data::PsDataContainer;
using data::Settings;
using dman::sysex::PS::PsUtility;
namespace PS = dman::sysex::PS;

namespace {

QString lowerName(PS::Category category)
{
    return PsUtility::categoryInfo(category).name.toLower();
}

QString lowerName(PS::MemType memType)
{
    return PsUtility::memTypeToString(memType).toLower();
}

// Thrown by a set reader that has stopped an output, after saying why.
struct OutputStopped {
};

// The text a generator throws, whichever kind it throws; empty when the
// output was stopped by its set reader, which has said why.
template <class Write>
bool runGenerator(Write write, QString *error)
{
    // The set readers stop an output by throwing, so OutputStopped passes up through the
    // generator's own code and ends here. The last handler takes whatever is left, so the slots
    // that call this see a plain false instead of an exception.
    try {
        write();
        return true;
    } catch (const OutputStopped &) {
        error->clear();
    } catch (const QString &text) {
        *error = text;
    } catch (QFile::FileError code) {
        *error = QStringLiteral("file error %1").arg(int(code));
    } catch (...) {
        *error = QStringLiteral("unknown error");
    }
    return false;
}

// The folders that making `folder` would create, deepest first.
QStringList missingFolders(const QString &folder)
{
    // The walk goes up from the folder until it meets one that exists. With /a present and /a/b/c
    // asked for, the result is /a/b/c, then /a/b; for a folder that exists it is empty.
    QStringList missing;
    for (QString dir = QDir::cleanPath(folder); !QFileInfo::exists(dir);) {
        missing.append(dir);
        const QString parent = QFileInfo(dir).absolutePath();
        // A root is its own parent. Without this stop, a path whose root does not exist, such as
        // an absent drive, would loop forever.
        if (parent == dir)
            break;
        dir = parent;
    }
    return missing;
}

// Runs a generator into memory and then writes its file, whose folder is
// made only then: an output refused by its set reader, its generator or the
// disk leaves neither a file nor a folder it made behind.
template <class Write>
bool runGeneratorToFile(const QString &path, Write write, QString *error)
{
    // The buffer is handed over unopened, so opening it is left to the generator. Nothing on disk
    // has been touched while the generator runs, which is why a refusal can simply return.
    QBuffer generated;
    if (!runGenerator([&] { write(&generated); }, error))
        return false;
    // The list has to be taken before mkpath, because afterwards the whole path exists and nothing
    // would count as missing.
    const QStringList made = missingFolders(QFileInfo(path).absolutePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The inner block ends the QSaveFile before the clean-up below. An uncommitted QSaveFile
        // removes its temporary file when destroyed; while that file was still there, the folder
        // would not be empty and rmdir would fail.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            *error = file.errorString();
        else if (dman::etc::writeAndCommit(file, generated.data(), error))
            return true;
    }
    // Deepest first matters here, since a parent can only go once its child is gone. rmdir removes
    // empty folders only, so a folder that has meanwhile received another file stays.
    for (const QString &dir : made)
        QDir().rmdir(dir);
    return false;
}

} // namespace

QDir EditorFormBase::sourceFolder()
{
    // A relative setting is taken from the working directory, an absolute one is used as it
    // stands, and an empty one gives the working directory itself.
    return QDir(QDir::current().absoluteFilePath(setting(QStringLiteral("SourceOutputPath")).toString()));
}

QString EditorFormBase::getCSourceFilePath(QString pattern, PS::Category category, PS::MemType memType) const
{
    // The pattern must fit the memory type: one placeholder for Preset, filled with the category,
    // otherwise two, memory type first and category second. For a category named Tone, "ps_%1.c"
    // becomes ps_tone.c under Preset.
    QString name = memType == PS::Preset ? pattern.arg(lowerName(category))
                                         : pattern.arg(lowerName(memType)).arg(lowerName(category));
    return sourceFolder().absoluteFilePath(name);
}

QString EditorFormBase::getCSourceFilePath(PS::Category category, PS::MemType memType) const
{
    if (category == PS::ExtTbl) {
        // The model chosen in the ExtTbl editor becomes part of the file name, so different models
        // do not overwrite each other's output. "---" adds nothing; a model X turns the Preset
        // pattern into "ps_%1_X.c".
        const QString model = ExtTblEditorWidget::getOutputCSourceNum();
        const QString suffix = model == QLatin1String("---") ? QString() : QLatin1Char('_') + model;
        // Outside Preset the name carries the memory type and the category,
        // as every other category's does.
        return getCSourceFilePath(memType == PS::Preset ? QStringLiteral("ps_%1") + suffix + QStringLiteral(".c")
                                                        : QStringLiteral("ps_%1_%2") + suffix + QStringLiteral(".c"),
                                  category, memType);
    }
    return getCSourceFilePath(memType == PS::Preset ? QStringLiteral("ps_%1.c") : QStringLiteral("ps_%1_%2.c"),
                              category, memType);
}

// The category comes before the memory type here, the reverse of the order in the C-source names
// outside Preset.
QString EditorFormBase::getGroupHeaderFilePath(PS::Category category, PS::MemType memType) const
{
    // The Preset header is named like the others ("ps_tone_preset_group.h"):
    // filled by the Preset rule, the pattern would keep a placeholder.
    const QString name = QStringLiteral("ps_%1_%2_group.h").arg(lowerName(category), lowerName(memType));
    return sourceFolder().absoluteFilePath(name);
}

bool EditorFormBase::readOutputSet(const QStringList &names, int row, PsDataContainer &set, QStringList *leftOut)
{
    // The row must lie within names; it is not checked here and relies on the generator being told
    // the same count.
    const QString &name = names.at(row);
    if (name == QLatin1String("//NA")) {
        warn(QStringLiteral("Warning"), QStringLiteral("Row %1 has no file (//NA): nothing is written.").arg(row));
        return false;
    }
    const QString path = getPsFileFullPath(name);
    try {
        // An empty path means the name is no plain file name. Throwing here sends it through the
        // same message as a failed load, which then shows the bare name because there is no path
        // to show.
        if (path.isEmpty())
            throw QFile::ReadError;
        set.load(path, name, PS::Preset, row);
    } catch (...) {
        warn(QStringLiteral("Warning"),
             QStringLiteral("%1 cannot be read: nothing is written.").arg(path.isEmpty() ? name : path));
        return false;
    }
    // The check needs the loaded values, so it follows the load. Only the first bad value is
    // shown, and one is enough to stop the output.
    const auto errors = data::PsAllParameterHandler::checkStringError(&set);
    if (!errors.isEmpty()) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1: %2 holds \"%3\", neither a number nor an item of "
                                                       "its list: nothing is written.")
                                            .arg(QDir::toNativeSeparators(path), errors.first().first,
                                                 errors.first().second));
        return false;
    }
    // The output would carry defaults for what these lines held.
    if (set.unreadableLines() > 0)
        leftOut->append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path)).arg(set.unreadableLines()));
    // This relies on the rows being asked for in ascending order with one leftOut shared by the
    // whole run. With three names, rows 0 and 1 return true even if lines were left out, and row 2
    // asks once for all the files gathered. A No returns false, which the callers turn into
    // OutputStopped.
    if (row + 1 < names.size() || leftOut->isEmpty())
        return true;
    return ask(QStringLiteral("Output"), QStringLiteral("Unreadable lines in %1. The output is written without them, "
                                                        "with defaults in their place. Write it anyway?")
                                             .arg(leftOut->join(QStringLiteral(", "))));
}

void EditorFormBase::outputCSource()
{
    outputCSource(memTypeComboBox()->currentText(), true);
}

void EditorFormBase::outputCSource(QString text, bool psList)
{
    // For these two categories the list is first reloaded at memory type index 2 with the number
    // of sets from the settings. It has to come before the names are copied below, or the output
    // would be made from the list shown until then.
    if (!psList && (m_category == PS::LayerTone || m_category == PS::Tone)) {
        const QString key = m_category == PS::LayerTone ? QStringLiteral("LayerTone_Preset2Number")
                                                        : QStringLiteral("Tone_Preset2Number");
        reloadPsList(2, setting(key).toUInt());
    }
    // The copy keeps row numbers and count steady for the whole run, including while a box is
    // open.
    const QStringList names = m_psList.m_names;
    if (!setting(Settings::PsDataType::GenerateSource).toBool())
        return;
    const PS::MemType memType = memTypeComboBoxTextToMemType(text);
    QStringList leftOut;
    const auto read = [&](int row, PsDataContainer &set) {
        if (!readOutputSet(names, row, set, &leftOut))
            throw OutputStopped();
    };

    const QString source = getCSourceFilePath(m_category, memType);
    const bool constData =
        setting(Settings::PsDataType::ConstPresetData).toBool();
    // Preset ExtTbl takes mode 2 and Work takes mode 0, both regardless of ConstPresetData. For
    // the rest that setting decides: 1 when on, 0 when off.
    unsigned int mode = constData ? 1 : 0;
    if (memType == PS::Preset && m_category == PS::ExtTbl)
        mode = 2;
    else if (memType == PS::Work)
        mode = 0;
    QString error;
    // The sets are read one by one inside this call, as the generator asks for them. An empty
    // error after a failure means the reader has already shown its box, so a second one is
    // avoided.
    if (!runGeneratorToFile(
            source,
            [&](QIODevice *device) {
                data::CSourceGenerator::generate(m_category, memType, int(names.size()), read, device, mode);
            },
            &error)) {
        if (!error.isEmpty())
            warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written: %2").arg(source, error));
        // The header is only tried after the source has been written, so a refused source does not
        // leave a new header beside an older source.
        return;
    }

    if (m_psList.m_groups.isEmpty())
        return;
    const QString header = getGroupHeaderFilePath(m_category, memType);
    if (!runGeneratorToFile(
            header,
            [&](QIODevice *device) {
                data::CSourceGenerator::generateGroupHeader(m_category, memType, m_psList, device);
            },
            &error))
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written: %2").arg(header, error));
}

void EditorFormBase::outputCsv()
{
    const PS::MemType memType = chosenMemType();
    const QString path = QDir::current().absoluteFilePath(
        QStringLiteral("ParameterList_%1_%2.csv").arg(lowerName(m_category), lowerName(memType)));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QStringList names = m_psList.m_names;
    // The generator names each file in the table.
    QStringList files;
    // A row without a usable name adds an empty path rather than being skipped, which keeps files
    // and names aligned by row.
    for (const QString &name : names)
        files.append(getPsFileFullPath(name));
    QStringList leftOut;
    const auto read = [&](int row, PsDataContainer &set) {
        if (!readOutputSet(names, row, set, &leftOut))
            throw OutputStopped();
    };
    // The file is neither opened nor committed here; both are left to the generator. A QSaveFile
    // leaves the earlier file in place until its commit, so a run stopped before that does not
    // damage an existing CSV.
    QSaveFile file(path);
    QString error;
    if (!runGenerator([&] { data::ParameterListGenerator::generate(m_category, files, &file, read); }, &error)
        && !error.isEmpty())
        warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written: %2").arg(path, error));
}

void EditorFormBase::getAllParameterBitPlacement()
{
    getAllParameterBitPlacement(m_category);
}

void EditorFormBase::getAllParameterBitPlacement(PS::Category category)
{
    const QString path = QDir::current().absoluteFilePath(lowerName(category) + QStringLiteral(".csv"));
    int notRead = 0;
    const QStringList lines = data::PsAllParameterHandler::getParameterPlacement(category, &notRead);
    // A placement the keyboard did not report is not known: the earlier
    // file stays rather than be replaced by a list with holes.
    if (notRead > 0) {
        warn(QStringLiteral("Warning"), QStringLiteral("%1 parameters were not received; %2 was not written.")
                                            .arg(notRead)
                                            .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QByteArray text;
    for (const QString &line : lines) {
        // The file is Latin-1 with a bare line feed after each line, on Windows too, because it is
        // opened without text translation.
        text += line.toLatin1();
        text += '\n';
    }
    QSaveFile file(path);
    QString error;
    // Only a completed commit returns early; a failed open and a failed write both fall through to
    // the one warning below.
    if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (dman::etc::writeAndCommit(file, text, &error))
        return;
    warn(QStringLiteral("Warning"), QStringLiteral("%1 cannot be written: %2").arg(path, error));
}

} // namespace gui
} // namespace ted
} // namespace kov
