#include "conversion/frmkonverze.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "notation/zapis/volby_stupnic.h"
#include "platform/excel/application.h"
#include "platform/forms/winapi.h"
#include "platform/msgbox/msgbox.h"
#include "platform/system/files.h"
#include "platform/vb/conversions.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "resources/app_info/app_info.h"
#include "store/hlaseni.h"
#include "store/hmaty.h"
#include "store/module1.h"
#include "store/okna_sesitu.h"
#include "store/pisen.h"
#include "store/sloupce.h"

forms::FormInstance<class frmKonverze> frmKonverze;

namespace {

// Selects column B of the row below `radek`; false on the sheet's last row,
// below which no song goes on.
bool NaDalsiRadek(xl::Application& excel, int radek) {
    if (radek >= xl::kRowsPerSheet) return false;
    excel.Range(kSloupecDiskantu.Adresa(radek + 1)).Select();
    return true;
}

}  // namespace

frmKonverze::frmKonverze() {
    InitializeComponent();
    cmdVyberPisen.Click = [this] { cmdVyberPisen_Click(); };
    cmdGo.Click = [this] { cmdGo_Click(); };
    cmdPokracovat.Click = [this] { cmdPokracovat_Click(); };
    cmdKonec.Click = [this] { cmdKonec_Click(); };
}

frmKonverze::~frmKonverze() { NastavDrziteleSesitu({}); }

void frmKonverze::InitializeComponent() {
    Name = "frmKonverze";
    Caption = "Konverze ladění.";
    BorderStyle = forms::vbFixedDialog;
    SetClientSize(4335, 7440);

    forms::Place(cmdVyberPisen, "cmdVyberPisen", 120, 120, 4095, 495);
    cmdVyberPisen.Caption = "Zde vyberte zdrojovou písničku.";
    forms::Place(Label2, "Label2", 120, 780, 1455, 255);
    Label2.Caption = "Aktuální stupnice";
    forms::Place(lblStupnice, "lblStupnice", 1680, 750, 2535, 285);
    lblStupnice.BorderStyle = 1;
    forms::Place(Label1, "Label1", 120, 1200, 2535, 255);
    Label1.Caption = "Vyberte cílové ladění";
    forms::Place(Frame1, "Frame1", 120, 1440, 1455, 5655);
    NactiVolbyStupnic(optStupnice, Frame1, 1215);
    forms::Place(lblKonec, "lblKonec", 1800, 1560, 2415, 1335);
    lblKonec.Caption =
        "Konverzi aktuálního souboru bohužel nelze provést. Zkuste jinou korektně zapsanou skladbu !";
    forms::Place(cmdGo, "cmdGo", 1800, 1560, 2415, 1335);
    cmdGo.Caption = "Provést";
    forms::Place(cmdPokracovat, "cmdPokracovat", 1800, 3120, 2415, 495);
    cmdPokracovat.Caption = "Pokračovat";
    cmdPokracovat.Visible = false;
    forms::Place(cmdKonec, "cmdKonec", 1800, 6600, 2415, 495);
    cmdKonec.Caption = "Konec";
    // Return starts the conversion; Escape closes the dialog as "Konec" does.
    cmdGo.Default = true;
    cmdKonec.Cancel = true;
    forms::Place(lblLadeni, "lblLadeni", 1800, 3840, 2415, 255);
    lblLadeni.Visible = false;
    // The label is read only where the button over it is hidden.
    lblKonec.ZOrder(1);
}

clsKonverze& frmKonverze::Konverze() {
    if (!Konverze_) Konverze_ = std::make_unique<clsKonverze>(Okno);
    return *Konverze_;
}

std::string frmKonverze::ZvolenaStupnice() const { return ::ZvolenaStupnice(optStupnice); }

void frmKonverze::Form_Load() {
    NastavDrziteleSesitu([this](const std::string& nazev) { return DrziSesit(nazev); });
    if (vb::LooseEquals(AktivujPisen(), true)) {
        PisenBylaOtevrena = true;
        try {
            const std::string ladeni = Konverze().ZjistiZapsaneLadeni(AktualniPisen);
            if (!ladeni.empty()) {
                lblStupnice.Caption = ladeni;
                cmdVyberPisen.Caption = AktualniPisen;
                cmdVyberPisen.Enabled = false;
            } else {
                cmdVyberPisen.Visible = false;
                cmdGo.Visible = false;
                Label1.Visible = false;
            }
        } catch (const vb::RuntimeError& e) {
            resources::NeocekavanaChyba(e.Number());
        }
    }
    forms::SetWindowPos(hWnd(), forms::HWND_TOPMOST, 0, 0, 0, 0, forms::SWP_NOMOVE | forms::SWP_NOSIZE);
}

