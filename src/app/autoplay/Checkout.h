#pragma once

namespace autoplay {

class Bot;

enum class BatchEnd {
    Done,       // the congratulations panel shows the end of the batch
    OutOfStock, // the shelves ran empty: no customer can pay any more
    Stuck,      // the game did not answer; the bot's failure says how
};

// At the counter: serves customers one after another until the batch ends.
BatchEnd serveBatch(Bot& bot);

} // namespace autoplay
