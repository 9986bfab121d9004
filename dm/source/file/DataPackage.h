#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kov {
namespace dman {
namespace data {

class DataCategory;
class KeyboardInfo;

// One (data category, user area, computer file) entry of a data package.
class DataPackageElement
{
public:
    static const QChar sm_separator;

    const DataCategory *elementCategory = nullptr;
    QString elementFilePath;
    int elementAreaNumber = -1;

    DataPackageElement() = default;
    DataPackageElement(const DataCategory *category, int area, const QString &path);
    void init(const DataCategory *category, int area, const QString &path);

    // "<category id>:<area>:<path>"; empty for an element without category.
    QString toString() const;
    // Takes the line only when it names a category of the current model, an
    // area in its range and a non-empty path; otherwise nothing changes.
    bool fromString(const QString &line);
};

class DataPackageElementList : public QList<DataPackageElement>
{
public:
    bool getElementCopy(const DataCategory *category, int area, DataPackageElement *out) const;
    // One entry per area of the category on the model, the file path of the
    // first element for that area, empty where none.
    QStringList toAreaFileNameList(const DataCategory *category, const KeyboardInfo *model) const;
};

// A list of areas and their computer files kept as a small text file.
class DataPackage : public QObject
{
    Q_OBJECT

public:
    static const QString sm_DataPackageHeader;
    static const QString sm_KeyboardIdHeader;
    static const QString fileExtension;

    explicit DataPackage(QObject *parent = nullptr);

    int findSameAreaElement(const DataCategory *category, int area) const;
    int findSameAreaElement(const DataPackageElement &element) const;
    bool exist(const DataCategory *category, int area) const;
    DataPackageElementList elements(const DataCategory *category) const;

    const DataPackageElementList &packageElements() const { return m_packageElements; }
    QString packageKeyboardName() const { return m_packageKeyboardName; }

public Q_SLOTS:
    void append(const DataPackageElement &element);
    void remove(const DataCategory *category, int area);
    void clear();
    void copyFrom(const DataPackage *other);
    bool load(const QString &path);
    bool save(const QString &path) const;

private:
    DataPackageElementList m_packageElements;
    QString m_packageKeyboardName;
};

} // namespace data
} // namespace dman
} // namespace kov
