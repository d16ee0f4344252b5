/*
 * Choosing, opening and creating song workbooks through the running spreadsheet. When choosing or
 * opening fails with an error the spreadsheet describes, it is shown in a message box under the
 * caller's title and the result is false; other errors go on to the caller. A new workbook whose
 * save fails is closed unsaved and the error passed on.
 */
#include "store/pisen.h"

#include "platform/msgbox/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/vb/runtime_error.h"
#include "store/hlaseni.h"
#include "store/module1.h"

vb::Variant VyberSouborPisne(const std::string& dotaz, const std::string& titulek) {
    try {
        return Excel().GetOpenFilename("Excel Files,*.xls", {}, dotaz);
    } catch (const vb::RuntimeError& e) {
        if (e.Number() != vb::err::ApplicationDefined) throw;
        forms::MsgBox(e.Description(), forms::vbExclamation, titulek);
        return false;
    }
}

// True only when the workbook opened and the check given cinnost and titulek finds no lookup
// workbook chosen.
bool OtevriSesitPisne(const std::string& Soubor, const std::string& cinnost, const std::string& titulek) {
    try {
        Excel().Workbooks().Open(Soubor);
    } catch (const vb::RuntimeError& e) {
        if (e.Number() != vb::err::ApplicationDefined) throw;
        // The spreadsheet names the file and why it cannot be opened.
        forms::MsgBox(!e.Description().empty()
                          ? e.Description()
                          : "Soubor " + sys::ShownPath(Soubor) +
                                " nelze otevřít.\r\nZkontrolujte, zda jde o sešit Excelu, zda není poškozen a zda "
                                "není otevřen sešit stejného názvu.",
                      forms::vbExclamation, titulek);
        return false;
    }
    // The lookup workbook would be saved over and closed as the song.
    return !JeVybranReadOnly(cinnost, titulek);
}

xl::Workbook ZalozSesitPisne(const std::string& Soubor) {
    xl::Workbook sesit = Excel().Workbooks().Add();
    try {
        sesit.SaveAs({.Filename = Soubor,
                      .FileFormat = xl::xlWorkbookNormal,
                      .Password = "",
                      .WriteResPassword = "",
                      .ReadOnlyRecommended = false,
                      .CreateBackup = false});
    } catch (const vb::RuntimeError&) {
        // Closing unsaved drops the new workbook; an error from the close itself is ignored so
        // that the save's error is the one rethrown.
        try {
            sesit.Close(false);
        } catch (const vb::RuntimeError&) {
        }
        throw;
    }
    return sesit;
}
