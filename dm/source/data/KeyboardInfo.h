#pragma once

#include "dm/source/data/DataCategory.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>

namespace kov {
namespace dman {
namespace data {

// One row of a model's area table: how many user areas a data category has
// on the model and which data version its files carry.
struct KeyboardDataCategoryInfo {
    const DataCategory *category = nullptr;
    int areaMinNum = 0;
    int areaCount = 0;
    unsigned int dataVersion = 0;

    KeyboardDataCategoryInfo() = default;
    KeyboardDataCategoryInfo(const DataCategory *c, int minNum, int count, unsigned int version)
        : category(c), areaMinNum(minNum), areaCount(count), dataVersion(version) {}
};

class KeyboardDataCategoryInfoList : public QList<KeyboardDataCategoryInfo>
{
public:
    DataCategoryList toDataCategoryList() const;
    // Rows regrouped by sending-order group (0, 1, 2), table order within a
    // group: the order in which a package is sent.
    QList<KeyboardDataCategoryInfo> getSendingOrderGroupSorted() const;
};

// One keyboard model within one range of firmware revisions. The entries are
// built once and never change; the current one is sm_nowKeyboard.
class KeyboardInfo : public QObject
{
    Q_OBJECT

public:
    using Category = sysex::PS::Category;
    using MemType = sysex::PS::MemType;

    // Written only on the GUI thread (start-up, accepted connection); read
    // everywhere, the communication thread included, hence atomic. Null until
    // the main window selects an entry. Commands take the model they need
    // when they are created, so that a switch during a session does not
    // change the model under it.
    static std::atomic<KeyboardInfo *> sm_nowKeyboard;

    static QList<KeyboardInfo *> keyboardInfoList();
    static KeyboardInfo *fromNameAndRevision(const QString &name, unsigned int revision);
    static KeyboardInfo *fromName(const QString &name);
    // The model taken while no keyboard has said which it is (none
    // remembered, or a host that asks none): the first one known; null
    // when none is.
    static KeyboardInfo *firstKnown();

    KeyboardDataCategoryInfoList dataCategoryInfoList;

    // An area's label; for a tone category with memory type MemTypeNone the
    // area is a tone number the tone table has no area for, named by itself.
    virtual QString areaNumberToUiString(Category category, MemType memType, int area) const = 0;
    virtual int drumUserAreaOffsetForTone() const = 0;
    virtual int melodyUserAreaToToneUserArea(int area) const = 0;
    virtual int toneUserAreaToMelodyUserArea(int area) const = 0;
    virtual QString melodyEmptyDataResourcePath(int area) const = 0;
    virtual QString panelStyleSheet(const QString &selector) const = 0;
    virtual bool uimAccessAvailable() const = 0;
    virtual bool zoneMidiOutExist() const = 0;
    virtual bool syncVcExtended() const = 0;
    virtual bool existDrumInstUiNumberBug() const = 0;
    virtual unsigned int drumInstUiNumberMemAddress() const;
    virtual bool existPcLinkEnterExitApoAutoResumeBug() const = 0;
    virtual bool existRenewArpeggioParameter() const = 0;
    virtual bool existCurrentZoneNumberBug() const = 0;
    virtual unsigned int currentZoneNumberMemAddress() const;
    virtual bool existLayerToneFilterAmpKeyRangeHigh() const = 0;
    virtual bool existSpecAudioVolume() const = 0;
    virtual bool existTonePortamento() const = 0;
    virtual bool existExtendedPatchMasEqFreq() const = 0;
    virtual bool existPatchDamperNoiseLevel() const = 0;
    virtual bool existPatchPedalToggleMode() const = 0;
    virtual bool existExtendedPatchAssignableParam() const = 0;
    virtual bool existSpecRxMidiFilter() const = 0;
    virtual bool existEditFlagSystemParameter() const = 0;
    virtual bool existMidiRxFilterParameter() const = 0;
    virtual QPair<unsigned int, unsigned int> revisionRange() const = 0;
    virtual QString unifiedModelName() const = 0;
    virtual QString rkNumber() const = 0;
    virtual QList<unsigned int> allDataBlockSizes() const = 0;
    virtual unsigned int phraseEntireDataSizeForPackage() const;
    virtual unsigned int phraseAreaSizeLimit() const = 0;
    virtual QString mainWindowIconResourcePath() const = 0;
    virtual QString smallKeyboardIconResourcePath() const = 0;
    virtual QString bigKeyboardIconResourcePath() const = 0;
    virtual QString emptyDataDirName() const;

    QString modelName() const;

    KeyboardDataCategoryInfo getDci(const DataCategory *category) const;
    int getAreaMinNum(const DataCategory *category) const;
    int getAreaCount(const DataCategory *category) const;
    int getAreaMaxNum(const DataCategory *category) const;
    unsigned int getDataVersion(const DataCategory *category) const;
    unsigned int getDataVersion(Category category) const;
    void setDataVersion(const DataCategory *category, unsigned int version);
    QList<QPair<QString, int>> getCategoryNameAndAreaNumList() const;
    QStringList getPresetDataList(const DataCategory *category) const;
    QString initByWaveResourcePath() const;

