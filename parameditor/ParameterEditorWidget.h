#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"
#include "dm/source/records/JdFileBody.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QStackedWidget;

namespace Ui {
class ParameterEditorWidget;
}

namespace kov {
namespace dman {
namespace data {
class AreaSwitchInfo;
}
namespace file {
class JdFile;
}
} // namespace dman
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {
class EditorWidgetBase;
}
} // namespace ted
namespace ped {
namespace gui {

class EditDataSelector;
class ParameterEditorPage;
class ParameterEditorRootWidget;

// One tab of the parameter-edit mode: a toolbar (data select, undo, redo,
// open, save, store to a user area, reset, reload) over a stack of pages, of
// which the one for the category of the data the tab edits is shown. The
// tab keeps which data it edits (category, memory type, area), whether they
// were edited since they were read or stored ("!" before the label), and
// the edits the user left behind when switching to other data. Everything
// runs on the GUI thread; keyboard exchanges block it under the waiting
// notice.
class ParameterEditorWidget : public QWidget
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;
    using CommandErrorCode = dman::comm::CommandErrorCode;
    using EditorWidgetBase = ted::gui::EditorWidgetBase;
    using PsDataContainer = ted::data::PsDataContainer;

    explicit ParameterEditorWidget(QWidget *parent = nullptr);
    ~ParameterEditorWidget() override;

    // The characters of a data name the toolbar's name field shows and
    // takes; the keyboard's names hold more (16), whose rest it never shows.
    static constexpr int kDataNameLength = 12;

    // ---- set-up, in the root's order
    // Puts a page in the tab's stack before its editors are built: they are
    // styled once, where they stay, instead of again at every move of a
    // finished tree under the tab's style sheets. `initialize` makes the
    // first page current as it would have when adding it.
    void placePage(ParameterEditorPage *page);
    void setupEditorWidget(EditorWidgetBase *editor, unsigned int area = 0);
    void initialize(QList<ParameterEditorPage *> pages, QList<Category> categories);
    void initialize(ParameterEditorPage *page);
    void hideWidgetsForTemporary();
    void changeReloadButtonBehavior();

    // ---- state
    QStackedWidget *pages() const;
    ParameterEditorPage *currentPage() const;
    // The page of a category; null when the tab has none.
    ParameterEditorPage *page(Category category) const;
    EditorWidgetBase *getEditorWidget(Category category) const;
    QString currentAreaString() const;
    Category currentCategory() const { return m_currentCategory; }
    MemType currentMemType() const { return m_currentMemType; }
    int currentArea() const { return m_currentArea; }
    bool isEdited() const { return m_edited; }
    // The text on the data-select button.
    QString dataSelectText() const;
    // False while the page's values do not belong to the data the tab names
    // (a read after a keyboard switch failed); editing waits for a reload.
    bool isDataValid() const { return !m_dataStale; }
    QStringList keptEditLabels() const { return m_keptEdits.keys(); }

    ParameterEditorRootWidget *root() const { return m_root; }
    void setRoot(ParameterEditorRootWidget *root) { m_root = root; }
    unsigned int zoneIndex() const { return m_zoneIndex; }
    void setZoneIndex(unsigned int zone) { m_zoneIndex = zone; }

    static bool isEditFlagSendableGlobal();
    static void setBlockingEditFlagSendGlobal(bool block);

    int getDspNumberIfPatch() const { return -1; }
    void setDspNumberIfPatch(int) {}

    // ---- delivery of changes (the root calls it on every tab)
    void deliveryPsDataChangedToEditorWidgets(PsDataContainer *set, QString key);

    // ---- edited flag and the keyboard's edit flags
    void setParameterEditedFlag(bool send);
    void unsetParameterEditedFlag(bool send);
    void sendEditFlagSysex(int zone, bool on);
    int receiveEditFlagSysex(int zone, bool *on);

    // ---- undo
    void clearUndoBuffer();

    // ---- visibility
    void setWidgetVisiblesForTone(Category, int);
    void changeButtonsEnableByCurrentArea();
    void assignDataNameLineEdit(QLineEdit *edit);

    // ---- selection and following the keyboard
    void changePcCurrentArea(Category category, MemType memType, int area);
    void changePcCurrentAreaIfCategoryAltered(Category category, MemType memType, int area);
    int changeKeyboardCurrentArea(Category category, MemType memType, int area);
    static unsigned int getPsNumber(Category category, MemType memType, int area,
                                    const dman::data::AreaSwitchInfo *rule);
    bool getKeyboardCurrentState(Category *category, MemType *memType, int *area);
    QList<QByteArray> receiveWorkBulkData(CommandErrorCode::T *error, ParameterEditorPage *page);
    int receiveAndAssignWorkBulkData(ParameterEditorPage *page);
    void assignBulkData(QByteArray data, EditorWidgetBase *editor);
    void saveToTemp(ParameterEditorPage *page, QString label);
    void loadFromTemp(ParameterEditorPage *page, QString label);
    void removeTemp(QString label);
    void convertByDataVersion(ParameterEditorPage *page);
    void updateWidgetPsNumber(ParameterEditorPage *page);
    bool checkBulkSessionEnabledAndShowError();

