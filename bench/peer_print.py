#!/usr/bin/env python3
"""Sheets to PDF, against gLabels: oravix-render DESIGN OUT.pdf --copies N (A) and
glabels-3-batch -s N (B) on the twin design (bench/make_peer_twin.cpp), run in turn, A B A B, after
one run of each that is not counted. Wall time, CPU time and each program's own peak memory
(from wait4 of that program alone), medians, the ratio of the medians and the machine's load.
With --pages, both outputs' first pages are rendered by pdftoppm and written beside each other
for a look.

  python3 bench/peer_print.py [--build build-release] [--copies 17] [--runs 7] [--pages DIR]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(command, env, cwd):
    """Wall seconds, CPU seconds and peak memory (MB) of one run of command in folder cwd."""
    started = time.monotonic()
    program = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(program.pid, 0)
    wall = time.monotonic() - started
    program.returncode = os.waitstatus_to_exitcode(status)
    errors = program.stderr.read().decode(errors="replace")
    program.stderr.close()
    if program.returncode != 0:
        raise RuntimeError(f"{command[0]} failed ({program.returncode}): {errors}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "build-release"))
    parser.add_argument("--copies", type=int, default=17)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--pages", help="folder for the first page of each output as PNG")
    args = parser.parse_args()
    binaries = os.path.join(os.path.abspath(args.build), "bin")
    peer = shutil.which("glabels-3-batch")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    with tempfile.TemporaryDirectory(prefix="peer-print-") as work:
        subprocess.run([os.path.join(binaries, "make_peer_twin"), work], check=True, env=env)
        ours = f"{work}/oravix.pdf"
        theirs = f"{work}/glabels.pdf"
        programs = [("oravix-render", [os.path.join(binaries, "oravix-render"), f"{work}/peer.dgo", ours,
                                       "--copies", str(args.copies)])]
        if peer:
            programs.append(("glabels-3-batch", [peer, "-s", str(args.copies), "-o", theirs,
                                                 f"{work}/peer.glabels"]))
        else:
            print("glabels-3-batch is not installed: oravix-render alone is measured", file=sys.stderr)
        # In the twin's folder: gLabels finds the picture relative to it.
        for _, command in programs:  # not counted
            one_run(command, env, work)
        results = {name: [] for name, _ in programs}
        loads = []
        for _ in range(args.runs):
            for name, command in programs:
                results[name].append(one_run(command, env, work))
            loads.append(os.getloadavg()[0])
        if args.pages:
            os.makedirs(args.pages, exist_ok=True)
            for name, pdf in (("oravix", ours), ("glabels", theirs)):
                if os.path.exists(pdf):
                    subprocess.run(["pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", pdf,
                                    os.path.join(args.pages, name)], check=True)
        sizes = {name: os.path.getsize(pdf) for name, pdf in (("oravix-render", ours), ("glabels-3-batch", theirs))
                 if os.path.exists(pdf)}

    labels = 30 * args.copies
    print(f"{labels} labels ({args.copies} sheets of 30) to PDF, {args.runs} runs each, in turn")
    for name, _ in programs:
        wall = statistics.median(r[0] for r in results[name])
        cpu = statistics.median(r[1] for r in results[name])
        peak = max(r[2] for r in results[name])
        print(f"  {name:16s} median {wall:.3f} s (min {min(r[0] for r in results[name]):.3f}), "
              f"CPU {cpu:.3f} s, peak {peak:.0f} MB, PDF {sizes.get(name, 0) / 1e6:.2f} MB")
    if peer:
        ratio = statistics.median(r[0] for r in results["oravix-render"]) / statistics.median(
            r[0] for r in results["glabels-3-batch"])
        cpu_ratio = statistics.median(r[1] for r in results["oravix-render"]) / statistics.median(
            r[1] for r in results["glabels-3-batch"])
        print(f"  ratio oravix-render / glabels-3-batch: {ratio:.3f} (CPU {cpu_ratio:.3f})")
    print(f"  load average (1 min) during the runs: {min(loads):.1f} to {max(loads):.1f}")


if __name__ == "__main__":
    main()
