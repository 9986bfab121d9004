// The keyboard's zones: the stage setting's parts 0 to 3 and the working
// tones they play (KeyboardEmulator.h, "zones").

#include "tests/support/KeyboardEmulator.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/EmulatorSetLayout.h"
#include "toneeditor/gui/pages/stagesetting/SystemEffectPresets.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/LayerToneSplits.h"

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
namespace LayerId = dman::sysex::PS::Id::LayerTone;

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

// The sub-parameters a chorus and a reverb type set, in the order of their
// presets.
constexpr unsigned int kChorusPresetIds[] = {
    PatchId::PATCH_SYS_CHO_RATE,    PatchId::PATCH_SYS_CHO_DEPTH,      PatchId::PATCH_SYS_CHO_FEEDBACK,
    PatchId::PATCH_SYS_CHO_TONE,    PatchId::PATCH_SYS_CHO_DELAY,      PatchId::PATCH_CHORUS_TO_DELAY,
    PatchId::PATCH_CHORUS_TO_REVERB, PatchId::PATCH_CHORUS_RETURN,
};
constexpr unsigned int kReverbPresetIds[] = {
    PatchId::PATCH_SYS_REV_FEEDBACK, PatchId::PATCH_SYS_REV_ER_LEVEL, PatchId::PATCH_SYS_REV_DAMP,
    PatchId::PATCH_SYS_REV_TONE,     PatchId::PATCH_REVERB_RETURN,
};

// The keyboard's initial settings of one wave (split), a row of its
// Init-By-Wave table: filter cutoff, resonance and type, pitch key and cent,
// then the pitch envelope's 3 rates and 3 levels, the filter envelope's 7
// rates and 7 levels and the amp envelope's 7 rates and 7 levels.
constexpr int kInitByWaveValues = 39;
constexpr int kPitchSteps = 3;
constexpr int kSteps = 7;

QList<QList<qint32>> readInitByWaveTable()
{
    QList<QList<qint32>> rows;
    QFile file(QStringLiteral(":/586/InitByWave.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    while (true) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            break;
        QList<qint32> row;
        for (const QByteArray &field : line.split(',')) {
            if (!field.trimmed().isEmpty() && row.size() < kInitByWaveValues)
                row.append(field.trimmed().toInt());
        }
        rows.append(row);
    }
    return rows;
}

const QList<qint32> *initByWaveRow(quint32 split)
{
    static const QList<QList<qint32>> rows = readInitByWaveTable();
    if (split >= quint32(rows.size()) || rows.at(int(split)).size() < kInitByWaveValues)
        return nullptr;
    return &rows.at(int(split));
}

// A split envelope rate as the layer tone's step time.
quint32 splitRateToTime(qint32 rate)
{
    if (rate >= 929)
        return 0;
    if (rate >= 865)
        return 1;
    if (rate >= 736)
        return quint32(15 - (rate >> 6));
    if (rate >= 608)
        return quint32(27 - (rate >> 5));
    if (rate >= 480)
        return quint32(46 - (rate >> 4));
    if (rate >= 448)
        return quint32(76 - (rate >> 3));
    if (rate >= 96)
        return quint32(132 - (rate >> 2));
    if (rate >= 42)
        return quint32(140 - rate / 3);
    return 127;
}

// A split level (14 bits) as the layer tone's seven-bit level.
quint32 splitLevelToLevel(qint32 level)
{
    return quint32(level) >> 7;
}

// A split pitch level (centre 8192) as the layer tone's (centre 256).
quint32 splitPitchLevelToLevel(qint32 level)
{
    return quint32(qBound(0, ((level - 8192) >> 4) + 256, 511));
}

quint32 layerToneDefault(unsigned int id)
{
    return PS::PsUtility::categoryInfo(PS::LayerTone).attrib(id).defaultValue;
}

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

// The parts a stage setting holds, each on the MIDI channel of its number.
constexpr int kParts = 16;

QByteArray computeStartImage(int category)
{
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    if (!layout)
        return {};
    QByteArray image = layout->defaultImage();
    if (category != PS::LayerTone)
        return image;
    for (int osc = 0;; ++osc) {
        const std::array<int, 4> blocks{{osc, 0, 0, 0}};
        const EmulatorSetLayout::Field *wave = layout->field(int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER), blocks, 0);
        const EmulatorSetLayout::Field *split = layout->field(int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER), blocks, 0);
        if (!wave || !split)
            break;
        unsigned int played = 0;
        if (ted::data::LayerToneSplits::splitOfWave(EmulatorSetLayout::read(image, *wave), &played))
            EmulatorSetLayout::write(image, *split, played);
    }
    return image;
}

} // namespace

const QByteArray &KeyboardEmulator::startImage(int category)
{
    static QMutex mutex;
    static std::map<int, QByteArray> images;
    QMutexLocker lock(&mutex);
    auto it = images.find(category);
    if (it == images.end())
        it = images.emplace(category, computeStartImage(category)).first;
    return it->second;
}

