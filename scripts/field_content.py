#!/usr/bin/env python3
"""Writes the field objects' content: the goal model (frame and net meshes, materials,
template), the obstacle templates and the goal target templates.

Run after changing a measure here, and after the stage templates were made again (it adds the
field objects to them; running it twice changes nothing):  python3 scripts/field_content.py
The goal's local frame: mouth centred at the origin on the ground, net towards +z, so the
opponents' goal (unrotated, at the far end) opens towards the players.
"""
import glob
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Goal measures (world units).
HALF_WIDTH = 4.0      # inside of the posts
HEIGHT = 2.7          # underside of the crossbar
DEPTH = 2.2           # net depth
BAR = 0.22            # frame thickness
NET_BAR = 0.035       # net cord thickness
NET_STEP = 0.45       # net mesh size

FACE_NORMALS = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def r(v):
    return round(v, 4)


class MeshBuilder:
    def __init__(self):
        self.positions, self.normals, self.triangles = [], [], []

    def box(self, centre, size):
        h = [s * 0.5 for s in size]
        for n in FACE_NORMALS:
            u = (1, 0, 0) if abs(n[1]) > 0.5 else (0, 1, 0)
            v = cross(n, u)
            first = len(self.positions)
            for cx, cy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [(n[i] + u[i] * cx + v[i] * cy) * h[i] + centre[i] for i in range(3)]
                self.positions.append([r(x) for x in p])
                self.normals.append(list(n))
            self.triangles += [first, first + 1, first + 2, first, first + 2, first + 3]

    def asset(self, name):
        return {"type": "Mesh", "name": name, "positions": self.positions,
                "normals": self.normals, "triangles": self.triangles}


def frame_mesh():
    m = MeshBuilder()
    x = HALF_WIDTH + BAR / 2
    top = HEIGHT + BAR / 2
    for side in (-1, 1):
        m.box((side * x, HEIGHT / 2, 0), (BAR, HEIGHT + BAR, BAR))             # post
        m.box((side * x, HEIGHT / 2, DEPTH), (BAR * 0.6, HEIGHT, BAR * 0.6))    # back post
        m.box((side * x, top, DEPTH / 2), (BAR * 0.6, BAR * 0.6, DEPTH))        # roof side bar
        m.box((side * x, BAR * 0.3, DEPTH / 2), (BAR * 0.6, BAR * 0.6, DEPTH))  # ground side bar
    m.box((0, top, 0), (2 * x + BAR, BAR, BAR))                                 # crossbar
    m.box((0, top, DEPTH), (2 * x, BAR * 0.6, BAR * 0.6))                       # back top bar
    m.box((0, BAR * 0.3, DEPTH), (2 * x, BAR * 0.6, BAR * 0.6))                 # back ground bar
    return m.asset("GoalFrameMesh")


def steps(length):
    n = max(1, round(length / NET_STEP))
    return [length * i / n for i in range(1, n)]


def net_mesh():
    m = MeshBuilder()
    x = HALF_WIDTH + BAR / 2
    # Back wall.
    for px in steps(2 * x):
        m.box((px - x, HEIGHT / 2, DEPTH), (NET_BAR, HEIGHT, NET_BAR))
    for py in steps(HEIGHT):
        m.box((0, py, DEPTH), (2 * x, NET_BAR, NET_BAR))
    # Side walls.
    for side in (-1, 1):
        for pz in steps(DEPTH):
            m.box((side * x, HEIGHT / 2, pz), (NET_BAR, HEIGHT, NET_BAR))
        for py in steps(HEIGHT):
            m.box((side * x, py, DEPTH / 2), (NET_BAR, NET_BAR, DEPTH))
    # Roof.
    for px in steps(2 * x):
        m.box((px - x, HEIGHT + BAR / 2, DEPTH / 2), (NET_BAR, NET_BAR, DEPTH))
    for pz in steps(DEPTH):
        m.box((0, HEIGHT + BAR / 2, pz), (2 * x, NET_BAR, NET_BAR))
    return m.asset("GoalNetMesh")


