// Helpers shared by the .xls test suites: temporary folders and building books.
#pragma once

#include <string>

#include "platform/xls/book.h"
#include "tests/support/temp_env.h"

namespace xlstest {

using xl::xls::Book;
using xl::xls::Cell;
using xl::xls::CellRef;
using xl::xls::Sheet;

using testsupport::ReadFile;
using testsupport::SourceDir;
using testsupport::TempDir;

// Builds a text cell with the given colour index; every field not set here keeps Cell's default.
inline Cell Text(const std::string& s, int color = 0) {
    Cell c;
    c.kind = Cell::Kind::Text;
    c.text = s;
    c.colorIndex = color;
    return c;
}

// Builds a number cell with the given colour index; text keeps its default.
inline Cell Number(double v, int color = 0) {
    Cell c;
    c.kind = Cell::Kind::Number;
    c.number = v;
    c.colorIndex = color;
    return c;
}

// serial goes into number as a day count; hasDay and hasTime say whether the date, the time of day
// or both are meant, which is how Shown in the interop test chooses what to print.
inline Cell Date(double serial, bool hasDay, bool hasTime, int color = 0) {
    Cell c;
    c.kind = Cell::Kind::Date;
    c.number = serial;
    c.dateHasDay = hasDay;
    c.dateHasTime = hasTime;
    c.colorIndex = color;
    return c;
}

}  // namespace xlstest
