// Interop with a real peer spreadsheet: files LibreOffice wrote load with the
// values, active sheet and cursor it saved (checked-in fixtures, always run);
// files we write show in LibreOffice exactly what we wrote (needs soffice).
#include <freexl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/xls/xls_io.h"
#include "tests/xls/cells.h"
#include "tests/support/soffice.h"

using namespace xl::xls;
using namespace xlstest;

namespace {

// Path of a checked-in fixture under tests/fixtures/xls.
std::string Fixture(const std::string& name) { return (SourceDir() / "tests/fixtures/xls" / name).string(); }

// An address the sheet does not hold gives a default Cell, so a comparison with an expected cell
// fails instead of throwing; the static keeps the returned reference valid.
const Cell& At(const Sheet& s, int row, int col) {
    static const Cell empty;
    auto it = s.cells.find({row, col});
    return it == s.cells.end() ? empty : it->second;
}

// The expected cells of the first sheet come with their colour indexes; row 3 column 3 is checked
// on its own because a time of day needs a tolerance.
TEST(XlsFromLibreOffice, SongKeepsTextsNumbersDatesColoursAndFormulaResults) {
    const Book b = ReadXlsFile(Fixture("song_lo.xls"));
    ASSERT_EQ(3u, b.sheets.size());
    EXPECT_EQ("Calvira12", b.sheets[0].name);
    EXPECT_EQ("G Dur", b.sheets[1].name);
    EXPECT_EQ("Prázdný", b.sheets[2].name);
    const Sheet& s = b.sheets[0];
    struct Expected {
        int row, col;
        Cell cell;
    };
    const Expected table[] = {
        {1, 1, Text("Ach synku")},
        {1, 2, Text("cis1,")},
        {1, 9, Text("Tlak")},
        {2, 1, Text("žluťoučký kůň")},
        {2, 3, Number(14)},
        {2, 4, Number(2.5)},  // the cached result of =C2/5.6
        {2, 9, Text("Tah")},
        {3, 1, Text("červená", 3)},
        {3, 2, Date(46364, true, false)},  // 8 Dec 2026
        {3, 4, Number(-0.125)},
        {4, 1, Text("© Belmora", 2)},     // white font
        {4, 2, Date(46053, true, false, 2)},  // 31 Jan 2026, white
        {4, 3, Number(2, 2)},
    };
    for (const auto& e : table) EXPECT_EQ(e.cell, At(s, e.row, e.col)) << "row " << e.row << " col " << e.col;
    // The time is 13:05:30 as a fraction of a day: 47130 s / 86400 is about 0.5455, with no day
    // part.
    const Cell& time = At(s, 3, 3);
    EXPECT_EQ(Cell::Kind::Date, time.kind);
    EXPECT_FALSE(time.dateHasDay);
    EXPECT_TRUE(time.dateHasTime);
    EXPECT_NEAR((13 * 3600 + 5 * 60 + 30) / 86400.0, time.number, 1e-9);
    EXPECT_EQ(Text("h1,"), At(b.sheets[1], 12, 3));
    // The third sheet holds no cells at all.
    EXPECT_TRUE(b.sheets[2].cells.empty());
}

// Checks the saved active sheet, each sheet's active cell and the first sheet's selection, the
// rectangle from {2, 2} to {4, 3}.
TEST(XlsFromLibreOffice, CursorAndActiveSheetAsSaved) {
    const Book b = ReadXlsFile(Fixture("song_cursor_lo.xls"));
    ASSERT_EQ(3u, b.sheets.size());
    EXPECT_EQ(1, b.activeSheet);
    EXPECT_EQ((CellRef{3, 2}), b.sheets[0].activeCell);
    EXPECT_EQ((Rect{{2, 2}, {4, 3}}), b.sheets[0].selection);
    EXPECT_EQ((CellRef{12, 2}), b.sheets[1].activeCell);
    EXPECT_EQ((CellRef{7, 5}), b.sheets[2].activeCell);
    EXPECT_EQ(Text("cis5,"), At(b.sheets[0], 5, 2));
}

// 1600 cells are 400 rows of 4 columns; the sampled rows run from the first to the last, so a
// misread of the long shared-string table would show in the later ones.
TEST(XlsFromLibreOffice, LongSongWithContinuedStringTable) {
    const Book b = ReadXlsFile(Fixture("song_long.xls"));
    ASSERT_EQ(1u, b.sheets.size());
    const Sheet& s = b.sheets[0];
    EXPECT_EQ(1600u, s.cells.size());
    for (int r : {1, 2, 199, 200, 333, 400}) {
        EXPECT_EQ(Text("slabika " + std::to_string(r) + " – ďábelská óda"), At(s, r, 1));
        // e.g. row 200 gives "cis2," (200 % 3 = 2) and "Tah" (200 is even).
        EXPECT_EQ(Text("cis" + std::to_string(r % 3) + ","), At(s, r, 2));
        EXPECT_EQ(Text(r % 2 ? "Tlak" : "Tah"), At(s, r, 3));
        EXPECT_EQ(Number(r), At(s, r, 4));
    }
}

// freexl, an independent reader, sees the same texts and numbers in the peer's files.
TEST(XlsFromLibreOffice, ValuesAgreeWithFreexl) {
    // For each sheet every cell in freexl's 0-based dimensions is compared with our cell at r+1,
    // c+1; texts and numbers count as compared, and any other type freexl reports except an empty
    // cell must be a Date in our book.
    for (const char* name : {"song_lo.xls", "song_long.xls", "song_cursor_lo.xls"}) {
        SCOPED_TRACE(name);
        const Book ours = ReadXlsFile(Fixture(name));
        const void* fx = nullptr;
        ASSERT_EQ(FREEXL_OK, freexl_open(Fixture(name).c_str(), &fx));
        for (unsigned short i = 0; i < ours.sheets.size(); ++i) {
            unsigned int rows = 0;
            unsigned short cols = 0;
            ASSERT_EQ(FREEXL_OK, freexl_select_active_worksheet(fx, i));
            ASSERT_EQ(FREEXL_OK, freexl_worksheet_dimensions(fx, &rows, &cols));
            int compared = 0;
            for (unsigned r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < cols; ++c) {
                    FreeXL_CellValue v{};
                    ASSERT_EQ(FREEXL_OK, freexl_get_cell_value(fx, r, c, &v));
                    const Cell& mine = At(ours.sheets[i], static_cast<int>(r) + 1, c + 1);
                    if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT) {
                        EXPECT_EQ(std::string(v.value.text_value), mine.text);
                        ++compared;
                    } else if (v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_DOUBLE) {
                        EXPECT_DOUBLE_EQ(v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value,
                                         mine.number);
                        ++compared;
                    } else if (v.type == FREEXL_CELL_NULL) {
                        // freexl leaves out the cached results of formulas; we keep them.
                    } else {
                        EXPECT_EQ(Cell::Kind::Date, mine.kind) << r << "," << c;
                    }
                }
            }
            // A sheet with cells must have given at least one compared value, so a freexl that
            // sees nothing in it does not pass.
            if (!ours.sheets[i].cells.empty()) {
                EXPECT_GT(compared, 0);
            }
        }
        freexl_close(fx);
    }
}

