#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/gui/PcTreeView.h"
#include "dm/source/phrase/PhraseConverterParameter.h"

#include <QVariant>

namespace kov {
namespace dman {
namespace gui {

// The phrase files of the data folder. MIDI files dropped here are converted
// into phrase files, one queued conversion per file; other user-data files
// are copied in.
class PhraseFileTreeView : public PcTreeView
{
    Q_OBJECT
public:
    using PcTreeView::PcTreeView;

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    // The conversion settings as the settings panel shows them.
    void loadPhraseConverterParameterFromSetting(etc::PhraseConverterParameter *parameter);

public Q_SLOTS:
    void reload() override;
    void onStartPhraseConvert(QVariant info);
    void onFinishPhraseConvert(QVariant result);
    void onProgressPhraseConvert(int current, int total);

Q_SIGNALS:
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString fileName);
    void reloaded();

private:
    bool m_reloading = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
