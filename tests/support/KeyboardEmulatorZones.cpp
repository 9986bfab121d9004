// The keyboard's zones: the stage setting's parts 0 to 3 and the working
// tones they play (KeyboardEmulator.h, "zones").

#include "tests/support/KeyboardEmulator.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/EmulatorSetLayout.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace kov {
namespace test {

namespace PS = dman::sysex::PS;
namespace PatchId = dman::sysex::PS::Id::Patch;
namespace ToneId = dman::sysex::PS::Id::Tone;

namespace {

constexpr int kZones = 4;

// The keyboard's tone numbers, run by run: the presets of each timbre, then
// the user areas of each.
struct ToneRun {
    int first;
    int count;
    int timbre; // Melody, Drum or LayerTone
    bool preset;
};
constexpr ToneRun kToneRuns[] = {
    {0, 300, PS::Melody, true},   {300, 20, PS::Drum, true},   {320, 50, PS::LayerTone, true},
    {370, 180, PS::Melody, false}, {550, 20, PS::Drum, false}, {570, 150, PS::LayerTone, false},
};

// A user drum's or layer tone's companion tone lies this far into the Tone
// user areas; a melody's is the Tone area of its own number.
constexpr int kDrumToneOffset = 180;
constexpr int kLayerToneOffset = 200;

// The key-on timbre type a drum's and a layer tone's tone carries, by which
// the keyboard tells what its zone plays.
constexpr quint32 kTimbreDrum = 2;
constexpr quint32 kTimbreLayerTone = 5;

struct ZoneSend {
    unsigned int part;
    unsigned int tone;
};
constexpr ZoneSend kZoneSends[] = {
    {PatchId::PATCH_PART_CHO_SEND, ToneId::TONE_TONE_SYS_FX_SEND_CHO_SEND},
    {PatchId::PATCH_PART_REV_SEND, ToneId::TONE_TONE_SYS_FX_SEND_REV_SEND},
    {PatchId::PATCH_PART_DEL_SEND, ToneId::TONE_TONE_SYS_FX_SEND_DEL_SEND},
};

const ToneRun *runOf(quint32 toneNumber)
{
    for (const ToneRun &run : kToneRuns) {
        if (toneNumber >= quint32(run.first) && toneNumber < quint32(run.first + run.count))
            return &run;
    }
    return nullptr;
}

// One working set a zone's tone fills: its category, the user area it comes
// from and the working copy it goes to.
struct ZoneSet {
    int category;
    int user;
    int work;
};

// The working sets of a tone on a zone, each the zone's own. The keyboard
// has a working drum for zone 0 and working layer tones for zones 0 and 1;
// a zone beyond them plays the tone alone.
QList<ZoneSet> zoneSetsOf(const ToneRun &run, int area, int zone)
{
    QList<ZoneSet> sets;
    int toneArea = area;
    if (run.timbre == PS::Drum) {
        sets.append({PS::Drum, area, zone});
        toneArea += kDrumToneOffset;
    } else if (run.timbre == PS::LayerTone) {
        sets.append({PS::LayerTone, area, zone});
        toneArea += kLayerToneOffset;
    }
    sets.append({PS::Tone, toneArea, zone});
    QList<ZoneSet> held;
    for (const ZoneSet &set : sets) {
        if (set.work < PS::PsUtility::categoryInfo(PS::Category(set.category)).work.count)
            held.append(set);
    }
    return held;
}

QStringList readNames(const QString &file)
{
    QStringList names;
    QFile list(QStringLiteral(":/586/") + file);
    if (!list.open(QIODevice::ReadOnly))
        return names;
    while (!list.atEnd())
        names.append(QString::fromLatin1(list.readLine()).trimmed());
    return names;
}

// The keyboard's preset names, as its model's name lists hold them.
QString presetName(int timbre, int area)
{
    static const QStringList melody = readNames(QStringLiteral("PresetMelodyNameList.txt"));
    static const QStringList drum = readNames(QStringLiteral("PresetDrumNameList.txt"));
    static const QStringList layer = readNames(QStringLiteral("PresetLayerNameList.txt"));
    const QStringList &names = timbre == PS::Drum ? drum : timbre == PS::LayerTone ? layer : melody;
    return names.value(area);
}

// Where the stage setting holds the set it carries for a zone, field beside
// field: a tone key "|TONE_TONE_x|e" of zone 2 lies at "2|PATCH_TONE_x|e",
// "b|TONE_TONE_x|e" at "2:b|PATCH_TONE_x|e", a layer tone's likewise, and the
// one drum set (zone 0's) under the drum's own blocks as "PATCH_DRUM_x".
using FieldPairs = QVector<QPair<EmulatorSetLayout::Field, EmulatorSetLayout::Field>>;

FieldPairs computeCarriedFields(int category, int zone)
{
    using ted::data::BitPlaceCsvHandler;
    QString from;
    QString to;
    bool zonePrefix = true;
    switch (category) {
    case PS::Tone:
        from = QStringLiteral("|TONE_TONE_");
        to = QStringLiteral("|PATCH_TONE_");
        break;
    case PS::LayerTone:
        from = QStringLiteral("|LAYERTONE_LAYERTONE_");
        to = QStringLiteral("|PATCH_LAYERTONE_");
        break;
    case PS::Drum:
        from = QStringLiteral("|DRUM_DRUM_");
        to = QStringLiteral("|PATCH_DRUM_");
        zonePrefix = false;
        break;
    default:
        return {};
    }
    QHash<QString, EmulatorSetLayout::Field> stage;
    for (const auto &row : BitPlaceCsvHandler::table(PS::PsUtility::bitPlaceCsvPath(PS::Patch)))
        stage.insert(row.key, EmulatorSetLayout::Field{row.firstBit, row.lastBit});
    FieldPairs pairs;
    for (const auto &row : BitPlaceCsvHandler::table(PS::PsUtility::bitPlaceCsvPath(PS::Category(category)))) {
        QString key = row.key;
        key.replace(from, to);
        if (zonePrefix)
            key.prepend(QString::number(zone) + (key.startsWith(QLatin1Char('|')) ? QString() : QStringLiteral(":")));
        const auto at = stage.constFind(key);
        if (at != stage.constEnd())
            pairs.append({EmulatorSetLayout::Field{row.firstBit, row.lastBit}, *at});
    }
    return pairs;
}

const FieldPairs &carriedFields(int category, int zone)
{
    static QMutex mutex;
    static std::map<std::pair<int, int>, FieldPairs> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find({category, zone});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(category, zone), computeCarriedFields(category, zone)).first;
    return it->second;
}

bool isZone(int zone)
{
    return zone >= 0 && zone < kZones;
}

} // namespace

