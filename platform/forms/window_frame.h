// The title bar of the program's boxes and fixed-size dialogs: a close
// button only, nothing to minimise or maximise.
//
// The window tells the window manager so (the window flags become the Motif
// hints most window managers follow). One that offers the buttons all the
// same (Openbox draws both on every dialog) cannot lose the window through
// them: maximising needs a window that can change its size, and a window
// minimised is brought back at once. Many window managers minimise a dialog
// together with the windows it belongs to, and without a task bar the whole
// program would seem to be gone.
#pragma once

class QWidget;

namespace forms {

// Gives `window` a title bar with a close button only, and keeps it from
// being minimised. The window keeps its type and its place above the others.
void CloseButtonOnly(QWidget& window);

}  // namespace forms
