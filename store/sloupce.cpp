/*
 * Builds cell and range addresses for a song column from the letters it holds; `Pismena` turns a
 * column number back into letters so `Bunky` can name the far end of a row span.
 */
#include "store/sloupce.h"

namespace {

// The letters of column `cislo` (1 is A, 27 is AA).
std::string Pismena(int cislo) {
    std::string pismena;
    // Base 26 with no zero digit: subtracting 1 before `%` and `/` makes 27 give 'A', then 1 gives
    // 'A', so "AA". Zero or negative gives "".
    for (; cislo > 0; cislo = (cislo - 1) / 26) pismena.insert(pismena.begin(), char('A' + (cislo - 1) % 26));
    return pismena;
}

}  // namespace

std::string SloupecPisne::Adresa(int radek) const { return Adresa(std::to_string(radek)); }

std::string SloupecPisne::Adresa(std::string_view radek) const {
    std::string adresa(pismeno_);
    adresa += radek;
    return adresa;
}

std::string SloupecPisne::Absolutni(int radek) const {
    std::string adresa = "$";
    adresa += pismeno_;
    adresa += '$';
    adresa += std::to_string(radek);
    return adresa;
}

std::string SloupecPisne::Radky(int od, int po) const { return Adresa(od) + ':' + Adresa(po); }

std::string SloupecPisne::Bunky(int radek, int pocet) const {
    // For M, row 12, `pocet` 8: 13 + 8 - 1 = 20, which is T, so the result is "M12:T12".
    return Adresa(radek) + ':' + Pismena(Cislo() + pocet - 1) + std::to_string(radek);
}
