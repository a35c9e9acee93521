import QtQuick

// The dialer's suggestions, outgoing lines and picker numbers with fixed rows, for the
// pictures of the dial state and the contact picker.
QtObject {
    readonly property ListModel suggestions: ListModel {
        function setFilter(text) {
            clear()
            if (text === "")
                return
            const row = { avatarId: "", descriptionFilter: text }
            append(Object.assign({}, row, { identifier: "a", name: "Анна Смирнова",
                initials: "АС", status: 0, statusDescription: "79161234567" }))
            append(Object.assign({}, row, { identifier: "b", name: "Борис Петров",
                initials: "БП", status: 1, statusDescription: "79161239900" }))
            append(Object.assign({}, row, { identifier: "o", name: "ООО «Рога и копыта»",
                initials: "ОР", status: 4, statusDescription: "74957916100" }))
        }
        function updateExternalContactFilter() {}
    }

    readonly property ListModel lines: ListModel {
        property string outgoingNumber: "74951000000"
        property bool outgoingLinesChangeEnabled: true
        property bool outgoingLineChangePending: false

        function setFilter(text) {}

        Component.onCompleted: {
            append({ number: "74951000000", comment: "Офис на Тверской", region: "Москва" })
            append({ number: "74952000000", comment: "", region: "Москва" })
            append({ number: "78121000000", comment: "Филиал", region: "Санкт-Петербург" })
            append({ number: "sip:office@pbx.kavro.net", comment: "", region: "SIP" })
            append({ number: "88005550101", comment: "Бесплатная линия", region: "8-800" })
        }
    }

    readonly property ListModel pickerNumbers: ListModel {
        property var selectedNumbers: ["102"]
        property var selectedNumbersByHand: []
        property bool singleSelection: true

        function makeId(contact, number) { return contact + "|" + number }
        function selectId(id, on) {}
        function clearSelection() {}
        function setFilter(text) {}
        function setFilterExcludeId(id) {}
        function showEmployees() {}
        function showPersonal() {}

        Component.onCompleted: {
            // Presence: 0 online, 1 away, 3 offline.
            const row = { avatarId: "", nameFilter: "", descriptionFilter: "", selected: false }
            append(Object.assign({}, row, { identifier: "a", name: "Анна Смирнова",
                initials: "АС", status: 0, number: "101", statusDescription: "101" }))
            append(Object.assign({}, row, { identifier: "b", name: "Борис Петров",
                initials: "БП", status: 1, number: "102", statusDescription: "102",
                selected: true }))
            append(Object.assign({}, row, { identifier: "b", name: "Борис Петров",
                initials: "БП", status: 1, number: "79161239900",
                statusDescription: "79161239900" }))
            append(Object.assign({}, row, { identifier: "c", name: "Вера Кузнецова",
                initials: "ВК", status: 3, number: "103", statusDescription: "103" }))
        }
    }
}
