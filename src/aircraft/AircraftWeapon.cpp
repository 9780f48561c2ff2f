/*
 * Fills the ship's weapon slot from the player's current figures. Reset reads them once, turns the
 * weapon id into a type name, swaps the object under the root if that name changed, and then
 * passes id and levels to whichever weapon is there. The last type name is what tells a swap from
 * a plain level change.
 */
#include "aircraft/AircraftWeapon.h"

#include "aircraft/AircraftServices.h"
#include "aircraft/WeaponBase.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "tables/PathUtil.h"
#include "tables/TableWeapon.h"

namespace tavrine {

const TypeInfo& AircraftWeapon::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftWeapon, Component>("Tavrine.AircraftWeapon", &Component::StaticType())
            .Reference("mWeaponRoot", &AircraftWeapon::mWeaponRoot);
    return t;
}

void AircraftWeapon::Awake() {
    // Reset also calls this, so the flag keeps the lookup and its error message to a single run.
    if (mLookedUpRoot) return;
    mLookedUpRoot = true;
    if (!mWeaponRoot)
        if (GameObject* child = gameObject()->Find("weaponRoot")) mWeaponRoot = &child->rectTransform();
    if (!mWeaponRoot) Log::Error("WeaponRoot is null, please take care of this!");
}

void AircraftWeapon::Reset() {
    Awake(); // callable before the object first woke
    const AircraftServices::Figures f = AircraftServices::ReadWeapon();
    // An id of 0 or less, or a row without a type, ends up here; the empty slot is itself a
    // template that gets loaded.
    std::string type = kNoWeapon;
    if (f.weaponId > 0) {
        const TableWeapon* row = TableWeapon::Get(f.weaponId);
        if (row && !row->type().empty())
            type = row->type();
        else
            Log::Error("Weapon " + std::to_string(f.weaponId) + " has no type; the slot stays empty");
    }

    // The remembered name starts empty and a chosen type never is, so the first Reset always loads
    // a template.
    if (type != mLastWeaponType) {
        if (mWeapon) GameObject::Destroy(mWeapon->gameObject());
        // Cleared before loading, so a failed load leaves no pointer to the destroyed weapon.
        mWeapon = nullptr;
        std::shared_ptr<Prefab> prefab = Prefab::Load(PathUtil::Entity(type));
        if (prefab && mWeaponRoot) {
            if (GameObject* go = prefab->Instantiate(mWeaponRoot->gameObject())) {
                mWeapon = go->GetComponent<WeaponBase>();
                if (!mWeapon) {
                    Log::Error("Weapon template " + type + " has no weapon behaviour");
                    GameObject::Destroy(go);
                }
            }
        } else if (!prefab) {
            Log::Error("No weapon template " + type);
        }
        // Stored even when loading failed, so the same type is not tried again until another one
        // has been chosen.
        mLastWeaponType = type;
    }
    if (mWeapon) mWeapon->Reset(f.weaponId, f.weaponPowerLevel, f.weaponSpeedLevel);
}

} // namespace tavrine
