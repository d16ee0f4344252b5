// The program's bitmaps and picture sources: present, of the right size and
// depth, and the states told apart by colour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/vb/runtime_error.h"
#include "resources/bitmaps/pictures.h"

namespace {

using namespace forms;
using namespace resources;

// Each resource id is loaded and checked for its width, height and bits per pixel, and the image
// is checked by depth: 1-bit pictures must have an image of depth 1, 24-bit ones must be RGB888,
// and the 4-bit ones here may use at most 16 colours.
TEST(BitmapsTest, ResourceBitmapsHaveTheirSizesAndDepths) {
    struct Case {
        int id, width, height, bits;
    };
    const std::vector<Case> cases = {
        {102, 40, 38, 24}, {122, 6, 17, 1}, {123, 8, 6, 4},   {124, 8, 6, 1},  {129, 40, 38, 24},
        {130, 40, 38, 24}, {131, 6, 20, 4}, {132, 5, 17, 4}, {133, 6, 20, 4},
    };
    // The ids are gathered in row order, so ResourceBitmapIds must list exactly these ids in this
    // same order; a new resource needs its own row here.
    std::vector<int> ids;
    for (const auto& c : cases) {
        const Picture p = LoadResPicture(c.id);
        EXPECT_EQ(p.Width(), c.width) << c.id;
        EXPECT_EQ(p.Height(), c.height) << c.id;
        EXPECT_EQ(p.BitsPerPixel(), c.bits) << c.id;
        EXPECT_FALSE(p.Image().isNull()) << c.id;
        if (c.bits == 1) {
            EXPECT_EQ(p.Image().depth(), 1) << c.id;
        } else if (c.bits == 24) {
            EXPECT_EQ(p.Image().format(), QImage::Format_RGB888) << c.id;
        } else {
            EXPECT_LE(p.Image().colorCount(), 16) << c.id;
        }
        ids.push_back(c.id);
    }
    EXPECT_EQ(ResourceBitmapIds(), ids);
    // Two loads of the same id compare equal through Picture's operator==.
    EXPECT_TRUE(LoadResPicture(102) == LoadResPicture(102));
    // An id that is not in the table, such as 101, must throw vb::RuntimeError with number 326; if
    // nothing is thrown, ADD_FAILURE records the failure.
    try {
        LoadResPicture(101);
        ADD_FAILURE();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 326);
    }
}

// Centre samples the middle pixel and Face the pixel a quarter of the way down; on a 40x38 picture
// these are (20,19) and (20,9).
QRgb Centre(const Picture& p) { return p.Image().pixel(p.Width() / 2, p.Height() / 2); }
QRgb Face(const Picture& p) { return p.Image().pixel(p.Width() / 2, p.Height() / 4); }

// Each picture named with its index must have its control's size, and a second load must be equal
// to the first.
TEST(BitmapsTest, SourcePicturesExistWithTheSizesOfTheirControls) {
    struct Case {
        const char* name;
        int index, width, height;
    };
    const std::vector<Case> cases = {
        {"imgKnoflikVol", 0, 40, 38}, {"imgKnoflikVol", 1, 40, 38}, {"imgKnofCerv", 0, 40, 38},
        {"imgKnofCerv", 1, 40, 38},   {"imgKnofTlak", 0, 40, 38},   {"imgKnofTlak2", 0, 40, 38},
        {"imgKnofTah", 0, 40, 38},    {"imgKnofTah2", 0, 40, 38},   {"imgBaVol", 0, 16, 16},
        {"imgBaVolC", 0, 16, 16},     {"imgBaVolMriz", 0, 16, 16},  {"imgBaTlak1", 0, 16, 16},
        {"imgBaTlakC", 0, 16, 16},    {"imgBaTlakMriz", 0, 16, 16}, {"imgBaTah1", 0, 16, 16},
        {"imgBaTahC", 0, 16, 16},     {"imgBaTahMriz", 0, 16, 16},  {"imgBaCerv1", 0, 16, 16},
        {"imgBaStiskC", 0, 16, 16},   {"imgBaStiskMriz", 0, 16, 16}, {"imgBaCerv2", 0, 16, 16},
        {"picNota", 0, 9, 7},         {"picBecko", 0, 6, 17},       {"picKrizek", 0, 6, 17},
        {"picOdrazka", 0, 6, 17},     {"imgNota", 0, 9, 7},         {"imgBecko", 0, 6, 17},
        {"imgKrizek", 0, 6, 17},
    };
    for (const auto& c : cases) {
        const Picture p = SourcePicture(c.name, c.index);
        EXPECT_EQ(p.Width(), c.width) << c.name;
        EXPECT_EQ(p.Height(), c.height) << c.name;
        EXPECT_TRUE(SourcePicture(c.name, c.index) == p) << c.name;
    }
    // The count SourcePictureNames reports must equal the 28 rows, so a new source picture also
    // needs a row here.
    EXPECT_EQ(SourcePictureNames().size(), cases.size());
    // imgKnofTlak has no index 1, and an unknown name throws as well.
    EXPECT_THROW(SourcePicture("imgKnofTlak", 1), vb::RuntimeError);
    EXPECT_THROW(SourcePicture("imgNic"), vb::RuntimeError);
}

