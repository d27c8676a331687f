#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopCustomers(ShopSceneContext& context) { (void)context; }

} // namespace scenes
