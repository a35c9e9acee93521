#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QImage>

#include "libks/libks_export.h"

namespace ks::gui::emoji {

/// One emoji of the catalogue: its code ("1F600", "0023_FE0F_20E3") and its characters
/// (empty for a code the catalogue does not know).
class LIBKS_EXPORT Emoji : public QObject
{
    Q_OBJECT

public:
    Emoji(const QString &code, const QString &characters);

    QString GetCode() const { return m_code; }
    QString GetCharacters() const { return m_characters; }
    /// ":emoji/" + the code without "_FE0F" + ".png".
    static QString ImagePath(const QString &code);
    /// An image element of the emoji's picture.
    QString ToHtml() const;
    /// The emoji drawn with the colour emoji font, side pixels square; no picture files
    /// ship with the program. GUI thread only (pictures are kept once drawn).
    QImage Picture(int side) const;

private:
    QString m_code;
    QString m_characters;
};

using EmojiPtr = QSharedPointer<Emoji>;

} // namespace ks::gui::emoji
