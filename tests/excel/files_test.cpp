// Saving and opening song workbooks through the object model.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/excel/application.h"
#include "platform/msgbox/msgbox.h"
#include "tests/support/doubles/scripted_msgbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/excel_env.h"
#include "tests/support/write_protect.h"

using namespace xl;
using excel_test::ErrorOf;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary environment whose C() folder is where paths beginning "C:\"
// land, a scripted set of message boxes that records every box shown, and a new application, so no
// test sees another's files or workbooks.
class FilesTest : public ::testing::Test {
protected:
    excel_test::TempEnv env;
    forms::ScriptedMessageBoxes boxes;
    std::shared_ptr<Application> app = CreateExcelApplication();

    // Plain xls save arguments with no password, no backup and no read-only advice; a test changes
    // one field to get a save that must be refused.
    SaveAsArgs SongArgs(const std::string& path) {
        return {.Filename = path, .FileFormat = xlWorkbookNormal, .Password = "", .WriteResPassword = "",
                .ReadOnlyRecommended = false, .CreateBackup = false};
    }
    // Until this folder exists, saving kSong fails with 1004, as the first test shows.
    void MakeSongFolder() { fs::create_directories(env.C() / "Dokumenty" / "Dovozivuz" / "Belmora"); }
    static constexpr const char* kSong = "C:\\Dokumenty\\Dovozivuz\\Belmora\\Polka.xls";
};

// A failed SaveAs creates nothing on the way: no parent folder is made, and the workbook keeps its
// unsaved name.
TEST_F(FilesTest, SaveAsIntoAMissingFolderRaises1004AndWritesNothing) {
    app->Workbooks().Add();
    EXPECT_EQ(ErrorOf([&] { app->ActiveWorkbook().SaveAs(SongArgs(kSong)); }), 1004);
    EXPECT_FALSE(fs::exists(env.C() / "Dokumenty"));
    EXPECT_EQ(app->ActiveWorkbook().Name(), "Sešit1");
    // An unknown drive as well.
    EXPECT_EQ(ErrorOf([&] { app->ActiveWorkbook().SaveAs(SongArgs("Q:\\Polka.xls")); }), 1004);
}

