/*
 * Connects the settings controls to the saved options. Each handler writes its option first and
 * then calls Refresh, which redraws the controls from what is saved and passes the sound settings
 * to AudioManager. A language change is also announced as a data change. Awake attaches the
 * listeners, while OnOpen only refreshes.
 */
#include "screens/dialogs/OptionView.h"

#include "data/records/Option.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "services/AudioManager.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "tables/TableLanguage.h"
#include "ui/RadioBase.h"
#include "ui/UIUtil.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& OptionView::StaticType() {
    static TypeInfo& t = RegisterClass<OptionView, Component>("Tavrine.OptionView", &ViewBase::StaticType())
                             .Reference("musicRadio", &OptionView::musicRadio)
                             .Reference("vibraitonRadio", &OptionView::vibraitonRadio)
                             .Reference("musicBtn", &OptionView::musicBtn)
                             .Reference("vibrationBtn", &OptionView::vibrationBtn)
                             .Reference("languageDropdown", &OptionView::languageDropdown)
                             .Reference("version", &OptionView::version)
                             .Method("OnClickClose", &OptionView::OnClickClose);
    return t;
}

void OptionView::Awake() {
    // The listeners hold a weak reference, so one that fires after this view is gone does nothing.
    WeakRef<OptionView> self(this);
    UIUtil::OnClick(musicBtn, [self] {
        if (OptionView* v = self.get()) v->OnMusicToggle();
    });
    UIUtil::OnClick(vibrationBtn, [self] {
        if (OptionView* v = self.get()) v->OnVibrationToggle();
    });
    if (languageDropdown)
        languageDropdown->onValueChanged.AddListener([self](int i) {
            if (OptionView* v = self.get()) v->OnLanguageChanged(i);
        });
}

void OptionView::OnOpen() {
    ViewBase::OnOpen();
    Refresh();
}

void OptionView::OnClose() {
    ViewBase::OnClose();
    AudioManager::PlaySound("button_normal");
}

void OptionView::OnClickClose() {
    Close();
}

void OptionView::OnMusicToggle() {
    // One switch for both: players think of "sound" as a single thing.
    const bool on = !Option::music();
    Option::SetMusic(on);
    Option::SetSound(on);
    Refresh();
}

void OptionView::OnVibrationToggle() {
    Option::SetVibration(!Option::vibration());
    Refresh();
}

void OptionView::OnLanguageChanged(int index) {
    const auto& tags = LT::Tags();
    // The index comes from the dropdown and must be a valid position in Tags(), which
    // LanguageNames follows with one label per tag.
    if (index < 0 || index >= static_cast<int>(tags.size())) return;
    // Compared before the option is written, so the test is against the language in use until now.
    const bool changed = tags[index] != LT::language();
    Option::SetLanguage(tags[index]); // a choice is kept even when it matches the device language
    Refresh();
    // Keyed texts follow by themselves; every shown screen that writes its texts in code redraws
    // on a data change, as it does for any other saved change.
    if (changed) EventBus::Dispatch(EventGameData::Get(EventGameData::DataChange));
}

std::vector<std::string> OptionView::LanguageNames() {
    std::vector<std::string> names;
    const TableLanguage* row = TableLanguage::Get(std::string(LT::LANGUAGE_NAME));
    for (const std::string& tag : LT::Tags()) {
        // Without a name row the raw tag serves as the label. An entry is still added, because
        // skipping it would shift the later labels away from their tags.
        if (!row) {
            names.push_back(tag);
            continue;
        }
        // The row offers two spellings here: the LT::TAG_CN entry takes cn() and every other tag
        // takes en().
        names.push_back(tag == LT::TAG_CN ? std::string(row->cn()) : std::string(row->en()));
    }
    return names;
}

void OptionView::Refresh() {
    const bool music = Option::music();
    const bool sound = Option::sound();
    if (musicRadio) musicRadio->Radio(music);
    if (vibraitonRadio) vibraitonRadio->Radio(Option::vibration());
    if (languageDropdown) {
        // The labels are rebuilt before the value is set, so the selected index refers to the
        // current list.
        languageDropdown->options = LanguageNames();
        const auto& tags = LT::Tags();
        const auto it = std::find(tags.begin(), tags.end(), Option::language());
        // A saved language that is not among the tags selects entry 0. The value is set without
        // notifying, since a notification would run OnLanguageChanged, which saves a language the
        // player did not pick and calls Refresh again.
        languageDropdown->SetValueWithoutNotify(it == tags.end() ? 0 : static_cast<int>(it - tags.begin()));
        languageDropdown->RefreshShownValue();
    }
    // Music and sound are passed separately, so saved options that differ are applied as they are,
    // even though the radio shows only music.
    AudioManager::ApplySettings(music, sound);
    if (version) version->SetText(LT::Get("VERSION") + ": " + Platform::version());
}

} // namespace tavrine
