#!/usr/bin/env python3
"""Writes free ride's content from the city's road network (data/roads/city.json) and the
solid shapes of the city prefab (data/prefabs/city.json):

- data/prefabs/tasks.json: the "Tasks" object, the task table of the gameplay scene. Entry 0
  is never offered; tasks 1 to 19 each stand on a road, spread over the city, with a goal
  volume across the road, a beacon seen from afar and a text that says where to go.
- data/prefabs/pedestrians.json: the "Pedestrians" object, people walking the pavements
  round the blocks, some with a companion who follows them.
- data/prefabs/freeRide.json: the "FreeRide" object, the spots where the spare motorbike and
  the helicopter wait and the pad that offers coins for an advertisement.
- the positions of /Vehicles/SpareBike and /Vehicles/Helicopter in data/scenes/GamePlayMain.json.

Everything follows from the data: the same city gives the same files.
Run from the repository folder: tools/freeride.py
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from city import dump, write  # noqa: E402  the repository's JSON layout

ROADS = "data/roads/city.json"
CITY = "data/prefabs/city.json"
SCENE = "data/scenes/GamePlayMain.json"

TASK_COUNT = 19  # the task cycle offers entries 1 to 19
WALKERS = 32  # people walking round the blocks, one in four with a companion
PAVEMENT = 2  # m from the kerb to the middle of the pavement's free strip
WALK_SPEED = 1.4  # m/s
FOLLOWER_SPEED = 0.135  # a follower walks ten times this many m/s on the ground
CLEARANCE = 3  # m kept from solid shapes
GOAL_HEIGHT = 60  # m: the goal volume reaches a helicopter flying low over the beacon

ERRANDS = [
    "Deliver a parcel", "Pick up a passenger", "Bring the keys", "Collect the takeaway",
    "Drop off the flowers", "Fetch the mechanic", "Carry the medicine", "Take the tickets",
    "Deliver the newspapers", "Pick up the photographer", "Bring the spare tyre",
    "Collect a lost wallet", "Deliver the birthday cake", "Fetch the plumber",
    "Take the mail", "Pick up the band's drummer", "Bring the toolbox", "Deliver the pizza",
    "Collect the dry cleaning",
]
COMPASS = ["north", "north-east", "east", "south-east", "south", "south-west", "west",
           "north-west"]
SHIRTS = [[0.8, 0.25, 0.2], [0.2, 0.45, 0.8], [0.95, 0.8, 0.25], [0.3, 0.65, 0.35],
          [0.6, 0.3, 0.7], [0.9, 0.55, 0.2], [0.85, 0.85, 0.85], [0.25, 0.25, 0.3]]


def read_json(path):
    text = open(path).read()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))


# ---------------------------------------------------------------- the city as shapes

class Box:
    """A solid shape's footprint on the ground: a centre, half sizes and a turn about y."""

    def __init__(self, x, z, hx, hz, yaw, top):
        self.x, self.z, self.hx, self.hz, self.yaw, self.top = x, z, hx, hz, yaw, top

    def inside(self, x, z, grow=0.0):
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        dx, dz = x - self.x, z - self.z
        lx, lz = dx * c - dz * s, dx * s + dz * c
        return abs(lx) <= self.hx + grow and abs(lz) <= self.hz + grow


def shapes(node, origin=(0.0, 0.0, 0.0), yaw=0.0, found=None):
    """Solid boxes that stand above the ground, and the water volumes, of a prefab's tree."""
    found = found if found is not None else {"solid": [], "water": []}
    if "prefab" in node and node["prefab"] != "city" and "children" not in node:
        pass
    px, py, pz = (node.get("position") or [0, 0, 0])
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    here = (origin[0] + px * c + pz * s, origin[1] + py, origin[2] - px * s + pz * c)
    turn = yaw + (node.get("rotation") or [0, 0, 0])[1]
    for comp in node.get("components", []):
        if comp.get("type") != "BoxCollider":
            continue
        size = comp.get("size", [1, 1, 1])
        cx, cy, cz = comp.get("center", [0, 0, 0])
        ct, st = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        x, z = here[0] + cx * ct + cz * st, here[2] - cx * st + cz * ct
        top = here[1] + cy + size[1] / 2
        box = Box(x, z, size[0] / 2, size[2] / 2, turn, top)
        if node.get("tag") == "Water":
            found["water"].append(box)
        elif not comp.get("isTrigger") and top > 0.5:
            found["solid"].append(box)
    for child in node.get("children", []):
        shapes(child, here, turn, found)
    return found


