import QtQuick

// The dialer tab in the scene "lines".
DialerPickerScene {
    scene: "dial"
    actOn: "outgoingLineButton"
    typed: ""
}
