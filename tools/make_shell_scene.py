#!/usr/bin/env python3
"""Writes content/Scenes/Shell.json, the shell scene: title, level select with 100 doors,
level host, the cue of a new room's controls, in-level buttons, pause, hint popup, exit
screen, the ads object and the notice that progress cannot be saved.

The layout is generated (100 doors are tedious by hand); the hint texts are authored in
the scene file itself and kept when the layout is generated again.
Usage: tools/make_shell_scene.py [content-dir]
"""
import json
import os
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
OUT = os.path.join(CONTENT, "Scenes", "Shell.json")

CREAM = [0.96, 0.93, 0.85, 1]
INK = [0.17, 0.29, 0.32, 1]
WHITE = [1, 1, 1, 1]


def node(name, pos=None, size=None, **kw):
    n = {"name": name}
    if pos is not None:
        n["pos"] = pos
    if size is not None:
        n["size"] = size
    n.update(kw)
    return n


def label(name, text, pos, size, font, color, bold=False, align=None):
    t = {"text": text, "size": font, "color": color}
    if bold:
        t["bold"] = True
    if align:
        t["align"] = align
    return node(name, pos, size, text=t)


def button(name, sprite, pos, size, bindings, caption=None, font=48, color=WHITE):
    b = node(name, pos, size, image={"sprite": sprite}, button={"onClick": bindings})
    if caption:
        b["children"] = [label("Label", caption, [0, 4], [size[0] - 20, size[1] - 20], font, color, bold=True)]
    return b


def backdrop():
    # Dims the screen behind a popup and catches every tap meant for what lies under it.
    return node("Backdrop", [0, 0], [720, 1280], image={"color": [0.02, 0.06, 0.08, 0.72]})


# A switch of the pause screen: 84x46 CSS pixels on a 360 px wide phone, above the 44 px a
# finger needs.
TOGGLE_SIZE = [168, 92]


def toggle_row(name, caption, y, handler):
    return node(name + "Row", [0, y], [480, 90], children=[
        label("Caption", caption, [-90, 0], [300, 80], 40, INK, align="left"),
        node(name, [150, 0], TOGGLE_SIZE, image={"sprite": "Shell/ToggleTrack"},
             toggle={"on": True, "graphic": "PauseScreen/Panel/%sRow/%s/On" % (name, name),
                     "onValueChanged": [{"call": "UIManager." + handler}]},
             children=[node("On", [0, 0], TOGGLE_SIZE, image={"sprite": "Shell/ToggleOn", "raycast": False})]),
    ])


def slider_row(name, caption, y, handler):
    # A volume: the track takes the taps and drags; the fill and the knob show the value.
    path = "PauseScreen/Panel/%sRow/%s" % (name, name)
    return node(name + "Row", [0, y], [480, 90], children=[
        label("Caption", caption, [-150, 0], [180, 80], 40, INK, align="left"),
        node(name, [90, 0], [300, 90], image={"sprite": "Shell/SliderTrack"},
             slider={"value": 1, "fill": path + "/Fill", "handle": path + "/Knob",
                     "onValueChanged": [{"call": "UIManager." + handler}]},
             children=[
                 node("Fill", [0, 0], [300, 90], image={"sprite": "Shell/SliderFill", "raycast": False,
                                                        "fill": 1, "fillMethod": "horizontal", "fillOrigin": 0}),
                 node("Knob", [150, 0], [76, 76], image={"sprite": "Shell/SliderKnob", "raycast": False}),
             ]),
    ])


