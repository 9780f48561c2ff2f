#!/usr/bin/env python3
"""Writes the main-screen view templates (MainView, NavigationView, ToastView, ChoiceView, HoldOnView,
TutorialView) into content/views/. The templates are long, regular JSON; building them from a few
helpers keeps the layout in one readable place. Run after editing: python3 content/views/home/make_views.py
"""
import json
import os

# The level strip's classes come with the battle screens (registered with them); False leaves an
# empty place for it.
LEVEL_STRIP = True

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BOLD = "Fonts/NotoSansCJK-Bold"


def rect(amin, amax, pivot, pos, size, scale=None, rot=None):
    r = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "pos": list(pos), "size": list(size)}
    if scale is not None:
        r["scale"] = list(scale)
    if rot is not None:
        r["rot"] = list(rot)
    return r


def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def at(anchor, pos, size, pivot=(0.5, 0.5), **kw):
    return rect(anchor, anchor, pivot, pos, size, **kw)


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, sliced=False, raycast=False, color=None, ppu=None, preserve=False, **extra):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    if color is not None:
        f["color"] = color
    if ppu:
        f["pixelsPerUnitMultiplier"] = ppu
    if preserve:
        f["preserveAspect"] = True
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size, color="#ffffff", align="MiddleCenter", outline=3, outline_color=None, bold=True, **extra):
    f = {"text": value, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}
    if bold:
        f["font"] = BOLD
    if outline:
        f["outline"] = True
        f["outlineWidth"] = outline
        if outline_color:
            f["outlineColor"] = outline_color
    f.update(extra)
    return {"type": "Text", "fields": f}


def keyed(key):
    return {"type": "TextPro", "fields": {"LTKey": key}}


def button(press=0.94):
    return {"type": "Button", "fields": {"interactable": True, "pressScale": press}}


def button_pro(event, sound="button_normal"):
    return {"type": "ButtonPro", "fields": {"clickEvent": event, "sound": sound}}


def ref(path):
    return {"$ref": path}


def write(name, root):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


def red_dot(name, pos=(58, 58), active=True):
    return node(name, at((0.5, 0.5), pos, (54, 54)), [image("badge_red")], active=active)


def up_badge(name, pos=(88, 70)):
    # The "an upgrade is affordable" mark: an upward arrow on a green disc.
    return node(name, at((0.5, 0.5), pos, (72, 72)), [image("badge_red", color=[0.35, 0.85, 0.35, 1])],
                [node("Arrow", at((0.5, 0.5), (0, 2), (44, 44), rot=(0, 0, 90)), [image("icon_arrow", preserve=True)])],
                active=False)


# --- NavigationView ------------------------------------------------------------------------------------
def currency(name, x, icon, value, plus_event, extra_children=()):
    # x is where the icon sits (the spots flying currency lands on).
    return node(name, at((0, 1), (x + 112, -60), (270, 80)), [image("panel_dark", sliced=True, ppu=1.6, raycast=True),
                                                             button(0.96), button_pro(plus_event)], [
        node("Icon", at((0.5, 0.5), (-112, 0), (92, 92)), [image(icon, preserve=True)]),
        node("Value", at((0.5, 0.5), (12, 2), (170, 70)), [text(value, 44)]),
        node("Plus", at((0.5, 0.5), (118, 0), (50, 50)), [image("icon_plus")]),
        *extra_children,
    ])


def navigation():
    energy_bar = node("Bar", at((0.5, 0), (12, 10), (150, 14)), [
        image("bar_bg", sliced=True, ppu=3),
        {"type": "Slider", "fields": {"fillRect": ref("Bar/Energy/Bar/FillArea/Fill"), "interactable": False, "value": 1}}], [
        node("FillArea", stretch(), (), [
            node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image("bar_fill", sliced=True, ppu=3)])])])
    # The recharge countdown sits on the lower edge of the energy counter, in place of its level bar,
    # so nothing of the bar hangs over the screens below it.
    tips = node("EnergyTips", at((0.5, 0), (12, 2), (190, 36)), [image("panel_dark", sliced=True, ppu=2.4)], [
        node("Text", stretch(), [text("+1 in 04:59", 26, "#b8ff8a", outline=2)])], active=False)
    root = node("NavigationView", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 125)), [
        {"type": "NavigationView", "fields": {
            "blackSetting": ref("Bar"),
            "coinText": ref("Bar/Coin/Value"),
            "energyText": ref("Bar/Energy/Value"),
            "energyFill": ref("Bar/Energy/Bar"),
            "energyTipsObj": ref("Bar/Energy/EnergyTips"),
            "energyTips": ref("Bar/Energy/EnergyTips/Text"),
            "diamondText": ref("Bar/Diamond/Value"),
            "settingBtn": ref("Bar/Setting"),
            "debugBtn": ref("Bar"),
        }}], [
        # The bar takes every press on it (none falls through to the screen below) and holds its strip
        # of the screen; three quick taps on its free space are the hidden way into the developer console.
        node("Bar", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 125)), [
            image("panel_header", sliced=True, raycast=True), button(1), {"type": "ReservedBand", "fields": {}}], [
            currency("Coin", 63, "icon_coin", "0", "AddCoin"),
            currency("Energy", 366, "icon_energy", "30/30", "AddEnergy", [energy_bar, tips]),
            currency("Diamond", 684, "icon_diamond", "0", "AddDiamond"),
            node("Setting", at((1, 1), (-70, -60), (96, 96)), [image("btn_blue", sliced=True, raycast=True), button(0.92)], [
                node("Icon", at((0.5, 0.5), (0, 2), (66, 66)), [image("icon_settings", preserve=True)])]),
        ]),
    ])
    write("NavigationView", root)


