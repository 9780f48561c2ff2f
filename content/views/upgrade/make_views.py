#!/usr/bin/env python3
"""Writes the upgrade-screen templates (AircraftUpgradeView, WeaponUpgradeView, CoinView) into
content/views/. Each screen is a bottom sheet that slides up over the main screen: a title plate,
a preview of the chosen skin or weapon, two upgrade cards at the place of the main screen's option
buttons, and the list to choose from. Run after editing: python3 content/views/upgrade/make_views.py
"""
import importlib.util
import os

# The widget helpers of the main screens, so every screen is built from the same pieces.
_HOME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "home", "make_views.py")
_spec = importlib.util.spec_from_file_location("home_views", _HOME)
home = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(home)
rect, stretch, at, node, image, text, keyed, button, ref, write = (
    home.rect, home.stretch, home.at, home.node, home.image, home.text, home.keyed, home.button, home.ref, home.write)

GOLD_TEXT = "#ffe36b"
DARK = "#10163f"
# Where the two upgrade cards sit: the spot of the main screen's option buttons. Below them the
# sheet keeps clear for the advert banner; the lists and previews go above.
LEVEL_PANEL_Y = 518
LIST_Y = 845
PREVIEW_Y = 1108
LIST_SHEET_H = 1300


def button_pro(event, image_path=None, text_path=None, sound="button_normal"):
    f = {"clickEvent": event, "sound": sound}
    if image_path is not None:
        f["targetImage"] = ref(image_path)
    if text_path is not None:
        f["targetText"] = ref(text_path)
    return {"type": "ButtonPro", "fields": f}


def fade(kind, frm, to, in_s=0.28, out_s=0.2, in_ease="OutCubic", out_ease="InCubic", **extra):
    f = {"from": frm, "to": to, "fadeInDuration": in_s, "fadeOutDuration": out_s, "fadeInMethod": in_ease,
         "fadeOutMethod": out_ease}
    f.update(extra)
    return {"type": kind, "fields": f}


def slider(path, fill_sprite="bar_fill_gold"):
    # A read-only bar: fill over a dark track.
    return ([image("bar_bg", sliced=True, ppu=3),
             {"type": "Slider", "fields": {"fillRect": ref(path + "/FillArea/Fill"), "interactable": False, "value": 0}}],
            [node("FillArea", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-6, -6)), (), [
                node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image(fill_sprite, sliced=True, ppu=3)])])])


def sheet_root(view, fields, height, title_key, body):
    """The full-screen view: a dim that closes on tap, and the sheet sliding up from the bottom."""
    title = node("Title", at((0.5, 1), (0, 0), (600, 120)), [image("panel_header", sliced=True)], [
        node("Text", stretch(), [text("", 60, GOLD_TEXT, outline=5, outline_color="#5a3000"), keyed(title_key)])])
    close = node("Close", at((1, 1), (-62, -8), (112, 112)), [image("btn_close", raycast=True, preserve=True), button(0.9),
                                                             button_pro("Close", sound="button_normal")])
    sheet = node("Sheet", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, height)), [
        image("panel_bg", sliced=True, raycast=True),
        fade("FadePosition", [0, -height - 80], [0, 0], in_ease="OutBack", fadeInDuration=0.32)], [title, close, *body])
    dim = node("Dim", stretch(), [image("white", raycast=True, color=[0.01, 0.02, 0.08, 0.62]), button(1),
                                  button_pro("Close"), fade("FadeAlpha", 0, 1, in_s=0.2, out_s=0.2)])
    fields = dict(fields)
    fields["fadeGroup"] = ref("")
    return node(view, stretch(), [{"type": view, "fields": fields}, {"type": "FadeGroup"}], [dim, sheet])


