/*
 * Routes button input to a view method found by name, and styles the button's image and label.
 * Awake hooks the click and, if asked for, press and release; each ends in Route, which looks up
 * the nearest view above and calls the method through reflection. The styling setters are
 * independent of that path, except that the grey flag also silences the click sound.
 */
#include "ui/ButtonPro.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "tables/LT.h"
#include "ui/GameExtension.h"
#include "ui/ReflectionExtension.h"
#include "ui/UIUtil.h"
#include "ui/ViewBase.h"

namespace tavrine {

const TypeInfo& ButtonPro::StaticType() {
    static TypeInfo& t = RegisterClass<ButtonPro, Component>("Tavrine.ButtonPro", &Component::StaticType())
                             .Reference("targetImage", &ButtonPro::targetImage)
                             .Reference("targetText", &ButtonPro::targetText)
                             .Field("clickEvent", &ButtonPro::clickEvent)
                             .Field("clickEventID", &ButtonPro::clickEventID)
                             .Field("downUpEvent", &ButtonPro::downUpEvent)
                             .Field("sound", &ButtonPro::sound)
                             .Property("isGrey", &ButtonPro::isGrey);
    return t;
}

void ButtonPro::Awake() {
    // SetTextRed(false) goes back to this colour; before Awake has run it would use white.
    if (targetText) mOrginColor = targetText->color;
    if (Button* button = GetComponent<Button>()) {
        mButton = button;
        button->onClick.AddListener([self = WeakRef<ButtonPro>(this)]() {
            if (ButtonPro* b = self.get()) b->OnClick();
        });
    }
    // Read once here, so changing downUpEvent after Awake has no effect.
    if (downUpEvent) {
        UIEventListener* listener = UIEventListener::Get(gameObject());
        mListener = listener;
        listener->onDown = [self = WeakRef<ButtonPro>(this)](Vector2) {
            if (ButtonPro* b = self.get()) b->Route("OnDown");
        };
        listener->onUp = [self = WeakRef<ButtonPro>(this)](Vector2) {
            if (ButtonPro* b = self.get()) b->Route("OnUp");
        };
    }
}

void ButtonPro::OnDestroy() {
    if (Button* button = mButton.get()) button->onClick.RemoveAllListeners();
    // The handlers are single slots that this component filled in Awake, so they are emptied
    // rather than removed by id.
    if (UIEventListener* listener = mListener.get()) {
        listener->onDown = nullptr;
        listener->onUp = nullptr;
    }
}

void ButtonPro::OnClick() {
    // A grey button is still a button: it routes its click, only silently.
    if (!mIsGrey && !sound.empty() && sSoundPlayer) sSoundPlayer(sound);
    Route("OnClick");
}

// With clickEvent "Level" and clickEventID 3, the header "OnClick" leads to OnClickLevel(3), or to
// OnClickLevel() if the method takes no parameter. Methods with two or more parameters are
// refused, as there is just one value to pass.
bool ButtonPro::Route(std::string_view header) {
    if (clickEvent.empty()) return false;
    ViewBase* view = gameObject()->GetComponentInParent<ViewBase>();
    if (!view) return false;
    std::string method = std::string(header) + clickEvent;
    std::optional<ReflectedMethod> m = ReflectionExtension::FindMethod(view->GetType(), method);
    if (!m || m->parameterCount > 1) return false;
    nlohmann::json arg = clickEventID;
    // Converting the id to the method's parameter type can throw; that is logged and reported as
    // not routed. Other exceptions from the view method pass through to the caller.
    try {
        m->call(static_cast<Component*>(view), m->parameterCount == 1
                                                   ? std::span<const nlohmann::json>(&arg, 1)
                                                   : std::span<const nlohmann::json>());
    } catch (const nlohmann::json::exception& e) {
        Log::Error(view->GetType().name() + "." + method + ": " + e.what());
        return false;
    }
    return true;
}

void ButtonPro::SetText(const std::string& text) {
    if (targetText) targetText->SetText(text);
}

void ButtonPro::SetBtnGrey(bool grey) {
    GameExtension::SetGrey(targetImage, grey);
    mIsGrey = grey;
}

void ButtonPro::SetTextRed(bool isRed) {
    if (targetText) targetText->color = isRed ? UIUtil::RED_COLOR : mOrginColor;
}

void ButtonPro::SetData(const std::string& text, bool isBtnGrey, bool isTextRed) {
    SetText(text);
    SetBtnGrey(isBtnGrey);
    SetTextRed(isTextRed);
}

// With 500 coins a cost of 1200 is lacking, so the button turns grey and the text red; a cost of
// exactly 500 is affordable.
void ButtonPro::Set4LevelUp(float costCoin, bool isMax) {
    if (isMax) {
        SetData(LT::Get("LEVEL_MAX"), true, false);
        return;
    }
    DataProxy* data = D::I();
    // Without player data the balance counts as 0, so a positive cost shows as lacking.
    bool lack = (data ? data->coin() : 0.0f) < costCoin;
    SetData(GameExtension::KMB(costCoin), lack, lack);
}

} // namespace tavrine
