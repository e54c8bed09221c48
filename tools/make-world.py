#!/usr/bin/env python3
# Writes the six environment settings: scenery templates, sky, ground and water materials and the
# setting files. Seeded, so running it again reproduces every file byte for byte.
"""Usage: tools/make-world.py [--content DIR] [--preview DIR [--game BIN]]

Writes, for Jungle, Winter, Asteroid, Apocalypse, Prairie and Bonus:
  content/prefabs/environment/<Setting>.json      surrounding scenery (root: EnvironmentSetting)
  content/materials/environment/<Setting>Sky.json  Sky shader
  content/materials/environment/<Setting>Ground.json / <Setting>UnderWater.json / <Setting>Water.json
  content/configs/settings/<Setting>.json          the setting record the level flow loads
The track runs along +z from the environment's origin; scenery covers z -60..660 on both sides.

--preview DIR also renders each setting as the running camera sees it, beside a stretch of
track, into DIR/<Setting>.png (with the game binary, build/release/bin/hatchling by default).
The scenes for that live in DIR, over links to the content folder; nothing is added to content.
"""

import argparse
import json
import math
import os
import random
import subprocess

SETTINGS = ["Jungle", "Winter", "Asteroid", "Apocalypse", "Prairie", "Bonus"]
MATTE = "materials/showcase/Ground.json"
GLOSSY = "materials/showcase/Creature.json"
Z_FROM, Z_TO = -60.0, 660.0


def r3(v):
    return round(float(v), 3) + 0.0


def vec(*values):
    return [r3(v) for v in values]


def rgba(r, g, b, a=1.0):
    return [r3(r), r3(g), r3(b), r3(a)]


def mesh(kind, size, color, material=MATTE, segments=None, shadows=True):
    c = {"$type": "MeshRenderer", "mesh": kind, "size": vec(*size), "material": material,
         "color": color}
    if segments:
        c["segments"] = segments
    if not shadows:
        c["castShadows"] = False
    return c


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name, "position": vec(*position)}
    if rotation is not None:
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = vec(*scale)
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def part(name, kind, position, size, color, material=MATTE, rotation=None, segments=None, shadows=True):
    return obj(name, position, rotation, components=[mesh(kind, size, color, material, segments, shadows)])


def jitter(rng, color, amount=0.06):
    return rgba(*[min(1.0, max(0.0, c + rng.uniform(-amount, amount))) for c in color[:3]], color[3])


def side_positions(rng, x_near, x_far, step, z_from=Z_FROM, z_to=Z_TO):
    """Positions along both sides of the track, one every `step` units (with scatter)."""
    out = []
    for side in (-1, 1):
        z = z_from + rng.uniform(0, step)
        while z < z_to:
            out.append((side * rng.uniform(x_near, x_far), z, side))
            z += step * rng.uniform(0.6, 1.4)
    return out


# --- Shared pieces -----------------------------------------------------------------------------

def land(setting, top_color, side_color, height=-0.8):
    """Two banks beside the water channel the track runs in."""
    length = Z_TO - Z_FROM
    centre = (Z_FROM + Z_TO) / 2
    children = []
    for side, name in ((-1, "Left"), (1, "Right")):
        children.append(part(f"Bank{name}", "Box", (side * 90, height - 3, centre), (160, 6, length),
                             side_color))
        children.append(part(f"Bank{name}Top", "Box", (side * 90, height - 0.08, centre),
                             (160.4, 0.2, length + 0.4), top_color))
    children.append(part("Riverbed", "Box", (0, -4.2, centre), (40, 0.4, length), side_color,
                         shadows=False))
    return obj("Land", children=children)


def water(setting):
    """The level's water around the track, for the preview (a level brings its own)."""
    length = Z_TO - Z_FROM
    return obj("Channel Water", (0, -1.35, (Z_FROM + Z_TO) / 2), components=[
        mesh("Plane", (22, 1, length), rgba(1, 1, 1), f"materials/environment/{setting}Water.json",
             segments=24, shadows=False)])


def surroundings(setting):
    """Sky and fog for looking at a setting on its own; in a level the setting record sets them."""
    look = LOOKS[setting]
    return obj("Surroundings", components=[{
        "$type": "RenderEnvironment", "skyMaterial": f"materials/environment/{setting}Sky.json",
        "fog": True, "fogColor": rgba(*look["fog"]), "fogStart": 65, "fogEnd": 300}])


def mountains(rng, base, cap=None, count=18, x_from=110, x_to=190, h=(40, 90), name="Mountain"):
    out = []
    for i in range(count):
        side = -1 if i % 2 == 0 else 1
        x = side * rng.uniform(x_from, x_to)
        z = Z_FROM + (Z_TO - Z_FROM + 200) * (i + rng.uniform(0, 1)) / count
        height = rng.uniform(*h)
        width = height * rng.uniform(1.1, 1.6)
        kids = [part("Peak", "Cone", (0, height / 2, 0), (width, height, width * rng.uniform(0.8, 1.1)),
                     jitter(rng, base, 0.03), segments=7, shadows=False)]
        if cap:
            kids.append(part("Cap", "Cone", (0, height * 0.82, 0), (width * 0.36, height * 0.36, width * 0.36),
                             cap, segments=7, shadows=False))
        out.append(obj(f"{name} {i}", (x, -1, z), (0, rng.uniform(0, 360), 0), children=kids))
    return out


