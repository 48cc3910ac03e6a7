#!/usr/bin/env python3
"""Writes the police pursuits of the gameplay scene (data/prefabs/pursuits.json, the "Pursuits"
object of data/scenes/GamePlayMain.json) from the city's road network (data/roads/city.json).

Each pursuit is a level's content: the robbery cut-scene where the thief sets off, the thief
on its route round the city's roads, the police motorbike a little way behind and the chase
camera. The city is split into four areas, each with the busted cut-scenes of a thief caught
there. Shared by all pursuits: the fade, the typed message and the capture bar.

Run from the repository folder after the road network changes: tools/pursuits.py
"""
import heapq
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from city import dump  # noqa: E402  the repository's JSON layout

ROADS = "data/roads/city.json"
OUT = "data/prefabs/pursuits.json"

PAVEMENT = 3        # m beyond a road's kerb to the cut-scenes' actors
SKY = [0.55, 0.72, 0.9, 1]

# The pursuits by level record: the thief's vehicle and how it gets away. `behind`: metres round
# the thief's route the police motorbike starts behind it; `box`: the part of the city
# (fractions of its extent, west..east, south..north) whose corners the thief's route visits.
# Head start and speed make a chase of about a minute for the police motorbike at full pace.
PURSUITS = [
    {
        "record": 4, "behind": 280, "kind": "bike", "box": (0.2, 0.7, 0.15, 0.65), "speed": 14.5,
        "message": "A thief has robbed the jeweller's and flees on a motorbike!",
        "body": "thiefJacket", "bike": "thiefStripes", "variant": 0,
    },
    {
        "record": 11, "behind": 220, "kind": "car", "box": (0.1, 0.9, 0.1, 0.6), "speed": 15,
        "message": "Bank robbery! The robbers flee in a red car. Stay on their tail!",
        "body": "thiefJacket", "bike": "thiefStripes", "variant": 0,
    },
    {
        "record": 16, "behind": 300, "kind": "bus", "box": (0.35, 0.95, 0.3, 0.9), "speed": 14.5,
        "message": "A thief has taken a city bus, passengers and all. Stop it!",
        "body": "thiefJacket", "bike": "thiefStripes", "variant": 0,
    },
    {
        "record": 21, "behind": 150, "kind": "boss", "box": (0.05, 0.95, 0.05, 0.95), "speed": 15.5,
        "message": "The crime boss is leaving town in his black car. Don't let him go!",
        "body": "bossSuit", "bike": "thiefStripes", "variant": 1,
    },
]

TAGS = {"bike": "BikeTheif", "car": "CarTheif", "boss": "CarTheif", "bus": "BusTheif"}


# ---------------------------------------------------------------- the road network

def load_json(path):
    """JSON with // comments, as the game reads it."""
    text = re.sub(r'^\s*//.*$', '', open(path).read(), flags=re.M)
    return json.loads(text)


