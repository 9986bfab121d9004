#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include <QAction>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
class PsDataList;
}
namespace gui {

class EditorPartsMixin;
class EditorPartsUndoBufferItem;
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

    // One user action, one undo step. While a step is open, the set of every
    // editor that opens one journals the keys it takes in; when the
    // outermost step of the undo root closes, one record holds every key
    // written, whichever editor, correction, mirror or synchronized partner
    // wrote it, so undo gives back exactly the state before the action.
    // Nested edits join the open step; records of keys that pages append
    // within it are taken in. The edit path, the synchronized edit and the
    // default action open one; a page opens one around a slot of its own
    // that writes.
    class UndoStep
    {
    public:
        enum Joining {
            // A step of its own.
            NewStep,
            // A correction a page makes right after an edit, in the same
            // signal: it joins the step of that edit when that step is the
            // latest record.
            JoinLatest,
        };
        explicit UndoStep(EditorWidgetBase *editor, Joining joining = NewStep);
        ~UndoStep();
        UndoStep(const UndoStep &) = delete;
        UndoStep &operator=(const UndoStep &) = delete;
        // The controls' before and after texts, shown with the step; the
        // outermost step's come first.
        void addTransitions(const EditorPartsUndoBufferItem &controls);
        void addTransitionsFirst(const EditorPartsUndoBufferItem &controls);
        // The control the user moves: while it is held (a drag under way)
        // the step records nothing yet and its keys pass to the next step,
        // so that the whole drag becomes one step.
        void setSource(EditorPartsMixin *control);

    private:
        EditorWidgetBase *m_root;
        bool m_outermost;
    };
    // What a set holds for some controls, taken before an act that changes
    // them by other paths than their own edits (a switch that makes the
    // keyboard reset them, a paste that loads a tone). Added to the act's
    // step, each undoable control is listed from that value to what the set
    // holds now, so that the step's undo and redo send it again as the set
    // then reads it, one the act left as it found it included.
    class SetValuesBefore
    {
    public:
        SetValuesBefore(const QList<EditorPartsMixin *> &controls, const data::PsDataContainer *set);
        void addTo(UndoStep &step) const;

    private:
        QList<EditorPartsMixin *> m_controls;
        const data::PsDataContainer *m_set;
        QStringList m_before;
    };

    explicit EditorWidgetBase(QWidget *parent = nullptr);
    ~EditorWidgetBase() override;

