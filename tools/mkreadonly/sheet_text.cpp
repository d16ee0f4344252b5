/*
 * Parses a tab-separated text source into a Book. A line "[Name]" opens a sheet, "@columns" lists
 * the columns that the following rows fill, and every other non-empty line that does not start
 * with '#' is one row. Parser keeps the current column list, an open-ended flag and the next row
 * number. Opening a sheet clears the column list, so each sheet needs its own @columns before its
 * first row. A field that reads as a number becomes a Number cell, any other non-empty field
 * becomes Text, and an empty field leaves no cell. Every error throws SheetTextError prefixed with
 * "source:line".
 */
#include "tools/mkreadonly/sheet_text.h"

#include <charconv>
#include <set>
#include <vector>

namespace mkreadonly {
namespace {

using xl::xls::Book;
using xl::xls::Cell;
using xl::xls::CellRef;
using xl::xls::Sheet;

// Always returns at least one field: "" gives {""} and "a\t" gives {"a", ""}. On the last pass tab
// is npos, so substr takes the rest of the line.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// Digits with an optional sign and decimal part become numbers; note names
// and bass names always contain letters, so they never look like one.
bool ParseNumber(const std::string& text, double& value) {
    // Traced cases: "-3.5" is accepted; ".5", "-.5", "5.", "1.2.3" and a lone sign are refused. A
    // '.' needs a digit before it, so it can never sit at index 0, and point == 0 safely means no
    // point was seen.
    std::string::size_type i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::string::size_type digits = 0, point = 0;
    for (std::string::size_type j = i; j < text.size(); ++j) {
        if (text[j] >= '0' && text[j] <= '9') {
            ++digits;
        } else if (text[j] == '.' && point == 0 && digits > 0) {
            point = j;
        } else {
            return false;
        }
    }
    // At least one digit is needed, so text[0] below is in range.
    if (digits == 0 || (point != 0 && point + 1 == text.size())) return false;
    // from_chars takes no leading '+'
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // A digit string too long for a double makes from_chars fail, and the field then stays text.
    return ec == std::errc() && end == text.data() + text.size();
}

class Parser {
public:
    Parser(std::istream& in, std::string sourceName) : in_(in), source_(std::move(sourceName)) {}

    Book Run() {
        std::string line;
        while (std::getline(in_, line)) {
            // Counts every line, including skipped ones, so error messages name the real source
            // line. Trailing '\r' is dropped so CRLF sources parse alike.
            ++lineNo_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                StartSheet(line);
            } else if (line[0] == '@') {
                Directive(line);
            } else {
                Row(line);
            }
        }
        if (book_.sheets.empty()) Fail("the source holds no sheet");
        return std::move(book_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw SheetTextError(source_ + ":" + std::to_string(lineNo_) + ": " + what);
    }

    void StartSheet(const std::string& line) {
        // "[]" is refused, since a name needs at least one character. Names must match exactly to
        // count as repeated.
        if (line.size() < 3 || line.back() != ']') Fail("a sheet line reads [Name]");
        std::string name = line.substr(1, line.size() - 2);
        if (!names_.insert(name).second) Fail("sheet \"" + name + "\" appears twice");
        Sheet sheet;
        sheet.name = name;
        book_.sheets.push_back(std::move(sheet));
        columns_.clear();
        openEnded_ = false;
        nextRow_ = 1;
    }

    void Directive(const std::string& line) {
        auto fields = SplitTabs(line);
        if (fields[0] != "@columns") Fail("unknown directive \"" + fields[0] + "\"");
        if (book_.sheets.empty()) Fail("@columns before the first sheet");
        if (fields.size() < 2) Fail("@columns names no column");
        columns_.clear();
        openEnded_ = false;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            std::string letters = fields[i];
            // A trailing ".." (for example "E..") lets a row run on past the last listed column.
            // ".." alone is not longer than 2, so it reaches ColumnNumber as ".." and is refused.
            bool rest = letters.size() > 2 && letters.compare(letters.size() - 2, 2, "..") == 0;
            if (rest) {
                if (i + 1 != fields.size()) Fail("\"" + letters + "\" must be the last column");
                letters.resize(letters.size() - 2);
                openEnded_ = true;
            }
            int col = ColumnNumber(letters);
            if (col == 0) Fail("\"" + fields[i] + "\" is no column");
            columns_.push_back(col);
        }
    }

    void Row(const std::string& line) {
        if (book_.sheets.empty()) Fail("a row before the first sheet");
        if (columns_.empty()) Fail("a row before @columns");
        // Checked before splitting, so one row past the limit fails even if all its fields are
        // empty.
        if (nextRow_ > xl::xls::kMaxRows) Fail("too many rows for one sheet");
        auto fields = SplitTabs(line);
        if (!openEnded_ && fields.size() > columns_.size()) {
            Fail("the row has " + std::to_string(fields.size()) + " fields for " +
                 std::to_string(columns_.size()) + " columns");
        }
        Sheet& sheet = book_.sheets.back();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].empty()) continue;
            // Fields past the list continue from its last column. For "@columns A C E..", the
            // columns are 1, 3 and 5, and fields 3 and 4 land in columns 6 and 7.
            int col = i < columns_.size() ? columns_[i]
                                          : columns_.back() + static_cast<int>(i - (columns_.size() - 1));
            if (col > xl::xls::kMaxCols) Fail("the row runs past the last column of a sheet");
            Cell cell;
            if (ParseNumber(fields[i], cell.number)) {
                cell.kind = Cell::Kind::Number;
            } else {
                cell.kind = Cell::Kind::Text;
                cell.text = fields[i];
            }
            // A column listed twice in @columns lets the later field overwrite the earlier one in
            // this row.
            sheet.cells[CellRef{nextRow_, col}] = std::move(cell);
        }
        // The row advances even when every field is empty, for example a line of only tabs.
        ++nextRow_;
    }

    std::istream& in_;
    std::string source_;
    int lineNo_ = 0;
    Book book_;
    std::set<std::string> names_;
    std::vector<int> columns_;
    bool openEnded_ = false;
    int nextRow_ = 1;
};

}  // namespace

// One or two uppercase letters, counted from 1: "A" is 1, "Z" is 26, "AA" is 27 and "IV" is 256.
// Lowercase letters, other characters, three letters or a value past kMaxCols give 0.
int ColumnNumber(const std::string& letters) {
    if (letters.empty() || letters.size() > 2) return 0;
    int col = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return 0;
        col = col * 26 + (c - 'A' + 1);
    }
    return col <= xl::xls::kMaxCols ? col : 0;
}

xl::xls::Book ParseSheetText(std::istream& in, const std::string& sourceName) {
    return Parser(in, sourceName).Run();
}

}  // namespace mkreadonly
