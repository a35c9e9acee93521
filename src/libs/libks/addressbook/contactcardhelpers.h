#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::chat {
class IBalance;
}

namespace ks::login {
class Login;
}

namespace ks::gui::addressbook {

/// The caption of a number type on the contact page; empty for an unknown type.
LIBKS_EXPORT QString GetNumberTypeCaption(int numberType);
LIBKS_EXPORT QString GetNumberTypeCaptionCapitalized(int numberType);
/// The row of a number type in the page's type selector.
LIBKS_EXPORT int NumberTypeToIndex(int numberType);
/// The sign of a currency code ("RUB" when empty); an unknown code is returned unchanged.
LIBKS_EXPORT QString GetCurrencySymbol(const QString &code);
/// Groups the whole part of an amount in threes with no-break spaces.
LIBKS_EXPORT QString FormatAmount(const QString &amount);
/// The balance of the signed-in user's profile, or null.
LIBKS_EXPORT QSharedPointer<ks::chat::IBalance> GetBalance(const ks::login::Login *login);

} // namespace ks::gui::addressbook
