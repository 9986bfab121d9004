#include "toneeditor/gui/framework/PartsSynchronizer.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSignalBlocker>

#include <memory>

namespace kov {
namespace ted {
namespace gui {

namespace {

int s_disabledAll = 0;
QRecursiveMutex s_disabledAllMutex;

} // namespace

const QColor PartsSyncButton::s_absOnColor(0, 224, 0);
const QColor PartsSyncButton::s_absOffColor(80, 112, 16);
const QColor PartsSyncButton::s_absOnTextColor(255, 255, 255);
const QColor PartsSyncButton::s_absOffTextColor(204, 204, 204);
const QColor PartsSyncButton::s_relOnColor(255, 16, 16);
const QColor PartsSyncButton::s_relOffColor(112, 48, 48);
const QColor PartsSyncButton::s_relOnTextColor(255, 224, 224);
const QColor PartsSyncButton::s_relOffTextColor(204, 204, 204);

// ---------------------------------------------------------------- synchronizer

PartsSynchronizer::PartsSynchronizer(data::PsDataContainer *set, QObject *parent)
    : QObject(parent)
    , m_set(set)
{
}

PartsSynchronizer::~PartsSynchronizer() = default;

QString PartsSynchronizer::removeBlockSpecifierFromPsKey(QString key)
{
    const int bar = int(key.indexOf(QLatin1Char('|')));
    return bar < 0 ? key : key.mid(bar + 1);
}

void PartsSynchronizer::registerPartsList(QList<EditorPartsMixin *> controls, QString syncId, bool merge)
{
    QMap<QString, QList<EditorPartsMixin *>> table;
    if (merge && m_groups.contains(syncId))
        table = m_groups.value(syncId);
    for (EditorPartsMixin *control : controls) {
        m_groupOfControl.insert(control, syncId);
        table[removeBlockSpecifierFromPsKey(control->makePsDataKey(m_set))].append(control);
    }
    m_groups.insert(syncId, table);
    if (!m_order.contains(syncId))
        m_order.append(syncId);
    m_active.insert(syncId, false);
}

void PartsSynchronizer::setActive(QString syncId, bool on)
{
    auto it = m_active.find(syncId);
    if (it != m_active.end())
        *it = on;
}

QList<EditorPartsMixin *> PartsSynchronizer::getSyncPartsList(EditorPartsMixin *control)
{
    QList<EditorPartsMixin *> list;
    if (!isAllSyncEnabled() || m_disableCount > 0)
        return list;
    const auto group = m_groupOfControl.constFind(control);
    if (group == m_groupOfControl.constEnd() || !m_active.value(*group, false))
        return list;
    const QString key = removeBlockSpecifierFromPsKey(control->makePsDataKey(m_set));
    for (const QString &id : qAsConst(m_order)) {
        if (m_active.value(id, false))
            list += m_groups.value(id).value(key);
    }
    return list;
}

bool PartsSynchronizer::isSkipIn(const data::PsDataContainer &, EditorPartsMixin *source, EditorPartsMixin *partner)
{
    return isSkip(source, partner);
}

bool PartsSynchronizer::isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source,
                                   EditorPartsMixin *partner, const QString &)
{
    return isSkipIn(set, source, partner);
}

PartsSynchronizer::HeldSets PartsSynchronizer::heldInReachedSets() const
{
    HeldSets held;
    if (!m_set)
        return held;
    held.insert(m_set, m_set->dumpedData());
    for (const data::PsDataContainer *set : m_set->linksReached())
        held.insert(set, set->dumpedData());
    return held;
}

namespace {

// An image of values a set held, read as that set is read (its zone, its
// memory type): the texts a step is computed from.
std::unique_ptr<data::PsDataContainer> imageOf(const data::PsDataContainer &of, const QMap<QString, QString> &held)
{
    auto image = std::make_unique<data::PsDataContainer>(of.category());
    image->setPsRelationship(of.memType(), of.m_areaNumber);
    image->setDumpedData(held);
    return image;
}

} // namespace

QString PartsSynchronizer::textIn(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (EditorWidgetBase *editor = control->ownerEditor)
        return editor->textOf(control, set);
    return control->textShownFor(control->getPsData(&set));
}

void PartsSynchronizer::syncParts(EditorPartsMixin *source, QString oldValue, QString newValue,
                                  const HeldSets &heldBefore)
{
    if (m_syncing || (m_set && m_set->isLocked()))
        return;
    m_syncing = true;
    const bool relative = m_mode == Relative;
    // The shown set steps as each further row does, from what its source
    // showed of it before the edit: the text the control last announced
    // may be one the page did not keep (an end that gave way).
    const auto shownBefore = m_set ? heldBefore.constFind(m_set) : heldBefore.constEnd();
    if (relative && shownBefore != heldBefore.constEnd())
        oldValue = textIn(source, *imageOf(*m_set, *shownBefore));
    const int step = relative ? source->getValueDiff(oldValue, newValue) : 0;
    const QList<EditorPartsMixin *> partners = getSyncPartsList(source);
    // Read before the links are held: held, the shown set reaches none.
    QList<QPointer<data::PsDataContainer>> rows;
    if (m_set) {
        for (data::PsDataContainer *set : m_set->linksReached()) {
            if (set->category() == m_set->category())
                rows.append(set);
        }
    }
    {
        // The shown set: the partner's edit path writes and sends it. The
        // further selected rows take their own values below, never these.
        const data::PsDataContainer::LinksHeld shownSetOnly;
        for (EditorPartsMixin *partner : partners) {
            if (partner == source || (!relative && isSkip(source, partner)))
                continue;
            try {
                const QString target = moveOf(partner, step, newValue);
                if (target.isNull())
                    continue;
                if (relative && (m_set ? isSkipStep(*m_set, source, partner, target) : isSkip(source, partner)))
                    continue;
                partner->setValueFromString(target);
            } catch (...) {
                // A partner that cannot show the value keeps its own; the
                // others still follow.
            }
        }
    }
    // Each further selected row as if it were shown alone: its value is what
    // its source shows of it now (the page may have kept the row's range in
    // order where the shown one needed nothing), its step is from what the
    // source showed of it before, both worked out from the row's own texts
    // in the units the source shows (a depth the set stores doubled moves
    // as the dial shows it). A row whose source showed the chosen value
    // already is left alone with its partners: shown alone, the choice of
    // the value a control shows announces nothing and moves no partner;
    // so is a row whose source shows no value (a tone past its list).
    QList<RowStep> steps;
    for (const QPointer<data::PsDataContainer> &row : qAsConst(rows)) {
        const auto before = heldBefore.constFind(row.data());
        RowStep rowStep{row, relative ? step : 0, newValue};
        if (row && before != heldBefore.constEnd()) {
            const QString was = textIn(source, *imageOf(*row, *before));
            if (!relative && was == newValue)
                continue;
            rowStep.value = textIn(source, *row);
            if (rowStep.value.isNull())
                continue;
            if (relative)
                rowStep.step = source->getValueDiff(was, rowStep.value);
        }
        steps.append(rowStep);
    }
    syncRows(source, partners, steps);
    m_syncing = false;
}

QString PartsSynchronizer::moveOf(EditorPartsMixin *partner, int by, const QString &value) const
{
    // A partner's value in the shown set from what it shows of it: the
    // same text (absolute) or the same step (relative). Controls that
    // announce every set (switches, faders) would write and send a value
    // the partner already has: a partner that shows the target already is
    // left alone.
    const QString shown = partner->getWidgetValueAsString();
    const QString target = m_mode == Relative ? partner->addDiffValue(shown, by) : value;
    return target == shown ? QString() : target;
}

void PartsSynchronizer::syncRows(EditorPartsMixin *source, const QList<EditorPartsMixin *> &partners,
                                 const QList<RowStep> &steps)
{
    // The partner's value in the row is worked out from the row's texts,
    // moved by the step the row's own source took, and the partner's edit
    // path writes the row alone with it, each value it derives computed
    // from the row's; the shown set stands in for the row and keeps and
    // sends nothing of it. The partner is put on the row's new value
    // quietly, only for its edit path to read: nothing that follows what
    // the control shows (a tone button's label, a graph) hears of it, and
    // nothing of the row is shown.
    const bool relative = m_mode == Relative;
    QList<EditorPartsMixin *> edited;
    for (const RowStep &rowStep : steps) {
        const QPointer<data::PsDataContainer> &row = rowStep.row;
        for (EditorPartsMixin *partner : partners) {
            if (!row)
                break;
            EditorWidgetBase *editor = partner->ownerEditor;
            if (partner == source || !editor || (!relative && isSkipIn(*row, source, partner)))
                continue;
            // A row may hold a value its partner cannot show (a tone number
            // past the list): in absolute mode it still takes the value, as
            // alone, where the control's choice replaces whatever it held.
            // A relative step has nothing to start from there.
            const QString held = editor->textOf(partner, *row);
            if (relative && held.isNull())
                continue;
            const QString target = relative ? partner->addDiffValue(held, rowStep.step) : rowStep.value;
            if (target.isNull() || target == held || (relative && isSkipStep(*row, source, partner, target)))
                continue;
            if (!edited.contains(partner))
                edited.append(partner);
            try {
                const data::PsDataContainer::StandIn standIn(m_set, row.data());
                {
                    const QSignalBlocker quiet(partner->asWidget());
                    partner->setValueFromString(target);
                }
                // The edit path every control's change takes (pages route
                // some through handlers of their own).
                partner->emitPsDataChangeRequired(partner->getWidgetValueAsString());
            } catch (...) {
                // As in the shown set: this row's partner keeps its value.
            }
        }
    }
    // The partners show the shown set again, as quietly as they left it;
    // the controls their edit paths set for a row show it again too.
    for (EditorPartsMixin *partner : qAsConst(edited)) {
        EditorWidgetBase *editor = partner->ownerEditor;
        {
            const QSignalBlocker quiet(partner->asWidget());
            editor->reloadSpecificWidget(partner);
        }
        partner->lastValue = partner->getWidgetValueAsString();
        const EditorWidgetBase::ShowingAgain again(editor);
        for (EditorPartsMixin *c : editor->getLinkagePartsListForUndo(partner)) {
            if (c != partner)
                editor->reloadSpecificWidget(c);
        }
    }
}

void PartsSynchronizer::followInRow(EditorPartsMixin *source, data::PsDataContainer *row,
                                    const QMap<QString, QString> &held)
{
    if (m_syncing || !row || (m_set && m_set->isLocked()))
        return;
    const QList<EditorPartsMixin *> partners = getSyncPartsList(source);
    if (partners.isEmpty())
        return;
    const QString now = textIn(source, *row);
    if (now.isNull())
        return;
    m_syncing = true;
    const int step = m_mode == Relative ? source->getValueDiff(textIn(source, *imageOf(*row, held)), now) : 0;
    syncRows(source, partners, {{row, step, now}});
    m_syncing = false;
}

void PartsSynchronizer::disableSync()
{
    ++m_disableCount;
}

void PartsSynchronizer::enableSync()
{
    if (m_disableCount > 0)
        --m_disableCount;
}

void PartsSynchronizer::disableAllSync()
{
    QMutexLocker lock(&s_disabledAllMutex);
    ++s_disabledAll;
}

void PartsSynchronizer::enableAllSync()
{
    QMutexLocker lock(&s_disabledAllMutex);
    if (s_disabledAll > 0)
        --s_disabledAll;
}

bool PartsSynchronizer::isAllSyncEnabled()
{
    QMutexLocker lock(&s_disabledAllMutex);
    return s_disabledAll == 0;
}

// ---------------------------------------------------------------- controller

PartsSyncController::PartsSyncController(PartsSynchronizer *synchronizer, QString syncId)
    : m_synchronizer(synchronizer)
    , m_syncId(std::move(syncId))
{
}

PartsSyncController::~PartsSyncController() = default;

void PartsSyncController::updateUiState(bool) {}

void PartsSyncController::updateUiColor() {}

void PartsSyncController::setSyncState(bool on)
{
    if (m_synchronizer)
        m_synchronizer->setActive(m_syncId, on);
    updateUiStateBase(on);
}

void PartsSyncController::setAllSyncState(bool on)
{
    if (!m_synchronizer)
        return;
    const QList<PartsSyncController *> all = m_synchronizer->controllers;
    for (PartsSyncController *c : all)
        c->setSyncState(on);
}

void PartsSyncController::setMode(PartsSynchronizer::Mode mode)
{
    if (!m_synchronizer)
        return;
    m_synchronizer->setModeValue(mode);
    const QList<PartsSyncController *> all = m_synchronizer->controllers;
    for (PartsSyncController *c : all)
        c->updateUiColorBase();
}

void PartsSyncController::updateUiStateBase(bool on)
{
    if (m_inStateUpdate)
        return;
    m_inStateUpdate = true;
    updateUiState(on);
    m_inStateUpdate = false;
}

void PartsSyncController::updateUiColorBase()
{
    if (m_inColorUpdate)
        return;
    m_inColorUpdate = true;
    updateUiColor();
    m_inColorUpdate = false;
}

// ---------------------------------------------------------------- button

PartsSyncButton::PartsSyncButton(PartsSynchronizer *synchronizer, QString syncId, QWidget *parent)
    : IlluminatedSwitchButton(parent)
    , PartsSyncController(synchronizer, std::move(syncId))
{
    setStyleSheetMode(false);
    QFont f = font();
    f.setWeight(QFont::Bold);
    setFont(f);
    setText(QStringLiteral("S"));
    setMaximumSize(16, 16);
    setContextMenuPolicy(Qt::CustomContextMenu);
    updateUiColorBase();
    connect(this, qOverload<bool>(&IlluminatedSwitchButton::stateChanged), this, &PartsSyncButton::setSyncState);
    connect(this, &QWidget::customContextMenuRequested, this, &PartsSyncButton::showContextMenu);
}

PartsSyncButton *PartsSyncButton::join(PartsSynchronizer *synchronizer, const QString &syncId, EditorWidgetBase *unit,
                                       QWidget *row)
{
    auto *button = new PartsSyncButton(synchronizer, syncId, unit);
    synchronizer->controllers.append(button);
    row->layout()->addWidget(button);
    synchronizer->registerPartsList(unit->partsList(), syncId, true);
    return button;
}

void PartsSyncButton::updateUiState(bool on)
{
    setOnOff(on);
}

void PartsSyncButton::updateUiColor()
{
    const PartsSynchronizer::Mode mode = m_synchronizer ? m_synchronizer->mode() : PartsSynchronizer::Absolute;
    if (mode == PartsSynchronizer::Absolute) {
        setOnColor(s_absOnColor);
        setOffColor(s_absOffColor);
    } else if (mode == PartsSynchronizer::Relative) {
        setOnColor(s_relOnColor);
        setOffColor(s_relOffColor);
    }
}

bool PartsSyncButton::event(QEvent *e)
{
    if (e->type() == QEvent::PaletteChange && !m_inPaletteUpdate) {
        m_inPaletteUpdate = true;
        updateUiColor();
        const bool relative = m_synchronizer && m_synchronizer->mode() == PartsSynchronizer::Relative;
        const QColor text = relative ? (isOn() ? s_relOnTextColor : s_relOffTextColor)
                                     : (isOn() ? s_absOnTextColor : s_absOffTextColor);
        QPalette p = palette();
        p.setBrush(QPalette::All, QPalette::ButtonText, QBrush(text));
        setPalette(p);
        m_inPaletteUpdate = false;
    }
    return IlluminatedSwitchButton::event(e);
}

QMenu *PartsSyncButton::buildContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Sync All On"), this, &PartsSyncButton::syncAllOn);
    menu->addAction(QStringLiteral("Sync All Off"), this, &PartsSyncButton::syncAllOff);
    menu->addSeparator();
    const bool relative = m_synchronizer && m_synchronizer->mode() == PartsSynchronizer::Relative;
    QAction *abs = menu->addAction(QStringLiteral("Absolute Mode"), this, &PartsSyncButton::setAbsoluteMode);
    abs->setCheckable(true);
    abs->setChecked(!relative);
    QAction *rel = menu->addAction(QStringLiteral("Relative Mode"), this, &PartsSyncButton::setRelativeMode);
    rel->setCheckable(true);
    rel->setChecked(relative);
    return menu;
}

void PartsSyncButton::showContextMenu(QPoint pos)
{
    QMenu *menu = buildContextMenu(nullptr);
    menu->exec(mapToGlobal(pos));
    delete menu;
}

} // namespace gui
} // namespace ted
} // namespace kov
