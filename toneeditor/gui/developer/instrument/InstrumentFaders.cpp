#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/SimpleFader.h"

namespace kov {
namespace ted {
namespace gui {
namespace InstrumentFaders {

using PitchCent = data::PsDataConverter::PitchCent;
using PitchKeyCent = data::PsDataConverter::PitchKeyCent;

// Fine steps per key of the key-plus-fine pitch.
constexpr quint64 kKeyCentFine = 512;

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

void setupKeyCent(SimpleFader *coarse, SimpleFader *fine, quint64 lowestCoarse)
{
    const PitchKeyCent converter;
    const quint64 centre = quint64(-converter.coarseMin());
    coarse->setMinMax(lowestCoarse, quint64(converter.coarseMax() - converter.coarseMin()));
    coarse->m_displayOffset = centre;
    coarse->setValue(centre);
    fine->setMinMax(0, 2 * kKeyCentFine - 1);
    fine->m_displayOffset = kKeyCentFine;
    fine->setValue(kKeyCentFine);
}

void showKeyCent(SimpleFader *fader, bool coarse, const QString &stored)
{
    unsigned long long coarsePosition = 0;
    unsigned long long finePosition = 0;
    PitchKeyCent().psToSimpleFader(unsigned(storedNumber(stored)), &coarsePosition, &finePosition);
    fader->setValue(coarse ? coarsePosition : finePosition);
}

void writeKeyCent(EditorWidgetBase *page, SimpleFader *coarse, SimpleFader *fine, const SimpleFader *edited)
{
    data::PsDataContainer *set = page->psData();
    if (!set)
        return;
    // The shown set's word is the pair its faders show. Each selected
    // row's set keeps its own other half: the edited half goes into the
    // pair its own word shows, as if it were edited alone.
    const bool coarseEdited = edited == coarse;
    const PitchKeyCent converter;
    page->deriveEachReached(coarse->makePsDataKey(set), [&](const data::PsDataContainer &each, const QString &held) {
        unsigned long long coarsePosition = coarse->m_value;
        unsigned long long finePosition = fine->m_value;
        if (&each != set) {
            converter.psToSimpleFader(unsigned(storedNumber(held)), &coarsePosition, &finePosition);
            coarsePosition = qBound(coarse->m_minimum, quint64(coarsePosition), coarse->m_maximum);
            finePosition = qBound(fine->m_minimum, quint64(finePosition), fine->m_maximum);
            (coarseEdited ? coarsePosition : finePosition) = edited->m_value;
        }
        return QString::number(converter.simpleFaderToPs(coarsePosition, finePosition));
    });
    // Many pairs make the same pitch word; the pair then shows the one a
    // reload shows, and the next step goes on from there. The halves'
    // announcements of what they now show write nothing.
    const QString stored = coarse->getPsData(set);
    set->lock();
    showKeyCent(coarse, true, stored);
    showKeyCent(fine, false, stored);
    set->unlock();
}

void showResonance(SimpleFader *fader, const QString &stored)
{
    fader->setValue(storedNumber(stored) >> kResonanceShift);
}

QString resonanceToStore(const QString &text)
{
    return QString::number(storedNumber(text) << kResonanceShift);
}

void switchFirstBlock(EditorWidgetBase *page, const QList<EditorPartsMixin *> &controls, quint16 first)
{
    switchBlock(page, controls, 0, first);
}

void switchBlock(EditorWidgetBase *page, const QList<EditorPartsMixin *> &controls, int level, quint16 value)
{
    for (EditorPartsMixin *control : controls) {
        QVector<unsigned short> block = control->getPsBlock();
        if (block.size() <= level)
            continue;
        block[level] = value;
        control->setPsBlock(block);
    }
    data::PsDataContainer *set = page->psData();
    if (!set)
        return;
    set->lock();
    for (EditorPartsMixin *control : controls)
        page->reloadWidget(control);
    set->unlock();
}

} // namespace InstrumentFaders
} // namespace gui
} // namespace ted
} // namespace kov
