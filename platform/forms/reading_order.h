// The order in which a form's controls are read, and so the order Tab goes in.
//
// A form is read as the user reads it: top to bottom, and left to right
// along a line; a column of controls (stacked one under another, with free
// room beside it all the way down) is read whole before the column to its
// right; a frame's contents are read together, where the frame stands.
//
// In rectangles, that is a cut at the widest free strip that runs right
// across the controls (between two rows or between two columns; between rows
// where the two are equally wide), and each side read the same way, the side
// above or on the left first. Controls that line up in rows and columns as a
// table (one control in each cell, the tops of a row level, the left edges of
// a column level) are read row by row. Controls that no strip parts are read
// by their tops, then their left edges.
//
// Controls overlapping by a hair count as lying apart: a design in twips often
// has buttons stacked one under another that share an edge (TabOrder allows
// two pixels).
#pragma once

#include <cstddef>
#include <vector>

#include <QRectF>

namespace forms {

class Container;
class Control;

// The positions of `places` in reading order; places overlapping by `slack`
// or less lie apart.
std::vector<std::size_t> ReadingOrder(const std::vector<QRectF>& places, double slack);

// The controls of `container` that take the keyboard focus in one way or
// another and are visible, in reading order; the contents of the frames and
// picture boxes among them stand where their container stands. Disabled
// controls and options that are not their group's stop are listed too: they
// keep their place, and the order does not change as they come and go.
std::vector<Control*> TabOrder(const Container& container);

}  // namespace forms
