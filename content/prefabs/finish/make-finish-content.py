#!/usr/bin/env python3
# Writes the finish run templates: the breakable multiplier wall, the devolution plate and the
# walls and devolution finish chunks that line them up. Edit here and run from the repository
# root: content/prefabs/finish/make-finish-content.py
import json, os, sys
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

WHITE = [0.96, 0.96, 0.98, 1]
INK = [0.1, 0.1, 0.15, 1]

def box(name, pos, size, color, material="materials/showcase/Ground.json", bevel=None, shadows=True, extra=None, id=None, active=True):
    r = {"$type": "MeshRenderer", "mesh": "Box", "size": size, "material": material, "color": color}
    if bevel: r["bevel"] = bevel
    if not shadows: r["castShadows"] = False
    o = {"name": name, "position": pos, "components": [r] + (extra or [])}
    if id: o["id"] = id
    if not active: o["active"] = False
    return o

def label(text, pos, height, color, id):
    return {"name": "Label", "id": id, "position": pos,
            "components": [{"$type": "TextLabel", "text": text, "height": height, "color": color,
                            "outlineColor": INK, "outlineWidth": 0.2, "billboard": True}]}

def burst(name, id, pos, count, colors, radius, speed):
    return {"name": name, "id": id, "position": pos, "components": [
        {"$type": "ParticleFX"},
        {"$type": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": False, "rate": 0,
         "bursts": [{"time": 0, "count": count}], "lifetime": [0.5, 1.1], "speed": speed, "size": [0.25, 0.7],
         "sizeOverLife": [1, 0.1], "colorStart": colors[0], "colorEnd": colors[1], "gravity": 2.5, "drag": 0.6,
         "shapeRadius": radius, "spreadAngle": 80, "maxParticles": count * 2, "worldSpace": True, "seed": 11,
         "material": "materials/showcase/Sparkle.json"}]}

# ---- The wall ------------------------------------------------------------------------------------
# A frame (two posts and a top bar) that stays, a glass pane that the hero breaks, and the pane's
# 4 x 3 shards that take its place and fly apart. The root's trigger tells the hero ran into it.
COLS, ROWS = 4, 3
PANE_W, PANE_H, PANE_D = 11.4, 2.9, 0.3
GLASS = [0.45, 0.85, 1.0, 0.5]
shards = []
shard_ids = []
for r in range(ROWS):
    for c in range(COLS):
        sid = "shard-%d-%d" % (r, c)
        w, h = PANE_W / COLS, PANE_H / ROWS
        pos = [round(-PANE_W / 2 + w * (c + 0.5), 3), round(0.05 + h * (r + 0.5), 3), 0]
        size = [round(w - 0.06, 3), round(h - 0.06, 3), PANE_D]
        shards.append(box("Shard%d_%d" % (r, c), pos, size, GLASS, "materials/showcase/Glass.json", shadows=False,
                          extra=[{"$type": "BoxCollider", "size": size},
                                 {"$type": "Rigidbody", "mass": 0.4, "isKinematic": True, "useGravity": False}], id=sid))
        shard_ids.append(sid)

wall = {
    "$format": 1,
    "$comment": "A glass wall across the walls finish with its score multiplier on it; the hero breaks it once and its shards fly apart. Written by make-finish-content.py.",
    "name": "MultiplierWall",
    "position": [0, 0, 0],
    "components": [
        {"$type": "BoxCollider", "isTrigger": True, "center": [0, 1.6, 0], "size": [12, 3.2, 0.6]},
        {"$type": "FinishWall", "_visibleWall": "visible", "_destroyableWall": "broken", "_valueText": "label",
         "_stones": shard_ids, "_effects": ["shatter"]},
    ],
    "children": [
        box("PostL", [5.9, 1.6, 0], [0.4, 3.2, 0.4], WHITE, bevel=0.08),
        box("PostR", [-5.9, 1.6, 0], [0.4, 3.2, 0.4], WHITE, bevel=0.08),
        box("Top", [0, 3.2, 0], [12.2, 0.3, 0.45], [1.0, 0.6, 0.15, 1], bevel=0.08),
        box("Visible", [0, 1.5, 0], [PANE_W, PANE_H, PANE_D], GLASS, "materials/showcase/Glass.json", shadows=False, id="visible"),
        {"name": "Broken", "id": "broken", "active": False, "position": [0, 0, 0], "children": shards},
        label("2 X", [0, 1.6, -0.3], 1.2, [1, 1, 1, 1], "label"),
        burst("Shatter", "shatter", [0, 1.5, -0.3], 50, [[0.75, 0.95, 1, 0.95], [0.45, 0.85, 1, 0]], 4, [2, 6]),
    ],
}