def rock(rng, name, pos, size, color):
    s = size
    return obj(name, pos, (rng.uniform(-10, 10), rng.uniform(0, 360), rng.uniform(-10, 10)), children=[
        part("Stone", "Sphere", (0, s * 0.3, 0), (s * 1.3, s * 0.8, s), jitter(rng, color, 0.04), segments=6),
        part("Chip", "Sphere", (s * 0.5, s * 0.15, s * 0.2), (s * 0.6, s * 0.45, s * 0.55),
             jitter(rng, color, 0.05), segments=5)])


def environment_root(setting, children):
    return {
        "$format": 1,
        "$comment": f"{setting} surroundings, written by tools/make-world.py. The track runs along +z "
                    "from the origin; the level places this at its water line.",
        "name": f"{setting} Environment",
        "id": "environment",
        "components": [{"$type": "EnvironmentSetting", "SettingType": setting}],
        "children": children,
    }


# --- Jungle ------------------------------------------------------------------------------------

def palm(rng, name, pos):
    h = rng.uniform(5, 8)
    lean = rng.uniform(-12, 12)
    trunk = [part(f"Trunk{i}", "Cylinder", (0, h * (i + 0.5) / 4, 0), (0.45 - i * 0.05, h / 4 + 0.1, 0.45 - i * 0.05),
                  jitter(rng, rgba(0.55, 0.4, 0.25), 0.04), segments=6) for i in range(4)]
    leaves = []
    for k in range(5):
        a = k * 72 + rng.uniform(-15, 15)
        leaves.append(obj(f"Leaf{k}", (0, h, 0), (0, a, 0), children=[
            part("Blade", "Box", (0, -0.3, 1.5), (0.9, 0.12, 3.2), jitter(rng, rgba(0.24, 0.62, 0.22), 0.05),
                 rotation=(25, 0, 0))]))
    leaves.append(part("Coconuts", "Sphere", (0, h - 0.3, 0), (0.8, 0.6, 0.8), rgba(0.42, 0.28, 0.15), segments=6))
    return obj(name, pos, (lean, rng.uniform(0, 360), 0), children=trunk + leaves)


def leafy_tree(rng, name, pos):
    h = rng.uniform(3, 6)
    green = rng.choice([rgba(0.2, 0.5, 0.18), rgba(0.28, 0.58, 0.2), rgba(0.16, 0.42, 0.2)])
    kids = [part("Trunk", "Cylinder", (0, h / 2, 0), (0.6, h, 0.6), rgba(0.45, 0.3, 0.2), segments=6)]
    for k in range(3):
        s = rng.uniform(2.6, 4.2)
        kids.append(part(f"Crown{k}", "Sphere", (rng.uniform(-1, 1), h + rng.uniform(-0.3, 1.4), rng.uniform(-1, 1)),
                         (s, s * 0.85, s), jitter(rng, green, 0.05), segments=8))
    return obj(name, pos, (0, rng.uniform(0, 360), 0), children=kids)


def fern(rng, name, pos):
    kids = []
    for k in range(5):
        kids.append(obj(f"Frond{k}", (0, 0, 0), (0, k * 72 + rng.uniform(-10, 10), 0), children=[
            part("Blade", "Wedge", (0, 0.35, 0.6), (0.5, 0.7, 1.4), jitter(rng, rgba(0.3, 0.66, 0.24), 0.05),
                 rotation=(-20, 0, 0))]))
    return obj(name, pos, children=kids)


def jungle(rng):
    kids = [land("Jungle", rgba(0.27, 0.47, 0.2), rgba(0.45, 0.32, 0.2))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 17, 7)):
        kind = rng.random()
        if kind < 0.4:
            near.append(palm(rng, f"Palm {i}", (x, -0.8, z)))
        elif kind < 0.7:
            near.append(fern(rng, f"Fern {i}", (x, -0.8, z)))
        else:
            near.append(rock(rng, f"Rock {i}", (x, -0.8, z), rng.uniform(0.8, 1.6), rgba(0.5, 0.5, 0.46)))
    mid = []
    for i, (x, z, side) in enumerate(side_positions(rng, 17, 40, 8)):
        mid.append(leafy_tree(rng, f"Tree {i}", (x, -0.8, z)) if rng.random() < 0.75
                   else palm(rng, f"Tall Palm {i}", (x, -0.8, z)))
    hills = []
    for i, (x, z, side) in enumerate(side_positions(rng, 40, 80, 30)):
        s = rng.uniform(22, 40)
        hills.append(part(f"Hill {i}", "Sphere", (x, -2, z), (s, s * rng.uniform(0.35, 0.55), s * 1.2),
                          jitter(rng, rgba(0.28, 0.55, 0.22), 0.05), segments=12))
    kids += [obj("Track Side", children=near), obj("Forest", children=mid), obj("Hills", children=hills),
             obj("Mountains", children=mountains(rng, rgba(0.36, 0.52, 0.42)))]
    return environment_root("Jungle", kids)


# --- Winter ------------------------------------------------------------------------------------

