#pragma once

#include "engine/core/Component.h"
#include "services/UpdateManager.h"

#include <cstdint>
#include <vector>

namespace tavrine {

class Button;
class Image;
class TablePlantSource;
class Text;

// One synthesis recipe with its timer. Started, it runs through the update manager, so it keeps
// going while the cargo panel is closed; each completed cycle takes the ingredients and adds one
// product, and it stops by itself when the hut runs out of ingredients.
class PlantSynthesisElement : public Component, public IUpdate {
    TAVRINE_TYPE(PlantSynthesisElement)

public:
    int32_t id = 0;
    bool isOn = false;
    float time = 0;       // seconds left of the running cycle
    float originTime = 0; // the recipe's full time

    // Where the ingredients are drawn: one in the middle, several on a circle around it.
    GameObject* ingredientSpot = nullptr;
    Text* countText = nullptr;
    Text* nameText = nullptr; // the product's name
    Image* productIcon = nullptr;
    Text* productCount = nullptr;
    Text* timeText = nullptr;
    Image* bar = nullptr;
    Button* startButton = nullptr;
    Button* cancelButton = nullptr;

    static constexpr float kCircleRadius = 65;

    // Shows the recipe; a running timer keeps running.
    void SetData(const TablePlantSource& row);
    void StartSynthesis();
    void Cancel();
    void OnUpdate() override;
    // One tick of `seconds` (what OnUpdate does with the frame time).
    void Tick(float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SwitchOff();
    void ShowTimer();
    void ShowButtons();
    void ShowStock();
    Image* IngredientIcon(size_t i);

    std::vector<Image*> mIngredients;
    std::vector<Text*> mIngredientCounts;
};

} // namespace tavrine
