// The design of the main window as it stands after construction (before any
// load): the control arrays and their indexes, the positions the rest of the
// program relies on, Tags and colours of the keys, the menu tree, and that
// the window holds every control without covering one with another.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QWidget>

#include "mainwindow/form1.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/render_form.h"
#include "tests/support/qt_app.h"

namespace {

using forms::OleColor;

// The key numbers, out of 1 to 49, that the tests treat as black keys. Each choice made from this
// set is checked: Tag "1" instead of "0", a 975 by 200 piano button instead of 1575 by 255, and
// the note label on the other side of the key. For example, keys 1 and 2 are white and key 3 is
// black.
const std::set<int> kBlackTones = {3, 5, 7, 10, 12, 15, 17, 19, 22, 24, 27, 29, 31, 34, 36, 39, 41, 43, 46, 48};
// The 32 indexes, in ascending order, that imgDiskantPom and lblSynchro must hold. The list is
// compared element by element with Indexes(), so it must keep the arrays' iteration order. After 2
// it runs in pairs that skip every third number: 4 5, 7 8, ... 46 47, and then 49.
const std::vector<int> kSecondPictures = {2,  4,  5,  7,  8,  10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25,
                                          26, 28, 29, 31, 32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47, 49};

class Form1DesignTest : public ::testing::Test {
protected:
    // Declared before `form` so that the application object exists before Form1 is built, since
    // members are initialised in declaration order.
    QApplication& app_ = forms_test::App();
    // A fresh window for each test, taken as the constructor leaves it, with no Load or Show call.
    Form1 form;
};

// Gathers each element's Index in iteration order, so a comparison checks both which indexes exist
// and the order in which they come.
template <class T>
std::vector<int> Indexes(const forms::ControlArray<T>& arr) {
    std::vector<int> out;
    for (auto& c : arr) out.push_back(c.Index);
    return out;
}

// Runs `f` and returns the number of the vb::RuntimeError it throws, or 0 if it throws nothing.
// Other exception types are not caught and pass through.
int ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::RuntimeError& e) {
        return e.Number();
    }
    // A test that expects an error number fails here with 0 when the call succeeds.
    return 0;
}