# --- the two upgrade cards -----------------------------------------------------------------------------
def upgrade_card(name, base, x, icon, event, level_name, fill_name, button_name, extra=(), value_name=None):
    """A card: stat icon, level text, fill, and the gold price button. `base` is the card's path."""
    path = base + "/" + name
    bar_components, bar_children = slider(path + "/" + fill_name)
    children = [
        node("IconGlow", at((0.5, 0.5), (-168, 70), (170, 170)), [image("glow", color=[1.0, 0.8, 0.3, 0.45])]),
        node("Icon", at((0.5, 0.5), (-168, 70), (124, 124)), [image(icon, preserve=True)]),
        node(level_name, at((0.5, 0.5), (58, 70), (300, 120)),
             [text("", 36, outline=3, outline_color=DARK, align="MiddleLeft", bestFit=True, minSize=22, maxSize=36)]),
        node(fill_name, at((0.5, 0.5), (0, -16), (420, 30)), bar_components, bar_children),
        node(button_name, at((0.5, 0.5), (0, -100), (380, 112)), [
            image("btn_gold", sliced=True, raycast=True), button(0.93),
            button_pro(event, path + "/" + button_name, path + "/" + button_name + "/Label", sound="button_normal")], [
            node("Coin", at((0.5, 0.5), (-128, 4), (72, 72)), [image("icon_coin", preserve=True)]),
            node("Label", at((0.5, 0.5), (34, 4), (250, 90)), [text("0", 50, outline=4, outline_color="#5a3000")]),
        ]),
    ]
    if value_name:
        children[2] = node(level_name, at((0.5, 0.5), (58, 100), (300, 60)),
                           [text("", 32, outline=3, outline_color=DARK, align="MiddleLeft", bestFit=True, minSize=20, maxSize=32)])
        children.insert(3, node(value_name, at((0.5, 0.5), (58, 44), (300, 60)),
                                [text("", 46, GOLD_TEXT, outline=4, outline_color="#5a3000", align="MiddleLeft")]))
    children.extend(extra)
    return node(name, at((0.5, 0.5), (x, 0), (500, 330)), [image("panel_dark", sliced=True, ppu=1.2)], children)


def cards_panel(name, component, cards):
    """The level panel: two cards in a scroll area (it only bounces; narrow screens still show both)."""
    return node(name, at((0.5, 0), (0, LEVEL_PANEL_Y), (1030, 340)), [component], [
        node("Viewport", stretch(), [{"type": "RectMask2D"}, {"type": "ScrollRect", "fields": {
            "content": ref("Sheet/%s/Viewport/Content" % name), "viewport": ref("Sheet/%s/Viewport" % name),
            "vertical": True, "horizontal": False}}], [
            node("Content", stretch(), (), cards)])])


# --- preview and lists ---------------------------------------------------------------------------------
def preview(y):
    return node("Preview", at((0.5, 0), (0, y), (1000, 220)), [{"type": "UpgradePreview", "fields": {
        "icon": ref("Sheet/Preview/Icon"), "nameText": ref("Sheet/Preview/Name"), "descText": ref("Sheet/Preview/Desc"),
        "stateText": ref("Sheet/Preview/State")}}, image("panel_dark", sliced=True, ppu=1.2, color=[1, 1, 1, 0.9])], [
        node("Rays", at((0.5, 0.5), (-330, 0), (270, 270)), [image("glow", color=[0.45, 0.75, 1.0, 0.7])]),
        node("Icon", at((0.5, 0.5), (-330, 0), (200, 200)), [image("skin_1", preserve=True)]),
        node("Name", at((0.5, 0.5), (120, 62), (600, 70)), [text("", 50, GOLD_TEXT, outline=4, outline_color="#5a3000", align="MiddleLeft")]),
        node("Desc", at((0.5, 0.5), (120, -6), (600, 80)),
             [text("", 32, "#dfe8ff", outline=2, outline_color=DARK, align="MiddleLeft", bestFit=True, minSize=22, maxSize=32)]),
        node("State", at((0.5, 0.5), (120, -72), (600, 50)), [text("", 32, "#9dff7a", outline=3, outline_color="#0f3a18", align="MiddleLeft")]),
    ])


