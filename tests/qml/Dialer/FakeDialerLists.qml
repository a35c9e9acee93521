import QtQuick

// Stand-ins for the dialer's suggestions, outgoing lines and picker numbers; what the pages
// ask of them is recorded.
QtObject {
    readonly property ListModel suggestions: ListModel {
        property var filters: []
        property int refreshes: 0

        function setFilter(text) {
            filters = filters.concat([text])
            clear()
            if (text === "")
                return
            append({ identifier: "ann", name: "Анна Смирнова", initials: "АС", avatarId: "",
                status: 0, statusDescription: "79161234567", descriptionFilter: text })
            append({ identifier: "bob", name: "Борис Петров", initials: "БП", avatarId: "",
                status: 1, statusDescription: "79167654321", descriptionFilter: text })
        }
        function updateExternalContactFilter() { refreshes++ }
    }

    readonly property ListModel lines: ListModel {
        property string outgoingNumber: "74951000000"
        property bool outgoingLinesChangeEnabled: true
        property bool outgoingLineChangePending: false
        property var filters: []

        function setFilter(text) { filters = filters.concat([text]) }

        Component.onCompleted: {
            append({ number: "74951000000", comment: "Офис", region: "Москва", name: "" })
            append({ number: "78121000000", comment: "", region: "Санкт-Петербург", name: "" })
            append({ number: "sip:office@pbx.kavro.net", comment: "", region: "SIP", name: "" })
            append({ number: "88005550101", comment: "Бесплатный", region: "8-800", name: "" })
        }
    }

    readonly property ListModel pickerNumbers: ListModel {
        property var selectedNumbers: []
        property var selectedNumbersByHand: []
        property bool singleSelection: false
        property var requests: []

        function makeId(contact, number) { return contact + "|" + number }
        function selectId(id, on) {
            requests = requests.concat(["select " + id + " " + on])
            const number = id.split("|")[1]
            if (on && singleSelection)
                selectedNumbers = []
            for (let i = 0; i < count; ++i) {
                if (get(i).number === number)
                    setProperty(i, "selected", on)
                else if (on && singleSelection)
                    setProperty(i, "selected", false)
            }
            selectedNumbers = on ? selectedNumbers.concat([number])
                                 : selectedNumbers.filter(n => n !== number)
        }
        function clearSelection() {
            requests = requests.concat(["clear"])
            selectedNumbers = []
            for (let i = 0; i < count; ++i)
                setProperty(i, "selected", false)
        }
        function addSelectedNumberByHand(number) {
            selectedNumbersByHand = selectedNumbersByHand.concat([number])
        }
        function removeSelectedNumberByHand(number) {
            selectedNumbersByHand = selectedNumbersByHand.filter(n => n !== number)
        }
        function setFilter(text) {
            requests = requests.concat(["filter " + text])
            for (let i = 0; i < count; ++i) {
                setProperty(i, "nameFilter", text)
                setProperty(i, "descriptionFilter", text)
            }
        }
        function setFilterExcludeId(id) { requests = requests.concat(["exclude " + id]) }
        function showEmployees() { requests = requests.concat(["employees"]) }
        function showPersonal() { requests = requests.concat(["personal"]) }

        Component.onCompleted: {
            const row = { avatarId: "", status: 0, nameFilter: "", descriptionFilter: "",
                selected: false }
            append(Object.assign({}, row, { identifier: "ann", name: "Анна <b>Смирнова</b>",
                initials: "АС", number: "101", statusDescription: "101" }))
            append(Object.assign({}, row, { identifier: "bob", name: "Борис Петров", initials: "БП",
                number: "102", statusDescription: "102" }))
            append(Object.assign({}, row, { identifier: "bob", name: "Борис Петров", initials: "БП",
                number: "79167654321", statusDescription: "79167654321", status: 1 }))
        }
    }

    // The personal contacts a number is given to; searched names are marked as the model does.
    readonly property ListModel personalContacts: ListModel {
        property var filters: []

        function setFilter(text) {
            filters = filters.concat([text])
            for (let i = 0; i < count; ++i)
                setProperty(i, "nameFilter", get(i).name.toLowerCase().indexOf(text) >= 0 ? text : "")
        }

        Component.onCompleted: {
            const row = { avatarId: "", status: 4, statusDescription: "", nameFilter: "",
                descriptionFilter: "", selected: false, account: "" }
            append(Object.assign({}, row, { identifier: "p-1", name: "Dan Dentist",
                initials: "DD" }))
            append(Object.assign({}, row, { identifier: "p-2", name: "Eve Egorova",
                initials: "EE" }))
        }
    }
}
