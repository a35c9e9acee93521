#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class AppSettings;
class Config;
class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// What the UI kit's theme takes from the client (Appearance in Kavro.Appearance): the colour
/// theme, the interface scale, whether shadows and masks may be drawn and where the
/// interface's pictures are, from the settings and the configuration the client gave QML.
/// GUI thread only.
class Appearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    /// The interface scale the settings give; 0 when they give none.
    Q_PROPERTY(double scaleFactor READ scaleFactor CONSTANT)
    /// The graphics back end asked for is not the software one.
    Q_PROPERTY(bool effectsAllowed READ effectsAllowed NOTIFY effectsAllowedChanged)
    /// The address a picture's name is appended to ("qrc:/assets/images/"); empty without a
    /// configuration.
    Q_PROPERTY(QString imageFolder READ imageFolder NOTIFY imageFolderChanged)

public:
    Appearance(AppSettings *settings, Config *config, QObject *parent = nullptr);

    /// One per engine, owned by it, over the settings and configuration QML was given.
    static Appearance *create(QQmlEngine *engine, QJSEngine *js);

    bool dark() const;
    double scaleFactor() const;
    bool effectsAllowed() const;
    QString imageFolder() const;

signals:
    void darkChanged();
    void effectsAllowedChanged();
    void imageFolderChanged();

private:
    QPointer<AppSettings> m_settings;
    QPointer<Config> m_config;
};

} // namespace QmlApp
