#pragma once

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsDataList.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kov {
namespace ted {
namespace data {

class PsDataContainer;

// The process-wide registry of the selectable values of enumerated
// parameters: per (category, parameter id) a delegate that gives the display
// strings, the value behind each and optionally a value range per string.
class PsItemStringTable
{
public:
    using Key = QPair<dman::sysex::PS::Category, unsigned int>;

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual QStringList getStringList() const = 0;
        // Empty: the value of a string is its position.
        virtual QList<unsigned int> getPsValueList() const = 0;
        virtual QList<QPair<unsigned int, unsigned int>> getRangedPsValueList() const { return {}; }
        // Which set, block path and element the next question is about, for
        // lists that depend on other values of the set.
        virtual void setMode(const PsDataContainer *container, QVector<unsigned short> blockPath, int element) = 0;
        virtual bool hasSpecialDefaultValue() const { return false; }
        virtual unsigned int specialDefaultValue() const { return 0; }
    };

    class NormalDelegate : public Delegate
    {
    public:
        NormalDelegate() = default;
        NormalDelegate(const QStringList &strings, const QList<unsigned int> &values)
            : m_strings(strings), m_values(values) {}
        QStringList getStringList() const override { return m_strings; }
        QList<unsigned int> getPsValueList() const override { return m_values; }
        void setMode(const PsDataContainer *, QVector<unsigned short>, int) override {}
        virtual void assign(const QStringList &strings, const QList<unsigned int> &values)
        {
            m_strings = strings;
            m_values = values;
        }

    private:
        QStringList m_strings;
        QList<unsigned int> m_values;
    };

    void initialize();

    void assign(const Key &key, const QStringList &strings, const QList<unsigned int> &values);
    void assign(const Key &key, const QStringList &strings);
    // Takes shared ownership; a null delegate is ignored.
    void assignDelegate(const Key &key, Delegate *delegate);
    // The parameter has no list any more: its values show as numbers.
    void remove(const Key &key) { m_delegates.remove(key); }

    QStringList getList(const Key &key) const;
    QList<unsigned int> getPsValueList(const Key &key) const;
    QList<QPair<unsigned int, unsigned int>> getRangedPsValueList(const Key &key) const;
    bool existPsValueList(const Key &key) const;
    void setDelegateMode(const Key &key, const PsDataContainer *container,
                         QVector<unsigned short> blockPath, int element) const;
    QString psValueToString(const Key &key, unsigned int value, bool *ok = nullptr) const;
    unsigned int psValue(const Key &key, const QString &text, bool *ok = nullptr) const;
    bool existDelegate(const Key &key) const;
    bool isValid(const Key &key) const { return existDelegate(key); }
    bool hasDelegateSpecialDefaultValue(const Key &key) const;
    unsigned int delegateSpecialDefaultValue(const Key &key) const;

    static QStringList loadStringListFromFile(const QString &path);
    void assignLfoWaveList(const Key &key);
    void assignTableList(const Key &key);
    void assignFilterTableList(const Key &key);
    void assignStretchTuneList(const Key &key);

    PsDataList getPresetPsList(dman::sysex::PS::Category category);
    PsDataList getPreset2PsList(dman::sysex::PS::Category category);
    PsDataList getWorkPsList(dman::sysex::PS::Category category);
    void assignPsList(const Key &key, dman::sysex::PS::Category category);
    void assignMultiPsList(const Key &key, const QList<dman::sysex::PS::Category> &categories);

    // The delegate of the key, null when none: one lookup for callers that
    // convert many values.
    QSharedPointer<Delegate> delegate(const Key &key) const { return m_delegates.value(key); }
    static QString psValueToString(Delegate &delegate, unsigned int value, bool *ok);
    static unsigned int psValue(Delegate &delegate, const QString &text, bool *ok);

    static PsItemStringTable s_instance;

private:

    QHash<Key, QSharedPointer<Delegate>> m_delegates;
};

} // namespace data
} // namespace ted
} // namespace kov
