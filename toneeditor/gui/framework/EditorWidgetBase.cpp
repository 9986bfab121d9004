#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/ErrorLogForm.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QWheelEvent>

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

using namespace dman::sysex::PS;

namespace {


QString currentText(EditorPartsMixin *control, data::PsDataContainer *fallback)
{
    data::PsDataContainer *set = control->ownerEditor ? control->ownerEditor->psData() : fallback;
    return control->getPsData(set);
}

// The controls an edit may change, once each in walking order (a control
// listed twice keeps its first place), with each one's value before the edit.
// A page's edit may reach a hundred controls: the list is made once, in
// place, and gives the edit's record as it stands.
class PreviousValues
{
public:
    explicit PreviousValues(const QList<EditorPartsMixin *> &touched)
    {
        m_entries.reserve(touched.size());
        // Short lists are searched; long ones keep a set of what is listed.
        const bool large = touched.size() > kSearched;
        QSet<EditorPartsMixin *> listed;
        if (large)
            listed.reserve(touched.size());
        for (EditorPartsMixin *c : touched) {
            if (!c || !c->undoable())
                continue;
            if (large) {
                if (listed.contains(c))
                    continue;
                listed.insert(c);
            } else if (std::any_of(m_entries.cbegin(), m_entries.cend(),
                                   [c](const Entry &e) { return e.control == c; })) {
                continue;
            }
            m_entries.append({c, c->getPreviousPsValue()});
        }
    }

    // The one undo record of the edit: each control with its value before
    // and now.
    EditorPartsUndoBufferItem record(data::PsDataContainer *fallback) const
    {
        EditorPartsUndoBufferItem record;
        record.reserve(m_entries.size());
        for (const Entry &e : m_entries)
            record.append(e.control, e.previous, currentText(e.control, fallback));
        return record;
    }

private:
    static constexpr qsizetype kSearched = 16;
    struct Entry {
        EditorPartsMixin *control;
        QString previous;
    };
    QVector<Entry> m_entries;
};

// Whether id, block path and element name a parameter of the category.
bool namesParameter(Category category, unsigned int id, const QVector<unsigned short> &block, int index)
{
    if (PsUtility::idToString(category, id).isEmpty())
        return false;
    const ParameterAttrib &row = PsUtility::categoryInfo(category).attrib(id);
    if (block.size() != row.blockSizes.count() || index < 0 || unsigned(index) >= row.elementCount)
        return false;
    for (int i = 0; i < block.size(); ++i) {
        if (block.at(i) >= row.blockSizes.at(i))
            return false;
    }
    return true;
}

// The control shows text as if its set held it, the set keeping its value:
// the edit that follows writes the text as the user's choice, with the
// changes that announces. The step's journal reads the key's value before
// as the set held it.
void showUnstored(EditorWidgetBase *editor, EditorPartsMixin *control, const QString &key, const QString &text)
{
    data::PsDataContainer *set = editor->psData();
    data::PsDataSpecifier spec;
    if (!set->extractPsInfoFromKey(key, spec))
        return;
    const bool held = set->existData(key);
    const QString was = set->getData(key);
    const data::PsDataContainer::LinksHeld shownSetOnly;
    ++set->m_signalBlockCounter;
    set->setData(text, spec.id, spec.block, spec.index, false);
    {
        const data::PsDataContainer::Locked quiet(set);
        editor->reloadWidget(control);
    }
    if (held)
        set->setData(was, spec.id, spec.block, spec.index, false);
    else
        set->removeData(key);
    --set->m_signalBlockCounter;
}

// What the control shows of the default it was given, which its edit
// writes; the default itself where the control shows nothing for it (a list
// without an item for the value, as a tone's LFO wave left to the timbre,
// where the timbre has none): the edit would write an empty text, which no
// row reads as the default.
QString shownOrDefault(EditorPartsMixin *control, const QString &def)
{
    const QString shown = control->getWidgetValueAsString();
    return shown.isEmpty() ? def : shown;
}

// A control that cannot show the default apart from the value its edit
// stored (a dial of every second step) leaves the default itself in the
// sets that took that value: a Default stores the default.
void keepExactDefault(EditorWidgetBase *editor, EditorPartsMixin *control, const QString &key, const QString &def,
                      const QString &shownDefault)
{
    data::PsDataContainer *shownSet = editor->psData();
    const QString stored = shownSet->getData(key);
    if (stored == def)
        return;
    // The default's value in another of its texts (the number a dial shows
    // of a list's item): the sets take the default's own text, and the
    // keyboard, which has the value already, is not told it again.
    const bool sameValue = shownSet->stringToPsValue(stored, key) == shownSet->stringToPsValue(def, key);
    {
        const data::PsDataContainer::LinksHeld shownSetOnly;
        const data::PsDataContainer::Locked quiet(shownSet);
        editor->reloadWidget(control);
    }
    // A value the control shows otherwise is the edit's own (an end of a
    // pair that gave way).
    if (control->getWidgetValueAsString() != shownDefault)
        return;
    data::PsDataSpecifier spec;
    if (!shownSet->extractPsInfoFromKey(key, spec))
        return;
    const Category shown = shownSet->category();
    shownSet->editEachReached([&](data::PsDataContainer *set, bool send) {
        if (set->category() == shown && set->getData(key) == stored)
            set->setData(def, spec.id, spec.block, spec.index, send && !sameValue);
    });
}

// Whether another control of the page shows a part of the control's key
// (one half of a packed pair, one bit of a mask, the same value in another
// form).
bool sharesKey(EditorWidgetBase *editor, EditorPartsMixin *control, const QString &key)
{
    data::PsDataContainer *set = editor->psData();
    const QList<EditorPartsMixin *> parts = editor->undoRoot()->allPartsList();
    return std::any_of(parts.cbegin(), parts.cend(), [&](EditorPartsMixin *other) {
        return other != control && other->ownerEditor && other->ownerEditor->psData() == set
            && other->makePsDataKey(set) == key;
    });
}

// The Default of a key several controls show: no one control's edit stands
// for the whole key, so the key itself takes its default, in each set its
// own, and the control shows it.
void defaultOfSharedKey(EditorWidgetBase *editor, EditorPartsMixin *control, const QString &key,
                        EditorWidgetBase::UndoStep &step)
{
    data::PsDataContainer *shownSet = editor->psData();
    const QString before = shownSet->getData(key);
    // A value already at its default is left as it is, unsent. Each
    // further selected row takes the default from whatever it holds, as it
    // would alone.
    data::PsDataSpecifier spec;
    if (shownSet->extractPsInfoFromKey(key, spec)) {
        const Category shown = shownSet->category();
        shownSet->editEachReached([&key, &spec, shown](data::PsDataContainer *set, bool send) {
            const QString def = set->defaultPsString(key);
            if (set->category() == shown && set->getData(key) != def)
                set->setData(def, spec.id, spec.block, spec.index, send);
        });
    }
    // Every control showing a part of the key shows what it now holds;
    // the controls' own announcements would write and send the default
    // a second time.
    shownSet->lock();
    for (EditorPartsMixin *part : editor->undoRoot()->allPartsList()) {
        if (part->ownerEditor && part->ownerEditor->psData() == shownSet && part->makePsDataKey(shownSet) == key)
            part->ownerEditor->reloadWidget(part);
    }
    shownSet->unlock();
    EditorPartsUndoBufferItem record;
    record.append(control, before, shownSet->getData(key));
    step.addTransitions(record);
}

// The Default of each further selected row whose shown set is at its
// default already: the control shows the default and its edit path runs for
// each row away from its own, the shown set standing in, so that the row
// derives what its own edit derives and nothing reaches the keyboard; a
// value the control cannot show apart from the default's neighbour leaves
// the default itself, as in the shown set.
void defaultInEachRow(EditorWidgetBase *editor, EditorPartsMixin *control, const QString &key, const QString &def,
                      const QList<const data::PsDataContainer *> &rows)
{
    data::PsDataContainer *shownSet = editor->psData();
    data::PsDataSpecifier spec;
    if (!shownSet->extractPsInfoFromKey(key, spec))
        return;
    QList<QPointer<data::PsDataContainer>> away;
    for (data::PsDataContainer *row : shownSet->linksReached()) {
        if (rows.contains(row) && row->getData(key) != row->defaultPsString(key))
            away.append(row);
    }
    for (const QPointer<data::PsDataContainer> &row : qAsConst(away)) {
        if (!row)
            continue;
        {
            // The shown set holds the default already.
            const EditorWidgetBase::ShowingAgain again(editor);
            showUnstored(editor, control, key, def);
        }
        const QString shownDefault = shownOrDefault(control, def);
        {
            const data::PsDataContainer::StandIn standIn(shownSet, row.data());
            editor->setPsDataValueFromPartsWithResult(control->asWidget(), shownDefault);
        }
        if (!row || row->getData(key) == def)
            continue;
        // A control that cannot show the default apart from the value its
        // edit stored (a dial of every second step) leaves the default
        // itself; a value it shows otherwise is the edit's own (an end of
        // a pair that gave way). What it would show of the row is worked
        // out from the row's text: nothing of the row is shown.
        if (editor->textOf(control, *row) == shownDefault) {
            const data::PsDataContainer::LinksHeld rowOnly;
            row->setData(def, spec.id, spec.block, spec.index, false);
        }
    }
    // The page shows the shown set again, which the act left as it was.
    const EditorWidgetBase::ShowingAgain again(editor);
    const data::PsDataContainer::LinksHeld shownSetOnly;
    const data::PsDataContainer::Locked quiet(shownSet);
    editor->reloadSpecificWidget(control);
    for (EditorPartsMixin *c : editor->getLinkagePartsListForUndo(control)) {
        if (c != control)
            editor->reloadSpecificWidget(c);
    }
}

// The Default of a control in no synchronized group, within its step: the
// control's edit to the default.
void editToDefault(EditorWidgetBase *editor, EditorPartsMixin *control, EditorWidgetBase::UndoStep &step)
{
    data::PsDataContainer *shownSet = editor->psData();
    const QString key = control->makePsDataKey(shownSet);
    if (sharesKey(editor, control, key)) {
        defaultOfSharedKey(editor, control, key, step);
        return;
    }
    const QString def = shownSet->defaultPsString(key);
    const Category shown = shownSet->category();
    QList<const data::PsDataContainer *> rows;
    bool rowsAway = false;
    for (const data::PsDataContainer *other : shownSet->linksReached()) {
        if (other->category() != shown)
            continue;
        rows.append(other);
        rowsAway = rowsAway || other->getData(key) != other->defaultPsString(key);
    }
    if (shownSet->getData(key) != def) {
        // The edit reads what the controls show (a pair's other end, a
        // value the control converts): the control shows the default
        // first and announces it, as after the user's choice.
        const PreviousValues before(editor->getLinkagePartsListForUndo(control));
        showUnstored(editor, control, key, def);
        const QString shownDefault = shownOrDefault(control, def);
        // The keyboard is told the value the act keeps, once: not first the
        // default's neighbour a control of coarser steps stores.
        const data::PsDataContainer::MessageHeld once(shownSet, key, def);
        if (editor->setPsDataValueFromPartsWithResult(control->asWidget(), shownDefault)) {
            keepExactDefault(editor, control, key, def, shownDefault);
            step.addTransitions(before.record(shownSet));
        }
    } else if (rowsAway) {
        // A value already at its default is left as it is, unsent: a write
        // of an unchanged value is no echo the keyboard ignores everywhere
        // (a zone's tone number written makes it load the zone's tone
        // afresh and drop the edits every tab still shows). Each further
        // selected row away from its default takes the edit as it would
        // alone, the shown set standing in for it.
        defaultInEachRow(editor, control, key, def, rows);
    }
    // A row whose own default differs from the shown set's (a default that
    // follows another of its keys) takes its own, stored without a message.
    data::PsDataSpecifier spec;
    if (rows.isEmpty() || !shownSet->extractPsInfoFromKey(key, spec))
        return;
    shownSet->editEachReached([&](data::PsDataContainer *set, bool send) {
        if (send || !rows.contains(set))
            return;
        const QString own = set->defaultPsString(key);
        if (own != def && set->getData(key) == def)
            set->setData(own, spec.id, spec.block, spec.index, false);
    });
}

} // namespace