class Roads:
    def __init__(self, doc):
        self.radius = doc.get("junctionRadius", 7)
        self.pos = {j["name"]: j["position"] for j in doc["junctions"]}
        self.links = {name: {} for name in self.pos}  # neighbour -> the road's centre line
        # Each road's own lane offset and width, by its junctions either way round; a one-way
        # road's single lane runs down its middle, as the game builds it.
        self.offsets, self.widths = {}, {}
        for road in doc["roads"]:
            a, b = road["from"], road["to"]
            line = [self.pos[a]] + road.get("points", []) + [self.pos[b]]
            self.links[a][b] = line
            one_way = road.get("oneWay", False)
            if not one_way:
                self.links[b][a] = line[::-1]
            offset = 0 if one_way else road.get("laneOffset", doc.get("laneOffset", 3.5))
            width = road.get("width", doc.get("width", 14))
            for key in ((a, b), (b, a)):
                self.offsets[key] = offset
                self.widths[key] = width

    def round_loop(self, loop, along):
        """The point `along` metres round a loop of junctions from its first lane's start
        (a junction passed counts its width), its heading there, and the lane it is on."""
        for a, b in zip(loop, loop[1:] + loop[:1]):
            lane = self.length(a, b) - 2 * self.radius
            if along <= lane:
                at, d = self.lane_start(a, b, along)
                return at, d, (a, b)
            along -= lane + 2 * self.radius
        raise SystemExit(f"{ROADS}: a head start longer than the loop {loop}")

    def kerb_side(self, a, b):
        """m from the lane from a to b to where the cut-scenes' actors stand, on its pavement."""
        return self.widths[(a, b)] / 2 + PAVEMENT - self.offsets[(a, b)]

    def length(self, a, b):
        line = self.links[a][b]
        return sum(dist(p, q) for p, q in zip(line, line[1:]))

    def shortest(self, a, b, banned_first=None):
        """Junctions from a to b, fewest metres; the first step may not go to `banned_first`."""
        best = {a: 0}
        back = {}
        queue = [(0, a)]
        while queue:
            d, here = heapq.heappop(queue)
            if here == b:
                break
            if d > best[here]:
                continue
            for nxt in self.links[here]:
                if here == a and nxt == banned_first:
                    continue
                nd = d + self.length(here, nxt)
                if nd < best.get(nxt, math.inf):
                    best[nxt] = nd
                    back[nxt] = here
                    heapq.heappush(queue, (nd, nxt))
        if b not in back and a != b:
            raise SystemExit(f"{ROADS}: no way from {a} to {b}")
        path = [b]
        while path[-1] != a:
            path.append(back[path[-1]])
        return path[::-1]

    def nearest(self, point):
        return min(self.pos, key=lambda n: dist(self.pos[n], point))

    def extent(self):
        xs = [p[0] for p in self.pos.values()]
        zs = [p[2] for p in self.pos.values()]
        return min(xs), max(xs), min(zs), max(zs)

    def lane_start(self, a, b, along):
        """A point `along` metres down the lane from a to b, and the lane's heading there."""
        line = self.links[a][b]
        p, q = line[0], line[1]
        d = unit(sub(q, p))
        right = [d[2], 0, -d[0]]
        start = add(p, scale(d, self.radius + along))
        return add(start, scale(right, self.offsets[(a, b)])), d


def dist(p, q):
    return math.hypot(p[0] - q[0], p[2] - q[2])


def sub(p, q):
    return [p[0] - q[0], p[1] - q[1], p[2] - q[2]]


def add(p, q):
    return [p[0] + q[0], p[1] + q[1], p[2] + q[2]]


def scale(p, k):
    return [p[0] * k, p[1] * k, p[2] * k]


def unit(p):
    n = math.hypot(p[0], p[2]) or 1
    return [p[0] / n, 0, p[2] / n]


def yaw(d):
    return round(math.degrees(math.atan2(d[0], d[2])), 1)


def look(eye, target):
    """Euler degrees that turn an object at `eye` to face `target`."""
    d = sub(target, eye)
    flat = math.hypot(d[0], d[2])
    return [round(math.degrees(math.atan2(-d[1], flat)), 1),
            round(math.degrees(math.atan2(d[0], d[2])), 1), 0]


def r(p):
    return [round(v, 2) for v in p]


def route(roads, box):
    """A loop through the junctions nearest the corners of `box`, by the shortest roads, never
    turning back on itself at a corner."""
    x0, x1, z0, z1 = roads.extent()
    w, h = x1 - x0, z1 - z0
    corners = [(box[0], box[2]), (box[1], box[2]), (box[1], box[3]), (box[0], box[3])]
    stops = []
    for fx, fz in corners:
        name = roads.nearest([x0 + fx * w, 0, z0 + fz * h])
        if name not in stops:
            stops.append(name)
    loop = [stops[0]]
    for target in stops[1:] + stops[:1]:
        came = loop[-2] if len(loop) > 1 else None
        loop += roads.shortest(loop[-1], target, came)[1:]
    loop.pop()  # back at the first
    # A loop must not U-turn where it closes either.
    while len(loop) > 2 and loop[-1] == loop[1]:
        loop = loop[1:-1]
    return loop