class City:
    def __init__(self):
        net = read_json(ROADS)
        self.width = net.get("width", 14)
        self.junction_radius = net.get("junctionRadius", 7)
        self.junctions = {j["name"]: tuple(j["position"]) for j in net["junctions"]}
        self.roads = []
        for r in net["roads"]:
            line = [self.junctions[r["from"]]] + [tuple(p) for p in r.get("points", [])] + \
                [self.junctions[r["to"]]]
            self.roads.append({"from": r["from"], "to": r["to"], "line": line,
                               "width": r.get("width", self.width), "kind": r.get("kind", "")})
        found = shapes(read_json(CITY))
        self.solid, self.water = found["solid"], found["water"]
        xs = [p[0] for p in self.junctions.values()]
        zs = [p[2] for p in self.junctions.values()]
        self.centre = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)

    def blocked(self, x, z, grow=CLEARANCE):
        return any(b.inside(x, z, grow) for b in self.solid) or \
            any(b.inside(x, z, grow) for b in self.water)

    def reachable(self):
        """The junctions joined to the largest part of the network."""
        links = {name: set() for name in self.junctions}
        for r in self.roads:
            links[r["from"]].add(r["to"])
            links[r["to"]].add(r["from"])
        best = set()
        seen = set()
        for start in sorted(links):
            if start in seen:
                continue
            part, todo = set(), [start]
            while todo:
                j = todo.pop()
                if j in part:
                    continue
                part.add(j)
                todo.extend(links[j] - part)
            seen |= part
            if len(part) > len(best):
                best = part
        return best

    def road_distance(self, x, z):
        """How far a point lies from the nearest road's centre line, and that road's width."""
        best = (float("inf"), self.width)
        for r in self.roads:
            for a, b in zip(r["line"], r["line"][1:]):
                best = min(best, (segment_distance(x, z, a, b), r["width"]))
        return best


def segment_distance(x, z, a, b):
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    dx, dz = bx - ax, bz - az
    length = dx * dx + dz * dz
    t = 0 if length == 0 else max(0, min(1, ((x - ax) * dx + (z - az) * dz) / length))
    return math.hypot(x - ax - t * dx, z - az - t * dz)


def along(line, t):
    """The point a share t of the way along a polyline, and the heading there (degrees)."""
    lengths = [math.hypot(b[0] - a[0], b[2] - a[2]) for a, b in zip(line, line[1:])]
    goal = t * sum(lengths)
    for (a, b), length in zip(zip(line, line[1:]), lengths):
        if goal <= length or b is line[-1]:
            k = goal / length if length else 0
            heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
            return (a[0] + (b[0] - a[0]) * k, a[2] + (b[2] - a[2]) * k), heading
        goal -= length
    raise ValueError("empty road")


def r1(v):
    return round(v, 1)


# ---------------------------------------------------------------- tasks

def where(city, x, z):
    dx, dz = x - city.centre[0], z - city.centre[1]
    metres = int(round(math.hypot(dx, dz) / 10.0) * 10)
    if metres < 60:
        return "in the middle of town"
    bearing = math.degrees(math.atan2(dx, dz)) % 360
    return f"{metres} m {COMPASS[int((bearing + 22.5) // 45) % 8]} of the town centre"


def task_spots(city):
    reach = city.reachable()
    candidates = []
    for r in city.roads:
        if r["from"] not in reach or r["to"] not in reach:
            continue
        for t in (0.25, 0.5, 0.75):
            (x, z), heading = along(r["line"], t)
            ends = [city.junctions[r["from"]], city.junctions[r["to"]]]
            if min(math.hypot(x - e[0], z - e[2]) for e in ends) < city.junction_radius + 12:
                continue
            if city.blocked(x, z, 0):
                continue
            candidates.append((x, z, heading, r))
    if len(candidates) < TASK_COUNT:
        raise SystemExit(f"{ROADS}: only {len(candidates)} places for {TASK_COUNT} tasks")
    # Spread them: each next task as far as it can be from those chosen, the first farthest
    # from the centre.
    chosen = [max(candidates, key=lambda c: (math.hypot(c[0] - city.centre[0],
                                                        c[1] - city.centre[1]), c[0], c[1]))]
    while len(chosen) < TASK_COUNT:
        chosen.append(max(candidates, key=lambda c: (
            min(math.hypot(c[0] - o[0], c[1] - o[1]) for o in chosen), c[0], c[1])))
    return chosen


