#pragma once

#include <vector>

namespace tavrine {

class GameObject;
class Image;

// The images of the parts laid round a virus body: one per direct child of `root` that has one.
void CollectShapeImages(GameObject* root, std::vector<Image*>& out);

} // namespace tavrine
