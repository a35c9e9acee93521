import QtQuick

// The dialer tab in the scene "dial".
DialerScene {
    scene: "dial"
}
