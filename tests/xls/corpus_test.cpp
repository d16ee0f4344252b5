// Every input the fuzzer kept (corpus/kept) and every input that crashed an
// earlier reader (corpus/crashes) is read again: it loads or raises XlsError
// with a message, and nothing else happens. The inputs are stored gzipped.
#include <gsf/gsf-input-gzip.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/xls/xls_io.h"
#include "tests/xls/cells.h"

using namespace xl::xls;
using namespace xlstest;

namespace {

// Reads a gzipped file fully into memory through libgsf: the stdio input is wrapped in a gzip
// input, the file's own reference is dropped right after, and all reading goes through gz.
std::string Gunzip(const std::filesystem::path& p) {
    gsf_init();
    GError* err = nullptr;
    GsfInput* file = gsf_input_stdio_new(p.c_str(), &err);
    if (!file) throw std::runtime_error("cannot open " + p.string());
    GsfInput* gz = gsf_input_gzip_new(file, &err);
    g_object_unref(file);
    if (!gz) throw std::runtime_error("not gzip: " + p.string());
    std::string out;
    guint8 buf[4096];
    // Reads chunks of at most 4096 bytes while bytes remain; a failed read ends the loop early
    // with whatever was read so far.
    for (;;) {
        const gsf_off_t left = gsf_input_remaining(gz);
        if (left <= 0) break;
        const auto n = static_cast<std::size_t>(std::min<gsf_off_t>(left, sizeof buf));
        if (!gsf_input_read(gz, n, buf)) break;
        out.append(reinterpret_cast<const char*>(buf), n);
    }
    g_object_unref(gz);
    return out;
}

}  // namespace

// Walks the corpus tree recursively and takes only .gz files. Each must decompress to something,
// then either load into a book with at least one sheet and an active sheet index below the sheet
// count, or throw XlsError with a message starting "Soubor ".
TEST(XlsFuzzCorpus, EveryInputLoadsOrFailsCleanly) {
    const auto dir = SourceDir() / "tests/xls/corpus";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int inputs = 0, loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".gz") continue;
        ++inputs;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = Gunzip(entry.path());
        ASSERT_FALSE(bytes.empty());
        try {
            const Book b = ReadXlsBytes(bytes);
            EXPECT_FALSE(b.sheets.empty());
            EXPECT_LT(b.activeSheet, static_cast<int>(b.sheets.size()));
            ++loaded;
        } catch (const XlsError& e) {
            // rfind from position 0 can only match at the very start, so a result of 0 means the
            // message begins with the prefix.
            EXPECT_EQ(0u, std::string(e.what()).rfind("Soubor ", 0)) << e.what();
        }
    }
    // At least 101 inputs must be found, so an empty or misplaced corpus fails instead of passing
    // with nothing checked, and at least one must load.
    EXPECT_GT(inputs, 100);
    std::printf("%d inputs, %d loaded\n", inputs, loaded);
    EXPECT_GT(loaded, 0);
}

// An empty input, bytes of another file format, and the first 1024 bytes of a real fixture each
// get their own expected message; for a missing file the message quotes its path.
TEST(XlsFuzzCorpus, ForeignAndDamagedFilesGetACzechMessage) {
    TempDir dir;
    struct Case {
        std::string bytes;
        std::string message;
    };
    std::string ours = ReadFile(SourceDir() / "tests/fixtures/xls/song_lo.xls");
    const Case cases[] = {
        {"", "Soubor je prázdný."},
        {"PK\x03\x04 not a workbook", "Soubor není platný sešit aplikace Excel 97."},
        {ours.substr(0, 1024), "Soubor není platný sešit aplikace Excel 97."},
    };
    for (const auto& c : cases) {
        try {
            ReadXlsBytes(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const XlsError& e) {
            EXPECT_EQ(c.message, e.what());
        }
    }
    try {
        ReadXlsFile(dir.file("chybí.xls"));
        ADD_FAILURE() << "no error";
    } catch (const XlsError& e) {
        EXPECT_EQ("Soubor „" + dir.file("chybí.xls") + "“ nelze otevřít.", std::string(e.what()));
    }
}
