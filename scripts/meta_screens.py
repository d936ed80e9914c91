#!/usr/bin/env python3
"""Writes the meta-game's screens as templates under content/templates/ui/ (the shop, the
prize kick and the lucky tower) and hangs them under the game scene's interface canvas.

Screens are built from a few widget recipes (panels, labels, buttons) so the layout reads as a
short list of places and sizes. Positions are canvas units from the centre of the 1080 x 1920
reference rectangle, y up.

Run from the repository root: scripts/meta_screens.py
"""
import json
import os

OUT = "content/templates/ui"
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
        model("shirt", "box", "CharacterShirt", scale=(0.9, 1.0, 0.5), rotation=(0, 0, 0)),
        model("hat", None, "SkinHat", filter_=True, scale=(1.6, 1.6, 1.6)),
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
                    label("disabledText", (0, 0), (240, 200), "?", 110),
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
        label("title", (0, 860), (600, 140), "", 90, key="shopTitle"),
        node("preview", rect((0, 590), (900, 480)),
             {"type": "ModelPreview", "model": "previewStage", "distance": 3.0,
              "raycastTarget": True},
             {"type": "PointerEvents",
              "onPointerDown": [call("ShopController.StartInput")],
              "onDrag": [call("ShopController.RotateCharacter")]}),
        node("shopArrow", rect((0, 390), (360, 60)), image("#ffffff55", radius=30, raycast=False)),
        *tabs,
        node("stripArea", rect((0, -175), (PAGE_WIDTH, 3 * CELL)), image("#ffffff10",
                                                                        raycast=False)),
        node("skins", rect((0, -175), (PAGE_WIDTH * 3, 3 * CELL), anchorMin=[0.5, 0.5],
                           anchorMax=[0.5, 0.5], pivot=[0, 0.5]),
             children=[skin_button()]),
        *dots,
        node("buyLayout", rect((-90, -800), (640, 170)), children=[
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
        button("watchAdButton", (340, -800), (260, 170), "#3a7be0",
               [call("ShopController.WatchAdForGold")], children=[
                   label("adReward", (0, 25), (240, 80), "+10", 56, color="#ffe27a"),
                   label("adLabel", (0, -40), (240, 60), "AD", 40),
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


ANIMATORS = [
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
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
