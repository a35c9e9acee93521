/*
 * Renders small one-colour SVG files through SvgIcon and reads pixels back to check sizes,
 * scaling, transparency and the blending of an overlay. The pictures are written to a temporary
 * directory shared by the slots, each under its own name. Since every square is filled evenly, one
 * pixel is enough to tell what was drawn.
 */
#include <QtTest/QtTest>

#include <QtGui/QIcon>
#include <QtGui/QImage>

#include "common/tools/svgicon.h"

using tools::svg::SvgIcon;

namespace {

// Kept apart from SvgIcon::Sizes() so that a change there is noticed; the order counts too, as
// whole lists are compared.
const QList<int> kSizes { 16, 24, 32, 48, 64, 128 };

QString writeSquare(const QTemporaryDir &dir, const QString &name, const char *colour)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                          "viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"10\" "
                          "height=\"10\" fill=\"") +
        colour + "\"/></svg>");
    // The file is flushed and closed when it goes out of scope here, so the caller can read the
    // picture at once.
    return path;
}

QColor centre(const QIcon &icon, int size)
{
    // A device pixel ratio of 1.0 keeps the image at size by size pixels whatever the screen's
    // scaling is.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    return image.pixelColor(size / 2, size / 2);
}

} // namespace

class TestSvgIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void rendersEverySize()
    {
        const QIcon icon = SvgIcon::CreateFromSvg(writeSquare(m_dir, "red.svg", "#ff0000"));
        QCOMPARE(SvgIcon::Sizes(), kSizes);
        QList<QSize> expected;
        for (int size : kSizes)
            expected.append(QSize(size, size));
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off), expected);
        for (int size : kSizes) {
            const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // the 10x10 picture is scaled to fill the whole square
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
            QCOMPARE(image.pixelColor(size - 1, size - 1), QColor(Qt::red));
        }
    }

    void unreadableFileGivesTransparentPixmaps_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath("missing.svg");
        QTest::newRow("not svg") << writeNotSvg();
    }
    void unreadableFileGivesTransparentPixmaps()
    {
        QFETCH(QString, path);
        const QIcon icon = SvgIcon::CreateFromSvg(path);
        // An unreadable picture still yields a pixmap for each size; only their content is empty.
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off).size(), kSizes.size());
        for (int size : kSizes)
            QCOMPARE(centre(icon, size).alpha(), 0);
    }

    void overlayFadesIn()
    {
        const QString base = writeSquare(m_dir, "base.svg", "#ff0000");
        const QString overlay = writeSquare(m_dir, "overlay.svg", "#0000ff");
        const QList<QIcon> icons = SvgIcon::CreateFromTwoSvgWithOverlay(base, overlay, 4);
        QCOMPARE(icons.size(), 4);
        for (int i = 0; i < icons.size(); ++i) {
            // The steps are 0.25, 0.5, 0.75 and 1, so the first icon already shows some overlay
            // and the last hides the base. At i = 0 blue is about 64 and red about 191; the
            // tolerance of 2 absorbs rounding.
            const qreal opacity = (i + 1) / 4.0;
            QCOMPARE(icons[i].availableSizes(QIcon::Normal, QIcon::Off).size(), kSizes.size());
            for (int size : kSizes) {
                const QColor colour = centre(icons[i], size);
                QVERIFY2(qAbs(colour.blue() - 255 * opacity) <= 2,
                    qPrintable(QStringLiteral("icon %1 size %2 blue %3")
                                   .arg(i)
                                   .arg(size)
                                   .arg(colour.blue())));
                QVERIFY(qAbs(colour.red() - 255 * (1 - opacity)) <= 2);
                // The base is opaque, so blending must not make the result translucent.
                QCOMPARE(colour.alpha(), 255);
            }
        }
        QCOMPARE(centre(icons.last(), 32), QColor(Qt::blue));
    }

    void overlayOverAMissingBase()
    {
        const QString overlay = writeSquare(m_dir, "overlay2.svg", "#0000ff");
        const QList<QIcon> icons =
            SvgIcon::CreateFromTwoSvgWithOverlay(m_dir.filePath("missing.svg"), overlay, 2);
        QCOMPARE(icons.size(), 2);
        // With nothing below it, the half-opaque overlay stays translucent: 255 / 2 is about 128.
        QVERIFY(qAbs(centre(icons[0], 48).alpha() - 128) <= 2);
        QCOMPARE(centre(icons[1], 48), QColor(Qt::blue));
    }

    void noCountNoIcons_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -3;
    }
    void noCountNoIcons()
    {
        QFETCH(int, count);
        // A readable picture is used for both layers, so an empty list can only come from the
        // count.
        const QString path = writeSquare(m_dir, "any.svg", "#00ff00");
        QVERIFY(SvgIcon::CreateFromTwoSvgWithOverlay(path, path, count).isEmpty());
    }

private:
    QString writeNotSvg()
    {
        const QString path = m_dir.filePath("broken.svg");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("this is not an SVG picture");
        // If the file could not be written, the path names a missing file, which is just as
        // unreadable for the test.
        return path;
    }

    QTemporaryDir m_dir;
};

// Pixmaps need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestSvgIcon)
#include "tst_svgicon.moc"
