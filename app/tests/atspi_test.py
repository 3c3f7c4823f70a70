# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""The real window as a screen reader and a keyboard user meet it.

Runs on an X server (tests/x11/with-xvfb.sh) inside a session bus of its own
(dbus-run-session). It starts the accessibility bus and its registry as a desktop
session would, starts the program on a small tree, types a name with xdotool, starts
the search with F5 and reads back through AT-SPI what assistive technology gets: the
grid's names and both status texts. "Copy results" is pressed through AT-SPI and the
clipboard read with xclip.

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
        cls.start([GUI, cls.tree], {"QT_QPA_PLATFORM": "xcb",
                                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                    "LC_ALL": "C.UTF-8"})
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

    def grid_names(self):
        table = self.by_role_and_name("table", "Results").queryTable()
        return [table.getAccessibleAt(row, 0).name for row in range(table.nRows)]

    def test_keyboard_search_as_a_screen_reader_reads_it(self):
        window = run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                     "^Krevona File Finder$").split()[0].decode()
        run("xdotool", "windowfocus", "--sync", window)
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
