#pragma once

namespace autoplay {

class Bot;

// Plays the shop from wherever the stored progress left it, reading the mission text and doing
// what it asks, until `batches` batches of three sales are done, or (with 0) until the batch
// that the last mission stage repeats ("Go at counter and wait for the customers") is done.
bool playTheShop(Bot& bot, int batches);

} // namespace autoplay