TEST(BitmapsTest, ButtonStatesAreToldApartByColour) {
    // Free white, free black, pressed, push, pull, staff mark, interval mark.
    const std::vector<Picture> treble = {
        SourcePicture("imgKnoflikVol", 0), SourcePicture("imgKnoflikVol", 1), SourcePicture("imgKnofCerv", 0),
        SourcePicture("imgKnofTlak"),      SourcePicture("imgKnofTah"),       LoadResPicture(102),
        LoadResPicture(129),
    };
    // The set holds one colour per distinct face, so its size equals the seven pictures only if no
    // two states share a face colour.
    std::set<QRgb> faces;
    for (const Picture& p : treble) faces.insert(Face(p));
    EXPECT_EQ(faces.size(), treble.size());
    EXPECT_EQ(QColor(Face(SourcePicture("imgKnoflikVol", 0))), QColor(255, 255, 255));
    // Index 1 of the pressed picture is checked by its red channel alone, at 220.
    EXPECT_EQ(QColor(Face(SourcePicture("imgKnofCerv", 1))).red(), 220);

    // The second pictures differ from the first ones of the same state.
    EXPECT_NE(SourcePicture("imgKnofTlak").Image(), SourcePicture("imgKnofTlak2").Image());
    EXPECT_NE(SourcePicture("imgKnofTah").Image(), SourcePicture("imgKnofTah2").Image());
    EXPECT_NE(LoadResPicture(129).Image(), LoadResPicture(130).Image());
    // Pressed white-key and black-key buttons keep their key colour in the centre.
    EXPECT_NE(Centre(SourcePicture("imgKnofCerv", 0)), Centre(SourcePicture("imgKnofCerv", 1)));

    // Bass: each state in three looks (plain, C, ridged), all different.
    const std::vector<std::vector<const char*>> bass = {
        {"imgBaVol", "imgBaVolC", "imgBaVolMriz"},
        {"imgBaTlak1", "imgBaTlakC", "imgBaTlakMriz"},
        {"imgBaTah1", "imgBaTahC", "imgBaTahMriz"},
        {"imgBaCerv1", "imgBaStiskC", "imgBaStiskMriz"},
    };
    // Pixel (8,8) is the centre of a 16x16 bass picture. Only the plain look of each state is
    // sampled, while all three looks of a state must differ pairwise as whole images.
    std::set<QRgb> bassFaces;
    for (const auto& state : bass) {
        bassFaces.insert(SourcePicture(state[0]).Image().pixel(8, 8));
        EXPECT_NE(SourcePicture(state[0]).Image(), SourcePicture(state[1]).Image()) << state[0];
        EXPECT_NE(SourcePicture(state[0]).Image(), SourcePicture(state[2]).Image()) << state[0];
        EXPECT_NE(SourcePicture(state[1]).Image(), SourcePicture(state[2]).Image()) << state[0];
    }
    bassFaces.insert(SourcePicture("imgBaCerv2").Image().pixel(8, 8));
    // The four plain looks and imgBaCerv2 make five samples, and each must be a colour of its own.
    EXPECT_EQ(bassFaces.size(), 5u);

    // Signs are different drawings.
    EXPECT_NE(SourcePicture("picBecko").Image(), SourcePicture("picKrizek").Image());
    EXPECT_NE(SourcePicture("picKrizek").Image(), SourcePicture("picOdrazka").Image());
    // Resources 123 and 124 are both 8x6, so both are sampled at (4,3), and the colours there must
    // differ.
    EXPECT_NE(QColor(Centre(LoadResPicture(123))), QColor(Centre(LoadResPicture(124))));
}

}  // namespace
