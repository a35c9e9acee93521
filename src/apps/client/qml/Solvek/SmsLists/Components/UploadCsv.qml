import QtQuick
import Kavro.Components
import Kavro.Utils
import Solvek.SmsLists.Components

// The CSV import of the wizard: a file, its separator, and what the reading gave.
CsvParserStatus {
    id: root

    property url fileUrl
    readonly property alias fileDialog: dialog

    signal numbersRead(var numbers)
    signal cleared

    function chooseFile() {
        Tracker.sendEvent("group_sms", "create_file")
        // Each choice starts in the home folder; the dialog takes a folder only as a URL.
        dialog.currentFolder = Utils.homeFolder()
        dialog.open()
    }

    function read(url: url) {
        root.fileUrl = url
        root.status = "processing"
        parser.parse(url)
    }

    fileName: parser.fileName
    onSelectFile: root.chooseFile()
    onRetry: root.read(root.fileUrl)
    onClearAndChoose: {
        root.status = "selectFile"
        root.cleared()
        root.chooseFile()
    }
    onChooseAnother: {
        root.status = "selectFile"
        root.cleared()
    }
    onSeparatorChosen: (separator) => parser.separator = separator

    CsvPhoneParser {
        id: parser

        onParsed: (list) => {
            root.count = list.length
            if (list.length > 0) {
                root.status = "success"
                Tracker.sendEvent("group_sms", "create_file_ok", "", list.length)
                root.numbersRead(list)
            } else {
                root.status = "error"
                Tracker.sendEvent("group_sms", "create_file_error")
            }
        }
    }

    UserFileDialog {
        id: dialog

        nameFilters: ["*.csv"]
        onAccepted: root.read(dialog.selectedFile)
    }
}
