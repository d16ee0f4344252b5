// The object model: workbooks, windows, sheets, selection and cells.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/excel/application.h"
#include "tests/support/doubles/scripted_file_dialog.h"
#include "platform/msgbox/msgbox.h"
#include "tests/support/doubles/scripted_msgbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/excel_env.h"

using namespace xl;
using excel_test::ErrorOf;

namespace {

// Same fixture as in files_test.cpp: temporary environment, recorded message boxes, new
// application.
class ModelTest : public ::testing::Test {
protected:
    excel_test::TempEnv env;
    forms::ScriptedMessageBoxes boxes;
    std::shared_ptr<Application> app = CreateExcelApplication();
};

// Add names workbooks from a running counter and makes the newest one active. Each new workbook
// has three sheets, List1 to List3, with List1 active and the cursor on A1.
TEST_F(ModelTest, NewWorkbooksAreNumberedAndHaveThreeSheets) {
    Workbook first = app->Workbooks().Add();
    Workbook second = app->Workbooks().Add();
    EXPECT_EQ(first.Name(), "Sešit1");
    EXPECT_EQ(second.Name(), "Sešit2");
    EXPECT_EQ(app->ActiveWorkbook(), second);
    ASSERT_EQ(app->Sheets().Count(), 3);
    EXPECT_EQ(app->Sheets(1).Name(), "List1");
    EXPECT_EQ(app->Sheets(3).Name(), "List3");
    EXPECT_EQ(app->ActiveSheet().Name(), "List1");
    EXPECT_EQ(app->ActiveCell().Address(), "$A$1");
}

// With no workbook open, the active objects come back as Nothing instead of raising. Using a
// member of one raises 91, and Range on the application raises 1004.
TEST_F(ModelTest, WithoutWorkbookTheActiveObjectsAreNothing) {
    EXPECT_TRUE(app->ActiveWorkbook().IsNothing());
    EXPECT_TRUE(app->ActiveCell().IsNothing());
    EXPECT_EQ(ErrorOf([&] { app->ActiveWorkbook().Save(); }), 91);
    EXPECT_EQ(ErrorOf([&] { app->ActiveCell().Row(); }), 91);
    EXPECT_EQ(ErrorOf([&] { app->Range("B1"); }), 1004);
}

// Sheet indexes are 1-based, so with three sheets both 0 and 4 are out of range and raise 9.
TEST_F(ModelTest, UnknownWindowsAndSheetsRaise9) {
    app->Workbooks().Add();
    EXPECT_EQ(ErrorOf([&] { app->Windows("read_only.xls").Activate(); }), 9);
    EXPECT_EQ(ErrorOf([&] { app->Windows("").Activate(); }), 9);
    EXPECT_EQ(ErrorOf([&] { app->Sheets("Transpozice").Select(); }), 9);
    EXPECT_EQ(ErrorOf([&] { app->Sheets(4); }), 9);
    EXPECT_EQ(ErrorOf([&] { app->Sheets(0); }), 9);
    EXPECT_EQ(app->Sheets("list2").Index(), 2);  // names without regard to case
    // A window found while open fails once its workbook is closed.
    Window w = app->Windows("Sešit1");
    app->ActiveWorkbook().Close(false);
    EXPECT_EQ(ErrorOf([&] { w.Activate(); }), 9);
    EXPECT_EQ(ErrorOf([&] { app->Windows("Sešit1"); }), 9);
}

// The active sheet is kept per workbook, and the selection with its active cell per sheet.
// Switching workbooks through Windows().Activate and sheets through Select brings each one back.
TEST_F(ModelTest, EachWorkbookKeepsItsSheetAndEachSheetItsCursor) {
    app->Workbooks().Add();  // Sešit1
    app->Sheets("List2").Select();
    app->Range("B12").Select();
    app->Sheets("List1").Select();
    app->Range("C3:C9").Select();
    app->Range("C5").Activate();
    app->Sheets("List2").Select();

    app->Workbooks().Add();  // Sešit2
    app->Range("M7").Select();

    app->Windows("Sešit1").Activate();
    EXPECT_EQ(app->ActiveSheet().Name(), "List2");
    EXPECT_EQ(app->ActiveCell().Address(), "$B$12");
    app->Sheets("List1").Select();
    EXPECT_EQ(app->ActiveCell().Address(), "$C$5");
    EXPECT_EQ(app->Selection().Address(), "$C$3:$C$9");

    app->Windows("Sešit2").Activate();
    EXPECT_EQ(app->ActiveSheet().Name(), "List1");
    EXPECT_EQ(app->ActiveCell().Address(), "$M$7");
}

// Activate inside the selection moves only the active cell. Outside it, the single cell replaces
// the selection.
TEST_F(ModelTest, ActivateInsideTheSelectionMovesOnlyTheActiveCell) {
    app->Workbooks().Add();
    app->Range("B1:B500").Select();
    EXPECT_EQ(app->ActiveCell().Address(), "$B$1");
    app->Range("B40").Activate();
    EXPECT_EQ(app->ActiveCell().Address(), "$B$40");
    EXPECT_EQ(app->Selection().Address(), "$B$1:$B$500");
    app->Range("D2").Activate();  // outside: becomes the selection
    EXPECT_EQ(app->Selection().Address(), "$D$2");
    EXPECT_EQ(app->ActiveCell().Address(), "$D$2");
}

// Select on a range of a sheet that is not active raises 1004, also when the sheet belongs to a
// workbook that is no longer active.
TEST_F(ModelTest, SelectingOutsideTheActiveSheetFails) {
    app->Workbooks().Add();
    Range onList1 = app->Range("B2");
    app->Sheets(2).Select();
    EXPECT_EQ(ErrorOf([&] { onList1.Select(); }), 1004);
    Workbook first = app->ActiveWorkbook();
    app->Workbooks().Add();
    EXPECT_EQ(ErrorOf([&] { first.Sheets().Item(1).Select(); }), 1004);
}

// Range on a range counts from its top-left cell, so "B1" relative to B5 is C5. Offset(1, 20) from
// column 2 gives column 22.
TEST_F(ModelTest, OffsetAndRelativeRange) {
    app->Workbooks().Add();
    app->Range("B5").Select();
    Range cell = app->ActiveCell();
    EXPECT_EQ(cell.Offset(0, 7).Range("A1").Address(), "$I$5");
    EXPECT_EQ(cell.Offset(0, 0).Range("A1:H1").Address(), "$B$5:$I$5");
    EXPECT_EQ(cell.Offset(0, 0).Range("B1").Address(), "$C$5");
    EXPECT_EQ(cell.Offset(-1, 0).Row(), 4);
    EXPECT_EQ(cell.Offset(1, 20).Column(), 22);
    EXPECT_EQ(app->Range("HC32341:HC32350").Offset(1, 0).Address(), "$HC$32342:$HC$32351");

    struct Out {
        const char* from;
        int rows, cols;
    } outside[] = {{"B1", -1, 0}, {"A5", 0, -1}, {"IV1", 0, 1}, {"B65536", 1, 0}, {"B65530:B65536", 1, 0}};
    for (const auto& o : outside)
        EXPECT_EQ(ErrorOf([&] { app->Range(o.from).Offset(o.rows, o.cols); }), 1004) << o.from;
    EXPECT_EQ(ErrorOf([&] { app->Range("IV1").Range("B1"); }), 1004);
    EXPECT_EQ(ErrorOf([&] { app->Range("B0"); }), 1004);
    EXPECT_EQ(ErrorOf([&] { app->Range("IW1"); }), 1004);
}

// The 16-bit integer is stored as a Double. Writing an empty string leaves the cell Empty, the
// same as a cell never written.
TEST_F(ModelTest, ValuesKeepTheirType) {
    app->Workbooks().Add();
    app->Range("A1").Value("cis1,");
    app->Range("A2").Value(std::int16_t{12});
    app->Range("A3").Value(vb::Date{45000.5});
    app->Range("A4").Value("");
    EXPECT_EQ(app->Range("A1").Value().AsString(), "cis1,");
    EXPECT_EQ(app->Range("A2").Value().Type(), vb::VarType::Double);
    EXPECT_EQ(app->Range("A2").Value().AsDouble(), 12.0);
    EXPECT_EQ(app->Range("A3").Value().Type(), vb::VarType::Date);
    EXPECT_EQ(app->Range("A3").Value().AsDate().serial, 45000.5);
    EXPECT_TRUE(app->Range("A4").Value().IsEmpty());
    EXPECT_TRUE(app->Range("Z99").Value().IsEmpty());
}

// The range "A1:H1" relative to B3 is B3:I3, so J3 keeps its value. Font colours stay after
// ClearContents. An uncoloured cell reports xlColorIndexAutomatic, and a range of mixed colours
// reports Null.
TEST_F(ModelTest, ClearContentsEmptiesARowAndKeepsTheFontColour) {
    app->Workbooks().Add();
    app->Range("B3:I3").Value("x");
    app->Range("J3").Value("stays");
    app->Range("C3").Font().ColorIndex(2);
    app->Range("B3").Select();
    app->ActiveCell().Offset(0, 0).Range("A1:H1").ClearContents();
    for (const char* a : {"B3", "C3", "I3"}) EXPECT_TRUE(app->Range(a).Value().IsEmpty()) << a;
    EXPECT_EQ(app->Range("J3").Value().AsString(), "stays");
    EXPECT_EQ(app->Range("C3").Font().ColorIndex().AsDouble(), 2);
    EXPECT_EQ(app->Range("B3").Font().ColorIndex().AsDouble(), xlColorIndexAutomatic);
    EXPECT_TRUE(app->Range("B3:C3").Font().ColorIndex().IsNull());  // mixed
}

// A name is refused when it is already taken in any case, empty, contains '/', or is 32 characters
// long.
TEST_F(ModelTest, SheetNamesIndexAndNext) {
    app->Workbooks().Add();
    app->ActiveSheet().Name("Calvira12");
    EXPECT_EQ(app->Sheets(1).Name(), "Calvira12");
    EXPECT_EQ(ErrorOf([&] { app->ActiveSheet().Name("list2"); }), 1004);  // taken, whatever the case
    EXPECT_EQ(ErrorOf([&] { app->ActiveSheet().Name(""); }), 1004);
    EXPECT_EQ(ErrorOf([&] { app->ActiveSheet().Name("a/b"); }), 1004);
    EXPECT_EQ(ErrorOf([&] { app->ActiveSheet().Name(std::string(32, 'x')); }), 1004);
    app->ActiveSheet().Name("G Dur Nedokončeno");
    EXPECT_EQ(app->ActiveSheet().Name(), "G Dur Nedokončeno");

    // Walking the sheets as the sheet list does.
    std::vector<std::string> names;
    app->Sheets(1).Select();
    // Next follows sheet order, and the last sheet's Next is Nothing, which ends this loop.
    for (Worksheet s = app->ActiveSheet(); !s.IsNothing(); s = s.Next()) names.push_back(s.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"G Dur Nedokončeno", "List2", "List3"}));
    EXPECT_TRUE(app->Sheets(3).Next().IsNothing());
    EXPECT_EQ(app->Sheets(3).Index(), 3);
}

