// Qt's own dialogs and boxes (the open dialog, the menus of edit fields)
// speak Czech like the rest of the program, with Czech dates and numbers,
// whatever the desktop's language.
#pragma once

namespace forms {

// Makes the locale Qt's dialogs format with Czech. Call before the
// QApplication is made: Qt takes the system's locale (the open dialog shows
// dates and sizes in it) from the environment once, when first asked for.
// The environment itself, and with it the C library's locale and the
// programs the program starts, stays the desktop's.
void UseCzechLocale();

// Qt's own texts in Czech: its translations, from Debian's
// qt6-translations-l10n. Call once the QApplication exists; returns whether
// the translations were found.
bool UseQtCzechTexts();

}  // namespace forms
