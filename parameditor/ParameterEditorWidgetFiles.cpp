// A tab's files: opening a user-data file into the page (a stage setting
// with the tones of its parts), saving the page, where a zone's data lie in
// a stage-setting image, and the export operations the toolbar keeps hidden.

#include "parameditor/ParameterEditorWidget.h"
#include "ui_ParameterEditorWidget.h"

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeySorter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/AvailableFileName.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsStructSizeHandler.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSharedPointer>
#include <QTemporaryFile>
#include <QTextStream>

namespace kov {
namespace ped {
namespace gui {

namespace PS = dman::sysex::PS;
using dman::comm::MessageKind;
using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::data::AreaSwitchInfo;
using dman::data::ToneAreaSwitchInfo;
using dman::file::AbstractFile;
using dman::file::JdFile;
using dman::file::JdFileBody;
using ted::data::PsAllParameterHandler;
using ted::data::PsDataContainer;

namespace {


MessageKind::E messageKindOf(AbstractFile::Error::E error)
{
    switch (error) {
    case AbstractFile::Error::Read: return MessageKind::FileReadError;
    case AbstractFile::Error::Write: return MessageKind::FileWriteError;
    case AbstractFile::Error::Format: return MessageKind::FileFormatError;
    case AbstractFile::Error::ModelNameMismatch: return MessageKind::ModelNameMismatch;
    case AbstractFile::Error::TooLarge: return MessageKind::FileTooLarge;
    default: return MessageKind::None;
    }
}

QString fileFilter(const JdFile &file, const DataCategory &dataCategory)
{
    return QStringLiteral("%1 (*%2)").arg(file.description(), dataCategory.fileExtension());
}

// The data name the page shows, or for a page without one the model's name
// and the moment.
QString suggestedBaseName(const ParameterEditorPage *page)
{
    if (page && page->dataNameLineEdit)
        return page->dataNameLineEdit->text().trimmed();
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    return (model ? model->modelName() : QString()) + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd-hhmmss"));
}

QString dataFolder()
{
    const QString folder = ParameterEditorWidget::services().dataDirectory();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// ---------------------------------------------------------------- opening

void ParameterEditorWidget::on_loadFromFile_clicked()
{
    const DataCategory *dataCategory = DataCategory::fromPsId(m_currentCategory, 0);
    const QSharedPointer<JdFile> file = dataCategory ? dataCategory->getFileFormatter() : QSharedPointer<JdFile>();
    if (!file)
        return;
    const QString path = services().openFileName(this, QStringLiteral("Open User Data File"), dataFolder(),
                                                  fileFilter(*file, *dataCategory));
    if (path.isEmpty())
        return;
    if (!checkBulkSessionEnabledAndShowError())
        return;
    ted::gui::WaitingNotice waiting(true);
    if (m_currentArea < 0)
        changePcCurrentArea(m_currentCategory, m_currentMemType, 0);

    // A file that could not be read has no version to compare: its own
    // error comes first, so that it is not shown as a format error.
    const AbstractFile::Error::E error = file->loadFromFile(path);
    if (error != AbstractFile::Error::None) {
        dman::comm::requestMessage(messageKindOf(error), path);
        return;
    }
    if (!file->verifyData()) {
        dman::comm::requestMessage(MessageKind::FileFormatError, QFileInfo(path).fileName());
        return;
    }
    loadFromFile(file.data());
    Q_EMIT resetWidgetTabPosition();
}

void ParameterEditorWidget::loadFromFile(JdFile *file)
{
    if (file)
        loadFromFile(file->dataList());
}

void ParameterEditorWidget::loadFromFile(QList<JdFileBody> bodies)
{
    ParameterEditorPage *p = currentPage();
    if (!p)
        return;
    using Sorter = KeySorter<Category, EditorWidgetBase *>;
    QList<Sorter::Data> editors;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        if (editor->category() != PS::Spec)
            editors.append(Sorter::Data{editor->category(), editor});
    }
    QList<Category> order;
    for (const JdFileBody &body : qAsConst(bodies))
        order.append(body.category);
    const QList<Sorter::Data> sorted = Sorter::sort(editors, order);

    // Pair the k-th sorted editor with the k-th body that has an editor.
    QList<JdFileBody> paired;
    QList<bool> taken(sorted.size(), false);
    for (const JdFileBody &body : qAsConst(bodies)) {
        for (int k = 0; k < sorted.size(); ++k) {
            if (!taken.at(k) && sorted.at(k).key == body.category) {
                taken[k] = true;
                paired.append(body);
                break;
            }
        }
    }
    bool stageSetting = false;
    for (int k = 0; k < sorted.size() && k < paired.size(); ++k) {
        EditorWidgetBase *editor = sorted.at(k).value;
        if (editor->category() == PS::Patch) {
            loadFromFile_patchAssignAndSend(editor, paired.at(k).data);
            stageSetting = true;
        } else {
            assignBulkData(paired.at(k).data, editor);
        }
    }
    setDataStale(false);
    convertByDataVersion(currentPage());
    if (!stageSetting)
        reloadPcToKeyboard(2);
}

void ParameterEditorWidget::loadFromFile_patchAssignAndSend(EditorWidgetBase *stageSettingEditor, QByteArray image)
{
    // Which zones the file carries tones for is the file's say: once the page
    // shows the image, its zone units mark every zone's tone as saved.
    PsDataContainer loaded(PS::Patch);
    loaded.unlock();
    ted::data::PsAllParameterHandler::assignBinaryToPsData(&loaded, image);
    if (m_root)
        m_root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, true);
    assignBulkData(image, stageSettingEditor);
    // Every other tab whose page edits the working stage setting (the
    // Mixer) is given the file's image too: the keyboard takes all of it, the
    // parts the Stage Setting does not show included, and a tab showing the
    // parts as they were would no longer be what the keyboard plays. Its
    // steps end with the set they were made on, as on any tab given a whole
    // set. (The System Setting's page edits the system settings; the master
    // values it shows beside them follow the link.)
    if (m_root) {
        for (ParameterEditorWidget *tab : m_root->allTabs()) {
            ParameterEditorPage *other = tab == this ? nullptr : tab->currentPage();
            if (!other || other->category() != PS::Patch)
                continue;
            for (EditorWidgetBase *editor : qAsConst(other->editors)) {
                if (editor->category() == PS::Patch)
                    tab->assignBulkData(image, editor);
            }
        }
    }
    reloadPcToKeyboard(2);
    if (m_root)
        m_root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, false);
    PsDataContainer *stage = stageSettingEditor->psData();
    if (!m_root || !stage)
        return;

