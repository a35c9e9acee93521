#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "desktop/desktop_export.h"

class QDBusVariant;

namespace desktop {

enum class ColorScheme { Unknown, Light, Dark };

/// The colour scheme the desktop prefers: the "color-scheme" setting of the desktop portal
/// when a portal runs and states a preference, else whether the application palette draws
/// light text on a dark window. Unknown without a GUI application and without a portal.
KSDESKTOP_EXPORT ColorScheme CurrentColorScheme();

/// Reports changes of what CurrentColorScheme reads: the portal's setting and the
/// application palette. changed() may fire when the scheme itself stayed the same.
class KSDESKTOP_EXPORT ColorSchemeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ColorSchemeWatcher(QObject *parent = nullptr);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace desktop
