import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Chat.Components

// The shared files and links dialog and its rows: the empty states of both tabs, a search
// that closing clears, the file icon's colours and the download bar, the link's title.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: dialogComponent

        SharedFilesAndLinksDialog {}
    }

    Component {
        id: fileComponent

        SharedFilesDelegate {
            width: 464
            index: 0
            identifier: "1001"
            name: "report.final.PDF"
            date: "05 марта"
            fileType: "file"
            previewId: ""
            weight: "3 мб"
            fileExtension: "PDF"
            isDownloaded: false
            isDownloading: false
            downloadProgress: 0
        }
    }

    Component {
        id: linkComponent

        SharedLinksDelegate {
            width: 464
            index: 2
            identifier: "1002"
            name: ""
            date: "05 марта"
            previewId: ""
            initials: "E"
            description: ""
            uri: "https://www.example.org/page"
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "SharedFiles"
        when: windowShown

        function test_emptyTabsAndClosingClearsTheSearch() {
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            tryVerify(() => dialog.opened)
            const search = findChild(dialog, "sharedSearch")
            verify(search.activeFocus)
            compare(findChild(dialog, "sharedDialogTitle").text, "Общие файлы и ссылки")
            verify(findChild(dialog, "sharedFilesEmpty").visible)
            compare(findChild(findChild(dialog, "sharedFilesEmpty"), "sharedEmptyHeader").text,
                    "Нет файлов")
            compare(findChild(findChild(dialog, "sharedFilesEmpty"), "sharedEmptyText")
                        .Accessible.name, "В этот чат пока не отправили ни одного файла")
            mouseClick(findChild(dialog, "sharedLinksTab"))
            compare(dialog.currentTab, 1)
            tryVerify(() => findChild(dialog, "sharedLinksEmpty").visible)
            compare(findChild(findChild(dialog, "sharedLinksEmpty"), "sharedEmptyHeader").text,
                    "Нет ссылок")
            search.text = "plan"
            mouseClick(findChild(dialog, "sharedDialogClose"))
            tryVerify(() => !dialog.visible)
            compare(search.text, "")
            compare(dialog.currentTab, 0)
        }

        function test_fileIconColourAndDownloadBar_data() {
            return [
                { tag: "upper-case PDF is not an office file", extension: "PDF", red: false },
                { tag: "pdf", extension: "pdf", red: true },
                { tag: "docx", extension: "docx", red: true },
                { tag: "text", extension: "txt", red: false }
            ]
        }

        function test_fileIconColourAndDownloadBar(data) {
            const row = createTemporaryObject(fileComponent, root, { fileExtension: data.extension })
            compare(row.office, data.red)
            const bar = findChild(row, "sharedFileProgress")
            verify(!bar.visible)
            row.isDownloading = true
            verify(!bar.visible)
            row.downloadProgress = 0.163
            verify(bar.visible)
            compare(findChild(row, "sharedFileWeight").text, "3 мб")
        }

        function test_rowsSignalTheirIndex() {
            const file = createTemporaryObject(fileComponent, root)
            const files = signalSpy.createObject(file, { target: file, signalName: "handleItem" })
            mouseClick(file)
            compare(files.signalArguments[0][0], 0)
            const link = createTemporaryObject(linkComponent, root, { y: 100 })
            const links = signalSpy.createObject(link, { target: link, signalName: "handleItem" })
            mouseClick(link)
            compare(links.signalArguments[0][0], 2)
            // No title: the site's name stands in.
            compare(findChild(link, "sharedLinkTitle").text, "Example")
            link.name = "Plan"
            compare(findChild(link, "sharedLinkTitle").text, "Plan")
        }
    }
}
