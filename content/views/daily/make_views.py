#!/usr/bin/env python3
"""Writes the view templates of the daily screens (DailySignView, DailyTaskView, BookView,
BookVirusView) and of the reward lottery (DrawBenchView, DrawRewardView) into content/views/.
Run after editing: python3 content/views/daily/make_views.py
"""
import importlib.util
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BOLD = "Fonts/NotoSansCJK-Bold"
INK = "#10163f"  # outline of light text on the blue panels


# The plain builders are the main-screen script's, so every template is written the same way.
_spec = importlib.util.spec_from_file_location("home_views", os.path.join(OUT, "home", "make_views.py"))
_home = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_home)
rect, at, node, image, keyed, button, ref, write = (_home.rect, _home.at, _home.node, _home.image, _home.keyed,
                                                    _home.button, _home.ref, _home.write)


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-inset, -inset))


def text(value, size, color="#ffffff", align="MiddleCenter", outline=3, outline_color=INK, bold=True, **extra):
    # The home screen's text with this family's dark outline by default.
    return _home.text(value, size, color, align, outline, outline_color, bold, **extra)


def fit(value, size, color="#ffffff", minimum=22, **kw):
    return text(value, size, color, bestFit=True, minSize=minimum, maxSize=size, **kw)






def button_pro(event=None, image_ref=None, text_ref=None, sound="button_normal", event_id=None):
    f = {"sound": sound}
    if event:
        f["clickEvent"] = event
    if event_id is not None:
        f["clickEventID"] = event_id
    if image_ref is not None:
        f["targetImage"] = ref(image_ref)
    if text_ref is not None:
        f["targetText"] = ref(text_ref)
    return {"type": "ButtonPro", "fields": f}


def radio(paths, index=0):
    # Paths are relative to the radio's own object.
    return {"type": "RadioObject", "fields": {"radioIndex": index, "gameObjects": [ref(p) for p in paths]}}






def dim(alpha=0.72):
    return node("Dim", stretch(), [image("white", raycast=True, color=[0.02, 0.02, 0.08, alpha])])


def header(key, width, y=0):
    return node("Header", at((0.5, 1), (0, y), (width, 120)), [image("panel_header", sliced=True)], [
        node("Title", stretch(20), [fit("", 56, "#ffe36b", outline=4), keyed(key)] if key else [fit("", 56, "#ffe36b", outline=4)])])


def close_button(pos=(-20, -20)):
    return node("Close", at((1, 1), pos, (110, 110)), [image("btn_close", raycast=True), button(0.9), button_pro("Close")])


def big_button(name, pos, size, sprite, key=None, event=None, icon=None, label_color="#ffffff", outline_color="#0f3a18",
               label_size=50, active=True, extra=()):
    children = []
    label_pos = (0, 4)
    label_size_rect = (size[0] - 40, size[1] - 20)
    if icon:
        children.append(node("Icon", at((0, 0.5), (70, 4), (84, 84)), [image(icon, preserve=True)]))
        label_pos = (36, 4)
        label_size_rect = (size[0] - 150, size[1] - 20)
    comps = [text("", label_size, label_color, outline=4, outline_color=outline_color, bestFit=True, minSize=26, maxSize=label_size)]
    if key:
        comps.append(keyed(key))
    children.append(node("Label", at((0.5, 0.5), label_pos, label_size_rect), comps))
    children.extend(extra)
    return node(name, at((0.5, 0), pos, size), [image(sprite, sliced=True, raycast=True), button(),
                                                {"type": "ButtonPro", "fields": {"clickEvent": event, "sound": "button_normal"}}],
                children, active=active)


def pop_panel(name, pos, size, children, anchor=(0.5, 0.5)):
    # Kept clear of the top bar and the advert banner on every screen shape.
    return node(name, at(anchor, pos, size), [image("panel_bg", sliced=True, raycast=True),
                                              {"type": "FitBetweenBands", "fields": {}}], children)


