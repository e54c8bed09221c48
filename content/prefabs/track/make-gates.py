#!/usr/bin/env python3
# Writes the gate templates: two good gates (rounded, blue posts, green glass) and the skull gate
# (angular, red, spiked). Each is a frame that vanishes when passed and a reward whose sign shows
# an icon and the signed experience the gate gives; the number is written from the configuration
# at run time, so the sign cannot disagree with the reward. Edit here and run from the repository
# root: content/prefabs/track/make-gates.py
import json, os, sys
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

MATTE = "materials/showcase/Ground.json"
GLASS = "materials/showcase/Glass.json"
WHITE = [0.97, 0.97, 0.99, 1]
BONE = [0.98, 0.95, 0.88, 1]

# The opening the hero runs through; the frame's and the reward's triggers are the same box.
TRIGGER = {"$type": "BoxCollider", "isTrigger": True, "center": [0, 1.4, 0], "size": [4.8, 2.8, 0.4]}


def mesh(name, kind, pos, size, color, material=MATTE, bevel=None, rot=None, shadows=True, extra=None, emission=None):
    r = {"$type": "MeshRenderer", "mesh": kind, "size": size, "material": material, "color": color}
    if bevel:
        r["bevel"] = bevel
    if not shadows:
        r["castShadows"] = False
    if emission:
        r["properties"] = {"_Emission": emission}
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    o["components"] = [r] + (extra or [])
    return o


def group(name, pos, children, rot=None, scale=None):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    o["children"] = children
    return o


def label(pos, outline):
    # Flat on the sign's face, towards the runner's camera; never hidden by the frame's glass.
    return {"name": "Value", "id": "gate-value", "position": pos,
            "components": [{"$type": "TextLabel", "text": "", "height": 1.25, "color": WHITE,
                            "outlineColor": outline, "outlineWidth": 0.24}]}


# ---- Icons (seen from behind the hero: +x is the screen's left) ------------------------------
def drumstick(pos):
    # The food the player already knows gives growth, as on the track.
    return group("Icon", pos, [
        mesh("Meat", "Capsule", [0, 0.1, 0], [0.5, 0.78, 0.3], [0.78, 0.32, 0.16, 1], shadows=False),
        mesh("Glaze", "Sphere", [0.1, 0.2, -0.1], [0.24, 0.32, 0.14], [0.95, 0.5, 0.25, 1], shadows=False),
        mesh("Bone", "Cylinder", [0, -0.42, 0], [0.13, 0.42, 0.13], BONE, shadows=False),
        mesh("KnobL", "Sphere", [0.08, -0.66, 0], [0.17, 0.17, 0.17], BONE, shadows=False),
        mesh("KnobR", "Sphere", [-0.08, -0.66, 0], [0.17, 0.17, 0.17], BONE, shadows=False),
    ], rot=[0, 0, -30])


def skull(pos):
    dark = [0.12, 0.06, 0.08, 1]
    return group("Icon", pos, [
        mesh("Cranium", "Sphere", [0, 0.12, 0], [0.8, 0.74, 0.5], BONE, shadows=False),
        mesh("Jaw", "Box", [0, -0.3, 0], [0.48, 0.3, 0.36], BONE, shadows=False),
        mesh("EyeL", "Sphere", [0.17, 0.08, -0.22], [0.22, 0.24, 0.1], dark, shadows=False),
        mesh("EyeR", "Sphere", [-0.17, 0.08, -0.22], [0.22, 0.24, 0.1], dark, shadows=False),
        mesh("Nose", "Cone", [0, -0.1, -0.2], [0.1, 0.12, 0.06], dark, shadows=False),
        mesh("Teeth", "Box", [0, -0.3, -0.19], [0.34, 0.05, 0.02], dark, shadows=False),
    ])


