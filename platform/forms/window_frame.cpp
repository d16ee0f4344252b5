/*
 * Reduces a window's title bar to a close button and undoes any minimising through an event filter
 * the window owns. It also computes the geometry for placing framed windows on a screen area.
 * CloseButtonOnly attaches at most one NotMinimised per window; FrameMargins and KeptOnArea are
 * plain calculations.
 */
#include "platform/forms/window_frame.h"

#include <algorithm>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace forms {

namespace {

// Brings its window back whenever it is minimised.
class NotMinimised : public QObject {
public:
    // Parented to the window, the filter is deleted with it; On finds it by this object name.
    explicit NotMinimised(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("forms::NotMinimised"));
        window.installEventFilter(this);
    }

    static bool On(const QWidget& window) {
        return window.findChild<NotMinimised*>(QStringLiteral("forms::NotMinimised"), Qt::FindDirectChildrenOnly);
    }

protected:
    // Returns false, so the state change still reaches the window; the restore is queued until the
    // window system is done with the change.
    bool eventFilter(QObject*, QEvent* event) override {
        // The window system tells of the change as it happens; the window
        // comes back once that is through.
        if (event->type() == QEvent::WindowStateChange && window_.isMinimized())
            QTimer::singleShot(0, this, [this] { BringBack(); });
        return false;
    }

private:
    void BringBack() {
        // Checked again when the queued call runs, since the window may have been hidden or
        // restored in the meantime.
        if (!window_.isVisible() || !window_.isMinimized()) return;
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.raise();
        window_.activateWindow();
    }

    QWidget& window_;
};

}  // namespace

void CloseButtonOnly(QWidget& window) {
    // Only the window type and the stays-on-top hint carry over; all other title-bar hints are
    // replaced.
    const Qt::WindowFlags kept = window.windowFlags() & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    window.setWindowFlags(kept | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Repeated calls add no second filter.
    if (!NotMinimised::On(window)) new NotMinimised(window);
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QPoint KeptOnArea(QPoint at, QSize size, const QRect& area) {
    // For an area 1920 wide starting at x 0 and a frame 800 wide, x 1500 becomes 1120; a frame
    // wider than the area gets the area's left edge.
    return {std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()))};
}

}  // namespace forms