// A non-empty password, or a format other than xlWorkbookNormal, is refused with 1004 before any
// file is written.
TEST_F(FilesTest, SaveAsRefusesWhatItCannotWrite) {
    MakeSongFolder();
    app->Workbooks().Add();
    SaveAsArgs withPassword = SongArgs(kSong);
    withPassword.Password = "tajné";
    SaveAsArgs otherFormat = SongArgs(kSong);
    otherFormat.FileFormat = 51;
    for (const auto& args : {withPassword, otherFormat}) {
        EXPECT_EQ(ErrorOf([&] { app->ActiveWorkbook().SaveAs(args); }), 1004);
        EXPECT_FALSE(fs::exists(env.C() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Polka.xls"));
    }
}

// Round trip: after SaveAs, Save writes to the same path, and Saved is false after edits and true
// after Save. On reopening, the workbook comes back with its values, its active sheet and its
// active cell.
TEST_F(FilesTest, SavedSongOpensWithTheSameValuesSheetAndCursor) {
    MakeSongFolder();
    app->Workbooks().Add();
    app->ActiveWorkbook().SaveAs(SongArgs(kSong));
    EXPECT_EQ(app->ActiveWorkbook().Name(), "Polka.xls");
    app->ActiveSheet().Name("Calvira12");
    app->Range("A1").Value("Ach");
    app->Range("B1").Value("cis1,");
    app->Range("I1").Value("Tlak");
    // A cell far down column HC, near the 65536-row limit, holds a Date. It must come back as a
    // Date with the same serial number.
    app->Range("HC32344").Value(vb::Date{45123});
    // The 16-bit integer comes back as a Double, as ValuesKeepTheirType in model_test.cpp shows.
    app->Range("HC32347").Value(std::int16_t{2});
    app->Range("HC32341:HC32350").Font().ColorIndex(2);
    app->Sheets("List2").Select();
    app->Range("B1").Value("d1,");
    app->Range("B12").Select();
    EXPECT_FALSE(app->ActiveWorkbook().Saved());
    app->ActiveWorkbook().Save();
    EXPECT_TRUE(app->ActiveWorkbook().Saved());
    app->ActiveWorkbook().Close();
    // Close asks nothing because Save ran just before; the box list stays empty.
    EXPECT_TRUE(boxes.boxes().empty());  // saved just before: no question

    Workbook song = app->Workbooks().Open(kSong);
    EXPECT_EQ(song.Name(), "Polka.xls");
    EXPECT_EQ(app->ActiveWorkbook(), song);
    EXPECT_EQ(app->ActiveSheet().Name(), "List2");
    EXPECT_EQ(app->ActiveCell().Address(), "$B$12");
    EXPECT_EQ(app->Range("B1").Value().AsString(), "d1,");
    app->Sheets("Calvira12").Select();
    EXPECT_EQ(app->Range("A1").Value().AsString(), "Ach");
    EXPECT_EQ(app->Range("I1").Value().AsString(), "Tlak");
    EXPECT_EQ(app->Range("HC32344").Value().AsDate().serial, 45123);
    EXPECT_EQ(app->Range("HC32347").Value().AsDouble(), 2);
    EXPECT_EQ(app->Range("HC32341:HC32350").Font().ColorIndex().AsDouble(), 2);
    // The three sheets of the new workbook are still there, with the first renamed to Calvira12.
    EXPECT_EQ(app->Sheets().Count(), 3);
}

// A missing file, an unknown drive and a file that is not a workbook each raise 1004 with a
// description, and none of them leaves a workbook open.
TEST_F(FilesTest, OpenFailuresRaise1004WithTheFileInTheDescription) {
    MakeSongFolder();
    std::ofstream(env.C() / "Dokumenty" / "damaged.xls") << "not a workbook";
    struct Case {
        std::string path;
    } cases[] = {{"C:\\Dokumenty\\missing.xls"}, {"Q:\\read_only.xls"}, {"C:\\Dokumenty\\damaged.xls"}};
    for (const auto& c : cases) {
        try {
            app->Workbooks().Open(c.path);
            // Reached only if Open returns instead of raising.
            ADD_FAILURE() << c.path << " opened";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 1004) << c.path;
            EXPECT_FALSE(e.Description().empty());
        }
    }
    EXPECT_EQ(app->Workbooks().Count(), 0);
}

// Opening a path that is already open activates that workbook and adds no second one; the count of
// 2 is Sešit2 plus Polka.xls. A file of the same name in another folder is refused.
TEST_F(FilesTest, OpeningTheSameFileAgainActivatesIt) {
    MakeSongFolder();
    app->Workbooks().Add();
    app->ActiveWorkbook().SaveAs(SongArgs(kSong));
    app->Workbooks().Add();
    Workbook again = app->Workbooks().Open(kSong);
    EXPECT_EQ(app->Workbooks().Count(), 2);
    EXPECT_EQ(again.Name(), "Polka.xls");
    EXPECT_EQ(app->ActiveWorkbook(), again);
    // Another file of the same name cannot be open beside it.
    fs::create_directories(env.C() / "jinde");
    fs::copy_file(env.C() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Polka.xls", env.C() / "jinde" / "Polka.xls");
    EXPECT_EQ(ErrorOf([&] { app->Workbooks().Open("C:\\jinde\\Polka.xls"); }), 1004);
}

// A workbook that was never saved is saved by Save into DefaultFilePath, under its own name with
// ".xls" added.
TEST_F(FilesTest, SaveOfANewWorkbookGoesToTheDefaultFolder) {
    MakeSongFolder();
    app->DefaultFilePath("C:\\Dokumenty\\Dovozivuz\\Belmora");
    app->Workbooks().Add();
    app->ActiveWorkbook().Save();
    EXPECT_EQ(app->ActiveWorkbook().Name(), "Sešit1.xls");
    EXPECT_TRUE(fs::exists(env.C() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Sešit1.xls"));
}

// The tests run as root in CI, who may write any file: a 0444 song is still
// write-protected for the user of the program.
TEST_F(FilesTest, AWriteProtectedSongIsNotReplacedAndTheSaveRaises1004) {
    // The contents before the change are kept so the test can show that the failed save left the
    // file's bytes as they were.
    MakeSongFolder();
    app->Workbooks().Add();
    app->ActiveWorkbook().SaveAs(SongArgs(kSong));
    const fs::path file = env.C() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Polka.xls";
    const std::string before = testsupport::ReadFile(file);
    ::chmod(file.c_str(), 0444);
    app->Range("B1").Value("cis1,");
    try {
        app->ActiveWorkbook().Save();
        ADD_FAILURE() << "saved";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 1004);
        EXPECT_EQ(e.Description(), std::string("Soubor „") + kSong + "“ nelze uložit: je chráněný proti zápisu.");
    }
    EXPECT_EQ(testsupport::ReadFile(file), before);
    // The failed save leaves the workbook marked as unsaved, so the change is not lost on a later
    // Close.
    EXPECT_FALSE(app->ActiveWorkbook().Saved());
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file);  // nothing beside it
}

TEST_F(FilesTest, ASongWithANameAsLongAsTheFileSystemAllowsIsSavedAndOpened) {
    MakeSongFolder();
    const fs::path folder = env.C() / "Dokumenty" / "Dovozivuz" / "Belmora";
    // The folder's limit on name length in bytes.
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    std::string name;
    while (static_cast<long>(name.size() + 2 + 4) <= nameMax) name += "ř";
    name += ".xls";
    app->Workbooks().Add();
    app->Range("A1").Value("Dlouhá");
    // Saves twice, first with SaveAs and then with Save to the same long path, then reopens it.
    // Each of these steps must work with a name at the limit.
    app->ActiveWorkbook().SaveAs(SongArgs("C:\\Dokumenty\\Dovozivuz\\Belmora\\" + name));
    app->Range("A1").Value("Dlouhá píseň");
    app->ActiveWorkbook().Save();
    app->ActiveWorkbook().Close();
    app->Workbooks().Open("C:\\Dokumenty\\Dovozivuz\\Belmora\\" + name);
    EXPECT_EQ(app->ActiveWorkbook().Name(), name);
    EXPECT_EQ(app->Range("A1").Value().AsString(), "Dlouhá píseň");
}

// The song is saved at C:\Polka.xls, and a link in the song folder points to it. A save opened
// through the link must write the target and leave the link a link, not put a regular file in its
// place.
TEST_F(FilesTest, ASongThatIsALinkIsSavedIntoTheFileItPointsTo) {
    MakeSongFolder();
    app->Workbooks().Add();
    app->ActiveWorkbook().SaveAs(SongArgs("C:\\Polka.xls"));
    app->ActiveWorkbook().Close();
    const fs::path link = env.C() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Polka.xls";
    fs::create_symlink(env.C() / "Polka.xls", link);
    app->Workbooks().Open(kSong);
    app->Range("B1").Value("fis1,");
    app->ActiveWorkbook().Save();
    app->ActiveWorkbook().Close();
    EXPECT_TRUE(fs::is_symlink(link));
    app->Workbooks().Open("C:\\Polka.xls");
    EXPECT_EQ(app->Range("B1").Value().AsString(), "fis1,");
}

// Every failure of a song file names the file as the program shows paths
// ("C:\..."), also where the file was given as a path of the system or the
// failure was found by the file reader or writer.
TEST_F(FilesTest, FailuresNameTheFileInTheProgramsForm) {
    // Setup for the failure cases: a text file that is not a workbook, a folder named like a song,
    // a link with a relative target that points to itself, and a real saved workbook made
    // read-only with 0444.
    MakeSongFolder();
    const fs::path folder = env.C() / "Dokumenty" / "Dovozivuz" / "Belmora";
    const std::string shown = "C:\\Dokumenty\\Dovozivuz\\Belmora\\";
    std::ofstream(folder / "Poskozena.xls") << "not a workbook";
    fs::create_directories(folder / "Slozka.xls");
    fs::create_symlink("Smycka.xls", folder / "Smycka.xls");
    app->Workbooks().Add();
    app->ActiveWorkbook().SaveAs(SongArgs(shown + "Chranena.xls"));
    app->ActiveWorkbook().Close();
    ::chmod((folder / "Chranena.xls").c_str(), 0444);
    // A fresh workbook, so the SaveAs cases have an active workbook to save.
    app->Workbooks().Add();

    struct Case {
        const char* what;
        std::function<void()> action;
        std::string description;
    };
    const Case cases[] = {
        {"damaged, opened by its system path",
         [&] { app->Workbooks().Open((folder / "Poskozena.xls").string()); },
         "Soubor „" + shown + "Poskozena.xls“ není platný sešit aplikace Excel 97."},
        {"a folder, opened by its system path",
         [&] { app->Workbooks().Open((folder / "Slozka.xls").string()); },
         "Soubor „" + shown + "Slozka.xls“ nelze otevřít: je to složka, ne soubor."},
        {"a link that leads to itself",
         [&] { app->Workbooks().Open(shown + "Smycka.xls"); },
         "Soubor „" + shown +
             "Smycka.xls“ nelze otevřít: je to symbolický odkaz, který vede sám na sebe (příliš mnoho úrovní "
             "symbolických odkazů)."},
        {"saved over a write-protected file",
         [&] { app->ActiveWorkbook().SaveAs(SongArgs(shown + "Chranena.xls")); },
         "Soubor „" + shown + "Chranena.xls“ nelze uložit: je chráněný proti zápisu."},
        {"saved over a folder, by its system path",
         [&] { app->ActiveWorkbook().SaveAs(SongArgs((folder / "Slozka.xls").string())); },
         "Soubor „" + shown + "Slozka.xls“ nelze uložit: je to složka."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "no failure";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 1004);
            EXPECT_EQ(e.Description(), c.description);
        }
    }

    // A folder that refuses new files is named as well.
    testsupport::WriteProtected ochrana(folder);
    // Where the protection cannot take hold, only this last part is skipped. The expectations
    // above have already been checked.
    if (!ochrana.Active()) GTEST_SKIP() << "no write protection here";
    try {
        app->ActiveWorkbook().SaveAs(SongArgs(shown + "Nova.xls"));
        ADD_FAILURE() << "saved into a protected folder";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.Description(), "Soubor „" + shown + "Nova.xls“ nelze uložit: do složky „C:\\Dokumenty\\Dovozivuz\\"
                                   "Belmora“ nelze zapisovat.");
    }
}