struct EditorWidgetBase::OpenStep {
    EditorPartsUndoBufferItem record;
    struct Journaled {
        QPointer<data::PsDataContainer> set;
        // Reached through a link of an edited set.
        bool linked;
    };
    QList<Journaled> sets;
    QList<EditorPartsMixin *> sources;
    UndoStep::Joining joining = UndoStep::NewStep;
    // A page appended a record of its own that stands for the step.
    bool pageRecorded = false;
};

ActionWithEditorParts::ActionWithEditorParts(EditorPartsMixin *control, QObject *parent)
    : QAction(parent)
    , m_control(control)
{
}

EditorWidgetBase::EditorWidgetBase(QWidget *parent)
    : QWidget(parent)
    , m_copyBufferOwner(this)
    , m_undoRoot(this)
{
}

EditorWidgetBase *EditorWidgetBase::s_openStepRoot = nullptr;

EditorWidgetBase::~EditorWidgetBase()
{
    if (s_openStepRoot == this)
        s_openStepRoot = nullptr;
}

// ---------------------------------------------------------------- virtual defaults

QList<EditorPartsMixin *> EditorWidgetBase::partsList() const
{
    return m_parts;
}

void EditorWidgetBase::convOutPsData() {}

int EditorWidgetBase::getEnvelopeData(int, unsigned int, bool)
{
    return 0;
}

QString EditorWidgetBase::panelDataSelectorStyleSheet(QString selector)
{
    static const QString sheet = QStringLiteral(
        "%1 { background-color: qlineargradient( x1: 0, y1: 0, x2: 0.2, y2: 1, stop: 0 #F0F0F0, stop: 1 #D0D0D0); "
        "color: black; border: 1px solid #666666; border-radius: 3px; } %1::hover { background-color: #F0F0F0; "
        "font: bold; }\n");
    return sheet.arg(selector);
}

void EditorWidgetBase::initialize() {}

void EditorWidgetBase::setPsDataWithoutReload(data::PsDataContainer *set)
{
    m_psData = set;
}

void EditorWidgetBase::setPsData(data::PsDataContainer *set)
{
    setPsDataWithoutReload(set);
    reload();
}

void EditorWidgetBase::setPartsViewMode(bool on)
{
    for (EditorPartsMixin *c : qAsConst(m_parts))
        c->setViewMode(on);
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->setPartsViewMode(on);
}

void EditorWidgetBase::setupForPublish()
{
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->setupForPublish();
}

dman::comm::CommandErrorCode::T EditorWidgetBase::sendAllDataToWorkForPublish()
{
    if (!m_psData)
        return dman::comm::CommandErrorCode::FileFormat;
    return data::PsAllParameterHandler::sendAllByBulkDump(m_psData, Work, unsigned(m_psData->m_areaNumber));
}

QSet<QString> EditorWidgetBase::uselessKeys()
{
    return {};
}

bool EditorWidgetBase::isUniqueSendAllDataToWorkForPublish() const
{
    return false;
}

QList<EditorWidgetBase *> EditorWidgetBase::getUnitPartsList()
{
    return {};
}

void EditorWidgetBase::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (m_psData)
        m_psData->setData(getPsKeyFromParts(widget), value);
}

bool EditorWidgetBase::setPsDataValueFromPartsWithResult(QWidget *widget, QString value)
{
    setPsDataValueFromParts(widget, value);
    return true;
}

QString EditorWidgetBase::getDefaultValueFromParts(EditorPartsMixin *control)
{
    return m_psData ? m_psData->defaultPsString(control->makePsDataKey(m_psData)) : QString();
}

void EditorWidgetBase::reloadListItems_Substance() {}

QList<EditorPartsMixin *> EditorWidgetBase::getLinkagePartsListForUndo(EditorPartsMixin *control)
{
    return {control};
}

