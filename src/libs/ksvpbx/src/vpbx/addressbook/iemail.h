#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

/// An e-mail address of a contact.
class KSVPBX_EXPORT IEmail
{
public:
    virtual ~IEmail() = default;
    virtual QJsonObject ToJson() const = 0;
    virtual QString GetId() const = 0;
    virtual void SetId(const QString &id) = 0;
    virtual bool IsDefault() const = 0;
    virtual void SetDefault(bool isDefault) = 0;
    virtual QString GetEmail() const = 0;
    virtual void SetEmail(const QString &email) = 0;
    virtual QString GetComment() const = 0;
    virtual void SetComment(const QString &comment) = 0;

    /// An empty address, to be filled and given to a contact.
    static QSharedPointer<IEmail> CreateEmail();
};

using IEmailPtr = QSharedPointer<IEmail>;
using EmailList = QList<IEmailPtr>;

} // namespace ks::vpbx