// Edges in the controls' own units (Left/Top/Width/Height); right and bottom lie one past the
// control.
struct Rect {
    float l, t, r, b;
};
// For example, Left 4800 and Width 600 give l = 4800 and r = 5400.
Rect RectOf(const forms::Control& c) { return {c.Left, c.Top, c.Left + c.Width, c.Top + c.Height}; }
// Strict comparisons, so edges that only touch do not count: a.r == b.l == 5400 gives false.
bool Intersect(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
std::string Describe(const forms::Control& c) {
    // Array elements print as "name(index)", such as "cmdKlavesa(7)", and controls with a negative
    // Index print as the name alone.
    return c.Name + (c.Index >= 0 ? "(" + std::to_string(c.Index) + ")" : std::string());
}

// ---- Control arrays ---------------------------------------------------------

TEST_F(Form1DesignTest, SecondPicturesExistOnlyForTheThirtyTwoDoubledButtons) {
    // Both arrays must hold exactly these indexes, in this order, and no others.
    EXPECT_EQ(Indexes(form.imgDiskantPom), kSecondPictures);
    EXPECT_EQ(Indexes(form.lblSynchro), kSecondPictures);
    // Numbers missing from kSecondPictures, plus 50, which lies past the 1 to 49 range. Reaching
    // any of them must raise error 340.
    for (int missing : {0, 1, 3, 6, 9, 24, 48, 50}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(ErrorNumberOf([&] { (void)form.imgDiskantPom(missing); }), 340);
        // Caption is read after the element access, so the error has to come from the access
        // itself.
        EXPECT_EQ(ErrorNumberOf([&] { (void)form.lblSynchro(missing).Caption; }), 340);
    }
}

TEST_F(Form1DesignTest, DenseArraysHaveTheirDesignedIndexRanges) {
    struct Range {
        const char* name;
        std::vector<int> indexes;
        int lo, hi;
    };
    // Each array must hold every index from lo to hi with no gaps. The menu arrays hold a single
    // element each, at 2, 3 and 4.
    const Range ranges[] = {
        {"lbl", Indexes(form.lbl), 1, 49},
        {"imgDiskant", Indexes(form.imgDiskant), 1, 49},
        {"cmdKlavesa", Indexes(form.cmdKlavesa), 1, 49},
        {"lblTonKlav", Indexes(form.lblTonKlav), 1, 49},
        {"ImgBas", Indexes(form.ImgBas), 1, 120},
        {"imgNota", Indexes(form.imgNota), 0, 84},
        {"imgBecko", Indexes(form.imgBecko), 0, 84},
        {"imgKrizek", Indexes(form.imgKrizek), 0, 84},
        {"fraNoty", Indexes(form.fraNoty), 1, 16},
        {"lblSlabika2", Indexes(form.lblSlabika2), 1, 16},
        {"lblSlabika", Indexes(form.lblSlabika), 0, 4},
        {"picNota", Indexes(form.picNota), 0, 4},
        {"picBecko", Indexes(form.picBecko), 0, 6},
        {"picKrizek", Indexes(form.picKrizek), 0, 6},
        {"picOdrazka", Indexes(form.picOdrazka), 0, 6},
        {"picBeckoStup", Indexes(form.picBeckoStup), 0, 6},
        {"picKrizekStup", Indexes(form.picKrizekStup), 0, 6},
        {"imgKnoflikVol", Indexes(form.imgKnoflikVol), 0, 1},
        {"imgKnofCerv", Indexes(form.imgKnofCerv), 0, 1},
        {"cmdInterval", Indexes(form.cmdInterval), 0, 14},
        {"chkInterval", Indexes(form.chkInterval), 0, 14},
        {"cmdSpodInterval", Indexes(form.cmdSpodInterval), 0, 14},
        {"chkSpodInterval", Indexes(form.chkSpodInterval), 0, 14},
        {"cmdZabrana", Indexes(form.cmdZabrana), 1, 5},
        {"lblCisKnofl", Indexes(form.lblCisKnofl), 0, 31},
        {"cmdZvuk", Indexes(form.cmdZvuk), 0, 2},
        {"mnuNovaPisen", Indexes(form.mnuNovaPisen), 2, 2},
        {"mnuOtevrit", Indexes(form.mnuOtevrit), 3, 3},
        {"mnuKonecPisne", Indexes(form.mnuKonecPisne), 4, 4},
    };
    for (const Range& r : ranges) {
        std::vector<int> expected;
        // Builds lo..hi inclusive; for example lo 0, hi 4 gives {0,1,2,3,4}.
        for (int i = r.lo; i <= r.hi; ++i) expected.push_back(i);
        EXPECT_EQ(r.indexes, expected) << r.name;
    }
    // Array elements carry the array's name and their own index.
    EXPECT_EQ(form.lbl(7).Name, "lbl");
    EXPECT_EQ(form.cmdKlavesa(7).Index, 7);
}

// ---- Positions other parts of the program rely on ----------------------------

TEST_F(Form1DesignTest, TrebleButtonsAndTheirLabelsStandInThreeRows) {
    struct At {
        int n;
        float left, top;
    };
    // Samples from the three columns, with lefts 4800, 5400 and 6000. Each label shares the
    // top-left corner of its button but is 615 square, where the picture is 600 by 570.
    for (const At& a : {At{1, 6000, 9720}, At{2, 4800, 9720}, At{3, 5400, 9360}, At{26, 4800, 4920},
                        At{30, 5400, 3960}, At{48, 5400, 360}, At{49, 6000, 120}}) {
        SCOPED_TRACE(a.n);
        EXPECT_EQ(form.imgDiskant(a.n).Left, a.left);
        EXPECT_EQ(form.imgDiskant(a.n).Top, a.top);
        EXPECT_EQ(form.imgDiskant(a.n).Width, 600.f);
        EXPECT_EQ(form.imgDiskant(a.n).Height, 570.f);
        EXPECT_EQ(form.lbl(a.n).Left, a.left);
        EXPECT_EQ(form.lbl(a.n).Top, a.top);
        EXPECT_EQ(form.lbl(a.n).Width, 615.f);
        EXPECT_EQ(form.lbl(a.n).Height, 615.f);
    }
}

TEST_F(Form1DesignTest, SecondPicturesRepeatTheOuterRowsBesideTheMiddleRow) {
    struct At {
        int n;
        float left, top;
    };
    // Each second picture stands beside the middle row instead of in its button's column. Button 2
    // stands at 4800, 9720, but its picture stands at 6600, 9360, the top of button 3.
    for (const At& a : {At{2, 6600, 9360}, At{4, 4200, 9360}, At{5, 6600, 8760}, At{25, 4200, 5160},
                        At{47, 6600, 360}, At{49, 4200, 360}}) {
        SCOPED_TRACE(a.n);
        EXPECT_EQ(form.imgDiskantPom(a.n).Left, a.left);
        EXPECT_EQ(form.imgDiskantPom(a.n).Top, a.top);
        EXPECT_EQ(form.lblSynchro(a.n).Left, a.left);
        EXPECT_EQ(form.lblSynchro(a.n).Top, a.top);
    }
}

TEST_F(Form1DesignTest, PianoKeysClimbWithDoubleStepsBetweenWhiteKeys) {
    struct Key {
        int n;
        float top;
    };
    // White-to-white steps are 240 (1→2, 8→9, 13→14), while steps to or from a black key are 120
    // (2→3, 48→49).
    for (const Key& k : {Key{1, 9840}, Key{2, 9600}, Key{3, 9480}, Key{8, 8880}, Key{9, 8640}, Key{13, 8160},
                         Key{14, 7920}, Key{33, 5280}, Key{48, 3240}, Key{49, 3120}}) {
        SCOPED_TRACE(k.n);
        const bool black = kBlackTones.count(k.n) != 0;
        const forms::CommandButton& key = form.cmdKlavesa(k.n);
        EXPECT_EQ(key.Left, 9720.f);
        EXPECT_EQ(key.Top, k.top);
        // The narrower, shorter button is what tells a black key apart on screen.
        EXPECT_EQ(key.Width, black ? 975.f : 1575.f);
        EXPECT_EQ(key.Height, black ? 200.f : 255.f);
        EXPECT_EQ(form.lblTonKlav(k.n).Top, k.top);
        // Black keys get their label to the left of the key, and white keys get it to the right.
        EXPECT_EQ(form.lblTonKlav(k.n).Left, black ? 9240.f : 11400.f);
        // The note label stays clear of its key.
        const float right = form.lblTonKlav(k.n).Left + form.lblTonKlav(k.n).Width;
        // A black key's label must end at or before 9720, the key's left edge. A white key's label
        // must end at or before 12120, where the cmdInterval column starts.
        EXPECT_LE(right, black ? 9720.f : 12120.f);
    }
}

TEST_F(Form1DesignTest, BlackKeysAreTaggedAndColouredOnEveryPartOfTheKeyboard) {
    for (int n = 1; n <= 49; ++n) {
        SCOPED_TRACE(n);
        const bool black = kBlackTones.count(n) != 0;
        // One Tag value marks a black key across the treble picture, the second picture and the
        // piano button.
        const std::string tag = black ? "1" : "0";
        EXPECT_EQ(form.imgDiskant(n).Tag, tag);
        EXPECT_EQ(form.cmdKlavesa(n).Tag, tag);
        // The overlay labels carry "0" whatever the key's colour.
        EXPECT_EQ(form.lbl(n).Tag, "0");
        // Only the 32 indexes of kSecondPictures have a second picture, so the others are skipped
        // rather than raising error 340.
        if (form.imgDiskantPom.Exists(n)) {
            EXPECT_EQ(form.imgDiskantPom(n).Tag, tag);
        }
        // The keys' colour is their state: it shows only on graphical buttons.
        EXPECT_EQ(form.cmdKlavesa(n).Style, forms::vbButtonGraphical);
        EXPECT_EQ(form.cmdKlavesa(n).BackColor, black ? OleColor{0x80000008} : OleColor{0x80000009});
        // Free look of the button for its colour.
        EXPECT_TRUE(form.imgDiskant(n).Picture == form.imgKnoflikVol(black ? 1 : 0).Picture);
    }
}

TEST_F(Form1DesignTest, StripStepsAreFramesHoldingTheirFiveSlots) {
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        // For example, step 1 stands at 9120 and step 16 at 14520. Frames 375 wide on a 360 pitch
        // overlap their neighbour by 15.
        const float left = 9120.f + 360.f * static_cast<float>(i - 1);
        const forms::Frame& frame = form.fraNoty(i);
        EXPECT_EQ(frame.Left, left);
        EXPECT_EQ(frame.Top, 120.f);
        EXPECT_EQ(frame.Width, 375.f);
        EXPECT_EQ(frame.Height, 2295.f);
        EXPECT_EQ(frame.BackColor, OleColor{0x80000005});
        const forms::Label& syllable = form.lblSlabika2(i);
        EXPECT_EQ(syllable.Left, left);
        // Odd steps put the syllable at 2400 and even steps at 2640, so that the wide labels of
        // neighbouring steps do not collide.
        EXPECT_EQ(syllable.Top, i % 2 ? 2400.f : 2640.f);
        EXPECT_EQ(syllable.Width, i == 16 ? 375.f : 735.f);
        // The syllables' white lines end where the strip ends.
        EXPECT_LE(syllable.Left + syllable.Width, form.fraNoty(16).Left + form.fraNoty(16).Width);
        EXPECT_EQ(syllable.Caption, "");
        // Step i holds slots 5i to 5i+4, so step 1 holds 5–9 and step 16 holds 80–84. Slots 0–4
        // are not in any frame.
        for (int s = 5 * i; s <= 5 * i + 4; ++s) {
            // Parent() is compared by address with this exact frame.
            EXPECT_EQ(form.imgNota(s).Parent(), &form.fraNoty(i)) << s;
            EXPECT_EQ(form.imgBecko(s).Parent(), &form.fraNoty(i)) << s;
            EXPECT_EQ(form.imgKrizek(s).Parent(), &form.fraNoty(i)) << s;
            EXPECT_FALSE(form.imgNota(s).Visible) << s;
            EXPECT_EQ(form.imgNota(s).Left, 120.f);
            EXPECT_EQ(form.imgBecko(s).Left, 20.f);
        }
    }
    // Slots 0 to 4 must sit on the window itself, compared through its Container base.
    const forms::Container* self = &form;
    for (int s = 0; s <= 4; ++s) {
        EXPECT_EQ(form.imgNota(s).Parent(), self);
        // Start tops of the five reading-staff slots; the sweep in
        // FreelyPlacedControlsCoverNothing reaches 1920 above these.
        EXPECT_EQ(form.imgNota(s).Top, 9980.f);
        EXPECT_EQ(form.imgBecko(s).Top, 9840.f);
        EXPECT_EQ(form.imgKrizek(s).Top, 9880.f);
        EXPECT_FALSE(form.imgNota(s).Visible || form.imgBecko(s).Visible || form.imgKrizek(s).Visible);
    }
}

