#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"

#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/SimpleFader.h"

namespace kov {
namespace ted {
namespace gui {
namespace InstrumentFaders {

using PitchCent = data::PsDataConverter::PitchCent;

quint64 storedNumber(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    return ok ? value : 0;
}

void setupCents(SimpleFader *fader)
{
    const int offset = PitchCent().offset();
    fader->m_displayOffset = quint64(offset);
    fader->setMinMax(0, quint64(2 * offset - 1));
}

void showCents(SimpleFader *fader, const QString &stored)
{
    fader->setValue(PitchCent().psToSimpleFader(unsigned(storedNumber(stored))));
}

QString centsToStore(const SimpleFader *fader)
{
    return QString::number(PitchCent().simpleFaderToPs(fader->m_value));
}

void showResonance(SimpleFader *fader, const QString &stored)
{
    fader->setValue(storedNumber(stored) >> kResonanceShift);
}

QString resonanceToStore(const QString &text)
{
    return QString::number(storedNumber(text) << kResonanceShift);
}

} // namespace InstrumentFaders
} // namespace gui
} // namespace ted
} // namespace kov
