/*
 * Converts parameter values to display texts and back through the delegate stored for each key.
 * initialize() fills in the fixed lists, while the other assign methods build lists from text
 * files whose paths come from the current Settings store. Lookups by key fetch the delegate, and
 * the two conversions hand it to static overloads that do the matching. File lists are snapshots:
 * a changed file or path shows only after the key is assigned again.
 */
#include "toneeditor/data/PsItemStringTable.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/Settings.h"

#include <QFile>
#include <QTextStream>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

// Starts with no delegates, so until initialize() or an assign method runs, lookups give their "no
// delegate" answers.
PsItemStringTable PsItemStringTable::s_instance;

namespace {

// The only row of a list whose file could not be opened, so that the failure shows where the names
// would stand.
const QString kErrorName = QStringLiteral("/ERROR");

QString settingText(const QString &key)
{
    // No store gives the same answer as an unset path, which leaves callers a single case to
    // handle.
    if (!Settings::s_current)
        return QString();
    return Settings::s_current->text(key);
}

// Reads the file anew on each call. An unset path or a file that cannot be opened gives a one-row
// error list, so callers need no error handling of their own.
PsDataList getPsList(Category category, Settings::PsDataType::E kind)
{
    const QString path = settingText(Settings::generatePsDataKey(category, kind));
    PsDataList list;
    try {
        // An unset path leaves by the same way as a file that cannot be opened.
        if (path.isEmpty())
            throw QFile::ReadError;
        list.load(path);
    } catch (QFile::FileError) {
        PsDataList failed;
        failed.m_names = QStringList{kErrorName};
        return failed;
    }
    return list;
}

// Both ends are included: 0 to 3 gives the four strings "0" to "3". Used without a value list, the
// texts match the stored values only when the range starts at 0.
QStringList decimalTexts(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list.append(QString::number(i));
    return list;
}

} // namespace

void PsItemStringTable::initialize()
{
    // Each key gets a delegate of its own even where several share the strings, so assigning one
    // key again leaves the others alone. An empty value list makes a string's position its value.
    auto reg = [this](const QList<Key> &keys, const QStringList &strings, const QList<unsigned int> &values) {
        for (const Key &key : keys)
            assign(key, strings, values);
    };
    // These values start at 1, so positions would be one too low: "PCM" is at position 2 but
    // stands for 3.
    reg({{WaveParam, Id::WaveParam::WAVEPARAM_WAVE_FORMAT}}, {QStringLiteral("EDPCM"), QStringLiteral("Lossless"), QStringLiteral("PCM"), QStringLiteral("Store")},
        {1, 2, 3, 4});
    reg({{Split, Id::Split::SPLIT_KFF_FILTER_TYPE}, {Inst, Id::Inst::INST_KFF_FILTER_TYPE}},
        {QStringLiteral("KFF 05 Type"), QStringLiteral("KFF 10 Type"), QStringLiteral("KFF Peak1 (4Q)"), QStringLiteral("KFF Peak2 (4Q)")}, {});
    reg({{Drum, Id::Drum::DRUM_DRUM_INSTRUMENTS_LINE_SELECT}}, {QStringLiteral("Thru"), QStringLiteral("DSP"), QStringLiteral("Common")}, {});
    reg({{Split, Id::Split::SPLIT_WAVE_SPLITS_WAVE_START_TYPE}, {Inst, Id::Inst::INST_WAVE_START_TYPE}}, decimalTexts(0, 3), {});
    reg({{Split, Id::Split::SPLIT_WAVE_SPLITS_WAVE_LOOP_TYPE}, {Inst, Id::Inst::INST_WAVE_LOOP_TYPE}}, decimalTexts(0, 1), {});
    reg({{Split, Id::Split::SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER}, {Split, Id::Split::SPLIT_WAVE_SPLITS_TVF_ENV_NUMBER},
         {Split, Id::Split::SPLIT_WAVE_SPLITS_KFF_ENV_NUMBER}},
        decimalTexts(0, 3), {});
    // Setup ids 5 and 8 have no name in the dictionary: they stay numbers.
    reg({{Setup, 5}, {Setup, 8}}, {QStringLiteral("1"), QStringLiteral("2")}, {});
    reg({{Tone, Id::Tone::TONE_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE}}, {QStringLiteral("Normal"), QStringLiteral("Bright")}, {});
    reg({{Tone, Id::Tone::TONE_TONE_DSPPAN}}, {QStringLiteral("Pre DSP"), QStringLiteral("Post DSP")}, {});
    reg({{Tone, Id::Tone::TONE_TONE_STRETCH_TUNING}},
        {QStringLiteral("OFF"), QStringLiteral("Piano1"), QStringLiteral("Piano2"), QStringLiteral("Piano3"),
         QStringLiteral("Piano4"), QStringLiteral("Piano5"), QStringLiteral("E.Piano1"), QStringLiteral("E.Piano2")}, {});
    // The display order is not the value order: "LPF1" stands for 3 and "LPF3" for 0. Strings and
    // values must be moved together, or stored settings would show as another filter.
    reg({{Split, Id::Split::SPLIT_TVF_FILTER_TYPE}, {Inst, Id::Inst::INST_TVF_FILTER_TYPE},
         {LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE}},
        {QStringLiteral("LPF1"), QStringLiteral("LPF2"), QStringLiteral("LPF3"), QStringLiteral("BPF"), QStringLiteral("HPF")},
        {3, 4, 0, 2, 1});
    // Positions are the values here, and this list begins with "Key Off" while the next begins
    // with "Key On": 0 means opposite things in the two, so they cannot share strings.
    reg({{Tone, Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR}}, {QStringLiteral("Key Off"), QStringLiteral("Key On"), QStringLiteral("Both")}, {});
    reg({{LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF}}, {QStringLiteral("Key On"), QStringLiteral("Key Off")}, {});
}

