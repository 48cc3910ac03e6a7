#!/usr/bin/env python3
"""Writes the levels of the gameplay scene from the city's road network (data/roads/city.json).

Each level row below asks for a kind of run (reach the goal, beat the clock, follow a coin trail,
ram a gang car until its health bar is empty, with flooded lanes on the way) and a route length.
The tool picks a spawn on a lane, facing along it, and a goal on a lane whose shortest road
route from the spawn comes nearest that length with the turns asked for; the coins lie on the
driving lane of that route, the floods on the oncoming lane, the gang car circles a block near
the route. Briefings, mission texts and the description screen's texts are written from the
route (its turns, its length, where the goal lies), so they say what the player will find.

It writes data/prefabs/spawns.json, levels.json and enemies.json (the level content), and in
place in data/scenes/GamePlayMain.json the level table, the mission set-up ("Missions") and the
references of the level content to the scene's vehicles and cut-scene (a prefab resolves only
its own paths); and in data/scenes/GamePlay.json the task texts and, for each level, a copy of
the description screen's hold-up (tools/holdup.json) on the street where the level starts.
Deterministic: the same network gives the same files.

Run from the repository folder: tools/levels.py
"""
import heapq
import json
import math
import random
import re

import pursuits

NETWORK = "data/roads/city.json"
SCENE = "data/scenes/GamePlayMain.json"
DESCRIPTION_SCENE = "data/scenes/GamePlay.json"
HOLD_UP = "tools/holdup.json"  # the description screen's cut-scene, in its own frame
CITY = "data/prefabs/city.json"
CHARACTERS = 7  # one vehicle each; Bike1 and Bike4 are motorbikes
MODES = 4
RECORDS = 22

# The levels this tool builds. length: m of road from spawn to goal; turns: at least so many;
# timed / coins / gang / floods: what the run holds. Record 20 is the street-gang mission of
# mode 0, which starts at record 2's spawn.
LEVELS = {
    0: dict(length=400, turns=1, coins=6, reward=300, title="First delivery"),
    1: dict(length=550, turns=2, coins=8, reward=350, title="Across the blocks"),
    2: dict(length=650, turns=2, coins=10, reward=400, title="Coin run"),
    3: dict(length=800, turns=2, timed=True, reward=450, title="Against the clock"),
    5: dict(length=900, turns=2, gang=30, reward=550, title="Street gang"),
    6: dict(length=1000, turns=3, timed=True, floods=2, reward=600, title="Flooded streets"),
    7: dict(length=1100, turns=3, coins=15, floods=2, reward=650, title="Wet coins"),
    8: dict(length=1200, turns=3, timed=True, coins=10, reward=700, title="Express"),
    9: dict(length=1300, turns=3, gang=30, floods=2, reward=750, title="Gang by the water"),
    10: dict(length=1500, turns=4, timed=True, coins=15, reward=800, title="Rush hour"),
    12: dict(length=1700, turns=4, floods=3, reward=900, title="Long way round"),
    13: dict(length=1900, turns=4, gang=40, reward=950, title="The gang's leader"),
    14: dict(length=2100, turns=4, timed=True, coins=20, floods=3, reward=1000,
             title="Storm delivery"),
    15: dict(length=2300, turns=5, gang=40, coins=15, reward=1050, title="Gang territory"),
    17: dict(length=2600, turns=5, timed=True, floods=4, reward=1150, title="Beat the tide"),
    18: dict(length=2800, turns=5, coins=25, floods=4, reward=1200, title="Treasure trail"),
    19: dict(length=3000, turns=6, gang=50, timed=True, floods=4, reward=1250,
             title="Last stand"),
    20: dict(length=2000, turns=4, gang=50, coins=20, floods=2, reward=1300, from_record=2,
             title="Street gangs"),
}

# The police pursuits: their content lives under the "Pursuits" object (tools/pursuits.py), their
# rows here. A row gives the level's content object, its spawn (position and heading in degrees,
# where the police motorbike starts; modes 0 and 3 start at record 2's whatever record 21 says),
# and its texts. A pursuit has no countdown: it ends when the thief is caught.
PURSUITS = {
    4: dict(LevelObj="/Pursuits/Pursuit4", spawn=pursuits.police_start(4),
            Time=0, TimeBase=False, reward=500,
            Description="A thief has robbed the jeweller's and flees on a motorbike. Ride after "
                        "him on the police motorbike and touch him to catch him.",
            Instruction="Catch the motorbike thief: touch him with the police motorbike.",
            EndGameDescription="Busted! The jewels are back in the shop."),
    11: dict(LevelObj="/Pursuits/Pursuit11", spawn=pursuits.police_start(11),
             Time=0, TimeBase=False, reward=850,
             Description="Bank robbers flee in a red car. Ride close behind it on the police "
                         "motorbike until the capture bar is full.",
             Instruction="Stay close to the robbers' car until the capture bar is full.",
             EndGameDescription="Busted! The bank gets its money back."),
    16: dict(LevelObj="/Pursuits/Pursuit16", spawn=pursuits.police_start(16),
             Time=0, TimeBase=False, reward=1100,
             Description="A thief has stolen a city bus. Ride close to it on the police "
                         "motorbike until the capture bar is full.",
             Instruction="Stay close to the stolen bus until the capture bar is full.",
             EndGameDescription="The bus is stopped and its passengers are safe."),
    21: dict(LevelObj="/Pursuits/Pursuit21", spawn=pursuits.police_start(21),
             Time=0, TimeBase=False, reward=1350,
             Description="Mission: the crime boss flees across the city in his black car. Stay "
                         "on his tail until the capture bar is full.",
             Instruction="Stay on the crime boss's tail until the capture bar is full.",
             EndGameDescription="The crime boss is behind bars. The city is safer."),
}

