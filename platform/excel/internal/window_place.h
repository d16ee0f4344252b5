// Where a new workbook window goes on the screen, beside or below the
// program's own windows (QtWindowHost::Place asks, with what it finds on the
// screen).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace xl::window {

// One of the program's own windows: its frame, title bar included, and
// whether it is kept above the other windows.
struct FormOnScreen {
    QRect frame;
    bool keptAbove = false;
};

// The place of a workbook window's frame (its top left corner) and the
// window's size.
struct WindowPlace {
    QPoint at;
    QSize size;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The size a workbook window has before it is placed.
inline constexpr QSize kWorkbookWindowSize(900, 600);

// Where a workbook window goes on the available area `screen` of a screen
// with `forms` on it, `earlier` workbook windows having been opened before
// it; the window manager's frame is `frame` round a window (its top the
// title bar).
WindowPlace PlaceWorkbookWindow(const std::vector<FormOnScreen>& forms, const QRect& screen, int earlier,
                                const QMargins& frame);

}  // namespace xl::window