# --- DailySignView -------------------------------------------------------------------------------------
def sign_item(name, path, size, big=False, active=True):
    """One day card. `path` is the card's path from the view root (its references start there)."""
    w, h = size
    icon = (230, 170) if big else (130, 130)
    icon_pos = (-200, -10) if big else (0, 22)
    item = {"type": "DailySignItem", "fields": {
        "title": ref(path + "/Title"), "image": ref(path + "/Icon"), "count": ref(path + "/Count"),
        "btn": ref(path), "stateRadio": ref(path + "/State"), "bgRadio": ref(path + "/Bg"),
        "dayText": ref(path + "/Day/Text")}}
    bg = node("Bg", stretch(), [radio(["Soon", "Today", "Done"])], [
        node("Soon", stretch(), [image("panel_light", sliced=True, ppu=1.3, color=[0.78, 0.84, 1.0, 1])]),
        node("Today", stretch(), [image("panel_light", sliced=True, ppu=1.3, color=[1.0, 0.9, 0.45, 1])], [
            node("Glow", at((0.5, 0.5), icon_pos, (icon[0] * 1.7, icon[1] * 1.7)), [image("glow", color=[1, 0.85, 0.3, 0.85])])]),
        node("Done", stretch(), [image("panel_light", sliced=True, ppu=1.3, color=[0.55, 0.6, 0.78, 1])]),
    ])
    state = node("State", stretch(), [radio(["Soon", "Today", "Done"])], [
        node("Soon", stretch()),
        node("Today", at((0.5, 0), (0, 32), (w * 0.7, 50)) if not big else at((1, 0.5), (-120, -80), (200, 60)),
             [image("btn_green", sliced=True, ppu=2.2)], [
            node("Label", stretch(8), [fit("", 34, outline=3, outline_color="#0f3a18"), keyed("RECEIVE")])]),
        node("Done", stretch(), [image("panel_light", sliced=True, ppu=1.3, color=[0.05, 0.07, 0.2, 0.4])], [
            node("Check", at((0.5, 0.5), icon_pos, (110, 110)), [image("icon_check", preserve=True)])]),
    ])
    if big:
        title_rect = at((0.5, 1), (150, -58), (520, 70))
        count_rect = at((0.5, 0.5), (150, -30), (520, 90))
    else:
        title_rect = at((0.5, 1), (18, -40), (w - 90, 50))
        count_rect = at((0.5, 0), (0, 86), (w - 20, 52))
    return node(name, at((0.5, 0.5), (0, 0), size), [
        item, image(None, raycast=True, color=[1, 1, 1, 0]), button(0.95), button_pro("Day", sound="button_normal")], [
        bg,
        node("Icon", at((0.5, 0.5), icon_pos, icon), [image("icon_coin", preserve=True)]),
        node("Day", at((0, 1), (44, -40), (64, 64)), [image("level_node_current", preserve=True)], [
            node("Text", stretch(), [text("1", 34, outline=3, outline_color="#6b3a00")])]),
        node("Title", title_rect, [fit("", 34, "#2a2f6e", outline=0)]),
        node("Count", count_rect, [fit("x0", 48 if big else 40, "#ffffff", outline=4, outline_color="#6b3a00")]),
        state,
    ], active=active)


def daily_sign_view():
    cw, ch = 290, 330
    grid = node("Days", at((0.5, 1), (0, -170), (3 * cw + 2 * 24, 2 * ch + 24), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [cw, ch], "spacing": [24, 24], "constraint": "FixedColumnCount",
                                                "constraintCount": 3, "childAlignment": "UpperCenter"}},
        {"type": "ContentGroup", "fields": {"template": ref("Panel/Days/Item")}}], [
        sign_item("Item", "Panel/Days/Item", (cw, ch), active=False)])
    day7 = sign_item("Day7", "Panel/Day7", (918, 280), big=True)
    day7["rect"] = at((0.5, 1), (0, -886), (918, 280), pivot=(0.5, 1))
    # The seventh day is the big prize: a warmer card, a crown and a pile of diamonds behind the icon.
    soon = day7["children"][0]["children"][0]
    soon["components"][0]["fields"]["color"] = [1.0, 0.78, 0.98, 1]
    day7["children"].insert(1, node("Pile", at((0.5, 0.5), (-200, -10), (340, 250)), [image("glow", color=[0.7, 0.5, 1.0, 0.7])]))
    day7["children"].append(node("Crown", at((0, 1), (120, -34), (80, 80)), [image("icon_crown", preserve=True)]))
    panel = pop_panel("Panel", (0, -20), (1010, 1410), [
        header("DAILY_SIGN", 700, -10),
        close_button((-10, -10)),
        grid,
        day7,
        big_button("Double", (-235, 70), (430, 140), "btn_gold", "UI_COLLECT_DOUBLE", "Receive2", icon="icon_ad",
                   outline_color="#6b3a00"),
        big_button("Receive", (235, 70), (430, 140), "btn_green", "RECEIVE", "Receive"),
    ])
    # Grey targets of the two buttons.
    panel["children"][4]["components"][2]["fields"].update({"targetImage": ref("Panel/Double"), "targetText": ref("Panel/Double/Label")})
    panel["children"][5]["components"][2]["fields"].update({"targetImage": ref("Panel/Receive"), "targetText": ref("Panel/Receive/Label")})
    root = node("DailySignView", stretch(), [{"type": "DailySignView", "fields": {
        "day6Group": ref("Panel/Days"), "day7": ref("Panel/Day7"), "receiveBtn": ref("Panel/Receive"),
        "receiveBtn2": ref("Panel/Double"), "panel": ref("Panel")}}], [dim(), panel])
    write("DailySignView", root)


