import QtQuick
import QtTest
import Solvek.SmsLists.Components

// Counts read with the Russian plural forms the client's catalogue gives its pages' texts.
TestCase {
    id: testCase
    name: "Plurals"
    when: windowShown

    Component {
        id: csvStatusComponent
        CsvParserStatus {
            status: "success"
            fileName: "numbers.csv"
        }
    }

    function test_countsTakeTheirForm_data() {
        return [
            { tag: "1", n: 1, members: "1 участник", added: "Добавлен 1 адресат",
              room: "Комната на 1 человека" },
            { tag: "2", n: 2, members: "2 участника", added: "Добавлено 2 адресата",
              room: "Комната на 2 человека" },
            { tag: "5", n: 5, members: "5 участников", added: "Добавлено 5 адресатов",
              room: "Комната на 5 человек" },
            { tag: "11", n: 11, members: "11 участников", added: "Добавлено 11 адресатов",
              room: "Комната на 11 человек" },
            { tag: "21", n: 21, members: "21 участник", added: "Добавлен 21 адресат",
              room: "Комната на 21 человека" },
            { tag: "22", n: 22, members: "22 участника", added: "Добавлено 22 адресата",
              room: "Комната на 22 человека" },
            { tag: "25", n: 25, members: "25 участников", added: "Добавлено 25 адресатов",
              room: "Комната на 25 человек" },
            { tag: "101", n: 101, members: "101 участник", added: "Добавлен 101 адресат",
              room: "Комната на 101 человека" },
        ]
    }

    function test_countsTakeTheirForm(data) {
        compare(qsTranslate("ChatInfo", "%n участников", "", data.n), data.members)
        compare(qsTranslate("CreateChat", "%n участников", "", data.n), data.members)
        compare(qsTranslate("CsvParserStatus", "Добавлено %n адресатов", "", data.n), data.added)
        compare(qsTranslate("RoomCard", "Комната на %n человек", "", data.n), data.room)

        // As the import's result shows it.
        const status = createTemporaryObject(csvStatusComponent, testCase, { count: data.n })
        verify(status)
        compare(findChild(status, "smsCsvCount").text, data.added)
    }
}
