import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components

// The people picked so far as chips before the search text.
Window {
    width: 420
    height: 140
    color: Theme.colors.primarySurface

    SearchInput {
        id: input

        x: 20
        y: 20
        width: 380
        showSearchIcon: true
        Component.onCompleted: {
            input.addContact("u-bob", "Bob Baker")
            input.addContact("u-carol", "Carol Cole")
            input.addContact("u-dave", "Dave Dunn")
            input.searchString = "er"
        }
    }
}
