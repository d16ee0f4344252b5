#include "platform/forms/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>

namespace forms {

namespace {

// A signed 16-bit big-endian number of a font table.
int TableShort(const QByteArray& table, int at) {
    return static_cast<qint16>((static_cast<quint8>(table[at]) << 8) | static_cast<quint8>(table[at + 1]));
}

// Letters of Czech text with the tallest accents and the deepest descenders.
constexpr char16_t kReach[] = u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýžbdfhklgjpqy";

// How far the glyphs of `text` reach above and below the baseline, in whole
// rows of pixels, as they are drawn.
std::pair<int, int> Reach(const QFont& font, const QString& text) {
    const QFontMetrics qt(font);
    const int margin = 2 * qt.height();
    // On a pixmap, as a widget's text is drawn (a picture in memory may be
    // drawn from the font's outlines instead of its bitmaps).
    QPixmap canvas(qt.horizontalAdvance(text) + margin, 4 * qt.height());
    canvas.fill(Qt::white);
    const int baseline = margin;
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(margin / 2, baseline), text);
    }
    const QImage picture = canvas.toImage();
    int above = 0, below = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x) ink = qGray(picture.pixel(x, y)) < 160;
        if (!ink) continue;
        above = std::max(above, baseline - y);
        below = std::max(below, y - baseline + 1);
    }
    return {above, below};
}

LineMetrics MeasureLines(const QFont& font) {
    const QFontMetrics qt(font);
    // Never less than Qt's own: what Qt draws must fit the line.
    LineMetrics m{qt.ascent(), qt.descent(), qt.height()};
    int gap = 0;
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
    if (hhea.size() >= 10 && raw.unitsPerEm() > 0) {
        const double scale = raw.pixelSize() / raw.unitsPerEm();
        auto pixels = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };
        m.ascent = std::max(m.ascent, pixels(TableShort(hhea, 4)));
        m.descent = std::max(m.descent, pixels(-TableShort(hhea, 6)));
        gap = std::max(0, pixels(TableShort(hhea, 8)));
    }
    // Drawn from its bitmaps, the font's glyphs may reach a pixel beyond its
    // metrics: the line holds them all the same.
    const auto [above, below] = Reach(font, QString::fromUtf16(kReach));
    m.ascent = std::max(m.ascent, above);
    m.descent = std::max(m.descent, below);
    m.spacing = m.ascent + m.descent + gap;
    return m;
}

bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x200B); }

}  // namespace

LineMetrics FontLines(const QFont& font) {
    static QHash<QString, LineMetrics> known;
    const QString key = font.key();
    auto it = known.constFind(key);
    if (it == known.cend()) it = known.insert(key, MeasureLines(font));
    return *it;
}

int LinesHeight(const LineMetrics& metrics, int count) {
    return count > 0 ? (count - 1) * metrics.spacing + metrics.ascent + metrics.descent : 0;
}

QStringList BreakLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (width <= 0) {
            lines << paragraph;
            continue;
        }
        // Each piece is the blanks before a word and the word.
        QString line;
        qsizetype i = 0;
        bool first = true;
        while (i < paragraph.size()) {
            const qsizetype start = i;
            while (i < paragraph.size() && IsBlank(paragraph[i])) ++i;
            const qsizetype word = i;
            while (i < paragraph.size() && !IsBlank(paragraph[i])) ++i;
            const QString piece = paragraph.mid(start, i - start);
            // Blanks at the end of the text never make a line of their own.
            if (first || word == i || metrics.horizontalAdvance(line + piece) <= width) {
                line += piece;
            } else {
                lines << line;
                line = paragraph.mid(word, i - word);
            }
            first = false;
        }
        lines << line;
    }
    return lines;
}

QStringList ButtonCaptionLines(const QString& caption, const QFontMetrics& metrics, int width) {
    QString text = caption;
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u'-' && text[i + 1] == u' ' && text[i - 1].isLetter()) text[i + 1] = u'\n';
    return BreakLines(text, metrics, width);
}

void DrawLines(QPainter& painter, const QRect& area, const QStringList& lines, Qt::Alignment alignment, int flags) {
    const LineMetrics m = FontLines(painter.font());
    const QFontMetrics qt(painter.font());
    const int count = static_cast<int>(lines.size());
    int spacing = m.spacing;
    int first = m.ascent;  // the first baseline, below the top of the area
    if (alignment & Qt::AlignVCenter) {
        // What each line's glyphs cover, about its baseline.
        std::vector<QRect> inks;
        for (const QString& line : lines) inks.push_back(qt.tightBoundingRect(line));
        auto cover = [&](int pitch) {
            int top = 0, bottom = -1;
            for (int i = 0; i < count; ++i) {
                if (inks[i].isEmpty()) continue;
                const int t = i * pitch + inks[i].top(), b = i * pitch + inks[i].bottom();
                if (bottom < top) top = t, bottom = b;
                top = std::min(top, t);
                bottom = std::max(bottom, b);
            }
            return std::pair(top, bottom);
        };
        // Where the lines do not fit at their spacing (a caption of two lines
        // on a button one line high), they close up, as far as keeps a row
        // between the glyphs of neighbours.
        int closest = 0;
        for (int i = 0; i + 1 < count; ++i)
            if (!inks[i].isEmpty() && !inks[i + 1].isEmpty())
                closest = std::max(closest, inks[i].bottom() - inks[i + 1].top() + 2);
        while (spacing > closest && cover(spacing).second - cover(spacing).first + 1 > area.height()) --spacing;
        const auto [top, bottom] = cover(spacing);
        first = (area.height() - (bottom - top + 1)) / 2 - top;
    } else {
        // Lines too many for the area keep their descenders in it, as far as
        // Qt would have set them from its top.
        first = std::min(first, std::max(qt.ascent(), area.height() - LinesHeight(m, count) + m.ascent));
    }
    const int across = static_cast<int>(alignment & Qt::AlignHorizontal_Mask);
    for (int i = 0; i < count; ++i) {
        const int baseline = area.top() + first + i * spacing;
        // Qt puts the baseline of a line set from the top of a rectangle its own ascent below it.
        const QRect line(area.left(), baseline - qt.ascent(), area.width(), qt.height());
        painter.drawText(line, across | Qt::AlignTop | Qt::TextDontClip | flags, lines[i]);
    }
}

namespace {
// The caption begins this far in from the frame's left edge, on a patch of
// ground reaching a little beyond it on either side.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPad = 2;
}  // namespace

QRect FrameCaptionArea(const QRect& frame, const QFont& font, const QString& caption) {
    const int width = QFontMetrics(font).horizontalAdvance(caption);
    const QRect area(frame.left() + kCaptionIndent - kCaptionPad, frame.top(), width + 2 * kCaptionPad,
                     LinesHeight(FontLines(font), 1));
    // Blanks at the end of a long caption do not hide the frame's right edge.
    return area & frame.adjusted(0, 0, -kCaptionPad, 0);
}

QRect FrameLineArea(const QRect& frame, const QFont& font) {
    return frame.adjusted(0, LinesHeight(FontLines(font), 1) / 2, 0, 0);
}

}  // namespace forms
