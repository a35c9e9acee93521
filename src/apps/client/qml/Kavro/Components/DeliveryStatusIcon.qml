import QtQuick
import Kavro.Theme
import Kavro.Utils

Icon {
    property int status: Utils.Unknown

    width: Theme.smallIconSize
    height: Theme.smallIconSize
    name: {
        switch (status) {
        case Utils.Sending:
            return "icons/time"
        case Utils.Sent:
            return "icons/check"
        case Utils.Delivered:
        case Utils.Read:
            return "icons/checked"
        default:
            return "icons/warning"
        }
    }
    color: {
        switch (status) {
        case Utils.Sending:
        case Utils.Sent:
        case Utils.Delivered:
            return Theme.colors.darkGrey
        case Utils.Read:
            return Theme.colors.accent
        default:
            return Theme.colors.accentNegative
        }
    }
}
