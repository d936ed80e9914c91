#!/usr/bin/env python3
"""Writes the match effects: one template per effect under content/templates/effects/ and the
effect materials. The effects share a few building blocks (flash, spark burst, dust, confetti,
sparkle stream), so each one is a short recipe here instead of a long hand-kept JSON file.

Run from the repository root: scripts/effects_content.py
"""
import json
import os

OUT = "content/templates/effects"

MATERIALS = [
    {"type": "Material", "name": "FxGlow", "shader": "Unlit", "blend": "Additive",
     "doubleSided": True, "mainTexture": "softDisc"},
    {"type": "Material", "name": "FxStar", "shader": "Unlit", "blend": "Additive",
     "doubleSided": True, "mainTexture": "star"},
    {"type": "Material", "name": "FxSoft", "shader": "Unlit", "blend": "Alpha",
     "doubleSided": True, "mainTexture": "softDisc"},
    {"type": "Material", "name": "FxConfetti", "shader": "Unlit", "blend": "Alpha",
     "doubleSided": True, "mainTexture": "white"},
    {"type": "Material", "name": "FxTrail", "shader": "Unlit", "blend": "Alpha",
     "doubleSided": True, "mainTexture": "softLine"},
]

FADE = {"colorKeys": [[0, "#ffffff"], [1, "#ffffff"]], "alphaKeys": [[0, 1], [0.6, 0.8], [1, 0]]}
SHRINK = [[0, 1, 0, 0], [1, 0, 0, 0]]
GROW = [[0, 0.5, 0, 0], [1, 1.3, 0, 0]]


def system(name, unscaled=False, **fields):
    ps = {"type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": True,
          "rateOverTime": 0, "gravityModifier": 0, "simulationSpace": "World",
          "useUnscaledTime": unscaled, "colorOverLifetime": FADE}
    ps.update(fields)
    return {"name": name, "components": [ps]}


def flash(color, size=1.4, unscaled=False, material="FxGlow", name="Glow"):
    """One soft glow that swells out and fades: the core of every contact light."""
    return system(name, unscaled, bursts=[{"time": 0, "count": 1}], startLifetime=0.3,
                  startSpeed=0, startSize=size, startColor=color, shape="Point",
                  sizeOverLifetime=[[0, 0.6, 0, 0], [1, 1.2, 0, 0]], material=material,
                  maxParticles=4)


def sparks(color, count=14, speed=(2.5, 4.5), size=(0.1, 0.18), life=(0.25, 0.45),
           material="FxGlow", unscaled=False, gravity=0.0, name="Sparks"):
    return system(name, unscaled, bursts=[{"time": 0, "count": count}], startLifetime=list(life),
                  startSpeed=list(speed), startSize=list(size), startColor=color,
                  shape="Sphere", shapeRadius=0.1, drag=2.5, gravityModifier=gravity,
                  sizeOverLifetime=SHRINK, material=material, maxParticles=count + 8)


def confetti(color, name, rate=0, burst=0, unscaled=False, speed=(5, 9), looping=False,
             duration=1.0):
    fields = dict(startLifetime=[2.2, 3.2], startSpeed=list(speed), startSize=[0.09, 0.17],
                  startColor=color, shape="Cone", shapeAngle=30, shapeRadius=0.4,
                  gravityModifier=0.35, drag=1.2, material="FxConfetti", looping=looping,
                  duration=duration, rateOverTime=rate, maxParticles=300,
                  colorOverLifetime={"colorKeys": [[0, "#ffffff"], [1, "#ffffff"]],
                                     "alphaKeys": [[0, 1], [0.8, 1], [1, 0]]})
    if burst:
        fields["bursts"] = [{"time": 0, "count": burst}]
    node = system(name, unscaled, **fields)
    node["rotation"] = [-90, 0, 0]  # the cone opens along +z; point it up
    return node


CONFETTI_COLOURS = [("Red", "#ff4d5e"), ("Gold", "#ffd23f"), ("Blue", "#3fa7ff"),
                    ("Green", "#5ee07a")]


def confetti_set(rate=0, burst=0, unscaled=False, speed=(5, 9), looping=False, duration=1.0):
    return [confetti(c, "Confetti" + n, rate, burst, unscaled, speed, looping, duration)
            for n, c in CONFETTI_COLOURS]


