/*
 * Checks the file helpers on paths with drive letters, each drive being a folder named by an
 * environment variable: the fixture points drive C at a fresh temp folder and leaves drive Q
 * unnamed. FileExists and FolderExists are checked against real folders and files, and MkDir
 * against the error numbers and Czech descriptions it raises as vb::RuntimeError. Some cases build
 * conditions that are hard to reach by hand: a folder without write access, a full disk and a
 * read-only disk. The last test shows where AppPath comes from.
 */
#include "platform/system/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/paths/paths.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/private_mount.h"
#include "tests/support/temp_env.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

// Each test gets its own HOME and drive C folders, and the song folder already holds one file,
// "Moje polka.mp3".
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("HOME", home.str());
        env.Set("BELMORA_DRIVE_C", drive.str());
        // Unset so that no drive Q from the outer environment leaks in;
        // AnotherDriveExistsOnlyWhenNamed relies on Q starting absent.
        env.Set("BELMORA_DRIVE_Q", std::nullopt);
        fs::create_directories(drive.path() / "Dokumenty" / "Dovozivuz" / "Belmora");
        testsupport::WriteFile(drive.path() / "Dokumenty" / "Dovozivuz" / "Belmora" / "Moje polka.mp3", "x");
    }
    // The error number MkDir raises for `path`, 0 when it succeeds.
    static int MkDirError(const std::string& path) {
        // Only vb::RuntimeError is turned into a number; any other exception leaves the test as a
        // failure.
        try {
            sys::MkDir(path);
            return 0;
        } catch (const vb::RuntimeError& e) {
            return e.Number();
        }
    }
    // The number and the description MkDir raises for `path`.
    static std::pair<int, std::string> MkDirFailure(const std::string& path) {
        try {
            sys::MkDir(path);
        } catch (const vb::RuntimeError& e) {
            return {e.Number(), e.Description()};
        }
        // A pair no failure can equal, so a MkDir that succeeds shows up in the failed comparison.
        return {0, "made"};
    }
    TempDir home, drive;
    ScopedEnv env;
};

