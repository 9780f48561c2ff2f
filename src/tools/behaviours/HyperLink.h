#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

class Text;

// Opens the links of a text written with link tags, <link="https://...">label</link>: the text
// widget shows the labels without the tags, and a click on a label opens its link id as a URL.
// A click beside every link does nothing. The texts come from data, so only web and mail links are
// opened; any other link is logged and left alone.
class HyperLink : public Component, public IPointerClickHandler {
    TAVRINE_TYPE(HyperLink)

public:
    struct Link {
        std::string id;
        // Byte range of the label in the shown text.
        size_t begin = 0, end = 0;
    };

    // Splits rich text into the text shown and its links. Tags that do not close are shown as written.
    static std::string ParseLinks(std::string_view rich, std::vector<Link>& links);
    // Whether a link may be opened: an http or https address, or a mailto link.
    static bool IsOpenable(std::string_view url);

    const std::vector<Link>& links() const { return mLinks; }
    // The link under a world position (UI units from the screen's centre), or none.
    const Link* FindLink(Vector2 world) const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Takes the widget's text as the rich source again when someone replaced it.
    void Refresh();

    Text* mText = nullptr;
    std::string mShown;
    std::vector<Link> mLinks;
};

} // namespace tavrine
