/*
 * Keeps the widgets of a layer's controls in up to two panes, one per kind, that are children of
 * the container's client widget. While a Gathering lives, every pane spans the whole client area
 * so that each new control stands at its own coordinates. When the Gathering ends, Fit shrinks
 * each pane to the union of its members' rectangles and places them again. Outside a gathering,
 * Reach only ever grows a pane.
 */
#include "platform/forms/layer.h"

#include <algorithm>

#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/internal/stacking.h"

namespace forms {

namespace {
constexpr QRect kEverywhere(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

Layer::Layer(Container& container) : container_(&container) {}

Layer::~Layer() {
    // The controls normally go first; any left keep their properties but
    // lose their widgets with the layer's.
    for (Control* c : members_) c->layer_ = nullptr;
    for (QPointer<QWidget>& pane : panes_) delete pane.data();
}

Layer::Gathering::Gathering(Layer& layer) : layer_(layer) {
    // The controls gathered stand in the panes at their own coordinates
    // until the layer is fitted.
    for (QWidget* pane : layer.Panes()) layer.Reach(*pane, kEverywhere);
    layer.gathering_ = true;
    // Controls made on the container while this is set join this layer.
    layer.container_->gathering_ = &layer;
}

Layer::Gathering::~Gathering() {
    layer_.container_->gathering_ = nullptr;
    layer_.gathering_ = false;
    layer_.Fit();
}

std::vector<QWidget*> Layer::Panes() const {
    std::vector<QWidget*> panes;
    for (const QPointer<QWidget>& pane : panes_)
        if (pane) panes.push_back(pane);
    return panes;
}

QWidget* Layer::PaneFor(bool windowless) {
    QPointer<QWidget>& pane = panes_[windowless ? 0 : 1];
    if (pane) return pane;
    pane = new QWidget(container_->ClientWidget());
    internal::MarkWindowless(*pane, windowless);
    internal::StackAmongItsKind(*pane, true);
    // A pane made during a gathering spans everything, as its sibling does; otherwise it starts
    // empty and grows as Reach adds its controls.
    pane->setGeometry(gathering_ ? kEverywhere : QRect());
    pane->show();
    return pane;
}

void Layer::Join(Control* control) {
    members_.push_back(control);
    control->layer_ = this;
}

void Layer::Fit() {
    for (QWidget* pane : Panes()) {
        QRect reach;
        for (Control* c : members_)
            if (c->widget_ && c->widget_->parentWidget() == pane) reach |= c->ClientRect();
        pane->setGeometry(reach);
        PlaceMembers(*pane);
    }
}

void Layer::Reach(QWidget& pane, const QRect& rect) {
    // While gathering, the panes already span everything, and Fit sizes them when the gathering
    // ends.
    if (gathering_) return;
    pane.setGeometry(pane.geometry() | rect);
    PlaceMembers(pane);
}

void Layer::PlaceMembers(const QWidget& pane) {
    for (Control* c : members_)
        if (c->widget_ && c->widget_->parentWidget() == &pane) c->PlaceWidget();
}

void Layer::Forget(Control* control) { members_.erase(std::remove(members_.begin(), members_.end(), control), members_.end()); }

}  // namespace forms
