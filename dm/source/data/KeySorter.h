#pragma once

#include <QList>
#include <QVector>

namespace kov {

// Orders (key, value) pairs by a list of keys: for each key in turn, the
// first pair of that key not taken yet. Pairs whose key is asked for fewer
// times than it occurs, or not at all, are left out; a key without a pair is
// passed over. Used to put file bodies into the order a transfer expects.
template <class K, class V>
class KeySorter
{
public:
    struct Data {
        K key;
        V value;
    };

    KeySorter() = delete;

    static QList<Data> sort(const QList<Data> &pairs, const QList<K> &keys)
    {
        QList<Data> result;
        QVector<bool> taken(pairs.size(), false);
        for (const K &key : keys) {
            for (qsizetype i = 0; i < pairs.size(); ++i) {
                if (!taken.at(i) && pairs.at(i).key == key) {
                    taken[i] = true;
                    result.append(pairs.at(i));
                    break;
                }
            }
        }
        return result;
    }
};

} // namespace kov
