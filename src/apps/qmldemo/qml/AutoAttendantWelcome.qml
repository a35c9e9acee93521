import QtQuick

// The auto-attendant in the scene "welcome".
AutoAttendantScene {
    scene: "welcome"
}