    bool outside = false;
    const QList<ParameterEditorWidget *> tones = m_root->getAllToneTabs();
    for (int zone = 0; zone < tones.size(); ++zone) {
        ParameterEditorWidget *tab = tones.at(zone);
        const QVector<unsigned short> block{static_cast<unsigned short>(zone)};
        const unsigned int toneNumber = stage->getDataAsPsValue(PS::Id::Patch::PATCH_PART_TONE_NUM, block, 0);
        Category category = PS::CategoryNone;
        bool preset = true;
        unsigned int area = 0;
        const bool carries = loaded.getDataAsPsValue(PS::Id::Patch::PATCH_ETC_ZONE_TONEDATA_SAVED, block, 0) != 0;
        if (ToneAreaSwitchInfo::toneNumToMemTypeAndArea(toneNumber, &category, &preset, &area)) {
            if (category == PS::Melody)
                category = PS::Tone;
            const MemType memType = preset ? PS::Preset : PS::User;
            if (tab->page(category)) {
                tab->changePcCurrentArea(category, memType, int(area));
                tab->changeKeyboardCurrentArea(category, memType, int(area));
            } else if (carries) {
                // A tone this tab has no page for (a layer tone on zones 3
                // and 4, a drum set on zones 2 to 4) has no area here
                // either: its number stands for itself, or the carried
                // tone's send below would put the area the tab showed
                // before on the zone.
                tab->changePcCurrentArea(tab->currentCategory(), AreaSwitchInfo::kOwnNumber, int(toneNumber));
            }
        } else if (carries) {
            // A number the tone table has no area for stands for itself: the
            // keyboard, which took it with the stage setting, tells the kind
            // of tone, and the tab takes the carried tone under that number.
            // Without that answer (told already) the tab keeps what it
            // shows, and the keyboard keeps the number.
            MemType memType = PS::Preset;
            int number = -1;
            if (!tab->getKeyboardCurrentState(&category, &memType, &number))
                continue;
            if (category == PS::Melody)
                category = PS::Tone;
            if (!tab->page(category))
                continue;
            tab->changePcCurrentArea(category, memType, number);
        }
        if (!carries) {
            tab->reloadKeyboardToPc();
            continue;
        }
        ParameterEditorPage *tonePage = tab->currentPage();
        if (!tonePage)
            continue;
        QList<QPair<EditorWidgetBase *, QByteArray>> carried;
        for (EditorWidgetBase *editor : qAsConst(tonePage->editors)) {
            if (editor->category() == PS::Spec)
                continue;
            const QByteArray part = broachToneDataFromPatch(image, editor->category(), unsigned(zone));
            if (part.isEmpty()) {
                carried.clear();
                break;
            }
            carried.append({editor, part});
        }
        if (carried.isEmpty()) {
            // The file ends before the zone's tone: the zone plays the tone
            // its number names, so the tab shows that one.
            outside = true;
            tab->reloadKeyboardToPc();
            continue;
        }
        for (const auto &part : qAsConst(carried)) {
            assignBulkData(part.second, part.first);
            tab->reloadPcToKeyboard(2);
        }
        tab->convertByDataVersion(tonePage);
    }
    // The stage setting names tone data that its image does not hold.
    if (outside)
        dman::comm::requestMessage(MessageKind::FileFormatError, QString());
}

unsigned int ParameterEditorWidget::getToneTopBytePosOfPatch(Category category, unsigned int zone)
{
    static QHash<QPair<int, unsigned int>, unsigned int> topBytes;
    static QSet<QPair<int, unsigned int>> init;
    static QMutex m;
    const QPair<int, unsigned int> pair(int(category), zone);
    QMutexLocker locker(&m);
    if (init.contains(pair))
        return topBytes.value(pair);

    QString pattern;
    switch (category) {
    case PS::Tone:
        pattern = QStringLiteral("^%1[09_:]*\\|PATCH_TONE_").arg(zone);
        break;
    case PS::LayerTone:
        pattern = QStringLiteral("^%1[09_:]*\\|PATCH_LAYERTONE_").arg(zone);
        break;
    case PS::Drum:
        pattern = QStringLiteral("\\|PATCH_DRUM_");
        break;
    default:
        return kNoPosition;
    }
    const QRegularExpression expression(pattern);
    unsigned int position = kNoPosition;
    QFile table(dman::sysex::PS::PsUtility::bitPlaceCsvPath(PS::Patch));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&table);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty())
                break;
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() < 2 || !expression.match(fields.first()).hasMatch())
                continue;
            bool ok = false;
            const unsigned int bit = fields.at(1).toUInt(&ok);
            if (ok)
                position = bit / 8;
            break;
        }
    }
    // A table that names no such data gives no position, never byte 0.
    topBytes.insert(pair, position);
    init.insert(pair);
    return position;
}