// --- with LibreOffice installed ---

using testsupport::HaveSoffice;

// Runs one soffice conversion of several files.
void Soffice(const TempDir& dir, const std::string& filter, const std::vector<std::string>& files,
             const std::string& outdir) {
    // On failure the soffice log is printed as the reason.
    ASSERT_TRUE(testsupport::SofficeConvert(dir.path(), filter, files, outdir))
        << ReadFile(testsupport::SofficeLog(dir.path()));
}

// The non-empty fields of a CSV file by row and column (1-based).
std::map<CellRef, std::string> ParseCsv(const std::string& text) {
    // A small CSV reader: a quote opens a quoted field where "" gives one quote and commas and
    // newlines are kept as text; carriage returns outside quotes are dropped, and only non-empty
    // fields are kept, matching a store that holds no empty cells.
    std::map<CellRef, std::string> out;
    int row = 1, col = 1;
    std::string field;
    bool quoted = false;
    auto endField = [&] {
        if (!field.empty()) out[{row, col}] = field;
        field.clear();
        ++col;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            // e.g. "a""b" gives the field a"b.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            endField();
        } else if (ch == '\n') {
            endField();
            ++row;
            col = 1;
        } else if (ch != '\r') {
            field += ch;
        }
    }
    // Keeps the last field when the text does not end in a newline.
    if (!field.empty()) out[{row, col}] = field;
    return out;
}

