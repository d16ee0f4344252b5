#include "platform/excel/internal/window_place.h"

#include <algorithm>

namespace xl::window {

WindowPlace PlaceWorkbookWindow(const std::vector<FormOnScreen>& forms, const QRect& screen, int earlier,
                                int titleBar) {
    const QRect& free = screen;
    const QPoint cascade(32 * (earlier % 4), 32 * (earlier % 4));
    QRect used;
    for (const FormOnScreen& f : forms) used |= f.frame;
    if (used.isEmpty()) return {free.topLeft() + QPoint(40, 40) + cascade, kWorkbookWindowSize};
    // Beside or below the forms, wherever a window of sensible size has more room.
    const QRect right(QPoint(used.right() + 8, free.top() + titleBar), free.bottomRight());
    const QRect below(QPoint(free.left(), used.bottom() + 8 + titleBar), free.bottomRight());
    auto room = [](const QRect& r) {
        return r.width() < 320 || r.height() < 160 ? 0 : std::min(r.width(), 900) * std::min(r.height(), 600);
    };
    const QRect area = room(right) >= room(below) ? right : below;
    if (room(area) == 0) {
        // No room beside the forms: at least the title bar stays out from under them.
        return {QPoint(free.left() + 40, std::min(used.bottom() + 8 + titleBar, free.bottom() - 120)) + cascade,
                kWorkbookWindowSize};
    }
    const int width = std::min(area.width() - 16 - 3 * 32, 900), height = std::min(area.height() - 16 - 3 * 32, 600);
    return {area.topLeft() + cascade, QSize(std::max(width, 320), std::max(height, 160))};
}

}  // namespace xl::window