void KeyboardEmulator::writeParameter(const ParameterKey &key, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_store[key] = value;
    followParameterWriteLocked(key);
}

void KeyboardEmulator::followParameterWriteLocked(const ParameterKey &key)
{
    if (key.memType != PS::Work || key.element != 0)
        return;
    const bool onePart = key.blocks[1] == 0 && key.blocks[2] == 0 && key.blocks[3] == 0;
    if (key.category == PS::Patch && key.number == 0 && onePart && isZone(key.blocks[0])) {
        const int zone = key.blocks[0];
        if (key.id == int(PatchId::PATCH_PART_TONE_NUM)) {
            loadZoneToneLocked(zone, m_store[key]);
            copyZoneSendsLocked(zone, false);
            return;
        }
        for (const ZoneSend &send : kZoneSends) {
            if (key.id == int(send.part))
                copyZoneSendsLocked(zone, true);
        }
    } else if (key.category == PS::Tone && isZone(key.number) && key.blocks == std::array<int, 4>{{0, 0, 0, 0}}) {
        for (const ZoneSend &send : kZoneSends) {
            if (key.id == int(send.tone))
                copyZoneSendsLocked(key.number, false);
        }
    }
}

void KeyboardEmulator::followSetStoreLocked(const SetKey &key)
{
    const auto &[category, memType, number] = key;
    if (memType != PS::Work)
        return;
    // A set sent whole joins the sends as its parameters' writes would. Our
    // choice: a stage setting sent whole loads no tone; the zones keep
    // playing their working tones until a tone number is written (the
    // program writes each zone's number after sending a stage setting).
    if (category == PS::Patch && number == 0) {
        for (int zone = 0; zone < kZones; ++zone)
            copyZoneSendsLocked(zone, true);
    } else if (category == PS::Tone && isZone(number)) {
        copyZoneSendsLocked(number, false);
    }
}