// What a cell shows with the formats we write.
std::string Shown(const Cell& c) {
    // Numbers print with up to ten significant digits, dates as d.m.yyyy without leading zeros,
    // and times as h:mm:ss.
    char buf[64];
    switch (c.kind) {
        case Cell::Kind::Text: return c.text;
        case Cell::Kind::Number:
            std::snprintf(buf, sizeof buf, "%.10g", c.number);
            return buf;
        case Cell::Kind::Date: {
            // floor keeps the day count right for negative serials, and lround rounds the fraction
            // to whole seconds: 0.5454861111111111 * 86400 gives 47130 s, shown as 13:05:30;
            // 46364.75 has 64800 s, shown as 18:00:00 after the date.
            const long days = static_cast<long>(std::floor(c.number));
            const long secs = std::lround((c.number - static_cast<double>(days)) * 86400);
            // The civil date by the standard library's calendar, not by the
            // engine's own arithmetic.
            using namespace std::chrono;
            const year_month_day ymd{sys_days{year{1899} / December / 30} + std::chrono::days{days}};
            std::string day = std::to_string(static_cast<unsigned>(ymd.day())) + "." +
                              std::to_string(static_cast<unsigned>(ymd.month())) + "." +
                              std::to_string(static_cast<int>(ymd.year()));
            std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", secs / 3600, secs / 60 % 60, secs % 60);
            if (c.dateHasDay && c.dateHasTime) return day + " " + buf;
            // With only one flag set the time shows alone if it has one; otherwise the date alone.
            return c.dateHasTime ? std::string(buf) : day;
        }
        // Any other kind shows as an empty field.
        default: return {};
    }
}

// Builds the book used by the freexl and LibreOffice checks: quotes, a semicolon and accented
// letters test escaping and UTF-8; it also has negative and whole numbers, each date form, a far
// cell {120, 211} with colour 2, a 600-row sheet of texts, and an empty sheet. The second sheet is
// active.
Book InteropBook() {
    Book b;
    Sheet song;
    song.name = "Calvira12";
    song.cells[{1, 1}] = Text("Ach synku, synku");
    song.cells[{1, 2}] = Text("cis1,");
    song.cells[{1, 9}] = Text("Tlak");
    song.cells[{2, 1}] = Text("Příliš žluťoučký kůň úpěl ďábelské ódy");
    song.cells[{2, 2}] = Text("\"uvozovky\" a ; středník");
    song.cells[{3, 3}] = Number(-0.125);
    song.cells[{3, 4}] = Number(14);
    song.cells[{4, 1}] = Date(46364, true, false);
    song.cells[{4, 2}] = Date(0.5454861111111111, false, true);
    song.cells[{4, 3}] = Date(46364.75, true, true);
    song.cells[{120, 211}] = Text("HC120", 2);
    song.activeCell = {2, 2};
    song.selection = {{2, 2}, {3, 4}};
    b.sheets.push_back(song);
    Sheet big;
    big.name = "Dlouhý text";
    // Each text carries 20 to 59 x's (20 + r % 40), so the lengths vary from row to row.
    for (int r = 1; r <= 600; ++r) big.cells[{r, 1}] = Text("řádek " + std::to_string(r) + std::string(20 + r % 40, 'x') + "ě");
    big.activeCell = {300, 1};
    big.selection = {{300, 1}, {300, 1}};
    b.sheets.push_back(big);
    Sheet empty;
    empty.name = "Prázdný";
    b.sheets.push_back(empty);
    b.activeSheet = 1;
    return b;
}

