#pragma once

// Force-included first into every test source of a folder's combined test program
// (see cmake/KsTesting.cmake). Qt's QTEST_MAIN family then registers the test class
// under its file's area instead of defining main(); the program's main() runs the
// area named by its first argument. Test sources keep writing QTEST_MAIN as usual.

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtTest/qtest.h>

namespace kstest {

using TestRunner = int (*)(int argc, char *argv[]);

/// Records one test source: its area is the file name without "tst_" and ".cpp".
class TestRegistration
{
public:
    TestRegistration(const char *sourceFile, TestRunner runner);
};

} // namespace kstest

// Names carry __COUNTER__ so that several test sources can share one translation unit.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) KS_TEST_ENTRY(TestObject, __COUNTER__, __VA_ARGS__)
#define KS_TEST_ENTRY(TestObject, N, ...) KS_TEST_ENTRY_(TestObject, N, __VA_ARGS__)
#define KS_TEST_ENTRY_(TestObject, N, ...)                                                         \
    static int ksRunTest##N(int argc, char *argv[])                                                \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    static const kstest::TestRegistration ksTestRegistration##N(__FILE__, ksRunTest##N);
