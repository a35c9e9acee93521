import QtQuick

// The dialer tab in the scene "picker".
DialerPickerScene {
    scene: "connected"
    actOn: "transferButton,pickContactButton"
    typed: ""
    marked: "b|102"
}
