// Text as the program's forms set it: in lines broken at line feeds and
// between words, at the font's own line spacing.
//
// The program's font draws its small sizes from bitmaps whose line metrics
// are exactly one pixel size (11 px lines for 11 px text), and Qt sets text
// by them; but the accents of its capitals reach above them. Set so, the
// accents of a line touch the descenders of the line above, and those of
// the first line are cut at the top of the control. The font's own line
// spacing, from its hhea table (the ascent, descent and line gap the classic
// forms set it with), widened where the glyphs drawn from its bitmaps reach
// beyond it, gives 13 px lines for 11 px text: room above the baseline for
// the accents of capitals and below it for the deepest descenders. Labels,
// captions of several lines, frame captions and the text of message boxes
// are set with it.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QFont;
class QFontMetrics;
class QPainter;

namespace forms {

// A line's parts in pixels, from the font's own metrics.
struct LineMetrics {
    int ascent = 0;   // from the top of a line to its baseline
    int descent = 0;  // from the baseline to the bottom of the line
    int spacing = 0;  // from the top of a line to the top of the next

    friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

LineMetrics FontLines(const QFont& font);

// How high `count` lines are.
int LinesHeight(const LineMetrics& metrics, int count);

// `text` in lines: broken at its line feeds and, where `width` is more than
// 0, between words (at blanks and zero-width spaces), each line holding as
// many words as fit in `width`. A word wider than the line stands alone on
// its line. Blanks where a line is broken are dropped.
QStringList BreakLines(const QString& text, const QFontMetrics& metrics, int width);

// A button's caption in the lines the button sets it in: broken between
// words where it is wider than `width`, and after a word divided with a
// hyphen and a blank ("Před- chozí tlak"), which marks where the word goes on
// in the next line.
QStringList ButtonCaptionLines(const QString& caption, const QFontMetrics& metrics, int width);

// Draws `lines` in `area` with the painter's font and pen, aligned left,
// right or centred as `alignment` says. From the top of the area, the first
// baseline the font's ascent below it (higher, as far as Qt would set it,
// where the area is too low for the lines' descenders); or, with
// Qt::AlignVCenter, with what their glyphs cover centred in it, the lines
// closing up where they would not fit. `flags` go to each line's drawText
// (Qt::TextShowMnemonic). Nothing is cut at the edges of the area.
void DrawLines(QPainter& painter, const QRect& area, const QStringList& lines, Qt::Alignment alignment,
               int flags = 0);

// Where a frame of `frame`'s size shows its caption: over its top line, a
// little in from the left, on a patch of the frame's ground. The frame's
// line runs through the middle of the caption's line.
QRect FrameCaptionArea(const QRect& frame, const QFont& font, const QString& caption);
// The rectangle of a frame's line, for a frame with a caption.
QRect FrameLineArea(const QRect& frame, const QFont& font);

}  // namespace forms