void frmKonverze::cmdVyberPisen_Click() {
    Hide();
    try {
        xl::Application& excel = Excel();
        const vb::Variant soubor =
            VyberSouborPisne("Vyberte písničku, kterou chcete konvertovat !", "Nevhodný soubor.");
        if (soubor.Type() == vb::VarType::Boolean && !soubor.AsBool()) {
            Show(forms::vbModeless);
            return;
        }
        if (!OtevriSesitPisne(vb::CStr(soubor), "konvertovat", "Nevhodný soubor.")) {
            Show(forms::vbModeless);
            return;
        }
        AktualniPisen = excel.ActiveWorkbook().Name();
        lblStupnice.Caption = vb::CStr(excel.ActiveSheet().Range(kSloupecStupnice.Adresa(1)).Value());

        if (vb::LooseEquals(AktivujReadOnly(), true)) {
            if (!Konverze().ZjistiZapsaneLadeni(AktualniPisen).empty()) {
                cmdVyberPisen.Caption = AktualniPisen;
                cmdVyberPisen.Enabled = false;
            } else {
                forms::MsgBox("Vybraná píseň neobsahuje informaci o tom ve kterém ladění je zapsána. Konverzi nelze "
                              "provést. Vyberte jinou píseň." +
                                  vb::vbCr + "Pokročilí uživatelé mohou zapsat ladění do sloupce W.",
                              forms::vbCritical, "Nevhodný soubor.");
                if (vb::LooseEquals(AktivujPisen(), true)) ZavriVybranouPisen();
            }
        }
    } catch (const vb::RuntimeError& e) {
        resources::NeocekavanaChyba(e.Number());
    }
    Show(forms::vbModeless);
}

void frmKonverze::cmdPokracovat_Click() {
    lblLadeni.Caption = ZvolenaStupnice();
    cmdGo_Click();
}

void frmKonverze::cmdGo_Click() {
    try {
        if (lblLadeni.Caption.get().empty())
            PrvniPruchod();
        else
            PokracujPoPauze();
    } catch (const vb::RuntimeError& e) {
        // The conversion stops where it is; "Konec" ends it.
        resources::NeocekavanaChyba(e.Number());
    }
}

// Paused or stopped with the dialog open, the conversion is in memory only:
// nothing under the result's name is made or replaced before it ends.
void frmKonverze::PrvniPruchod() {
    const std::optional<std::string> cil = CilPrevodu();
    if (!cil || !PripravVysledek(*cil)) return;
    PrevezmiSesit(*cil);
    if (ZacinaHmatem()) PrevadejBunky(*cil, false);
}

std::optional<std::string> frmKonverze::CilPrevodu() {
    cmdGo.Enabled = false;
    if (!vb::LooseEquals(AktivujPisen(), true)) {
        forms::MsgBox("Píseň ze které se má konvertovat, není otevřena.", forms::vbCritical, "Neočekávaná chyba.");
        return std::nullopt;
    }
    const std::string cil = ZvolenaStupnice();
    if (cil.empty()) {
        forms::MsgBox("Neurčili jste do kterého ladění si přejete konverzi provést. Zaškrtněte požadovanou volbu a "
                      "zkuste to znovu.",
                      forms::vbExclamation, "Neúplné údaje.");
        cmdGo.Enabled = true;
        return std::nullopt;
    }
    const std::string zdroj = lblStupnice.Caption;
    if (zdroj.empty()) {
        forms::MsgBox("Píseň neobsahuje záznam ve kterém ladění je zapsána. Konverze nebude provedena !",
                      forms::vbCritical, "Neúplné údaje.");
        Unload();
        return std::nullopt;
    }
    if (zdroj == cil) {
        forms::MsgBox("Ve Vámi zvoleném ladění byla píseň již zapsána. Konverze z " + zdroj + " do " + cil +
                          " nebude provedena !",
                      forms::vbCritical, "Chyba při výběru ladění.");
        Unload();
        return std::nullopt;
    }
    return cil;
}

