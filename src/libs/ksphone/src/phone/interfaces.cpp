// Out-of-line constructors and destructors anchor each interface's vtable in ksphone.
#include "account/iaccount.h"
#include "core/icodec.h"
#include "core/icore.h"
#include "core/idevicemanager.h"
#include "core/ipeekmeter.h"
#include "core/iplayer.h"
#include "core/irecorder.h"
#include "core/itonegen.h"
#include "core/ivideorenderdevice.h"
#include "login/ilogin.h"
#include "phone/iacsfactory.h"
#include "phone/iacsprovider.h"
#include "phone/iphone.h"
#include "sms/isms.h"
#include "tonegen/itonegenerator.h"

namespace ks::phone {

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
IACSFactory::~IACSFactory() = default;
ICore::ICore() = default;
ICore::~ICore() = default;
ICodec::ICodec() = default;
ICodec::~ICodec() = default;
IDevice::IDevice() = default;
IDevice::~IDevice() = default;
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