# ---------------------------------------------------------------- the objects

def mesh(name, pos, size, color, shape="box", **extra):
    renderer = {"type": "MeshRenderer", "mesh": shape, "color": color}
    renderer.update(extra)
    return {"name": name, "position": pos, "scale": size, "components": [renderer]}


def camera(name, eye, target, depth, active=True):
    obj = {"name": name, "position": r(eye), "rotation": look(eye, target),
           "components": [{"type": "Camera", "depth": depth, "farClipPlane": 1500,
                           "backgroundColor": SKY}]}
    if not active:
        obj["active"] = False
    return obj


def hands_up(name, prefab, pos, heading, shirt=None):
    """A person with both arms raised."""
    children = [
        {"name": "ArmL", "position": [-0.3, 1.72, 0], "rotation": [0, 0, 170]},
        {"name": "ArmR", "position": [0.3, 1.72, 0], "rotation": [0, 0, -170]},
    ]
    if shirt:
        children.append({"name": "Shirt", "components": [
            {"type": "MeshRenderer", "color": [1, 1, 1], "material": shirt}]})
    return {"name": name, "prefab": prefab, "position": r(pos), "rotation": [0, heading, 0],
            "children": children}


def thief_figure(name, pos, heading):
    return {"name": name, "prefab": "figure", "position": r(pos), "rotation": [0, heading, 0],
            "children": [
                {"name": "Shirt", "components": [
                    {"type": "MeshRenderer", "color": [1, 1, 1], "material": "TheifBodyMat"}]},
                {"name": "Cap", "components": [
                    {"type": "MeshRenderer", "color": [0.05, 0.05, 0.05]}]},
            ]}


def vehicle_prop(kind, name, pos, heading):
    """The look of a thief's vehicle, without its physics: for the cut-scenes."""
    prop = {"name": name, "position": r(pos), "rotation": [0, heading, 0]}
    if kind == "bus":  # the bus comes with its physics: parked, out of the way, silent
        prop.update({"prefab": "thiefBus", "components": [
            {"type": "Rigidbody", "isKinematic": True},
            {"type": "BoxCollider", "enabled": False},
            {"type": "EngineSound", "volume": 0}]})
        return prop
    prop["prefab"] = {"bike": "thiefBikeBody", "car": "thiefCarBody", "boss": "bossCarBody"}[kind]
    return prop


def robbery(p, roads, link, start, heading):
    """The robbery: the thief runs from the shop on the kerb to the getaway vehicle."""
    right = [heading[2], 0, -heading[0]]
    kerb = add(start, scale(right, roads.kerb_side(*link)))
    h = yaw(heading)
    shop = add(kerb, scale(right, 6))
    eye = add(add(start, scale(heading, 14)), [0, 3.2, 0])
    eye = add(eye, scale(right, -2))
    focus = add(add(start, scale(right, 3)), [0, 1, 0])
    return {
        "name": "Robbery",
        "children": [
            camera("Camera", eye, focus, 5),
            vehicle_prop(p["kind"], "Getaway", start, h),
            thief_figure("Thief", add(start, scale(right, 2.6)), h - 90),
            hands_up("Clerk", "figure", add(kerb, scale(right, 2.5)), h - 90),
            {"name": "ShopFront", "position": r(add(shop, [0, 2, 0])), "rotation": [0, h, 0],
             "scale": [0.4, 4, 6], "components": [
                 {"type": "MeshRenderer", "color": [0.7, 0.18, 0.16]}]},
            {"name": "Sign", "position": r(add(shop, [-0.3 * right[0], 4.4, -0.3 * right[2]])),
             "rotation": [0, h, 0], "scale": [0.3, 0.8, 4.4],
             "components": [{"type": "MeshRenderer", "color": [0.98, 0.85, 0.2]}]},
        ],
    }


def police_bike(p, start, heading):
    return {"name": "PoliceBike", "prefab": "policeBike", "active": False,
            "position": r(start), "rotation": [0, yaw(heading), 0]}


