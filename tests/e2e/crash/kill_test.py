#!/usr/bin/python3
"""Kills the headless game with SIGKILL at random moments, over and over, on one data folder.

After every kill the store must pass SQLite's integrity check, and the best score and the coins must be at
least what the store held when the killed run started. What a store holds after a kill is what its last
completed transaction wrote (every write of the game is one), which is never less than its last flush; the
next run starts from it, and while the game plays by itself the best score and the coins only grow (it never
spends coins). So a value below the one read before the run would be a completed write, flushed or not,
that the kill took away. No run may be refused as a second copy (a killed copy must hold nothing), and no
start may find the store unreadable or out of reach. Then first runs on fresh folders are killed early, while
the store is being made, and the next start on each must play without a warning; at the end a run that
finishes by itself on the first folder must start from its last values and exit cleanly.
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

KEYS = ("HIGHSCORE", "ORBUL_COINS")


def read_store(path):
    """(integrity check answer, {key: value}) of the store, or None when there is no file yet."""
    if not os.path.exists(path):
        return None
    # Read only: the folder is left as the kill left it, for the next run to recover.
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {}
        if db.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'preferences'").fetchone()[0]:
            marks = ",".join("?" * len(KEYS))
            values = dict(db.execute(f"SELECT key, value FROM preferences WHERE key IN ({marks})", KEYS))
        return check, values
    finally:
        db.close()


def time_to_first_progress(game_binary, folder, store):
    """Seconds from the start of a solving run until its first best score is stored (the run is killed then)."""
    started = time.monotonic()
    game = subprocess.Popen([game_binary, "--headless", "--autoplay", "solve", "--seed", "0", "--data-dir", folder],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < 60:
            time.sleep(0.01)
            state = read_store(store) if game.poll() is None else None
            if state and "HIGHSCORE" in state[1]:
                return time.monotonic() - started
        fail("no best score stored within 60 s of a solving run")
    finally:
        game.kill()
        game.wait()


def fresh_folder_kills(game_binary, count, first_progress, rng):
    """Kills first runs on fresh folders early, while the store is being made or just made; the next start must
    take what is left as it is and play."""
    for kill in range(count):
        folder = tempfile.mkdtemp(prefix="orbul-kill-fresh-")
        try:
            delay = rng.uniform(0.0, first_progress / 2)
            game = subprocess.Popen([game_binary, "--headless", "--autoplay", "solve", "--data-dir", folder],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            game.kill()
            game.wait()
            where = f"fresh-folder kill {kill + 1} ({delay:.3f} s)"
            state = read_store(os.path.join(folder, "prefs.sqlite3"))
            if state is not None and state[0] != "ok":
                fail(f"{where}: integrity check: {state[0]}")
            after = subprocess.run([game_binary, "--headless", "--autoplay", "solve", "--quit-after-boards", "1",
                                    "--data-dir", folder], capture_output=True, text=True, timeout=120)
            if after.returncode != 0 or after.stderr.strip():
                fail(f"{where}: the next start exited with {after.returncode}:\n{after.stderr}")
            if any(".corrupt-" in name for name in os.listdir(folder)):
                fail(f"{where}: the next start set the store aside")
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return count


def fail(message):
    print(f"kill test: FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the game binary")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--max-delay", type=float, default=None,
                        help="latest kill, seconds after the start (default: twice the time a first run takes to "
                             "store its first best score, so that kills fall in start-up and in play alike)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the kill moments (default: random)")
    parser.add_argument("--keep", action="store_true", help="keep the data folder and say where it is")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="orbul-kill-")
    store = os.path.join(folder, "prefs.sqlite3")
    started = time.monotonic()
    first_progress = time_to_first_progress(args.game, folder, store)
    max_delay = args.max_delay if args.max_delay is not None else 2 * first_progress
    check, before = read_store(store)
    if check != "ok":
        fail(f"integrity check after the first run: {check}")
    with_progress = grew = in_start_up = 0
    try:
        for kill in range(args.kills):
            # Random play loses games (a flush at each game over, restarts and continues); solving clears boards.
            mode = "random" if kill % 3 == 0 else "solve"
            delay = rng.uniform(0.0, max_delay)
            in_start_up += delay < first_progress
            game = subprocess.Popen(
                [args.game, "--headless", "--autoplay", mode, "--seed", str(kill), "--data-dir", folder],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(delay)
            game.send_signal(signal.SIGKILL)
            errors = game.communicate()[1].decode(errors="replace")
            where = f"kill {kill + 1} ({mode}, {delay:.3f} s, seed {seed})"
            if game.returncode != -signal.SIGKILL:
                fail(f"{where}: the game ended by itself with status {game.returncode} before the kill:\n{errors}")
            # The store the last kill left must open as it is: not set aside, not out of reach.
            if "Preference store" in errors or "Data folder" in errors:
                fail(f"{where}: the store after the previous kill was not taken as it is:\n{errors}")

            state = read_store(store)
            if state is None:
                fail(f"{where}: the store is gone")
            check, after = state
            if check != "ok":
                fail(f"{where}: integrity check: {check}")
            for key, value in before.items():
                if key not in after:
                    fail(f"{where}: {key} was lost (it was {value})")
                if after[key] < value:
                    fail(f"{where}: {key} went down from {value} to {after[key]}")
            with_progress += bool(after)
            grew += after != before
            before = after

        fresh_kills = fresh_folder_kills(args.game, max(1, args.kills // 10), first_progress, rng)
        aside = [name for name in os.listdir(folder) if ".corrupt-" in name]
        if aside:
            fail(f"a kill left a store that looked unreadable: {aside}")
        final = subprocess.run([args.game, "--headless", "--autoplay", "solve", "--quit-after-boards", "3",
                                "--data-dir", folder], capture_output=True, text=True, timeout=120)
        if final.returncode != 0:
            fail(f"the run after the last kill exited with {final.returncode}:\n{final.stderr}")
        summary = final.stdout.strip().splitlines()[-1] if final.stdout.strip() else ""
        fields = dict(part.rsplit(" ", 1) for part in summary.split(", ")) if summary else {}
        best = int(fields.get("best", -1))
        if best < before.get("HIGHSCORE", 0):
            fail(f"the run after the last kill starts below the stored best score: {summary!r} after {before}")
        if "ORBUL_COINS" in before and int(fields.get("coins", -1)) < before["ORBUL_COINS"]:
            fail(f"the run after the last kill starts below the stored coins: {summary!r} after {before}")
        elapsed = time.monotonic() - started
        print(f"kill test: first best score stored {first_progress:.2f} s after the start; kills up to "
              f"{max_delay:.2f} s after it")
        print(f"kill test: {fresh_kills} more kills early in the first run on a fresh folder, each "
              f"followed by a clean start")
        print(f"kill test: {args.kills} kills in {elapsed:.1f} s (seed {seed}): {in_start_up} earlier than that, "
              f"{with_progress} with progress stored, {grew} of them after it grew; last values {before}; every "
              f"store sound, nothing lost, every next start from at least the values before")
    finally:
        if args.keep:
            print(f"kill test: data folder kept in {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
