#include "platform/excel/internal/window_place.h"

#include <algorithm>
#include <tuple>

#include <QRegion>

#include "platform/forms/window_frame.h"

namespace xl::window {

namespace {

using forms::KeptOnArea;

// How much of `r` shows on `screen` with `above` over it.
long long Shown(const QRect& r, const QRect& screen, const std::vector<FormOnScreen>& forms) {
    QRegion shown = QRegion(r) & screen;
    for (const FormOnScreen& f : forms)
        if (f.keptAbove) shown -= f.frame;
    long long area = 0;
    for (const QRect& part : shown) area += static_cast<long long>(part.width()) * part.height();
    return area;
}

}  // namespace

WindowPlace PlaceWorkbookWindow(const std::vector<FormOnScreen>& forms, const QRect& screen, int earlier,
                                const QMargins& frame) {
    constexpr int kStep = 32;  // each next window this much further down and right, four times round
    constexpr int kShownPart = 10;
    const QPoint cascade(kStep * (earlier % 4), kStep * (earlier % 4));
    const int titleBar = frame.top();
    // What the frame adds to the window's size.
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect used;
    for (const FormOnScreen& f : forms) used |= f.frame;
    if (used.isEmpty()) {
        const QSize size = kWorkbookWindowSize.boundedTo(screen.size() - framing);
        return {KeptOnArea(screen.topLeft() + QPoint(40, 40) + cascade, size + framing, screen), size};
    }

    // Beside or below the forms, wherever a window of sensible size has more
    // room: the whole window there, each next one a step further on.
    const QRect right(QPoint(used.right() + 8, screen.top()), screen.bottomRight());
    const QRect below(QPoint(screen.left(), used.bottom() + 8), screen.bottomRight());
    const QSize smallest(320, 160);
    auto room = [&](const QRect& r) {
        return r.width() < smallest.width() + framing.width() || r.height() < smallest.height() + framing.height()
                   ? 0
                   : std::min(r.width(), 900) * std::min(r.height(), 600);
    };
    const QRect area = room(right) >= room(below) ? right : below;
    if (room(area) > 0) {
        const QSize size = (area.size() - framing - QSize(3 * kStep, 3 * kStep))
                               .boundedTo(kWorkbookWindowSize)
                               .expandedTo(smallest);
        return {KeptOnArea(area.topLeft() + cascade, size + framing, area), size};
    }

    // No room for a whole window: its title bar, with the close button at
    // its end, goes where it shows on the screen and no window kept above
    // covers it, the window reaching on beyond the screen's edge. Where no
    // place shows all of it, the place showing most of it.
    QSize size = kWorkbookWindowSize.boundedTo(screen.size() - framing);
    std::vector<int> tops = {screen.top()}, lefts = {screen.left() + 40};
    for (const FormOnScreen& f : forms) {
        if (!f.keptAbove) continue;
        tops.push_back(f.frame.bottom() + 1);
        lefts.push_back(f.frame.right() + 1);
    }
    WindowPlace best{};
    std::tuple<long long, long long> bestShown(-1, -1);
    for (int top : tops)
        for (int left : lefts) {
            const QSize bar(size.width() + framing.width(), titleBar);
            const QPoint at = KeptOnArea(QPoint(left, top) + cascade, bar, screen);
            const std::tuple<long long, long long> shown(Shown(QRect(at, bar), screen, forms),
                                                         Shown(QRect(at, size + framing), screen, forms));
            if (shown > bestShown) {
                bestShown = shown;
                best = {at, size};
            }
        }
    // Window managers keep at least a tenth of a window on the screen, and
    // would move a taller one up (under the forms): the window is no higher
    // than ten times what shows of it, frame and all.
    const int onScreen = screen.bottom() + 1 - best.at.y();
    best.size.setHeight(std::max(smallest.height(), std::min(size.height(), kShownPart * onScreen - framing.height())));
    return best;
}

}  // namespace xl::window
