#include <QtQuickTest/quicktest.h>

#include "qmltestsetup.h"

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, KS_QML_TEST_NAME, QUICK_TEST_SOURCE_DIR, &setup);
}