def pine(rng, name, pos, snow=True):
    h = rng.uniform(4, 8)
    kids = [part("Trunk", "Cylinder", (0, 0.6, 0), (0.5, 1.2, 0.5), rgba(0.4, 0.3, 0.24), segments=6)]
    for k in range(3):
        w = h * (0.55 - k * 0.13)
        y = 1 + k * h * 0.25
        kids.append(part(f"Tier{k}", "Cone", (0, y + h * 0.2, 0), (w, h * 0.42, w), rgba(0.16, 0.36, 0.3), segments=8))
        if snow:
            kids.append(part(f"Snow{k}", "Cone", (0, y + h * 0.3, 0), (w * 0.62, h * 0.24, w * 0.62),
                             rgba(0.95, 0.97, 1.0), segments=8))
    return obj(name, pos, (0, rng.uniform(0, 360), 0), children=kids)


def ice_spike(rng, name, pos):
    kids = []
    for k in range(rng.randint(2, 4)):
        h = rng.uniform(1.5, 4.5)
        kids.append(part(f"Spike{k}", "Cone", (rng.uniform(-0.8, 0.8), h / 2, rng.uniform(-0.8, 0.8)),
                         (0.8, h, 0.8), rgba(0.7, 0.9, 1.0, 0.75), "materials/track/Ice.json",
                         rotation=(rng.uniform(-15, 15), 0, rng.uniform(-15, 15)), segments=6))
    return obj(name, pos, children=kids)


