#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopStock(ShopSceneContext& context) { (void)context; }

} // namespace scenes
