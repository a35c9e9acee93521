#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace ks::chat {

/// A mention of a member in a message text; positions count UTF-16 code units.
struct KSCHAT_EXPORT MentionPayload
{
    QString account;
    int position = 0;
    int length = 0;

    friend bool operator==(const MentionPayload &a, const MentionPayload &b)
    {
        return a.length == b.length && a.position == b.position && a.account == b.account;
    }
    friend bool operator!=(const MentionPayload &a, const MentionPayload &b) { return !(a == b); }
};

enum class TextAttributeType : int {
    Bold = 0,
    Italic = 1,
    Underline = 2,
    Strikethrough = 3,
};

/// A formatted span of a message text; positions count UTF-16 code units.
struct KSCHAT_EXPORT TextAttribute
{
    TextAttributeType type = TextAttributeType::Bold;
    int position = 0;
    int length = 0;

    friend bool operator==(const TextAttribute &a, const TextAttribute &b)
    {
        return a.type == b.type && a.position == b.position && a.length == b.length;
    }
    friend bool operator!=(const TextAttribute &a, const TextAttribute &b) { return !(a == b); }
};

/// "bold", "italic", "underline", "strikethrough"; false for any other text.
KSCHAT_EXPORT bool TextAttributeTypeFromString(const QString &name, TextAttributeType &type);
KSCHAT_EXPORT QString TextAttributeTypeToString(TextAttributeType type);

/// Drops empty spans, clamps every span to [0, maxPosition] (no bound when maxPosition < 0),
/// merges overlapping or touching spans of one type and sorts by position, then type.
/// Normalising a normalised list gives the same list.
KSCHAT_EXPORT QList<TextAttribute> NormalizeTextAttributes(
    const QList<TextAttribute> &attributes, int maxPosition);

} // namespace ks::chat

Q_DECLARE_METATYPE(ks::chat::MentionPayload)
Q_DECLARE_METATYPE(ks::chat::TextAttribute)
Q_DECLARE_METATYPE(QList<ks::chat::MentionPayload>)
Q_DECLARE_METATYPE(QList<ks::chat::TextAttribute>)