def add_volume_sliders(pause):
    # The effects' and the music's volume under the sound switch: the panel grows by two
    # rows of 90, 100 upwards and 80 downwards, so it stays clear of the pause button and the
    # banner.
    panel = next(c for c in pause["children"] if c["name"] == "Panel")
    panel["pos"] = [panel["pos"][0], panel["pos"][1] + 10]
    panel["size"] = [panel["size"][0], panel["size"][1] + 180]
    sound = next(i for i, c in enumerate(panel["children"]) if c["name"] == "SoundToggleRow")
    y = panel["children"][sound]["pos"][1]
    for c in panel["children"]:
        c["pos"] = [c["pos"][0], c["pos"][1] + (90 if c["pos"][1] >= y else -90)]
    y += 90
    panel["children"][sound + 1:sound + 1] = [
        slider_row("EffectsVolume", "Effects", y - 90, "OnClick_EffectsVolume"),
        slider_row("MusicVolume", "Music", y - 180, "OnClick_MusicVolume"),
    ]


def door_padlock():
    # Shown on a locked door; the level select screen hides it once the door can be chosen.
    return node("Padlock", [0, -50], [60, 72], image={"sprite": "Shell/Padlock", "raycast": False})


def door_done_mark(mirrored):
    # Shown by the level select screen on the door of a finished room; a mirrored door
    # mirrors it back so the check reads the right way round.
    m = node("DoneMark", [28, -62], [40, 40], active=False, image={"sprite": "Shell/DoneMark", "raycast": False})
    if mirrored:
        m["scale"] = [-1, 1]
    return m


def doors():
    # Rows 220 apart: the view shows four and a part of the fifth, which says it scrolls.
    cols, dx, dy, top = 4, 165, 220, 2510
    out = []
    for i in range(100):
        r, c = divmod(i, cols)
        x = (c - 1.5) * dx
        y = top - r * dy
        d = node("Door_%d" % (i + 1), [x, y], [130, 190],
                 image={"sprite": "Shell/DoorClosed"}, button={"interactable": False},
                 children=[door_padlock(), door_done_mark(mirrored=c >= 2)])
        # The two right-hand columns hang the other way round, so the rows read as pairs.
        if c >= 2:
            d["scale"] = [-1, 1]
        out.append(d)
    return out


def tilt_controls():
    # Stand-ins for tilting and shaking the phone, offered by TiltControls in the rooms
    # that read the tilt, and the one-line tip of a room's first tilt. They sit between
    # the hint and pause buttons, where no tilt room keeps anything; the tip sits low.
    base = "BtnScreen/TiltControls"
    tip = node("TiltTip", [0, -490], [700, 60], active=False,
               image={"color": [0.02, 0.06, 0.08, 0.8], "raycast": False},
               children=[label("TipLabel", "", [0, 0], [680, 54], 28, CREAM)])
    r = 70
    marks = [node(n, p, [1, 1]) for n, p in
             (("Up", [0, r]), ("Down", [0, -r]), ("Left", [-r, 0]), ("Right", [r, 0]))]
    # Its top (the Up mark a drag goes to) 20 units, 10 CSS pixels on a phone, below the
    # screen's edge, where a finger still lands.
    pad = node("TiltPad", [0, 550], [2 * r, 2 * r], active=False, image={"sprite": "Shell/TiltPad"},
               behaviours=[{"class": "TiltPad", "fields": {"knob": base + "/TiltPad/Knob"}}],
               children=[node("Knob", [0, 0], [60, 60], image={"sprite": "Shell/TiltKnob", "raycast": False})] + marks)
    shake = button("ShakeButton", "Shell/ButtonWide", [0, 570], [250, 110],
                   [{"call": "TiltControls.OnClick_Shake", "target": base}], caption="Shake", font=44)
    shake["active"] = False
    fields = {
        "pad": base + "/TiltPad", "shakeButton": base + "/ShakeButton", "tip": base + "/TiltTip",
        "tipText": base + "/TiltTip/TipLabel", "padToggle": "PauseScreen/Panel/TiltPadToggleRow/TiltPadToggle",
        "shakeLevels": [29],
        "tiltTip": "Tilt: drag the pad, or hold the arrow keys",
        "tiltTipTouch": "Tilt: drag the pad from its middle",
        "tiltTipWithSensor": "Tilt the phone (a tilt pad is in Pause)",
        "shakeTip": "Shake: tap Shake, or press S",
        "shakeTipTouch": "Shake: tap the Shake button",
        "shakeTipWithSensor": "Shake the phone (a Shake button is in Pause)",
    }
    return node("TiltControls", behaviours=[{"class": "TiltControls", "fields": fields}], children=[tip, pad, shake])


