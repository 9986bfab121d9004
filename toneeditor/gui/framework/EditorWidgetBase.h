#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QAction>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorPartsMixin;
class PartsSyncButton;
class PartsSynchronizer;
class UndoBuffer;
class UndoBufferItem;

// The "Default" context action of a bound control.
class ActionWithEditorParts : public QAction
{
    Q_OBJECT
public:
    ActionWithEditorParts(EditorPartsMixin *control, QObject *parent);
    EditorPartsMixin *control() const { return m_control; }

private:
    EditorPartsMixin *m_control;
};

// Base of every editor page and of every unit inside a page. One editor
// shows one parameter set through controls bound to one parameter element
// each. An edit flows from the control's psDataChangeRequired(QString) into
// the set (which sends it), is repeated on the partners by the parts
// synchronizer, and becomes one undo record. Units adopted by a page share
// its set, copy buffer, undo histories and synchronizer. GUI thread only.
class EditorWidgetBase : public QWidget
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using CopyList = QList<QPair<QString, QString>>;

    explicit EditorWidgetBase(QWidget *parent = nullptr);
    ~EditorWidgetBase() override;

    // ---- virtual operations, in this order
    virtual QList<EditorPartsMixin *> partsList() const;
    virtual void convOutPsData();
    virtual int getEnvelopeData(int step, unsigned int envelope, bool level);
    virtual QString panelDataSelectorStyleSheet(QString selector);
    virtual void partsToDefault(EditorPartsMixin *control);
    virtual void initialize();
    virtual void reload();
    virtual void setPsDataWithoutReload(data::PsDataContainer *set);
    virtual void setPsData(data::PsDataContainer *set);
    virtual void setPartsViewMode(bool on);
    virtual void setupForPublish();
    virtual dman::comm::CommandErrorCode::T sendAllDataToWorkForPublish();
    virtual QSet<QString> uselessKeys();
    virtual bool isUniqueSendAllDataToWorkForPublish() const;
    virtual void executePsDataSettingByLink(data::PsDataContainer *source, QString key);
    virtual QList<EditorWidgetBase *> getUnitPartsList();
    virtual void setPsDataValueFromParts(QWidget *widget, QString value);
    virtual bool setPsDataValueFromPartsWithResult(QWidget *widget, QString value);
    virtual QString getDefaultValueFromParts(EditorPartsMixin *control);
    virtual void reloadListItems_Substance();
    virtual QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control);
    virtual void setPsDataByLink(data::PsDataContainer *source, QString key);
    // (slots 23 to 27 are declared under public Q_SLOTS)
    virtual void reloadWidget(EditorPartsMixin *control);
    virtual Category category() const = 0;

    // ---- parameter set
    data::PsDataContainer *psData() const { return m_psData; }
    PartsSynchronizer *synchronizer() const { return m_synchronizer; }
    // Pages that show like units create their synchronizer and store it here
    // before adopting the units.
    void setSynchronizer(PartsSynchronizer *synchronizer) { m_synchronizer = synchronizer; }
    EditorWidgetBase *parentUnit() const { return m_parentUnit; }
    EditorWidgetBase *undoRoot() const;
    EditorWidgetBase *copyBufferOwner() const { return m_copyBufferOwner; }
    QList<EditorWidgetBase *> subUnits() const { return m_subUnits; }

    // ---- binding (pages call these in initialize())
    void setupParts(EditorPartsMixin *control, unsigned int psId, QVector<unsigned short> block, int index);
    void setupParts(EditorPartsMixin *control, QString key);

    static unsigned int getPsIdFromParts(QWidget *widget);
    static unsigned int getPsIndexFromParts(QWidget *widget);
    static QVector<unsigned short> getPsBlockFromParts(QWidget *widget);
    QString getPsKeyFromParts(QWidget *widget) const;

    // ---- values
    QString getPsData(EditorPartsMixin *control);
    bool setPsDataValueWithSynchronizer(EditorPartsMixin *control, QString &value, bool preWrite);
    QSet<EditorPartsMixin *> getSyncedAndLinkedPartsSet(EditorPartsMixin *control);

    // ---- links
    bool isLinkRequired(QString key) const;

    // ---- sub-units
    void initializeSubUnit(EditorWidgetBase *unit);
    void initializeSubUnitWindow(EditorWidgetBase *unit);
    QList<EditorPartsMixin *> allPartsList() const;

    // ---- keyboard check
    bool checkBulkSessionEnabled();

    // ---- reload
    void reloadSpecificWidget(EditorPartsMixin *control);
    void reloadSpecificWidget(QString key);
    void lockReload();
    void unlockReload();
    bool isReloadLocked() const { return m_reloadLock > 0; }

    // ---- item lists
    void reloadListItems();
    void assignItemListToParts(EditorPartsMixin *control);

    // ---- copy and paste
    void copyFromSelectedBlock(QVector<unsigned short> block, QString idRegExp, QString name);
    void pasteToSelectedBlock(QVector<unsigned short> block, QString name);
    void pasteCopiedData(QString name);
    CopyList copyBufferEntry(const QString &name) const;
    QAction *addContextMenuItem(QString text, const char *slot, QWidget *widget);
    void addCopyPasteMenuItem(QWidget *widget, QString name, QString regExpText);

    // ---- page hooks
    QList<PartsSyncButton *> syncButtons() const;
    void setFocusFromPartsNum(int n);
    static void setWidgetSizeMinimumHeight(QWidget *widget);
    static void assignWidgetToTopLeft(QWidget *parent, QWidget *widget, bool noMargins);

    // ---- undo
    UndoBuffer *getCurrentUndoBuffer();
    void appendToUndoBuffer(const UndoBufferItem *item);
    bool undoEnabled() const;
    bool redoEnabled() const;
    QDateTime getUndoDateTime() const;
    QDateTime getRedoDateTime() const;
    // The order of the records across the editors of a page: the undo step
    // of the editor with the largest sequence is the latest edit, the redo
    // step with the smallest the earliest undone one. 0: none.
    quint64 getUndoSequence() const;
    quint64 getRedoSequence() const;
    void lockUndoBuffer();
    void unlockUndoBuffer();

