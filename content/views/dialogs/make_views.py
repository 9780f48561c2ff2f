#!/usr/bin/env python3
"""Writes the small dialogs' view templates (OptionView, RateView, ExchangeView, EnergyView,
IncomeCollectView, VipView, VersionUpdateView, MaintenanceView) into content/views/. They share one
look: a dimmed screen, a rounded panel that pops in, a ribbon title and a round close button.
Run after editing: python3 content/views/dialogs/make_views.py
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the other family's script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "home"))
from make_views import at, button, button_pro, image, keyed, node, rect, ref, stretch, text, write  # noqa: E402

DARK = "#10163f"


def pop_in():
    # The panel pops up from a little smaller each time the dialog opens.
    return {"type": "FadeScale", "fields": {"onEnableFadeIn": True, "from": [0.82, 0.82, 1], "to": [1, 1, 1],
                                            "fadeInDuration": 0.22, "fadeInMethod": "OutBack"}}


def dim_in():
    return {"type": "FadeAlpha", "fields": {"onEnableFadeIn": True, "from": 0, "to": 1, "fadeInDuration": 0.18}}


def label(key, size, outline_color=DARK, **kw):
    return [text("", size, outline=4, outline_color=outline_color, **kw), keyed(key)]


def big_button(name, pos, size, sprite, event, key, outline_color, icon=None, icon_x=None, key_size=46, extra=(),
               parent="Panel"):
    children = []
    if icon:
        children.append(node("Icon", at((0.5, 0.5), (icon_x if icon_x is not None else -size[0] / 2 + 70, 6), (84, 84)),
                             [image(icon, preserve=True)]))
    lx = 36 if icon else 0
    children.append(node("Label", at((0.5, 0.5), (lx, 6), (size[0] - (110 if icon else 40), size[1] - 20)),
                         label(key, key_size, outline_color, bestFit=True, minSize=26, maxSize=key_size)))
    children.extend(extra)
    return node(name, at((0.5, 0), pos, size), [image(sprite, sliced=True, raycast=True), button(),
                                                 {"type": "ButtonPro", "fields": {"clickEvent": event, "sound": "button_normal",
                                                                                  "targetImage": ref(parent + "/" + name)}}],
                children)


def dialog(name, component, panel_size, title_key, children, panel_y=40, close_event="Close", title_icon=None,
           close_sound="button_normal"):
    # Views that play the button sound as they close take a silent close button, so it sounds once.
    w, h = panel_size
    panel_children = [node("Header", at((0.5, 1), (0, -8), (640, 120)), [image("panel_header", sliced=True)], [
        node("Title", rect((0, 0), (1, 1), (0.5, 0.5), (0, 4), (-60, -20)),
             label(title_key, 50, bestFit=True, minSize=28, maxSize=50))])]
    if title_icon:
        panel_children.append(node("TitleIcon", at((0, 1), (92, -8), (130, 130)), [image(title_icon, preserve=True)]))
    panel_children.extend(children)
    if close_event:
        panel_children.append(node("Close", at((1, 1), (-30, -30), (100, 100)), [image("btn_close", raycast=True), button(0.9),
                                                                                 button_pro(close_event, close_sound)]))
    root = node(name, stretch(), [component], [
        node("Dim", stretch(), [image("white", raycast=True, color=[0.02, 0.02, 0.08, 0.75]), dim_in()]),
        node("Panel", at((0.5, 0.5), (0, panel_y), (w, h)), [image("panel_bg", sliced=True, raycast=True), pop_in()],
             panel_children),
    ])
    write(name, root)


def row_plate(name, y, height=150, width=760):
    return node(name, at((0.5, 1), (0, y), (width, height)), [image("panel_dark", sliced=True, ppu=1.6)])


# --- OptionView ----------------------------------------------------------------------------------------
def switch(x):
    # The whole switch is the button; its radio shows the off face (slot 0) or the on face (slot 1)
    # (the radio names its faces relative to itself).
    return node("Switch", at((1, 0.5), (x, 0), (168, 92)), [
        image(None, raycast=True, color=[1, 1, 1, 0]), button(0.92),
        {"type": "RadioObject", "fields": {"radioIndex": 1, "gameObjects": [ref("Off"), ref("On")]}}], [
        node("Off", stretch(), [image("switch_off", preserve=True)], active=False),
        node("On", stretch(), [image("switch_on", preserve=True)]),
    ])


def option_row(name, y, icon, key, right):
    plate = row_plate(name, y)
    plate["children"] = [
        node("IconBg", at((0, 0.5), (84, 0), (108, 108)), [image("level_node", preserve=True)]),
        node("Icon", at((0, 0.5), (84, 2), (76, 76)), [image(icon, preserve=True)]),
        node("Label", at((0, 0.5), (160, 0), (330, 90), pivot=(0, 0.5)),
             label(key, 44, align="MiddleLeft", bestFit=True, minSize=26, maxSize=44)),
        right,
    ]
    return plate


def option_view():
    language = node("Language", at((1, 0.5), (-196, 0), (340, 96)), [
        image("btn_blue", sliced=True, raycast=True, ppu=1.3),
        {"type": "Dropdown", "fields": {"options": ["English", "简体中文"], "captionText": ref("Panel/LanguageRow/Language/Caption"),
                                        "itemHeight": 96, "fontSize": 36, "listSprite": "panel_dark", "checkSprite": "icon_check"}}], [
        node("Caption", rect((0, 0), (1, 1), (0.5, 0.5), (-24, 4), (-70, -10)),
             [text("English", 40, outline=3, outline_color="#12306a", bestFit=True, minSize=24, maxSize=40)]),
        node("Arrow", at((1, 0.5), (-36, 0), (40, 40), rot=(0, 0, -90)), [image("icon_arrow", preserve=True)]),
    ])
    children = [
        option_row("MusicRow", -200, "icon_music", "UI_MUSIC", switch(-110)),
        option_row("VibrationRow", -370, "icon_vibration", "UI_VIBRATION", switch(-110)),
        option_row("LanguageRow", -540, "icon_info", "UI_LANGUAGE", language),
        node("Version", at((0.5, 0), (0, 70), (700, 60)), [text("Version: 0.1.0", 34, "#aab8ee", outline=2, outline_color=DARK)]),
    ]
    component = {"type": "OptionView", "fields": {
        "musicRadio": ref("Panel/MusicRow/Switch"),
        "vibraitonRadio": ref("Panel/VibrationRow/Switch"),
        "musicBtn": ref("Panel/MusicRow/Switch"),
        "vibrationBtn": ref("Panel/VibrationRow/Switch"),
        "languageDropdown": ref("Panel/LanguageRow/Language"),
        "version": ref("Panel/Version"),
    }}
    dialog("OptionView", component, (880, 760), "UI_SETTINGS", children, title_icon="icon_settings", close_sound="")


# --- RateView ------------------------------------------------------------------------------------------
def rate_view():
    star_path = "Panel/Stars/Star"
    star = node("Star", at((0, 1), (0, 0), (132, 132), pivot=(0, 1)), [
        image("icon_star", raycast=True, preserve=True, color=[0.22, 0.25, 0.42, 1]), button(0.9),
        {"type": "RateStarItem", "fields": {"forward": ref(star_path + "/Lit")}}], [
        node("Lit", stretch(), [image("icon_star", preserve=True)], active=False),
    ])
    children = [
        node("Glow", at((0.5, 1), (0, -250), (330, 330)), [image("glow", color=[1.0, 0.85, 0.35, 0.55])]),
        node("Face", at((0.5, 1), (0, -250), (190, 190)), [image("icon_thanks", preserve=True)]),
        node("Stars", at((0.5, 1), (0, -490), (5 * 132 + 4 * 14, 132)), [
            {"type": "ContentGroup", "fields": {"template": ref(star_path)}},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [132, 132], "spacing": [14, 0], "constraint": "FixedColumnCount",
                                                   "constraintCount": 5}}], [star]),
        node("Hint", at((0.5, 1), (0, -600), (740, 60)), label("TAP_STAR_TO_RATE", 36, bestFit=True, minSize=24, maxSize=36,
                                                                color="#cfe0ff")),
        big_button("Later", (-190, 100), (320, 130), "btn_grey", "Close", "UI_LATER", "#33374a"),
        big_button("Rate", (190, 100), (320, 130), "btn_gold", "Rate", "UI_RATE", "#6a4200"),
    ]
    dialog("RateView", {"type": "RateView", "fields": {"stars": ref("Panel/Stars")}}, (880, 900), "UI_RATE_TITLE",
           children, close_event="Close")


# --- ExchangeView, EnergyView -----------------------------------------------------------------------------
def exchange(name, title_key, gain_icon, gain_sprite_big):
    def step_button(node_name, x, event, glyph):
        return node(node_name, at((0.5, 1), (x, -560), (130, 130)), [image("btn_blue", sliced=True, raycast=True, ppu=1.2),
                                                                      button(0.9),
                                                                      {"type": "ButtonPro", "fields": {"clickEvent": event,
                                                                                                       "sound": "button_normal",
                                                                                                       "targetImage": ref("Panel/" + node_name)}}],
                    [node("Glyph", stretch(), [text(glyph, 90, outline=5, outline_color="#12306a")])])

    gain_color = "#ffe36b" if gain_icon == "icon_coin" else "#b8ff8a"
    children = [
        # What the chosen diamonds buy, large; the diamonds themselves between - and + below.
        node("Gain", at((0.5, 1), (0, -300), (460, 270)), [image("panel_dark", sliced=True, ppu=1.4)], [
            node("Glow", at((0.5, 1), (0, -90), (240, 240)), [image("glow", color=[1.0, 0.85, 0.4, 0.4])]),
            node("Icon", at((0.5, 1), (0, -90), (140, 140)), [image(gain_sprite_big, preserve=True)]),
            node("Value", at((0.5, 0), (0, 44), (420, 100)), [text("0", 84, gain_color, outline=6, outline_color=DARK,
                                                                     bestFit=True, minSize=30, maxSize=84)]),
        ]),
        step_button("Sub", -260, "Sub", "−"),
        node("Chosen", at((0.5, 1), (0, -560), (330, 116)), [image("panel_dark", sliced=True, ppu=1.6)], [
            node("Icon", at((0, 0.5), (64, 0), (76, 76)), [image("icon_diamond", preserve=True)]),
            node("Value", rect((0, 0), (1, 1), (0.5, 0.5), (40, 2), (-100, -10)),
                 [text("0", 56, "#8ff3ff", outline=4, outline_color=DARK, bestFit=True, minSize=26, maxSize=56)]),
        ]),
        step_button("Add", 260, "Add", "+"),
        big_button("Exchange", (0, 100), (460, 140), "btn_green", "Exchange", "UI_EXCHANGE", "#0f3a18", key_size=52),
    ]
    component = {"type": name, "fields": {
        "addBtn": ref("Panel/Add"),
        "subBtn": ref("Panel/Sub"),
        "exchangeBtn": ref("Panel/Exchange"),
        "costIcon": ref("Panel/Chosen/Icon"),
        "costText": ref("Panel/Chosen/Value"),
        "gainIcon": ref("Panel/Gain/Icon"),
        "gainText": ref("Panel/Gain/Value"),
    }}
    dialog(name, component, (880, 860), title_key, children, close_sound="")


def exchange_views():
    exchange("ExchangeView", "UI_COIN_EXCHANGE", "icon_coin", "coin_pile")
    exchange("EnergyView", "UI_ENERGY_EXCHANGE", "icon_energy", "icon_energy")


# --- IncomeCollectView -----------------------------------------------------------------------------------
def income_collect_view():
    children = [
        node("Label", at((0.5, 1), (0, -160), (760, 60)), label("UI_WHILE_AWAY", 40, color="#cfe0ff")),
        node("Glow", at((0.5, 1), (0, -330), (380, 380)), [image("glow", color=[1.0, 0.85, 0.35, 0.6])]),
        node("Pile", at((0.5, 1), (0, -330), (220, 220)), [image("coin_pile", preserve=True)]),
        node("Normal", at((0.5, 1), (0, -500), (420, 96)), [image("panel_dark", sliced=True, ppu=1.6)], [
            node("Icon", at((0, 0.5), (56, 0), (70, 70)), [image("icon_coin", preserve=True)]),
            node("Value", rect((0, 0), (1, 1), (0.5, 0.5), (36, 2), (-100, -10)),
                 [text("0", 52, "#ffe36b", outline=4, outline_color=DARK, bestFit=True, minSize=26, maxSize=52)]),
        ]),
        big_button("Reward", (0, 200), (560, 150), "btn_green", "Reward", "UI_COLLECT_DOUBLE", "#0f3a18", icon="icon_ad",
                   icon_x=-200, key_size=50, extra=[
                       node("Amount", at((0.5, 1), (30, 14), (300, 64)), [image("btn_gold", sliced=True, ppu=2.2)], [
                           node("Icon", at((0, 0.5), (36, 2), (50, 50)), [image("icon_coin", preserve=True)]),
                           node("Value", rect((0, 0), (1, 1), (0.5, 0.5), (24, 2), (-70, -6)),
                                [text("0", 40, outline=3, outline_color="#6a4200", bestFit=True, minSize=22, maxSize=40)]),
                       ])]),
        node("Receive", at((0.5, 0), (0, 80), (360, 90)), [image(None, raycast=True, color=[1, 1, 1, 0]), button(0.94),
                                                            button_pro("Receive", "")], [
            node("Label", stretch(), label("RECEIVE", 42, color="#dfe6ff"))]),
    ]
    component = {"type": "IncomeCollectView", "fields": {"normal": ref("Panel/Normal/Value"),
                                                         "rewards": ref("Panel/Reward/Amount/Value")}}
    dialog("IncomeCollectView", component, (880, 940), "UI_IDLE_REWARD", children, close_event=None)


# --- VipView -----------------------------------------------------------------------------------------------
def vip_view():
    item_path = "Panel/Rewards/Item"
    item = node("Item", at((0, 1), (0, 0), (740, 96), pivot=(0, 1)), [
        image("panel_dark", sliced=True, ppu=1.8),
        {"type": "VipRewardItem", "fields": {"icon": ref(item_path + "/Icon"), "text": ref(item_path + "/Text")}}], [
        node("Icon", at((0, 0.5), (58, 0), (84, 84)), [image("icon_vip_fund", preserve=True)]),
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (60, 0), (-150, -10)),
             [text("", 34, align="MiddleLeft", outline=3, outline_color=DARK, bestFit=True, minSize=20, maxSize=34)]),
    ])
    buy = big_button("Buy", (0, 0), (480, 140), "btn_gold", "Vip", "UI_VIP_BUY", "#6a4200", icon="icon_crown",
                     icon_x=-170, key_size=50, parent="Panel/Buttons")
    receive = big_button("Receive", (0, 0), (480, 140), "btn_green", "Reward", "RECEIVE", "#0f3a18", icon="icon_diamond",
                         icon_x=-170, key_size=50, parent="Panel/Buttons")
    received = big_button("Received", (0, 0), (480, 140), "btn_grey", "Reward", "RECEIVE", "#33374a", icon="icon_check",
                          icon_x=-170, key_size=50, parent="Panel/Buttons")
    for b in (buy, receive, received):
        b["rect"] = stretch()
    receive["active"] = False
    received["active"] = False
    children = [
        node("Glow", at((0.5, 1), (0, -150), (260, 260)), [image("glow", color=[0.8, 0.55, 1.0, 0.5])]),
        node("Crown", at((0.5, 1), (0, -150), (150, 150)), [image("shop_7", preserve=True)]),
        node("Rewards", at((0.5, 1), (0, -245), (740, 5 * 96 + 4 * 12), pivot=(0.5, 1)), [
            {"type": "ContentGroup", "fields": {"template": ref(item_path)}},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [740, 96], "spacing": [0, 12], "constraint": "FixedColumnCount",
                                                   "constraintCount": 1}}], [item]),
        node("Expiration", at((0.5, 0), (0, 290), (740, 60)), (), [
            node("Label", at((0.5, 0.5), (-220, 0), (260, 60)), label("UI_VIP_EXPIRES", 34, color="#cfe0ff", align="MiddleRight")),
            node("Time", at((0.5, 0.5), (130, 0), (420, 60)), [text("", 34, "#ffe36b", align="MiddleLeft", outline=3,
                                                                       outline_color=DARK)]),
        ], active=False),
        node("Buttons", at((0.5, 0), (0, 160), (480, 140)), [
            {"type": "RadioObject", "fields": {"radioIndex": 0, "gameObjects": [ref("Buy"), ref("Receive"), ref("Received")]}}],
             [buy, receive, received]),
        node("Restore", at((0.5, 0), (0, 56), (300, 70)), [image(None, raycast=True, color=[1, 1, 1, 0]), button(0.94),
                                                            button_pro("Restore")], [
            node("Label", stretch(), label("UI_RESTORE", 34, color="#aab8ee"))]),
    ]
    component = {"type": "VipView", "fields": {"rewardGroup": ref("Panel/Rewards"), "radioBtn": ref("Panel/Buttons"),
                                               "expirationObj": ref("Panel/Expiration"),
                                               "expirationTime": ref("Panel/Expiration/Time")}}
    dialog("VipView", component, (880, 1160), "UI_VIP", children, title_icon="icon_crown")


# --- VersionUpdateView, MaintenanceView ---------------------------------------------------------------------
def version_update_view():
    children = [
        node("Glow", at((0.5, 1), (0, -230), (300, 300)), [image("glow", color=[0.45, 0.7, 1.0, 0.5])]),
        node("Icon", at((0.5, 1), (0, -230), (170, 170)), [image("icon_gift", preserve=True)]),
        node("Content", at((0.5, 1), (0, -430), (760, 180)),
             [text("A new version is out. Update now?", 42, outline=3, outline_color=DARK, bestFit=True, minSize=24, maxSize=42)]),
        big_button("Cancel", (-190, 100), (320, 130), "btn_grey", "Cancel", "UI_CANCEL", "#33374a"),
        big_button("Confirm", (190, 100), (320, 130), "btn_green", "Confirm", "UI_UPDATE", "#0f3a18"),
    ]
    component = {"type": "VersionUpdateView", "fields": {"content": ref("Panel/Content"), "cancelBtn": ref("Panel/Cancel")}}
    dialog("VersionUpdateView", component, (880, 760), "UI_UPDATE", children, close_event=None)


def maintenance_view():
    bar = node("Bar", at((0.5, 1), (0, -520), (700, 44)), [
        image("bar_bg", sliced=True),
        {"type": "Slider", "fields": {"fillRect": ref("Panel/Bar/FillArea/Fill"), "interactable": False, "value": 1}}], [
        node("FillArea", stretch(), (), [
            node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image("bar_fill_gold", sliced=True)])])])
    children = [
        node("Glow", at((0.5, 1), (0, -220), (300, 300)), [image("glow", color=[1.0, 0.7, 0.35, 0.5])]),
        node("Icon", at((0.5, 1), (0, -220), (170, 170)), [image("icon_settings", preserve=True)]),
        node("Message", at((0.5, 1), (0, -390), (760, 150)),
             label("UI_MAINTENANCE", 40, bestFit=True, minSize=24, maxSize=40)),
        bar,
        node("Seconds", at((0.5, 1), (0, -590), (760, 60)),
             [text("Game will CLOSE in 10 seconds", 36, "#ffd08a", outline=3, outline_color=DARK)]),
        big_button("Website", (0, 100), (420, 130), "btn_blue", "Website", "UI_WEBSITE", "#12306a"),
    ]
    component = {"type": "MaintenanceView", "fields": {"fill": ref("Panel/Bar"), "secondText": ref("Panel/Seconds")}}
    dialog("MaintenanceView", component, (880, 860), "UI_MAINTENANCE_TITLE", children, close_event=None)


if __name__ == "__main__":
    option_view()
    rate_view()
    exchange_views()
    income_collect_view()
    vip_view()
    version_update_view()
    maintenance_view()
