#pragma once

#include <QtQml/qqml.h>

#include "libks/call/icallhandler.h"
#include "models/calls/audiodevicemodel.h"
#include "models/calls/callmodel.h"
#include "models/calls/flipcallmodel.h"
#include "models/calls/floatingcallposition.h"
#include "models/calls/outgoingdiallinesmodel.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"
#include "qmlapp/services/callhandler.h"
#include "qmlapp/services/callstate.h"

// Solvek.Dialer: the call card's handler, its states ("CallState.Connected"), the current
// calls and the floating windows' positions.
namespace QmlApp {

// The call card's base, which the call-card manager drives: known by its members only.
struct CallHandlerBaseType
{
    Q_GADGET
    QML_FOREIGN(ks::gui::callcard::ICallHandler)
    QML_ANONYMOUS
};

struct CallHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallHandler)
    QML_NAMED_ELEMENT(CallHandler)
};

namespace CallStateEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::CallState)
QML_NAMED_ELEMENT(CallState)
} // namespace CallStateEnums

// The current calls of the side panel and the floating windows.
struct CallModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CallModel)
    QML_NAMED_ELEMENT(CallModel)
};

// The call's audio devices, for the device popup.
struct AudioDeviceModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AudioDeviceModel)
    QML_NAMED_ELEMENT(AudioDeviceModel)
};

// Where the current call can be flipped to, for the flip dialog.
struct FlipCallModelType
{
    Q_GADGET
    QML_FOREIGN(Models::FlipCallModel)
    QML_NAMED_ELEMENT(FlipCallModel)
};

// The floating window's place and flags as its controller sees them.
struct FloatingCallPositionType
{
    Q_GADGET
    QML_FOREIGN(Models::FloatingCallPosition)
    QML_NAMED_ELEMENT(FloatingCallPosition)
};

// The suggestions under the number field.
struct NumberSearchFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::NumberSearchSortFilterProxyModel)
    QML_NAMED_ELEMENT(NumberSearchFilterProxyModel)
};

// The outgoing-number selector's lines.
struct OutgoingDialLinesModelType
{
    Q_GADGET
    QML_FOREIGN(Models::OutgoingDialLinesModel)
    QML_NAMED_ELEMENT(OutgoingDialLinesModel)
};

// The numbers of the transfer and add-member picker.
struct ContactPhoneFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ContactPhoneSortFilterProxyModel)
    QML_NAMED_ELEMENT(ContactPhoneFilterProxyModel)
};

// The personal contacts the call panel gives a number to.
struct PersonalContactListFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::PersonalContactListSortFilterProxyModel)
    QML_NAMED_ELEMENT(PersonalContactListFilterProxyModel)
};

} // namespace QmlApp
