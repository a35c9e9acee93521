#include <QtQuickTest/quicktest.h>

#include "qmltestsetup.h"

// One program runs every folder's Quick Tests: the folder comes as -input and its name as
// KS_QML_TEST_NAME, so each folder costs no program of its own to build and link.
int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    const QByteArray name = qgetenv("KS_QML_TEST_NAME");
    QmlTestSetup setup;
    return quick_test_main_with_setup(
        argc, argv, name.isEmpty() ? "qml" : name.constData(), nullptr, &setup);
}
