// The title bar of the program's boxes and fixed-size dialogs: a close
// button only, nothing to minimise or maximise; and the window manager's frame
// as the program's windows and the workbook windows are placed with it.
//
// The window tells the window manager so (the window flags become the Motif
// hints most window managers follow). One that offers the buttons all the
// same (Openbox draws both on every dialog) cannot lose the window through
// them: maximising needs a window that can change its size, and a window
// minimised is brought back at once. Many window managers minimise a dialog
// together with the windows it belongs to, and without a task bar the whole
// program would seem to be gone.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace forms {

// Gives `window` a title bar with a close button only, and keeps it from
// being minimised. The window keeps its type and its place above the others.
void CloseButtonOnly(QWidget& window);

// The window manager's frame around `window` (its top the title bar), as far
// as it is known: none before the window manager has framed it.
QMargins FrameMargins(const QWidget& window);

// `at` moved as little as needed for a frame of `size` there to lie on
// `area`; where it does not fit, its top left corner stays on the area.
QPoint KeptOnArea(QPoint at, QSize size, const QRect& area);

}  // namespace forms