void EditorWidgetBase::setPsDataByLink(data::PsDataContainer *, QString)
{
    m_takesNoLinks = true;
}

void EditorWidgetBase::setDetachedWindowVisibles(bool visible)
{
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->setDetachedWindowVisibles(visible);
}

void EditorWidgetBase::setAllSyncButtonState(bool on)
{
    const QList<PartsSyncButton *> buttons = syncButtons();
    for (PartsSyncButton *b : buttons)
        b->setOnOff(on);
}

void EditorWidgetBase::setEditorUnitNext()
{
    moveFocusToUnit(+1);
}

void EditorWidgetBase::setEditorUnitPrev()
{
    moveFocusToUnit(-1);
}

void EditorWidgetBase::resetWidgetTabPosition() {}

void EditorWidgetBase::reloadWidget(EditorPartsMixin *control)
{
    const QString value = getPsData(control);
    try {
        control->setValueFromString(value);
    } catch (const QString &message) {
        // The set holds a value the list names no item for (a number past
        // it, as a file may hold it): the item the list showed until now is
        // not the value either, so it shows none, quietly, for this is a
        // showing and no edit.
        if (auto *list = qobject_cast<QComboBox *>(control->asWidget())) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(-1);
        } else if (auto *group = qobject_cast<RadioGroup *>(control->asWidget())) {
            const QSignalBlocker quiet(group);
            group->setCurrentIndex(-1);
        }
        ++m_failedShows;
        ErrorLogForm::append(m_psData ? m_psData->about() + QLatin1Char(' ') + control->makePsDataKey(m_psData)
                                      : control->makePsDataKey(m_psData),
                             QStringLiteral("Failed to Set Value: ") + message);
        ErrorLogForm::showForm();
    }
}

// ---------------------------------------------------------------- binding

EditorPartsMixin *EditorWidgetBase::partsOf(QObject *object)
{
    return dynamic_cast<EditorPartsMixin *>(object);
}

bool EditorWidgetBase::setupParts(EditorPartsMixin *control, unsigned int psId, QVector<unsigned short> block,
                                  int index)
{
    if (!control)
        return false;
    QWidget *w = control->asWidget();
    const QString key = m_psData ? m_psData->getKey(psId, block, unsigned(index))
                                 : data::PsDataContainer::getKey(category(), psId, block, unsigned(index));
    const ParameterAttrib *special = data::PsDataContainer::specialAttribute(key);
    const ParameterAttrib &row = special ? *special : PsUtility::categoryInfo(category()).attrib(psId);
    if (!control->acceptsPsAttribute(row)) {
        // Bound anyway, the control would show a range it cannot hold (a
        // 32-bit maximum read as -1) and write that back.
        warnBinding(QStringLiteral("%1 \"%2\" cannot show %3 (range %4..%5)")
                        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), key)
                        .arg(row.minimum)
                        .arg(row.maximum));
        return false;
    }
    m_parts.append(control);
    control->ownerEditor = this;

    w->setProperty("PSID", psId);
    w->setProperty("PSINDEX", index);
    control->setPsBlock(block);

    assignItemListToParts(control);

    connect(w, SIGNAL(psDataChangeRequired(QString)), this, SLOT(setPsDataValueFromPartsBase(QString)));

    control->setupByPsAttribute(row);

    if (control->defaultable()) {
        auto *action = new ActionWithEditorParts(control, w);
        action->setText(QStringLiteral("Default"));
        connect(action, &QAction::triggered, this, &EditorWidgetBase::partsToDefaultByAction);
        control->contextMenu.addAction(action);
    }

    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this, &EditorWidgetBase::showPartsContextMenu);
    control->setAppendixContextMenu();

    w->installEventFilter(this);
    w->setAttribute(Qt::WA_MouseTracking, true);

    control->lastValue = control->getWidgetValueAsString();
    return true;
}

bool EditorWidgetBase::setupParts(EditorPartsMixin *control, QString key)
{
    if (!m_psData)
        return false;
    unsigned int id = 0;
    unsigned int index = 0;
    QVector<unsigned short> block;
    if (!m_psData->extractPsInfoFromKey(key, id, block, index))
        return false;
    return setupParts(control, id, block, int(index));
}

bool EditorWidgetBase::bindParts(const PartsBinding *rows, std::size_t count, const QVector<unsigned short> &outerBlock)
{
    const Category set = m_psData ? m_psData->category() : category();
    const QHash<QString, QList<QWidget *>> byName = count > 1 ? widgetsByName() : QHash<QString, QList<QWidget *>>();
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
        const PartsBinding &row = rows[i];
        const QString name = QLatin1String(row.objectName);
        const QVector<unsigned short> block = outerBlock + row.block.toVector();
        const QString key = data::PsDataContainer::getKey(set, row.psId, block, unsigned(row.index));

        // Binding a row adds no control and renames none, so the names
        // found before the first row hold for the last.
        const QList<QWidget *> found = count > 1 ? byName.value(name) : widgetsNamed(name);
        if (found.size() != 1) {
            warnBinding(found.isEmpty() ? QStringLiteral("no control \"%1\" for %2").arg(name, key)
                                        : QStringLiteral("%1 controls named \"%2\"").arg(found.size()).arg(name));
            all = false;
            continue;
        }
        EditorPartsMixin *control = partsOf(found.first());
        if (!control) {
            warnBinding(QStringLiteral("\"%1\" is a %2, not a bound control")
                            .arg(name, QLatin1String(found.first()->metaObject()->className())));
            all = false;
            continue;
        }
        if (!namesParameter(set, row.psId, block, row.index)) {
            warnBinding(QStringLiteral("\"%1\": no parameter %2").arg(name, key));
            all = false;
            continue;
        }
        if (!setupParts(control, row.psId, block, row.index))
            all = false;
    }
    return all;
}

EditorPartsMixin *EditorWidgetBase::findParts(const QString &objectName) const
{
    const QList<QWidget *> found = widgetsNamed(objectName);
    return found.size() == 1 ? partsOf(found.first()) : nullptr;
}

QList<QWidget *> EditorWidgetBase::widgetsNamed(const QString &objectName) const
{
    QList<QWidget *> found;
    QList<QObject *> pending(children().cbegin(), children().cend());
    while (!pending.isEmpty()) {
        QObject *o = pending.takeFirst();
        // A sub-unit binds its own controls; its names may repeat the page's.
        if (!o->isWidgetType() || qobject_cast<EditorWidgetBase *>(o))
            continue;
        if (o->objectName() == objectName)
            found.append(static_cast<QWidget *>(o));
        pending += o->children();
    }
    return found;
}

QHash<QString, QList<QWidget *>> EditorWidgetBase::widgetsByName() const
{
    QHash<QString, QList<QWidget *>> byName;
    QList<QObject *> pending(children().cbegin(), children().cend());
    while (!pending.isEmpty()) {
        QObject *o = pending.takeFirst();
        if (!o->isWidgetType() || qobject_cast<EditorWidgetBase *>(o))
            continue;
        byName[o->objectName()].append(static_cast<QWidget *>(o));
        pending += o->children();
    }
    return byName;
}

void EditorWidgetBase::warnBinding(const QString &what) const
{
    qWarning("%s: %s", metaObject()->className(), qPrintable(what));
}

unsigned int EditorWidgetBase::getPsIdFromParts(QWidget *widget)
{
    return widget->property("PSID").toUInt();
}

unsigned int EditorWidgetBase::getPsIndexFromParts(QWidget *widget)
{
    return widget->property("PSINDEX").toUInt();
}

QVector<unsigned short> EditorWidgetBase::getPsBlockFromParts(QWidget *widget)
{
    QVector<unsigned short> block;
    const QVariantList list = widget->property("PSBLOCK").toList();
    for (const QVariant &v : list)
        block.append(static_cast<unsigned short>(v.toUInt()));
    return block;
}

QString EditorWidgetBase::getPsKeyFromParts(QWidget *widget) const
{
    // A bound control keeps the key its properties make until one of them
    // changes: every edit asks for it.
    if (m_psData) {
        if (EditorPartsMixin *control = partsOf(widget))
            return control->makePsDataKey(m_psData);
    }
    return data::PsDataContainer::getKey(m_psData ? m_psData->category() : category(), getPsIdFromParts(widget),
                                         getPsBlockFromParts(widget), getPsIndexFromParts(widget));
}

