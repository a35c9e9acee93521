#pragma once

#include "vpbx/addressbook/iphone.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT Phone : public IPhone
{
public:
    explicit Phone(const QJsonObject &json = QJsonObject());

    QJsonObject ToJson() const override { return m_json; }
    QString GetId() const override;
    void SetId(const QString &id) override;
    bool IsDefault() const override;
    void SetDefault(bool isDefault) override;
    QString GetPhone() const override;
    void SetPhone(const QString &phone) override;
    QString GetExt() const override;
    void SetExt(const QString &ext) override;
    QString GetComment() const override;
    void SetComment(const QString &comment) override;
    int GetType() const override;
    void SetType(int type) override;

private:
    QJsonObject m_json;
};

} // namespace ks::vpbx::addressbook
