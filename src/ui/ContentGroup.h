#pragma once

#include "engine/core/Component.h"
#include "ui/ReflectionExtension.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tavrine {

// Fills a list container with one item per data entry. Items are copies of `template` (a hidden
// child of the container) made as the list grows and never destroyed: a shorter list hides the
// items it does not need, and the next longer one shows them again.
class ContentGroup : public Component {
    TAVRINE_TYPE(ContentGroup)

public:
    GameObject* itemTemplate = nullptr; // "template" in templates
    // The items made so far, in order.
    std::vector<GameObject*> itemList;

    // With no list, hides every item. `setContentFunc(index, item, data)` fills one item.
    template <class D, class F> void SetData(const std::vector<D>* dataList, F&& setContentFunc);
    template <class D, class F> void SetData(const std::vector<D>& dataList, F&& setContentFunc) {
        SetData(&dataList, std::forward<F>(setContentFunc));
    }
    // Fills each item through its own method SetData(data), found by name on the item's components.
    template <class D> void SetData(const std::vector<D>* dataList);
    template <class D> void SetData(const std::vector<D>& dataList) { SetData(&dataList); }
    void HideAll();

    // A copy of `original` (a part of a view's template) under `parent`; none on failure (logged).
    static GameObject* AddChild(GameObject* parent, GameObject* original);
    // Calls the first SetData(data) method found among the item's components; false when none has one.
    static bool CallItemSetData(GameObject* item, const nlohmann::json& data);

protected:
    void Awake() override;

private:
    // Makes items until there are `count`; false when a copy failed.
    bool Grow(size_t count);
};

template <class D, class F> void ContentGroup::SetData(const std::vector<D>* dataList, F&& setContentFunc) {
    if (!dataList) {
        HideAll();
        return;
    }
    Grow(dataList->size());
    // A filler may change the list or this group; walk by index and re-check the bounds.
    for (size_t i = 0; i < itemList.size(); ++i) {
        GameObject* item = itemList[i];
        if (!item) continue;
        if (i < dataList->size()) {
            if (!item->activeSelf()) item->SetActive(true);
            setContentFunc(static_cast<int>(i), item, (*dataList)[i]);
        } else if (item->activeSelf()) {
            item->SetActive(false);
        }
    }
}

template <class D> void ContentGroup::SetData(const std::vector<D>* dataList) {
    SetData(dataList,
            [](int, GameObject* item, const D& data) { CallItemSetData(item, nlohmann::json(data)); });
}

} // namespace tavrine