# --- DailyTaskView -------------------------------------------------------------------------------------
def task_row(path):
    return node("Item", at((0.5, 0.5), (0, 0), (930, 180)), [
        {"type": "DailyTaskItem", "fields": {
            "orderTxt": ref(path + "/Order/Text"), "rewardIcon": ref(path + "/Reward/Icon"),
            "descriptTxt": ref(path + "/Desc"), "progressTxt": ref(path + "/Bar/Text"), "rewardTxt": ref(path + "/Reward/Text"),
            "button": ref(path + "/Collect"), "taskIcon": ref(path + "/Icon"), "progressFill": ref(path + "/Bar/Fill"),
            "doneObj": ref(path + "/Done")}},
        image("panel_light", sliced=True, ppu=1.4, color=[0.86, 0.9, 1.0, 1])], [
        node("Icon", at((0, 0.5), (95, 0), (130, 130)), [image("task_1", preserve=True)]),
        node("Order", at((0, 1), (40, -36), (58, 58)), [image("level_node_current", preserve=True)], [
            node("Text", stretch(), [text("1", 30, outline=3, outline_color="#6b3a00")])]),
        node("Desc", at((0, 1), (180, -20), (400, 70), pivot=(0, 1)), [fit("", 38, "#1f2660", align="MiddleLeft", outline=0, minimum=24)]),
        node("Bar", at((0, 0), (180, 34), (380, 44), pivot=(0, 0)), [image("bar_bg", sliced=True, ppu=2)], [
            node("Fill", stretch(6), [image("bar_fill_blue", sliced=False, type="Filled", fillMethod="Horizontal", fillOrigin=0,
                                            fillAmount=0.3)]),
            node("Text", stretch(), [text("0/1", 28, outline=3)])]),
        node("Reward", at((1, 0.5), (-290, 0), (130, 150)), [image("panel_dark", sliced=True, ppu=2.6, color=[1, 1, 1, 0.85])], [
            node("Icon", at((0.5, 0.5), (0, 20), (76, 76)), [image("icon_diamond", preserve=True)]),
            node("Text", at((0.5, 0), (0, 10), (124, 46)), [fit("0", 36, "#ffe36b", outline=3, outline_color="#5a3000")])]),
        node("Collect", at((1, 0.5), (-115, 0), (200, 110)), [
            image("btn_green", sliced=True, raycast=True, ppu=1.3), button(), button_pro("Collect", path + "/Collect", path + "/Collect/Label")], [
            node("Label", stretch(16), [fit("", 40, outline=4, outline_color="#0f3a18"), keyed("RECEIVE")])]),
        node("Done", at((1, 0.5), (-115, 0), (110, 110)), [image("icon_check", preserve=True)], active=False),
    ])


def daily_task_view():
    lst = node("Tasks", at((0.5, 1), (0, -160), (930, 6 * 180 + 5 * 14), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [930, 180], "spacing": [0, 14], "constraint": "FixedColumnCount",
                                                "constraintCount": 1, "childAlignment": "UpperCenter"}},
        {"type": "ContentGroup", "fields": {"template": ref("Panel/Tasks/Item")}}], [task_row("Panel/Tasks/Item")])
    lst["children"][0]["active"] = False
    # Clear of the banner advert along the bottom edge.
    panel = pop_panel("Panel", (0, 30), (1000, 1480), [
        header("UI_DAILY_TASKS", 700, -10),
        close_button((-10, -10)),
        lst,
        node("Refresh", at((0.5, 0), (0, 56), (640, 70)), [image("panel_dark", sliced=True, ppu=2.2)], [
            node("Text", stretch(10), [fit("", 36, "#b8ff8a", outline=2)])]),
    ])
    root = node("DailyTaskView", stretch(), [{"type": "DailyTaskView", "fields": {
        "taskGroup": ref("Panel/Tasks"), "refreshTimeTxt": ref("Panel/Refresh/Text"), "panel": ref("Panel")}}], [dim(), panel])
    write("DailyTaskView", root)


