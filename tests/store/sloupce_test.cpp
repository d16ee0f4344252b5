// The columns of a song sheet: each column's letter becomes the addresses
// and the offset from B that the readers and writers use, on the real engine
// where a cell is reached both ways.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/excel/application.h"
#include "platform/vb/conversions.h"
#include "store/sloupce.h"
#include "tests/support/temp_env.h"

namespace {

TEST(SloupceTest, LettersGiveAddressesAndRanges) {
    struct Case {
        SloupecPisne sloupec;
        int cislo;
        std::string adresa12;
        std::string absolutni1;
        std::string radky;       // rows 1 to 500
        std::string osmBunek12;  // eight cells of row 12
    };
    const Case cases[] = {
        {kSloupecSlabiky, 1, "A12", "$A$1", "A1:A500", "A12:H12"},
        {kSloupecDiskantu, 2, "B12", "$B$1", "B1:B500", "B12:I12"},
        {kSloupecBasu, 13, "M12", "$M$1", "M1:M500", "M12:T12"},
        {kSloupecStupnice, 23, "W12", "$W$1", "W1:W500", "W12:AD12"},
        {SloupecPisne("Z"), 26, "Z12", "$Z$1", "Z1:Z500", "Z12:AG12"},
        {SloupecPisne("AZ"), 52, "AZ12", "$AZ$1", "AZ1:AZ500", "AZ12:BG12"},
        {kSloupecRazitka, 211, "HC12", "$HC$1", "HC1:HC500", "HC12:HJ12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adresa12);
        EXPECT_EQ(c.sloupec.Cislo(), c.cislo);
        EXPECT_EQ(c.sloupec.Adresa(12), c.adresa12);
        EXPECT_EQ(c.sloupec.Adresa(std::string("12")), c.adresa12);
        EXPECT_EQ(c.sloupec.Absolutni(1), c.absolutni1);
        EXPECT_EQ(c.sloupec.Radky(1, 500), c.radky);
        EXPECT_EQ(c.sloupec.Bunky(12, 8), c.osmBunek12);
    }
    EXPECT_EQ(SloupecPisne("IV").Bunky(3, 1), "IV3:IV3");
}

// A cursor in column B reaches each column's cell at the column's offset: the
// cell written by its address is the one read by the step from B.
TEST(SloupceTest, TheStepFromBReachesTheCellOfTheAddress) {
    testsupport::Sandbox sandbox{testsupport::Sandbox::Home::DriveC, "belmora-sloupce"};
    const std::shared_ptr<xl::Application> app = xl::CreateExcelApplication();
    app->Workbooks().Add();
    for (const SloupecPisne& s : {kSloupecSlabiky, kSloupecDiskantu, kSloupecSmeru, kSloupecBasu,
                                  kSloupecPrstokladu, kSloupecStupnice}) {
        const std::string adresa = s.Adresa(7);
        SCOPED_TRACE(adresa);
        app->Range(adresa).Value(vb::Variant(adresa));
        const xl::Range b = app->Range(kSloupecDiskantu.Adresa(7));
        EXPECT_EQ(vb::CStr(b.Offset(0, s.OdB()).Value()), adresa);
    }
    // The offsets the stored songs were written with.
    EXPECT_EQ(kSloupecSmeru.OdB(), 7);
    EXPECT_EQ(kSloupecPrstokladu.OdB(), 20);
}

}  // namespace