def task(index, spot, city):
    x, z, heading, road_of = spot
    road = {"ring": " on the ring road", "avenue": " on an avenue", "parkway": " on the parkway"}
    text = f"{ERRANDS[index - 1]}{road.get(road_of['kind'], '')}, {where(city, x, z)}."
    return {
        "name": f"Task{index}",
        "active": False,
        "position": [r1(x), 0, r1(z)],
        "rotation": [0, r1(heading % 360), 0],
        "components": [{"type": "TaskBrief", "text": text}],
        "children": [{
            "name": "Goal",
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, GOAL_HEIGHT / 2, 0],
                 "size": [road_of["width"], GOAL_HEIGHT, 10]},
                {"type": "LVLCompleteTrigger",
                 "endCutScene": f"/Tasks/Task{index}/Goal/Arrived"},
            ],
            "children": [
                {"name": "Beacon", "prefab": "taskBeacon"},
                # Lit for the moments between arriving and the task's end.
                {"name": "Arrived", "active": False, "children": [
                    {"name": "Flash", "position": [0, 3, 0], "scale": [10, 3, 10],
                     "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                     "color": [0.3, 1, 0.45, 0.5]}]}]},
            ],
        }],
    }


def tasks(city):
    spots = task_spots(city)
    entries = [{"name": "Task0", "active": False}]  # never offered: the cycle draws 1 to 19
    entries += [task(i + 1, spot, city) for i, spot in enumerate(spots)]
    return {"name": "Tasks", "children": entries}


# ---------------------------------------------------------------- pedestrians

def faces(city):
    """The blocks between the roads: each a loop of (point, width of the road from there to the
    next point), walked with the block on its left (anticlockwise seen from above, x east and
    z north)."""
    out = {}
    for r in city.roads:
        out.setdefault(r["from"], []).append((r["to"], r["line"], r["width"]))
        out.setdefault(r["to"], []).append((r["from"], r["line"][::-1], r["width"]))

    def angle(line):
        return math.atan2(line[1][2] - line[0][2], line[1][0] - line[0][0])

    for j in out:
        out[j].sort(key=lambda e: angle(e[1]))
    used, loops = set(), []
    for start in sorted(out):
        for to, _, _ in out[start]:
            if (start, to) in used:
                continue
            loop, a, b = [], start, to
            while (a, b) not in used:
                used.add((a, b))
                line, width = next((l, w) for t, l, w in out[a] if t == b)
                loop.extend((p, width) for p in line[:-1])
                # Arriving at b from a: the next road is the one turning most to the left,
                # which keeps the block on the left.
                back = angle(line[::-1])
                edges = out[b]
                i = next(k for k, (t, l, _) in enumerate(edges) if t == a and
                         abs(angle(l) - back) < 1e-6)
                a, b = b, edges[(i - 1) % len(edges)][0]
            loops.append(loop)
    blocks = []
    for loop in loops:
        pts = [p for p, _ in loop]
        area = sum(p[0] * q[2] - q[0] * p[2] for p, q in zip(pts, pts[1:] + pts[:1])) / 2
        if area < 0:  # walked clockwise: the land outside the whole network
            continue
        blocks.append(loop)
    return blocks


