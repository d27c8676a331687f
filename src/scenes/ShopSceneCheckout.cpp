#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopCheckout(ShopSceneContext& context) { (void)context; }

} // namespace scenes
