// The developer tools: the General-MIDI test panel with a key held and a
// message typed on its sender line.

#include "tools/screens/ScreenScenes.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace kov {
namespace tools {
namespace {

bool generalController(ScreenShots &shots)
{
    auto panel = std::make_unique<ted::gui::GeneralController>();
    // Shown as a key left held (checked) and a typed line; nothing is sent.
    if (auto *key = panel->findChild<QPushButton *>(QStringLiteral("key60")))
        key->setChecked(true);
    if (auto *line = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_MMSender")))
        line->setText(QStringLiteral("F0 7E 7F 09 01 F7 "));
    panel->show();
    return shots.shoot(panel.get(), QStringLiteral("developer-generalcontroller"));
}

const ScreenScenes scenes{
    {QStringLiteral("developer-generalcontroller"), generalController},
};

} // namespace
} // namespace tools
} // namespace kov