    // ---- virtual operations, in this order
    // The bound controls in binding order; pages rarely override it.
    virtual QList<EditorPartsMixin *> partsList() const;
    // Only the developer tool's dialogs override it; the base does nothing.
    virtual void convOutPsData();
    // Owners of envelope graphs return a step's level (level true) or time of
    // envelope 0 pitch, 1 filter, 2 amplitude; the base returns 0.
    virtual int getEnvelopeData(int step, unsigned int envelope, bool level);
    // Pages with their own data-selector look override it; the base gives the
    // standard button style for the selector.
    virtual QString panelDataSelectorStyleSheet(QString selector);
    // Pages whose Default is not the edit of the parameter's default
    // override it; the base makes the control's edit to the default (the
    // page's write with what it derives, in each selected row from the
    // row's own values), the key's default alone where several controls
    // show the key, as one undo step, and writes nothing where the value
    // is at its default; in a synchronized group each partner takes its
    // own Default.
    virtual void partsToDefault(EditorPartsMixin *control);
    // Every page overrides it to bind its controls (bindParts) and connect its
    // units; the base does nothing.
    virtual void initialize();
    // Pages that show more than their bound controls override it and call the
    // base, which shows every control and sub-unit from the set.
    virtual void reload();
    // Pages that hand a set on to companions override it; the base stores it.
    virtual void setPsDataWithoutReload(data::PsDataContainer *set);
    // Rarely overridden; the base stores the set, then reloads.
    virtual void setPsData(data::PsDataContainer *set);
    // Pages with controls of their own outside the bound ones override it; the
    // base passes it to every control and sub-unit.
    virtual void setPartsViewMode(bool on);
    // Pages that change for the published editor override it; the base passes
    // it to every sub-unit.
    virtual void setupForPublish();
    // Pages that send in another way override it; the base sends the whole set
    // to the Work area by bulk dump.
    virtual dman::comm::CommandErrorCode::T sendAllDataToWorkForPublish();
    // Pages whose set holds keys no whole-set operation may touch override it;
    // the base gives none.
    virtual QSet<QString> uselessKeys();
    // Pages whose send above must run alone answer true; the base answers false.
    virtual bool isUniqueSendAllDataToWorkForPublish() const;
    // Rarely overridden; the base runs setPsDataByLink here without sending,
    // then in every sub-unit.
    virtual void executePsDataSettingByLink(data::PsDataContainer *source, QString key);
    // Pages with a row of like units return them (focus moves between them);
    // the base gives none.
    virtual QList<EditorWidgetBase *> getUnitPartsList();
    // Pages whose parameters have side effects override it; the base writes
    // the value under the control's key, which sends it.
    virtual void setPsDataValueFromParts(QWidget *widget, QString value);
    // No page overrides it; the base writes through the one above and answers
    // true (an undo record follows only a true answer).
    virtual bool setPsDataValueFromPartsWithResult(QWidget *widget, QString value);
    // Pages with defaults of their own override it; the base gives the
    // parameter's default text.
    virtual QString getDefaultValueFromParts(EditorPartsMixin *control);
    // Pages that build item lists of their own refill them here; the base does
    // nothing.
    virtual void reloadListItems_Substance();
    // Pages whose edits change further controls list them with the control,
    // so that one undo record holds them all; the base lists the control alone.
    virtual QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control);
    // Pages that mirror another editor's change of linked data override it;
    // the base does nothing and marks the unit as one that takes no links, so
    // an override never calls it.
    virtual void setPsDataByLink(data::PsDataContainer *source, QString key);
    // (slots 23 to 27 are declared under public Q_SLOTS)
    // Pages whose controls show more than the value text override it; the
    // base shows the set's text on the control and logs a text it refuses.
    virtual void reloadWidget(EditorPartsMixin *control);
    // Every concrete page returns its parameter set's category.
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
    // The name list of the developer window that hosts the page (the names
    // of its chosen memory type); null for every other host.
    data::PsDataList *psDataList() const { return m_psDataList; }
    void setPsDataList(data::PsDataList *list) { m_psDataList = list; }
    // A host whose further selected rows' sets are linked to the shown one
    // (the developer window) tells the page how to reach such a row by its
    // name once the selection has moved on: its set as it stands now, into
    // which undo and redo put back what a step wrote there (stored, never
    // sent) and which buffers it for the row. The selection rebuilds the
    // linked sets; a step outlives them.
    using FurtherRowSet = std::function<data::PsDataContainer *(const QString &name)>;
    void setFurtherRowSet(FurtherRowSet find) { m_furtherRowSet = std::move(find); }
    // Null where the host has no such row (or reaches none).
    data::PsDataContainer *furtherRowSet(const QString &name) const;
    // Whether the host shows rows in this page's one set (and reaches the
    // rows not shown by their names): each row's keys in an undo record then
    // go to that row's set, whichever row is shown.
    bool reachesRows() const;
    // The host replaced the row's set whole (read its file back, copied or
    // imported another over it, or no row names it any more): no Undo or
    // Redo made on another row writes a step made before into it again.
    void setRowReplaced(const QString &row);

    // ---- binding (pages call these in initialize())
    // Binds every row of a page's table, in table order: finds the control by
    // its object name (findParts) and binds it with setupParts, the row's
    // block following outerBlock (a unit of part n passes {n}). A row that
    // cannot be bound (no such control, a widget that is no bound control, an
    // id, block or element that names no parameter of the page's category,
    // a row the control cannot show) is skipped with a warning naming the page
    // and the object; false when any row was.
    template <std::size_t N>
    bool bindParts(const PartsBinding (&table)[N], const QVector<unsigned short> &outerBlock = {})
    {
        return bindParts(table, N, outerBlock);
    }
    bool bindParts(const PartsBinding *rows, std::size_t count, const QVector<unsigned short> &outerBlock = {});
    // The control of that object name among this editor's widgets, not
    // looking inside sub-units; null when there is none, more than one, or
    // the widget is no bound control.
    EditorPartsMixin *findParts(const QString &objectName) const;
    // False, with a warning naming the key and the control, when the control
    // cannot show the parameter's range (acceptsPsAttribute); it stays unbound.
    bool setupParts(EditorPartsMixin *control, unsigned int psId, QVector<unsigned short> block, int index);
    bool setupParts(EditorPartsMixin *control, QString key);

    static unsigned int getPsIdFromParts(QWidget *widget);
    static unsigned int getPsIndexFromParts(QWidget *widget);
    static QVector<unsigned short> getPsBlockFromParts(QWidget *widget);
    QString getPsKeyFromParts(QWidget *widget) const;

    // ---- values
    QString getPsData(EditorPartsMixin *control);
    bool setPsDataValueWithSynchronizer(EditorPartsMixin *control, QString &value, bool preWrite);
    // Shows on one of this editor's controls what another set holds there,
    // as a reload shows this editor's own; no set takes what the control
    // then announces. A Default of a further selected row judges from it
    // whether the control shows the default apart from its neighbour. The
    // keyboard holds none of that set's values: the showing asks it
    // nothing (a timbre's wave comes from the model's tables). False where
    // the control cannot show the value (a tone number past its list): it
    // then shows none.
    bool showHeldIn(EditorPartsMixin *control, data::PsDataContainer *set);
    // What one of this editor's controls shows of a set's values, worked
    // out from the set's texts without showing anything: the text the
    // synchronizer's step and a partner's move are computed on, in the
    // control's own units (a depth the set stores doubled, a program the
    // set counts from 0), as a reload would show it. Null where the
    // control shows no value for it (a tone number past its list). Nothing
    // is read from the keyboard: what only the keyboard tells (a timbre's
    // wave) comes from the model's own tables. A page whose units join a
    // parts synchronizer overrides it beside reloadWidget for each control
    // it shows otherwise than the control shows the set's text.
    virtual QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set);
    QSet<EditorPartsMixin *> getSyncedAndLinkedPartsSet(EditorPartsMixin *control);
    // The same controls in walking order, a control met twice listed twice:
    // cheaper where a test of each is all that is wanted.
    QList<EditorPartsMixin *> getSyncedAndLinkedParts(EditorPartsMixin *control);

    // ---- links
    bool isLinkRequired(QString key) const;
    // A value the page computes from the set's own other values, written
    // into the shown set and into each further selected row's set, each
    // computed from that set's own values, as one undo step (joined to the
    // step already open), only the shown set's values sent. Every such
    // write goes through these, never through a plain write that the links
    // would copy. See PsDataContainer::editEachReached.
    void editEachReached(const std::function<void(data::PsDataContainer *set, bool send)> &edit);
    void deriveEachReached(const QString &key,
                           const std::function<QString(const data::PsDataContainer &set, const QString &held)> &derive);

    // ---- sub-units
    void initializeSubUnit(EditorWidgetBase *unit);
    void initializeSubUnitWindow(EditorWidgetBase *unit);
    QList<EditorPartsMixin *> allPartsList() const;

    // ---- keyboard check
    bool checkBulkSessionEnabled();

    // ---- reload
    void reloadSpecificWidget(EditorPartsMixin *control);
    void reloadSpecificWidget(QString key);
    // Undo or redo has put these keys of the set back: everything that shows
    // one of them shows what the set now holds, so that the next action
    // starts from it. The base reloads the bound controls showing one and
    // passes the keys to every sub-unit; a page that shows a key in a
    // display of its own (a list, a fader, a graph, a text) overrides it,
    // calls the base and shows that display anew from the set.
    virtual void showRestoredKeys(const QSet<QString> &keys);
    // While one lives, the page shows its set again as it stood at the
    // page's last showing of it: an act that ran a control's edit path for
    // further selected rows alone, the set standing in for each, changed
    // nothing of the set nor of what the keyboard holds, and puts back what
    // the page showed. A control that asks the keyboard for what it shows
    // shows what it was told then, since the act alone, at the shown row,
    // asks nothing.
    class ShowingAgain
    {
    public:
        explicit ShowingAgain(EditorWidgetBase *editor);
        ~ShowingAgain();
        ShowingAgain(const ShowingAgain &) = delete;
        ShowingAgain &operator=(const ShowingAgain &) = delete;

    private:
        EditorWidgetBase *m_root;
        const data::PsDataContainer *m_outer;
    };
    // Whether the page shows that set again (ShowingAgain); false for any
    // other set a control shows on the way (a further row's).
    bool showsAgain(const data::PsDataContainer *set) const;
    void lockReload();
    void unlockReload();
    bool isReloadLocked() const { return m_reloadLock > 0; }

    // ---- item lists
    void reloadListItems();
    void assignItemListToParts(EditorPartsMixin *control);

    // ---- copy and paste
    void copyFromSelectedBlock(QVector<unsigned short> block, QString idRegExp, QString name);
    void pasteToSelectedBlock(QVector<unsigned short> block, QString name);
    // The same for a list a page took from its copy buffer and put in the
    // order its keyboard needs (a value that makes it load others first).
    void pasteListToBlock(const QVector<unsigned short> &block, const CopyList &list);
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
    // The history of the row shown now (see UndoBuffer for the rule of the
    // histories of several rows).
    UndoBuffer *getCurrentUndoBuffer();
    void appendToUndoBuffer(const UndoBufferItem *item);
    // A press released: what it wrote while held becomes one step; a press
    // that left every key as it found it leaves none.
    void closeHeldDrag();
    // The page is about to show another set, or to undo or redo, while a
    // press is still held: every held control ends its press, what it wrote
    // becomes a step of the history it was made in, and the press, if it
    // goes on, starts afresh from the values shown next.
    void endHeldDrag();
    bool undoEnabled() const;
    bool redoEnabled() const;
    QDateTime getUndoDateTime() const;
    QDateTime getRedoDateTime() const;
    // The order of the records across the editors of a page: the undo step
    // of the editor with the largest sequence is the latest edit, the redo
    // step with the smallest the earliest undone one. 0: none.
    quint64 getUndoSequence() const;
    quint64 getRedoSequence() const;
    // The user's act under way (the outermost undo step open on the root),
    // numbered from 1; 0 when none is. What a page learns from the
    // keyboard in one act (an answer the further rows' edits of the same
    // act follow) holds for that act alone.
    quint64 actUnderWay() const;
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
    // Pages with detached windows of their own override it; the base passes
    // it to every sub-unit.
    virtual void setDetachedWindowVisibles(bool visible);
    // Rarely overridden; the base switches every sync button of the
    // synchronizer.
    virtual void setAllSyncButtonState(bool on);
    void partsToDefaultByAction();
    // Rarely overridden; the base moves the focus to the same control of the
    // next (previous) unit of getUnitPartsList.
    virtual void setEditorUnitNext();
    virtual void setEditorUnitPrev();
    // Pages with tab widgets put their tabs back here; the base does nothing.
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
    // Takes the record of that sequence out of every history of the root
    // (the page it was made on cleared it).
    void dropRecord(quint64 sequence);
    // The root's history of the row of that name, made where none exists.
    UndoBuffer *undoBufferOf(const QString &row);
    // Appends the record to the history of the row it was made on (the
    // current set's where it names none) and, under the same sequence, to
    // the history of each further row it edits. The record's sequence; 0
    // when none took it.
    quint64 appendRecord(const UndoBufferItem *item);

    data::PsDataContainer *m_psData = nullptr;
    QList<EditorPartsMixin *> m_parts;
    QList<EditorWidgetBase *> m_subUnits;
    QHash<QString, CopyList> m_copyBuffer;
    EditorWidgetBase *m_copyBufferOwner;
    EditorWidgetBase *m_undoRoot;
    EditorWidgetBase *m_parentUnit = nullptr;
    PartsSynchronizer *m_synchronizer = nullptr;
    data::PsDataList *m_psDataList = nullptr;
    FurtherRowSet m_furtherRowSet;
    int m_reloadLock = 0;
    // The set a ShowingAgain shows again, on the undo root; null while none lives.
    const data::PsDataContainer *m_shownAgain = nullptr;
    // The keys this unit is being set by link for, innermost last: a bulk
    // read passes every key through the units, so no hashing here.
    QStringList m_linkGuard;
    // A bulk read delivers thousands of keys, and most units take none: the
    // delivery learns which do and passes over whole branches that do not.
    // A unit added clears its branch's mark up the chain; one taken away
    // needs nothing, as a delivery that reaches a branch marks it anew.
    bool m_takesNoLinks = false;
    bool m_branchTakesNoLinks = false;
    QHash<QString, QSharedPointer<UndoBuffer>> m_undoBuffers;
    // The last sequence given out when each row's set was replaced whole.
    QHash<QString, quint64> m_rowReplacedAt;

