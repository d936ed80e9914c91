#!/usr/bin/env python3
"""Writes the meta-game's screens as templates under content/templates/ui/ (the shop, the
prize kick and the lucky tower) and hangs them under the game scene's interface canvas; writes
the lucky-ladder board, the big-coin prize and the shattered box (content/templates/meta/) with
their materials, puts them on the resource holder, and writes the scene ShatteredBoxDemo that
shows the box breaking up.

Screens are built from a few widget recipes (panels, labels, buttons) so the layout reads as a
short list of places and sizes. Positions are canvas units from the centre of the 1080 x 1920
reference rectangle, y up.

Run from the repository root: scripts/meta_screens.py
"""
import json
import os

OUT = "content/templates/ui"
CARDS = 9  # prize-kick cards, a 3 x 3 grid
SCENE = "content/scenes/Game.json"

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def full():
    return dict({"type": "RectTransform"}, **FULL)


def node(name, *components, children=(), active=True, **extra):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    n.update(extra)
    return n


def image(color="#ffffff", sprite=None, radius=0, raycast=True):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if radius:
        i["cornerRadius"] = radius
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(value="", size=64, color="#ffffff", align="MiddleCenter", bold=True, shadow=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    if shadow:
        t.update({"outline": True, "outlineColor": "#0b1a10cc", "outlineWidth": 4})
    return t


def localized(key):
    return {"type": "TesselLocalizedText", "key": key}


def label(name, pos, size, value="", font=64, key=None, color="#ffffff", active=True, **extra):
    comps = [rect(pos, size), text(value, font, color)]
    if key:
        comps.append(localized(key))
    return node(name, *comps, active=active, **extra)


def call(method, target="", **args):
    c = {"target": target, "method": method}
    c.update(args)
    return c


def button(name, pos, size, color, calls, caption=None, key=None, font=60, children=(),
           active=True, sprite=None):
    kids = []
    if caption is not None or key:
        comps = [full(), text(caption or "", font)]
        if key:
            comps.append(localized(key))
        kids.append(node("label", *comps))
    kids += list(children)
    return node(name, rect(pos, size), image(color, sprite, radius=size[1] / 3),
                {"type": "Button", "onClick": calls}, children=kids, active=active)


def screen(name, component, children, extra_components=()):
    return node(name, full(), {"type": "CanvasGroup"},
                {"type": "Animator", "controller": "ScreenAnimator", "unscaledTime": True},
                *extra_components, component, children=children)


# ---- shop ---------------------------------------------------------------------------------

SHOP = "ShopController"
CELL = 300
PAGE_WIDTH = 1080


def model(name, mesh=None, material=None, position=(0, 0, 0), scale=None, filter_=False,
          rotation=None, active=True):
    comps = []
    if filter_:
        comps.append({"type": "MeshFilter"})
    r = {"type": "MeshRenderer"}
    if mesh:
        r["mesh"] = mesh
    if material:
        r["material"] = material
    comps.append(r)
    n = node(name, *comps, active=active, position=list(position))
    if scale:
        n["scale"] = list(scale)
    if rotation:
        n["rotation"] = list(rotation)
    return n


def skin_button():
    """The hidden template of one skin; the shop clones it per skin of the open tab."""
    base = "skins/shopSkinButton/"
    models = node("models", children=[
        model("ball", "sphere", "Ball", filter_=True),
        model("shirt", "box", "CharacterShirt", scale=(1.1, 1.2, 0.6), rotation=(0, 0, 0)),
        model("hat", None, "SkinHat", filter_=True, scale=(2.4, 2.4, 2.4), rotation=(15, 200, 0)),
    ], position=[0, -20000, 0])
    return node("shopSkinButton",
                rect((CELL / 2 + 90, CELL), (CELL - 24, CELL - 24),
                     anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                image("#ffffff", "shopSlotAvailable"),
                {"type": "Button", "onClick": [call("ShopSkinButton.Pressed", base[:-1])]},
                {"type": "Animator", "controller": "BounceAnimator", "unscaledTime": True},
                {"type": "ShopSkinButton", "image": base[:-1], "outline": base + "outline",
                 "meshShirt": base + "models/shirt", "ballMeshFilter": base + "models/ball",
                 "ballMeshRenderer": base + "models/ball", "hatMeshFilter": base + "models/hat",
                 "hatMeshRenderer": base + "models/hat", "disabledText": base + "disabledText",
                 "animator": base[:-1]},
                children=[
                    node("preview", dict(full(), sizeDelta=[-40, -40]),
                         {"type": "ModelPreview", "model": base + "models", "distance": 2.2}),
                    node("outline", full(), image("#ffffff", "shopSlotOutline", raycast=False),
                         active=False),
                    label("disabledText", (0, 0), (260, 200), "?", 64),
                    models,
                ], active=False)


def shop_screen():
    tabs, active_tabs, selected_tabs = [], [], []
    for i, (name, key) in enumerate((("tabBall", "tabBalls"), ("tabShirt", "tabShirts"),
                                     ("tabHat", "tabHats"))):
        tabs.append(node(name, rect((-340 + 340 * i, 330), (320, 120)),
                         image("#00000000", radius=40),
                         {"type": "Button", "onClick": [call("ShopController.ChangeShopType", "",
                                                             intArgument=i)]},
                         children=[
                             node("plain", full(), image("#2a3b55", radius=40, raycast=False)),
                             node("selected", full(), image("#f2b830", radius=40, raycast=False),
                                  active=False),
                             node("label", full(), text("", 50), localized(key)),
                         ]))
        active_tabs.append(f"{name}/plain")
        selected_tabs.append(f"{name}/selected")
    dots = [node(f"dot{i}", rect((-60 + 60 * i, -655), (34, 34)), image("#ffffff", "pageDotOff"))
            for i in range(3)]
    preview_stage = node("previewStage", position=[0, -30000, 0], children=[
        {"template": "HumanoidModel", "name": "player", "rotation": [0, 180, 0]},
        model("ball", "sphere", "Ball", position=(0.75, 0.22, -0.3), scale=(0.44, 0.44, 0.44),
              filter_=True),
    ])
    head = "previewStage/player/Hips/Torso/"
    children = [
        node("background", full(), image("#0d1b2aee")),
        # Centred in the band between the close button and the coin counter (top right), so a
        # longer translated title stays clear of both.
        label("title", (-100, 860), (480, 140), "", 90, key="shopTitle"),
        node("preview", rect((0, 590), (900, 480)),
             {"type": "ModelPreview", "model": "previewStage", "distance": 3.0,
              "raycastTarget": True},
             {"type": "PointerEvents",
              "onPointerDown": [call("ShopController.StartInput")],
              "onDrag": [call("ShopController.RotateCharacter")]}),
        node("shopArrow", rect((0, 422), (360, 56)), image("#ffffff55", radius=30, raycast=False)),
        *tabs,
        node("stripArea", rect((0, -175), (PAGE_WIDTH, 3 * CELL)), image("#ffffff10",
                                                                        raycast=False)),
        node("skins", rect((0, -175), (PAGE_WIDTH * 3, 3 * CELL), anchorMin=[0.5, 0.5],
                           anchorMax=[0.5, 0.5], pivot=[0, 0.5]),
             children=[skin_button()]),
        # The other pages wait beside the strip; in a window wider than the reference the
        # canvas shows them, so covers in the background's colour hide them there (and take
        # their taps) from the top of the window to its bottom.
        node("stripCoverLeft", rect((-PAGE_WIDTH / 2 - 1500, 0), (3000, 6000)),
             image("#0d1b2a")),
        node("stripCoverRight", rect((PAGE_WIDTH / 2 + 1500, 0), (3000, 6000)),
             image("#0d1b2a")),
        *dots,
        node("buyLayout", rect((-110, -800), (640, 170)), children=[
            button("buyButton", (0, 0), (640, 170), "#36b24a",
                   [call("ShopController.UnlockSkin")], children=[
                       label("buyType", (0, 45), (600, 72), "", 52),
                       label("cost", (30, -38), (300, 70), "", 60, color="#ffe27a"),
                       node("coinInBuy", rect((-60, -38), (64, 64)),
                            image("#ffffff", "coin", raycast=False)),
                       node("availableIndicator", rect((300, 70), (46, 46)),
                            image("#ffffff", "pageDotOn", raycast=False), active=False),
                   ]),
        ]),
        node("noCoins", rect((0, -690), (700, 90)),
             text("", 48, "#ff6a5a"),
             {"type": "CanvasGroup", "alpha": 0},
             {"type": "Animator", "controller": "FadeLabelAnimator", "unscaledTime": True}),
        button("watchAdButton", (360, -800), (240, 170), "#3a7be0",
               [call("ShopController.WatchAdForGold")], children=[
                   label("adReward", (0, 25), (220, 80), "+10", 56, color="#ffe27a"),
                   label("adLabel", (0, -40), (220, 60), "AD", 40),
               ]),
        button("closeButton", (-430, 860), (150, 120), "#d64541",
               [call("ShopController.CloseShop")], caption="X", font=70),
        preview_stage,
    ]
    shop = {"type": "ShopController", "autoOpen": False,
            "shopSkinButton": "skins/shopSkinButton",
            "pages": [f"dot{i}" for i in range(3)], "pageOff": "pageDotOff", "pageOn": "pageDotOn",
            "activeTabs": active_tabs, "selectedTabs": selected_tabs, "scrollRect": "",
            "buyLayout": "buyLayout", "buyButton": "buyLayout/buyButton",
            "buyType": "buyLayout/buyButton/buyType", "cost": "buyLayout/buyButton/cost",
            "coinInBuy": "buyLayout/buyButton/coinInBuy",
            "availableIndicator": "buyLayout/buyButton/availableIndicator",
            "noCoins": "noCoins", "noCoinsText": "noCoins",
            "watchAdButton": "watchAdButton", "watchAdImage": "watchAdButton",
            "greyButton": "greyButton", "adReward": "watchAdButton/adReward",
            "playerObject": "previewStage/player", "uiPlayerMeshRenderer": head + "TorsoMesh",
            "uiBallMeshFilter": "previewStage/ball", "uiBallMeshRenderer": "previewStage/ball",
            "uiHatMeshFilter": head + "Head/HatSlot", "uiHatMeshRenderer": head + "Head/HatSlot",
            "shopArrow": "shopArrow", "disabledColor": "#8c8c8c",
            "availableSprite": "shopSlotAvailable", "blockedSprite": "shopSlotBlocked",
            "selectedSprite": "shopSlotSelected",
            "repeatableButtons": ["skins/shopSkinButton", "tabBall", "tabShirt", "tabHat",
                                  "buyLayout/buyButton", "watchAdButton"]}
    scroll = {"type": "ScrollRect", "content": "skins", "viewport": "stripArea",
              "horizontal": True, "vertical": False, "movementType": "Clamped",
              "elasticity": 8, "inertia": False,
              "onBeginDrag": [call("ShopController.OnDrag")],
              "onEndDrag": [call("ShopController.DragEnd")]}
    return screen(SHOP, shop, children, extra_components=[scroll])


# ---- prize kick ----------------------------------------------------------------------------

PRIZE = "PrizeKickScreen"


def card(i):
    col, row = i % 3, i // 3
    base = f"cards/{i}/"
    models = node("models", children=[model("prize", None, "Ball", filter_=True)],
                  position=[0, -40000, 0])
    front = node("cardFront", full(), image("#f4f1e6", radius=40, raycast=False), children=[
        node("coin", rect((0, 20), (150, 150)), image("#ffffff", "coin", raycast=False)),
        label("coinText", (0, -110), (240, 80), "", 64, color="#c08a10"),
        node("preview", dict(full(), sizeDelta=[-30, -30]),
             {"type": "ModelPreview", "model": base + "models", "distance": 2.0}),
    ], active=False)
    back = node("cardBack", full(), image("#2a5fd0", radius=40, raycast=False), children=[
        node("inner", dict(full(), sizeDelta=[-36, -36]), image("#1c4296", radius=30,
                                                                raycast=False)),
        label("mark", (0, 0), (200, 200), "?", 130, color="#ffd24a"),
    ])
    return node(str(i), rect((-300 + 300 * col, 330 - 350 * row), (260, 320)),
                image("#00000001", radius=40),
                {"type": "Button", "onClick": [call("LuckyBoxController.OpenBox", base[:-1])]},
                {"type": "Animator", "controller": "CardAnimator", "unscaledTime": True},
                {"type": "LuckyBoxController", "prizeMeshRenderer": base + "models/prize",
                 "meshFilter": base + "models/prize", "coin": base + "cardFront/coin",
                 "coinText": base + "cardFront/coinText", "anim": base[:-1],
                 "shadow": base + "shadow", "cardFront": base + "cardFront",
                 "cardBack": base + "cardBack"},
                children=[node("shadow", rect((10, -12), (260, 320)),
                               image("#00000066", radius=40, raycast=False), active=False),
                          back, front, models])


def prize_screen():
    keys = [node(f"key{i}", rect((-110 + 110 * i, 515), (80, 80)),
                 image("#ffc830", "pageDotOn", raycast=False),
                 {"type": "CanvasGroup", "alpha": 0},
                 {"type": "PrizeKickKeyController", "canvasGroup": f"key{i}"})
            for i in range(3)]
    prize_models = node("prizeModels", position=[0, -50000, 0], children=[
        model("prize", None, "Ball", filter_=True)])
    children = [
        node("background", full(), image("#0d1b2af2")),
        # Below the band of the coin counter (top right), which a prize shows during play.
        label("title", (0, 720), (900, 140), "", 96, color="#ffd24a"),
        label("tutorialTip", (0, 615), (900, 100), "", 60, key="pickACard"),
        node("triesBackground", rect((0, 615), (560, 100)), image("#00000066", radius=40),
             children=[label("triesLeft", (0, 0), (540, 90), "", 56)], active=False),
        *keys,
        node("cards", rect((0, -50), (1000, 1100)), {"type": "PrizeBoxesController",
                                                     "boxes": [f"cards/{i}" for i in range(CARDS)]},
             children=[card(i) for i in range(CARDS)], active=False),
        node("buttonContainer", rect((0, -760), (1000, 200)), children=[]),
        button("watchAdButton", (-200, -760), (420, 170), "#3a7be0",
               [call("PrizeKickScreen.WatchAdButton")], children=[
                   label("text", (0, 0), (400, 150), "", 56)], active=False),
        button("noThanksButton", (240, -760), (360, 150), "#6c7380",
               [call("PrizeKickScreen.NoThanksButton")], key="noThanks", font=48, active=False),
        button("collectButton", (0, -760), (520, 170), "#36b24a",
               [call("PrizeKickScreen.CollectButton")], children=[
                   label("text", (0, 0), (500, 150), "", 64)], active=False),
        node("prizeImage", full(), image("#000000cc"), children=[
            node("newBall", rect((0, 120), (760, 760)), image("#ffd24a33", "pageDotOn",
                                                              raycast=False), active=False),
            node("prizeView", rect((0, 120), (700, 700)),
                 {"type": "ModelPreview", "model": "prizeModels", "distance": 2.0}),
            label("prizeText", (0, 580), (900, 120), "", 84, color="#ffd24a"),
            node("coinRewardTextObject", rect((0, 120), (600, 200)), children=[
                label("coinText", (0, 0), (600, 200), "", 140, color="#ffd24a")], active=False),
            button("prizeContainerButton", (0, -420), (520, 170), "#36b24a",
                   [call("PrizeKickScreen.PrizeContainerButton")], children=[
                       label("text", (0, 0), (500, 150), "", 64)], active=False),
        ], active=False),
        prize_models,
    ]
    comp = {"type": "PrizeKickScreen", "title": "title", "tutorialTip": "tutorialTip",
            "triesBackground": "triesBackground", "triesLeft": "triesBackground/triesLeft",
            "prizeKickKey": [f"key{i}" for i in range(3)], "prizeKickPool": "cards",
            "buttonContainer": "buttonContainer", "watchAdButton": "watchAdButton",
            "watchAdButtonText": "watchAdButton/text", "noThanksButton": "noThanksButton",
            "collectButton": "collectButton", "collectButtonText": "collectButton/text",
            "prizeImage": "prizeImage", "newBall": "prizeImage/newBall",
            "prizeText": "prizeImage/prizeText",
            "coinRewardTextObject": "prizeImage/coinRewardTextObject",
            "coinText": "prizeImage/coinRewardTextObject/coinText",
            "prizeContainerButton": "prizeImage/prizeContainerButton",
            "prizeContainerButtonText": "prizeImage/prizeContainerButton/text",
            "prizeMeshFilter": "prizeModels/prize", "prizeMeshRenderer": "prizeModels/prize",
            # A card guards its own opening; locking it on a tap the shuffle ignored would
            # leave it dead for the rest of the prize kick.
            "repeatableButtons": ["watchAdButton", "prizeImage/prizeContainerButton"] +
                                 [f"cards/{i}" for i in range(CARDS)]}
    return screen(PRIZE, comp, children)


# ---- lucky ladder ----------------------------------------------------------------------------

TOWER = "LuckyTowerScreen"
META = "content/templates/meta"

MATERIALS = [
    {"type": "Material", "name": "LadderBoard", "color": "#1f3350", "rim": 0.3},
    {"type": "Material", "name": "LadderFrame", "color": "#f4f1e6", "rim": 0.3},
    {"type": "Material", "name": "LadderSlotActive", "color": "#f2b830", "rim": 0.4,
     "emissionColor": "#3a2a00"},
    {"type": "Material", "name": "LadderSlotUsed", "color": "#6c7380", "rim": 0.3},
    {"type": "Material", "name": "LadderMark", "shader": "Unlit", "color": "#ffffff"},
    {"type": "Material", "name": "LadderGreen", "shader": "Unlit", "color": "#36d24a"},
    {"type": "Material", "name": "LadderCoin", "color": "#ffc830", "rim": 0.5,
     "emissionColor": "#402a00"},
    {"type": "Material", "name": "LadderGlow", "shader": "Unlit", "blend": "Additive",
     "color": "#ffd24a", "mainTexture": "softDisc", "doubleSided": True},
    {"type": "Material", "name": "BoxPiece", "color": "#f2b830", "rim": 0.4},
    {"type": "Material", "name": "BoxRibbon", "color": "#d8392f", "rim": 0.4},
]

ROW_Y = [10.5, 12.1, 13.7, 15.3]
SLOT_X = [-1.9, 0.0, 1.9]


def thing(name, mesh, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None,
          active=True, children=()):
    n = node(name, {"type": "MeshRenderer", "mesh": mesh, "material": material},
             active=active, position=list(position), scale=list(scale), children=children)
    if rotation:
        n["rotation"] = list(rotation)
    return n


def slot(r, c):
    base = f"rows/{r}/slots/{c}/"
    coin = node("coinReward", position=[0, 0, 0.35], rotation=[90, 0, 0], children=[
        thing("coin", "cylinder", "LadderCoin", scale=(0.7, 0.05, 0.7))], active=False)
    return node(str(c),
                {"type": "Animator", "controller": "SlotAnimator"},
                {"type": "LuckyLadderSlotController", "activeSlot": base + "activeSlot",
                 "usedSlot": base + "usedSlot", "question": base + "question",
                 "greenQuestion": base + "greenQuestion", "arrow": base + "arrow",
                 "coinReward": base + "coinReward", "pressParticle": base + "pressParticle",
                 "afterAdParticle": base + "afterAdParticle"},
                position=[SLOT_X[c], ROW_Y[r], 0],
                children=[
                    thing("activeSlot", "box", "LadderSlotActive", scale=(1.5, 1.2, 0.5),
                          active=False),
                    thing("usedSlot", "box", "LadderSlotUsed", scale=(1.5, 1.2, 0.5),
                          active=False),
                    node("question", position=[0, 0, 0.3], children=[
                        thing("dot", "sphere", "LadderMark", position=(0, -0.3, 0),
                              scale=(0.14, 0.14, 0.14)),
                        thing("bar", "box", "LadderMark", position=(0, 0.12, 0),
                              scale=(0.13, 0.45, 0.1))], active=False),
                    node("greenQuestion", position=[0, 0, 0.3], children=[
                        thing("dot", "sphere", "LadderGreen", position=(0, -0.3, 0),
                              scale=(0.14, 0.14, 0.14)),
                        thing("bar", "box", "LadderGreen", position=(0, 0.12, 0),
                              scale=(0.13, 0.45, 0.1))], active=False),
                    thing("arrow", "cone", "LadderGreen", position=(0, -0.2, 0.35),
                          scale=(0.7, 0.7, 0.2), active=False),
                    coin,
                    {"template": "FxShopBuy", "name": "pressParticle", "active": False,
                     "position": [0, 0, 0.5]},
                    {"template": "FxShopNew", "name": "afterAdParticle", "active": False,
                     "position": [0, 0, 0.5]},
                ])


def ladder():
    rows = [node(str(r), children=[node("slots", children=[slot(r, c) for c in range(3)])])
            for r in range(4)]
    top = ROW_Y[-1] + 1.0
    return node("LuckyLadder", {"type": "LuckyLadderController",
                                "victory": "victory", "glowObject": "glow",
                                "glowAnimator": "glow", "characterAnimator": "prize",
                                "prizeSkinnedMeshRenderer": "prize/Model/Hips/Torso/TorsoMesh",
                                "luckyBoxRows": [{"luckyBoxRow": [f"rows/{r}/slots/{c}"
                                                                  for c in range(3)]}
                                                 for r in range(4)]},
                children=[
                    thing("board", "box", "LadderBoard", position=(0, 13.4, -0.5),
                          scale=(6.6, 8.4, 0.4)),
                    thing("frame", "box", "LadderFrame", position=(0, 13.4, -0.6),
                          scale=(7.0, 8.8, 0.3)),
                    node("rows", children=rows),
                    node("glow", {"type": "Animator", "controller": "GlowAnimator"},
                         position=[0, top + 1.0, -0.3], active=False, children=[
                             thing("light", "quad", "LadderGlow", scale=(4.5, 4.5, 1))]),
                    dict({"template": "CharacterRig", "name": "prize"},
                         position=[0, top, 0.2]),
                    {"template": "FxCelebration", "name": "victory", "active": False,
                     "position": [0, top + 1, 0.5]},
                ])


def tower_screen():
    children = [
        # Below the band of the coin counter (top right), which the coins of a slot fly to.
        label("miniGameTitle", (0, 720), (900, 140), "", 96, key="luckyLadderTitle",
              color="#ffd24a"),
        label("winOutfit", (0, 625), (900, 100), "", 60, key="winOutfit", active=False),
        label("rewardText", (0, 0), (300, 110), "", 80, color="#ffe27a", active=False),
        button("watchAdButton", (-200, -780), (440, 170), "#3a7be0",
               [call("LuckyTowerScreen.WatchAdButton")], key="watchForMore", font=52,
               active=False),
        button("noThanksButton", (250, -780), (360, 150), "#6c7380",
               [call("LuckyTowerScreen.NoThanksButton")], key="noThanks", font=48,
               active=False),
        button("collectButton", (0, -780), (520, 170), "#36b24a",
               [call("LuckyTowerScreen.CollectButton")], key="collect", font=64, active=False),
    ]
    comp = {"type": "LuckyTowerScreen", "watchAdButton": "watchAdButton",
            "noThanksButton": "noThanksButton", "collectButton": "collectButton",
            "winOutfit": "winOutfit", "miniGameTitle": "miniGameTitle",
            "rewardText": "rewardText", "repeatableButtons": ["watchAdButton"]}
    return screen(TOWER, comp, children)


def prize_coin():
    return node("PrizeKickCoin", rotation=[90, 0, 0], children=[
        thing("coin", "cylinder", "LadderCoin", scale=(1.2, 0.08, 1.2))])


def shattered_box():
    pieces, paths = [], []
    for i, (x, y, z) in enumerate([(x, y, z) for x in (-0.25, 0.25) for y in (0.25, 0.75)
                                   for z in (-0.25, 0.25)]):
        name = f"piece{i}"
        pieces.append(thing(name, "box", "BoxRibbon" if (i % 3 == 0) else "BoxPiece",
                            position=(x, y, z), scale=(0.48, 0.48, 0.48)))
        paths.append(name)
    return node("ShatteredLuckyBox", {"type": "ShatteredLuckyBoxController",
                                      "throwCurve": [[0, 0, 0, 2], [1, 1, 0, 0]],
                                      "heightCurve": [[0, 1, 0, 2], [0.4, 1.4, 0, 0],
                                                      [1, 0.2, -2, 0]],
                                      "piece": paths}, children=pieces)


def shattered_scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [3.5, 3, 4],
         "rotation": [25, 220, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1,
                         "farClipPlane": 100}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane",
                                           "material": "LadderBoard"}]},
        {"template": "ShatteredLuckyBox", "position": [0, 0.5, 0]},
    ]}


