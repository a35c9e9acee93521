#pragma once

#include <QtCore/QVariant>

#include <memory>

namespace Models {

/// The row behind one flat row of a container model. Only the payload that matches `kind` is
/// set: rows of conversations, contacts and message searches are shared items, a public
/// conversation found by a search is a copied record.
struct ContainerItem
{
    enum Kind {
        None = 0,
        Conversation = 1,
        PublicConversation = 2,
        Contact = 3,
        MessageSearch = 4,
    };

    Kind kind = None;
    std::shared_ptr<void> shared;
    QVariant value;

    template<class T>
    std::shared_ptr<T> as() const
    {
        return std::static_pointer_cast<T>(shared);
    }
};

} // namespace Models