// Answers are queued and used in order. A system path under drive C comes back in the "C:\..."
// form. A cancelled dialog gives a Boolean False instead of a string. The filter text "Excel
// Files,*.xls" is split into a description and its patterns.
TEST_F(ModelTest, GetOpenFilenameGoesThroughTheDialogService) {
    ScriptedFileDialogs dialogs;
    dialogs.Answer((env.C() / "Dokumenty" / "Polka.xls").string());
    dialogs.Answer(std::nullopt);
    const vb::Variant chosen = app->GetOpenFilename("Excel Files,*.xls", {}, "Vyberte písničku !");
    ASSERT_TRUE(chosen.IsString());
    EXPECT_EQ(chosen.AsString(), "C:\\Dokumenty\\Polka.xls");
    const vb::Variant cancelled = app->GetOpenFilename("Excel Files,*.xls", {}, "Vyberte písničku !");
    ASSERT_EQ(cancelled.Type(), vb::VarType::Boolean);
    EXPECT_FALSE(cancelled.AsBool());
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].title, "Vyberte písničku !");
    EXPECT_EQ(dialogs.requests()[0].filters, (std::vector<FileFilter>{{"Excel Files", {"*.xls"}}}));
}

// A backslash in a name along the chosen file's path would separate folders
// in the path the program is given: the choice is refused with error 1004
// that names the file, the name with the backslash, and its folder.
TEST_F(ModelTest, GetOpenFilenameRefusesANameWithABackslash) {
    // The middle of both descriptions below, between the part that names the file and the request
    // to rename.
    const std::string why =
        " zpětné lomítko \\, které program v cestách k souborům čte jako oddělovač složek. Přejmenujte prosím ";
    struct Case {
        std::filesystem::path chosen;
        std::string description;
    };
    // In the first case the backslash is in the file's own name. In the second it is in a folder
    // on the path, and that folder is named together with its parent.
    const Case cases[] = {
        {env.C() / "Noty" / "back\\slash.xls",
         "Soubor „back\\slash.xls“ ve složce „C:\\Noty“ nelze otevřít: jeho název obsahuje" + why +
             "soubor tak, aby v názvu zpětné lomítko nebylo, a vyberte ho znovu."},
        {env.C() / "Noty" / "a\\b" / "Polka.xls",
         "Soubor „Polka.xls“ nelze otevřít: složka „a\\b“ ve složce „C:\\Noty“, ve které leží, má v názvu" + why +
             "složku tak, aby v názvu zpětné lomítko nebylo, a vyberte soubor znovu."},
    };
    ScriptedFileDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.Answer(c.chosen.string());
        try {
            app->GetOpenFilename("Excel Files,*.xls", {}, "Vyberte písničku !");
            ADD_FAILURE() << "no failure";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 1004);
            EXPECT_EQ(e.Description(), c.description);
        }
    }
}