TEST_F(Form1DesignTest, IntervalRowsAndTheirCaptions) {
    const char* captions[] = {"Prima",    "Sekunda",   "Tercie",     "Kvarta",      "Kvinta",
                              "Sexta",    "Septima",   "Oktáva",     "Nóna",        "Decima",
                              "Undecima", "Duodecima", "Tercdecima", "Kvartdecima", "Kvintdecima"};
    // The tops rise by 480 up to index 10 (8280), then by 360.
    const float tops[] = {3480, 3960, 4440, 4920, 5400, 5880, 6360, 6840, 7320, 7800, 8280, 8640, 9000, 9360, 9720};
    for (int i = 0; i <= 14; ++i) {
        SCOPED_TRACE(i);
        // Both interval columns share caption, top, state, style and colour.
        for (const forms::CommandButton* b : {&form.cmdInterval(i), &form.cmdSpodInterval(i)}) {
            EXPECT_EQ(b->Caption, captions[i]);
            EXPECT_EQ(b->Top, tops[i]);
            // Only index 0, "Prima", starts disabled in both columns.
            EXPECT_EQ(b->Enabled, i != 0);
            EXPECT_EQ(b->Style, forms::vbButtonGraphical);
            EXPECT_EQ(b->BackColor, OleColor{0x8000000B});
        }
        // Column order from left to right: 12120 cmdInterval, 13200 chkInterval, 13680
        // cmdSpodInterval, 14760 chkSpodInterval.
        EXPECT_EQ(form.cmdInterval(i).Left, 12120.f);
        EXPECT_EQ(form.cmdSpodInterval(i).Left, 13680.f);
        EXPECT_EQ(form.chkInterval(i).Left, 13200.f);
        EXPECT_EQ(form.chkSpodInterval(i).Left, 14760.f);
        EXPECT_EQ(form.chkInterval(i).Top, tops[i]);
        EXPECT_EQ(form.chkInterval(i).Value, forms::vbUnchecked);
    }
}