# --- BookView ------------------------------------------------------------------------------------------
def book_item(path):
    return node("Item", at((0.5, 0.5), (0, 0), (215, 258)), [
        {"type": "BookVirusItem", "fields": {"title": ref(path + "/Title"), "modelRoot": ref(path + "/Model"),
                                             "fill": ref(path + "/Bar"), "radioState": ref(path + "/State")}},
        image("panel_light", sliced=True, raycast=True, ppu=1.5, color=[0.82, 0.88, 1.0, 1]), button(0.95), button_pro()], [
        node("Well", at((0.5, 1), (0, -92), (180, 150)), [image("panel_dark", sliced=True, ppu=2.4, color=[1, 1, 1, 0.9])]),
        node("Model", at((0.5, 1), (0, -92), (250, 250), scale=(0.52, 0.52, 1))),
        node("State", stretch(), [radio(["Locked", "Met", "Ready"])], [
            node("Locked", stretch(), (), [
                node("Veil", at((0.5, 1), (0, -92), (180, 150)), [image("panel_dark", sliced=True, ppu=2.4, color=[0.05, 0.06, 0.18, 0.82])]),
                node("Lock", at((0.5, 1), (0, -92), (80, 80)), [image("icon_lock", preserve=True)])]),
            node("Met", stretch()),
            node("Ready", stretch(), (), [
                node("Gift", at((1, 1), (-30, -28), (70, 70)), [image("icon_gift", preserve=True)]),
                node("Dot", at((1, 1), (-14, -14), (34, 34)), [image("badge_red")])]),
        ]),
        node("Title", at((0.5, 0), (0, 62), (200, 44)), [fit("", 30, "#1f2660", outline=0, minimum=18)]),
        node("Bar", at((0.5, 0), (0, 22), (180, 26)), [
            image("bar_bg", sliced=True, ppu=3),
            {"type": "Slider", "fields": {"fillRect": ref(path + "/Bar/FillArea/Fill"), "interactable": False, "value": 0}}], [
            node("FillArea", stretch(4), (), [
                node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image("bar_fill_gold", sliced=True, ppu=3)])])]),
    ])


def book_view():
    content = node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 1200)), [
        {"type": "GridLayoutGroup", "fields": {"cellSize": [215, 258], "spacing": [18, 16], "paddingLeft": 10, "paddingRight": 10,
                                                "paddingTop": 14, "paddingBottom": 14, "constraint": "FixedColumnCount",
                                                "constraintCount": 4, "childAlignment": "UpperCenter", "fitHeight": True}},
        {"type": "ContentGroup", "fields": {"template": ref("Root/Panel/Viewport/Content/Item")}}],
        [book_item("Root/Panel/Viewport/Content/Item")])
    content["children"][0]["active"] = False
    viewport = node("Viewport", rect((0, 0), (1, 1), (0.5, 0.5), (0, -50), (-50, -180)), [
        {"type": "RectMask2D"}, image("white", raycast=True, color=[0, 0, 0, 0.15]),
        {"type": "ScrollRect", "fields": {"content": ref("Root/Panel/Viewport/Content"), "viewport": ref("Root/Panel/Viewport"),
                                          "vertical": True, "horizontal": False}}], [content])
    panel = pop_panel("Panel", (0, 0), (1010, 1600), [header("VIRUS_BOOK", 700, -10), close_button((-10, -10)), viewport])
    root_node = node("Root", stretch(), [{"type": "FadeAlpha", "fields": {"fadeInDuration": 0.2, "fadeOutDuration": 0.15}}],
                     [dim(), panel])
    root = node("BookView", stretch(), [{"type": "BookView", "fields": {"fadeGroup": ref(""), "itemGroup": ref("Root/Panel/Viewport/Content")}},
                                        {"type": "FadeGroup"}], [root_node])
    write("BookView", root)


