// The way the tests run LibreOffice: one run at a time, one profile made once,
// one more try of a run that died by a signal. A stand-in soffice (a shell
// script named by BELMORA_SOFFICE) plays the office that falls over; the
// start of the real one is the fixture every test that compares with it waits
// for.
#include "tests/support/soffice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::WriteFile;

// What LibreOffice prints when its office aborts at start.
constexpr const char* kAbortText =
    "terminate called after throwing an instance of 'com::sun::star::lang::WrappedTargetRuntimeException'\n"
    "Fatal exception: Signal 6\n";

// The stand-in: takes the options the helper passes, counts its runs in
// `state`/runs, lists the profile it was given in `state`/profiles, runs
// `behaviour` (a piece of shell that may end the run), then writes each input
// file converted: "<outdir>/<name>.<format>" holding "from <input>".
class FakeSoffice {
public:
    explicit FakeSoffice(const std::string& behaviour) {
        const fs::path script = dir_.path() / "soffice";
        WriteFile(script, "#!/bin/sh\n"
                          "ulimit -c 0\n"  // its deaths leave no core files
                          "state='" + State().string() + "'\n"
                          "profile=; outdir=; format=; inputs=\n"
                          "while [ $# -gt 0 ]; do\n"
                          "  case \"$1\" in\n"
                          "    -env:UserInstallation=file://*) profile=${1#-env:UserInstallation=file://} ;;\n"
                          "    --convert-to) shift; format=${1%%:*} ;;\n"
                          "    --outdir) shift; outdir=$1 ;;\n"
                          "    -*) ;;\n"
                          "    *) inputs=\"$inputs $1\" ;;\n"
                          "  esac\n"
                          "  shift\n"
                          "done\n"
                          "echo run >>\"$state/runs\"\n"
                          "echo \"$profile\" >>\"$state/profiles\"\n" +
                              behaviour +
                              "\nfor f in $inputs; do\n"
                              "  name=$(basename \"$f\"); echo \"from $f\" >\"$outdir/${name%.*}.$format\"\n"
                              "done\n");
        fs::create_directories(State());
        ::chmod(script.c_str(), 0755);
        env_.Set("BELMORA_SOFFICE", script.string());
        env_.Set("BELMORA_SOFFICE_HOME", (dir_.path() / "home").string());
    }

    fs::path State() const { return dir_.path() / "state"; }
    fs::path Profile() const { return dir_.path() / "home" / "profile"; }
    int Runs() const {
        const std::string runs = ReadFile(State() / "runs");
        return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
    }
    std::string Profiles() const { return ReadFile(State() / "profiles"); }

private:
    TempDir dir_{"belmora-fake-soffice"};
    ScopedEnv env_;
};

// Dies as the office dies at its first start: a profile it has not made yet.
const std::string kAbortsAtFirstStart =
    "if [ ! -d \"$profile\" ]; then mkdir -p \"$profile\"; printf \"" + std::string(kAbortText) +
    "\"; kill -ABRT $$; fi";

struct Conversion {
    TempDir work{"belmora-soffice-work"};
    bool ok = false;
    std::string stderrText;

    fs::path Out() const { return work.path() / "out"; }
    std::string Log() const { return ReadFile(testsupport::SofficeLog(work.path())); }

    // Converts "píseň.xls" of the work folder to csv.
    void Run() {
        fs::create_directories(Out());
        WriteFile(work.path() / "píseň.xls", "x");
        ok = testsupport::SofficeConvert(work.path(), "csv:Text - txt - csv (StarCalc):44,34,76,1",
                                         {(work.path() / "píseň.xls").string()}, Out());
    }
    // The same, keeping what the helper told the test's output.
    Conversion& RunAndListen() {
        testing::internal::CaptureStderr();
        Run();
        stderrText = testing::internal::GetCapturedStderr();
        return *this;
    }
};