// freexl, a second independent reader, reads our files with the same sheets, texts and numbers.
TEST(XlsForOtherReaders, FreexlReadsWhatWeWrote) {
    // The file we wrote is opened by freexl; the sheet count and names must match, and each of our
    // cells is looked up at its 0-based row and column.
    TempDir dir;
    const Book book = InteropBook();
    const std::string path = dir.file("píseň.xls");
    WriteXlsFile(book, path);
    const void* fx = nullptr;
    ASSERT_EQ(FREEXL_OK, freexl_open(path.c_str(), &fx));
    unsigned int count = 0;
    ASSERT_EQ(FREEXL_OK, freexl_get_info(fx, FREEXL_BIFF_SHEET_COUNT, &count));
    ASSERT_EQ(book.sheets.size(), count);
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        ASSERT_EQ(FREEXL_OK, freexl_get_worksheet_name(fx, i, &name));
        EXPECT_EQ(book.sheets[i].name, name);
        ASSERT_EQ(FREEXL_OK, freexl_select_active_worksheet(fx, i));
        for (const auto& [ref, cell] : book.sheets[i].cells) {
            FreeXL_CellValue v{};
            ASSERT_EQ(FREEXL_OK, freexl_get_cell_value(fx, ref.row - 1, static_cast<unsigned short>(ref.col - 1), &v));
            if (cell.kind == Cell::Kind::Text) {
                // Texts must come back as shared-string cells, so every text we write goes through
                // the shared-string table.
                ASSERT_EQ(FREEXL_CELL_SST_TEXT, v.type);
                EXPECT_EQ(cell.text, v.value.text_value);
            } else if (cell.kind == Cell::Kind::Number) {
                // freexl may report a whole number as an integer, so both forms are accepted.
                EXPECT_DOUBLE_EQ(cell.number, v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value);
            } else if (cell.kind == Cell::Kind::Date) {
                // freexl recognises our date and time formats.
                EXPECT_EQ(cell.dateHasTime ? (cell.dateHasDay ? FREEXL_CELL_DATETIME : FREEXL_CELL_TIME) : FREEXL_CELL_DATE,
                          v.type);
            }
        }
    }
    freexl_close(fx);
}

TEST(XlsWithLibreOffice, ShowsExactlyWhatWeWrote) {
    // Skipped without soffice. Our file is converted to one CSV per sheet, named after the file
    // and the sheet, and each written cell must show as Shown formats it.
    if (!HaveSoffice()) GTEST_SKIP() << testsupport::SofficeMissing();
    TempDir dir;
    const Book book = InteropBook();
    const std::string path = dir.file("píseň.xls");
    WriteXlsFile(book, path);
    std::filesystem::create_directory(dir.path() / "csv");
    // Comma, quote, UTF-8, cells as shown (formatted), every sheet into its own file.
    Soffice(dir, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1", {path},
            dir.file("csv"));
    for (const Sheet& sheet : book.sheets) {
        SCOPED_TRACE(sheet.name);
        const auto csvPath = dir.path() / "csv" / ("píseň-" + sheet.name + ".csv");
        ASSERT_TRUE(std::filesystem::exists(csvPath));
        std::map<CellRef, std::string> expected;
        for (const auto& [ref, cell] : sheet.cells) expected[ref] = Shown(cell);
        const auto shown = ParseCsv(ReadFile(csvPath));
        for (const auto& [ref, text] : expected) {
            auto it = shown.find(ref);
            EXPECT_TRUE(it != shown.end() && it->second == text)
                << "row " << ref.row << " col " << ref.col << ": wrote \"" << text << "\", shown \""
                << (it == shown.end() ? std::string("(nothing)") : it->second) << "\"";
        }
        // With every expected cell already found, equal counts mean LibreOffice shows no cell we
        // did not write.
        EXPECT_EQ(expected.size(), shown.size());
    }
}