// ---------------------------------------------------------------- values and edits

QString EditorWidgetBase::getPsData(EditorPartsMixin *control)
{
    const QString value = control->getPsData(m_psData);
    if (value.isNull())
        return getDefaultValueFromParts(control);
    return value;
}

void EditorWidgetBase::setPsDataValueFromPartsBase(QString value)
{
    if (!m_psData || m_psData->isLocked())
        return;
    EditorPartsMixin *control = partsOf(sender());
    if (!control)
        return;
    // The control puts back what it showed: the shown row sends what it
    // holds again, and neither it nor a selected row takes what the control
    // shows of it (half of a pair taken from the shown row, a value the
    // control shows coarser than it is held).
    if (control->restatesHeldValue()) {
        m_psData->sendCurrentData(control->makePsDataKey(m_psData));
        return;
    }
    // A page's own writes within another edit (a correction, a mirror, a
    // synchronized partner) join that edit's step.
    UndoStep step(this);
    step.setSource(control);
    if (setPsDataValueWithSynchronizer(control, value, false))
        return;

    const PreviousValues before(getLinkagePartsListForUndo(control));
    if (!setPsDataValueFromPartsWithResult(control->asWidget(), value))
        return;
    step.addTransitions(before.record(m_psData));
}

bool EditorWidgetBase::setPsDataValueWithSynchronizer(EditorPartsMixin *control, QString &value, bool preWrite)
{
    if (!m_synchronizer || m_synchronizer->isSyncing())
        return false;
    const QList<EditorPartsMixin *> partners = m_synchronizer->getSyncPartsList(control);
    if (partners.isEmpty())
        return false;

    // The controls whose values the edit may change, in walking order.
    QList<EditorPartsMixin *> touched;
    for (EditorPartsMixin *p : partners) {
        EditorWidgetBase *editor = p->ownerEditor ? p->ownerEditor : this;
        for (EditorPartsMixin *c : editor->getLinkagePartsListForUndo(p))
            touched.append(c);
    }
    const PreviousValues before(touched);
    UndoStep step(this);
    step.setSource(control);

    const QString old = control->lastValue;
    // Each further selected row moves its partners by the step its own
    // source takes, from what it holds before the edit.
    const PartsSynchronizer::HeldSets heldBefore = m_synchronizer->heldInReachedSets();
    UndoBuffer *buffer = getCurrentUndoBuffer();
    buffer->lock();

    if (preWrite) {
        --m_psData->m_sendCounter;
        m_psData->setData(control->makePsDataKey(m_psData), value);
        m_synchronizer->disableSync();
        reloadWidget(control);
        m_synchronizer->enableSync();
        value = control->getWidgetValueAsString();
        ++m_psData->m_sendCounter;
    }

    // The page may keep the edit in order while writing it (an end of a
    // range giving way to the other end): the control then shows the value
    // it keeps, and the partners take that, once, also where it is the
    // value the control held before. The correction's own edit is not
    // repeated on them besides.
    const QString showing = control->getWidgetValueAsString();
    m_synchronizer->disableSync();
    const bool ok = setPsDataValueFromPartsWithResult(control->asWidget(), value);
    m_synchronizer->enableSync();
    const QString shown = control->getWidgetValueAsString();
    const QString kept = shown != showing ? shown : value;
    m_synchronizer->syncParts(control, old, kept, heldBefore);
    buffer->unlock();

    // The synchronizer's list covers every partner in walking order.
    if (ok)
        step.addTransitionsFirst(before.record(m_psData));
    return true;
}

bool EditorWidgetBase::showHeldIn(EditorPartsMixin *control, data::PsDataContainer *set)
{
    if (!m_psData || !set)
        return false;
    return showHeldIn(control, set, set == m_psData);
}

bool EditorWidgetBase::showHeldIn(EditorPartsMixin *control, data::PsDataContainer *set, bool asShown)
{
    const int failedBefore = m_failedShows;
    const data::PsDataContainer::LinksHeld noLinks;
    const data::PsDataContainer::Locked shownKept(m_psData);
    const data::PsDataContainer::Locked rowKept(set);
    // A row the keyboard does not hold is shown from its own values, as it
    // is when it stands in for the shown set.
    const data::PsDataContainer::StandIn quiet(asShown || !set->talksToKeyboard() ? nullptr : set, nullptr);
    // The page's own showing of the control reads the editor's set.
    struct Shown {
        data::PsDataContainer *&current;
        data::PsDataContainer *own;
        ~Shown() { current = own; }
    } const shown{m_psData, std::exchange(m_psData, set)};
    reloadWidget(control);
    return m_failedShows == failedBefore;
}

QString EditorWidgetBase::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    QString held = control->getPsData(&set);
    if (held.isNull())
        held = set.defaultPsString(control->makePsDataKey(&set));
    return control->textShownFor(held);
}

QList<EditorPartsMixin *> EditorWidgetBase::getSyncedAndLinkedParts(EditorPartsMixin *control)
{
    // The partners always hold the control itself: it is listed through them.
    QList<EditorPartsMixin *> parts;
    QList<EditorPartsMixin *> partners;
    if (m_synchronizer)
        partners = m_synchronizer->getSyncPartsList(control);
    if (!partners.contains(control))
        partners.prepend(control);
    for (EditorPartsMixin *p : qAsConst(partners)) {
        parts.append(p);
        EditorWidgetBase *editor = p->ownerEditor ? p->ownerEditor : this;
        parts.append(editor->getLinkagePartsListForUndo(p));
    }
    return parts;
}

QSet<EditorPartsMixin *> EditorWidgetBase::getSyncedAndLinkedPartsSet(EditorPartsMixin *control)
{
    const QList<EditorPartsMixin *> parts = getSyncedAndLinkedParts(control);
    return QSet<EditorPartsMixin *>(parts.cbegin(), parts.cend());
}

// A Default is the control's edit to its default: it derives what that
// edit derives (a type's preset, a mirror, a wave's initial settings, a
// pair kept in order), in each selected row from the row's own values, and
// sends what the edit sends. In a synchronized group each partner takes its
// own Default, its page's own included, as one step: the same Default gives
// the same values whether the group is synchronized or not, the default
// itself where the control cannot show it exactly. In relative mode the
// partners move by the source's step instead.
void EditorWidgetBase::partsToDefault(EditorPartsMixin *control)
{
    if (!m_psData)
        return;
    UndoStep step(this);
    const QList<EditorPartsMixin *> partners = m_synchronizer && !m_synchronizer->isSyncing()
                                                   ? m_synchronizer->getSyncPartsList(control)
                                                   : QList<EditorPartsMixin *>();
    if (partners.isEmpty()) {
        editToDefault(this, control, step);
        return;
    }
    QList<EditorPartsMixin *> touched;
    for (EditorPartsMixin *p : partners) {
        EditorWidgetBase *editor = p->ownerEditor ? p->ownerEditor : this;
        touched.append(editor->getLinkagePartsListForUndo(p));
    }
    const PreviousValues before(touched);
    step.setSource(control);
    const QString old = control->lastValue;
    // Each selected row's partners move by the step its own source takes.
    const PartsSynchronizer::HeldSets heldBefore =
        m_synchronizer->mode() == PartsSynchronizer::Absolute ? PartsSynchronizer::HeldSets()
                                                              : m_synchronizer->heldInReachedSets();
    UndoBuffer *buffer = getCurrentUndoBuffer();
    buffer->lock();
    // None of the partners' Defaults is repeated on the others again.
    m_synchronizer->disableSync();
    const bool absolute = m_synchronizer->mode() == PartsSynchronizer::Absolute;
    // The source's own Default first: a veto judges each partner by what
    // the source shows after the act (a zone's tone back on a melody tone
    // vetoes no zone), as after an edit.
    (control->ownerEditor ? control->ownerEditor : this)->partsToDefault(control);
    for (EditorPartsMixin *p : partners) {
        if (p != control && absolute && !m_synchronizer->isSkip(control, p))
            (p->ownerEditor ? p->ownerEditor : this)->partsToDefault(p);
    }
    m_synchronizer->enableSync();
    if (!absolute)
        m_synchronizer->syncParts(control, old, control->getWidgetValueAsString(), heldBefore);
    buffer->unlock();
    step.addTransitionsFirst(before.record(m_psData));
}

