/*
 * Ties the widgets to the display and the input, and fills the type registry. Install repeats only
 * the registration when called again; the render pass, the release hook, the event system and the
 * atlas prefetch are set up by the first call alone.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/EventSystem.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Display.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Line.h"
#include "engine/render/RawImage.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Text.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace tavrine {

void UISystem::RegisterTypes() {
    // Building this list does the work: a StaticType such as Slider's registers its class when
    // first called and afterwards returns the same TypeInfo.
    for (const TypeInfo* t :
         {&Graphic::StaticType(), &Image::StaticType(), &Text::StaticType(), &RawImage::StaticType(),
          &Line::StaticType(), &Canvas::StaticType(), &CanvasGroup::StaticType(), &CanvasScaler::StaticType(),
          &RectMask2D::StaticType(), &UIEventListener::StaticType(), &Selectable::StaticType(),
          &Button::StaticType(), &Slider::StaticType(), &InputField::StaticType(), &Dropdown::StaticType(),
          &ScrollRect::StaticType(), &GridLayoutGroup::StaticType()})
        (void)t;
}

void UISystem::Install() {
    static bool sInstalled = false;
    RegisterTypes();
    if (sInstalled) return;
    // Without this flag a second call would add another render pass, and the UI would be drawn
    // twice a frame.
    sInstalled = true;
    Display::AddRenderPass([](SDL_Renderer* r) { UIRenderer::Draw(r); });
    // An SDL texture belongs to the renderer that made it, so the ones held for r must go before r
    // does.
    Display::AddReleaseHook([](SDL_Renderer* r) {
        Text::ReleaseRenderer(r);
        TextureCache::ReleaseRenderer(r);
    });
    EventSystem::Install();
    // The atlas page takes longer to decode than the rest of the start: begin it now.
    UISpace::Refresh();
    AtlasPages::Prefetch("SpriteAtlas/total");
}

void UISystem::Clear() {
    FontCache::Clear();
    TextureCache::Clear();
}

} // namespace tavrine
