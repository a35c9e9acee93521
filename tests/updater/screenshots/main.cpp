// Renders the updater window's pages, styled as the program styles them, to PNG files so
// that a person can look at them: scripts/render-screenshots.sh runs it under Xvfb.
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>

#include "gui/updaterwidget.h"
#include "ksgui/app/application.h"

using ks::updater::UpdaterWidget;

namespace {

// Draws one page in a window of its own, so nothing that `drive` set up for one picture carries
// over into the next. It returns false if the window is never exposed, in which case no line is
// printed, or if the PNG cannot be written.
bool Render(
    const QDir &folder, const QString &name, const std::function<void(UpdaterWidget &)> &drive)
{
    UpdaterWidget window(nullptr);
    window.show();
    drive(window);
    // `grab` waits until the window is really on the screen; the short wait after it runs the
    // event loop so that pending paint events are handled first.
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(50); // the first paint
    const QString path = folder.filePath(name);
    const bool saved = window.grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
    return saved;
}

} // namespace

// Exits with 2 without a folder argument, with 1 when the folder or the styles cannot be set up,
// and otherwise with the number of pages that failed, 0 to 3. A failed page does not stop the ones
// after it.
int main(int argc, char **argv)
{
    // The frame styles the window exactly as the updater program does.
    common::app::Application application(QStringLiteral("Kavro-Updater-Screenshots"), argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: updater_screenshots <folder>" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    if (!application.InitializeStyles(application.GetStylesFilenames()))
        return 1;

    int failures = 0;
    failures += Render(folder, QStringLiteral("updater-progress.png"),
                    [](UpdaterWidget &window) {
                        // The handlers are called directly with a fixed 57, so the picture does
                        // not depend on a real download.
                        window.OnChecking();
                        window.OnStateChanged(QStringLiteral("DOWNLOADING"));
                        window.OnUpdatingProgress(57);
                    })
        ? 0
        : 1;
    failures += Render(folder, QStringLiteral("updater-error.png"),
                    [](UpdaterWidget &window) {
                        window.OnStateChanged(QStringLiteral("VERIFICATION"));
                        window.OnError(600405, QString());
                        window.OnFailed();
                    })
        ? 0
        : 1;
    failures += Render(folder, QStringLiteral("updater-finished.png"),
                    [](UpdaterWidget &window) {
                        window.OnStateChanged(QStringLiteral("SUCCESS"));
                        window.SetPage(UpdaterWidget::FinishedPage);
                    })
        ? 0
        : 1;
    return failures;
}
