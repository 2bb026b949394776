#!/usr/bin/env python3
"""A seeded search over authored play values against the play targets of bench/match_targets.py.

Coarse to fine, on few seeds and short runs: a random spread of candidates around today's values, then
two rounds of smaller steps around the best so far, each candidate a copy of assets/ with its values
(today's assets/tuning.json and arena.json are never written). The best is then played in full on the target seeds and
checked on seeds the search never saw. Every candidate's values and misses go to a JSON-lines log.

    bench/tune_search.py                     # 41 candidates, about a quarter of an hour on 6 threads
    bench/tune_search.py --coarse 14 --fine 4 --log /tmp/search.jsonl   # 23, about 8 minutes

It runs build/wobbleball (WOBBLEBALL_BUILD_DIR picks another folder): point it at a copy of the program
when building while it searches.

Only values the game leaves to the scene are searched; the game's own numbers (timings, caps, the jump
forces restored after every round) stay as they are.
"""

import argparse
import json
import random
import sys
import time

import match_targets as mt

# (path, low, high, decimals): the values searched and the range each may take.
SPACE = [
    ("figure.vector3UpY", -1.2, 0.6, 2),
    ("figure.playerGoalAuterForce", 0.3, 1.3, 2),
    ("figure.ziplama_factorGK_", 5000, 10000, -2),
    ("arena.goal.height", 1.9, 2.8, 2),
    ("figure.transformPower[2]", 5.0, 10.0, 1),
    ("figure.balance_factor", -165, -105, 0),
    ("ball.strikerCritShootVector[2]", 1.3, 1.8, 2),
    ("ball.gkCritShootVector[2]", 0.9, 1.8, 2),
    ("ball.radius", 0.18, 0.28, 3),
    ("ball.friction", 0.2, 0.8, 2),
    ("rig.physics.friction", 0.5, 1.0, 2),
]


def today():
    documents = {}
    for name in ("tuning", "arena"):
        with open(mt.os.path.join(mt.ROOT, "assets", name + ".json")) as f:
            documents[name] = json.load(f)
    values = {}
    for path, *_ in SPACE:
        file, _, inner = path.partition(".")
        node, inner = (documents["arena"], inner) if file == "arena" else (documents["tuning"], path)
        index = None
        for key in inner.split("."):
            if key.endswith("]"):
                key, index = key[:-1].split("[")
            node = node[key]
            if isinstance(node, dict) and "value" in node:
                node = node["value"]
        values[path] = node[int(index)] if index is not None else node
    return values


def rounded(value, decimals):
    v = round(value, decimals)
    return int(v) if decimals <= 0 else v


def step(rng, base, spread):
    """A candidate around `base`: each value moved by up to `spread` of its range, kept inside it."""
    out = {}
    for path, low, high, decimals in SPACE:
        v = base[path] + rng.uniform(-spread, spread) * (high - low)
        out[path] = rounded(min(high, max(low, v)), decimals)
    return out


def evaluate(candidate, seeds, cpu, human, jobs, log):
    by_seed = mt.measure(candidate, seeds, cpu, human, jobs)
    missed = sum(mt.misses(f) for f in by_seed.values()) / len(seeds)
    log.write(json.dumps({"values": candidate, "seeds": seeds, "misses": round(missed, 4),
                          "figures": by_seed}) + "\n")
    log.flush()
    return missed, by_seed


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--seed", type=int, default=18, help="seed of the search's own random choices")
    p.add_argument("--coarse", type=int, default=24, help="candidates of the coarse spread")
    p.add_argument("--fine", type=int, default=8, help="candidates of each of the two fine rounds")
    p.add_argument("--search-seeds", default="1,2")
    p.add_argument("--target-seeds", default="1,2,3")
    p.add_argument("--unseen-seeds", default="7,8,9")
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--log", default="/tmp/wobbleball-tune-search.jsonl")
    a = p.parse_args()
    rng = random.Random(a.seed)
    search_seeds = [int(s) for s in a.search_seeds.split(",")]
    started = time.time()

    with open(a.log, "w") as log:
        def short(c):
            return evaluate(c, search_seeds, 24, 14, a.jobs, log)

        base = today()
        best, best_missed = base, short(base)[0]
        print(f"today: misses {best_missed:.3f}", flush=True)
        for i in range(a.coarse):
            c = step(rng, base, 0.35)
            missed = short(c)[0]
            print(f"coarse {i + 1}/{a.coarse}: misses {missed:.3f}", flush=True)
            if missed < best_missed:
                best, best_missed = c, missed
        for spread in (0.12, 0.05):
            centre = best
            for i in range(a.fine):
                c = step(rng, centre, spread)
                missed = short(c)[0]
                print(f"fine ±{spread:.2f} {i + 1}/{a.fine}: misses {missed:.3f}", flush=True)
                if missed < best_missed:
                    best, best_missed = c, missed

        print("\nbest values:")
        for path, value in best.items():
            print(f"  {path} = {value}" + ("" if value == base[path] else f"   (today {base[path]})"))
        for name, seeds in (("target", a.target_seeds), ("unseen", a.unseen_seeds)):
            seeds = [int(s) for s in seeds.split(",")]
            missed, by_seed = evaluate(best, seeds, 50, 20, a.jobs, log)
            print(f"\n{name} seeds, full runs (misses {missed:.3f}):")
            print(mt.table(by_seed))
    print(f"\nsearch took {time.time() - started:.0f} s; every candidate in {a.log}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
