// The test main: one application on the offscreen platform for all the tests of a binary. The
// widget tests get a QApplication; the tests of the libraries below the window get a
// QGuiApplication and no Widgets library, so a widget used there breaks their build.
#include <gtest/gtest.h>

#ifdef ORVALEN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest asks each binary for its list of tests before running them one by one: listing needs
    // no application (and so starts no display platform).
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    TestApplication::setApplicationName("orvalen-tests");
    return RUN_ALL_TESTS();
}