def add_tilt_pad_switch(pause):
    # The pause screen's switch for the tilt pad: the panel grows downwards by one row.
    panel = next(c for c in pause["children"] if c["name"] == "Panel")
    panel["pos"] = [panel["pos"][0], panel["pos"][1] - 50]
    panel["size"] = [panel["size"][0], panel["size"][1] + 100]
    for c in panel["children"]:
        c["pos"] = [c["pos"][0], c["pos"][1] + 50]
    row = node("TiltPadToggleRow", [0, -300], [480, 90], children=[
        label("Caption", "Tilt pad", [-90, 0], [300, 80], 40, INK, align="left"),
        node("TiltPadToggle", [150, 0], TOGGLE_SIZE, image={"sprite": "Shell/ToggleTrack"},
             toggle={"on": False, "graphic": "PauseScreen/Panel/TiltPadToggleRow/TiltPadToggle/On",
                     "onValueChanged": [{"call": "TiltControls.OnClick_TiltPadToggle",
                                         "target": "BtnScreen/TiltControls"}]},
             children=[node("On", [0, 0], TOGGLE_SIZE, image={"sprite": "Shell/ToggleOn", "raycast": False})]),
    ])
    # After the other switches, so the focus reaches it before the close button.
    after = next(i for i, c in enumerate(panel["children"]) if c["name"] == "SoundToggleRow")
    panel["children"].insert(after + 1, row)


def focus_navigator():
    # Keyboard and gamepad focus over every screen's controls.
    return node("FocusNavigator", behaviours=[{"class": "FocusNavigator", "fields": {
        "pauseButton": "BtnScreen/PauseButton", "resumeButton": "PauseScreen/Panel/PauseCloseButton",
        "firstChoice": ["ExitScreen/Panel/ExitCloseButton"]}}])


def existing_hints():
    try:
        with open(OUT) as f:
            scene = json.load(f)
    except (OSError, ValueError):
        return None
    for child in scene["root"].get("children", []):
        if child.get("name") == "HintPopup":
            for b in child.get("behaviours", []):
                if b.get("class") == "HintText":
                    return b["fields"]["hints"]
    return None


def hints():
    old = existing_hints() or []
    out = []
    for n in range(1, 101):
        out.append(old[n - 1] if n - 1 < len(old) else "Level %d: this room is still being built." % n)
    return out


def room_closed_screen():
    # Shown by the level host in place of a room whose template cannot be loaded.
    return node("RoomClosed", [0, 0], [720, 1280], active=False, image={"sprite": "Shell/Background"}, children=[
        node("Panel", [0, 40], [600, 640], image={"sprite": "Shell/Panel"}, children=[
            node("Emblem", [0, 190], [150, 150], image={"sprite": "Shell/Emblem", "raycast": False}),
            label("Title", "This room can't be opened", [0, 50], [520, 110], 44, INK, bold=True),
            label("Note", "Try another door for now.", [0, -40], [520, 60], 34, INK),
            button("RoomClosedBackButton", "Shell/ButtonWide", [0, -180], [400, 130],
                   [{"call": "UIManager.OnClick_Menu"}], caption="Doors", font=52),
        ]),
    ])


def room_cue():
    # Drawn just above the room: on a room's first showing RoomCue passes a soft glint over
    # the room's controls. It stays shown and catches no taps; only its glints come and go.
    glint = node("RoomCueGlint", [0, 0], [128, 128], active=False, scale=[0, 0],
                 image={"sprite": "Shell/CueGlint", "color": [1, 1, 1, 0.75], "raycast": False})
    return node("RoomCue", behaviours=[{"class": "RoomCue", "fields": {"glint": "RoomCue/RoomCueGlint"}}],
                children=[glint])


