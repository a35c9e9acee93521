import QtQuick

// The auto-attendant in the scene "greetings".
AutoAttendantScene {
    scene: "greetings"
}
