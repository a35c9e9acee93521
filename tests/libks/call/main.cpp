// The call tests share one program: each area is one test class. With an area name as its
// first argument the program runs only that area (the remaining arguments go to Qt Test);
// without one it runs them all.

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "libks/call/callareas.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QObject>()>>> areas =
        kstest::call::Areas();
    const char *only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char *> args(argv, argv + argc);
    if (only)
        args.erase(args.begin() + 1);
    int failed = 0;
    bool found = false;
    for (const auto &[name, make] : areas) {
        if (only && std::strcmp(only, name) != 0)
            continue;
        found = true;
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), int(args.size()), args.data()) != 0 ? 1 : 0;
    }
    if (!found) {
        qWarning("No test area %s", only);
        return 2;
    }
    return failed;
}