MATERIALS = [
    {"type": "Material", "name": "GoalFrame", "color": "#f6f6f2", "rim": 0.3},
    {"type": "Material", "name": "GoalNet", "color": "#ffffffc8", "blend": "Alpha",
     "doubleSided": True, "rim": 0.1},
    {"type": "Material", "name": "GoalAreaGround", "color": "#6cc255", "rim": 0},
    {"type": "Material", "name": "BlockStatic", "color": "#d9823b", "rim": 0.35},
    {"type": "Material", "name": "BlockMoving", "color": "#e04f5f", "rim": 0.4,
     "keywords": ["_EMISSION"], "emissionColor": "#000000"},
    {"type": "Material", "name": "BlockSpinning", "color": "#8a5fd6", "rim": 0.4,
     "keywords": ["_EMISSION"], "emissionColor": "#000000"},
    {"type": "Material", "name": "ObstaclePath", "shader": "Unlit", "blend": "Alpha",
     "color": "#ffffff80"},
    {"type": "Material", "name": "TargetGold", "shader": "Unlit", "blend": "Alpha",
     "doubleSided": True, "color": "#ffc83a"},
]


def box_collider(size, centre=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if any(centre):
        c["center"] = list(centre)
    if trigger:
        c["isTrigger"] = True
    return c


def shadow(size, y=0.01):
    return {"name": "Shadow", "position": [0, y, 0], "rotation": [90, 0, 0],
            "components": [{"type": "SpriteRenderer", "material": "Shadow", "size": list(size)}]}


def goal_template():
    x = HALF_WIDTH + BAR / 2
    top = HEIGHT + BAR / 2
    pillar = [{"type": "GoalPillarController"}]
    frame_parts = [
        {"name": "LeftPost", "position": [-x, HEIGHT / 2, 0],
         "components": [box_collider((BAR, HEIGHT + BAR, BAR))] + pillar},
        {"name": "RightPost", "position": [x, HEIGHT / 2, 0],
         "components": [box_collider((BAR, HEIGHT + BAR, BAR))] + pillar},
        {"name": "Crossbar", "position": [0, top, 0],
         "components": [box_collider((2 * x + BAR, BAR, BAR))] + pillar},
    ]
    # Solid net walls keep a scored ball in the goal.
    net_walls = [
        {"name": "NetBack", "position": [0, HEIGHT / 2, DEPTH + 0.05],
         "components": [box_collider((2 * x, HEIGHT + BAR, 0.1))]},
        {"name": "NetLeft", "position": [-x - 0.05, HEIGHT / 2, DEPTH / 2],
         "components": [box_collider((0.1, HEIGHT + BAR, DEPTH))]},
        {"name": "NetRight", "position": [x + 0.05, HEIGHT / 2, DEPTH / 2],
         "components": [box_collider((0.1, HEIGHT + BAR, DEPTH))]},
        {"name": "NetTop", "position": [0, top + 0.05, DEPTH / 2],
         "components": [box_collider((2 * x, 0.1, DEPTH))]},
    ]
    # The scoring volume starts a ball's width behind the goal line.
    trigger = {"name": "GoalTrigger", "position": [0, HEIGHT / 2, DEPTH / 2 + 0.2],
               "components": [box_collider((2 * HALF_WIDTH - 0.1, HEIGHT - 0.05, DEPTH - 0.4),
                                           trigger=True),
                              {"type": "GoalController"},
                              {"type": "ParticleTriggerCheck"}]}
    # Where a shot crosses the goal line, seen from the keeper facing the field: its right is
    # the goal's -x. The keeper's dive ray reads these volumes (layers 11 and 17).
    third = 2 * HALF_WIDTH / 3
    side_z = -0.25
    sides = [
        {"name": "RightGoalieSide", "tag": "RightGoalieSide", "layer": 11,
         "position": [-(HALF_WIDTH - third / 2), HEIGHT / 2, side_z],
         "components": [box_collider((third, HEIGHT, 0.3), trigger=True)]},
        {"name": "LeftGoalieSide", "tag": "LeftGoalieSide", "layer": 11,
         "position": [HALF_WIDTH - third / 2, HEIGHT / 2, side_z],
         "components": [box_collider((third, HEIGHT, 0.3), trigger=True)]},
        {"name": "TopGoalieSide", "tag": "TopGoalieSide", "layer": 17,
         "position": [0, HEIGHT / 2, side_z],
         "components": [box_collider((third, HEIGHT, 0.3), trigger=True)]},
    ]
    model = {
        "name": "GoalModel",
        "components": [{"type": "MeshRenderer", "mesh": "GoalFrameMesh", "material": "GoalFrame"}],
        "children": [
            {"name": "Net", "components": [{"type": "MeshRenderer", "mesh": "GoalNetMesh",
                                            "material": "GoalNet"}]},
            *frame_parts, *net_walls, trigger, *sides,
            {"name": "TargetParent", "position": [0, 0, 0.15]},
            {"name": "GoalShadow", "position": [0, 0.012, DEPTH / 2], "rotation": [90, 0, 0],
             "components": [{"type": "SpriteRenderer", "material": "Shadow",
                             "size": [2 * x + 1.2, DEPTH + 1.2]}]},
        ],
    }
    ground = {"name": "GoalField", "tag": "goalArea", "position": [0, 0.006, -3.0],
              "scale": [1.5, 1, 0.6],
              "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "GoalAreaGround"},
                             box_collider((10, 0.05, 10), trigger=True)]}
    return {
        "name": "Goal",
        "components": [{"type": "GoalScript", "goalField": "GoalField", "goal": "GoalModel",
                        "goalBackPoint": "GoalBackPoint", "targetParent": "GoalModel/TargetParent",
                        "playerGoalScale": 0.75, "playerGoalOffset": 2}],
        "children": [model, ground, {"name": "GoalBackPoint", "position": [0, 0, DEPTH + 6]}],
    }