SPAWN_BACK = 12     # m after a lane's start where a spawn stands
COIN_SPACING = 12   # m between the coins of a trail
TRAIL = 5           # coins in one trail
FLOOD_LENGTH = 10   # m of a flooded patch along the road
CRUISE = 5          # m/s: the speed a timed limit allows for, turns and traffic included
GANG_SPEED = 5      # m/s: the gang car's cruise round its block
TURN_SINE = 0.5     # a junction turns when the heading swings more than 30 degrees
HOLD_UP_KERB = 3.5  # m from the hold-up's lane to its kerb, in its own frame
HOLD_UP_SIGHT = 6  # m before a hold-up's camera where a lamp post or a tree would block it
HOLD_UP_VIEW = 0.7  # and how wide its view opens each way, per metre ahead
# m along its lane a hold-up may move for that, nearest first
HOLD_UP_NUDGES = [0, 3, -3, 6, -6, 9, -9, 12, -12, 15, -15, 18, -18, 21, -21]
HOLD_UP_LENGTH = 28  # m of street the hold-up takes, from the actor's start to the getaway car
HOLD_UP_LEAD = 6    # m before the level's start where the actor sets off


# ---------------------------------------------------------------- reading the road network

def strip_comments(text):
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def sub(a, b):
    return (a[0] - b[0], a[2] - b[2])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def unit(v):
    n = math.hypot(*v)
    return (v[0] / n, v[1] / n) if n > 1e-9 else (0.0, 0.0)


def right_of(d):
    # Ground plane (x, z) with +z ahead: the right is +x.
    return (d[1], -d[0])


def offset(line, amount):
    """The polyline moved sideways (positive to the right), parallel through its bends."""
    out = []
    for i, p in enumerate(line):
        before = right_of(unit(sub(p, line[i - 1]))) if i > 0 else (0.0, 0.0)
        after = right_of(unit(sub(line[i + 1], p))) if i + 1 < len(line) else (0.0, 0.0)
        side = unit((before[0] + after[0], before[1] + after[1]))
        cos = max(side[0] * after[0] + side[1] * after[1], 0.5) if 0 < i < len(line) - 1 else 1
        out.append((p[0] + side[0] * amount / cos, 0.0, p[2] + side[1] * amount / cos))
    return out


def trim_start(line, length):
    for i in range(1, len(line)):
        span = dist(line[i - 1], line[i])
        if span <= length:
            length -= span
            continue
        t = length / span
        a, b = line[i - 1], line[i]
        return [(a[0] + (b[0] - a[0]) * t, 0.0, a[2] + (b[2] - a[2]) * t)] + line[i:]
    return [line[-1]]


def length_of(line):
    return sum(dist(a, b) for a, b in zip(line, line[1:]))


def point_at(line, s):
    """The point `s` metres along a polyline and the heading there."""
    for a, b in zip(line, line[1:]):
        span = dist(a, b)
        if s <= span or b is line[-1]:
            t = min(s / span, 1) if span > 1e-9 else 0
            return (a[0] + (b[0] - a[0]) * t, 0.0, a[2] + (b[2] - a[2]) * t), unit(sub(b, a))
        s -= span
    return line[-1], unit(sub(line[-1], line[-2]))


class Network:
    def __init__(self, data):
        self.lane_offset = data.get("laneOffset", 3.5)
        self.radius = data.get("junctionRadius", 7)
        width, limit = data.get("width", 14), data.get("speedLimit", 12)
        self.names = [j["name"] for j in data["junctions"]]
        self.position = {j["name"]: tuple(float(v) for v in j["position"]) for j in data["junctions"]}
        self.lanes = []  # dicts: name, road, from, to, points, length, width
        for index, road in enumerate(data["roads"]):
            centre = ([self.position[road["from"]]] +
                      [tuple(float(v) for v in p) for p in road.get("points", [])] +
                      [self.position[road["to"]]])
            one_way = road.get("oneWay", False)
            directions = [(road["from"], road["to"], centre)]
            if not one_way:
                directions.append((road["to"], road["from"], centre[::-1]))
            # A road may set its own lanes' offset (an avenue's and the ring's are wider).
            lane_offset = road.get("laneOffset", self.lane_offset)
            for a, b, line in directions:
                points = offset(line, 0 if one_way else lane_offset)
                points = trim_start(points, self.radius)
                points = trim_start(points[::-1], self.radius)[::-1]
                self.lanes.append(dict(name=f"{a}>{b}", road=index, start=a, end=b, points=points,
                                       centre=line, length=length_of(points), offset=lane_offset,
                                       width=road.get("width", width), oneWay=one_way,
                                       kind=road.get("kind"),
                                       speed=road.get("speedLimit", limit)))
        self.outgoing = {n: [] for n in self.names}
        for i, lane in enumerate(self.lanes):
            self.outgoing[lane["start"]].append(i)

    def shortest(self, lane_index, s0):
        """Distances from a point `s0` m along a lane to each junction, and the lanes there."""
        lane = self.lanes[lane_index]
        start = lane["length"] - s0 + self.radius
        best = {lane["end"]: (start, [lane_index])}
        queue = [(start, lane["end"], [lane_index])]
        while queue:
            d, j, path = heapq.heappop(queue)
            if d > best[j][0]:
                continue
            for nxt in self.outgoing[j]:
                n = self.lanes[nxt]
                if n["road"] == self.lanes[path[-1]]["road"]:
                    continue  # no U-turns at a junction
                nd = d + n["length"] + 2 * self.radius
                if n["end"] not in best or nd < best[n["end"]][0] - 1e-6:
                    best[n["end"]] = (nd, path + [nxt])
                    heapq.heappush(queue, (nd, n["end"], path + [nxt]))
        return best

    def turns(self, path):
        """Each junction passed: 'left', 'right' or 'straight'."""
        out = []
        for a, b in zip(path, path[1:]):
            pa, pb = self.lanes[a]["points"], self.lanes[b]["points"]
            d_in, d_out = unit(sub(pa[-1], pa[-2])), unit(sub(pb[1], pb[0]))
            side = d_out[0] * right_of(d_in)[0] + d_out[1] * right_of(d_in)[1]
            out.append("right" if side > TURN_SINE else "left" if side < -TURN_SINE else "straight")
        return out