def exit_screen():
    # Stay is the main action (the bright button, first); Quit is the quiet one below it.
    return node("ExitScreen", active=False, children=[
        backdrop(),
        node("Panel", [0, 40], [600, 560], image={"sprite": "Shell/Panel"}, children=[
            label("Question", "Leave the game?", [0, 170], [540, 90], 48, INK, bold=True),
            label("Note", "Your doors stay open.", [0, 95], [520, 60], 34, INK),
            button("ExitCloseButton", "Shell/ButtonWide", [0, -30], [400, 130],
                   [{"setActive": "ExitScreen", "value": False}], caption="Stay", font=52),
            button("QuitButton", "Shell/ButtonPlain", [0, -165], [320, 100],
                   [{"call": "UIManager.OnClick_Quit"}], caption="Quit", font=40, color=INK),
        ]),
    ])


def end_screen():
    # After the last room: the game is done. Its one button leads back to the doors,
    # shown behind it with every door open.
    return node("EndScreen", active=False, children=[
        backdrop(),
        node("Panel", [0, 40], [620, 760], image={"sprite": "Shell/Panel"}, children=[
            node("Emblem", [0, 230], [220, 220], image={"sprite": "Shell/Emblem", "raycast": False}),
            label("Cheer", "Well done!", [0, 60], [560, 100], 64, INK, bold=True),
            label("RoomsDone", "All 100 rooms done. Every door is open.", [0, -60], [560, 120], 38, INK),
            button("EndBackButton", "Shell/ButtonWide", [0, -250], [420, 130],
                   [{"setActive": "EndScreen", "value": False}], caption="To the doors", font=46),
        ]),
    ])