void EditorWidgetBase::partsToDefaultByAction()
{
    auto *action = qobject_cast<ActionWithEditorParts *>(sender());
    if (action && action->control())
        partsToDefault(action->control());
}

void EditorWidgetBase::showPartsContextMenu(QPoint pos)
{
    EditorPartsMixin *control = partsOf(sender());
    if (!control || control->contextMenu.actions().isEmpty())
        return;
    control->contextMenu.exec(control->asWidget()->mapToGlobal(pos));
}

void EditorWidgetBase::appendSynchronizerUndoBufferItem(QWidget *, bool) {}

// ---------------------------------------------------------------- links

bool EditorWidgetBase::isLinkRequired(QString key) const
{
    return !m_linkGuard.contains(key);
}

void EditorWidgetBase::executePsDataSettingByLink(data::PsDataContainer *source, QString key)
{
    const auto deliver = [&] {
        m_linkGuard.append(key);
        deliverLink(source, key);
        m_linkGuard.removeLast();
    };
    // A bulk read passes every key through here with no step open: it
    // costs that read one pointer's look.
    EditorWidgetBase *stepRoot = s_openStepRoot;
    EditorWidgetBase *root = stepRoot ? undoRoot() : nullptr;
    if (!stepRoot || stepRoot == root || !m_psData || m_psData == source || stepRoot->journals(m_psData)) {
        deliver();
        return;
    }
    // An edit on another page that reaches this page's set (a zone and its
    // Mixer part are one part of the keyboard) is a step of this set too:
    // what the link writes here goes into that step's record.
    const QPointer<data::PsDataContainer> own = m_psData;
    own->startJournal();
    deliver();
    if (!own)
        return;
    const QList<data::PsDataContainer::JournalEntry> written = own->stopJournal();
    if (s_openStepRoot != stepRoot || !stepRoot->m_openStep)
        return;
    for (const data::PsDataContainer::JournalEntry &e : written)
        stepRoot->m_openStep->record.appendMirrorKey(own, e, root);
}

bool EditorWidgetBase::journals(const data::PsDataContainer *set) const
{
    return m_openStep && std::any_of(m_openStep->sets.cbegin(), m_openStep->sets.cend(),
                                     [set](const OpenStep::Journaled &j) { return j.set == set; });
}

void EditorWidgetBase::deliverLink(data::PsDataContainer *source, const QString &key)
{
    if (m_branchTakesNoLinks)
        return;
    if (!m_takesNoLinks) {
        if (m_psData)
            --m_psData->m_sendCounter;
        setPsDataByLink(source, key);
        if (m_psData)
            ++m_psData->m_sendCounter;
    }
    bool none = m_takesNoLinks;
    for (EditorWidgetBase *u : qAsConst(m_subUnits)) {
        u->deliverLink(source, key);
        none = none && u->m_branchTakesNoLinks;
    }
    m_branchTakesNoLinks = none;
}

// ---------------------------------------------------------------- sub-units

void EditorWidgetBase::initializeSubUnit(EditorWidgetBase *unit)
{
    m_subUnits.append(unit);
    unit->m_parentUnit = this;
    for (EditorWidgetBase *w = this; w; w = w->m_parentUnit)
        w->m_branchTakesNoLinks = false;
    unit->setPsData(m_psData);
    unit->m_copyBufferOwner = m_copyBufferOwner;
    unit->m_undoRoot = m_undoRoot;
    unit->m_synchronizer = m_synchronizer;
    unit->reloadListItems();
    unit->initialize();
    // A unit without a layout has no hint (-1 x -1) and keeps its size.
    const QSize hint = unit->minimumSizeHint();
    if (hint.isValid()) {
        unit->setMinimumSize(hint);
        unit->resize(hint);
    }
    connect(unit, &EditorWidgetBase::otherEditorRequired, this, &EditorWidgetBase::otherEditorRequired);
    connect(unit, &EditorWidgetBase::communicationErrorOccured, this, &EditorWidgetBase::communicationErrorOccured);
    connect(unit, &EditorWidgetBase::bulkDumpDisalbedErrorOccured, this,
            &EditorWidgetBase::bulkDumpDisalbedErrorOccured);
}

void EditorWidgetBase::initializeSubUnitWindow(EditorWidgetBase *unit)
{
    initializeSubUnit(unit);
    unit->setWindowFlags(Qt::Window);
    unit->hide();
}

QList<EditorPartsMixin *> EditorWidgetBase::allPartsList() const
{
    QList<EditorPartsMixin *> list = partsList();
    for (EditorWidgetBase *u : m_subUnits)
        list += u->allPartsList();
    return list;
}

// ---------------------------------------------------------------- keyboard check

bool EditorWidgetBase::checkBulkSessionEnabled()
{
    unsigned int value = 0;
    if (!data::PsKeyboardLink::current()->receiveParameter(System, Id::System::SYSTEM_BULK_SESSION_ENABLE, 0, 0, {}, Work, &value)) {
        Q_EMIT communicationErrorOccured();
        return false;
    }
    if (value == 0) {
        Q_EMIT bulkDumpDisalbedErrorOccured();
        return false;
    }
    return true;
}

void EditorWidgetBase::editEachReached(const std::function<void(data::PsDataContainer *set, bool send)> &edit)
{
    if (!m_psData)
        return;
    const UndoStep step(this);
    m_psData->editEachReached(edit);
}

void EditorWidgetBase::deriveEachReached(
    const QString &key, const std::function<QString(const data::PsDataContainer &set, const QString &held)> &derive)
{
    if (!m_psData)
        return;
    const UndoStep step(this);
    m_psData->deriveEachReached(key, derive);
}

// ---------------------------------------------------------------- reload

void EditorWidgetBase::reload()
{
    if (m_reloadLock >= 1 || !m_psData)
        return;
    // Locked, the set takes none of what its controls report, nor what a
    // unit writes on the way (a value filled in where the set lacks one).
    // A locked set still passes a write on to its linked sets: held here,
    // showing the set leaves the further selected rows' sets as they are.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_psData->lock();
    for (EditorPartsMixin *c : qAsConst(m_parts))
        reloadWidget(c);
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->reload();
    m_psData->unlock();
}

void EditorWidgetBase::reloadSpecificWidget(EditorPartsMixin *control)
{
    if (m_reloadLock > 0 || !m_psData)
        return;
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_psData->lock();
    if (partsList().contains(control))
        reloadWidget(control);
    m_psData->unlock();
}

void EditorWidgetBase::reloadSpecificWidget(QString key)
{
    if (m_reloadLock >= 1 || !m_psData)
        return;
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_psData->lock();
    for (EditorPartsMixin *c : qAsConst(m_parts)) {
        if (c->makePsDataKey(m_psData) == key)
            reloadWidget(c);
    }
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->reloadSpecificWidget(key);
    m_psData->unlock();
}

EditorWidgetBase::ShowingAgain::ShowingAgain(EditorWidgetBase *editor)
    : m_root(editor->undoRoot())
    , m_outer(std::exchange(m_root->m_shownAgain, editor->psData()))
{
}

EditorWidgetBase::ShowingAgain::~ShowingAgain()
{
    m_root->m_shownAgain = m_outer;
}

bool EditorWidgetBase::showsAgain(const data::PsDataContainer *set) const
{
    return set && undoRoot()->m_shownAgain == set;
}

void EditorWidgetBase::showRestoredKeys(const QSet<QString> &keys)
{
    if (m_reloadLock >= 1 || !m_psData || keys.isEmpty())
        return;
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_psData->lock();
    for (EditorPartsMixin *c : qAsConst(m_parts)) {
        if (keys.contains(c->makePsDataKey(m_psData)))
            reloadWidget(c);
    }
    m_psData->unlock();
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->showRestoredKeys(keys);
}