# ---------------------------------------------------------------- choosing routes

class Route:
    def __init__(self, net, path, s0, s1):
        self.path, self.s0, self.s1 = path, s0, s1  # lanes; spawn and goal offsets on the ends
        self.net = net
        first, last = net.lanes[path[0]], net.lanes[path[-1]]
        self.length = (first["length"] - s0 + s1 + 2 * net.radius +
                       sum(net.lanes[i]["length"] + 2 * net.radius for i in path[1:-1]))
        self.turn_list = net.turns(path)
        self.spawn = point_at(net.lanes[path[0]]["points"], s0)
        self.goal = point_at(net.lanes[path[-1]]["points"], s1)

    @property
    def turn_count(self):
        return sum(t != "straight" for t in self.turn_list)


def choose_route(net, record, want, used_roads, spawn_lane=None):
    rng = random.Random(f"city-drive-level-{record}")
    if spawn_lane is not None:
        starts = [spawn_lane]
    else:
        starts = [i for i, lane in enumerate(net.lanes) if lane["length"] >= 3 * SPAWN_BACK]
        rng.shuffle(starts)
        starts = starts[:60]
    best, best_score = None, None
    for start in starts:
        s0 = min(SPAWN_BACK, net.lanes[start]["length"] / 3)
        reach = net.shortest(start, s0)
        for j, (d, path) in reach.items():
            for nxt in net.outgoing[j]:
                goal_lane = net.lanes[nxt]
                if goal_lane["length"] < 20 or goal_lane["road"] == net.lanes[path[-1]]["road"]:
                    continue
                s1 = goal_lane["length"] / 2
                full = path + [nxt]
                length = d + net.radius + s1
                route_roads = {net.lanes[i]["road"] for i in full}
                if len(route_roads) < len(full):
                    continue  # a road driven twice
                turns = sum(t != "straight" for t in net.turns(full))
                score = abs(length - want["length"]) + 150 * max(want["turns"] - turns, 0)
                score += 120 * (goal_lane["road"] in used_roads)
                score += 60 * (net.lanes[start]["road"] in used_roads)
                if best_score is None or score < best_score - 1e-6:
                    best, best_score = (full, s0, s1), score
    return Route(net, *best)


# ---------------------------------------------------------------- level content

def r1(v):
    return round(v, 1)


def pos(p, y=0.0):
    return [r1(p[0]), r1(y), r1(p[2])]


def yaw(d):
    return r1(math.degrees(math.atan2(d[0], d[1])) % 360)


def straight_stretches(route, margin):
    """Parts of the route's lanes, away from junctions: (lane index, from m, to m)."""
    out = []
    for k, lane_index in enumerate(route.path):
        lane = route.net.lanes[lane_index]
        a = route.s0 if k == 0 else 0
        b = route.s1 if k == len(route.path) - 1 else lane["length"]
        if b - a > 2 * margin + FLOOD_LENGTH:
            out.append((lane_index, a + margin, b - margin))
    return out


def coin_trails(route, count, name):
    """Trails of coins on the driving lane: a trail on each stretch in turn, from the start."""
    coins, stretches = [], straight_stretches(route, 15)
    k = 0
    while len(coins) < count and stretches:
        lane_index, a, b = stretches[k % len(stretches)]
        trail = k // len(stretches)
        pts = route.net.lanes[lane_index]["points"]
        start = a + trail * TRAIL * COIN_SPACING
        for i in range(TRAIL):
            s = start + i * COIN_SPACING
            if s > b or len(coins) >= count:
                break
            coins.append(point_at(pts, s)[0])
        k += 1
        if k > 8 * len(stretches):
            break
    return [{
        "name": f"Coin{i}", "prefab": "coin", "position": pos(p),
        "components": [{"type": "CoinScript", "coin": f"{name}/Coins/Coin{i}/Spin"}],
    } for i, p in enumerate(coins)]


