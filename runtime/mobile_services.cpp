/*
 * Both factories return an object that reports itself absent and ignores being started, so a
 * caller can use the result without testing for null and just asks whether it is available.
 */
#include "runtime/mobile_services.h"

namespace tvx {
namespace {

class AbsentPush final : public PushService {
public:
    bool available() const override { return false; }
    bool notificationsAvailable() const override { return false; }
    void init(const std::string&, const std::string&, bool) override {}
};

class AbsentCore final : public CoreMobileService {
public:
    bool available() const override { return false; }
    void create() override {}
};

}  // namespace

std::unique_ptr<PushService> makePushService() { return std::make_unique<AbsentPush>(); }
std::unique_ptr<CoreMobileService> makeCoreMobileService() { return std::make_unique<AbsentCore>(); }

}  // namespace tvx
