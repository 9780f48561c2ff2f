#!/usr/bin/env python3
"""Writes the advert templates (TestAdvertView, TestBannerView, UIAds, StartupConsent) into content/views/.
Run after editing: python3 content/views/ads/make_views.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "home"))
from make_views import at, button, image, keyed, node, rect, ref, stretch, text, write  # noqa: E402

# Drawn over every view and the start-up scene, below the developer overlay (30000).
ADVERT_ORDER = 29000
BANNER_ORDER = 28000
OVERLAY_ORDER = 28500
NAVY = [0.03, 0.04, 0.12, 0.97]


def canvas(order):
    return {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}}


def test_advert():
    # The fake product the test advert shows: the game itself.
    body = node("Body", at((0.5, 0.5), (0, -40), (900, 1320)), [
        image("panel_bg", sliced=True, raycast=True), button(0.99)], [
        node("Header", at((0.5, 1), (0, -80), (900, 160)), [image("panel_header", sliced=True)], [
            node("Kind", stretch(), [text("INTERSTITIAL AD", 56, outline=4, outline_color="#10163f")])]),
        node("Glow", at((0.5, 0.5), (0, 230), (860, 700)), [image("glow", color=[0.55, 0.35, 1.0, 0.6])]),
        node("Logo", at((0.5, 0.5), (0, 330), (700, 300)), [image("logo", preserve=True)]),
        node("Ship", at((0.5, 0.5), (0, 20), (220, 270)), [image("skin_1", preserve=True)], [
            node("Flame", at((0.5, 0), (0, 26), (70, 120), pivot=(0.5, 1)), [image("ship_flame")])]),
        node("VirusA", at((0.5, 0.5), (-290, 120), (150, 150), rot=(0, 0, 12)), [image("virus_normal_2")]),
        node("VirusB", at((0.5, 0.5), (300, 60), (120, 120), rot=(0, 0, -18)), [image("virus_dart_4")]),
        node("Pitch", at((0.5, 0.5), (0, -230), (820, 140)), [
            text("Blast every virus.\nUpgrade your ship. Free to play!", 44, "#e8f0ff", outline=3,
                 outline_color="#10163f")]),
        node("Install", at((0.5, 0), (0, 170), (560, 150)), [image("btn_green", sliced=True)], [
            node("Label", stretch(), [text("PLAY NOW", 64, outline=4, outline_color="#0c4a1a")])]),
        node("Note", at((0.5, 0), (0, 50), (820, 60)), [text("Test advert - no real advert is shown", 30, "#9fb3e0", outline=2)]),
    ])
    timer = node("Timer", at((0, 1), (110, -110), (130, 130)), [image("badge_red", color=[0.1, 0.12, 0.3, 0.95])], [
        node("Fill", at((0.5, 0.5), (0, 0), (130, 130)), [
            image("badge_red", color=[1.0, 0.84, 0.25, 1], fillMethod="Radial360", fillOrigin=2, fillAmount=1)]),
        node("Inner", at((0.5, 0.5), (0, 0), (100, 100)), [image("badge_red", color=[0.1, 0.12, 0.3, 1])]),
        node("Seconds", stretch(), [text("3", 56, outline=3, outline_color="#10163f")]),
    ])
    close = node("Close", at((1, 1), (-110, -110), (130, 130)), [image("btn_close", raycast=True), button(0.92)],
                 active=False)
    reward = node("Reward", at((0.5, 0), (0, 150), (640, 96)), [image("panel_dark", sliced=True)], [
        node("Text", stretch(), [text("Reward in 5 s", 44, "#ffe36b", outline=3, outline_color="#10163f")])],
        active=False)
    root = node("TestAdvertView", stretch(), [
        canvas(ADVERT_ORDER),
        {"type": "TestAdvertView", "fields": {
            "kindText": ref("Body/Header/Kind"),
            "countdownText": ref("Timer/Seconds"),
            "countdownFill": ref("Timer/Fill"),
            "rewardText": ref("Reward/Text"),
            "rewardPanel": ref("Reward"),
            "closeButton": ref("Close"),
            "body": ref("Body"),
        }},
        image("white", color=NAVY, raycast=True)], [body, timer, close, reward])
    write("TestAdvertView", root)


def test_banner():
    # Sized by its Banner component; the advert itself sits in the middle, banner-shaped.
    root = node("TestBannerView", at((0.5, 0), (0, 0), (1720, 220), pivot=(0.5, 0)), [
        canvas(BANNER_ORDER), {"type": "Banner", "fields": {}}, image("white", color=[0, 0, 0, 1], raycast=True),
        button(1.0), {"type": "ReservedBand", "fields": {}}], [
        node("Advert", rect((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (1000, -24)), [
            image("panel_light", sliced=True, color=[0.86, 0.9, 1.0, 1])], [
            node("Tag", at((0, 1), (46, -26), (76, 40)), [image("panel_dark", sliced=True, ppu=3)], [
                node("Text", stretch(), [text("AD", 26, "#ffe36b", outline=0)])]),
            node("Icon", at((0, 0.5), (140, 0), (150, 150)), [image("logo", preserve=True)]),
            node("Title", at((0.5, 0.5), (40, 18), (560, 70)), [text("Tavrine: Virus Blaster", 44, "#10204a", outline=0)]),
            node("Line", at((0.5, 0.5), (40, -38), (560, 50)), [text("Test banner", 32, "#3a4a7a", outline=0)]),
            node("Play", at((1, 0.5), (-130, 0), (200, 100)), [image("btn_green", sliced=True)], [
                node("Label", stretch(), [text("PLAY", 44, outline=3, outline_color="#0c4a1a")])]),
        ]),
    ])
    write("TestBannerView", root)


def ui_ads():
    # countDown's first child is the panel the forced advert's countdown shows in.
    panel = node("Panel", at((0.5, 0.5), (0, 300), (560, 200)), [image("panel_dark", sliced=True, color=[1, 1, 1, 0.92])], [
        node("Title", at((0.5, 1), (0, -50), (520, 60)), [text("Advert in", 40, "#cfe0ff", outline=2), keyed("UI_ADVERT_IN")]),
        node("Bar", at((0.5, 0), (0, 48), (460, 36)), [image("bar_bg", sliced=True, ppu=2)], [
            node("Fill", stretch(), [image("bar_fill_gold", type="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        node("Text", at((0.5, 0.5), (0, 4), (200, 70)), [text("5", 60, "#ffe36b", outline=3, outline_color="#10163f")]),
    ], active=False)
    hide = node("BannerHide", at((1, 0), (-70, 300), (96, 96)), [image("btn_close", raycast=True), button(0.92)], active=False)
    root = node("UIAds", stretch(), [
        canvas(OVERLAY_ORDER),
        {"type": "UIAds", "fields": {"countDown": ref("CountDown"), "bannerHideBtn": ref("BannerHide")}}], [
        node("CountDown", stretch(), (), [panel]), hide])
    write("UIAds", root)


def startup_consent():
    splash = node("Splash", stretch(), [image("white", color=[0.03, 0.04, 0.12, 1], raycast=True)], [
        node("Glow", at((0.5, 0.5), (0, 120), (1100, 900)), [image("glow", color=[0.55, 0.35, 1.0, 0.55])]),
        node("Logo", at((0.5, 0.5), (0, 140), (820, 360)), [image("logo", preserve=True)]),
    ], active=False)
    panel = node("Panel", at((0.5, 0.5), (0, 0), (920, 900)), [image("panel_bg", sliced=True, raycast=True)], [
        node("Header", at((0.5, 1), (0, -70), (920, 140)), [image("panel_header", sliced=True)], [
            node("Title", stretch(), [text("Your privacy", 58, outline=4, outline_color="#10163f")])]),
        node("Body", at((0.5, 1), (0, -360), (800, 380)), [
            text("We show adverts to keep the game free. May our advert partners use your data to show "
                 "adverts that suit you? You can play either way.", 40, "#e8f0ff", outline=2, outline_color="#10163f")]),
        node("Accept", at((0.5, 0), (190, 130), (380, 140)), [image("btn_green", sliced=True, raycast=True), button(0.94)], [
            node("Label", stretch(), [text("Accept", 56, outline=4, outline_color="#0c4a1a")])]),
        node("NoThanks", at((0.5, 0), (-190, 130), (380, 140)), [image("btn_grey", sliced=True, raycast=True), button(0.94)], [
            node("Label", stretch(), [text("No, thanks", 50, outline=3, outline_color="#30354a")])]),
    ])
    privacy = node("Privacy", stretch(), [image("white", color=[0.02, 0.03, 0.1, 0.8], raycast=True)], [panel], active=False)
    root = node("StartupConsent", stretch(), (), [splash, privacy])
    write("StartupConsent", root)


if __name__ == "__main__":
    test_advert()
    test_banner()
    ui_ads()
    startup_consent()