// The drive letter matches in either case, and a trailing backslash still names a folder. After a
// file's name it matches nothing, and the empty path matches nothing either.
TEST_F(FilesTest, FileAndFolderChecksOnDrivePaths) {
    struct Case {
        const char* path;
        bool file, folder;
    } cases[] = {
        {"C:\\Dokumenty\\Dovozivuz\\Belmora\\Moje polka.mp3", true, false},
        {"c:\\Dokumenty\\Dovozivuz\\Belmora\\Moje polka.mp3", true, false},
        {"C:\\Dokumenty\\Dovozivuz\\Belmora\\Moje polka.mid", false, false},
        {"C:\\Dokumenty\\Dovozivuz\\Belmora", false, true},
        {"C:\\Dokumenty\\Dovozivuz\\Belmora\\", false, true},
        {"C:\\Dokumenty\\Dovozivuz\\Belmora\\Moje polka.mp3\\", false, false},
        {"C:\\", false, true},
        {"C:\\Dokumenty\\Chybi", false, false},
        {"Q:\\", false, false},
        {"Q:\\Dokumenty", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(sys::FolderExists(c.path), c.folder) << c.path;
    }
}

// Named only after the first check, so one fixture shows Q both absent and present, and C still
// lacks what Q holds.
TEST_F(FilesTest, AnotherDriveExistsOnlyWhenNamed) {
    TempDir q;
    fs::create_directories(q.path() / "Data");
    EXPECT_FALSE(sys::FolderExists("Q:\\Data"));
    env.Set("BELMORA_DRIVE_Q", q.str());
    EXPECT_TRUE(sys::FolderExists("Q:\\Data"));
    EXPECT_TRUE(sys::FolderExists("q:\\"));
    EXPECT_FALSE(sys::FolderExists("C:\\Data"));
}

TEST_F(FilesTest, MkDirMakesOneLevelAndRaisesLikeVb) {
    // The song folder made level by level, as on a first start.
    fs::remove_all(drive.path() / "Dokumenty");
    EXPECT_EQ(MkDirError("C:\\Dokumenty\\Dovozivuz\\Belmora"), sys::err::PathNotFound);
    EXPECT_FALSE(fs::exists(drive.path() / "Dokumenty"));
    EXPECT_EQ(MkDirError("C:\\Dokumenty"), 0);
    EXPECT_EQ(MkDirError("C:\\Dokumenty\\Dovozivuz"), 0);
    EXPECT_EQ(MkDirError("C:\\Dokumenty\\Dovozivuz\\Belmora"), 0);
    EXPECT_TRUE(sys::FolderExists("C:\\Dokumenty\\Dovozivuz\\Belmora"));
    EXPECT_TRUE(fs::is_directory(drive.path() / "Dokumenty" / "Dovozivuz" / "Belmora"));

    testsupport::WriteFile(drive.path() / "soubor", "x");
    // A folder that already exists and a file of the same name both give PathFileAccess. A path
    // through the file gives PathNotFound.
    EXPECT_EQ(MkDirError("C:\\Dokumenty"), sys::err::PathFileAccess);  // exists already
    EXPECT_EQ(MkDirError("C:\\soubor"), sys::err::PathFileAccess);     // a file of that name
    EXPECT_EQ(MkDirError("C:\\soubor\\dalsi"), sys::err::PathNotFound);
    EXPECT_EQ(MkDirError("Q:\\Dokumenty"), sys::err::PathNotFound);
    EXPECT_EQ(MkDirError(""), sys::err::PathNotFound);
    // A trailing backslash is accepted, and the folder gets the name without it.
    EXPECT_EQ(MkDirError("C:\\S mezerou\\"), 0);
    EXPECT_TRUE(fs::is_directory(drive.path() / "S mezerou"));
}

TEST_F(FilesTest, MkDirInAFolderWithoutWriteAccessRaises75) {
    // Run as an unprivileged user because root ignores permission bits, and the missing write bit
    // must stop MkDir.
    testsupport::AsUnprivilegedUser({drive.path()}, [&] {
        fs::create_directory(drive.path() / "zamceno");
        fs::permissions(drive.path() / "zamceno", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(MkDirFailure("C:\\zamceno\\nova"),
                  std::make_pair(sys::err::PathFileAccess,
                                 std::string("Složku „C:\\zamceno\\nova“ nelze vytvořit: do složky „C:\\zamceno“ "
                                             "nelze zapisovat.")));
        EXPECT_FALSE(fs::exists(drive.path() / "zamceno" / "nova"));
        fs::permissions(drive.path() / "zamceno", fs::perms::owner_all);
    });
}

// A folder that cannot be made is named as the program shows paths, with
// what stands in the way.
TEST_F(FilesTest, MkDirNamesTheFolderAndWhyItCannotBeMade) {
    testsupport::WriteFile(drive.path() / "soubor", "x");
    struct Case {
        const char* path;
        int number;
        std::string description;
    };
    const Case cases[] = {
        {"C:\\Dokumenty", sys::err::PathFileAccess, "Složku „C:\\Dokumenty“ nelze vytvořit: už existuje."},
        {"C:\\soubor", sys::err::PathFileAccess,
         "Složku „C:\\soubor“ nelze vytvořit: na jejím místě je soubor stejného názvu."},
        {"C:\\Chybi\\Nova", sys::err::PathNotFound,
         "Složku „C:\\Chybi\\Nova“ nelze vytvořit: složka „C:\\Chybi“ neexistuje."},
        {"Q:\\Dokumenty", sys::err::PathNotFound, "Složku „Q:\\Dokumenty“ nelze vytvořit: cesta nebyla nalezena."},
    };
    for (const Case& c : cases) EXPECT_EQ(MkDirFailure(c.path), std::make_pair(c.number, c.description)) << c.path;
}

// On a full disk (no room for one more entry) and on a disk mounted
// read-only, the cause is the disk's.
TEST_F(FilesTest, MkDirOnAFullOrReadOnlyDiskSaysSo) {
    // InPrivateMount forks, so the test is skipped while other threads run.
    if (!testsupport::SingleThreaded()) GTEST_SKIP() << "threads running: no fork";
    const fs::path disk = drive.path() / "Disk";
    fs::create_directory(disk);
    // A mount with room for only eight entries. The loop makes files until fopen fails, and
    // FillDisk then takes the space too, so any new entry fails for lack of room.
    testsupport::InPrivateMount(disk, "size=64k,nr_inodes=8", [&] {
        // Entries until the disk takes no more, then its room too.
        for (int i = 0; i < 100; ++i) {
            std::FILE* f = std::fopen((disk / ("plno" + std::to_string(i))).c_str(), "w");
            if (!f) break;
            std::fclose(f);
        }
        testsupport::FillDisk(disk / "plno0");
        EXPECT_EQ(MkDirFailure("C:\\Disk\\Dokumenty"),
                  std::make_pair(sys::err::PathFileAccess,
                                 std::string("Složku „C:\\Disk\\Dokumenty“ nelze vytvořit: disk je plný (nebo je "
                                             "vyčerpána kvóta místa na disku).")));
    });
    testsupport::InPrivateMount(disk, "", [&] {
        // When the remount to read-only is refused, the process ends with kNoPrivateMount instead
        // of asserting.
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(testsupport::kNoPrivateMount);
        EXPECT_EQ(MkDirFailure("C:\\Disk\\Dokumenty"),
                  std::make_pair(sys::err::PathFileAccess,
                                 std::string("Složku „C:\\Disk\\Dokumenty“ nelze vytvořit: disk je připojen jen pro "
                                             "čtení.")));
    });
}

TEST_F(FilesTest, AppPathIsTheExecutablesFolderUnlessOverridden) {
    // Unset first to see the default, which is the folder of the running executable as
    // /proc/self/exe gives it.
    env.Set("BELMORA_PROGRAM_DIR", std::nullopt);
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(sys::AppPath(), exe.parent_path().string());

    TempDir program;
    testsupport::WriteFile(program.path() / "Korvel.htm", "<html></html>");
    env.Set("BELMORA_PROGRAM_DIR", program.str());
    EXPECT_EQ(sys::AppPath(), program.str());
    // The program composes App.Path & "\Korvel.htm".
    EXPECT_EQ(sys::ToNativePath(sys::AppPath() + "\\Korvel.htm"), (program.path() / "Korvel.htm").string());
    EXPECT_TRUE(sys::FileExists(sys::AppPath() + "\\Korvel.htm"));
}

}  // namespace
