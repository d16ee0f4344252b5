// The object model's handles: each checks that its object still exists and
// forwards to the engine.
#include "platform/excel/application.h"

#include <filesystem>
#include <iterator>
#include <utility>

#include "platform/excel/internal/engine.h"
#include "platform/excel/file_dialog.h"
#include "platform/msgbox/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/vb/conversions.h"
#include "platform/vb/runtime_error.h"
#include "platform/xls/xls_io.h"

namespace xl {

using namespace engine;

namespace {

// Offset and Range check bounds against xls::kMaxRows, while the window clamps its strip and row
// display to kRowsPerSheet; the assertion stops the build if the two limits ever differ.
static_assert(kRowsPerSheet == xls::kMaxRows);

// Set only through testing::SetCreationFails; while true, CreateExcelApplication raises "cannot
// create object" instead of building an Application.
bool gCreationFails = false;
// The error number RequireRunning raises for calls made after Quit.
constexpr int kServerGone = 462;

// The sheet behind a handle; Nothing raises 91, a deleted sheet or closed workbook 1004.
SheetData& Live(const std::shared_ptr<SheetData>& sheet) {
    if (!sheet) Fail91();
    if (!sheet->book) Fail1004("List nebo jeho sešit již neexistuje.");
    return *sheet;
}

// The workbook counterpart: a book whose app pointer is cleared counts as closed, and every
// Workbook member below runs this check before reading the book.
BookData& Live(const std::shared_ptr<BookData>& book) {
    if (!book) Fail91();
    if (!book->app) Fail1004("Sešit již byl zavřen.");
    return *book;
}

// Turns a raw engine pointer back into the shared pointer that the application's book list owns,
// by a linear search; a null or unlisted pointer gives nullptr, so the handle built from it is
// Nothing (for example, ActiveWorkbook with no book open).
std::shared_ptr<BookData> Shared(const AppData& app, const BookData* book) {
    for (const auto& b : app.books)
        if (b.get() == book) return b;
    return nullptr;
}

// A file chosen in the open dialog whose path has a name holding a
// backslash has no path in the program's form: there the backslash
// separates folders, so "C:\Noty\back\slash.xls" would name slash.xls in a
// folder "back", another file or none. Such a choice is refused with the
// name, its folder and what to do.
void RefuseNameWithBackslash(const std::string& nativePath) {
    namespace fs = std::filesystem;
    // Walks the chosen path one component at a time, and only the first component holding a
    // backslash matters, because each branch raises.
    const fs::path chosen(nativePath);
    const std::string why = " zpětné lomítko \\, které program v cestách k souborům čte jako oddělovač složek. ";
    // Collects the components before the offending one, so the message can name the folder it lies
    // in.
    fs::path folder;
    for (auto part = chosen.begin(); part != chosen.end(); ++part) {
        const std::string name = part->string();
        if (name.find('\\') == std::string::npos) {
            folder /= *part;
            continue;
        }
        // The offending component is the file's own name when nothing follows it. For
        // "/home/u/a\b/x.xls", "a\b" is not last, so the folder message names "a\b" inside
        // /home/u.
        if (std::next(part) == chosen.end())
            Fail1004("Soubor „" + name + "“ ve složce " + sys::ShownPath(folder.string()) +
                     " nelze otevřít: jeho název obsahuje" + why +
                     "Přejmenujte prosím soubor tak, aby v názvu zpětné lomítko nebylo, a vyberte ho znovu.");
        Fail1004("Soubor „" + chosen.filename().string() + "“ nelze otevřít: složka „" + name + "“ ve složce " +
                 sys::ShownPath(folder.string()) + ", ve které leží, má v názvu" + why +
                 "Přejmenujte prosím složku tak, aby v názvu zpětné lomítko nebylo, a vyberte soubor znovu.");
    }
}

// Selecting works only on the active sheet of the active workbook.
void RequireActive(SheetData& sh, const char* member) {
    BookData& book = *sh.book;
    if (book.app->Active() != &book || book.sheets[static_cast<std::size_t>(book.activeSheet)].get() != &sh)
        Fail1004(std::string("Metoda ") + member + " selhala: list není aktivním listem aktivního sešitu.");
}

// Only Open, Add, GetOpenFilename and Visible(true) call this, so they raise 462 once Quit has set
// the flag.
void RequireRunning(const AppData& app) {
    if (app.quit) vb::Raise(kServerGone, kErrorSource, "Aplikace již byla ukončena (Quit).");
}

Rect MakeRect(int r1, int c1, int r2, int c2) { return Rect{{r1, c1}, {r2, c2}}; }

}  // namespace

// Builds handles from engine objects (the class is a friend of each handle).
struct RangeAccess {
    // Copies the rectangle's corners into the handle as they are; Offset and CellRange::Range
    // check the bounds before they call this.
    static CellRange Make(std::shared_ptr<SheetData> sheet, const Rect& r) {
        CellRange range;
        range.sheet_ = std::move(sheet);
        range.r1_ = r.first.row;
        range.c1_ = r.first.col;
        range.r2_ = r.last.row;
        range.c2_ = r.last.col;
        return range;
    }
    static Rect RectOf(const CellRange& r) { return MakeRect(r.r1_, r.c1_, r.r2_, r.c2_); }
    static const std::shared_ptr<SheetData>& SheetOf(const CellRange& r) { return r.sheet_; }
    static Worksheet MakeSheet(std::shared_ptr<SheetData> sheet) {
        Worksheet w;
        w.sheet_ = std::move(sheet);
        return w;
    }
};

namespace {

// activeSheet is zero-based, whereas the sheet numbers users pass to SheetByIndex start at 1.
std::shared_ptr<SheetData> ActiveSheetOf(const BookData& book) {
    return book.sheets[static_cast<std::size_t>(book.activeSheet)];
}

// Any address ParseAddress cannot read becomes error 1004 with the address in the message.
Rect ParseOrFail(const std::string& address) {
    auto r = ParseAddress(address);
    if (!r) Fail1004("Adresa " + address + " neoznačuje žádnou oblast buněk.");
    return *r;
}

// Deref comes first, so the type test sees the value that was passed. A string is matched against
// sheet names with Fold applied to both sides, and any other value is taken as a 1-based number.
// With 3 sheets, index 3 gives sheets[2], while 0 or 4 raise error 9.
Worksheet SheetByIndex(const BookData& book, const vb::Variant& index) {
    const vb::Variant v = index.Deref();
    if (v.IsString()) {
        const std::string folded = Fold(v.AsString());
        for (const auto& sh : book.sheets)
            if (Fold(sh->s.name) == folded) return RangeAccess::MakeSheet(sh);
        Fail9("List " + v.AsString() + " v sešitu " + book.name + " neexistuje (index je mimo rozsah).");
    }
    const long i = vb::CLng(v);
    if (i < 1 || i > static_cast<long>(book.sheets.size()))
        Fail9("List číslo " + std::to_string(i) + " v sešitu " + book.name + " neexistuje (index je mimo rozsah).");
    return RangeAccess::MakeSheet(book.sheets[static_cast<std::size_t>(i - 1)]);
}

}  // namespace

// ---- Font -------------------------------------------------------------------

vb::Variant Font::ColorIndex() const {
    // Walks every cell row by row. A missing cell or a stored 0 counts as automatic, and the first
    // index that differs from the one before returns Null. For example, A1 with index 3 and an
    // empty A2 give 3, then automatic, so the result is Null. Otherwise the shared index is
    // returned.
    const SheetData& sh = Live(sheet_);
    std::optional<int> common;
    for (int r = r1_; r <= r2_; ++r)
        for (int c = c1_; c <= c2_; ++c) {
            const Cell* cell = FindCell(sh, {r, c});
            const int index = cell && cell->colorIndex != 0 ? cell->colorIndex : xlColorIndexAutomatic;
            if (common && *common != index) return vb::Variant(vb::Null{});
            common = index;
        }
    return static_cast<std::int32_t>(*common);
}

// Automatic is stored as 0, which is the value the getter maps back to automatic.
void Font::ColorIndex(int index) const {
    if (index != xlColorIndexAutomatic && (index < 1 || index > 56))
        Fail1004("Index barvy " + std::to_string(index) + " není v rozsahu 1 až 56.");
    SetColorIndex(Live(sheet_), MakeRect(r1_, c1_, r2_, c2_), index == xlColorIndexAutomatic ? 0 : index);
}

// ---- Range ------------------------------------------------------------------

void CellRange::Select() const {
    // The whole range becomes the selection, and its top-left cell becomes the active cell.
    SheetData& sh = Live(sheet_);
    RequireActive(sh, "Select");
    SetSelection(sh, MakeRect(r1_, c1_, r2_, c2_), {r1_, c1_});
}

// When both corners lie inside the current selection, the selection stays and only the active cell
// moves. With B1:B500 selected, activating B37 keeps B1:B500 and makes B37 active, which is how
// "last" keeps its search area. Otherwise the range replaces the selection.
void CellRange::Activate() const {
    SheetData& sh = Live(sheet_);
    RequireActive(sh, "Activate");
    const Rect me = MakeRect(r1_, c1_, r2_, c2_);
    const Rect& sel = sh.s.selection;
    if (Contains(sel, me.first) && Contains(sel, me.last)) SetSelection(sh, sel, me.first);
    else SetSelection(sh, me, me.first);
}

// Only the top-left cell is read; a cell never written gives an empty Variant.
vb::Variant CellRange::Value() const {
    const Cell* cell = FindCell(Live(sheet_), {r1_, c1_});
    return cell ? ToVariant(*cell) : vb::Variant();
}

// Unlike the getter, this writes the value to every cell of the rectangle.
void CellRange::Value(const vb::Variant& v) const { SetValues(Live(sheet_), MakeRect(r1_, c1_, r2_, c2_), FromVariant(v)); }

void CellRange::ClearContents() const { engine::ClearContents(Live(sheet_), MakeRect(r1_, c1_, r2_, c2_)); }

// The Font handle copies the sheet and corners, and each of its members checks liveness again.
xl::Font CellRange::Font() const {
    Live(sheet_);
    xl::Font f;
    f.sheet_ = sheet_;
    f.r1_ = r1_;
    f.c1_ = c1_;
    f.r2_ = r2_;
    f.c2_ = c2_;
    return f;
}

// Row and Column report the top-left corner only.
int CellRange::Row() const {
    Live(sheet_);
    return r1_;
}

int CellRange::Column() const {
    Live(sheet_);
    return c1_;
}

std::string CellRange::Address() const {
    Live(sheet_);
    return FormatAddress(MakeRect(r1_, c1_, r2_, c2_));
}

// The sums are computed in long so that a large offset cannot overflow int. Offset(-1, 0) from B1
// gives r1 = 0 and raises 1004, which is why the step back tests for the first grip before it
// moves.
CellRange CellRange::Offset(int rows, int cols) const {
    Live(sheet_);
    const long r1 = long(r1_) + rows, r2 = long(r2_) + rows, c1 = long(c1_) + cols, c2 = long(c2_) + cols;
    if (r1 < 1 || c1 < 1 || r2 > xls::kMaxRows || c2 > xls::kMaxCols)
        Fail1004("Posun o " + std::to_string(rows) + " řádků a " + std::to_string(cols) + " sloupců z buňky " +
                 Address() + " vede mimo list.");
    return RangeAccess::Make(sheet_, MakeRect(int(r1), int(c1), int(r2), int(c2)));
}

// The address is read relative to this range's top-left, where A1 is that cell itself. From C5,
// "B2" gives row 5+2-1 = 6 and column 3+2-1 = 4, which is D6.
CellRange CellRange::Range(const std::string& address) const {
    Live(sheet_);
    const Rect rel = ParseOrFail(address);
    const long r1 = long(r1_) + rel.first.row - 1, c1 = long(c1_) + rel.first.col - 1;
    const long r2 = long(r1_) + rel.last.row - 1, c2 = long(c1_) + rel.last.col - 1;
    if (r2 > xls::kMaxRows || c2 > xls::kMaxCols)
        Fail1004("Oblast " + address + " vztažená k buňce " + Address() + " leží mimo list.");
    return RangeAccess::Make(sheet_, MakeRect(int(r1), int(c1), int(r2), int(c2)));
}

// After must be a handle on this very sheet, compared as shared pointers. Each enumerated argument
// is validated before the engine searches, and a match comes back as a one-cell range.
CellRange CellRange::Find(const FindArgs& args) const {
    SheetData& sh = Live(sheet_);
    FindSpec spec;
    spec.what = args.What;
    if (!args.After.IsNothing()) {
        if (args.After.sheet_ != sheet_) Fail1004("Buňka, za kterou se má hledat, leží na jiném listu.");
        spec.after = CellRef{args.After.r1_, args.After.c1_};
    }
    if (args.LookIn != xlFormulas && args.LookIn != xlValues && args.LookIn != xlComments)
        Fail1004("Neplatná hodnota argumentu LookIn.");
    if (args.LookIn == xlComments) return {};  // cells carry no comments
    if (args.LookAt != xlWhole && args.LookAt != xlPart) Fail1004("Neplatná hodnota argumentu LookAt.");
    if (args.SearchOrder != xlByRows && args.SearchOrder != xlByColumns)
        Fail1004("Neplatná hodnota argumentu SearchOrder.");
    if (args.SearchDirection != xlNext && args.SearchDirection != xlPrevious)
        Fail1004("Neplatná hodnota argumentu SearchDirection.");
    spec.whole = args.LookAt == xlWhole;
    spec.byColumns = args.SearchOrder == xlByColumns;
    spec.previous = args.SearchDirection == xlPrevious;
    spec.matchCase = args.MatchCase;
    const auto found = engine::Find(sh, MakeRect(r1_, c1_, r2_, c2_), spec);
    // No match returns a default handle, which is Nothing.
    if (!found) return {};
    return RangeAccess::Make(sheet_, Rect{*found, *found});
}

// Equality means the same sheet object and the same four corners, so two handles reached by
// different routes to the same cell compare equal.
bool CellRange::operator==(const CellRange& o) const {
    return sheet_ == o.sheet_ && r1_ == o.r1_ && c1_ == o.c1_ && r2_ == o.r2_ && c2_ == o.c2_;
}

// ---- Worksheet ----------------------------------------------------------------

std::string Worksheet::Name() const { return Live(sheet_).s.name; }

void Worksheet::Name(const std::string& name) const { RenameSheet(Live(sheet_), name); }

// IndexOf is zero-based; the sheet number reported starts at 1.
int Worksheet::Index() const {
    SheetData& sh = Live(sheet_);
    return IndexOf(*sh.book, sh) + 1;
}

Worksheet Worksheet::Next() const {
    SheetData& sh = Live(sheet_);
    const auto i = static_cast<std::size_t>(IndexOf(*sh.book, sh)) + 1;
    // The last sheet has no successor and gives a Nothing worksheet.
    if (i >= sh.book->sheets.size()) return {};
    return RangeAccess::MakeSheet(sh.book->sheets[i]);
}

void Worksheet::Select() const {
    SheetData& sh = Live(sheet_);
    // Only a sheet of the active workbook can be selected; it then becomes that book's active
    // sheet.
    if (sh.book->app->Active() != sh.book)
        Fail1004("Metoda Select selhala: list " + sh.s.name + " nepatří aktivnímu sešitu.");
    SelectSheet(*sh.book, IndexOf(*sh.book, sh));
}

xl::Range Worksheet::Range(const std::string& address) const {
    Live(sheet_);
    // Unlike CellRange::Range, the address here is absolute on the sheet.
    return RangeAccess::Make(sheet_, ParseOrFail(address));
}

// ---- Sheets, Workbook, Workbooks, Window ---------------------------------------

int Sheets::Count() const { return static_cast<int>(Live(book_).sheets.size()); }

Worksheet Sheets::Item(const vb::Variant& index) const { return SheetByIndex(Live(book_), index); }

std::string Workbook::Name() const { return Live(book_).name; }

std::string Workbook::FullName() const {
    const BookData& book = Live(book_);
    // A book that was never saved has no path, so its name alone is returned.
    return book.path.empty() ? book.name : sys::ToWindowsPath(book.path);
}

void Workbook::Save() const { SaveBook(Live(book_)); }

void Workbook::SaveAs(const SaveAsArgs& a) const {
    BookData& book = Live(book_);
    // Every unsupported option raises 1004 before SaveBookAs runs, so nothing is written.
    if (a.FileFormat != xlWorkbookNormal && a.FileFormat != xlExcel8)
        Fail1004("Formát souboru " + std::to_string(a.FileFormat) + " není podporován; ukládá se jen sešit Excel 97 (.xls).");
    if (!a.Password.empty() || !a.WriteResPassword.empty()) Fail1004("Ochrana sešitu heslem není podporována.");
    if (a.ReadOnlyRecommended) Fail1004("Doporučení otevřít jen pro čtení není podporováno.");
    if (a.CreateBackup) Fail1004("Záložní kopie sešitu není podporována.");
    SaveBookAs(book, a.Filename);
}

void Workbook::Close(const vb::Variant& SaveChanges) const {
    BookData& book = Live(book_);
    const vb::Variant v = SaveChanges.Deref();
    // A missing SaveChanges asks the user first; a cancel raises 1004 and leaves the book open.
    // False closes the book without saving.
    if (v.IsEmpty()) {
        if (!AskSaveBeforeClose(book, true)) Fail1004("Zavření sešitu " + book.name + " bylo zrušeno.");
    } else if (vb::CBool(v)) {
        SaveBook(book);
    }
    CloseBook(book);
}

xl::Sheets Workbook::Sheets() const {
    Live(book_);
    xl::Sheets s;
    s.book_ = book_;
    return s;
}

Worksheet Workbook::ActiveSheet() const { return RangeAccess::MakeSheet(ActiveSheetOf(Live(book_))); }

bool Workbook::Saved() const { return Live(book_).saved; }

Workbook Workbooks::Open(const std::string& Filename, const vb::Variant&, bool ReadOnly) const {
    RequireRunning(*app_);
    Workbook w;
    // The second argument is ignored. OpenBook returns the engine's book, and Shared finds its
    // owning pointer in the book list.
    w.book_ = Shared(*app_, &OpenBook(*app_, Filename, ReadOnly));
    return w;
}

Workbook Workbooks::Add() const {
    RequireRunning(*app_);
    Workbook w;
    w.book_ = Shared(*app_, &AddBook(*app_));
    return w;
}

int Workbooks::Count() const { return static_cast<int>(app_->books.size()); }

void Window::Activate() const {
    if (!book_) Fail91();
    // A closed window raises 9 here, not the 1004 raised by workbook handles.
    if (!book_->app) Fail9("Okno sešitu " + book_->name + " již bylo zavřeno.");
    ActivateBook(*book_->app, *book_);
}

// ---- Application ----------------------------------------------------------------

Application::Application() : app_(std::make_shared<AppData>()) {
    // The default folder is loaded before the window host is created, and the host receives the
    // application data.
    app_->defaultFilePath = LoadDefaultFilePath();
    app_->windows = CreateWindowHost(*app_);
}

Application::~Application() {
    while (!app_->books.empty()) CloseBook(*app_->books.back());
    app_->windows.reset();
}

std::string Application::DefaultFilePath() const { return app_->defaultFilePath; }

void Application::DefaultFilePath(const std::string& path) {
    app_->defaultFilePath = path;
    StoreDefaultFilePath(path);
}

bool Application::Visible() const { return app_->visible; }

void Application::Visible(bool visible) {
    if (visible) RequireRunning(*app_);
    app_->visible = visible;
    if (app_->windows) app_->windows->VisibleChanged(visible);
}

void Application::Quit() {
    // Quit runs at most once; later calls return here.
    if (app_->quit) return;
    // Unsaved work is offered for saving, as the spreadsheet does on exit.
    for (const auto& book : std::vector<std::shared_ptr<BookData>>(app_->books)) {
        try {
            AskSaveBeforeClose(*book, false);
        } catch (const vb::RuntimeError& e) {
            forms::MsgBox(e.Description(), forms::vbCritical, kErrorSource);
        }
    }
    while (!app_->books.empty()) CloseBook(*app_->books.back());
    app_->visible = false;
    if (app_->windows) app_->windows->VisibleChanged(false);
    app_->quit = true;
}

void Application::OnUserClose(UserCloseHook hook) { app_->userClose = std::move(hook); }

xl::Workbooks Application::Workbooks() const {
    xl::Workbooks w;
    w.app_ = app_;
    return w;
}

vb::Variant Application::GetOpenFilename(const vb::Variant& FileFilter, const vb::Variant& FilterIndex,
                                         const vb::Variant& Title) const {
    RequireRunning(*app_);
    (void)FilterIndex;  // the first filter is always offered first
    auto filters = ParseFileFilter(FileFilter.IsEmpty() ? std::string() : vb::CStr(FileFilter));
    if (filters.empty()) filters.push_back({"Všechny soubory", {"*.*"}});
    const std::string title = Title.IsEmpty() ? std::string("Otevřít") : vb::CStr(Title);
    const auto chosen = CurrentFileDialogService().GetOpenFileName(filters, title, DefaultFolderNative(*app_));
    // A cancelled dialog returns the Variant false rather than a path.
    if (!chosen) return false;
    // A path this function returns never holds a backslash inside a single name.
    RefuseNameWithBackslash(*chosen);
    return sys::ToWindowsPath(*chosen);
}

Workbook Application::ActiveWorkbook() const {
    Workbook w;
    // With no book open, the result is a Nothing workbook.
    w.book_ = Shared(*app_, app_->Active());
    return w;
}

xl::Window Application::Windows(const std::string& name) const {
    BookData* book = FindBook(*app_, name);
    // An empty name is shown as "" so that the message still reads.
    if (!book) Fail9("Okno " + (name.empty() ? std::string("\"\"") : name) + " neexistuje (index je mimo rozsah).");
    xl::Window w;
    w.book_ = Shared(*app_, book);
    return w;
}

xl::Sheets Application::Sheets() const { return ActiveWorkbook().Sheets(); }

Worksheet Application::Sheets(const vb::Variant& index) const { return ActiveWorkbook().Sheets().Item(index); }

Worksheet Application::ActiveSheet() const {
    const BookData* book = app_->Active();
    // ActiveSheet, ActiveCell and Selection give Nothing when no book is open, while Range raises
    // 1004 in the same state.
    if (!book) return {};
    return RangeAccess::MakeSheet(ActiveSheetOf(*book));
}

xl::Range Application::Range(const std::string& address) const {
    const BookData* book = app_->Active();
    if (!book) Fail1004("Metoda Range selhala: není otevřen žádný sešit.");
    return RangeAccess::Make(ActiveSheetOf(*book), ParseOrFail(address));
}

xl::Range Application::ActiveCell() const {
    const BookData* book = app_->Active();
    if (!book) return {};
    auto sh = ActiveSheetOf(*book);
    // The active cell comes back as a one-cell range, even when the selection around it is larger.
    const CellRef at = sh->s.activeCell;
    return RangeAccess::Make(sh, Rect{at, at});
}

xl::Range Application::Selection() const {
    const BookData* book = app_->Active();
    if (!book) return {};
    auto sh = ActiveSheetOf(*book);
    return RangeAccess::Make(sh, sh->s.selection);
}

void CheckSaveAs(const std::string& Filename) { engine::CheckSaveAs(Filename); }

std::string OpenElsewhere(const std::string& Filename) {
    const auto native = sys::ToNativePath(Filename);
    // A name that cannot be turned into a native path gives an empty string.
    return native ? engine::OpenElsewhere(*native, sys::ShownPath(*native)) : std::string();
}

// ---- creation ----------------------------------------------------------------------

std::shared_ptr<Application> CreateExcelApplication() {
    if (gCreationFails)
        vb::Raise(vb::err::CannotCreateObject, "excel.application", "ActiveX komponenta nemůže vytvořit objekt.");
    return std::make_shared<Application>();
}

std::shared_ptr<Application> CreateObject(const std::string& progId) {
    // Only "excel.application" is accepted after Fold; any other ProgID raises "cannot create
    // object" with that ProgID as its source.
    if (Fold(progId) != "excel.application")
        vb::Raise(vb::err::CannotCreateObject, progId, "ActiveX komponenta nemůže vytvořit objekt.");
    return CreateExcelApplication();
}

void testing::SetCreationFails(bool fails) { gCreationFails = fails; }

}  // namespace xl