def list_item(base, cls, locked_hint_size=24):
    """A tile of a list: picture, name, lock and unlock hint, in-use mark. `base` is the item's path."""
    states = base + "/States"
    return node("Item", at((0, 1), (0, 0), (200, 300)), [
        {"type": cls, "fields": {"title": ref(base + "/Title"), "icon": ref(base + "/Icon"), "radioState": ref(states),
                                 "selectedObj": ref(base + "/Selected"), "unlockText": ref(states + "/Locked/Hint"),
                                 "trialTag": ref(base + "/Trial")}},
        image("nav_tab_off", sliced=True, raycast=True), button(0.95),
        {"type": "ButtonPro", "fields": {"sound": "button_normal"}}], [
        node("Selected", stretch(), [image("nav_tab_on", sliced=True)], [
            node("Check", at((1, 1), (-30, -30), (60, 60)), [image("icon_check", preserve=True)])], active=False),
        node("Glow", at((0.5, 0.5), (0, 40), (190, 190)), [image("glow", color=[0.45, 0.75, 1.0, 0.45])]),
        node("Icon", at((0.5, 0.5), (0, 40), (150, 150)), [image("skin_1", preserve=True)]),
        node("Title", at((0.5, 0.5), (0, -58), (190, 44)),
             [text("", 28, outline=3, outline_color=DARK, bestFit=True, minSize=18, maxSize=28)]),
        node("States", stretch(), [# Lists of references are relative to their own object.
            {"type": "RadioObject", "fields": {"gameObjects": [ref("Locked"), ref("Owned"), ref("InUse")]}},
            {"type": "RadioGroup", "fields": {"radios": [ref("")]}}], [
            node("Locked", stretch(), (), [
                node("Lock", at((0, 1), (34, -34), (52, 52)), [image("icon_lock", preserve=True)]),
                node("Hint", at((0.5, 0), (0, 38), (190, 60)),
                     [text("", locked_hint_size, "#cfd8ff", outline=2, outline_color=DARK, bestFit=True, minSize=16,
                           maxSize=locked_hint_size)])]),
            node("Owned", stretch(), (), active=False),
            node("InUse", stretch(), (), [
                node("Label", at((0.5, 0), (0, 38), (190, 48)),
                     [text("", 28, "#9dff7a", outline=3, outline_color="#0f3a18", bestFit=True, minSize=18, maxSize=28),
                      keyed("UI_EQUIPPED")])], active=False),
        ]),
        node("Trial", at((0, 1), (58, -24), (100, 40)), [image("btn_red", sliced=True, ppu=2.6)], [
            node("Text", stretch(), [text("", 24, outline=2), keyed("UI_TRIAL")])], active=False),
    ])


def list_row(panel_name, component, group_field, cls, y):
    base = "Sheet/%s/Viewport/Content" % panel_name
    comp = dict(component)
    comp["fields"] = dict(comp["fields"])
    comp["fields"][group_field] = ref(base)
    comp["fields"]["scroll"] = ref("Sheet/%s/Viewport" % panel_name)
    return node(panel_name, at((0.5, 0), (0, y), (1040, 320)), [comp], [
        node("Viewport", stretch(), [{"type": "RectMask2D"}, {"type": "ScrollRect", "fields": {
            "content": ref(base), "viewport": ref("Sheet/%s/Viewport" % panel_name), "vertical": False, "horizontal": True}}], [
            node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (1040, 0)), [
                {"type": "GridLayoutGroup", "fields": {"cellSize": [200, 300], "spacing": [10, 0], "paddingLeft": 8,
                                                       "paddingRight": 8, "paddingTop": 10, "paddingBottom": 10,
                                                       "constraint": "FixedRowCount", "constraintCount": 1,
                                                       "childAlignment": "MiddleCenter"}},
                {"type": "ContentGroup", "fields": {"template": ref(base + "/Item")}}], [
                list_item(base + "/Item", cls)])])])


