/*
 * Refills the caller's vector in child order; a null root leaves it empty, and deeper descendants
 * are not searched.
 */
#include "entities/viruses/VirusShapes.h"

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"

namespace tavrine {

void CollectShapeImages(GameObject* root, std::vector<Image*>& out) {
    out.clear();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i)
        if (Image* image = root->GetChild(i)->GetComponent<Image>()) out.push_back(image);
}

} // namespace tavrine
