"""Running the Google Benchmark programs of bench/ (built as
build/bench/<name>_bench).

repeated() lets Google Benchmark interleave the repetitions of every
benchmark in the program at random, so ours and its reference alternate run
by run; one_round() runs each once, for a reference timed outside the
program (Pillow), alternated round by round by the caller. Times are in
milliseconds per iteration, real (wall) time, or the manual time of a
benchmark that counts only part of each iteration."""
import json
import os
import subprocess

MIN_TIME = 0.05   # seconds of iterations per repetition


def binary(build, name):
    return os.path.join(build, "bench", f"{name}_bench")


def _run(path, args, env=None):
    result = subprocess.run([path, "--benchmark_format=json", f"--benchmark_min_time={MIN_TIME}"] + args,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=900, env=env)
    if result.returncode != 0:
        raise RuntimeError(f"{os.path.basename(path)} failed: {result.stderr.decode(errors='replace')[-300:]}")
    return json.loads(result.stdout.decode())


def _name(b):
    """The benchmark's name without what Google Benchmark appends."""
    return b["run_name"].removesuffix("/manual_time").removesuffix("/real_time")


def _collect(report, into):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        into.setdefault(_name(b), []).append(b["real_time"] * scale[b["time_unit"]])
    return into


def repeated(build, name, repetitions=15, pattern=None, env=None):
    """{benchmark name: [ms per iteration, one per repetition]}."""
    args = [f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true"]
    if pattern:
        args.append(f"--benchmark_filter={pattern}")
    return _collect(_run(binary(build, name), args, env), {})


def one_round(build, name, into, pattern=None, env=None):
    """Appends one repetition of each benchmark to into; returns into."""
    args = [f"--benchmark_filter={pattern}"] if pattern else []
    return _collect(_run(binary(build, name), args, env), into)


def counters(build, name, pattern=None):
    """The user counters of one quick run: {benchmark name: {counter: value}}."""
    args = ["--benchmark_min_time=0.001"] + ([f"--benchmark_filter={pattern}"] if pattern else [])
    report = _run(binary(build, name), args)
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index"}
    return {_name(b): {k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))}
            for b in report["benchmarks"]}
