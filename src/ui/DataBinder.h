#pragma once

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tavrine {

class Text;

// Shows a value of a named data source on the text widget of its object. The value is reached from
// the source along a dotted member path ("aircraft.firePowerLevel") and optionally put into a
// format with one "{0}". Failures are logged at every refresh and leave the text as it was.
class DataBinder : public Component {
    TAVRINE_TYPE(DataBinder)

public:
    enum class ValidateType { Once = 0, WhenEnabled = 1, EachFrame = 2, EachFrameLate = 3 };
    enum class BindType { Text = 0, Image = 1 };

    const std::string& bindName() const { return mBindName; }
    void SetBindName(std::string name) { mBindName = std::move(name); }
    const std::string& bindPath() const { return mBindPath; }
    void SetBindPath(std::string path);
    const std::string& format() const { return mFormat; }
    void SetFormat(std::string format) { mFormat = std::move(format); }
    ValidateType validateType() const { return mValidateType; }
    void SetValidateType(ValidateType type) { mValidateType = type; }
    BindType bindType() const { return mBindType; }
    void SetBindType(BindType type) { mBindType = type; }

    // Reads the value and fills the widget now; the schedule calls it by itself.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::string mBindName;
    std::string mBindPath;
    std::string mFormat;
    ValidateType mValidateType = ValidateType::EachFrameLate;
    BindType mBindType = BindType::Text;
    // bindPath split at ".", kept so the per-frame walk does not split it again.
    std::vector<std::string> mSegments;
    // The value and format last shown: an unchanged value is not formatted again every frame.
    nlohmann::json mShownValue;
    std::string mShownFormat;
    std::string mShownText;
    Text* mShownOn = nullptr;
};

} // namespace tavrine