def thief(p, roads, loop, start, heading):
    kind = p["kind"]
    base = {"name": "Thief", "tag": TAGS[kind], "active": False, "position": r(start),
            "rotation": [0, yaw(heading), 0]}
    if kind == "bike":
        base.update({"prefab": "thiefBike", "components": [
            {"type": "RoadRoute", "junctions": loop},
            {"type": "SplineMover", "speed": 0, "distance": p["behind"]},
        ]})
        return base
    prefab = {"car": "thiefCar", "boss": "bossCar", "bus": "thiefBus"}[kind]
    base.update({"prefab": prefab, "components": [
        {"type": "RoadRoute", "junctions": loop},
        {"type": "AiCarDriver", "maxSpeed": p["speed"]},
    ]})
    return base


def starts(roads, p):
    """The thief's route, where the police motorbike starts and its heading, and where the
    thief starts, `behind` metres further round its route: its place, heading and lane."""
    loop = route(roads, p["box"])
    bike_at, heading = roads.lane_start(loop[0], loop[1], 0)
    return loop, bike_at, heading, roads.round_loop(loop, p["behind"])


def police_start(record):
    """Where a pursuit's police motorbike starts: its position and heading in degrees. The level
    table gives the level this spawn."""
    roads = Roads(load_json(ROADS))
    p = next(p for p in PURSUITS if p["record"] == record)
    _, at, heading, _ = starts(roads, p)
    return r(at), yaw(heading)


def pursuit(p, roads, areas):
    loop, bike_at, heading, (thief_at, thief_heading, thief_lane) = starts(roads, p)
    name = f"Pursuit{p['record']}"
    root = f"/Pursuits/{name}"
    kind = p["kind"]
    mechanism = {
        "type": "LevelMechanism",
        "IsCarTheif": kind != "bike",
        "PoliceBike": f"{root}/PoliceBike",
        "ThiefPointer": f"{root}/PoliceBike/Body/ThiefPointer",
        "PoliceCam": f"{root}/PoliceCam",
        "TheifVehicle": f"{root}/Thief",
        "RobberyScene": f"{root}/Robbery",
        "RuntimeInst": "/Pursuits/Screen/MessagePanel/Message",
        "message": p["message"],
        "TheifSpeed": p["speed"],
        "TheifBodyMat": "TheifBodyMat",
        "TheifBikeMat": "TheifBikeMat",
        "TheifBodyTexture": p["body"],
        "TheifBikeTexture": p["bike"],
    }
    opening = [mechanism]
    if kind != "bus":
        home = area_of(areas, thief_at)
        scene = "BikeBusted" if kind == "bike" else "CarBusted"
        opening.append({
            "type": "BustedSceneController",
            "BustedScene": f"/Pursuits/Areas/{home['name']}/{scene}",
            "PoliceBike": f"{root}/PoliceBike",
            "PoliceCam": f"{root}/PoliceCam",
            "TheifVehicle": f"{root}/Thief",
        })
    bike = police_bike(p, bike_at, heading)
    bike["components"] = [{"type": "PoliceCaught", "id": p["variant"],
                           "ProgressFiller": "/Pursuits/Screen/CaptureBar"}]
    cam = {"name": "PoliceCam", "active": False, "components": [
        {"type": "MotorbikeCamera", "viewPoints": [[0, 2.2, -5.5], [0, 1.3, 0.4]]},
        {"type": "Camera", "depth": 2, "farClipPlane": 1500, "backgroundColor": SKY}]}
    return {
        "name": name,
        "active": False,
        "components": [{"type": "StartAfterBriefing", "opening": f"{root}/Opening"}],
        "children": [{"name": "Opening", "active": False, "components": opening},
                     robbery(p, roads, thief_lane, thief_at, thief_heading),
                     thief(p, roads, loop, thief_at, thief_heading),
                     bike, cam],
    }


# ---------------------------------------------------------------- the city's areas