CARD_STATES = ["IntroFront", "CardClose", "IdleBack", "CardOpen", "OutroFront", "OutroBack"]

SLOT_STATES = ["Intro", "Press", "Outro"]

ANIMATORS = [
    {"type": "AnimatorController", "name": "SlotAnimator", "defaultState": "Idle",
     "parameters": [{"name": n, "type": "Trigger"} for n in SLOT_STATES],
     "states": [{"name": "Idle"}] + [{"name": n, "clip": "ShopBounce"} for n in SLOT_STATES],
     "transitions": [{"from": "Any", "to": n, "when": [n], "duration": 0.0}
                     for n in SLOT_STATES]},
    {"type": "AnimatorController", "name": "GlowAnimator", "defaultState": "Idle",
     "parameters": [{"name": "Intro", "type": "Trigger"}],
     "states": [{"name": "Idle"}, {"name": "Intro", "clip": "ShopBounce"}],
     "transitions": [{"from": "Any", "to": "Intro", "when": ["Intro"], "duration": 0.0}]},
    {"type": "AnimatorController", "name": "CardAnimator", "defaultState": "Idle",
     "parameters": [{"name": n, "type": "Trigger"} for n in CARD_STATES],
     "states": [{"name": "Idle"}] + [{"name": n, "clip": "ShopBounce"} for n in CARD_STATES],
     "transitions": [{"from": "Any", "to": n, "when": [n], "duration": 0.0}
                     for n in CARD_STATES]},
    {"type": "AnimationClip", "name": "ShopBounce", "length": 0.3, "interpolation": "smooth",
     "tracks": [{"path": "", "property": "scale",
                 "keys": [[0, 1, 1, 1], [0.12, 1.15, 1.15, 1], [0.3, 1, 1, 1]]}]},
    {"type": "AnimatorController", "name": "BounceAnimator", "defaultState": "Idle",
     "parameters": [{"name": "Bounce", "type": "Trigger"}],
     "states": [{"name": "Idle"}, {"name": "Bounce", "clip": "ShopBounce"}],
     "transitions": [{"from": "Any", "to": "Bounce", "when": ["Bounce"], "duration": 0.0}]},
    {"type": "AnimationClip", "name": "LabelFade", "length": 1.6, "interpolation": "smooth",
     "tracks": [{"path": "", "property": "CanvasGroup.alpha",
                 "keys": [[0, 0], [0.15, 1], [1.2, 1], [1.6, 0]]}]},
    {"type": "AnimatorController", "name": "FadeLabelAnimator", "defaultState": "Idle",
     "parameters": [{"name": "Fade", "type": "Trigger"}],
     "states": [{"name": "Idle"}, {"name": "Fade", "clip": "LabelFade"}],
     "transitions": [{"from": "Any", "to": "Fade", "when": ["Fade"], "duration": 0.0}]},
]


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def hang(scene, name, slot):
    """Puts the screen under the canvas (before the debug menu, so dialogs and fades stay on
    top) and into its slot of GameUI's screens."""
    ui = next(o for o in scene["objects"] if o.get("name") == "GameUI")
    kids = ui["children"]
    if not any(k.get("name") == name or k.get("template") == name for k in kids):
        at = next(i for i, k in enumerate(kids) if k.get("name") == "DebugMenu")
        kids.insert(at, {"template": name})
    for comp in ui["components"]:
        if comp.get("type") == "GameUI":
            comp["screens"][slot] = "GameUI/" + name


