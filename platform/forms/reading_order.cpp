/*
 * Orders rectangles for reading and builds a container's tab order from that order. ReadingOrder
 * hands every index to Read, which splits the set recursively and appends to one shared output
 * list. Part groups the places into rows and into columns, and IsTable checks whether those groups
 * form a grid. Otherwise the widest strip found in either parting decides where to cut, and each
 * side is read in turn. TabOrder turns visible controls into places, recursing into nested
 * containers, and expands each place back into the controls it stands for.
 */
#include "platform/forms/reading_order.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QWidget>

#include "platform/forms/control.h"

namespace forms {

namespace {

using Indexes = std::vector<std::size_t>;

// One direction across the places: where a place begins and ends along it.
struct Axis {
    // Function pointers let one Part and one sort serve both directions; the two constants below
    // pick top and bottom, or left and right.
    double (*begin)(const QRectF&);
    double (*end)(const QRectF&);
};
const Axis kDown{[](const QRectF& r) { return r.top(); }, [](const QRectF& r) { return r.bottom(); }};
const Axis kAcross{[](const QRectF& r) { return r.left(); }, [](const QRectF& r) { return r.right(); }};

// Places parted by the free strips that run right across them: rows (along
// kDown) or columns (along kAcross), in order, with the width of each strip.
struct Parting {
    std::vector<Indexes> groups;
    // A strip can be negative, down to minus the slack, where neighbouring groups overlap by a
    // hair.
    std::vector<double> strips;  // strips[i] lies between groups[i] and groups[i + 1]
};

Parting Part(const std::vector<QRectF>& places, Indexes items, const Axis& axis, double slack) {
    std::stable_sort(items.begin(), items.end(),
                     [&](std::size_t a, std::size_t b) { return axis.begin(places[a]) < axis.begin(places[b]); });
    Parting parting;
    // Holds the furthest end of any place gathered so far, so a long place keeps later places in
    // its group.
    double reach = 0;  // where the group being gathered ends
    for (std::size_t i : items) {
        const QRectF& place = places[i];
        // A place starts a new group when it begins no more than the slack before that reach; with
        // slack 2, places spanning 0..20 and 19..30 fall in separate groups, with a strip of -1
        // between them.
        if (parting.groups.empty() || axis.begin(place) >= reach - slack) {
            if (!parting.groups.empty()) parting.strips.push_back(axis.begin(place) - reach);
            parting.groups.emplace_back();
            reach = axis.end(place);
        } else {
            reach = std::max(reach, axis.end(place));
        }
        parting.groups.back().push_back(i);
    }
    return parting;
}

// Whether the places stand as a table: one in each cell at most, the tops of
// each row and the left edges of each column level.
bool IsTable(const std::vector<QRectF>& places, const Parting& rows, const Parting& columns, double slack) {
    // A single row or a single column is never a table; such places are left to the cut below.
    if (rows.groups.size() < 2 || columns.groups.size() < 2) return false;
    auto level = [&](const Indexes& group, const Axis& axis) {
        const auto [low, high] = std::minmax_element(group.begin(), group.end(), [&](std::size_t a, std::size_t b) {
            return axis.begin(places[a]) < axis.begin(places[b]);
        });
        return axis.begin(places[*high]) - axis.begin(places[*low]) <= slack;
    };
    std::vector<std::size_t> columnOf(places.size());
    for (std::size_t c = 0; c < columns.groups.size(); ++c) {
        if (!level(columns.groups[c], kAcross)) return false;
        for (std::size_t i : columns.groups[c]) columnOf[i] = c;
    }
    for (const Indexes& row : rows.groups) {
        if (!level(row, kDown)) return false;
        std::vector<std::size_t> cells;
        for (std::size_t i : row) cells.push_back(columnOf[i]);
        std::sort(cells.begin(), cells.end());
        // Two places of one row in the same column mean the row straddles a cell, so the grid does
        // not hold.
        if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) return false;
    }
    return true;
}

void SortBy(const std::vector<QRectF>& places, Indexes& items, const Axis& first, const Axis& second) {
    std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(first.begin(places[a]), second.begin(places[a])) <
               std::pair(first.begin(places[b]), second.begin(places[b]));
    });
}