Q_SIGNALS:
    void closed(bool accepted);
    void valueSettingRequired(QWidget *widget, QString value);
    void otherEditorRequired(int category, QString name);
    void listItemsReloaded();
    void undoBufferAppended();
    void undoBufferChanged();
    void bulkDumpDisalbedErrorOccured();
    void communicationErrorOccured();

public Q_SLOTS:
    void setPsDataValueFromPartsBase(QString value);
    void undoCurrentData();
    void redoCurrentData();
    void clearUndoBuffer();
    void removeUndoBufferItemsAfterCurrent();
    virtual void setDetachedWindowVisibles(bool visible);
    virtual void setAllSyncButtonState(bool on);
    void partsToDefaultByAction();
    virtual void setEditorUnitNext();
    virtual void setEditorUnitPrev();
    virtual void resetWidgetTabPosition();
    void copyData();
    void pasteData();
    void showPartsContextMenu(QPoint pos);
    void appendSynchronizerUndoBufferItem(QWidget *widget, bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The bound control behind a widget or a signal's sender; null for any
    // other object.
    static EditorPartsMixin *partsOf(QObject *object);
    // The root's history of the current set, or null when none exists yet.
    UndoBuffer *existingUndoBuffer() const;

    data::PsDataContainer *m_psData = nullptr;
    QList<EditorPartsMixin *> m_parts;
    QList<EditorWidgetBase *> m_subUnits;
    QHash<QString, CopyList> m_copyBuffer;
    EditorWidgetBase *m_copyBufferOwner;
    EditorWidgetBase *m_undoRoot;
    EditorWidgetBase *m_parentUnit = nullptr;
    PartsSynchronizer *m_synchronizer = nullptr;
    int m_reloadLock = 0;
    QSet<QString> m_linkGuard;
    QHash<QString, QSharedPointer<UndoBuffer>> m_undoBuffers;

private:
    void moveFocusToUnit(int step);
};

} // namespace gui
} // namespace ted
} // namespace kov
