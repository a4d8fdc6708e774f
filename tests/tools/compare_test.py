#!/usr/bin/env python3
"""The return per coin that tools/balance/compare.py gives for a purchase left out."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "balance"))
import compare  # noqa: E402


def sweep(end_days, levels_a_day, never_buy=(), **player):
    summary = {"policy": "greedy", "rules": {}, "never_buy": list(never_buy), "session_gap_hours": 8,
               "sessions_per_day": 3, "ads_per_session": 0, "ad_places": ["wave", "energy", "rocks"],
               "combines_gems": False, "tower_every": 0,
               "modes": [{"mode": "easy", "end_days": end_days,
                          "coins_per_day": {"spent_levels": levels_a_day}}]}
    summary.update(player)
    return summary


class ReturnPerCoin(unittest.TestCase):
    def test_the_days_a_purchase_added_per_thousand_coins_spent_on_it(self):
        rows = compare.returns(sweep([100, 120], 50), sweep([90, 110], 0, ["levels"]))
        self.assertEqual(rows, [("easy", "levels", 10.0, 5500.0, 1000 * 10.0 / 5500.0)])

    def test_no_return_when_the_runs_differ_in_more_than_the_purchase(self):
        cases = [{"ads_per_session": 2}, {"combines_gems": True}, {"tower_every": 3}, {"sessions_per_day": 1},
                 {"rules": {"loginRewardPerDay": 50}}, {"policy": "saver"}]
        for change in cases:
            with self.subTest(change=change):
                self.assertEqual(compare.returns(sweep([100], 50), sweep([90], 0, ["levels"], **change)), [])

    def test_a_summary_of_before_the_player_settings_counts_as_the_default_player(self):
        old = sweep([100], 50)
        for key in ("ads_per_session", "ad_places", "combines_gems", "tower_every"):
            del old[key]
        self.assertEqual(len(compare.returns(old, sweep([90], 0, ["levels"]))), 1)

    def test_the_label_names_what_the_player_does_beside_the_rules(self):
        self.assertEqual(compare.label("runs/a", sweep([1], 0)), "a (the rules as written)")
        self.assertEqual(compare.label("b", sweep([1], 0, ads_per_session=1, ad_places=["wave"])),
                         "b (ads_per_session = 1, ad_places = ['wave'])")


if __name__ == "__main__":
    unittest.main()
