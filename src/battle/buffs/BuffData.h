#pragma once

#include <string>

namespace tavrine {

class TableBuff;

// One active buff: which row it is, its localised name and when (on the battle clock) it started.
class BuffData {
public:
    int id = 0;
    std::string name;
    float startTime = 0;
    const TableBuff* table = nullptr;

    // Share of the duration used up, 0..1; a row without a positive duration counts as used up.
    float progress() const;
    const std::string& effect() const;
    float param1() const;
    float param2() const;
    float param3() const;
    const std::string& icon() const;
    // The buff list's tile: "ui_" + icon, built when the buff starts.
    const std::string& uiIcon() const { return mUiIcon; }
    int type() const;

private:
    friend class BuffProxy;
    std::string mUiIcon;
};

} // namespace tavrine