# --- MainView ------------------------------------------------------------------------------------------
def side_entry(name, x, y, icon, key, event, dot=None, anchor=(0, 1), dot_shown=False):
    children = [
        node("Icon", at((0.5, 0.5), (0, 14), (112, 112)), [image(icon, preserve=True)]),
        node("Label", at((0.5, 0), (0, 24), (190, 44)), [text("", 28, outline=3, outline_color="#10163f"), keyed(key)]),
    ]
    if dot:
        children.append(red_dot(dot, active=dot_shown))
    return node(name, at(anchor, (x, y), (170, 180)), [image("nav_tab_off", sliced=True, raycast=True), button(0.94),
                                                         button_pro(event)], children)


def option_button(name, x, sprite, icon, key, badge):
    return node(name, at((0.5, 0.5), (x, 0), (300, 190)), [image(sprite, sliced=True, raycast=True), button(0.94),
                                                             {"type": "ButtonPro", "fields": {"sound": "button_normal"}}], [
        node("Icon", at((0.5, 0.5), (0, 24), (104, 104)), [image(icon, preserve=True)]),
        node("Label", at((0.5, 0), (0, 34), (280, 54)), [text("", 40, outline=4, outline_color="#10204a"), keyed(key)]),
        up_badge(badge, (122, 68)),
    ])


def income_panel():
    return node("CoinIncome", at((1, 1), (-105, -1010), (170, 200)), [
        {"type": "CoinIncomePanel", "fields": {"receiveBtn": ref("Right/CoinIncome"), "imageFill": ref("Right/CoinIncome/Ring/Fill"),
                                               "countText": ref("Right/CoinIncome/Count/Text")}},
        image("nav_tab_off", sliced=True, raycast=True), button(0.94)], [
        node("Ring", at((0.5, 0.5), (0, 24), (124, 124)), [image("level_node_locked", preserve=True)], [
            node("Fill", stretch(), [image("level_node_current", preserve=True, type="Filled", fillMethod="Radial360",
                                           fillOrigin=2, fillAmount=0.3)]),
            node("Inner", at((0.5, 0.5), (0, 0), (96, 96)), [image("level_node", preserve=True)]),
            node("Icon", at((0.5, 0.5), (0, -2), (84, 84)), [image("coin_pile", preserve=True)]),
        ]),
        node("Count", at((0.5, 0), (0, 30), (160, 44)), [image("panel_dark", sliced=True, ppu=2.6)], [
            node("Text", stretch(), [text("0", 30, "#ffe36b", outline=2)])]),
        node("Label", at((0.5, 1), (0, 30), (220, 40)), [text("", 26, "#cfe0ff", outline=3, outline_color="#10163f"), keyed("COIN_INCOME")]),
    ])


def level_strip():
    if not LEVEL_STRIP:
        return node("GameLevelPanel", at((0.5, 1), (0, -300), (96, 96)))

    def item(i):
        path = "GameLevelPanel/Item%d" % i
        return node("Item%d" % i, at((0.5, 0.5), (0, 0), (120, 120)), [
            {"type": "CanvasGroup", "fields": {"alpha": 1}},
            {"type": "GameLevelPanelItem", "fields": {"levelText": ref(path + "/Text"), "bossTag": ref(path + "/Boss"),
                                                      "bgImage": ref(path + "/Bg"), "canvasGroup": ref(path), "space": 160}}], [
            node("Bg", stretch(), [image("level_node_current")]),
            node("Text", stretch(), [text(str(i), 56, outline=4, outline_color="#1a1f5c")]),
            node("Boss", at((0.5, 0.5), (0, -70), (110, 55)), [image("tag_boss")]),
        ])

    return node("GameLevelPanel", at((0.5, 1), (0, -300), (120, 120)), [
        {"type": "GameLevelPanel", "fields": {"items": [ref("Item%d" % i) for i in range(4)]}}],
        [item(i) for i in range(4)])


