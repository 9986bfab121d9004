#pragma once

#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorPartsMixin;
class EditorWidgetBase;
class PartsSyncController;

// Repeats an edit of a control in an active unit on the control of the same
// parameter in every other active unit: the same text (absolute mode) or the
// same step (relative mode). A unit's controls form a group under its sync
// id; its "S" button switches the group. Pages derive their own synchronizer
// with a veto rule (isSkip).
class PartsSynchronizer : public QObject
{
    Q_OBJECT
public:
    enum Mode { Absolute = 0, Relative = 1 };

    PartsSynchronizer(data::PsDataContainer *set, QObject *parent = nullptr);
    ~PartsSynchronizer() override;

    // True forbids repeating the source's edit on that partner.
    virtual bool isSkip(EditorPartsMixin *source, EditorPartsMixin *partner) = 0;
    // The same veto for one set the edit reaches, read from that set's own
    // values where the rule reads the source's; the base asks isSkip.
    virtual bool isSkipIn(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *partner);
    // The veto of a relative step in one set the edit reaches (the shown
    // set or a further selected row): each partner moves from its own
    // value, so a rule that looks at a value judges value, the one the
    // partner would take there. The base asks isSkipIn.
    virtual bool isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source, EditorPartsMixin *partner,
                            const QString &value);
    // The same parameter of different units compares equal: the key after
    // its first "|".
    virtual QString removeBlockSpecifierFromPsKey(QString key);

    void registerPartsList(QList<EditorPartsMixin *> controls, QString syncId, bool merge);
    // Ids that were never registered are ignored.
    void setActive(QString syncId, bool on);
    bool isActive(const QString &syncId) const { return m_active.value(syncId, false); }
    // The control and its counterparts in every active group; empty when the
    // control's group is off or synchronisation is disabled.
    QList<EditorPartsMixin *> getSyncPartsList(EditorPartsMixin *control);
    // The shown set's and each further selected row's values before the
    // edit, by set.
    using HeldSets = QHash<const data::PsDataContainer *, QMap<QString, QString>>;
    // What the shown set and each set a write of it reaches hold.
    HeldSets heldInReachedSets() const;
    // Each set the edit reaches takes the edit of each partner from its own
    // values, as if it were shown alone: the shown set through the partner
    // controls, which send it, each further selected row's set through the
    // same edit path standing in for it (the value its own source shows
    // of it after the edit, and in relative mode the step from what the
    // source showed of heldBefore, the row's values before the edit, both
    // in the source's own units; the shown value and step where that is
    // missing). The shown set's step is from what the source showed of
    // its own values in heldBefore, where they are there, else from
    // oldValue. A partner that already holds the text it would get in a
    // set is left alone there: nothing is written or sent for it. Every
    // step and every partner's value in a row is worked out from the
    // sets' texts (EditorWidgetBase::textOf) and the controls' own steps:
    // no control shows a value of a set other than the shown one.
    void syncParts(EditorPartsMixin *source, QString oldValue, QString newValue, const HeldSets &heldBefore = {});
    // A value the source's page derives for the source in one further
    // selected row, after the edit (its end of a range giving way to the
    // row's own other end), is followed in that row as the row alone
    // follows the control's correction: its partners move by the step from
    // what the source showed of held, the row's values before that write
    // (relative), or take the new value (absolute). Call it with the links
    // free: held, the row takes no write.
    void followInRow(EditorPartsMixin *source, data::PsDataContainer *row, const QMap<QString, QString> &held);
    bool isSyncing() const { return m_syncing; }

    void disableSync();
    void enableSync();
    bool isSyncEnabled() const { return m_disableCount == 0; }
    static void disableAllSync();
    static void enableAllSync();
    static bool isAllSyncEnabled();

    Mode mode() const { return m_mode; }
    void setModeValue(Mode mode) { m_mode = mode; }
    data::PsDataContainer *psData() const { return m_set; }
    // The groups in registration order.
    QStringList syncIds() const { return m_order; }

    // The sync buttons; the pages append them.
    QList<PartsSyncController *> controllers;