TEST_F(Form1DesignTest, EntryStaffPoolsStartAtTheirTrays) {
    // The first three heads stand on one row at 8520, 120 apart, and the last two stand 120
    // higher, between them.
    const float notaLeft[] = {1440, 1560, 1680, 1515, 1650};
    const float notaTop[] = {8520, 8520, 8520, 8400, 8400};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(form.picNota(i).Left, notaLeft[i]);
        EXPECT_EQ(form.picNota(i).Top, notaTop[i]);
    }
    const float beckoLeft[] = {1080, 990, 900, 810, 720, 720, 810};
    const float krizekLeft[] = {480, 390, 300, 210, 120, 210, 120};
    const float odrazkaLeft[] = {1200, 1280, 1280, 1200, 1280, 1200, 1280};
    const float beckoStupLeft[] = {120, 240, 360, 480, 600, 960, 1080};
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.picBecko(i).Left, beckoLeft[i]);
        EXPECT_EQ(form.picKrizek(i).Left, krizekLeft[i]);
        EXPECT_EQ(form.picOdrazka(i).Left, odrazkaLeft[i]);
        EXPECT_EQ(form.picBeckoStup(i).Left, beckoStupLeft[i]);
        EXPECT_EQ(form.picBeckoStup(i).Top, 7680.f);
        // A 120 pitch: element 0 at 120 and element 6 at 840.
        EXPECT_EQ(form.picKrizekStup(i).Left, 120.f + 120.f * static_cast<float>(i));
        EXPECT_EQ(form.picKrizekStup(i).Top, 7560.f);
        EXPECT_EQ(form.picKrizekStup(i).Height, 300.f);
        EXPECT_NE(form.picBecko(i).hWnd(), 0);  // dragged by their window handles
    }
}

