#!/usr/bin/env python3
"""Records the scripted session whose public surface ./check holds steady.

It plays one seed through `--headless`, each step tapping one of the buttons a player could press
(chosen by a fixed rule from the `buttons` answer), and writes three files to tests/app/expected/:
the commands it sent, every `buttons` answer, the field paths of every `state` answer, and the
save it left. The
test replays the commands and asks that the buttons read the same and that no state field went
missing. Re-record only on purpose, after a change you want to the buttons a player meets.

usage: tools/record-session.py BINARY [OUT_DIR]
"""
import json
import os
import subprocess
import sys

STEPS = 300
ARGS = ["--headless", "--seed", "11", "--clock", "1700000000", "--language", "en"]


def field_paths(value, prefix=""):
    """Every field name of a JSON value, as dotted paths; list elements share one path."""
    out = set()
    if isinstance(value, dict):
        for k, v in value.items():
            p = f"{prefix}.{k}" if prefix else k
            out.add(p)
            out |= field_paths(v, p)
    elif isinstance(value, list):
        for v in value:
            out |= field_paths(v, prefix + "[]")
    return out


def main():
    binary = sys.argv[1]
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "tests", "app", "expected")
    save = os.path.join(out_dir, "recording.db")
    if os.path.exists(save):
        os.remove(save)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([binary, *ARGS, "--save", save], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    commands, buttons, fields = [], [], set()

    def ask(command):
        commands.append(command)
        game.stdin.write(command + "\n")
        game.stdin.flush()
        return game.stdout.readline().rstrip("\n")

    front, stay = None, 0
    for step in range(STEPS):
        answer = ask("buttons")
        buttons.append(answer)
        paths = [b["path"] for b in json.loads(answer)]
        if paths:
            window = "/".join(paths[0].split("/")[:2])
            stay = stay + 1 if window == front else 0
            front = window
            axe = next((p for p in paths if p.endswith("/AttackButton")), None)
            leave = [p for p in paths if p.rsplit("/", 1)[-1] in ("Close", "Back", "Skip", "Dismiss")]
            if stay >= 4 and leave and not axe:
                pick = leave[0]  # a window looked at long enough is left, as a player would
            elif axe and step % 3:
                pick = axe  # the run goes on, so it meets its encounters
            else:
                pick = paths[(step * 7 + step // 5) % len(paths)]
            ask("click " + pick)
        ask("advance 1.5")
        if step % 10 == 0:
            fields |= field_paths(json.loads(ask("state")))
    ask("quit")
    game.stdin.close()
    game.wait(timeout=60)
    # The save this session left, written by the build that recorded it: the test loads it with
    # the build under test and asks for every record back unchanged.
    os.replace(save, os.path.join(out_dir, "session-save.db"))
    for side in (".lock", ".backup", "-wal", "-shm", "-journal"):
        if os.path.exists(save + side):
            os.remove(save + side)

    with open(os.path.join(out_dir, "session-commands.txt"), "w") as f:
        f.write("\n".join(commands) + "\n")
    with open(os.path.join(out_dir, "session-buttons.txt"), "w") as f:
        f.write("\n".join(buttons) + "\n")
    with open(os.path.join(out_dir, "session-state-fields.txt"), "w") as f:
        f.write("\n".join(sorted(fields)) + "\n")


if __name__ == "__main__":
    main()