# ---- The plate -----------------------------------------------------------------------------------
# A glowing plate across the track with its multiplier floating above it; its trigger reaches
# high enough for the tallest creature.
PLATE_COLORS = [[0.98, 0.72, 0.2, 1], [0.55, 0.3, 0.8, 1]]
plate = {
    "$format": 1,
    "$comment": "A glowing plate on the devolution finish with its score multiplier floating above it; crossing it sends the creature one stage back. Written by make-finish-content.py.",
    "name": "MultiplierPlate",
    "position": [0, 0, 0],
    "components": [
        {"$type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 0], "size": [12, 2.0, 7.0]},
        {"$type": "DevolutionElement", "_valueText": "label"},
    ],
    "children": [
        box("Border", [0, 0.02, 0], [12, 0.04, 7.6], WHITE, shadows=False),
        box("Plate", [0, 0.05, 0], [11.4, 0.04, 7.0], PLATE_COLORS[0], "materials/showcase/Creature.json", shadows=False,
            extra=[]),
        label("2 X", [0, 1.4, 0], 1.1, [1, 0.95, 0.7, 1], "label"),
    ],
}
plate["children"][1]["components"][0]["properties"] = {"_Emission": [0.35, 0.22, 0.05, 1]}

def chunk(name, finish_type, length, children, comment):
    return {"$format": 1, "$comment": comment, "name": name, "components": [{
        "$type": "FinishChunk", "TotalDanger": 0, "TotalGoodness": 0, "Tags": [],
        "Connector": {"Position": [0, 0, length], "Rotation": [0, 0, 0]},
        "PathPoints": [[0, 0, 0], [0, 0, length / 2], [0, 0, length]], "Width": 12, "FinishType": finish_type}],
        "children": [{"name": "Ground", "template": "prefabs/track/Ground.json", "position": [0, 0, length / 2],
                      "scale": [12, 1, length], "components": [{"$type": "AboveWaterBlock"}]}] + children}

# ---- The walls finish ----------------------------------------------------------------------------
# Overclocking lasts at most 5 real seconds at half speed: the hero covers about 63 units at the
# walls' speed of 25 before the run starts, so the first wall stands 72 units past the line.
WALLS = 9
FIRST_WALL, WALL_GAP = 82, 8
walls_len = FIRST_WALL + WALL_GAP * (WALLS - 1) + 24
wall_children = [{"name": "Finish Line", "id": "finish-line", "template": "prefabs/track/FinishLine.json",
                  "position": [0, 0, 10], "components": [{"$type": "LevelFinish", "_wallsFinishController": "walls"}]},
                 {"name": "Walls", "id": "walls", "position": [0, 0, 0],
                  "components": [{"$type": "WallsFinishController", "_walls": ["wall-%d" % i for i in range(WALLS)]}]}]
for i in range(WALLS):
    wall_children.append({"name": "Wall %d" % (i + 1), "id": "wall-%d" % i, "template": "prefabs/finish/MultiplierWall.json",
                          "position": [0, 0, FIRST_WALL + WALL_GAP * i]})
# Glowing strips along the run-up, so the long stretch reads as a speedway.
for i in range(6):
    z = 20 + i * 10
    for x in (-5.6, 5.6):
        wall_children.append(box("Strip", [x, 0.06, z], [0.3, 0.05, 6], [0.45, 0.85, 1.0, 1], "materials/showcase/Creature.json",
                                 shadows=False))
walls_chunk = chunk("Walls Finish", "Walls", walls_len, wall_children,
                    "The walls finish: the finish line starts the overclocking, then a row of multiplier walls. Written by make-finish-content.py.")

# ---- The devolution finish -----------------------------------------------------------------------
PLATES = 9
FIRST_PLATE, PLATE_GAP = 18, 8
dev_len = FIRST_PLATE + PLATE_GAP * (PLATES - 1) + 16
dev_children = [{"name": "Finish Line", "template": "prefabs/track/FinishLine.json", "position": [0, 0, 10]},
                {"name": "Plates", "id": "plates", "position": [0, 0, 0],
                 "components": [{"$type": "DevolutionFinish", "_multipliers": ["plate-%d" % i for i in range(PLATES)]}]}]
for i in range(PLATES):
    dev_children.append({"name": "Plate %d" % (i + 1), "id": "plate-%d" % i, "template": "prefabs/finish/MultiplierPlate.json",
                         "position": [0, 0, FIRST_PLATE + PLATE_GAP * i]})
dev_chunk = chunk("Devolution Finish", "Devolution", dev_len, dev_children,
                  "The devolution finish: a row of multiplier plates, each sending the creature one stage back until it is an egg again. Written by make-finish-content.py.")

def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")

write("content/prefabs/finish/MultiplierWall.json", wall)
write("content/prefabs/finish/MultiplierPlate.json", plate)
write("content/chunks/finish/FinishWalls.json", walls_chunk)
write("content/chunks/finish/FinishDevolution.json", dev_chunk)
