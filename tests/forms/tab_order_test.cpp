// The order the keyboard goes through a form's controls: reading order, a
// frame's contents together; and where the focus is when a form opens.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/support/qt_app.h"
#include "tests/support/tab_cycle.h"

namespace {

using namespace forms;
using Names = std::vector<std::string>;
using testsupport::FocusedControl;
using testsupport::TabCycle;

// Places given as left, top, width, height; the order expected, by index.
struct Layout {
    const char* what;
    std::vector<QRectF> places;
    std::vector<std::size_t> order;
};

TEST(ReadingOrderTest, PlacesAreReadAsTheUserReadsThem) {
    const Layout layouts[] = {
        {"a line, left to right", {{60, 0, 20, 10}, {0, 0, 20, 10}, {30, 2, 20, 10}}, {1, 2, 0}},
        {"lines, top to bottom", {{0, 40, 20, 10}, {30, 0, 20, 10}, {0, 20, 20, 10}}, {1, 2, 0}},
        // Options on the left, buttons on the right at other heights, a wide
        // option under both: the options, then the buttons, then the wide one.
        {"a column beside a column, a line under them",
         {{50, 0, 20, 15}, {0, 0, 40, 10}, {0, 14, 40, 10}, {50, 20, 20, 15}, {0, 28, 10, 10}, {12, 28, 30, 11},
          {0, 45, 70, 10}},
         {1, 2, 4, 5, 0, 3, 6}},
        // A column of buttons with room between them, beside keys stacked
        // tightly that begin lower down: the column is read whole first.
        {"a column before the one to its right",
         {{40, 30, 20, 12}, {0, 0, 20, 10}, {40, 38, 20, 12}, {0, 15, 20, 10}, {0, 30, 20, 10}, {0, 45, 20, 10},
          {40, 46, 20, 12}},
         {1, 3, 4, 5, 0, 2, 6}},
        // Buttons each with a box beside it, the rows sharing an edge: a
        // table, though the room between the columns is the wider.
        {"a table, row by row",
         {{30, 9, 5, 10}, {0, 0, 20, 10}, {0, 9, 20, 10}, {30, 0, 5, 10}, {0, 18, 20, 10}, {30, 18, 5, 10}},
         {1, 3, 2, 0, 4, 5}},
        {"a table needs level rows", {{0, 0, 20, 10}, {30, 4, 5, 10}, {0, 20, 20, 10}, {30, 20, 5, 10}},
         {0, 2, 1, 3}},
        {"overlapping, by their tops", {{0, 6, 20, 10}, {5, 0, 20, 10}, {8, 3, 20, 10}}, {1, 2, 0}},
        {"a frame's place among the others", {{0, 0, 50, 8}, {0, 10, 20, 40}, {25, 12, 25, 8}, {25, 40, 25, 8}},
         {0, 1, 2, 3}},
        {"nothing", {}, {}},
    };
    for (const Layout& l : layouts) EXPECT_EQ(ReadingOrder(l.places, 2), l.order) << l.what;
}

class TabOrderTest : public ::testing::Test {
protected:
    void SetUp() override { forms_test::App(); }
};

// A dialog whose controls were made in another order than they stand: a
// column of buttons on the right, a frame of check boxes on the left, a
// text box over both, and a wide button under everything.
class Dialog : public Form {
public:
    CommandButton cmdDole{*this};
    CommandButton cmdVpravo2{*this};
    CommandButton cmdVpravo1{*this};
    Frame fra{*this};
    CheckBox chkDruhy{fra};
    CheckBox chkPrvni{fra};
    TextBox txt{*this};

    Dialog() {
        SetClientSize(6000, 5000);
        Place(cmdDole, "cmdDole", 120, 4200, 5400, 375);
        cmdDole.Caption = "Dole";
        Place(cmdVpravo2, "cmdVpravo2", 4200, 1500, 1200, 375);
        cmdVpravo2.Caption = "Vpravo 2";
        Place(cmdVpravo1, "cmdVpravo1", 4200, 900, 1200, 375);
        cmdVpravo1.Caption = "Vpravo 1";
        Place(fra, "fra", 120, 900, 3000, 3000);
        Place(chkDruhy, "chkDruhy", 120, 1200, 2000, 255);
        chkDruhy.Caption = "Druhý";
        Place(chkPrvni, "chkPrvni", 120, 600, 2000, 255);
        chkPrvni.Caption = "První";
        Place(txt, "txt", 120, 120, 5400, 285);
    }
};

TEST_F(TabOrderTest, TabGoesInReadingOrderWithAFramesContentsTogether) {
    Dialog d;
    d.Show();
    d.txt.SetFocus();
    EXPECT_EQ(TabCycle(d), (Names{"První", "Druhý", "Vpravo 1", "Vpravo 2", "Dole", "txt"}));
    EXPECT_EQ(TabCycle(d, true), (Names{"Dole", "Vpravo 2", "Vpravo 1", "Druhý", "První", "txt"}));

    // What cannot take the focus is passed over and keeps the others' order.
    d.chkDruhy.Enabled = false;
    d.cmdVpravo1.Visible = false;
    EXPECT_EQ(TabCycle(d), (Names{"První", "Vpravo 2", "Dole", "txt"}));
    d.fra.Visible = false;
    EXPECT_EQ(TabCycle(d), (Names{"Vpravo 2", "Dole", "txt"}));

    // A control moved by the program is read where it stands now.
    d.cmdDole.Move(120, 500);
    EXPECT_EQ(TabCycle(d), (Names{"Dole", "Vpravo 2", "txt"}));
    d.Hide();
}

TEST_F(TabOrderTest, AFormOpensWithTheFocusOnItsDefaultButtonElseOnItsFirstStop) {
    struct Case {
        const char* what;
        void (*prepare)(Dialog&);
        std::string focused;
    };
    const Case cases[] = {
        {"the Default button", [](Dialog& d) { d.cmdVpravo2.Default = true; }, "Vpravo 2"},
        {"no Default button: the first control as it stands", [](Dialog&) {}, "txt"},
        {"a Default button that cannot be pressed",
         [](Dialog& d) {
             d.cmdVpravo2.Default = true;
             d.cmdVpravo2.Enabled = false;
             d.txt.Enabled = false;
         },
         "První"},
        {"the program's own choice while it loads", [](Dialog& d) { d.chkDruhy.SetFocus(); }, "Druhý"},
    };
    for (const Case& c : cases) {
        Dialog d;
        c.prepare(d);
        d.Show();
        EXPECT_EQ(FocusedControl(d), c.focused) << c.what;
        // Shown again, it keeps the control the user went to.
        d.cmdDole.SetFocus();
        d.Hide();
        d.Show();
        EXPECT_EQ(FocusedControl(d), "Dole") << c.what;
        d.Hide();
    }
}

}  // namespace