// DefaultFilePath is stored and read by the next instance. After Quit it can still be set, and the
// value is still stored for the instance after that.
TEST_F(ModelTest, DefaultFilePathIsKeptAcrossInstancesAndWritableAfterQuit) {
    const std::string original = app->DefaultFilePath();
    EXPECT_FALSE(original.empty());
    app->DefaultFilePath("C:\\Dokumenty\\Dovozivuz\\Belmora");
    app->Quit();
    app.reset();

    auto second = CreateExcelApplication();
    EXPECT_EQ(second->DefaultFilePath(), "C:\\Dokumenty\\Dovozivuz\\Belmora");
    second->Quit();
    second->DefaultFilePath("X:\\Nastavení bylo resetováno !!");
    EXPECT_EQ(second->DefaultFilePath(), "X:\\Nastavení bylo resetováno !!");
    second.reset();
    EXPECT_EQ(CreateExcelApplication()->DefaultFilePath(), "X:\\Nastavení bylo resetováno !!");
}

// Before anything is stored, the default folder is the user's documents as
// a folder of drive C; documents that lie on no drive (drive C put
// elsewhere) give the root of drive C, never a path of the system.
TEST_F(ModelTest, TheFirstDefaultFilePathIsAFolderOfDriveC) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = env.Root() / "home";
    struct Case {
        const char* name;
        fs::path home;
        bool documents;  // a Documents folder in the home folder
        std::string expected;
    };
    const Case cases[] = {
        {"home is drive C", env.C(), false, "C:\\"},
        {"home is drive C, with documents", env.C(), true, "C:\\Documents"},
        {"home elsewhere", elsewhere, false, "C:\\"},
        {"home elsewhere, with documents", elsewhere, true, "C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with nothing stored and no Documents folder anywhere; HOME then decides
        // the first default.
        fs::remove(env.Settings() / "excel.ini");
        fs::remove_all(env.C() / "Documents");
        fs::remove_all(elsewhere);
        fs::create_directories(c.home);
        if (c.documents) fs::create_directories(c.home / "Documents");
        env.Env().Set("HOME", c.home.string());

        EXPECT_EQ(CreateExcelApplication()->DefaultFilePath(), c.expected);
    }
}