private:
    // A further selected row, the step its partners take (relative) and
    // the value they take (absolute).
    struct RowStep {
        QPointer<data::PsDataContainer> row;
        int step;
        QString value;
    };
    // What a control shows of a set's values, from the set's texts.
    static QString textIn(EditorPartsMixin *control, const data::PsDataContainer &set);
    // The partner's target in the set it shows; null where it shows it.
    QString moveOf(EditorPartsMixin *partner, int by, const QString &value) const;
    // The partners of each further selected row, each row by its own step.
    void syncRows(EditorPartsMixin *source, const QList<EditorPartsMixin *> &partners, const QList<RowStep> &steps);

    data::PsDataContainer *m_set;
    // Per sync id, the unit's controls by their reduced key, each list in
    // registration order.
    QHash<QString, QMap<QString, QList<EditorPartsMixin *>>> m_groups;
    QStringList m_order;
    QHash<EditorPartsMixin *, QString> m_groupOfControl;
    QHash<QString, bool> m_active;
    bool m_syncing = false;
    int m_disableCount = 0;
    Mode m_mode = Absolute;
};

// Holds a synchronizer off for a scope, however the scope is left; none is
// nothing to hold.
class SyncHeldOff
{
public:
    explicit SyncHeldOff(PartsSynchronizer *sync) : m_sync(sync)
    {
        if (m_sync)
            m_sync->disableSync();
    }
    ~SyncHeldOff()
    {
        if (m_sync)
            m_sync->enableSync();
    }
    SyncHeldOff(const SyncHeldOff &) = delete;
    SyncHeldOff &operator=(const SyncHeldOff &) = delete;

private:
    PartsSynchronizer *m_sync;
};

// Binds something that shows a group's state to the group.
class PartsSyncController
{
public:
    PartsSyncController(PartsSynchronizer *synchronizer, QString syncId);
    virtual ~PartsSyncController();

    virtual void updateUiState(bool on);
    virtual void updateUiColor();

    void setSyncState(bool on);
    void setAllSyncState(bool on);
    void setMode(PartsSynchronizer::Mode mode);
    void updateUiStateBase(bool on);
    void updateUiColorBase();

    PartsSynchronizer *synchronizer() const { return m_synchronizer; }
    QString syncId() const { return m_syncId; }

protected:
    PartsSynchronizer *m_synchronizer;
    QString m_syncId;
    bool m_inStateUpdate = false;
    bool m_inColorUpdate = false;
    bool m_inPaletteUpdate = false;
};

// The "S" button of one sync group, with a menu for all groups and the mode.
class PartsSyncButton : public IlluminatedSwitchButton, public PartsSyncController
{
    Q_OBJECT
public:
    PartsSyncButton(PartsSynchronizer *synchronizer, QString syncId, QWidget *parent = nullptr);

    // How a unit of like units joins the synchronizer: its button of group
    // syncId, a child of the unit, is appended to the synchronizer's
    // controllers and added to the layout of row, and the unit's bound
    // controls are registered under the group, merged into what it holds.
    static PartsSyncButton *join(PartsSynchronizer *synchronizer, const QString &syncId, EditorWidgetBase *unit,
                                 QWidget *row);

    void updateUiState(bool on) override;
    void updateUiColor() override;

    static const QColor s_absOnColor;
    static const QColor s_absOffColor;
    static const QColor s_absOnTextColor;
    static const QColor s_absOffTextColor;
    static const QColor s_relOnColor;
    static const QColor s_relOffColor;
    static const QColor s_relOnTextColor;
    static const QColor s_relOffTextColor;

    // The menu of showContextMenu, built but not run, for tests and for it.
    QMenu *buildContextMenu(QWidget *parent);

public Q_SLOTS:
    void setSyncState(bool on) { PartsSyncController::setSyncState(on); }
    void showContextMenu(QPoint pos);
    void syncAllOn() { setAllSyncState(true); }
    void syncAllOff() { setAllSyncState(false); }
    void setAbsoluteMode() { setMode(PartsSynchronizer::Absolute); }
    void setRelativeMode() { setMode(PartsSynchronizer::Relative); }

protected:
    bool event(QEvent *e) override;
};

} // namespace gui
} // namespace ted
} // namespace kov