# --- AircraftUpgradeView -------------------------------------------------------------------------------
def aircraft_upgrade_view():
    base = "Sheet/LevelPanel/Viewport/Content"
    level = cards_panel("LevelPanel", {"type": "LevelPanel", "fields": {
        # The fire-power button carries the name the upgrade tutorial looks for.
        "firePowerUpBtn": ref(base + "/Power/tutorialPowerUpBtn"),
        "fireSpeedUpBtn": ref(base + "/Speed/SpeedUpBtn"),
        "firePowerLevelText": ref(base + "/Power/LevelText"),
        "fireSpeedLevelText": ref(base + "/Speed/LevelText"),
        "firePowerFill": ref(base + "/Power/Fill"),
        "fireSpeedFill": ref(base + "/Speed/Fill"),
        "scroll": ref("Sheet/LevelPanel/Viewport")}}, [
        upgrade_card("Power", base, -258, "buff_fire_power", "FirePowerUp", "LevelText", "Fill", "tutorialPowerUpBtn"),
        upgrade_card("Speed", base, 258, "buff_fire_speed", "FireSpeedUp", "LevelText", "Fill", "SpeedUpBtn"),
    ])
    skins = list_row("SkinPanel", {"type": "SkinPanel", "fields": {"preview": ref("Sheet/Preview")}}, "skinGroup",
                     "SkinItem", LIST_Y)
    root = sheet_root("AircraftUpgradeView", {"levelPanel": ref("Sheet/LevelPanel"), "skinPanel": ref("Sheet/SkinPanel")},
                      LIST_SHEET_H, "UI_SHIP", [preview(PREVIEW_Y), level, skins])
    write("AircraftUpgradeView", root)


# --- WeaponUpgradeView ---------------------------------------------------------------------------------
def tips(card_path):
    path = card_path + "/Tips"
    # Over the upper part of its card: the level panel clips whatever leaves it.
    bubble = node("Bubble", at((0.5, 0.5), (-200, -50), (480, 210)), [
        {"type": "FadeGroup"}, image("panel_light", sliced=True, ppu=1.4, raycast=True),
        fade("FadeScale", [0, 0, 1], [1, 1, 1], in_s=0.22, out_s=0.14, in_ease="OutBack")], [
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (-20, 0), (-100, -24)),
             [text("", 30, "#1d2a66", outline=0, align="MiddleLeft", bestFit=True, minSize=20, maxSize=30)]),
        node("Close", at((1, 0.5), (-46, 0), (64, 64)), [image("btn_close", raycast=True, preserve=True), button(0.9),
                                                         button_pro("TipsClose", sound="button_normal")]),
    ], active=False)
    return node("Tips", at((0.5, 0.5), (200, 118), (70, 70)), [
        {"type": "ButtonTips", "fields": {"tipsText": ref(path + "/Bubble/Text"), "msgFade": ref(path + "/Bubble")}}], [
        node("Info", stretch(), [image("icon_info", raycast=True, preserve=True), button(0.9), button_pro("Tips")]),
        bubble,
    ])


def weapon_upgrade_view():
    base = "Sheet/WeaponLevelPanel/Viewport/Content"
    level = cards_panel("WeaponLevelPanel", {"type": "WeaponLevelPanel", "fields": {
        "powerUpBtn": ref(base + "/Power/PowerUpBtn"),
        "speedUpBtn": ref(base + "/Speed/SpeedUpBtn"),
        "powerLevelText": ref(base + "/Power/LevelText"),
        "speedLevelText": ref(base + "/Speed/LevelText"),
        "powerFill": ref(base + "/Power/Fill"),
        "speedFill": ref(base + "/Speed/Fill"),
        "powerTips": ref(base + "/Power/Tips"),
        "speedTips": ref(base + "/Speed/Tips"),
        "scroll": ref("Sheet/WeaponLevelPanel/Viewport")}}, [
        upgrade_card("Power", base, -258, "buff_weapon_up", "PowerUp", "LevelText", "Fill", "PowerUpBtn",
                     [tips(base + "/Power")]),
        upgrade_card("Speed", base, 258, "buff_slowdown", "SpeedUp", "LevelText", "Fill", "SpeedUpBtn",
                     [tips(base + "/Speed")]),
    ])
    weapons = list_row("WeaponPanel", {"type": "WeaponPanel", "fields": {"preview": ref("Sheet/Preview")}}, "weaponGroup",
                       "WeaponItem", LIST_Y)
    root = sheet_root("WeaponUpgradeView", {"weaponLevelPanel": ref("Sheet/WeaponLevelPanel"),
                                            "weaponPanel": ref("Sheet/WeaponPanel")},
                      LIST_SHEET_H, "UI_WEAPONS", [preview(PREVIEW_Y), level, weapons])
    write("WeaponUpgradeView", root)


