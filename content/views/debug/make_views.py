#!/usr/bin/env python3
"""Writes the debug console's templates (DebugView, DebugOverlay) into content/views/.
Run after editing: python3 content/views/debug/make_views.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "home"))
from make_views import at, button, button_pro, image, node, rect, ref, stretch, text, write  # noqa: E402

# (click event, label) of the cheat buttons, three to a row.
CHEATS = [
    ("Select", "Level"), ("CollectCount", "Book kills"), ("Coin", "Coins"),
    ("Diamond", "Diamonds"), ("Energy", "Energy"), ("Power", "Fire power"),
    ("FireSpeed", "Fire speed"), ("WeaponPower", "Weapon power"), ("WeaponFireSpeed", "Weapon speed"),
    ("CoinValue", "Coin value"), ("CoinIncome", "Coin income"), ("Vip", "Start VIP"),
    ("NoAd", "Adverts on/off"), ("Reporter", "Reporter"), ("Clear", "Clear all data"),
]


def input_field(name, y, path):
    return node(name, at((0.5, 1), (0, y), (760, 110)), [
        image("panel_light", sliced=True, raycast=True),
        {"type": "InputField", "fields": {"textComponent": ref(path + "/Text"), "contentType": "DecimalNumber",
                                          "characterLimit": 12, "text": "100"}}], [
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, 0)), [text("100", 52, "#10204a", outline=0)]),
    ])


def cheat_button(i, event, label):
    col, row = i % 3, i // 3
    sprite = "btn_red" if event == "Clear" else "btn_blue"
    return node(event, at((0.5, 1), (-300 + col * 300, -560 - row * 150), (280, 124)), [
        image(sprite, sliced=True, raycast=True), button(0.94), button_pro(event)], [
        node("Label", stretch(), [text(label, 34, outline=3, outline_color="#10163f")]),
    ])


def debug_view():
    panel = node("Panel", at((0.5, 0.5), (0, 0), (960, 1300)), [image("panel_bg", sliced=True, raycast=True)], [
        node("Header", at((0.5, 1), (0, -70), (960, 140)), [image("panel_header", sliced=True)], [
            node("Title", stretch(), [text("DEBUG", 60, outline=4, outline_color="#10163f")])]),
        input_field("Input1", -230, "Panel/Input1"),
        input_field("Input2", -360, "Panel/Input2"),
        node("Hint", at((0.5, 1), (0, -455), (880, 60)), [text("The first number is what each button sets", 30, "#cfe0ff", outline=2)]),
        *[cheat_button(i, e, l) for i, (e, l) in enumerate(CHEATS)],
        node("Close", at((1, 1), (-40, -40), (110, 110)), [image("btn_close", raycast=True), button(0.92),
                                                            button_pro("Close", "button_close")]),
    ])
    root = node("DebugView", stretch(), [
        {"type": "DebugView", "fields": {"input1": ref("Panel/Input1"), "input2": ref("Panel/Input2")}},
        image("white", color=[0.02, 0.03, 0.1, 0.75], raycast=True)], [panel])
    write("DebugView", root)


def stat(name, label, y):
    return node(name + "Row", at((0, 1), (210, y), (400, 44)), (), [
        node("Label", at((0, 0.5), (100, 0), (200, 44)), [text(label, 26, "#cfe0ff", align="MiddleLeft", outline=2)]),
        node(name, at((0, 0.5), (300, 0), (180, 44)), [text("0", 26, align="MiddleLeft", outline=2)]),
    ])


def debug_overlay():
    rows = [("InterTime", "Inter time"), ("InterCd", "Inter cd"), ("AfkTime", "Idle cd set"), ("AfkCd", "Idle cd"),
            ("ForceTime", "Force cd set"), ("ForceCd", "Force cd"), ("BannerTime", "Banner time"),
            ("BannerHist", "Banner history")]
    panel = node("DebugPanel", at((0, 1), (230, -520), (440, 560)), [image("panel_dark", sliced=True, color=[1, 1, 1, 0.85])], [
        *[stat(n, l, -40 - i * 50) for i, (n, l) in enumerate(rows)],
        node("AdsProvider", at((0, 1), (220, -450), (400, 44)), [text("none", 26, "#ffe36b", outline=2)]),
        node("Reward", at((0, 1), (220, -510), (400, 60)), [image("btn_green", sliced=True, raycast=True), button(0.94)], [
            node("Text", stretch(), [text("Rewarded test", 28, outline=2)])]),
    ], active=False)
    root = node("DebugOverlay", stretch(), [
        {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 30000}},
        {"type": "DebugManager", "fields": {"debugPanel": ref("DebugPanel"), "fps": ref("Fps"), "button": ref("Button"),
                                            "AdsProvider": ref("DebugPanel/AdsProvider"),
                                            "reward": ref("DebugPanel/Reward/Text"),
                                            "rewardBtn": ref("DebugPanel/Reward")}}], [
        node("Button", at((0, 1), (60, -300), (90, 90)), [image("btn_purple", sliced=True, raycast=True), button(0.92)], [
            node("Icon", at((0.5, 0.5), (0, 0), (60, 60)), [image("icon_info", preserve=True)])], active=False),
        node("Fps", at((0, 1), (130, -210), (240, 50)), [
            {"type": "FPS", "fields": {"fpsText": ref("Fps")}}, text("FPS:15.00", 30, "#8aff8a", outline=2)], active=False),
        panel,
    ])
    write("DebugOverlay", root)


if __name__ == "__main__":
    debug_view()
    debug_overlay()
