/*
 * Shows the demo window and its dialog, or saves screenshots and quits without entering the event
 * loop.
 */
#include <memory>

#include <QtCore/QCommandLineParser>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include "demostyle.h"
#include "demowindow.h"
#include "screenshots.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ksguidemo"));
    // The widget style every program of the system runs with.
    QApplication::setStyle(QStringLiteral("windows"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the widget kit's windows."));
    parser.addHelpOption();
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QStringLiteral("Save the windows as PNG files in <folder> "
                       "and quit."),
        QStringLiteral("folder"));
    parser.addOption(screenshots);
    // Ends the process itself after --help or an unknown option, so nothing below runs then.
    parser.process(application);

    // Set before either branch, so the screenshots and the live window share one look.
    application.setStyleSheet(guidemo::ApplicationStyleSheet());
    if (parser.isSet(screenshots))
        return guidemo::RenderScreenshots(parser.value(screenshots));

    guidemo::DemoWindow window;
    window.show();
    // Owned twice, by the pointer and by its parent window. The pointer is declared later and so
    // goes first; the dialog then leaves its parent's children and is deleted once.
    std::unique_ptr<QWidget> dialog(guidemo::CreateDemoDialog(&window));
    QObject::connect(window.findChild<QPushButton *>(QStringLiteral("demoMessageButton")),
        &QPushButton::clicked, dialog.get(),
        [&dialog]() { static_cast<QDialog *>(dialog.get())->exec(); });
    return application.exec();
}
