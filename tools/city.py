#!/usr/bin/env python3
"""Builds the city from a seed and the small description below, and writes what the game loads:

  data/roads/city.json     the road network: junctions, the roads between them, their kinds
  data/prefabs/city.json   the city: ground, roads, pavements, districts, water, furniture
  data/prefabs/traffic.json  the traffic: cars driving loops of junctions, both ways round

The city is a grid of roads about two kilometres across: a ring road round the edge with
rounded corners, avenues every few hundred metres, side streets between them. Downtown has
towers on plazas, the housing districts apartments and houses with gardens and street trees,
the park a curving parkway among lawns and trees, and the harbour in the north warehouses,
containers, cranes and quays on the water, with a canal that the roads cross on bridges.
Junctions are named by column (A, B, ... west to east) and row (1, 2, ... south to north).

Furniture and buildings keep clear of the points the gameplay scene places things at (spawns,
goals, coins, tasks, pursuits), so that nothing starts inside a lamp post. When the roads
change, run it, then tools/levels.py and tools/pursuits.py, then it again, and last
tools/freeride.py, which puts free ride's stands where the city left room.

Run from the repository folder: tools/city.py [--seed N]
"""
import argparse
import json
import math
import random
import re

SEED = 7

# The city's description: road lines, districts, water.
COLUMNS = [-950, -800, -600, -400, -300, -200, -100, 0, 100, 200, 300, 400, 600, 800, 950]  # x
ROWS = [-950, -800, -600, -400, -300, -200, -100, 0, 100, 200, 300, 400, 520, 650]  # z
AVENUES_X = {-600, 0, 600}
AVENUES_Z = {-600, 0, 400}
KINDS = {  # width (m, kerb to kerb), speed limit (m/s), lane offset from the centre line (m)
    "street": (14, 12, 3.5),
    "avenue": (18, 14, 4.5),
    "ring": (22, 16, 5.5),
    "parkway": (14, 12, 3.5),
}
DOWNTOWN = (-300, 300, -300, 300)  # x0, x1, z0, z1
CORE = 200  # old-town blocks within this of the centre keep their 40 m plots
PARK = (400, 800, -600, -200)
HARBOUR_Z = 400  # the industrial district lies north of this
LAND = (-1000, 1000, -1000, 700)  # the quays' edge is the land's northern side
SEA_Z = 1000
CANAL = (480, 520, 330, 700)  # x0, x1, z0, z1: from the harbour south into the district
PIERS = [(-500, -420, 700, 860), (100, 180, 700, 860)]
JUNCTION_RADIUS = 10
# The tunnel: a block built over the street on x = 300 between z = -200 and -100, the road
# through its ground floor from one portal to the other.
TUNNEL_X = 300
TUNNEL_Z = (-185, -115)
TUNNEL_HEIGHT = 6  # m clear over the road
TUNNEL_HALF = KINDS["street"][0] / 2 + 4  # m out to the walls' backs: they take the pavements
MAX_PIECE = 200  # m: the longest slab of ground or road; a ray finds longer boxes loosely
# Heights of the ground's tops: a ray tells surfaces apart only some centimetres apart, so the
# roads stand clear of the grass below them.
GROUND_TOP = -0.1
PAVEMENT_TOP = 0.12
QUAY_TOP = 0.06
FOOTPATH = 4  # m: the footpath along the ring's outer side, the ring's bends and the park
DOWNTOWN_FOOTPATH = 3  # m: downtown's buildings stand at the back of a narrower pavement
TRAFFIC_CARS = 40
TRAFFIC_GAP = 30  # m at least between two cars starting on one lane

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


# ----------------------------------------------------------------------------- the road network

def jname(i, j):
    return f"{LETTERS[i]}{j + 1}"


def line_kind(axis, value):
    """The kind of road along a whole grid line: x lines run north-south."""
    ends = (COLUMNS[0], COLUMNS[-1]) if axis == "x" else (ROWS[0], ROWS[-1])
    if value in ends:
        return "ring"
    if value in (AVENUES_X if axis == "x" else AVENUES_Z):
        return "avenue"
    return "street"


def in_rect(x, z, rect, margin=0):
    x0, x1, z0, z1 = rect
    return x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin


def park_interior(x, z):
    return PARK[0] < x < PARK[1] and PARK[2] < z < PARK[3]


def corner(i, j):
    return i in (0, len(COLUMNS) - 1) and j in (0, len(ROWS) - 1)


def arc(cx, cz, rx, rz, a0, a1, steps):
    """Points on an ellipse round (cx, cz) from angle a0 to a1 (degrees), ends excluded."""
    out = []
    for k in range(1, steps):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        out.append([round(cx + rx * math.cos(a), 2), 0, round(cz + rz * math.sin(a), 2)])
    return out


def network():
    junctions = {}
    for j, z in enumerate(ROWS):
        for i, x in enumerate(COLUMNS):
            if corner(i, j) or park_interior(x, z):
                continue
            junctions[jname(i, j)] = (x, z)
    roads = []

    def add(a, b, kind, points=None):
        road = {"from": a, "to": b}
        if kind != "street":
            road["kind"] = kind
            width, speed, offset = KINDS[kind]
            road.update({"width": width, "speedLimit": speed, "laneOffset": offset})
        if points:
            road["points"] = points
        roads.append(road)

    for j, z in enumerate(ROWS):
        for i, x in enumerate(COLUMNS):
            a = jname(i, j)
            if a not in junctions:
                continue
            if i + 1 < len(COLUMNS) and jname(i + 1, j) in junctions:
                add(a, jname(i + 1, j), line_kind("z", z))
            if j + 1 < len(ROWS) and jname(i, j + 1) in junctions:
                add(a, jname(i, j + 1), line_kind("x", x))
    # The ring's corners: a quarter ellipse between the junctions beside each left-out corner.
    last_i, last_j = len(COLUMNS) - 1, len(ROWS) - 1
    for (i, j), (di, dj), start in [((0, 0), (1, 1), 180), ((last_i, 0), (-1, 1), 270),
                                    ((last_i, last_j), (-1, -1), 0), ((0, last_j), (1, -1), 90)]:
        cx, cz = COLUMNS[i + di], ROWS[j + dj]
        pts = arc(cx, cz, abs(cx - COLUMNS[i]), abs(cz - ROWS[j]), start, start + 90, 8)
        a, b = jname(i, j + dj), jname(i + di, j)
        ax, az = junctions[a]
        if math.hypot(pts[0][0] - ax, pts[0][2] - az) > math.hypot(pts[-1][0] - ax, pts[-1][2] - az):
            pts = pts[::-1]
        add(a, b, "ring", pts)
    # The parkway winds through the park on the line of its avenue.
    x = 600
    south, north = jname(COLUMNS.index(x), ROWS.index(PARK[2])), jname(COLUMNS.index(x),
                                                                          ROWS.index(PARK[3]))
    bends = [[round(x + 45 * math.sin(math.pi * 2 * k / 10), 2), 0,
              round(PARK[2] + (PARK[3] - PARK[2]) * k / 10, 2)] for k in range(1, 10)]
    add(south, north, "parkway", bends)
    return junctions, roads