QByteArray ParameterEditorWidget::broachToneDataFromPatch(QByteArray image, Category category, unsigned int zone)
{
    const unsigned int position = getToneTopBytePosOfPatch(category, zone);
    const unsigned int size = ted::data::PsStructSizeHandler::get(category);
    if (position == kNoPosition || size == 0 || qint64(position) + qint64(size) > image.size())
        return QByteArray();
    return image.mid(int(position), int(size));
}

// ---------------------------------------------------------------- saving

QList<JdFileBody> ParameterEditorWidget::getJdfFileBodies(ParameterEditorPage *p)
{
    QList<JdFileBody> bodies;
    if (!p)
        return bodies;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        if (editor->category() == PS::Patch)
            adjustPatchParameterFromToneForSave();
        PsDataContainer *set = editor->psData();
        bodies.append(JdFileBody(editor->category(), set ? PsAllParameterHandler::psDataToBinary(set) : QByteArray()));
    }
    return bodies;
}

QList<JdFileBody> ParameterEditorWidget::getJdfFileBodies()
{
    return getJdfFileBodies(currentPage());
}

void ParameterEditorWidget::on_saveToFile_clicked()
{
    const DataCategory *dataCategory = DataCategory::fromPsId(m_currentCategory, 0);
    const QSharedPointer<JdFile> file = dataCategory ? dataCategory->getFileFormatter() : QSharedPointer<JdFile>();
    if (!file)
        return;
    const QString suggested = dman::etc::AvailableFileName::get(suggestedBaseName(currentPage()))
        + dataCategory->fileExtension();
    const QString path = services().saveFileName(this, QStringLiteral("Save User Data File"),
                                                 QDir(dataFolder()).filePath(suggested),
                                                 fileFilter(*file, *dataCategory));
    if (path.isEmpty())
        return;
    if (!checkDataChangedAndShowError() || !checkBulkSessionEnabledAndShowError())
        return;
    ted::gui::WaitingNotice waiting(true);
    if (!reloadKeyboardToPc())
        return;
    file->setDataList(getJdfFileBodies(currentPage()));
    const AbstractFile::Error::E error = file->saveToFile(path);
    if (error != AbstractFile::Error::None)
        dman::comm::requestMessage(messageKindOf(error), path);
}

