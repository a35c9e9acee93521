/*
 * Joins the style sheets of the resource folder into one text and puts the palette's values in for
 * their placeholders.
 */
#include "demostyle.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

namespace guidemo {

QString ApplicationStyleSheet()
{
    QString sheet;
    QMap<QString, QString> colours;
    const QDir styles(QStringLiteral(":/styles"));
    const QStringList names =
        styles.entryList({ QStringLiteral("*.qss"), QStringLiteral("*.conf") }, QDir::Files);
    for (const QString &name : names) {
        const QString path = styles.absoluteFilePath(name);
        if (name.endsWith(QLatin1String(".conf"))) {
            QSettings palette(path, QSettings::IniFormat);
            // A key found in two palettes keeps the value read last.
            for (const QString &key : palette.allKeys())
                colours.insert(key, palette.value(key).toString());
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    // Done after the loop, since a sheet may be read before its palette. With accent = #112233,
    // "${accent}" becomes "#112233"; an unknown placeholder stays as it is.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        sheet.replace(QStringLiteral("${%1}").arg(it.key()), it.value());
    return sheet;
}

} // namespace guidemo
