pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.AutoAttendant
import Solvek.Client
import Solvek.Conversations

// The current rule's editor: when it applies, to which calls, what the caller hears, what
// then happens and how the user learns of a missed call. Edits go to the rules at once and
// wait there for Apply or Cancel. Its second page lists the personal greetings.
Item {
    id: card

    property AutoAttendantRulesListSortProxyModel rules: null
    property int row: -1
    property int revision: 0
    property Client client: null
    property bool autoAttendantAccess: false
    property bool allDataReady: false
    property bool voiceMessagesSettingsAccess: false
    property bool autoAttendantModelReady: false
    readonly property alias scheduleDialog: scheduleDialog
    readonly property alias deleteDialog: deleteDialog
    readonly property alias melodies: melodies
    readonly property alias groups: groups
    readonly property alias employees: employees

    readonly property int identifier: card.role("identifier", -1)
    readonly property bool active: card.role("active", false)
    readonly property bool incoming: card.role("incoming", true)
    readonly property bool internal: card.role("internal", true)
    readonly property int waitTime: card.role("waitTime", 0)
    readonly property int melodyId: card.role("melodyId", -1)
    readonly property int action: card.role("action", 0)
    readonly property string email: card.role("email", "")
    readonly property int resendGroupId: card.role("resendGroupId", -1)
    readonly property string resendEmployeeId: card.role("resendEmployeeId", "")
    readonly property string resendNumber: card.role("resendNumber", "")
    readonly property string resendNumberWaitTime: card.role("resendNumberWaitTime", "")
    readonly property bool sendSms: card.role("sendSms", false)
    readonly property string sendSmsNumber: card.role("sendSmsNumber", "")
    readonly property bool sendEmail: card.role("sendEmail", false)
    readonly property string sendEmailData: card.role("sendEmailData", "")
    readonly property int emailError: card.role("emailError", 0)
    readonly property bool waitTimeError: card.role("waitTimeError", false)
    readonly property bool resendNumberError: card.role("resendNumberError", false)
    readonly property int sendSmsNumberError: card.role("sendSmsNumberError", 0)
    readonly property int sendEmailDataError: card.role("sendEmailDataError", 0)
    readonly property var schedule: card.role("schedule", undefined)
    readonly property string scheduleString: card.role("scheduleString", "")
    readonly property bool editable: card.active && card.allDataReady
    readonly property bool showApply: card.autoAttendantAccess && card.rules !== null
        && card.rules.enableSave
    readonly property bool groupPickerReady: !groups.busy && groups.count > 0
    readonly property bool employeePickerReady: card.autoAttendantModelReady
        && employees.count > 0
    readonly property bool showDelete: card.autoAttendantAccess && card.rules !== null
        && card.rules.count > 1 && !card.rules.enableSave

    signal privateGreetingsDisplayed
    signal deleteRule(int id)

    objectName: "autoAttendantCard"

    function role(name: string, fallback: var): var {
        if (card.revision < 0 || card.rules === null || card.row < 0 || card.row >= card.rules.count)
            return fallback
        const value = card.rules.value(card.row, name)
        return value === undefined ? fallback : value
    }

    function showEditor() {
        stack.currentIndex = 0
    }

    function emailErrorText(error: int): string {
        if (error === EmailErrorType.EmptyEmail)
            return qsTr("Укажите e-mail")
        if (error === EmailErrorType.IncorrectEmail)
            return qsTr("Некорректный e-mail")
        return ""
    }

    MelodyListSortProxyModel {
        id: melodies

        client: card.client
        onBusyChanged: card.selectMelody()
    }

    ResendGroupSortProxyModel {
        id: groups

        client: card.client
    }

    EmployeeListProxyModel {
        id: employees
    }

    PrivateAudioModel {
        id: privateAudio

        melodiesData: melodies.melodiesData
    }

    Connections {
        target: melodies

        function onMelodyRemoved(melodyId: int) {
            privateAudio.removeAudio(melodyId)
        }
    }

    ServiceChecker {
        id: mediaUpload

        // Qt 6.4's qmllint does not resolve the web API client's type through the declarations.
        client: card.client // qmllint disable
        services: ["ALLOW_MEDIA_UPLOAD"]
    }

    AutoAttendantScheduleListModel {
        id: scheduleModel

        scheduleData: card.schedule
    }

    onMelodyIdChanged: card.selectMelody()
    onResendGroupIdChanged: groups.setCurrentItem(card.resendGroupId)
    onResendEmployeeIdChanged: employees.setCurrentItem(card.resendEmployeeId)
    // A forwarding rule always names its target once there is one to name.
    onGroupPickerReadyChanged: {
        if (card.action === AutoAttendantActionType.ResendToGroup)
            card.chooseGroup()
    }
    onEmployeePickerReadyChanged: {
        if (card.action === AutoAttendantActionType.ResendToEmployee)
            card.chooseEmployee()
    }

    function selectMelody() {
        melodies.setCurrentItem(card.melodyId)
    }

    function chooseMelody(melodyId: int) {
        melodies.setCurrentItem(melodyId)
        card.rules.setMelodyId(melodyId, card.row)
    }

    // The rule's group, or the first one for a rule without.
    function chooseGroup() {
        if (!card.groupPickerReady || card.row < 0)
            return
        const id = card.resendGroupId !== -1 ? card.resendGroupId : groups.getIdByIndex(0)
        groups.setCurrentItem(id)
        card.rules.setResendGroupId(id, card.row)
    }

    function chooseEmployee() {
        if (!card.employeePickerReady || card.row < 0)
            return
        const id = card.resendEmployeeId !== "" ? card.resendEmployeeId
                                                : employees.getIdByIndex(0)
        employees.setCurrentItem(id)
        card.rules.setResendEmployeeId(id, card.row)
    }

    Component.onCompleted: {
        melodies.initialize()
        groups.initialize()
    }

    StackLayout {
        id: stack

        anchors.fill: parent

        ScrollView {
            id: editorScroll

            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: editorScroll.availableWidth - 2 * Theme.largeSpacing
                x: Theme.largeSpacing
                enabled: card.editable
                spacing: Theme.spacing

                TitleLabel {
                    text: qsTr("Расписание")
                }
                Label {
                    objectName: "autoAttendantSchedule"
                    Layout.fillWidth: true
                    text: card.scheduleString
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.accent
                    Accessible.role: Accessible.Link
                    Accessible.name: text

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: scheduleDialog.open()
                    }
                }

                SplitLabel {
                    Layout.fillWidth: true
                    text: qsTr("ЕСЛИ")
                }

                TitleLabel {
                    text: qsTr("Звонки")
                }
                RowLayout {
                    ColoredCheckBox {
                        objectName: "autoAttendantIncoming"
                        text: qsTr("Входящие")
                        checked: card.incoming
                        enabled: card.internal
                        Accessible.name: text
                        onToggled: card.rules.setIncoming(checked, card.row)
                    }
                    ColoredCheckBox {
                        objectName: "autoAttendantInternal"
                        text: qsTr("Внутренние")
                        checked: card.internal
                        enabled: card.incoming
                        Accessible.name: text
                        onToggled: card.rules.setInternal(checked, card.row)
                    }
                }

                TitleLabel {
                    text: qsTr("Нет ответа:")
                }
                RowLayout {
                    TextField {
                        objectName: "autoAttendantWaitTime"
                        Layout.preferredWidth: Theme.scale(64)
                        text: String(card.waitTime)
                        maximumLength: 3
                        validator: TextFieldIntValidator {
                            bottom: 0
                            top: 100
                        }
                        Accessible.name: qsTr("Нет ответа, секунд")
                        onTextEdited: card.rules.setWaitTime(text, card.row)
                    }
                    Label {
                        text: qsTr("сек. (100 макс.)")
                    }
                }
                Label {
                    visible: card.waitTimeError
                    text: qsTr("Укажите значение от 0 до 100")
                    color: Theme.colors.accentNegative
                }

                SplitLabel {
                    Layout.fillWidth: true
                    text: qsTr("ТОГДА")
                }

                TitleLabel {
                    visible: !melodies.busy
                    text: qsTr("Проиграть сообщение:")
                }
                RowLayout {
                    visible: !melodies.busy && melodies.count > 0

                    SearchComboBox {
                        objectName: "autoAttendantMelody"
                        Layout.fillWidth: true
                        model: melodies
                        text: melodies.currentItemText
                        currentItemId: String(melodies.currentItemId)
                        enabled: !(card.rules?.isLoading ?? false)
                        Accessible.name: qsTr("Проиграть сообщение")
                        onSearchTextChanged: filter => melodies.setFilter(filter)
                        onItemClicked: itemId => card.chooseMelody(Number(itemId))
                    }
                    Button {
                        objectName: "autoAttendantPlay"
                        visible: card.melodyId !== -1
                        enabled: !(card.rules?.isLoading ?? false)
                        text: card.rules?.isPlaying ? "■" : "▶"
                        Accessible.name: card.rules?.isPlaying ? qsTr("Остановить") : qsTr("Прослушать")
                        onClicked: card.rules.handlePlayingMelody(melodies.getCurrentItemFileId())
                    }
                }
                Label {
                    objectName: "autoAttendantGreetingsLink"
                    visible: card.voiceMessagesSettingsAccess && mediaUpload.enabled
                    text: qsTr("Изменить/добавить")
                    color: Theme.colors.accent
                    Accessible.role: Accessible.Link
                    Accessible.name: text

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (card.rules.isPlaying)
                                card.rules.handlePlayingMelody(melodies.getCurrentItemFileId())
                            stack.currentIndex = 1
                            card.privateGreetingsDisplayed()
                        }
                    }
                }

                TitleLabel {
                    text: qsTr("Выполнить действие:")
                }
                ComboBox {
                    id: actionBox

                    objectName: "autoAttendantAction"
                    Layout.fillWidth: true
                    textRole: "text"
                    valueRole: "value"
                    model: [
                        { text: qsTr("Завершить звонок"), value: AutoAttendantActionType.FinishCall },
                        { text: qsTr("Принять голосовую почту"), value: AutoAttendantActionType.AcceptVoiceMail },
                        { text: qsTr("Переадресовать на группу"), value: AutoAttendantActionType.ResendToGroup },
                        { text: qsTr("Переадресовать на сотрудника"), value: AutoAttendantActionType.ResendToEmployee },
                        { text: qsTr("Переадресовать на номер телефона"), value: AutoAttendantActionType.ResendToNumber }
                    ]
                    currentIndex: card.action
                    Accessible.name: qsTr("Выполнить действие")
                    onActivated: index => {
                        card.rules.setAction(index, card.row)
                        if (index === AutoAttendantActionType.ResendToGroup)
                            card.chooseGroup()
                        else if (index === AutoAttendantActionType.ResendToEmployee)
                            card.chooseEmployee()
                    }
                }

                // The action's parameter.
                TextField {
                    objectName: "autoAttendantVoiceMail"
                    visible: card.action === AutoAttendantActionType.AcceptVoiceMail
                    Layout.fillWidth: true
                    placeholderText: qsTr("Email")
                    text: card.email
                    maximumLength: 200
                    Accessible.name: qsTr("Email для голосовой почты")
                    onTextEdited: card.rules.setEmail(text, card.row)
                }
                Label {
                    visible: card.action === AutoAttendantActionType.AcceptVoiceMail
                        && card.emailError !== EmailErrorType.NoneError
                    text: card.emailErrorText(card.emailError)
                    color: Theme.colors.accentNegative
                }
                SearchComboBox {
                    objectName: "autoAttendantGroup"
                    visible: card.action === AutoAttendantActionType.ResendToGroup
                    Layout.fillWidth: true
                    model: groups
                    text: card.groupPickerReady ? groups.currentItemText : ""
                    currentItemId: card.groupPickerReady ? String(groups.currentItemId) : ""
                    Accessible.name: qsTr("Группа")
                    onSearchTextChanged: filter => groups.setFilter(filter)
                    onItemClicked: itemId => {
                        groups.setCurrentItem(Number(itemId))
                        card.rules.setResendGroupId(Number(itemId), card.row)
                    }
                }
                SearchComboBox {
                    objectName: "autoAttendantEmployee"
                    visible: card.action === AutoAttendantActionType.ResendToEmployee
                    Layout.fillWidth: true
                    model: employees
                    text: card.employeePickerReady ? employees.currentItemText : ""
                    currentItemId: card.employeePickerReady ? card.resendEmployeeId : ""
                    Accessible.name: qsTr("Сотрудник")
                    onSearchTextChanged: filter => employees.setFilter(filter)
                    onItemClicked: itemId => {
                        employees.setCurrentItem(itemId)
                        card.rules.setResendEmployeeId(itemId, card.row)
                    }
                }
                RowLayout {
                    visible: card.action === AutoAttendantActionType.ResendToNumber
                    Layout.fillWidth: true

                    TextField {
                        objectName: "autoAttendantResendNumber"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Номер")
                        text: card.resendNumber
                        maximumLength: 64
                        Accessible.name: qsTr("Номер для переадресации")
                        onTextEdited: card.rules.setResendNumber(text, card.row)
                    }
                    TextField {
                        objectName: "autoAttendantResendWaitTime"
                        Layout.preferredWidth: Theme.scale(64)
                        text: card.resendNumberWaitTime
                        maximumLength: 3
                        // Empty leaves the ringing time to the service.
                        validator: TextFieldIntValidator {
                            bottom: 1
                            top: 600
                            emptyAllowed: true
                        }
                        Accessible.name: qsTr("Время вызова, секунд")
                        onTextEdited: card.rules.setResendNumberWaitTime(text, card.row)
                    }
                    Label {
                        text: qsTr("сек.")
                    }
                }
                Label {
                    visible: card.action === AutoAttendantActionType.ResendToNumber
                        && card.resendNumberError
                    text: qsTr("Укажите номер или SIP")
                    color: Theme.colors.accentNegative
                }

                TitleLabel {
                    text: qsTr("Уведомить о пропущенном звонке")
                }
                CheckBoxRow {
                    objectName: "autoAttendantSms"
                    Layout.fillWidth: true
                    text: qsTr("SMS")
                    checked: card.sendSms
                    value: card.sendSmsNumber
                    placeholderText: qsTr("Номер телефона")
                    maximumLength: 16
                    error: card.sendSmsNumberError !== NumberErrorType.NoneError
                    errorText: card.sendSmsNumberError === NumberErrorType.EmptyNumber
                        ? qsTr("Укажите номер телефона")
                        : qsTr("Должен начинаться с 79 или 89, максимум 16 цифр")
                    onCheckChanged: checked => card.rules.setSendSms(checked, card.row)
                    onSecondTextValueChanged: value => card.rules.setSendSmsNumber(value, card.row)
                }
                CheckBoxRow {
                    objectName: "autoAttendantEmail"
                    Layout.fillWidth: true
                    text: qsTr("E-mail")
                    checked: card.sendEmail
                    value: card.sendEmailData
                    placeholderText: qsTr("Электронная почта")
                    maximumLength: 72
                    error: card.sendEmailDataError !== EmailErrorType.NoneError
                    errorText: card.emailErrorText(card.sendEmailDataError)
                    onCheckChanged: checked => card.rules.setSendEmail(checked, card.row)
                    onSecondTextValueChanged: value => card.rules.setSendEmailData(value, card.row)
                }

                RowLayout {
                    Layout.topMargin: Theme.largeSpacing
                    visible: card.autoAttendantAccess && !(card.rules?.templateRuleDisplayed ?? true)
                        && (card.showApply || card.showDelete)
                    spacing: Theme.spacing
                    // The bar stays usable for an inactive rule too.
                    enabled: card.allDataReady

                    Button {
                        objectName: "autoAttendantDelete"
                        visible: card.showDelete
                        flat: true
                        text: qsTr("Удалить правило")
                        palette.buttonText: Theme.colors.accentNegative
                        Accessible.name: text
                        onClicked: deleteDialog.open()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "autoAttendantCancel"
                        visible: card.showApply
                        text: qsTr("Отменить")
                        Accessible.name: text
                        onClicked: card.rules.cancel()
                    }
                    Button {
                        objectName: "autoAttendantApply"
                        visible: card.showApply
                        highlighted: true
                        text: qsTr("Применить")
                        Accessible.name: text
                        onClicked: card.rules.save()
                    }
                }
            }
        }

        PersonalGreetings {
            melodies: melodies
            privateAudio: privateAudio
            client: card.client
        }
    }

    DeleteRuleDialog {
        id: deleteDialog

        parent: Overlay.overlay
        onDeleteRule: card.deleteRule(card.identifier)
    }

    ScheduleDialog {
        id: scheduleDialog

        parent: Overlay.overlay
        scheduleModel: scheduleModel
        onSave: data => card.rules.setScheduleData(data, card.row)
    }
}