def inset(loop):
    """The middle of the pavement along a block's loop: each side moved inwards (to its left)
    by its road's half width and the pavement's, the corners where two such lines meet."""
    pts = [(p[0], p[2]) for p, _ in loop]
    gaps = [w / 2 + PAVEMENT for _, w in loop]
    n = len(pts)

    def side(i):
        (ax, az), (bx, bz) = pts[i], pts[(i + 1) % n]
        m = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / m, (bz - az) / m
        return (ax - uz * gaps[i], az + ux * gaps[i]), (ux, uz)

    out = []
    for i in range(n):
        (p, u), (q, v) = side(i - 1), side(i)
        cross = u[0] * v[1] - u[1] * v[0]
        if abs(cross) < 1e-6:  # straight on: the side carries on
            out.append(q)
            continue
        t = ((q[0] - p[0]) * v[1] - (q[1] - p[1]) * v[0]) / cross
        out.append((p[0] + u[0] * t, p[1] + u[1] * t))
    return out


def densify(ring, step=10, corner=1.5):
    """Points close together along each side and either side of each corner, so that the
    walker's smooth curve keeps to the pavement's line."""
    out = []
    for a, b in zip(ring, ring[1:] + ring[:1]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        cuts = [0.0, corner] + [d for d in range(step, int(length - corner), step)] + \
            [length - corner]
        for d in cuts:
            if d < length:
                out.append((a[0] + (b[0] - a[0]) * d / length, a[1] + (b[1] - a[1]) * d / length))
    return out


def convex(ring):
    """Every corner turns left: a block whose pavement loop is sound to walk round."""
    n = len(ring)
    for i in range(n):
        (ax, az), (bx, bz), (cx, cz) = ring[i - 1], ring[i], ring[(i + 1) % n]
        if (bx - ax) * (cz - bz) - (bz - az) * (cx - bx) < -1e-6:
            return False
    return True


def walker_paths(city):
    paths = []
    for loop in faces(city):
        ring = inset(loop)
        if len(ring) < 3 or not convex(ring):
            continue
        ring = densify(ring)
        if any(city.blocked(x, z, 0.5) for x, z in ring):
            continue
        paths.append(ring)
    return paths


def pedestrians(city):
    people = []
    # The blocks nearest the centre, where the town is busiest; a few dozen people are enough
    # to see and few enough to cost little.
    def from_centre(ring):
        x, z = sum(p[0] for p in ring) / len(ring), sum(p[1] for p in ring) / len(ring)
        return (math.hypot(x - city.centre[0], z - city.centre[1]), x, z)

    paths = sorted(walker_paths(city), key=from_centre)[:WALKERS]
    for k, ring in enumerate(paths):
        length = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(ring, ring[1:] + ring[:1]))
        # Some walk round the block one way, some the other; one in four has a companion.
        points = ring if k % 2 == 0 else ring[::-1]
        points = [[r1(x), 0, r1(z)] for x, z in points]
        name = f"Walker{k}"
        # A walker with a companion sets off along the middle of a side, with room behind.
        start = round(length * (0.125 if k % 4 == 0 else (k * 37) % 100 / 100), 1)
        people.append({
            "name": name,
            "prefab": "figure",
            "components": [{"type": "SplineMover", "points": points, "speed": WALK_SPEED,
                            "distance": start}],
            "children": [{"name": "Shirt", "components": [
                {"type": "MeshRenderer", "color": SHIRTS[k % len(SHIRTS)]}]}],
        })
        if k % 4 == 0:
            people.append(follower(k, name, points, start))
    return {"name": "Pedestrians", "children": people}