def winter(rng):
    kids = [land("Winter", rgba(0.93, 0.96, 1.0), rgba(0.7, 0.78, 0.86))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 17, 7)):
        k = rng.random()
        if k < 0.45:
            near.append(ice_spike(rng, f"Ice Spike {i}", (x, -0.8, z)))
        elif k < 0.75:
            s = rng.uniform(2, 4)
            near.append(part(f"Snow Mound {i}", "Sphere", (x, -0.9, z), (s * 1.4, s * 0.6, s),
                             jitter(rng, rgba(0.94, 0.96, 1.0), 0.03), segments=8))
        else:
            near.append(pine(rng, f"Small Pine {i}", (x, -0.8, z)))
    mid = [pine(rng, f"Pine {i}", (x, -0.8, z)) for i, (x, z, side) in enumerate(side_positions(rng, 17, 45, 8))]
    floes = []
    for i in range(26):
        x = rng.choice([-1, 1]) * rng.uniform(7.5, 9)
        z = Z_FROM + (Z_TO - Z_FROM) * (i + rng.random()) / 26
        s = rng.uniform(1.2, 2.2)
        floes.append(part(f"Ice Floe {i}", "Cylinder", (x, -1.3, z), (s, 0.3, s * 0.8), rgba(0.88, 0.95, 1.0),
                          segments=6, rotation=(0, rng.uniform(0, 360), 0)))
    kids += [obj("Track Side", children=near), obj("Pine Forest", children=mid),
             obj("Ice Floes", children=floes),
             obj("Mountains", children=mountains(rng, rgba(0.6, 0.68, 0.78), rgba(0.97, 0.98, 1.0), h=(50, 100)))]
    snow = [obj(f"Snowfall {i}", (0, 16, Z_FROM + 40 + 80 * i), components=[{
        "$type": "ParticleSystem", "loop": True, "playOnAwake": True, "rate": 45,
        "lifetime": [5, 7], "speed": [0.2, 0.6], "size": [0.18, 0.32], "colorStart": rgba(1, 1, 1, 0.9),
        "colorEnd": rgba(1, 1, 1, 0), "gravity": 0.4, "shapeRadius": 40, "maxParticles": 320,
        "worldSpace": True, "seed": 7 + i, "material": "materials/showcase/Dust.json"}])
        for i in range(int((Z_TO - Z_FROM) // 80))]
    kids.append(obj("Snowfall", children=snow))
    return environment_root("Winter", kids)


# --- Asteroid ----------------------------------------------------------------------------------

def crater(rng, name, pos):
    s = rng.uniform(4, 9)
    return obj(name, pos, children=[
        part("Rim", "Cylinder", (0, 0.2, 0), (s, 0.5, s), rgba(0.42, 0.38, 0.46), segments=12),
        part("Pit", "Cylinder", (0, 0.3, 0), (s * 0.75, 0.5, s * 0.75), rgba(0.22, 0.2, 0.27), segments=12)])


def crystal_cluster(rng, name, pos, color, material="materials/environment/AsteroidGlow.json"):
    kids = []
    for k in range(rng.randint(3, 5)):
        h = rng.uniform(1.2, 3.5)
        kids.append(part(f"Crystal{k}", "Cone", (rng.uniform(-0.7, 0.7), h / 2, rng.uniform(-0.7, 0.7)),
                         (0.7, h, 0.7), color, material,
                         rotation=(rng.uniform(-20, 20), 0, rng.uniform(-20, 20)), segments=5))
    return obj(name, pos, children=kids)


def asteroid(rng):
    kids = [land("Asteroid", rgba(0.4, 0.36, 0.44), rgba(0.28, 0.25, 0.32))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 18, 7)):
        k = rng.random()
        if k < 0.35:
            near.append(crystal_cluster(rng, f"Crystals {i}", (x, -0.8, z),
                                        rng.choice([rgba(0.55, 0.4, 1.0), rgba(0.3, 0.9, 1.0)])))
        elif k < 0.65:
            near.append(rock(rng, f"Boulder {i}", (x, -0.8, z), rng.uniform(1, 2.5), rgba(0.4, 0.37, 0.44)))
        else:
            near.append(crater(rng, f"Crater {i}", (x, -0.9, z)))
    spires = []
    for i, (x, z, side) in enumerate(side_positions(rng, 18, 60, 9)):
        h = rng.uniform(6, 18)
        spires.append(obj(f"Spire {i}", (x, -0.8, z), (rng.uniform(-8, 8), rng.uniform(0, 360), 0), children=[
            part("Column", "Cone", (0, h / 2, 0), (h * 0.35, h, h * 0.3), jitter(rng, rgba(0.34, 0.3, 0.4), 0.04),
                 segments=5),
            part("Shelf", "Sphere", (0, h * 0.3, 0), (h * 0.45, h * 0.12, h * 0.4), rgba(0.3, 0.27, 0.35),
                 segments=6)]))
    meteorites = []
    for i in range(48):
        x = rng.choice([-1, 1]) * rng.uniform(14, 60)
        z = rng.uniform(Z_FROM, Z_TO + 100)
        s = rng.uniform(2, 7)
        meteorites.append(obj(f"Meteorite {i}", (x, rng.uniform(5, 22), z),
                              (rng.uniform(0, 360), rng.uniform(0, 360), 0),
                              components=[{"$type": "MeteoriteMover"}], children=[
            part("Body", "Sphere", (0, 0, 0), (s, s * 0.8, s * 0.9), jitter(rng, rgba(0.36, 0.32, 0.36), 0.05),
                 segments=6, shadows=False),
            part("Lump", "Sphere", (s * 0.35, s * 0.2, 0), (s * 0.5, s * 0.4, s * 0.5), rgba(0.3, 0.27, 0.3),
                 segments=5, shadows=False),
            part("Glow", "Sphere", (-s * 0.3, -s * 0.2, s * 0.1), (s * 0.3, s * 0.25, s * 0.3),
                 rgba(1.0, 0.55, 0.2), "materials/environment/AsteroidGlow.json", segments=5, shadows=False)]))
    kids += [obj("Track Side", children=near), obj("Spires", children=spires),
             obj("Meteorites", id="meteorites", children=meteorites),
             obj("Mountains", children=mountains(rng, rgba(0.3, 0.26, 0.38), h=(30, 70), name="Ridge"))]
    return environment_root("Asteroid", kids)


# --- Apocalypse --------------------------------------------------------------------------------

def ruin(rng, name, pos):
    w = rng.uniform(4, 8)
    d = rng.uniform(4, 8)
    h = rng.uniform(6, 20)
    grey = jitter(rng, rgba(0.42, 0.4, 0.38), 0.04)
    kids = [part("Block", "Box", (0, h / 2, 0), (w, h, d), grey)]
    # Broken top: a few stubs of the upper floors.
    for k in range(3):
        sh = rng.uniform(1, 4)
        kids.append(part(f"Stub{k}", "Box", (rng.uniform(-w / 3, w / 3), h + sh / 2, rng.uniform(-d / 3, d / 3)),
                         (w * rng.uniform(0.2, 0.4), sh, d * rng.uniform(0.2, 0.4)), grey))
    # Dark window rows facing the track.
    for row in range(int(h // 3)):
        kids.append(part(f"Windows{row}", "Box", (0, 1.8 + row * 3, 0), (w + 0.05, 1.0, d * 0.8),
                         rgba(0.12, 0.1, 0.1)))
    return obj(name, pos, (0, rng.uniform(-25, 25), rng.uniform(-4, 4)), children=kids)


def smoke(name, pos, seed, color):
    return obj(name, pos, components=[{
        "$type": "ParticleSystem", "loop": True, "playOnAwake": True, "rate": 6,
        "lifetime": [5, 8], "speed": [1.5, 2.5], "size": [2.5, 4.5], "sizeOverLife": [0.6, 2.6],
        "colorStart": color, "colorEnd": rgba(0.2, 0.18, 0.18, 0), "gravity": -0.15, "drag": 0.2,
        "shapeRadius": 1.0, "spreadAngle": 12, "maxParticles": 60, "worldSpace": True, "seed": seed,
        "material": "materials/showcase/Dust.json"}])


def apocalypse(rng):
    kids = [land("Apocalypse", rgba(0.4, 0.36, 0.32), rgba(0.3, 0.26, 0.23))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 17, 6)):
        k = rng.random()
        if k < 0.35:
            near.append(rock(rng, f"Rubble {i}", (x, -0.8, z), rng.uniform(0.8, 1.8), rgba(0.45, 0.42, 0.4)))
        elif k < 0.6:
            h = rng.uniform(2.5, 5)
            near.append(obj(f"Dead Tree {i}", (x, -0.8, z), (rng.uniform(-8, 8), rng.uniform(0, 360), 0), children=[
                part("Trunk", "Cylinder", (0, h / 2, 0), (0.35, h, 0.35), rgba(0.25, 0.2, 0.17), segments=5),
                part("Branch", "Cylinder", (0.5, h * 0.7, 0), (0.18, h * 0.5, 0.18), rgba(0.25, 0.2, 0.17),
                     rotation=(0, 0, -40), segments=5)]))
        elif k < 0.8:
            near.append(obj(f"Barrel {i}", (x, -0.8, z), children=[
                part("Drum", "Cylinder", (0, 0.6, 0), (0.9, 1.2, 0.9), rgba(0.5, 0.22, 0.14), GLOSSY, segments=10),
                part("Fire", "Sphere", (0, 1.3, 0), (0.7, 0.6, 0.7), rgba(1.0, 0.5, 0.12),
                     "materials/environment/ApocalypseGlow.json", segments=6)]))
        else:
            near.append(obj(f"Car Wreck {i}", (x, -0.8, z), (0, rng.uniform(0, 360), rng.uniform(-10, 10)), children=[
                part("Body", "Box", (0, 0.6, 0), (1.8, 0.9, 3.8), rgba(0.45, 0.3, 0.22)),
                part("Cab", "Box", (0, 1.3, -0.3), (1.6, 0.7, 1.8), rgba(0.38, 0.26, 0.2))]))
    ruins = [ruin(rng, f"Ruin {i}", (x, -0.8, z)) for i, (x, z, side) in enumerate(side_positions(rng, 18, 55, 11))]
    smokes = []
    for i in range(18):
        x = (-1 if i % 2 else 1) * rng.uniform(12, 24)
        z = Z_FROM + (Z_TO - Z_FROM) * (i + rng.random()) / 18
        color = rgba(0.25, 0.22, 0.22, 0.75) if i % 3 else rgba(0.55, 0.3, 0.18, 0.7)
        smokes.append(smoke(f"Smoke {i}", (x, 2, z), 100 + i, color))
    kids += [obj("Track Side", children=near), obj("Ruins", children=ruins), obj("Smoke", children=smokes),
             obj("Mountains", children=mountains(rng, rgba(0.4, 0.3, 0.26), h=(30, 60), name="Slag Heap"))]
    return environment_root("Apocalypse", kids)


# --- Prairie -----------------------------------------------------------------------------------

def cactus(rng, name, pos):
    h = rng.uniform(2.5, 5)
    green = jitter(rng, rgba(0.3, 0.55, 0.3), 0.04)
    kids = [part("Stem", "Capsule", (0, h / 2, 0), (0.8, h, 0.8), green, segments=8)]
    for k, side in enumerate(rng.sample([-1, 1], rng.randint(1, 2))):
        y = rng.uniform(h * 0.35, h * 0.6)
        kids.append(part(f"Elbow{k}", "Capsule", (side * 0.7, y, 0), (0.5, 0.5, 1.1), green,
                         rotation=(0, 0, 90), segments=8))
        kids.append(part(f"Arm{k}", "Capsule", (side * 1.0, y + 0.7, 0), (0.5, 1.6, 0.5), green, segments=8))
    return obj(name, pos, (0, rng.uniform(0, 360), 0), children=kids)


def mesa(rng, name, pos):
    w = rng.uniform(18, 36)
    h = rng.uniform(10, 26)
    layers = [rgba(0.78, 0.42, 0.26), rgba(0.86, 0.55, 0.34), rgba(0.72, 0.36, 0.22), rgba(0.9, 0.64, 0.42)]
    kids = []
    for k in range(4):
        kids.append(part(f"Layer{k}", "Cylinder", (0, h * (k + 0.5) / 4, 0), (w * (1 - k * 0.06), h / 4 + 0.05,
                                                                                 w * 0.7 * (1 - k * 0.06)),
                         layers[k], segments=9))
    return obj(name, pos, (0, rng.uniform(0, 360), 0), children=kids)


def prairie(rng):
    kids = [land("Prairie", rgba(0.88, 0.72, 0.46), rgba(0.74, 0.5, 0.32))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 17, 7)):
        k = rng.random()
        if k < 0.45:
            near.append(cactus(rng, f"Cactus {i}", (x, -0.8, z)))
        elif k < 0.7:
            s = rng.uniform(0.7, 1.2)
            near.append(part(f"Tumbleweed {i}", "Sphere", (x, -0.8 + s / 2, z), (s, s, s), rgba(0.66, 0.52, 0.32),
                             segments=6))
        else:
            near.append(rock(rng, f"Rock {i}", (x, -0.8, z), rng.uniform(0.8, 1.8), rgba(0.76, 0.5, 0.34)))
    mid = [cactus(rng, f"Far Cactus {i}", (x, -0.8, z)) for i, (x, z, side) in
           enumerate(side_positions(rng, 18, 40, 9))]
    mesas = [mesa(rng, f"Mesa {i}", (x, -0.8, z)) for i, (x, z, side) in enumerate(side_positions(rng, 45, 90, 40))]
    kids += [obj("Track Side", children=near), obj("Cacti", children=mid), obj("Mesas", children=mesas),
             obj("Mountains", children=mountains(rng, rgba(0.7, 0.46, 0.36), h=(25, 50), name="Butte"))]
    return environment_root("Prairie", kids)


# --- Bonus -------------------------------------------------------------------------------------

def coin_pile(rng, name, pos):
    kids = []
    for k in range(rng.randint(5, 9)):
        kids.append(part(f"Coin{k}", "Cylinder", (rng.uniform(-1, 1), 0.1 + k * 0.22, rng.uniform(-1, 1)),
                         (1.1, 0.2, 1.1), rgba(1.0, 0.8, 0.25), "materials/environment/BonusGold.json",
                         rotation=(rng.uniform(-12, 12), 0, rng.uniform(-12, 12)), segments=12))
    return obj(name, pos, children=kids)


def chest(rng, name, pos):
    return obj(name, pos, (0, rng.uniform(-40, 40), 0), children=[
        part("Box", "Box", (0, 0.6, 0), (2.2, 1.2, 1.4), rgba(0.55, 0.3, 0.15)),
        part("Lid", "Cylinder", (0, 1.2, 0), (1.4, 2.2, 1.4), rgba(0.6, 0.33, 0.16), rotation=(0, 0, 90), segments=10),
        part("Band", "Box", (0, 0.9, 0), (0.3, 1.9, 1.5), rgba(1.0, 0.8, 0.25), "materials/environment/BonusGold.json"),
        part("Treasure", "Sphere", (0, 1.5, 0.2), (1.6, 0.6, 1.0), rgba(1.0, 0.85, 0.3),
             "materials/environment/BonusGold.json", segments=8)])


def balloon(rng, name, pos):
    color = rng.choice([rgba(1, 0.35, 0.45), rgba(0.35, 0.7, 1), rgba(1, 0.85, 0.3), rgba(0.6, 0.9, 0.4),
                        rgba(0.8, 0.5, 1)])
    return obj(name, pos, components=[{"$type": "DecorMover"}], children=[
        part("Ball", "Sphere", (0, 0, 0), (1.6, 2.0, 1.6), color, GLOSSY, segments=12),
        part("Knot", "Cone", (0, -1.1, 0), (0.3, 0.3, 0.3), color, GLOSSY, rotation=(180, 0, 0), segments=6),
        part("String", "Cylinder", (0, -2.6, 0), (0.04, 2.8, 0.04), rgba(0.95, 0.95, 0.95), shadows=False)])


def bonus(rng):
    kids = [land("Bonus", rgba(0.5, 0.8, 0.45), rgba(0.9, 0.7, 0.4))]
    near = []
    for i, (x, z, side) in enumerate(side_positions(rng, 10.8, 17, 7)):
        k = rng.random()
        if k < 0.4:
            near.append(coin_pile(rng, f"Coins {i}", (x, -0.8, z)))
        elif k < 0.7:
            near.append(chest(rng, f"Chest {i}", (x, -0.8, z)))
        else:
            near.append(crystal_cluster(rng, f"Gems {i}", (x, -0.8, z),
                                        rng.choice([rgba(1, 0.3, 0.5), rgba(0.3, 0.9, 1), rgba(0.6, 1, 0.4)]),
                                        "materials/track/Crystal.json"))
    poles = []
    z = Z_FROM
    i = 0
    while z < Z_TO:
        for side in (-1, 1):
            kids_p = [part("Pole", "Cylinder", (0, 3, 0), (0.6, 6, 0.6), rgba(0.98, 0.98, 1.0), segments=8)]
            for b in range(4):
                kids_p.append(part(f"Stripe{b}", "Cylinder", (0, 0.75 + b * 1.5, 0), (0.64, 0.5, 0.64),
                                   rgba(1, 0.3, 0.4) if (b + i) % 2 else rgba(0.3, 0.6, 1), segments=8))
            kids_p.append(part("Star", "Sphere", (0, 6.4, 0), (1.1, 1.1, 1.1), rgba(1.0, 0.85, 0.3),
                               "materials/environment/BonusGold.json", segments=8))
            poles.append(obj(f"Pole {i}{'L' if side < 0 else 'R'}", (side * 10.6, -0.8, z), children=kids_p))
        z += 24
        i += 1
    balloons = [balloon(rng, f"Balloon {i}", (x, rng.uniform(5, 16), z))
                for i, (x, z, side) in enumerate(side_positions(rng, 12, 40, 9))]
    towers = []
    for i, (x, z, side) in enumerate(side_positions(rng, 30, 70, 26)):
        h = rng.uniform(10, 22)
        towers.append(obj(f"Gold Tower {i}", (x, -0.8, z), children=[
            part("Column", "Cylinder", (0, h / 2, 0), (4, h, 4), rgba(0.98, 0.9, 0.75), segments=12),
            part("Roof", "Cone", (0, h + 2.5, 0), (5.2, 5, 5.2), rgba(1, 0.4, 0.5), GLOSSY, segments=12),
            part("Crown", "Sphere", (0, h + 5.4, 0), (1.2, 1.2, 1.2), rgba(1.0, 0.82, 0.3),
                 "materials/environment/BonusGold.json", segments=8)]))
    kids += [obj("Track Side", children=near), obj("Candy Poles", children=poles),
             obj("Balloons", id="balloons", children=balloons), obj("Towers", children=towers),
             obj("Mountains", children=mountains(rng, rgba(0.62, 0.72, 0.5), rgba(1.0, 0.96, 0.98), h=(30, 60),
                                                 name="Hill"))]
    return environment_root("Bonus", kids)


# --- Materials and setting files ---------------------------------------------------------------

LOOKS = {
    # sky top, horizon, bottom, sun (w: glow), exponent; fog; water; border; ground gloss and tint
    "Jungle": dict(top=(0.3, 0.58, 0.88), horizon=(0.8, 0.92, 0.86), bottom=(0.72, 0.86, 0.78),
                   sun=(1.0, 0.95, 0.75, 0.04), exp=0.6, fog=(0.72, 0.86, 0.78), water=(0.12, 0.6, 0.62),
                   border=(0.85, 1.0, 0.95, 0.9), gloss=0.05, emission=(0.02, 0.04, 0.0),
                   under=(0.3, 0.42, 0.3), under_emission=(0.0, 0.03, 0.03)),
    "Winter": dict(top=(0.45, 0.62, 0.86), horizon=(0.9, 0.94, 0.98), bottom=(0.84, 0.9, 0.96),
                   sun=(1.0, 1.0, 0.95, 0.03), exp=0.5, fog=(0.84, 0.9, 0.96), water=(0.32, 0.62, 0.82),
                   border=(1.0, 1.0, 1.0, 0.95), gloss=0.3, emission=(0.05, 0.07, 0.1),
                   under=(0.5, 0.62, 0.74), under_emission=(0.02, 0.05, 0.09)),
    "Asteroid": dict(top=(0.05, 0.03, 0.14), horizon=(0.36, 0.24, 0.52), bottom=(0.26, 0.2, 0.4),
                     sun=(1.0, 0.75, 0.95, 0.16), exp=0.45, fog=(0.26, 0.2, 0.4), water=(0.38, 0.2, 0.7),
                     border=(0.8, 0.6, 1.0, 0.9), gloss=0.1, emission=(0.04, 0.02, 0.08),
                     under=(0.3, 0.24, 0.4), under_emission=(0.06, 0.02, 0.1)),
    "Apocalypse": dict(top=(0.36, 0.26, 0.24), horizon=(0.86, 0.56, 0.34), bottom=(0.62, 0.46, 0.36),
                       sun=(1.0, 0.55, 0.25, 0.08), exp=0.55, fog=(0.62, 0.46, 0.36), water=(0.42, 0.5, 0.2),
                       border=(0.7, 0.75, 0.4, 0.8), gloss=0.0, emission=(0.06, 0.02, 0.0),
                       under=(0.34, 0.3, 0.22), under_emission=(0.04, 0.05, 0.0)),
    "Prairie": dict(top=(0.36, 0.62, 0.9), horizon=(0.98, 0.88, 0.7), bottom=(0.94, 0.84, 0.68),
                    sun=(1.0, 0.9, 0.6, 0.05), exp=0.7, fog=(0.94, 0.84, 0.68), water=(0.2, 0.58, 0.7),
                    border=(1.0, 0.95, 0.85, 0.9), gloss=0.0, emission=(0.06, 0.03, 0.0),
                    under=(0.62, 0.48, 0.32), under_emission=(0.02, 0.04, 0.04)),
    "Bonus": dict(top=(0.5, 0.42, 0.9), horizon=(1.0, 0.78, 0.86), bottom=(0.96, 0.78, 0.86),
                  sun=(1.0, 0.9, 0.5, 0.07), exp=0.6, fog=(0.96, 0.78, 0.86), water=(0.25, 0.75, 0.9),
                  border=(1.0, 0.95, 0.6, 1.0), gloss=0.15, emission=(0.08, 0.06, 0.0),
                  under=(0.55, 0.5, 0.7), under_emission=(0.05, 0.03, 0.08)),
}

BUILDERS = {"Jungle": jungle, "Winter": winter, "Asteroid": asteroid, "Apocalypse": apocalypse,
            "Prairie": prairie, "Bonus": bonus}


def materials(setting):
    look = LOOKS[setting]
    out = {
        f"{setting}Sky.json": {
            "$comment": f"{setting} sky.", "shader": "Sky", "properties": {
                "_TopColor": rgba(*look["top"]), "_HorizonColor": rgba(*look["horizon"]),
                "_BottomColor": rgba(*look["bottom"]), "_SunColor": [r3(v) for v in look["sun"]],
                "_Exponent": look["exp"]}},
        f"{setting}Ground.json": {
            "$comment": f"{setting} track blocks above the water line; renderer colours keep their hue, "
                        "the sheen and the glow give the setting's light.",
            "shader": "Lit", "properties": {
                "_Color": rgba(1, 1, 1), "_Glossiness": look["gloss"],
                "_Emission": rgba(*look["emission"], 1)}},
        f"{setting}UnderWater.json": {
            "$comment": f"{setting} blocks under the water line: darker and tinted by the water.",
            "shader": "Lit", "properties": {
                "_Color": rgba(*look["under"]), "_Glossiness": 0.1,
                "_Emission": rgba(*look["under_emission"], 1)}},
        f"{setting}Water.json": {
            "$comment": f"{setting} water around the track.", "shader": "Water", "properties": {
                "_WaterColor": rgba(*look["water"]), "_BorderColor": [r3(v) for v in look["border"]],
                "_Tiling": [10, 30, 0, 0], "_DistTiling": [1, 1, 0, 0], "_MoveDirection": [0, 0, 0.04, 0],
                "_TextureVisibility": 0.35, "_WaterHeight": 0.06, "_WaterDeep": 0.4, "_WaterDepth": 2.4,
                "_WaterMinAlpha": 0.6, "_BorderWidth": 0.0}},
    }
    if setting == "Asteroid":
        out["AsteroidGlow.json"] = {"$comment": "Self-lit crystals and hot meteorite cores.", "shader": "Lit",
                                    "properties": {"_Color": rgba(1, 1, 1), "_Glossiness": 0.6,
                                                   "_Emission": rgba(0.45, 0.3, 0.6, 1)}}
    if setting == "Apocalypse":
        out["ApocalypseGlow.json"] = {"$comment": "Fires in the barrels.", "shader": "Lit",
                                      "properties": {"_Color": rgba(1, 1, 1), "_Glossiness": 0.0,
                                                     "_Emission": rgba(0.9, 0.45, 0.1, 1)}}
    if setting == "Bonus":
        out["BonusGold.json"] = {"$comment": "Shiny gold of coins and trims.", "shader": "Lit",
                                 "properties": {"_Color": rgba(1, 1, 1), "_Glossiness": 0.8,
                                                "_Emission": rgba(0.25, 0.18, 0.02, 1)}}
    return out


def setting_file(setting):
    look = LOOKS[setting]
    return {
        "$comment": f"The {setting} setting: what a level shown in it looks like.",
        "SettingType": setting,
        "SkyBox": f"materials/environment/{setting}Sky.json",
        "FogColor": rgba(*look["fog"]),
        "WaterColor": rgba(*look["water"]),
        "EnvironmentPrefab": f"prefabs/environment/{setting}.json",
        "AboveWaterMaterial": f"materials/environment/{setting}Ground.json",
        "UnderWaterMaterial": f"materials/environment/{setting}UnderWater.json",
        "SmallTrapPrefab": f"prefabs/traps/{setting}/SlowDownTrapSmall.json",
        "MediumTrapPrefab": f"prefabs/traps/{setting}/SlowDownTrapMedium.json",
        "LargeTrapPrefab": f"prefabs/traps/{setting}/SlowDownTrapLarge.json",
    }


def dumps(value, indent=0):
    """JSON with two-space indentation, but lists of numbers and short objects kept on one line."""
    pad = "  " * (indent + 1)
    if isinstance(value, dict):
        flat = json.dumps(value)
        if len(flat) <= 60 and not any(isinstance(v, (dict, list)) for v in value.values()):
            return flat
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    if isinstance(value, list):
        if all(isinstance(v, (int, float, str)) for v in value) and len(json.dumps(value)) <= 90:
            return json.dumps(value)
        if not value:
            return "[]"
        items = [f"{pad}{dumps(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + "  " * indent + "]"
    return json.dumps(value)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(data))
        f.write("\n")


def preview(content, out_dir, game):
    """Renders every setting from the running camera's place into out_dir/<Setting>.png."""
    root = os.path.join(os.path.abspath(out_dir), "content")
    os.makedirs(os.path.join(root, "scenes"), exist_ok=True)
    content = os.path.abspath(content)
    for name in os.listdir(content):
        link = os.path.join(root, name)
        if name != "scenes" and not os.path.lexists(link):
            os.symlink(os.path.join(content, name), link)
    for setting in SETTINGS:
        objects = [
            obj("Sun", rotation=(50, -30, 0), components=[{
                "$type": "DirectionalLight", "color": rgba(1, 0.95, 0.85), "intensity": 0.8,
                "shadowStrength": 0.6, "shadowDistance": 60}]),
            obj("Camera", (0, 6.5, -4), (22, 0, 0), components=[
                {"$type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 400}]),
            surroundings(setting),
            {"name": "Environment", "template": f"prefabs/environment/{setting}.json"},
            water(setting),
            {"name": "Track", "template": "prefabs/track/Ground.json", "position": [0, 0, 150],
             "scale": [12, 1, 300]},
        ]
        scene = os.path.join(root, "scenes", f"preview-{setting}.json")
        write(scene, {"$format": 1, "objects": objects})
        png = os.path.join(os.path.abspath(out_dir), f"{setting}.png")
        env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
                   SDL_AUDIODRIVER="dummy")
        # A debug build reports the graphics driver's own allocations as leaks at exit.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        result = subprocess.run([game, "--content", root, "--scene", scene, "--frames", "120", "--size",
                                 "540x960", "--screenshot", png], env=env, capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(png):
            raise SystemExit(f"{setting}: the game could not render the preview:\n{result.stderr[-2000:]}")
        print(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    parser.add_argument("--preview", metavar="DIR", help="also render each setting into DIR/<Setting>.png")
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "bin",
                                                       "hatchling"))
    args = parser.parse_args()
    for index, setting in enumerate(SETTINGS):
        rng = random.Random(1000 + index)
        write(os.path.join(args.content, "prefabs", "environment", f"{setting}.json"), BUILDERS[setting](rng))
        for name, data in materials(setting).items():
            write(os.path.join(args.content, "materials", "environment", name), data)
        write(os.path.join(args.content, "configs", "settings", f"{setting}.json"), setting_file(setting))
    print(f"wrote {len(SETTINGS)} settings under {os.path.normpath(args.content)}")
    if args.preview:
        preview(args.content, args.preview, args.game)


if __name__ == "__main__":
    main()
