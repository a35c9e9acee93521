import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The Calls page: how calls behave, and under "Дополнительно" the SIP parameters, which
// the handler keeps pending while they are invalid.
Item {
    id: page

    readonly property CallsPageHandler handler: ownHandler
    property bool signedIn: false
    // The page is the one open in the Settings tab.
    property bool current: false
    property bool advancedOpened: false
    readonly property bool advanced: !page.signedIn || page.advancedOpened
    readonly property bool hasErrors: page.handler.hasErrors

    function back() {
        page.advancedOpened = false
    }

    function showErrorDialog() {
        errorDialog.open()
    }

    function openAdvanced() {
        page.advancedOpened = true
        Tracker.sendEvent("advanced_options")
    }

    onSignedInChanged: {
        page.advancedOpened = false
        page.handler.refreshData()
    }
    Component.onCompleted: page.handler.refreshData()
    // What changed meanwhile (the provisioning server's file among others) shows on return.
    onVisibleChanged: {
        if (visible)
            page.handler.refreshData()
    }

    CallsPageHandler {
        id: ownHandler
    }

    Binding {
        target: ErrorGlue
        property: "hasErrors"
        value: page.handler.hasErrors
        when: page.current
        restoreMode: Binding.RestoreValue
    }

    Connections {
        target: ErrorGlue

        function onStaticPortErrorRaised() {
            page.advancedOpened = true
            staticPortField.forceActiveFocus()
        }
    }

    SettingsErrorDialog {
        id: errorDialog

        parent: Overlay.overlay
        onCancelChanges: page.handler.cancelChanges()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 2 * Theme.largeSpacing
            x: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }

            // --- the main view ---------------------------------------------------------

            ColumnLayout {
                Layout.fillWidth: true
                visible: !page.advanced
                spacing: Theme.largeSpacing

                SettingsSwitch {
                    switchObjectName: "activateCallSwitch"
                    text: qsTr("Автоматически переключать фокус при входящем звонке")
                    description: qsTr("При входящем вызове фокус будет перемещен на виджет звонка. Принять звонок Enter. Отклонить — Esc.")
                    checked: page.handler.activateCall
                    onToggled: on => {
                        page.handler.activateCall = on
                        Tracker.sendEvent("auto_focus_incoming_call")
                    }
                }
                SettingsSwitch {
                    switchObjectName: "saveWidgetPositionSwitch"
                    text: qsTr("Сохранять положение виджета на экране")
                    checked: page.handler.saveFloatingWidgetPosition
                    onToggled: on => {
                        page.handler.saveFloatingWidgetPosition = on
                        Tracker.sendEvent("save_widget_position")
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Входящие вызовы во время активного звонка")
                }
                ComboBox {
                    objectName: "incomingCallsCombo"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Theme.implicitFieldWidth
                    model: [qsTr("Показывать"), qsTr("Сбрасывать"), qsTr("Скрывать")]
                    currentIndex: page.handler.incomingCallsDuringActiveCallTypeIndex
                    Accessible.name: qsTr("Входящие вызовы во время активного звонка")
                    onActivated: index => {
                        page.handler.incomingCallsDuringActiveCallTypeIndex = index
                    }
                    onPressedChanged: {
                        if (pressed)
                            Tracker.sendEvent("incoming_calls_during_active_call")
                    }
                }
                SettingsSwitch {
                    switchObjectName: "parseNumberSwitch"
                    text: qsTr("Не удалять символы из номеронабирателя")
                    checked: page.handler.parseNumber
                    onToggled: on => {
                        page.handler.parseNumber = on
                        Tracker.sendEvent("keep_dialpad_input")
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Автоподнятие трубки")
                    font: Theme.fonts.title
                }
                SettingsSwitch {
                    switchObjectName: "autoAnswerSwitch"
                    text: qsTr("Автоподнятие трубки через 3 секунды")
                    checked: page.handler.autoAnswer
                    onToggled: on => {
                        page.handler.autoAnswer = on
                        Tracker.sendEvent("auto_answer_3s")
                    }
                }
                SettingsSwitch {
                    switchObjectName: "autoAnswerForCrmSwitch"
                    text: qsTr("Автоподнятие трубки для исходящих звонков из CRM-систем")
                    description: qsTr("Можно использовать для Amo или Bitrix CRM")
                    checked: page.handler.autoAnswerForCrm
                    onToggled: on => {
                        page.handler.autoAnswerForCrm = on
                        Tracker.sendEvent("crm_outbound_auto_answer")
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Внешний телефон")
                    font: Theme.fonts.title
                }
                SettingsSwitch {
                    switchObjectName: "useOuterNumberSwitch"
                    text: qsTr("Использовать внешний телефон")
                    checked: page.handler.useOuterNumber
                    onToggled: on => {
                        page.handler.useOuterNumber = on
                        Tracker.sendEvent("use_external_phone")
                    }
                }
                TextField {
                    objectName: "outerNumberField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Theme.implicitFieldWidth
                    enabled: page.handler.useOuterNumber
                    maximumLength: 300
                    placeholderText: page.handler.outerNumberPlaceholder
                    text: page.handler.outerNumber
                    Accessible.name: qsTr("Внешний телефон")
                    onTextEdited: page.handler.outerNumber = text
                    onActiveFocusChanged: {
                        if (activeFocus && text === "" && placeholderText !== "")
                            page.handler.outerNumber = placeholderText
                    }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: Theme.fonts.description
                    color: Theme.colors.secondaryText
                    text: qsTr("SIP-ID или номер телефона, на который будут отправлены исходящие вызовы")
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Оценка качества связи")
                    font: Theme.fonts.title
                }
                SettingsSwitch {
                    switchObjectName: "rateSoundQualitySwitch"
                    text: qsTr("Участвовать в оценке качества связи")
                    checked: page.handler.participateInRateSoundQuality
                    onToggled: on => {
                        page.handler.participateInRateSoundQuality = on
                        Tracker.sendEvent("call_quality_feedback")
                    }
                }
                Link {
                    objectName: "advancedLink"
                    text: qsTr("Дополнительно")
                    Accessible.name: text
                    onClicked: page.openAdvanced()
                }
            }

            // --- "Дополнительно" -----------------------------------------------------

            ColumnLayout {
                Layout.fillWidth: true
                visible: page.advanced
                spacing: Theme.largeSpacing

                Button {
                    objectName: "advancedBack"
                    visible: page.signedIn
                    flat: true
                    text: qsTr("Назад")
                    Accessible.name: text
                    onClicked: page.back()
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("АТС")
                    font: Theme.fonts.title
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    visible: page.signedIn
                    text: qsTr("Акустические сигналы АТС")
                }
                ComboBox {
                    objectName: "acousticSignalCombo"
                    visible: page.signedIn
                    Layout.fillWidth: true
                    Layout.maximumWidth: Theme.implicitFieldWidth
                    model: [qsTr("По умолчанию"), "UK", "US"]
                    currentIndex: page.handler.acousticSignalTypeIndex
                    Accessible.name: qsTr("Акустические сигналы АТС")
                    onActivated: index => { page.handler.acousticSignalTypeIndex = index }
                }
                SettingsSwitch {
                    switchObjectName: "autoProvisionSwitch"
                    text: qsTr("Автоматически получать настройки SIP с сервера (Autoprovision)")
                    description: qsTr("При включении, настройки SIP могут быть перезаписаны значениями, полученными с сервера")
                    checked: page.handler.useAutoProvision
                    onToggled: on => { page.handler.useAutoProvision = on }
                }
                // The switch alone fetches nothing from a server the client will not trust.
                Label {
                    objectName: "autoProvisionRefused"
                    Layout.fillWidth: true
                    visible: page.handler.refusedProvisioningServer !== ""
                    text: qsTr("Настройки не будут получены: сервер автонастройки %1 не поддерживает защищённое соединение (HTTPS)")
                        .arg(page.handler.refusedProvisioningServer)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.colors.accentNegative
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                SettingsSwitch {
                    switchObjectName: "useOutboundSwitch"
                    text: qsTr("Использовать прокси-сервер")
                    checked: page.handler.useOutbound
                    onToggled: on => { page.handler.useOutbound = on }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing
                    enabled: page.handler.useOutbound

                    Label {
                        text: qsTr("Сервер:")
                    }
                    TextField {
                        objectName: "outboundHostField"
                        Layout.fillWidth: true
                        // The port gives way first: the server's example stays whole.
                        Layout.minimumWidth: Theme.implicitFieldWidth * 0.4
                        maximumLength: 500
                        placeholderText: page.handler.hostPlaceholder
                        text: page.handler.outboundHost
                        color: page.handler.outboundHostError ? Theme.colors.accentNegative
                                                              : Theme.colors.text
                        Accessible.name: qsTr("Сервер прокси")
                        onTextEdited: page.handler.outboundHost = text
                    }
                    SettingsNumberField {
                        objectName: "outboundPortField"
                        lowest: 1
                        placeholderText: "8393"
                        text: page.handler.outboundPort
                        invalid: page.handler.outboundPortError
                        Accessible.name: qsTr("Порт прокси")
                        onEdited: value => { page.handler.outboundPort = value }
                    }
                }

                SettingsSwitch {
                    visible: page.signedIn
                    switchObjectName: "useStunSwitch"
                    text: qsTr("Использовать STUN")
                    checked: page.handler.useStun
                    onToggled: on => { page.handler.useStun = on }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: page.signedIn
                    spacing: Theme.spacing
                    enabled: page.handler.useStun

                    Label {
                        text: qsTr("Сервер:")
                    }
                    TextField {
                        objectName: "stunHostField"
                        Layout.fillWidth: true
                        // The port gives way first: the server's example stays whole.
                        Layout.minimumWidth: Theme.implicitFieldWidth * 0.4
                        maximumLength: 500
                        placeholderText: page.handler.hostPlaceholder
                        text: page.handler.stunHost
                        color: page.handler.stunHostError ? Theme.colors.accentNegative
                                                          : Theme.colors.text
                        Accessible.name: qsTr("Сервер STUN")
                        onTextEdited: page.handler.stunHost = text
                    }
                    SettingsNumberField {
                        objectName: "stunPortField"
                        lowest: 1
                        placeholderText: "8393"
                        text: page.handler.stunPort
                        invalid: page.handler.stunPortError
                        Accessible.name: qsTr("Порт STUN")
                        onEdited: value => { page.handler.stunPort = value }
                    }
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Локальный порт для SIP")
                    font: Theme.fonts.title
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    RadioButton {
                        objectName: "staticPortRadio"
                        text: qsTr("Статический")
                        checked: page.handler.staticPortType
                        Accessible.name: text
                        onToggled: page.handler.staticPortType = checked
                    }
                    SettingsNumberField {
                        id: staticPortField

                        objectName: "staticPortField"
                        lowest: 1
                        enabled: page.handler.staticPortType
                        text: page.handler.staticPort
                        invalid: page.handler.staticPortError
                        Accessible.name: qsTr("Статический порт")
                        onEdited: value => { page.handler.staticPort = value }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    RadioButton {
                        objectName: "dynamicPortRadio"
                        text: qsTr("Динамический")
                        checked: !page.handler.staticPortType
                        Accessible.name: text
                        onToggled: page.handler.staticPortType = !checked
                    }
                    SettingsNumberField {
                        objectName: "dynamicPortFirstField"
                        lowest: 1
                        enabled: !page.handler.staticPortType
                        text: page.handler.dynamicPortFirst
                        invalid: page.handler.dynamicPortFirstError
                        Accessible.name: qsTr("Первый динамический порт")
                        onEdited: value => { page.handler.dynamicPortFirst = value }
                    }
                    Label {
                        text: "—"
                    }
                    SettingsNumberField {
                        objectName: "dynamicPortSecondField"
                        lowest: 1
                        enabled: !page.handler.staticPortType
                        text: page.handler.dynamicPortSecond
                        invalid: page.handler.dynamicPortSecondError
                        Accessible.name: qsTr("Последний динамический порт")
                        onEdited: value => { page.handler.dynamicPortSecond = value }
                    }
                }
                ErrorLabel {
                    objectName: "localPortError"
                    Layout.fillWidth: true
                    visible: page.handler.staticPortError || page.handler.dynamicPortFirstError
                             || page.handler.dynamicPortSecondError
                    text: page.handler.staticPortError
                          ? qsTr("Локальный порт для SIP должен быть в пределах 1024 - 65535.")
                          : qsTr("Значения полей SIP портов заполнены не корректно. Значения должны быть в пределах 1024 - 65535. Значение первого поля должно быть меньше или равно значению второго поля.")
                }

                RowLayout {
                    Layout.fillWidth: true
                    visible: page.signedIn
                    spacing: Theme.spacing

                    CheckBox {
                        objectName: "udpKeepAliveCheck"
                        text: qsTr("UDP keep-alive интервал")
                        checked: page.handler.useUdpKeepAlive
                        Accessible.name: text
                        onToggled: page.handler.useUdpKeepAlive = checked
                    }
                    SettingsNumberField {
                        objectName: "udpKeepAliveField"
                        lowest: 1
                        highest: 300
                        enabled: page.handler.useUdpKeepAlive
                        text: page.handler.udpKeepAliveInterval
                        invalid: page.handler.udpKeepAliveError
                        Accessible.name: qsTr("UDP keep-alive интервал")
                        onEdited: value => { page.handler.udpKeepAliveInterval = value }
                    }
                    Label {
                        text: qsTr("сек")
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: page.signedIn
                    spacing: Theme.spacing

                    Label {
                        text: qsTr("Интервал перерегистрации")
                    }
                    SettingsNumberField {
                        objectName: "registrationExpiresField"
                        lowest: 1
                        highest: 7200
                        text: page.handler.registrationExpires
                        invalid: page.handler.registrationExpiresError
                        Accessible.name: qsTr("Интервал перерегистрации")
                        onEdited: value => { page.handler.registrationExpires = value }
                    }
                    Label {
                        text: qsTr("сек")
                    }
                }
                ErrorLabel {
                    objectName: "keepAliveError"
                    Layout.fillWidth: true
                    visible: page.signedIn && (page.handler.udpKeepAliveError
                                               || page.handler.registrationExpiresError)
                    text: page.handler.udpKeepAliveError
                          ? qsTr("Поле \"интервал\" заполнено не корректно. Значение должно быть в промежутке 5 - 300.")
                          : qsTr("Время перерегистрации на сервере может быть от 120 до 7200 секунд. Рекомендуемое значение 180 секунд.")
                }

                RowLayout {
                    Layout.fillWidth: true
                    visible: page.signedIn
                    spacing: Theme.spacing

                    Label {
                        text: "DTMF"
                    }
                    ComboBox {
                        objectName: "dtmfCombo"
                        model: ["RFC2833", "Inband"]
                        // INFO is not offered; it reads as RFC2833.
                        currentIndex: page.handler.dtmfType === DtmfType.Inband ? 1 : 0
                        Accessible.name: "DTMF"
                        onActivated: index => {
                            page.handler.dtmfType = index === 1 ? DtmfType.Inband : DtmfType.RFC2833
                        }
                    }
                    Label {
                        visible: page.handler.dtmfType !== DtmfType.Inband
                        text: "Payload"
                    }
                    SettingsNumberField {
                        objectName: "payloadField"
                        visible: page.handler.dtmfType !== DtmfType.Inband
                        lowest: 1
                        highest: 127
                        text: page.handler.payload
                        invalid: page.handler.payloadError
                        Accessible.name: "Payload"
                        onEdited: value => { page.handler.payload = value }
                    }
                }
                ErrorLabel {
                    objectName: "payloadError"
                    Layout.fillWidth: true
                    visible: page.signedIn && page.handler.payloadError
                    text: qsTr("Значение поля Payload должно быть от 0 до 127. Рекомендуемое значение 96.")
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "SIP Audio"
                    font: Theme.fonts.title
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    Label {
                        text: qsTr("RTP порты")
                    }
                    SettingsNumberField {
                        objectName: "rtpPortFirstField"
                        lowest: 1
                        text: page.handler.rtpPortFirst
                        invalid: page.handler.rtpPortFirstError
                        Accessible.name: qsTr("Первый RTP порт")
                        onEdited: value => { page.handler.rtpPortFirst = value }
                    }
                    Label {
                        text: "—"
                    }
                    SettingsNumberField {
                        objectName: "rtpPortSecondField"
                        lowest: 1
                        text: page.handler.rtpPortSecond
                        invalid: page.handler.rtpPortSecondError
                        Accessible.name: qsTr("Последний RTP порт")
                        onEdited: value => { page.handler.rtpPortSecond = value }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: page.signedIn
                    spacing: Theme.spacing

                    Label {
                        text: "Jitter Buffer"
                    }
                    ComboBox {
                        objectName: "jitterCombo"
                        model: ["Adaptive", "Fixed"]
                        currentIndex: page.handler.jitterBufferType === JitterBufferType.Fixed ? 1 : 0
                        Accessible.name: "Jitter Buffer"
                        onActivated: index => {
                            page.handler.jitterBufferType = index === 1 ? JitterBufferType.Fixed
                                                                        : JitterBufferType.Adaptive
                        }
                    }
                    SettingsNumberField {
                        objectName: "jitterSizeField"
                        visible: page.handler.jitterBufferType === JitterBufferType.Fixed
                        lowest: 1
                        highest: 999
                        text: page.handler.jitterBufferFixedSize
                        invalid: page.handler.jitterBufferError
                        Accessible.name: qsTr("Размер Jitter Buffer")
                        onEdited: value => { page.handler.jitterBufferFixedSize = value }
                    }
                }
                ErrorLabel {
                    objectName: "rtpError"
                    Layout.fillWidth: true
                    visible: page.handler.rtpPortFirstError || page.handler.rtpPortSecondError
                             || (page.signedIn && page.handler.jitterBufferError)
                    text: page.handler.jitterBufferError
                          ? qsTr("Длительность Jitter buffer указана не верно. Возможный интервал от 40 до 999 мсек.")
                          : qsTr("Значения полей RTP портов заполнены не корректно. Значения должны быть в пределах 1024 - 65535. Значение первого поля должно быть меньше или равно значению второго поля.")
                }
                SettingsSwitch {
                    visible: page.signedIn
                    switchObjectName: "useCtiSwitch"
                    text: qsTr("Использовать CTI")
                    description: qsTr("Функция CTI позволяет управлять звонками принятыми на другом устройстве")
                    checked: page.handler.useCti
                    onToggled: on => { page.handler.useCti = on }
                }
                Item {
                    Layout.preferredHeight: Theme.largeSpacing
                }
            }
        }
    }
}