# Impact feedback of the blocks: a light pulse for soft touches, stronger for hard ones.
IMPACT_SETS = [
    {"Name": "soft", "minImpact": 0.5, "maxImpact": 6, "vibrationType": "Small"},
    {"Name": "firm", "minImpact": 6, "maxImpact": 14, "vibrationType": "Medium"},
    {"Name": "hard", "minImpact": 14, "maxImpact": 1000, "vibrationType": "Large"},
]


def block(name, material, size, obstacle, layer=None, body=False, extra_children=()):
    components = [obstacle, box_collider(size, (0, size[1] / 2, 0)),
                  {"type": "ExtendedRigidbody", "collisionSets": IMPACT_SETS}]
    if body:
        # Held in place until a strike knocks it loose (the obstacle clears the constraints).
        components.append({"type": "Rigidbody", "mass": 20, "constraints": "FreezeAll",
                           "useGravity": True})
    node = {"name": name, "components": components,
            "children": [{"name": "Body", "position": [0, size[1] / 2, 0], "scale": list(size),
                          "components": [{"type": "MeshRenderer", "mesh": "box",
                                          "material": material}]},
                         shadow((size[0] * 1.5, size[2] * 1.5)), *extra_children]}
    if layer is not None:
        node["layer"] = layer
    return node


def animated(**fields):
    base = {"type": "AnimatedObstacle", "renderer": "Body", "shadow": "Shadow",
            "rotateSpeedX": 0, "rotateSpeedY": 0, "rotateSpeedZ": 0,
            "turnOffShadowOnCollision": False, "outOfBounds": False}
    base.update(fields)
    return base


def wall(name, stop):
    fields = {"type": "FieldObstacle", "outInAllCase": False, "stopPlayerWithBall": stop}
    # Invisible and tall enough for lobbed balls: the stadium's own boards mark the edge.
    return {"name": name, "layer": 15 if stop else 0,
            "components": [fields, box_collider((1, 8, 1), (0, 4, 0))]}


