#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include "qmlapp/qmlapp.h"
#include "qmlapp/typeinfowriter.h"
#include "standins/demoservices.h"

// Registers the native types as the client and the Quick Test runners do, then writes their
// type information under the import folder given, for qmllint.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: ksqmltypes <import folder>\n";
        return 2;
    }
    demo::DemoServices services;
    QmlApp::registerTypes(services.services());
    standins::registerTypes(&services.tracker, &services.glue);
    QString error;
    if (!QmlApp::writeTypeInfo(QString::fromLocal8Bit(argv[1]), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
