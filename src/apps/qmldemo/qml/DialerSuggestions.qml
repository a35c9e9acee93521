import QtQuick

// The dialer tab in the scene "suggestions".
DialerPickerScene {
    scene: "dial"
    actOn: "numberField"
    typed: "7916"
}