void KeyboardEmulator::loadZoneToneLocked(int zone, quint32 toneNumber)
{
    // A number that names no tone leaves the zone as it was.
    const ToneRun *run = runOf(toneNumber);
    if (!run)
        return;
    const int area = int(toneNumber) - run->first;
    for (const ZoneSet &set : zoneSetsOf(*run, area, zone)) {
        const EmulatorSetLayout *layout = EmulatorSetLayout::of(set.category);
        if (!layout)
            continue;
        // A user area as it now reads, its empty data when nothing was
        // stored in it; a preset with the parameters' defaults.
        QByteArray image = run->preset ? QByteArray() : userAreaAsPlayedLocked(set.category, set.user);
        if (image.isEmpty())
            image = layout->defaultImage();
        if (set.category == PS::Tone) {
            if (run->preset)
                image = layout->withName(image, presetName(run->timbre, area));
            const EmulatorSetLayout::Field *timbre = layout->field(int(ToneId::TONE_TONE_KEYON_TIMBRE_TYPE), {{0, 0, 0, 0}}, 0);
            if (timbre && run->timbre != PS::Melody)
                EmulatorSetLayout::write(image, *timbre, run->timbre == PS::Drum ? kTimbreDrum : kTimbreLayerTone);
        }
        const SetKey work{set.category, PS::Work, set.work};
        m_sets[work] = image;
        dropPlacedWritesLocked(work);
    }
}

void KeyboardEmulator::followStageSettingLocked()
{
    const SetKey stageKey{PS::Patch, PS::Work, 0};
    const QByteArray stage = setLocked(stageKey);
    const EmulatorSetLayout *stageLayout = EmulatorSetLayout::of(PS::Patch);
    if (stage.isEmpty() || !stageLayout)
        return;
    for (int zone = 0; zone < kZones; ++zone) {
        ParameterKey number;
        number.category = PS::Patch;
        number.memType = PS::Work;
        number.blocks = {{zone, 0, 0, 0}};
        number.id = int(PatchId::PATCH_PART_TONE_NUM);
        const quint32 toneNumber = valueLocked(number);
        loadZoneToneLocked(zone, toneNumber);
        ParameterKey carries = number;
        carries.id = int(PatchId::PATCH_ETC_ZONE_TONEDATA_SAVED);
        const ToneRun *run = runOf(toneNumber);
        if (run && valueLocked(carries) != 0) {
            // The stage setting carries the zone's sets: they take the place
            // of the stored ones, field by field.
            for (const ZoneSet &set : zoneSetsOf(*run, int(toneNumber) - run->first, zone)) {
                const SetKey work{set.category, PS::Work, set.work};
                QByteArray image = setLocked(work);
                for (const auto &pair : carriedFields(set.category, zone)) {
                    if (qsizetype(pair.second.lastBit / 8) < stage.size())
                        EmulatorSetLayout::write(image, pair.first, EmulatorSetLayout::read(stage, pair.second));
                }
                m_sets[work] = image;
                dropPlacedWritesLocked(work);
            }
        }
        // The stage setting's own part sends are what the zone plays with.
        copyZoneSendsLocked(zone, true);
    }
}

void KeyboardEmulator::copyZoneSendsLocked(int zone, bool partToTone)
{
    for (const ZoneSend &send : kZoneSends) {
        ParameterKey part;
        part.category = PS::Patch;
        part.memType = PS::Work;
        part.blocks = {{zone, 0, 0, 0}};
        part.id = int(send.part);
        ParameterKey tone;
        tone.category = PS::Tone;
        tone.memType = PS::Work;
        tone.number = zone;
        tone.id = int(send.tone);
        if (partToTone)
            m_store[tone] = valueLocked(part);
        else
            m_store[part] = valueLocked(tone);
    }
}

} // namespace test
} // namespace kov