def obstacle_templates():
    path_line = {"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.18,
                 "endWidth": 0.18, "alignment": "TransformZ", "material": "ObstaclePath"}
    moving = block("MovingBlock", "BlockMoving", (2.2, 1.6, 2.2),
                   animated(isMoving=True, moveSpeed=3, lineRenderer="Path"), body=True,
                   extra_children=[{"name": "Path", "rotation": [90, 0, 0],
                                    "components": [path_line]}])
    spinning = block("SpinningBlock", "BlockSpinning", (6.0, 1.2, 0.8),
                     animated(isMoving=False, rotateSpeedY=45), body=True)
    return {
        "StaticBlock": block("StaticBlock", "BlockStatic", (2.0, 1.5, 2.0),
                             {"type": "Obstacle", "outOfBounds": False}),
        "MovingBlock": moving,
        "SpinningBlock": spinning,
        # The bar before the goal of the late stages: as wide as the mouth, and quicker.
        "GoalSpinner": block("GoalSpinner", "BlockSpinning", (8.0, 1.2, 0.8),
                             animated(isMoving=False, rotateSpeedY=70), body=True),
        "BoundaryWall": wall("BoundaryWall", False),
        "EndWall": wall("EndWall", True),
    }


# Goal target placements in the goal mouth (x across, y up; left is -x for the shooter).
L, C, R = -2.9, 0.0, 2.9
B, M, T = 0.6, 1.35, 2.1
BASE = {
    "LeftUpDown": [(L, B), (L, T)],
    "LowerLeft": [(L, B)],
    "LowerRight": [(R, B)],
    "RightUpDown": [(R, B), (R, T)],
    "TopLeft": [(L, T)],
    "TopRight": [(R, T)],
    "TopLeftRight": [(L, T), (R, T)],
    "TopCenter": [(C, T)],
    "BottomCenter": [(C, B)],
    "BottomLeftRight": [(L, B), (R, B)],
    "DiagonalBotTopBot": [(L, B), (C, T), (R, B), (C, T)],
    "DiagonalTopBotTop": [(L, T), (C, B), (R, T), (C, B)],
    "DiagonalRight": [(L, B), (R, T)],
    "DiagonalLeft": [(R, B), (L, T)],
    "CenterUpDown": [(C, B), (C, T)],
    "MiddleRight": [(R, M)],
    "MiddleLeft": [(L, M)],
    "MiddleCenter": [(C, M)],
}
TWO_X = {  # the 2X names, as the enum spells them
    "BottomCenter2X": "BottomCenter", "BottomLeftRight2X": "BottomLeftRight",
    "CenterUpDown2X": "CenterUpDown", "DiagonalBotTopBot2X": "DiagonalBotTopBot",
    "DiagonalL2X": "DiagonalLeft", "DiagonalR2X": "DiagonalRight",
    "DiagonalTopBotTop2X": "DiagonalTopBotTop", "LeftUpDown2X": "LeftUpDown",
    "LowerLeft2X": "LowerLeft", "LowerRight2X": "LowerRight", "MiddleCenter2X": "MiddleCenter",
    "MiddleLeft2X": "MiddleLeft", "MiddleRight2X": "MiddleRight", "RightUpDown2X": "RightUpDown",
    "TopCenter2X": "TopCenter", "TopLeft2X": "TopLeft", "TopLeftRight2X": "TopLeftRight",
    "TopRight2X": "TopRight",
}
THREE_X = ["BottomCenter3X", "TopCenter3X", "TopRight3X", "TopLeft3X", "MiddleCenter3X",
           "MiddleRight3X", "MiddleLeft3X"]
TARGET_SIZE = 1.0
SPACING = 1.3  # between the targets of a 2X or 3X layout


def offsets(points, count):
    """Static copies step towards the middle (centred ones spread sideways); moving copies
    share the path, spread along it."""
    if count == 1:
        return [0.0]
    x = points[0][0]
    if len(points) > 1:
        return [0.0] * count
    if x == 0:
        return [SPACING * (i - (count - 1) / 2) for i in range(count)]
    toward = -1 if x > 0 else 1
    return [toward * SPACING * i for i in range(count)]


