#pragma once

namespace kov {
namespace ted {
namespace gui {

// The model numbers the table pages offer for naming their C-source output:
// "---" for none, eleven numbers of other models, and "586", the model this
// program edits.
constexpr const char *kOutputModelNumbers[] = {
    "---", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111", "586",
};

} // namespace gui
} // namespace ted
} // namespace kov
