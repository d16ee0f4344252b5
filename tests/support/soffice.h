// LibreOffice, where it is installed, as the reference spreadsheet program the
// interop tests compare with. It is not what they test, so a LibreOffice that
// falls over as it starts must not fail them, nor may it hide what they find:
// - every run holds a lock across processes, so runs never overlap (several
//   soffice starting at once abort now and then, above all on a fresh profile);
// - all runs share one user profile, made by the first run of the suite (the
//   ctest fixture `soffice`) and warm for the others;
// - a run that dies by a signal is tried once more, after what it printed is
//   shown; a run that fails in any other way, or dies twice, fails the test.
// BELMORA_SOFFICE names the program (else soffice on the PATH) and
// BELMORA_SOFFICE_HOME the folder of the profile and the lock (the shared test
// main sets it to the build's tests/soffice).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/temp_env.h"

extern char** environ;

namespace testsupport {

inline std::string SofficeProgram() {
    const char* named = std::getenv("BELMORA_SOFFICE");
    return named && *named ? named : "soffice";
}

// Whether the program runs: named by a path, it is that file; else a file of
// that name on the PATH.
inline bool HaveSoffice() {
    const std::string program = SofficeProgram();
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (::access(((dir.empty() ? "." : dir) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Why a test that needs LibreOffice is skipped without it.
inline std::string SofficeMissing() { return "LibreOffice (" + SofficeProgram() + ") is not installed"; }

// The folder of the shared profile and the lock.
inline std::filesystem::path SofficeHome() {
    if (const char* home = std::getenv("BELMORA_SOFFICE_HOME"); home && *home) return home;
    return std::filesystem::temp_directory_path() / ("belmora-soffice-" + std::to_string(::getuid()));
}

// Where SofficeConvert leaves what soffice printed, every try of the last
// conversion in `work`.
inline std::filesystem::path SofficeLog(const std::filesystem::path& work) { return work / "soffice.log"; }

namespace soffice_detail {

// Held while one soffice runs; the kernel drops it when the process ends.
class RunLock {
public:
    RunLock() {
        std::filesystem::create_directories(SofficeHome());
        fd_ = ::open((SofficeHome() / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~RunLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

private:
    int fd_ = -1;
};

// Runs `args` with its output in `log`; the wait status, or -1 when it could
// not be started.
inline int Run(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int started = ::posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// The signal a run died by, 0 when it did not. soffice is a script that
// starts the office, so the office's death arrives as the exit status 128 + n.
inline int DeathSignal(int status) {
    if (status == -1) return 0;
    if (WIFSIGNALED(status)) return WTERMSIG(status);
    if (WIFEXITED(status) && WEXITSTATUS(status) > 128 && WEXITSTATUS(status) < 128 + NSIG) return WEXITSTATUS(status) - 128;
    return 0;
}

inline std::string Describe(int status) {
    if (status == -1) return "could not be started";
    if (const int sig = DeathSignal(status)) return "died by signal " + std::to_string(sig);
    return "ended with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace soffice_detail

// Converts `files` with `filter` ("xls", "xls:MS Excel 97", "csv:...") into
// `outdir`; what soffice printed goes to SofficeLog(work). True when soffice
// succeeded. `infilter` names how the input is read ("CSV:44,34,76" for UTF-8
// CSV); empty: as soffice recognises it.
inline bool SofficeConvert(const std::filesystem::path& work, const std::string& filter,
                           const std::vector<std::string>& files, const std::filesystem::path& outdir,
                           const std::string& infilter = {}) {
    namespace d = soffice_detail;
    std::vector<std::string> args = {SofficeProgram(),
                                     "-env:UserInstallation=file://" + (SofficeHome() / "profile").string(),
                                     "--headless",
                                     "--norestore",
                                     "--convert-to",
                                     filter,
                                     "--outdir",
                                     outdir.string()};
    if (!infilter.empty()) args.push_back("--infilter=" + infilter);
    args.insert(args.end(), files.begin(), files.end());

    const std::filesystem::path tryLog = work / "soffice.try.log";
    std::ofstream log(SofficeLog(work), std::ios::binary | std::ios::trunc);
    d::RunLock lock;
    for (int attempt = 1;; ++attempt) {
        const int status = d::Run(args, tryLog);
        const std::string printed = ReadFile(tryLog);
        std::error_code ignored;
        std::filesystem::remove(tryLog, ignored);
        log << "--- " << SofficeProgram() << ", try " << attempt << ": " << d::Describe(status) << " ---\n"
            << printed << std::flush;
        if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
        if (attempt == 2 || d::DeathSignal(status) == 0) return false;
        std::cerr << SofficeProgram() << " " << d::Describe(status) << "; it printed:\n"
                  << printed << "(trying once more)\n";
    }
}

}  // namespace testsupport