def target_template(type_name, points, count):
    children = []
    moving = len(points) > 1
    for i, dx in enumerate(offsets(points, count)):
        suffix = "" if count == 1 else str(i + 1)
        node_name = "Target" + suffix
        path = []
        for j, (px, py) in enumerate(points):
            pname = f"{node_name}Point{j}"
            children.append({"name": pname, "position": [r(px + dx), py, 0]})
            path.append(pname)
        start_index = (i * len(points)) // count if moving else 0
        sx, sy = points[start_index]
        target = {"type": "Target", "isMoving": moving, "setOnMovePos": moving,
                  "moveIndex": start_index, "moveSpeed": 1.6, "rotateSpeed": 90,
                  "movePositions": path if moving else [], "shadow": "Shadow" + suffix}
        children.append({
            "name": node_name, "position": [r(sx + dx), sy, 0],
            "components": [target, {"type": "SphereCollider", "radius": TARGET_SIZE * 0.45,
                                    "isTrigger": True}],
            "children": [
                {"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "star",
                                                 "material": "TargetGold",
                                                 "size": [TARGET_SIZE * 0.7, TARGET_SIZE * 0.7]}]},
                {"name": "Ring", "components": [{"type": "SpriteRenderer", "sprite": "ring",
                                                 "material": "TargetGold",
                                                 "size": [TARGET_SIZE, TARGET_SIZE]}]},
            ]})
        children.append(shadow((0.8, 0.8)) | {"name": "Shadow" + suffix,
                                                "position": [r(sx + dx), 0.01, 0]})
    return {"name": "Target" + type_name,
            "components": [{"type": "GoalTargets", "targetType": type_name}],
            "children": children}


def target_templates():
    out = {}
    for name, points in BASE.items():
        out[name] = target_template(name, points, 1)
    for name, base in TWO_X.items():
        out[name] = target_template(name, BASE[base], 2)
    for name in THREE_X:
        out[name] = target_template(name, BASE[name[:-2]], 3)
    return out


# --- Placement in the stage catalogue ----------------------------------------------------------
# The stage templates are the level content's; this pass only adds (or redoes) the field
# objects in them: boundaries on every stage, blocks along the difficulty ramp, and more target
# layouts on the later stages. Positions are stage-local for the catalogue stadiums' field unit.
UNIT = 0.5  # field unit of the catalogue stadiums (5-unit stand pieces / 10)
GOAL_HALF = HALF_WIDTH + 0.4  # half the goal mouth with its posts

RAMP = {  # stage -> (static blocks, moving blocks, spinning blocks)
    "Stage03": (1, 0, 0), "Stage04": (1, 0, 0), "Stage05": (1, 0, 0), "Stage06": (2, 0, 0),
    "Stage07": (1, 1, 0), "Stage08": (0, 1, 0), "Stage09": (0, 1, 0), "Stage10": (1, 1, 0),
    "Stage11": (1, 0, 1), "Stage12": (0, 1, 1), "Stage13": (1, 1, 0), "Stage14": (1, 1, 1),
    "Stage15": (0, 2, 1), "Stage16": (1, 1, 1),
    "BonusStage1": (1, 0, 0), "BonusStage2": (0, 1, 0), "BonusStage3": (1, 0, 1),
    "BigStage1": (1, 0, 0), "BigStage2": (1, 0, 0), "BigStage3": (1, 1, 0),
    "BigStage4": (1, 1, 0), "BigStage5": (1, 1, 1), "BigStage6": (0, 2, 1),
    "Pattern01": (1, 0, 0), "Pattern02": (1, 1, 0), "Pattern03": (0, 1, 0),
    "Pattern04": (1, 0, 1), "Pattern05": (1, 1, 0), "Pattern06": (0, 1, 1),
    "Pattern07": (1, 1, 1), "Pattern08": (1, 0, 0),
}
# Later stages also offer moving and doubled targets.
EXTRA_TARGETS = {
    "Stage09": ["TopLeftRight", "BottomLeftRight"],
    "Stage10": ["TopLeftRight", "BottomLeftRight", "CenterUpDown"],
    "Stage11": ["DiagonalRight", "DiagonalLeft", "CenterUpDown"],
    "Stage12": ["DiagonalBotTopBot", "DiagonalTopBotTop", "MiddleLeft", "MiddleRight"],
    "Stage13": ["LowerLeft2X", "LowerRight2X", "TopCenter2X", "TopLeftRight"],
    "Stage14": ["MiddleCenter2X", "BottomCenter2X", "DiagonalL2X", "DiagonalR2X"],
    "Stage15": ["TopLeft3X", "TopRight3X", "LeftUpDown2X", "RightUpDown2X"],
    "Stage16": ["MiddleCenter3X", "TopCenter3X", "BottomLeftRight2X", "TopLeftRight2X"],
    "Pattern04": ["CenterUpDown", "TopLeftRight"],
    "Pattern05": ["DiagonalTopBotTop2X", "DiagonalBotTopBot2X"],
    "Pattern06": ["MiddleLeft2X", "MiddleRight2X", "BottomCenter3X"],
    "Pattern07": ["MiddleLeft3X", "MiddleRight3X", "TopRight2X", "TopLeft2X"],
    "Pattern08": ["CenterUpDown2X", "BottomLeftRight"],
}
FIELD_NAMES = ("Boundaries", "Block", "Mover", "Spinner")
# Stages with a spinning bar before the goal, and how far before the far goal line it turns.
GOAL_SPINNER = {"Pattern01": 4.0, "Pattern02": 4.0, "Pattern03": 4.0, "Pattern04": 4.0,
                "Pattern05": 4.0, "Pattern06": 4.0, "Pattern07": 4.0}


