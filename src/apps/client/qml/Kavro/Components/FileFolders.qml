pragma Singleton
import QtQuick

// The folder a file was last chosen from in this run: every file dialog starts there.
QtObject {
    // A file URL; empty until a file is chosen.
    property string lastFolder
}