# --- CoinView ------------------------------------------------------------------------------------------
def vip_entry():
    return node("Vip", at((0.5, 0), (0, 830), (1000, 250)), [
        image("btn_purple", sliced=True, raycast=True), button(0.96), button_pro("Vip", "Sheet/Vip")], [
        node("Glow", at((0, 0.5), (130, 0), (250, 250)), [image("glow", color=[1.0, 0.85, 0.35, 0.55])]),
        node("Icon", at((0, 0.5), (130, 4), (190, 190)), [image("shop_7", preserve=True)]),
        node("Title", at((0, 0.5), (250, 56), (520, 80), pivot=(0, 0.5)),
             [text("", 60, GOLD_TEXT, outline=5, outline_color="#3a1060", align="MiddleLeft"), keyed("UI_VIP")]),
        node("Desc", at((0, 0.5), (250, -30), (600, 110), pivot=(0, 0.5)),
             [text("", 30, outline=3, outline_color="#3a1060", align="MiddleLeft", bestFit=True, minSize=20, maxSize=30),
              keyed("SHOP_VIP_DESC")]),
        # Shown while VIP lasts: the income it triples.
        node("Active", at((1, 1), (-90, -4), (150, 64)), [image("btn_green", sliced=True, ppu=2.4)], [
            node("Text", stretch(), [text("x3", 40, outline=3, outline_color="#0f3a18")])], active=False),
        node("Arrow", at((1, 0.5), (-60, -10), (64, 64)), [image("icon_arrow", preserve=True)]),
    ])


def coin_view():
    base = "Sheet/CoinLevelPanel/Viewport/Content"
    level = cards_panel("CoinLevelPanel", {"type": "CoinLevelPanel", "fields": {
        "coinValueUpBtn": ref(base + "/Value/ValueUpBtn"),
        "coinIncomeUpBtn": ref(base + "/Income/IncomeUpBtn"),
        "coinValueLevelText": ref(base + "/Value/LevelText"),
        "coinIncomeLevelText": ref(base + "/Income/LevelText"),
        "coinValueFill": ref(base + "/Value/Fill"),
        "coinIncomeFill": ref(base + "/Income/Fill"),
        "coinValueText": ref(base + "/Value/Amount"),
        "coinIncomeText": ref(base + "/Income/Amount")}}, [
        upgrade_card("Value", base, -258, "icon_coin", "CoinValueUp", "LevelText", "Fill", "ValueUpBtn", value_name="Amount"),
        upgrade_card("Income", base, 258, "coin_pile", "CoinIncomeUp", "LevelText", "Fill", "IncomeUpBtn", value_name="Amount"),
    ])
    root = sheet_root("CoinView", {"levelPanel": ref("Sheet/CoinLevelPanel"), "vipBtn": ref("Sheet/Vip"),
                                   "vipRewardText": ref("Sheet/Vip/Active")},
                      1040, "UI_COINS", [level, vip_entry()])
    write("CoinView", root)


if __name__ == "__main__":
    aircraft_upgrade_view()
    weapon_upgrade_view()
    coin_view()