def book_virus_view():
    p = "Panel"
    panel = pop_panel("Panel", (0, -20), (960, 1340), [
        header(None, 680, -10),
        close_button((-10, -10)),
        node("Stage", at((0.5, 1), (0, -380), (420, 420)), [image("panel_dark", sliced=True, ppu=1.6)], [
            node("Glow", at((0.5, 0.5), (0, 0), (420, 420)), [image("glow", color=[0.45, 0.7, 1.0, 0.55])]),
            node("Model", at((0.5, 0.5), (0, 0), (250, 250), scale=(1.2, 1.2, 1)))]),
        node("Description", at((0.5, 1), (0, -700), (840, 170)), [fit("", 38, "#ffffff", outline=3, minimum=24, wrap=True)]),
        node("Tips", at((0.5, 1), (0, -880), (860, 150)), [image("panel_dark", sliced=True, ppu=2)], [
            node("Icon", at((0, 0.5), (60, 0), (70, 70)), [image("icon_info", preserve=True)]),
            node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (45, 0), (-130, -20)),
                 [fit("", 34, "#b8ff8a", align="MiddleLeft", outline=2, minimum=22)])]),
        node("Bar", at((0.5, 1), (-90, -1020), (560, 56)), [
            image("bar_bg", sliced=True, ppu=2),
            {"type": "Slider", "fields": {"fillRect": ref(p + "/Bar/FillArea/Fill"), "interactable": False, "value": 0}}], [
            node("FillArea", stretch(8), (), [
                node("Fill", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0)), [image("bar_fill_gold", sliced=True, ppu=2)])]),
            node("Text", stretch(), [text("0/10", 34, outline=3)])]),
        node("Reward", at((0.5, 1), (300, -1020), (220, 90)), [image("panel_dark", sliced=True, ppu=2)], [
            node("Icon", at((0, 0.5), (52, 0), (74, 74)), [image("icon_diamond", preserve=True)]),
            node("Text", at((0.5, 0.5), (36, 0), (130, 70)), [fit("x0", 44, "#ffffff", outline=3)])]),
        node("Receive", at((0.5, 0), (0, 80), (480, 150)), [
            image("btn_green", sliced=True, raycast=True), button(), button_pro("Receive", p + "/Receive", p + "/Receive/Label")], [
            node("Ad", stretch(), [radio(["Plain", "Ad"])], [
                node("Plain", stretch()),
                node("Ad", at((0, 0.5), (70, 4), (84, 84)), [image("icon_ad", preserve=True)])]),
            node("Label", at((0.5, 0.5), (20, 4), (340, 120)), [fit("", 52, outline=4, outline_color="#0f3a18")])]),
    ])
    root = node("BookVirusView", stretch(), [{"type": "BookVirusView", "fields": {
        "title": ref("Panel/Header/Title"), "description": ref("Panel/Description"), "tips": ref("Panel/Tips/Text"),
        "diamondCount": ref("Panel/Reward/Text"), "receiveBtn": ref("Panel/Receive"), "modelRoot": ref("Panel/Stage/Model"),
        "fill": ref("Panel/Bar"), "fillText": ref("Panel/Bar/Text"), "adReceiveRadio": ref("Panel/Receive/Ad"),
        "panel": ref("Panel")}}], [dim(0.6), panel])
    write("BookVirusView", root)


# --- DrawBenchView -------------------------------------------------------------------------------------
REEL_CELL = 300
REEL_CELLS = 10  # cell k stands for the multiplier k + 1; the strip wraps after REEL_CELLS cells


def reel_cell(k, label):
    return node("Cell%d" % (k + 1), at((0.5, 0.5), (0, -REEL_CELL * k), (200, 300)), [image("reel_cell")], [
        node("Text", at((0.5, 0.5), (0, -8), (190, 160)), [fit("x%d" % label, 96, "#ff8a1a", outline=6, outline_color="#6b3a00")])])