def follower(k, leader, points, start):
    """A companion a few steps behind the walker, where the walker was a moment ago, and a
    little slower: it keeps following until it loses the walker or comes up to it."""
    behind = start - 6
    ring = [(p[0], p[2]) for p in points]
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(ring, ring[1:] + ring[:1])]
    goal = behind % sum(lengths)
    for (a, b), length in zip(zip(ring, ring[1:] + ring[:1]), lengths):
        if goal <= length:
            x, z = a[0] + (b[0] - a[0]) * goal / length, a[1] + (b[1] - a[1]) * goal / length
            break
        goal -= length
    return {
        "name": f"Companion{k}",
        "prefab": "figure",
        "position": [r1(x), 0.05, r1(z)],
        "scale": [0.8, 0.8, 0.8],
        "components": [
            {"type": "CharacterController", "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6},
            {"type": "ClipPlayer"},
            {"type": "PlayerFollower", "targetPlayer": f"/Pedestrians/{leader}",
             "maxForwardSpeed": FOLLOWER_SPEED, "Idle": {"name": "Idle", "length": 2},
             "Walk": {"name": "Walk", "length": 1}},
        ],
        "children": [{"name": "Shirt", "components": [
            {"type": "MeshRenderer", "color": SHIRTS[(k + 3) % len(SHIRTS)]}]}],
    }


# ---------------------------------------------------------------- waiting vehicles, ad pad

def open_spot(city, near, off_road, clear, exclude=(), reach=400):
    """The place nearest to `near` (within `reach` m; None if there is none) that lies
    `off_road` m or more beside every road's centre line, with `clear` m free of solid shapes
    and of the places in `exclude`."""
    best = None
    for ring in range(0, reach, 2):
        for step in range(max(1, ring * 2)):
            a = 2 * math.pi * step / max(1, ring * 2)
            x, z = near[0] + ring * math.cos(a), near[1] + ring * math.sin(a)
            gap, width = city.road_distance(x, z)
            if gap < width / 2 + off_road or gap > width / 2 + off_road + 6:
                continue
            if city.blocked(x, z, clear) or any(math.hypot(x - e[0], z - e[1]) < clear * 2
                                                for e in exclude):
                continue
            best = (r1(x), r1(z))
            break
        if best:
            return best
    return None


def facing_road(city, x, z):
    """The heading along the nearest road, to park beside it."""
    best = (float("inf"), 0)
    for r in city.roads:
        for a, b in zip(r["line"], r["line"][1:]):
            d = segment_distance(x, z, a, b)
            if d < best[0]:
                best = (d, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360)
    return r1(best[1])


def free_ride(city):
    """Stands for the spare motorbike by the kerb and helipads for the helicopter off the road,
    one of each by every junction that has room, and the coin pad near the centre."""
    bikes, helis = [], []
    for name in sorted(city.junctions):
        j = city.junctions[name]
        bike = open_spot(city, (j[0] + 25, j[2]), 1.0, 1.0, reach=20)
        if bike:
            bikes.append(bike)
        heli = open_spot(city, (j[0] + 16, j[2] + 16), 7.0, 7.0, [b for b in bikes[-1:]], reach=24)
        if heli:
            helis.append(heli)
    if not bikes or not helis:
        raise SystemExit(f"{CITY}: no room by any junction for the waiting vehicles")
    hub = min(city.junctions.values(),
              key=lambda p: (math.hypot(p[0] - city.centre[0], p[2] - city.centre[1]), p[0], p[2]))
    pad = open_spot(city, (hub[0] + 120, hub[2] + 60), 1.0, 3.0, bikes + helis)
    if not pad:
        raise SystemExit(f"{CITY}: no room for the coin pad near the centre")
    return bikes, helis, pad


def stands(city, name, spots):
    return {"name": name, "children": [
        {"name": f"Stand{k}", "position": [x, 0, z], "rotation": [0, facing_road(city, x, z), 0],
         "components": [{"type": "Ponit"}]} for k, (x, z) in enumerate(spots)]}


def waiting_objects(city, bikes, helis, pad):
    bike_stands = [f"/FreeRide/BikeStands/Stand{k}" for k in range(len(bikes))]
    heli_stands = [f"/FreeRide/Helipads/Stand{k}" for k in range(len(helis))]
    return {
        "name": "FreeRide",
        "children": [
            stands(city, "BikeStands", bikes),
            stands(city, "Helipads", helis),
            {"name": "WaitingBike",
             "components": [{"type": "WaitingVehicle", "look": "/FreeRide/WaitingBike/Look",
                             "stands": bike_stands}],
             "children": [{"name": "Look", "active": False, "children": [
                 {"name": "Bike", "prefab": "bikeBody",
                  "children": [{"name": "Rider", "active": False}]},
                 {"name": "Stand", "components": [
                     {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [0.5, 1.2, 1.8]}]}]}]},
            {"name": "WaitingHelicopter",
             "components": [{"type": "WaitingVehicle",
                             "look": "/FreeRide/WaitingHelicopter/Look", "stands": heli_stands}],
             "children": [{"name": "Look", "active": False, "children": [
                 {"name": "Pad", "position": [0, 0.03, 0], "scale": [11, 0.04, 11],
                  "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                  "color": [0.25, 0.27, 0.3]}]},
                 {"name": "Letter", "position": [0, 0.06, 0], "children": [
                     {"name": "Left", "position": [-1.2, 0, 0], "scale": [0.6, 0.02, 4],
                      "components": [{"type": "MeshRenderer", "color": [0.95, 0.95, 0.9]}]},
                     {"name": "Right", "position": [1.2, 0, 0], "scale": [0.6, 0.02, 4],
                      "components": [{"type": "MeshRenderer", "color": [0.95, 0.95, 0.9]}]},
                     {"name": "Bar", "scale": [2.4, 0.02, 0.6],
                      "components": [{"type": "MeshRenderer", "color": [0.95, 0.95, 0.9]}]}]},
                 {"name": "Helicopter", "prefab": "helicopterBody",
                  "children": [{"name": "Pilot", "active": False}]},
                 {"name": "Hull", "components": [
                     {"type": "BoxCollider", "center": [0, 1.4, 0], "size": [2.2, 2.8, 4]}]}]}]},
            {"name": "AdPad", "position": [pad[0], 0, pad[1]],
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "center": [0, 2, 0], "size": [5, 4, 5]},
                 {"type": "AdInFreeMode"}],
             "children": [
                 {"name": "Pad", "position": [0, 0.04, 0], "scale": [5, 0.06, 5],
                  "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                  "color": [0.2, 0.75, 0.35]}]},
                 # The coin over the pad turns like a wheel on its post, to catch the eye.
                 {"name": "Sign", "position": [0, 3.5, 0],
                  "components": [{"type": "WheelMover", "turnSpeed": 1.5, "Y": True}],
                  "children": [{"name": "Disc", "rotation": [90, 0, 0], "scale": [2.4, 0.25, 2.4],
                                "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                                "color": [1, 0.8, 0.15]}]}]}]},
        ],
    }


# ---------------------------------------------------------------- writing

def place(text, path, position, heading):
    """Sets where one object of the scene stands and which way it faces (the object named by
    the path's last part, the first of that name inside the named parent)."""
    parent, name = path.strip("/").split("/")
    start = text.index(f'"name": "{parent}"')
    at = text.index(f'"name": "{name}"', start)
    pose = re.compile(r'"position": \[[^\]]*\](, *\n? *"rotation": \[[^\]]*\])?')
    found = pose.search(text, at)
    nxt = text.find('"name"', at + 1)
    if not found or (nxt != -1 and found.start() > nxt):
        raise SystemExit(f"{SCENE}: {path} has no position to set")
    indent = text[text.rindex("\n", 0, found.start()) + 1:found.start()]
    new = f'"position": {json.dumps(position)},\n{indent}"rotation": {json.dumps([0, heading, 0])}'
    return text[:found.start()] + new + text[found.end():]


def main():
    city = City()
    write("data/prefabs/tasks.json",
          "Free ride's tasks: entry 0 is never offered, 1 to 19 each a goal on a road with its\n"
          "beacon and the text that says where it is. Written by tools/freeride.py.",
          tasks(city))
    write("data/prefabs/pedestrians.json",
          "People walking round the blocks on the pavements, some with a companion following.\n"
          "Written by tools/freeride.py.", pedestrians(city))
    bikes, helis, pad = free_ride(city)
    write("data/prefabs/freeRide.json",
          "The stands where the spare motorbike and the helicopter may wait, the look-alikes that\n"
          "show them waiting once a task is accepted, and the pad that offers coins for an\n"
          "advertisement; the scene names the vehicles, their buttons and the pad's\n"
          "instruction. Written by tools/freeride.py.",
          waiting_objects(city, bikes, helis, pad))
    text = open(SCENE).read()
    # Until a task parks them by the player, they stand by the junction nearest the centre.
    for path, spots in (("/Vehicles/SpareBike", bikes), ("/Vehicles/Helicopter", helis)):
        x, z = min(spots, key=lambda p: (math.hypot(p[0] - city.centre[0], p[1] - city.centre[1]),
                                         p[0], p[1]))
        text = place(text, path, [x, 0, z], facing_road(city, x, z))
    open(SCENE, "w").write(text)


if __name__ == "__main__":
    main()
