/*
 * Registers the shared pointers, enums and conference types that the engine's signals carry, so
 * that Qt can copy them into queued calls and variants. The shared pointers of the interfaces also
 * get a converter to QObject pointer, which lets generic code reach the object inside a variant.
 */
#include "phone/metatypes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMetaType>

#include "phone/core/idevice.h"
#include "phone/iphone.h"
#include "useragent/call/icall.h"
#include "useragent/callinfo/icallrecordinfo.h"
#include "useragent/media/idevice.h"

namespace ks::phone {

namespace {

template<class T>
void RegisterShared(const char *name)
{
    qRegisterMetaType<QSharedPointer<T>>(name);
    // Qt rejects a second converter for the same pair of types with a warning, and one may already
    // be there.
    if (!QMetaType::hasRegisteredConverterFunction<QSharedPointer<T>, QObject *>())
        QMetaType::registerConverter<QSharedPointer<T>, QObject *>(
            [](const QSharedPointer<T> &pointer) -> QObject * { return pointer.data(); });
}

} // namespace

void RegisterMetaTypes()
{
    // A static local is initialized once, even with several threads calling, so later calls do
    // nothing.
    static const bool registered = [] {
        RegisterShared<ICall>("ks::phone::ICallPtr");
        RegisterShared<ISMS>("ks::phone::ISMSPtr");
        RegisterShared<IDevice>("::ks::phone::IDevicePtr");
        // The same types again under their spelled-out names, because Qt looks a type up by the
        // text of its name.
        qRegisterMetaType<ICallPtr>("QSharedPointer<ks::phone::ICall>");
        qRegisterMetaType<ISMSPtr>("QSharedPointer<ks::phone::ISMS>");
        qRegisterMetaType<IDevicePtr>("QSharedPointer<ks::phone::IDevice>");
        qRegisterMetaType<IPhone::CallError>("ks::phone::IPhone::CallError");
        qRegisterMetaType<ICall::CallDisconnectReason>("ks::phone::ICall::CallDisconnectReason");
        qRegisterMetaType<AddToConferenceResponse>("ks::phone::AddToConferenceResponse");
        qRegisterMetaType<AudioConfIdent>("ks::phone::AudioConfIdent");
        qRegisterMetaType<ConfParticipantsList>("QList<ks::phone::ConfParticipant>");
        qRegisterMetaType<ConfParticipantsList>("ks::phone::ConfParticipantsList");
        qRegisterMetaType<JsonArrayPtr>("ks::phone::JsonArrayPtr");
        RegisterShared<KUA::ICallRecordInfo>("KUA::ICallRecordInfoPtr");
        qRegisterMetaType<QSharedPointer<KUA::ICallRecordInfo>>(
            "QSharedPointer<KUA::ICallRecordInfo>");
        RegisterShared<KUA::ICall>("QSharedPointer<KUA::ICall>");
        RegisterShared<KUA::IDevice>("QSharedPointer<KUA::IDevice>");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace ks::phone