// ---------------------------------------------------------------- hidden exports

void ParameterEditorWidget::on_exportToSource_clicked()
{
    static QString lastPath;
    ParameterEditorPage *p = currentPage();
    if (!p)
        return;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        PsDataContainer *set = editor->psData();
        if (!set)
            continue;
        const QString name = services().saveFileName(
            this, QStringLiteral("ExportToSource : ") + dman::sysex::PS::PsUtility::categoryInfo(set->category()).name,
            lastPath, QStringLiteral("C Source (*.c);;Text (*.txt)"));
        if (name.isEmpty())
            continue;
        lastPath = QFileInfo(name).absolutePath();
        QTemporaryFile text;
        if (!text.open())
            continue;
        text.close();
        // The writers report a failed write by throwing; nothing is left
        // half written, and the next editor still gets its chance. The
        // generator opens the save file and commits it itself.
        try {
            set->save(text.fileName());
            QSaveFile out(name);
            ted::data::CSourceGenerator::generateOne(set->category(), PS::Preset, text.fileName(), &out, 1);
        } catch (...) {
            dman::comm::requestMessage(MessageKind::FileWriteError, name);
        }
    }
}

void ParameterEditorWidget::on_exportToPsFile_clicked()
{
    ParameterEditorPage *p = currentPage();
    const DataCategory *dataCategory = DataCategory::fromPsId(m_currentCategory, 0);
    const QSharedPointer<JdFile> file = dataCategory ? dataCategory->getFileFormatter() : QSharedPointer<JdFile>();
    if (!p || !file)
        return;
    const QString extension =
        QLatin1Char('.') + dman::sysex::PS::PsUtility::categoryInfo(m_currentCategory).name.toLower();
    const QString base = suggestedBaseName(p);
    const QString name = services().saveFileName(this, QStringLiteral("Save User Data File"),
                                                 QDir(dataFolder()).filePath(base + extension),
                                                 QStringLiteral("%1 (*%2)").arg(file->description(), extension));
    if (name.isEmpty())
        return;
    ted::gui::WaitingNotice waiting(true);
    if (!reloadPcToKeyboard(2) || !reloadKeyboardToPc())
        return;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        editor->convOutPsData();
        try {
            if (editor->psData())
                editor->psData()->save(name);
        } catch (...) {
            dman::comm::requestMessage(MessageKind::FileWriteError, name);
        }
    }
}

void ParameterEditorWidget::on_receiveAll_clicked()
{
    ParameterEditorPage *p = currentPage();
    if (!p)
        return;
    for (EditorWidgetBase *editor : qAsConst(p->editors)) {
        PsDataContainer *set = editor->psData();
        if (!set)
            continue;
        PsAllParameterHandler::receiveAll(set, PS::Work, 0);
        const QString name = services().saveFileName(this, dman::sysex::PS::PsUtility::categoryInfo(set->category()).name,
                                                     dataFolder(), QString());
        if (name.isEmpty())
            continue;
        try {
            set->save(name);
        } catch (...) {
            dman::comm::requestMessage(MessageKind::FileWriteError, name);
        }
    }
}

} // namespace gui
} // namespace ped
} // namespace kov