def main():
    os.makedirs(OUT, exist_ok=True)
    write(SHOP, shop_screen())
    with open("content/assets/anim/meta_controllers.json", "w") as f:
        json.dump({"assets": ANIMATORS}, f, indent=1)
        f.write("\n")
    with open(SCENE) as f:
        scene = json.load(f)
    hang(scene, SHOP, "shopController")
    write(PRIZE, prize_screen())
    hang(scene, PRIZE, "prizeKickScreen")
    write(TOWER, tower_screen())
    hang(scene, TOWER, "luckyTowerScreen")
    os.makedirs(META, exist_ok=True)
    for tree in (ladder(), prize_coin(), shattered_box()):
        with open(os.path.join(META, tree["name"] + ".json"), "w") as f:
            json.dump(tree, f, indent=1)
            f.write("\n")
    os.makedirs("content/assets/meta", exist_ok=True)
    with open("content/assets/meta/materials.json", "w") as f:
        json.dump({"assets": MATERIALS}, f, indent=1)
        f.write("\n")
    with open("content/scenes/ShatteredBoxDemo.json", "w") as f:
        json.dump(shattered_scene(), f, indent=1)
        f.write("\n")
    for obj in scene["objects"]:
        if obj.get("name") == "ResourceManager":
            for comp in obj["components"]:
                if comp.get("type") == "ResourceManager":
                    comp["luckyLadder"] = "LuckyLadder"
                    comp["prizeKickCoin"] = "PrizeKickCoin"
                    comp["shatteredLuckyBox"] = "ShatteredLuckyBox"
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