// While it lives, files of this process cannot grow past `bytes` (writes past
// it fail as on a full disk).
class FileSizeLimit {
public:
    // Keeps the old limit and handler. SIGXFSZ is ignored, because by default it ends the process;
    // ignored, a write past the limit fails with an error. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit first, then the handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(ModelTest, ADefaultFilePathThatCannotBeStoredWholeLeavesTheLastOneStored) {
    app->DefaultFilePath("C:\\Dokumenty");
    {
        // 16 bytes cannot hold the settings text: "[Options]\n" is 10 bytes and "DefaultFilePath="
        // 16 more, before the path itself.
        FileSizeLimit limit(16);
        app->DefaultFilePath("C:\\Dokumenty\\Dovozivuz\\Belmora");
    }
    EXPECT_EQ(app->DefaultFilePath(), "C:\\Dokumenty\\Dovozivuz\\Belmora");  // this run goes on with it
    // A new instance still reads the last value that was stored whole. Only excel.ini is left in
    // the settings folder.
    EXPECT_EQ(CreateExcelApplication()->DefaultFilePath(), "C:\\Dokumenty");
    for (const auto& e : std::filesystem::directory_iterator(env.Settings()))
        EXPECT_EQ(e.path().filename(), "excel.ini");
}

// When excel.ini is a link, the value is read through it, written to the file it points to, and
// the link stays a link.
TEST_F(ModelTest, ALinkedSettingsFileIsWrittenWhereItLiesAndStaysLinked) {
    std::filesystem::create_directories(env.Root() / "dotfiles");
    const auto real = env.Root() / "dotfiles" / "excel.ini";
    std::ofstream(real) << "[Options]\nDefaultFilePath=C:\\Staré\n";
    std::filesystem::create_symlink(real, env.Settings() / "excel.ini");
    EXPECT_EQ(CreateExcelApplication()->DefaultFilePath(), "C:\\Staré");
    app->DefaultFilePath("C:\\Nové");
    EXPECT_TRUE(std::filesystem::is_symlink(env.Settings() / "excel.ini"));
    EXPECT_EQ(CreateExcelApplication()->DefaultFilePath(), "C:\\Nové");
}

