/*
 * Makes each dialog form in turn and checks its shown layout with ExpectNothingClipped: labels and
 * hexadecimal fields have room for their text, and no two sibling controls overlap. The
 * application name is set first, for the forms that show it as their title. Only the splits form
 * gets a device geometry, which is set so that its split description is the longest one. Each form
 * is made, checked and destroyed in one loop step.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "framework/TDevGeometry.h"
#include "ui/TAboutForm.h"
#include "ui/TBufferSearchForm.h"
#include "ui/TConfigForm.h"
#include "ui/TCopyBufferForm.h"
#include "ui/TFillForm.h"
#include "ui/THexEdit.h"
#include "ui/TSplitsForm.h"
#include "ui/TStringInputForm.h"

using namespace zuv::ui;

namespace {

// Every label shows its whole text, every hexadecimal field its widest eight digits, and no two
// controls of one parent lie over each other.
void ExpectNothingClipped(QWidget& form) {
    // Showing the form lets its layouts run, so each child has its laid-out size before the widths
    // are compared.
    form.show();
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        // Word-wrapped labels are skipped here because they may be narrower than their one-line
        // size hint; the next loop checks their height instead.
        if (label->text().isEmpty() || label->wordWrap() || !label->isVisibleTo(&form))
            continue;
        EXPECT_LE(label->sizeHint().width(), label->width())
            << form.objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->wordWrap())
            continue;
        // heightForWidth at the label's current width is the height the wrapped text needs.
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << form.objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (const THexEdit* field : form.findChildren<THexEdit*>()) {
        if (!field->isVisibleTo(&form))
            continue;
        // The 8 pixels are a margin on top of the text's advance.
        const int needed = field->fontMetrics().horizontalAdvance("DDDDDDDD") + 8;
        EXPECT_LE(needed, field->width())
            << form.objectName().toStdString() << ": " << field->objectName().toStdString();
    }
    for (const QWidget* parent : form.findChildren<QWidget*>()) {
        // Only direct children are compared, so a control is never tested against widgets that lie
        // inside it.
        const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            // Starting j at i + 1 tests each pair once.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                // Top-level windows are skipped because their geometry is in screen coordinates,
                // not the parent's.
                if (!controls[i]->isVisibleTo(&form) || !controls[j]->isVisibleTo(&form) ||
                    controls[i]->isWindow() || controls[j]->isWindow())
                    continue;
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << form.objectName().toStdString() << ": "
                    << controls[i]->objectName().toStdString() << " over "
                    << controls[j]->objectName().toStdString();
            }
        }
    }
}

} // namespace

TEST(DialogLayout, NothingIsClippedOrCovered) {
    // The longest texts these forms show: the demo programmer's name as the application's title,
    // the longest description of the splits.
    QCoreApplication::setApplicationName("Demo Programmer");
    // The geometry is a local of the test, so it outlives every form that holds a pointer to it.
    zuv::TDevGeometry geometry;
    geometry.SetWordBits(16);
    geometry.SetDeviceSize(0x2000);
    geometry.SetSplits(8);
    geometry.SetSelectedSplit(7);
    geometry.SetSets(8);
    geometry.SetSelectedSet(7);
    // The forms are kept as makers, not objects, so only one form exists and is shown at a time.
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TFillForm>(); },
        [] { return std::make_unique<TBufferSearchForm>(); },
        [] { return std::make_unique<TCopyBufferForm>(); },
        [&geometry] {
            auto form = std::make_unique<TSplitsForm>();
            // The geometry is given before the check, so the form's labels already hold the split
            // text whose width is measured.
            form->SetGeometry(&geometry);
            return form;
        },
        [] { return std::make_unique<TStringInputForm>(); },
        [] { return std::make_unique<TAboutForm>(); },
        [] { return std::make_unique<TConfigForm>(); },
    };
    for (const auto& make : makers) {
        // The unique_ptr destroys the form at the end of each step, before the next one is made.
        const std::unique_ptr<QWidget> form = make();
        ExpectNothingClipped(*form);
    }
}
