// The window's side of the connection to the spreadsheet: the tone sheet
// selected for a lookup, the cursor returned to column B, and the shutdown
// when the window closes (with the default folder chosen in its dialog).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/msgbox/msgbox.h"
#include "resources/app_info/app_info.h"
#include "store/frmzmenacesty.h"
#include "tests/support/doubles/scripted_msgbox.h"
#include "tests/mainwindow/form1_fixture.h"
#include "tests/support/write_protect.h"

namespace {

using form1_test::Form1Fixture;
using Box = forms::ScriptedMessageBoxes::Box;
namespace fs = std::filesystem;

class ExcelConnectionTest : public Form1Fixture {
protected:
    void TearDown() override {
        frmZmenaCesty.Reset();
        Form1Fixture::TearDown();
    }

    // The value of a cell of a workbook file as a fresh spreadsheet reads it.
    static vb::Variant CellOnDisk(const std::string& windowsPath, const std::string& address) {
        xl::Application app;
        xl::Workbook book = app.Workbooks().Open(windowsPath);
        vb::Variant v = book.ActiveSheet().Range(address).Value();
        book.Close(false);
        return v;
    }
};

const std::string kNastavLadeniChyba =
    std::string("Ve funkci NastavLadeni došlo k chybě. Tato chyba pravděpodobně nebude mít vliv na další běh "
                "programu. Přesto Vám autor bude vděčný, když bude upozorněn na toto hlášení. Chcete-li autora "
                "upozornit, kontaktujte prosím ") +
    resources::kMakerContact;

// ---- NastavLadeni -------------------------------------------------------------

TEST_F(ExcelConnectionTest, ToneSheetIsSelectedAndThePreviousWindowComesBack) {
    Form1& f = Start();
    ExcelAplikace->Sheets("Transpozice").Select();
    const std::string song = OpenNewSong("Pisen.xls");
    ExcelAplikace->Range("C5").Select();

    const vb::Variant r = f.NastavLadeni();

    EXPECT_TRUE(vb::LooseEquals(r, true));
    EXPECT_EQ(ExcelAplikace->ActiveWorkbook().Name(), song);
    EXPECT_EQ(ExcelAplikace->ActiveCell().Address(), "$C$5");
    ExcelAplikace->Windows(NazevReadOnly).Activate();
    EXPECT_EQ(ExcelAplikace->ActiveSheet().Name(), "Calvira12");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ExcelConnectionTest, ClosedLookupWorkbookIsReportedOnceAndGivesEmpty) {
    Form1& f = Start();
    const std::string song = OpenNewSong("Pisen.xls");
    ExcelAplikace->Windows(NazevReadOnly).Activate();
    ExcelAplikace->ActiveWorkbook().Close(false);
    ExcelAplikace->Windows(song).Activate();

    const vb::Variant r = f.NastavLadeni();

    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(vb::LooseEquals(r, false));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Chyba.");
    EXPECT_EQ(ExcelAplikace->ActiveWorkbook().Name(), song);

    // With no workbook left at all there is no window to come back to either:
    // the same single message, no other failure.
    ExcelAplikace->ActiveWorkbook().Close(false);
    EXPECT_TRUE(f.NastavLadeni().IsEmpty());
    const auto again = TakeBoxes();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].title, "Chyba.");
}

TEST_F(ExcelConnectionTest, MissingToneSheetIsReportedAndThePreviousWindowStillComesBack) {
    Form1& f = Start();
    ExcelAplikace->Sheets("Calvira12").Name("Jiny");
    const std::string song = OpenNewSong("Pisen.xls");

    const vb::Variant r = f.NastavLadeni();

    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(TakeBoxes(),
              (std::vector<Box>{{kNastavLadeniChyba, forms::vbInformation, "Blíže nespecifikovaná chyba."}}));
    EXPECT_EQ(ExcelAplikace->ActiveWorkbook().Name(), song);
}

// ---- VyberSloupecB ------------------------------------------------------------

TEST_F(ExcelConnectionTest, CursorReturnsToColumnBOfTheSameRow) {
    Form1& f = Start();
    OpenNewSong("Pisen.xls");
    ExcelAplikace->Range("M37").Select();

    f.VyberSloupecB();

    EXPECT_EQ(ExcelAplikace->ActiveCell().Address(), "$B$37");
    EXPECT_EQ(ExcelAplikace->Selection().Address(), "$B$37");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ExcelConnectionTest, CursorWithNoWorkbookLeftIsReported) {
    Form1& f = Start();
    ExcelAplikace->ActiveWorkbook().Close(false);

    f.VyberSloupecB();

    EXPECT_EQ(TakeBoxes(),
              (std::vector<Box>{{"Umístění kurzoru do sloupce B se nezdařilo.", forms::vbInformation, "Chyba"}}));
}

// ---- Shutdown ------------------------------------------------------------------

TEST_F(ExcelConnectionTest, ClosingTheWindowSavesTheOpenSongAndRestoresTheDefaultFolder) {
    xl::Application().DefaultFilePath("C:\\Moje dokumenty");
    Form1& f = Start();
    OpenNewSong("Pisen.xls");
    ExcelAplikace->Range("A2").Value("la,");
    // The lookup workbook is the active one when the window closes.
    AktivujReadOnly();
    bool unloaded = false;
    f.Unloaded = [&] { unloaded = true; };

    f.Unload();

    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(ExcelAplikace);
    EXPECT_TRUE(TakeBoxes().empty());  // saved before the quit: nothing to ask
    EXPECT_EQ(CellOnDisk(std::string(PracovniAdresar) + "\\Pisen.xls", "A2").AsString(), "la,");
    EXPECT_EQ(xl::Application().DefaultFilePath(), "C:\\Moje dokumenty");
}