def r(v):
    return round(v, 2)


def walls(width, length):
    wd = width * UNIT * 5
    half = length * UNIT * 5
    h = half + UNIT * 5
    side_x = wd + 0.9
    seg = side_x + 0.5 - GOAL_HALF
    seg_x = GOAL_HALF + seg / 2
    kids = [
        {"name": "WallLeft", "template": "BoundaryWall", "position": [-r(side_x + 0.5), 0, 0],
         "scale": [1, 1, r(2 * h + 4)]},
        {"name": "WallRight", "template": "BoundaryWall", "position": [r(side_x + 0.5), 0, 0],
         "scale": [1, 1, r(2 * h + 4)]},
        {"name": "EndWallLeft", "template": "EndWall", "position": [-r(seg_x), 0, r(h + 0.5)],
         "scale": [r(seg), 1, 1]},
        {"name": "EndWallRight", "template": "EndWall", "position": [r(seg_x), 0, r(h + 0.5)],
         "scale": [r(seg), 1, 1]},
        {"name": "WallBehindGoal", "template": "BoundaryWall", "position": [0, 0, r(h + 3.6)],
         "scale": [r(2 * GOAL_HALF), 1, 1]},
        {"name": "WallNear", "template": "BoundaryWall", "position": [0, 0, -r(h + 0.5)],
         "scale": [r(2 * side_x + 2), 1, 1]},
    ]
    return {"name": "Boundaries", "children": kids}, wd, half


def clear_spots(stage, wd, half, count, taken):
    """Spots in the play, clear of every character and of each other, spread along the field."""
    controls = ("FriendlyControl", "EnemyControl")
    chars = [c["position"] for c in stage["children"]
             if any(k.get("type") in controls for k in c.get("components", []))]
    pts = list(chars)
    best = []
    xs = [x * 0.5 for x in range(-int((wd - 2.5) * 2), int((wd - 2.5) * 2) + 1)]
    zs = [z * 0.5 for z in range(int(-half * 0.35 * 2), int(half * 0.8 * 2) + 1)]
    for k in range(count):
        zc = -half * 0.2 + (k + 1) / (count + 1) * half
        xc = (2.5 if (k + len(chars)) % 2 else -2.5) if k < count - 1 or count == 1 else 0.0
        cand = None
        for x in xs:
            for z in zs:
                if abs(x) < 1.5 and z < -half * 0.15:
                    continue  # keep the kick-off lane open
                d = min((math.hypot(x - p[0], z - p[2]) for p in pts), default=99)
                if d < 3.2:
                    continue
                score = abs(x - xc) * 0.6 + abs(z - zc) * 0.3
                if cand is None or score < cand[0] - 1e-6:
                    cand = (score, x, z)
        if cand is None:
            cand = (0, wd - 2.5, zc)
        best.append((cand[1], cand[2]))
        pts.append([cand[1], 0, cand[2]])
    return best


