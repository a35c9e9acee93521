// Renders the updater window's pages, styled as the program styles them, to PNG files so
// that a person can look at them: scripts/render-screenshots.sh runs it under Xvfb.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>

#include "gui/updaterwidget.h"

using ks::updater::UpdaterWidget;

namespace {

bool Render(
    const QDir &folder, const QString &name, const std::function<void(UpdaterWidget &)> &drive)
{
    UpdaterWidget window(nullptr);
    window.show();
    drive(window);
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(50); // the first paint
    const QString path = folder.filePath(name);
    const bool saved = window.grab().save(path, "PNG");
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << Qt::endl;
    return saved;
}

QString StyleSheet(const QStringList &files)
{
    QString sheet;
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("windows"));
    if (argc < 2) {
        QTextStream(stderr) << "usage: updater_screenshots <folder>" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    application.setStyleSheet(StyleSheet({ QStringLiteral(":/styles/application_style.qss"),
        QStringLiteral(":/styles/updater_style.qss") }));

    int failures = 0;
    failures += Render(folder, QStringLiteral("updater-progress.png"),
                    [](UpdaterWidget &window) {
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
