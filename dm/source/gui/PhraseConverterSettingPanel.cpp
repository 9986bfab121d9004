/*
 * Shows the phrase conversion settings and writes each change back to them at once. reload() fills
 * the controls from the checked values of parameterFromSettings(), with m_reloading set so that
 * the save slots do not write meanwhile. User changes arrive through the control signals connected
 * in the constructor, and each save slot stores its own group of values. The events are split over
 * two lists, of which only the blocking one is stored; the passing one is derived from it. Combo
 * box rows and enumeration values are the same numbers throughout.
 */
#include "dm/source/gui/PhraseConverterSettingPanel.h"

#include "dm/source/gui/Settings.h"
#include "dm/source/gui/TypeWriterFontAssigner.h"
#include "ui_PhraseConverterSettingPanel.h"

namespace kov {
namespace dman {
namespace gui {

using etc::PhraseConverterParameter;
using etc::PhraseConvertEvents;
using Start = PhraseConverterParameter::Start;
using End = PhraseConverterParameter::End;

namespace {

constexpr int kChannels = 16;
// These counts bound both the loops that fill the combo boxes and the check of stored indexes, so
// they have to follow the enumerations when those grow.
constexpr int kStarts = 4;
constexpr int kEnds = 3;
constexpr int kSelectedMeasureStart = int(Start::SelectedMeasure);
constexpr int kSelectedMeasureEnd = int(End::SelectedMeasure);

// An index a control does not have shows its first entry.
int entryIndex(quint32 stored, int count)
{
    // Compared as unsigned, before the conversion to int, so a huge stored number cannot turn into
    // a negative index. With a count of 4, a stored 3 gives 3 and a stored 4 gives 0.
    return stored < quint32(count) ? int(stored) : 0;
}

// A value outside the limits becomes the minimum, even when it lies above the maximum; it is not
// clamped to the nearer limit.
int measure(quint32 stored)
{
    return stored >= quint32(PhraseConverterSettingPanel::MeasureMinimum)
                   && stored <= quint32(PhraseConverterSettingPanel::MeasureMaximum)
               ? int(stored)
               : PhraseConverterSettingPanel::MeasureMinimum;
}

} // namespace

PhraseConverterSettingPanel::PhraseConverterSettingPanel(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_PhraseConverterSettingPanel)
{
    m_ui->setupUi(this);
    TypeWriterFontAssigner::set(m_ui->passingEvents);
    TypeWriterFontAssigner::set(m_ui->blockingEvents);

    // The combo boxes are filled before their signals are connected: the first entry added to an
    // empty box changes its current index, which would otherwise store index 0 over the user's
    // setting.
    m_ui->from->clear();
    for (int i = 0; i < kStarts; ++i)
        m_ui->from->addItem(startToString(Start(i)));
    m_ui->to->clear();
    for (int i = 0; i < kEnds; ++i)
        m_ui->to->addItem(endToString(End(i)));

    m_ui->passingEvents->clear();
    // Relies on the event values being consecutive from Note to CC101. All of them start on the
    // passing side until reload() divides them.
    for (int e = PhraseConvertEvents::Note; e <= PhraseConvertEvents::CC101; ++e)
        addEventToListWidget(m_ui->passingEvents, PhraseConvertEvents::E(e));

    using Combo = QComboBox;
    connect(m_ui->channel, qOverload<int>(&Combo::currentIndexChanged), this,
            &PhraseConverterSettingPanel::saveChannel);
    connect(m_ui->from, qOverload<int>(&Combo::currentIndexChanged), this,
            &PhraseConverterSettingPanel::saveConvertFrom);
    connect(m_ui->from, qOverload<int>(&Combo::currentIndexChanged), this,
            &PhraseConverterSettingPanel::setFromMeasureUiVisibleByCurrentFrom);
    // editingFinished comes from Enter or the loss of focus, not from setValue(). A half-typed
    // number is therefore not stored, and the correction of the other measure does not call its
    // save slot in turn.
    connect(m_ui->fromMeasure, &QSpinBox::editingFinished, this, &PhraseConverterSettingPanel::saveConvertFrom);
    connect(m_ui->to, qOverload<int>(&Combo::currentIndexChanged), this, &PhraseConverterSettingPanel::saveConvertTo);
    connect(m_ui->to, qOverload<int>(&Combo::currentIndexChanged), this,
            &PhraseConverterSettingPanel::setToMeasureUiVisibleByCurrentTo);
    connect(m_ui->toMeasure, &QSpinBox::editingFinished, this, &PhraseConverterSettingPanel::saveConvertTo);
    connect(m_ui->addBlocking, &QToolButton::clicked, this, &PhraseConverterSettingPanel::moveToBlockingEvent);
    connect(m_ui->removeBlocking, &QToolButton::clicked, this, &PhraseConverterSettingPanel::moveToPassingEvent);
    connect(this, &PhraseConverterSettingPanel::eventFilterSettingChanged, this,
            &PhraseConverterSettingPanel::saveBlockingEvents);

    // The boxes got their first index before the connects, so the visibility has to be set once by
    // hand.
    setFromMeasureUiVisibleByCurrentFrom();
    setToMeasureUiVisibleByCurrentTo();
}

PhraseConverterSettingPanel::~PhraseConverterSettingPanel()
{
    delete m_ui;
}

QString PhraseConverterSettingPanel::startToString(Start start)
{
    switch (start) {
    case Start::BeginningOfSong: return QStringLiteral("Beginning of the Song");
    case Start::FirstNote: return QStringLiteral("1st Note");
    case Start::FirstEvent: return QStringLiteral("1st Event");
    case Start::SelectedMeasure: return QStringLiteral("Selected Measure");
    }
    return QString();
}

QString PhraseConverterSettingPanel::endToString(End end)
{
    switch (end) {
    case End::EndOfSong: return QStringLiteral("End of the Song");
    case End::LastEvent: return QStringLiteral("Last Event");
    case End::SelectedMeasure: return QStringLiteral("Selected Measure");
    }
    return QString();
}

// Works on a copy: indexes and measures that are out of range are replaced in the result only, and
// the settings keep what they hold.
PhraseConverterParameter PhraseConverterSettingPanel::parameterFromSettings(const etc::Settings &settings)
{
    PhraseConverterParameter p;
    p.channel = entryIndex(settings.m_channel, kChannels);
    p.start = Start(entryIndex(settings.m_from, kStarts));
    p.fromMeasure = measure(settings.m_fromMeasure);
    p.end = End(entryIndex(settings.m_to, kEnds));
    p.toMeasure = measure(settings.m_toMeasure);
    p.blockingEvents = settings.phraseConvertBlockingEvents();
    return p;
}

// Keeps the list in ascending order of event number and free of duplicates. In a list of 2, 5, 9
// the event 7 stops at the 9 and goes in at row 2, a 5 returns without a change, and a 12 runs
// through to the end.
void PhraseConverterSettingPanel::addEventToListWidget(QListWidget *list, PhraseConvertEvents::E event)
{
    int row = 0;
    for (; row < list->count(); ++row) {
        const int number = list->item(row)->data(EventRole).toInt();
        if (number == int(event))
            return;
        if (number > int(event))
            break;
    }
    auto *item = new QListWidgetItem(PhraseConvertEvents::toDisplayText(event));
    item->setData(EventRole, int(event));
    list->insertItem(row, item);
}

void PhraseConverterSettingPanel::setEventsToListWidget(QListWidget *list,
                                                        const QSet<PhraseConvertEvents::E> &events)
{
    list->clear();
    // A QSet has no fixed order; the sorted insertion makes the rows come out the same each time.
    for (PhraseConvertEvents::E event : events)
        addEventToListWidget(list, event);
}

// Walks a copy of the selection, since deleting an item also takes it out of its list widget. The
// number is read before the delete, and the signal comes once after the loop, so a move of several
// events is saved once.
void PhraseConverterSettingPanel::moveSelectedEvent(QListWidget *from, QListWidget *to)
{
    const QList<QListWidgetItem *> selected = from->selectedItems();
    for (QListWidgetItem *item : selected) {
        addEventToListWidget(to, PhraseConvertEvents::E(item->data(EventRole).toInt()));
        delete item;
    }
    Q_EMIT eventFilterSettingChanged();
}

void PhraseConverterSettingPanel::reload()
{
    // Setting an index fires the same signals as a choice by the user. Without the flag the first
    // of them would store a new index together with a measure not yet loaded.
    m_reloading = true;
    const etc::Settings *settings = etc::Settings::get();
    const PhraseConverterParameter shown = parameterFromSettings(*settings);
    m_ui->channel->setCurrentIndex(shown.channel);
    m_ui->from->setCurrentIndex(int(shown.start));
    m_ui->fromMeasure->setValue(shown.fromMeasure);
    m_ui->to->setCurrentIndex(int(shown.end));
    m_ui->toMeasure->setValue(shown.toMeasure);
    setEventsToListWidget(m_ui->blockingEvents, shown.blockingEvents);
    // The difference of the sets puts each event that is not blocked on this side, so none appears
    // in both lists.
    setEventsToListWidget(m_ui->passingEvents, PhraseConvertEvents::allEvents() - shown.blockingEvents);
    m_reloading = false;
}

void PhraseConverterSettingPanel::saveChannel()
{
    if (m_reloading)
        return;
    etc::Settings *settings = etc::Settings::get();
    settings->m_channel = quint32(m_ui->channel->currentIndex());
    settings->save();
}

void PhraseConverterSettingPanel::saveConvertFrom()
{
    // Noted before the correction, because afterwards the two measures are in order and the
    // comparison would be false. With from 9 and to 4, the to measure becomes 9 and both are
    // stored as 9.
    const bool fixed = m_ui->toMeasure->value() < m_ui->fromMeasure->value();
    fixFromToMeasureValueByFrom();
    if (m_reloading)
        return;
    etc::Settings *settings = etc::Settings::get();
    settings->m_from = quint32(m_ui->from->currentIndex());
    settings->m_fromMeasure = quint32(m_ui->fromMeasure->value());
    // The other measure moved with this one: stored at once, so that the
    // next conversion uses the range the panel shows.
    if (fixed)
        settings->m_toMeasure = quint32(m_ui->toMeasure->value());
    settings->save();
}

void PhraseConverterSettingPanel::saveConvertTo()
{
    // Mirror case, where the end wins: with from 9 and to 4, the from measure becomes 4 and both
    // are stored as 4.
    const bool fixed = m_ui->toMeasure->value() < m_ui->fromMeasure->value();
    fixFromToMeasureValueByTo();
    if (m_reloading)
        return;
    etc::Settings *settings = etc::Settings::get();
    settings->m_to = quint32(m_ui->to->currentIndex());
    settings->m_toMeasure = quint32(m_ui->toMeasure->value());
    if (fixed)
        settings->m_fromMeasure = quint32(m_ui->fromMeasure->value());
    settings->save();
}

// Rebuilds the whole set from the rows rather than tracking single moves, so an empty list stores
// an empty set.
void PhraseConverterSettingPanel::saveBlockingEvents()
{
    if (m_reloading)
        return;
    QSet<PhraseConvertEvents::E> blocked;
    for (int row = 0; row < m_ui->blockingEvents->count(); ++row)
        blocked.insert(PhraseConvertEvents::E(m_ui->blockingEvents->item(row)->data(EventRole).toInt()));
    etc::Settings *settings = etc::Settings::get();
    settings->m_blockingEvents = blocked;
    settings->save();
}

void PhraseConverterSettingPanel::moveToBlockingEvent()
{
    moveSelectedEvent(m_ui->passingEvents, m_ui->blockingEvents);
}

void PhraseConverterSettingPanel::moveToPassingEvent()
{
    moveSelectedEvent(m_ui->blockingEvents, m_ui->passingEvents);
}

// Hiding the field does not reset it: its measure is kept, still saved and still compared with the
// other one.
void PhraseConverterSettingPanel::setFromMeasureUiVisibleByCurrentFrom()
{
    m_ui->fromMeasure->setVisible(m_ui->from->currentIndex() == kSelectedMeasureStart);
}

void PhraseConverterSettingPanel::setToMeasureUiVisibleByCurrentTo()
{
    m_ui->toMeasure->setVisible(m_ui->to->currentIndex() == kSelectedMeasureEnd);
}

// Pulls the end up to the start. Equal measures are left alone, so start and end may be the same
// measure.
void PhraseConverterSettingPanel::fixFromToMeasureValueByFrom()
{
    if (m_ui->toMeasure->value() < m_ui->fromMeasure->value())
        m_ui->toMeasure->setValue(m_ui->fromMeasure->value());
}

void PhraseConverterSettingPanel::fixFromToMeasureValueByTo()
{
    if (m_ui->toMeasure->value() < m_ui->fromMeasure->value())
        m_ui->fromMeasure->setValue(m_ui->toMeasure->value());
}

} // namespace gui
} // namespace dman
} // namespace kov
