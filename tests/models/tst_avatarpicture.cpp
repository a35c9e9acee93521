/*
 * Checks picture cropping at three levels: the bare crop geometry, a direct call that writes an
 * avatar file or returns an error text, and a request that answers through signals. The _data
 * functions fill the tables that Qt Test replays row by row through the test of the same name.
 * Files go into one temporary directory shared by the whole run, so the tests keep to distinct
 * file and folder names.
 */
#include <QSignalSpy>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include "models/contacts/avatarpicture.h"

using Models::AvatarPicture;

class TestAvatarPicture : public QObject
{
    Q_OBJECT

private slots:
    void cropKeepsTheSquareInside_data();
    void cropKeepsTheSquareInside();
    void makesAScaledSquare();
    void badFilesSayWhy_data();
    void badFilesSayWhy();
    void answersOffTheGuiThread();

private:
    QTemporaryDir m_dir;
};

void TestAvatarPicture::cropKeepsTheSquareInside_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<QRect>("crop");

    // The side is the shorter edge divided by the zoom, 200 / 1; centred on x = 200 it starts at
    // 200 - 100 = 100.
    QTest::newRow("landscape, centre")
        << QSize(400, 200) << 1.0 << QPointF(0.5, 0.5) << QRect(100, 0, 200, 200);
    // Side 200 / 2 = 100. Around the point (0, 200) the square would start at (-50, 150), so it is
    // pushed back to (0, 100).
    QTest::newRow("zoomed into a corner")
        << QSize(400, 200) << 2.0 << QPointF(0, 1) << QRect(0, 100, 100, 100);
    QTest::newRow("centre past the edge")
        << QSize(200, 400) << 1.0 << QPointF(2, 0.9) << QRect(0, 200, 200, 200);
    // Taken literally, 0.2 would ask for a side of 1500; the result is the same as for zoom 1.
    QTest::newRow("zoom below one")
        << QSize(300, 300) << 0.2 << QPointF(0.5, 0.5) << QRect(0, 0, 300, 300);
    QTest::newRow("not a number") << QSize(300, 300) << qQNaN() << QPointF(qQNaN(), 0.5)
                                  << QRect(0, 0, 300, 300);
}

void TestAvatarPicture::cropKeepsTheSquareInside()
{
    QFETCH(QSize, size);
    QFETCH(qreal, zoom);
    QFETCH(QPointF, center);
    QFETCH(QRect, crop);
    QCOMPARE(AvatarPicture::cropRect(size, zoom, center.x(), center.y()), crop);
}

void TestAvatarPicture::makesAScaledSquare()
{
    // Left half red, right half blue: the right-hand square must come out blue.
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The temporary painter is destroyed at the end of this statement, which finishes painting
    // before the image is saved.
    QPainter(&image).fillRect(500, 0, 500, 500, Qt::blue);
    const QString file = m_dir.filePath("wide.png");
    QVERIFY(image.save(file));
    const QString folder = m_dir.filePath("avatars");

    // Centre x = 1.0 puts the 500-pixel square at 750, clamped to 500, so it covers blue pixels
    // alone.
    const auto first = AvatarPicture::make(file, folder, 1.0, 1.0, 0.5);
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    const QImage avatar(first.path);
    QCOMPARE(avatar.size(), QSize(AvatarPicture::kSide, AvatarPicture::kSide));
    QCOMPARE(avatar.pixelColor(10, 10), QColor(Qt::blue));
    QVERIFY(first.path.startsWith(folder));
    // Every picture gets its own file: the one in use is never overwritten.
    const auto second = AvatarPicture::make(file, folder, 1.0, 0.0, 0.5);
    QVERIFY(second.path != first.path);
    QCOMPARE(QImage(second.path).pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(QImage(first.path).pixelColor(10, 10), QColor(Qt::blue));

    // A small picture is cropped, not blown up.
    QImage small(100, 60, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(small.save(m_dir.filePath("small.png")));
    const auto cropped = AvatarPicture::make(m_dir.filePath("small.png"), folder, 1, 0.5, 0.5);
    QCOMPARE(QImage(cropped.path).size(), QSize(60, 60));
}

void TestAvatarPicture::badFilesSayWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << "missing.png" << QByteArray() << "Файл изображения не найден.";
    QTest::newRow("text") << "notes.png" << QByteArray("not a picture at all")
                          << "Не удалось прочитать изображение: выберите файл PNG, JPEG или BMP.";
    QByteArray truncated;
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QBuffer buffer(&truncated);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Forty bytes hold the 8-byte PNG signature and the 25-byte header chunk but no pixel
        // data, so the format is recognisable while decoding fails.
        truncated.truncate(40);
    }
    QTest::newRow("cut short")
        << "cut.png" << truncated
        << "Не удалось прочитать изображение: выберите файл PNG, JPEG или BMP.";
}

void TestAvatarPicture::badFilesSayWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    const QString file = m_dir.filePath(name);
    // Empty content means that no file is written, which is the missing-file case.
    if (!content.isEmpty()) {
        // The inner scope closes the file, and so flushes it, before make reads it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const QString folder = m_dir.filePath("refused");
    const auto result = AvatarPicture::make(file, folder, 1, 0.5, 0.5);
    QCOMPARE(result.error, error);
    QVERIFY(result.path.isEmpty());
    // Nothing half-written is left behind.
    QVERIFY(QDir(folder).isEmpty());
}

void TestAvatarPicture::answersOffTheGuiThread()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    const QString file = m_dir.filePath("square.png");
    QVERIFY(image.save(file));
    AvatarPicture picture;
    picture.setFolder(m_dir.filePath("async"));
    QSignalSpy prepared(&picture, &AvatarPicture::prepared);
    QSignalSpy failed(&picture, &AvatarPicture::failed);
    picture.prepare(QUrl::fromLocalFile(file));
    QVERIFY(picture.busy());
    picture.prepare(QUrl(QStringLiteral("https://example.org/a.png")));
    // Waits for the sum because the two answers may come in either order; the second request was
    // made while the first was still busy.
    QTRY_COMPARE(prepared.size() + failed.size(), 2);
    QVERIFY(!picture.busy());
    QCOMPARE(QImage(prepared.at(0).at(0).toUrl().toLocalFile()).size(), QSize(40, 40));
    // Only local files are read.
    QCOMPARE(failed.size(), 1);
}

QTEST_MAIN(TestAvatarPicture)
#include "tst_avatarpicture.moc"
