// Text as the forms set it, in the program's font: lines broken between
// words, kept apart at the font's own line spacing (in message boxes and
// labels), button captions over two lines where the button sets them so,
// and frame captions with the frame's line through them and the controls of
// the frame below.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/qt_msgbox.h"
#include "platform/forms/text_layout.h"
#include "tests/support/qt_app.h"

namespace {

using namespace forms;

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        forms_test::App();
        UseProgramFont();
    }
};

// The runs of rows of `area` of `image` that hold ink, top to bottom, as
// first and last row. Ink is what differs clearly from the ground, which is
// the colour of each row in the column `groundColumn` (a button's ground
// darkens towards its bottom).
std::vector<std::pair<int, int>> InkBands(const QImage& image, const QRect& area, int groundColumn) {
    std::vector<std::pair<int, int>> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int ground = qGray(image.pixel(groundColumn, y));
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x) ink = std::abs(qGray(image.pixel(x, y)) - ground) > 30;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// How many rows of pixels the glyphs of `text` cover, on a label of the
// program's font at `points` with room for four lines of it.
int InkHeight(double points, const QString& text) {
    Form form;
    Label label(form);
    label.FontSize = static_cast<float>(points);
    label.Move(0, 0, 6000, PixelsToTwips(4 * FontLines(ProgramFont(points)).spacing));
    label.Caption = text.toStdString();
    const QImage shot = label.Widget()->grab().toImage();
    const auto bands = InkBands(shot, shot.rect(), shot.width() - 1);
    return bands.empty() ? 0 : bands.back().second - bands.front().first + 1;
}

TEST_F(TextLayoutTest, LinesBreakBetweenWordsWhereTheyAreFull) {
    const QFontMetrics fm(ProgramFont());
    auto width = [&](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"Před- chozí tlak", width("Před- chozí tlak"), {"Před- chozí tlak"}},
        {"jedna dva tři", width("jedna dva"), {"jedna dva", "tři"}},
        {"jedna dva tři", width("jedna dva tři") - 1, {"jedna dva", "tři"}},
        {"jedna   dva", width("jedna  "), {"jedna", "dva"}},  // the blanks at the break go
        {"a  b  ", 1000, {"a  b  "}},                      // blanks within and at the end stay
        {"C:\\Dokumenty\\Dovozivuz ano", width("C:\\"), {"C:\\Dokumenty\\Dovozivuz", "ano"}},
        {"první\ndruhá", 0, {"první", "druhá"}},
        {"první\ndruhá třetí", 1000, {"první", "druhá třetí"}},
        {"dvanáct\u200Btři", width("dvanáct"), {"dvanáct", "tři"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BreakLines(QString::fromUtf8(c.text), fm, c.width), c.lines);
    }
}

// A line has room for the tallest accents and the deepest descenders of
// the font as it draws them, at each of the forms' sizes; Qt's own metrics
// of its small sizes have not. 11 px text is set in 13 px lines.
TEST_F(TextLayoutTest, LinesHoldTheFontsAccentsAndDescenders) {
    const QString letters = QString::fromUtf8("ŽŘŠČĎŤŇĚÉÁÍÝÚŮ gjpqyý ďťľ bdhlkf íéáůú");
    for (double points : {8.25, 9.75, 12.0}) {
        SCOPED_TRACE(points);
        const QFont font = ProgramFont(points);
        const LineMetrics m = FontLines(font);
        EXPECT_EQ(m.spacing, m.ascent + m.descent);
        EXPECT_EQ(LinesHeight(m, 3), 2 * m.spacing + m.ascent + m.descent);
        // Each letter alone on a label one line high shows whole.
        Form form;
        Label label(form);
        label.FontSize = static_cast<float>(points);
        label.Move(0, 0, 600, PixelsToTwips(m.spacing));
        for (QChar c : letters) {
            label.Caption = QString(c).toStdString();
            const QImage shot = label.Widget()->grab().toImage();
            const auto bands = InkBands(shot, shot.rect(), shot.width() - 1);
            if (bands.empty()) continue;
            EXPECT_EQ(bands.back().second - bands.front().first + 1, InkHeight(points, c))
                << QString(c).toStdString();
        }
        EXPECT_GE(m.spacing, QFontMetrics(font).height());
    }
    EXPECT_EQ(FontLines(ProgramFont()).spacing, 13);
}

