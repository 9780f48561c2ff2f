#!/usr/bin/env python3
"""Writes the test store's confirmation sheet (TestPurchaseView) into content/views/.
Run after editing: python3 content/views/shop/make_views.py
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the other family's script
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "home"))
from make_views import at, button, image, keyed, node, rect, ref, stretch, text, write  # noqa: E402

# Over every view, under a full-screen test advert (29000) and the developer overlay.
SHEET_ORDER = 28900
DARK = "#10163f"


def canvas(order):
    return {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}}


def label(key, size, color="#ffffff", outline_color=DARK, **kw):
    return [text("", size, color, outline=4, outline_color=outline_color, bestFit=True, minSize=24, maxSize=size, **kw),
            keyed(key)]


def sheet_button(name, x, sprite, key, outline_color):
    return node(name, at((0.5, 0.5), (x, 0), (370, 140)), [image(sprite, sliced=True, raycast=True), button(0.94)], [
        node("Label", rect((0, 0), (1, 1), (0.5, 0.5), (0, 6), (-40, -20)), label(key, 54, outline_color=outline_color))])


def test_purchase():
    panel = node("Panel", at((0.5, 0.5), (0, 20), (900, 1120)), [
        image("panel_bg", sliced=True, raycast=True),
        {"type": "FadeScale", "fields": {"onEnableFadeIn": True, "from": [0.82, 0.82, 1], "to": [1, 1, 1],
                                         "fadeInDuration": 0.22, "fadeInMethod": "OutBack"}}], [
        node("Header", at((0.5, 1), (0, -8), (640, 120)), [image("panel_header", sliced=True)], [
            node("Title", rect((0, 0), (1, 1), (0.5, 0.5), (0, 4), (-60, -20)), label("TEST_PURCHASE_TITLE", 50))]),
        node("Glow", at((0.5, 1), (0, -290), (360, 360)), [image("glow", color=[0.55, 0.8, 1.0, 0.55])]),
        node("Icon", at((0.5, 1), (0, -290), (220, 220)), [image("shop_1", preserve=True)]),
        node("Name", at((0.5, 1), (0, -460), (800, 80)),
             [text("", 54, "#ffe36b", outline=4, outline_color=DARK, bestFit=True, minSize=28, maxSize=54)]),
        node("Description", at((0.5, 1), (0, -580), (780, 150)),
             [text("", 36, "#e8f0ff", outline=3, outline_color=DARK, bestFit=True, minSize=22, maxSize=36)]),
        node("Price", at((0.5, 1), (0, -730), (420, 104)), [image("panel_dark", sliced=True, ppu=1.6)], [
            node("Text", stretch(), [text("", 56, outline=4, outline_color=DARK)])]),
        node("Buttons", at((0.5, 0), (0, 250), (800, 140)), (), [
            sheet_button("Cancel", -205, "btn_grey", "TEST_PURCHASE_CANCEL", "#33374a"),
            sheet_button("Buy", 205, "btn_green", "TEST_PURCHASE_BUY", "#0f3a18")]),
        node("Processing", at((0.5, 0), (0, 250), (800, 140)), label("TEST_PURCHASE_PROCESSING", 48, "#cfe0ff"),
             active=False),
        node("Note", at((0.5, 0), (0, 90), (800, 100)), [
            image("panel_dark", sliced=True, ppu=2.2, color=[1, 1, 1, 0.7])], [
            node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, -16)),
                 label("TEST_PURCHASE_NOTE", 32, "#ffe36b"))]),
    ])
    root = node("TestPurchaseView", stretch(), [
        canvas(SHEET_ORDER),
        {"type": "TestPurchaseView", "fields": {
            "icon": ref("Panel/Icon"),
            "nameText": ref("Panel/Name"),
            "descriptionText": ref("Panel/Description"),
            "priceText": ref("Panel/Price/Text"),
            "buyButton": ref("Panel/Buttons/Buy"),
            "cancelButton": ref("Panel/Buttons/Cancel"),
            "buttons": ref("Panel/Buttons"),
            "processing": ref("Panel/Processing"),
        }},
        image("white", color=[0.02, 0.02, 0.08, 0.8], raycast=True)], [panel])
    write("TestPurchaseView", root)


if __name__ == "__main__":
    test_purchase()
