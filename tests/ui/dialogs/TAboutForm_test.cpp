/*
 * Checks the About form: its fixed title and size, the message text that showing it builds from
 * the application name, the current year and the executable's version block, and its picture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

#include "ui/app/TExeVersion.h"
#include "ui/dialogs/TAboutForm.h"

using zuv::ui::TAboutForm;

TEST(TAboutForm, ShowingBuildsTheTextFromTheVersionBlock) {
    QCoreApplication::setApplicationName("VADEZEVO");
    TAboutForm form;
    EXPECT_EQ(form.windowTitle(), "About ZUV");
    EXPECT_EQ(form.size(), QSize(272, 349));
    form.show();
    const auto* label = form.findChild<QLabel*>("MsgLabel");
    ASSERT_NE(label, nullptr);
    const auto* version = form.ExeVersion();
    // Major and minor versions are joined with nothing between them, then release and build follow
    // on lines of their own; the message must end with exactly this.
    const QString expectedTail = "Version " + version->GetMajorVersion() +
                                 version->GetMinorVersion() + "\nRelease " + version->GetRelease() +
                                 "\nBuild " + version->GetBuild();
    EXPECT_TRUE(label->text().startsWith("VADEZEVO for Windows 95/98/NT/2000\n\n"));
    EXPECT_TRUE(label->text().endsWith(expectedTail)) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QString::number(QDate::currentDate().year())));
    EXPECT_FALSE(version->GetBuild().isEmpty());
}

TEST(TAboutForm, HasItsPicture) {
    TAboutForm form;
    const auto* image = form.findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
}