TEST_F(ExcelConnectionTest, ClosingWithNoSongSavesNothing) {
    Form1& f = Start();
    const fs::path lookup = fs::path(form1_test::ProgramDir()) / "read_only.xls";
    const auto before = fs::last_write_time(lookup);
    // A song that was ended: its file stays as it was saved.
    OpenNewSong("Pisen.xls");
    const fs::path songFile = SongFolder() / "Pisen.xls";
    const auto songBefore = fs::last_write_time(songFile);
    AktualniPisen = "";

    f.Unload();

    EXPECT_EQ(fs::last_write_time(lookup), before);
    EXPECT_EQ(fs::last_write_time(songFile), songBefore);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ExcelConnectionTest, ResetTextOfTheFolderDialogIsWrittenBackUnchanged) {
    Form1& f = Start();
    StaraCesta = "X:\\Nastavení bylo resetováno !!";

    f.Unload();

    EXPECT_EQ(xl::Application().DefaultFilePath(), "X:\\Nastavení bylo resetováno !!");
}

// A song that cannot be saved at the end: one box names the file and why,
// the spreadsheet asks nothing more, and the shutdown goes on; the file
// stays as it was last saved.
TEST_F(ExcelConnectionTest, SongThatCannotBeSavedIsReportedOnceAndTheShutdownGoesOn) {
    const std::string soubor = std::string("„") + PracovniAdresar + "\\Pisen.xls“";
    struct Case {
        const char* name;
        // Makes the song's file unwritable; returns a guard that lifts it, or nothing to skip.
        std::function<std::shared_ptr<void>(const fs::path& songFile)> protect;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"its file has become a folder",
         [](const fs::path& songFile) -> std::shared_ptr<void> {
             fs::remove(songFile);
             fs::create_directories(songFile);
             std::ofstream(songFile / "x") << "x";
             return std::make_shared<int>(0);
         },
         "Soubor " + soubor + " nelze uložit: je to složka."},
        {"its folder has become read-only",
         [](const fs::path& songFile) -> std::shared_ptr<void> {
             auto guard = std::make_shared<testsupport::WriteProtected>(songFile.parent_path());
             if (!guard->Active()) return nullptr;
             return guard;
         },
         "Soubor " + soubor + " nelze uložit: do složky „" + PracovniAdresar + "“ nelze zapisovat."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SongFolder());
        xl::Application().DefaultFilePath("C:\\Moje dokumenty");
        Form1& f = Start();
        OpenNewSong("Pisen.xls");
        const fs::path songFile = SongFolder() / "Pisen.xls";
        const std::string saved = fs::is_regular_file(songFile) ? testsupport::ReadFile(songFile) : "";
        ExcelAplikace->Range("A2").Value("la,");
        const std::shared_ptr<void> guard = c.protect(songFile);
        if (!guard) GTEST_SKIP() << "no write protection here";

        f.Unload();

        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"Chyba při ukládání souboru !\r\n" + c.cause +
                                                      "\r\nProgram bude ukončen; píseň zůstává v souboru tak, jak "
                                                      "byla naposledy uložena, a změny od té doby jsou ztraceny.",
                                                  forms::vbExclamation, "Nestandardní ukončení."}}));
        EXPECT_FALSE(ExcelAplikace);
        EXPECT_EQ(xl::Application().DefaultFilePath(), "C:\\Moje dokumenty");
        if (fs::is_regular_file(songFile)) {
            EXPECT_EQ(testsupport::ReadFile(songFile), saved);
        }
    }
}

TEST_F(ExcelConnectionTest, LostSpreadsheetIsReportedOnceAndTheShutdownStillEnds) {
    Form1& f = Start();
    ExcelAplikace.reset();
    bool unloaded = false;
    f.Unloaded = [&] { unloaded = true; };

    f.Unload();

    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"Nezavírejte příště prosím Excel ručně !\r\nAplikace si ho ovládá sama.",
                                              forms::vbExclamation, "Nestandardní ukončení."}}));
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(ExcelAplikace);
}

// The folder chosen in the default-folder dialog goes back into the
// spreadsheet when the window closes.
TEST_F(ExcelConnectionTest, TheChosenFolderIsWrittenBackAtTheEnd) {
    xl::Application().DefaultFilePath("C:\\Moje dokumenty");
    Form1& hlavni = Start();
    ASSERT_EQ(StaraCesta, "C:\\Moje dokumenty");
    TakeBoxes();
    fs::create_directories(Root() / "C" / "hudba");
    // What the menu item does: the main window hides, the dialog shows.
    hlavni.Hide();
    frmZmenaCesty->Show(forms::vbModeless);
    auto& d = *frmZmenaCesty;
    d.Option1(2).Value = true;
    d.txtCesta.Text = "C:\\hudba";
    d.OKButton.PerformClick();
    ASSERT_EQ(StaraCesta, "C:\\hudba");
    TakeBoxes();

    hlavni.Unload();
    EXPECT_EQ(xl::Application().DefaultFilePath(), "C:\\hudba");
}

}  // namespace
