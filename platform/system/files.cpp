/*
 * Gives FileSystemObject-style existence checks, VB's MkDir and App.Path on drive-form paths. Each
 * path goes through ToNativePath, and an unknown drive counts as a missing path. Filesystem calls
 * take an error_code, so failures are checked rather than thrown. MkDir checks for an existing
 * name, then the parent folder, then creates one level. Every failure is reported through
 * vb::Raise with a Czech sentence that names the folder through ShownPath.
 */
#include "platform/system/files.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/paths/paths.h"
#include "platform/vb/runtime_error.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

// A folder that could not be made, with the cause in the words the program
// uses for files that cannot be saved.
[[noreturn]] void RaiseNotMade(int number, const fs::path& folder, const std::string& cause) {
    vb::Raise(number, {}, "Složku " + ShownPath(folder.string()) + " nelze vytvořit: " + cause + ".");
}

// What the system said when the folder could not be made.
std::string Cause(const std::error_code& ec, const fs::path& parent) {
    // Turns the error from create_directory into the clause after "nelze vytvořit:". Missing-path
    // and permission errors name the parent folder, since that is where the fault lies.
    switch (ec.value()) {
    case ENOSPC:
    case EDQUOT: return "disk je plný (nebo je vyčerpána kvóta místa na disku)";
    case EROFS: return "disk je připojen jen pro čtení";
    case EACCES:
    case EPERM: return "do složky " + ShownPath(parent.string()) + " nelze zapisovat";
    case ENAMETOOLONG: return "název je pro disk příliš dlouhý";
    case ELOOP: return "odkaz na její cestě vede sám na sebe";
    case ENOENT:
    case ENOTDIR: return "složka " + ShownPath(parent.string()) + " neexistuje";
    // Also reached when MkDir forces EEXIST because the folder appeared between its check and
    // create_directory.
    case EEXIST: return "už existuje";
    default: return "systém ji odmítl vytvořit (" + ec.message() + ")";
    }
}

}  // namespace

bool FileExists(const std::string& windowsPath) {
    // A name ending in a separator names a folder, never a file.
    if (windowsPath.empty() || windowsPath.back() == '\\' || windowsPath.back() == '/') return false;
    const auto native = ToNativePath(windowsPath);
    if (!native) return false;
    std::error_code ec;
    const auto st = fs::status(*native, ec);
    // An error while reading the status, such as a denied search permission, also counts as no
    // file.
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool FolderExists(const std::string& windowsPath) {
    if (windowsPath.empty()) return false;
    const auto native = ToNativePath(windowsPath);
    if (!native) return false;
    std::error_code ec;
    return fs::is_directory(*native, ec);
}

void MkDir(const std::string& windowsPath) {
    // An empty path is kept out of ToNativePath, which would turn it into "/"; it raises
    // PathNotFound instead of "already exists".
    const auto native = windowsPath.empty() ? std::nullopt : ToNativePath(windowsPath);
    if (!native)
        vb::Raise(err::PathNotFound, {}, "Složku " + ShownPath(windowsPath) + " nelze vytvořit: cesta nebyla nalezena.");
    const fs::path target(*native);
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // symlink_status makes a dangling link also occupy the name. The wording then follows the
    // link: a link to a folder reads "už existuje".
    if (fs::exists(fs::symlink_status(target, ec)))
        RaiseNotMade(err::PathFileAccess, target,
                     fs::is_directory(target, ec) ? "už existuje" : "na jejím místě je soubor stejného názvu");
    // Checked before creating, so a missing parent raises 76 and names that parent, not the
    // folder.
    if (!fs::is_directory(parent, ec))
        RaiseNotMade(err::PathNotFound, target, "složka " + ShownPath(parent.string()) + " neexistuje");
    // create_directory (not create_directories): VB makes one level only.
    if (fs::create_directory(target, ec) && !ec) return;
    if (!ec) ec = std::make_error_code(std::errc::file_exists);  // made meanwhile by someone else
    // A missing path element raises 76 and any other error raises 75, matching the header's split.
    RaiseNotMade(ec.value() == ENOENT || ec.value() == ENOTDIR ? err::PathNotFound : err::PathFileAccess, target,
                 Cause(ec, parent));
}

std::string AppPath() {
    // An empty BELMORA_PROGRAM_DIR is ignored. Qt's answer is used only when an application object
    // exists.
    if (const char* dir = std::getenv("BELMORA_PROGRAM_DIR"); dir && *dir) return dir;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If /proc/self/exe cannot be read, the working folder is used. If that fails too,
    // current_path gives an empty path, so the result is "".
    return ec ? fs::current_path(ec).string() : exe.parent_path().string();
}

}  // namespace sys
