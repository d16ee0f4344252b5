// The cache of look pictures that the controls and the workbook windows draw
// from: a look is painted once, told apart from every other look by its key,
// and the pictures start afresh when too many looks have come.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <string>
#include <string_view>

#include "platform/forms/look_pictures.h"
#include "tests/support/qt_app.h"

namespace {

struct LookPicturesTest : ::testing::Test {
    QApplication& app = forms_test::App();
    forms::LookPictures pictures;
    int painted = 0;

    const QPixmap& Get(const forms::LookKey& key, QColor ground = Qt::transparent) {
        return pictures.Get(
            key, QSize(4, 3), 1.0,
            [&](QPainter& p) {
                ++painted;
                p.fillRect(0, 0, 1, 1, Qt::red);
            },
            ground);
    }
};

forms::LookKey Key(std::string_view a, std::string_view b) {
    forms::LookKey key;
    key << a << b;
    return key;
}

TEST_F(LookPicturesTest, ALookIsPaintedOnceOntoItsGround) {
    const QPixmap& first = Get(Key("c1,", "Tlak"), Qt::white);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(first.size(), QSize(4, 3));
    const QImage image = first.toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(Qt::white));

    const QPixmap& again = Get(Key("c1,", "Tlak"), Qt::white);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
}

// The parts of a key keep their bounds: the same letters split otherwise, in
// either kind of text, are another look.
TEST_F(LookPicturesTest, KeysTellTheirPartsApart) {
    Get(Key("ab", "c"));
    Get(Key("a", "bc"));
    forms::LookKey wide;
    wide << QString("ab") << QString("c");
    Get(wide);
    forms::LookKey wideSplit;
    wideSplit << QString("a") << QString("bc");
    Get(wideSplit);
    forms::LookKey number;
    number << 1.0 << 2;
    Get(number);
    forms::LookKey swapped;
    swapped << 2 << 1.0;
    Get(swapped);
    EXPECT_EQ(painted, 6);
}

TEST_F(LookPicturesTest, TooManyLooksStartThePicturesAfresh) {
    for (int i = 0; i < 512; ++i) Get(Key("look", std::to_string(i)));
    EXPECT_EQ(painted, 512);
    Get(Key("look", "0"));
    EXPECT_EQ(painted, 512) << "all 512 looks are kept";
    Get(Key("look", "512"));
    Get(Key("look", "0"));
    EXPECT_EQ(painted, 514) << "the 513th look started the pictures afresh";
}

}  // namespace
