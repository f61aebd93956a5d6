// Test main for widget tests: GoogleTest inside a QApplication.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/RunTests.h"
#include "support/TestHome.h"

int main(int argc, char** argv) {
    zuv::test::PrepareTestHome();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return zuv::test::RunAllTests();
}
