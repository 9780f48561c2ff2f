#pragma once

#include "battle/buffs/BuffData.h"
#include "services/ProxyManager.h"

#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrine {

// The buffs active in the current battle (registered for one battle). Each buff id has one record;
// picking an active buff again restarts it. Every update drops the expired ones and rebuilds which
// record supplies each effect, so a pick-up takes effect from the next update.
class BuffProxy : public ProxyBase<BuffProxy> {
public:
    static constexpr std::string_view kFirePower = "fire_power";
    static constexpr std::string_view kFireSpeed = "fire_speed";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kKnockback = "knockback";
    static constexpr std::string_view kSupport = "support";
    static constexpr std::string_view kSlowdown = "slowdown";
    static constexpr std::string_view kWeaponUp = "weapon_up";
    static constexpr std::string_view kBoostVirus = "boost_virus";
    static constexpr std::string_view kMoveLimitation = "move_limitation";
    static constexpr std::string_view kLiveUpVirus = "live_up_virus";

    // Active buffs by buff id (read by the battle screen's buff list).
    std::map<int, BuffData> buffs;

    // Starts buff `id`, or restarts it from now when it is active; a row that does not exist is
    // logged and ignored.
    void AddBuff(int id);
    const BuffData* GetBuff(int id) const;
    // The record supplying `effect`, or none.
    const BuffData* GetBuff(std::string_view effect) const;
    float GetEffectValue(std::string_view effect, float defaultVal) const;
    bool HasEffect(std::string_view effect) const { return GetBuff(effect) != nullptr; }

    float Effect_FireSpeed() const { return GetEffectValue(kFireSpeed, 1); }
    float Effect_FirePower() const { return GetEffectValue(kFirePower, 1); }
    float Effect_Knockback() const { return GetEffectValue(kKnockback, 0); }
    float Effect_Slowdown() const { return GetEffectValue(kSlowdown, 1); }
    float Effect_BoostVirus() const { return GetEffectValue(kBoostVirus, 0); }
    float Effect_MoveLimitation() const { return GetEffectValue(kMoveLimitation, 1); }
    float Effect_LiveUpVirus() const { return GetEffectValue(kLiveUpVirus, 1); }
    bool Has_Effect_FireSpeed() const { return HasEffect(kFireSpeed); }
    bool Has_Effect_FirePower() const { return HasEffect(kFirePower); }
    bool Has_Effect_Coin() const { return HasEffect(kCoin); }
    bool Has_Effect_Knockback() const { return HasEffect(kKnockback); }
    bool Has_Effect_Support() const { return HasEffect(kSupport); }
    bool Has_Effect_Slowdown() const { return HasEffect(kSlowdown); }
    bool Has_Effect_WeaponUp() const { return HasEffect(kWeaponUp); }
    bool Has_Effect_BoostVirus() const { return HasEffect(kBoostVirus); }
    bool Has_Effect_MoveLimitation() const { return HasEffect(kMoveLimitation); }
    bool Has_Effect_LiveUpVirus() const { return HasEffect(kLiveUpVirus); }

    // Effect values for code that may run without a battle (no proxy registered): the defaults.
    static float EffectValueOrDefault(std::string_view effect, float defaultVal);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Effect name -> supplying record. A short list rebuilt in place every update: names point into
    // the table rows (kept for the whole run) and records into `buffs` (nodes of a map never move),
    // so the rebuild allocates nothing once the list has grown to the number of effects.
    std::vector<std::pair<std::string_view, const BuffData*>> mEffectValues;
    std::vector<int> mExpired;
};

} // namespace tavrine
