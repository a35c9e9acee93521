#pragma once

#include <QtQuick/QQuickImageProvider>

namespace ks::gui {

/// "image://emoji/<key>": the picture of an emoji key ("1F600", "0023_FE0F_20E3") at the
/// requested size (18 × 18 by default).
class EmojiProvider : public QQuickImageProvider
{
public:
    EmojiProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// The resource path of a key's picture: ":emoji/" + key without "_FE0F" + ".png".
    static QString ImagePath(const QString &key);
    /// The emoji text of a key; empty when the key is not hexadecimal code points.
    static QString Characters(const QString &key);
};

} // namespace ks::gui
