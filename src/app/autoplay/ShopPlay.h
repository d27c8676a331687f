#pragma once

namespace autoplay {

class Bot;

// Plays the shop from wherever the stored progress left it, reading the mission text and doing
// what it asks, until `batches` batches of three sales are done, or (with 0) until the batches
// of the stages still to play are: three for a new game, one once the last stage is reached.
bool playTheShop(Bot& bot, int batches);

} // namespace autoplay
