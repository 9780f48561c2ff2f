#pragma once

#include <string>

namespace tavrine {

class RectTransform;

class GameObject;
class TableVirus;
class VirusBase;

// One virus of the book: its row and what the player's book says about it.
struct VirusData {
    int id = 0;
    const TableVirus* table = nullptr;

    static VirusData Of(int id);

    std::string name() const;
    std::string description() const;
    std::string tips() const;
    std::string templatePath() const;
    bool isUnlock() const;
    bool isMax() const;
    int collectCount() const;
    int startCount() const;
    int endCount() const;
    bool needPlayAd() const;
    // Share of the way from the last milestone to the next, 0 to 1.
    float progress() const;
    bool isReceivable() const;
};

// The virus pictures of the book: a copy of the battle template that only stands there.
struct BookModel {
    // Replaces `shown` (destroyed) with a copy of the template at path under root; none when the
    // template does not load. The copy keeps its template layout, neither moves nor collides, and
    // shows no label.
    static VirusBase* Load(GameObject* root, VirusBase* shown, const std::string& path);
    // Scales the model down (never up) until every part it draws lies inside room.
    static void FitInto(const RectTransform& room, GameObject* model);
    // Turns off its stun effect (and the effects below it).
    static void StopStun(VirusBase* model);
    static void HideEffects(VirusBase* model);
};

} // namespace tavrine
