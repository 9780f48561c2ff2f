#!/usr/bin/env python3
"""Writes the mining planet's templates: the star map (PlantView), the planet detail panel
(PlantDetailView), the cargo panel (PlantCargeView), the idle summary (PlantIdleView) into
content/views/, and the carriers' floating tip (PlantSourceTipElement) into content/entities/.
The layout lives here in one readable place. Run after editing: python3 content/views/mining/make_views.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "home"))
from make_views import at, button, button_pro, image, keyed, node, rect, ref, stretch, text, write  # noqa: E402

ENTITIES = os.path.join(HERE, "..", "..", "entities")
TABLES = os.path.join(HERE, "..", "..", "tables")

DIM = [0.02, 0.02, 0.08, 0.35]
GOLD = "#ffe36b"
CYAN = "#8ff0ff"
INK = "#10163f"

# Planets of the star map in id order: orbit radius around the aircraft, angle (degrees from +x,
# counter-clockwise), size, glow colour, turn (degrees a frame), pulse (scale low, high, speed).
PLANETS = [
    (320, 22, 150, [1.0, 0.7, 0.3, 0.55], 0.12, (0.97, 1.03, 1.9)),
    (340, 160, 165, [0.4, 0.75, 1.0, 0.55], -0.09, (0.96, 1.03, 1.6)),
    (520, 240, 175, [0.45, 1.0, 0.45, 0.5], 0.07, (0.97, 1.04, 1.3)),
    (540, 298, 185, [1.0, 0.4, 0.35, 0.5], -0.06, (0.96, 1.03, 1.7)),
    (580, 112, 200, [0.8, 0.45, 1.0, 0.55], 0.05, (0.97, 1.03, 1.2)),
    (600, 67, 190, [1.0, 0.85, 0.35, 0.55], -0.08, (0.96, 1.04, 1.5)),
]
AIRCRAFT_SIZE = 150  # also the carriers' docking distance from the ship


def circle(radius, segments=96):
    return [[round(radius * math.cos(2 * math.pi * k / segments), 2), round(radius * math.sin(2 * math.pi * k / segments), 2)]
            for k in range(segments)]


def line(points, width, color, loop=False):
    f = {"points": points, "width": width, "color": color, "raycastTarget": False}
    if loop:
        f["loop"] = True
    return {"type": "Line", "fields": f}


def planet_pos(p):
    r, angle = p[0], math.radians(p[1])
    return (round(r * math.cos(angle), 1), round(r * math.sin(angle), 1))


def close_button(name, pos, anchor=(1, 1)):
    return node(name, at(anchor, pos, (104, 104)), [image("btn_close", raycast=True), button(0.9), button_pro("Close")])


def label_button(name, pos, size, sprite, key, event, size_text=44, ink="#3a2a00", icon=None):
    children = []
    if icon:
        children.append(node("Icon", at((0, 0.5), (62, 2), (76, 76)), [image(icon, preserve=True)]))
        children.append(node("Label", rect((0, 0), (1, 1), (0.5, 0.5), (38, 4), (-90, 0)),
                             [text("", size_text, outline=4, outline_color=ink), keyed(key)]))
    else:
        children.append(node("Label", stretch(), [text("", size_text, outline=4, outline_color=ink), keyed(key)]))
    comps = [image(sprite, sliced=True, raycast=True), button()]
    if event:
        comps.append(button_pro(event))
    return node(name, at((0.5, 0.5), pos, size), comps, children)


# --- PlantView -----------------------------------------------------------------------------------------
def plant_node(i, p):
    size = p[2]
    half = size / 2
    path = "Map/Plants/Plant%d" % (i + 1)
    low, high, speed = p[5]
    return node("Plant%d" % (i + 1), at((0.5, 0.5), planet_pos(p), (size, size)), [
        image(None, raycast=True, color=[1, 1, 1, 0]), button(0.95), {"type": "ButtonPro", "fields": {"sound": "button_normal"}},
        {"type": "Plant", "fields": {"rotateSpeed": p[4], "scaleStart": low, "scaleEnd": high, "scaleSpeed": speed,
                                     "button": ref(path), "icon": ref(path + "/Body"), "body": ref(path + "/Body"),
                                     "lockObj": ref(path + "/Lock"), "priceText": ref(path + "/Lock/Price/Text"),
                                     "nameText": ref(path + "/Name"), "minedObj": ref(path + "/Mined"),
                                     "minedText": ref(path + "/Mined/Text")}}], [
        node("Glow", at((0.5, 0.5), (0, 0), (size * 1.9, size * 1.9)), [image("particle_glow", color=p[3])]),
        node("Body", at((0.5, 0.5), (0, 0), (size, size)), [image("plant_%d" % (i + 1), preserve=True)]),
        node("Name", at((0.5, 0.5), (0, -half - 26), (300, 46)), [text("", 30, outline=3, outline_color=INK)]),
        node("Mined", at((0.5, 0.5), (half * 0.62, half * 0.78), (128, 52)), [image("panel_dark", sliced=True, ppu=2.6, color=[1, 1, 1, 0.92])], [
            node("Cargo", at((0, 0.5), (26, 1), (40, 40)), [image("icon_cargo", preserve=True)]),
            node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (20, 1), (-46, 0)), [text("0", 30, GOLD, outline=3, outline_color=INK)]),
        ], active=False),
        node("Lock", stretch(), (), [
            node("Veil", at((0.5, 0.5), (0, 0), (size * 0.92, size * 0.92)), [image("level_node_locked", color=[0.1, 0.1, 0.25, 0.45])]),
            node("Padlock", at((0.5, 0.5), (0, 6), (72, 72)), [image("icon_lock", preserve=True)]),
            node("Price", at((0.5, 0.5), (0, -half - 82), (210, 62)), [image("panel_dark", sliced=True, ppu=2.2)], [
                node("Coin", at((0, 0.5), (34, 0), (50, 50)), [image("icon_coin", preserve=True)]),
                node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (24, 2), (-64, 0)), [text("0", 36, GOLD, outline=3, outline_color=INK)]),
            ]),
        ]),
    ])


def bee_node(i):
    path = "Map/Bees/Bee%d" % (i + 1)
    return node("Bee%d" % (i + 1), at((0.5, 0.5), (0, 0), (70, 70)), [
        {"type": "Bee", "fields": {"cargoIcon": ref(path + "/Cargo")}}], [
        node("Flame", at((0.5, 0.5), (0, -34), (26, 40), pivot=(0.5, 1)), [image("ship_flame", color=[1, 1, 1, 0.8])]),
        node("Sprite", stretch(), [image("bee", preserve=True)]),
        node("Cargo", at((0.5, 0.5), (0, -30), (44, 44)), [image("res_1", preserve=True)], active=False),
    ])


def plant_view():
    orbits = [node("Orbit%d" % (i + 1), at((0.5, 0.5), (0, 0), (0, 0)), [line(circle(p[0]), 3, [0.55, 0.75, 1.0, 0.16], loop=True)])
              for i, p in enumerate(PLANETS)]
    routes = [node("Route%d" % (i + 1), at((0.5, 0.5), (0, 0), (0, 0)), [line([[0, 0], [0, 0]], 5, [0.5, 0.95, 1.0, 0.22])])
              for i in range(len(PLANETS))]
    ship = node("Aircraft", at((0.5, 0.5), (0, 0), (AIRCRAFT_SIZE, AIRCRAFT_SIZE)), [image("skin_1", preserve=True)])
    map_node = node("Map", at((0.5, 0.5), (0, 20), (1080, 1600)), (), [
        node("Nebula", at((0.5, 0.5), (0, 0), (1500, 1500)), [image("particle_glow", color=[0.35, 0.25, 0.85, 0.28])]),
        node("Orbits", stretch(), (), orbits),
        node("Routes", stretch(), (), routes),
        node("Dock", at((0.5, 0.5), (0, 0), (0, 0)), [line(circle(AIRCRAFT_SIZE, 64), 4, [1.0, 0.85, 0.4, 0.3], loop=True)]),
        node("ShipGlow", at((0.5, 0.5), (0, 0), (420, 420)), [image("particle_glow", color=[0.5, 0.8, 1.0, 0.5])]),
        ship,
        node("Plants", stretch(), (), [plant_node(i, p) for i, p in enumerate(PLANETS)]),
        node("Bees", stretch(), (), [bee_node(i) for i in range(len(PLANETS))]),
    ])
    title = node("Title", at((0.5, 1), (0, -196), (560, 84)), [image("panel_dark", sliced=True, ppu=1.8, color=[1, 1, 1, 0.9])], [
        node("Icon", at((0, 0.5), (52, 0), (76, 76)), [image("nav_mining", preserve=True)]),
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (36, 2), (-100, 0)), [text("", 44, GOLD, outline=4, outline_color=INK), keyed("MINING_SYSTEM")]),
    ])
    # Both sit just above the advert banner (about 220 units) and between the lowest planets' labels.
    back = node("Back", at((0, 0), (90, 300), (120, 120)), [image("btn_back", raycast=True), button(0.9), button_pro("Close")])
    cargo = node("Cargo", at((0.5, 0), (0, 290), (250, 116)), [image("btn_gold", sliced=True, raycast=True), button(0.94),
                                                               button_pro("Carge")], [
        node("Icon", at((0, 0.5), (54, 5), (78, 78)), [image("icon_cargo", preserve=True)]),
        node("Label", rect((0, 0), (1, 1), (0.5, 0.5), (40, 5), (-100, 0)), [text("", 42, outline=4, outline_color="#5a3500"), keyed("UI_BAG")]),
    ])
    root = node("PlantView", stretch(), [
        {"type": "PlantView", "fields": {
            "carge": ref("Cargo"),
            "aircraft": ref("Map/Aircraft"),
            "plants": [ref("Map/Plants/Plant%d" % (i + 1)) for i in range(len(PLANETS))],
            "bees": [ref("Map/Bees/Bee%d" % (i + 1)) for i in range(len(PLANETS))],
            "routes": [ref("Map/Routes/Route%d" % (i + 1)) for i in range(len(PLANETS))],
            "tipRoot": ref("Tips"),
        }}], [map_node, node("Tips", stretch()), title, back, cargo])
    write("PlantView", root)


# --- PlantDetailView -----------------------------------------------------------------------------------
def sheet(children, height=880):
    # A bottom sheet whose top edge the view slides to 1060 units above the screen's bottom (its
    # controls clear the advert banner).
    return node("View", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, 1060), (1060, height)), [image("panel_bg", sliced=True, raycast=True)],
                children)


def resource_row(i, y):
    path = "View/Resources/Res%d" % i
    return node("Res%d" % i, at((0.5, 1), (0, y), (980, 96)), [
        image("panel_dark", sliced=True, ppu=1.8),
        {"type": "PlantResourceElement", "fields": {"icon": ref(path + "/Icon"), "name": ref(path + "/Name"),
                                                    "yield": ref(path + "/Yield/Text"), "rate": ref(path + "/Rate"),
                                                    "mined": ref(path + "/Mined/Text")}}], [
        node("Icon", at((0, 0.5), (64, 0), (80, 80)), [image("res_1", preserve=True)]),
        node("Name", at((0, 0.5), (124, 16), (330, 46), pivot=(0, 0.5)), [text("", 34, align="MiddleLeft", outline=3, outline_color=INK)]),
        node("Rate", at((0, 0.5), (124, -22), (330, 40), pivot=(0, 0.5)), [text("", 30, CYAN, align="MiddleLeft", outline=2, outline_color=INK)]),
        node("Yield", at((0.5, 0.5), (40, 0), (130, 56)), [image("btn_green", sliced=True, ppu=2.6)], [
            node("Text", stretch(), [text("", 32, outline=3, outline_color="#0f3a18")])]),
        node("Mined", at((1, 0.5), (-150, 0), (250, 70)), [image("panel_light", sliced=True, ppu=2.4, color=[0.25, 0.3, 0.6, 0.6])], [
            node("Cargo", at((0, 0.5), (38, 0), (56, 56)), [image("icon_cargo", preserve=True)]),
            node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (28, 2), (-70, 0)), [text("0", 40, GOLD, outline=3, outline_color=INK)]),
        ]),
    ])


def upgrade_row(i, y, icon):
    path = "View/Upgrades/Up%d" % i
    return node("Up%d" % i, at((0.5, 1), (0, y), (980, 112)), [
        image("panel_dark", sliced=True, ppu=1.8),
        {"type": "PlantUpgradeElement", "fields": {"name": ref(path + "/Name"), "lv": ref(path + "/Lv/Text"),
                                                   "value": ref(path + "/Value"), "upgrade": ref(path + "/Upgrade"),
                                                   "cost": ref(path + "/Upgrade/Cost")}}], [
        node("Icon", at((0, 0.5), (64, 0), (84, 84)), [image(icon, preserve=True)]),
        node("Name", at((0, 0.5), (124, 20), (360, 46), pivot=(0, 0.5)), [text("", 34, align="MiddleLeft", outline=3, outline_color=INK)]),
        node("Value", at((0, 0.5), (124, -22), (360, 40), pivot=(0, 0.5)), [text("", 30, CYAN, align="MiddleLeft", outline=2, outline_color=INK)]),
        node("Lv", at((0.5, 0.5), (40, 0), (130, 56)), [image("btn_blue", sliced=True, ppu=2.6)], [
            node("Text", stretch(), [text("Lv.1", 32, outline=3, outline_color="#0f2050")])]),
        node("Upgrade", at((1, 0.5), (-150, 0), (260, 92)), [image("btn_green", sliced=True, raycast=True), button(0.92),
                                                             {"type": "ButtonPro", "fields": {"sound": "button_normal"}}], [
            node("Coin", at((0, 0.5), (46, 2), (56, 56)), [image("icon_coin", preserve=True)]),
            node("Cost", rect((0, 0), (1, 1), (0.5, 0.5), (30, 4), (-76, 0)), [text("$0", 40, outline=4, outline_color="#0f3a18")]),
        ]),
    ])


def max_sources():
    try:
        with open(os.path.join(TABLES, "TablePlant.json"), encoding="utf-8") as f:
            rows = json.load(f)["rows"]
        return max([2] + [len(r.get("sources", [])) for r in rows])
    except (OSError, ValueError, KeyError):
        return 2


def plant_detail_view():
    n = max_sources()
    res_rows = [resource_row(i, -188 - 106 * i) for i in range(n)]
    top = -188 - 106 * n - 60
    up_rows = [upgrade_row(i, top - 124 * i, icon) for i, icon in enumerate(["nav_mining", "bee", "icon_cargo"])]
    view = sheet([
        node("IconGlow", at((0, 1), (150, -40), (320, 320)), [image("particle_glow", color=[0.6, 0.8, 1.0, 0.6])]),
        node("Icon", at((0, 1), (150, -40), (190, 190)), [image("plant_1", preserve=True)]),
        node("Title", at((0.5, 1), (60, -70), (620, 80)), [text("", 58, GOLD, outline=5, outline_color=INK)]),
        close_button("Close", (-50, -50)),
        node("Resources", stretch(), (), res_rows),
        node("UpgradeHeader", at((0.5, 1), (0, top + 78), (960, 50)), [text("", 40, CYAN, align="MiddleLeft", outline=3,
                                                                           outline_color=INK), keyed("UI_UPGRADE")]),
        node("Upgrades", stretch(), (), up_rows),
    ])
    root = node("PlantDetailView", stretch(), [
        {"type": "PlantDetailView", "fields": {
            "name": ref("View/Title"), "icon": ref("View/Icon"), "view": ref("View"),
            "resourceElements": [ref("View/Resources/Res%d" % i) for i in range(n)],
            "upgradeElements": [ref("View/Upgrades/Up%d" % i) for i in range(3)],
        }}], [
        node("Dim", stretch(), [image("white", raycast=True, color=DIM), button(1), button_pro("Close")]),
        view,
    ])
    write("PlantDetailView", root)


# --- PlantCargeView ------------------------------------------------------------------------------------
def hut_item():
    path = "View/Pages/Bag/Hut/Item"
    return node("Item", at((0, 1), (0, 0), (236, 130)), [
        image(None, raycast=True, color=[1, 1, 1, 0]), button(0.95),
        {"type": "ButtonPro", "fields": {"sound": "button_normal"}},
        {"type": "PlantHutElement", "fields": {"button": ref(path), "icon": ref(path + "/Icon"), "name": ref(path + "/Name"),
                                               "count": ref(path + "/Count"), "price": ref(path + "/Price"),
                                               "selected": ref(path + "/Selected")}}], [
        # Behind the cell's plate, a little larger: a gold rim round the selected resource.
        node("Selected", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (12, 12)),
             [image("panel_light", sliced=True, ppu=1.6, color=[1.0, 0.82, 0.25, 1])], active=False),
        node("Bg", stretch(), [image("panel_dark", sliced=True, ppu=1.8)]),
        node("Icon", at((0, 0.5), (58, 8), (84, 84)), [image("res_1", preserve=True)]),
        node("Count", at((1, 0.5), (-62, 24), (130, 50)), [text("0", 40, outline=3, outline_color=INK)]),
        node("Price", at((1, 0.5), (-62, -18), (130, 36)), [text("--", 28, GOLD, outline=2, outline_color=INK)]),
        node("Name", at((0.5, 0), (0, 18), (226, 30)), [text("", 22, "#cfe0ff", outline=2, outline_color=INK,
                                                               bestFit=True, minSize=14, maxSize=22)]),
    ])


def recipe_item():
    path = "View/Pages/Synthesis/Viewport/Content/Recipe"
    return node("Recipe", at((0, 1), (0, 0), (990, 200)), [
        image("panel_dark", sliced=True, ppu=1.8),
        {"type": "PlantSynthesisElement", "fields": {
            "ingredientSpot": ref(path + "/Ingredients"), "countText": ref(path + "/Count"),
            "nameText": ref(path + "/Name"), "productIcon": ref(path + "/Product"), "productCount": ref(path + "/ProductCount"),
            "timeText": ref(path + "/Time"), "bar": ref(path + "/Bar/Fill"),
            "startButton": ref(path + "/Start"), "cancelButton": ref(path + "/Cancel")}}], [
        node("Disc", at((0, 0.5), (120, 0), (190, 190)), [image("level_node_locked", color=[0.3, 0.35, 0.7, 0.45])]),
        node("Ingredients", at((0, 0.5), (120, 0), (10, 10))),
        node("Count", at((0, 0.5), (120, -70), (160, 44)), [text("x 1", 32, outline=3, outline_color=INK)]),
        node("Arrow", at((0, 0.5), (272, 0), (64, 64)), [image("icon_arrow", preserve=True)]),
        node("ProductGlow", at((0, 0.5), (400, 0), (220, 220)), [image("particle_glow", color=[1.0, 0.85, 0.4, 0.45])]),
        node("Product", at((0, 0.5), (400, 6), (110, 110)), [image("res_8", preserve=True)]),
        node("ProductCount", at((0, 0.5), (400, -70), (120, 44)), [text("x 1", 32, outline=3, outline_color=INK)]),
        node("Name", at((0, 0.5), (520, 52), (250, 44), pivot=(0, 0.5)), [text("", 32, GOLD, align="MiddleLeft", outline=3,
                                                                                 outline_color=INK, bestFit=True, minSize=20, maxSize=32)]),
        node("Bar", at((0, 0.5), (645, 2), (250, 34)), [image("bar_bg", sliced=True, ppu=3)], [
            node("Fill", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -8)),
                 [image("bar_fill_blue", type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])]),
        node("Time", at((0, 0.5), (645, -48), (250, 44)), [text("0 S", 32, CYAN, outline=3, outline_color=INK)]),
        node("Start", at((1, 0.5), (-105, 0), (180, 96)), [image("btn_green", sliced=True, raycast=True), button(0.92),
                                                          {"type": "ButtonPro", "fields": {"sound": "button_normal"}}], [
            node("Label", stretch(), [text("", 38, outline=4, outline_color="#0f3a18"), keyed("UI_START")])]),
        node("Cancel", at((1, 0.5), (-105, 0), (180, 96)), [image("btn_red", sliced=True, raycast=True), button(0.92),
                                                           {"type": "ButtonPro", "fields": {"sound": "button_normal"}}], [
            node("Label", stretch(), [text("", 34, outline=4, outline_color="#4a0f0f"), keyed("UI_CANCEL")])], active=False),
    ])


def tab(name, x, key, event, on_first):
    on = node("On", stretch(), [image("nav_tab_on", sliced=True)])
    off = node("Off", stretch(), [image("nav_tab_off", sliced=True)])
    path = "View/Tabs/" + name
    slots = [ref("On"), ref("Off")] if on_first else [ref("Off"), ref("On")]
    return node(name, at((0.5, 1), (x, 46), (330, 100)), [
        image(None, raycast=True, color=[1, 1, 1, 0]), button(0.95), button_pro(event),
        {"type": "RadioObject", "fields": {"radioIndex": 0, "gameObjects": slots}}], [
        on, off,
        node("Label", stretch(), [text("", 42, outline=4, outline_color=INK), keyed(key)]),
    ])


def plant_carge_view():
    bag = node("Bag", stretch(), (), [
        node("Hut", at((0.5, 1), (0, -36), (1000, 420), pivot=(0.5, 1)), [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [236, 130], "spacing": [12, 12], "paddingLeft": 8, "paddingTop": 0,
                                                   "constraint": "FixedColumnCount", "constraintCount": 4,
                                                   "childAlignment": "UpperCenter"}},
            {"type": "ContentGroup", "fields": {"template": ref("View/Pages/Bag/Hut/Item")}}], [hut_item()]),
        node("Sell", at((0.5, 1), (0, -600), (1000, 230)), [image("panel_dark", sliced=True, ppu=1.6)], [
            node("IconGlow", at((0, 0.5), (90, 0), (230, 230)), [image("particle_glow", color=[1.0, 0.85, 0.4, 0.4])]),
            node("Icon", at((0, 0.5), (90, 0), (120, 120)), [image("res_1", preserve=True)]),
            node("Name", at((0.5, 0.5), (-130, 62), (440, 50)), [text("", 36, outline=3, outline_color=INK)]),
            node("Slider", at((0.5, 0.5), (-130, -8), (440, 44)), [
                image("bar_bg", sliced=True, ppu=3, raycast=True),
                {"type": "Slider", "fields": {"fillRect": ref("View/Pages/Bag/Sell/Slider/FillArea/Fill"),
                                              "handleRect": ref("View/Pages/Bag/Sell/Slider/HandleArea/Handle"),
                                              "interactable": True, "value": 0}}], [
                node("FillArea", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-12, -12)), (), [
                    node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image("bar_fill_gold", sliced=True, ppu=3)])]),
                node("HandleArea", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, 0)), (), [
                    node("Handle", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (70, 30)), [image("lever_knob", raycast=True, preserve=True)])]),
            ]),
            node("Range", at((0.5, 0.5), (-130, -62), (440, 36)), [text("0% - 100%", 24, "#9fb0e0", outline=0)]),
            node("Counter", at((0.5, 0.5), (170, 0), (190, 130)), [text("--", 38, GOLD, outline=3, outline_color=INK)]),
            node("SellButton", at((1, 0.5), (-125, 0), (220, 120)), [image("btn_gold", sliced=True, raycast=True), button(0.92),
                                                                    button_pro("Sell")], [
                node("Label", stretch(), [text("", 46, outline=4, outline_color="#5a3500"), keyed("UI_SELL")])]),
        ]),
    ])
    synthesis = node("Synthesis", stretch(), (), [
        node("Viewport", at((0.5, 1), (0, -30), (1010, 750), pivot=(0.5, 1)), [
            {"type": "RectMask2D"}, image(None, raycast=True, color=[0, 0, 0, 0.01]),
            {"type": "ScrollRect", "fields": {"content": ref("View/Pages/Synthesis/Viewport/Content"),
                                              "viewport": ref("View/Pages/Synthesis/Viewport"), "vertical": True, "horizontal": False}}], [
            node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1300)), [
                {"type": "GridLayoutGroup", "fields": {"cellSize": [990, 200], "spacing": [0, 14], "paddingLeft": 10, "paddingTop": 6,
                                                       "paddingBottom": 16, "constraint": "FixedColumnCount", "constraintCount": 1,
                                                       "childAlignment": "UpperCenter", "fitHeight": True}},
                {"type": "ContentGroup", "fields": {"template": ref("View/Pages/Synthesis/Viewport/Content/Recipe")}}], [recipe_item()]),
        ]),
    ], active=False)
    view = sheet([
        node("Tabs", stretch(), (), [tab("BagTab", -345, "UI_BAG", "Bag", True), tab("SynthesisTab", 0, "UI_SYNTHESIS", "Synthesis", False)]),
        node("Pages", stretch(), [{"type": "RadioObject", "fields": {"radioIndex": 0, "gameObjects": [ref("Bag"), ref("Synthesis")]}}],
             [bag, synthesis]),
        close_button("Close", (-62, 40)),
    ])
    root = node("PlantCargeView", stretch(), [
        {"type": "PlantCargeView", "fields": {
            "group": ref("View"), "hutList": ref("View/Pages/Bag/Hut"),
            "synthesisList": ref("View/Pages/Synthesis/Viewport/Content"),
            "slider": ref("View/Pages/Bag/Sell/Slider"), "counter": ref("View/Pages/Bag/Sell/Counter"), "view": ref("View"),
            "selectedIcon": ref("View/Pages/Bag/Sell/Icon"), "selectedName": ref("View/Pages/Bag/Sell/Name"),
            "sellButton": ref("View/Pages/Bag/Sell/SellButton"),
        }}], [
        node("Dim", stretch(), [image("white", raycast=True, color=DIM), button(1), button_pro("Close")]),
        view,
    ])
    # The two tabs and the pages switch together.
    view["components"].append({"type": "RadioGroup", "fields": {"radios": [ref("Pages"), ref("Tabs/BagTab"), ref("Tabs/SynthesisTab")]}})
    write("PlantCargeView", root)


# --- PlantIdleView -------------------------------------------------------------------------------------
def plant_idle_view():
    root = node("PlantIdleView", stretch(), [
        {"type": "PlantIdleView", "fields": {"content": ref("Panel/Content"), "close": ref("Panel/Close"), "panel": ref("Panel")}}], [
        node("Dim", stretch(), [image("white", raycast=True, color=[0.02, 0.02, 0.08, 0.72])]),
        node("Panel", at((0.5, 0.5), (0, 40), (900, 820)), [image("panel_bg", sliced=True, raycast=True)], [
            node("Glow", at((0.5, 1), (0, 10), (420, 420)), [image("glow", color=[0.6, 0.8, 1.0, 0.7])]),
            node("Planet", at((0.5, 1), (0, 10), (230, 230)), [image("plant_5", preserve=True)]),
            node("Bee", at((0.5, 1), (150, -40), (96, 96), rot=(0, 0, -35)), [image("bee", preserve=True)]),
            node("Title", at((0.5, 1), (0, -170), (820, 80)), [text("", 56, GOLD, outline=5, outline_color=INK), keyed("UI_WHILE_AWAY")]),
            node("Sub", at((0.5, 1), (0, -240), (820, 50)), [text("", 34, "#cfe0ff", outline=3, outline_color=INK), keyed("UI_IDLE_REWARD")]),
            node("Content", at((0.5, 1), (0, -300), (560, 260), pivot=(0.5, 1), scale=(1.45, 1.45, 1)), [
                {"type": "GridLayoutGroup", "fields": {"cellSize": [168.8, 66.7], "spacing": [16, 14], "constraint": "FixedColumnCount",
                                                       "constraintCount": 3, "childAlignment": "UpperCenter"}}]),
            node("Close", at((0.5, 0), (0, 100), (360, 130)), [image("btn_green", sliced=True, raycast=True), button(), button_pro("Close")], [
                node("Label", stretch(), [text("", 50, outline=4, outline_color="#0f3a18"), keyed("RECEIVE")])], active=False),
        ]),
    ])
    write("PlantIdleView", root)


# --- PlantSourceTipElement (entity) --------------------------------------------------------------------
def tip_element():
    root = node("PlantSourceTipElement", at((0.5, 0.5), (0, 0), (168.8, 66.7)), [
        {"type": "CanvasGroup", "fields": {"alpha": 1, "blocksRaycasts": False}},
        image("panel_dark", sliced=True, ppu=2.6, color=[1, 1, 1, 0.9]),
        {"type": "PlantSourceTipElement", "fields": {"icon": ref("Icon"), "text": ref("Text"), "group": ref("")}}], [
        node("Icon", at((0, 0.5), (34, 0), (56, 56)), [image("res_1", preserve=True)]),
        node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (28, 2), (-62, 0)), [text("x0", 34, GOLD, outline=3, outline_color=INK)]),
    ])
    with open(os.path.join(ENTITIES, "PlantSourceTipElement.json"), "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    plant_view()
    plant_detail_view()
    plant_carge_view()
    plant_idle_view()
    tip_element()