def main_view():
    left = node("Left", stretch(), (), [
        side_entry("DailySign", 105, -470, "nav_sign", "DAILY_SIGN", "DailySign", "RedDot", dot_shown=True),
        side_entry("DailyTask", 105, -690, "nav_task", "UI_DAILY_TASKS", "DailyTask", "RedDot"),
        side_entry("Book", 105, -910, "nav_book", "VIRUS_BOOK", "Book", "RedDot"),
    ])
    right = node("Right", stretch(), (), [
        side_entry("Drawer", -105, -470, "wheel", "DRAWER_SYSTEM", "Drawer", anchor=(1, 1)),
        side_entry("Mining", -105, -690, "nav_mining", "MINING_SYSTEM", "Mining", anchor=(1, 1)),
        income_panel(),
    ])
    options = node("Options", at((0.5, 0), (0, 520), (1000, 200)), (), [
        option_button("Base", -330, "btn_green", "nav_upgrade", "UI_SHIP", "CanUp"),
        option_button("Aircraft", 0, "btn_blue", "nav_weapon", "UI_WEAPONS", "CanUp"),
        option_button("Coin", 330, "btn_gold", "icon_coin", "UI_COINS", "CanUp"),
    ])
    options["children"][1]["children"].append(
        node("TrialTag", at((0.5, 0.5), (-110, 78), (110, 46)), [image("btn_red", sliced=True, ppu=2.4)], [
            node("Text", stretch(), [text("", 26, outline=2), keyed("UI_TRIAL")])], active=False))
    slider = node("DragHint", at((0.5, 0), (0, 290), (640, 110)), [image("panel_dark", sliced=True, ppu=1.4, color=[1, 1, 1, 0.85])], [
        # The pointing hand must stay the first child.
        node("Hand", at((0.5, 0.5), (150, -40), (130, 130), pivot=(0.28, 0.92)), [image("hand", preserve=True)], active=False),
        node("ArrowL", at((0.5, 0.5), (-270, 0), (56, 56), rot=(0, 0, 180)), [image("icon_arrow", preserve=True)]),
        node("ArrowR", at((0.5, 0.5), (270, 0), (56, 56)), [image("icon_arrow", preserve=True)]),
        node("Text", at((0.5, 0.5), (0, 0), (460, 80)), [text("", 46, "#ffffff", outline=4, outline_color="#10163f"), keyed("UI_DRAG_TO_START")]),
    ])
    strip = level_strip()
    root = node("MainView", stretch(), [
        {"type": "MainView", "fields": {
            "gameLevelPanel": ref("GameLevelPanel"),
            "baseOptionBtn": ref("Options/Base"),
            "aircraftOptionBtn": ref("Options/Aircraft"),
            "coinOptionBtn": ref("Options/Coin"),
            "sliderImg": ref("DragHint"),
            "canAircraftUp": ref("Options/Base/CanUp"),
            "canWeaponUp": ref("Options/Aircraft/CanUp"),
            "canIncomeUp": ref("Options/Coin/CanUp"),
            "dailySignObj": ref("Left/DailySign"),
            "dailySignReddotObj": ref("Left/DailySign/RedDot"),
            "bookObj": ref("Left/Book"),
            "bookReddotObj": ref("Left/Book/RedDot"),
            "taskObj": ref("Left/DailyTask"),
            "taskReddotObj": ref("Left/DailyTask/RedDot"),
            "drawer": ref("Right/Drawer"),
            "trialTag": ref("Options/Aircraft/TrialTag"),
            "options": ref("Options"),
        }}], [strip, left, right, options, slider])
    write("MainView", root)


# --- ToastView -----------------------------------------------------------------------------------------
def toast_view():
    root = node("ToastView", at((0.5, 1), (0, -470), (940, 130), scale=(0, 1, 1)), [
        {"type": "ToastView", "fields": {"bg": ref(""), "text": ref("Text")}},
        # Above every dialog and the tutorial's lifted control: a message is never hidden.
        {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 1200}},
        image("toast_bg", sliced=True)], [
        node("Glow", at((0, 0.5), (70, 0), (130, 130)), [image("glow", color=[0.45, 0.7, 1.0, 0.5])]),
        node("Icon", at((0, 0.5), (70, 0), (76, 76)), [image("icon_info", preserve=True)]),
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (40, 0), (-180, -20)),
             [text("", 40, outline=3, outline_color="#10163f", bestFit=True, minSize=24, maxSize=40)]),
    ])
    write("ToastView", root)


