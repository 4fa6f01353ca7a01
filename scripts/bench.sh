#!/usr/bin/env bash
# Sets up, builds the benchmarks in the default preset, runs them and prints one table: benchmark, value, target.
# A benchmark program that is not in the tree prints "n/a" in its rows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
out=$(mktemp -d "${TMPDIR:-/tmp}/quorl-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

benches=(level_play_bench whole_game_bench physics_step_bench startup_bench push_finish_bench loc_update_bench)
present=()
for b in "${benches[@]}"; do
  [[ -f "bench/$b.cpp" ]] && present+=("$b")
done

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target "${present[@]}" >/dev/null
for b in "${present[@]}"; do
  "build/default/bench/$b" --benchmark_format=json --benchmark_out="$out/$b.json" --benchmark_out_format=json \
    >/dev/null 2>"$out/$b.err" || echo "$b failed: $(tail -n 3 "$out/$b.err")" >&2
done

python3 - "$out" <<'PY'
import json, os, sys

out = sys.argv[1]

def runs(name):
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return []
    try:
        with open(path) as f:
            data = json.load(f)
    except ValueError:  # a benchmark that aborted leaves its file unfinished: its rows read n/a
        return []
    return [b for b in data.get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"
            and not b.get("error_occurred")]

def counter(name, key):
    for b in runs(name):
        if key in b:
            return float(b[key])
    return None

def real_time(name, run):
    for b in runs(name):
        if b.get("name") == run:
            return float(b["real_time"])
    return None

def growth(name, few, many):
    """The real time of run `many` over that of run `few` (both in the benchmark's own time unit)."""
    a, b = real_time(name, few), real_time(name, many)
    return None if a is None or b is None or a <= 0 else b / a

def milliseconds(name):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in runs(name):
        return float(b["real_time"]) * scale[b.get("time_unit", "ns")]
    return None

def show(value, fmt):
    return "n/a" if value is None else fmt.format(value)

def ratio(a, b):
    return None if a is None or b is None or b <= 0 else a / b

p99 = counter("level_play_bench", "p99_us")
game_p99 = counter("whole_game_bench", "p99_us")
game_max = counter("whole_game_bench", "max_after_first_us")
game_max_levels = counter("whole_game_bench", "max_after_first_level_us")
game_cpu_max = counter("whole_game_bench", "max_cpu_after_first_us")
game_cpu_max_levels = counter("whole_game_bench", "max_cpu_after_first_level_us")
game_end_share = counter("whole_game_bench", "end_screens_time_share")
moving_us = next((float(b["us_per_moving_body"]) for b in runs("physics_step_bench")
                  if b.get("name") == "BM_PhysicsStepSpread/30/1000" and "us_per_moving_body" in b), None)
rows = [
    ("played level, x real time", show(counter("level_play_bench", "x_realtime"), "{:.0f}x"), ">= 1000x"),
    ("StepFrame alone, x real time", show(counter("level_play_bench", "step_x_realtime"), "{:.0f}x"), ">= 2000x"),
    ("allocations per steady frame", show(counter("level_play_bench", "allocs_per_frame"), "{:.2f}"), "0"),
    ("p99 frame", show(None if p99 is None else p99 / 1000, "{:.3f} ms"), "<= 0.33 ms"),
    ("32 levels, x real time", show(counter("whole_game_bench", "x_realtime"), "{:.0f}x"), ">= 1000x"),
    ("32 levels with the save waits, x real time",
     show(counter("whole_game_bench", "x_realtime_with_saves"), "{:.0f}x"), "-"),
    ("32 levels, waits for saves between frames",
     show(counter("whole_game_bench", "save_wait_ms"), "{:.0f} ms"), "-"),
    ("32 levels, frame cost / first level's", show(counter("whole_game_bench", "frame_growth"), "{:.2f}"), "<= 1.5"),
    ("32 levels, p99 frame", show(None if game_p99 is None else game_p99 / 1000, "{:.3f} ms"), "<= 0.33 ms"),
    ("32 levels, time behind end screens",
     show(None if game_end_share is None else 100 * game_end_share, "{:.1f}%"), "-"),
    ("32 levels, longest frame after the first", show(None if game_max is None else game_max / 1000, "{:.2f} ms"),
     "<= 2 ms"),
    ("32 levels, longest frame after level 1",
     show(None if game_max_levels is None else game_max_levels / 1000, "{:.2f} ms"), "<= 2 ms"),
    ("32 levels, longest frame after the first, processor time",
     show(None if game_cpu_max is None else game_cpu_max / 1000, "{:.2f} ms"), "<= 2 ms"),
    ("32 levels, longest frame after level 1, processor time",
     show(None if game_cpu_max_levels is None else game_cpu_max_levels / 1000, "{:.2f} ms"), "<= 2 ms"),
    ("32 levels, memory at end / after 8",
     show(ratio(counter("whole_game_bench", "rss_end_mb"), counter("whole_game_bench", "rss_after_8_mb")), "{:.3f}"),
     "-"),
    ("an hour of play, memory at end / after 8 levels",
     show(ratio(counter("whole_game_bench", "rss_hour_mb"), counter("whole_game_bench", "rss_after_8_mb")), "{:.3f}"),
     "<= 1.05"),
    ("physics step per moving body, 1000 spread", show(moving_us, "{:.2f} us"), "-"),
    ("physics step 1000/100 bodies",
     show(growth("physics_step_bench", "BM_PhysicsStep/30/100", "BM_PhysicsStep/30/1000"), "{:.1f}"), "<= 10"),
    ("physics step 1000/100, spread",
     show(growth("physics_step_bench", "BM_PhysicsStepSpread/30/100", "BM_PhysicsStepSpread/30/1000"), "{:.1f}"),
     "<= 10"),
    ("cold start to Menu", show(milliseconds("startup_bench"), "{:.1f} ms"), "<= 20 ms"),
    ("push finish frame, mean", show(counter("push_finish_bench", "frame_us"), "{:.0f} us"), "<= 330 us"),
    ("quorl-loc update 100k/10k terms",
     show(growth("loc_update_bench", "BM_LocUpdate/10000", "BM_LocUpdate/100000"), "{:.1f}"), "<= 15"),
]
width = max(len(r[0]) for r in rows)
print(f"{'benchmark':<{width}}  {'value':>12}  target")
for name, value, target in rows:
    print(f"{name:<{width}}  {value:>12}  {target}")
PY