bool frmKonverze::PripravVysledek(const std::string& cil) {
    xl::Application& excel = Excel();
    try {
        if (vb::Len(AktualniPisen) > 4) {
            NazevVysledku = vb::Left(AktualniPisen, vb::Len(AktualniPisen) - 4) + " " + cil + ".xls";
            CilovaCesta = std::string(PracovniAdresar) + "\\" + NazevVysledku;
            // Saved first, and only with changes not saved yet: a song that
            // cannot be saved is refused before anything is done for the
            // result, and a song without changes keeps its file's bytes (a
            // song made in another spreadsheet keeps that program's form).
            if (!excel.ActiveWorkbook().Saved()) excel.ActiveWorkbook().Save();
            // Nor is a result replaced that is open for writing elsewhere.
            if (const std::string proc = xl::OpenElsewhere(CilovaCesta); !proc.empty()) {
                forms::MsgBox(proc + "\r\nKonverze nebude provedena.", forms::vbCritical, "Konverzi nelze provést.");
                Unload();
                return false;
            }
            // A result that could not be written (a write-protected file or
            // folder in its way, a name too long for the disk) is refused
            // before the user is asked to replace it and before anything is
            // converted.
            xl::CheckSaveAs(CilovaCesta);
            if (sys::FileExists(CilovaCesta) &&
                forms::MsgBox("Soubor již existuje. Přejete si ho vymazat a nahradit novým ?", forms::vbOKCancel,
                              CilovaCesta) == forms::vbCancel) {
                forms::MsgBox("Zpracování zrušeno uživatelem.", forms::vbInformation, "Storno převodu.");
                Unload();
                return false;
            }
        } else {
            CilovaCesta = AktualniPisen + " " + cil;
            NazevVysledku = CilovaCesta + ".xls";
        }
    } catch (const vb::RuntimeError& e) {
        if (e.Number() != vb::err::ApplicationDefined) throw;
        // The song or the result cannot be written: nothing of the
        // conversion is, and the song stays where it was.
        OznamChybuSouboru(e, "Konverze nebude provedena.", "Konverzi nelze provést.");
        ZapisSelhal = true;
        Unload();
        return false;
    }
    return true;
}

void frmKonverze::PrevezmiSesit(const std::string& cil) {
    xl::Application& excel = Excel();
    Sesit_ = excel.ActiveWorkbook();
    ZdrojovaPisen = AktualniPisen;
    ZdrojovaCesta = Sesit_.FullName();
    VysledekZapsan = false;
    SesitPrevzat = true;
    // From now on the result is the song; its workbook keeps the song's name
    // until the result is written.
    AktualniPisen = NazevVysledku;

    StaryNazevListu = excel.ActiveSheet().Name();
    excel.ActiveSheet().Name(cil + " Nedokončeno");
}

bool frmKonverze::ZacinaHmatem() {
    xl::Application& excel = Excel();
    excel.Range(kSloupecDiskantu.Adresa(1)).Select();
    // A first grip of basses only is a grip all the same.
    if (JeHmat(excel.ActiveCell())) return true;
    // The copy is left for writing by hand; it is written before the user is
    // told of it.
    if (UlozNedokonceny("Program nemá k dispozici očekávaná data. Konverze nebude provedena."))
        forms::MsgBox("Program nemá k dispozici očekávaná data. Konverze nebude provedena. Smažte soubor " +
                          AktualniPisen + vb::vbCrLf +
                          "Eventuelně může být tento soubor použit pro ruční zápis v požadovaném ladění.",
                      forms::vbCritical, "Přerušeno na začátku.");
    Unload();
    return false;
}

void frmKonverze::PokracujPoPauze() {
    const std::string cil = lblLadeni.Caption;
    lblLadeni.Caption = "";
    AktivujSesit();
    PrevadejBunky(cil, true);
}

void frmKonverze::AktivujSesit() { Excel().Windows(Sesit_.Name()).Activate(); }

