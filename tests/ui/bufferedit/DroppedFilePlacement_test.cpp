// A file dropped on the buffer editor whose type must be chosen: the choice opens over the
// editor, where the person dropped it, not in a corner of the screen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "support/ModalSteps.h"
#include "ui/InertEditorPeers.h"
#include "ui/ProgramWorld.h"
#include "ui/bufferedit/TBufferEditForm.h"

namespace zuv::test {

namespace {

QPoint CentredOver(const QWidget& opener, const QWidget& form) {
    const QRect area = opener.frameGeometry();
    return {area.left() + area.width() / 2 - form.width() / 2,
            area.top() + area.height() / 2 - form.height() / 2};
}

} // namespace

TEST(DroppedFilePlacement, TheFileTypeChoiceOpensOverTheEditor) {
    ProgramWorld world;
    const std::string path = world.Dir().Write("dropped.mot", "S9030000FC\r\n");
    ui::TBufferEditForm editor(InertEditorPeers());
    editor.setGeometry(300, 150, 400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

    QPoint choicePlace;
    QPoint expected;
    {
        ModalSteps steps;
        steps.Then([&](QWidget& choice) {
            EXPECT_EQ(choice.windowTitle(), "Choose file type");
            choicePlace = choice.pos();
            expected = CentredOver(editor, choice);
            ChildOf<QPushButton>(choice, "BitBtnCancel").click();
        });
        editor.WMDropFiles({QString::fromStdString(path)});
    }
    EXPECT_EQ(choicePlace, expected);
}

} // namespace zuv::test
