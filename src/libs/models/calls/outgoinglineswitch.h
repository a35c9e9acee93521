#pragma once

#include <QtCore/QObject>

#include "kschat/types.h"

namespace Models {

/// The switch of the outgoing line (the number calls go out with) on the service, as the
/// profile's card runs it. The card is the one place its state lives: every view over the
/// same card shows the same pending switch and refuses a second one while it runs.
class OutgoingLineSwitch : public QObject
{
    Q_OBJECT

public:
    explicit OutgoingLineSwitch(QObject *parent = nullptr);

    /// Follows the card's switches and line (null: none).
    void follow(const ks::chat::IVCardPtr &card);
    /// A switch runs on the service; nothing else can be switched meanwhile.
    bool pending() const { return m_pending; }
    /// Asks the service for line (empty: no outgoing line); false when nothing was asked: a
    /// switch runs already, the line is the current one, or the card has no PBX information.
    bool request(const QString &line);

signals:
    /// The card changed: the current line may be another.
    void lineChanged();
    void pendingChanged();

private:
    void sync();

    ks::chat::IVCardPtr m_card;
    bool m_pending = false;
};

} // namespace Models
