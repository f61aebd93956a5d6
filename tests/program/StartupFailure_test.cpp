// The program as main starts it, with an allocation that fails during start-up: the failure
// is shown in a message box, the program returns, and the session file stays as it was on
// disk, since the global objects are not freed and so write nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/settings/TZUVConfig.h"
#include "support/AllocationFailure.h"
#include "support/TempDir.h"
#include "ui/app/Program.h"

namespace {

// Which allocation fails: the configuration store's own, or the log's, made after the store
// has read the session.
enum class Failure { None, Store, Log };
Failure failure = Failure::None;

bool Chosen(std::size_t size) {
    switch (failure) {
    case Failure::None:
        return false;
    case Failure::Store:
        return size == sizeof(zuv::TZUVConfig) && !zuv::OEMName.empty() && !zuv::ZUVConfig;
    case Failure::Log:
        return size == sizeof(zuv::TLog) && zuv::ZUVConfig && !zuv::Log;
    }
    return false;
}

// The chosen allocation fails once.
bool FailsNow(std::size_t size) {
    if (!Chosen(size))
        return false;
    failure = Failure::None;
    return true;
}

// The texts of the message boxes the program showed; each is answered as it comes up.
std::vector<std::string> shownTexts;

class BoxAnswerer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            shownTexts.push_back(box->text().toStdString());
            QMetaObject::invokeMethod(
                box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs in every application object's constructor, before the program installs anything.
void AnswerBoxes() {
    auto* answerer = new BoxAnswerer;
    answerer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(answerer);
}

TEST(StartupFailure, IsShownAndLeavesTheSessionFileAsItWas) {
    qAddPreRoutine(AnswerBoxes);
    zuv::test::RefuseAllocations(&FailsNow);
    struct Case {
        Failure failure;
        const char* message;
    };
    const Case cases[] = {
        {Failure::Store, "Unable to allocate memory for Global Configuration object!"},
        // What ran out, not the name of the exception.
        {Failure::Log, "memory ran out (the system would give the program no more)"},
    };
    // Line ends and the session-only line that a save would change.
    const std::string stored = "Log.Level=3\nHidden.Device.ByteSwap=TRUE\nBench.Note=as it is\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        zuv::test::TempDir dir;
        std::string session = dir.Write("Bench.zvs", stored);
        std::string program = "Zuv";
        char* argv[] = {program.data(), session.data(), nullptr};
        shownTexts.clear();
        failure = c.failure;
        EXPECT_EQ(zuv::ui::RunProgram(2, argv), 0);
        EXPECT_EQ(failure, Failure::None) << "the allocation was not made";
        failure = Failure::None;
        EXPECT_EQ(shownTexts, std::vector<std::string>{c.message});
        EXPECT_EQ(zuv::test::TempDir::Read(session), stored);
        zuv::DestroyGlobals(); // what the failed start left behind
    }
}

} // namespace
