// Tab through a form as the user does, and read where the focus goes.
#pragma once

#include <string>
#include <vector>

#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include "platform/forms/forms.h"

namespace testsupport {

// How a control reads in a test: its caption, else its name (and index).
inline std::string Describe(const forms::Control& control) {
    std::string caption;
    if (const auto* b = dynamic_cast<const forms::CommandButton*>(&control)) caption = b->Caption;
    if (const auto* c = dynamic_cast<const forms::CheckBox*>(&control)) caption = c->Caption;
    if (const auto* o = dynamic_cast<const forms::OptionButton*>(&control)) caption = o->Caption;
    if (!caption.empty()) return caption;
    return control.Name + (control.Index >= 0 ? "(" + std::to_string(control.Index) + ")" : "");
}

// The control of `form` that has the keyboard focus in its window, described; "-" when none has.
inline std::string FocusedControl(const forms::Form& form) {
    const QWidget* focused = form.Widget()->focusWidget();
    std::string found = "-";
    forms::ForEachControl(form, [&](forms::Control& c) {
        if (focused && c.Widget() && (c.Widget() == focused || c.Widget()->isAncestorOf(focused))) found = Describe(c);
    });
    return found;
}

// The controls the focus goes to on Tab (Shift+Tab when `backward`) from the
// one that has it, until it is back there: the last one is where it started.
inline std::vector<std::string> TabCycle(const forms::Form& form, bool backward = false) {
    std::vector<std::string> stops;
    const QWidget* start = form.Widget()->focusWidget();
    for (int i = 0; i < 400; ++i) {
        QWidget* focused = form.Widget()->focusWidget();
        QTest::keyClick(focused ? focused : form.Widget(), backward ? Qt::Key_Backtab : Qt::Key_Tab);
        stops.push_back(FocusedControl(form));
        if (form.Widget()->focusWidget() == start) break;
    }
    return stops;
}

}  // namespace testsupport
