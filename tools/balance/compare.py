#!/usr/bin/env python3
"""Compares two sweeps of the balance simulator: python3 tools/balance/compare.py A B [--out DIR]

A and B are folders that `tamahagane --simulate DAYS --seeds ... --out FOLDER` wrote (bands.csv and
sweep.json). DIR (default: compare) gets compare.png, both runs' bands on one set of axes per mode
and question (the share of runs alive, the creeps' and the katanas' hit points, the coins kept),
and compare.html, that picture with a table of their differences: the end day and the first loss,
the game overs, and the coins a day by source and by sink. When B never buys a kind of purchase
that A buys (--never-buy), the page and standard output give that kind's return: the days A's
runs lasted longer than B's, per thousand coins A spent on it; only when the two runs share their
rules, policy and player's settings (advertisements, gems, the tower, the sessions), so that the
purchase is all that differs.

Needs matplotlib; Debian's python3-matplotlib is installed when it is missing.
"""

import csv
import html
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot import COIN_KINDS, load_matplotlib  # noqa: E402

# The curves drawn, one column each: the column of bands.csv (its p10, p50 and p90), the title and
# the unit of the vertical axis, and whether it is drawn on a log scale.
CURVES = [("alive", "runs still alive after the day", "share of the runs", False),
          ("creep_hp", "the wave's hit points", "hit points", True),
          ("placed_hp", "the placed katanas' hit points", "hit points", True),
          ("balance", "coins kept at the day's end", "coins", True)]
STYLES = [{"color": "tab:blue", "linestyle": "-"}, {"color": "tab:orange", "linestyle": "--"}]


def read_sweep(folder):
    """The bands by mode (rows of numbers) and the summary; exits with a message when missing."""
    bands_path, summary_path = os.path.join(folder, "bands.csv"), os.path.join(folder, "sweep.json")
    if not (os.path.exists(bands_path) and os.path.exists(summary_path)):
        sys.exit(f"compare.py: {folder} has no bands.csv and sweep.json "
                 f"(tamahagane --simulate DAYS --seeds N --out {folder} writes them)")
    modes = {}
    with open(bands_path, newline="") as table:
        for row in csv.DictReader(table):
            mode = row.pop("mode")
            modes.setdefault(mode, []).append({k: float(v) for k, v in row.items()})
    with open(summary_path) as f:
        summary = json.load(f)
    return modes, summary


# The player's settings a summary records, and what a player who was not told any has.
PLAYER_SETTINGS = {"session_gap_hours": 8, "sessions_per_day": 3, "ads_per_session": 0,
                   "ad_places": ["wave", "energy", "rocks"], "combines_gems": False, "tower_every": 0}


def player_changes(summary):
    """The player's settings that differ from the default player's, as name = value texts."""
    return [f"{k} = {summary[k]}" for k, default in PLAYER_SETTINGS.items()
            if k in summary and summary[k] != default and not (k == "ad_places" and not summary.get("ads_per_session"))]


def label(folder, summary):
    rules = summary.get("rules") or {}
    changed = ", ".join([f"{k} = {v}" for k, v in rules.items()] + player_changes(summary))
    return f"{os.path.basename(os.path.normpath(folder))} ({changed or 'the rules as written'})"


def same_player_and_rules(a, b):
    """Whether the two runs differ in nothing but the purchases they leave out."""
    return (a.get("rules") or {}) == (b.get("rules") or {}) and a.get("policy") == b.get("policy") and \
        all(a.get(k, d) == b.get(k, d) for k, d in PLAYER_SETTINGS.items())


def draw(plt, runs, path):
    modes = [m for m in runs[0][1] if m in runs[1][1]]
    last_day = max(r["day"] for _, bands, _ in runs for m in modes for r in bands[m])
    figure, axes = plt.subplots(len(modes), len(CURVES), figsize=(4.2 * len(CURVES), 3.0 * len(modes)),
                                squeeze=False, sharex=True)
    figure.suptitle(f"A: {runs[0][0]}   B: {runs[1][0]}\nmedian lines, 10th to 90th percentile bands")
    for row, mode in enumerate(modes):
        for col, (key, title, unit, log) in enumerate(CURVES):
            axis = axes[row][col]
            for name, (_, bands, _), style in zip("AB", runs, STYLES):
                rows = bands[mode]
                days = [r["day"] for r in rows]
                if key == "alive":
                    axis.plot(days, [r["alive"] for r in rows], label=name, **style)
                    continue
                axis.fill_between(days, [r[f"{key}_p10"] for r in rows], [r[f"{key}_p90"] for r in rows],
                                  color=style["color"], alpha=0.2, linewidth=0)
                axis.plot(days, [r[f"{key}_p50"] for r in rows], label=name, **style)
            if log:
                axis.set_yscale("symlog", linthresh=1)
            if key == "alive":
                axis.set_ylim(0, 1.05)
            axis.set_xlim(0, last_day)
            axis.set_title(f"{mode}: {title}", fontsize=9)
            axis.set_xlabel("day")
            axis.set_ylabel(unit)
        axes[row][0].legend(fontsize=8, loc="lower left")
    figure.tight_layout()
    figure.savefig(path, dpi=80)
    plt.close(figure)