// Puts a new delegate in place rather than changing the old one. A caller still holding the old
// one from delegate() keeps its former lists.
void PsItemStringTable::assign(const Key &key, const QStringList &strings, const QList<unsigned int> &values)
{
    auto *d = new NormalDelegate;
    d->assign(strings, values);
    assignDelegate(key, d);
}

void PsItemStringTable::assign(const Key &key, const QStringList &strings)
{
    assign(key, strings, QList<unsigned int>());
}

void PsItemStringTable::assignDelegate(const Key &key, Delegate *delegate)
{
    // A stored null would make existDelegate() say yes for a key whose lookups find nothing.
    if (!delegate)
        return;
    // The key becomes an owner here, so each call needs a delegate that no other shared pointer
    // owns; one raw pointer given for two keys would be deleted twice.
    m_delegates.insert(key, QSharedPointer<Delegate>(delegate));
}

QStringList PsItemStringTable::getList(const Key &key) const
{
    const auto d = delegate(key);
    return d ? d->getStringList() : QStringList();
}

QList<unsigned int> PsItemStringTable::getPsValueList(const Key &key) const
{
    const auto d = delegate(key);
    return d ? d->getPsValueList() : QList<unsigned int>();
}

QList<QPair<unsigned int, unsigned int>> PsItemStringTable::getRangedPsValueList(const Key &key) const
{
    const auto d = delegate(key);
    return d ? d->getRangedPsValueList() : QList<QPair<unsigned int, unsigned int>>();
}

// Also false for a key that has strings but takes their positions as values; existDelegate() tells
// whether there is a list at all.
bool PsItemStringTable::existPsValueList(const Key &key) const
{
    const auto d = delegate(key);
    return d && !d->getPsValueList().isEmpty();
}

// Must come before the question it concerns, as the delegate is shared by all users of the key. It
// is const because only the delegate may change, not the table.
void PsItemStringTable::setDelegateMode(const Key &key, const PsDataContainer *container,
                                        QVector<unsigned short> blockPath, int element) const
{
    if (const auto d = delegate(key))
        d->setMode(container, blockPath, element);
}

QString PsItemStringTable::psValueToString(const Key &key, unsigned int value, bool *ok) const
{
    const auto d = delegate(key);
    if (!d) {
        if (ok)
            *ok = false;
        return QString();
    }
    return psValueToString(*d, value, ok);
}

// Finds a position first, then the string there. With no value list the value itself is the
// position; with one, the ranges decide if there are any, else an exact match.
QString PsItemStringTable::psValueToString(Delegate &d, unsigned int value, bool *ok)
{
    if (ok)
        *ok = true;
    const QStringList strings = d.getStringList();
    const QList<unsigned int> values = d.getPsValueList();
    qint64 position = -1;
    if (!values.isEmpty()) {
        const QList<QPair<unsigned int, unsigned int>> ranges = d.getRangedPsValueList();
        if (!ranges.isEmpty()) {
            for (int i = 0; i < ranges.size(); ++i) {
                // Both bounds belong to the range and the first match wins: with ranges 0-9 and
                // 10-19, value 12 gives position 1.
                if (ranges.at(i).first <= value && value <= ranges.at(i).second) {
                    position = i;
                    break;
                }
            }
        } else {
            // The first equal entry counts, and an unlisted value gives -1. For the filter types,
            // value 2 is found at position 3, "BPF".
            position = values.indexOf(value);
        }
    } else {
        // A value of 2^31 or more reads as a negative position: no string.
        position = qint32(value);
    }
    // Catches unlisted values as well as positions past the last string.
    if (position < 0 || position >= strings.size()) {
        if (ok)
            *ok = false;
        return QString();
    }
    return strings.at(int(position));
}

