#pragma once

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kstest::call {

// Each test source defines the maker of its test class.
std::unique_ptr<QObject> MakeDurationTest();
std::unique_ptr<QObject> MakePlacementTest();
std::unique_ptr<QObject> MakeCallCardHelpersTest();

inline std::vector<std::pair<const char *, std::function<std::unique_ptr<QObject>()>>> Areas()
{
    return {
        { "duration", &MakeDurationTest },
        { "placement", &MakePlacementTest },
        { "callcardhelpers", &MakeCallCardHelpersTest },
    };
}

} // namespace kstest::call