TEST(Soffice, ARunThatDiesByASignalIsTriedOnceMoreAndAnyOtherFailureIsNot) {
    struct Case {
        const char* what;
        std::string behaviour;
        bool ok;
        int runs;
        const char* logged;  // in the log of the conversion
    } cases[] = {
        {"aborts at its first start", kAbortsAtFirstStart, true, 2, "try 1: died by signal 6"},
        {"its office aborts at first start, told as 128 + 6",
         "if [ ! -d \"$profile\" ]; then mkdir -p \"$profile\"; echo 'Fatal exception: Signal 6'; exit 134; fi", true,
         2, "try 1: died by signal 6"},
        {"converts", "", true, 1, "try 1: ended with exit status 0"},
        {"aborts every time", "echo 'Fatal exception: Signal 11'; kill -SEGV $$", false, 2,
         "try 2: died by signal 11"},
        {"refuses the file", "echo 'Error: source file could not be loaded'; exit 1", false, 1,
         "Error: source file could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSoffice soffice(c.behaviour);
        Conversion conversion;
        conversion.RunAndListen();
        EXPECT_EQ(conversion.ok, c.ok);
        EXPECT_EQ(soffice.Runs(), c.runs);
        EXPECT_NE(conversion.Log().find(c.logged), std::string::npos) << conversion.Log();
        EXPECT_EQ(fs::exists(conversion.Out() / "píseň.csv"), c.ok);
        // What the run that died printed is in the test's output before the next try.
        EXPECT_EQ(conversion.stderrText.find("Fatal exception") != std::string::npos, c.runs == 2)
            << conversion.stderrText;
    }
}

TEST(Soffice, TheFirstStartMakesTheProfileThatLaterRunsShare) {
    FakeSoffice soffice(kAbortsAtFirstStart);
    Conversion first, second;
    ASSERT_TRUE(first.RunAndListen().ok) << first.Log();
    EXPECT_NE(first.stderrText.find("WrappedTargetRuntimeException"), std::string::npos);
    ASSERT_TRUE(second.RunAndListen().ok) << second.Log();
    EXPECT_EQ(second.stderrText, "");
    EXPECT_EQ(soffice.Runs(), 3);
    const std::string profile = soffice.Profile().string() + "\n";
    EXPECT_EQ(soffice.Profiles(), profile + profile + profile);
}

TEST(Soffice, RunsStartedTogetherNeverOverlap) {
    // Each run marks itself running for a while; one that finds the mark, overlaps.
    FakeSoffice soffice(
        "if mkdir \"$state/running\" 2>/dev/null; then sleep 0.2; rmdir \"$state/running\";"
        " else echo overlap >>\"$state/overlaps\"; fi");
    std::vector<Conversion> conversions(4);
    std::vector<std::thread> threads;
    for (Conversion& c : conversions) threads.emplace_back([&c] { c.Run(); });
    for (std::thread& t : threads) t.join();
    for (const Conversion& c : conversions) EXPECT_TRUE(c.ok) << c.Log();
    EXPECT_EQ(soffice.Runs(), 4);
    EXPECT_FALSE(fs::exists(soffice.State() / "overlaps"));
}

TEST(Soffice, IsThereOnlyWhereTheProgramIs) {
    TempDir bin;
    WriteFile(bin.path() / "soffice", "#!/bin/sh\n");
    ::chmod((bin.path() / "soffice").c_str(), 0755);
    WriteFile(bin.path() / "plain", "not a program");
    ScopedEnv env;
    struct Case {
        const char* what;
        std::optional<std::string> program, path;
        bool there;
    } cases[] = {
        {"soffice on the PATH", std::nullopt, "/nowhere:" + bin.str(), true},
        {"no soffice on the PATH", std::nullopt, "/nowhere", false},
        {"named, and there", (bin.path() / "soffice").string(), "/nowhere", true},
        {"named, and missing", (bin.path() / "gone").string(), bin.str(), false},
        {"named, and not a program", (bin.path() / "plain").string(), bin.str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Set("BELMORA_SOFFICE", c.program);
        env.Set("PATH", c.path);
        EXPECT_EQ(testsupport::HaveSoffice(), c.there);
        if (!c.there) {
            EXPECT_NE(testsupport::SofficeMissing().find(c.program.value_or("soffice")), std::string::npos);
        }
    }
}

// The fixture `soffice`: LibreOffice started once, making the profile every
// later run shares, before any test that compares with it. A start that dies
// is tried once more; one that fails twice fails here, where it is plain.
TEST(SofficeStart, MakesTheProfileTheComparisonsShare) {
    if (!testsupport::HaveSoffice()) GTEST_SKIP() << testsupport::SofficeMissing();
    TempDir work("belmora-soffice-start");
    WriteFile(work.path() / "start.csv", "1,2\n");
    ASSERT_TRUE(testsupport::SofficeConvert(work.path(), "xls", {(work.path() / "start.csv").string()}, work.path()))
        << ReadFile(testsupport::SofficeLog(work.path()));
    EXPECT_TRUE(fs::exists(work.path() / "start.xls"));
    EXPECT_TRUE(fs::is_directory(testsupport::SofficeHome() / "profile" / "user"));
}

}  // namespace