unsigned int PsItemStringTable::psValue(const Key &key, const QString &text, bool *ok) const
{
    const auto d = delegate(key);
    if (!d) {
        if (ok)
            *ok = false;
        return 0;
    }
    return psValue(*d, text, ok);
}

// The way back from a text: its position in the strings, then the value at that position, so "BPF"
// gives position 3 and value 2. Ranges play no part; a string yields its one listed value.
unsigned int PsItemStringTable::psValue(Delegate &d, const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    const QStringList strings = d.getStringList();
    if (strings.isEmpty())
        return text.toUInt(); // 0 for no number, and still ok
    // The match is exact, including case, and the first of equal strings wins.
    const int position = strings.indexOf(text);
    if (position < 0) {
        if (ok)
            *ok = false;
        return 0;
    }
    const QList<unsigned int> values = d.getPsValueList();
    if (values.isEmpty())
        return unsigned(position);
    // A value list shorter than the strings breaks the table's invariant;
    // answer "no value" rather than read past it.
    if (position >= values.size()) {
        if (ok)
            *ok = false;
        return 0;
    }
    return values.at(position);
}

bool PsItemStringTable::existDelegate(const Key &key) const
{
    return m_delegates.contains(key);
}

bool PsItemStringTable::hasDelegateSpecialDefaultValue(const Key &key) const
{
    const auto d = delegate(key);
    return d && d->hasSpecialDefaultValue();
}

// 0 can be a real default or mean that there is none; hasDelegateSpecialDefaultValue() tells the
// two apart.
unsigned int PsItemStringTable::delegateSpecialDefaultValue(const Key &key) const
{
    const auto d = delegate(key);
    return d ? d->specialDefaultValue() : 0;
}

// Each line becomes a row, blank and "#" lines included, unlike in PsDataList, so the line number
// counted from 0 is the row's position.
QStringList PsItemStringTable::loadStringListFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList{kErrorName};
    QStringList lines;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line))
        lines.append(line);
    return lines;
}

namespace {
// The resource stands in only for an unset path. A path that is set but cannot be opened still
// leads to the error row.
QString listPath(const QString &settingKey, const QString &resource)
{
    const QString set = settingText(settingKey);
    return set.isEmpty() ? resource : set;
}
} // namespace

// The values equal the positions, but writing them out makes existPsValueList() true for this key.
void PsItemStringTable::assignLfoWaveList(const Key &key)
{
    const QStringList strings = loadStringListFromFile(
        listPath(QStringLiteral("LfoWaveListPath"), QStringLiteral(":/list/lfowave.lst")));
    QList<unsigned int> values;
    for (int i = 0; i < strings.size(); ++i)
        values.append(unsigned(i));
    assign(key, strings, values);
}

void PsItemStringTable::assignTableList(const Key &key)
{
    assign(key, loadStringListFromFile(listPath(QStringLiteral("TableListPath"), QStringLiteral(":/list/table.lst"))));
}

void PsItemStringTable::assignFilterTableList(const Key &key)
{
    assign(key, loadStringListFromFile(
                    listPath(QStringLiteral("FilterTableListPath"), QStringLiteral(":/list/filter_table.lst"))));
}

void PsItemStringTable::assignStretchTuneList(const Key &key)
{
    assign(key, loadStringListFromFile(
                    listPath(QStringLiteral("StretchTuneListPath"), QStringLiteral(":/list/StretchTune.lst"))));
}

PsDataList PsItemStringTable::getPresetPsList(Category category)
{
    return getPsList(category, Settings::PsDataType::PresetList);
}

PsDataList PsItemStringTable::getPreset2PsList(Category category)
{
    return getPsList(category, Settings::PsDataType::Preset2List);
}

PsDataList PsItemStringTable::getWorkPsList(Category category)
{
    return getPsList(category, Settings::PsDataType::WorkList);
}

// Only the names are taken, so comment and group lines of the file do not shift the positions that
// serve as values.
void PsItemStringTable::assignPsList(const Key &key, Category category)
{
    assign(key, getPresetPsList(category).m_names);
}

// Joins the lists of several categories, with values starting again at 0 for each: lists of two
// and one names give 0, 1, 0. A value alone therefore does not tell the category, and
// psValueToString() answers with the first match.
void PsItemStringTable::assignMultiPsList(const Key &key, const QList<Category> &categories)
{
    QStringList strings;
    QList<unsigned int> values;
    for (Category category : categories) {
        // The ending keeps equal names of different categories apart, since psValue() stops at the
        // first equal string.
        const QString suffix = QLatin1Char('.') + PsUtility::categoryInfo(category).name.toLower();
        const QStringList names = getPresetPsList(category).m_names;
        for (int i = 0; i < names.size(); ++i) {
            strings.append(names.at(i) + suffix);
            values.append(unsigned(i));
        }
    }
    assign(key, strings, values);
}

} // namespace data
} // namespace ted
} // namespace kov