TEST(XlsWithLibreOffice, ItsCopyOfOurFileReadsBackTheSame) {
    // Skipped without soffice. LibreOffice rewrites our file as Excel 97 into out/ under the same
    // name; reading that copy must give the same sheets, active sheet, cursors, selections and
    // cells, with numbers within 1e-9.
    if (!HaveSoffice()) GTEST_SKIP() << testsupport::SofficeMissing();
    TempDir dir;
    const Book book = InteropBook();
    WriteXlsFile(book, dir.file("src.xls"));
    std::filesystem::create_directory(dir.path() / "out");
    Soffice(dir, "xls:MS Excel 97", {dir.file("src.xls")}, dir.file("out"));
    const Book back = ReadXlsFile((dir.path() / "out" / "src.xls").string());
    ASSERT_EQ(book.sheets.size(), back.sheets.size());
    EXPECT_EQ(book.activeSheet, back.activeSheet);
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        SCOPED_TRACE(book.sheets[i].name);
        EXPECT_EQ(book.sheets[i].name, back.sheets[i].name);
        EXPECT_EQ(book.sheets[i].activeCell, back.sheets[i].activeCell);
        EXPECT_EQ(book.sheets[i].selection, back.sheets[i].selection);
        for (const auto& [ref, cell] : book.sheets[i].cells) {
            const Cell& got = At(back.sheets[i], ref.row, ref.col);
            EXPECT_EQ(cell.kind, got.kind) << ref.row << "," << ref.col;
            EXPECT_EQ(cell.text, got.text);
            EXPECT_NEAR(cell.number, got.number, 1e-9);
            EXPECT_EQ(cell.colorIndex, got.colorIndex);
            if (cell.kind == Cell::Kind::Date) {
                EXPECT_EQ(cell.dateHasDay, got.dateHasDay);
                EXPECT_EQ(cell.dateHasTime, got.dateHasTime);
            }
        }
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The checked-in LibreOffice files are made from the sources beside them
// (tests/fixtures/xls/src): LibreOffice, where it is installed, makes them
// again from those sources with the same sheets, values, colours and cursors,
// so the fixtures stay what their sources say.
TEST(XlsWithLibreOffice, TheFixturesAreWhatTheirSourcesMake) {
    // Skipped without soffice. Each source is copied into a fresh temporary folder and converted,
    // and the output takes the source's stem with .xls. It must read the same as the checked-in
    // fixture; only the CSV source needs input filter options.
    if (!HaveSoffice()) GTEST_SKIP() << testsupport::SofficeMissing();
    struct Source {
        const char* source;
        const char* fixture;
        const char* infilter;
    };
    const Source sources[] = {
        {"song_lo.fods", "song_lo.xls", ""},
        {"song_cursor.xls", "song_cursor_lo.xls", ""},
        {"song_long.csv", "song_long.xls", "CSV:44,34,76,1"},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.source);
        TempDir dir;
        const fs::path out = dir.path() / "out";
        fs::create_directories(out);
        // The CSV names its sheet after the file, as the checked-in file does.
        const fs::path input = dir.path() / s.source;
        fs::copy_file(SourceDir() / "tests/fixtures/xls/src" / s.source, input);
        ASSERT_TRUE(testsupport::SofficeConvert(dir.path(), "xls:MS Excel 97", {input.string()}, out, s.infilter))
            << ReadFile(testsupport::SofficeLog(dir.path()));
        const fs::path made = out / (input.stem().string() + ".xls");
        ASSERT_TRUE(fs::exists(made)) << ReadFile(testsupport::SofficeLog(dir.path()));
        const Book ours = ReadXlsFile(made.string());
        const Book fixture = ReadXlsFile(Fixture(s.fixture));
        ASSERT_EQ(ours.sheets.size(), fixture.sheets.size());
        EXPECT_EQ(ours.activeSheet, fixture.activeSheet);
        for (std::size_t i = 0; i < ours.sheets.size(); ++i) {
            EXPECT_EQ(ours.sheets[i].name, fixture.sheets[i].name);
            EXPECT_EQ(ours.sheets[i].activeCell, fixture.sheets[i].activeCell) << i;
            // Whole stores are compared, so kinds, values and colour indexes of every cell must
            // match.
            EXPECT_TRUE(ours.sheets[i].cells == fixture.sheets[i].cells) << ours.sheets[i].name;
        }
    }
}

}  // namespace
