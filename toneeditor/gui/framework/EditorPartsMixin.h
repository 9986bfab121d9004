#pragma once

#include "dm/source/ps/ParameterAttrib.h"

#include <QMenu>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QAbstractSlider;
class QObject;
class QWidget;

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorWidgetBase;

// Second base of every control that shows and edits one element of one
// parameter. The binding lives on the widget as the dynamic properties
// "PSID", "PSINDEX" and "PSBLOCK", so code that holds only the QWidget can
// read it. Values travel as text: the display string the parameter set
// stores. The mixin is no QObject; each control declares its own signal
// psDataChangeRequired(QString) and, as a slot, overrides
// emitPsDataChangeRequired(QString), which emits and then calls
// rememberEmitted().
class EditorPartsMixin
{
public:
    using ParameterAttrib = dman::sysex::PS::ParameterAttrib;

    EditorPartsMixin();
    virtual ~EditorPartsMixin();
    EditorPartsMixin(const EditorPartsMixin &) = delete;
    EditorPartsMixin &operator=(const EditorPartsMixin &) = delete;

    // Shows the text. A control that cannot show it throws the text as a
    // QString and keeps what it showed.
    virtual void setValueFromString(QString text) = 0;
    // Sets from a number or a text and emits psDataChangeRequired exactly
    // once, also when nothing changed.
    virtual void setValueWithForceSignal(QVariant value) = 0;
    virtual QWidget *asWidget() const = 0;
    // Announces the value as the control's edit: the start of the edit path
    // of whatever the control is connected to.
    virtual void emitPsDataChangeRequired(QString value) = 0;
    virtual void assignItemList(QStringList items) = 0;
    virtual QString getWidgetValueAsString() = 0;
    // What the control would show set to text, worked out without setting
    // it: null where it shows no value for the text (a list without an item
    // for it). The base shows every text as it stands.
    virtual QString textShownFor(const QString &text);
    virtual void setupByPsAttribute(const ParameterAttrib &row) = 0;
    // Steps of the control (item positions, raw units) from one text to
    // another; 0 when either cannot be placed.
    virtual int getValueDiff(QString from, QString to) = 0;
    // The text diff steps away, kept in range; value itself when it cannot
    // be placed.
    virtual QString addDiffValue(QString value, int diff) = 0;
    virtual void setViewMode(bool on);
    virtual bool defaultable();
    virtual QString getPsData(const data::PsDataContainer *set);
    virtual void setValueToPsData(data::PsDataContainer *set, QString text);
    virtual void setAppendixContextMenu();
    virtual bool undoBufferAppendable();
    // A press still held when its step is closed before the release (the
    // page shows another set, an undo is asked for): what the press moved
    // is recorded, and the release must write nothing, least of all what
    // the control then shows of another set. The base holds no press.
    virtual void endPress();
    virtual QString getPreviousPsValue();
    virtual bool undoable() const;
    // Whether the control can show the row's whole range; binding refuses a
    // row it cannot. The int-ranged dials and slider refuse the 32-bit rows.
    virtual bool acceptsPsAttribute(const ParameterAttrib &row) const;
    // Whether the value announced now only restates what the control showed
    // (a text that names no new value put back): the shown row's value then
    // goes out again as the row holds it, and no row changes. Only a
    // control with a text field of its own can restate.
    virtual bool restatesHeldValue() const { return false; }

    QString makePsDataKey(const data::PsDataContainer *set) const;
    // The key an undo record of this control is made for and compared with;
    // the control's key unless it writes several elements as one value.
    virtual QString undoKey(const data::PsDataContainer *set) const;
    QString psValue(data::PsDataContainer *set) const;
    // Unbound controls have no "PSID".
    bool isBound() const;
    unsigned int psId() const;
    unsigned int psIndex() const;
    QVector<unsigned short> getPsBlock() const;
    void setPsBlock(QVector<unsigned short> block);

    // The step functions of the numeric controls: decimal integers only.
    static int getValueDiffForSlider(QString from, QString to);
    static QString addDiffValueForSlider(QString value, int diff, int minimum, int maximum);

    // The control's context actions; shown by the owner editor when it
    // holds at least one.
    QMenu contextMenu;
    EditorWidgetBase *ownerEditor = nullptr;
    // Set by the owner editor's event filter while the pointer is over the
    // control; a wheel turn reaches the control only then.
    bool pointerInside = false;
    // The text last emitted; while the editor handles an emission it still
    // holds the one before.
    QString lastValue;
    // Undo and redo of a record holding this control show the waiting window.
    bool needsWaitingNotice = false;
    // A message of the control's key makes the keyboard load other values
    // afresh (a part's tone number loads the part's tone, dropping the
    // user's edits to it): undo and redo send it only where its value
    // changes, and then send the kept values of its unit again.
    bool loadsOthers = false;

protected:
    void rememberEmitted(const QString &text) { lastValue = text; }
    // The dial and the slider share these. A number is set as it is, a text
    // goes through setValueFromString; valueChanged goes out even when the
    // value stays, so the editor hears of every set.
    void setSliderValueWithForceSignal(QAbstractSlider *slider, const QVariant &value);
    // Range from the row, then its default value.
    static void setupSliderRange(QAbstractSlider *slider, const ParameterAttrib &row);
    // Whether the row's range fits a QAbstractSlider's int range.
    static bool rangeFitsSlider(const ParameterAttrib &row);

private:
    // The binding as last read from the widget's properties. Reading a
    // dynamic property by name first searches every static property of the
    // class chain, and an edit reads the binding of each control it may
    // touch several times; a watcher on the widget drops the copy whenever
    // any dynamic property changes.
    struct Binding {
        bool bound = false;
        unsigned int id = 0;
        unsigned int index = 0;
        QVector<unsigned short> block;
        // The key of the last set asked, by its category.
        bool hasKey = false;
        dman::sysex::PS::Category keyCategory{};
        QString key;
    };
    const Binding &binding() const;
    mutable Binding m_binding;
    mutable bool m_bindingValid = false;
    mutable std::unique_ptr<QObject> m_bindingWatcher;
};

} // namespace gui
} // namespace ted
} // namespace kov
