#pragma once

namespace autoplay {

class Bot;

// From entering the shop to the end of the batches the stored stage still has to play.
bool playTheShop(Bot& bot);

} // namespace autoplay
