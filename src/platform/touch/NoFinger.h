#pragma once

namespace touch {

// What a control's finger reads while nothing holds it: no finger id, nor the mouse's (-1).
inline constexpr int kNoFinger = -1000;

} // namespace touch