TEST_F(ModelTest, CreationCanBeMadeToFailWith429) {
    // Creation failure is switched off again before anything is checked, so it cannot carry over
    // to later tests.
    xl::testing::SetCreationFails(true);
    const int number = ErrorOf([] { CreateObject("excel.application"); });
    xl::testing::SetCreationFails(false);
    EXPECT_EQ(number, 429);
    // An unknown class raises the same 429 without any switch.
    EXPECT_EQ(ErrorOf([] { CreateObject("word.application"); }), 429);
    EXPECT_NE(CreateObject("Excel.Application"), nullptr);
}

// A workbook with no changes closes without a question. After a change, Close asks Yes/No/Cancel:
// Cancel raises 1004 and keeps the workbook open, and No closes it. The prompt names Sešit2
// because the counter goes on after Sešit1 is closed.
TEST_F(ModelTest, CloseAsksOnlyAboutUnsavedChanges) {
    app->Workbooks().Add();
    app->ActiveWorkbook().Close();  // untouched: no question
    EXPECT_TRUE(boxes.boxes().empty());

    app->Workbooks().Add();
    app->Range("A1").Value("la");
    boxes.Answer(forms::vbCancel);
    EXPECT_EQ(ErrorOf([&] { app->ActiveWorkbook().Close(); }), 1004);
    EXPECT_EQ(app->Workbooks().Count(), 1);
    boxes.Answer(forms::vbNo);
    app->ActiveWorkbook().Close();
    EXPECT_EQ(app->Workbooks().Count(), 0);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].buttons(), forms::vbYesNoCancel);
    EXPECT_NE(boxes.boxes()[0].prompt.find("Sešit2"), std::string::npos);
}

// Quit closes every workbook and hides the application. After it, Add raises a nonzero error.
TEST_F(ModelTest, QuitClosesEverythingAndLaterUseFails) {
    app->Workbooks().Add();
    app->Quit();
    EXPECT_EQ(app->Workbooks().Count(), 0);
    EXPECT_TRUE(app->ActiveWorkbook().IsNothing());
    EXPECT_FALSE(app->Visible());
    EXPECT_NE(ErrorOf([&] { app->Workbooks().Add(); }), 0);
}

}  // namespace
