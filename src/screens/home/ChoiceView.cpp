/*
 * Puts a yes/no question on screen, with the text and the action handed in by the caller. Both
 * wait in members between Ask and the click: opening copies the text into the label, confirming
 * runs the action, and closing empties the two. They must therefore be set before the view opens.
 */
#include "screens/home/ChoiceView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& ChoiceView::StaticType() {
    static TypeInfo& t = RegisterClass<ChoiceView, Component>("Tavrine.ChoiceView", &ViewBase::StaticType())
                             .Reference("bodyTxt", &ChoiceView::bodyTxt)
                             .Field("body", &ChoiceView::body)
                             .Method("OnClickConfirm", &ChoiceView::OnClickConfirm)
                             .Method("OnClickCancel", &ChoiceView::OnClickCancel);
    return t;
}

ChoiceView* ChoiceView::Ask(std::string body, std::function<void()> onConfirm) {
    ChoiceView* view = UIManager::Load<ChoiceView>();
    if (!view) return nullptr;
    view->body = std::move(body);
    view->onConfirm = std::move(onConfirm);
    return UIManager::Open<ChoiceView>(UILayer::Common);
}

void ChoiceView::OnOpen() {
    ViewBase::OnOpen();
    if (bodyTxt) bodyTxt->SetText(body);
}

void ChoiceView::OnClose() {
    ViewBase::OnClose();
    body.clear();
    onConfirm = nullptr;
}

// With no action set, a confirm does nothing and the view stays open.
void ChoiceView::OnClickConfirm() {
    // A copy: the action may close this view, which clears the member while it runs.
    if (auto action = onConfirm) action();
}

void ChoiceView::OnClickCancel() {
    Close();
}

} // namespace tavrine