# ---- Good gate: rounded, blue posts, green glass, a rounded green sign ------------------------
def good_gate(item, comment):
    post = [0.16, 0.58, 0.98, 1]
    green = [0.24, 0.78, 0.34, 1]
    rim = [0.08, 0.36, 0.14, 1]
    frame = {"name": "Frame", "position": [0, 0, 0],
             "components": [TRIGGER, {"$type": "SelectionGate", "_gateType": "Green"}],
             "children": [
                 mesh("PostL", "Capsule", [2.45, 1.55, 0], [0.42, 3.1, 0.42], post),
                 mesh("PostR", "Capsule", [-2.45, 1.55, 0], [0.42, 3.1, 0.42], post),
                 mesh("Bar", "Box", [0, 3.05, 0], [5.3, 0.42, 0.42], post, bevel=0.2),
                 mesh("Panel", "Box", [0, 1.5, 0], [4.5, 2.8, 0.06], [0.4, 1.0, 0.55, 0.32], GLASS, shadows=False),
             ]}
    reward = {"name": "Reward", "position": [0, 0, 0],
              "components": [TRIGGER, {"$type": "ConsumableItem", "_type": item, "_valueText": "gate-value"}],
              "children": [group("Sign", [0, 4.15, 0], [
                  mesh("Rim", "Box", [0, 0, 0.03], [3.9, 1.72, 0.2], WHITE, bevel=0.5, shadows=False),
                  mesh("Plate", "Box", [0, 0, -0.02], [3.6, 1.44, 0.22], green, bevel=0.45, shadows=False,
                       emission=[0.05, 0.16, 0.06, 1]),
                  drumstick([1.12, 0.04, -0.2]),
                  label([-0.42, 0.0, -0.16], rim),
              ])]}
    return {"$format": 1, "$comment": comment + " Written by make-gates.py.", "name": "SelectionGate",
            "position": [0, 0, 0], "children": [frame, reward]}


# ---- Skull gate: angular, red and black posts, spikes, red glass, a square red sign -----------
def bad_gate(item, comment):
    red = [0.88, 0.14, 0.12, 1]
    black = [0.16, 0.1, 0.12, 1]
    bands = []
    for side, x in (("L", 2.5), ("R", -2.5)):
        bands += [mesh("Post%s%d" % (side, i), "Box", [x, 0.3 + 0.6 * i, 0], [0.36, 0.6, 0.36],
                       red if i % 2 == 0 else black) for i in range(5)]
    spikes = [mesh("Spike%d" % i, "Cone", [x, 3.5, 0], [0.34, 0.55, 0.34], black)
              for i, x in enumerate([2.5, 1.25, 0, -1.25, -2.5])]
    frame = {"name": "Frame", "position": [0, 0, 0],
             "components": [TRIGGER, {"$type": "SelectionGate", "_gateType": "Red"}],
             "children": bands + spikes + [
                 mesh("Bar", "Box", [0, 3.1, 0], [5.4, 0.36, 0.4], red),
                 mesh("Panel", "Box", [0, 1.5, 0], [4.6, 2.9, 0.06], [1.0, 0.25, 0.2, 0.34], GLASS, shadows=False),
             ]}
    reward = {"name": "Reward", "position": [0, 0, 0],
              "components": [TRIGGER, {"$type": "ConsumableItem", "_type": item, "_valueText": "gate-value"}],
              "children": [group("Sign", [0, 4.55, 0], [
                  mesh("Rim", "Box", [0, 0, 0.03], [3.9, 1.72, 0.2], black, shadows=False),
                  mesh("Plate", "Box", [0, 0, -0.02], [3.6, 1.44, 0.22], red, shadows=False,
                       emission=[0.16, 0.03, 0.02, 1]),
                  # Barbs at the sign's ends: a warning, not a prize.
                  mesh("BarbL", "Cone", [2.15, 0, 0], [0.4, 0.5, 0.22], black, rot=[0, 0, 90], shadows=False),
                  mesh("BarbR", "Cone", [-2.15, 0, 0], [0.4, 0.5, 0.22], black, rot=[0, 0, -90], shadows=False),
                  skull([1.12, 0.04, -0.2]),
                  label([-0.42, 0.0, -0.16], black),
              ])]}
    return {"$format": 1, "$comment": comment + " Written by make-gates.py.", "name": "SelectionGate",
            "position": [0, 0, 0], "children": [frame, reward]}


GATES = {
    "SelectionGate.json": good_gate("GateDream", "A good gate: its sign promises what passing it gives, a fair amount of experience."),
    "SelectionGateBig.json": good_gate("GateDNA", "The better of two good gates: more experience than SelectionGate."),
    "SelectionGateSkull.json": bad_gate("GateSkull", "The gate to avoid: it takes experience (and gives rage); red, angular and spiked so it reads as bad at a glance."),
}

for name, gate in GATES.items():
    with open(os.path.join(ROOT, "content", "prefabs", "track", name), "w") as f:
        json.dump(gate, f, indent=2)
        f.write("\n")
