/*
 * Converts notes between scales using the "Transpozice" sheet of the lookup workbook, and supports
 * the scale conversion around it. Konvertuj finds the source scale's row among the names in
 * B1:B17, finds the note's column in that row, and reads the cell in the same column of the target
 * scale's row. ZjistiZapsaneLadeni reads the scale written in a song. ZmenaLadeni asks whether a
 * change of scale in the song should be converted. VytvorCilovySoubor creates the result workbook
 * and copies the song's syllables into it. Konvertuj expects the lookup workbook to be open under
 * NazevReadOnly.
 */
#include "conversion/clskonverze.h"

#include <string>

#include "platform/excel/application.h"
#include "platform/msgbox/msgbox.h"
#include "platform/system/files.h"
#include "platform/vb/conversions.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "resources/app_info/app_info.h"
#include "store/hlaseni.h"
#include "store/lookup.h"
#include "store/module1.h"
#include "store/pisen.h"
#include "store/sloupce.h"

namespace {

// The rows of the scale names in the scale table.
constexpr const char* kStupniceTabulky = "B1:B17";

// The cell of `oblast` (on the lookup workbook's active sheet) whose whole
// value is `klic`, left active. A key that the range does not hold as a whole
// value is error 91, as using the cell that the search did not find.
xl::Range NajdiCelou(const std::string& oblast, const std::string& klic) {
    // An empty key would find the first empty cell.
    if (!klic.empty()) {
        const xl::Range nalez = NajdiVReadOnly(oblast, vb::Variant(klic));
        if (!nalez.IsNothing()) return nalez;
    }
    // Reached both for an empty key and for a key not found, so callers handle a single error
    // number.
    vb::Raise(vb::err::ObjectNotSet, xl::kErrorSource, "Hodnota " + klic + " v oblasti " + oblast + " není.");
}

// The conversion's own form of the unexpected-error box.
void NeocekavanaChybaKonverze(int cislo) {
    forms::MsgBox(std::string("Volejte firmu ") + resources::kMakerContact + vb::vbCr + "a sdělte číslo chyby " +
                      std::to_string(cislo) + ".",
                  forms::vbCritical, "Neočekávaná chyba !");
}

}  // namespace

// Returns the converted note. Returns kNeprekonvertovano after a message when a lookup fails or
// the target cell is empty. Returns an empty Variant after the unexpected-error box for any other
// error.
vb::Variant clsKonverze::Konvertuj(const std::string& LadeniZdroj, const std::string& LadeniCil,
                                   const std::string& Nota) {
    try {
        Excel().Windows(NazevReadOnly).Activate();
        Excel().Sheets("Transpozice").Select();

        // Only ObjectNotSet is caught here. It covers a missing source scale, note or target
        // scale, and execution continues to the message after both try blocks. Any other error
        // goes to the outer handler.
        try {
            const int radek = NajdiCelou(kStupniceTabulky, LadeniZdroj).Row();
            const std::string r = std::to_string(radek);
            // Searches only in columns C to BH of the source scale's row.
            const int sloupec = NajdiCelou("C" + r + ":BH" + r, Nota).Column();
            const xl::Range cilovaStupnice = NajdiCelou(kStupniceTabulky, LadeniCil);
            // The target cell's offset from column B equals the note's offset. For example, a note
            // found in column D (4) gives Offset(0, 2), which is column D of the target row.
            const vb::Variant vysledek = cilovaStupnice.Offset(0, sloupec - 2).Value();
            if (!vb::CStr(vysledek).empty()) return vysledek;
            // An empty cell: the tone lies outside the treble in the target
            // scale. Written into the song, the note would vanish.
            forms::MsgBox("Nota " + Nota + " ze stupnice " + LadeniZdroj + " nemá po konverzi do " + LadeniCil +
                              " na diskantu žádný knoflík: padla by mimo jeho rozsah." + vb::vbCr +
                              "Na jejím místě bude v písni zapsáno " + kNeprekonvertovano + vb::vbCr +
                              "Vymažte prosím později tento nedokončený a chybný soubor " + AktualniPisen +
                              " z Vašeho úložiště skladeb!",
                          forms::vbExclamation, "Nota mimo rozsah diskantu !");
            return kNeprekonvertovano;
        } catch (const vb::RuntimeError& e) {
            if (e.Number() != vb::err::ObjectNotSet) throw;
        }
    } catch (const vb::RuntimeError& e) {
        NeocekavanaChybaKonverze(e.Number());
        // The empty Variant tells the caller that the error box was already shown.
        return {};
    }

    forms::MsgBox("Nota " + Nota + " se ve stupnici " + LadeniZdroj + ", ze které má být konverze do " + LadeniCil +
                      " provedena nevyskytuje!" + vb::vbCr + "Konverze nebude korektně provedena!" + vb::vbCr +
                      "Vymažte prosím později tento nedokončený a chybný soubor " + AktualniPisen +
                      " z Vašeho úložiště skladeb!",
                  forms::vbExclamation, "Nesprávné určení stupnice !");
    return kNeprekonvertovano;
}

