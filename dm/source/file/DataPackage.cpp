/*
 * Keeps a list of files assigned to numbered areas of data categories and stores it as text: a
 * header line, a keyboard line and then one "category:area:path" line for each element. Loading
 * resolves the category ids against the current keyboard, so KeyboardInfo::sm_nowKeyboard must be
 * set first or no element is accepted. Category and area together act as the key for finding,
 * replacing and removing an element.
 */
#include "dm/source/file/DataPackage.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/util/SaveFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace kov {
namespace dman {
namespace data {

const QChar DataPackageElement::sm_separator = QLatin1Char(':');
// What the file holds on disk: never translated, or a translated program
// would write files that no other copy reads.
const QString DataPackage::sm_DataPackageHeader = QStringLiteral("MORVE MUSIC DATA PACKAGE 2010");
const QString DataPackage::sm_KeyboardIdHeader = QStringLiteral("KEYBOARD:");
const QString DataPackage::fileExtension = QStringLiteral(".pkg");

// ---------------------------------------------------------------- DataPackageElement

DataPackageElement::DataPackageElement(const DataCategory *category, int area, const QString &path)
{
    init(category, area, path);
}

void DataPackageElement::init(const DataCategory *category, int area, const QString &path)
{
    elementCategory = category;
    elementAreaNumber = area;
    elementFilePath = path;
}

// An element without a category gives an empty text, and fromString refuses the blank line when
// the file is read again.
QString DataPackageElement::toString() const
{
    if (!elementCategory)
        return QString();
    return elementCategory->id() + sm_separator + QString::number(elementAreaNumber) + sm_separator
        + elementFilePath;
}

// Fills the element only after all parts have passed, so a refused line leaves it as it was. For a
// category with 4 areas, area 3 is accepted and area 4 is not.
bool DataPackageElement::fromString(const QString &line)
{
    const QStringList parts = line.split(sm_separator, Qt::KeepEmptyParts);
    // A path that contains the separator makes a fourth part, and the line is refused.
    if (parts.size() != 3)
        return false;
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    if (!model)
        return false;
    const DataCategory *category = nullptr;
    int areaCount = 0;
    for (const KeyboardDataCategoryInfo &row : model->dataCategoryInfoList) {
        if (row.category && row.category->id() == parts.at(0)) {
            category = row.category;
            areaCount = row.areaCount;
            break;
        }
    }
    if (!category)
        return false;
    bool ok = false;
    const int area = parts.at(1).toInt(&ok, 10);
    if (!ok || area < 0 || area >= areaCount)
        return false;
    if (parts.at(2).isEmpty())
        return false;
    init(category, area, parts.at(2));
    return true;
}

// ---------------------------------------------------------------- DataPackageElementList

bool DataPackageElementList::getElementCopy(const DataCategory *category, int area,
                                            DataPackageElement *out) const
{
    for (const DataPackageElement &element : *this) {
        if (element.elementCategory == category && element.elementAreaNumber == area) {
            if (out)
                *out = element;
            return true;
        }
    }
    return false;
}

QStringList DataPackageElementList::toAreaFileNameList(const DataCategory *category,
                                                       const KeyboardInfo *model) const
{
    // The category sets only the length of the result; the elements are not filtered by it, so the
    // list should hold one category, as DataPackage::elements returns it. With 3 areas and one
    // element in area 1, only the middle entry is filled. Without a model the result has no
    // entries.
    const int count = model ? model->getAreaCount(category) : 0;
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString());
    for (const DataPackageElement &element : *this) {
        const int area = element.elementAreaNumber;
        // The first element with a path wins an area, and areas outside the keyboard's range are
        // dropped.
        if (area >= 0 && area < count && names.at(area).isEmpty())
            names[area] = element.elementFilePath;
    }
    return names;
}

// ---------------------------------------------------------------- DataPackage

DataPackage::DataPackage(QObject *parent)
    : QObject(parent)
{
}

int DataPackage::findSameAreaElement(const DataCategory *category, int area) const
{
    for (int i = 0; i < m_packageElements.size(); ++i) {
        const DataPackageElement &element = m_packageElements.at(i);
        if (element.elementCategory == category && element.elementAreaNumber == area)
            return i;
    }
    return -1;
}

int DataPackage::findSameAreaElement(const DataPackageElement &element) const
{
    return findSameAreaElement(element.elementCategory, element.elementAreaNumber);
}

bool DataPackage::exist(const DataCategory *category, int area) const
{
    return findSameAreaElement(category, area) >= 0;
}

DataPackageElementList DataPackage::elements(const DataCategory *category) const
{
    DataPackageElementList result;
    if (!category)
        return result;
    for (const DataPackageElement &element : m_packageElements) {
        // Compared by id, so another category object with the same id matches too;
        // findSameAreaElement compares addresses.
        if (element.elementCategory && element.elementCategory->id() == category->id())
            result.append(element);
    }
    return result;
}

// An element with the same category and area is replaced where it stands, so the order of the list
// is kept.
void DataPackage::append(const DataPackageElement &element)
{
    const int index = findSameAreaElement(element);
    if (index >= 0)
        m_packageElements[index] = element;
    else
        m_packageElements.append(element);
}

void DataPackage::remove(const DataCategory *category, int area)
{
    const int index = findSameAreaElement(category, area);
    if (index >= 0)
        m_packageElements.removeAt(index);
}

void DataPackage::clear()
{
    m_packageElements.clear();
}

// A QObject cannot be copied, so the contents are carried over here; parent and signal connections
// stay as they are.
void DataPackage::copyFrom(const DataPackage *other)
{
    if (!other || other == this)
        return;
    m_packageKeyboardName = other->m_packageKeyboardName;
    m_packageElements = other->m_packageElements;
}

bool DataPackage::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    if (stream.readLine() != sm_DataPackageHeader)
        return false;
    const QString keyboardLine = stream.readLine();
    if (!keyboardLine.contains(sm_KeyboardIdHeader))
        return false;
    // The old contents are given up only now that both header lines have been accepted.
    m_packageKeyboardName = keyboardLine.mid(sm_KeyboardIdHeader.size());
    m_packageElements.clear();
    do {
        DataPackageElement element;
        // Lines that fromString refuses are skipped, and load still returns true. A file that ends
        // after the keyboard line gives one empty read, which is refused the same way.
        if (element.fromString(stream.readLine()))
            m_packageElements.append(element);
    } while (!stream.atEnd());
    return true;
}

bool DataPackage::save(const QString &path) const
{
    // Written beside the target and renamed over it, so a failed save keeps
    // the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard;
    stream << sm_DataPackageHeader << Qt::endl;
    // The name written is the current keyboard's, not the one in m_packageKeyboardName.
    stream << sm_KeyboardIdHeader << (model ? model->modelName() : QString()) << Qt::endl;
    for (const DataPackageElement &element : m_packageElements)
        stream << element.toString() << Qt::endl;
    // The stream buffers its output, so it is flushed before its status is read and before the
    // file is committed.
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return etc::commitSaveFile(file);
}

} // namespace data
} // namespace dman
} // namespace kov
