#pragma once

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsDataList.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QDir;
class QLineEdit;
class QMenuBar;
class QTemporaryFile;
class Ui_EditorFormBase;

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorWidgetBase;
class PsListTreeWidget;

// The developer editor's window for one parameter-set category: the set
// files of the chosen memory type on the left (one row per keyboard area),
// the category's page on the right. The current row's file is loaded into
// the window's one current set, which the page edits; every edit goes to
// the keyboard at once (the set sends it) and the set's text waits in a
// temporary file of the unsaved buffer until it is saved or reset. Further
// selected rows are linked sets that repeat every edit. The menus reach the
// file operations, undo, navigation, whole-set transfers with the keyboard
// and the C-source, parameter-list and bit-placement outputs.
//
// A host opens a window by constructing it (the category window hands its
// page to setWidget), then initialize(), then unlockPsData(): the current
// set is created locked and stores no edit before that. Files are read and
// written by name below the data folder only; every failure is reported in
// a box and no exception leaves a slot. GUI thread only.
class EditorFormBase : public QWidget
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    EditorFormBase(Category category, QWidget *parent = nullptr);
    ~EditorFormBase() override;

    void setWidget(EditorWidgetBase *page);
    void initialize();
    void createMenu();

    Category category() const { return m_category; }
    EditorWidgetBase *widget() const { return m_page; }
    data::PsDataContainer *psData() const { return m_psData; }
    const data::PsDataList &psDataList() const { return m_psList; }
    QList<data::PsDataContainer *> linkedPsData() const;
    PsListTreeWidget *psTreeWidget() const;
    QComboBox *memTypeComboBox() const;
    QLineEdit *searchLineEdit() const;
    QMenuBar *menuBar() const { return m_menuBar; }
    bool partsViewMode() const { return m_partsViewMode; }

    QString getCurrentPsName() const;
    QStringList getBaseNameList() const;
    QString getPsFileDir() const;
    QString getListPath(int index) const;
    QString getListPath() const;
    // Empty for a name that is no plain file name (see isValidPsName).
    QString getPsFileFullPath(QString baseName) const;
    QString getOpenFilePath(QString caption);
    QString getNewPsName(QString caption);
    bool savePsFile(QString baseName);
    // False when the list file cannot be written: the list, its rows and
    // the current set then stay as they were.
    bool registerPsList(QString baseName);
    void removeFromUnsavedBuffer(QString baseName);
    QStringList unsavedFileList() const;
    bool saveUnsavedFile(QString baseName);
    void unlockPsData();
    void selectPsFile(int index);
    void selectPsFile(QString baseName);
    void testAllPsFileLoading();

    // Outputs.
    void getAllParameterBitPlacement(Category category);
    QString getCSourceFilePath(Category category, MemType memType) const;
    QString getGroupHeaderFilePath(Category category, MemType memType) const;
    QString getCSourceFilePath(QString pattern, Category category, MemType memType) const;

    static MemType memTypeComboBoxTextToMemType(QString text);
    // A name stays inside the data folder: not empty, no path separator, no "..".
    static bool isValidPsName(const QString &baseName);
    // Why a name cannot be given to a new set file or row: it leaves the
    // data folder, or the name list would not read it back as a name.
    // Empty when it can.
    static QString psNameFault(const QString &baseName);

Q_SIGNALS:
    void otherEditorRequired(int category, QString name);

public Q_SLOTS:
    void outputCSource(QString text, bool psList);
    void outputCSource();
    void outputCsv();
    void reloadListItems();
    void getAllParameterBitPlacement();
    void reloadPsList();
    void reloadPsList(int mtIdx, unsigned int psCount);

protected Q_SLOTS:
    bool loadPsFile();
    bool loadPsFile(QString baseName, kov::ted::data::PsDataContainer *set);
    void loadSelectedPsFiles();

