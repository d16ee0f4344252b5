// A see-through widget that carries the widgets of a set of controls lying
// together on a form, such as a keyboard of a hundred buttons. Whenever Qt
// repaints part of a window it walks the children of each widget it paints,
// and works out what covers what among them; with the buttons in a layer the
// form has one child there instead of a hundred, and the layer's own children
// are looked at only where a repaint reaches its rectangle.
//
// The controls stay their container's own: their coordinates, their place in
// its Controls(), their events and z-order among each other are unchanged.
// Only their widgets lie in the layer, which reaches over the rectangle they
// take; a control moved beyond it makes it grow.
//
// A layer has a pane for each kind of control (Control::Windowless): one for
// the labels and images, which lies with the container's other windowless
// controls beneath everything that has a window, and one for the controls
// that have windows. Each pane is made when the first control of its kind
// joins, and stands among the container's widgets of its kind where that
// control would have stood.
//
// The layer itself is nowhere to be seen and takes no input: a click between
// its controls goes to the container, as it would without the layer. Its
// panes must therefore cover no other control of the container that lies
// below them (that control would no longer get those clicks); whatever lies
// above them is free. Controls that move about freely (dragged by the user)
// stay out of layers: the layer would grow wherever they went.
#pragma once

#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;

namespace forms {

class Container;
class Control;

class Layer {
public:
    explicit Layer(Container& container);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // While a Gathering lives, every control made on the layer's container
    // lies in the layer; once it ends, each pane takes the rectangle of its
    // controls. The controls of a kind are best made one after another.
    class Gathering {
    public:
        explicit Gathering(Layer& layer);
        ~Gathering();
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

    private:
        Layer& layer_;
    };

    // The panes made so far: the windowless one first.
    std::vector<QWidget*> Panes() const;
    const std::vector<Control*>& Members() const { return members_; }

private:
    friend class Control;
    // The pane for controls of the kind `windowless`, made when first asked for.
    QWidget* PaneFor(bool windowless);
    // Makes room in `pane` for a control placed at `rect` (client area coordinates).
    void Reach(QWidget& pane, const QRect& rect);
    // Each pane takes the rectangle of its controls.
    void Fit();
    // The controls of `pane` stand at their places in it again.
    void PlaceMembers(const QWidget& pane);
    void Join(Control* control);
    void Forget(Control* control);

    Container* container_;
    QPointer<QWidget> panes_[2];  // [0] windowless, [1] windowed
    std::vector<Control*> members_;
    bool gathering_ = false;
};

}  // namespace forms
