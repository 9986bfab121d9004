#include "toneeditor/gui/pages/stagesetting/ControlChangeNumberName.h"

#include <QString>

namespace kov {
namespace ted {
namespace data {

namespace {

struct ShortName {
    int number;
    const char *name;
};

// The controllers with a short name; every other number has none.
constexpr ShortName kShortNames[] = {
    {0, "Bank MSB"},   {1, "Modulat"},      {5, "PortaTime"},  {6, "Data MSB"},   {7, "Volume"},
    {10, "Pan"},       {11, "Express"},     {32, "Bank LSB"},  {38, "Data LSB"},  {64, "Hold 1"},
    {65, "PortaOn/Off"}, {66, "Sostenuto"}, {67, "Soft"},      {71, "Resonance"}, {72, "Release"},
    {73, "Attack"},    {74, "Cutoff"},      {76, "Vib Rate"},  {77, "Vib Depth"}, {78, "Vib Delay"},
    {91, "Reverb"},    {93, "Chorus"},      {94, "Delay"},     {98, "NRPN LSB"},  {99, "NRPN MSB"},
    {100, "RPN LSB"},  {101, "RPN MSB"},
};

QStringList build(int lastNumber, int digits)
{
    QStringList names;
    for (int n = 0; n <= lastNumber; ++n) {
        QString name = QStringLiteral("CC%1:").arg(n, digits, 10, QLatin1Char('0'));
        for (const ShortName &s : kShortNames) {
            if (s.number == n)
                name += QLatin1String(s.name);
        }
        names.append(name);
    }
    return names;
}

} // namespace

QStringList ControlChangeNumberName::get(NumberNameType kind)
{
    // Built on first request, once, whichever thread asks first.
    switch (kind) {
    case TwoDigit: {
        static const QStringList twoDigit = build(97, 2);
        return twoDigit;
    }
    case ThreeDigit: {
        static const QStringList threeDigit = build(101, 3);
        return threeDigit;
    }
    }
    return {};
}

} // namespace data
} // namespace ted
} // namespace kov
