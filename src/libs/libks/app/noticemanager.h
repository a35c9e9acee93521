#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"
#include "libks/settings/devicenotices.h"

namespace ks::app {

/// The client's in-app notices. The window's notice area follows `errorShown`,
/// `warningShown` and `allHidden`; until it exists a notice is only logged. QML reaches it
/// as the singleton "NoticeManager" of "Solvek.Core".
class LIBKS_EXPORT NoticeManager : public QObject, public ks::settings::IDeviceNotices
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NoticeManager() override;

    /// The title of an error notice ("Ошибка", translated).
    static QString ErrorTitle();
    /// The title of a warning notice ("Внимание", translated).
    static QString WarningTitle();

public slots:
    void ShowError(const QString &text);
    void ShowWarning(const QString &text) override;
    void HideAll() override;

signals:
    void errorShown(const QString &title, const QString &text);
    void warningShown(const QString &title, const QString &text);
    void allHidden();
};

} // namespace ks::app
