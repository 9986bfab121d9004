#pragma once

// The units of the older stage-setting layout on a Patch set of the test
// host, against the keyboard emulator. Units that need an owner are adopted
// by a stage-setting editor that keeps a zone synchronizer for them and
// hands the same one down as their synchronizer, as their owner must.

#include "tests/pages/stagesetting/StageFixture.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/stage/PatchPartUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchPartUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kov {
namespace test {

// "id[block]=value" of every Patch parameter message since the last clear.
inline QStringList patchMessages(EditorTestHost &host)
{
    QStringList out;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.category == int(StagePS::Patch))
            out << QStringLiteral("%1%2=%3").arg(m.id).arg(blockText(m.block)).arg(m.value());
    }
    return out;
}

// "key=value" of every write the host saw since the last clear.
inline QStringList writtenKeys(EditorTestHost &host)
{
    QStringList out;
    for (const EditorTestHost::Write &w : host.writes())
        out << w.key + QLatin1Char('=') + w.value;
    return out;
}

// Forgets the list of a Patch parameter, as a process that never loaded it.
inline void dropPatchList(unsigned int id)
{
    ted::data::PsItemStringTable::s_instance.remove(qMakePair(StagePS::Patch, id));
}

// Stores a value in a zone's block unsent, as a set filled elsewhere holds it.
inline void storeUnsent(ted::data::PsDataContainer *set, unsigned int id, int block, const QString &value)
{
    set->setData(value, id, QVector<unsigned short>{static_cast<unsigned short>(block)}, 0, false);
}

class OldStage : public StageKeyboard
{
public:
    // A published stage-setting editor, or the plain one.
    explicit OldStage(bool published = false)
    {
        if (published)
            editor = host->build<ted::gui::PatchEditorWidgetForPublish>(StagePS::Patch);
        else
            editor = host->build<ted::gui::PatchEditorWidget>(StagePS::Patch);
        sync = new ted::gui::PatchZoneSynchronizer(editor->psData(), editor);
        editor->zoneUnitSynchronizer = sync;
        editor->setSynchronizer(sync);
        host->clear();
    }

    // Adopted as the editor adopts its units, then shown from the set.
    template <class Unit>
    Unit *adopt(Unit *unit)
    {
        editor->initializeSubUnit(unit);
        unit->reload();
        host->clear();
        return unit;
    }
    ted::gui::PatchPartUnitWidget *part(int zone) { return adopt(new ted::gui::PatchPartUnitWidget(zone, editor)); }
    ted::gui::PatchPartUnitWidgetForPublish *publishPart(int part)
    {
        return adopt(new ted::gui::PatchPartUnitWidgetForPublish(part, editor));
    }

    ted::data::PsDataContainer *set() const { return editor->psData(); }
    void store(unsigned int id, int block, const QString &value) { storeUnsent(set(), id, block, value); }

    ted::gui::PatchEditorWidget *editor = nullptr;
    ted::gui::PatchZoneSynchronizer *sync = nullptr;
};

} // namespace test
} // namespace kov
