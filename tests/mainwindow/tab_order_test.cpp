// The keyboard through the program's forms: Tab goes in the order the user
// reads them, and each opens with the focus where Return does what it says.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QTest>

#include "form1_fixture.h"
#include "mainwindow/frmbrowser.h"
#include "mainwindow/frmnastaveni.h"
#include "mainwindow/frmstupnice.h"
#include "platform/system/settings.h"
#include "store/frmzmenacesty.h"
#include "tests/support/tab_cycle.h"

namespace form1_test {
namespace {

using Names = std::vector<std::string>;
using testsupport::FocusedControl;
using testsupport::TabCycle;

// The stops Shift+Tab goes to from where `forward` (a Tab cycle) started.
Names Backward(const Names& forward) {
    Names backward(forward.rbegin() + 1, forward.rend());
    backward.push_back(forward.back());
    return backward;
}

class FormTabOrderTest : public Form1Fixture {
protected:
    void TearDown() override {
        forms::SetModalDriver(nullptr);
        frmStupnice.Reset();
        frmZmenaCesty.Reset();
        if (frmBrowserForm().IsLoaded()) frmBrowserForm().Unload();
        Form1Fixture::TearDown();
    }

    // The controls of `form` that Tab stops at now, in any order.
    static std::set<std::string> Stops(const forms::Form& form) {
        std::set<std::string> stops;
        forms::ForEachControl(form, [&](forms::Control& c) {
            const QWidget* w = c.Widget();
            if (w && w->isVisibleTo(form.Widget()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                stops.insert(c.Name + "(" + std::to_string(c.Index) + ")");
        });
        return stops;
    }
};

// The main window with a song open: the song buttons and the sheet list,
// the releases and the scale, the grip writers, the column of reading and
// stepping, the piano keys from the top, and the table of intervals row by
// row. Every control that stopped Tab before still does.
TEST_F(FormTabOrderTest, TheMainWindowIsReadDownItsColumns) {
    Form1& f = Start();
    f.PovolOvladaniPisne();
    EXPECT_EQ(FocusedControl(f), "Nová píseň");
    Names expected = {"Otevřít", "Konec písničky", "Uvolnit basy", "Uvolnit diskant", "Uvolnit vše",
                      "Vyberte stupnici", "Uvolnit noty", "b", "Uvolnit odrážky", "> Tlak", "< Tah", "> Tlak",
                      "< Tah", "Tlak", "Tah", "?", "Zpět", "První", "Předchozí", "Před- chozí tlak",
                      "Před- chozí tah", "Další", "Další tlak", "Další tah", "Poslední", "Automat", "Slider1"};
    for (int n = 49; n >= 1; --n) expected.push_back("cmdKlavesa(" + std::to_string(n) + ")");
    expected.insert(expected.end(), {"chkInterval(0)", "chkSpodInterval(0)"});  // "Prima" is never pressed
    for (int i = 1; i <= 14; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(), {f.cmdInterval(i).Caption, "chkInterval(" + n + ")",
                                         f.cmdSpodInterval(i).Caption, "chkSpodInterval(" + n + ")"});
    }
    expected.push_back("Nová píseň");
    const Names cycle = TabCycle(f);
    EXPECT_EQ(cycle, expected);
    EXPECT_EQ(cycle.size(), Stops(f).size());
    EXPECT_EQ(TabCycle(f, true), Backward(expected));
}

// Each dialog opens with the focus on its Default button, where Return
// presses it, and Tab goes round it as it reads; an option group is one
// stop, where its chosen option stands.
TEST_F(FormTabOrderTest, EachDialogOpensOnItsDefaultButtonAndIsReadInOrder) {
    Start();
    frmNastaveni nastaveni;
    struct Case {
        const char* name;
        std::function<forms::Form&()> open;
        std::string focused;
        Names cycle;
    };
    const Case cases[] = {
        {"frmStupnice",
         [] () -> forms::Form& {
             frmStupnice->Show();
             return *frmStupnice;
         },
         "Ok", {"Zrušit nastavení", "Nápověda", "C Dur", "Ok"}},
        {"frmNastaveni",
         [&]() -> forms::Form& {
             nastaveni.Show();
             return nastaveni;
         },
         "Ok",
         {"Zrušit", "Nápověda", "chkZabrany(5)", "chkZabrany(4)", "chkZabrany(3)", "chkZabrany(2)", "chkZabrany(1)",
          "C Dur", "G Dur", "F Dur", "Vyčistit", "Ok"}},
        {"frmZmenaCesty",
         [] () -> forms::Form& {
             frmZmenaCesty->Show();
             return *frmZmenaCesty;
         },
         "OK", {"Cancel", "C:\\Dokumenty", "txtCesta", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form& d = c.open();
        EXPECT_EQ(FocusedControl(d), c.focused);
        EXPECT_EQ(TabCycle(d), c.cycle);
        EXPECT_EQ(TabCycle(d, true), Backward(c.cycle));
        d.Hide();
    }
    // The browser has no Default button: the address line, the first thing to fill in.
    frmBrowser& b = frmBrowserForm();
    b.Show(forms::vbModeless);
    EXPECT_EQ(FocusedControl(b), "cboAddress");
}

// Return on a dialog just opened, before anything else, presses its Default
// button: "Ok" of the row overlays stores what the boxes show (and no preset
// ticks rows unasked), "Ok" of the scales takes no scale.
TEST_F(FormTabOrderTest, ReturnOnAJustOpenedDialogPressesItsDefaultButton) {
    Form1& f = Start();
    auto returnAtOnce = [](forms::Form& shown) {
        QTest::qWait(50);  // the window comes up, and the window system hands it the focus
        QWidget* focused = shown.Widget()->focusWidget();
        QTest::keyClick(focused ? focused : shown.Widget(), Qt::Key_Return);
    };
    const char* const gDur[5] = {"1", "0", "0", "0", "1"};
    for (int i = 1; i <= 5; ++i) Setting("Zabrany", std::to_string(i), gDur[i - 1]);
    forms::SetModalDriver(returnAtOnce);
    {
        frmNastaveni d;
        EXPECT_NO_THROW(d.Show(forms::vbModal));
        EXPECT_FALSE(d.Visible);
        d.Unload();
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(sys::GetSetting("Calvira12", "Zabrany", std::to_string(i), "-"), gDur[i - 1]) << i;
        EXPECT_EQ(f.cmdZabrana(i).Visible.get(), gDur[i - 1][0] == '1') << i;
    }

    f.cmdStupnice.Caption = "G Dur";
    EXPECT_NO_THROW(f.cmdStupnice.PerformClick());
    EXPECT_EQ(f.cmdStupnice.Caption.get(), "");
    EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
}  // namespace form1_test
