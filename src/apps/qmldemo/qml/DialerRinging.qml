import QtQuick

// The dialer tab in the scene "ringing".
DialerScene {
    scene: "ringing"
}
