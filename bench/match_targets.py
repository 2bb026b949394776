#!/usr/bin/env python3
"""Plays the headless matches the play targets are measured on and prints them against the targets.

For each seed: computer-against-computer matches, and one-player matches against a human who never presses
and one who presses a rhythm (0.25 s down of every 0.7 s). Play values can be tried without touching the
repository: each --set PATH=VALUE changes one value of a copy of assets/tuning.json (PATH as in
`figure.balance_factor`, `ball.strikerCritShootVector[2]`, `rig.torso.mass`, `rig.parts.Head_jnt.mass`;
a value's "value" is stepped into by itself); a PATH that starts with `arena.` changes a copy of
assets/arena.json instead (`arena.goal.height`).

    bench/match_targets.py                          # seeds 1-3, 50 + 20 + 20 matches a seed
    bench/match_targets.py --seeds 4,5,6 --set figure.balance_factor=-120

Used by bench/tune_search.py. Runs build/wobbleball (WOBBLEBALL_BUILD_DIR picks another build folder);
build it first.
"""

import argparse
import copy
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RHYTHM = "0.25:0.7"
FIGURES = ["BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"]

# (key, text, low, high): every figure the targets name, in the order of the table.
TARGETS = [
    ("medianLength", "median match length (s)", 60, 120),
    ("maxLength", "longest match (s)", None, 480),
    ("longGapShare", "gaps between goals over 90 s (%)", None, 5),
    ("scorerLastFigure", "goals last touched by a figure of the scorer (%)", 40, None),
    ("cpuBlueWins", "computer vs computer: Blue wins (%)", 42, 58),
    ("cpuRedWins", "computer vs computer: Red wins (%)", 42, 58),
    ("neverScores", "never-pressing human scores in (% of matches)", None, 15),
    ("neverLoses", "never-pressing human loses (%)", 95, None),
    ("rhythmWins", "rhythmic human 0.25:0.7 wins (%)", 15, 40),
    ("minFallsPerTwoMinutes", "falls every two minutes, least of the four figures", 1, None),
    ("worstMedianFall", "median fall, longest of the four figures (s)", None, 2),
    ("faults", "physics faults and bodies out of the arena", None, 0),
]


def set_value(tuning, path, value):
    """Sets one value of the tuning document; see the module's notes for the path."""
    node = tuning
    keys = path.split(".")
    for i, key in enumerate(keys):
        index = None
        if key.endswith("]"):
            key, index = key[:-1].split("[")
            index = int(index)
        if isinstance(node, list):  # the rig's parts, by name
            node = next(p for p in node if p.get("name") == key)
        elif i == len(keys) - 1 and index is None:
            if isinstance(node.get(key), dict) and "value" in node[key]:
                node[key]["value"] = value
            else:
                node[key] = value
            return
        else:
            node = node[key]
        if isinstance(node, dict) and "value" in node and (index is not None or i < len(keys) - 1):
            node = node["value"]
        if index is not None:
            if i == len(keys) - 1:
                node[index] = value
                return
            node = node[index]
    raise KeyError(path)


class Assets:
    """A copy of assets/ with some tuning and arena values changed, removed again on exit."""

    def __init__(self, overrides):
        self.overrides = overrides

    def __enter__(self):
        if not self.overrides:
            self.dir = None
            return os.path.join(ROOT, "assets")
        self.dir = tempfile.mkdtemp(prefix="wb-tune-")
        shutil.copytree(os.path.join(ROOT, "assets"), self.dir, dirs_exist_ok=True)
        for name in ("tuning", "arena"):
            with open(os.path.join(ROOT, "assets", name + ".json")) as f:
                document = json.load(f)
            for path, value in self.overrides.items():
                file, _, inner = path.partition(".")
                if (file == "arena") == (name == "arena"):
                    set_value(document, inner if file == "arena" else path, value)
            with open(os.path.join(self.dir, name + ".json"), "w") as f:
                json.dump(document, f, indent=2)
        return self.dir

    def __exit__(self, *exc):
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)