def floods(route, count):
    """Flooded patches on the oncoming lane of straight stretches: water fails the level."""
    net, out = route.net, []
    # None on the spawn's own road, nor on a one-way road, which has no oncoming lane.
    stretches = [st for st in straight_stretches(route, 25)[1:]
                 if not net.lanes[st[0]]["oneWay"]]
    for i in range(min(count, len(stretches))):
        lane_index, a, b = stretches[(i * len(stretches)) // max(count, 1)]
        lane = net.lanes[lane_index]
        p, d = point_at(lane["points"], (a + b) / 2)
        across = right_of(d)
        c = (p[0] - across[0] * 2 * lane["offset"], 0, p[2] - across[1] * 2 * lane["offset"])
        out.append({
            "name": f"Flood{i}", "tag": "Water", "position": pos(c), "rotation": [0, yaw(d), 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
                            "size": [4, 1, FLOOD_LENGTH]}],
            "children": [{"name": "Surface", "position": [0, 0.05, 0],
                          "scale": [0.4, 1, FLOOD_LENGTH / 10],  # a plane is 10 m across
                          "components": [{"type": "MeshRenderer", "mesh": "plane",
                                          "color": [1, 1, 1, 0.9], "texture": "water",
                                          "tiling": [1, FLOOD_LENGTH / 4]}]}],
        })
    return out


def patrol(net, route):
    """The gang's block: the shortest loop of roads through a junction two thirds along the
    route, as waypoints on its driving lanes."""
    centre = net.lanes[route.path[(2 * len(route.path)) // 3]]["start"]
    best = None
    for first in net.outgoing[centre]:
        lane = net.lanes[first]
        reach = net.shortest(first, 0)
        for j, (d, path) in reach.items():
            for last in net.outgoing[j]:
                if net.lanes[last]["end"] != centre or net.lanes[last]["road"] == lane["road"]:
                    continue
                loop = path + [last]
                if len({net.lanes[i]["road"] for i in loop}) < len(loop):
                    continue
                total = d + net.lanes[last]["length"]
                if best is None or total < best[0]:
                    best = (total, loop)
    if best is None:  # a dead-end network: up and down its first road
        lane = net.lanes[route.path[-1]]
        back = [i for i in net.outgoing[lane["end"]] if net.lanes[i]["road"] == lane["road"]]
        best = (0, [route.path[-1]] + back)
    points = []
    for lane_index in best[1]:
        pts = net.lanes[lane_index]["points"]
        points += [point_at(pts, s)[0] for s in range(0, int(length_of(pts)), 10)] + [pts[-1]]
    return points


def gang(record, name, route, health, net):
    waypoints = patrol(net, route)
    start, ahead = waypoints[0], unit(sub(waypoints[1], waypoints[0]))
    cars = []
    for k in range(CHARACTERS):
        vehicle, cam, controls = f"/Vehicles/{'Bike' if k in (1, 4) else 'Car'}{k}", \
            f"/Vehicles/Cam{k}", f"/Canvas/Controls{k}"
        car = f"{name}/Gang/Car{k}"
        cars.append({
            "name": f"Car{k}", "prefab": "carBody", "tag": "Enemy", "active": False,
            "position": pos(start), "rotation": [0, yaw(ahead), 0],
            "components": [
                {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.5},
                {"type": "CarPhysicsController", "maxSpeed": GANG_SPEED + 2, "aiControl": True},
                {"type": "CarAiDriver", "maxSpeed": GANG_SPEED, "reachDistance": 4,
                 "waypoints": [pos(p) for p in waypoints[1:] + waypoints[:1]]},
                {"type": "BoxCollider", "center": [0, 0.95, 0], "size": [1.9, 1.1, 4]},
                {"type": "HelathBarS", "Health": health, "BarObj": f"{car}/Bar",
                 "FilledBar": f"{car}/Bar/Hud/Fill", "ArrowObj": f"{name}/Signs",
                 "currentPlayer": vehicle, "currentPlayerCam": cam,
                 "currentPlayerControls": controls,
                 # The player drives on in the same car once the gang's is wrecked.
                 "newPlayer": vehicle, "newPlayerCam": cam, "newController": controls},
            ],
            "children": [
                {"name": "Shell", "components": [{"type": "MeshRenderer",
                                                   "color": [0.6, 0.06, 0.08]}]},
                {"name": "Hitbox", "components": [{"type": "BoxCollider", "isTrigger": True,
                                                    "center": [0, 0.95, 0],
                                                    "size": [2.5, 1.4, 4.6]}]},
                {"name": "Bar", "position": [0, 2.6, 0], "children": [
                    {"name": "Back", "scale": [2.2, 0.35, 0.08],
                     "components": [{"type": "MeshRenderer", "color": [0.1, 0.1, 0.1]}]},
                    # The bar faces the player: its red front on the side turned to them.
                    {"name": "Front", "position": [0, 0, 0.05], "scale": [2.0, 0.22, 0.06],
                     "components": [{"type": "MeshRenderer", "color": [0.9, 0.12, 0.1]}]},
                    # Under the mission strip (it reaches past the middle of a narrow
                    # screen), its label beneath it.
                    {"name": "Hud", "components": [
                        {"type": "RectLayout", "anchor": [0.5, 1], "offset": [0, -218],
                         "size": [300, 26]},
                        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.7]}],
                     "children": [
                        {"name": "Fill", "components": [
                            {"type": "RectLayout", "size": [-6, -6], "stretch": [1, 1]},
                            {"type": "Image", "imageType": 1,
                             "color": [0.9, 0.12, 0.1, 1]}]},
                        {"name": "Label", "prefab": "label", "components": [
                            {"type": "RectLayout", "offset": [0, -28], "size": [300, 30]},
                            {"type": "Text", "text": "Gang car", "fontSize": 22}]}]},
                ]},
                {"name": "Marker", "position": [0, 3.6, 0], "components": [
                    {"type": "LookAtScript", "Target": vehicle}],
                 "children": [{"name": "Tip", "rotation": [45, 0, 45], "scale": [0.45, 0.45, 0.45],
                               "components": [{"type": "MeshRenderer",
                                               "color": [1, 0.2, 0.15]}]}]},
            ],
        })
    return {
        "name": "Gang",
        "components": [{"type": "EnemySelect", "enemydetail": [
            {"Enemy": f"{name}/Gang/Car{k}", "Index": record % 3} for k in range(CHARACTERS)]}],
        "children": cars,
    }