// ---- Start state of the song controls ---------------------------------------

TEST_F(Form1DesignTest, SongControlsStartDisabledAndSongOnlyControlsHidden) {
    // Every control listed here must start disabled; `Name` in the message tells which one failed.
    for (const forms::CommandButton* b :
         {&form.cmdEndEdit, &form.cmdReadTlak, &form.cmdReadTah, &form.cmdDalsi, &form.cmdDalsiTah,
          &form.cmdDalsiTlak, &form.cmdPredchozi, &form.cmdPredTah, &form.cmdPredTlak, &form.cmdPrvni,
          &form.cmdPosledni, &form.cmdJakDal, &form.cmdJakDalZpet, &form.cmdTlak, &form.cmdTah,
          &form.cmdTlakNoty, &form.cmdTahNoty, &form.cmdTimer})
        EXPECT_FALSE(b->Enabled) << b->Name;
    EXPECT_TRUE(form.cmdNovaSkladba.Enabled);
    EXPECT_TRUE(form.cmdEdit.Enabled);
    EXPECT_FALSE(form.Combo1.Visible);
    EXPECT_FALSE(form.Slider1.Visible);
    EXPECT_FALSE(form.lblTempo.Visible);
    EXPECT_FALSE(form.cmdOPrg.Visible);
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(form.cmdZvuk(i).Visible);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(form.cmdZabrana(i).Visible);
    EXPECT_FALSE(form.Timer1.Enabled);
    // The timer is set to 2000 but starts disabled.
    EXPECT_EQ(form.Timer1.Interval, 2000);
    EXPECT_EQ(form.Slider1.Min, -5);
    EXPECT_EQ(form.Slider1.Max, 5);
    EXPECT_EQ(form.cmdStupnice.Caption, "Vyberte stupnici");
    EXPECT_EQ(form.Caption, "Belmora");
}

// ---- Menu ---------------------------------------------------------------------