void KeyboardEmulator::writeParameter(const ParameterKey &key, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    followWaveChoiceLocked(key, value);
    m_store[key] = value;
    followParameterWriteLocked(key);
}

void KeyboardEmulator::setSplitOfWave(unsigned int listNumber, unsigned int split)
{
    QMutexLocker lock(&m_mutex);
    m_waveSplits.insert(listNumber, split);
}

void KeyboardEmulator::followWaveChoiceLocked(const ParameterKey &key, quint32 value)
{
    // A wave sent for an oscillator, in any memory, plays the split the wave
    // list names for it, whatever the oscillator played before: the wave it
    // holds already, sent again, takes that wave's split again. A split
    // number the oscillator is to keep goes after its wave.
    if (key.element != 0 || key.category != PS::LayerTone
        || key.id != int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER) || key.blocks[1] != 0)
        return;
    unsigned int split = 0;
    const auto set = m_waveSplits.constFind(value);
    if (set != m_waveSplits.constEnd())
        split = set.value();
    else if (!ted::data::LayerToneSplits::splitOfWave(value, &split))
        return;
    ParameterKey splitKey = key;
    splitKey.id = int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER);
    m_store[splitKey] = split;
}

void KeyboardEmulator::followParameterWriteLocked(const ParameterKey &key)
{
    if (key.element != 0)
        return;
    if (key.category == PS::LayerTone && key.id == int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER)
        && key.blocks[1] == 0) {
        // A wave chosen for an oscillator, in any memory, while the system's
        // Init By Wave is on takes the initial settings of the split it
        // plays (derived as it was written) from the keyboard's table: the
        // program sends the wave choice alone.
        initOscillatorByWaveLocked(key.memType, key.number, key.blocks[0]);
        return;
    }
    const bool onePart = key.blocks[1] == 0 && key.blocks[2] == 0 && key.blocks[3] == 0;
    if (key.category == PS::Patch && onePart && isZone(key.blocks[0])) {
        // A zone's bend range is joined in every stage setting, whichever
        // memory and area it is written in: the program stores the derived
        // value in its own set and sends the value written alone.
        if (key.id == int(PatchId::PATCH_PART_BEND_RANGE)) {
            // The part's bend range sets both bend limits of its zone.
            joinZoneBendRangeLocked(key, true);
            return;
        }
        if (key.id == int(PatchId::PATCH_ETC_ZONE_BENDRANGE_HI) || key.id == int(PatchId::PATCH_ETC_ZONE_BENDRANGE_LOW)) {
            // A zone's bend limits set its part's bend range to the larger
            // of the two.
            joinZoneBendRangeLocked(key, false);
            return;
        }
    }
    const bool topLevel = onePart && key.blocks[0] == 0;
    if (key.category == PS::Patch && topLevel
        && (key.id == int(PatchId::PATCH_SYS_CHO_TYPE) || key.id == int(PatchId::PATCH_SYS_REV_TYPE))) {
        // A new chorus or reverb type loads its preset into the type's
        // sub-parameters, in every stage setting as in the working one: the
        // program sends the type alone.
        loadEffectPresetLocked(key);
        return;
    }
    if (key.memType != PS::Work)
        return;
    if (key.category == PS::Patch && key.number == 0 && onePart && key.id == int(PatchId::PATCH_PART_TONE_NUM)
        && key.blocks[0] < kParts) {
        const int part = key.blocks[0];
        if (isZone(part)) {
            loadZoneToneLocked(part, m_store[key]);
            copyZoneSendsLocked(part, false);
        }
        startPartReturnLocked(part, m_store[key]);
        return;
    }
    if (key.category == PS::Patch && key.number == 0 && onePart && isZone(key.blocks[0])) {
        const int zone = key.blocks[0];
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
        // stored in it; a preset as the keyboard makes a set of nothing.
        QByteArray image = run->preset ? QByteArray() : userAreaAsPlayedLocked(set.category, set.user);
        if (image.isEmpty())
            image = startImage(set.category);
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

void KeyboardEmulator::startPartReturnLocked(int part, quint32 toneNumber)
{
    // Our choice: a tone loaded by its number starts the part's return
    // level again at its default. A number that names no tone loads none.
    if (!runOf(toneNumber))
        return;
    ParameterKey level;
    level.category = PS::Patch;
    level.memType = PS::Work;
    level.blocks = {{part, 0, 0, 0}};
    level.id = int(PatchId::PATCH_PART_RESONANCE_RETURN_LEVEL);
    m_store[level] = PS::PsUtility::categoryInfo(PS::Patch).attrib(PatchId::PATCH_PART_RESONANCE_RETURN_LEVEL).defaultValue;
}

void KeyboardEmulator::resetAllControllersLocked(int part)
{
    ParameterKey portamento;
    portamento.category = PS::Tone;
    portamento.memType = PS::Work;
    portamento.number = part;
    portamento.id = int(ToneId::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF);
    m_store[portamento] = 0;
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

void KeyboardEmulator::loadEffectPresetLocked(const ParameterKey &typeKey)
{
    const bool chorus = typeKey.id == int(PatchId::PATCH_SYS_CHO_TYPE);
    const quint32 type = valueLocked(typeKey);
    ParameterKey key = typeKey;
    const unsigned int *preset = chorus ? ted::gui::chorusPreset(type) : ted::gui::reverbPreset(type);
    const unsigned int *ids = chorus ? std::begin(kChorusPresetIds) : std::begin(kReverbPresetIds);
    const size_t count = chorus ? std::size(kChorusPresetIds) : std::size(kReverbPresetIds);
    for (size_t i = 0; i < count; ++i) {
        key.id = int(ids[i]);
        m_store[key] = preset[i];
    }
}

void KeyboardEmulator::initOscillatorByWaveLocked(int memType, int layerTone, int osc)
{
    ParameterKey spec;
    spec.category = PS::Spec;
    spec.memType = PS::Work;
    spec.id = int(PS::Id::Spec::SPEC_INIT_BY_WAVE);
    if (valueLocked(spec) == 0)
        return;
    ParameterKey key;
    key.category = PS::LayerTone;
    key.memType = memType;
    key.number = layerTone;
    key.blocks = {{osc, 0, 0, 0}};
    key.id = int(LayerId::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER);
    // A split past the table has no initial settings: the oscillator keeps
    // its own.
    const QList<qint32> *row = initByWaveRow(valueLocked(key));
    if (!row)
        return;
    const auto put = [&](unsigned int id, int step, quint32 value) {
        ParameterKey at = key;
        at.blocks = {{osc, step, 0, 0}};
        at.id = int(id);
        m_store[at] = value;
    };
    const auto get = [&](unsigned int id, int step) {
        ParameterKey at = key;
        at.blocks = {{osc, step, 0, 0}};
        at.id = int(id);
        return valueLocked(at);
    };
    put(LayerId::LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF, 0, quint32(row->at(0)));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE, 0, splitLevelToLevel(row->at(1)));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, 0, quint32(row->at(2)));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY, 0, quint32(row->at(3)));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT, 0, quint32(row->at(4)));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_PAN, 0, layerToneDefault(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_PAN));
    put(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_VOLUME, 0, layerToneDefault(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_VOLUME));
    // The wave's three pitch steps are the layer tone's steps 0, 1 and 3;
    // step 2 holds step 1 where the wave's pitch stays, else is neutral.
    constexpr unsigned int pitchTime = LayerId::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME;
    constexpr unsigned int pitchLevel = LayerId::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL;
    constexpr int pitchSteps[kPitchSteps] = {0, 1, 3};
    const int rates = 5;
    const int levels = rates + kPitchSteps;
    for (int k = 0; k < kPitchSteps; ++k) {
        put(pitchTime, pitchSteps[k], splitRateToTime(row->at(rates + k)));
        put(pitchLevel, pitchSteps[k], splitPitchLevelToLevel(row->at(levels + k)));
    }
    if (row->at(levels + 1) == row->at(levels + 2)) {
        put(pitchLevel, 2, get(pitchLevel, 1));
        put(pitchTime, 2, get(pitchTime, 1));
    } else {
        put(pitchLevel, 2, layerToneDefault(pitchLevel));
        put(pitchTime, 2, layerToneDefault(pitchTime));
    }
    const int filterRates = levels + kPitchSteps;
    const int filterLevels = filterRates + kSteps;
    const int ampRates = filterLevels + kSteps;
    const int ampLevels = ampRates + kSteps;
    for (int i = 0; i < kSteps; ++i) {
        put(LayerId::LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, i, splitRateToTime(row->at(filterRates + i)));
        put(LayerId::LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, i, splitLevelToLevel(row->at(filterLevels + i)));
        put(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, i, splitRateToTime(row->at(ampRates + i)));
        put(LayerId::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, i, splitLevelToLevel(row->at(ampLevels + i)));
    }
}

void KeyboardEmulator::joinZoneBendRangeLocked(const ParameterKey &written, bool partToLimits)
{
    ParameterKey part;
    part.category = PS::Patch;
    part.memType = written.memType;
    part.number = written.number;
    part.blocks = {{written.blocks[0], 0, 0, 0}};
    part.id = int(PatchId::PATCH_PART_BEND_RANGE);
    ParameterKey high = part;
    high.id = int(PatchId::PATCH_ETC_ZONE_BENDRANGE_HI);
    ParameterKey low = part;
    low.id = int(PatchId::PATCH_ETC_ZONE_BENDRANGE_LOW);
    if (partToLimits) {
        // Our choice: a range equal to the one the limits already give
        // leaves them as they are, so that the range sent again after its
        // limits (an undo or redo of a limit) keeps two unequal limits.
        const quint32 range = valueLocked(part);
        if (range == qMax(valueLocked(high), valueLocked(low)))
            return;
        m_store[high] = range;
        m_store[low] = range;
    } else {
        m_store[part] = qMax(valueLocked(high), valueLocked(low));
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
