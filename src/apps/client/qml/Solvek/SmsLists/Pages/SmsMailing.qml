pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Utils
import Solvek.Client
import Solvek.SmsLists.Pages

// The mailing lists and, over them, the creation wizard; hidden while the client is not ready.
Item {
    id: root

    property Client client: null
    property Updater updater: null
    readonly property int maxPhoneNumbers: 100
    readonly property bool ready: root.client !== null && root.client.ready

    StackView {
        id: stack

        objectName: "smsStack"
        anchors.fill: parent
        visible: root.ready
        initialItem: lists
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: !root.ready
        visible: running
    }

    MailingLists {
        id: lists

        client: root.client
        maxPhoneNumbers: root.maxPhoneNumbers
        updater: root.updater
        onStartWizard: {
            if (stack.depth === 1)
                stack.push(wizardComponent)
        }
    }

    Component {
        id: wizardComponent

        Wizard {
            maxPhoneNumbers: root.maxPhoneNumbers
            onCanceled: stack.pop()
            onFinished: (topic, phoneNumbers, message) => {
                lists.createList(topic, phoneNumbers, message)
                stack.pop()
            }
        }
    }

    Connections {
        target: root.client

        function onReadyChanged() {
            stack.pop(null)
        }
    }
}