def draw_bench_view():
    # Cells 0..10 (x1..x11: a reel that stops past the last cell pays x11), and the neighbours the
    # window shows around both ends of the strip.
    cells = [reel_cell(k, k + 1) for k in range(REEL_CELLS + 1)]
    cells.append(reel_cell(-1, REEL_CELLS + 1))
    cells.append(reel_cell(REEL_CELLS + 1, 1))
    reel = node("Reel", at((0.5, 1), (-90, -560), (320, 420), scale=(1.3, 1.3, 1)), (), [
        node("Frame", stretch(), [image("reel_frame")]),
        node("Window", at((0.5, 0.5), (0, 0), (208, 300)), [{"type": "RectMask2D"}], [
            node("Strip", at((0.5, 0.5), (0, 0), (200, 300)), (), cells)]),
    ])
    lever = node("Lever", at((0.5, 1), (250, -600), (60, 60), scale=(1.4, 1.4, 1)), (), [
        node("Base", at((0.5, 0.5), (0, -12), (90, 60)), [image("panel_dark", sliced=True, ppu=3)]),
        node("Stick", at((0.5, 0.5), (0, 0), (30, 175), pivot=(0.5, 0)), [image("lever_stick")]),
        node("Dot", at((0.5, 0.5), (0, 175), (78, 78)), [image("lever_knob")]),
    ])
    coins = node("Coins", at((0.5, 1), (0, -930), (520, 100)), [image("panel_dark", sliced=True, ppu=2)], [
        node("Icon", at((0, 0.5), (60, 0), (84, 84)), [image("icon_coin", preserve=True)]),
        node("Text", at((0.5, 0.5), (0, 2), (220, 80)), [fit("0", 56, "#ffe36b", outline=4, outline_color="#5a3000")]),
        node("Times", at((1, 0.5), (-70, 2), (110, 80)), [text("x ?", 48, "#ffffff", outline=4)])])
    panel = pop_panel("Panel", (0, 0), (900, 1280), [
        header("UI_MYSTICAL_BONUS", 640, -10),
        coins,
        node("Glow", at((0.5, 1), (-90, -560), (700, 700)), [image("glow", color=[1.0, 0.85, 0.35, 0.45])]),
        reel,
        lever,
        big_button("Receive", (0, 90), (520, 150), "btn_gold", "UI_PULL_LEVER", "Receive", icon="icon_ad", outline_color="#6b3a00"),
        # Always there until the lever drops: the way back to the end screen without an advert.
        close_button((-10, -10)),
    ])
    panel["children"][5]["components"][2]["fields"].update({"targetImage": ref("Panel/Receive"), "targetText": ref("Panel/Receive/Label")})
    root = node("DrawBenchView", stretch(), [{"type": "DrawBenchView", "fields": {
        "coinText": ref("Panel/Coins/Text"),
        "numLoop": ref("Panel/Reel/Window/Strip"), "stickDot": ref("Panel/Lever/Dot"), "stick": ref("Panel/Lever/Stick"),
        "receiveBtn": ref("Panel/Receive"), "closeBtn": ref("Panel/Close")}}], [dim(), panel])
    write("DrawBenchView", root)


# --- DrawRewardView ------------------------------------------------------------------------------------
# The wheel's prizes: (type, count, weight, icon). Types: 0 coins, 1 energy, 2 diamonds, 3 thanks, 4 skin.
PRIZES = [
    (0, 500, 20, "icon_coin"),
    (1, 5, 18, "icon_energy"),
    (2, 10, 12, "icon_diamond"),
    (3, 0, 15, "icon_thanks"),
    (0, 2000, 10, "coin_pile"),
    (1, 10, 10, "energy_bolt"),
    (2, 50, 4, "diamond_pile"),
    (4, 1, 1, "skin_3"),
]


