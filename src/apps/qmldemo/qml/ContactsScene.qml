import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Contacts.Components
import Solvek.Contacts.Pages

// The contacts tab in one scene (a search, a card, the form, the filter, a deletion), over
// the demo's address book, which the demo binds before it calls stage().
Window {
    id: window

    property string scene: "card"
    readonly property AddressBookProxyModel demoContacts: tab.contacts

    function stage() {
        const dana = demoContacts.getIndexById("p-dana")
        if (scene === "external")
            return
        if (scene === "search") {
            tab.searchText = "ифлук"
            return
        }
        tab.tryToChangeIndex(dana)
        if (scene === "edit")
            tab.startEditContact()
        else if (scene === "filter")
            tab.toggleFilterMenu()
        else if (scene === "delete")
            tab.deleteContact("p-dana", "Dana Drake")
    }

    width: 900
    height: 700
    color: Theme.colors.background

    ContactTab {
        id: tab

        anchors.fill: parent
        // The demo has no customer account: the header shows a balance of its own.
        balanceText: "1 234.50"
        balanceCurrencyText: "₽"
        balanceVisible: !tab.editing
        canReplenish: true
    }
}