private Q_SLOTS:
    void createPsFile();
    void importPsFile();
    void importPsFile(QString filePath);
    void copyFromPsFile();
    void copyFromPsFile(QString filePath);
    void saveOverwritePsFile();
    void saveToOtherPsFile();
    void undoCurrentData();
    void redoCurrentData();
    // Undo and Redo are offered while the shown row's history has a step
    // to take back or to give again.
    void updateUndoActions();
    void resetCurrentData();
    void sendAllParameters();
    void sendAllParametersByBulkDump();
    void receiveAllParameters();
    void receiveAllParametersByBulkDump();
    void setEditingPsFileUp();
    void setEditingPsFileDown();
    QMap<QString, QString> receiveAllParametersByBulkDump(kov::dman::sysex::PS::Category category, int psNumber,
                                                          kov::dman::sysex::PS::MemType memType);
    void changePartsViewMode();
    void setPsDataToWidget();
    void setPsDataToUnsavedBuffer();
    void setPsDataToUnsavedBuffer(QString baseName);
    void setPsDataToUnsavedBuffer(QString baseName, kov::ted::data::PsDataContainer *set);
    void getAllUserDataAndSaveToCSource();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A tone-editor setting; empty without a store.
    static QVariant setting(const QString &key);
    // A setting of the window's category.
    QVariant setting(int kind) const;
    // The folder of the C-source and group-header files.
    static QDir sourceFolder();
    int currentRowIndex() const;
    MemType chosenMemType() const;
    // A box with one OK button.
    void warn(const QString &title, const QString &text);
    // Names a set file whose lines the load left out.
    void warnUnreadableLines(const QString &path, int count);
    // Reads the set file of a row of an output's list into set, once, as
    // the output's generator asks for it, so that the output holds what was
    // checked: false (the fault shown) when the row names no readable set
    // or one whose values are not all numbers or list items. Files with
    // lines the load leaves out are gathered in leftOut; after the last row
    // the user is asked whether to go on without them (false for No).
    bool readOutputSet(const QStringList &names, int row, data::PsDataContainer &set, QStringList *leftOut);
    // Whether the name has a set file in the data folder or edits in the
    // unsaved buffer: either way a new set under it would replace them.
    bool psNameExists(const QString &baseName) const;
    // A Yes/No question whose default is No; true for Yes.
    bool ask(const QString &title, const QString &text);
    // Whether a save may replace the file at path. A file with lines no set
    // can hold would lose them, and one that cannot be read whatever it
    // holds, so the user is asked first.
    bool mayReplaceSetFile(const QString &path);
    // Reads a set file from outside the list (Copy From, Import) into set.
    // False, and said which, when it cannot be read or holds no set: it is
    // a folder, or it has lines and none of them names a parameter of the
    // category.
    bool loadOutsidePsFile(const QString &filePath, const QString &name, data::PsDataContainer &set);
    // Puts the name into the list at the row index and writes the list
    // file; false, the list as it was and said so, when it cannot be written.
    bool writePsList(int index, const QString &baseName);
    // Whether a row of any of the window's lists (the other memory types'
    // too) names baseName, the chosen list's row exceptRow left out.
    bool rowOfAnyListNames(const QString &baseName, int exceptRow) const;
    // Whether two paths lead to one file, however each is written: through
    // a link, a linked folder, "." or "..". Lists and set files are told
    // apart by it, never by their path texts.
    static bool sameFile(const QString &one, const QString &other);
    // The row at index is about to name newName. When the name it gives up
    // has unsaved edits and no row of any list names it, nothing could show or
    // save them afterwards, so the user is asked: Save writes them to their
    // file now; Discard names them in dropped, for the caller to remove
    // once the row is renamed. False when the user cancels or the save
    // fails: nothing is to change.
    bool settleEditsLeftByRow(int index, const QString &newName, QString *dropped);
    // The set of that name was replaced whole: the steps made before are
    // no other row's to give back into it.
    void setReplaced(const QString &baseName);
    // The row at index no longer names left: where no row names it any
    // more, no Undo reaches its set.
    void setLeftByRow(const QString &left, int index);
    // The row to the current one's index plus step, made current.
    void moveCurrentRow(int step);
    // The set of a further row an undo step wrote, by the row's name, as
    // the row stands now: its linked set while it is selected, else one read
    // from its buffered edits or its file, kept until what undo or redo put
    // into it is buffered. Null when the row cannot be read.
    data::PsDataContainer *furtherRowSet(const QString &baseName);
    // Writes the buffered sets whose edits are not in their temporary files
    // yet. Edits only mark their set; the write waits for the event loop
    // (a burst of edits is written once) or for the next operation that
    // reads a buffer or loads a set, whichever comes first.
    void flushUnsavedBuffer();

    std::unique_ptr<Ui_EditorFormBase> ui;
    Category m_category;
    data::PsDataList m_psList;
    data::PsDataContainer *m_psData = nullptr;
    QList<QSharedPointer<data::PsDataContainer>> m_linkedPsData;
    EditorWidgetBase *m_page = nullptr;
    // Each name with unsaved edits and the temporary file that holds them;
    // none before the first flush writes one.
    QHash<QString, QSharedPointer<QTemporaryFile>> m_unsavedBuffer;
    QHash<QString, QPointer<data::PsDataContainer>> m_pendingBuffer;
    // The texts of edits no temporary file took yet (a full disk), by name,
    // taken from the row's own set when the flush came: a row is read and
    // saved from its text until a later flush writes it.
    QHash<QString, QByteArray> m_heldTexts;
    // Rows outside the selection read for an undo or redo (furtherRowSet).
    QHash<QString, QSharedPointer<data::PsDataContainer>> m_rowsAside;
    bool m_flushQueued = false;
    // Whether the current set holds the current row's values. After a row
    // fails to load the set still holds the previous row's: nothing of it
    // may then be saved, undone or buffered under the failed row's name.
    bool m_currentLoaded = false;
    bool m_partsViewMode = false;
    QAction *m_createAction = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QMenuBar *m_menuBar = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