void frmKonverze::PrevadejBunky(const std::string& cil, bool odPrevodu) {
    xl::Application& excel = Excel();
    xl::Range bunka = excel.ActiveCell();
    for (bool vynechKontrolu = odPrevodu;; vynechKontrolu = false) {
        if (!vynechKontrolu) {
            const int radek = excel.ActiveCell().Row();
            if (vb::CStr(excel.ActiveCell().Value()).empty()) {
                // A grip of basses only has no note to convert; the song goes
                // on below it. Otherwise the song ends here.
                if (!JeHmat(excel.ActiveCell())) {
                    Dokonci();
                    return;
                }
                excel.Range(kSloupecStupnice.Adresa(radek)).Value(cil);
                if (!NaDalsiRadek(excel, radek)) {
                    Dokonci();
                    return;
                }
                continue;
            }
            bunka = excel.ActiveCell();

            const std::string ladeniRadku = vb::CStr(excel.Range(kSloupecStupnice.Adresa(radek)).Value());
            if (ladeniRadku != lblStupnice.Caption.get()) {
                const std::string odpoved =
                    vb::CStr(Konverze().ZmenaLadeni(lblStupnice.Caption, ladeniRadku, std::to_string(radek)));
                if (odpoved == kStorno) {
                    Unload();
                    return;
                }
                lblStupnice.Caption = ladeniRadku;
                if (odpoved == kZmenit) {
                    Caption = "Změňte stupnici a stikněte pokračovat.";
                    cmdPokracovat.Visible = true;
                    return;
                }
            }
        }

        if (lblStupnice.Caption.get().empty()) {
            forms::MsgBox("Není uvedeno ladění zdrojového řádku. Konverze bude předčasně ukončena.",
                          forms::vbCritical, "Neúplné údaje.");
            return;
        }
        const vb::Variant nota = Konverze().Konvertuj(lblStupnice.Caption, cil, vb::CStr(bunka.Value()));
        // An unexpected failure has been reported; the note stays as it was
        // rather than being overwritten with nothing, and the conversion stops.
        if (nota.IsEmpty()) return;

        AktivujSesit();
        excel.ActiveCell().Value(vb::CStr(nota));
        excel.ActiveCell().Offset(0, 1).Select();
        const std::string dalsi = vb::CStr(excel.ActiveCell().Value());
        if (JeSmerMechu(dalsi) || dalsi.empty()) {
            const int radek = excel.ActiveCell().Row();
            excel.Range(kSloupecStupnice.Adresa(radek)).Value(cil);
            if (!NaDalsiRadek(excel, radek)) {
                Dokonci();
                return;
            }
        }
    }
}

void frmKonverze::Dokonci() {
    xl::Application& excel = Excel();
    excel.Range(kSloupecPrstokladu.Radky(1, std::min(excel.ActiveCell().Row() + 10, xl::kRowsPerSheet))).ClearContents();
    excel.Range(kSloupecDiskantu.Adresa(1)).Select();
    excel.ActiveSheet().Name(StaryNazevListu);
    // Done only once the whole result is on disk.
    if (ZapisVysledek())
        forms::MsgBox(
            "Skladba byla na aktivním listu překonvertována podle nastavených požadavků a uložena do souboru " +
                vb::vbCr + AktualniPisen + ".",
            forms::vbInformation, "Hotovo");
    Unload();
}

bool frmKonverze::ZapisVysledek() {
    try {
        Sesit_.SaveAs({.Filename = CilovaCesta});
        VysledekZapsan = true;
        AktualniPisen = Sesit_.Name();
        return true;
    } catch (const vb::RuntimeError& e) {
        if (e.Number() != vb::err::ApplicationDefined) throw;
        const std::string dovetek = "Konverze nebyla dokončena a její výsledek nebyl uložen; " + CoZustava();
        ZahodKonverzi([&] { OznamChybuSouboru(e, dovetek, "Výsledek konverze nelze uložit."); });
        return false;
    }
}

bool frmKonverze::UlozNedokonceny(const std::string& duvod) {
    if (!sys::FileExists(CilovaCesta)) return ZapisVysledek();
    const std::string text =
        (duvod.empty() ? std::string() : duvod + vb::vbCrLf) + "Nedokončený výsledek konverze nebyl uložen; " + CoZustava();
    ZahodKonverzi([&] { forms::MsgBox(text, forms::vbInformation, "Konverze nebyla dokončena."); });
    return false;
}

std::string frmKonverze::CoZustava() const {
    if (sys::FileExists(CilovaCesta))
        return "původní soubor " + NazevVysledku + " a píseň " + ZdrojovaPisen + " zůstávají beze změny.";
    return "píseň " + ZdrojovaPisen + " zůstává beze změny.";
}