private:
    friend class UndoStep;
    void deliverLink(data::PsDataContainer *source, const QString &key);
    struct OpenStep;
    // The step state lives on the undo root.
    void openStep(EditorWidgetBase *editor, UndoStep::Joining joining);
    void closeStep();
    // A held drag's keys, waiting for the step that ends the drag; none
    // survive an undo, a redo or a cleared history.
    void dropPendingStep();
    // The held record becomes a step; stillHeld: its control is still down.
    void appendHeldStep(bool stillHeld);
    std::unique_ptr<OpenStep> m_openStep;
    // The root whose step is open, the outermost: a link that step's writes
    // deliver to another page's set adds what it writes there to the step.
    static EditorWidgetBase *s_openStepRoot;
    // Whether the open step journals that set.
    bool journals(const data::PsDataContainer *set) const;
    std::unique_ptr<EditorPartsUndoBufferItem> m_heldStep;
    int m_stepDepth = 0;
    // The outermost steps opened so far.
    quint64 m_acts = 0;
    // The sequence of the record the latest step appended; 0 when the latest
    // step appended none.
    quint64 m_lastStepSequence = 0;
    // Counts the reloads of a control that could not show the value they
    // read (a list then shows no item).
    int m_failedShows = 0;

    // asShown: the set's values are the shown set's, which the keyboard
    // holds; any other set's showing asks the keyboard nothing.
    bool showHeldIn(EditorPartsMixin *control, data::PsDataContainer *set, bool asShown);

    void moveFocusToUnit(int step);
    // Applies the record before (undo) or after (redo) the current position.
    void stepUndoBuffer(bool redo);
    // The widgets of that object name, not looking inside sub-units.
    QList<QWidget *> widgetsNamed(const QString &objectName) const;
    // The same for every object name at once, in one walk: a table binds
    // dozens of names, each of which would walk every control again.
    QHash<QString, QList<QWidget *>> widgetsByName() const;
    // The warning of a row or control that cannot be bound, naming the page.
    void warnBinding(const QString &what) const;
};

} // namespace gui
} // namespace ted
} // namespace kov
