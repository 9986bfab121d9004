#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QStringList>

namespace kov {
namespace tools {

// Writes the C template of a category: a nested C initializer of the
// category's struct with one "$$key$$" placeholder per parameter element, in
// the order of the category's struct.
//
// The order is the bit-placement table's row order where the category has a
// table (so that the template and the table list the same keys in the same
// order), except for Dsp, whose template lists the 16-bit parameters, the
// algorithm, the name and the 7-bit parameters. A category without a table
// follows the tables' grouping rule: parameters in the dictionary's
// declaration order; a run of consecutive parameters with the same outermost
// block size is one array of records, walked record by record, each record
// holding the run's parameters one block level in (the same rule again);
// the elements of a parameter are its innermost array.
//
// Records open a brace per block index; array parameters a brace of their
// own; comments name the members.
class CTemplateWriter
{
public:
    // tableRows: the key column of the category's bit-placement table, empty
    // when it has none.
    static QStringList keyOrder(dman::sysex::PS::Category category, const QStringList &tableRows);
    static QByteArray write(dman::sysex::PS::Category category, const QStringList &tableRows);
    // The key column of a bit-placement table's text.
    static QStringList tableKeys(const QByteArray &csv);
    // "ps_<name in lower case>.c.tmpl"
    static QString fileName(dman::sysex::PS::Category category);
};

} // namespace tools
} // namespace kov
