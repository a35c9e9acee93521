#pragma once

#include "libks/addressbook/iavatarwrapper.h"

namespace ks::chat {
class IAvatar;
}

namespace ks::addressbook {

class AvatarHandler;

/// What both avatar wrappers share: the handler, the colour and the drawing.
class LIBKS_EXPORT AvatarWrapperBase : public IAvatarWrapper
{
    Q_OBJECT

public:
    explicit AvatarWrapperBase(const QColor &color);
    ~AvatarWrapperBase() override;

    void SetAvatarColor(const QColor &color) override;
    QColor GetAvatarColor() const override;
    QImage &GetAvatar(QImage &image) override;
    QString GetAvatarPath() const override;
    bool IsAvatarExist() const override;
    bool IsEmpty() const override;

protected:
    /// The name the initials come from.
    virtual QString Name() const = 0;
    /// The avatar object the bound chat object offers, null without one.
    virtual QSharedPointer<ks::chat::IAvatar> ChatAvatar() const = 0;
    void UpdateAvatar();
    /// The handler's picture as it is: null while there is none.
    QImage &HandlerAvatar(QImage &image) const;
    /// Follows the new avatar and asks for it once, which starts the download of a missing file.
    void OnAvatarChanged();

private:
    AvatarHandler *m_handler;
    QColor m_color;
};

} // namespace ks::addressbook
