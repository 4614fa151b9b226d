#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Walks a running guide through AT-SPI as a screen reader would: lists the
accessible tree with roles, names and states, presses a highlight circle,
chooses a pull-up radio button by its action and reads the jumper and the
popup's explanation. Run it with Debian's /usr/bin/python3 (python3-pyatspi)
on a display with the AT-SPI bus, e.g.
    xrun.sh sh -c 'build/bin/settings & sleep 3; tools/screenreader-tour.py'
Exits 1 when something a reader relies on is missing."""
import sys
import time

# Answered before pyatspi is imported: importing it without an AT-SPI bus
# ends the process.
if sys.argv[1:] in (["-h"], ["--help"]):
    print("usage: tools/screenreader-tour.py")
    print(__doc__)
    sys.exit(0)
if sys.argv[1:]:
    print(f"tools/screenreader-tour.py: unknown argument \"{sys.argv[1]}\" (try --help)", file=sys.stderr)
    sys.exit(2)

import pyatspi  # noqa: E402

STATES = {pyatspi.STATE_CHECKED: "checked", pyatspi.STATE_FOCUSABLE: "focusable",
          pyatspi.STATE_FOCUSED: "focused", pyatspi.STATE_CHECKABLE: "checkable"}
failures = []


def expect(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def states(node):
    found = node.getState()
    return [name for state, name in STATES.items() if found.contains(state)]


def walk(node, depth=0, show=True):
    yield node
    if show:
        extra = states(node)
        description = node.description
        print("  " * depth + f"{node.getRoleName()} \"{node.name}\"" + (f" [{', '.join(extra)}]" if extra else "")
              + (f" - {description}" if description else ""))
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1, show)


def find(app, role, name):
    for node in walk(app, show=False):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def press(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return True
    return False


def application(name):
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit(f"no application named {name} on the accessibility bus")


app = application(sys.argv[1] if len(sys.argv) > 1 else "settings")
time.sleep(1)
list(walk(app))

help_window = find(app, "dialog", "How to use this program") or next(
    (w for w in app if w is not None and w.getRoleName() == "dialog"), None)
expect(find(app, "frame", "Setup") is not None, "the main window is a frame named Setup")
expect(find(app, "image", "USB-RV2096 board") is not None, "the photograph is named by its board")
start = find(app, "push button", "Start")
if start is not None:
    press(start, "Press")
    time.sleep(0.5)

usb = find(app, "check box", "USB Connector")
expect(usb is not None, "the USB circle is a check box named by its Title")
if usb is not None:
    expect("Information" in usb.description, "its description gives its category")
    press(usb, "Press")
    time.sleep(0.5)
    expect("checked" in states(usb), "pressing it pins its popup (checked)")
    popup = find(app, "dialog", "USB Connector")
    expect(popup is not None, "its popup is a dialog named by the Title")
    memo = next((n for n in walk(popup, show=False) if n.getRoleName() == "text"), None) if popup else None
    if memo is not None:
        text = memo.queryText().getText(0, -1)
        print(f"     popup text: {text!r}")
        expect(not text.endswith("\n"), "the explanation has no trailing line break")

floating = find(app, "radio button", "Floating")
pulled_up = find(app, "radio button", "Pulled Up")
jumper = find(app, "spin button", "Pull-up jumper")
expect(None not in (floating, pulled_up, jumper), "the pull-up choices are radio buttons, the jumper is named")
if None not in (floating, pulled_up, jumper):
    press(floating, "Toggle")
    time.sleep(0.3)
    expect("checked" in states(floating) and "checked" not in states(pulled_up),
           "Toggle on Floating unchecks Pulled Up")
    position = jumper.queryText()
    print(f"     jumper: {position.getText(0, -1)}")
    expect(jumper.description.startswith("No cap"), "the jumper follows: no cap")
    press(jumper, "Press")
    time.sleep(0.3)
    print(f"     jumper: {position.getText(0, -1)}")
    expect("checked" in states(pulled_up), "pressing the jumper steps it and the radio buttons follow")

sys.exit(1 if failures else 0)
