"""Plots frame time over a scripted walk (CSV files from grallow_walk_bench) into a PNG.

    /usr/bin/python3 bench/plot_walk.py OUT.png LABEL=walk.csv [LABEL=walk.csv ...]

Needs Debian's python3-matplotlib; only the documentation's picture uses it.
"""
import csv
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    fig, ax = plt.subplots(figsize=(10, 4.5), dpi=100)
    for arg in argv[2:]:
        label, path = arg.split("=", 1)
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        frames = [int(r["frame"]) for r in rows]
        ms = [float(r["ms"]) for r in rows]
        median = statistics.median(ms)
        line, = ax.plot(frames, ms, linewidth=0.7, label=f"{label} (median {median:.1f} ms)")
        ax.axhline(median, color=line.get_color(), linewidth=0.8, linestyle=":")
    ax.axhline(1000 / 60, color="black", linewidth=0.8, linestyle="--", label="16.7 ms (60 frames a second)")
    ax.set_xlabel("frame of the walk (60 game frames a second)")
    ax.set_ylabel("frame time, ms")
    ax.set_ylim(bottom=0, top=min(ax.get_ylim()[1], 250))
    ax.set_title("Frame time along a walk through the maze, 800 x 567, 4x multisampling, Mesa llvmpipe")
    ax.legend(loc="upper right", fontsize=8)
    ax.grid(True, linewidth=0.3)
    fig.tight_layout()
    fig.savefig(argv[1])


if __name__ == "__main__":
    main(sys.argv)
