#include "aircraft/Bullet.h"

#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/ExplosionBullet.h"
#include "battle/buffs/BuffProxy.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "entities/viruses/VirusBase.h"
#include "services/events/EventBullet.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tools/TimeUtil.h"

#include <array>
#include <cmath>

namespace tavrine {

namespace {
constexpr std::array<std::string_view, 8> kSkinSprites = {"zidan0", "zidan1", "zidan2", "zidan3",
                                                          "zidan4", "zidan5", "zidan6", "zidan7"};

// What every bullet's frame reads, worked out once a frame by the first bullet to move: the
// field's edges and where the bullets' parent sits. Battle roots move only by a screen shake, and
// a frame's lag cannot matter to the leave-the-field test that reads it.
struct BulletFrame {
    int64_t frame = -1;
    const GameObject* parent = nullptr;
    Affine2D parentToWorld;
    Rect parentRect;
    float left = 0, right = 0, bottom = 0, top = 0;

    void Refresh(const GameObject* p) {
        frame = Time::frameCount();
        parent = p;
        if (p) {
            parentToWorld = p->rectTransform().localToWorld();
            parentRect = p->rectTransform().rect();
        }
        const TableConst& c = CT::table();
        left = -c.bulletHDist();
        right = UISpace::width() + c.bulletHDist();
        bottom = -c.bulletVDist();
        top = UISpace::height() + c.bulletVDist();
    }
    Vector2 UIPos(const RectTransform& rt) const {
        if (!parent) return BattleSpace::UIPos(rt);
        return UISpace::WorldToUI(parentToWorld.Apply(rt.localToParent(parentRect).Apply({0, 0})));
    }
};
BulletFrame sFrame;
} // namespace

const TypeInfo& Bullet::StaticType() {
    static TypeInfo& t = RegisterClass<Bullet, Component>("Tavrine.Bullet", &EntityBase::StaticType())
                             .Reference("icon", &Bullet::icon)
                             .Field("bornCD", &Bullet::bornCD);
    return t;
}

float Bullet::BULLET_HEIGH() {
    return CT::table().bulletVDist();
}
float Bullet::BULLET_WIDTH() {
    return CT::table().bulletHDist();
}

std::string_view Bullet::SpriteFor(std::string_view targetTag, bool coinBuff, int skin) {
    if (targetTag == kTagAircraft) return "bullet_boss";
    if (coinBuff) return "bullet_0_1_0";
    if (skin == 1) return "bullet_0_0_0";
    // Skin n shows the sprite numbered n - 1; skins beyond the art use the last one.
    int index = skin - 1;
    if (index < 0) index = 0;
    if (index >= static_cast<int>(kSkinSprites.size())) index = static_cast<int>(kSkinSprites.size()) - 1;
    return kSkinSprites[static_cast<size_t>(index)];
}

void Bullet::Reset(Vector2 position, float offsetX, float damage, float speed, Vector2 direction_,
                   std::string_view targetTag) {
    mSpeed = speed;
    mDamage = damage;
    mSpeedMul = 0;

    RectTransform& rt = rectTransform();
    Tween::Kill(rt); // a lane slide left over from this copy's previous flight
    BattleSpace::SetUIPos(rt, position);
    Tween::AnchorPosX(rt, rt.anchoredPosition.x + offsetX, bornCD);

    direction = direction_;
    isAlive = true;
    mTargetTag.assign(targetTag);
    FitHitBox(targetTag == kTagAircraft);

    if (icon) {
        const BuffProxy* buffs = BuffProxy::Ins();
        bool coin = buffs && buffs->Has_Effect_Coin();
        std::string_view sprite = SpriteFor(targetTag, coin, AircraftServices::CurUsedSkin());
        if (icon->spriteName() != sprite) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
    }
}

void Bullet::FitHitBox(bool enemy) {
    // Slightly inside the 48-unit ball, so a graze that looks like a miss is one.
    constexpr Vector2 kEnemyHitBox{38, 38};
    auto* box = GetComponent<BoxCollider2D>();
    if (!box) return;
    if (mShotHitBox.x <= 0) mShotHitBox = box->size;
    box->size = enemy ? kEnemyHitBox : mShotHitBox;
}

bool Bullet::Recycle() {
    isAlive = false;
    Tween::Kill(rectTransform());
    // Going back to the pool switches the bullet off, and nothing can have started a tween on it
    // since: OnDisable need not look again.
    mTweensKilled = true;
    const bool recycled = EntityBase::Recycle();
    mTweensKilled = false;
    return recycled;
}

void Bullet::OnDisable() {
    if (!mTweensKilled) Tween::Kill(rectTransform());
}

void Bullet::Update() {
    // Bullets keep flying while the battle is frozen; only the slow-down factor tempers them.
    RectTransform& rt = rectTransform();
    const GameObject* parent = gameObject()->parent();
    if (sFrame.frame != Time::frameCount() || sFrame.parent != parent) sFrame.Refresh(parent);
    const Vector2 ui = sFrame.UIPos(rt);
    if (ui.y > sFrame.top || ui.y < sFrame.bottom || ui.x > sFrame.right || ui.x < sFrame.left) {
        Recycle();
        return;
    }
    mSpeedMul = 1;
    rt.anchoredPosition +=
        direction * (mSpeed * mSpeedMul * GlobalData::slowDownFactor() * Time::deltaTime());
}

void Bullet::OnTriggerEnter2D(Collider2D* other) {
    if (!isAlive || !other || !other->gameObject()) return;
    GameObject* go = other->gameObject();
    // Enemy bullets never act here: the ship's collider judges them.
    if (!go->CompareTag(mTargetTag) || mTargetTag != kTagVirus) return;
    auto* virus = go->GetComponent<VirusBase>();
    if (!virus || !virus->isAlive) return;

    // The hit may kill and recycle the virus: read where it is first.
    const Vector2 virusPos = virus->uiPosition();
    const float radius = virus->radius;
    EventBus::Dispatch(EventBullet::Get(EventBullet::HIT, virus, mDamage));
    PlayExplosion(virusPos, radius);
    Recycle();
}

void Bullet::PlayExplosion(Vector2 virusPos, float radius) {
    if (!TimeUtil::CheckInterval("BulletExplosion", 0.1f)) return;
    const float x = BattleSpace::UIPos(rectTransform()).x;
    const float reach = radius - std::fabs(virusPos.x - x);
    const float r = reach > 0 ? GameRandom::Range(0.0f, reach) : 0.0f;
    const float y = virusPos.y - (r + radius) / 2;
    if (ExplosionBullet* flash = ExplosionBullet::Create()) flash->Reset({x, y});
}

} // namespace tavrine