# --- ChoiceView ----------------------------------------------------------------------------------------
def choice_view():
    # A question (quit the game? spend diamonds?) is answered before anything else: it draws, and dims,
    # over the top bar too, below only the tutorial's lifted target and the toasts.
    root = node("ChoiceView", stretch(), [{"type": "ChoiceView", "fields": {"bodyTxt": ref("Panel/Body")}},
                                          {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 1000}}], [
        node("Dim", stretch(), [image("white", raycast=True, color=[0.02, 0.02, 0.08, 0.72])]),
        node("Panel", at((0.5, 0.5), (0, 60), (880, 560)), [image("panel_bg", sliced=True, raycast=True)], [
            node("Icon", at((0.5, 1), (0, -20), (130, 130)), [image("icon_info", preserve=True)]),
            node("Body", at((0.5, 0.5), (0, 40), (780, 200)), [text("", 52, outline=4, outline_color="#10163f")]),
            node("Cancel", at((0.5, 0), (-200, 110), (320, 130)), [image("btn_grey", sliced=True, raycast=True), button(),
                                                                   button_pro("Cancel")], [
                node("Label", at((0.5, 0.5), (0, 4), (280, 100)), [text("", 46, outline=4, outline_color="#33374a"), keyed("UI_CANCEL")])]),
            node("Confirm", at((0.5, 0), (200, 110), (320, 130)), [image("btn_green", sliced=True, raycast=True), button(),
                                                                   button_pro("Confirm")], [
                node("Label", at((0.5, 0.5), (0, 4), (280, 100)), [text("", 46, outline=4, outline_color="#0f3a18"), keyed("UI_CONFIRM")])]),
        ]),
    ])
    write("ChoiceView", root)


# --- HoldOnView ----------------------------------------------------------------------------------------
def hold_on_view():
    root = node("HoldOnView", stretch(), [{"type": "HoldOnView"}], [
        node("Dim", stretch(), [image("white", raycast=True, color=[0.02, 0.02, 0.08, 0.55])]),
        node("Panel", at((0.5, 0.5), (0, 0), (300, 300)), [image("panel_dark", sliced=True)], [
            node("Glow", at((0.5, 0.5), (0, 0), (260, 260)), [image("glow", color=[0.45, 0.7, 1.0, 0.6])]),
            node("Spinner", at((0.5, 0.5), (0, 0), (150, 150)), [image("icon_settings", preserve=True)]),
        ]),
    ])
    write("HoldOnView", root)


# --- TutorialView --------------------------------------------------------------------------------------
def tutorial_view():
    def placement(name, hand_pos, hand_rot, title_pos, title_name):
        return node(name, at((0.5, 0.5), (0, 0), (10, 10)), (), [
            node("Hand", at((0.5, 0.5), hand_pos, (150, 150), pivot=(0.28, 0.92), rot=(0, 0, hand_rot)), [image("hand", preserve=True)]),
            node(title_name, at((0.5, 0.5), title_pos, (760, 120)), [image("panel_bg", sliced=True)], [
                node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, -10)),
                     [text("", 42, outline=3, outline_color="#10163f", bestFit=True, minSize=24, maxSize=42)])]),
        ], active=False)

    # Direction 0: below the control, 1: above it, 2: to its left, 3: to its right.
    dirs = [placement("Below", (40, -150), 20, (0, -330), "Title"),
            placement("Above", (40, 150), 200, (0, 330), "Title"),
            placement("Left", (-190, -30), 110, (-60, 230), "Title"),
            placement("Right", (190, -30), -70, (60, 230), "Title")]
    root = node("TutorialView", stretch(), [
        {"type": "TutorialView", "fields": {
            "title": ref("Hand/Directions/Below/Title/Text"),
            "title1": ref("Hand/Directions/Above/Title/Text"),
            "title2": ref("Hand/Directions/Left/Title/Text"),
            "title3": ref("Hand/Directions/Right/Title/Text"),
            "handRect": ref("Hand"),
            "radioDirection": ref("Hand/Directions"),
        }}], [
        node("Mask", stretch(), [{"type": "HollowOutMask", "fields": {"color": [0.02, 0.02, 0.1, 0.7], "raycastTarget": True}}]),
        # The catcher for targets that are no button: the whole screen ends the step.
        node("btn", stretch(), [image(None, raycast=True, color=[1, 1, 1, 0]), button(1)], active=False),
        node("Hand", at((0.5, 0.5), (0, 0), (200, 200)), (), [
            node("Frame", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (24, 24)), [image("panel_light", sliced=True, ppu=1.2,
                                                                                       color=[1.0, 0.9, 0.35, 0.55])]),
            node("Directions", stretch(), [{"type": "RadioObject", "fields": {"radioIndex": 0, "gameObjects": [
                ref("Below"), ref("Above"), ref("Left"), ref("Right")]}}],
                 dirs),
        ]),
    ])
    write("TutorialView", root)


if __name__ == "__main__":
    navigation()
    main_view()
    toast_view()
    choice_view()
    hold_on_view()
    tutorial_view()
