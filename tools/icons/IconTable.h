#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

namespace kov {
namespace tools {

// The table of the pictures the program names by path (":/images/..."):
// one row per picture, its path below the resources folder and how it is
// drawn. Each area keeps its rows in a file of its own, tools/icons/rows_<area>.cpp,
// that registers them with one IconRows object:
//
//     static const IconRows rows{
//         {"images/reload.png", [] { return IconPainter::badge(24, kBlue, reloadGlyph); }},
//     };
//
// The tool writes every row; tests/tools checks the committed files against
// it and every path a form or class names against the compiled resources.
struct IconRow {
    QString path;                  // relative to the resources folder
    std::function<QImage()> draw;  // the picture, drawn afresh on each call
};

class IconTable
{
public:
    // Every registered row, sorted by path.
    static QList<IconRow> rows();
    // Writes every row below root; false with a message on failure.
    static bool writeAll(const QString &root, QString *error);

private:
    friend class IconRows;
    static QList<IconRow> &registry();
};

// Registers its rows when the program loads.
class IconRows
{
public:
    IconRows(std::initializer_list<IconRow> rows);
};

} // namespace tools
} // namespace kov
