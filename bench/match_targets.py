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
    bench/match_targets.py --pooled --seeds 1-20 --builds build,../other/build

--pooled prints, instead of a column a seed, each figure's mean over the seeds with its standard error (the
spread of the per-seed figures over the square root of their count), for one build or for each of --builds
side by side (each with the assets of its own source tree), and marks a figure that moved from the first
build by more than 10 % of its value and more than two standard errors of the difference: on 20 seeds that
tells a change in how the game plays from the reshuffle that any change of the floats gives every seeded
match.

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

    def __init__(self, overrides, root=ROOT):
        self.overrides = overrides
        self.root = root

    def __enter__(self):
        if not self.overrides:
            self.dir = None
            return os.path.join(self.root, "assets")
        self.dir = tempfile.mkdtemp(prefix="wb-tune-")
        shutil.copytree(os.path.join(self.root, "assets"), self.dir, dirs_exist_ok=True)
        for name in ("tuning", "arena"):
            with open(os.path.join(self.root, "assets", name + ".json")) as f:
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


def default_build():
    return os.environ.get("WOBBLEBALL_BUILD_DIR", os.path.join(ROOT, "build"))


def run(assets, mode, matches, seed, jobs, human=None, build=None):
    build = build or default_build()
    cmd = [os.path.join(build, "wobbleball"), "--headless", "--mode", mode, "--matches", str(matches),
           "--seed", str(seed), "--jobs", str(jobs), "--json"]
    if human:
        cmd += ["--human", human]
    env = dict(os.environ, WOBBLEBALL_ASSETS=assets)
    out = subprocess.run(cmd, env=env, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def percent(part, whole):
    return 100.0 * part / whole if whole else 0.0


def measure_seed(assets, seed, cpu_matches, human_matches, jobs, build=None):
    """The target figures of one seed."""
    cpu = run(assets, "cpu-vs-cpu", cpu_matches, seed, jobs, build=build)
    never = run(assets, "one-player", human_matches, seed, jobs, "never", build)
    rhythm = run(assets, "one-player", human_matches, seed, jobs, RHYTHM, build)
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


def measure(overrides, seeds, cpu_matches=50, human_matches=20, jobs=6, build=None, root=ROOT):
    with Assets(overrides, root) as assets:
        by_seed = {}
        for seed in seeds:
            by_seed[seed] = measure_seed(assets, seed, cpu_matches, human_matches, jobs, build)
            print(f"  {build or default_build()}: seed {seed} done", file=sys.stderr, flush=True)
        return by_seed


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


def target_text(low, high):
    if low is not None and high is not None:
        return f"{low}–{high}"
    if low is not None:
        return f"≥ {low}"
    return f"≤ {high}" if high is not None else "—"


def table(by_seed):
    seeds = sorted(by_seed)
    lines = ["| figure | target | " + " | ".join(f"seed {s}" for s in seeds) + " |",
             "|---|---|" + "---|" * len(seeds)]
    for key, text, low, high in TARGETS:
        target = target_text(low, high)
        cells = []
        for s in seeds:
            v = by_seed[s][key]
            cells.append(f"{v:.1f}" + ("" if met(by_seed[s], key) else " ✗"))
        lines.append(f"| {text} | {target} | " + " | ".join(cells) + " |")
    for key, text in [("medianGoalGap", "median gap between goals (s)"),
                      ("stoppedShare", "play stopped in goal, out and kick-off sequences (%)")]:
        lines.append(f"| {text} | — | " + " | ".join(f"{by_seed[s][key]:.1f}" for s in seeds) + " |")
    return "\n".join(lines)


EXTRA = [("medianGoalGap", "median gap between goals (s)"),
         ("stoppedShare", "play stopped in goal, out and kick-off sequences (%)")]


def source_of(build):
    """The source tree a build folder was configured from: its assets are the ones it plays with."""
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    raise SystemExit(f"{build}: no CMakeCache.txt naming its source tree")


def mean_and_error(by_seed, key):
    values = [f[key] for f in by_seed.values()]
    mean = statistics.fmean(values)
    error = statistics.stdev(values) / len(values) ** 0.5 if len(values) > 1 else 0.0
    return mean, error


def pooled_table(by_build):
    """Each figure's mean over the seeds with its standard error, a column a build; a later build's figure is
    marked when it moved from the first by more than 10 % and more than two standard errors."""
    builds = list(by_build)
    lines = ["| figure | target | " + " | ".join(builds) + " |", "|---|---|" + "---|" * len(builds)]
    rows = [(key, text, low, high) for key, text, low, high in TARGETS] + [(k, t, None, None) for k, t in EXTRA]
    moved = 0
    for key, text, low, high in rows:
        target = target_text(low, high)
        base, base_error = mean_and_error(by_build[builds[0]], key)
        cells = []
        for i, build in enumerate(builds):
            mean, error = mean_and_error(by_build[build], key)
            cell = f"{mean:.1f} ± {error:.1f}"
            if i > 0:
                spread = (error ** 2 + base_error ** 2) ** 0.5
                shift = mean - base
                cell += f" ({shift:+.1f}" + (f", {shift / spread:+.1f} se)" if spread > 0 else ")")
                if abs(shift) > 0.1 * abs(base) and abs(shift) > 2 * spread:
                    cell += " moved"
                    moved += 1
            cells.append(cell)
        lines.append(f"| {text} | {target} | " + " | ".join(cells) + " |")
    seeds = sorted(next(iter(by_build.values())))
    faults = ", ".join(f"{b} {sum(f['faults'] for f in by_build[b].values()):.0f}" for b in builds)
    lines.append(f"\n{len(seeds)} seeds ({seeds[0]}–{seeds[-1]}); figures that moved: {moved}; "
                 f"physics faults in all runs: {faults}")
    return "\n".join(lines), moved


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds += range(int(first), int(last or first) + 1)
    return seeds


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
    p.add_argument("--pooled", action="store_true", help="each figure's mean over the seeds, with its error")
    p.add_argument("--builds", default="", help="build folders to compare side by side, comma-separated")
    a = p.parse_args()
    seeds = parse_seeds(a.seeds)
    overrides = parse_overrides(a.set)
    if a.pooled or a.builds:
        builds = [b for b in a.builds.split(",") if b] or [default_build()]
        by_build = {b: measure(overrides, seeds, a.cpu_matches, a.human_matches, a.jobs, b, source_of(b))
                    for b in builds}
        text, _ = pooled_table(by_build)
        print(text)
        return 0
    by_seed = measure(overrides, seeds, a.cpu_matches, a.human_matches, a.jobs)
    print(table(by_seed))
    missed = sum(misses(f) for f in by_seed.values())
    print(f"\nmisses: {missed:.3f}" + (" (every target met)" if missed == 0 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