def signs(route):
    """Arrows over the junctions of the route that turn to point at the gang's car."""
    out = []
    for k, lane_index in enumerate(route.path[1:]):
        p = route.net.lanes[lane_index]["points"][0]
        helper = {"type": "ArrowScript"} if k % 2 == 0 else {"type": "LookAtTarget"}
        out.append({
            "name": f"Arrow{k}", "position": pos(p, 5.5), "components": [helper],
            "children": [
                {"name": "Shaft", "position": [0, 0, 0.3], "scale": [0.5, 0.5, 3.6],
                 "components": [{"type": "MeshRenderer", "color": [1, 0.25, 0.15]}]},
                {"name": "Head", "position": [0, 0, 2.1], "rotation": [0, 45, 0],
                 "scale": [1.5, 0.5, 1.5],
                 "components": [{"type": "MeshRenderer", "color": [1, 0.25, 0.15]}]},
            ],
        })
        if len(out) == 6:
            break
    return {"name": "Signs", "children": out}


def goal(route, name):
    p, d = route.goal
    return {
        "name": "Goal", "position": pos(p, 1), "rotation": [0, yaw(d), 0],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [8, 4, 8]},
            {"type": "LVLCompleteTrigger", "endCutScene": "/EndCutScene"},
        ],
        "children": [{"name": "Beacon", "prefab": "beacon", "position": [0, -1, 0]}],
    }


def nearest_lane(net, p):
    """The lane passing nearest a point, and how far along it that is (m)."""
    best = None
    for i, lane in enumerate(net.lanes):
        pts, along = lane["points"], 0.0
        for a, b in zip(pts, pts[1:]):
            span = dist(a, b)
            t = 0 if span < 1e-9 else max(0, min(1, ((p[0] - a[0]) * (b[0] - a[0]) +
                                                      (p[2] - a[2]) * (b[2] - a[2])) / span ** 2))
            q = (a[0] + (b[0] - a[0]) * t, 0, a[2] + (b[2] - a[2]) * t)
            if best is None or dist(p, q) < best[0]:
                best = (dist(p, q), i, along + t * span)
            along += span
    return best[1], best[2]


def street_poles():
    """Where the city's lamp posts and trees stand, (x, z)."""
    found = []

    def walk(o, at):
        p = o.get("position", [0, 0, 0])
        here = (at[0] + p[0], at[1] + p[2])
        if o.get("prefab") in ("lampPost", "tree"):
            found.append(here)
        for child in o.get("children", []):
            walk(child, here)
    walk(json.loads(strip_comments(open(CITY).read())), (0.0, 0.0))
    return found


def kerb_side_lane(net, lane_index, s):
    """The lane whose right-hand kerb a hold-up stands by, at the same spot: on the ring road the
    one with the town on its right, since its outer side is open ground at the city's edge."""
    lane = net.lanes[lane_index]
    if lane["kind"] != "ring" or lane["oneWay"]:
        return lane_index, s
    p, d = point_at(lane["points"], s)
    side = right_of(d)
    if side[0] * -p[0] + side[1] * -p[2] >= 0:  # the middle of the city lies to the right
        return lane_index, s
    other = next(i for i, o in enumerate(net.lanes)
                 if o["road"] == lane["road"] and o["start"] == lane["end"])
    return other, net.lanes[other]["length"] - s