def road_file(junctions, roads):
    default = KINDS["street"]
    return {
        "laneOffset": default[2], "junctionRadius": JUNCTION_RADIUS,
        "width": default[0], "speedLimit": default[1],
        "junctions": [{"name": n, "position": [x, 0, z]} for n, (x, z) in junctions.items()],
        "roads": roads,
    }


# Lanes as the game builds them (RoadNetwork), to place traffic exactly on its route.
def right_of(dx, dz):
    n = math.hypot(dx, dz) or 1
    return dz / n, -dx / n


def offset_line(line, off):
    out = []
    n = len(line)
    for i in range(n):
        bx = bz = ax = az = 0.0
        if i > 0:
            bx, bz = right_of(line[i][0] - line[i - 1][0], line[i][1] - line[i - 1][1])
        if i + 1 < n:
            ax, az = right_of(line[i + 1][0] - line[i][0], line[i + 1][1] - line[i][1])
        sx, sz = bx + ax, bz + az
        norm = math.hypot(sx, sz) or 1
        sx, sz = sx / norm, sz / norm
        cos = max(sx * ax + sz * az, 0.5) if 0 < i < n - 1 else 1.0
        out.append((line[i][0] + sx * off / cos, line[i][1] + sz * off / cos))
    return out


def trim_start(line, length):
    for i in range(1, len(line)):
        span = math.dist(line[i - 1], line[i])
        if span <= length:
            length -= span
            continue
        t = length / span
        p = (line[i - 1][0] + (line[i][0] - line[i - 1][0]) * t,
             line[i - 1][1] + (line[i][1] - line[i - 1][1]) * t)
        return [p] + line[i:]
    return [line[-1]]


def lanes(junctions, roads):
    """Each lane's points in driving order, keyed by (from, to)."""
    out = {}
    for road in roads:
        centre = ([junctions[road["from"]]] + [(p[0], p[2]) for p in road.get("points", [])] +
                  [junctions[road["to"]]])
        off = road.get("laneOffset", KINDS["street"][2])
        for a, b, line in [(road["from"], road["to"], centre),
                           (road["to"], road["from"], centre[::-1])]:
            pts = trim_start(offset_line(line, off), JUNCTION_RADIUS)
            pts = trim_start(pts[::-1], JUNCTION_RADIUS)[::-1]
            out[(a, b)] = pts
    return out


def turn(a, b):
    start, end = a[-1], b[0]
    ex, ez = start[0] - a[-2][0], start[1] - a[-2][1]
    lx, lz = b[1][0] - end[0], b[1][1] - end[1]
    ne, nl = math.hypot(ex, ez), math.hypot(lx, lz)
    ex, ez, lx, lz = ex / ne, ez / ne, lx / nl, lz / nl
    control = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    cross = ex * lz - ez * lx
    if abs(cross) > 1e-3:
        dx, dz = end[0] - start[0], end[1] - start[1]
        t = (dx * lz - dz * lx) / cross
        control = (start[0] + ex * t, start[1] + ez * t)
    curve = []
    for k in range(1, 7):
        t = k / 7
        curve.append(tuple(start[c] * (1 - t) ** 2 + control[c] * 2 * (1 - t) * t + end[c] * t * t
                           for c in range(2)))
    return curve


def route_path(lane_points, stops):
    """The route's points as the game lays them, and where along the mover's curve each lane
    begins (with the lane's length and its junctions)."""
    legs = [lane_points[(stops[k], stops[(k + 1) % len(stops)])] for k in range(len(stops))]
    path = []
    first = []
    for k, leg in enumerate(legs):
        first.append(len(path))
        path += leg
        path += turn(leg, legs[(k + 1) % len(legs)])
    along = curve_lengths(path)
    starts = [(along[first[k] * CURVE_SAMPLES], polyline_length(leg), stops[k],
               stops[(k + 1) % len(stops)]) for k, leg in enumerate(legs)]
    return path, starts


CURVE_SAMPLES = 8  # per segment, as the spline mover samples its looped curve


def curve_lengths(points):
    """The distance along the mover's curve (Catmull-Rom, looped) at each of its samples."""
    n = len(points)

    def at(i):
        return points[i % n]

    def cr(p0, p1, p2, p3, t):
        t2, t3 = t * t, t * t * t
        return tuple(0.5 * (2 * p1[c] + (p2[c] - p0[c]) * t +
                            (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                            (3 * p1[c] - p0[c] - 3 * p2[c] + p3[c]) * t3) for c in range(2))

    samples = [points[0]]
    for seg in range(n):
        for k in range(1, CURVE_SAMPLES + 1):
            samples.append(cr(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), k / CURVE_SAMPLES))
    lengths = [0.0]
    for k in range(1, len(samples)):
        lengths.append(lengths[-1] + math.dist(samples[k - 1], samples[k]))
    return lengths


def polyline_length(pts):
    return sum(math.dist(pts[k - 1], pts[k]) for k in range(1, len(pts)))


# ----------------------------------------------------------------------------- traffic

def grid_index(name):
    return LETTERS.index(name[0]), int(name[1:]) - 1


def rectangle_loop(junctions, i0, j0, i1, j1):
    """The junctions round a rectangle of the grid, anticlockwise seen from above, or None when
    a side is missing."""
    side = ([(i, j0) for i in range(i0, i1)] + [(i1, j) for j in range(j0, j1)] +
            [(i, j1) for i in range(i1, i0, -1)] + [(i0, j) for j in range(j1, j0, -1)])
    names = [jname(i, j) for i, j in side]
    if any(n not in junctions for n in names):
        return None
    return names


def ring_loop(junctions, roads):
    """The ring road's junctions in order round the city."""
    ring = [r for r in roads if r.get("kind") == "ring"]
    nxt = {}
    for r in ring:
        nxt.setdefault(r["from"], []).append(r["to"])
        nxt.setdefault(r["to"], []).append(r["from"])
    start = ring[0]["from"]
    loop, prev, here = [start], None, start
    while True:
        step = [n for n in nxt[here] if n != prev][0]
        if step == start:
            return loop
        loop.append(step)
        prev, here = here, step