std::string clsKonverze::ZjistiZapsaneLadeni(const std::string& Pisen) {
    Excel().Windows(Pisen).Activate();
    // Reads row 1 of the scale column on the song's active sheet. An empty result means the song
    // records no scale.
    return vb::CStr(Excel().ActiveSheet().Range(kSloupecStupnice.Adresa(1)).Value());
}

vb::Variant clsKonverze::ZmenaLadeni(const std::string& PuvLadeni, const std::string& NoveLadeni,
                                     const std::string& Radek) {
    const int odpoved =
        forms::MsgBox("Na řádku " + Radek + " se mění původní stupnice z " + PuvLadeni + " do " + NoveLadeni + "." +
                          vb::vbCr + "Chcete-li tento úsek konvertovat do jiné stupnice, stiskněte Ano.",
                      forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton2, "Přechod do jiné stupnice");
    if (odpoved == forms::vbYes) return kZmenit;
    if (odpoved == forms::vbNo) return kNe;
    // Cancel, and any other answer, map to kStorno.
    return kStorno;
}

vb::Variant clsKonverze::VytvorCilovySoubor(const std::string& LadeniCil, const std::string& NazevPisne) {
    // The window's hook is used when it is set. Otherwise the file system is queried directly.
    const auto slozkaExistuje = [this](const std::string& slozka) {
        return okno_.FldExist ? okno_.FldExist(slozka) : sys::FolderExists(slozka);
    };

    vb::Variant vysledek;
    try {
        if (!slozkaExistuje(PracovniAdresar)) {
            forms::MsgBox("Cesta do C:\\Dokumenty\\Dovozivuz  nebyla nalezena." + vb::vbCrLf +
                              "Aby mohl program správně pracovat, bude nyní vytvořena tato složka." + vb::vbCrLf +
                              "Do ní se budou ukládat Vaše skladby.",
                          forms::vbExclamation, "Pracovní adresář neexistuje.");
            // Parents are created before children, and only folders that are missing are created.
            for (const char* slozka : {"C:\\Dokumenty", "C:\\Dokumenty\\Dovozivuz", PracovniAdresar})
                if (!slozkaExistuje(slozka)) sys::MkDir(slozka);
        }

        // Drops the last four characters, the extension, and appends the target scale. For
        // example, "Polka.xls" with "G Dur" becomes "Polka G Dur".
        const std::string nazev = vb::Left(NazevPisne, vb::Len(NazevPisne) - 4) + " " + LadeniCil;
        const std::string cesta = std::string(PracovniAdresar) + "\\" + nazev + ".xls";
        const bool zustava = okno_.FileExists ? okno_.FileExists(cesta) : sys::FileExists(cesta);
        if (zustava) {
            forms::MsgBox("Začněte znovu a zadejte jiný název písně.", forms::vbInformation,
                          "Založení nové skladby přerušeno.");
            // An existing file is never replaced. The empty Variant means nothing was created.
            return {};
        }

        xl::Application& excel = Excel();
        ZalozSesitPisne(cesta);
        const std::string novy = excel.ActiveWorkbook().Name();
        // Set once the workbook exists. A later failure still returns this name.
        vysledek = novy;
        excel.ActiveSheet().Name("Calvira12");
        if (okno_.NastavTitulek) okno_.NastavTitulek(novy);

        // The syllables of the song go with it.
        const xl::Worksheet cil = excel.ActiveSheet();
        excel.Windows(AktualniPisen).Activate();
        const xl::Worksheet zdroj = excel.ActiveSheet();
        // Only non-empty syllables from rows 1 to 900 are copied, each to the same address on the
        // new sheet.
        for (int radek = 1; radek <= 900; ++radek) {
            const std::string a = kSloupecSlabiky.Adresa(radek);
            const vb::Variant slabika = zdroj.Range(a).Value();
            if (!slabika.IsEmpty()) cil.Range(a).Value(slabika);
        }
        excel.Windows(novy).Activate();
        excel.Range(kSloupecDiskantu.Adresa(1)).Select();
        excel.ActiveWorkbook().Save();
    } catch (const vb::RuntimeError& e) {
        // ApplicationDefined is reported as a failure to save into the folder. Every other error
        // is reported as unexpected.
        if (e.Number() == vb::err::ApplicationDefined)
            OznamChybuUlozeniDoSlozky(e, "Cílový soubor konverze nebyl založen.", "Cílový soubor nelze založit.");
        else
            resources::NeocekavanaChyba(e.Number());
    }
    return vysledek;
}