void frmKonverze::ZahodKonverzi(const std::function<void()>& oznam) {
    // Nothing of the result was written: the workbook goes unsaved.
    Sesit_.Close(false);
    Sesit_ = {};
    VysledekZapsan = false;
    AktualniPisen.clear();
    // Told once nothing of the conversion is to be seen any more.
    oznam();
    if (!PisenBylaOtevrena) return;
    // The main window goes on with its song as the conversion found it.
    try {
        Excel().Workbooks().Open(ZdrojovaCesta);
        AktualniPisen = Excel().ActiveWorkbook().Name();
    } catch (const vb::RuntimeError& e) {
        if (e.Number() != vb::err::ApplicationDefined) throw;
        OznamChybuSouboru(e, "Píseň v hlavním okně se ukončí.", "Píseň nelze znovu otevřít.");
    }
}

void frmKonverze::cmdKonec_Click() { Unload(); }

void frmKonverze::ZavriVybranouPisen() {
    xl::Application& excel = Excel();
    if (!ZapisSelhal && !excel.ActiveWorkbook().Saved()) {
        try {
            excel.ActiveWorkbook().Save();
        } catch (const vb::RuntimeError& e) {
            if (e.Number() != vb::err::ApplicationDefined) throw;
            OznamChybuSouboru(e, "Sešit se zavře bez uložení změn.", "Píseň nelze uložit.");
        }
    }
    excel.ActiveWorkbook().Close(false);
    // No song is open any more.
    AktualniPisen.clear();
}

void frmKonverze::Form_Unload(int& /*Cancel*/) {
    try {
        Excel().Visible(true);
        // A conversion that ends here unfinished leaves its result written
        // as far as it got, unless that would replace a file of its name.
        if (!Sesit_.IsNothing() && !VysledekZapsan) UlozNedokonceny({});
        if (PisenBylaOtevrena && AktualniPisen.empty()) {
            // The song could not be opened again after the conversion was dropped.
            if (Okno.UkonciPisen) Okno.UkonciPisen();
        } else if (PisenBylaOtevrena) {
            // The main window goes on with the result as its song; a save
            // that failed once is left to the main window's own end of it.
            Excel().Windows(AktualniPisen).Activate();
            if (!ZapisSelhal && !Excel().ActiveWorkbook().Saved()) {
                try {
                    Excel().ActiveWorkbook().Save();
                } catch (const vb::RuntimeError& e) {
                    if (e.Number() != vb::err::ApplicationDefined) throw;
                    OznamChybuSouboru(e, "Píseň zůstává otevřená, její změny nejsou uloženy.", "Píseň nelze uložit.");
                }
            }
            if (Okno.NastavTitulek) Okno.NastavTitulek(AktualniPisen);
            // Its workbook is another than the one the window showed: the
            // result, or its song opened again.
            if (SesitPrevzat && Okno.ZobrazPisen) Okno.ZobrazPisen();
        } else if (vb::LooseEquals(AktivujPisen(), true)) {
            ZavriVybranouPisen();
        }
    } catch (const vb::RuntimeError& e) {
        if (e.Number() == vb::err::ObjectNotSet)
            OznamZavrenyExcel();
        else
            resources::NeocekavanaChyba(e.Number());
    }
    NastavDrziteleSesitu({});
    if (Okno.Zobraz) Okno.Zobraz();
    PisenBylaOtevrena = false;
    ZapisSelhal = false;
    Sesit_ = {};
    VysledekZapsan = false;
    SesitPrevzat = false;
}

bool frmKonverze::DrziSesit(const std::string& nazev) {
    // The workbook being converted keeps the song's name until its result is
    // written; saved under that name it would put the converted part in
    // place of the song.
    const bool prevadeny = !Sesit_.IsNothing() && nazev == Sesit_.Name();
    if (!prevadeny && (AktualniPisen.empty() || nazev != AktualniPisen)) return false;
    // A song taken over from the main window stays open there afterwards;
    // one chosen here is saved and closed with the dialog.
    forms::MsgBox("Sešit " + nazev + " právě používá konverze ladění, proto jeho okno nelze zavřít.\r\n" +
                      (PisenBylaOtevrena ? "Zavřít ho lze, až konverzi ukončíte tlačítkem „Konec“."
                                         : "Sešit se uloží a zavře sám, až konverzi ukončíte tlačítkem „Konec“."),
                  forms::vbInformation, "Konverze ladění.");
    return true;
}
