// Speed of the spreadsheet engine: open and save of a song of 900 rows in 5
// sheets and of a 65,000-row sheet; Find over B1:B500 (the song) and F1:F121
// (the bass names of the lookup table); the first Find after opening a
// 65,535-row song; the memory such a song takes, and what stays of it once
// it was opened and closed 20 times in its workbook window. Prints medians.
// Works in a temporary drive C. The engine runs here without windows, but for
// the opening and closing.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "platform/excel/application.h"
#include "platform/excel/internal/engine.h"
#include "platform/xls/xls_io.h"
#include "platform/vb/conversions.h"

using namespace xl;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kNotes[] = {"c,", "cis,", "d,", "dis,", "e,", "f,", "fis,", "g,", "gis,", "a,", "ais,", "h,"};

// Note names of four octaves: "c,", "cis1,", ... (the octave digit before the comma).
std::string Note(int i) {
    std::string name = kNotes[i % 12];
    if (const int octave = i / 12 % 4; octave > 0) name.insert(name.size() - 1, std::to_string(octave));
    return name;
}

template <class F>
double MedianMicros(int runs, F&& f) {
    std::vector<double> t;
    t.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto a = Clock::now();
        f(i);
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[static_cast<std::size_t>(runs / 2)];
}

void FillSong(Application& app) {
    for (int s = 1; s <= 5; ++s) {
        app.Sheets(s).Select();
        for (int r = 1; r <= 900; ++r) {
            const std::string row = std::to_string(r);
            app.Range("A" + row).Value("la" + row);
            for (int k = 0; k < 4; ++k) app.Range(engine::ColumnName(2 + k) + row).Value(Note(r * 3 + k * 4 + s));
            app.Range("I" + row).Value(r % 2 ? "Tlak" : "Tah");
            for (int k = 0; k < 3; ++k) app.Range(engine::ColumnName(13 + k) + row).Value("Bas" + std::to_string((r + k) % 120 + 1));
            app.Range("V" + row).Value("l" + std::to_string(r % 49 + 1) + ";2\\");
            app.Range("W" + row).Value("C Dur");
        }
    }
    app.Sheets(1).Select();
}

xls::Cell TextCell(std::string text) {
    xls::Cell c;
    c.kind = xls::Cell::Kind::Text;
    c.text = std::move(text);
    return c;
}

// A one-sheet song of `rows` rows laid out as FillSong's, written straight to a file.
void WriteLongSong(const std::string& nativePath, int rows) {
    xls::Book book;
    xls::Sheet sheet;
    sheet.name = "Calvira12";
    for (int r = 1; r <= rows; ++r) {
        sheet.cells[{r, 1}] = TextCell("la" + std::to_string(r));
        for (int k = 0; k < 4; ++k) sheet.cells[{r, 2 + k}] = TextCell(Note(r * 3 + k * 4));
        sheet.cells[{r, 9}] = TextCell(r % 2 ? "Tlak" : "Tah");
        for (int k = 0; k < 3; ++k) sheet.cells[{r, 13 + k}] = TextCell("Bas" + std::to_string((r + k) % 120 + 1));
        sheet.cells[{r, 22}] = TextCell("l" + std::to_string(r % 49 + 1) + ";2\\");
        sheet.cells[{r, 23}] = TextCell("C Dur");
    }
    book.sheets.push_back(std::move(sheet));
    xls::WriteXlsFile(book, nativePath);
}

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM"); -1 when unknown.
double StatusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return -1;
}

// Resident sizes of a program started afresh for one measurement.
struct Memory {
    double before = -1, after = -1, peak = -1;  // MB
};

// Runs this program afresh for one step ("--open <file>" or "--open-close
// <file>"), so that nothing else this run did counts, and reads the three
// figures it prints: resident size before and after, and the peak.
Memory MeasureInFreshProcess(const std::string& exe, const std::string& step, const std::string& nativePath) {
    Memory m;
    const std::string command = "'" + exe + "' " + step + " '" + nativePath + "'";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return m;
    if (std::fscanf(p, "%lf %lf %lf", &m.before, &m.after, &m.peak) != 3) m = Memory{};
    ::pclose(p);
    return m;
}

// The song's path on drive C as the program names it.
std::string WindowsPathOnC(const char* nativePath) {
    std::string windowsPath = "C:\\" + fs::relative(nativePath, std::getenv("BELMORA_DRIVE_C")).string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    return windowsPath;
}

