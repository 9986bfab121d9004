#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QString>

namespace kov {
namespace tools {

// Writes a category's parameter-list template (the CSV table the developer
// editor fills with the values of many parameter sets) from the category's
// C template, so that both list the same keys in the same order.
//
// Layout: three heading lines (the category's name; the group of each run of
// columns above its first column; the column headings), then the data lines.
// The first two columns are the file's number and name. A plain parameter
// has one column per element, on the first data line. An array of records
// gets a "#" column holding the record number and, to its right, the columns
// of one record; its records run downwards, each taking as many lines as its
// tallest nested array, so nested arrays run downwards too. The steps of
// each envelope (KFF, TVF, TVA) are an array of their own, also where the C
// template holds several envelopes' steps in one record; one block's
// parameters that the C template gives apart are one array; an array of a
// single record has no "#" column, its cells standing as plain ones. Every
// cell, the last included, is followed by a comma; lines end in CR LF.
//
// Two deliberate departures from the C template: the Dsp and Patch names are
// one "TEXT" cell each (the name as text instead of one code per cell), and
// the step envelopes of Inst are addressed with their step number alone.
class ParameterListTemplateWriter
{
public:
    struct Size {
        int dataLines = 0;
        int columns = 0;
        int placeholders = 0;
    };

    // cTemplate: the text of the category's C template.
    static QByteArray write(dman::sysex::PS::Category category, const QByteArray &cTemplate);
    // Measured on a written template.
    static Size measure(const QByteArray &listTemplate);
    // "ParameterList_<name in lower case>.csv.tmpl"
    static QString fileName(dman::sysex::PS::Category category);
};

} // namespace tools
} // namespace kov
