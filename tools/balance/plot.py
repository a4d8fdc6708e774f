#!/usr/bin/env python3
"""Draws the balance plots of a simulation run: python3 tools/balance/plot.py DIR

DIR holds days.csv and summary.json as `tamahagane --simulate DAYS --out DIR` wrote them, or the
bands.csv and sweep.json of a run with --seeds. The plots go into DIR as PNG files, one per
question a designer asks, each with one row per mode, and DIR/index.html shows them with the
summary's figures. A run of one seed:

  strength.png  creeps against katanas by day: hit points, attack against damage, and the ratio of
                the katanas' strength to the wave's (below 1 the wave is the stronger)
  coins.png     coins earned and spent a day by kind (means over nine days), and the balance kept
  results.png   wins and losses as bands, with the share of wins over the last 10 days
  upgrades.png  the nine upgrade levels and the mine level by day

A run of many seeds:

  survival.png  the share of the seeds still alive after each day, per mode, and where their
                first losses and their last days fall

Needs matplotlib; Debian's python3-matplotlib is installed when it is missing.
"""

import csv
import html
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEBIAN_PYTHON = "/usr/bin/python3"


def load_matplotlib():
    try:
        import matplotlib
    except ImportError:
        subprocess.run([os.path.join(ROOT, "scripts", "install-deps"), "plot"], check=True)
        # Debian's package is for Debian's Python; another python3 first on the path cannot see it.
        if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and os.path.exists(DEBIAN_PYTHON):
            os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
        import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


EARNINGS = [("earned_wave", "waves"), ("earned_login", "login bonus"), ("earned_quests", "quests"),
            ("earned_sales", "katanas sold"), ("earned_ads", "advertisements"), ("earned_tower", "the tower")]
SPENDINGS = [("spent_upgrades", "upgrades"), ("spent_levels", "katana levels"), ("spent_rooms", "rooms")]
COIN_KINDS = ([(key, f"earned from {name}") for key, name in EARNINGS] +
              [(key, f"spent on {name}") for key, name in SPENDINGS])
UPGRADES = [("up_damage", "damage"), ("up_hp", "hit points"), ("up_crit_chance", "crit chance"),
            ("up_crit_damage", "crit damage"), ("up_max_energy", "energy"), ("up_energy_time", "energy time"),
            ("up_mine_chance", "mine chance"), ("up_gem_chance", "gem chance"),
            ("up_double_material", "double material")]


def read_days(folder):
    """The rows of days.csv by mode, in the order the modes were played; numbers as numbers."""
    modes = {}
    with open(os.path.join(folder, "days.csv"), newline="") as table:
        for row in csv.DictReader(table):
            for key, value in row.items():
                if key not in ("mode", "result"):
                    row[key] = float(value)
            modes.setdefault(row["mode"], []).append(row)
    return modes