TEST_F(Form1DesignTest, MenuTreeCaptionsShortcutsAndStates) {
    // One expected menu item. Its state is checked together with its position in its parent's item
    // list.
    struct Item {
        const forms::Menu* menu;
        const char* caption;
        const char* shortcut;
        bool enabled, checked;
    };
    struct TopMenu {
        const forms::Menu* menu;
        const char* caption;
        std::vector<Item> items;
    };
    // The order counts: top menus must match the menu bar's actions, and items must match Items(),
    // both by position. Only mnuKonecPisne and mnuOtocitHmatnik start disabled, and only mnu2Rady
    // and mnuCislovat start checked.
    const std::vector<TopMenu> tree = {
        {&form.mnuSoubor, "Soubor",
         {{&form.mnuNovaPisen(2), "Nová píseň", "Ctrl+N", true, false},
          {&form.mnuOtevrit(3), "Otevřít", "Ctrl+O", true, false},
          {&form.mnuKonecPisne(4), "Konec písničky", "Ctrl+X", false, false},
          {&form.mnuFileBar4, "-", "", true, false},
          {&form.mnuNastavCestu, "Změna implicitní cesty pro Excel", "", true, false},
          {&form.mnuFileBar3, "-", "", true, false},
          {&form.mnuKonec, "Konec", "", true, false}}},
        {&form.mnuUpravy, "Úpravy",
         {{&form.mnuKonverze, "Konverze", "Ctrl+K", true, false},
          {&form.mnuFileBar0, "-", "", true, false},
          {&form.mnuUvolnitDiskant, "Uvolnit diskant", "Ctrl+D", true, false},
          {&form.mnuUvolnitBasy, "Uvolnit basy", "Ctrl+B", true, false},
          {&form.mnuUvolnitNoty, "Uvolnit noty", "", true, false},
          {&form.mnuUvolnitPultony, "Uvolnit půltóny", "Ctrl+P", true, false},
          {&form.mnuUvolnitOdrazky, "Uvolnit odrážky", "", true, false},
          {&form.mnuUvolnitVse, "Uvolnit vše", "Ctrl+A", true, false}}},
        {&form.mnuNastaveni, "Nastavení",
         {{&form.mnuPrekrytRady, "Překrýt řady", "", true, false},
          {&form.mnuOtocitHmatnik, "Otočit hmatník", "", false, false},
          {&form.mnuFileBar2, "-", "", true, false},
          {&form.mnu2Rady, "Názvy na knoflíkách", "", true, true},
          {&form.mnuCislovat, "Pomocné číslování", "", true, true}}},
        {&form.mnuPosta, "Pošta", {{&form.mnuMailAutorovi, "Poslat zprávu autorovi", "", true, false}}},
        {&form.mnuNapoveda, "Nápověda",
         {{&form.mnuhtm, "Ovládání Korvela", "F1", true, false},
          {&form.mnuOProgramu, "O programu", "", true, false}}},
    };

    const QList<QAction*> bar = form.MenuBar()->actions();
    // ASSERT rather than EXPECT, because a size mismatch would make bar[m] below read past the
    // end.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(tree.size()));
    for (size_t m = 0; m < tree.size(); ++m) {
        const TopMenu& top = tree[m];
        SCOPED_TRACE(top.caption);
        // The bar's action must be the very action the menu object owns, not an equal copy.
        EXPECT_EQ(bar[static_cast<qsizetype>(m)], top.menu->Action());
        EXPECT_EQ(top.menu->Caption, top.caption);
        // This keeps Items()[i] below in range.
        ASSERT_EQ(top.menu->Items().size(), top.items.size());
        for (size_t i = 0; i < top.items.size(); ++i) {
            const Item& it = top.items[i];
            SCOPED_TRACE(it.caption);
            EXPECT_EQ(top.menu->Items()[i], it.menu);
            EXPECT_EQ(it.menu->Caption, it.caption);
            EXPECT_EQ(it.menu->Shortcut, it.shortcut);
            EXPECT_EQ(it.menu->Enabled, it.enabled);
            EXPECT_EQ(it.menu->Checked, it.checked);
            EXPECT_TRUE(it.menu->Visible);
        }
    }
}

// ---- The window holds everything ---------------------------------------------

TEST_F(Form1DesignTest, EveryControlLiesInsideItsContainer) {
    // The client area measured in the same units as Left/Top, and it must be at least 15015 by
    // 10335.
    const float width = form.ScaleWidth();
    const float height = form.ScaleHeight();
    ASSERT_GE(width, 15015.f);
    ASSERT_GE(height, 10335.f);
    int named = 0;
    for (const forms::Control* c : form.Controls()) {
        SCOPED_TRACE(Describe(*c));
        // Only named controls count toward the total checked at the end.
        if (!c->Name.empty()) ++named;
        EXPECT_GE(c->Left, 0.f);
        EXPECT_GE(c->Top, 0.f);
        EXPECT_LE(c->Left + c->Width, width);
        EXPECT_LE(c->Top + c->Height, height);
    }
    // Children of a strip frame are measured against the frame's size, in the frame's own
    // coordinates. Here only the right and bottom edges are bounded.
    for (const forms::Frame& frame : form.fraNoty)
        for (const forms::Control* c : frame.Controls()) {
            SCOPED_TRACE(Describe(*c));
            if (!c->Name.empty()) ++named;
            EXPECT_LE(c->Left + c->Width, frame.Width);
            EXPECT_LE(c->Top + c->Height, frame.Height);
        }
    // Every control of the window sits on it or in a strip frame: 816
    // elements of control arrays and 55 single controls.
    EXPECT_EQ(named, 816 + 55);
}

