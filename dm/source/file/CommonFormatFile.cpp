/*
 * Turns a file image with a fixed-length header into an id, model name, data type, block sizes and
 * body, and back. Loading checks the lengths first and then picks each field from its offset;
 * saving appends the fields in the same order, so the two sides must change together. Loading does
 * not ask whether the id is the expected one: verifyData does, and has to be called separately.
 */
#include "dm/source/file/CommonFormatFile.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"

namespace kov {
namespace dman {
namespace file {

namespace {

constexpr int kDataIdOffset = 0;
constexpr int kDataIdLength = 4;
constexpr int kModelNameOffset = 4;
constexpr int kModelNameLength = 8;
constexpr int kDataSizeOffset = 12;
constexpr int kDataTypeOffset = 16;
// The 64 block sizes of 4 bytes start here: 20 + 64 * 4 = 276, the header size.
constexpr int kBlockSizesOffset = 20;

} // namespace

// The body is left empty and, with no current keyboard, the model name too; save refuses the
// object in that state.
void CommonFormatFile::initialize()
{
    m_body.clear();
    m_dataId = expectedDataId();
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    m_modelName = model ? model->unifiedModelName() : QString();
    m_blockSizes = QList<quint32>(kBlockCount, 0);
    m_dataType = model ? model->getDataVersion(dataCategory()) : 0;
}

AbstractFile::Error::E CommonFormatFile::load(QByteArray image)
{
    // Checked before anything is kept: a file that fails leaves the object
    // as it was.
    if (image.size() <= kHeaderSize)
        return Error::Format;
    // Compared in 64 bits so that a large stored size cannot wrap into a match; a 300-byte file
    // must state 24.
    if (qint64(getDataSize(image)) != qint64(image.size()) - kHeaderSize)
        return Error::Format;
    m_dataId = getDataId(image);
    m_modelName = getModelName(image);
    m_dataType = getDataType(image);
    m_blockSizes = getDataBlockSizes(image);
    setBody(image.mid(kHeaderSize));
    return Error::None;
}

AbstractFile::Error::E CommonFormatFile::save(QByteArray &image) const
{
    image.clear();
    // Only a file that load takes back is written: fields of their fixed
    // lengths, all block sizes and a body. Anything else would be saved as
    // a success and then refused, or read with shifted fields.
    if (m_dataId.size() != kDataIdLength || m_modelName.size() != kModelNameLength
        || m_blockSizes.size() != kBlockCount || m_body.isEmpty())
        return Error::Format;
    image.append(m_dataId.toLatin1());
    image.append(m_modelName.toLatin1());
    JdFile::appendUnsigned(image, quint32(m_body.size()));
    // The data type is stored with its bytes in the reverse order of the other numbers;
    // getDataType turns them back.
    JdFile::appendUnsigned(image, changeEndian(m_dataType));
    for (quint32 size : m_blockSizes)
        JdFile::appendUnsigned(image, size);
    image.append(m_body);
    return Error::None;
}

bool CommonFormatFile::verifyData()
{
    return m_modelName.size() == kModelNameLength && verifySpecificData();
}

int CommonFormatFile::surplusSize() const
{
    return kHeaderSize;
}

bool CommonFormatFile::verifySpecificData()
{
    return m_dataId == expectedDataId();
}

void CommonFormatFile::setDataBlockSizes(const QList<quint32> &sizes)
{
    m_blockSizes = sizes;
    // save takes exactly 64 entries, so a longer list makes it return a format error.
    while (m_blockSizes.size() < kBlockCount)
        m_blockSizes.append(0);
}

quint32 CommonFormatFile::getUnsigned(const QByteArray &image, int offset)
{
    return JdFile::readUnsigned(image, offset);
}

quint32 CommonFormatFile::getDataSize(const QByteArray &image)
{
    return getUnsigned(image, kDataSizeOffset);
}

quint32 CommonFormatFile::getDataType(const QByteArray &image)
{
    return changeEndian(getUnsigned(image, kDataTypeOffset));
}

QList<quint32> CommonFormatFile::getDataBlockSizes(const QByteArray &image)
{
    QList<quint32> sizes;
    for (int i = 0; i < kBlockCount; ++i)
        sizes.append(getUnsigned(image, kBlockSizesOffset + 4 * i));
    return sizes;
}

QString CommonFormatFile::getString(const QByteArray &image, int offset, int count)
{
    return QString::fromLatin1(image.mid(offset, count));
}

QString CommonFormatFile::getDataId(const QByteArray &image)
{
    return getString(image, kDataIdOffset, kDataIdLength);
}

QString CommonFormatFile::getModelName(const QByteArray &image)
{
    return getString(image, kModelNameOffset, kModelNameLength);
}

quint32 CommonFormatFile::changeEndian(quint32 value)
{
    // 0x01020304 becomes 0x04030201; applying it twice gives the first value back, so loading and
    // saving share it.
    return ((value & 0xffu) << 24) | ((value & 0xff00u) << 8) | ((value >> 8) & 0xff00u)
        | (value >> 24);
}

} // namespace file
} // namespace dman
} // namespace kov
