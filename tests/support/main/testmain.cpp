// The main() of a folder's combined test program: runs the one area its first
// argument names, with the remaining arguments going to QTest.
#include "support/testentry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, kstest::TestRunner> &registry()
{
    static std::map<std::string, kstest::TestRunner> areas;
    return areas;
}

std::string areaOf(const char *sourceFile)
{
    std::string name(sourceFile);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
        name.resize(name.size() - 4);
    if (name.compare(0, 4, "tst_") == 0)
        name.erase(0, 4);
    return name;
}

} // namespace

kstest::TestRegistration::TestRegistration(const char *sourceFile, TestRunner runner)
{
    registry()[areaOf(sourceFile)] = runner;
}

int main(int argc, char *argv[])
{
    const auto &areas = registry();
    const auto found = argc > 1 ? areas.find(argv[1]) : areas.end();
    if (found == areas.end()) {
        std::fprintf(stderr, "usage: %s <area> [QTest options]\nareas:", argv[0]);
        for (const auto &area : areas)
            std::fprintf(stderr, " %s", area.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // QTest sees the program name followed by the options after the area.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