def wheel():
    n = len(PRIZES)
    step = 360.0 / n
    radius = 232
    prizes = []
    for i, (kind, count, _, icon) in enumerate(PRIZES):
        a = math.radians(step * i)  # anticlockwise from the top
        label = "" if kind == 3 else ("x%d" % count if kind != 4 else "")
        kids = [node("Icon", at((0.5, 0.5), (0, 14), (110, 110)), [image(icon, preserve=True)])]
        if label:
            kids.append(node("Count", at((0.5, 0.5), (0, -58), (150, 50)), [fit(label, 40, outline=4)]))
        prizes.append(node("Prize%d" % i, at((0.5, 0.5), (-math.sin(a) * radius, math.cos(a) * radius), (150, 170),
                                            rot=(0, 0, step * i)), (), kids))
    turning = node("Wheel", at((0.5, 0.5), (0, 0), (760, 760)), (), [
        # The art's segments start at the top; half a segment's turn centres one under the pointer.
        node("Face", stretch(), [image("wheel")], [], ),
        *prizes,
    ])
    turning["children"][0]["rect"]["rot"] = [0, 0, step / 2]
    return node("Drawer", at((0.5, 1), (0, -560), (760, 760)), [
        {"type": "Drawer", "fields": {"prizes": [{"type": k, "count": c, "weight": w} for k, c, w, _ in PRIZES],
                                      "wheel": ref("Panel/Drawer/Wheel"), "highlight": ref("Panel/Drawer/Highlight")}}], [
        node("Shadow", at((0.5, 0.5), (0, -10), (800, 800)), [image("glow", color=[0.45, 0.7, 1.0, 0.5])]),
        turning,
        node("Highlight", at((0.5, 0.5), (0, 232), (230, 230)), [image("glow", color=[1.0, 0.95, 0.5, 0.95])], active=False),
        node("Pointer", at((0.5, 0.5), (0, 330), (100, 130), pivot=(0.5, 0.1)), [image("wheel_pointer", preserve=True)]),
    ])


def spin_button(name, x, sprite, event, spin_path, cost_path=None, icon=None, outline_color="#0f3a18"):
    children = [node("Spin", at((0.5, 0.5), (0, 22), (260, 64)), [fit("", 44, outline=4, outline_color=outline_color)])]
    if cost_path:
        children.append(node("Cost", at((0.5, 0.5), (0, -30), (200, 50)), (), [
            node("Icon", at((0.5, 0.5), (-40, 0), (48, 48)), [image("icon_energy", preserve=True)]),
            node("Text", at((0.5, 0.5), (24, 0), (90, 50)), [text("x5", 36, outline=3, outline_color=outline_color)])]))
    if icon:
        children.append(node("Icon", at((0.5, 0.5), (0, -30), (56, 56)), [image(icon, preserve=True)]))
    return node(name, at((0.5, 0), (x, 210), (290, 170)), [image(sprite, sliced=True, raycast=True), button(),
                                                            {"type": "ButtonPro", "fields": {"clickEvent": event, "sound": "button_normal"}}],
                children)


def draw_reward_view():
    goal = node("Goal", at((0.5, 0), (0, 400), (820, 110)), (), [
        node("Label", at((0, 1), (0, -4), (400, 46), pivot=(0, 1)), [text("", 34, "#cfe0ff", align="MiddleLeft", outline=3), keyed("UI_DRAWER_GOAL")]),
        node("Bar", at((0.5, 0), (0, 8), (820, 48)), [image("bar_bg", sliced=True, ppu=2)], [
            node("Fill", stretch(8), [image("bar_fill_gold", type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0.2)])]),
        node("Gift", at((1, 0), (0, 32), (90, 90)), [image("icon_gift", preserve=True)]),
    ])
    panel = pop_panel("Panel", (0, -20), (1000, 1480), [
        header("DRAWER_SYSTEM", 700, -10),
        close_button((-10, -10)),
        wheel(),
        goal,
        spin_button("Spin1", -320, "btn_green", "Spin1", "Panel/Spin1/Spin", "Panel/Spin1/Cost"),
        spin_button("Spin3", 0, "btn_purple", "Spin3", "Panel/Spin3/Spin", icon="icon_ad", outline_color="#321060"),
        spin_button("Spin5", 320, "btn_gold", "Spin5", "Panel/Spin5/Spin", "Panel/Spin5/Cost", outline_color="#6b3a00"),
        node("Free", at((0.5, 0), (0, 80), (600, 50)), [text("", 32, "#e0a8ff", outline=2), keyed("UI_SPIN_FREE")]),
    ])
    root = node("DrawRewardView", stretch(), [{"type": "DrawRewardView", "fields": {
        "drawer": ref("Panel/Drawer"), "spinx1": ref("Panel/Spin1/Spin"), "spinx3": ref("Panel/Spin3/Spin"),
        "spinx5": ref("Panel/Spin5/Spin"), "costx1": ref("Panel/Spin1/Cost/Text"), "costx5": ref("Panel/Spin5/Cost/Text"),
        "filler": ref("Panel/Goal/Bar/Fill")}}], [dim(), panel])
    write("DrawRewardView", root)


if __name__ == "__main__":
    daily_sign_view()
    daily_task_view()
    book_view()
    book_virus_view()
    draw_bench_view()
    draw_reward_view()
