#!/usr/bin/env python3
"""Writes the city's road network (data/roads/city.json) and the traffic of the gameplay scene
(the "Traffic" object of data/scenes/GamePlayMain.json) from the grid the city is built on.

Junctions are named by column (A..E, west to east) and row (1..5, south to north). Each
traffic loop carries several cars spread evenly along it; half the loops run the other way
round, so that every road sees traffic in both directions.

Run from the repository folder: tools/city_roads.py
"""
import json
import re

COLUMNS = "ABCDE"
SPACING = 100  # m between junctions
ORIGIN = -200  # the south-west junction sits at (ORIGIN, 0, ORIGIN)
LANE_OFFSET = 3.5
JUNCTION_RADIUS = 7
ROAD_WIDTH = 14
SPEED_LIMIT = 12

# Loops of junctions and how many cars drive each; a loop's reverse drives the other way.
LOOPS = [
    ("B2 B3 C3 C2", 2),
    ("C3 C4 D4 D3", 2),
    ("A1 A3 C3 C1", 2),
    ("C1 C3 E3 E1", 2),
    ("A3 A5 C5 C3", 2),
    ("C3 C5 E5 E3", 2),
    ("B1 B5 D5 D1", 3),
    ("A2 E2 E4 A4", 3),
]


def junction(col, row):
    return f"{COLUMNS[col]}{row + 1}"


def position(name):
    return [ORIGIN + SPACING * COLUMNS.index(name[0]), 0, ORIGIN + SPACING * (int(name[1:]) - 1)]


def expand(stops):
    """Every junction passed on the way round, straight lines between the named corners."""
    out = []
    for a, b in zip(stops, stops[1:] + stops[:1]):
        (ca, ra), (cb, rb) = (COLUMNS.index(a[0]), int(a[1:])), (COLUMNS.index(b[0]), int(b[1:]))
        steps = max(abs(cb - ca), abs(rb - ra))
        for k in range(steps):
            out.append(f"{COLUMNS[ca + (cb - ca) // steps * k]}{ra + (rb - ra) // steps * k}")
    return out


def network():
    n = len(COLUMNS)
    junctions = [{"name": junction(c, r), "position": position(junction(c, r))}
                 for r in range(n) for c in range(n)]
    roads = []
    for r in range(n):
        for c in range(n):
            if c + 1 < n:
                roads.append({"from": junction(c, r), "to": junction(c + 1, r)})
            if r + 1 < n:
                roads.append({"from": junction(c, r), "to": junction(c, r + 1)})
    return {"laneOffset": LANE_OFFSET, "junctionRadius": JUNCTION_RADIUS,
            "width": ROAD_WIDTH, "speedLimit": SPEED_LIMIT,
            "junctions": junctions, "roads": roads}


def route_length(stops):
    # Close enough to spread the cars: the junction-to-junction distance round the loop.
    return SPACING * len(stops)


def traffic():
    cars = []
    colours = [[0.9, 0.9, 0.9], [0.8, 0.2, 0.2], [0.2, 0.3, 0.7], [0.9, 0.75, 0.2],
               [0.25, 0.25, 0.28], [0.3, 0.6, 0.35]]
    for loop, count in LOOPS:
        for reverse in (False, True):
            corners = loop.split()
            if reverse:
                corners = corners[::-1]
            stops = expand(corners)
            length = route_length(stops)
            for k in range(count):
                i = len(cars)
                cars.append({
                    "name": f"Car{i}",
                    "prefab": "trafficCar",
                    "components": [
                        {"type": "RoadRoute", "junctions": stops},
                        {"type": "SplineMover", "distance": round(length * k / count + 20, 1)},
                    ],
                    "children": [{"name": "Shell", "components": [
                        {"type": "MeshRenderer", "color": colours[i % len(colours)]}]}],
                })
    return {"name": "Traffic", "children": cars}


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


def main():
    with open("data/roads/city.json", "w") as f:
        f.write("// The city's roads: a five by five grid of junctions, 100 m apart, two-way roads"
                "\n// between neighbours. Written by tools/city_roads.py.\n")
        f.write(dump(network()) + "\n")
    path = "data/scenes/GamePlayMain.json"
    text = open(path).read()
    start = text.index('    {\n      "name": "Traffic",')
    # The Traffic object ends at the first line closing an object at its own depth.
    end = re.compile(r"^    }", re.M).search(text, start + 1).end()
    block = "\n".join("    " + line for line in dump(traffic(), 0).split("\n"))
    with open(path, "w") as f:
        f.write(text[:start] + block + text[end:])


if __name__ == "__main__":
    main()