# Test stages with their blocks where the tests expect them (kind -> spots).
FIXTURE_BLOCKS = {"FixtureBlocks": {"static": [(0.0, 6.0)], "moving": [(0.0, 11.0)]}}


def place(path):
    name = os.path.basename(path)[:-5]
    stage = json.load(open(path))
    fc = stage["components"][0]
    stage["children"] = [c for c in stage["children"]
                         if not c["name"].startswith(FIELD_NAMES)]
    mirror = [m for m in fc.get("objectsToMirror", []) if not m.startswith(FIELD_NAMES)]
    boundaries, wd, half = walls(fc["width"], fc["length"])
    stage["children"].append(boundaries)
    statics, movers, spinners = RAMP.get(name, (0, 0, 0))
    spots = clear_spots(stage, wd, half, statics + movers + spinners, [])
    if name in FIXTURE_BLOCKS:
        fixed = FIXTURE_BLOCKS[name]
        statics, movers, spinners = len(fixed["static"]), len(fixed["moving"]), 0
        spots = fixed["static"] + fixed["moving"]
    i = 0
    for n in range(statics):
        x, z = spots[i]; i += 1
        stage["children"].append({"name": f"Block{n + 1}", "template": "StaticBlock",
                                  "position": [x, 0, z]})
        mirror.append(f"Block{n + 1}")
    for n in range(movers):
        x, z = spots[i]; i += 1
        reach = min(4.0, wd - 2.5 - abs(x)) + 2.0
        a = [r(x - reach), 0, z]
        b = [r(x + reach), 0, z]
        nm = f"Mover{n + 1}"
        stage["children"].append({"name": nm + "Path", "children": [
            {"name": "A", "position": a}, {"name": "B", "position": b}]})
        stage["children"].append({
            "name": nm, "template": "MovingBlock", "position": [x, 0, z],
            "components": [{"type": "AnimatedObstacle",
                            "movePositions": [nm + "Path/A", nm + "Path/B"],
                            "drawPositions": [nm + "Path/A", nm + "Path/B"],
                            "moveIndex": n % 2}]})
        mirror += [nm, nm + "Path/A", nm + "Path/B"]
    for n in range(spinners):
        x, z = spots[i]; i += 1
        stage["children"].append({"name": f"Spinner{n + 1}", "template": "SpinningBlock",
                                  "position": [x, 0, z]})
        mirror.append(f"Spinner{n + 1}")
    if name in GOAL_SPINNER:
        # A spinning bar in front of the goal mouth: the shot waits for the gap.
        nm = f"Spinner{spinners + 1}"
        stage["children"].append({"name": nm, "template": "GoalSpinner",
                                  "position": [0.0, 0, r(half - GOAL_SPINNER[name])]})
        mirror.append(nm)
    if fc.get("canBeMirrored"):
        fc["objectsToMirror"] = mirror
    for t in EXTRA_TARGETS.get(name, []):
        if t not in fc["targetType"]:
            fc["targetType"].append(t)
    with open(path, "w") as f:
        json.dump(stage, f, indent=1)
        f.write("\n")



def write(path, data, indent=1):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=indent, separators=None if indent else (",", ":"))
        f.write("\n")


def main():
    write("assets/field/goal_meshes.json", {"assets": [frame_mesh(), net_mesh()]}, indent=None)
    write("assets/field/materials.json", {"assets": MATERIALS})
    write("templates/field/Goal.json", goal_template())
    for name, node in obstacle_templates().items():
        write(f"templates/field/{name}.json", node)
    targets = target_templates()
    assert len(targets) == 43
    for name, node in targets.items():
        write(f"templates/field/targets/Target{name}.json", node)
    for path in sorted(glob.glob(os.path.join(ROOT, "templates", "stages", "*.json"))):
        place(path)
    fixtures = os.path.join(ROOT, "..", "tests", "fixtures", "content", "templates", "stages")
    for name in FIXTURE_BLOCKS:
        place(os.path.join(fixtures, name + ".json"))


if __name__ == "__main__":
    main()
