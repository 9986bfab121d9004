#pragma once

#include "dm/source/records/BulkDumpData.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace kov {
namespace dman {
namespace file {
class JdFile;
} // namespace file

namespace data {

class DataCategory;
using DataCategoryList = QList<const DataCategory *>;

// One kind of user data that the keyboard keeps in numbered user areas and the
// computer in user-data files. Each kind is one process-wide object without
// state; pointer identity is category identity. Everything that depends on the
// keyboard model is asked of the current model at the moment of the call.
class DataCategory : public QObject
{
    Q_OBJECT

public:
    // Which categories go out together when several are sent in one run:
    // tones first, then what refers to tones, then the rest.
    enum SendingOrderGroup {
        SendingOrderGroupTone = 0,
        SendingOrderGroupPatch = 1,
        SendingOrderGroupOther = 2
    };

    using Category = sysex::PS::Category;
    using MemType = sysex::PS::MemType;

    // The data category of a parameter-set category; for Tone (3) the area
    // decides, through the current model's tone-area table. Null for a
    // category without a data category.
    static DataCategory *fromPsId(Category category, int area);

    virtual QStringList fileExtensions() const;
    virtual QString fileExtension() const = 0;
    virtual QIcon icon() const = 0;
    virtual QIcon icon(int extensionIndex) const;
    virtual QIcon iconSmall() const = 0;
    virtual QString name() const = 0;
    virtual QString id() const = 0;
    virtual Category psId() const = 0;
    virtual QList<Category> psIdList() const;
    virtual int basePsIdIndex() const;
    virtual int uiPsIdIndex() const;
    virtual QList<int> getUserAreaCorresponding(int area) const;
    virtual QList<int> getUserAreaCorresponding(int index, int area) const;
    virtual Category areaDataCategory() const;
    virtual bool memoryDisplayRequired() const = 0;
    virtual QSharedPointer<file::JdFile> getFileFormatter() const = 0;
    virtual int psInitialDataSize() const = 0;
    virtual bool deletable() const = 0;
    virtual bool isFixedUserName() const = 0;
    virtual bool areaSizeLimitCheckingRequired() const = 0;
    virtual bool entireDataSizeCheckingRequired() const;
    virtual QString presetDataListResourceName() const = 0;
    virtual MemType transferModeTargetMemType() const;
    virtual bool existAreaDistinction() const;
    virtual bool isCompareUserDataAtTransferMode() const;
    virtual SendingOrderGroup sendingOrderGroup() const = 0;
    virtual QString emptyDataResourcePath(int area) const;

    QStringList fileNameFilters() const;
    int baseUserAreaToUiArea(int area) const;
    int uiUserAreaToBaseArea(int area) const;
    QByteArray emptyData(int area) const;

    QList<comm::BulkDumpData> jdFileToBulkDumpDataList(file::JdFile *file, int area) const;
    QList<QByteArray> jdFileToBulkDumpOrderBinaries(file::JdFile *file) const;
    QList<comm::BulkDumpData> makeBulkDumpDataList(QList<QByteArray> bodies, int area) const;

protected:
    explicit DataCategory(QObject *parent = nullptr);
};

// The tone family: a user area is a timbre set plus the Tone set that shares
// its user areas with the other tone kinds.
class ToneDataCategory : public DataCategory
{
    Q_OBJECT

public:
    static bool isFamily(Category category);

    using DataCategory::getUserAreaCorresponding;
    QList<Category> psIdList() const override;
    int basePsIdIndex() const override;
    int uiPsIdIndex() const override;
    QList<int> getUserAreaCorresponding(int area) const override;
    QList<int> getUserAreaCorresponding(int index, int area) const override = 0;
    Category areaDataCategory() const override;

    virtual QString initialToneDataResourcePath() const;
    virtual int uiPresetDataCount() const = 0;

    // The body size of one user area (all bodies of the category's empty
    // file), computed once per category.
    int userDataTotalSize() const;

protected:
    explicit ToneDataCategory(QObject *parent = nullptr);

    // Position in the parameter-set list that an index names: past the end
    // counts as the Tone set.
    int normalizedIndex(int index) const;
};

class MelodyDataCategory : public ToneDataCategory
{
    Q_OBJECT

public:
    explicit MelodyDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    QList<Category> psIdList() const override;
    int basePsIdIndex() const override;
    int uiPsIdIndex() const override;
    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
    QString emptyDataResourcePath(int area) const override;
    int uiPresetDataCount() const override;
};

class LayerToneDataCategory : public ToneDataCategory
{
    Q_OBJECT

public:
    explicit LayerToneDataCategory(QObject *parent = nullptr);

    // Layer tones start at this Tone user area on every model.
    static constexpr int kToneAreaOffset = 200;

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
    int uiPresetDataCount() const override;
};

class DrumDataCategory : public ToneDataCategory
{
    Q_OBJECT

public:
    explicit DrumDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
    int uiPresetDataCount() const override;
};

class PatchDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit PatchDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

class PhraseDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit PhraseDataCategory(QObject *parent = nullptr);

    QStringList fileExtensions() const override;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon icon(int extensionIndex) const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    bool entireDataSizeCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

class SongDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit SongDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

class ArpeggioDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit ArpeggioDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

class SpecDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit SpecDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

class DspDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit DspDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QString fileExtension() const override;
    QIcon icon() const override;
    QIcon iconSmall() const override;
    QString name() const override;
    QString id() const override;
    Category psId() const override;
    bool memoryDisplayRequired() const override;
    QSharedPointer<file::JdFile> getFileFormatter() const override;
    int psInitialDataSize() const override;
    bool deletable() const override;
    bool isFixedUserName() const override;
    bool areaSizeLimitCheckingRequired() const override;
    QString presetDataListResourceName() const override;
    SendingOrderGroup sendingOrderGroup() const override;
};

// The one object of each kind, created on first use as a child of the
// application object.
MelodyDataCategory *melodyDataCategory();
LayerToneDataCategory *layerToneDataCategory();
DrumDataCategory *drumDataCategory();
PatchDataCategory *patchDataCategory();
PhraseDataCategory *phraseDataCategory();
SongDataCategory *songDataCategory();
ArpeggioDataCategory *arpeggioDataCategory();
SpecDataCategory *specDataCategory();
DspDataCategory *dspDataCategory();

} // namespace data
} // namespace dman
} // namespace kov
