// Labels and pictures are drawn on their container, beneath the controls
// that have windows of their own (buttons, boxes, frames), whatever order
// they were made or brought to the front in: on a form, in a frame and in
// layers. Among controls of one kind the order is the program's.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/forms.h"
#include "resources/bitmaps/pictures.h"
#include "tests/support/qt_app.h"

namespace {

using namespace forms;

class Scene {
public:
    template <class T>
    T& Make(Container& in, float left, float top, float width, float height) {
        auto control = std::make_unique<T>(in);
        control->Move(left, top, width, height);
        T& made = *control;
        controls_.push_back(std::move(control));
        return made;
    }

    QApplication& app_ = forms_test::App();
    Form form;
    Layer layer{form};

private:
    std::vector<std::unique_ptr<Control>> controls_;
};

// What the scene should show on top, and the point (in the form's client
// area, in pixels) where two controls overlap.
struct Expected {
    const Control* top;
    QPoint at;
};

struct Case {
    const char* name;
    std::function<Expected(Scene&)> build;
};

// A button and a label reaching over its bottom edge by a pixel, as the
// preset buttons of the row dialog and the captions under them lie.
const QPoint kBottomEdge(30, 24);

TEST(StackingTest, WindowlessControlsLieBeneathTheOthers) {
    const Case cases[] = {
        {"a label made after the button it reaches over",
         [](Scene& s) -> Expected {
             auto& button = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             s.Make<Label>(s.form, 240, 360, 615, 255).Caption = "A Dur";
             return {&button, kBottomEdge};
         }},
        {"a picture made after a check box",
         [](Scene& s) -> Expected {
             auto& box = s.Make<CheckBox>(s.form, 0, 0, 1200, 375);
             auto& picture = s.Make<Image>(s.form, 0, 0, 600, 570);
             picture.Picture = resources::LoadResPicture(129);
             return {&box, {10, 10}};
         }},
        {"a label brought to the front",
         [](Scene& s) -> Expected {
             auto& button = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             s.Make<Label>(s.form, 240, 360, 615, 255).ZOrder(0);
             return {&button, kBottomEdge};
         }},
        {"a button sent to the back",
         [](Scene& s) -> Expected {
             s.Make<Label>(s.form, 240, 360, 615, 255);
             auto& button = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             button.ZOrder(1);
             return {&button, kBottomEdge};
         }},
        {"a text box in a frame, under a label made later in it",
         [](Scene& s) -> Expected {
             auto& frame = s.Make<Frame>(s.form, 0, 0, 3000, 1500);
             auto& field = s.Make<TextBox>(frame, 120, 240, 1200, 315);
             s.Make<Label>(frame, 120, 480, 1200, 255);
             return {&field, {20, 32}};
         }},
        {"labels gathered into a layer over a button made before",
         [](Scene& s) -> Expected {
             auto& button = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             Layer::Gathering g(s.layer);
             s.Make<Label>(s.form, 240, 360, 615, 255);
             s.Make<Label>(s.form, 900, 360, 615, 255);
             return {&button, kBottomEdge};
         }},
        {"a button gathered with labels, under a label made later",
         [](Scene& s) -> Expected {
             CommandButton* button = nullptr;
             {
                 Layer::Gathering g(s.layer);
                 s.Make<Label>(s.form, 1500, 0, 615, 255);
                 button = &s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             }
             s.Make<Label>(s.form, 240, 360, 615, 255);
             return {button, kBottomEdge};
         }},
        {"a button gathered after a label it lies under",
         [](Scene& s) -> Expected {
             Layer::Gathering g(s.layer);
             auto& button = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             s.Make<Label>(s.form, 240, 360, 615, 255);
             return {&button, kBottomEdge};
         }},
        // Among their own kind the later one, or the one brought forward, is on top.
        {"the later of two labels",
         [](Scene& s) -> Expected {
             s.Make<Label>(s.form, 0, 0, 615, 255);
             return {&s.Make<Label>(s.form, 0, 0, 615, 255), {5, 5}};
         }},
        {"a label brought to the front of the labels",
         [](Scene& s) -> Expected {
             auto& first = s.Make<Label>(s.form, 0, 0, 615, 255);
             s.Make<Label>(s.form, 0, 0, 615, 255);
             first.ZOrder(0);
             return {&first, {5, 5}};
         }},
        {"a button sent behind another button",
         [](Scene& s) -> Expected {
             auto& first = s.Make<CommandButton>(s.form, 0, 0, 1200, 375);
             s.Make<CommandButton>(s.form, 0, 0, 1200, 375).ZOrder(1);
             return {&first, {5, 5}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const Expected expected = c.build(scene);
        EXPECT_EQ(scene.form.ClientWidget()->childAt(expected.at), expected.top->Widget());
    }
}

}  // namespace
