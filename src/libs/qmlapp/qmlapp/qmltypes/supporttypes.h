#pragma once

#include <QtQml/qqml.h>

#include "models/devices/devicemodel.h"
#include "models/support/bpmmessagemodel.h"
#include "models/support/bpmticketmodel.h"

// Solvek.Settings: the support tickets, a ticket's conversation and the profile's devices,
// each page's own ("BpmTicketModel { client: ... }").
namespace QmlApp {

struct SupportAbstractChatApiModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractChatApiModel)
    QML_ANONYMOUS
};

// The tickets and a ticket's conversation take the application's locale from the client
// context once complete.
struct BpmTicketModelType
{
    Q_GADGET
    QML_FOREIGN(Models::BpmTicketModel)
    QML_NAMED_ELEMENT(BpmTicketModel)
};

struct BpmMessageModelType
{
    Q_GADGET
    QML_FOREIGN(Models::BpmMessageModel)
    QML_NAMED_ELEMENT(BpmMessageModel)
};

/// The devices the profile is signed in on ("DeviceModel {}").
struct DeviceModelType
{
    Q_GADGET
    QML_FOREIGN(Models::DeviceModel)
    QML_NAMED_ELEMENT(DeviceModel)
};

namespace DeviceStatusTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::DeviceStatusType)
QML_NAMED_ELEMENT(DeviceStatusType)
} // namespace DeviceStatusTypeForeign

namespace DeviceStatusActivityTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Models::DeviceStatusActivityType)
QML_NAMED_ELEMENT(DeviceStatusActivityType)
} // namespace DeviceStatusActivityTypeForeign

} // namespace QmlApp
