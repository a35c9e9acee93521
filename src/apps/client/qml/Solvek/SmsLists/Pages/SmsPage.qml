import QtQuick
import Solvek.Client
import Solvek.SmsLists.Pages

// The SMS tab: its own web API client and the mailing lists over it.
FocusScope {
    id: root

    implicitWidth: 900
    implicitHeight: 800

    Client {
        id: pageClient

        environment: ApiEnvironment
    }

    SmsMailing {
        anchors.fill: parent
        focus: true
        client: pageClient
    }
}