def scene():
    main = node("MainScreen", behaviours=[{"class": "MainScreen"}], children=[
        node("Background", [0, 0], [720, 1280], image={"sprite": "Shell/Background"}),
        node("Emblem", [0, 300], [300, 300], image={"sprite": "Shell/Emblem", "raycast": False}),
        label("Title", "Keyhole", [0, 60], [680, 150], 128, CREAM, bold=True),
        label("Subtitle", "100 rooms. One way out of each.", [0, -40], [680, 60], 34, [0.8, 0.88, 0.88, 1]),
        button("PlayButton", "Shell/ButtonWide", [0, -260], [420, 140], [
            {"call": "MainScreen.OnClick_Play", "target": "MainScreen"},
            {"setActive": "MainScreen", "value": False},
            {"setActive": "LevelScreen", "value": True},
        ], caption="Play", font=64),
    ])
    levels = node("LevelScreen", active=False,
                  behaviours=[{"class": "LevelScreen", "fields": {
                      "doorGroup": "LevelScreen/DoorScroll/Doors", "openDoor": "Shell/DoorOpen"}}],
                  children=[
                      node("Background", [0, 0], [720, 1280], image={"sprite": "Shell/Background"}),
                      label("Header", "Choose a door", [40, 560], [520, 90], 56, CREAM, bold=True),
                      node("DoorScroll", [0, -40], [720, 960], image={"color": [0, 0, 0, 0.12]},
                           scroll={"content": "LevelScreen/DoorScroll/Doors", "vertical": True},
                           children=[node("Doors", [0, -2145], [720, 5520], children=doors())]),
                      button("LevelBackButton", "Shell/IconBack", [-290, 560], [110, 110],
                             [{"call": "LevelScreen.OnClick_Back", "target": "LevelScreen"}]),
                  ])
    host = node("LevelManager", active=False,
                behaviours=[{"class": "LevelManager", "fields": {
                    "roomClosed": "LevelManager/RoomClosed", "roomCue": "RoomCue"}}],
                children=[room_closed_screen()])
    btns = node("BtnScreen", active=False, children=[
        button("PauseButton", "Shell/IconPause", [290, 570], [110, 110],
               [{"setActive": "PauseScreen", "value": True}]),
        button("HintButton", "Shell/IconHint", [-290, 570], [110, 110],
               [{"setActive": "HintPopup", "value": True}]),
    ])
    btns["children"].append(tilt_controls())
    pause = node("PauseScreen", active=False, children=[
        backdrop(),
        node("Panel", [0, 40], [600, 760], image={"sprite": "Shell/Panel"}, children=[
            label("Title", "Paused", [0, 300], [500, 90], 64, INK, bold=True),
            button("RestartButton", "Shell/ButtonWide", [0, 160], [420, 130],
                   [{"call": "UIManager.OnClick_Restart"}], caption="Restart", font=52),
            button("MenuButton", "Shell/ButtonWide", [0, 10], [420, 130],
                   [{"call": "UIManager.OnClick_Menu"}], caption="Doors", font=52),
            toggle_row("HintToggle", "Hint button", -130, "OnClick_HintToggle"),
            toggle_row("SoundToggle", "Sound", -240, "OnClick_SoundToggle"),
            button("PauseCloseButton", "Shell/IconClose", [250, 330], [110, 110],
                   [{"setActive": "PauseScreen", "value": False}]),
        ]),
    ])
    add_tilt_pad_switch(pause)
    add_volume_sliders(pause)
    hint = node("HintPopup", active=False,
                behaviours=[{"class": "HintText", "fields": {"text": "HintPopup/Panel/HintLabel", "hints": hints()}}],
                children=[
                    backdrop(),
                    node("Panel", [0, 40], [600, 640], image={"sprite": "Shell/Panel"}, children=[
                        # The bulb sits high, and the label's box reaches from under it to the
                        # panel's foot: the longest hint, centred, stays clear of both.
                        node("Bulb", [0, 238], [100, 100], image={"sprite": "Shell/IconHint", "raycast": False}),
                        label("HintLabel", "", [0, -60], [520, 460], 38, INK),
                        button("HintCloseButton", "Shell/IconClose", [250, 270], [110, 110],
                               [{"setActive": "HintPopup", "value": False}]),
                    ]),
                ])
    exitscr = exit_screen()
    ending = end_screen()
    ads = node("Ads", behaviours=[{"class": "Ads"}])
    # Stays shown so its behaviour can watch the store; only the panel comes and goes.
    notice = node("SaveNotice",
                  behaviours=[{"class": "SaveNotice", "fields": {
                      "panel": "SaveNotice/Panel", "text": "SaveNotice/Panel/NoticeLabel"}}],
                  children=[
                      node("Panel", [0, 400], [680, 230], active=False, image={"sprite": "Shell/Panel"},
                           button={"onClick": [{"call": "SaveNotice.OnClick_Dismiss", "target": "SaveNotice"}]},
                           children=[label("NoticeLabel", "", [0, 0], [620, 190], 32, INK)]),
                  ])
    ui = {"class": "UIManager", "fields": {
        "mainScreen": "MainScreen", "levelManager": "LevelManager", "levelScreen": "LevelScreen",
        "btnScreen": "BtnScreen", "pauseScreen": "PauseScreen", "exitScreen": "ExitScreen",
        "hintBtn": "BtnScreen/HintButton", "endScreen": "EndScreen"}}
    return {"root": node("Shell", scale=[10 / 1280, 10 / 1280], behaviours=[ui],
                         children=[main, levels, host, room_cue(), btns, pause, hint, ending, exitscr, ads, notice,
                                   focus_navigator()])}


def dump(obj, indent=0):
    # Short lists and leaf objects stay on one line, so a door or a hint is one line of the file.
    pad = " " * indent
    if isinstance(obj, dict):
        flat = json.dumps(obj)
        if len(flat) < 100 and "children" not in obj:
            return flat
        items = ["%s %s: %s" % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        flat = json.dumps(obj)
        if len(flat) < 100 and not any(isinstance(v, dict) for v in obj):
            return flat
        items = [pad + " " + dump(v, indent + 1) for v in obj]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(obj)


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    text = dump(scene()) + "\n"  # reads the hints of the current file before it is rewritten
    with open(OUT, "w") as f:
        f.write(text)
    print("wrote", os.path.normpath(OUT))
