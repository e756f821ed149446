#!/usr/bin/env python3
"""Makes the pictures the README shows, with the game's own `screenshot` command.

Each picture is one scripted headless session: the main screen at a tree, the inventory with a
few finds in the bag, and the chest on the road in Japanese. Re-run it after a change to how the
game looks and look at the pictures before committing them.

usage: tools/docs-pictures.py [BINARY] [OUT_DIR]   (defaults: build/release/app/fellwood, docs/)
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


class Session:
    def __init__(self, binary, *args):
        self.save = tempfile.mktemp(suffix=".db")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.game = subprocess.Popen([binary, "--headless", "--clock", "1700000000", "--save", self.save, *args],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def ask(self, command):
        self.game.stdin.write(command + "\n")
        self.game.stdin.flush()
        answer = self.game.stdout.readline().rstrip("\n")
        if answer.startswith("error"):
            raise SystemExit(f"{command}: {answer}")
        return answer

    def state(self):
        return json.loads(self.ask("state"))

    def shown(self, window):
        return any(w["path"] == window for w in self.state()["windows"])

    def close(self):
        self.ask("quit")
        self.game.wait(timeout=30)
        for side in ("", ".backup"):
            if os.path.exists(self.save + side):
                os.remove(self.save + side)


def tap_until(session, window, taps=200):
    """Taps the axe until `window` opens on the road."""
    for _ in range(taps):
        if session.shown(window):
            return
        if not session.shown("Canvas/WelcomeBack"):
            session.ask("click Canvas/HUD/AttackButton")
        session.ask("advance 0.4")
    raise SystemExit(f"{window} never opened")


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/app/fellwood")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs")

    # The main screen: the hero has felled a few trees and swings at the next one.
    s = Session(binary, "--seed", "7", "--language", "en")
    s.ask("advance 4")
    for _ in range(24):
        s.ask("click Canvas/HUD/AttackButton")
        s.ask("advance 0.45")
    s.ask("screenshot " + os.path.join(out, "screen-tree.png"))
    s.close()

    # The inventory: a few items and resources found (the developer keys), the equipment page.
    s = Session(binary, "--seed", "9", "--language", "en", "--dev")
    s.ask("advance 2")
    for key in ("3", "1", "space", "space", "2", "space", "4"):
        s.ask("key " + key)
        s.ask("advance 2.5")
    s.ask("click Canvas/HUD/BagButton")
    s.ask("advance 0.5")
    s.ask("click Canvas/Inventory/RightSide/Tab1")
    s.ask("advance 0.5")
    s.ask("screenshot " + os.path.join(out, "screen-inventory.png"))
    s.close()

    # An encounter in a CJK language: the chest on the road of seed 3, in Japanese.
    s = Session(binary, "--seed", "3", "--language", "ja")
    s.ask("advance 3")
    tap_until(s, "Canvas/ChestWindow")
    s.ask("advance 1")
    s.ask("click Canvas/ChestWindow/Board/Open0")
    s.ask("advance 1.5")
    s.ask("screenshot " + os.path.join(out, "screen-chest-ja.png"))
    s.close()


if __name__ == "__main__":
    main()
