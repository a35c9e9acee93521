import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Theme
import Kavro.Utils
import Solvek.Core
import Solvek.Demo
import Solvek.SmsLists
import Solvek.SmsLists.Components
import Solvek.SmsLists.Pages

// The mailing-list pages without a service: the welcome screen, a message's progress text,
// a result's resend link, the wizard's numbers, the CSV dialog's folder, the recipients
// editor's limit, the update promotion and the rebuild on a new interface scale.
TestCase {
    id: testCase

    name: "SmsLists"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: listsComponent

        MailingLists {
            anchors.fill: parent
        }
    }

    Component {
        id: pageComponent

        SmsPage {
            anchors.fill: parent
        }
    }

    Component {
        id: updaterComponent

        Updater {}
    }

    Component {
        id: messageComponent

        MessageStatus {
            index: 0
        }
    }

    Component {
        id: resultComponent

        StatusDelegate {
            width: 400
        }
    }

    Component {
        id: wizardComponent

        Wizard {
            anchors.fill: parent
        }
    }

    Component {
        id: phonesComponent

        PhoneView {
            anchors.fill: parent
        }
    }

    Component {
        id: csvComponent

        CsvParserStatus {
            width: 600
        }
    }

    function test_welcomeWithoutLists() {
        const page = createTemporaryObject(listsComponent, testCase)
        verify(page)
        verify(page.empty)
        const welcome = findChild(page, "smsWelcome")
        verify(welcome.visible)
        const started = signalSpy.createObject(testCase, { target: page, signalName: "startWizard" })
        mouseClick(findChild(page, "smsWelcomeCreate"))
        compare(started.count, 1)
        verify(!findChild(page, "smsChooseList").visible)
    }

    function test_progressText_data() {
        return [
            { tag: "nothing counted", total: 0, sent: 0, delivered: 0, failed: 0, text: "Отправляется",
              deliveredShown: false, failedShown: false },
            { tag: "all failed", total: 3, sent: 0, delivered: 0, failed: 3, text: "Не отправлено",
              deliveredShown: false, failedShown: false },
            { tag: "all delivered", total: 2, sent: 0, delivered: 2, failed: 0, text: "Всё доставлено",
              deliveredShown: false, failedShown: false },
            { tag: "all processed", total: 3, sent: 1, delivered: 1, failed: 1, text: "Всё отправлено",
              deliveredShown: true, failedShown: true },
            { tag: "under way", total: 10, sent: 3, delivered: 2, failed: 1, text: "Отправлено 6/10",
              deliveredShown: true, failedShown: true }
        ]
    }

    function test_progressText(data) {
        const row = createTemporaryObject(messageComponent, testCase, { model: {
            text: "Акция", totalCount: data.total, sentCount: data.sent,
            deliveredCount: data.delivered, failedCount: data.failed, state: 1,
            createdAt: new Date(), message: null } })
        verify(row)
        compare(findChild(row, "smsStateText").text, data.text)
        compare(findChild(row, "smsDelivered").visible, data.deliveredShown)
        compare(findChild(row, "smsFailed").visible, data.failedShown)
        if (data.deliveredShown)
            compare(findChild(row, "smsDelivered").text, "Доставлено: " + data.delivered)
        verify(findChild(row, "smsStatusLink").visible)
    }

    function test_noCountersBeforeTheServiceKnowsTheMessage() {
        const row = createTemporaryObject(messageComponent, testCase, { model: {
            text: "Черновик", totalCount: 0, sentCount: 0, deliveredCount: 0, failedCount: 0,
            state: 0, createdAt: new Date(), message: null } })
        verify(!findChild(row, "smsStatusLink").visible)
        verify(!findChild(row, "smsStateText").visible)
    }

    function test_resendOnlyForFailedNumbers_data() {
        return [
            { tag: "lost", state: SmsResultModel.Lost, text: "Не доставлено", offered: true },
            { tag: "sent", state: SmsResultModel.Sent, text: "Отправлено", offered: false },
            { tag: "delivered", state: SmsResultModel.Delivered, text: "Доставлено", offered: false },
            { tag: "unknown", state: 9, text: "Неизвестно", offered: true }
        ]
    }

    function test_resendOnlyForFailedNumbers(data) {
        const row = createTemporaryObject(resultComponent, testCase,
                                          { number: "79161234567", resultState: data.state })
        compare(findChild(row, "smsResultState").text, data.text)
        const link = findChild(row, "smsResendLink")
        mouseMove(row, 10, row.height / 2)
        tryCompare(link, "visible", data.offered)
        if (!data.offered)
            return
        const resent = signalSpy.createObject(testCase, { target: row, signalName: "resend" })
        mouseClick(link)
        compare(resent.count, 1)
        compare(resent.signalArguments[0][0], "79161234567")
    }

    function test_wizardNeedsAValidNumber() {
        const wizard = createTemporaryObject(wizardComponent, testCase)
        const next = findChild(wizard, "smsWizardNext")
        verify(!next.enabled)
        const numbers = findChild(wizard, "smsCreateList")
        numbers.setPhoneNumbers(["123", "abc"])
        verify(!next.enabled)
        compare(findChild(wizard, "smsInvalidNumbers").visible, true)
        numbers.setPhoneNumbers(["8 (916) 123-45-67", "123"])
        verify(next.enabled)
        compare(numbers.preview.validCount, 1)
        compare(numbers.preview.invalidCount, 1)
        compare(numbers.preview.phoneNumbers[0], "79161234567")
    }

    function test_wizardCountsPastTheLimitAndFinishes() {
        const wizard = createTemporaryObject(wizardComponent, testCase)
        const numbers = findChild(wizard, "smsCreateList")
        const many = []
        for (let i = 0; i < 120; ++i)
            many.push("7916" + String(1000000 + i))
        numbers.setPhoneNumbers(many)
        const counter = findChild(wizard, "smsValidCounter")
        compare(counter.text, "120/100")
        verify(counter.over)
        const finished = signalSpy.createObject(testCase, { target: wizard, signalName: "finished" })
        mouseClick(findChild(wizard, "smsWizardNext"))
        tryVerify(() => findChild(wizard, "smsWizardDone") !== null)
        const done = findChild(wizard, "smsWizardDone")
        tryCompare(wizard, "busy", false)
        mouseClick(done)
        compare(finished.count, 1)
        compare(finished.signalArguments[0][1].length, 120)
        compare(wizard.phoneNumbers.length, 0)
    }

    // The name page's back arrow returns to the numbers; "Отмена" ends the wizard.
    function test_wizardNamePageButtons_data() {
        return [
            { tag: "back arrow clicked", control: "wizardBack", key: 0, depth: 1, canceled: 0 },
            { tag: "back arrow by Space", control: "wizardBack", key: Qt.Key_Space, depth: 1,
                canceled: 0 },
            { tag: "cancel", control: "smsNameCancel", key: 0, depth: 2, canceled: 1 }
        ]
    }

    function test_wizardNamePageButtons(data) {
        const wizard = createTemporaryObject(wizardComponent, testCase)
        findChild(wizard, "smsCreateList").setPhoneNumbers(["8 (916) 123-45-67"])
        const canceled = signalSpy.createObject(testCase, { target: wizard, signalName: "canceled" })
        mouseClick(findChild(wizard, "smsWizardNext"))
        tryCompare(wizard, "busy", false)
        compare(wizard.currentItem.objectName, "smsListName")
        const control = findChild(wizard.currentItem, data.control)
        verify(control.visible)
        if (data.key) {
            control.forceActiveFocus()
            keyClick(data.key)
        } else {
            mouseClick(control)
        }
        tryCompare(wizard, "busy", false)
        compare(wizard.depth, data.depth)
        compare(canceled.count, data.canceled)
        if (data.depth === 1)
            compare(wizard.currentItem.objectName, "smsCreateList")
    }

    function test_csvWithoutNumbersShowsTheError() {
        const status = createTemporaryObject(csvComponent, testCase)
        verify(findChild(status, "smsCsvUpload").visible)
        status.status = "error"
        verify(findChild(status, "smsCsvError").visible)
        verify(!findChild(status, "smsCsvUpload").visible)
        status.count = 3
        status.fileName = "clients.csv"
        status.status = "success"
        compare(findChild(status, "smsCsvSuccess").text, "Файл clients.csv успешно обработан!")
    }

    Component {
        id: uploadComponent

        UploadCsv {
            width: 600
        }
    }

    // Wherever the last choice left the dialog, the next one starts in the home folder.
    function test_csvDialogOpensInTheHomeFolder() {
        const upload = createTemporaryObject(uploadComponent, testCase)
        const home = Utils.homeFolder()
        verify(String(home).startsWith("file:///"))
        upload.fileDialog.currentFolder = "file:///"
        upload.chooseFile()
        tryVerify(() => upload.fileDialog.visible)
        compare(String(upload.fileDialog.currentFolder), String(home))
        upload.fileDialog.reject()
        upload.fileDialog.currentFolder = "file:///"
        upload.clearAndChoose()
        compare(String(upload.fileDialog.currentFolder), String(home))
        upload.fileDialog.reject()
    }

    function test_recipientsFieldStopsAtTheLimit() {
        const view = createTemporaryObject(phonesComponent, testCase, { maxPhoneNumbers: 2 })
        const field = findChild(view, "smsAddNumberField")
        verify(field.enabled)
        compare(field.placeholderText, "Добавить номер")
        view.phones.prependPhoneNumber("+7 916 123-45-67")
        view.phones.prependPhoneNumber("8 903 111 22 33")
        compare(view.phones.count, 2)
        verify(!field.enabled)
        compare(field.placeholderText, "До 2 номеров")
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    function test_updatePromotionFollowsTheUpdater() {
        const updater = createTemporaryObject(updaterComponent, testCase)
        const lists = createTemporaryObject(listsComponent, testCase, { updater: updater })
        const promo = findChild(lists, "smsUpdaterPromo")
        verify(!promo.visible)
        TestUpdates.offer("9.1")
        tryVerify(() => promo.visible)
        compare(promo.version, "9.1")
        // Updating forbidden: the offer stays, the promotion goes.
        AppSettings.Launch.setAllowUpdate(false)
        AppSettings.commit()
        verify(!promo.visible)
        AppSettings.Launch.setAllowUpdate(true)
        AppSettings.commit()
        verify(promo.visible)
        verify(!findChild(lists, "smsSenderPromo").visible)
    }

    // Sizes are taken as the pages are built: a new scale builds them again, once it settles.
    function test_newScaleRebuildsThePages() {
        const page = createTemporaryObject(pageComponent, testCase)
        const loader = findChild(page, "smsMailingLoader")
        const first = loader.item
        verify(first)
        const factor = Scaling.factor
        Scaling.factor = factor * 1.25
        tryVerify(() => loader.item !== null && loader.item !== first)
        const second = loader.item
        Scaling.factor = factor
        tryVerify(() => loader.item !== null && loader.item !== second)
    }
}
