// Find: the cells of a rectangle in search order, starting after one cell and
// coming round to it last, compared by their displayed text.
#include <algorithm>

#include "platform/excel/internal/engine.h"

namespace xl::engine {

namespace {

// Makes the index of the columns c1..c2 cover the rows of `area`: a column
// that changed, or covers other rows, is read again from the cells of the area
// alone, whatever else the sheet holds.
void EnsureIndex(SheetData& sh, const Rect& area) {
    // EnsureIndex works in two passes. The first drops the index of each column in c1..c2 that is
    // invalid or does not span the area's rows. The second scans the area's cells once and refills
    // only the dropped columns.
    const int c1 = area.first.col, c2 = area.last.col;
    bool stale = false;
    for (int c = c1; c <= c2; ++c) {
        ColumnIndex& ix = sh.index[static_cast<std::size_t>(c)];
        // An index covering rows 1..500 still serves an area of rows 10..20, because Find narrows
        // to the area's rows. One covering 10..20, asked for 1..500, is thrown away and rebuilt
        // over 1..500.
        if (ix.valid && ix.firstRow <= area.first.row && ix.lastRow >= area.last.row) continue;
        stale = true;
        ix.valid = false;
        ix.rows.clear();
        ix.shown.clear();
        ix.folded.clear();
    }
    // When every column is still good, the cell store is not read at all.
    if (!stale) return;
    const auto& rows = sh.s.cells.Rows();
    // Rows and the cells of each row are searched with lower_bound, so the store must be ordered
    // by row and then by column. Scanning in that order keeps each column's rows ascending, which
    // binary_search and partition_point rely on later.
    auto row = std::lower_bound(rows.begin(), rows.end(), area.first.row,
                                [](const xls::CellStore::Row& r, int n) { return r.row < n; });
    for (; row != rows.end() && row->row <= area.last.row; ++row) {
        auto entry = std::lower_bound(row->cells.begin(), row->cells.end(), c1,
                                      [](const xls::CellStore::Entry& e, int col) { return e.first.col < col; });
        for (; entry != row->cells.end() && entry->first.col <= c2; ++entry) {
            const auto& [at, cell] = *entry;
            ColumnIndex& ix = sh.index[static_cast<std::size_t>(at.col)];
            // Columns that were still valid keep their entries; adding to them would list rows
            // twice.
            if (ix.valid) continue;
            std::string text = DisplayText(cell);
            // Cells showing no text are left out, so FindEmpty counts them as empty and no search
            // can match them.
            if (text.empty()) continue;
            ix.rows.push_back(at.row);
            ix.folded.push_back(Fold(text));
            ix.shown.push_back(std::move(text));
        }
    }
    // Rebuilt columns become valid even when they hold no cell, so an empty column is not read
    // again.
    for (int c = c1; c <= c2; ++c) {
        ColumnIndex& ix = sh.index[static_cast<std::size_t>(c)];
        if (ix.valid) continue;
        ix.valid = true;
        ix.firstRow = area.first.row;
        ix.lastRow = area.last.row;
    }
}

// Order numbers the cells of the area 0..count-1 in search order. Take B2:D5 (height 4, width 3)
// searched by rows: C3 gets 1*3+1=4, and At(4) gives row 2+4/3=3, column 2+4%3=3, which is C3
// again. Searched by columns, C3 gets 1*4+1=5.
struct Order {
    Rect area;
    bool byColumns;
    long height, width, count;
    long Linear(int row, int col) const {
        return byColumns ? (col - area.first.col) * height + (row - area.first.row)
                         : (row - area.first.row) * width + (col - area.first.col);
    }
    CellRef At(long linear) const {
        if (byColumns)
            return {area.first.row + static_cast<int>(linear % height), area.first.col + static_cast<int>(linear / height)};
        return {area.first.row + static_cast<int>(linear / width), area.first.col + static_cast<int>(linear % width)};
    }
};

std::string WhatText(const vb::Variant& what) {
    const vb::Variant v = what.Deref();
    if (v.IsString()) return v.AsString();
    return DisplayText(FromVariant(v));
}

// The next empty cell in search order.
std::optional<CellRef> FindEmpty(SheetData& sh, const Order& o, long start, bool previous) {
    EnsureIndex(sh, o.area);
    for (long step = 1; step <= o.count; ++step) {
        // Steps run 1..count, so the start cell comes last. The double modulo keeps a backward
        // step within 0..count-1: with count 12, start 0 and step 1 it gives 11.
        const long linear = previous ? ((start - step) % o.count + o.count) % o.count : (start + step) % o.count;
        const CellRef at = o.At(linear);
        const auto& rows = sh.index[static_cast<std::size_t>(at.col)].rows;
        // A cell missing from its column's index shows no text, so it counts as empty.
        if (!std::binary_search(rows.begin(), rows.end(), at.row)) return at;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CellRef> Find(SheetData& sh, const Rect& area, const FindSpec& spec) {
    Order o{area, spec.byColumns, area.last.row - area.first.row + 1L, area.last.col - area.first.col + 1L, 0};
    o.count = o.height * o.width;
    // Without `after`, the area's first cell is the starting point, and so it is checked last.
    const CellRef after = spec.after.value_or(area.first);
    if (!Contains(area, after)) Fail1004("Buňka, za kterou se má hledat, neleží v prohledávané oblasti.");
    const long k = o.Linear(after.row, after.col);

    std::string what = WhatText(spec.what);
    // An empty search text looks for an empty cell instead of a match.
    if (what.empty()) return FindEmpty(sh, o, k, spec.previous);
    if (!spec.matchCase) what = Fold(what);

    EnsureIndex(sh, area);
    auto matches = [&](const std::string& text) {
        return spec.whole ? text == what : text.find(what) != std::string::npos;
    };
    // Distance in search order from `after`; `after` itself is the farthest.
    auto distance = [&](long linear) {
        // With count 12, k 4 and a forward search, cell 5 is at distance 0, cell 0 at 7, and cell
        // 4 itself at 11.
        return spec.previous ? ((k - linear - 1) % o.count + o.count) % o.count
                             : ((linear - k - 1) % o.count + o.count) % o.count;
    };

    std::optional<CellRef> best;
    // Starting at count, one above any real distance, lets the first match be taken.
    long bestDistance = o.count;
    // Each column gives its nearest match, and the nearest of all columns wins. This works for
    // both orders because distance is measured on Linear.
    for (int c = area.first.col; c <= area.last.col; ++c) {
        const ColumnIndex& ix = sh.index[static_cast<std::size_t>(c)];
        const auto& texts = spec.matchCase ? ix.shown : ix.folded;
        // lo..hi limits the index, which may span more rows than the area, to the area's rows.
        const auto lo = static_cast<long>(std::lower_bound(ix.rows.begin(), ix.rows.end(), area.first.row) - ix.rows.begin());
        const auto hi = static_cast<long>(std::upper_bound(ix.rows.begin(), ix.rows.end(), area.last.row) - ix.rows.begin());
        if (lo >= hi) continue;
        // Within one column the search order follows the rows; split the
        // column where the cells after `after` begin.
        auto firstBeyond = [&](bool orEqual) {
            // Within one column Linear grows with the row in both orders, so the predicate is true
            // and then false, as partition_point requires. With false it returns the first row
            // past `after`; with true, the first row at or past it.
            const auto it = std::partition_point(ix.rows.begin() + lo, ix.rows.begin() + hi, [&](int row) {
                const long lin = o.Linear(row, c);
                return orEqual ? lin < k : lin <= k;
            });
            return static_cast<long>(it - ix.rows.begin());
        };
        auto test = [&](long i) {
            // A match ends the column's loop, because the first match met from the split is that
            // column's nearest.
            if (!matches(texts[static_cast<std::size_t>(i)])) return false;
            const int row = ix.rows[static_cast<std::size_t>(i)];
            const long d = distance(o.Linear(row, c));
            if (d < bestDistance) {
                bestDistance = d;
                best = CellRef{row, c};
            }
            return true;
        };
        if (!spec.previous) {
            const long split = firstBeyond(false);
            bool found = false;
            for (long i = split; i < hi && !found; ++i) found = test(i);
            // After wrapping to the column's top, the rows include `after` itself, which is at the
            // greatest distance.
            for (long i = lo; i < split && !found; ++i) found = test(i);
        } else {
            const long split = firstBeyond(true);
            bool found = false;
            for (long i = split - 1; i >= lo && !found; --i) found = test(i);
            // Backward, split includes `after`, so the wrap from the bottom reaches `after` last.
            for (long i = hi - 1; i >= split && !found; --i) found = test(i);
        }
        // Distance 0 is the very next cell in order; nothing can be nearer, so the remaining
        // columns are skipped.
        if (bestDistance == 0) break;
    }
    return best;
}

}  // namespace xl::engine
