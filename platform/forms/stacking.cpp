/*
 * Keeps a widget's windowless siblings below its windowed ones when it is raised or lowered,
 * recording windowlessness as a dynamic property on the widget. Qt lists a parent's children from
 * bottom to top, so the first windowed child found is the lowest one.
 */
#include "platform/forms/internal/stacking.h"

#include <QVariant>
#include <QWidget>

namespace forms::internal {

namespace {

constexpr const char* kWindowless = "belmoraWindowless";

// The lowest sibling of `widget` that has a window of its own.
QWidget* LowestWindowedSibling(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    if (!parent) return nullptr;
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && sibling != &widget && !sibling->isWindow() && !IsWindowless(*sibling)) return sibling;
    }
    return nullptr;
}

}  // namespace

void MarkWindowless(QWidget& widget, bool windowless) { widget.setProperty(kWindowless, windowless); }

bool IsWindowless(const QWidget& widget) { return widget.property(kWindowless).toBool(); }

// Sent to the back, a windowed widget goes just under the lowest windowed sibling; with no
// windowed sibling it is raised, which keeps it above every windowless one.
void StackAmongItsKind(QWidget& widget, bool front) {
    QWidget* windowed = LowestWindowedSibling(widget);
    if (IsWindowless(widget)) {
        if (!front)
            widget.lower();
        else if (windowed)
            widget.stackUnder(windowed);
        else
            widget.raise();
        return;
    }
    if (front || !windowed)
        widget.raise();
    else
        widget.stackUnder(windowed);
}

}  // namespace forms::internal
