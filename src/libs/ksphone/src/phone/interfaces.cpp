// Out-of-line constructors and destructors anchor each interface's vtable in ksphone.
#include "phone/account/iaccount.h"
#include "phone/core/icodec.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/core/ipeekmeter.h"
#include "phone/core/iplayer.h"
#include "phone/core/irecorder.h"
#include "phone/core/itonegen.h"
#include "phone/core/ivideorenderdevice.h"
#include "phone/iacsfactory.h"
#include "phone/iacsprovider.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/sms/isms.h"
#include "phone/tonegen/itonegenerator.h"

namespace ks::phone {

// Defaulted here and not in the headers, these are ordinary non-inline functions, so users of the
// interfaces link to ksphone for them. A destructor needs a body even in an abstract class, since
// each derived destructor calls it.
IPhone::IPhone() = default;
IPhone::~IPhone() = default;
IAccount::IAccount() = default;
IAccount::~IAccount() = default;
ILogin::ILogin() = default;
ILogin::~ILogin() = default;
ISMS::ISMS() = default;
ISMS::~ISMS() = default;
IToneGenerator::IToneGenerator() = default;
IToneGenerator::~IToneGenerator() = default;
IACSProvider::IACSProvider() = default;
IACSProvider::~IACSProvider() = default;
IACSFactory::IACSFactory() = default;
// IACSFactory is no QObject, so it declares its own virtual destructor; deleting through the
// interface then reaches the derived class.
IACSFactory::~IACSFactory() = default;
ICore::ICore() = default;
ICore::~ICore() = default;
ICodec::ICodec() = default;
ICodec::~ICodec() = default;
// QObject gets no parent here, so a new device belongs to no QObject tree and its holder must keep
// it alive.
IDevice::IDevice() = default;
IDevice::~IDevice() = default;
// The constructors of QObject, IDevice and IVideoDevice run before this one.
IVideoRenderDevice::IVideoRenderDevice() = default;
IVideoRenderDevice::~IVideoRenderDevice() = default;
IDeviceManager::IDeviceManager() = default;
IDeviceManager::~IDeviceManager() = default;
IPlayer::IPlayer() = default;
IPlayer::~IPlayer() = default;
IRecorder::IRecorder() = default;
IRecorder::~IRecorder() = default;
IToneGen::IToneGen() = default;
IToneGen::~IToneGen() = default;
IPeekMeter::IPeekMeter() = default;
IPeekMeter::~IPeekMeter() = default;

} // namespace ks::phone
