#pragma once

namespace eng {
class SceneObject;
}

// The game's part of the first-person kit's highlight of an object the player can pick up.
// The kit calls the first after its own bookkeeping for a first look at the object, the
// second after it has restored the object's own look.

// Lights the object's outline and shows the pick panel of its MyPickorderboxpanel.
void onInteractableHighlighted(eng::SceneObject& object);
// Puts the outline out and hides the pick panel.
void onInteractableUnhighlighted(eng::SceneObject& object);
