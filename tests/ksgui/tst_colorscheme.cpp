// The colour names, the palette store and its reader, and the resources the frame library
// carries for every program (default palette, ringtone, translations).
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include "ksgui/gui/cs/colors.h"
#include "ksgui/gui/cs/colorschemecontainer.h"
#include "ksgui/gui/cs/colorschemereader.h"
#include "ksgui/gui/cs/utils.h"

using common::gui::cs::Colors;
using common::gui::cs::ColorSchemeContainer;
using common::gui::cs::ColorSchemeReader;

class TestColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void defaultPalette_data();
    void defaultPalette();
    void keyNames();
    void laterFileOverridesAndMissingColoursAreEmpty();
    void readerAnswers();
    void readerOutsideTheFrame();
    void ringtoneResource();
    void translationResources();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

QString TestColorScheme::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        return QString();
    return path;
}

void TestColorScheme::defaultPalette_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QList<QPair<const char *, const char *>> palette {
        { "PrimarySurface", "#FFFFFF" },
        { "PrimarySurfaceDepressed", "#ccFFFFFF" },
        { "Background", "#E4E8EB" },
        { "BackgroundDepressed", "#ccE4E8EB" },
        { "SecondarySurface", "#F0F3F5" },
        { "SecondarySurfaceDepressed", "#ccF0F3F5" },
        { "Highlight", "#d60088FF" },
        { "DialerBackground", "#262729" },
        { "MenuBackground", "#33393D" },
        { "BorderOnPrimarySurface", "#2F363D" },
        { "Border", "#D3DAE0" },
        { "BorderOnBackground", "#2F363D" },
        { "Icons", "#969DA3" },
        { "PrimaryFont", "#33393D" },
        { "PrimaryFontDepressed", "#4d33393D" },
        { "SecondaryFont", "#78838F" },
        { "Placeholder", "#A3A6A8" },
        { "InvertPrimaryFont", "#FFFFFF" },
        { "AccentPrimary", "#298EE6" },
        { "AccentPrimaryDisable", "#33999999" },
        { "AccentPrimaryDepressed", "#4c298EE6" },
        { "AccentPrimaryOnMenu", "#2F93EB" },
        { "AccentWarning", "#FAB005" },
        { "AccentError", "#DB4D4F" },
        { "AccentSuccess", "#36C25B" },
        { "AccentSuccessHover", "#2B9948" },
        { "AccentCallEnd", "#D12626" },
    };
    QCOMPARE(palette.size(), int(Colors::Count));
    for (int i = 0; i < palette.size(); ++i)
        QTest::newRow(palette.at(i).first) << i << QString::fromLatin1(palette.at(i).first)
                                           << QString::fromLatin1(palette.at(i).second);
}

void TestColorScheme::defaultPalette()
{
    QFETCH(int, color);
    QFETCH(QString, name);
    QFETCH(QString, text);

    ColorSchemeContainer container;
    container.Load({ QStringLiteral(":/styles/application_color_palette.conf") });
    const ColorSchemeReader reader(&container);
    const auto value = Colors::Color(color);
    QCOMPARE(QString::fromLatin1(container.colors().key(value)), name);
    QCOMPARE(reader.getColorAsText(value), text);
    QCOMPARE(reader.getColorAsText(name), text);
    QCOMPARE(reader.getColor(value), QColor::fromString(text));
    QVERIFY(reader.getColor(value).isValid());
}

void TestColorScheme::keyNames()
{
    const Colors colors;
    QCOMPARE(colors.key(Colors::Count), "Count");
    QCOMPARE(colors.key(Colors::Color(99)), static_cast<const char *>(nullptr));
}

void TestColorScheme::laterFileOverridesAndMissingColoursAreEmpty()
{
    const QString first = write(QStringLiteral("first.conf"),
        "Highlight = #d60088FF\nBorder = #111111\n; Icons = #222222\n");
    const QString second = write(QStringLiteral("second.conf"), "\n  Border   =   #333333  \n");
    ColorSchemeContainer container;
    container.Load({ first, second });
    const ColorSchemeReader reader(&container);

    QCOMPARE(reader.getColorAsText(Colors::Border), QStringLiteral("#333333"));
    QCOMPARE(reader.getColor(Colors::Highlight).alpha(), 0xd6);
    QCOMPARE(reader.getColor(Colors::Highlight).rgb() & 0xFFFFFF, 0x0088FFu);
    // A comment is not a colour: the missing one is empty and invalid.
    QCOMPARE(reader.getColorAsText(Colors::Icons), QString());
    QVERIFY(!reader.getColor(Colors::Icons).isValid());
    QCOMPARE(reader.getColorAsText(QStringLiteral("NoSuchName")), QString());

    QString sheet = QStringLiteral("a: ${Border}; b: ${Icons}; c: ${NoSuchName};");
    QCOMPARE(container.ReplaceColors(sheet), QStringLiteral("a: #333333; b: ; c: ${NoSuchName};"));
}

void TestColorScheme::readerAnswers()
{
    ColorSchemeContainer container;
    const ColorSchemeReader reader(&container);
    // Before any load every colour is empty.
    QCOMPARE(reader.getColorAsText(Colors::Highlight), QString());
    QCOMPARE(reader.getScheme(), QStringLiteral("default"));
    QCOMPARE(reader.getSystemName(), QStringLiteral("windows"));
}

void TestColorScheme::readerOutsideTheFrame()
{
    // No application object of the frame: an empty palette, not a crash.
    const ColorSchemeReader &reader = common::gui::cs::Utils::GetColorSchemeReader();
    QCOMPARE(reader.getColorAsText(Colors::PrimaryFont), QString());
}

void TestColorScheme::ringtoneResource()
{
    QFile file(QStringLiteral(":/ringtones/Ringtone Default.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    QVERIFY2(wav.size() > 40000 && wav.size() < 60000, qPrintable(QString::number(wav.size())));
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
}

void TestColorScheme::translationResources()
{
    for (const char *name : { "kscommon_en.qm", "kscommon_ru.qm" }) {
        QFile file(QStringLiteral(":/lang/") + QLatin1String(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        QVERIFY(file.size() > 16);
    }
}

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
