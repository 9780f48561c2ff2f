/*
 * Keeps a planet button in step with the player's data. SetID fills in the table row, hooks up the
 * click and calls RefreshLock, which sets the locked or owned look and forces RefreshMined. Update
 * polls RefreshMined, then turns and scales the body, while OnClick opens the detail panel or
 * tries to buy. mShownMined holds the last amount written, so frames without a new whole unit
 * leave the badge alone.
 */
#include "mining/Plant.h"

#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/LevelData.h"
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
    // The member pointer picks one float inside the nested scale object, which lets the three flat
    // names share this code.
    m.get = [field](const void* o) { return nlohmann::json(static_cast<const Plant*>(o)->scale.*field); };
    m.set = [field](void* o, const nlohmann::json& j) {
        // A value that is not a number is refused and the old setting stays.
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
                             .Reference("nameText", &Plant::nameText)
                             .Reference("minedObj", &Plant::minedObj)
                             .Reference("minedText", &Plant::minedText);
    return t;
}

void Plant::Awake() {
    // Gives planets different starting angles: id 1 starts at 47 degrees, id 8 at 376 % 360 = 16.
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
        // The weak reference makes a click after this component is gone do nothing. The id is read
        // at the click, so a later SetID needs no new listener.
        UIUtil::OnClick(button, [self = WeakRef<Plant>(this)] {
            if (Plant* p = self.get()) p->OnClick();
        });
    }
}

void Plant::RefreshLock() {
    const bool locked = !isUnlocked();
    if (lockObj && lockObj->activeSelf() != locked) lockObj->SetActive(locked);
    GameExtension::SetGrey(icon, locked);
    DataProxy* d = D::I();
    const TablePlant* row = TablePlant::Get(id);
    if (priceText && row) {
        // A price equal to the coins counts as payable. Update does not repeat this test, so the
        // colour stays until the next RefreshLock.
        const bool affordable = d && d->coin() >= static_cast<float>(row->unlockPrice());
        priceText->color = affordable ? Color{0.55f, 1, 0.45f, 1} : Color{1, 0.89f, 0.42f, 1};
    }
    // No pile counts as -1, so RefreshMined cannot return early and rewrites the badge for the new
    // state.
    mShownMined = -1;
    RefreshMined();
}

void Plant::RefreshMined() {
    if (!minedText || !minedObj) return;
    DataProxy* d = D::I();
    // A locked planet gets no data, which leaves the total at 0 and hides the badge.
    const LevelData* data = d && d->IsUnlockPlant(id) ? d->GetPlantLevelData(id) : nullptr;
    float total = 0;
    if (data)
        for (float s : data->sources)
            total += s;
    // Fractions are dropped after summing: piles of 1.5 and 0.8 make 2.3 and show as 2.
    const auto whole = static_cast<int64_t>(total);
    if (whole == mShownMined) return;
    // Shown once a whole unit waits; it bumps each time the pile grows.
    const bool shown = whole >= 1;
    if (minedObj->activeSelf() != shown) minedObj->SetActive(shown);
    // When the count falls, say from 5 to 2 after the carrier has loaded, the text changes without
    // a bump.
    if (shown && whole > mShownMined) {
        Tween::Kill(minedObj->rectTransform(), true);
        Tween::PunchScale(minedObj->rectTransform(), {0.25f, 0.25f, 0}, 0.3f, 6, 0.5f);
    }
    mShownMined = whole;
    minedText->SetText(GameExtension::KMB(static_cast<float>(whole)));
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
    // The purchase has changed the planet's state, and Update does not switch the locked look, so
    // it is done here.
    RefreshLock();
    DataServices::ShowToast(LT::Get("Unlock_Plant_Key", LT::Get(row->name())));
    if (body) Tween::PunchScale(*body, {0.35f, 0.35f, 0}, 0.5f, 6, 0.6f);
}

void Plant::Update() {
    RefreshMined();
    if (!body) return;
    body->localEulerAngles.z += rotateSpeed;
    // One subtraction is enough as long as a frame turns the body by less than a full circle.
    if (body->localEulerAngles.z >= 360) body->localEulerAngles.z -= 360;
    // A punch (the unlock pop) owns the scale while it runs.
    if (Tween::IsTweening(*body)) return;
    const float s = scale.Value();
    body->localScale = {s, s, 1};
}

} // namespace tavrine