def returns_table(a, b):
    rows = returns(a, b)
    if not rows:
        return ""
    head = "".join(f"<th>{h}</th>" for h in ["mode", "purchase left out in B", "days A outlasted B",
                                             "coins A spent on it a run", "days per 1000 coins"])
    body = "\n".join("<tr>" + "".join(f"<td>{html.escape(cell(v))}</td>" for v in row) + "</tr>" for row in rows)
    return f"<h2>Return per coin</h2>\n<table>\n<tr>{head}</tr>\n{body}\n</table>\n"


def cell(value):
    return "" if value is None else (f"{value:.2f}" if isinstance(value, float) else str(value))


def differences(a, b):
    """Rows of (mode, figure, A, B, B - A) from the two summaries."""
    rows = []
    b_modes = {m["mode"]: m for m in b["modes"]}
    for ma in a["modes"]:
        mb = b_modes.get(ma["mode"])
        if not mb:
            continue
        figures = [("end day (median)", (ma["end_day"] or {}).get("p50"), (mb["end_day"] or {}).get("p50")),
                   ("first loss (median)", (ma["first_loss"] or {}).get("p50"),
                    (mb["first_loss"] or {}).get("p50")),
                   ("game overs", ma["game_overs"], mb["game_overs"])]
        for key, name in COIN_KINDS:
            figures.append((f"coins a day: {name}", ma["coins_per_day"].get(key), mb["coins_per_day"].get(key)))
        for name, va, vb in figures:
            diff = vb - va if va is not None and vb is not None else None
            rows.append((ma["mode"], name, va, vb, diff))
    return rows


# The purchase kinds whose spending the day table counts apart.
SPENDING_OF_KIND = {"rooms": "spent_rooms", "levels": "spent_levels", "upgrades": "spent_upgrades"}


def mean(values):
    return sum(values) / len(values) if values else 0.0


def returns(a, b):
    """Rows of (mode, kind, days A outlasted B, coins A spent on the kind a run, days per 1000 coins)."""
    rows = []
    if not same_player_and_rules(a, b):
        return rows
    b_modes = {m["mode"]: m for m in b["modes"]}
    for kind in b.get("never_buy") or []:
        if kind in (a.get("never_buy") or []) or kind not in SPENDING_OF_KIND:
            continue
        for ma in a["modes"]:
            mb = b_modes.get(ma["mode"])
            if not mb:
                continue
            days = mean(ma["end_days"])
            spent = ma["coins_per_day"].get(SPENDING_OF_KIND[kind], 0) * days
            gained = days - mean(mb["end_days"])
            rows.append((ma["mode"], kind, gained, spent, 1000 * gained / spent if spent else None))
    return rows


def write_page(path, picture, names, a, b):
    head = "".join(f"<th>{html.escape(h)}</th>" for h in ["mode", "figure", names[0], names[1], "B - A"])
    body = "\n".join("<tr>" + "".join(f"<td>{html.escape(cell(v))}</td>" for v in row) + "</tr>"
                     for row in differences(a, b))
    seeds = lambda s: f"seeds {s.get('first_seed')} to {s.get('last_seed')}, {s.get('days_asked')} days"
    page = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Balance: two runs</title>\n"
            "<style>body{font-family:sans-serif;margin:2em} img{max-width:100%} "
            "td,th{border:1px solid #ccc;padding:2px 6px}</style></head>\n<body>\n"
            f"<h1>A: {html.escape(names[0])}<br>B: {html.escape(names[1])}</h1>\n"
            f"<p>A: {html.escape(seeds(a))}; B: {html.escape(seeds(b))}; policy {html.escape(str(a.get('policy')))}"
            f" against {html.escape(str(b.get('policy')))}.</p>\n"
            f"<table>\n<tr>{head}</tr>\n{body}\n</table>\n{returns_table(a, b)}"
            f"<img src=\"{picture}\" alt=\"both runs' bands\">\n"
            "</body></html>\n")
    with open(path, "w") as f:
        f.write(page)


def main(argv):
    args = argv[1:]
    out = "compare"
    if "--out" in args:
        at = args.index("--out")
        if at + 1 >= len(args):
            print("compare.py: --out needs a folder", file=sys.stderr)
            return 2
        out = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    runs = []
    for folder in args:
        bands, summary = read_sweep(folder)
        runs.append((label(folder, summary), bands, summary))
    if not [m for m in runs[0][1] if m in runs[1][1]]:
        print("compare.py: the two runs share no mode", file=sys.stderr)
        return 1
    plt = load_matplotlib()
    os.makedirs(out, exist_ok=True)
    draw(plt, runs, os.path.join(out, "compare.png"))
    write_page(os.path.join(out, "compare.html"), "compare.png", [runs[0][0], runs[1][0]], runs[0][2], runs[1][2])
    if (runs[1][2].get("never_buy") or []) and not same_player_and_rules(runs[0][2], runs[1][2]):
        print("compare.py: no return per coin: the runs differ in more than the purchases left out "
              "(rules, policy or the player's settings)")
    for mode, kind, gained, spent, per_thousand in returns(runs[0][2], runs[1][2]):
        rate = "no coins spent" if per_thousand is None else f"{per_thousand:.3f} days per 1000 coins"
        print(f"{mode}: {kind}: {gained:.1f} days longer for {spent:.0f} coins a run: {rate}")
    print(f"compare.py: wrote compare.png and compare.html into {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
