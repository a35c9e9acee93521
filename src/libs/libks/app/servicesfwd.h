#pragma once

// The classes of the client's services, declared once for every header that only names them:
// the service hub and the typed context over it.

class ProfileSettings;

namespace ChatApi {
class ApiEnvironment;
}

namespace ks {
class Services;
}

namespace ks::phone {
class ICall;
class IPeekMeter;
class IPhone;
} // namespace ks::phone

namespace ks::vpbx {
class IPersonalAccountUrlResolver;
class IVPBX;
} // namespace ks::vpbx

namespace ks::chat {
class ISession;
}

namespace ks::login {
class Login;
}

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::hid {
class HidDeviceManager;
}

namespace ks::call {
class CtiCallManager;
}

namespace ks::gui {
class TrayIcon;
}

namespace ks::gui::addressbook {
class ContactCardManager;
}

namespace ks::gui::callcard {
class CallCardManager;
}

namespace ks::gui::calllog {
class CallLogWidgetManager;
}

namespace ks::gui::status {
class StatusWidgetManager;
}

namespace ks::gui::history {
class BaseConversationsManager;
class HistoryWidgetManager;
class TreatmentWidgetManager;
struct ConversationsEnvironment;
} // namespace ks::gui::history

namespace ks::app {
class CallToHandler;
class NoticeManager;
class Provisioning;
} // namespace ks::app

namespace ks::settings {
class CDeviceManager;
class MediaSettings;
class SettingsManager;
} // namespace ks::settings

namespace ks::webpreview {
class WebPagePreviewManager;
}

namespace ks::tracker::helper {
class MilestoneCounters;
}
