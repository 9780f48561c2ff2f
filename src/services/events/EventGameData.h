#pragma once

#include <string>
#include <string_view>

namespace tavrine {

// Saved data changed, or a player action was refused (`Error`, with the localised message).
class EventGameData {
public:
    enum Action {
        ChangeWeapon = 0,
        UnlockNewLevel = 1,
        DataChange = 2,
        ChangeSkin = 3,
        Mining = 4,
        MiningCollect = 5,
        PlantUnlocked = 6,
        ActiveBattleLevelGroup = 7,
        Error = 8,
    };

    static const EventGameData& Get(Action action, std::string_view errorMsg = {}) {
        sIns.action = action;
        // assign() reuses the buffer, so repeated dispatches stop allocating once it is large enough.
        sIns.errorMsg.assign(errorMsg);
        return sIns;
    }

    Action action = DataChange;
    std::string errorMsg;

private:
    static EventGameData sIns;
};

inline EventGameData EventGameData::sIns;

} // namespace tavrine
