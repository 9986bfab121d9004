#pragma once

#include "dm/source/ps/PsTypes.h"
#include "dm/source/records/BulkDumpData.h"
#include "dm/source/records/JdFileBody.h"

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
struct DataCategoryTraits;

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

    // The user-data file classes live in the file library, above this one;
    // it hands the data model these operations on them when it is linked in
    // (see dm/source/file/FileFormatters.cpp).
    struct FileFormat {
        // A new, initialized, empty file object of the category's file class.
        QSharedPointer<file::JdFile> (*create)(Category psId);
        // Loads an image into a file object; false on any error.
        bool (*load)(file::JdFile &file, const QByteArray &image);
        QList<file::JdFileBody> (*bodies)(const file::JdFile &file);
    };
    static void setFileFormat(const FileFormat &format);

    // The answers below that take no argument come from the category's row
    // of one table; a category overrides only what depends on more.
    virtual QStringList fileExtensions() const;
    virtual QString fileExtension() const;
    virtual QIcon icon() const;
    virtual QIcon icon(int extensionIndex) const;
    virtual QIcon iconSmall() const;
    virtual QString name() const;
    virtual QString id() const;
    virtual Category psId() const;
    virtual QList<Category> psIdList() const;
    virtual int basePsIdIndex() const;
    virtual int uiPsIdIndex() const;
    virtual QList<int> getUserAreaCorresponding(int area) const;
    virtual QList<int> getUserAreaCorresponding(int index, int area) const;
    virtual Category areaDataCategory() const;
    virtual bool memoryDisplayRequired() const;
    // Null, with a warning, in a program that does not link the file library.
    virtual QSharedPointer<file::JdFile> getFileFormatter() const;
    virtual int psInitialDataSize() const;
    virtual bool deletable() const;
    virtual bool isFixedUserName() const;
    virtual bool areaSizeLimitCheckingRequired() const;
    virtual bool entireDataSizeCheckingRequired() const;
    virtual QString presetDataListResourceName() const;
    virtual MemType transferModeTargetMemType() const;
    virtual bool existAreaDistinction() const;
    virtual bool isCompareUserDataAtTransferMode() const;
    virtual SendingOrderGroup sendingOrderGroup() const;
    virtual QString emptyDataResourcePath(int area) const;

    QStringList fileNameFilters() const;
    int baseUserAreaToUiArea(int area) const;
    int uiUserAreaToBaseArea(int area) const;
    QByteArray emptyData(int area) const;

    QList<comm::BulkDumpData> jdFileToBulkDumpDataList(file::JdFile *file, int area) const;
    QList<QByteArray> jdFileToBulkDumpOrderBinaries(file::JdFile *file) const;
    QList<comm::BulkDumpData> makeBulkDumpDataList(QList<QByteArray> bodies, int area) const;

protected:
    DataCategory(const DataCategoryTraits &traits, QObject *parent);

private:
    const DataCategoryTraits &m_traits;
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
    ToneDataCategory(const DataCategoryTraits &traits, QObject *parent);

    // Position in the parameter-set list that an index names: past the end
    // counts as the Tone set.
    int normalizedIndex(int index) const;
};

class MelodyDataCategory : public ToneDataCategory
{
    Q_OBJECT

public:
    explicit MelodyDataCategory(QObject *parent = nullptr);

    QList<Category> psIdList() const override;
    int basePsIdIndex() const override;
    int uiPsIdIndex() const override;
    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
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

    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
    int uiPresetDataCount() const override;
};

class DrumDataCategory : public ToneDataCategory
{
    Q_OBJECT

public:
    explicit DrumDataCategory(QObject *parent = nullptr);

    using ToneDataCategory::getUserAreaCorresponding;
    QList<int> getUserAreaCorresponding(int index, int area) const override;
    int uiPresetDataCount() const override;
};

class PatchDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit PatchDataCategory(QObject *parent = nullptr);

    // Each keyboard model has its own stage-setting icons.
    using DataCategory::icon;
    QIcon icon() const override;
    QIcon iconSmall() const override;
};

class PhraseDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit PhraseDataCategory(QObject *parent = nullptr);

    using DataCategory::icon;
    QIcon icon(int extensionIndex) const override;
};

class SongDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit SongDataCategory(QObject *parent = nullptr);
};

class ArpeggioDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit ArpeggioDataCategory(QObject *parent = nullptr);
};

class SpecDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit SpecDataCategory(QObject *parent = nullptr);
};

class DspDataCategory : public DataCategory
{
    Q_OBJECT

public:
    explicit DspDataCategory(QObject *parent = nullptr);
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
