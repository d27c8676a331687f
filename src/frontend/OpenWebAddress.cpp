/*
 * Checks an address before looking up the device service, so a refused address never reaches the
 * device; both failures return false.
 */
#include "frontend/OpenWebAddress.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/World.h"

namespace frontend {

bool openWebAddress(eng::World& world, std::string_view url) {
    if (!device::isOpenableUrl(url)) return false;
    device::DeviceServices* device = world.service<device::DeviceServices>();
    return device != nullptr && device->openUrl(url);
}

} // namespace frontend
