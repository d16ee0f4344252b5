/*
 * Maps drive-letter paths onto Linux folders and back, reading the environment on every call, so
 * changed variables apply at once. DriveRoot picks a drive's folder from BELMORA_DRIVE_<upper-case
 * letter>; only drive C falls back, first to $HOME and then to "/". ToNativePath swaps the drive
 * prefix for that folder and backslashes for slashes. ToWindowsPath undoes this only for paths
 * under drive C's folder, and ShownPath puts that result between Czech quotation marks.
 */
#include "platform/paths/paths.h"

#include <cstdlib>

namespace sys {

namespace {

// Stops at one character, so "/" stays "/" while "/home/u//" becomes "/home/u".
std::string WithoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> DriveRoot(char letter) {
    if (!IsDriveLetter(letter)) return std::nullopt;
    const std::string var = std::string("BELMORA_DRIVE_") + Upper(letter);
    if (const char* v = std::getenv(var.c_str()); v && *v) return WithoutTrailingSlash(v);
    if (Upper(letter) == 'C') {
        if (const char* home = std::getenv("HOME"); home && *home) return WithoutTrailingSlash(home);
        return std::string("/");
    }
    return std::nullopt;
}

std::optional<std::string> ToNativePath(const std::string& windowsPath) {
    std::string rest = windowsPath;
    std::string root;
    if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':') {
        auto r = DriveRoot(rest[0]);
        if (!r) return std::nullopt;
        root = *r;
        rest = rest.substr(2);
        // A drive-relative form gets a separator: "C:Dokumenty" gives "/Dokumenty", and a bare
        // "C:" gives "/".
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) rest = "/" + rest;
    }
    for (char& c : rest)
        if (c == '\\') c = '/';
    // With root "/", joining would give "//Dokumenty", so only the rest is kept.
    std::string out = root == "/" ? rest : root + rest;
    return WithoutTrailingSlash(out.empty() ? "/" : out);
}

std::string ToWindowsPath(const std::string& nativePath) {
    const auto root = DriveRoot('C');
    // A root of "/" would contain every path, so no path is rewritten then.
    if (root && *root != "/") {
        if (nativePath == *root) return "C:\\";
        // The '/' check stops root "/home/u" from matching "/home/ux"; "/home/u/Dokumenty/a.xls"
        // gives "C:\Dokumenty\a.xls".
        if (nativePath.size() > root->size() && nativePath.compare(0, root->size(), *root) == 0 &&
            nativePath[root->size()] == '/') {
            std::string rest = nativePath.substr(root->size());
            for (char& c : rest)
                if (c == '/') c = '\\';
            return "C:" + rest;
        }
    }
    return nativePath;
}

std::string ShownPath(const std::string& path) { return "„" + ToWindowsPath(path) + "“"; }

}  // namespace sys
