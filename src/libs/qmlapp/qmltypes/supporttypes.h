#pragma once

#include <QtQml/qqml.h>

#include "models/devices/devicemodel.h"
#include "models/support/bpmmessagemodel.h"
#include "models/support/bpmticketmodel.h"
#include "services/qmlutils.h"

// Solvek.Settings: the support tickets, a ticket's conversation and the profile's devices,
// each page's own ("BpmTicketModel { client: ... }").
namespace QmlApp {

struct SupportAbstractChatApiModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractChatApiModel)
    QML_ANONYMOUS
};

struct SupportTicketBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::BpmTicketModel)
    QML_ANONYMOUS
};

struct SupportMessageBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::BpmMessageModel)
    QML_ANONYMOUS
};

/// The tickets, their dates shown as the other lists show theirs.
class QmlBpmTicketModel : public Models::BpmTicketModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BpmTicketModel)

public:
    explicit QmlBpmTicketModel(QObject *parent = nullptr)
        : Models::BpmTicketModel(parent)
    {
        setDateText([](const QDateTime &when) { return Utils::formatDateTime(when); });
    }
};

/// A ticket's conversation, its tooltips in the interface's language.
class QmlBpmMessageModel : public Models::BpmMessageModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BpmMessageModel)

public:
    explicit QmlBpmMessageModel(QObject *parent = nullptr)
        : Models::BpmMessageModel(withTooltips(), parent)
    {
    }

private:
    static Environment withTooltips()
    {
        Environment environment = Environment::client();
        environment.tooltip = [](const QDateTime &when) { return Utils::formatTooltip(when); };
        return environment;
    }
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
