// The program's "C:\..." paths on Linux folders: which folder a drive letter
// is, and the conversions both ways.
#include "platform/paths/paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/temp_env.h"

namespace {

using testsupport::ScopedEnv;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("BELMORA_DRIVE_C", "/srv/c");
        env.Set("HOME", "/home/u");
        env.Unset("BELMORA_DRIVE_D");
        env.Unset("BELMORA_DRIVE_Q");
    }
    ScopedEnv env;
};

TEST_F(PathsTest, ADriveIsTheFolderItsVariableNamesAndCIsHomeWithoutOne) {
    struct Case {
        const char* what;
        char letter;
        std::optional<std::string> driveC, driveD, home;
        std::optional<std::string> root;
    } cases[] = {
        {"C named", 'C', "/srv/c", std::nullopt, "/home/u", "/srv/c"},
        {"c named, small letter", 'c', "/srv/c", std::nullopt, "/home/u", "/srv/c"},
        {"trailing slashes dropped", 'C', "/srv/c//", std::nullopt, "/home/u", "/srv/c"},
        {"C not named: home", 'C', std::nullopt, std::nullopt, "/home/u/", "/home/u"},
        {"c not named: home", 'c', std::nullopt, std::nullopt, "/home/u", "/home/u"},
        {"C named empty: home", 'C', "", std::nullopt, "/home/u", "/home/u"},
        {"C without home: the root", 'C', std::nullopt, std::nullopt, std::nullopt, "/"},
        {"D not named", 'D', "/srv/c", std::nullopt, "/home/u", std::nullopt},
        {"D named", 'd', "/srv/c", "/media/d", "/home/u", "/media/d"},
        {"no letter", '1', "/srv/c", "/media/d", "/home/u", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Set("BELMORA_DRIVE_C", c.driveC);
        env.Set("BELMORA_DRIVE_D", c.driveD);
        env.Set("HOME", c.home);
        EXPECT_EQ(sys::DriveRoot(c.letter), c.root);
    }
}

TEST_F(PathsTest, AWindowsPathLiesInItsDrivesFolder) {
    struct Case {
        const char* windows;
        std::optional<std::string> native;
    } cases[] = {
        {"C:\\Dokumenty\\Píseň.xls", "/srv/c/Dokumenty/Píseň.xls"},
        {"c:\\Dokumenty\\", "/srv/c/Dokumenty"},
        {"C:\\", "/srv/c"},
        {"C:", "/srv/c"},
        {"C:Dokumenty", "/srv/c/Dokumenty"},
        {"C:/Dokumenty/a.xls", "/srv/c/Dokumenty/a.xls"},
        {"Q:\\Dokumenty", std::nullopt},
        {"/home/u/a\\b.xls", "/home/u/a/b.xls"},  // no drive: a Linux path
    };
    for (const Case& c : cases) EXPECT_EQ(sys::ToNativePath(c.windows), c.native) << c.windows;

    env.Set("BELMORA_DRIVE_C", "/");
    EXPECT_EQ(sys::ToNativePath("C:\\Dokumenty"), "/Dokumenty");
}

TEST_F(PathsTest, AFolderUnderDriveCIsShownAsACPathAndAnyOtherAsItIs) {
    struct Case {
        const char* native;
        const char* shown;
    } cases[] = {
        {"/srv/c", "C:\\"},
        {"/srv/c/Dokumenty/Píseň.xls", "C:\\Dokumenty\\Píseň.xls"},
        {"/srv/cd/a.xls", "/srv/cd/a.xls"},  // beside drive C's folder, not in it
        {"/srv", "/srv"},
        {"/etc/a.xls", "/etc/a.xls"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::ToWindowsPath(c.native), c.shown) << c.native;
        EXPECT_EQ(sys::ShownPath(c.native), "„" + std::string(c.shown) + "“") << c.native;
        if (std::string(c.shown).rfind("C:", 0) == 0) {
            EXPECT_EQ(sys::ToNativePath(c.shown), c.native);  // and back
        }
    }

    // A path in the drive form already, of drive C or of a drive that does
    // not exist, is quoted as it is.
    for (const char* windows : {"C:\\Dokumenty\\a.xls", "Q:\\Dokumenty\\a.xls", "C:\\"})
        EXPECT_EQ(sys::ShownPath(windows), "„" + std::string(windows) + "“");

    // Drive C on the root folder would make every path a C path: shown as they are.
    env.Set("BELMORA_DRIVE_C", "/");
    EXPECT_EQ(sys::ToWindowsPath("/etc/a.xls"), "/etc/a.xls");
}

}  // namespace
