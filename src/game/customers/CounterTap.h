#pragma once

namespace eng {
class SceneObject;
}

// The checkout's own tap test, shared by the counter copies and the payment object. A tap is a
// new press in this frame: the first finger landing when fingers are on the screen, otherwise
// the mouse button going down. It counts for `object` when the ray from the main camera
// through the press, with no distance limit and against the default layers, meets `object`'s
// own collider first. Nothing is cast on frames without a new press.
bool tappedThisFrame(eng::SceneObject& object);
