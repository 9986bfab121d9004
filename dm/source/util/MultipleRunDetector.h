#pragma once

#include <QString>

namespace kov {
namespace dman {
namespace etc {

// Refuses a second copy of the program for the same user. The first copy
// takes a lock file in the user's runtime folder and holds it until it ends;
// a lock left by a copy that crashed is taken over.
class MultipleRunDetector
{
public:
    // True when the start must be refused: another copy holds the lock, or
    // the lock cannot be made at all.
    static bool multipleRun();
    // The lock file's path.
    static QString lockFilePath();
};

} // namespace etc
} // namespace dman
} // namespace kov
