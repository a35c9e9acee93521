import QtQuick
import QtTest
import Kavro.Utils

// Counts read with the Russian plural forms.
TestCase {
    name: "Plurals"

    function test_countsTakeTheirForm_data() {
        return [
            { tag: "0", n: 0, text: "0 участников" },
            { tag: "1", n: 1, text: "1 участник" },
            { tag: "2", n: 2, text: "2 участника" },
            { tag: "4", n: 4, text: "4 участника" },
            { tag: "5", n: 5, text: "5 участников" },
            { tag: "11", n: 11, text: "11 участников" },
            { tag: "12", n: 12, text: "12 участников" },
            { tag: "14", n: 14, text: "14 участников" },
            { tag: "21", n: 21, text: "21 участник" },
            { tag: "22", n: 22, text: "22 участника" },
            { tag: "111", n: 111, text: "111 участников" },
            { tag: "1001", n: 1001, text: "1001 участник" },
        ]
    }

    function test_countsTakeTheirForm(data) {
        compare(Plurals.form(data.n, "%1 участник", "%1 участника", "%1 участников"), data.text)
    }
}
