import QtQuick
import Solvek.Dialer
import Demo.Calls

// One call's floating window over a fixed row of the demo call list.
FloatingCallWindow {
    id: window

    property int demoRow: 0
    readonly property DemoCallModel demoCalls: DemoCallModel {}
    readonly property var values: demoCalls.get(demoRow)

    calls: demoCalls
    row: demoRow
    name: values.name
    number: values.number
    jobOrCompany: values.jobOrCompany
    status: values.status
    isContinuable: values.isContinuable
    isIncoming: values.isIncoming
    isHideable: values.isHideable
    isMuteable: values.isMuteable
    isOnHold: values.isOnHold
    isAnswerable: values.isAnswerable
    isCloseable: values.isCloseable
    x: 40
    y: 40
}
