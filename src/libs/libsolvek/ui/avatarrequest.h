#pragma once

#include <functional>

#include "kschat/types.h"
#include "solvek/ui/guirequest.h"

namespace ks::gui {

/// Fetches one avatar file through the chat library on the GUI thread and resolves with its
/// file name, or with an error text.
class AvatarRequest : public GuiRequest
{
    Q_OBJECT

public:
    /// The texts of one provider; %1 is the avatar id, %2 and %3 the download error's code
    /// and text.
    struct Texts
    {
        QString noSession;
        QString initFailed;
        QString downloadFailed;
        QString startFailed;
    };
    using Factory = std::function<ks::chat::IAvatarPtr(const ks::chat::ISessionPtr &)>;

    AvatarRequest(IChatSessionSource *source, const QString &id, bool force, Factory factory,
        const Texts &texts);

protected:
    void Run(const ks::chat::ISessionPtr &session) override;
    QString NoSessionText() const override { return m_texts.noSession; }

private:
    QString m_id;
    bool m_force;
    Factory m_factory;
    Texts m_texts;
    ks::chat::IAvatarPtr m_avatar;
};

} // namespace ks::gui
