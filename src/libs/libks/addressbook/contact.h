#pragma once

#include "libks/addressbook/contactbase.h"

namespace ks::addressbook {

/// A contact that keeps all its data in itself: the copy of any kind and the blank contact
/// the user fills in. It has no store, so Save and Remove do nothing.
class LIBKS_EXPORT Contact : public ContactBase
{
    Q_OBJECT

public:
    explicit Contact(QObject *parent = nullptr);
    ~Contact() override;

    static IContactPtr Create();
};

} // namespace ks::addressbook
