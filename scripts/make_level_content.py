#!/usr/bin/env python3
"""Writes the level content: modular stand pieces, the stadiums built from them, the fan and
winners templates, the stage templates and the materials they use.

The stages are described below as small tables (field size, characters in field coordinates);
run this after changing a table and commit the JSON it writes (a stage file's field objects and
goal target layouts, placed by hand, are kept):

    python3 scripts/make_level_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")

# Length of one stand piece along the field; the field unit is a tenth of it.
PIECE = 5.0
UNIT = PIECE / 10.0


def write(path, data):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r(v):
    return [round(x, 3) for x in v]


def box(name, pos, scale, material="StadiumPaint", mesh="box"):
    return {"name": name, "position": r(pos), "scale": r(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}


def spawn(name, pos):
    return {"name": name, "tag": "FanSpawnPoint", "position": r(pos)}


# --- Stand pieces ---------------------------------------------------------------------------
# A piece stands at the touchline and grows outwards along +x; it is PIECE long along z.
# Tiers step up away from the pitch; fans stand on every tier, zig-zagging so that neighbours
# are more than the crowd's spacing apart.

def stand_side(name, tiers, roof):
    children = [box("Board", (0.9, 0.35, 0), (0.15, 0.7, PIECE))]
    depth = 1.3
    for k in range(tiers):
        height = 0.45 + 0.55 * k
        x = 1.4 + depth * k + depth / 2
        children.append(box("Tier%d" % k, (x, height / 2, 0), (depth, height, PIECE)))
        z = -PIECE / 4 if k % 2 == 0 else PIECE / 4
        children.append(spawn("Seat%d" % k, (x, height, z)))
    back_x = 1.4 + depth * tiers + 0.25
    wall = 0.45 + 0.55 * tiers + 1.6
    children.append(box("BackWall", (back_x, wall / 2, 0), (0.5, wall, PIECE)))
    if roof:
        children.append(box("Roof", (back_x - 1.6, wall + 0.1, 0), (3.8, 0.2, PIECE)))
    return {"name": name, "children": children}


def stand_corner(name, tiers):
    # Fills the square outside both the side and the end stands; no fans.
    size = 1.4 + 1.3 * tiers + 0.5
    height = 0.45 + 0.55 * tiers + 1.6
    return {"name": name, "children": [
        box("Block", (size / 2 + 0.5, height / 2, size / 2 + 0.5), (size, height, size)),
    ]}


def floodlight(name, pos):
    return {"name": name, "position": r(pos), "children": [
        box("Mast", (0, 7, 0), (0.35, 14, 0.35)),
        box("Lamps", (0, 14.3, 0), (2.4, 1.0, 0.4), material="FloodlightLamp"),
    ]}


def stadium(name, pieces, fans, sky, show, big_show, extras=()):
    side, end, corner = pieces

    def piece(template, node_name, rotation):
        return {"template": template, "name": node_name, "rotation": [0, rotation, 0]}

    return {
        "name": name,
        "components": [{
            "type": "Stadium", "custom": False,
            "ShowoffCameraStartPoint": show, "bigGameCameraStartPoint": big_show,
            "skyBox": sky, "minFans": fans[0], "maxFans": fans[1],
            "leftParent": "LeftStands", "leftObject": "LeftStands/LeftPiece",
            "rightParent": "RightStands", "rightObject": "RightStands/RightPiece",
            "frontParent": "FrontStands", "frontObject": "FrontStands/FrontPiece",
            "frontCornerLeftObject": "FrontStands/FrontCornerLeftPiece",
            "frontCornerRightObject": "FrontStands/FrontCornerRightPiece",
            "backParent": "BackStands", "backObject": "BackStands/BackPiece",
            "backCornerLeftObject": "BackStands/BackCornerLeftPiece",
            "backCornerRightObject": "BackStands/BackCornerRightPiece",
        }],
        "children": [
            {"name": "RightStands", "children": [piece(side, "RightPiece", 0)]},
            {"name": "LeftStands", "children": [piece(side, "LeftPiece", 180)]},
            # End pieces turn their outward +x towards +z (front) or -z (back); corners cover
            # the quadrant beyond the field's corner.
            {"name": "FrontStands", "children": [
                piece(end, "FrontPiece", -90),
                piece(corner, "FrontCornerLeftPiece", -90),
                piece(corner, "FrontCornerRightPiece", 0)]},
            {"name": "BackStands", "children": [
                piece(end, "BackPiece", 90),
                piece(corner, "BackCornerLeftPiece", 180),
                piece(corner, "BackCornerRightPiece", 90)]},
        ] + list(extras),
    }


def write_stadiums():
    write("templates/stadiums/pieces/StandLow.json", stand_side("StandLow", 3, False))
    write("templates/stadiums/pieces/StandTall.json", stand_side("StandTall", 4, True))
    write("templates/stadiums/pieces/StandCornerLow.json", stand_corner("StandCornerLow", 3))
    write("templates/stadiums/pieces/StandCornerTall.json", stand_corner("StandCornerTall", 4))
    low = ("StandLow", "StandLow", "StandCornerLow")
    tall = ("StandTall", "StandTall", "StandCornerTall")
    lights = [{"name": "Floodlights", "children": [
        floodlight("LightNearLeft", (-14, 0, -24)), floodlight("LightNearRight", (14, 0, -24)),
        floodlight("LightFarLeft", (-14, 0, 24)), floodlight("LightFarRight", (14, 0, 24))]}]
    write("templates/stadiums/StadiumClassic.json",
          stadium("StadiumClassic", low, [40, 80], "SkyDay", [0, 26, 40], [40, 16, 0]))
    write("templates/stadiums/StadiumHarbour.json",
          stadium("StadiumHarbour", low, [30, 60], "SkyDusk", [0, 24, 36], [38, 15, 5]))
    write("templates/stadiums/StadiumArena.json",
          stadium("StadiumArena", tall, [70, 120], "SkyNight", [0, 30, 44], [34, 26, 0], lights))


# --- Crowd ----------------------------------------------------------------------------------

def fan_template():
    # A small capsule fan: the bones the cheering clips move, each with one simple mesh.
    def mesh(name, pos, scale, m, kind="capsule"):
        return {"name": name, "position": r(pos), "scale": r(scale),
                "components": [{"type": "MeshRenderer", "mesh": kind, "material": m}]}
    arm = lambda side, x: {"name": "Arm" + side, "position": [x, 0.5, 0], "children": [
        mesh("Arm%sMesh" % side, (0, -0.22, 0), (0.13, 0.22, 0.13), "FanFriendly")]}
    model = {"name": "Model", "children": [{"name": "Hips", "position": [0, 0.72, 0], "children": [
        {"name": "Torso", "position": [0, 0.06, 0], "children": [
            mesh("TorsoMesh", (0, 0.2, 0), (0.5, 0.36, 0.4), "FanFriendly"),
            {"name": "Head", "position": [0, 0.62, 0], "children": [
                mesh("HeadMesh", (0, 0.14, 0), (0.36, 0.36, 0.36), "CharacterSkin", "sphere")]},
            arm("L", -0.3), arm("R", 0.3)]},
        # Legs stay in the stand's shadow: bones for the clips, no meshes.
        {"name": "LegL", "position": [-0.12, 0, 0], "children": [{"name": "KneeL"}]},
        {"name": "LegR", "position": [0.12, 0, 0], "children": [{"name": "KneeR"}]}]}]}
    write("templates/crowd/Fan.json", {
        "name": "Fan", "scale": [0.8, 0.8, 0.8],
        "components": [
            {"type": "Animator", "controller": "FanAnimator"},
            {"type": "FanController", "meshRenderer": "Model/Hips/Torso/TorsoMesh",
             "friendlyColor": "FanFriendly", "enemyColor": "FanEnemy"}],
        "children": [model]})


def winners_template(character):
    # Five winners in a half circle facing the camera that circles them.
    winners = []
    paths = []
    for i in range(5):
        angle = -60 + 30 * i
        import math
        x = 2.6 * math.sin(math.radians(angle))
        z = 2.6 * math.cos(math.radians(angle))
        name = "Winner%d" % (i + 1)
        winners.append({"template": character, "name": name, "position": r((x, 0, z)),
                        "rotation": [0, round(angle + 180, 1), 0],
                        "components": [{"type": "WinnerControl"}]})
        paths.append(name)
    write("templates/crowd/Winners.json", {
        "name": "Winners",
        "components": [{"type": "WinnersController", "winnersInCircle": paths}],
        "children": winners})


# --- Stages ---------------------------------------------------------------------------------
# A stage: width and length in field units, and its characters as (kind, x, z) with x from -1
# (left touchline) to 1 (right) and z from 0 (own goal line) to 1 (far goal line). Kinds:
# "T" teammate, "E" opponent. Mirrored stages flip every character.

def character_template(name):
    # The character templates of the game; the bare rig stands in where one is missing.
    path = os.path.join(ROOT, "content", "templates", "characters", name + ".json")
    return name if os.path.exists(path) else "CharacterRig"


TEMPLATES = {"T": character_template("Friendly"), "E": character_template("Enemy")}


# How far the ground runs on past each end of the field: the goal area (half a stand piece)
# and the goal with its net behind it.
GROUND_PAST_END = PIECE / 2 + 4.0


# Half the width of an opponent's patrol beat.
PATROL = 1.2


def stage(name, width, length, chars, goalie=True, mirror=True, targets=(), spread=0.6,
          patrol=True):
    half_w = width * PIECE / 2
    half_l = length * PIECE / 2
    # One ground box under the field and both goal areas: a ball kicked from the goal area
    # rolls on without meeting the edge of a second box, and an arced ball lands on it.
    ground_z = 10 + 2 * GROUND_PAST_END / (length * UNIT)
    children = [
        {"name": "Field", "tag": "Field", "components": [
            {"type": "MeshRenderer", "mesh": "plane", "material": "PitchGrass"},
            {"type": "BoxCollider", "size": r((10, 0.2, ground_z)), "center": [0, -0.1, 0]}],
         "children": [
             box("LineLeft", (-4.97, 0.003, 0), (0.06, 0.002, 10), "PitchLine"),
             box("LineRight", (4.97, 0.003, 0), (0.06, 0.002, 10), "PitchLine"),
             box("LineNear", (0, 0.003, -4.985), (10, 0.002, 0.03), "PitchLine"),
             box("LineFar", (0, 0.003, 4.985), (10, 0.002, 0.03), "PitchLine"),
             box("LineHalf", (0, 0.003, 0), (10, 0.002, 0.02), "PitchLine")]},
        # Switched on once the first pass is received: keeps the ball out of the own goal area.
        {"name": "BackCollider", "position": r((0, 0.5, -half_l + 0.5)),
         "components": [{"type": "BoxCollider", "size": r((width * PIECE, 1.0, 0.4))}]},
    ]
    counts = {}
    names = []
    for kind, x, z in chars:
        counts[kind] = counts.get(kind, 0) + 1
        # The path checks tell characters apart by "Friendly" and "Enemy" in their names.
        node_name = ("Friendly%d" if kind == "T" else "Enemy%d") % counts[kind]
        names.append(node_name)
        face = 0 if kind == "T" else 180
        at = r((x * (half_w - 1.2), 0, -half_l + z * 2 * half_l))
        control = {"type": "FriendlyControl" if kind == "T" else "EnemyControl",
                   "xOffset": spread, "zOffset": spread}
        if kind == "E" and patrol:
            # Opponents patrol a short beat across the field around their mark while the
            # striker aims, instead of walking on down the field.
            beat = "Patrol%d" % counts[kind]
            children.append({"name": beat, "position": at, "children": [
                {"name": "A", "position": [-PATROL, 0, 0]},
                {"name": "B", "position": [PATROL, 0, 0]}]})
            names.append(beat)
            control["movePos"] = [beat + "/A", beat + "/B"]
        children.append({
            "template": TEMPLATES[kind], "name": node_name, "position": at,
            "rotation": [0, face, 0], "components": [control]})
    field = {"type": "FieldController", "fieldObject": "Field", "backCollider": "BackCollider",
             "width": width, "length": length, "hasGoalie": goalie,
             "canBeMirrored": mirror, "objectsToMirror": names if mirror else [],
             "targetType": list(targets)}
    # Field objects (obstacles, walls) and target layouts are placed in the stage files by hand;
    # a rewrite keeps them and only renews the field, the barrier and the characters.
    path = os.path.join(CONTENT, "templates", "stages", name + ".json")
    if os.path.exists(path):
        with open(path) as f:
            old = json.load(f)
        ours = {c["name"] for c in children}
        kept = [c for c in old.get("children", []) if c.get("name") not in ours
                and not c.get("name", "").startswith(
                    ("Friendly", "Enemy", "Teammate", "Opponent", "Patrol"))]
        children += kept
        old_field = next((c for c in old.get("components", [])
                          if c.get("type") == "FieldController"), {})
        field["targetType"] = old_field.get("targetType", field["targetType"])
        kept_names = {c.get("name") for c in kept}
        field["objectsToMirror"] += [n for n in old_field.get("objectsToMirror", [])
                                     if n.split("/")[0] in kept_names]
    write("templates/stages/%s.json" % name,
          {"name": name, "components": [field], "children": children})


# Goal target layouts, from the easy low corners to the moving and doubled ones.
LOW = ["LowerLeft", "LowerRight", "BottomCenter"]
ALL4 = LOW + ["TopLeft", "TopRight", "MiddleCenter", "LeftUpDown", "RightUpDown"]

STAGES = {
    # The tutorial: one pass, then one shot.
    "TutorialStage1": (3, 6, [("T", 0.0, 0.55)], False, False, []),
    "TutorialStage2": (3, 6, [("T", 0.25, 0.6), ("E", -0.5, 0.45)], False, False, []),
    # First levels: two or three teammates, one or two opponents, open lanes.
    "Stage01": (3, 6, [("T", -0.4, 0.35), ("T", 0.35, 0.7), ("E", 0.6, 0.45)], False, True, LOW),
    "Stage02": (3, 6, [("T", 0.45, 0.3), ("T", -0.3, 0.68), ("E", -0.6, 0.4)], False, True, LOW),
    "Stage03": (3, 7, [("T", -0.5, 0.3), ("T", 0.5, 0.55), ("T", 0.0, 0.8), ("E", -0.21, 0.48)], True, True, LOW),
    "Stage04": (3, 7, [("T", 0.55, 0.28), ("T", -0.45, 0.56), ("E", -0.6, 0.22), ("E", 0.66, 0.74)], True, True, LOW),
    "Stage05": (4, 7, [("T", -0.6, 0.3), ("T", 0.6, 0.5), ("T", -0.3, 0.78), ("E", 0.0, 0.38), ("E", 0.25, 0.66)], True, True, LOW),
    "Stage06": (4, 7, [("T", 0.5, 0.25), ("T", -0.55, 0.52), ("T", 0.4, 0.8), ("E", 0.09, 0.44), ("E", -0.76, 0.75)], True, True, ALL4),
    # Middle levels: a third opponent, narrower lanes.
    "Stage07": (4, 8, [("T", -0.6, 0.25), ("T", 0.55, 0.5), ("T", -0.2, 0.78), ("E", 0.4, 0.28), ("E", 0.55, 0.76)], True, True, ALL4),
    "Stage08": (4, 8, [("T", 0.65, 0.22), ("T", -0.6, 0.48), ("T", 0.5, 0.76), ("E", 0.41, 0.37), ("E", 0.1, 0.45), ("E", -0.5, 0.9)], True, True, ALL4),
    "Stage09": (3, 8, [("T", -0.5, 0.25), ("T", 0.55, 0.48), ("T", -0.45, 0.74), ("E", 0.28, 0.3), ("E", 0.28, 0.63), ("E", 0.7, 0.85)], True, True, ALL4),
    "Stage10": (4, 8, [("T", 0.0, 0.28), ("T", -0.65, 0.55), ("T", 0.65, 0.6), ("T", 0.0, 0.84), ("E", 0.02, 0.5), ("E", 0.55, 0.36), ("E", 0.3, 0.74)], True, True, ALL4),
    # Later levels: four opponents, lanes to thread.
    "Stage11": (4, 9, [("T", -0.6, 0.22), ("T", 0.6, 0.42), ("T", -0.55, 0.62), ("T", 0.3, 0.84), ("E", 0.04, 0.24), ("E", 0.1, 0.5), ("E", 0.29, 0.72), ("E", -0.64, 0.89)], True, True, ALL4),
    "Stage12": (4, 9, [("T", 0.6, 0.2), ("T", -0.6, 0.4), ("T", 0.55, 0.62), ("T", -0.35, 0.84), ("E", -0.07, 0.28), ("E", -0.22, 0.52), ("E", -0.23, 0.67), ("E", 0.66, 0.91)], True, True, ALL4),
    "Stage13": (3, 9, [("T", -0.55, 0.22), ("T", 0.55, 0.44), ("T", -0.5, 0.66), ("T", 0.5, 0.86), ("E", 0.28, 0.3), ("E", 0.37, 0.46), ("E", 0.39, 0.77)], True, True, ALL4),
    "Stage14": (4, 9, [("T", 0.0, 0.24), ("T", -0.6, 0.46), ("T", 0.6, 0.66), ("T", 0.0, 0.86), ("E", 0.63, 0.45), ("E", -0.65, 0.76), ("E", 0.58, 0.95)], True, True, ALL4),
    "Stage15": (4, 10, [("T", -0.6, 0.2), ("T", 0.6, 0.38), ("T", -0.5, 0.56), ("T", 0.55, 0.74), ("T", -0.2, 0.9), ("E", 0.1, 0.28), ("E", 0.13, 0.48), ("E", 0.16, 0.64), ("E", 0.21, 0.83)], True, True, ALL4),
    "Stage16": (4, 10, [("T", 0.6, 0.2), ("T", -0.6, 0.38), ("T", 0.6, 0.56), ("T", -0.6, 0.74), ("T", 0.2, 0.9), ("E", -0.15, 0.3), ("E", -0.06, 0.45), ("E", -0.12, 0.64), ("E", -0.29, 0.79), ("E", 0.81, 0.91)], True, True, ALL4),
    # Bonus levels: generous, one or two opponents and a keeper.
    "BonusStage1": (4, 7, [("T", -0.5, 0.3), ("T", 0.5, 0.55), ("T", 0.0, 0.8), ("E", 0.36, 0.42)], True, True, ALL4),
    "BonusStage2": (4, 7, [("T", 0.55, 0.28), ("T", -0.55, 0.55), ("T", 0.3, 0.8), ("E", -0.2, 0.45), ("E", 0.6, 0.7)], True, True, ALL4),
    "BonusStage3": (4, 8, [("T", 0.0, 0.28), ("T", -0.6, 0.55), ("T", 0.6, 0.8), ("E", 0.38, 0.42), ("E", -0.3, 0.74)], True, True, ALL4),
    # Big games: the hardest stages of their round.
    "BigStage1": (4, 9, [("T", -0.6, 0.22), ("T", 0.6, 0.42), ("T", -0.5, 0.64), ("T", 0.4, 0.86), ("E", -0.18, 0.31), ("E", -0.07, 0.52), ("E", 0.01, 0.66), ("E", -0.68, 0.84), ("E", 0.8, 0.95)], True, True, []),
    "BigStage2": (4, 9, [("T", 0.6, 0.2), ("T", -0.65, 0.42), ("T", 0.55, 0.62), ("T", -0.3, 0.86), ("E", -0.45, 0.27), ("E", -0.16, 0.52), ("E", -0.4, 0.67), ("E", 0.5, 0.95), ("E", 0.86, 0.29)], True, True, []),
    "BigStage3": (4, 10, [("T", -0.6, 0.2), ("T", 0.6, 0.38), ("T", -0.55, 0.56), ("T", 0.55, 0.74), ("T", 0.0, 0.9), ("E", -0.27, 0.32), ("E", -0.04, 0.49), ("E", -0.02, 0.62), ("E", -0.47, 0.75), ("E", 0.67, 0.91)], True, True, []),
    "BigStage4": (4, 10, [("T", 0.65, 0.2), ("T", -0.65, 0.36), ("T", 0.6, 0.54), ("T", -0.6, 0.72), ("T", 0.3, 0.9), ("E", 0.02, 0.32), ("E", -0.03, 0.43), ("E", 0.03, 0.66), ("E", -0.01, 0.77), ("E", 0.76, 0.66)], True, True, []),
    "BigStage5": (4, 11, [("T", -0.6, 0.18), ("T", 0.6, 0.34), ("T", -0.6, 0.5), ("T", 0.6, 0.66), ("T", -0.3, 0.82), ("E", 0.0, 0.26), ("E", 0.09, 0.44), ("E", 0.04, 0.54), ("E", 0.23, 0.78), ("E", 0.35, 0.87), ("E", -0.87, 0.94)], True, True, []),
    "BigStage6": (4, 11, [("T", 0.6, 0.18), ("T", -0.6, 0.34), ("T", 0.6, 0.5), ("T", -0.6, 0.66), ("T", 0.6, 0.82), ("E", -0.45, 0.27), ("E", -0.26, 0.45), ("E", -0.37, 0.57), ("E", -0.07, 0.76), ("E", -0.37, 0.84), ("E", 0.9, 0.26)], True, True, []),
    # Patterns of generated levels (past the authored catalogue). They carry no keeper: the
    # keeper of a generated level follows the ball from anywhere on the field (its intelligence
    # is four times the late-game curve) and saved every shot the built-in player made, so a
    # stage with one was never won. Opponents, blocks and a spinning bar before the goal (the
    # field objects' pass) make their difficulty.
    "Pattern01": (4, 9, [("T", -0.6, 0.22), ("T", 0.6, 0.44), ("T", -0.4, 0.68), ("T", 0.3, 0.88), ("E", -0.51, 0.48), ("E", 0.34, 0.72), ("E", -0.26, 0.92)], False, True, ALL4),
    "Pattern02": (4, 9, [("T", 0.6, 0.22), ("T", -0.6, 0.44), ("T", 0.5, 0.68), ("T", -0.3, 0.88), ("E", 0.51, 0.48), ("E", -0.42, 0.72), ("E", 0.26, 0.92), ("E", 0.3, 0.33)], False, True, ALL4),
    "Pattern03": (3, 9, [("T", -0.5, 0.24), ("T", 0.5, 0.48), ("T", -0.5, 0.72), ("T", 0.4, 0.9), ("E", -0.42, 0.52), ("E", 0.42, 0.76), ("E", -0.34, 0.94)], False, True, ALL4),
    "Pattern04": (4, 10, [("T", 0.0, 0.22), ("T", -0.65, 0.42), ("T", 0.65, 0.62), ("T", 0.0, 0.84), ("E", 0.55, 0.46), ("E", -0.55, 0.66), ("E", -0.6, 0.88)], False, True, ALL4),
    "Pattern05": (4, 10, [("T", -0.6, 0.2), ("T", 0.6, 0.4), ("T", -0.6, 0.6), ("T", 0.6, 0.8), ("E", -0.51, 0.44), ("E", 0.51, 0.64), ("E", -0.51, 0.84), ("E", 0.3, 0.3), ("E", -0.48, 0.27)], False, True, ALL4),
    "Pattern06": (4, 10, [("T", 0.55, 0.2), ("T", -0.55, 0.38), ("T", 0.45, 0.58), ("T", -0.6, 0.78), ("T", 0.2, 0.9), ("E", 0.47, 0.42), ("E", -0.38, 0.62), ("E", 0.51, 0.82), ("E", -0.17, 0.94), ("E", 0.0, 0.29)], False, True, ALL4),
    "Pattern07": (4, 11, [("T", -0.6, 0.18), ("T", 0.6, 0.36), ("T", -0.55, 0.54), ("T", 0.55, 0.72), ("T", -0.2, 0.9), ("E", -0.51, 0.4), ("E", 0.47, 0.58), ("E", -0.47, 0.76), ("E", 0.17, 0.94)], False, True, ALL4),
    # The last pattern is never drawn by generation; it stands by as an authored spare.
    "Pattern08": (4, 8, [("T", 0.5, 0.3), ("T", -0.5, 0.6), ("T", 0.2, 0.85), ("E", 0.07, 0.45), ("E", -0.01, 0.77)], True, True, ALL4),
}


def write_stages():
    for name, (width, length, chars, goalie, mirror, targets) in STAGES.items():
        stage(name, width, length, chars, goalie, mirror, targets)


# --- Fixture content for tests (tests/fixtures/content) -------------------------------------

def write_fixtures():
    global CONTENT
    saved = CONTENT
    CONTENT = os.path.join(ROOT, "tests", "fixtures", "content")
    stage("FixtureOpenGoal", 3, 6, [], goalie=False, mirror=False)
    stage("FixtureReceiver", 3, 6, [("T", 0.0, 0.5)], goalie=False, mirror=False, spread=0.0)
    stage("FixtureBlocks", 3, 6, [("T", 0.0, 0.5)], goalie=False, mirror=False, spread=0.0)
    stage("FixtureEmpty", 3, 6, [], goalie=False, mirror=False)
    CONTENT = saved


# --- Materials ------------------------------------------------------------------------------

def write_materials():
    mats = [
        {"type": "Material", "name": "StadiumPaint", "color": "#6b7894", "rim": 0.15},
        {"type": "Material", "name": "FloodlightLamp", "shader": "Unlit", "color": "#fff6d8"},
        {"type": "Material", "name": "PitchGrass", "color": "#5fb34a", "mainTexture": "grassStripes",
         "mainTextureScale": [1, 6], "rim": 0},
        {"type": "Material", "name": "PitchLine", "shader": "Unlit", "color": "#f4f4f4"},
        {"type": "Material", "name": "GoalAreaGrass", "color": "#6cc255", "rim": 0},
        {"type": "Material", "name": "FanFriendly", "color": "#2f7fe0", "rim": 0.3},
        {"type": "Material", "name": "FanEnemy", "color": "#e0302a", "rim": 0.3},
        {"type": "Material", "name": "EnemyShirtBase", "color": "#ffffff", "rim": 0.4},
        {"type": "Material", "name": "EnemyShirtBigGame", "color": "#ffffff", "rim": 0.4},
    ]
    sky = lambda name, top, horizon, ground: {
        "type": "Material", "name": name, "shader": "Sky",
        "colors": [{"name": "_SkyColor", "color": top}, {"name": "_HorizonColor", "color": horizon},
                   {"name": "_GroundColor", "color": ground}, {"name": "_Tint", "color": "#ffffff"}]}
    mats += [sky("SkyDay", "#4f8fdf", "#cfe6fb", "#6f8f6f"),
             sky("SkyDusk", "#5d6fb8", "#f6c28b", "#6f7a6a"),
             sky("SkyNight", "#0f1a3a", "#3a4f7a", "#2a3a2f")]
    paints = {"01": "#5a6f94", "02": "#8f5a4a", "03": "#4f7f6a", "04": "#7a6a9a", "05": "#9a8a5a",
              "06": "#4a6a8a", "07": "#8a4a6a", "08": "#5a8a8a", "09": "#6a6a6a", "10": "#9a6a3a",
              "Aurelia": "#c8962e", "Borealis": "#3a7ab8", "Castoria": "#a83a3a",
              "Dravonia": "#3a8a4a", "Estmark": "#6a4aa8"}
    mats += [{"type": "Material", "name": "StadiumPaint" + k, "color": v, "rim": 0.15}
             for k, v in paints.items()]
    write("assets/levels/stadium_materials.json", {"assets": mats})


if __name__ == "__main__":
    write_stadiums()
    fan_template()
    winners_template(character_template("Winner"))
    write_stages()
    write_fixtures()
    write_materials()