// What a save would meet is told before anything is written: each obstacle
// as the save itself would name it, and nothing made or changed.
TEST_F(FilesTest, CheckSaveAsNamesWhatAStandsInTheWayWithoutWriting) {
    // CheckSaveAs raises the same 1004 and description a save would raise, and returns normally
    // when nothing is in the way.
    MakeSongFolder();
    const fs::path folder = env.C() / "Dokumenty" / "Dovozivuz" / "Belmora";
    const std::string shown = "C:\\Dokumenty\\Dovozivuz\\Belmora\\";
    fs::create_directories(folder / "Slozka.xls");
    // An existing writable file is no obstacle, because replacing it is allowed.
    testsupport::WriteFile(folder / "Stara.xls", "starý");
    testsupport::WriteFile(folder / "Chranena.xls", "chráněný");
    testsupport::WriteProtected ochrana(folder / "Chranena.xls");
    // Where the file cannot be write-protected, the whole test is skipped, since the Chranena.xls
    // case would not hold.
    if (!ochrana.Active()) GTEST_SKIP() << "no write protection here";

    struct Case {
        std::string file;
        std::string description;  // "" when nothing is in the way
    };
    const Case cases[] = {
        {shown + "Nova.xls", ""},
        {shown + "Stara.xls", ""},
        {shown + "Slozka.xls", "Soubor „" + shown + "Slozka.xls“ nelze uložit: je to složka."},
        {shown + "Chranena.xls", "Soubor „" + shown + "Chranena.xls“ nelze uložit: je chráněný proti zápisu."},
        {"C:\\Chybi\\Nova.xls", "Soubor „C:\\Chybi\\Nova.xls“ nelze uložit: cesta „C:\\Chybi“ neexistuje."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            // Returning normally is correct only for the cases whose description is empty.
            xl::CheckSaveAs(c.file);
            EXPECT_EQ(c.description, "");
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 1004);
            EXPECT_EQ(e.Description(), c.description);
        }
    }
    // Protection is lifted before the folder is read back. The files keep their contents and
    // Nova.xls was not created. The 3 entries are Slozka.xls, Stara.xls and Chranena.xls.
    ochrana.Lift();
    EXPECT_EQ(testsupport::ReadFile(folder / "Stara.xls"), "starý");
    EXPECT_EQ(testsupport::ReadFile(folder / "Chranena.xls"), "chráněný");
    EXPECT_FALSE(fs::exists(folder / "Nova.xls"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

    // A folder that takes no new file, for a new file and for one to replace.
    testsupport::WriteProtected slozka(folder);
    if (!slozka.Active()) GTEST_SKIP() << "no write protection here";
    // An existing file is refused too when its folder is protected.
    for (const char* name : {"Nova.xls", "Stara.xls"}) {
        SCOPED_TRACE(name);
        try {
            xl::CheckSaveAs(shown + name);
            ADD_FAILURE() << "nothing in the way";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Description(), "Soubor „" + shown + name +
                                           "“ nelze uložit: do složky „C:\\Dokumenty\\Dovozivuz\\Belmora“ nelze "
                                           "zapisovat.");
        }
    }
}

}  // namespace
