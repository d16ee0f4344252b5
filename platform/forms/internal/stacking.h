// The order in which the widgets of a container lie over each other.
//
// Labels and images are drawn on their container, beneath everything that
// has a window of its own (buttons, boxes, frames, pictures), as the classic
// forms draw them: a caption that reaches over a button's edge never paints
// over it. Qt stacks all the children of a widget in one order, so the
// widgets drawn on their container are kept at the bottom of it, each kind
// in its own order. A layer's panes count as the kind of what they carry.
#pragma once

class QWidget;

namespace forms::internal {

// Says of which kind `widget` is; a widget not marked has a window of its own.
void MarkWindowless(QWidget& widget, bool windowless);
bool IsWindowless(const QWidget& widget);

// Puts `widget` in front of its siblings of its kind (`front`), or behind
// them; a widget just given its parent goes to the front.
void StackAmongItsKind(QWidget& widget, bool front);

}  // namespace forms::internal
