// The program's version information and folder, and the box an unexpected
// error ends with, or the explanation waiting for that error instead.
#include "resources/app_info/app_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/doubles/scripted_msgbox.h"
#include "tests/support/temp_env.h"

namespace {

using namespace resources;
using Box = forms::ScriptedMessageBoxes::Box;

TEST(AppInfoTest, VersionAndProgramFolder) {
    EXPECT_STREQ(App.Title, "Belmora");
    EXPECT_STREQ(App.ProductName, "Belmora");
    EXPECT_EQ(App.Major, 2);
    EXPECT_EQ(App.Minor, 1);
    EXPECT_EQ(App.Revision, 0);
    EXPECT_NE(std::string(App.LegalCopyright).find("Belmora"), std::string::npos);
    EXPECT_NE(std::string(kMakerContact), "");
    if (const std::string dir = testsupport::ProgramDir(); !dir.empty()) {
        EXPECT_EQ(App.Path(), dir);
    }
    EXPECT_FALSE(App.Path().empty());
}

TEST(AppInfoTest, AnExplanationReplacesTheUnexpectedErrorBoxOfItsNumberOnce) {
    forms::ScriptedMessageBoxes boxes;
    const Box unexpected429{"Volejte firmu " + std::string(kMakerContact) + " a sdělte číslo chyby 429",
                            forms::vbCritical, "Neočekávaná chyba !"};
    const Box unexpected5{NeocekavanaChybaText(5), forms::vbCritical, "Neočekávaná chyba !"};
    const Box explained{"Příčina, kterou program zná lépe než číslo.", forms::vbCritical, "Vysvětlení"};

    NeocekavanaChyba(429);
    EXPECT_EQ(boxes.TakeBoxes(), std::vector<Box>{unexpected429});

    VysvetliPristiChybu(429, explained.prompt, explained.title);
    NeocekavanaChyba(5);  // another number: the explanation waits
    EXPECT_FALSE(UkazVysvetleniChyby(5));
    NeocekavanaChyba(429);
    NeocekavanaChyba(429);  // shown once, then the plain box again
    EXPECT_FALSE(UkazVysvetleniChyby(429));
    EXPECT_EQ(boxes.TakeBoxes(), (std::vector<Box>{unexpected5, explained, unexpected429}));
}

}  // namespace
