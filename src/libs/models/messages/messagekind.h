#pragma once

#include <QtCore/QObject>

namespace Models {

/// The kinds of rows a message list shows, each with a delegate of its own (the list's type
/// role), as a QML enumeration.
namespace MessageKind {
Q_NAMESPACE
enum Value {
    Unsupported = 0, // a message the list does not show
    Section, // a day caption or the first unread message's marker
    Text,
    Event,
    ChatVideoCall,
    Deleted,
    Geoposition,
    Contact,
    File,
    Media,
    Voice,
    Poll,
    VideoCall,
};
Q_ENUM_NS(Value)
} // namespace MessageKind

} // namespace Models
