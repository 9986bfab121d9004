#pragma once

#include <QList>
#include <QString>

namespace kov {
namespace ted {
namespace data {

class DspParameterType;

// One parameter of a DSP algorithm: what element i of the block's
// parameter7 array (a 7-bit parameter) or parameter16 array (a long, 20-bit
// parameter) means while the algorithm is chosen.
//  - 7-bit with texts: a list of (maximum - minimum + 1) entries; entry u
//    shows type->getString(u) and stores type->userValueToMidiValue(u).
//  - other 7-bit: a number minimum..maximum (the stored value), shown minus
//    displayOffset.
//  - long: a fader position v in minimum..maximum that stores and shows
//    (v + displayOffset) mod 2^20; defaultValue is such a stored number.
struct DspParameter {
    QString name;
    QString longName;
    int minimum = 0;
    int maximum = 0;
    int displayOffset = 0;
    int defaultValue = 0;
    // Shared, never owned; null for a long parameter.
    const DspParameterType *type = nullptr;
    bool isLong = false;

    // The type registered under typeName; null when none is.
    void setType(const QString &typeName);
};

struct DspParameters {
    QList<DspParameter> parameters7;
    QList<DspParameter> parameters16;
};

struct DspAlgorithm {
    // The number the algorithm parameter stores; equals the list position.
    int id = 0;
    // Internal name, never shown or searched.
    QString name;
    // Shown in the selector and stored as the algorithm parameter's text.
    QString displayName;
    DspParameters parameters;

    // A placeholder no search returns: id 0, name "//NA", nothing else.
    static DspAlgorithm createNull();
};

// The 21 DSP algorithms in id order, built in code. Pointers the searches
// return stay valid until the next initialize() or the list's end.
class DspAlgorithmList
{
public:
    // Empties the list, then appends every algorithm of the built-in table.
    void initialize();

    const DspAlgorithm *searchById(int id) const;
    // Exact, case-sensitive comparison with the display name.
    const DspAlgorithm *searchByName(const QString &text) const;

    const QList<DspAlgorithm> &algorithms() const { return m_algorithms; }
    int size() const { return int(m_algorithms.size()); }

private:
    QList<DspAlgorithm> m_algorithms;
};

} // namespace data
} // namespace ted
} // namespace kov