// The controls placed freely must not cover one another, nor anything the
// fixed layout puts on the window. Allowed to overlap by design: the labels
// over the treble buttons, the overlays over the rows, the hidden picture
// sources and the hidden information button (never shown), the strip's own
// frames, and the signs of one reading staff slot (a note has one sign).
TEST_F(Form1DesignTest, FreelyPlacedControlsCoverNothing) {
    // Only these names and the reading-staff slots are tested as the covering side `a`; every
    // other control only appears as the covered side `b`.
    const std::set<std::string> ours = {
        "cmdNovaSkladba", "cmdEdit",     "cmdEndEdit",  "lblLadeni",   "Combo1",       "lblTon",
        "cmdZvuk",        "lblPopisD",   "lblTony",     "lblPopisB",   "lblBasy",      "lblStupnice",
        "cmdTlak",        "cmdTah",      "cmdTlakNoty", "cmdTahNoty",  "cmdReadTlak",  "cmdReadTah",
        "cmdJakDal",      "cmdJakDalZpet", "cmdPrvni",  "cmdPredchozi", "cmdPredTlak", "cmdPredTah",
        "cmdDalsi",       "cmdDalsiTlak", "cmdDalsiTah", "cmdPosledni", "cmdTimer",    "Slider1",
        "lblTempo",       "lblCisKnofl", "lblTonKlav"};
    // Left out on both sides: unnamed controls, cmdZabrana, cmdOPrg, and hidden img* controls,
    // except the three staff pictures, which are kept even while hidden.
    auto exempt = [](const forms::Control& c) {
        return c.Name.empty() || c.Name == "cmdZabrana" || c.Name == "cmdOPrg" ||
               (c.Name.rfind("img", 0) == 0 && !c.Visible && c.Name != "imgNota" && c.Name != "imgBecko" &&
                c.Name != "imgKrizek");
    };
    std::vector<const forms::Control*> all;
    for (const forms::Control* c : form.Controls())
        if (!exempt(*c)) all.push_back(c);
    // Each reading staff slot travels up its column from c to g4.
    auto sweep = [](const forms::Control& c) {
        Rect r = RectOf(c);
        // Reading slots (Index 0–4) are stretched 1920 upward to cover their whole travel; for
        // example imgNota's top of 9980 becomes 8060.
        if ((c.Name == "imgNota" || c.Name == "imgBecko" || c.Name == "imgKrizek") && c.Index <= 4) r.t -= 1920;
        return r;
    };
    int pairs = 0;
    for (const forms::Control* a : all) {
        // A reading-staff slot picture, which is tested even though its name is not in `ours`.
        const bool readingSlot = a->Index >= 0 && a->Index <= 4 &&
                                 (a->Name == "imgNota" || a->Name == "imgBecko" || a->Name == "imgKrizek");
        if (!ours.count(a->Name) && !readingSlot) continue;
        for (const forms::Control* b : all) {
            if (a == b) continue;
            // A flat and a sharp of the same slot may overlap, because a note shows only one of
            // them.
            if (readingSlot && b->Index == a->Index && (b->Name == "imgBecko" || b->Name == "imgKrizek") &&
                (a->Name == "imgBecko" || a->Name == "imgKrizek"))
                continue;
            ++pairs;
            EXPECT_FALSE(Intersect(sweep(*a), sweep(*b))) << Describe(*a) << " covers " << Describe(*b);
        }
    }
    // This guards against the filters above emptying the test so that it passes with nothing
    // checked.
    EXPECT_GT(pairs, 10000);
}

