#pragma once

#include <QString>

namespace kov {
namespace dman {
namespace etc {

// Moves a file or folder to the user's trash, from where it can be restored.
class TrashBoxSender
{
public:
    TrashBoxSender() = delete;

    // True when the item is in the trash.
    static bool send(const QString &path);
};

} // namespace etc
} // namespace dman
} // namespace kov
