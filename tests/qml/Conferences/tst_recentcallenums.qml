import QtQuick
import QtTest
import Solvek.Conferences

// The recent calls' type and status both have an Unknown: each is read through its own enum,
// and neither overwrites the other.
TestCase {
    name: "RecentCallEnums"

    function test_bothUnknownsKeepTheirValues() {
        failOnWarning(/Previously registered enum will be overwritten/)
        compare(RecentCallsModel.CallType.Unknown, 2)
        compare(RecentCallsModel.CallStatus.Unknown, 4)
        compare(RecentCallsModel.CallStatus.Missed, 1)
        compare(RecentCallsModel.CallType.Incoming, 1)
    }
}
