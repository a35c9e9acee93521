#pragma once

// Force-included first into every test source of a folder's combined test program
// (see cmake/KsTesting.cmake). A test class is registered under its file's area with
// KS_TEST_REGISTER instead of defining main(); the program's main() runs the area named by
// its first argument. Test sources keep writing Qt's QTEST_MAIN family, which this header
// points at the registry; it uses Qt Test's public interface only.

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtTest/qtest.h>

#include <type_traits>

#if defined(QT_WIDGETS_LIB)
#include <QtWidgets/QApplication>
#elif defined(QT_GUI_LIB)
#include <QtGui/QGuiApplication>
#endif

namespace kstest {

using TestRunner = int (*)(int argc, char *argv[]);

/// Records one test source: its area is the file name without "tst_" and ".cpp".
class TestRegistration
{
public:
    TestRegistration(const char *sourceFile, TestRunner runner);
};

/// No application object, as QTEST_APPLESS_MAIN has.
struct NoApplication
{
    NoApplication(int &, char **) { }
    void setAttribute(Qt::ApplicationAttribute, bool) { }
};

/// The application object QTEST_MAIN makes for the libraries the program links.
#if defined(QT_WIDGETS_LIB)
using GuiApplication = QApplication;
#elif defined(QT_GUI_LIB)
using GuiApplication = QGuiApplication;
#else
using GuiApplication = QCoreApplication;
#endif

template<typename T, typename = void>
struct HasInitMain : std::false_type
{
};
template<typename T>
struct HasInitMain<T, std::void_t<decltype(T::initMain())>> : std::true_type
{
};

/// Runs one test class as Qt's QTEST_MAIN family does: the class's initMain() first when it
/// has one, then the application object, then the tests.
template<typename TestObject, typename Application>
int RunTestClass(int argc, char *argv[])
{
    if constexpr (HasInitMain<TestObject>::value)
        TestObject::initMain();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace kstest

/// Registers TestObject under its file's area, run with an Application (QCoreApplication,
/// kstest::GuiApplication or kstest::NoApplication). Names carry __COUNTER__ so that several
/// test sources can share one translation unit.
#define KS_TEST_REGISTER(TestObject, Application)                                                  \
    KS_TEST_REGISTER_(TestObject, Application, __COUNTER__)
#define KS_TEST_REGISTER_(TestObject, Application, N) KS_TEST_REGISTER__(TestObject, Application, N)
#define KS_TEST_REGISTER__(TestObject, Application, N)                                             \
    static int ksRunTest##N(int argc, char *argv[])                                                \
    {                                                                                              \
        return kstest::RunTestClass<TestObject, Application>(argc, argv);                          \
    }                                                                                              \
    static const kstest::TestRegistration ksTestRegistration##N(__FILE__, ksRunTest##N);

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) KS_TEST_REGISTER(TestObject, kstest::GuiApplication)
#define QTEST_GUILESS_MAIN(TestObject) KS_TEST_REGISTER(TestObject, QCoreApplication)
#define QTEST_APPLESS_MAIN(TestObject) KS_TEST_REGISTER(TestObject, kstest::NoApplication)