def split(roads):
    """Four areas, the city cut in two each way through its middle."""
    x0, x1, z0, z1 = roads.extent()
    margin = 60
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    areas = []
    for name, (ax, bx), (az, bz) in [
        ("SouthWest", (x0 - margin, mx), (z0 - margin, mz)),
        ("SouthEast", (mx, x1 + margin), (z0 - margin, mz)),
        ("NorthWest", (x0 - margin, mx), (mz, z1 + margin)),
        ("NorthEast", (mx, x1 + margin), (mz, z1 + margin)),
    ]:
        areas.append({"name": name, "min": (ax, az), "max": (bx, bz)})
    return areas


def area_of(areas, point):
    for a in areas:
        if a["min"][0] <= point[0] <= a["max"][0] and a["min"][1] <= point[2] <= a["max"][1]:
            return a
    return min(areas, key=lambda a: dist(point, [(a["min"][0] + a["max"][0]) / 2, 0,
                                                 (a["min"][1] + a["max"][1]) / 2]))


def stage_road(roads, area):
    """The road nearest the middle of an area, as a lane: its middle, heading and junctions."""
    centre = [(area["min"][0] + area["max"][0]) / 2, 0, (area["min"][1] + area["max"][1]) / 2]
    best = None
    for a, nbrs in roads.links.items():
        for b in nbrs:
            if roads.length(a, b) < 3 * roads.radius + 30:
                continue
            mid, d = roads.lane_start(a, b, roads.length(a, b) / 2 - roads.radius - 10)
            if area_of([area], mid) is not area:
                continue
            score = dist(mid, centre)
            if best is None or score < best[0]:
                best = (score, mid, d, (a, b))
    return best[1], best[2], best[3]


def busted(roads, area, kind):
    """Caught: the thief stands by the vehicle, hands up, and the officer by the police bike."""
    lane, d, link = stage_road(roads, area)
    right = [d[2], 0, -d[0]]
    h = yaw(d)
    spot = add(lane, scale(right, roads.kerb_side(*link) - 2.5))  # by the kerb
    officer_at = add(add(spot, scale(d, -5)), scale(right, 1.6))
    eye = add(add(add(spot, scale(d, 4)), scale(right, -9)), [0, 2.6, 0])
    focus = add(add(spot, scale(d, -2)), [0, 1, 0])
    variants = []
    kinds = ["bike"] if kind == "bike" else ["car", "boss"]
    for k in kinds:
        variants.append({"name": {"bike": "Rider", "car": "Robbers", "boss": "Boss"}[k],
                         "active": False, "children": [
            vehicle_prop(k, "Vehicle", spot, h),
            hands_up("Thief", "figure", add(add(spot, scale(d, 3.6)), scale(right, -0.6)),
                     look(add(spot, scale(d, 3.6)), eye)[1], shirt="TheifBodyMat"),
        ]})
    return {
        "name": "BikeBusted" if kind == "bike" else "CarBusted",
        "active": False,
        "children": variants + [
            {"name": "PoliceBike", "prefab": "policeBikeBody", "position": r(add(spot, scale(d, -6))),
             "rotation": [0, h + 20, 0]},
            {"name": "Officer", "prefab": "officer", "position": r(officer_at),
             "rotation": [0, h + 40, 0]},
            camera("Camera", eye, focus, 6),
            # In the strip above the level-complete card, which comes up over the scene.
            {"name": "Banner", "components": [
                {"type": "RectLayout", "anchor": [0.5, 1], "offset": [0, -30], "size": [600, 56]},
                {"type": "Text", "text": "BUSTED!", "fontSize": 50, "color": [1, 0.25, 0.2, 1]}]},
        ],
    }


def area_object(roads, area):
    (ax, az), (bx, bz) = area["min"], area["max"]
    return {
        "name": area["name"],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": r([(ax + bx) / 2, 5, (az + bz) / 2]),
             "size": r([bx - ax, 30, bz - az])},
            {"type": "AreaTrigger",
             "BikeBustedScene": f"/Pursuits/Areas/{area['name']}/BikeBusted",
             "CarBustedScene": f"/Pursuits/Areas/{area['name']}/CarBusted"},
        ],
        "children": [busted(roads, area, "bike"), busted(roads, area, "car")],
    }


