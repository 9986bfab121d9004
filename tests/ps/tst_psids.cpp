// The named parameter ids against the dictionary: a name's constant is the
// id the dictionary gives that name, and every named row has its constant.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"

#include <QTest>

#include <algorithm>
#include <iterator>
#include <optional>

using namespace kov::dman::sysex::PS;

namespace {

// Pairs a row's name as text with the value of the constant of that name. Both are made from one
// macro argument, so text and constant cannot drift apart.
struct NamedId {
    const char *name;
    unsigned int id;
};

// Each category's constants, walked by the same rows as the dictionary.
#define KOV_PS_TABLE(category)                                                                    \
    namespace category##Ids {                                                                     \
    namespace ids = Id::category;                                                                 \
    const NamedId kIds[] = {
// The row's own id argument is left out on purpose: the table holds the value of the constant,
// which the tests then hold against the dictionary. A row whose name has no constant in its
// category fails to compile here.
#define KOV_PS_ROW(id, name, ...) {#name, ids::name},
// A gap adds no entry, so a position in kIds is not an id.
#define KOV_PS_GAP(id)
// Closes the array and then the namespace that KOV_PS_TABLE opened, so each table needs its end
// row.
#define KOV_PS_END(category)                                                                      \
    }                                                                                             \
    ;                                                                                             \
    }
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END

// Brings tables of different lengths under one type so that a loop can walk them. The pointer has
// lost the array's length, which is why count travels with it.
struct CategoryIds {
    Category category;
    const NamedId *ids;
    int count;
};

// Second pass over the same rows, in which only the table line yields anything: one entry for each
// category. The length is taken here because std::size needs the array itself, not the pointer
// kept in the entry.
const CategoryIds kCategories[] = {
#define KOV_PS_TABLE(category) {category, category##Ids::kIds, int(std::size(category##Ids::kIds))},
#define KOV_PS_ROW(id, name, ...)
#define KOV_PS_GAP(id)
#define KOV_PS_END(category)
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END
};

} // namespace

// Tests the constants from two sides: chosen rows against ids written out by hand, then the
// complete tables against the dictionary in both directions.
class TestPsIds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedIdIsTheDictionaryRow_data();
    void namedIdIsTheDictionaryRow();
    void everyNamedRowHasItsConstant();
};

