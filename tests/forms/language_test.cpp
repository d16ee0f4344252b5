// Qt's own dialogs read Czech, dates too, on a desktop set up in English,
// and the desktop's environment stays as it was (a test program of its own:
// the locale is chosen before Qt starts).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <cstdlib>
#include <string>

#include "platform/forms/language.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_env.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The desktop speaks English.
        setenv("LANG", "en_US.UTF-8", 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        forms::UseCzechLocale();
        forms_test::App();
        translated_ = forms::UseQtCzechTexts();
    }
    static inline bool translated_ = false;
};

TEST_F(LanguageTest, TheDesktopsEnvironmentStays) {
    EXPECT_STREQ(std::getenv("LC_ALL"), "en_US.UTF-8");
    EXPECT_STREQ(std::getenv("LANG"), "en_US.UTF-8");
}

// The open dialog lists a song with the day it was changed as Czech write
// it, and its own words are Czech.
TEST_F(LanguageTest, QtsFileDialogReadsCzech) {
    ASSERT_TRUE(translated_);
    testsupport::TempDir folder("belmora-language");
    const QString song = QString::fromStdString(folder.file("Skakal pes.xls"));
    {
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        const QDateTime changed(QDate(2025, 12, 12), QTime(14, 30));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    QFileDialog dialog(nullptr, "Otevřít", QString::fromStdString(folder.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    const QModelIndex name = model->index(song);
    if (model->rowCount(name.parent()) == 0) {
        ASSERT_TRUE(loaded.wait(5000));
    }
    const QString shown = model->index(song, 3).data().toString();
    EXPECT_EQ(shown, QString("12.12.25 14:30"));
    EXPECT_EQ(shown, QLocale(QLocale::Czech, QLocale::Czechia).toString(QDateTime(QDate(2025, 12, 12), QTime(14, 30)),
                                                                        QLocale::ShortFormat));
    EXPECT_FALSE(shown.contains("Dec")) << shown.toStdString();
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Datum změny"));
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QString::fromUtf8("Hledat v:"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Zrušit"));
    dialog.hide();
}

}  // namespace