def sparkle_stream(color, rate, name="Sparkles", size=(0.12, 0.22), life=(0.4, 0.7),
                   unscaled=False, radius=0.25, material="FxStar", speed=(0.2, 0.6),
                   gravity=0.0):
    return system(name, unscaled, looping=True, rateOverTime=rate, startLifetime=list(life),
                  startSpeed=list(speed), startSize=list(size), startColor=color,
                  shape="Sphere", shapeRadius=radius, gravityModifier=gravity,
                  sizeOverLifetime=SHRINK, material=material, maxParticles=int(rate * 2) + 10)


def effect(name, children, lifetime=None, unscaled=False, components=None):
    """A template root: an empty object carrying its systems as children; pooled effects carry a
    GameEffect with their lifetime."""
    node = {"name": name, "components": list(components or []), "children": children}
    if lifetime is not None:
        node["components"].append({"type": "GameEffect", "lifetime": lifetime,
                                   "useUnscaledTime": unscaled})
    return node


def contact(name, color):
    """A coloured pop: the colour blended over the grass (added light would turn red yellow on
    green), a small white-hot core, and sparks."""
    return effect(name, [flash(color, 1.5, material="FxSoft"),
                         flash("#ffffffa0", 0.6, name="Core"),
                         sparks(color, material="FxSoft")])


EFFECTS = {
    # Ball against a board, a post, the own goal or a path marker: a bright white-gold pop.
    "FxCollisionLight": contact("FxCollisionLight", "#fff2b0"),
    "FxCollisionFriendly": contact("FxCollisionFriendly", "#6dff8a"),
    # Recoloured to the level's collision colour at run time.
    "FxCollisionEnemy": contact("FxCollisionEnemy", "#ff5a48"),
    "FxCollisionGoalie": contact("FxCollisionGoalie", "#ffb13b"),
    # Ball into the net: a burst of white stars that sinks into the net.
    "FxGoalCollision": effect("FxGoalCollision", [
        flash("#ffffff", 2.2),
        sparks("#ffffff", 30, (3, 7), (0.16, 0.3), (0.5, 0.9), "FxStar", gravity=0.4),
    ]),
    # An arcing ball comes down: a low ring of grass-coloured dust.
    "FxLanding": effect("FxLanding", [
        system("Dust", bursts=[{"time": 0, "count": 16}], startLifetime=[0.5, 0.8],
               startSpeed=[1.2, 2.2], startSize=[0.3, 0.5], startColor="#e8e3c8c0",
               shape="Circle", shapeRadius=0.25, drag=3, gravityModifier=-0.05,
               sizeOverLifetime=GROW, material="FxSoft", maxParticles=24),
    ]),
    # A goal target bursts: gold stars and a big glow, for its three seconds.
    "FxTargetDestroy": effect("FxTargetDestroy", [
        flash("#ffe27a", 3.0),
        sparks("#ffd23f", 40, (4, 8), (0.2, 0.4), (0.8, 1.4), "FxStar", gravity=0.8,
               name="Stars"),
        sparks("#ffffff", 20, (2, 5), (0.08, 0.14), (0.4, 0.8)),
    ]),
    # The goal celebration: confetti in four colours, left on until the scene resets.
    "FxCelebration": effect("FxCelebration", confetti_set(rate=8, burst=25, looping=True,
                                                                duration=4.0)),
    # Interface effects run on the real clock: they play while the game is paused or slowed.
    "FxCoinCollect": effect("FxCoinCollect", [
        flash("#ffe27a", 0.8, unscaled=True),
        sparks("#ffd23f", 10, (1.5, 3), (0.1, 0.2), (0.3, 0.5), "FxStar", unscaled=True),
    ]),
    "FxCardOpen": effect("FxCardOpen", [
        flash("#fff4c0", 1.6, unscaled=True),
        sparks("#ffe27a", 24, (2, 5), (0.12, 0.26), (0.5, 0.8), "FxStar", unscaled=True),
    ]),
    "FxShopBuy": effect("FxShopBuy", [flash("#fff4c0", 1.6, unscaled=True)] +
                        confetti_set(burst=14, unscaled=True, speed=(3, 6))),
    "FxShopAllBought": effect("FxShopAllBought", [flash("#ffe27a", 2.4, unscaled=True)] +
                              confetti_set(burst=30, unscaled=True, speed=(5, 9))),
    # A bonus level's ball glitters gold.
    "FxGold": effect("FxGold", [sparkle_stream("#ffd23f", 14, radius=0.3)]),
    "FxShopNew": effect("FxShopNew", [
        sparkle_stream("#fff2a0", 10, radius=0.5, unscaled=True, size=(0.16, 0.3)),
    ]),
    "FxPlayLuckyLadder": effect("FxPlayLuckyLadder", [
        sparkle_stream("#ffd23f", 16, radius=0.6, unscaled=True, size=(0.16, 0.3)),
    ]),
    "FxLuckyLadderTitle": effect("FxLuckyLadderTitle", [
        sparks("#ffe27a", 24, (2, 4), (0.14, 0.28), (0.6, 1.0), "FxStar", unscaled=True),
        sparkle_stream("#fff2a0", 8, radius=0.8, unscaled=True),
    ]),
    # A pooled impact for bodies that carry their own feedback: a small pop, back to the pool
    # after a second.
    "FxImpact": effect("FxImpact", [flash("#fff2b0", 0.9), sparks("#ffffff", 8, (1.5, 3))],
                       lifetime=1.0),
}