def hold_up(template, record, net, lane_index, s, poles):
    """The description screen's hold-up for a level, on the street of its start: the actor sets
    off a little before the spawn along the lane, with the kerb where the hold-up's frame has it,
    moved along the street as little as lets its cameras look past the lamp posts and trees."""
    lane_index, s = kerb_side_lane(net, lane_index, s)
    lane = net.lanes[lane_index]
    kerb = lane["width"] / 2 - lane["offset"]
    shift = kerb - HOLD_UP_KERB
    cameras = [(c["position"], c.get("rotation", [0, 0, 0])[1]) for c in template["children"]
               if any(k["type"] == "Camera" for k in c.get("components", []))]

    def frame(nudge):
        at = max(0.0, min(s - HOLD_UP_LEAD + nudge, lane["length"] - HOLD_UP_LENGTH))
        p, d = point_at(lane["points"], at)
        side = right_of(d)
        return (p[0] + side[0] * shift, p[1], p[2] + side[1] * shift), d, side

    # The nearest frame whose cameras look past the street furniture, not into a pole.
    def blocked(eye, heading, pole):
        ahead = (math.sin(math.radians(heading)), math.cos(math.radians(heading)))
        v = (pole[0] - eye[0], pole[1] - eye[1])
        forward = v[0] * ahead[0] + v[1] * ahead[1]
        across = abs(v[0] * ahead[1] - v[1] * ahead[0])
        return 0 < forward < HOLD_UP_SIGHT and across < forward * HOLD_UP_VIEW + 0.5

    def clear(f):
        origin, d, side = f
        for (x, _, z), turn in cameras:
            eye = (origin[0] + side[0] * x + d[0] * z, origin[2] + side[1] * x + d[1] * z)
            if any(blocked(eye, yaw(d) + turn, pole) for pole in poles):
                return False
        return True
    frames = [frame(n) for n in HOLD_UP_NUDGES]
    origin, d, side = next((f for f in frames if clear(f)), frames[0])
    text = json.dumps(template).replace('"/Cuts/Street/', f'"/Cuts/Cut{record}/')
    cut = json.loads(text)
    for child in cut["children"]:
        for component in child.get("components", []):
            if component["type"] == "SplineMover":  # its points lie in the world
                component["points"] = [
                    pos((origin[0] + side[0] * x + d[0] * z, 0, origin[2] + side[1] * x + d[1] * z),
                        origin[1] + y) for x, y, z in component["points"]]
    return {"name": f"Cut{record}", "active": False, "position": pos(origin),
            "rotation": [0, yaw(d), 0], "children": cut["children"]}


# ---------------------------------------------------------------- texts

COMPASS = ["north", "north-east", "east", "south-east", "south", "south-west", "west",
           "north-west"]


