#include "models/calls/outgoinglineswitch.h"

#include "kschat/ipbxinfo.h"
#include "kschat/ivcard.h"

namespace Models {

OutgoingLineSwitch::OutgoingLineSwitch(QObject *parent)
    : QObject(parent)
{
}

void OutgoingLineSwitch::follow(const ks::chat::IVCardPtr &card)
{
    if (m_card)
        disconnect(m_card.data(), nullptr, this, nullptr);
    m_card = card;
    if (m_card) {
        // The answer ends the switch before the card announces the line it brought.
        connect(m_card.data(), &ks::chat::IVCard::changed, this, [this] {
            sync();
            emit lineChanged();
        });
        connect(m_card.data(), &ks::chat::IVCard::outgoingLineChangeStarted, this,
            &OutgoingLineSwitch::sync);
        connect(m_card.data(), &ks::chat::IVCard::outgoingLineChangeFailed, this,
            &OutgoingLineSwitch::sync);
    }
    sync();
}

bool OutgoingLineSwitch::request(const QString &line)
{
    sync();
    const ks::chat::IPBXInfoPtr pbx = m_card ? m_card->GetPbxInfo() : ks::chat::IPBXInfoPtr();
    if (m_pending || !pbx || line == pbx->GetOutgoingLine())
        return false;
    // The card reports the start and the end of the switch itself.
    pbx->SetOutgoingLine(line);
    return true;
}

void OutgoingLineSwitch::sync()
{
    const bool pending = m_card && m_card->IsOutgoingLineChanging();
    if (pending == m_pending)
        return;
    m_pending = pending;
    emit pendingChanged();
}

} // namespace Models