// The descenders of one line and the accents in the next keep a row of
// pixels apart, in a message box and in a label; each line shows whole,
// the accents of the first one too.
TEST_F(TextLayoutTest, LinesOfTextKeepApart) {
    // Each line's glyphs cover every row from its tallest accent to its deepest descender.
    const QStringList lines = {QString::fromUtf8("Ýáp gjpq Ťďy"), QString::fromUtf8("žáé ščř kdy gj"),
                               QString::fromUtf8("ůíň ďábelské ódy")};
    const std::string text = lines.join('\n').toStdString();
    MessageDialog box(text, vbInformation, "Řádky", nullptr);
    Form form;
    Label label(form);
    label.Move(0, 0, 3000, 900);
    label.Caption = text;
    struct Case {
        const char* name;
        QWidget* widget;
    };
    for (const Case& c : {Case{"message box", box.TextLabel()}, Case{"label", label.Widget()}}) {
        SCOPED_TRACE(c.name);
        const QImage shot = c.widget->grab().toImage();
        const std::vector<std::pair<int, int>> bands = InkBands(shot, shot.rect(), shot.width() - 1);
        ASSERT_EQ(bands.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bands[i].second - bands[i].first + 1, InkHeight(kDefaultFontSize, lines[i])) << i;
            if (i > 0) {
                EXPECT_GT(bands[i].first, bands[i - 1].second + 1) << i;
            }
        }
    }
}

// A caption wider than its button wraps between words; a word divided with
// a hyphen and a blank goes on in the next line; the lines stay inside the
// button's edges. A caption that fits is one line.
TEST_F(TextLayoutTest, ButtonCaptionsTakeTheirLines) {
    struct Case {
        const char* caption;
        float width;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Před- chozí tlak", 1380, 2}, {"Před- chozí tah", 1380, 2}, {"Další tlak", 1380, 1},
        {"Uvolnit diskant", 600, 2},   {"Kvartdecima", 975, 1},      {"- Tempo -", 1380, 1},
    };
    Form form;
    form.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CommandButton button(form);
        button.Move(0, 0, c.width, 375);
        button.Caption = c.caption;
        const QImage shot = button.Widget()->grab().toImage();
        // The ink of the caption, within the bevel's edges.
        const QRect inside = shot.rect().adjusted(4, 2, -4, -3);
        const auto bands = InkBands(shot, inside, 3);
        EXPECT_EQ(bands.size(), c.lines);
        if (bands.empty()) continue;
        EXPECT_GE(bands.front().first, inside.top());
        EXPECT_LE(bands.back().second, inside.bottom());
    }
}

// The row dialog's frame: check boxes placed below its caption lie inside
// its line, which runs through the caption.
TEST_F(TextLayoutTest, AFramesLineRunsThroughItsCaptionAboveItsControls) {
    Form form;
    Frame frame(form);
    frame.Move(240, 120, 3015, 735);
    frame.Caption = "Překrýt řady   5      4      3      2      1    ";
    CheckBox box(frame);
    box.Move(1080, 240, 255, 255);
    form.Show();
    const QImage shot = frame.Widget()->grab().toImage();
    // The top line, where it shows left of the caption; the caption's first words.
    const int ground = shot.width() / 2;
    const auto line = InkBands(shot, QRect(3, 0, 1, shot.height() / 2), ground);
    const auto caption = InkBands(shot, QRect(10, 0, 50, shot.height() / 2), ground);
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_GT(line[0].first, caption[0].first);
    EXPECT_LT(line[0].second, caption[0].second);
    EXPECT_LT(caption[0].second, box.Widget()->y());
    EXPECT_GT(caption[0].first, 0);
}

}  // namespace