def read_summary(folder):
    path = os.path.join(folder, "summary.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def column(rows, key):
    # A table written before a column came has nothing in it: no coins of that kind.
    return [r.get(key, 0.0) for r in rows]


# The login bonus comes every third session, so coins are shown as means over three of its cycles.
MEAN_DAYS = 9


def mean_column(rows, key):
    values = column(rows, key)
    return [sum(values[max(0, i - MEAN_DAYS + 1):i + 1]) / len(values[max(0, i - MEAN_DAYS + 1):i + 1])
            for i in range(len(values))]


def mark_losses(axis, rows):
    for r in rows:
        if r["result"] == "loss":
            axis.axvline(r["day"], color="red", alpha=0.35, linewidth=1)


def grid(plt, modes, columns, title, width=6.0):
    """A row of axes per mode, all over the same days, so that the modes read side by side."""
    figure, axes = plt.subplots(len(modes), columns, figsize=(width * columns, 3.2 * len(modes)), squeeze=False,
                                sharex=True)
    figure.suptitle(title)
    last_day = max(r["day"] for rows in modes.values() for r in rows)
    for row in axes:
        for axis in row:
            axis.set_xlim(0, last_day + 1)
    return figure, axes


# Lines that may lie on one another keep apart by dash and width: the one drawn first is the widest.
LAYERED = [{"linestyle": "-", "linewidth": 2.6}, {"linestyle": "--", "linewidth": 1.6},
           {"linestyle": ":", "linewidth": 1.6}, {"linestyle": "-.", "linewidth": 1.2}]


def plot_strength(plt, modes, folder):
    figure, axes = grid(plt, modes, 3, "Creeps against katanas (red lines: lost days)")
    for row, (mode, rows) in enumerate(modes.items()):
        days = column(rows, "day")
        hp, attack, ratio = axes[row]
        hp.plot(days, column(rows, "creep_hp"), label="creeps' hit points", **LAYERED[0])
        hp.plot(days, column(rows, "placed_hp"), label="placed katanas' hit points", **LAYERED[1])
        attack.plot(days, column(rows, "creep_damage"), label="creeps' attack", **LAYERED[0])
        attack.plot(days, column(rows, "placed_damage"), label="placed katanas' damage", **LAYERED[1])
        # A katana kills about damage x hit points / (attack x creep hit points) of a wave's creeps.
        strength = [(r["placed_damage"] * r["placed_hp"]) / max(r["creep_damage"] * r["creep_hp"], 1e-9)
                    for r in rows]
        ratio.plot(days, strength, color="purple", label="katanas / wave")
        ratio.axhline(1, color="black", linewidth=0.8)
        for axis, name, unit in ((hp, "hit points", "hit points, summed"),
                                 (attack, "attack and damage", "points a blow, summed"),
                                 (ratio, "strength ratio", "katanas' strength / the wave's")):
            axis.set_yscale("log")
            axis.set_title(f"{mode}: {name}")
            axis.set_xlabel("day")
            axis.set_ylabel(unit)
            mark_losses(axis, rows)
            axis.legend(fontsize=7)
    return save(plt, figure, folder, "strength.png")


def plot_coins(plt, modes, folder):
    figure, axes = grid(plt, modes, 2, f"Coins earned and spent a day, by kind ({MEAN_DAYS}-day means)")
    for row, (mode, rows) in enumerate(modes.items()):
        days = column(rows, "day")
        earned, spent = axes[row]
        earned.stackplot(days, *[mean_column(rows, key) for key, _ in EARNINGS],
                         labels=[name for _, name in EARNINGS])
        earned.plot(days, column(rows, "balance"), color="black", linewidth=1, label="balance kept")
        spent.stackplot(days, *[mean_column(rows, key) for key, _ in SPENDINGS],
                        labels=[name for _, name in SPENDINGS])
        for axis, name in ((earned, "earned"), (spent, "spent")):
            axis.set_title(f"{mode}: coins {name}")
            axis.set_xlabel("day")
            axis.set_ylabel("coins a day")
            axis.legend(fontsize=7, loc="upper left")
    return save(plt, figure, folder, "coins.png")


def plot_results(plt, modes, folder, summary):
    ends = {m.get("mode"): m.get("end") for m in summary.get("modes", [])}
    figure, axes = grid(plt, modes, 1, "Wins (green) and losses (red) by day", width=12)
    for row, (mode, rows) in enumerate(modes.items()):
        axis = axes[row][0]
        for r in rows:
            axis.axvspan(r["day"] - 0.5, r["day"] + 0.5, color="green" if r["result"] == "win" else "red",
                         alpha=0.5, linewidth=0)
        wins = [1 if r["result"] == "win" else 0 for r in rows]
        window = [sum(wins[max(0, i - 9):i + 1]) / len(wins[max(0, i - 9):i + 1]) for i in range(len(wins))]
        axis.plot(column(rows, "day"), window, color="black", label="wins over the last 10 days")
        axis.set_ylim(0, 1.05)
        end = f"; the run ended: {ends[mode]}" if ends.get(mode) else ""
        axis.set_title(f"{mode}: {sum(wins)} of {len(wins)} days won{end}")
        axis.set_xlabel("day")
        axis.set_ylabel("share of days won")
        axis.legend(fontsize=7, loc="lower left")
    return save(plt, figure, folder, "results.png")


def plot_upgrades(plt, modes, folder):
    figure, axes = grid(plt, modes, 1, "Upgrade levels and the mine level by day", width=12)
    for row, (mode, rows) in enumerate(modes.items()):
        axis = axes[row][0]
        days = column(rows, "day")
        # Rows bought alike share their levels, so each keeps a dash and a width of its own.
        for index, (key, name) in enumerate(UPGRADES):
            axis.plot(days, column(rows, key), label=name, **LAYERED[index % len(LAYERED)])
        axis.plot(days, column(rows, "mine_level"), color="black", linestyle="--", label="mine level")
        axis.set_title(f"{mode}: levels")
        axis.set_xlabel("day")
        axis.set_ylabel("level")
        axis.legend(fontsize=7, ncol=5, loc="upper left")
    return save(plt, figure, folder, "upgrades.png")


def save(plt, figure, folder, name):
    figure.tight_layout()
    figure.savefig(os.path.join(folder, name), dpi=80)
    plt.close(figure)
    return name


def summary_table(summary):
    heads = ["mode", "days", "wins", "first_loss", "longest_streak", "days_per_room", "stuck_waves", "end"]
    lines = ["<tr>" + "".join(f"<th>{h.replace('_', ' ')}</th>" for h in heads + ["coins a day"]) + "</tr>"]
    for mode in summary.get("modes", []):
        coins = mode.get("coins_per_day", {})
        cells = [html.escape("none" if mode.get(h) is None else str(mode.get(h))) for h in heads]
        cells.append(html.escape(", ".join(f"{k} {v:.0f}" for k, v in coins.items())))
        lines.append("<tr>" + "".join(f"<td>{c}</td>" for c in cells) + "</tr>")
    return "<table>\n" + "\n".join(lines) + "\n</table>"


def write_html(folder, title, table, pictures):
    images = "\n".join(f'<h2>{html.escape(p[:-4])}</h2>\n<img src="{p}" alt="{p[:-4]}">' for p in pictures)
    page = (f"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{html.escape(title)}</title>\n"
            "<style>body{font-family:sans-serif;margin:2em} img{max-width:100%} "
            "td,th{border:1px solid #ccc;padding:2px 6px}</style></head>\n"
            f"<body>\n<h1>{html.escape(title)}</h1>\n{table}\n{images}\n</body></html>\n")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(page)


def write_page(folder, summary, pictures):
    title = f"Balance: policy {summary.get('policy', '?')}, seed {summary.get('seed', '?')}"
    write_html(folder, title, summary_table(summary), pictures)


# Modes drawn on shared axes keep apart by colour and by dash, so a line under another still shows.
MODE_STYLES = [{"color": "tab:green", "linestyle": "-", "linewidth": 3}, {"color": "tab:orange", "linestyle": "--", "linewidth": 2},
               {"color": "tab:red", "linestyle": ":", "linewidth": 1.5}]


def read_bands(folder):
    modes = {}
    with open(os.path.join(folder, "bands.csv"), newline="") as table:
        for row in csv.DictReader(table):
            mode = row.pop("mode")
            modes.setdefault(mode, []).append({k: float(v) for k, v in row.items()})
    return modes


def plot_survival(plt, bands, sweep, folder):
    figure, (alive, losses, ends) = plt.subplots(1, 3, figsize=(15, 3.8))
    seeds = f"seeds {sweep.get('first_seed')} to {sweep.get('last_seed')}"
    figure.suptitle(f"Survival over {seeds}, policy {sweep.get('policy')}")
    last_day = sweep.get("days_asked") or max(r["day"] for rows in bands.values() for r in rows)
    summaries = {m["mode"]: m for m in sweep.get("modes", [])}
    for (mode, rows), style in zip(bands.items(), MODE_STYLES):
        alive.plot([r["day"] for r in rows], [r["alive"] for r in rows], label=mode, **style)
        summary = summaries.get(mode, {})
        firsts = [d for d in summary.get("first_losses", []) if d is not None]
        bins = range(0, int(last_day) + 11, 10)
        losses.hist(firsts, bins=bins, histtype="step", label=f"{mode} ({summary.get('never_lost', 0)} never lost)",
                    **style)
        ends.hist(summary.get("end_days", []), bins=bins, histtype="step", label=mode, **style)
    alive.set_ylim(0, 1.05)
    for axis, title, unit in ((alive, "runs still alive after the day", "share of the seeds"),
                              (losses, "first lost day", "seeds (10-day bins)"),
                              (ends, "last day played", "seeds (10-day bins)")):
        axis.set_xlim(0, last_day + 10)
        axis.set_title(title)
        axis.set_xlabel("day")
        axis.set_ylabel(unit)
        axis.legend(fontsize=7, loc="best")
    return save(plt, figure, folder, "survival.png")


def sweep_table(sweep):
    heads = ["mode", "seeds", "game overs", "never lost", "first loss (10/50/90 %)", "end day (10/50/90 %)",
             "coins a day"]
    lines = ["<tr>" + "".join(f"<th>{h}</th>" for h in heads) + "</tr>"]
    bands = lambda b: "none" if not b else f"{b['p10']:.0f} / {b['p50']:.0f} / {b['p90']:.0f}"
    for mode in sweep.get("modes", []):
        coins = ", ".join(f"{name} {mode['coins_per_day'].get(key, 0):.0f}" for key, name in COIN_KINDS)
        cells = [mode["mode"], len(mode["seeds"]), mode["game_overs"], mode["never_lost"],
                 bands(mode["first_loss"]), bands(mode["end_day"]), coins]
        lines.append("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in cells) + "</tr>")
    return "<table>\n" + "\n".join(lines) + "\n</table>"


def plot_sweep(folder):
    bands = read_bands(folder)
    if not bands:
        print(f"plot.py: {folder}/bands.csv has no days", file=sys.stderr)
        return 1
    with open(os.path.join(folder, "sweep.json")) as f:
        sweep = json.load(f)
    plt = load_matplotlib()
    pictures = [plot_survival(plt, bands, sweep, folder)]
    title = f"Balance over seeds {sweep.get('first_seed')} to {sweep.get('last_seed')}, policy {sweep.get('policy')}"
    write_html(folder, title, sweep_table(sweep), pictures)
    print(f"plot.py: wrote {', '.join(pictures)} and index.html into {folder}")
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    folder = sys.argv[1]
    if os.path.exists(os.path.join(folder, "bands.csv")) and os.path.exists(os.path.join(folder, "sweep.json")):
        return plot_sweep(folder)
    if not os.path.exists(os.path.join(folder, "days.csv")):
        print(f"plot.py: {folder} has no days.csv (tamahagane --simulate DAYS --out {folder} writes one)",
              file=sys.stderr)
        return 1
    modes = read_days(folder)
    if not modes:
        print(f"plot.py: {folder}/days.csv has no days", file=sys.stderr)
        return 1
    plt = load_matplotlib()
    summary = read_summary(folder)
    pictures = [plot_strength(plt, modes, folder), plot_coins(plt, modes, folder),
                plot_results(plt, modes, folder, summary), plot_upgrades(plt, modes, folder)]
    write_page(folder, summary, pictures)
    print(f"plot.py: wrote {', '.join(pictures)} and index.html into {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