# The ball's followers: a trail behind it, grass flicks while it rolls, a light glitter in the air.
FOLLOW = {
    "name": "FxFollowBall",
    "children": [
        {"name": "trail", "components": [
            {"type": "TrailRenderer", "time": 0.35, "startWidth": 0.34, "endWidth": 0.0,
             "minVertexDistance": 0.08, "material": "FxTrail",
             "colorGradient": {"colorKeys": [[0, "#ffffff"], [1, "#ffffff"]],
                               "alphaKeys": [[0, 0.7], [1, 0]]}}]},
        dict(sparkle_stream("#d8f5c0c0", 22, name="groundFollow", size=(0.06, 0.12),
                            life=(0.25, 0.45), radius=0.15, material="FxSoft",
                            speed=(0.5, 1.2), gravity=0.6)),
        dict(sparkle_stream("#ffffffc0", 26, name="airFollow", size=(0.1, 0.2),
                            life=(0.3, 0.5), radius=0.12, material="FxGlow")),
    ],
}


def demo_scene():
    """EffectsDemo: every effect at once on a patch of grass, and the ball followers circling on
    spinning arms, for looking at them in a window or a screenshot."""
    names = [n for n in EFFECTS if n != "FxImpact"] + ["FxImpact"]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -9],
         "rotation": [42, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3,
                         "farClipPlane": 200}, {"type": "AudioListener"}]},
        {"name": "Sun", "position": [0, 10, 0], "rotation": [55, -35, 0],
         "components": [{"type": "Light", "color": "#fff3df", "intensity": 1.0}]},
        {"name": "Sky", "components": [{"type": "Sky", "ambientColor": "#8f99ad"}]},
        {"name": "Field", "tag": "Field", "scale": [1, 1, 2],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "FxDemoGrass"}]},
        {"name": "ObjectPooling", "components": [{"type": "ObjectPooling"}]},
    ]
    columns = 3
    for i, name in enumerate(names):
        x = -2.4 + 2.4 * (i % columns)
        z = -1.5 + 2.0 * (i // columns)
        objects.append({"name": name, "template": name, "position": [x, 0.6, z],
                        "components": [{"type": "EffectReplay", "interval": 1.2}]})
    followers = {c["name"]: c for c in FOLLOW["children"]}
    for arm, height, follower in (("GroundArm", 0.3, "groundFollow"),
                                  ("AirArm", 1.6, "airFollow")):
        objects.append({
            "name": arm, "position": [0, height, 0.5],
            "components": [{"type": "ObjectRotation", "yAngle": 5}],
            "children": [{"name": "Follow", "position": [1.6, 0, 0],
                          "children": [followers["trail"], followers[follower]]}]})
    return {"objects": objects}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, node in EFFECTS.items():
        write(os.path.join(OUT, name + ".json"), node)
    write(os.path.join(OUT, "FxFollowBall.json"), FOLLOW)
    write("content/assets/effects/materials.json", {"assets": MATERIALS + [
        {"type": "Material", "name": "FxDemoGrass", "color": "#5fb34a",
         "mainTexture": "grassStripes", "mainTextureScale": [1, 8], "rim": 0}]})
    write("content/scenes/EffectsDemo.json", demo_scene())


if __name__ == "__main__":
    main()