def direction(a, b):
    angle = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360
    return COMPASS[int((angle + 22.5) // 45) % 8]


def directions(route):
    steps, straight = [], 0
    for t in route.turn_list:
        if t == "straight":
            straight += 1
            continue
        ahead = {0: "", 1: "cross one junction, then "}.get(straight,
                                                          f"cross {straight} junctions, then ")
        steps.append(f"{ahead}turn {t}")
        straight = 0
    if not steps:
        return "Keep straight on"
    if len(steps) > 4:
        return f"Take {len(steps)} turns ({', '.join(s.split()[-1] for s in steps)})"
    text = ", ".join(steps)
    return text[0].upper() + text[1:]


def minutes_for(route):
    return max(1, math.ceil(route.length / CRUISE / 60))


def texts(want, route, coins):
    """The briefing typed at the start, the mission card, the description screen's line and
    the closing line."""
    metres = int(round(route.length, -1))
    where = direction(route.spawn[0], route.goal[0])
    rams = int(want.get("gang", 0) // 10)
    minutes = minutes_for(route)
    parts = [f"{want['title']}: the beacon is {metres} m {where}."]
    if rams:
        parts.append(f"Ram the red gang car {rams} times till its bar is empty.")
    if coins:
        parts.append(f"{coins} coins lie on your lane.")
    if want.get("floods"):
        parts.append("Keep right of the floods: water ends the run.")
    if want.get("timed"):
        parts.append(f"You have {minutes} minutes.")
    parts.append(directions(route) + ".")
    briefing = " ".join(parts)
    if rams:
        instruction = f"Wreck the red gang car ({rams} rams), then reach the beacon {where}."
        task = f"{want['title']}: wreck the red gang car."
    elif want.get("timed"):
        instruction = f"Reach the beacon {metres} m {where} within {minutes} minutes."
        task = f"{want['title']}: {minutes} minutes to the beacon."
    elif coins:
        instruction = f"Reach the beacon {metres} m {where}, picking up the {coins} coins."
        task = f"{want['title']}: {coins} coins on the way."
    else:
        instruction = f"Reach the beacon {metres} m {where}."
        task = f"{want['title']}: drive to the beacon."
    end = ("The gang's car is a wreck and the streets are quieter." if rams else
           "Made it in time!" if want.get("timed") else
           "Every coin counts: well driven." if coins else
           "Delivered. On to the next job.")
    return briefing, instruction, task, end


# ---------------------------------------------------------------- writing

def dump(value, indent=0, width=96):
    """JSON as the repository formats it: short lists and objects on one line, lists of short
    values packed a few to a line."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (list, dict)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [dump(v, indent + 2, width) for v in value]
        if all(isinstance(v, (str, int, float)) for v in value):
            lines, line = [], ""
            for item in items:
                if line and len(pad) + len(line) + len(item) + 2 > width:
                    lines.append(line)
                    line = ""
                line = f"{line}, {item}" if line else item
            items = lines + [line]
        inner = ",\n".join(pad + item for item in items)
        return "[\n" + inner + "\n" + " " * indent + "]"
    inner = ",\n".join(f'{pad}"{k}": {dump(v, indent + 2, width)}' for k, v in value.items())
    return "{\n" + inner + "\n" + " " * indent + "}"


def split_references(tree, inside):
    """A prefab resolves only its own paths: the tree without the references that lead out of
    it, and the overrides that give them back in the scene (None when there are none)."""
    own, outer_components = dict(tree), []
    own["components"] = []
    for component in tree.get("components", []):
        kept = {k: v for k, v in component.items()
                if not (isinstance(v, str) and v.startswith("/") and not v.startswith(inside))}
        out = {k: v for k, v in component.items() if k not in kept}
        own["components"].append(kept)
        if out:
            outer_components.append({"type": component["type"], **out})
    if not own["components"]:
        del own["components"]
    own["children"], outer_children = [], []
    for child in tree.get("children", []):
        kept, out = split_references(child, inside)
        own["children"].append(kept)
        if out:
            outer_children.append(out)
    if not own["children"]:
        del own["children"]
    if not outer_components and not outer_children:
        return own, None
    outer = {"name": tree["name"]}
    if outer_components:
        outer["components"] = outer_components
    if outer_children:
        outer["children"] = outer_children
    return own, outer


def write_prefab(name, header, value):
    with open(f"data/prefabs/{name}.json", "w") as f:
        f.write("".join(f"// {line}\n" for line in header.split("\n")))
        f.write("// Written by tools/levels.py.\n")
        f.write(dump(value) + "\n")


def splice(text, start_pattern, replacement, indent):
    """Replaces the JSON value that starts at the pattern, through its closing bracket."""
    m = re.search(start_pattern, text)
    i = m.end() - 1  # the opening bracket
    depth, in_string, k = 0, False, i
    while True:
        c = text[k]
        if in_string:
            if c == "\\":
                k += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
            if depth == 0:
                break
        k += 1
    body = dump(replacement, indent)
    return text[:i] + body + text[k + 1:]


def replace_root(text, name, entry, width=96):
    """A root object of the scene, replaced by the entry."""
    body = "\n    " + "\n".join("    " + line for line in dump(entry, 0, width).split("\n"))[4:]
    m = re.search(r'\n    \{"name": "' + name + r'"[^\n]*\}(,?)\n', text)
    if m:
        return text[:m.start()] + body + m.group(1) + "\n" + text[m.end():]
    m = re.search(r'\n    \{\n      "name": "' + name + '",', text)
    end = re.compile(r"^    }", re.M).search(text, m.end()).end()
    return text[:m.start()] + body + text[end:]


def remove_root(text, name):
    m = re.search(r'\n    \{\n      "name": "' + name + '",', text)
    if not m:
        return text
    close = re.compile(r"^    }(,?)\n", re.M).search(text, m.end())
    before = text[:m.start() + 1]
    if not close.group(1):  # the last object: the one before it ends the list now
        before = before.rstrip().rstrip(",") + "\n"
    return before + text[close.end():]


def main():
    net = Network(json.loads(strip_comments(open(NETWORK).read())))
    routes, used = {}, set()
    for record in sorted(LEVELS, key=lambda r: (r == 20, r)):
        want = LEVELS[record]
        spawn_lane = routes[want["from_record"]].path[0] if "from_record" in want else None
        route = choose_route(net, record, want, used, spawn_lane)
        used |= {net.lanes[i]["road"] for i in (route.path[0], route.path[-1])}
        routes[record] = route

    spawns, levels, details, instructions, tasks = [], [], [], [], []
    for record in range(RECORDS):
        name = f"/Levels/L{record}"
        if record in PURSUITS:
            row = PURSUITS[record]
            spawn = row["spawn"]
            if spawn is None:
                spawns.append({"name": f"Spawn{record}", "position": spawns[2]["position"],
                               "rotation": spawns[2]["rotation"]})
            else:
                spawns.append({"name": f"Spawn{record}", "position": spawn[0],
                               "rotation": [0, spawn[1], 0]})
            if row.get("legacyGoal"):
                levels.append({"name": f"L{record}", "active": False, "children": [{
                    "name": "Goal", "position": row["legacyGoal"],
                    "components": [
                        {"type": "BoxCollider", "isTrigger": True, "size": [8, 4, 8]},
                        {"type": "LVLCompleteTrigger", "endCutScene": "/EndCutScene"}],
                    "children": [{"name": "Beacon", "prefab": "beacon", "position": [0, -1, 0]}],
                }]})
            details.append(dict(LevelObj=row["LevelObj"], TimeBase=row["TimeBase"],
                                Time=row["Time"], Description=row["Description"],
                                EndGameDescription=row["EndGameDescription"],
                                WinReward=row["reward"]))
            instructions.append((row["Instruction"], row["LevelObj"]))
            tasks.append(row["Description"])
            continue
        want, route = LEVELS[record], routes[record]
        p, d = route.spawn
        spawns.append({"name": f"Spawn{record}", "position": pos(p), "rotation": [0, yaw(d), 0]})
        content = [goal(route, name)]
        if want.get("gang"):
            content += [gang(record, name, route, want["gang"], net), signs(route)]
        coins = coin_trails(route, want.get("coins", 0), name)
        if coins:
            content.append({"name": "Coins", "children": coins})
        if want.get("floods"):
            content.append({"name": "Hazards", "children": floods(route, want["floods"])})
        levels.append({"name": f"L{record}", "active": False, "children": content})
        briefing, instruction, task, end = texts(want, route, len(coins))
        details.append(dict(LevelObj=name, TimeBase=bool(want.get("timed")),
                            Time=minutes_for(route) if want.get("timed") else 2,
                            Description=briefing, EndGameDescription=end,
                            WinReward=want["reward"]))
        instructions.append((instruction, name))
        tasks.append(task)
        print(f"record {record:2}: {route.length:6.0f} m, {route.turn_count} turns, "
              f"{len(route.path)} roads, {want['title']}")

    write_prefab("enemies", "The rival each character faces in the closing cut-scene of a level "
                 "without a gang: no car on the road,\nonly the index of the car the cut-scene "
                 "shows. Gang levels carry their own.", {
                     "name": "Enemies",
                     "components": [{"type": "EnemySelect", "enemydetail": [
                         {"Enemy": "/Enemies/NoGang", "Index": k % 3}
                         for k in range(CHARACTERS)]}],
                     "children": [{"name": "NoGang", "active": False}]})
    revive = spawns[2]
    spawns.append({"name": "Revive", "position": revive["position"],
                   "rotation": revive["rotation"]})
    write_prefab("spawns", "Where each level's vehicle starts, on a lane and facing along it, and "
                 "where a revive puts it.", {"name": "Spawns", "children": spawns})
    levels.append({"name": "FreeRide", "active": False})
    levels_prefab, levels_entry = split_references(
        {"name": "Levels", "components": [{"type": "Canvas", "sortingOrder": -1}],
         "children": levels}, "/Levels/")
    levels_entry = {"name": "Levels", "prefab": "levels", **levels_entry}
    write_prefab("levels", "Each level's content, shown while it is played: its goal, coin "
                 "trails, flooded lanes, the gang car\nwith its health bar and the arrows that "
                 "point to it. Free ride shows none of it.",
                 # A layer under the HUD: the gang car's health bar lies beneath the cards.
                 levels_prefab)

    # The mission card of each mode, by the level being played: mode 1 the level itself,
    # modes 0 and 3 their mission, free ride nothing but the hint of tasks to come.
    def mode_lists(pick):
        rows = [pick(r) for r in range(RECORDS)]
        return {"NlevelClObj": [r[0] for r in rows], "SpawnPoints": [r[1] for r in rows],
                "Instructions": [r[2] for r in rows]}

    def level_row(r):
        return (instructions[r][1], f"/Spawns/Spawn{r}", instructions[r][0])

    modes = [
        mode_lists(lambda r: (instructions[20][1], "/Spawns/Spawn2", instructions[20][0])),
        mode_lists(level_row),
        mode_lists(lambda r: ("/Levels/FreeRide", f"/Spawns/Spawn{r}",
                              "Free ride: drive where you like, a task will be offered soon.")),
        mode_lists(lambda r: (instructions[21][1], "/Spawns/Spawn2", instructions[21][0])),
    ]
    missions = {
        "name": "Missions",
        "components": [{
            "type": "LevelManager",
            "Player": [f"/Vehicles/{'Bike' if k in (1, 4) else 'Car'}{k}"
                       for k in range(CHARACTERS)],
            "playerSpawns": [f"/Spawns/Spawn{r}" for r in range(RECORDS)],
            "instructionText": "/Canvas/MissionPanel/Objective",
            "panelMission": "/Canvas/MissionPanel",
            "modes": modes,
        }]}

    text = open(SCENE).read()
    table = [{
        "PlayerSpawnPoint": f"/Spawns/Spawn{r}", "TimeBase": d["TimeBase"], "Time": d["Time"],
        "Description": d["Description"], "LevelObj": d["LevelObj"],
        "WinReward": d["WinReward"], "PerTaskReward": 20, "TotalTask": 3,
        "EndGameDescription": d["EndGameDescription"],
    } for r, d in enumerate(details)]
    text = splice(text, r'"levelDetail": \[', table, 10)
    text = replace_root(text, "Missions", missions)
    text = replace_root(text, "Spawns", {"name": "Spawns", "prefab": "spawns"})
    # One line for each gang car's references to the player's vehicle set.
    text = replace_root(text, "Levels", levels_entry, width=400)
    text = remove_root(text, "Coins")
    text = replace_root(text, "Enemies", {"name": "Enemies", "prefab": "enemies"})

    # The cut-scene's bosses and the description screen are indexed by the level played, which
    # after the last level goes on to the records of the two missions.
    bosses = [f"/CutScene/Boss{int(bool(LEVELS.get(r, {}).get('gang')))}" for r in range(RECORDS)]
    text = splice(text, r'"type": "CutSceneScript",\s*"PeopleRandom": \[[^\]]*\],\s*'
                  r'"EnemyCharacter": \[', bosses, 10)
    with open(SCENE, "w") as f:
        f.write(text)

    # Each level's description screen shows the street where it starts.
    template = json.loads(strip_comments(open(HOLD_UP).read()))
    poles = street_poles()
    cuts = []
    for record in range(RECORDS):
        if record in routes:
            lane_index, s = routes[record].path[0], routes[record].s0
        else:
            lane_index, s = nearest_lane(net, spawns[record]["position"])
        cuts.append(hold_up(template, record, net, lane_index, s, poles))
    text = open(DESCRIPTION_SCENE).read()
    text = splice(text, r'"CutSceneObj": \[', [f"/Cuts/Cut{r}" for r in range(RECORDS)], 10)
    text = splice(text, r'"TaskArrayList": \[', tasks, 10)
    text = replace_root(text, "Cuts", {"name": "Cuts", "children": cuts})
    with open(DESCRIPTION_SCENE, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
