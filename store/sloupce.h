// The columns of a song sheet, named once for every reader and writer.
//
// Each row of a song sheet is one grip, one step of reading. Between commands
// the cursor rests in column B of the current row, so code that reads along
// the row steps from B by a column's offset (`OdB`), and code that names a
// cell absolutely writes the column's letter and the row (`Adresa`).
//
//   A      the syllable of the lyrics sung on the grip (the user writes it)
//   B..H   the treble notes, packed from B without gaps, at most seven
//   I      the bellows word, "Tlak" or "Tah"
//   J..L   unused; the row in words shows J
//   M..S   the bass names, packed from M, at most seven; T is cleared with them
//   V      the fingering of the grip
//   W      the scale the grip is played in; W1 is the whole song's
//   HC     the creation stamp, rows 32341 to 32350, in white
#pragma once

#include <string>
#include <string_view>

class SloupecPisne {
public:
    explicit constexpr SloupecPisne(std::string_view pismeno) : pismeno_(pismeno) {}

    // The column's number, A being 1.
    constexpr int Cislo() const {
        int cislo = 0;
        for (const char c : pismeno_) cislo = cislo * 26 + (c - 'A' + 1);
        return cislo;
    }
    // The column seen from column B: Offset(0, OdB()) of a cursor in B.
    constexpr int OdB() const { return Cislo() - 2; }

    // Its cell in row `radek`: "W12".
    std::string Adresa(int radek) const;
    std::string Adresa(std::string_view radek) const;
    // The same cell as the spreadsheet reports an address: "$B$1".
    std::string Absolutni(int radek) const;
    // Rows `od` to `po` of the column: "B1:B500".
    std::string Radky(int od, int po) const;
    // `pocet` cells of row `radek` from this column on: "M12:T12".
    std::string Bunky(int radek, int pocet) const;

private:
    std::string_view pismeno_;
};

inline constexpr SloupecPisne kSloupecSlabiky{"A"};
inline constexpr SloupecPisne kSloupecDiskantu{"B"};
inline constexpr SloupecPisne kSloupecSmeru{"I"};
inline constexpr SloupecPisne kSloupecBasu{"M"};
inline constexpr SloupecPisne kSloupecPrstokladu{"V"};
inline constexpr SloupecPisne kSloupecStupnice{"W"};
inline constexpr SloupecPisne kSloupecRazitka{"HC"};

// Treble notes from B and bass names from M: at most seven of each.
inline constexpr int kNejviceDiskantu = 7;
inline constexpr int kNejviceBasu = 7;
// A grip writer clears eight cells from B (the notes and the bellows word)
// and eight from M before it writes the row.
inline constexpr int kMazanychBunek = 8;
// The row in words shows nine cells from B (B..J) and nine from M (M..U).
inline constexpr int kBunekVeSlovech = 9;
// The rows of the creation stamp in column HC.
inline constexpr int kPrvniRadekRazitka = 32341;
inline constexpr int kPosledniRadekRazitka = 32350;

static_assert(kSloupecDiskantu.OdB() + kNejviceDiskantu == kSloupecSmeru.OdB(),
              "the bellows word follows the last treble note");
