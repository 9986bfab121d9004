/*
 * Translates between parameter value texts and the state of a check box, a menu or a menu button.
 * Values come in through setValueFromString or setValueWithForceSignal and go out as
 * psDataChangeRequired, followed by rememberEmitted. The check box reports each change of its
 * state, whether the user or the program made it, while the menu reports a triggered action and
 * stays silent when a value text is set. A menu has to be assigned before its value is set,
 * because assigning it builds the lookup from value text to action.
 */
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"

#include <QMenu>

namespace kov {
namespace ted {
namespace gui {

// ---------------------------------------------------------------- check box

EditorPartsCheckBox::EditorPartsCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // Setting a value from code therefore also emits, provided that it changes the state.
    connect(this, &QCheckBox::stateChanged, this, qOverload<int>(&EditorPartsCheckBox::emitPsDataChangeRequired));
}

// Case is ignored but blanks are not trimmed, and a text outside the list counts as checked: "NO"
// reads as off, "2" as on.
bool EditorPartsCheckBox::readsChecked(const QString &text)
{
    static const QStringList unchecked = {QString(),          QStringLiteral("false"), QStringLiteral("x"),
                                          QStringLiteral("0"), QStringLiteral("no"),    QStringLiteral("ng"),
                                          QStringLiteral("unchecked")};
    const QString lower = text.toLower();
    return !(lower.isEmpty() || unchecked.contains(lower));
}

void EditorPartsCheckBox::setValueFromString(QString text)
{
    setChecked(readsChecked(text));
}

// Reports the value even when it equals the present one, where QCheckBox itself would send no
// signal.
void EditorPartsCheckBox::setValueWithForceSignal(QVariant value)
{
    const Qt::CheckState before = checkState();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        // Integers are read as Qt::CheckState, where fully checked is 2; larger numbers are
        // clamped to 2 and negative ones to 0.
        setCheckState(Qt::CheckState(qBound(0, value.toInt(), 2)));
        break;
    case QMetaType::Bool:
        setChecked(value.toBool());
        break;
    case QMetaType::QString:
        setValueFromString(value.toString());
        break;
    default:
        break;
    }
    // A changed state has already been reported through stateChanged, so emitting here as well
    // would report it twice.
    if (checkState() == before)
        emitPsDataChangeRequired(int(before));
}

QString EditorPartsCheckBox::textShownFor(const QString &text)
{
    return readsChecked(text) ? QStringLiteral("1") : QStringLiteral("0");
}

QString EditorPartsCheckBox::getWidgetValueAsString()
{
    return isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// From "0" to "1" is 1, the reverse is -1, and two spellings of the same state, such as "no" and
// "0", differ by 0.
int EditorPartsCheckBox::getValueDiff(QString from, QString to)
{
    const bool a = readsChecked(from);
    const bool b = readsChecked(to);
    return a == b ? 0 : (b ? 1 : -1);
}

// Only the sign of the step counts: a diff of 5 gives "1" just as 1 does. A diff of 0 returns the
// text in its own spelling.
QString EditorPartsCheckBox::addDiffValue(QString value, int diff)
{
    if (diff > 0)
        return QStringLiteral("1");
    if (diff < 0)
        return QStringLiteral("0");
    return value;
}

void EditorPartsCheckBox::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsCheckBox::emitPsDataChangeRequired(int state)
{
    emitPsDataChangeRequired(state == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------- menu

EditorPartsMenu::EditorPartsMenu(QWidget *parent)
    : QWidget(parent)
{
}

// The actions, their sub-menus and their "VALUE" properties must be complete by now, since they
// are read just once. The menu is not owned here.
void EditorPartsMenu::assignMenu(QMenu *menu)
{
    m_valueMenu = menu;
    if (menu)
        setupAllAction(menu);
}

// Works through the sub-menus recursively. Actions start out uncheckable and become checkable only
// while they are part of the current choice. Of two actions with the same "VALUE", the one visited
// later is found by the lookup.
void EditorPartsMenu::setupAllAction(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        a->setChecked(false);
        a->setCheckable(false);
        // The unique connection keeps a second pass over the same menu from reporting each choice
        // twice.
        connect(a, &QAction::triggered, this, qOverload<>(&EditorPartsMenu::emitPsDataChangeRequired),
                Qt::UniqueConnection);
        m_actionsByValue.insert(a->property("VALUE").toString(), a);
        if (a->menu())
            setupAllAction(a->menu());
    }
}

// Climbs from the action to the assigned menu, putting each title in front, so the outermost comes
// first. The assigned menu's own title is left out.
QStringList EditorPartsMenu::getActionPath(QAction *action) const
{
    if (!action)
        return {QStringLiteral("/ERROR")};
    QStringList path{action->text()};
    // Each enclosing sub-menu is shown by the action that opens it.
    QWidget *w = action->associatedObjects().isEmpty() ? nullptr
                                                       : qobject_cast<QWidget *>(action->associatedObjects().first());
    auto *menu = qobject_cast<QMenu *>(w);
    while (menu && menu != m_valueMenu) {
        QAction *opener = menu->menuAction();
        path.prepend(opener->text());
        QObject *up = opener->associatedObjects().isEmpty() ? nullptr : opener->associatedObjects().first();
        menu = qobject_cast<QMenu *>(up);
    }
    return path;
}

// Moves the check marks to the action with this value. setChecked does not fire triggered, so the
// marks do not come back as a user's choice.
void EditorPartsMenu::setValueFromString(QString text)
{
    for (QAction *a : qAsConst(m_checkedActions)) {
        a->setChecked(false);
        a->setCheckable(false);
    }
    m_checkedActions.clear();
    QAction *action = m_actionsByValue.value(text, nullptr);
    if (!action) {
        Q_EMIT currentActionChanged(nullptr);
        return;
    }
    action->setCheckable(true);
    action->setChecked(true);
    m_checkedActions.insert(action);
    m_currentAction = action;
    // Slots run here before the enclosing sub-menus are marked: they can use the action passed to
    // them, but getWidgetValueAsString cannot yet reach a nested one.
    Q_EMIT currentActionChanged(action);
    QObject *up = action->associatedObjects().isEmpty() ? nullptr : action->associatedObjects().first();
    // Marks the openers up to and including the assigned menu's own, ending where an opener does
    // not sit in a menu.
    for (auto *menu = qobject_cast<QMenu *>(up); menu; ) {
        QAction *opener = menu->menuAction();
        opener->setCheckable(true);
        opener->setChecked(true);
        m_checkedActions.insert(opener);
        QObject *next = opener->associatedObjects().isEmpty() ? nullptr : opener->associatedObjects().first();
        menu = qobject_cast<QMenu *>(next);
        if (menu == nullptr)
            break;
    }
}

void EditorPartsMenu::setValueWithForceSignal(QVariant value)
{
    if (value.typeId() == QMetaType::QString)
        setValueFromString(value.toString());
}

// Reads the value from the check marks: at each level it follows the first checked action, down to
// one without a sub-menu. A level with nothing checked gives an empty text.
QString EditorPartsMenu::getWidgetValueAsString()
{
    QMenu *menu = m_valueMenu;
    while (menu) {
        QAction *checked = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *a : actions) {
            if (a->isChecked()) {
                checked = a;
                break;
            }
        }
        if (!checked)
            return QString();
        if (!checked->menu())
            return checked->property("VALUE").toString();
        menu = checked->menu();
    }
    return QString();
}

void EditorPartsMenu::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

void EditorPartsMenu::emitPsDataChangeRequired()
{
    // The choice is known only through sender(), so a direct call does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString v = action->property("VALUE").toString();
    // Marked before emitting, so that a listener reading the control back gets the new value.
    setValueFromString(v);
    emitPsDataChangeRequired(v);
}

// ---------------------------------------------------------------- menu button

EditorPartsMenuButton::EditorPartsMenuButton(QWidget *parent)
    : QToolButton(parent)
    , m_partsMenu(new EditorPartsMenu(parent))
{
    // This part only keeps the value and the marks; what pops up is the QMenu itself. Hidden
    // explicitly, it does not appear along with its parent.
    m_partsMenu->hide();
    setPopupMode(QToolButton::InstantPopup);
    connect(m_partsMenu, &EditorPartsMenu::psDataChangeRequired, this,
            &EditorPartsMenuButton::emitPsDataChangeRequired);
    // Connected ahead of setTextByAction, so listeners to the button's signal run while it still
    // shows the old text.
    connect(m_partsMenu, &EditorPartsMenu::currentActionChanged, this, &EditorPartsMenuButton::currentActionChanged);
    connect(m_partsMenu, &EditorPartsMenu::currentActionChanged, this, &EditorPartsMenuButton::setTextByAction);
}

void EditorPartsMenuButton::assignMenu(QMenu *menu)
{
    m_partsMenu->assignMenu(menu);
    setMenu(menu);
}

void EditorPartsMenuButton::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

// An action "Saw" in a sub-menu "LFO" shows as "LFO > Saw"; a null action shows "/ERROR".
void EditorPartsMenuButton::setTextByAction(QAction *action)
{
    setText(m_partsMenu->getActionPath(action).join(QStringLiteral(" > ")));
}

} // namespace gui
} // namespace ted
} // namespace kov