    int toneAreaToTimbreArea(int toneNumber) const;
    Category toneAreaToTimbreCategory(int toneNumber) const;
    int timbreAreaToToneArea(Category category, int area) const;
    void convertToUiCategory(Category category, int area, Category *outCategory, int *outArea) const;
    int correspondingArea(const DataCategory *dataCategory, int area, Category category) const;

    unsigned int entireDataSizeForPackage(const DataCategory *category) const;
    unsigned int areaSizeLimit(const DataCategory *category) const;

    QList<unsigned int> allDataLcdProgresses() const;
    QStringList lcdResourcePathList(bool save) const;
    QList<QByteArray> lcdResouceList(bool save) const;

protected:
    explicit KeyboardInfo(QObject *parent = nullptr);
};

// The WQ-8D, firmware revisions 1 to 35516.
class Rk586Info : public KeyboardInfo
{
    Q_OBJECT

public:
    explicit Rk586Info(QObject *parent = nullptr);

    QString areaNumberToUiString(Category category, MemType memType, int area) const override;
    int drumUserAreaOffsetForTone() const override;
    int melodyUserAreaToToneUserArea(int area) const override;
    int toneUserAreaToMelodyUserArea(int area) const override;
    QString melodyEmptyDataResourcePath(int area) const override;
    QString panelStyleSheet(const QString &selector) const override;
    bool uimAccessAvailable() const override;
    bool zoneMidiOutExist() const override;
    bool syncVcExtended() const override;
    bool existDrumInstUiNumberBug() const override;
    bool existPcLinkEnterExitApoAutoResumeBug() const override;
    bool existRenewArpeggioParameter() const override;
    bool existCurrentZoneNumberBug() const override;
    bool existLayerToneFilterAmpKeyRangeHigh() const override;
    bool existSpecAudioVolume() const override;
    bool existTonePortamento() const override;
    bool existExtendedPatchMasEqFreq() const override;
    bool existPatchDamperNoiseLevel() const override;
    bool existPatchPedalToggleMode() const override;
    bool existExtendedPatchAssignableParam() const override;
    bool existSpecRxMidiFilter() const override;
    bool existEditFlagSystemParameter() const override;
    bool existMidiRxFilterParameter() const override;
    QPair<unsigned int, unsigned int> revisionRange() const override;
    QString unifiedModelName() const override;
    QString rkNumber() const override;
    QList<unsigned int> allDataBlockSizes() const override;
    unsigned int phraseAreaSizeLimit() const override;
    QString mainWindowIconResourcePath() const override;
    QString smallKeyboardIconResourcePath() const override;
    QString bigKeyboardIconResourcePath() const override;
};

// Firmware 1.00 (revisions 35517 to 35519).
class Rk586v0100Info : public Rk586Info
{
    Q_OBJECT

public:
    explicit Rk586v0100Info(QObject *parent = nullptr);

    bool existDrumInstUiNumberBug() const override;
    unsigned int drumInstUiNumberMemAddress() const override;
    bool existCurrentZoneNumberBug() const override;
    unsigned int currentZoneNumberMemAddress() const override;
    bool existLayerToneFilterAmpKeyRangeHigh() const override;
    bool existSpecAudioVolume() const override;
    bool existTonePortamento() const override;
    bool existExtendedPatchMasEqFreq() const override;
    bool existPatchDamperNoiseLevel() const override;
    bool existPatchPedalToggleMode() const override;
    bool existExtendedPatchAssignableParam() const override;
    bool existSpecRxMidiFilter() const override;
    bool existEditFlagSystemParameter() const override;
    QPair<unsigned int, unsigned int> revisionRange() const override;
};

// Firmware 1.10 and later (revisions from 35520); data version 4.
class Rk586v0110Info : public Rk586Info
{
    Q_OBJECT

public:
    explicit Rk586v0110Info(QObject *parent = nullptr);

    bool existDrumInstUiNumberBug() const override;
    bool existPcLinkEnterExitApoAutoResumeBug() const override;
    bool existRenewArpeggioParameter() const override;
    bool existCurrentZoneNumberBug() const override;
    bool existLayerToneFilterAmpKeyRangeHigh() const override;
    bool existEditFlagSystemParameter() const override;
    bool existMidiRxFilterParameter() const override;
    QPair<unsigned int, unsigned int> revisionRange() const override;
    QString emptyDataDirName() const override;
};

Rk586Info *rk586Info();
Rk586v0100Info *rk586v0100Info();
Rk586v0110Info *rk586v0110Info();

} // namespace data
} // namespace dman
} // namespace kov
