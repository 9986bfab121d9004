/*
 * Declares editor controls that each pair a Qt widget with EditorPartsMixin, so that code handling
 * parameters can set, read and step them through value texts. Each control declares its own
 * psDataChangeRequired signal and emits it from its override of emitPsDataChangeRequired. The menu
 * button keeps no value: it hands values to an inner EditorPartsMenu and relays that part's
 * signals as its own. The hidden control has no display state and simply stores the text.
 */
#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <QToolButton>

namespace kov {
namespace ted {
namespace gui {

// A check box for an on/off parameter, value texts "1" and "0".
class EditorPartsCheckBox : public QCheckBox, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsCheckBox(QWidget *parent = nullptr);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsCheckBox *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override;
    // Gives "1" or "0" for any spelling, matching what getWidgetValueAsString returns once that
    // text is set.
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &) override {}
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

    static bool readsChecked(const QString &text);

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    // Takes a Qt::CheckState and passes "1" on for Qt::Checked, otherwise "0".
    void emitPsDataChangeRequired(int state);
};

// Binds a parameter to a hierarchical menu whose actions carry the value
// texts in their "VALUE" property; the chosen action and its enclosing
// sub-menus show checked.
class EditorPartsMenu : public QWidget, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsMenu(QWidget *parent = nullptr);

    void assignMenu(QMenu *menu);
    void setupAllAction(QMenu *menu);
    QStringList getActionPath(QAction *action) const;
    // Null until a value has matched an action.
    QAction *currentAction() const { return m_currentAction; }

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsMenu *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override;
    void setupByPsAttribute(const ParameterAttrib &) override {}
    // Menu choices have no numeric distance, so the difference is 0 and addDiffValue leaves the
    // value as it is.
    int getValueDiff(QString, QString) override { return 0; }
    QString addDiffValue(QString value, int) override { return value; }

Q_SIGNALS:
    void psDataChangeRequired(QString value);
    // Carries null when the value set matches no action.
    void currentActionChanged(QAction *action);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    // Slot for the actions' triggered signal; it relies on sender().
    void emitPsDataChangeRequired();

private:
    QMenu *m_valueMenu = nullptr;
    // Filled by setupAllAction, with the openers of sub-menus entered as well as the final
    // choices.
    QHash<QString, QAction *> m_actionsByValue;
    // The current action and the openers above it, remembered so that the next value can clear
    // exactly these marks.
    QSet<QAction *> m_checkedActions;
    // The last action that matched; a text without a match leaves it unchanged.
    QAction *m_currentAction = nullptr;
};

// A tool button that pops up such a menu and shows the chosen action's menu
// path as its text.
class EditorPartsMenuButton : public QToolButton, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsMenuButton(QWidget *parent = nullptr);

    void assignMenu(QMenu *menu);
    EditorPartsMenu *partsMenu() const { return m_partsMenu; }

    // The button's text follows indirectly: the inner menu emits currentActionChanged, which runs
    // setTextByAction.
    void setValueFromString(QString text) override { m_partsMenu->setValueFromString(text); }
    void setValueWithForceSignal(QVariant value) override { m_partsMenu->setValueWithForceSignal(value); }
    QWidget *asWidget() const override { return const_cast<EditorPartsMenuButton *>(this); }
    void assignItemList(QStringList items) override { m_partsMenu->assignItemList(items); }
    QString getWidgetValueAsString() override { return m_partsMenu->getWidgetValueAsString(); }
    void setupByPsAttribute(const ParameterAttrib &row) override { m_partsMenu->setupByPsAttribute(row); }
    int getValueDiff(QString, QString) override { return 0; }
    QString addDiffValue(QString value, int) override { return value; }

Q_SIGNALS:
    void psDataChangeRequired(QString value);
    void currentActionChanged(QAction *action);

public Q_SLOTS:
    // Also the slot for the inner menu's signal, so a choice is remembered by both the inner menu
    // and the button.
    void emitPsDataChangeRequired(QString value) override;
    void setTextByAction(QAction *action);

private:
    // Child of the button's parent rather than of the button.
    EditorPartsMenu *m_partsMenu;
};

// An invisible control that holds its value text itself. Abstract: a
// subclass supplies setValueWithForceSignal and the step functions.
class EditorPartsHidden : public QWidget, public EditorPartsMixin
{
    Q_OBJECT
public:
    // Stores silently; setData is the way to store and report together.
    void setValueFromString(QString text) override { m_hiddenValue = text; }
    QWidget *asWidget() const override { return const_cast<EditorPartsHidden *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override { return m_hiddenValue; }
    void setupByPsAttribute(const ParameterAttrib &) override {}

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void setData(QString text)
    {
        // Stored first, so that slots reading the control during the signal see the new text.
        setValueFromString(text);
        emitPsDataChangeRequired(text);
    }
    void emitPsDataChangeRequired(QString value) override
    {
        Q_EMIT psDataChangeRequired(value);
        rememberEmitted(value);
    }

protected:
    // Protected, as only subclasses can be created; hiding here keeps the control from appearing
    // with its parent.
    explicit EditorPartsHidden(QWidget *parent = nullptr) : QWidget(parent) { hide(); }

private:
    QString m_hiddenValue;
};

} // namespace gui
} // namespace ted
} // namespace kov
