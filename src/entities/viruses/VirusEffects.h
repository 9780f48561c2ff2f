#pragma once

namespace tavrine {

class GameObject;

// Shows an effect object from its beginning: activates it and restarts its particle systems.
void PlayEffect(GameObject* effect);
// Hides an effect object at once.
void StopEffect(GameObject* effect);

} // namespace tavrine
