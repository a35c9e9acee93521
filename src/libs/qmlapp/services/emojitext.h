#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace QmlApp::EmojiText {

/// The length in UTF-16 code units of the emoji sequence that starts at `at`, 0 when none
/// does. A sequence is a pictograph with its modifiers, variation selector, tags and
/// zero-width-joined followers, a flag (two regional indicators) or a keycap.
int SequenceLength(const QString &text, int at);

/// The picture key of a sequence: its code points in upper-case hexadecimal, at least four
/// digits each, joined by "_" ("1F600", "0023_FE0F_20E3").
QString Key(QStringView sequence);

/// The text with every emoji sequence turned into an image tag of `size` pixels square (no
/// size attributes when `size` is 0). With `escape` the rest is HTML-escaped, otherwise
/// copied unchanged. `positions`, when given, receives each sequence's position in `text`
/// and its length.
QString ToRichText(const QString &text, int size, bool escape, QMap<int, int> *positions = nullptr);

} // namespace QmlApp::EmojiText
