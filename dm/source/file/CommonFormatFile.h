#pragma once

#include "dm/source/file/AbstractFile.h"

#include <QList>
#include <QString>

namespace kov {
namespace dman {
namespace data {
class DataCategory;
}
namespace file {

// A second complete file format: a 276-byte header (data id, model name, body
// size, data type, 64 block sizes) and the body. Kept on purpose as a whole
// format for a subclass to name its data id and category, though nothing in
// the program derives from it yet; tst_userdatafile keeps it working.
class CommonFormatFile : public AbstractFile
{
public:
    static constexpr int kHeaderSize = 276;
    static constexpr int kBlockCount = 64;

    void initialize() override;
    Error::E load(QByteArray image) override;
    Error::E save(QByteArray &image) const override;
    bool verifyData() override;
    int surplusSize() const override;

    virtual bool verifySpecificData();
    virtual QString expectedDataId() const = 0;
    virtual const data::DataCategory *dataCategory() const = 0;

    QString dataId() const { return m_dataId; }
    QString modelName() const { return m_modelName; }
    quint32 dataType() const { return m_dataType; }
    QList<quint32> dataBlockSizes() const { return m_blockSizes; }
    // Pads the list with zeros to 64 entries; a longer list stays as it is.
    void setDataBlockSizes(const QList<quint32> &sizes);

    static quint32 getUnsigned(const QByteArray &image, int offset);
    static quint32 getDataSize(const QByteArray &image);
    static quint32 getDataType(const QByteArray &image);
    static QList<quint32> getDataBlockSizes(const QByteArray &image);
    static QString getString(const QByteArray &image, int offset, int count);
    static QString getDataId(const QByteArray &image);
    static QString getModelName(const QByteArray &image);
    static quint32 changeEndian(quint32 value);

protected:
    QString m_dataId;
    QString m_modelName;
    quint32 m_dataType = 0;
    QList<quint32> m_blockSizes;
};

} // namespace file
} // namespace dman
} // namespace kov
