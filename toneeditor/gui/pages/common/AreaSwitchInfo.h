#pragma once

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsTypes.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace kov {
namespace dman {
namespace data {

// How an editor page follows the keyboard: which keyboard parameter selects
// and reports the page's current data, how a row of the page's data list
// becomes that parameter's value and a value a memory type and area, which
// kind of page the keyboard is on, and whether (and how) selecting data on
// the page switches the keyboard. One rule per page, a child of the page.
class AreaSwitchInfo : public QObject
{
public:
    using Category = sysex::PS::Category;
    using MemType = sysex::PS::MemType;

    // The memory type of a selecting value no area of the table stands for:
    // its "area" is the value itself, which selects it again.
    static constexpr MemType kOwnNumber = sysex::PS::MemTypeNone;

    explicit AreaSwitchInfo(QObject *parent = nullptr) : QObject(parent) {}

    virtual Category category() const = 0;
    virtual unsigned int psId() const = 0;
    virtual QVector<unsigned short> psBlock() const { return {}; }
    virtual unsigned int psIndex() const { return 0; }
    virtual unsigned int listIndexToArea(unsigned int row) const = 0;
    virtual Category getPageCategoryFromKeyboard() const = 0;
    // The memory type and area a selecting value names. False when the
    // page's table names no area for it (a tone number past the model's
    // tone table, which the keyboard still plays): the value then stands
    // for itself, as memory type kOwnNumber with the value as its area, and
    // is never taken for another area.
    virtual bool getMemTypeAndAreaByPsArea(unsigned int value, MemType *memType, unsigned int *area) const = 0;
    // False when the keyboard could not be read; the out-parameters are then
    // left as they are. A value the table does not name comes as kOwnNumber.
    virtual bool getCurrentMemTypeAndAreaFromKeyboard(MemType *memType, unsigned int *area) const = 0;
    virtual bool isRequiredAreaSwitch() const = 0;
    virtual bool isSpecialWay() const { return false; }
    // 0 when the keyboard was switched to the value, 1 when not.
    virtual int exeSpecialWay(unsigned int) const { return 0; }

    // The selecting parameter's current value on the keyboard, -1 when the
    // read failed.
    int getCurrentAreaFromKeyboard() const;

protected:
    // Reads the selecting value and converts it; the common way of the tone
    // and stage-setting rules.
    bool currentFromSelectingValue(MemType *memType, unsigned int *area) const;
};

// Tone, drum and layer-tone pages: the zone's part tone number of the stage
// setting selects the tone.
class ToneAreaSwitchInfo : public AreaSwitchInfo
{
public:
    explicit ToneAreaSwitchInfo(QObject *parent = nullptr) : AreaSwitchInfo(parent) {}

    Category category() const override { return sysex::PS::Patch; }
    unsigned int psId() const override { return sysex::PS::Id::Patch::PATCH_PART_TONE_NUM; }
    QVector<unsigned short> psBlock() const override { return {static_cast<unsigned short>(zone)}; }
    unsigned int listIndexToArea(unsigned int row) const override;
    Category getPageCategoryFromKeyboard() const override;
    bool getMemTypeAndAreaByPsArea(unsigned int value, MemType *memType, unsigned int *area) const override;
    bool getCurrentMemTypeAndAreaFromKeyboard(MemType *memType, unsigned int *area) const override
    {
        return currentFromSelectingValue(memType, area);
    }
    bool isRequiredAreaSwitch() const override { return true; }

    // A tone number's timbre category, whether it is a preset, and its area
    // (user areas counted from 0). False when the number lies outside the
    // current model's tone-area table.
    static bool toneNumToMemTypeAndArea(unsigned int toneNumber, Category *category, bool *isPreset,
                                        unsigned int *area);

    Category pageCategory = sysex::PS::Tone; // Tone, Drum or LayerTone
    unsigned int zone = 0;
};

// Stage-setting and mixer pages: the current stage setting, selected with
// MIDI channel messages from the panel's base screen.
class PerformanceAreaSwitchInfo : public AreaSwitchInfo
{
public:
    explicit PerformanceAreaSwitchInfo(QObject *parent = nullptr) : AreaSwitchInfo(parent) {}

    Category category() const override { return sysex::PS::Spec; }
    unsigned int psId() const override { return sysex::PS::Id::Spec::SPEC_PATCH_NUMBER; }
    unsigned int listIndexToArea(unsigned int row) const override { return row; }
    Category getPageCategoryFromKeyboard() const override { return sysex::PS::Patch; }
    bool getMemTypeAndAreaByPsArea(unsigned int value, MemType *memType, unsigned int *area) const override;
    bool getCurrentMemTypeAndAreaFromKeyboard(MemType *memType, unsigned int *area) const override
    {
        return currentFromSelectingValue(memType, area);
    }
    bool isRequiredAreaSwitch() const override { return true; }
    bool isSpecialWay() const override { return true; }
    int exeSpecialWay(unsigned int number) const override;
};

// The system-setting page: always the Work memory, never switched.
class SettingAreaSwitchInfo : public AreaSwitchInfo
{
public:
    explicit SettingAreaSwitchInfo(QObject *parent = nullptr) : AreaSwitchInfo(parent) {}

    Category category() const override { return sysex::PS::CategoryNone; }
    unsigned int psId() const override { return 0; }
    unsigned int listIndexToArea(unsigned int row) const override { return row; }
    Category getPageCategoryFromKeyboard() const override { return sysex::PS::Spec; }
    bool getMemTypeAndAreaByPsArea(unsigned int, MemType *memType, unsigned int *area) const override;
    bool getCurrentMemTypeAndAreaFromKeyboard(MemType *memType, unsigned int *area) const override;
    bool isRequiredAreaSwitch() const override { return false; }
};

// Sorts melody user areas into instrument types.
class MelodyUserAreaConverter
{
public:
    enum MelodyType : int { Unknown = -1, Piano = 0, EPiano = 1, Organ = 2, Strings = 3, Guitar = 4, Various = 5 };

    MelodyUserAreaConverter() = delete;

    static MelodyType melodyType(int area);
    static QString melodyTypeToString(MelodyType type);
    static int melodyAreaToToneArea(int area) { return area; }
    static int toneAreaToMelodyArea(int area) { return area; }
};

} // namespace data
} // namespace dman
} // namespace kov