// The keyboards, piano keys and interval buttons lie in layers of their own:
// each stays where the design puts it, and no control of the window that
// takes clicks lies under a layer (the layer would take them), as designed,
// after the start-up lays the basses out and while pictures are dragged.
TEST_F(Form1DesignTest, LayersCoverNoControlBelowThem) {
    struct Case {
        const char* name;
        const forms::Layer& layer;
        std::size_t members;
    };
    // Expected member counts: 162, 120, 98, 60, 32, 15, 17 and 15.
    const Case layers[] = {{"treble", form.trebleLayer, 49 + 32 + 49 + 32},
                           {"bass", form.bassLayer, 120},
                           {"piano", form.pianoLayer, 49 + 49},
                           {"intervals", form.intervalLayer, 4 * 15},
                           {"strip", form.stripLayer, 16 + 16},
                           {"reading staff", form.readingStaffLayer, 3 * 5},
                           {"left numbers", form.leftNumbersLayer, 13 + 4},
                           {"right numbers", form.rightNumbersLayer, 12 + 3}};
    QWidget* client = form.ClientWidget();
    // The rounds build on one window: RozmistiBasy runs before "laid out", and the "dragged" round
    // keeps that layout.
    for (const char* round : {"designed", "laid out", "dragged"}) {
        if (std::string(round) == "laid out") form.RozmistiBasy();
        // The user drags the entry staff's heads and signs anywhere on the
        // window before dropping them: no layer may follow them there.
        if (std::string(round) == "dragged")
            for (auto* pool : {&form.picNota, &form.picBecko, &form.picKrizek, &form.picOdrazka})
                for (auto& picture : *pool) picture.Move(form.ScaleWidth() - picture.Width, form.ScaleHeight() - picture.Height);
        for (const Case& l : layers) {
            SCOPED_TRACE(std::string(l.name) + " " + round);
            // ASSERT ends this test at once if a layer's membership is off, since the checks below
            // depend on it.
            ASSERT_EQ(l.layer.Members().size(), l.members);
            const std::set<const forms::Control*> members(l.layer.Members().begin(), l.layer.Members().end());
            for (const forms::Control* c : members) {
                // The designed place, converted from twips to pixels.
                const QRect design(forms::TwipsToPixels(c->Left), forms::TwipsToPixels(c->Top),
                                   forms::TwipsToPixels(c->Width), forms::TwipsToPixels(c->Height));
                // A hidden head or sign has no size where it stands.
                const QRect shown(c->Widget()->mapTo(client, QPoint(0, 0)), c->Widget()->size());
                // Visible members must match the design exactly; hidden members only need the
                // right top-left corner.
                EXPECT_EQ(c->Visible ? shown : QRect(shown.topLeft(), design.size()), design) << Describe(*c);
            }
            int checked = 0;
            for (const QWidget* pane : l.layer.Panes()) {
                const QRect area = pane->geometry();
                // The pane's position among the client's children. Among sibling widgets, a later
                // position in this list is drawn above an earlier one.
                const qsizetype at = client->children().indexOf(pane);
                for (const forms::Control* c : form.Controls()) {
                    // Only other controls whose widget is a direct child of the client can lie
                    // under a pane.
                    if (members.count(c) || !c->Widget() || c->Widget()->parentWidget() != client) continue;
                    // The staff lines take no clicks: they may lie anywhere.
                    if (c->Visible && c->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
                    ++checked;
                    const QRect r(forms::TwipsToPixels(c->Left), forms::TwipsToPixels(c->Top),
                                  forms::TwipsToPixels(c->Width), forms::TwipsToPixels(c->Height));
                    if (r.intersects(area)) {
                        // A control that meets the pane must come after it in the list, so that it
                        // sits above the pane and keeps its clicks.
                        EXPECT_GT(client->children().indexOf(c->Widget()), at) << Describe(*c);
                    }
                }
            }
            // This ensures each layer was tested against a real number of controls.
            EXPECT_GT(checked, 50);
        }
    }
}

// ---- Bass keyboard -------------------------------------------------------------

// The basses start free, also when the start-up stops before releasing them.
TEST_F(Form1DesignTest, BassButtonsStartFree) {
    for (int b = 1; b <= 120; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(form.ImgBas(b).Tag, "0");
        // The free picture depends on the bass: 30 takes imgBaVolC, 26 and 34 take imgBaVolMriz,
        // and every other bass takes imgBaVol.
        const forms::Image& source = b == 30 ? form.imgBaVolC : (b == 26 || b == 34) ? form.imgBaVolMriz : form.imgBaVol;
        // Raw pointers are compared, so each bass must hold the same picture object as its source,
        // not an equal copy.
        EXPECT_TRUE(form.ImgBas(b).Picture.get() == source.Picture.get());
    }
}

// ---- Captions ---------------------------------------------------------------

// Every caption of a visible button is narrower than its button in the font
// the button is drawn with.
TEST_F(Form1DesignTest, ButtonCaptionsFitTheirButtons) {
    int checked = 0;
    for (const forms::Control* c : form.Controls()) {
        // Only command buttons are measured, and those with an empty caption are skipped.
        const auto* button = dynamic_cast<const forms::CommandButton*>(c);
        if (!button || button->Caption.get().empty()) continue;
        const QWidget* w = button->Widget();
        const int text = QFontMetrics(w->font()).horizontalAdvance(QString::fromStdString(button->Caption));
        // The caption's advance plus 6 pixels must fit within the widget's width in pixels.
        EXPECT_LE(text + 6, w->width()) << Describe(*c) << " \"" << button->Caption.get() << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

// ---- A picture of the design to look at ---------------------------------------

TEST_F(Form1DesignTest, RendersToPng) {
    // BELMORA_TEST_OUTPUT_DIR must be defined when this file is compiled; the PNG is written
    // there.
    const std::string path = std::string(BELMORA_TEST_OUTPUT_DIR) + "/form1.png";
    ASSERT_TRUE(form1_test::RenderToPng(form, path)) << path;
    const QImage image(QString::fromStdString(path));
    // A null image means the written file could not be read back as a picture.
    ASSERT_FALSE(image.isNull());
    // The whole client area (15 twips a pixel) is in the picture.
    EXPECT_GE(image.width(), forms::TwipsToPixels(form.ScaleWidth()));
    EXPECT_GE(image.height(), forms::TwipsToPixels(form.ScaleHeight()));
}

}  // namespace
