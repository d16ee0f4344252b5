// The one way the store searches a range of a sheet.
#pragma once

#include "platform/excel/application.h"
#include "platform/vb/variant.h"

// The next cell of `Oblast` after `Po` that contains `Co`: by rows, downwards,
// coming round to the range's first cell last, by the cells' text and without
// regard to letter case. "" finds the next empty cell. Nothing when no cell
// contains it.
inline xl::Range HledejVOblasti(const xl::Range& Oblast, const vb::Variant& Co, const xl::Range& Po) {
    return Oblast.Find({.What = Co,
                        .After = Po,
                        .LookIn = xl::xlFormulas,
                        .LookAt = xl::xlPart,
                        .SearchOrder = xl::xlByRows,
                        .SearchDirection = xl::xlNext,
                        .MatchCase = false});
}
