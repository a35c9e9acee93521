import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// "Звонки за период": the first and last day of the calls to show, from 2013 to today.
Dialog {
    id: dialog

    readonly property var earliest: new Date(2013, 0, 1)

    signal rangeChosen(var from, var to)

    // A "dd.MM.yyyy" day, or an invalid date for anything else.
    function parseDay(text) {
        const parts = text.split(".")
        if (parts.length !== 3)
            return new Date(NaN)
        const day = new Date(Number(parts[2]), Number(parts[1]) - 1, Number(parts[0]))
        return isNaN(day.getTime()) || day.getDate() !== Number(parts[0]) ? new Date(NaN) : day
    }

    function isAllowed(day) {
        return !isNaN(day.getTime()) && day >= dialog.earliest && day <= new Date()
    }

    /// Opens with the filter's range when one is set, else with no start and today.
    function openWith(rangeSet, from, to) {
        const valid = rangeSet && !isNaN(from.getTime())
        fromField.text = valid ? Qt.formatDate(from, "dd.MM.yyyy") : ""
        toField.text = Qt.formatDate(rangeSet && !isNaN(to.getTime()) ? to : new Date(), "dd.MM.yyyy")
        dialog.open()
    }

    objectName: "callLogRangeDialog"
    modal: true
    title: qsTr("Звонки за период")

    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing

        Label {
            text: qsTr("C")
        }
        TextField {
            id: fromField

            objectName: "callLogRangeFrom"
            Accessible.name: qsTr("C")
            placeholderText: "dd.MM.yyyy"
            inputMask: "99.99.9999;_"
        }
        Label {
            text: qsTr("По")
        }
        TextField {
            id: toField

            objectName: "callLogRangeTo"
            Accessible.name: qsTr("По")
            placeholderText: "dd.MM.yyyy"
            inputMask: "99.99.9999;_"
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "callLogRangeCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "callLogRangeOk"
            text: qsTr("Ок")
            Accessible.name: text
            enabled: dialog.isAllowed(dialog.parseDay(fromField.text))
                && dialog.isAllowed(dialog.parseDay(toField.text))
            onClicked: dialog.accept()
        }
    }

    onAccepted: dialog.rangeChosen(dialog.parseDay(fromField.text), dialog.parseDay(toField.text))
}
