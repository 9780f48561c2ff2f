#pragma once

#include <memory>

namespace tavrine {

class GameObject;
class Prefab;

// Makes copies of an object that came from a view's template (a list item), by building that
// object's part of the view template again. References inside the copied part point into the copy;
// a reference from the part to anything outside it cannot be copied and fails the copy (logged).
class TemplateCopy {
public:
    // A copy of `original` under `parent`, keeping the template's local layout; none on failure.
    static GameObject* Copy(GameObject* original, GameObject* parent);
    // The template of `original`'s part of its view (cached); none when it did not come from a view.
    static std::shared_ptr<Prefab> PartOf(GameObject* original);
};

} // namespace tavrine
