pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Core

// The form that creates or edits a personal or directory contact. It only holds what the
// user types; the page moves it into the contact. Each list of numbers keeps one empty row
// at its end while it is below its maximum.
ScrollView {
    id: form

    property alias avatarPath: avatarEditor.avatarPath
    property bool isExternalContact: false
    property bool isEditContact: false
    property alias name: nameField.text
    property alias company: companyField.text
    property alias position: positionField.text
    property alias department: departmentField.text
    property alias site: siteField.text
    property alias note: noteField.text
    // The date the calendar shows selected; the calendar itself is made on first use.
    property date calendarDate: new Date()
    // Made when the calendar is first opened: a form shown to read or type never builds its
    // month grid.
    property CalendarPopUp calendar: null
    readonly property date birthday: dateField.text !== "" ? calendarDate
        : new Date(1800, new Date().getMonth(), new Date().getDate())
    readonly property bool hasBirthday: birthday.getFullYear() > new Date().getFullYear() - 130
        && birthday <= new Date()

    readonly property int maxPhones: 10
    readonly property int maxSips: 5
    readonly property int maxEmails: isExternalContact ? 10 : 5
    // settings::ContactNumberType values offered for a phone row.
    readonly property var phoneTypes: isExternalContact ? [0, 2, 8, 9, 10, 6] : [2, 0, 1, 3, 4, 5, 10]
    readonly property int defaultTypeIndex: isExternalContact ? 0 : 2
    // Set while rows are filled in, so the rows' typing rules stay quiet.
    property bool filling: false

    function focusFirstField() {
        nameField.forceActiveFocus()
    }

    function clear(addDefaultItem) {
        dateField.text = ""
        calendarDate = new Date()
        site = ""
        name = ""
        department = ""
        company = ""
        position = ""
        note = ""
        isEditContact = false
        phoneRows.clear()
        sipRows.clear()
        emailRows.clear()
        if (addDefaultItem) {
            appendEmptyRow(phoneRows)
            appendEmptyRow(sipRows)
            appendEmptyRow(emailRows)
        }
    }

    function appendEmptyRow(rows) {
        rows.append({ number: "", comment: "", typeIndex: defaultTypeIndex })
    }

    function typeIndexOf(entry) {
        if (entry.type === undefined || entry.type === "")
            return defaultTypeIndex
        return phoneTypes.indexOf(Utils.getContactNumberTypeByText(entry.type))
    }

    function getPhoneNumbers() {
        const numbers = []
        for (let i = 0; i < phoneRows.count; ++i) {
            const row = phoneRows.get(i)
            if (row.number === "")
                continue
            const type = row.typeIndex >= 0 && row.typeIndex < phoneTypes.length
                ? phoneTypes[row.typeIndex] : 12
            numbers.push([type, row.number, isExternalContact ? row.comment : ""])
        }
        return numbers
    }

    function getSipNumbers() {
        const numbers = []
        for (let i = 0; i < sipRows.count; ++i) {
            if (sipRows.get(i).number !== "")
                numbers.push(sipRows.get(i).number)
        }
        return numbers
    }

    function getEmailNumbers() {
        const numbers = []
        for (let i = 0; i < emailRows.count; ++i) {
            const row = emailRows.get(i)
            if (row.number !== "")
                numbers.push([row.number, isExternalContact ? row.comment : ""])
        }
        return numbers
    }

    function fillRows(rows, max, list, toRow) {
        filling = true
        rows.clear()
        for (const entry of list) {
            if (rows.count < max)
                rows.append(toRow(entry))
        }
        if (rows.count < max)
            appendEmptyRow(rows)
        filling = false
    }

    function setPhoneNumbers(list) {
        fillRows(phoneRows, maxPhones, list, entry => ({
            number: entry.number || "",
            comment: entry.comment || "",
            typeIndex: typeIndexOf(entry)
        }))
    }

    function setSipNumbers(list) {
        fillRows(sipRows, maxSips, list, entry => ({
            number: entry,
            comment: "",
            typeIndex: defaultTypeIndex
        }))
    }

    function setEmailNumbers(list) {
        fillRows(emailRows, maxEmails, list, entry => ({
            number: entry.number || "",
            comment: entry.comment || "",
            typeIndex: defaultTypeIndex
        }))
    }

    function openCalendar() {
        if (!calendar)
            calendar = calendarComponent.createObject(form)
        calendar.selectedDate = calendarDate
        const here = dateField.mapToItem(Overlay.overlay, 0, 0)
        calendar.x = here.x
        calendar.y = here.y - calendar.height - Theme.largeSpacing
        calendar.open()
        calendar.forceActiveFocus()
    }

    function setBirthday(date) {
        calendarDate = date
        if (calendar)
            calendar.selectedDate = date
        dateField.text = Qt.formatDate(date, "dd.MM.yyyy")
    }

    function addEntry(rows, max, row) {
        if (rows.count >= max)
            return false
        filling = true
        if (rows.count === 0 || rows.get(rows.count - 1).number !== "")
            rows.append(row)
        else
            rows.insert(rows.count - 1, row)
        filling = false
        return true
    }

    function addSipNumber(number) {
        return addEntry(sipRows, maxSips, { number: number, comment: "", typeIndex: defaultTypeIndex })
    }

    function addPhoneNumber(entry) {
        return addEntry(phoneRows, maxPhones, {
            number: entry.number || "",
            comment: entry.comment || "",
            typeIndex: typeIndexOf(entry)
        })
    }

    // The typing rules shared by the three lists.
    function rowEdited(rows, max, index, key, text) {
        rows.setProperty(index, key, text)
        if (filling)
            return
        const last = rows.count - 1
        const row = rows.get(index)
        if (index === last && text !== "" && rows.count < max)
            appendEmptyRow(rows)
        else if (index !== last && row.number === "" && row.comment === ""
            && rows.get(last).number === "" && rows.get(last).comment === "")
            rows.remove(last)
    }

    function removeRow(rows, max, index) {
        rows.remove(index)
        const last = rows.count - 1
        if (last < 0 || (rows.get(last).number !== "" && rows.count < max))
            appendEmptyRow(rows)
    }

    objectName: "editContactCard"
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.minimumSize: 0.1
    Component.onCompleted: clear(true)

    ListModel {
        id: phoneRows
    }

    ListModel {
        id: sipRows
    }

    ListModel {
        id: emailRows
    }

    ColumnLayout {
        x: Theme.hugeSpacing
        width: form.width - Theme.hugeSpacing - 24
        spacing: Theme.largeSpacing

        Item {
            Layout.preferredHeight: 1
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 50

            // Only a personal contact keeps a picture of its own.
            AvatarEditor {
                id: avatarEditor

                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 88
                Layout.preferredHeight: 88
                visible: !form.isExternalContact
                initials: form.name.trim() !== "" ? form.name.trim()[0].toUpperCase() : ""
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing

                ContactInputField {
                    id: nameField

                    objectName: "contactNameField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("ФИО *")
                    maximumLength: form.isExternalContact ? 100 : 101
                }
                ContactInputField {
                    id: positionField

                    objectName: "contactPositionField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Должность")
                    maximumLength: 50
                }
                ContactInputField {
                    id: departmentField

                    objectName: "contactDepartmentField"
                    Layout.fillWidth: true
                    visible: !form.isExternalContact
                    placeholderText: qsTr("Отдел")
                    maximumLength: 50
                }
                ContactInputField {
                    id: companyField

                    objectName: "contactCompanyField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Компания")
                    maximumLength: form.isExternalContact ? 128 : 50
                }
            }
        }

        Item {
            Layout.preferredHeight: 54 - 2 * Theme.largeSpacing
        }

        Repeater {
            model: phoneRows

            RowLayout {
                id: phoneRow

                required property int index
                required property string number
                required property string comment
                required property int typeIndex

                Layout.fillWidth: true
                spacing: Theme.spacing

                ContactComboBox {
                    objectName: "phoneTypeBox_" + phoneRow.index
                    types: form.phoneTypes
                    currentIndex: phoneRow.typeIndex
                    onActivated: index => phoneRows.setProperty(phoneRow.index, "typeIndex", index)
                }
                ContactInputField {
                    objectName: "phoneNumberField_" + phoneRow.index
                    Layout.fillWidth: true
                    placeholderText: qsTr("Номер телефона")
                    maximumLength: form.isExternalContact ? 255 : 50
                    text: phoneRow.number
                    onTextChanged: if (text !== phoneRow.number)
                        form.rowEdited(phoneRows, form.maxPhones, phoneRow.index, "number", text)
                }
                ContactInputField {
                    objectName: "phoneCommentField_" + phoneRow.index
                    Layout.fillWidth: true
                    visible: form.isExternalContact
                    placeholderText: qsTr("Комментарий")
                    text: phoneRow.comment
                    onTextChanged: if (text !== phoneRow.comment)
                        form.rowEdited(phoneRows, form.maxPhones, phoneRow.index, "comment", text)
                }
                IconButton {
                    objectName: "phoneRemove_" + phoneRow.index
                    visible: phoneRows.count > 1 && phoneRow.number !== ""
                    name: "icons/close-enable"
                    toolTip: qsTr("Удалить")
                    Accessible.name: toolTip
                    onClicked: form.removeRow(phoneRows, form.maxPhones, phoneRow.index)
                }
            }
        }

        Label {
            visible: !form.isExternalContact
            text: qsTr("SIP")
            font: Theme.fonts.smallText
            color: Theme.colors.darkGrey
        }

        Repeater {
            model: form.isExternalContact ? null : sipRows

            RowLayout {
                id: sipRow

                required property int index
                required property string number
                // Every row keeps the same fields; a SIP row uses its number only.
                required property string comment
                required property int typeIndex

                Layout.fillWidth: true
                spacing: Theme.spacing

                ContactInputField {
                    objectName: "sipField_" + sipRow.index
                    Layout.fillWidth: true
                    placeholderText: qsTr("SIP-аккаунт")
                    text: sipRow.number
                    onTextChanged: if (text !== sipRow.number)
                        form.rowEdited(sipRows, form.maxSips, sipRow.index, "number", text)
                }
                IconButton {
                    objectName: "sipRemove_" + sipRow.index
                    visible: sipRows.count > 1 && sipRow.number !== ""
                    name: "icons/close-enable"
                    toolTip: qsTr("Удалить")
                    Accessible.name: toolTip
                    onClicked: form.removeRow(sipRows, form.maxSips, sipRow.index)
                }
            }
        }

        Label {
            text: qsTr("E-mail")
            font: Theme.fonts.smallText
            color: Theme.colors.darkGrey
        }

        Repeater {
            model: emailRows

            RowLayout {
                id: emailRow

                required property int index
                required property string number
                required property string comment
                required property int typeIndex

                Layout.fillWidth: true
                spacing: Theme.spacing

                ContactInputField {
                    objectName: "emailField_" + emailRow.index
                    Layout.fillWidth: true
                    placeholderText: qsTr("E-mail")
                    maximumLength: form.isExternalContact ? 255 : 50
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    text: emailRow.number
                    onTextChanged: if (text !== emailRow.number)
                        form.rowEdited(emailRows, form.maxEmails, emailRow.index, "number", text)
                }
                ContactInputField {
                    objectName: "emailCommentField_" + emailRow.index
                    Layout.fillWidth: true
                    visible: form.isExternalContact
                    placeholderText: qsTr("Комментарий")
                    text: emailRow.comment
                    onTextChanged: if (text !== emailRow.comment)
                        form.rowEdited(emailRows, form.maxEmails, emailRow.index, "comment", text)
                }
                IconButton {
                    objectName: "emailRemove_" + emailRow.index
                    visible: emailRows.count > 1 && emailRow.number !== ""
                    name: "icons/close-enable"
                    toolTip: qsTr("Удалить")
                    Accessible.name: toolTip
                    onClicked: form.removeRow(emailRows, form.maxEmails, emailRow.index)
                }
            }
        }

        ContactInputField {
            id: siteField

            objectName: "contactSiteField"
            Layout.fillWidth: true
            placeholderText: qsTr("Сайт")
            maximumLength: form.isExternalContact ? 255 : 40
        }

        RowLayout {
            spacing: Theme.spacing

            Label {
                text: qsTr("День рождения")
                font: Theme.fonts.text
                color: Theme.colors.darkGrey
            }
            DateHandler {
                id: dateField

                objectName: "contactBirthdayField"
                implicitWidth: 148
                Accessible.name: qsTr("День рождения")
                onCalendarClicked: form.openCalendar()
            }
            IconButton {
                objectName: "contactBirthdayClear"
                visible: dateField.text !== ""
                name: "icons/close-enable"
                toolTip: qsTr("Очистить")
                Accessible.name: toolTip
                onClicked: {
                    dateField.text = ""
                    form.calendarDate = new Date()
                }
            }
        }

        ContactInputField {
            id: noteField

            objectName: "contactNoteField"
            Layout.fillWidth: true
            placeholderText: qsTr("Заметка")
            maximumLength: 1000
        }

        Item {
            Layout.preferredHeight: 1
        }
    }

    Component {
        id: calendarComponent

        CalendarPopUp {
            objectName: "contactBirthdayCalendar"
            parent: Overlay.overlay
            isRus: Utils.isRusLocale()
            maximumDate: new Date()
            minimumDate: new Date(new Date().getFullYear() - 130, new Date().getMonth(),
                new Date().getDate())
            onDateInCalendarClicked: date => form.setBirthday(date)
        }
    }
}
