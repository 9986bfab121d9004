#pragma once

#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/RemoteTreeView.h"

#include <QHash>
#include <QSharedPointer>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace kov {
namespace dman {
namespace gui {

// The package editor: the package being edited, one row per user area of
// the category chosen in the page's category box. Files dropped on rows are
// checked and placed; rows dragged to the trash are emptied, rows dragged to
// the computer list are written out there. New, Open and Save work on the
// whole package.
class DataPackageContentsTreeView : public RemoteTreeView
{
    Q_OBJECT

public:
    // Asks for a file: the dialog's parent, title, proposed path and filter;
    // the chosen path or empty. Tests answer without a dialog.
    using FileChooser =
        std::function<QString(QWidget *parent, const QString &title, const QString &path, const QString &filter)>;
    static void setOpenFileChooser(FileChooser chooser);
    static void setSaveFileChooser(FileChooser chooser);

    static const QString s_packageFileFilter;
    static constexpr int SIZE_ROLE = Qt::UserRole + 100;

    explicit DataPackageContentsTreeView(QWidget *parent = nullptr);

    // The main window hands it over; the view never uses it.
    void setCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }

    // The package being edited; the object stays the same for the view's
    // life, New and Open change its content.
    file::PackageFile *package() const { return m_package.data(); }
    QString packageFilePath() const { return m_packageFilePath; }
    bool isModified() const { return m_modified; }
    const data::DataCategory *packageCategory() const { return m_packageCategory; }

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    QMimeData *createMimeData(QList<QModelIndex> indexes) override;
    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;
    bool isDroppableFileName(QString fileName) override;
    void dropToSelfAreaEventProc(QModelIndex, const QMimeData *) override {}
    virtual void assignNewElement(QString, int, const data::DataCategory *) {}
    virtual void overwriteElement(const data::DataCategory *, int, QString) {}

    bool confirmModifiedPackageSave();
    void openSpecifiedFile(const QString &path);
    void setLocalFileDataToPackage(const data::DataCategory *category, int area, const QString &path);
    void setDataSize(const data::DataCategory *category, int area, int size);
    void allocDataSizeList(const data::DataCategory *category, int count);
    int getCurrentMemory(const data::DataCategory *category, int area);
    qint64 getCurrentMemory(const data::DataCategory *category);

    // The bar's whole percent of the room above the empty areas' own size;
    // never 0 while any data are there.
    static int memoryPercent(qint64 used, qint64 limit);

public Q_SLOTS:
    virtual void initialize();
    virtual void initializeWithConfirm();
    virtual void reload(const kov::dman::data::DataCategory *category);
    virtual void reload(QString path);
    virtual void reload();
    virtual bool save();
    void openFile();
    void openFileWithConfirm();
    virtual void clearSelectedArea();
    void sendToTrash() override;
    virtual void reloadMemoryBar(const kov::dman::data::DataCategory *category);
    void onFinishCommand(QVariant result);

Q_SIGNALS:
    void failedReload();
    void successReload();
    void successReload(bool ok);
    void successReload(QString text);
    void reloaded(QVariant package);
    void notifyPackageFileName(QString name);
    void newCommandRegistered();
    void commandStarted(QVariant info);
    void commandProgress(int current, int maximum);
    void commandFinished(QVariant result);
    void notifyMemoryDisplayRequired(bool required);
    void notifyCategoryCurrentMemory(int value);
    void notifyCategoryTotalMemory(int value);
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString detail);

private:
    // Size of one area, measured through the reader when one is open.
    int getCurrentMemory(const data::DataCategory *category, int area, file::PackageFileReader *reader);
    // The model the package was made for; null (after the format error with
    // the package's file name) when no model of that name is known.
    const data::KeyboardInfo *packageModel(bool reportError);
    QString packageFileName() const;

    const data::DataCategory *m_packageCategory = nullptr;
    const data::DataCategory *m_previousPackageCategory = nullptr;
    // The copy of the opened file that the package reads its stored areas
    // from; null until a file opened.
    std::unique_ptr<QTemporaryFile> m_packageCopy;
    const QSharedPointer<file::PackageFile> m_package;
    QString m_packageFilePath;
    comm::KeyboardCommunicator *m_communicator = nullptr;
    QHash<const data::DataCategory *, QList<int>> m_dataSizes;
    bool m_modified = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