// The other end of MeasureInFreshProcess for "--open": opens the song, with
// the resident size before and after the open and the peak.
int OpenOnly(const char* nativePath) {
    const double before = StatusMb("VmRSS");
    const std::string windowsPath = WindowsPathOnC(nativePath);
    auto app = CreateExcelApplication();
    app->Workbooks().Open(windowsPath);
    std::printf("%.1f %.1f %.1f\n", before, StatusMb("VmRSS"), StatusMb("VmHWM"));
    return 0;
}

constexpr int kOpenCloseTimes = 20;

// The other end of MeasureInFreshProcess for "--open-close": opens and closes
// the song kOpenCloseTimes times in a visible spreadsheet with its workbook
// windows as the program runs it, with the resident size before the first
// open and after the last close, and the peak.
int OpenCloseOnly(const char* nativePath) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "excel_bench";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    const std::string windowsPath = WindowsPathOnC(nativePath);
    auto app = CreateExcelApplication();
    app->Visible(true);
    auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    settle();
    const double before = StatusMb("VmRSS");
    for (int i = 0; i < kOpenCloseTimes; ++i) {
        app->Workbooks().Open(windowsPath);
        settle();
        app->ActiveWorkbook().Close(false);
        settle();
    }
    std::printf("%.1f %.1f %.1f\n", before, StatusMb("VmRSS"), StatusMb("VmHWM"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open") return OpenOnly(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--open-close") return OpenCloseOnly(argv[2]);
    const std::string exe = fs::canonical("/proc/self/exe").string();
    char pattern[] = "/tmp/belmora-excel-bench-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::create_directories(root / "c" / "Belmora");
    setenv("BELMORA_DRIVE_C", (root / "c").c_str(), 1);
    setenv("BELMORA_SETTINGS_DIR", (root / "settings").c_str(), 1);
    std::printf("Qt platform: none (the engine runs without windows)\n");
    {
        auto app = CreateExcelApplication();

        // The lookup table: bass names in F2:F121.
        app->Workbooks().Add();
        app->Range("F1").Value("Tlak");
        for (int b = 1; b <= 120; ++b) app->Range("F" + std::to_string(b + 1)).Value("Bas" + std::to_string(b));
        const std::string lookup = app->ActiveWorkbook().Name();

        // The song: 5 sheets of 900 rows.
        Workbook song = app->Workbooks().Add();
        engine::InsertSheet(*engine::FindBook(app->Engine(), song.Name()), 3);
        engine::InsertSheet(*engine::FindBook(app->Engine(), song.Name()), 4);
        FillSong(*app);
        app->Range("B12").Select();
        const std::string path = "C:\\Belmora\\Bench.xls";
        song.SaveAs({.Filename = path});

        const double save = MedianMicros(31, [&](int) { app->ActiveWorkbook().Save(); });
        const double open = MedianMicros(31, [&](int) {
            app->ActiveWorkbook().Close(false);
            app->Workbooks().Open(path);
        });
        std::printf("song: 900 rows x 5 sheets, %ju bytes\n", static_cast<std::uintmax_t>(fs::file_size(root / "c" / "Belmora" / "Bench.xls")));
        std::printf("open  median %8.2f ms  (target <= 8 ms)\n", open / 1000);
        std::printf("save  median %8.2f ms  (target <= 8 ms)\n", save / 1000);

        // Finds as the readers make them: select the range, search after the active cell.
        std::mt19937 rng(7);
        app->Range("B1:B500").Select();
        std::vector<std::string> keys;
        for (int i = 0; i < 1000; ++i) keys.push_back(vb::CStr(app->Range("B" + std::to_string(rng() % 500 + 1)).Value()));
        FindArgs args{.What = {}, .After = {}, .LookIn = xlFormulas, .LookAt = xlPart, .SearchOrder = xlByRows,
                      .SearchDirection = xlNext, .MatchCase = false};
        Range sel = app->Selection();
        args.After = app->ActiveCell();
        const double findB = MedianMicros(1000, [&](int i) {
            args.What = keys[static_cast<std::size_t>(i)];
            if (sel.Find(args).IsNothing()) std::abort();
        });
        args.What = "his4,";  // a key that is not there: the whole range is compared
        const double findAbsent = MedianMicros(1000, [&](int) { sel.Find(args); });
        args.What = "";  // the last-grip search: no empty cell in B1:B500 of a long song
        const double findEmpty = MedianMicros(1000, [&](int) { sel.Find(args); });

        // The last-grip search right after a grip was written into the row.
        const double findAfterWrite = MedianMicros(200, [&](int i) {
            app->Range("B" + std::to_string(i + 1)).Value(keys[static_cast<std::size_t>(i)]);
            sel.Find(args);
        });
        std::printf("write B<n> + Find \"\"       median %6.2f us\n", findAfterWrite);

        app->Windows(lookup).Activate();
        app->Range("F1:F121").Select();
        sel = app->Selection();
        args.After = app->ActiveCell();
        const double findF = MedianMicros(1000, [&](int i) {
            args.What = "Bas" + std::to_string(static_cast<unsigned>(i) * 7919u % 120 + 1);
            if (sel.Find(args).IsNothing()) std::abort();
        });
        std::printf("Find over B1:B500 (note)    median %6.2f us  (target < 20 us)\n", findB);
        std::printf("Find over B1:B500 (absent)  median %6.2f us  (target < 20 us)\n", findAbsent);
        std::printf("Find over B1:B500 (\"\")      median %6.2f us  (target < 20 us)\n", findEmpty);
        std::printf("Find over F1:F121 (bass)    median %6.2f us  (target < 20 us)\n", findF);
        app->Windows("Bench.xls").Activate();
        app->ActiveWorkbook().Close(false);

        // A 65,000-row sheet: open and save.
        const std::string longPath = "C:\\Belmora\\Dlouha.xls";
        WriteLongSong((root / "c" / "Belmora" / "Dlouha.xls").string(), 65000);
        app->Workbooks().Open(longPath);
        const double saveLong = MedianMicros(9, [&](int) { app->ActiveWorkbook().Save(); });
        const double openLong = MedianMicros(9, [&](int) {
            app->ActiveWorkbook().Close(false);
            app->Workbooks().Open(longPath);
        });
        app->ActiveWorkbook().Close(false);
        std::printf("65,000-row sheet, %ju bytes\n",
                    static_cast<std::uintmax_t>(fs::file_size(root / "c" / "Belmora" / "Dlouha.xls")));
        std::printf("open  median %8.2f ms  (target <= 100 ms)\n", openLong / 1000);
        std::printf("save  median %8.2f ms  (target <= 100 ms)\n", saveLong / 1000);

        // A 65,535-row song: the first Find over B1:B500 right after opening it,
        // and the memory the open song takes.
        const std::string fullPath = "C:\\Belmora\\Plna.xls";
        WriteLongSong((root / "c" / "Belmora" / "Plna.xls").string(), 65535);
        std::vector<double> finds;
        for (int i = 0; i < 9; ++i) {
            app->Workbooks().Open(fullPath);
            app->Range("B1:B500").Select();
            Range songSel = app->Selection();
            FindArgs first = args;
            first.What = "his4,";  // absent: every cell of the range is looked at
            first.After = app->ActiveCell();
            const auto a = Clock::now();
            songSel.Find(first);
            finds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
            app->ActiveWorkbook().Close(false);
        }
        std::nth_element(finds.begin(), finds.begin() + 4, finds.end());
        const double firstFindMedian = finds[4];
        std::printf("65,535-row song: first Find over B1:B500 median %8.3f ms  (target <= 0.1 ms)\n",
                    firstFindMedian / 1000);
        const std::string plna = (root / "c" / "Belmora" / "Plna.xls").string();
        const Memory memory = MeasureInFreshProcess(exe, "--open", plna);
        std::printf("65,535-row song open (a fresh process): resident %.1f MB before, %.1f MB after, peak %.1f MB\n",
                    memory.before, memory.after, memory.peak);
        const Memory closed = MeasureInFreshProcess(exe, "--open-close", plna);
        std::printf("65,535-row song opened and closed %d times in its window (a fresh process): resident %.1f MB "
                    "before, %.1f MB after, peak %.1f MB  (target: after within 15 MB of before)\n",
                    kOpenCloseTimes, closed.before, closed.after, closed.peak);

        app->Windows(lookup).Activate();
        app->ActiveWorkbook().Close(false);
        app->Quit();

        bench::PrintResult({{"open900x5_ms", open / 1000, "ms"},
                            {"save900x5_ms", save / 1000, "ms"},
                            {"open65000_ms", openLong / 1000, "ms"},
                            {"save65000_ms", saveLong / 1000, "ms"},
                            {"first_find65535_ms", firstFindMedian / 1000, "ms"},
                            {"find_note_us", findB, "us"},
                            {"find_absent_us", findAbsent, "us"},
                            {"find_empty_us", findEmpty, "us"},
                            {"find_after_write_us", findAfterWrite, "us"},
                            {"find_bass_us", findF, "us"},
                            {"song65535_rss_mb", memory.after - memory.before, "MB"},
                            {"song65535_peak_mb", memory.peak, "MB"},
                            {"closed65535_rss_mb", closed.after - closed.before, "MB"}});
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
