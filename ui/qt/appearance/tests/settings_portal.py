#!/usr/bin/python3
"""A stand-in for the desktop's settings portal, on the session bus that DBUS_SESSION_BUS_ADDRESS
names: org.freedesktop.portal.Desktop at /org/freedesktop/portal/desktop, with the interface
org.freedesktop.portal.Settings (Read, ReadOne, ReadAll and the signal SettingChanged).

Usage: settings_portal.py ANSWER [silent]
  ANSWER   which settings it gives at first, one of the names in ANSWERS below
  silent   takes every call and never answers it, as a portal that hangs does

Prints "ready" once it owns its name, and "answered ReadAll" or "holding ReadAll" at each call. The tests steer it through kr.harusem.tests.StandIn:
  Answer(s name)                 gives the settings ANSWERS[name] from then on, and signals
                                 each of them as changed
  Flood(u count, s final_answer) signals count changes of hostile and ordinary values, then
                                 the settings of final_answer
"""

import itertools
import math
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

APPEARANCE = "org.freedesktop.appearance"
GNOME_A11Y = "org.gnome.desktop.a11y.interface"
BUS_NAME = "org.freedesktop.portal.Desktop"
OBJECT_PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
STAND_IN = "kr.harusem.tests.StandIn"


def accent(red, green, blue):
    return dbus.Struct((dbus.Double(red), dbus.Double(green), dbus.Double(blue)), signature="ddd")


def settings(color_scheme, contrast=0, high_contrast=False, accent_color=None):
    appearance = {
        "color-scheme": dbus.UInt32(color_scheme),
        "contrast": dbus.UInt32(contrast),
    }
    if accent_color is not None:
        appearance["accent-color"] = accent_color
    return {APPEARANCE: appearance, GNOME_A11Y: {"high-contrast": dbus.Boolean(high_contrast)}}


# Every value wrong in its own way: wrong types, values out of range, variants nested deeply.
HOSTILE = {
    APPEARANCE: {
        "color-scheme": dbus.String("prefer-dark", variant_level=1),
        "contrast": dbus.Array([dbus.UInt32(1)], signature="u", variant_level=1),
        "accent-color": dbus.Struct((dbus.Double(math.nan), dbus.Double(0.5), dbus.Double(0.5)),
                                    signature="ddd", variant_level=1),
    },
    GNOME_A11Y: {"high-contrast": dbus.Int32(1, variant_level=1)},
}
HOSTILE_VALUES = [
    (APPEARANCE, "color-scheme", dbus.UInt32(1, variant_level=30)),
    (APPEARANCE, "color-scheme", dbus.UInt32(7, variant_level=1)),
    (APPEARANCE, "color-scheme", dbus.Int64(-1, variant_level=1)),
    (APPEARANCE, "color-scheme", dbus.Double(1.0, variant_level=1)),
    (APPEARANCE, "color-scheme", dbus.Dictionary({"a": dbus.UInt32(1)}, signature="sv",
                                                 variant_level=1)),
    (APPEARANCE, "contrast", dbus.Boolean(True, variant_level=1)),
    (APPEARANCE, "contrast", dbus.ObjectPath("/", variant_level=1)),
    (APPEARANCE, "accent-color", dbus.Struct((dbus.Double(0.5), dbus.Double(0.5)), signature="dd",
                                             variant_level=1)),
    (APPEARANCE, "accent-color", dbus.Struct((dbus.Double(2.0), dbus.Double(0.5),
                                              dbus.Double(0.5)), signature="ddd", variant_level=1)),
    (APPEARANCE, "accent-color", dbus.Struct((dbus.Double(math.inf), dbus.Double(0.5),
                                              dbus.Double(0.5)), signature="ddd", variant_level=1)),
    (APPEARANCE, "accent-color", dbus.Struct((dbus.String("1"), dbus.String("0"),
                                              dbus.String("0")), signature="sss", variant_level=1)),
    (APPEARANCE, "accent-color", dbus.Array([dbus.Double(0.1)] * 3, signature="d",
                                            variant_level=1)),
    (GNOME_A11Y, "high-contrast", dbus.String("true", variant_level=1)),
    (GNOME_A11Y, "high-contrast", dbus.Boolean(True, variant_level=3)),
    ("", "", dbus.String("", variant_level=1)),
    (APPEARANCE, "x" * 10000, dbus.UInt32(1, variant_level=1)),
]

