#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "ui/widgets/TUpDown.h"

using zuv::ui::TUpDown;

namespace {

// A dialog's field with its arrows, counting the changes the dialog hears of.
struct Bench {
    Bench() {
        QObject::connect(&upDown, &TUpDown::Changed, [this] { ++changes; });
    }
    QWidget dialog;
    QLineEdit* field = new QLineEdit(QStringLiteral("1"), &dialog);
    TUpDown upDown{field, 1, 8, &dialog};
    int changes = 0;
};

} // namespace

// The dialog applies its rule on every change of the number, also when the number set is the
// one the field already shows: a rule may depend on more than the text.
TEST(TUpDown, EveryChangeAndEverySettingIsReported) {
    const struct {
        const char* name;
        void (*act)(Bench&);
        const char* text;
    } steps[] = {
        {"typed", [](Bench& b) { b.field->setText("3"); }, "3"},
        {"set to another", [](Bench& b) { b.upDown.SetPosition(5); }, "5"},
        {"set to the same", [](Bench& b) { b.upDown.SetPosition(5); }, "5"},
        {"set past the range", [](Bench& b) { b.upDown.SetPosition(20); }, "8"},
        {"up at the end", [](Bench& b) { b.upDown.findChildren<QToolButton*>()[0]->click(); }, "8"},
    };
    Bench bench;
    int expected = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(bench);
        EXPECT_EQ(bench.field->text(), step.text);
        EXPECT_EQ(bench.changes, ++expected);
    }
}
