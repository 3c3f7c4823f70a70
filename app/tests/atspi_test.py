# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""The real window as a screen reader and a keyboard user meet it.

Runs on an X server (tests/x11/with-xvfb.sh) inside a session bus of its own
(dbus-run-session). It starts the accessibility bus and its registry as a desktop
session would, starts the program on a small tree, types a name with xdotool, starts
the search with F5 and reads back through AT-SPI what assistive technology gets: the
grid's names and both status texts. "Copy results" is pressed through AT-SPI and the
clipboard read with xclip. Then the keys alone: Shift+F5 stops a content search in a
file too large to finish, Ctrl+Shift+C copies the names, Ctrl+S opens the save dialog
(answered through AT-SPI with a file in the test's folder), Shift+F10 opens the grid's
menu with "Open file" active, and Enter in the grid opens the file, through a recording
xdg-open.

usage: atspi_test.py GUI_BINARY AT_SPI_BUS_LAUNCHER AT_SPI_REGISTRYD
"""
import ast
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import warnings

# The bindings' own deprecation notes are not this test's business.
warnings.simplefilter("ignore", DeprecationWarning)
warnings.simplefilter("ignore", ImportWarning)

GUI, LAUNCHER, REGISTRYD = sys.argv[1:4]
APP_NAME = "krevona-file-finder"

# Names in the tree: the three that hold "note" are found; one of them is not UTF-8
# and shows (and is copied as text) with U+FFFD in place of its stray byte.
TREE = {
    b"alpha-note.txt": b"a",
    b"sub/beta-note.md": b"bb",
    b"bad\xffnote.txt": b"ccc",
    b"other.bin": b"d",
}
FOUND = {"alpha-note.txt", "beta-note.md", "bad\ufffdnote.txt"}

# Stands in for the desktop's opener: records what it is asked to open.
FAKE_XDG_OPEN = """#!/bin/sh
printf '%s\\n' "$1" >> "$KREVONA_OPENED"
"""


def wait_for(what, probe, timeout=20.0):
    """Calls probe until it gives something true; fails the test after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, timeout=30).stdout


def main_window():
    """The X id of the visible main window. Debian 12's xdotool ends a search with an X
    error (BadWindow) when a window on the display, a closing menu or dialog, goes away
    while it reads it: each look is one search, and one that failed that way looks again."""
    def look():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                "^Krevona File Finder$"], capture_output=True, timeout=30)
        return found.stdout.split()[0].decode() if found.stdout.split() else None
    return wait_for("the main window", look, timeout=30.0)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        # A table's cells are read through its table interface, not walked.
        if child.getRoleName() != "table":
            yield from descendants(child)


class AccessibleWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.processes = []
        cls.temp = tempfile.mkdtemp(prefix="krevona-atspi-")
        cls.tree = os.path.join(cls.temp, "tree").encode()
        for name, content in TREE.items():
            path = os.path.join(cls.tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
        # The program's own home and runtime folders: nothing of the machine's is touched.
        env = dict(os.environ)
        for var, sub in (("HOME", "home"), ("XDG_RUNTIME_DIR", "run"),
                         ("XDG_CONFIG_HOME", "home/config"), ("XDG_CACHE_HOME", "home/cache"),
                         ("XDG_DATA_HOME", "home/data")):
            env[var] = os.path.join(cls.temp, sub)
            os.makedirs(env[var], mode=0o700, exist_ok=True)
        os.environ.update(env)

        cls.start([LAUNCHER, "--launch-immediately"])
        run("gdbus", "wait", "--session", "--timeout", "20", "org.a11y.Bus")
        # The registry is up once it owns its name on the accessibility bus. A call to that
        # name before then (the program registering, or this test's first look at the
        # desktop) makes the bus start a registry of its own beside this one.
        reply = run("gdbus", "call", "--session", "--dest", "org.a11y.Bus",
                    "--object-path", "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress")
        a11y_bus = ast.literal_eval(reply.decode())[0]
        cls.start([REGISTRYD])
        run("gdbus", "wait", "--address", a11y_bus, "--timeout", "20", "org.a11y.atspi.Registry")
        import pyatspi  # it connects on its first call, not when loaded

        cls.pyatspi = pyatspi
        # A file whose content scan cannot end within the test: sparse, so it takes no
        # room, and read as zeros at memory speed for many minutes.
        cls.slow = os.path.join(cls.temp, "slow")
        os.makedirs(cls.slow)
        with open(os.path.join(cls.slow, "huge.bin"), "wb") as f:
            for size in (4 << 40, 1 << 40, 256 << 30):
                try:
                    f.truncate(size)
                    break
                except OSError:
                    continue
        # The opener the program finds first on its PATH (a folder without spaces).
        fake_bin = os.path.join(cls.temp, "bin")
        os.makedirs(fake_bin)
        with open(os.path.join(fake_bin, "xdg-open"), "w") as f:
            f.write(FAKE_XDG_OPEN)
        os.chmod(os.path.join(fake_bin, "xdg-open"), 0o755)
        cls.opened = os.path.join(cls.temp, "opened.txt")
        cls.start([GUI, cls.tree], {"QT_QPA_PLATFORM": "xcb",
                                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                    "LC_ALL": "C.UTF-8",
                                    "PATH": fake_bin + os.pathsep + os.environ["PATH"],
                                    "KREVONA_OPENED": cls.opened})
        cls.app = wait_for("the program on the accessibility bus", cls.find_app)

    @classmethod
    def tearDownClass(cls):
        for process in reversed(cls.processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(cls.temp, ignore_errors=True)

    @classmethod
    def start(cls, argv, extra_env=None):
        env = dict(os.environ)
        env.update(extra_env or {})
        cls.processes.append(subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL))

    @classmethod
    def find_app(cls):
        desktop = cls.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP_NAME:
                return app
        return None

    def find(self, predicate, what):
        for accessible in descendants(self.app):
            if predicate(accessible):
                return accessible
        self.fail("no " + what + " in the accessible tree")

    def by_role_and_name(self, role, name):
        return self.find(lambda a: a.getRoleName() == role and a.name == name,
                         role + " '" + name + "'")

    def status_panel(self, description):
        return self.find(lambda a: a.getRoleName() == "label" and a.description == description,
                         "status label described as '" + description + "'")

    def showing(self, role, name):
        """True when the control is on show (hidden ones may stay in the tree)."""
        for accessible in descendants(self.app):
            if accessible.getRoleName() == role and accessible.name == name:
                return accessible.getState().contains(self.pyatspi.STATE_SHOWING)
        return False

    def focus_window(self):
        run("xdotool", "windowfocus", "--sync", main_window())

    def focused(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_FOCUSED)

    def replace_field(self, mnemonic, name, text):
        """Alt+letter to the field, then its text replaced by typing."""
        field = self.by_role_and_name("text", name)
        run("xdotool", "key", "alt+" + mnemonic)
        wait_for("the focus in " + name, lambda: self.focused(field))
        run("xdotool", "key", "ctrl+a", "BackSpace")
        if text:
            run("xdotool", "type", "--delay", "10", text)
        wait_for("the text of " + name, lambda: field.queryText().getText(0, -1) == text)

    def grid_names(self):
        table = self.by_role_and_name("table", "Results").queryTable()
        return [table.getAccessibleAt(row, 0).name for row in range(table.nRows)]

    def test_keyboard_search_as_a_screen_reader_reads_it(self):
        self.focus_window()
        name_field = self.by_role_and_name("text", "File name")
        wait_for("the File name field to take the focus",
                 lambda: name_field.getState().contains(self.pyatspi.STATE_FOCUSED))
        run("xdotool", "type", "--delay", "20", "note")
        text = name_field.queryText()
        wait_for("the typed name", lambda: text.getText(0, -1) == "note")

        run("xdotool", "key", "F5")
        time_panel = self.status_panel("Search time")
        wait_for("the end of the search",
                 lambda: time_panel.name.startswith("Searching completed in "))
        self.assertRegex(time_panel.name, r"^Searching completed in \d+\.\d\d s$")
        # A label's new name reaches this client as an event of its own: wait for it.
        count_panel = self.status_panel("Files found")
        wait_for("the final count", lambda: count_panel.name == "3 file/s found")

        names = self.grid_names()
        self.assertEqual(sorted(names), sorted(FOUND))

        copy = self.by_role_and_name("push button", "Copy results").queryAction()
        copy.doAction(0)
        want = "\r\n".join(names).encode("utf-8")

        def clipboard():
            try:
                return run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING")
            except subprocess.CalledProcessError:
                return None
        got = wait_for("the names on the clipboard", lambda: clipboard() == want and want)
        got.decode("utf-8")  # valid UTF-8, or this raises
        targets = run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS").decode()
        self.assertIn("text/plain;charset=utf-8", targets.split())


    def test_keys_stop_copy_save_menu_and_open(self):
        self.focus_window()
        count_panel = self.status_panel("Files found")
        time_panel = self.status_panel("Search time")

        # Shift+F5 stops a run that cannot end by itself.
        self.replace_field("p", "Path", self.slow)
        self.replace_field("t", "Find content", "needle")
        self.replace_field("n", "File name", "")
        run("xdotool", "key", "F5")
        wait_for("Stop on show", lambda: self.showing("push button", "Stop"))
        self.assertFalse(self.showing("push button", "Find!"))
        run("xdotool", "key", "shift+F5")
        wait_for("Find! back", lambda: self.showing("push button", "Find!"))
        wait_for("the stopped run's count", lambda: count_panel.name == "0 file/s found")
        self.assertRegex(time_panel.name, r"^Searching completed in \d+\.\d\d s$")

        # F5 again on the small tree.
        self.replace_field("p", "Path", self.tree.decode())
        self.replace_field("t", "Find content", "")
        self.replace_field("n", "File name", "note")
        run("xdotool", "key", "F5")
        wait_for("the final count", lambda: count_panel.name == "3 file/s found")
        names = self.grid_names()

        # Ctrl+Shift+C: the names on the clipboard, over what was there.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"before",
                       check=True, timeout=30)
        run("xdotool", "key", "ctrl+shift+c")
        want = "\r\n".join(names).encode("utf-8")

        def clipboard():
            try:
                return run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING")
            except subprocess.CalledProcessError:
                return None
        wait_for("the names on the clipboard", lambda: clipboard() == want)

        # Ctrl+S: the save dialog, answered with a file in the test's own folder.
        run("xdotool", "key", "ctrl+s")
        dialog = wait_for("the save dialog", lambda: next(
            (a for a in descendants(self.app)
             if a.getRoleName() in ("dialog", "file chooser")
             and a.getState().contains(self.pyatspi.STATE_SHOWING)), None))
        saved = os.path.join(self.temp, "results.csv")
        name_field = wait_for("the file name field", lambda: next(
            (a for a in descendants(dialog)
             if a.getRoleName() == "text" and a.name.startswith("File name")), None))
        name_field.queryEditableText().setTextContents(saved)
        save = next(a for a in descendants(dialog)
                    if a.getRoleName() == "push button" and a.name == "Save")
        save.queryAction().doAction(0)
        wait_for("the saved file", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
        with open(saved, "rb") as f:
            content = f.read()
        self.assertIn(b"alpha-note.txt", content)
        self.assertIn(b"beta-note.md", content)

        # Shift+F10 in the grid opens the menu (keys then go to it) with "Open file"
        # active: Down makes "Open directory" active, and Enter shows the row's folder
        # (no file manager on this bus, so the folder is opened). Without the menu, the
        # same keys would open the next row's file instead. Then Enter in the grid opens
        # the top selected row's file.
        self.focus_window()
        self.replace_field("p", "Path", self.tree.decode())
        table = self.by_role_and_name("table", "Results")
        run("xdotool", "key", "Tab")
        wait_for("the focus in the grid", lambda: self.focused(table))
        run("xdotool", "key", "Down", "Up")  # the first row selected
        cells = table.queryTable()
        folder = cells.getAccessibleAt(0, 1).name
        row_path = folder + "/" + cells.getAccessibleAt(0, 0).name
        run("xdotool", "key", "shift+F10", "Down", "Return")

        def opened():
            try:
                with open(self.opened, "rb") as f:
                    lines = f.read().splitlines()
            except FileNotFoundError:
                return []
            return [(urllib.parse.unquote_to_bytes(line[len(b"file://"):])
                     if line.startswith(b"file://") else line).decode("utf-8", "replace")
                    for line in lines]
        wait_for("the folder shown from the menu", lambda: len(opened()) == 1)
        self.assertEqual(opened(), [folder])
        run("xdotool", "key", "Return")
        wait_for("the file opened by Enter", lambda: len(opened()) == 2)
        self.assertEqual(opened(), [folder, row_path])

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
