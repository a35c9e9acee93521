#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace ks::gui::emoji {

// The emoji catalogue, read once from ":emoji.json" and shared read-only afterwards.

/// The category names in panel order.
const QJsonArray &CategoryNames();
/// Category name → array of emoji keys.
const QJsonObject &CategoryEmojis();
/// Emoji key → {"category", "characters", "name", "unicode"}.
const QJsonObject &GetCategories();

/// ":emoji/" + the key without "_FE0F" + ".png".
QString GetImagePath(const QString &key);
/// The translated name of a category; empty for an unknown one.
QString CategoryDisplayName(const QString &category);
/// What a person hears and reads for the emoji of `key`: the interface's own name of a common
/// reaction, else CLDR's Russian name, else Unicode's English one; empty for an unknown key.
QString EmojiDisplayName(const QString &key);

} // namespace ks::gui::emoji
