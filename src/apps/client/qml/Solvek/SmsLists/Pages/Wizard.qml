pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Utils
import Solvek.SmsLists.Components

// The creation of a list: its numbers, then its name and first message.
StackView {
    id: root

    property int maxPhoneNumbers: 100
    property string topic: ""
    property var phoneNumbers: []
    property string message: ""

    signal canceled
    signal finished(string topic, var phoneNumbers, string message)

    function cancel() {
        root.reset()
        root.canceled()
    }

    function reset() {
        root.topic = ""
        root.phoneNumbers = []
        root.message = ""
    }

    objectName: "smsWizard"
    initialItem: numbersPage

    CreateMailingList {
        id: numbersPage

        maxPhoneNumbers: root.maxPhoneNumbers
        onCanceled: root.cancel()
        onEditNumbers: root.push(batchComponent, { text: numbersPage.numbersText })
        onNext: (numbers) => {
            root.phoneNumbers = numbers
            root.push(nameComponent)
        }
    }

    Component {
        id: batchComponent

        BatchEdit {
            maxPhoneNumbers: root.maxPhoneNumbers
            onBack: root.pop()
            onAdded: (lines) => {
                numbersPage.setPhoneNumbers(lines)
                root.pop()
            }
        }
    }

    Component {
        id: nameComponent

        MailingListName {
            onBack: root.pop()
            onCanceled: root.cancel()
            onDone: (name, text) => {
                root.topic = name
                root.message = text
                const count = root.phoneNumbers.length
                root.finished(root.topic, root.phoneNumbers, root.message)
                Tracker.sendEvent("group_sms", "create_finish", "", count)
                root.reset()
            }
        }
    }
}
