#pragma once

#include <QtCore/QPair>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "kschat/types.h"
#include "libks/addressbook/icontact.h"
#include "libks/libks_export.h"

class QObject;
class QUrl;

namespace ks::phone {
class IAudioDevice;
class ICall;
} // namespace ks::phone

namespace ks::gui::calllog {
class CallLogWidgetManager;
}

namespace ks::gui::callcard {

/// The analytics code of a call: "in" or "out" by its direction (1 incoming, anything else
/// outgoing), replaced by "vcnf" for a video conference or "acnf" for an audio conference.
LIBKS_EXPORT QString GetCallDirectionCode(
    int direction, bool videoConference, const QString &audioConference);
/// The same for a call; empty for none.
LIBKS_EXPORT QString GetCallDirectionCode(const ks::phone::ICall *call);

/// The notice for a video-conference service the service refused with `code` (2230, 2231:
/// not in the product; 2232: not connected); empty for any other code. A user with access
/// to paid services gets a link into the personal-account site at `accountSite`.
LIBKS_EXPORT QString GetVideoConferenceUnavailableText(
    unsigned code, bool paidServicesAccess, const QUrl &accountSite);

/// Replaces `warnings` with what the call card warns of about the chosen microphone and,
/// unless `microphoneOnly`, the chosen speaker: missing, or turned down or muted.
LIBKS_EXPORT void GetAudioWarnings(QStringList &warnings, bool microphoneOnly,
    const QSharedPointer<ks::phone::IAudioDevice> &microphone,
    const QSharedPointer<ks::phone::IAudioDevice> &speaker);

/// A call the PBX carries on another device of the user.
LIBKS_EXPORT bool IsCtiCall(const ks::phone::ICall *call);
/// A colleague's invitation to a video meeting.
LIBKS_EXPORT bool IsVideoCall(const QObject *call);

/// How many of the newest history entries the look-ups from a live call scan.
constexpr int kCallHistoryDepth = 40;

/// The parties (own SIP identity, remote address) of the call as its history entry among
/// the newest `history` entries names them; two empty texts when none matches.
LIBKS_EXPORT QPair<QString, QString> GetCallParties(const ks::phone::ICall *call,
    const ks::chat::IMessagePtrList &history, const QString &ownAccount);
/// The PBX's call id of the call's history entry; 0 when none matches.
LIBKS_EXPORT int GetCallIdOfPhoneCall(
    const ks::phone::ICall *call, const ks::chat::IMessagePtrList &history);
/// The number of the newest outgoing call among the newest history entries; empty when that
/// call was a conference or there is none.
LIBKS_EXPORT QString GetLastOutgoingNumber(const ks::chat::IMessagePtrList &history);
/// The same over the call-log controller's history; empty without a controller or watcher.
LIBKS_EXPORT QString GetLastOutgoingCallNumber(ks::gui::calllog::CallLogWidgetManager *callLog);

class ICallGlue;

/// Asks the glue for a call-back on the contact's first phone or further number that is
/// neither a Skype name nor an e-mail address; nothing for a null contact or glue.
LIBKS_EXPORT void RequestCallback(const ks::addressbook::IContactPtr &contact, ICallGlue *glue);

} // namespace ks::gui::callcard
