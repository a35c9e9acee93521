import QtQuick
import Kavro.Utils
import Solvek.Client
import Solvek.Conferences
import Solvek.Interactions
import Solvek.Settings

// The meetings tab of the main window: its page over the client's rooms, number lists and
// services, which the tab makes over the client context.
ConferencesPage {
    id: tab

    rooms: ownRooms
    userNumbers: employeeNumbers
    personalNumbers: personalNumbers
    interactions: ownInteractions
    roomService: ownRoomService
    access: ownAccess
    promotions: ownPromotions
    settings: ProfileSettings

    Component.onCompleted: ownClient.updateSession()

    ConferenceModel {
        id: ownRooms
    }

    Client {
        id: ownClient
    }

    // Employees' presence follows the page's web API client. Qt 6.4's qmllint does not
    // resolve the client's type through the declarations: the "client" lines are not linted.
    UserContactNumberModel {
        id: employeeNumbers

        client: ownClient // qmllint disable
    }

    PersonalContactNumberModel {
        id: personalNumbers
    }

    ServiceChecker {
        id: ownRoomService

        client: ownClient // qmllint disable
        services: ["CONF_ROOM_1", "CONF_ROOM_2", "CONF_ROOM_3", "CONF_ROOM_4"]
        condition: ServiceChecker.AnyOf
    }

    Authorization {
        id: ownAccess

        client: ownClient // qmllint disable
    }

    Promotions {
        id: ownPromotions
    }

    Interactions {
        id: ownInteractions
    }
}