// For A (0,0,100,20), B (0,30,100,20) and C (200,0,100,50), the rows do not part, since C reaches
// below B's top. The columns part with a strip of 100 after A and B, so A and B are read first (A
// above B, parted by a row strip of 10), then C.
void Read(const std::vector<QRectF>& places, Indexes items, double slack, Indexes& out) {
    if (items.size() <= 1) {
        out.insert(out.end(), items.begin(), items.end());
        return;
    }
    const Parting rows = Part(places, items, kDown, slack);
    const Parting columns = Part(places, items, kAcross, slack);
    if (IsTable(places, rows, columns, slack)) {
        // Each row is a copy, so it can be re-sorted by left edge without changing the rows.
        for (Indexes row : rows.groups) {
            SortBy(places, row, kAcross, kDown);
            out.insert(out.end(), row.begin(), row.end());
        }
        return;
    }
    // The widest strip; between rows where a strip between columns is as wide.
    const Parting* cut = nullptr;
    std::size_t after = 0;
    // Starting at minus infinity lets a negative strip, from places overlapping by up to the
    // slack, still be chosen; the strict comparison, with rows searched first, sends ties to a cut
    // between rows.
    double widest = -std::numeric_limits<double>::infinity();
    for (const Parting* parting : {&rows, &columns})
        for (std::size_t i = 0; i < parting->strips.size(); ++i)
            if (parting->strips[i] > widest) {
                widest = parting->strips[i];
                cut = parting;
                after = i;
            }
    // No strip means a single group along each axis: the places overlap by more than the slack, so
    // they go by top, then left edge.
    if (!cut) {
        SortBy(places, items, kDown, kAcross);
        out.insert(out.end(), items.begin(), items.end());
        return;
    }
    Indexes before, beyond;
    for (std::size_t g = 0; g < cut->groups.size(); ++g) {
        // Groups up to the chosen strip go before it; the rest go after.
        Indexes& side = g <= after ? before : beyond;
        side.insert(side.end(), cut->groups[g].begin(), cut->groups[g].end());
    }
    Read(places, std::move(before), slack, out);
    Read(places, std::move(beyond), slack, out);
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<QRectF>& places, double slack) {
    Indexes all(places.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    Indexes order;
    Read(places, std::move(all), slack, order);
    return order;
}

std::vector<Control*> TabOrder(const Container& container) {
    std::vector<QRectF> places;
    std::vector<std::vector<Control*>> standing;  // the controls each place stands for
    for (Control* control : container.Controls()) {
        // Hidden controls and controls without a widget take no place.
        if (!control->Visible || !control->Widget()) continue;
        std::vector<Control*> held;
        if (const auto* inner = dynamic_cast<const Container*>(control)) held = TabOrder(*inner);
        // A container whose contents take no focus still stands for itself if its own widget takes
        // focus; other controls stand for themselves only when they take focus.
        if (held.empty() && control->Widget()->focusPolicy() != Qt::NoFocus) held.push_back(control);
        if (held.empty()) continue;
        // Negative widths and heights count as zero, so a place's end does not lie before its
        // beginning.
        places.emplace_back(control->Left, control->Top, std::max(0.0f, control->Width.get()),
                            std::max(0.0f, control->Height.get()));
        standing.push_back(std::move(held));
    }
    std::vector<Control*> order;
    // Two pixels of slack, converted by kTwipsPerPixel into the units of Left and Top.
    for (std::size_t i : ReadingOrder(places, 2.0 * kTwipsPerPixel))
        order.insert(order.end(), standing[i].begin(), standing[i].end());
    return order;
}

}  // namespace forms
