#pragma once

#include <QtQml/qqml.h>

#include "kschat/callsfilter.h"

// Solvek.CallsFilter: the kinds of call a calls search looks for ("CallsFilter.Missed").
namespace QmlApp {

namespace CallsFilterEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ks::chat::CallsFilter)
QML_NAMED_ELEMENT(CallsFilter)
} // namespace CallsFilterEnums

} // namespace QmlApp