void EditorWidgetBase::lockReload()
{
    if (m_reloadLock < 0)
        m_reloadLock = 0;
    ++m_reloadLock;
}

void EditorWidgetBase::unlockReload()
{
    --m_reloadLock;
    if (m_reloadLock < 0)
        m_reloadLock = 0;
}

// ---------------------------------------------------------------- item lists

void EditorWidgetBase::reloadListItems()
{
    if (m_psData)
        m_psData->lock();
    reloadListItems_Substance();
    for (EditorPartsMixin *c : qAsConst(m_parts))
        assignItemListToParts(c);
    if (m_psData)
        m_psData->unlock();
    for (EditorWidgetBase *u : qAsConst(m_subUnits))
        u->reloadListItems();
}

void EditorWidgetBase::assignItemListToParts(EditorPartsMixin *control)
{
    const unsigned int id = getPsIdFromParts(control->asWidget());
    control->assignItemList(data::PsItemStringTable::s_instance.getList(qMakePair(category(), id)));
}

// ---------------------------------------------------------------- copy and paste

void EditorWidgetBase::copyFromSelectedBlock(QVector<unsigned short> block, QString idRegExp, QString name)
{
    if (!m_psData)
        return;
    const QString pattern = QStringLiteral("^%1\\|%2").arg(data::PsDataContainer::blockToString(block), idRegExp);
    m_copyBufferOwner->m_copyBuffer.insert(name, m_psData->searchLine(pattern));
}

void EditorWidgetBase::pasteToSelectedBlock(QVector<unsigned short> block, QString name)
{
    pasteListToBlock(block, copyBufferEntry(name));
}

void EditorWidgetBase::pasteListToBlock(const QVector<unsigned short> &block, const CopyList &list)
{
    if (!m_psData)
        return;
    static const QRegularExpression leadingBlock(QStringLiteral("^[0-9:]+\\|"));
    const QString target = data::PsDataContainer::blockToString(block);
    // A paste is the user's edit: one step takes back every key it wrote,
    // in the shown set and in the further selected rows' sets alike; a page
    // pasting several blocks at once opens the step around them all.
    const UndoStep step(this);
    if (EditorWidgetBase *root = undoRoot(); root->m_openStep)
        root->m_openStep->record.setShowsWholePage();
    for (const auto &pair : list) {
        QString key = pair.first;
        key.replace(leadingBlock, QStringLiteral("|"));
        m_psData->setData(target + key, pair.second);
    }
}

EditorWidgetBase::CopyList EditorWidgetBase::copyBufferEntry(const QString &name) const
{
    return m_copyBufferOwner->m_copyBuffer.value(name);
}

void EditorWidgetBase::copyData()
{
    QObject *action = sender();
    if (!action || !m_psData)
        return;
    m_copyBufferOwner->m_copyBuffer.insert(action->property("CopyDataKey").toString(),
                                           m_psData->searchLine(action->property("RegExpText").toString()));
}

void EditorWidgetBase::pasteData()
{
    if (QObject *action = sender())
        pasteCopiedData(action->property("CopyDataKey").toString());
}

void EditorWidgetBase::pasteCopiedData(QString name)
{
    if (!m_psData)
        return;
    const CopyList list = copyBufferEntry(name);
    CopyAndPasteUndoBufferItem record(this);
    for (const auto &pair : list) {
        const QString before = m_psData->getData(pair.first);
        m_psData->setData(pair.first, pair.second);
        record.append(pair.first, before, pair.second);
    }
    appendToUndoBuffer(&record);
    reload();
}

QAction *EditorWidgetBase::addContextMenuItem(QString, const char *, QWidget *)
{
    // Copy and paste are reached through the pages' own buttons; these menu
    // entries are never shown.
    static QPointer<QAction> action;
    if (!action)
        action = new QAction(QCoreApplication::instance());
    return action;
}

void EditorWidgetBase::addCopyPasteMenuItem(QWidget *widget, QString name, QString regExpText)
{
    QAction *copy = addContextMenuItem(QStringLiteral("Copy ") + name, SLOT(copyData()), widget);
    copy->setProperty("CopyDataKey", name);
    copy->setProperty("RegExpText", regExpText);
    QAction *paste = addContextMenuItem(QStringLiteral("Paste ") + name, SLOT(pasteData()), widget);
    paste->setProperty("CopyDataKey", name);
}

// ---------------------------------------------------------------- page hooks

QList<PartsSyncButton *> EditorWidgetBase::syncButtons() const
{
    QList<PartsSyncButton *> buttons;
    if (!m_synchronizer)
        return buttons;
    for (PartsSyncController *c : qAsConst(m_synchronizer->controllers)) {
        if (auto *b = dynamic_cast<PartsSyncButton *>(c))
            buttons.append(b);
    }
    return buttons;
}

void EditorWidgetBase::setFocusFromPartsNum(int n)
{
    const QList<EditorPartsMixin *> parts = partsList();
    if (n >= 0 && n < parts.size())
        parts.at(n)->asWidget()->setFocus(Qt::OtherFocusReason);
}

void EditorWidgetBase::moveFocusToUnit(int step)
{
    EditorPartsMixin *control = partsOf(QApplication::focusWidget());
    if (!control)
        return;
    const QVector<unsigned short> block = control->getPsBlock();
    if (block.isEmpty())
        return;
    const int u = block.first();
    const QList<EditorWidgetBase *> units = getUnitPartsList();
    const int target = u + step;
    if (units.isEmpty() || u >= units.size() || target < 0 || target >= units.size())
        return;
    const int n = int(units.at(u)->partsList().indexOf(control));
    if (n < 0)
        return;
    units.at(target)->setFocusFromPartsNum(n);
}

void EditorWidgetBase::setWidgetSizeMinimumHeight(QWidget *widget)
{
    widget->setMinimumHeight(widget->minimumSizeHint().height());
}

void EditorWidgetBase::assignWidgetToTopLeft(QWidget *parent, QWidget *widget, bool noMargins)
{
    auto *grid = new QGridLayout(parent);
    grid->addWidget(widget, 0, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), 1, 1);
    if (noMargins)
        grid->setContentsMargins(0, 0, 0, 0);
    widget->resize(widget->minimumSizeHint());
    widget->setWindowFlags(Qt::Widget);
    widget->show();
}

// ---------------------------------------------------------------- undo

EditorWidgetBase *EditorWidgetBase::undoRoot() const
{
    EditorWidgetBase *root = m_undoRoot;
    while (root && root->m_undoRoot != root)
        root = root->m_undoRoot;
    return root ? root : const_cast<EditorWidgetBase *>(this);
}

UndoBuffer *EditorWidgetBase::getCurrentUndoBuffer()
{
    EditorWidgetBase *root = undoRoot();
    if (root != this)
        return root->getCurrentUndoBuffer();
    return undoBufferOf(m_psData ? m_psData->name() : QString());
}

UndoBuffer *EditorWidgetBase::undoBufferOf(const QString &name)
{
    EditorWidgetBase *root = undoRoot();
    if (root != this)
        return root->undoBufferOf(name);
    const QSharedPointer<UndoBuffer> existing = m_undoBuffers.value(name);
    if (existing)
        return existing.data();
    QSharedPointer<UndoBuffer> buffer(new UndoBuffer);
    m_undoBuffers.insert(name, buffer);
    connect(buffer.data(), &UndoBuffer::appended, this, &EditorWidgetBase::undoBufferAppended);
    connect(buffer.data(), &UndoBuffer::changed, this, &EditorWidgetBase::undoBufferChanged);
    return buffer.data();
}

UndoBuffer *EditorWidgetBase::existingUndoBuffer() const
{
    const EditorWidgetBase *root = undoRoot();
    if (root != this)
        return root->existingUndoBuffer();
    // The root's current set names the history; a unit that shows a set of
    // its own still records into the root's.
    const QString name = m_psData ? m_psData->name() : QString();
    return m_undoBuffers.value(name).data();
}

