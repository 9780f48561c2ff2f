#include "mining/Plant.h"

#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "mining/PlantDetailView.h"
#include "tables/LT.h"
#include "tables/TablePlant.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

namespace tavrine {

namespace {
// The pulse settings are written flat in templates: "scaleStart", "scaleEnd", "scaleSpeed".
MemberInfo PulseMember(std::string name, float ReturnValue::*field) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field](const void* o) { return nlohmann::json(static_cast<const Plant*>(o)->scale.*field); };
    m.set = [field](void* o, const nlohmann::json& j) {
        if (!j.is_number()) return false;
        static_cast<Plant*>(o)->scale.*field = j.get<float>();
        return true;
    };
    return m;
}
} // namespace

const TypeInfo& Plant::StaticType() {
    static TypeInfo& t = RegisterClass<Plant, Component>("Tavrine.Plant", &Component::StaticType())
                             .Field("id", &Plant::id)
                             .Field("rotateSpeed", &Plant::rotateSpeed)
                             .AddMember(PulseMember("scaleStart", &ReturnValue::start))
                             .AddMember(PulseMember("scaleEnd", &ReturnValue::end))
                             .AddMember(PulseMember("scaleSpeed", &ReturnValue::speed))
                             .Reference("button", &Plant::button)
                             .Reference("icon", &Plant::icon)
                             .Reference("body", &Plant::body)
                             .Reference("lockObj", &Plant::lockObj)
                             .Reference("priceText", &Plant::priceText)
                             .Reference("nameText", &Plant::nameText);
    return t;
}

void Plant::Awake() {
    if (body) body->localEulerAngles.z = static_cast<float>(id * 47 % 360);
}

bool Plant::isUnlocked() const {
    DataProxy* d = D::I();
    return d && d->IsUnlockPlant(id);
}

void Plant::SetID(int planetId) {
    id = planetId;
    const TablePlant* row = TablePlant::Get(id);
    if (!row) {
        gameObject()->SetActive(false);
        return;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    GameExtension::SetSprite(icon, row->icon());
    if (priceText) priceText->SetText(GameExtension::KMB(static_cast<float>(row->unlockPrice())));
    if (nameText) nameText->SetText(LT::Get(row->name()));
    RefreshLock();
    if (!mBound && button) {
        mBound = true;
        UIUtil::OnClick(button, [self = WeakRef<Plant>(this)] {
            if (Plant* p = self.get()) p->OnClick();
        });
    }
}

void Plant::RefreshLock() {
    const bool locked = !isUnlocked();
    if (lockObj && lockObj->activeSelf() != locked) lockObj->SetActive(locked);
    GameExtension::SetGrey(icon, locked);
}

void Plant::OnClick() {
    DataProxy* d = D::I();
    const TablePlant* row = TablePlant::Get(id);
    if (!d || !row) return;
    if (d->IsUnlockPlant(id)) {
        PlantDetailView::Show(this);
        return;
    }
    if (!d->TryUnlockPlant(id)) {
        DataServices::ShowToast(LT::Get("Lack_Of_Coin_Key"));
        if (body) Tween::ShakePosition(*body, 0.3f, {14, 0}, 30);
        return;
    }
    RefreshLock();
    DataServices::ShowToast(LT::Get("Unlock_Plant_Key", LT::Get(row->name())));
    if (body) Tween::PunchScale(*body, {0.35f, 0.35f, 0}, 0.5f, 6, 0.6f);
}

void Plant::Update() {
    if (!body) return;
    body->localEulerAngles.z += rotateSpeed;
    if (body->localEulerAngles.z >= 360) body->localEulerAngles.z -= 360;
    // A punch (the unlock pop) owns the scale while it runs.
    if (Tween::IsTweening(*body)) return;
    const float s = scale.Value();
    body->localScale = {s, s, 1};
}

} // namespace tavrine
