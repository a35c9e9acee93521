pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Utils

// The wizard's numbers as typed or read: each shown in display form, an invalid one in the
// negative colour; a click edits one.
ListView {
    id: root

    property int validCount: 0
    property int invalidCount: 0
    // The entries as stored, and in display form one a line.
    readonly property var phoneNumbers: root.entries
    readonly property string text: root.entries.map(n => Utils.formatPhoneNumber(n)).join("\n")
    property var entries: []

    function addNumbers(list: var) {
        const next = root.entries.slice()
        for (const entry of list) {
            const cleaned = Utils.cleanPhoneNumber(entry)
            if (cleaned.length > 0)
                next.push(cleaned)
        }
        root.setEntries(next)
    }

    function setEntries(list: var) {
        let valid = 0
        for (const entry of list) {
            if (Utils.validatePhoneNumber(entry))
                ++valid
        }
        root.entries = list
        root.validCount = valid
        root.invalidCount = list.length - valid
    }

    function clear() {
        root.setEntries([])
    }

    function firstInvalid(): int {
        return root.entries.findIndex(n => !Utils.validatePhoneNumber(n))
    }

    objectName: "smsPhonePreview"
    clip: true
    model: root.entries
    delegate: PhoneDelegate {
        width: ListView.view.width
        onEdited: (index, text) => {
            const next = root.entries.slice()
            next[index] = text
            root.setEntries(next)
        }
        onRemoved: (index) => {
            const next = root.entries.slice()
            next.splice(index, 1)
            root.setEntries(next)
        }
    }
}
