// The push-notification service and the core mobile service: the game only tests that each is there
// and starts it. Desktop builds have neither, so both report unavailable and do nothing.
#pragma once
#include <memory>
#include <string>

namespace tvx {

class PushService {
public:
    virtual ~PushService() = default;
    virtual bool available() const = 0;
    // Whether the device lets this app show notifications at all.
    virtual bool notificationsAvailable() const = 0;
    // appId: PUSHAPPID; senderId: PUSHSENDERID; flag: the service's start-up switch, which it defines.
    virtual void init(const std::string& appId, const std::string& senderId, bool flag) = 0;
};

class CoreMobileService {
public:
    virtual ~CoreMobileService() = default;
    virtual bool available() const = 0;
    virtual void create() = 0;
};

// The services of this platform: on desktop, ones that are not there.
std::unique_ptr<PushService> makePushService();
std::unique_ptr<CoreMobileService> makeCoreMobileService();

}  // namespace tvx