quint64 EditorWidgetBase::appendRecord(const UndoBufferItem *item)
{
    EditorWidgetBase *root = undoRoot();
    if (root != this)
        return root->appendRecord(item);
    if (!item)
        return 0;
    // A host of one set keeps one history a set, of the name it has now.
    const QStringList rows = reachesRows() ? item->rows() : QStringList();
    UndoBuffer *buffer = rows.isEmpty() ? getCurrentUndoBuffer() : undoBufferOf(rows.first());
    const UndoBufferItem *was = buffer->current();
    buffer->append(item);
    const UndoBufferItem *made = buffer->current();
    if (made == was)
        return 0;
    // The same step in each further row's history, and in the history of
    // each other page whose set it reached: a new step drops the redo tail
    // of each row it edits, and of no other.
    for (qsizetype i = 1; i < rows.size(); ++i)
        undoBufferOf(rows.at(i))->appendAs(item, made);
    for (EditorWidgetBase *other : item->historyRoots()) {
        if (other != this)
            other->getCurrentUndoBuffer()->appendAs(item, made);
    }
    return made->sequence();
}

void EditorWidgetBase::appendToUndoBuffer(const UndoBufferItem *item)
{
    EditorWidgetBase *root = undoRoot();
    if (!item || !root->m_openStep) {
        root->appendRecord(item);
        return;
    }
    // Within an edit step the step's record holds every key written: a
    // page's record of keys adds only what it shows.
    if (item->keysOnly()) {
        if (const auto *parts = dynamic_cast<const EditorPartsUndoBufferItem *>(item))
            root->m_openStep->record.mergeLater(*parts);
        return;
    }
    if (root->appendRecord(item) != 0)
        root->m_openStep->pageRecorded = true;
}

// ---------------------------------------------------------------- undo steps

EditorWidgetBase::UndoStep::UndoStep(EditorWidgetBase *editor, Joining joining)
    : m_root(editor->undoRoot())
    , m_outermost(m_root->m_stepDepth == 0)
{
    m_root->openStep(editor, joining);
}

EditorWidgetBase::UndoStep::~UndoStep()
{
    m_root->closeStep();
}

EditorWidgetBase::SetValuesBefore::SetValuesBefore(const QList<EditorPartsMixin *> &controls,
                                                  const data::PsDataContainer *set)
    : m_controls(controls)
    , m_set(set)
{
    m_before.reserve(controls.size());
    for (EditorPartsMixin *control : controls)
        m_before.append(control->getPsData(set));
}

void EditorWidgetBase::SetValuesBefore::addTo(UndoStep &step) const
{
    EditorPartsUndoBufferItem record;
    record.reserve(m_controls.size());
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        if (m_controls.at(i)->undoable())
            record.append(m_controls.at(i), m_before.at(i), m_controls.at(i)->getPsData(m_set));
    }
    step.addTransitions(record);
}

void EditorWidgetBase::UndoStep::addTransitions(const EditorPartsUndoBufferItem &controls)
{
    if (!m_root->m_openStep)
        return;
    EditorPartsUndoBufferItem &record = m_root->m_openStep->record;
    if (!m_outermost) {
        record.mergeLater(controls);
        return;
    }
    addTransitionsFirst(controls);
}

void EditorWidgetBase::UndoStep::addTransitionsFirst(const EditorPartsUndoBufferItem &controls)
{
    if (!m_root->m_openStep)
        return;
    // The edit lists its controls before those its nested edits reached,
    // and its texts before were read before any of them.
    EditorPartsUndoBufferItem &record = m_root->m_openStep->record;
    EditorPartsUndoBufferItem outer = controls;
    outer.mergeNested(record);
    record = std::move(outer);
}

void EditorWidgetBase::UndoStep::setSource(EditorPartsMixin *control)
{
    if (m_root->m_openStep && control)
        m_root->m_openStep->sources.append(control);
}

void EditorWidgetBase::openStep(EditorWidgetBase *editor, UndoStep::Joining joining)
{
    if (m_stepDepth++ == 0) {
        ++m_acts;
        m_openStep = std::make_unique<OpenStep>();
        if (!s_openStepRoot)
            s_openStepRoot = this;
        m_openStep->joining = joining;
        if (m_heldStep) {
            m_openStep->record = std::move(*m_heldStep);
            m_heldStep.reset();
        }
        m_openStep->record.setReloadEditor(this);
        // A held drag's record keeps the row it began on.
        m_openStep->record.setHomeRow(m_psData ? m_psData->name() : QString());
    }
    // The sets linked to the edited one take in its writes, each over
    // values of its own: each journals what it held.
    QList<data::PsDataContainer *> reached{editor->psData()};
    for (qsizetype i = 0; i < reached.size(); ++i) {
        data::PsDataContainer *set = reached.at(i);
        if (!set || journals(set))
            continue;
        set->startJournal();
        m_openStep->sets.append(OpenStep::Journaled{set, i > 0});
        reached.append(set->linkedContainers());
    }
}

void EditorWidgetBase::closeStep()
{
    if (m_stepDepth <= 0 || --m_stepDepth > 0)
        return;
    const std::unique_ptr<OpenStep> step = std::move(m_openStep);
    if (s_openStepRoot == this)
        s_openStepRoot = nullptr;
    for (const OpenStep::Journaled &j : qAsConst(step->sets)) {
        if (!j.set)
            continue;
        const QList<data::PsDataContainer::JournalEntry> written = j.set->stopJournal();
        for (const data::PsDataContainer::JournalEntry &e : written)
            step->record.appendKey(j.set, e, j.linked);
    }
    const quint64 latest = std::exchange(m_lastStepSequence, 0);
    UndoBuffer *buffer = getCurrentUndoBuffer();
    // Writes made under a locked history are no user's edit.
    if (step->pageRecorded || buffer->isLocked() || UndoBuffer::isLockedGlobal())
        return;
    bool held = step->record.refusedByControl();
    for (EditorPartsMixin *c : qAsConst(step->sources))
        held = held || !c->undoBufferAppendable();
    if (held) {
        m_heldStep = std::make_unique<EditorPartsUndoBufferItem>(std::move(step->record));
        return;
    }
    EditorPartsUndoBufferItem &record = step->record;
    record.dropUnchangedKeys();
    if (step->joining == UndoStep::JoinLatest && latest != 0 && buffer->isEndIndex()
        && buffer->current()->sequence() == latest) {
        if (const auto *previous = dynamic_cast<const EditorPartsUndoBufferItem *>(buffer->current())) {
            EditorPartsUndoBufferItem joined = *previous;
            joined.mergeLater(record);
            joined.dropUnchangedKeys();
            // The joined step stands in the history of each row and page it
            // edits.
            QList<UndoBuffer *> histories{buffer};
            for (const QString &row : reachesRows() ? previous->rows() + joined.rows() : QStringList()) {
                UndoBuffer *of = undoBufferOf(row);
                if (!histories.contains(of))
                    histories.append(of);
            }
            for (EditorWidgetBase *other : previous->historyRoots() + joined.historyRoots()) {
                UndoBuffer *of = other->getCurrentUndoBuffer();
                if (!histories.contains(of))
                    histories.append(of);
            }
            // A correction that took the edit back leaves nothing to undo.
            const bool kept = joined.bufferAppendable();
            const UndoBufferItem *recorded = nullptr;
            QList<UndoBuffer *> lacking;
            for (UndoBuffer *b : qAsConst(histories)) {
                const bool holds = b->isEndIndex() && b->current()->sequence() == latest;
                if (holds && kept) {
                    b->replace(b->position(), &joined);
                    if (!recorded)
                        recorded = b->current();
                } else if (holds) {
                    b->remove(b->position());
                } else if (kept && b->indexOf(latest) < 0) {
                    lacking.append(b);
                }
            }
            for (UndoBuffer *of : qAsConst(lacking)) {
                if (recorded)
                    of->appendAs(&joined, recorded);
            }
            if (kept)
                m_lastStepSequence = latest;
            return;
        }
    }
    m_lastStepSequence = appendRecord(&record);
}

