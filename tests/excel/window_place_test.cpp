// Where workbook windows open on screens of the sizes users have, with the
// program's main window kept above the others: their title bars (and with
// them their close buttons) on the screen and out from under it wherever
// the screen leaves room for that, the whole window beside the main window
// where there is room for a window of sensible size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/excel/internal/window_place.h"

namespace {

using xl::window::FormOnScreen;
using xl::window::PlaceWorkbookWindow;
using xl::window::WindowPlace;

// The main window's frame as a window manager puts it at the top left of
// the screen (its title bar 20 pixels high), and the same window's frame
// without its title bar, as known before the window is first shown.
const QRect kMainFrame(0, 0, 1011, 737);
constexpr int kTitleBar = 20;
const QMargins kFrame(1, kTitleBar, 1, 5);

struct Case {
    const char* name;
    QRect screen;
    std::vector<FormOnScreen> forms;
    bool roomForTitleBars;  // the screen has room for a title bar outside the forms kept above
    bool roomBeside;        // the screen has room for whole windows beside or below the forms
};

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST(WindowPlaceTest, TitleBarsStayOnTheScreenAndOutFromUnderWindowsKeptAbove) {
    const Case cases[] = {
        {"1600x1200", QRect(0, 0, 1600, 1200), {{kMainFrame, true}}, true, true},
        {"1366x768", QRect(0, 0, 1366, 768), {{kMainFrame, true}}, true, true},
        {"1024x768", QRect(0, 0, 1024, 768), {{kMainFrame, true}}, true, false},
        {"1024x768 with a panel at the top", QRect(0, 24, 1024, 744), {{kMainFrame.translated(0, 24), true}}, false,
         false},
        {"800x600", QRect(0, 0, 800, 600), {{kMainFrame, true}}, false, false},
        // The conversion dialog kept above on its own, the main window hidden.
        {"1024x768, a dialog", QRect(0, 0, 1024, 768), {{QRect(300, 200, 430, 520), true}}, true, false},
        // A form not kept above may be covered by a newer window.
        {"1024x768, a form not kept above", QRect(0, 0, 1024, 768), {{kMainFrame, false}}, true, false},
    };
    for (const Case& c : cases) {
        for (int earlier = 0; earlier < 4; ++earlier) {
            SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(earlier + 1));
            const WindowPlace place = PlaceWorkbookWindow(c.forms, c.screen, earlier, kFrame);
            const QRect frame(place.at, place.size.grownBy(kFrame));
            const QRect title(place.at, QSize(frame.width(), kTitleBar));
            EXPECT_TRUE(c.screen.contains(title)) << Describe(title);
            EXPECT_GE(place.size.width(), 320);
            EXPECT_GE(place.size.height(), 160);
            // Window managers keep a tenth of a window on the screen.
            EXPECT_GE((frame & c.screen).height() * 10, frame.height()) << Describe(frame);
            for (const FormOnScreen& f : c.forms) {
                if (c.roomForTitleBars && f.keptAbove) {
                    EXPECT_FALSE(title.intersects(f.frame)) << Describe(title) << " under " << Describe(f.frame);
                }
                if (c.roomBeside) {
                    EXPECT_FALSE(frame.intersects(f.frame)) << Describe(frame) << " over " << Describe(f.frame);
                    EXPECT_TRUE(c.screen.contains(frame)) << Describe(frame);
                }
            }
        }
    }
}

// Each next window opens a little further down and right, so that the title
// bars of the earlier ones still show.
TEST(WindowPlaceTest, EachNextWindowLeavesTheTitleBarsOfTheEarlierOnesInSight) {
    for (const QRect& screen : {QRect(0, 0, 1600, 1200), QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 768)}) {
        SCOPED_TRACE(Describe(screen));
        const std::vector<FormOnScreen> forms = {{kMainFrame, true}};
        for (int earlier = 1; earlier < 4; ++earlier) {
            const WindowPlace before = PlaceWorkbookWindow(forms, screen, earlier - 1, kFrame);
            const WindowPlace next = PlaceWorkbookWindow(forms, screen, earlier, kFrame);
            const QRect nextFrame(next.at, next.size.grownBy(kFrame));
            const QRect beforeTitle(before.at, QSize(before.size.grownBy(kFrame).width(), kTitleBar));
            // Some of the earlier title bar, its left end or its top, stays out from under the next window.
            EXPECT_FALSE(nextFrame.contains(beforeTitle.topLeft())) << earlier;
        }
    }
}

}  // namespace
