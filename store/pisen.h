// Choosing and opening a workbook the user chose to be used as a song, and
// making a new song workbook, as every command that takes or makes one does it.
#pragma once

#include <string>

#include "platform/excel/application.h"
#include "platform/vb/variant.h"

// Asks with the open dialog, titled `dotaz`, for a workbook ("Excel Files,
// *.xls") to be used as a song: its path as the program gives paths (a
// String), or False when the user cancels. A file that has no such path (a
// backslash in a name along it) is refused in a box titled `titulek` that
// says why, and False follows as after a cancel.
vb::Variant VyberSouborPisne(const std::string& dotaz, const std::string& titulek);

// Opens the workbook `Soubor` (a path as the open dialog gives it) to
// `cinnost` ("otevřít jako písničku", "konvertovat"); it is then the active
// workbook. False after a box titled `titulek` when it cannot be opened (the
// spreadsheet's error 1004 names the file and the cause) or when it is the
// lookup workbook, which stays open as it was. Any other failure reaches the
// caller.
bool OtevriSesitPisne(const std::string& Soubor, const std::string& cinnost, const std::string& titulek);

// Adds a workbook and saves it as the song file `Soubor` (a Windows-style
// path) in the songs' format: an Excel 97 workbook without passwords,
// read-only recommendation or backup copy. The new workbook is the active
// one. A failure reaches the caller, and the added workbook is closed
// unsaved: nothing is left behind, empty, in a window of its own.
xl::Workbook ZalozSesitPisne(const std::string& Soubor);
