#!/usr/bin/env python3
"""Writes the field objects' content: the goal model (frame and net meshes, materials,
template), the obstacle templates and the goal target templates.

Run from the repository root after changing a measure here:  python3 scripts/field_content.py
The goal's local frame: mouth centred at the origin on the ground, net towards +z, so the
opponents' goal (unrotated, at the far end) opens towards the players.
"""
import json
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
    {"type": "Material", "name": "BoundaryBoard", "color": "#f4f4f4", "rim": 0.2},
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
    # Tall enough for lobbed balls; the visible board stays low.
    return {"name": name, "layer": 15 if stop else 0,
            "components": [fields, box_collider((1, 8, 1), (0, 4, 0))],
            "children": [{"name": "Board", "position": [0, 0.25, 0], "scale": [1, 0.5, 1],
                          "components": [{"type": "MeshRenderer", "mesh": "box",
                                          "material": "BoundaryBoard"}]}]}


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
        "StaticBlock": block("StaticBlock", "BlockStatic", (2.4, 1.8, 2.4),
                             {"type": "Obstacle", "outOfBounds": False}),
        "MovingBlock": moving,
        "SpinningBlock": spinning,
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


if __name__ == "__main__":
    main()