# ---------------------------------------------------------------- the screen

def screen():
    return {
        "name": "Screen",
        "components": [{"type": "Canvas", "sortingOrder": 2}],
        "children": [
            {"name": "MessagePanel", "active": False, "components": [
                {"type": "RectLayout", "anchor": [0.5, 0], "offset": [0, 210], "size": [1040, 84]},
                {"type": "Image", "color": [0.02, 0.04, 0.1, 0.8]}],
             "children": [{"name": "Message", "components": [
                 {"type": "RectLayout", "size": [1000, 70]},
                 {"type": "Text", "text": "", "fontSize": 30, "color": [1, 0.9, 0.55, 1]},
                 {"type": "AudioSource"},
                 {"type": "AutoType2", "letterPause": 0.04, "sound": "type"}]}]},
            {"name": "CaptureBar", "active": False, "components": [
                {"type": "RectLayout", "anchor": [0.5, 0], "offset": [0, 175], "size": [420, 26]},
                {"type": "Image", "imageType": 1, "fillAmount": 0,
                 "color": [0.2, 0.55, 1, 1]}],
             "children": [{"name": "Label", "components": [
                 {"type": "RectLayout", "offset": [0, 30], "size": [420, 32]},
                 {"type": "Text", "text": "CAPTURE", "fontSize": 24}]}]},
            {"name": "Fade", "components": [
                {"type": "RectLayout", "size": [0, 0], "stretch": [1, 1]},
                {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "Fader2"}]},
        ],
    }


def scene_links():
    """What each pursuit takes from the rest of the level: the briefing cards its opening waits
    for, the HUD's pause button and coins, the motorbike controls, the crash sound. The scene's
    "Pursuits" object sets them."""
    children = []
    for p in PURSUITS:
        children.append({
            "name": f"Pursuit{p['record']}",
            "components": [{"type": "StartAfterBriefing",
                            "cards": ["/Canvas/DescriptionPanel", "/Canvas/MissionPanel"]}],
            "children": [
                {"name": "Opening", "components": [
                    {"type": "LevelMechanism",
                     "pauseBtn": "/Canvas/MainMenuPanel/PauseButton",
                     "coinsBar": "/Canvas/MainMenuPanel/Coins",
                     "BikeControls": "/Canvas/BikeControls"}]},
                {"name": "PoliceBike", "components": [
                    {"type": "MotorbikeController",
                     "onCrash": [{"target": "/CrashSound", "call": "AudioSource.Play"}]}]}],
        })
    return {"name": "Pursuits", "prefab": "pursuits", "children": children}


def write_scene():
    path = "data/scenes/GamePlayMain.json"
    text = open(path).read()
    block = "\n".join("    " + line for line in dump(scene_links(), 0).split("\n"))
    start = text.find('    {\n      "name": "Pursuits",')
    if start < 0:
        start = text.find('    {"name": "Pursuits"')
    if start < 0:  # a first run: before the free-ride tasks
        start = text.index('    {\n      "name": "Tasks",')
        text = text[:start] + block + ",\n" + text[start:]
    else:
        end = re.compile(r"^    }", re.M).search(text, start + 1).end()
        text = text[:start] + block + text[end:]
    with open(path, "w") as f:
        f.write(text)


def main():
    roads = Roads(load_json(ROADS))
    areas = split(roads)
    pursuits = {
        "name": "Pursuits",
        # The screen last: its fade lies over the cut-scenes' banners.
        "children": [pursuit(p, roads, areas) for p in PURSUITS] + [
            {"name": "Areas", "children": [area_object(roads, a) for a in areas]}, screen()],
    }
    with open(OUT, "w") as f:
        f.write("// The police pursuits: four levels' robberies, thieves, police motorbikes and chase\n"
                "// cameras, the city's areas with their busted cut-scenes, and the fade, message and\n"
                "// capture bar they share. Written by tools/pursuits.py from data/roads/city.json.\n")
        f.write(dump(pursuits) + "\n")
    write_scene()


if __name__ == "__main__":
    main()