def traffic(rng, junctions, roads):
    lane_points = lanes(junctions, roads)
    n_cols, n_rows = len(COLUMNS), len(ROWS)
    # The ring, and a loop round the block east of the tunnel, through it both ways.
    ti, tj = COLUMNS.index(TUNNEL_X), max(j for j, z in enumerate(ROWS) if z < TUNNEL_Z[0])
    tunnel_loop = rectangle_loop(junctions, ti, tj, ti + 1, tj + 1)
    loops = [ring_loop(junctions, roads), tunnel_loop]
    # Loops round one to three blocks, in every district, the avenues' squares among them.
    candidates = []
    for i0 in range(1, n_cols - 1):
        for j0 in range(1, n_rows - 1):
            for w, h in ((1, 1), (2, 1), (1, 2), (2, 2), (3, 2), (2, 3)):
                if i0 + w < n_cols - 1 and j0 + h < n_rows - 1:
                    loop = rectangle_loop(junctions, i0, j0, i0 + w, j0 + h)
                    if loop:
                        candidates.append(loop)
    rng.shuffle(candidates)
    used = set(tunnel_loop)
    for loop in candidates:
        if len(loops) >= 16:
            break
        if not used.isdisjoint(loop):
            continue
        loops.append(loop)
        used.update(loop)
    cars = []
    taken = {}  # lane -> positions along it already started on
    colours = [[0.9, 0.9, 0.9], [0.8, 0.2, 0.2], [0.2, 0.3, 0.7], [0.9, 0.75, 0.2],
               [0.25, 0.25, 0.28], [0.3, 0.6, 0.35], [0.55, 0.55, 0.6], [0.6, 0.35, 0.2]]
    per_loop = []
    for k, loop in enumerate(loops):
        for reverse in (False, True):
            stops = loop[::-1] if reverse else loop
            if reverse:  # start the reversed loop at the same corner
                stops = [stops[-1]] + stops[:-1]
            per_loop.append(stops)
    wanted = TRAFFIC_CARS
    share = [0] * len(per_loop)
    share[0] = share[1] = 5  # the ring road, both ways round
    share[2] = share[3] = 3  # the tunnel's block
    for k in range(wanted - 16):
        share[4 + k % (len(per_loop) - 4)] += 1
    for stops, count in zip(per_loop, share):
        _, starts = route_path(lane_points, stops)
        # Cars start in the middle stretch of lanes, never in a junction.
        spots = []
        for begin, span, a, b in starts:
            along = 25.0
            while along < span - 25:
                spots.append((begin + along, (a, b), along))
                along += TRAFFIC_GAP
        step = max(1, len(spots) // max(count, 1))
        offset = rng.randrange(step)
        placed = 0
        for s in range(offset, len(spots), step):
            if placed >= count:
                break
            distance, lane, along = spots[s]
            if any(abs(along - other) < TRAFFIC_GAP for other in taken.get(lane, [])):
                continue
            taken.setdefault(lane, []).append(along)
            i = len(cars)
            cars.append({
                "name": f"Car{i}",
                "prefab": "trafficCar",
                "components": [
                    {"type": "RoadRoute", "junctions": stops},
                    {"type": "SplineMover", "distance": round(distance, 1)},
                ],
                "children": [{"name": "Shell", "components": [
                    {"type": "MeshRenderer", "color": colours[i % len(colours)]}]}],
            })
            placed += 1
        assert placed == count, f"no room for {count} cars on the loop {stops}"
    return {"name": "Traffic", "children": cars}


# ----------------------------------------------------------------------------- the city

class City:
    def __init__(self, rng, junctions, roads, keep_clear):
        self.rng = rng
        self.junctions = junctions
        self.roads = roads
        self.keep_clear = keep_clear
        self.groups = {}
        self.buildings = 0

    def add(self, group, obj):
        self.groups.setdefault(group, []).append(obj)
        return obj

    def clear_of(self, x0, x1, z0, z1, margin):
        return all(not (x0 - margin <= px <= x1 + margin and z0 - margin <= pz <= z1 + margin)
                   for px, pz in self.keep_clear)

    def point_clear(self, x, z, radius):
        """Room for a piece of furniture: clear of the level content, and not in the tunnel's
        walls or under its floors."""
        in_tunnel = (abs(x - TUNNEL_X) < TUNNEL_HALF + radius and
                     TUNNEL_Z[0] - radius < z < TUNNEL_Z[1] + radius)
        return not in_tunnel and self.clear_of(x, x, z, z, radius)

    # Pieces ---------------------------------------------------------------------------------

    def slab(self, name, group, x0, x1, z0, z1, top, thickness, colour, surface, texture=None,
             tag="road"):
        mesh = {"type": "MeshRenderer", "color": colour}
        if texture:
            mesh.update(texture=texture, tiling=tiles(texture, x1 - x0, z1 - z0))
        obj = {"name": name, "tag": tag,
               "position": r3([(x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2]),
               "scale": r3([x1 - x0, thickness, z1 - z0]),
               "components": [mesh, {"type": "BoxCollider", "surface": surface}]}
        if tag is None:
            del obj["tag"]
        return self.add(group, obj)

    def strip(self, group, a, b, width, offset, extend=0):
        """A footpath along the line from a to b, `offset` m to its right (negative: left)."""
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz) + 2 * extend
        rx, rz = right_of(dx, dz)
        n = len(self.groups.get(group, []))
        return self.add(group, {
            "name": f"Footpath{n}", "tag": "road",
            "position": r3([(a[0] + b[0]) / 2 + rx * offset, PAVEMENT_TOP - 0.15,
                            (a[1] + b[1]) / 2 + rz * offset]),
            "rotation": [0, round(math.degrees(math.atan2(dx, dz)), 2), 0],
            "scale": r3([width, 0.3, length]),
            "components": [{"type": "MeshRenderer", "color": [1, 1, 1], "texture": "pavement",
                            "tiling": tiles("pavement", width, length)},
                           {"type": "BoxCollider", "surface": "pavement"}]})

    def building(self, group, cx, cz, w, d, h, style):
        """A building on its plot: walls that are its collider, a roof, and what its style adds
        (a tower with its own collider, a gable roof, a plant room), side by side in the
        group rather than children of one more object."""
        rng = self.rng
        tint = rng.uniform(-0.06, 0.06)
        base = [min(1, max(0, c + tint)) for c in style["walls"]]
        name = f"Building{self.buildings}"
        self.buildings += 1

        def piece(suffix, y, size, colour, rotation=None, **mesh):
            obj = {"name": name + suffix, "position": r3([cx, y, cz])}
            if rotation:
                obj["rotation"] = rotation
            obj["scale"] = r3(size)
            obj["components"] = [{"type": "MeshRenderer", "color": r3(colour), **mesh}]
            return self.add(group, obj)

        walls = piece("", h / 2, [w, h, d], base, texture="facade", tiling=facade_tiles(w, d, h))
        walls["components"].append({"type": "BoxCollider"})
        if style.get("pitched"):
            # A gable roof: a box turned on its long axis, half of it sunk into the walls.
            long_x = w >= d
            side = (d if long_x else w) / math.sqrt(2)
            piece("Roof", h, [w + 0.4, side, side] if long_x else [side, side, d + 0.4],
                  style["roof"], [45, 0, 0] if long_x else [0, 0, 45])
            return
        piece("Roof", h + 0.15, [w + 0.6, 0.3, d + 0.6], style["roof"])
        if style.get("tower"):
            tw, td = w * rng.uniform(0.55, 0.7), d * rng.uniform(0.55, 0.7)
            th = rng.uniform(*style["tower"])
            glass = [min(1, c * 0.9) for c in style["glass"]]
            tower = piece("Tower", h + th / 2, [tw, th, td], glass, texture="facade",
                          tiling=facade_tiles(tw, td, th))
            tower["components"].append({"type": "BoxCollider"})
            piece("TowerRoof", h + th + 0.15, [tw + 0.4, 0.3, td + 0.4], style["roof"])
            if rng.random() < 0.5:
                piece("Mast", h + th + 4, [0.4, 4, 0.4], [0.8, 0.2, 0.2], mesh="cylinder")
        elif style.get("plant") and rng.random() < 0.6:
            plant = piece("Plant", h + 1.2, [min(9, w / 3), 2, min(7, d / 3)], [0.72, 0.72, 0.7])
            plant["position"] = r3([cx + w * 0.2, h + 1.2, cz - d * 0.15])

    def furniture(self, group, prefab, x, z, heading=0, radius=3, y=PAVEMENT_TOP):
        if not self.point_clear(x, z, radius):
            return None
        obj = {"name": f"{prefab[0].upper()}{prefab[1:]}{len(self.groups.get(group, []))}",
               "prefab": prefab, "position": r3([x, y, z])}
        if heading:
            obj["rotation"] = [0, round(heading, 1), 0]
        return self.add(group, obj)

    # The ground and the water ------------------------------------------------------------------

    def ground(self):
        x0, x1, z0, z1 = LAND
        cx0, cx1, cz0, cz1 = CANAL
        grass = [1, 1, 1]
        pieces = [(x0, x1, z0, cz0), (x0, cx0, cz0, z1), (cx1, x1, cz0, z1)]
        pieces += [(px0, px1, pz0, pz1) for px0, px1, pz0, pz1 in PIERS]
        for a, b, c, d in pieces:
            nx, nz = math.ceil((b - a) / MAX_PIECE), math.ceil((d - c) / MAX_PIECE)
            for i in range(nx):
                for j in range(nz):
                    self.slab(f"Ground{len(self.groups.get('Ground', []))}", "Ground",
                              a + (b - a) * i / nx, a + (b - a) * (i + 1) / nx,
                              c + (d - c) * j / nz, c + (d - c) * (j + 1) / nz, GROUND_TOP, 6,
                              grass, "grass", "grass")
        # The quays: concrete along the water and on the piers.
        quay = [0.85, 0.85, 0.83]
        ring_edge = ROWS[-1] + KINDS["ring"][0] / 2
        for k, (a, b) in enumerate([(x0, cx0), (cx1, x1)]):
            self.slab(f"Quay{k}", "Quays", a, b, ring_edge, z1, QUAY_TOP, 0.1, quay, "road",
                      "pavement")
        for k, (a, b, c, d) in enumerate(PIERS):
            self.slab(f"Pier{k}", "Quays", a, b, c, d, QUAY_TOP, 0.1, quay, "road", "pavement")
        water = [1, 1, 1]
        for name, (a, b, c, d) in [("Harbour", (x0, x1, z1, SEA_Z)), ("Canal", CANAL)]:
            self.add("Water", {"name": name, "tag": "Water",
                               "position": r3([(a + b) / 2, -2.5, (c + d) / 2]),
                               "scale": r3([b - a, 5, d - c]),
                               "components": [{"type": "BoxCollider", "isTrigger": True},
                                              {"type": "WaterVolume"}]})
            self.add("Water", {"name": f"{name}Bed", "position": r3([(a + b) / 2, -4, (c + d) / 2]),
                               "scale": r3([b - a, 1, d - c]),
                               "components": [{"type": "BoxCollider", "surface": "water"}]})
            self.add("Water", {"name": f"{name}Surface",
                               "position": r3([(a + b) / 2, -0.6, (c + d) / 2]),
                               "scale": r3([(b - a) / 10, 1, (d - c) / 10]),
                               "components": [{"type": "MeshRenderer", "mesh": "plane",
                                               "color": water, "texture": "water",
                                               "tiling": tiles("water", b - a, d - c)}]})
        # The open sea beyond the harbour, and the land beyond the city, to the horizon.
        far = 3000
        self.add("Water", {"name": "Sea", "position": r3([0, -0.7, (z1 + far) / 2]),
                           "scale": r3([far / 5, 1, (far - z1) / 10]),
                           "components": [{"type": "MeshRenderer", "mesh": "plane", "color": water,
                                           "texture": "water",
                                           "tiling": tiles("water", 2 * far, far - z1)}]})
        self.add("Ground", {"name": "Land", "position": r3([0, GROUND_TOP - 0.2, (z1 - 10 - far) / 2]),
                            "scale": r3([far / 5, 1, (far + z1 - 10) / 10]),
                            "components": [{"type": "MeshRenderer", "mesh": "plane",
                                            "color": [0.85, 0.9, 0.8], "texture": "grass",
                                            "tiling": tiles("grass", 2 * far, far + z1 - 10)}]})
        # A low wall round the land's edge.
        wall = [0.62, 0.62, 0.6]
        for name, (a, b, c, d) in [("South", (x0 - 1, x1 + 1, z0 - 1, z0)),
                                   ("West", (x0 - 1, x0, z0, z1)), ("East", (x1, x1 + 1, z0, z1))]:
            self.slab(name, "Edges", a, b, c, d, 1, 1, wall, "", tag=None)

    # Roads -----------------------------------------------------------------------------------

    def road_pieces(self):
        """One piece of asphalt per straight run of a grid line (at most MAX_PIECE long), per
        bend elsewhere."""
        runs = {}
        for road in self.roads:
            a, b = self.junctions[road["from"]], self.junctions[road["to"]]
            kind = road.get("kind", "street")
            if "points" in road:
                line = [a] + [(p[0], p[2]) for p in road["points"]] + [b]
                for k in range(1, len(line)):
                    self.road_piece(line[k - 1], line[k], KINDS[kind][0], 0.025, extend=3)
                continue
            axis = "x" if a[0] == b[0] else "z"
            key = (axis, a[0] if axis == "x" else a[1], kind)
            runs.setdefault(key, []).append((a, b))
        for (axis, value, kind), segs in sorted(runs.items()):
            # Join touching segments into runs.
            ordered = sorted(segs, key=lambda s: min(s[0][1], s[1][1]) if axis == "x"
                             else min(s[0][0], s[1][0]))
            coord = 1 if axis == "x" else 0
            start, end = None, None
            for a, b in ordered:
                lo, hi = sorted((a[coord], b[coord]))
                if start is None or lo > end + 1e-6 or hi - start > MAX_PIECE:
                    if start is not None:
                        self.straight(axis, value, start, end, kind)
                    start = lo
                end = hi
            self.straight(axis, value, start, end, kind)

    def straight(self, axis, value, lo, hi, kind):
        a, b = ((value, lo), (value, hi)) if axis == "x" else ((lo, value), (hi, value))
        self.road_piece(a, b, KINDS[kind][0], 0.02 if axis == "x" else 0.03)

    def road_piece(self, a, b, width, y, extend=0):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz) + 2 * extend
        heading = math.degrees(math.atan2(dx, dz))
        self.add("Roads", {"name": f"Road{len(self.groups.get('Roads', []))}", "tag": "road",
                           "position": r3([(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2]),
                           "rotation": [0, round(heading, 2), 0],
                           "scale": r3([width / 10, 1, length / 10]),
                           "components": [
                               {"type": "MeshRenderer", "mesh": "plane", "color": [1, 1, 1],
                                "texture": "asphalt",
                                "tiling": [1, round(length / width, 2)]},
                               {"type": "BoxCollider", "center": [0, -0.25, 0],
                                "size": [10, 0.5, 10], "surface": "road"}]})

    def bridges(self):
        """Where a road crosses the canal: a deck under it, railings along it, lamps at its ends."""
        cx0, cx1, cz0, cz1 = CANAL
        for road in self.roads:
            a, b = self.junctions[road["from"]], self.junctions[road["to"]]
            if a[1] != b[1] or not (cz0 < a[1] < cz1) or not (min(a[0], b[0]) < cx0 < max(a[0], b[0])):
                continue
            z = a[1]
            width = KINDS[road.get("kind", "street")][0]
            n = len(self.groups.get("Bridges", []))
            stone = [0.55, 0.53, 0.5]
            self.add("Bridges", {"name": f"Deck{n}",
                                 "position": r3([(cx0 + cx1) / 2, -0.6, z]),
                                 "scale": r3([cx1 - cx0 + 6, 1.2, width + 2]),
                                 "components": [{"type": "MeshRenderer", "color": stone}]})
            for side in (-1, 1):
                rz = z + side * (width / 2 + 0.3)
                self.add("Bridges", {"name": f"Railing{n}{'S' if side < 0 else 'N'}",
                                     "position": r3([(cx0 + cx1) / 2, 0.55, rz]),
                                     "scale": r3([cx1 - cx0 + 8, 1.1, 0.5]),
                                     "components": [{"type": "MeshRenderer", "color": stone},
                                                    {"type": "BoxCollider"}]})
                for x in (cx0 - 4, cx1 + 4):
                    self.furniture("Furniture", "lampPost", x, rz + side * 0.8,
                                   90 if side < 0 else -90)

    def tunnel(self):
        """A block built over the street: the walls stand on its pavements with their faces at
        the kerbs, a ceiling of lights under the floors above, and a portal at each end."""
        half = KINDS["street"][0] / 2
        x, (z0, z1), h, wall = TUNNEL_X, TUNNEL_Z, TUNNEL_HEIGHT, TUNNEL_HALF
        concrete, lining = [0.5, 0.5, 0.52], [0.85, 0.84, 0.78]

        def box(name, x0, x1, y0, y1, za, zb, colour, solid=True, **mesh):
            obj = {"name": name, "position": r3([(x0 + x1) / 2, (y0 + y1) / 2, (za + zb) / 2]),
                   "scale": r3([x1 - x0, y1 - y0, zb - za]),
                   "components": [{"type": "MeshRenderer", "color": colour, **mesh}]}
            if solid:
                obj["components"].append({"type": "BoxCollider"})
            return self.add("Tunnel", obj)

        # Lit from within: the sun never reaches the lining.
        for side, (a, b) in (("West", (x - wall, x - half)), ("East", (x + half, x + wall))):
            box(f"Wall{side}", a, b, GROUND_TOP, h, z0 - 0.5, z1 + 0.5, lining, glow=0.45)
        box("Ceiling", x - half, x + half, h - 0.4, h, z0, z1, lining, glow=0.45)
        floors = 18
        box("Floors", x - wall, x + wall, h, h + floors, z0, z1, [0.78, 0.8, 0.86],
            texture="facade", tiling=facade_tiles(2 * wall, z1 - z0, floors))
        box("Roof", x - wall - 0.3, x + wall + 0.3, h + floors, h + floors + 0.3, z0 - 0.3,
            z1 + 0.3, [0.35, 0.35, 0.38])
        for end, z in (("South", z0), ("North", z1)):
            box(f"Portal{end}", x - wall - 0.5, x + wall + 0.5, h, h + 1.5, z - 0.6, z + 0.6,
                concrete)
        # Two rows of lamps over the lanes, a lamp every 8 m.
        lane = KINDS["street"][2]
        k = 0
        along = z0 + 3
        while along < z1 - 2:
            for lx in (x - lane, x + lane):
                box(f"Lamp{k}", lx - 0.3, lx + 0.3, h - 0.55, h - 0.4, along, along + 3,
                    [1, 0.95, 0.8], solid=False, glow=1, castShadows=False)
                k += 1
            along += 8

    # Blocks ----------------------------------------------------------------------------------

    def half_width(self, axis, value):
        return KINDS[line_kind(axis, value)][0] / 2

    def blocks(self):
        ring_edge = ROWS[-1] - KINDS["ring"][0] / 2
        for i in range(len(COLUMNS) - 1):
            for j in range(len(ROWS) - 1):
                xa, xb, za, zb = COLUMNS[i], COLUMNS[i + 1], ROWS[j], ROWS[j + 1]
                cx, cz = (xa + xb) / 2, (za + zb) / 2
                if park_interior(cx, cz) or corner(i + (i > 0), j + (j > 0)):
                    continue  # the park is one; the ring road's corners cross their blocks
                x0 = xa + self.half_width("x", xa)
                x1 = xb - self.half_width("x", xb)
                z0 = za + self.half_width("z", za)
                z1 = min(zb - self.half_width("z", zb), ring_edge)
                pieces = [(x0, x1)]
                if x0 < CANAL[0] < x1 and z1 > CANAL[2]:
                    # The canal cuts the block: the part south of its end stays whole.
                    if z0 < CANAL[2]:
                        self.block(x0, x1, z0, CANAL[2] - 2, cx, cz)
                        z0 = CANAL[2] + 2
                    pieces = [(x0, CANAL[0] - 2), (CANAL[1] + 2, x1)]
                for a, b in pieces:
                    self.block(a, b, z0, z1, cx, cz)
        self.park()

    def district(self, cx, cz):
        if cz > HARBOUR_Z:
            return "harbour"
        if in_rect(cx, cz, DOWNTOWN):
            return "downtown"
        if abs(cx) <= 600 and abs(cz) <= 600:
            return "apartments"
        return "houses"

    def block(self, x0, x1, z0, z1, cx, cz):
        kind = self.district(cx, cz)
        grey = [1, 1, 1] if kind != "harbour" else [0.85, 0.85, 0.83]
        n = len(self.groups.get("Pavements", []))
        self.slab(f"Pavement{n}", "Pavements", x0, x1, z0, z1, PAVEMENT_TOP, 0.3, grey, "pavement",
                  "pavement")
        getattr(self, kind)(x0 + 4, x1 - 4, z0 + 4, z1 - 4, cx, cz)
        self.kerbside(x0, x1, z0, z1, kind)

    def lawn(self, x0, x1, z0, z1, group="Lawns"):
        if x1 - x0 < 4 or z1 - z0 < 4:
            return
        n = len(self.groups.get(group, []))
        self.slab(f"Lawn{n}", group, x0, x1, z0, z1, PAVEMENT_TOP + 0.03, 0.1, [1, 1, 1], "grass",
                  "grass")

    def place_building(self, cx, cz, w, d, h, style, group="Buildings"):
        if not self.clear_of(cx - w / 2, cx + w / 2, cz - d / 2, cz + d / 2, 2.5):
            return None
        return self.building(group, cx, cz, w, d, h, style)

    # Districts: each fills a block's inside (the pavement's first 4 m left free).
    def downtown(self, x0, x1, z0, z1, cx, cz):
        rng = self.rng
        style = {"walls": rng.choice([[0.8, 0.85, 0.92], [0.75, 0.8, 0.88], [0.85, 0.82, 0.78],
                                      [0.7, 0.78, 0.82]]),
                 "glass": [0.55, 0.68, 0.85], "roof": [0.35, 0.35, 0.38]}
        if abs(cx) < CORE and abs(cz) < CORE:
            # The old town's plots: a tower on a podium in the middle of a plaza.
            style["tower"] = (30, 90) if abs(cx) < 100 and abs(cz) < 100 else (15, 45)
            self.place_building(cx, cz, 40, 40, rng.choice([14, 18, 20]), style)
            for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                self.furniture("Trees", "tree", cx + sx * 28, cz + sz * 28)
                self.furniture("Furniture", "bench", cx + sx * 28, cz + sz * 22, 90 * (sx > 0))
            return
        # Elsewhere the block is built up to the back of the pavement.
        grow = 2 * (4 - DOWNTOWN_FOOTPATH)
        style["plant"] = True
        if rng.random() < 0.5:
            style["tower"] = (10, 40)
        self.place_building((x0 + x1) / 2, (z0 + z1) / 2, x1 - x0 + grow, z1 - z0 + grow,
                            rng.uniform(20, 45), style)

    def apartments(self, x0, x1, z0, z1, cx, cz):
        rng = self.rng
        palette = [[0.95, 0.8, 0.7], [0.9, 0.85, 0.7], [0.98, 0.82, 0.68], [0.85, 0.75, 0.7],
                   [0.92, 0.9, 0.82], [0.8, 0.72, 0.62]]
        style = {"walls": rng.choice(palette), "roof": [0.55, 0.3, 0.25], "plant": True}
        w, d = x1 - x0, z1 - z0
        depth = 16
        # Slabs along the north and south sides, a courtyard of grass between.
        for z in (z0 + depth / 2, z1 - depth / 2):
            h = rng.choice([12, 15, 18, 21])
            if w > 120:
                for k in range(2):
                    bx0 = x0 + k * w / 2
                    self.place_building(bx0 + w / 4, z, w / 2 - 8, depth, h, style)
            else:
                self.place_building((x0 + x1) / 2, z, w, depth, h, style)
        self.lawn(x0 + 2, x1 - 2, z0 + depth + 3, z1 - depth - 3)
        self.furniture("Trees", "tree", (x0 + x1) / 2, (z0 + z1) / 2)

    def houses(self, x0, x1, z0, z1, cx, cz):
        rng = self.rng
        palette = [[0.95, 0.92, 0.85], [0.9, 0.8, 0.65], [0.8, 0.85, 0.9], [0.95, 0.85, 0.75],
                   [0.85, 0.9, 0.8]]
        roofs = [[0.55, 0.25, 0.2], [0.35, 0.3, 0.3], [0.6, 0.35, 0.25]]
        self.lawn(x0, x1, z0, z1, "Gardens")
        w = x1 - x0
        count = max(2, min(3, int(w // 50)))
        for z in (z0 + 12, z1 - 12):
            for k in range(count):
                hx = x0 + w * (k + 0.5) / count
                style = {"walls": rng.choice(palette), "roof": rng.choice(roofs), "pitched": True}
                self.place_building(hx, z, rng.choice([12, 14, 16]), 10, rng.choice([6, 7, 9]),
                                    style)
        self.furniture("Trees", "tree", rng.uniform(x0 + 8, x1 - 8),
                       rng.uniform(z0 + 30, max(z0 + 31, z1 - 30)))

    def harbour(self, x0, x1, z0, z1, cx, cz):
        rng = self.rng
        style = {"walls": rng.choice([[0.6, 0.62, 0.66], [0.7, 0.6, 0.5], [0.55, 0.6, 0.55],
                                      [0.75, 0.72, 0.65]]),
                 "roof": [0.42, 0.44, 0.48]}
        w, d = x1 - x0, z1 - z0
        # A warehouse over most of the yard, containers stacked in what is left.
        ww = w * rng.uniform(0.45, 0.6)
        self.place_building(x0 + ww / 2, (z0 + z1) / 2, ww, d * 0.7, rng.uniform(9, 14), style)
        colours = [[0.75, 0.2, 0.15], [0.15, 0.35, 0.7], [0.2, 0.55, 0.3], [0.85, 0.6, 0.15],
                   [0.5, 0.5, 0.55]]
        x = x0 + ww + 8
        while x + 3 < x1:
            for z in (z0 + 10, (z0 + z1) / 2, z1 - 10):
                if rng.random() < 0.35:
                    self.container(x, z, rng.randint(1, 3), rng.choice(colours))
            x += 8

    def container(self, x, z, high, colour):
        if not self.clear_of(x - 1.3, x + 1.3, z - 6.1, z + 6.1, 2):
            return
        h = 2.6 * high
        self.add("Containers", {"name": f"Stack{len(self.groups.get('Containers', []))}",
                                "position": r3([x, PAVEMENT_TOP + h / 2, z]),
                                "scale": r3([2.44, h, 12.2]),
                                "components": [{"type": "MeshRenderer", "color": colour},
                                               {"type": "BoxCollider"}]})

    def park(self):
        x0, x1, z0, z1 = PARK
        x0, x1 = x0 + self.half_width("x", x0), x1 - self.half_width("x", x1)
        z0, z1 = z0 + self.half_width("z", z0), z1 - self.half_width("z", z1)
        self.park_footpaths(x0, x1, z0, z1)
        x0, x1, z0, z1 = x0 + FOOTPATH, x1 - FOOTPATH, z0 + FOOTPATH, z1 - FOOTPATH
        self.add("Park", {"name": "ParkLawn", "position": r3([(x0 + x1) / 2, GROUND_TOP + 0.01,
                                                                (z0 + z1) / 2]),
                          "scale": r3([(x1 - x0) / 10, 1, (z1 - z0) / 10]),
                          "components": [{"type": "MeshRenderer", "mesh": "plane",
                                          "color": [1, 1, 1], "texture": "grass",
                                          "tiling": tiles("grass", x1 - x0, z1 - z0)}]})
        rng = self.rng
        placed = 0
        while placed < 40:
            x, z = rng.uniform(x0 + 4, x1 - 4), rng.uniform(z0 + 4, z1 - 4)
            if abs(x - self.parkway_x(z)) < 14:
                continue
            if self.furniture("Park", "tree", x, z):
                placed += 1
        for k in range(10):
            z = z0 + (z1 - z0) * (k + 0.5) / 10
            px = self.parkway_x(z)
            self.furniture("Park", "bench", px + 11, z, -90)
            self.furniture("Park", "lampPost", px - 9.2, z, 90)

    def park_footpaths(self, x0, x1, z0, z1):
        """Round the park's edge inside its kerbs, open where the parkway leaves it; lamps
        along the kerbs."""
        sides = [(x0, x0 + FOOTPATH, z0, z1), (x1 - FOOTPATH, x1, z0, z1)]
        for za, zb in ((z0, z0 + FOOTPATH), (z1 - FOOTPATH, z1)):
            gap = self.parkway_x((za + zb) / 2)
            half = KINDS["parkway"][0] / 2 + 2
            sides += [(x0 + FOOTPATH, gap - half, za, zb), (gap + half, x1 - FOOTPATH, za, zb)]
        for a, b, c, d in sides:
            n = len(self.groups.get("Pavements", []))
            self.slab(f"Pavement{n}", "Pavements", a, b, c, d, PAVEMENT_TOP, 0.3, [1, 1, 1],
                      "pavement", "pavement")
        inset = 1.2
        for x in range(int(x0) + 50, int(x1) - 20, 100):
            for z, heading in ((z0 + inset, 180), (z1 - inset, 0)):
                if abs(x - self.parkway_x(z)) > 12:
                    self.furniture("Furniture", "lampPost", x, z, heading)
        for z in range(int(z0) + 50, int(z1) - 20, 100):
            self.furniture("Furniture", "lampPost", x0 + inset, z, -90)
            self.furniture("Furniture", "lampPost", x1 - inset, z, 90)

    def ring_footpaths(self):
        """The ring's outer side, and both sides of its bends (the quay takes the north's)."""
        half = KINDS["ring"][0] / 2
        mid = half + FOOTPATH / 2
        first, last = ROWS[1], ROWS[-2]
        lines = [((COLUMNS[0], first), (COLUMNS[0], last), -mid),
                 ((COLUMNS[-1], first), (COLUMNS[-1], last), mid),
                 ((COLUMNS[1], ROWS[0]), (COLUMNS[-2], ROWS[0]), -mid)]
        for a, b, offset in lines:
            steps = math.ceil(math.dist(a, b) / MAX_PIECE)
            for k in range(steps):
                p = [a[c] + (b[c] - a[c]) * k / steps for c in range(2)]
                q = [a[c] + (b[c] - a[c]) * (k + 1) / steps for c in range(2)]
                self.strip("Pavements", p, q, FOOTPATH, offset)
            self.footpath_furniture(a, b, offset)
        for road in self.roads:
            if road.get("kind") != "ring" or "points" not in road:
                continue
            line = ([self.junctions[road["from"]]] + [(p[0], p[2]) for p in road["points"]] +
                    [self.junctions[road["to"]]])
            for k in range(1, len(line)):
                a, b = line[k - 1], line[k]
                rx, rz = right_of(b[0] - a[0], b[1] - a[1])
                mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
                outer = mid if math.hypot(mx + rx, mz + rz) > math.hypot(mx, mz) else -mid
                if mz + rz * outer < ROWS[-1]:
                    self.strip("Pavements", a, b, FOOTPATH, outer, extend=1)
                if 1 < k < len(line) - 1:  # clear of the junctions at its ends
                    self.strip("Pavements", a, b, FOOTPATH, -outer, extend=1)
                if k % 2 == 0 and mz + rz * outer < ROWS[-1]:
                    self.footpath_furniture(a, b, outer)

    def footpath_furniture(self, a, b, offset):
        """Lamps at the kerb and benches at the back of a footpath along a to b, `offset` m to
        its right: out of the lanes and out of the walkers' way."""
        length = math.dist(a, b)
        ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        rx, rz = right_of(ux, uz)
        side = 1 if offset > 0 else -1
        kerb = abs(offset) - FOOTPATH / 2
        heading = math.degrees(math.atan2(-rx * side, -rz * side))
        along = 30.0
        while along < length - 20:
            for prefab, out in (("lampPost", kerb + 1.2), ("bench", kerb + FOOTPATH - 0.6)):
                x = a[0] + ux * along + rx * side * out
                z = a[1] + uz * along + rz * side * out
                self.furniture("Furniture", prefab, x, z, heading)
                along += 60

    @staticmethod
    def parkway_x(z):
        return 600 + 45 * math.sin(math.pi * 2 * (z - PARK[2]) / (PARK[3] - PARK[2]))

    def kerbside(self, x0, x1, z0, z1, kind):
        """Lamp posts, street trees and parked cars along a block's kerbs."""
        rng = self.rng
        for a, b in [((x0, z0), (x1, z0)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0)),
                     ((x1, z0), (x1, z1))]:
            length = math.dist(a, b)
            ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
            nx, nz = -uz, ux  # into the block
            # The road beyond this kerb.
            rx, rz = a[0] - nx * 3, a[1] - nz * 3
            road = self.road_kind_near(rx, rz, (a[0] + b[0]) / 2 - nx * 3, (a[1] + b[1]) / 2 - nz * 3)
            if road is None:
                continue
            if road in ("avenue", "ring"):
                spacing, prefab, inset = (200 if road == "avenue" else 240), "lampPost", 1.2
            elif kind in ("houses", "apartments"):
                spacing, prefab, inset = 200, "tree", 1.8
            elif kind == "downtown":
                spacing, prefab, inset = 180, "lampPost", 1.2
            else:
                spacing, prefab, inset = 220, "lampPost", 1.2
            # Half the kerbs of a district's streets have none, for the view's sake and the
            # frame's.
            along = 16.0 + rng.uniform(0, spacing / 2)
            if road == "street" and rng.random() < 0.5:
                along = length
            while along < length - 14:
                x, z = a[0] + ux * along + nx * inset, a[1] + uz * along + nz * inset
                self.furniture("Trees" if prefab == "tree" else "Furniture", prefab, x, z,
                               math.degrees(math.atan2(-nx, -nz)))
                along += spacing
            if road == "street" and kind != "downtown" and rng.random() < 0.2:
                # A car parked at the kerb, out of the traffic's lane.
                along = rng.uniform(22, max(23, length - 22))
                x, z = a[0] + ux * along - nx * 1.2, a[1] + uz * along - nz * 1.2
                self.parked(x, z, math.degrees(math.atan2(-ux, -uz)))
        if kind == "harbour" and rng.random() < 0.5:
            # A yard barrier at the block's corner.
            self.furniture("Furniture", "barrier", x0 + 3, z0 + 3, 0)

    def road_kind_near(self, ax, az, mx, mz):
        best = None
        for road in self.roads:
            if "points" in road:
                continue
            a, b = self.junctions[road["from"]], self.junctions[road["to"]]
            if a[0] == b[0]:
                if abs(mx - a[0]) < 12 and min(a[1], b[1]) <= mz <= max(a[1], b[1]):
                    best = road.get("kind", "street")
            elif abs(mz - a[1]) < 12 and min(a[0], b[0]) <= mx <= max(a[0], b[0]):
                best = road.get("kind", "street")
        return best

    def parked(self, x, z, heading):
        if not self.point_clear(x, z, 4):
            return
        colours = [[0.7, 0.1, 0.1], [0.9, 0.9, 0.88], [0.15, 0.2, 0.3], [0.3, 0.45, 0.3],
                   [0.75, 0.7, 0.2], [0.4, 0.4, 0.45]]
        self.add("ParkedCars", {
            "name": f"Parked{len(self.groups.get('ParkedCars', []))}", "prefab": "parkedCar",
            "position": r3([x, 0.02, z]), "rotation": [0, round(heading, 1), 0],
            "children": [{"name": "Body", "components": [
                {"type": "MeshRenderer", "color": self.rng.choice(colours)}]}]})

    def cranes(self):
        """Cranes along the quays, over the water's edge."""
        for k, x in enumerate(range(-900, 960, 160)):
            if CANAL[0] - 30 < x < CANAL[1] + 30:
                continue
            self.furniture("Cranes", "crane", x, LAND[3] - 8, 0, radius=8, y=QUAY_TOP)
        # Bollards every 40 m, the avenues' lines running out between them.
        for x in range(-950, 960, 40):
            if CANAL[0] - 2 < x < CANAL[1] + 2 or any(p[0] - 1 < x < p[1] + 1 for p in PIERS):
                continue
            self.furniture("Bollards", "bollard", x, LAND[3] - 1, y=QUAY_TOP)

    def build(self):
        self.ground()
        self.road_pieces()
        self.ring_footpaths()
        self.bridges()
        self.tunnel()
        self.blocks()
        self.cranes()
        order = ["Ground", "Water", "Quays", "Edges", "Roads", "Bridges", "Tunnel",
                 "Pavements", "Lawns", "Gardens", "Park", "Buildings", "Containers", "Trees",
                 "Furniture", "Cranes", "Bollards", "ParkedCars"]
        assert set(order) >= set(self.groups), set(self.groups) - set(order)
        content = [{"name": g, "children": self.groups[g]} for g in order if g in self.groups]
        return {"name": "City", "tag": "Environment",
                "components": [{"type": "EnvironmentScript", "Environment": "/City/Content"}],
                "children": [{"name": "Content", "active": False, "children": content}]}


TILE = {"pavement": 4, "grass": 6, "water": 12}  # m a texture's pattern covers


def tiles(texture, w, d):
    return [round(w / TILE[texture], 2), round(d / TILE[texture], 2)]


def facade_tiles(w, d, h):
    """A window bay 4 m wide, a floor 3.5 m high."""
    return [round((w + d) / 8, 2), max(1, round(h / 3.5))]


def r3(v):
    return [round(float(c), 3) if not float(c).is_integer() else int(c) for c in v]


# ----------------------------------------------------------------------------- files

def strip_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


# The level content other tools write on the roads, each file a root object of the gameplay
# scene. Free ride's stands and its waiting vehicles are left out: tools/freeride.py puts them
# where this city left room, so the city never gives way to them.
CONTENT = ["spawns", "levels", "tasks", "enemies", "pursuits"]


def keep_clear_points():
    """Where the gameplay scene puts its level content on the ground."""
    points = []

    def walk(obj, parent):
        pos = obj.get("position")
        here = (parent[0] + pos[0], parent[1] + pos[2]) if pos else parent
        if pos:
            points.append(here)
        for child in obj.get("children", []):
            walk(child, here)

    for name in CONTENT:
        try:
            text = open(f"data/prefabs/{name}.json").read()
        except FileNotFoundError:
            continue
        walk(json.loads(strip_comments(text)), (0, 0))
    return points


def use_traffic_prefab():
    """The gameplay scene's "Traffic" object is the traffic prefab, whatever it held before."""
    path = "data/scenes/GamePlayMain.json"
    text = open(path).read()
    start = text.index('    {\n      "name": "Traffic",')
    end = re.compile(r"^    }", re.M).search(text, start + 1).end()
    with open(path, "w") as f:
        f.write(text[:start] + '    {"name": "Traffic", "prefab": "traffic"}' + text[end:])


def dump(value, indent=0):
    """JSON as the repository formats it: short lists and objects on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 96 or not isinstance(value, (list, dict)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        inner = ",\n".join(pad + dump(v, indent + 2) for v in value)
        return "[\n" + inner + "\n" + " " * indent + "]"
    inner = ",\n".join(f'{pad}"{k}": {dump(v, indent + 2)}' for k, v in value.items())
    return "{\n" + inner + "\n" + " " * indent + "}"


def write(path, header, value):
    with open(path, "w") as f:
        f.write("".join(f"// {line}\n" for line in header.split("\n")))
        f.write(dump(value) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seed", type=int, default=SEED)
    seed = parser.parse_args().seed
    junctions, roads = network()
    write("data/roads/city.json",
          f"The city's roads: a grid of {len(junctions)} junctions with a ring road round it,\n"
          "avenues and side streets, a parkway through the park. Written by tools/city.py.",
          road_file(junctions, roads))
    city = City(random.Random(seed), junctions, roads, keep_clear_points()).build()
    write("data/prefabs/city.json",
          "The city both gameplay scenes share: the persistent environment holder and its\n"
          "content, shown while a level plays. Downtown towers, housing, a park, the harbour\n"
          f"with its canal and bridges. Written by tools/city.py (seed {seed}).", city)
    write("data/prefabs/traffic.json",
          "The city's traffic: cars driving loops of junctions on the road network, both ways\n"
          f"round. Written by tools/city.py (seed {seed}).",
          traffic(random.Random(seed), junctions, roads))
    if '"name": "Traffic", "prefab": "traffic"' not in open("data/scenes/GamePlayMain.json").read():
        use_traffic_prefab()


if __name__ == "__main__":
    main()
