#include <QtTest/QtTest>

#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QFileDialog>

#include "libks/gui/filedialoglocale.h"
#include "libks/gui/history/base/utils/formatting.h"

using ks::gui::FileDialogLocale;

// Qt's file dialog lists a file's size and date in the interface language (the default
// locale), not in the system's, which is C in the test's environment as on many machines.
class TestFileDialogLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void sizesAndDatesInTheInterfaceLanguage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        QSaveFile file(folder.filePath(QStringLiteral("agenda.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(34, 'x'));
        QVERIFY(file.commit());

        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        FileDialogLocale::Apply(&dialog);
        auto *proxy = qobject_cast<FileDialogLocale *>(dialog.proxyModel());
        QVERIFY(proxy);
        auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
        QVERIFY(files);
        const QModelIndex row = files->index(folder.filePath(QStringLiteral("agenda.txt")));
        QTRY_VERIFY(files->size(row) == 34);
        const auto shown = [&](const QModelIndex &source, int column) {
            return proxy->mapFromSource(source.siblingAtColumn(column)).data().toString();
        };
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QCOMPARE(shown(row, 1), QStringLiteral("34 байт"));
        QVERIFY(!shown(row, 1).contains(QStringLiteral("byte")));
        QCOMPARE(shown(row, 3), russian.toString(files->lastModified(row), QLocale::ShortFormat));
        // The name and a folder's empty size stay as Qt writes them.
        QCOMPARE(shown(row, 0), QStringLiteral("agenda.txt"));
        const QModelIndex sub = files->index(folder.filePath(QStringLiteral("folder")));
        QCOMPARE(shown(sub, 1), files->data(sub.siblingAtColumn(1)).toString());

        // A proxy of the caller's own is kept.
        QFileDialog own(nullptr, QString(), folder.path());
        own.setOption(QFileDialog::DontUseNativeDialog);
        auto *ownProxy = new QIdentityProxyModel(&own);
        own.setProxyModel(ownProxy);
        FileDialogLocale::Apply(&own);
        QCOMPARE(own.proxyModel(), ownProxy);
    }
};

QTEST_MAIN(TestFileDialogLocale)
#include "tst_filedialoglocale.moc"