// Qt Test runs this first and then calls the slot of the same name without the suffix once for
// each row.
void TestPsIds::namedIdIsTheDictionaryRow_data()
{
    // Values are streamed into the columns by position, and Qt Test wants each value's type to
    // match its column, hence the casts in ROW.
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("constant");
    QTest::addColumn<uint>("id"); // the id the dictionary's tables give the name

    // First, middle and last named row of each category, and the rows the
    // program reaches by name most.
#define ROW(category, name, id)                                                                   \
    QTest::newRow(#name) << int(category) << QStringLiteral(#name) << Id::category::name << uint(id)
    // One name gives the row's tag, the text and the constant. ROW(System, SYSTEM_MODEL_NAME, 0)
    // streams int(System), "SYSTEM_MODEL_NAME", Id::System::SYSTEM_MODEL_NAME and 0u.
    ROW(System, SYSTEM_MODEL_NAME, 0);
    ROW(System, SYSTEM_RESO_DAMPER_ENVELOPE_ATTACK_RATE, 142);
    ROW(System, SYSTEM_UIM_PATCH_EDIT_FLAG, 205);
    ROW(System, SYSTEM_BULK_SESSION_ENABLE, 183);
    ROW(Setup, SETUP_MIXER_MASTER_ATTENUATE, 16);
    ROW(Setup, SETUP_MIXER_INSERTION_ATTENUATE, 24);
    ROW(Setup, SETUP_MIDI_MIDI_DEVICE_ID, 31);
    // Ids are unique only within a category: 0 is used again here after System's first row, so
    // each lookup needs the category as well.
    ROW(Patch, PATCH_MASTER_FINE_TUNE, 0);
    ROW(Patch, PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE, 365);
    ROW(Patch, PATCH_ETC_ADDITIONAL_RESERVED_2, 604);
    ROW(Patch, PATCH_PART_TONE_NUM, 225);
    ROW(Patch, PATCH_TONE_NAME, 334);
    ROW(Patch, PATCH_ETC_NAME, 242);
    ROW(Tone, TONE_TONE_NAME, 0);
    ROW(Tone, TONE_TONE_SYS_FX_SEND_DEL_SEND, 51);
    ROW(Tone, TONE_TONE_ADDITIONAL_RESERVED_4, 102);
    ROW(Tone, TONE_TONE_DSPPAN, 76);
    ROW(Piano, PIANO_PIANO_LAYER_ENABLE, 0);
    ROW(Piano, PIANO_LFO_VIB_AUTO_DEPTH, 15);
    ROW(Piano, PIANO_LFO_LFO_AMP_AFTER_DEPTH, 29);
    ROW(Melody, MELODY_VOLUME, 0);
    ROW(Melody, MELODY_LFO_VIB_MOD_DEPTH, 14);
    ROW(Melody, MELODY_LFO_LFO_AMP_AFTER_DEPTH, 27);
    ROW(Drum, DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP, 0);
    ROW(Drum, DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME, 24);
    ROW(Drum, DRUM_DRUM_LFO_LFO_AMP_AFTER_DEPTH, 48);
    ROW(LMPiano, LMPIANO_TUNE_TBL1, 0);
    ROW(LMPiano, LMPIANO_LFO_VIB_AUTO_DELAY, 17);
    ROW(LMPiano, LMPIANO_LFO_LFO_AMP_AFTER_DEPTH, 33);
    ROW(LMMelody, LMMELODY_VOLUME, 0);
    ROW(LMMelody, LMMELODY_LFO_VIB_AUTO_DELAY, 16);
    ROW(LMMelody, LMMELODY_LFO_LFO_AMP_AFTER_DEPTH, 32);
    ROW(LayerTone, LAYERTONE_LAYERTONE_OSC_ONOFF, 0);
    ROW(LayerTone, LAYERTONE_LAYERTONE_OSC_AMP_PAN, 33);
    ROW(LayerTone, LAYERTONE_LAYERTONE_ADDITIONAL_RESERVED_0, 65);
    ROW(Split, SPLIT_PITCH_KEYCENT_PITCH_KEY, 0);
    ROW(Split, SPLIT_VOLUME, 24);
    ROW(Split, SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, 48);
    ROW(Inst, INST_PITCH_KEYCENT_PITCH_KEY_CENT, 0);
    ROW(Inst, INST_TVF_TOUCHDEPTH, 15);
    ROW(Inst, INST_TVA_ENV_STEP_RATE_LEVEL_RATE, 30);
    ROW(WaveParam, WAVEPARAM_SAMPLING_RATE, 0);
    ROW(WaveParam, WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP, 10);
    ROW(WaveParam, WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER, 20);
    ROW(WaveData, WAVEDATA_INFO_ADDRESS, 0);
    ROW(WaveData, WAVEDATA_INFO_SIZE, 1);
    ROW(Dsp, DSP_DSP_NAME, 0);
    ROW(Dsp, DSP_DSP_PARAMETER7, 2);
    ROW(Dsp, DSP_DSP_PARAMETER16, 3);
    ROW(Keyscanner, KEYSCANNER_CONTROL_RESOLUTION, 0);
    ROW(Keyscanner, KEYSCANNER_SENSE_WHITE_CURVE, 14);
    ROW(Keyscanner, KEYSCANNER_DELAY_DCRS, 27);
    ROW(ScaleTune, SCALETUNE_NOTE, 0);
    ROW(ScaleTune, SCALETUNE_A_KEY_MODE, 1);
    ROW(StretchTune, STRETCHTUNE_LAYER_SPLIT_KEYTUNE, 0);
    ROW(ExtTbl, EXTTBL_DATA_VALUE, 0);
    ROW(Table, TABLE_DAMPER, 0);
    ROW(ToneStretchTune, TONESTRETCHTUNE_KEYTUNE, 0);
    ROW(SMF, SMF_NAME, 0);
    ROW(SMF, SMF_ADDRESS, 1);
    ROW(SMF, SMF_SIZE, 2);
    ROW(ArpeggioDir, ARPEGGIODIR_NAME, 0);
    ROW(ArpeggioDir, ARPEGGIODIR_ADDRESS, 1);
    ROW(ArpeggioDir, ARPEGGIODIR_SIZE, 2);
    ROW(PhraseDir, PHRASEDIR_NAME, 0);
    ROW(PhraseDir, PHRASEDIR_ADDRESS, 1);
    ROW(PhraseDir, PHRASEDIR_SIZE, 2);
    ROW(SongDir, SONGDIR_NAME, 0);
    ROW(SongDir, SONGDIR_ADDRESS, 1);
    ROW(SongDir, SONGDIR_SIZE, 2);
    ROW(LcdController, LCDCONTROLLER_DMX_SCREEN, 0);
    ROW(LcdController, LCDCONTROLLER_DMX_UPDATE, 1);
    ROW(Spec, SPEC_PATCH_NUMBER, 0);
    ROW(Spec, SPEC_SEQ_USER, 38);
    ROW(Spec, SPEC_ADDITIONAL_RESERVED_4, 81);
    ROW(Spec, SPEC_SETTING_TUNE, 3);
    ROW(Spec, SPEC_ADDITIONAL_MIDI_RX_FLAG, 72);
    ROW(Resonator, RESONATOR_ENABLE, 0);
    ROW(Resonator, RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE, 10);
    ROW(Resonator, RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE, 20);
#undef ROW
}

// Checks one row in three steps: constant against the written id, name to id, and id back to name.
// The first mismatch ends the row.
void TestPsIds::namedIdIsTheDictionaryRow()
{
    QFETCH(int, category);
    QFETCH(QString, name);
    QFETCH(uint, constant);
    QFETCH(uint, id);
    QCOMPARE(constant, id);
    // An empty optional differs from one that holds 0, so a name that is not found fails even in
    // the rows whose id is 0.
    QCOMPARE(PsUtility::findId(Category(category), name), std::optional<unsigned int>(id));
    QCOMPARE(PsUtility::idToString(Category(category), constant), name);
}

// Looks up each constant by name, then compares each category's whole list of ids, so that a named
// row absent on either side shows up.
void TestPsIds::everyNamedRowHasItsConstant()
{
    // A category without a table would never enter the loop below and so would go unnoticed; the
    // count catches it.
    QCOMPARE(int(std::size(kCategories)), PsUtility::categoryList().size());
    int total = 0;
    for (const CategoryIds &c : kCategories) {
        QList<unsigned int> constants;
        for (int i = 0; i < c.count; ++i) {
            const QString name = QString::fromLatin1(c.ids[i].name);
            QCOMPARE(PsUtility::findId(c.category, name), std::optional<unsigned int>(c.ids[i].id));
            constants.append(c.ids[i].id);
        }
        // Only the dictionary's list is sorted. The constants stay in the order of the rows, so
        // the comparison also requires each table to be in ascending id order.
        QList<unsigned int> named = PsUtility::validIdList(c.category);
        std::sort(named.begin(), named.end());
        QCOMPARE(constants, named);
        total += c.count;
    }
    // A row lost from both sides at once would pass the comparisons above, but not this fixed
    // total. Adding or removing a named row means changing the number.
    QCOMPARE(total, 1124);
}

// Runs the tests without an application object. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestPsIds)
#include "tst_psids.moc"
