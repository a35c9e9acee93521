import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The form that creates or edits a personal or directory contact. It writes into the
// contact only when asked (apply); until then it only tells whether it differs.
Flickable {
    id: form

    property bool external: false

    readonly property alias nameText: nameField.text

    // The form's values, to fill from the contact when editing starts.
    function load(values) {
        nameField.text = values.name || ""
        companyField.text = values.company || ""
        positionField.text = values.position || ""
        phoneField.text = values.phone || ""
        emailField.text = values.email || ""
        nameField.forceActiveFocus()
    }

    // Writes the form into the editor's contact (the live one, or the copy with clone).
    function apply(editor, clone) {
        editor.setName(nameField.text.trim(), clone)
        editor.setCompany(companyField.text.trim(), clone)
        editor.setPosition(positionField.text.trim(), clone)
        editor.clearNumbers(clone)
        if (phoneField.text.trim() !== "")
            editor.addContactNumber(2, phoneField.text.trim(), "", clone)
        if (emailField.text.trim() !== "")
            editor.addEmail(emailField.text.trim(), "", clone)
    }

    objectName: "editContactCard"
    contentHeight: fields.implicitHeight + 2 * Theme.largeSpacing
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: fields

        x: Theme.largeSpacing
        y: Theme.largeSpacing
        width: Math.min(form.width - 2 * Theme.largeSpacing, Theme.implicitFieldWidth)
        spacing: Theme.spacing

        Label {
            text: qsTr("Имя")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        TextField {
            id: nameField

            objectName: "contactNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Имя")
            Accessible.name: qsTr("Имя")
        }

        Label {
            text: qsTr("Компания")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        TextField {
            id: companyField

            objectName: "contactCompanyField"
            Layout.fillWidth: true
            placeholderText: qsTr("Компания")
            Accessible.name: qsTr("Компания")
        }

        Label {
            text: qsTr("Должность")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        TextField {
            id: positionField

            objectName: "contactPositionField"
            Layout.fillWidth: true
            placeholderText: qsTr("Должность")
            Accessible.name: qsTr("Должность")
        }

        Label {
            text: qsTr("Телефон")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        TextField {
            id: phoneField

            objectName: "contactPhoneField"
            Layout.fillWidth: true
            placeholderText: qsTr("Телефон")
            inputMethodHints: Qt.ImhDialableCharactersOnly
            Accessible.name: qsTr("Телефон")
        }

        Label {
            text: qsTr("E-mail")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }
        TextField {
            id: emailField

            objectName: "contactEmailField"
            Layout.fillWidth: true
            placeholderText: qsTr("E-mail")
            inputMethodHints: Qt.ImhEmailCharactersOnly
            Accessible.name: qsTr("E-mail")
        }
    }
}
