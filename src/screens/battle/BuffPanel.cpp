/*
 * Each frame collects pointers to the running buffs and gives them to the group, whose callback
 * fills a UIBuffItem for each entry.
 */
#include "screens/battle/BuffPanel.h"

#include "battle/buffs/BuffProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "screens/battle/UIBuffItem.h"
#include "ui/ContentGroup.h"

namespace tavrine {

const TypeInfo& BuffPanel::StaticType() {
    static TypeInfo& t = RegisterClass<BuffPanel, Component>("Tavrine.BuffPanel", &Component::StaticType())
                             .Reference("group", &BuffPanel::group);
    return t;
}

void BuffPanel::Update() {
    if (!group) return;
    mBuffs.clear();
    // The pointers refer into the proxy's own container, hence the refill before each use; without
    // a proxy the list is empty.
    if (BuffProxy* proxy = BuffProxy::Ins())
        for (const auto& [id, buff] : proxy->buffs)
            mBuffs.push_back(&buff);
    group->SetData(mBuffs, [](int, GameObject* item, const BuffData* buff) {
        if (auto* ui = item->GetComponent<UIBuffItem>()) ui->SetData(*buff);
    });
}

} // namespace tavrine
