#pragma once

#include <QtQml/qqml.h>

#include "models/contacts/addressbookactions.h"
#include "models/contacts/addressbookproxymodel.h"
#include "models/contacts/avatarpicture.h"
#include "models/contacts/contactdto.h"
#include "models/contacts/contacteditor.h"

// Solvek.Contacts.Components: the address-book page's list and its actions, and the contact a form
// edits.
namespace QmlApp {

// The list's base: named so that the page's tools know the list is a model and what it offers.
struct AddressBookSortFilterProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AddressBookSortFilterProxyModel)
    QML_ANONYMOUS
};

// The list and the contact form's editor take their services from the client context once
// complete.
struct AddressBookProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AddressBookProxyModel)
    QML_NAMED_ELEMENT(AddressBookProxyModel)
};

/// Reached through the list's `actions`.
struct AddressBookActionsType
{
    Q_GADGET
    QML_FOREIGN(Models::AddressBookActions)
    QML_NAMED_ELEMENT(AddressBookActions)
    QML_UNCREATABLE("the address-book list makes its actions")
};

struct ContactEditorType
{
    Q_GADGET
    QML_FOREIGN(Models::ContactEditor)
    QML_NAMED_ELEMENT(ContactEditor)
};

/// A contact's snapshot handed by the list's actions.
struct ContactDtoType
{
    Q_GADGET
    QML_FOREIGN(Models::ContactDto)
    QML_NAMED_ELEMENT(ContactDto)
};

/// The square avatar a contact form makes of a chosen picture.
struct AvatarPictureType
{
    Q_GADGET
    QML_FOREIGN(Models::AvatarPicture)
    QML_NAMED_ELEMENT(AvatarPicture)
};

} // namespace QmlApp
