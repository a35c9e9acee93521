#pragma once

// A small catalogue with the shapes of sequence the recognition must handle: a surrogate
// pair, a keycap, flags of two regional indicators and a long sequence with selectors.

#include <QtCore/QJsonObject>

#include "libks/gui/emoji/emojiindex.h"

namespace emojitest {

inline QString FromCodes(std::initializer_list<char32_t> codes)
{
    QString text;
    for (const char32_t code : codes)
        text += QString::fromUcs4(&code, 1);
    return text;
}

inline const QString kGrin = FromCodes({ 0x1F600 });
inline const QString kKeycap = FromCodes({ 0x23, 0xFE0F, 0x20E3 });
inline const QString kFlagRu = FromCodes({ 0x1F1F7, 0x1F1FA });
inline const QString kFlagUa = FromCodes({ 0x1F1FA, 0x1F1E6 });
inline const QString kTransFlag = FromCodes({ 0x1F3F3, 0xFE0F, 0x200D, 0x26A7, 0xFE0F });
inline const QString kDigitKeycap = FromCodes({ 0x31, 0xFE0F, 0x20E3 });

inline QJsonObject Entry(const QString &code, const QString &characters)
{
    return QJsonObject { { "unicode", code }, { "characters", characters }, { "name", code } };
}

inline const ks::gui::emoji::EmojiIndex &Index()
{
    static const ks::gui::emoji::EmojiIndex index(QJsonObject { { "1F600", Entry("1F600", kGrin) },
        { "0023_FE0F_20E3", Entry("0023_FE0F_20E3", kKeycap) },
        { "0031_FE0F_20E3", Entry("0031_FE0F_20E3", kDigitKeycap) },
        { "1F1F7_1F1FA", Entry("1F1F7_1F1FA", kFlagRu) },
        { "1F1FA_1F1E6", Entry("1F1FA_1F1E6", kFlagUa) },
        { "1F3F3_FE0F_200D_26A7_FE0F", Entry("1F3F3_FE0F_200D_26A7_FE0F", kTransFlag) } });
    return index;
}

} // namespace emojitest