void EditorWidgetBase::closeHeldDrag()
{
    undoRoot()->appendHeldStep(false);
}

void EditorWidgetBase::endHeldDrag()
{
    EditorWidgetBase *root = undoRoot();
    // Every press still held ends: what it has not written yet goes to the
    // set it was made on, and its start values, read from that set, are not
    // taken for another's at the release.
    const QList<EditorPartsMixin *> parts = root->allPartsList();
    for (EditorPartsMixin *control : parts)
        control->endPress();
    root->appendHeldStep(true);
}

void EditorWidgetBase::appendHeldStep(bool stillHeld)
{
    const std::unique_ptr<EditorPartsUndoBufferItem> held = std::move(m_heldStep);
    if (!held)
        return;
    m_lastStepSequence = 0;
    UndoBuffer *buffer = getCurrentUndoBuffer();
    if (buffer->isLocked() || UndoBuffer::isLockedGlobal())
        return;
    if (stillHeld)
        held->endDrag();
    // A press that left every key as it found it (a drag back to where it
    // began) leaves no step; one whose page changed further keys does.
    held->dropUnchangedKeys();
    appendRecord(held.get());
}

void EditorWidgetBase::dropPendingStep()
{
    m_heldStep.reset();
    m_lastStepSequence = 0;
}

data::PsDataContainer *EditorWidgetBase::furtherRowSet(const QString &name) const
{
    const EditorWidgetBase *root = undoRoot();
    return root->m_furtherRowSet ? root->m_furtherRowSet(name) : nullptr;
}

bool EditorWidgetBase::reachesRows() const
{
    return bool(undoRoot()->m_furtherRowSet);
}

void EditorWidgetBase::setRowReplaced(const QString &row)
{
    undoRoot()->m_rowReplacedAt.insert(row, UndoBuffer::lastSequence());
}

void EditorWidgetBase::undoCurrentData()
{
    stepUndoBuffer(false);
}

void EditorWidgetBase::redoCurrentData()
{
    stepUndoBuffer(true);
}

void EditorWidgetBase::stepUndoBuffer(bool redo)
{
    // A drag still held is an edit made before the undo: it becomes its
    // step first, and the undo takes that back, not the edit before it.
    endHeldDrag();
    undoRoot()->dropPendingStep();
    // The record puts back the values of every control it holds; the
    // synchronizer must not repeat them on partners a second time.
    PartsSynchronizer::disableAllSync();
    EditorWidgetBase *root = undoRoot();
    UndoBuffer *b = getCurrentUndoBuffer();
    UndoBufferItem *r = redo ? b->peekNext() : b->current();
    const bool none = redo ? b->isEndIndex() : b->isBeginIndex();
    // The shown row's latest (next) record; each further row of it is
    // given back (redone) with it where the record is that row's latest
    // (next) too, and keeps its later values otherwise.
    // Another history steps with the record where it holds the record as
    // its latest (next) too.
    const auto stepsAlong = [&](UndoBuffer *of) {
        const bool same = of && (redo ? !of->isEndIndex() : !of->isBeginIndex())
            && (redo ? of->peekNext() : of->current())->sequence() == r->sequence();
        if (same && redo)
            of->next();
        else if (same)
            of->back();
        return same;
    };
    QSet<QString> leftAlone;
    // The same for the other pages whose sets the record reached.
    QSet<const EditorWidgetBase *> rootsLeftAlone;
    if (!none && r != b->nullItem()) {
        for (EditorWidgetBase *other : r->historyRoots()) {
            UndoBuffer *of = other == root ? b : other->existingUndoBuffer();
            if (of == b)
                continue;
            if (stepsAlong(of))
                Q_EMIT of->changed(); // that page's buttons follow its history
            else
                rootsLeftAlone.insert(other);
        }
    }
    if (!none && r != b->nullItem() && root->reachesRows()) {
        const QString shownRow = root->m_psData ? root->m_psData->name() : QString();
        for (const QString &row : r->rows()) {
            UndoBuffer *of = root->m_undoBuffers.value(row).data();
            if (row == shownRow || of == b)
                continue;
            // A set replaced whole since the step holds none of it: its
            // history stands where it is, for that row's own Undo.
            const bool replaced = r->sequence() <= root->m_rowReplacedAt.value(row, 0);
            if (replaced || !stepsAlong(of))
                leftAlone.insert(row);
        }
    }
    UndoBufferItem *applied = redo ? b->next() : b->back();
    if (applied == r && r != b->nullItem())
        r->assignToRows(redo, leftAlone, rootsLeftAlone);
    PartsSynchronizer::enableAllSync();
}

bool EditorWidgetBase::undoEnabled() const
{
    const UndoBuffer *b = existingUndoBuffer();
    return b && !b->isBeginIndex();
}

bool EditorWidgetBase::redoEnabled() const
{
    const UndoBuffer *b = existingUndoBuffer();
    return b && !b->isEndIndex();
}

QDateTime EditorWidgetBase::getUndoDateTime() const
{
    UndoBuffer *b = existingUndoBuffer();
    return b ? b->current()->dateTime() : QDateTime();
}

QDateTime EditorWidgetBase::getRedoDateTime() const
{
    UndoBuffer *b = existingUndoBuffer();
    return b ? b->peekNext()->dateTime() : QDateTime();
}

quint64 EditorWidgetBase::getUndoSequence() const
{
    UndoBuffer *b = existingUndoBuffer();
    return b ? b->current()->sequence() : 0;
}

quint64 EditorWidgetBase::getRedoSequence() const
{
    UndoBuffer *b = existingUndoBuffer();
    return b ? b->peekNext()->sequence() : 0;
}

quint64 EditorWidgetBase::actUnderWay() const
{
    const EditorWidgetBase *root = undoRoot();
    return root->m_stepDepth > 0 ? root->m_acts : 0;
}

void EditorWidgetBase::clearUndoBuffer()
{
    undoRoot()->dropPendingStep();
    UndoBuffer *cleared = getCurrentUndoBuffer();
    // A step made here that stood in other pages' histories too goes from
    // theirs with it: its values are gone from this page's set, and another
    // page's Undo of it would put them back there through the link. Their
    // own steps stay theirs.
    for (int i = 1; i < cleared->count(); ++i) {
        const UndoBufferItem *r = cleared->peek(i);
        if (!r->madeHere())
            continue;
        for (EditorWidgetBase *other : r->historyRoots()) {
            if (other != undoRoot())
                other->dropRecord(r->sequence());
        }
    }
    cleared->clear();
}

void EditorWidgetBase::dropRecord(quint64 sequence)
{
    EditorWidgetBase *root = undoRoot();
    if (root != this) {
        root->dropRecord(sequence);
        return;
    }
    for (const QSharedPointer<UndoBuffer> &history : qAsConst(m_undoBuffers)) {
        const int at = history->indexOf(sequence);
        if (at > 0)
            history->remove(at);
    }
}

void EditorWidgetBase::removeUndoBufferItemsAfterCurrent()
{
    getCurrentUndoBuffer()->removeAfterCurrent();
}

void EditorWidgetBase::lockUndoBuffer()
{
    getCurrentUndoBuffer()->lock();
}

void EditorWidgetBase::unlockUndoBuffer()
{
    getCurrentUndoBuffer()->unlock();
}

// ---------------------------------------------------------------- events

bool EditorWidgetBase::eventFilter(QObject *watched, QEvent *event)
{
    EditorPartsMixin *control = partsOf(watched);
    if (!control)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        control->pointerInside = true;
        break;
    case QEvent::Leave:
        control->pointerInside = false;
        break;
    case QEvent::Wheel:
        if (!control->pointerInside) {
            // A control that moved under a resting pointer: the page
            // scrolls on. Qt does not pass a sent wheel event up to the
            // parents, so it goes to the enclosing scroll area directly.
            for (QWidget *p = control->asWidget()->parentWidget(); p; p = p->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(p)) {
                    QCoreApplication::sendEvent(area->viewport(), event);
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void EditorWidgetBase::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    Q_EMIT closed(event->isAccepted());
}

} // namespace gui
} // namespace ted
} // namespace kov
