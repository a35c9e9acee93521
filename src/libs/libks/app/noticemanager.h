#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::app {

/// The client's in-app notices. The window's notice area follows `errorShown`; until it
/// exists a notice is only logged.
class LIBKS_EXPORT NoticeManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NoticeManager() override;

    /// The title of an error notice ("Ошибка", translated).
    static QString ErrorTitle();

public slots:
    void ShowError(const QString &text);

signals:
    void errorShown(const QString &title, const QString &text);
};

} // namespace ks::app