    // ---- whole-set operations
    bool reloadPcToKeyboardInternal_Normal(ParameterEditorPage *page);
    bool checkDataChangedAndShowError();
    // The store after the user chose the user area (category, memory type and
    // row of the selector's answer): true when the keyboard took the data.
    bool storeToUserArea(Category category, MemType memType, int row);
    void adjustPatchParameterFromToneForSave();

    // ---- files
    void loadFromFile(dman::file::JdFile *file);
    void loadFromFile(QList<dman::file::JdFileBody> bodies);
    void loadFromFile_patchAssignAndSend(EditorWidgetBase *stageSettingEditor, QByteArray image);
    // The byte where a zone's data of the category begin inside a stage
    // setting image; kNoPosition for a category a stage setting does not
    // carry, or when the layout table names no such data.
    static constexpr unsigned int kNoPosition = ~0u;
    static unsigned int getToneTopBytePosOfPatch(Category category, unsigned int zone);
    // Empty when the image does not hold the whole part.
    static QByteArray broachToneDataFromPatch(QByteArray image, Category category, unsigned int zone);
    QList<dman::file::JdFileBody> getJdfFileBodies(ParameterEditorPage *page);
    QList<dman::file::JdFileBody> getJdfFileBodies();
    // Reads every parameter of the page's sets from the keyboard into text
    // files. No button is named for it: as a slot or invokable of this name
    // it would draw the form's warning on every tab.
    void on_receiveAll_clicked();

    // ---- what the application shell provides: the user-data folder and the
    // file dialogs (arguments: parent, caption, folder or suggested path,
    // filter; an empty answer is a cancel). Tests answer the dialogs.
    struct Services {
        std::function<QString()> dataDirectory;
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFileName;
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)> saveFileName;
    };
    static void setServices(const Services &services);
    static Services services();
    // The pause after a store, which the keyboard needs before it answers
    // again; tests shorten it.
    static void setStoreSettleTimeMs(int ms);

Q_SIGNALS:
    void keyboardCurrentAreaChanged(kov::dman::sysex::PS::Category category, kov::dman::sysex::PS::MemType memType,
                                    int area);
    void pcCurrentAreaChanged(kov::dman::sysex::PS::Category category, kov::dman::sysex::PS::MemType memType,
                              int area);
    void resetWidgetTabPosition();

public Q_SLOTS:
    bool reloadPcToKeyboard();
    bool reloadPcToKeyboard(int);
    bool reloadKeyboardToPc();
    void clickDataSelectButton();
    void setDetachedWindowVisibles(bool on);
    bool selectDataByKeyboardCurrent();
    int changeKeyboardCurrentArea();
    bool onSelectData(kov::dman::sysex::PS::Category category, kov::dman::sysex::PS::MemType memType, int area);
    void on_dataSelect_clicked();
    void on_loadFromFile_clicked();
    void on_saveToFile_clicked();
    void on_reset_clicked();
    void on_saveToMemory_clicked();
    void on_reloadData_clicked();
    void on_undo_clicked();
    void on_redo_clicked();
    void on_exportToSource_clicked();
    void on_exportToPsFile_clicked();
    void onChangePage(int index);
    void onUndoBufferItemAppended();
    void setUndoRedoButtonEnabled();
    void setParameterEditedFlag();
    void unsetParameterEditedFlag();
    void setupReloadMenu();
    void setWidgetVisiblesForDsp(bool on);
    void showCommunicationError();
    void showBulkDumpDisabledError();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setDataStale(bool stale);
    void showEditedLabel();
    void endHeldPresses(ParameterEditorPage *p);
    ParameterEditorPage *pageOfCategory(Category category) const;
    bool fileDialogsFolder(QString *folder) const;

    Ui::ParameterEditorWidget *ui;
    QHash<Category, ParameterEditorPage *> m_pages;
    QHash<QString, QList<dman::file::JdFileBody>> m_keptEdits;
    bool m_edited = false;
    Category m_currentCategory = dman::sysex::PS::CategoryNone;
    MemType m_currentMemType = dman::sysex::PS::Preset;
    int m_currentArea = -1;
    ParameterEditorRootWidget *m_root = nullptr;
    unsigned int m_zoneIndex = 0;
    bool m_areaSwitching = false;
    bool m_undoRedoGuard = false;
    bool m_reloadGuard = false;
    bool m_dataStale = false;

    static int s_blockEditFlagCount_global;
};

} // namespace gui
} // namespace ped
} // namespace kov
