#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavro-solvek"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KS_VERSION));
    QTextStream(stdout) << "Kavro Solvek " << QCoreApplication::applicationVersion() << " (Qt "
                        << qVersion() << ")\n";
    return 0;
}
