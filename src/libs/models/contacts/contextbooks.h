#pragma once

#include <QtCore/QPointer>

#include <functional>
#include <memory>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbook.h"
#include "models/base/modelcontext.h"

namespace Models {

/// What a contact list a page makes reads of the client context. The list's sources are made
/// before QML completes it, so they read through this link, which gets the context then.
class ContextBooks
{
public:
    QPointer<ModelContext> context;

    ks::addressbook::AddressBookManager *books() const;
    /// Whether the signed-in user holds an access right.
    bool hasRight(int right) const;
    /// The chat session's profile; null without one.
    ks::chat::IProfilePtr profile() const;
    /// The user's own contact; null when unknown.
    ks::addressbook::IContactPtr ownContact() const;

    using BookOf =
        std::function<ks::addressbook::IAddressBookPtr(ks::addressbook::AddressBookManager *)>;
    using Bind = std::function<void(const ks::addressbook::IAddressBookPtr &)>;
    /// Binds the book `pick` chooses now and again whenever the manager is initialised;
    /// unbinds it when the manager is cleared. Follows one manager, for `owner`'s life.
    void followBook(QObject *owner, const BookOf &pick, const Bind &bind);

    /// Takes `context` and keeps `model` on the book `pick` chooses (see followBook).
    template<class Model>
    void attachModel(ModelContext *attached, Model *model, const BookOf &pick)
    {
        context = attached;
        followBook(model, pick,
            [model](const ks::addressbook::IAddressBookPtr &book) { model->setAddressBook(book); });
    }

    /// Sources whose ownContact reads the link.
    template<class Sources>
    static Sources ownContactSources(const std::shared_ptr<ContextBooks> &link)
    {
        Sources sources;
        const ContextBooks *held = link.get();
        sources.ownContact = [held] { return held->ownContact(); };
        return sources;
    }

private:
    QPointer<ks::addressbook::AddressBookManager> m_followed;
};

} // namespace Models