ANSWERS = {
    "no-preference": settings(0),
    "dark": settings(1),
    "light": settings(2),
    # GNOME's orange, #e66100.
    "dark-accent": settings(1, accent_color=accent(230 / 255, 97 / 255, 0)),
    "light-accent": settings(2, accent_color=accent(230 / 255, 97 / 255, 0)),
    # The portal's own setting, and GNOME 43's, which has only its accessibility switch.
    "high-contrast": settings(0, contrast=1),
    "gnome-high-contrast": settings(0, high_contrast=True),
    "dark-high-contrast": settings(1, contrast=1, high_contrast=True),
    "hostile": HOSTILE,
    # Dark in two variants, one inside the other.
    "doubly-wrapped": {APPEARANCE: {"color-scheme": dbus.UInt32(1, variant_level=2)}},
    "nothing": {},
}


def wrapped(value, levels):
    """`value` in `levels` variants, one inside the other."""
    if isinstance(value, (dbus.Struct, dbus.Array, dbus.Dictionary)):
        return type(value)(value, signature=value.signature, variant_level=levels)
    return type(value)(value, variant_level=levels)


class Portal(dbus.service.Object):
    def __init__(self, connection, answer, silent):
        super().__init__(connection, OBJECT_PATH)
        self.current = ANSWERS[answer]
        self.silent = silent
        self.unanswered = []

    def lookup(self, namespace, key):
        if key not in self.current.get(namespace, {}):
            raise dbus.exceptions.DBusException(
                "Requested setting not found", name="org.freedesktop.portal.Error.NotFound")
        return self.current[namespace][key]

    def hang(self, reply):
        # Kept, so that the call is neither answered nor failed until the stand-in ends.
        self.unanswered.append(reply)

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}",
                         async_callbacks=("reply", "error"))
    def ReadAll(self, namespaces, reply, error):
        if self.silent:
            print("holding ReadAll", flush=True)
            return self.hang(reply)
        print("answered ReadAll", flush=True)
        reply(dbus.Dictionary({namespace: dbus.Dictionary(values, signature="sv")
                               for namespace, values in self.current.items()
                               if namespace in namespaces or not namespaces},
                              signature="sa{sv}"))

    def answer_one(self, namespace, key, levels, reply, error):
        """Answers with the setting in `levels` variants, or fails as the portal does."""
        if self.silent:
            return self.hang(reply)
        try:
            value = self.lookup(namespace, key)
        except dbus.exceptions.DBusException as failure:
            return error(failure)
        reply(wrapped(value, max(value.variant_level, 1) + levels - 1))

    # Read answers each value wrapped in two variants, as the portal's first versions did.
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v",
                         async_callbacks=("reply", "error"))
    def Read(self, namespace, key, reply, error):
        self.answer_one(namespace, key, 2, reply, error)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v",
                         async_callbacks=("reply", "error"))
    def ReadOne(self, namespace, key, reply, error):
        self.answer_one(namespace, key, 1, reply, error)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    def signal_all(self):
        for namespace, values in self.current.items():
            for key, value in values.items():
                self.SettingChanged(namespace, key, value)

    @dbus.service.method(STAND_IN, in_signature="s", out_signature="")
    def Answer(self, name):
        self.current = ANSWERS[name]
        self.signal_all()

    @dbus.service.method(STAND_IN, in_signature="us", out_signature="")
    def Flood(self, count, final_answer):
        values = itertools.cycle(HOSTILE_VALUES + [
            (namespace, key, value)
            for answer in ("dark", "light", "high-contrast")
            for namespace, values in ANSWERS[answer].items()
            for key, value in values.items()])
        for namespace, key, value in itertools.islice(values, count):
            self.SettingChanged(namespace, key, value)
        self.Answer(final_answer)


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[1] not in ANSWERS or \
            sys.argv[2:] not in ([], ["silent"]):
        sys.exit(__doc__)
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.SessionBus()
    portal = Portal(connection, sys.argv[1], sys.argv[2:] == ["silent"])
    # Held while the loop runs: the name goes with it.
    name = dbus.service.BusName(BUS_NAME, connection, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