def run(assets, mode, matches, seed, jobs, human=None):
    build = os.environ.get("WOBBLEBALL_BUILD_DIR", os.path.join(ROOT, "build"))
    cmd = [os.path.join(build, "wobbleball"), "--headless", "--mode", mode, "--matches", str(matches),
           "--seed", str(seed), "--jobs", str(jobs), "--json"]
    if human:
        cmd += ["--human", human]
    env = dict(os.environ, WOBBLEBALL_ASSETS=assets)
    out = subprocess.run(cmd, env=env, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def percent(part, whole):
    return 100.0 * part / whole if whole else 0.0


def measure_seed(assets, seed, cpu_matches, human_matches, jobs):
    """The target figures of one seed."""
    cpu = run(assets, "cpu-vs-cpu", cpu_matches, seed, jobs)
    never = run(assets, "one-player", human_matches, seed, jobs, "never")
    rhythm = run(assets, "one-player", human_matches, seed, jobs, RHYTHM)
    s = cpu["summary"]
    lengths = [m["length"] for m in cpu["matches"] if m["finished"]]
    figures = {
        "medianLength": statistics.median(lengths) if lengths else 0,
        "maxLength": max([m["length"] for m in cpu["matches"]] or [0]),
        "longGapShare": percent(s["goalGaps"]["overLong"], s["goalGaps"]["count"]),
        "scorerLastFigure": s["lastFigureBeforeGoal"]["scorerPercent"],
        "cpuBlueWins": s["winPercent"]["blue"],
        "cpuRedWins": s["winPercent"]["red"],
        "neverScores": percent(sum(m["score"]["blue"] > 0 for m in never["matches"]), len(never["matches"])),
        "neverLoses": never["summary"]["winPercent"]["red"],
        "rhythmWins": rhythm["summary"]["winPercent"]["blue"],
        "minFallsPerTwoMinutes": 2 * min(s["fallsPerMinute"].values()),
        "worstMedianFall": max(s["medianFall"].values()),
        "faults": s["faults"]["total"] + never["summary"]["faults"]["total"] + rhythm["summary"]["faults"]["total"],
        # beside the targets
        "medianGoalGap": s["goalGaps"]["median"],
        "stoppedShare": 100 * sum(s["stoppedShare"].values()),
        "unfinished": s["unfinished"] + never["summary"]["unfinished"] + rhythm["summary"]["unfinished"],
    }
    return figures


def measure(overrides, seeds, cpu_matches=50, human_matches=20, jobs=6):
    with Assets(overrides) as assets:
        return {seed: measure_seed(assets, seed, cpu_matches, human_matches, jobs) for seed in seeds}


def misses(figures):
    """How far the figures of one seed miss the targets: 0 when all are met."""
    total = 0.0
    for key, _, low, high in TARGETS:
        v = figures[key]
        span = max(abs(low or 0), abs(high or 0), 1)
        if low is not None and v < low:
            total += (low - v) / span
        if high is not None and v > high:
            total += (v - high) / span
    return total


def met(figures, key):
    _, _, low, high = next(t for t in TARGETS if t[0] == key)
    v = figures[key]
    return (low is None or v >= low) and (high is None or v <= high)


def table(by_seed):
    seeds = sorted(by_seed)
    lines = ["| figure | target | " + " | ".join(f"seed {s}" for s in seeds) + " |",
             "|---|---|" + "---|" * len(seeds)]
    for key, text, low, high in TARGETS:
        target = f"{low}–{high}" if low is not None and high is not None else (f"≥ {low}" if low is not None else f"≤ {high}")
        cells = []
        for s in seeds:
            v = by_seed[s][key]
            cells.append(f"{v:.1f}" + ("" if met(by_seed[s], key) else " ✗"))
        lines.append(f"| {text} | {target} | " + " | ".join(cells) + " |")
    for key, text in [("medianGoalGap", "median gap between goals (s)"),
                      ("stoppedShare", "play stopped in goal, out and kick-off sequences (%)")]:
        lines.append(f"| {text} | — | " + " | ".join(f"{by_seed[s][key]:.1f}" for s in seeds) + " |")
    return "\n".join(lines)


def parse_overrides(items):
    overrides = {}
    for item in items:
        path, _, text = item.partition("=")
        overrides[path] = json.loads(text)
    return overrides


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--cpu-matches", type=int, default=50)
    p.add_argument("--human-matches", type=int, default=20)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--set", action="append", default=[], metavar="PATH=VALUE")
    a = p.parse_args()
    seeds = [int(s) for s in a.seeds.split(",")]
    by_seed = measure(parse_overrides(a.set), seeds, a.cpu_matches, a.human_matches, a.jobs)
    print(table(by_seed))
    missed = sum(misses(f) for f in by_seed.values())
    print(f"\nmisses: {missed:.3f}" + (" (every target met)" if missed == 0 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
