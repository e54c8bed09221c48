#!/usr/bin/env python3
# Writes the interface of the main scene (the "Interface" object of content/scenes/main.json: screens,
# heads-up display, effects, settings window, veil, consent window) and the coin templates of content/prefabs/ui.
# Edit the layout here and run: content/ui/interface/make-main-interface.py (from the repository root).
import json, sys, os
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

INK = [0.16, 0.13, 0.27, 1]
WHITE = [1, 1, 1, 1]
YELLOW = [1, 0.83, 0.2, 1]; YELLOW_D = [0.86, 0.5, 0.04, 1]
GREEN = [0.36, 0.84, 0.3, 1]; GREEN_D = [0.13, 0.52, 0.16, 1]
BLUE = [0.27, 0.62, 1, 1]; BLUE_D = [0.1, 0.32, 0.72, 1]
ORANGE = [1, 0.56, 0.16, 1]; ORANGE_D = [0.76, 0.3, 0.05, 1]
RED = [1, 0.33, 0.38, 1]; RED_D = [0.66, 0.1, 0.16, 1]
PURPLE = [0.62, 0.38, 0.96, 1]; PURPLE_D = [0.36, 0.16, 0.62, 1]
PANEL = [1, 1, 1, 0.97]
DIM = [0.06, 0.04, 0.14, 0.55]
PALE = [0.88, 0.9, 1, 1]

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, amin=None, amax=None):
    amin = list(amin or anchor); amax = list(amax or anchor)
    return {"$type": "UiRect", "anchorMin": amin, "anchorMax": amax, "pivot": list(pivot or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch(inset=0):
    return {"$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}

def image(color=WHITE, shape="Rounded", radius=40, outline=0, ocolor=INK, shadow=None, soff=(0, 12), ray=False,
          sprite=None, fill=None, amount=1):
    c = {"$type": "UiImage", "color": color, "shape": shape, "cornerRadius": radius, "raycastTarget": ray}
    if outline: c["outlineWidth"] = outline; c["outlineColor"] = ocolor
    if shadow: c["shadowColor"] = shadow; c["shadowOffset"] = list(soff)
    if sprite: c["sprite"] = sprite; c["shape"] = "Rectangle"; c["cornerRadius"] = 0
    if fill: c["fillMethod"] = fill; c["fillAmount"] = amount
    return c

def text(s, size=64, color=WHITE, outline=8, align="Center", valign="Middle", shadow=True, wrap=False):
    c = {"$type": "UiText", "text": s, "fontSize": size, "color": color, "alignment": align,
         "verticalAlignment": valign, "outlineWidth": outline, "outlineColor": INK}
    if shadow: c["shadowColor"] = [0.1, 0.05, 0.2, 0.45]; c["shadowOffset"] = [0, 6]
    if wrap: c["wrap"] = True
    return c

def obj(name, comps, children=None, id=None, active=True):
    o = {"name": name, "components": comps}
    if id: o["id"] = id
    if not active: o["active"] = False
    if children: o["children"] = children
    return o

def icon(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(96, 96), id=None, active=True, pivot=None):
    return obj(name, [rect(anchor, pos, size, pivot), image(sprite="ui/icons/%s.png" % sprite)], id=id, active=active)

def label(name, s, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 100), fsize=64, id=None, color=WHITE, outline=8,
          align="Center", pivot=None, active=True, wrap=False, shadow=True):
    return obj(name, [rect(anchor, pos, size, pivot), text(s, fsize, color, outline, align, shadow=shadow, wrap=wrap)], id=id,
               active=active)

def button(name, anchor, pos, size, color, dark, children, id=None, radius=None, pivot=None, active=True):
    r = radius if radius is not None else min(size[1] / 2, 64)
    return obj(name, [rect(anchor, pos, size, pivot), image(color, "Rounded", r, 7, INK, dark, (0, 14), ray=True),
                      {"$type": "UiButton", "pressedScale": 0.93}], children, id=id, active=active)

def canvas(name, order, children, extra=None):
    comps = [{"$type": "UiCanvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.75,
              "sortOrder": order}, stretch()] + (extra or [])
    return obj(name, comps, children)

def safe(children, name="Safe"):
    return obj(name, [stretch(), {"$type": "SafeArea"}], children)

def pill(name, anchor, pos, size, color, children, pivot=None, id=None, ray=False, active=True, extra=None):
    return obj(name, [rect(anchor, pos, size, pivot), image(color, "Rounded", size[1] / 2, 6, INK, [0, 0, 0, 0.25], (0, 8), ray=ray)] + (extra or []),
               children, id=id, active=active)

# ---- HUD --------------------------------------------------------------------------------------
TL, TR, TC = (0, 0), (1, 0), (0.5, 0)
hud = canvas("HudCanvas", 10, [safe([
    obj("Money", [rect(TR, (-28, 28), (410, 112), TR), image([0.1, 0.08, 0.22, 0.72], "Rounded", 56, 6, INK, ray=False),
                  {"$type": "HudMoneyElement", "_valueText": "hud-money-text", "_background": "hud-money-button"},
                  {"$type": "UiButton", "pressedScale": 1.0, "pressedColor": [1, 1, 1, 1]}],
        [icon("Coin", "coin", (0, 0.5), (-18, 0), (128, 128), "hud-money-icon", pivot=(0, 0.5)),
         label("Value", "0", (1, 0.5), (-26, 0), (272, 100), 66, "hud-money-text", align="Right", pivot=(1, 0.5)),
         # The coins picked up in this level, beside the balance they are paid into at the win.
         pill("LevelCoins", (0, 0.5), (-36, 0), (190, 80), YELLOW,
              [label("Value", "+0", (0.5, 0.5), (0, 0), (180, 76), 54, "hud-level-coins-text", outline=7)],
              pivot=(1, 0.5), active=False, extra=[{"$type": "LevelCoinsHudElement", "_valueText": "hud-level-coins-text"}])],
        id="hud-money-button"),
    obj("Level", [rect(TL, (28, 28), (330, 112), TL), image([0.1, 0.08, 0.22, 0.72], "Rounded", 56, 6, INK),
                  {"$type": "LevelHudElement", "_valueText": "hud-level-text", "_background": "hud-level-button",
                   "_showObject": "hud-level-secret"},
                  {"$type": "UiButton", "pressedScale": 1.0, "pressedColor": [1, 1, 1, 1]}],
        [label("Value", "Level 1", (0.5, 0.5), (0, 0), (300, 100), 62, "hud-level-text"),
         label("Seed", "dev", (0.5, 1), (0, 10), (300, 60), 36, "hud-level-secret", pivot=(0.5, 0), active=False)],
        id="hud-level-button"),
    obj("Skip", [rect(TR, (-28, 164), (250, 104), TR), {"$type": "SkipHudElement", "_button": "hud-skip-button"}],
        [button("Button", (0.5, 0.5), (0, 0), (250, 104), PURPLE, PURPLE_D,
                [icon("Ad", "ad", (0, 0.5), (22, 0), (74, 74), pivot=(0, 0.5)),
                 label("Text", "SKIP", (1, 0.5), (-24, 0), (140, 90), 52, align="Right", pivot=(1, 0.5))],
                id="hud-skip-button")]),
    # Small and named: the caption says what fills; the lightning lights up at the bar's end when
    # the bar is full and the hero rages.
    obj("Rage", [rect(TL, (28, 150), (290, 64), TL),
                 {"$type": "RageHudElement", "_RageValue": "hud-rage-fill", "_RageStateIcon": "hud-rage-icon"}],
        [label("Caption", "RAGE", (0, 0.5), (0, 0), (120, 60), 40, color=ORANGE, outline=7, align="Left", pivot=(0, 0.5)),
         obj("Track", [rect((1, 0.5), (-24, 0), (152, 36), (1, 0.5)), image([0.1, 0.08, 0.22, 0.72], "Rounded", 18, 5, INK)],
             [obj("Fill", [stretch(5), image(ORANGE, "Rounded", 13, fill="Horizontal", amount=0)], id="hud-rage-fill")]),
         icon("Icon", "lightning", (1, 0.5), (0, 0), (64, 64), "hud-rage-icon", pivot=(1, 0.5))]),
    obj("ProgressLevel", [rect(TC, (0, 170), (720, 150), TC),
                          {"$type": "ProgressLevelHudElement", "_valueText": "hud-progress-text",
                           "_stepContainer": "hud-progress-steps", "_fromIcon": "hud-progress-from", "_toIcon": "hud-progress-to",
                           "_completeColor": GREEN, "_activeColor": YELLOW, "_nextColor": [1, 1, 1, 0.55]}],
        [label("Text", "LEVEL 1", (0.5, 0), (0, 0), (600, 70), 60, "hud-progress-text", pivot=(0.5, 0)),
         # Round pictures of this pass's setting and the next one's, made by hatchling-pictures.
         obj("From", [rect((0, 1), (0, 0), (92, 92), (0, 1)), image(sprite="images/settings/setting_1.png")], id="hud-progress-from"),
         obj("To", [rect((1, 1), (0, 0), (92, 92), (1, 1)), image(sprite="images/settings/setting_2.png")], id="hud-progress-to"),
         obj("Steps", [rect((0.5, 1), (0, -18), (470, 56), (0.5, 1))],
             [obj("Step%d" % i, [rect((0, 0.5), (12 + i * 92, 0), (78, 44), (0, 0.5)), image([1, 1, 1, 0.55], "Rounded", 22, 5, INK)])
              for i in range(5)], id="hud-progress-steps")]),
    obj("Damage", [rect(TC, (0, 420), (330, 110), TC), image([0.1, 0.08, 0.22, 0.72], "Rounded", 55, 6, INK),
                   {"$type": "DamageHudElement", "_damageText": "hud-damage-text"}],
        [icon("Icon", "sword", (0, 0.5), (14, 0), (88, 88), pivot=(0, 0.5)),
         label("Value", "0", (1, 0.5), (-24, 0), (204, 100), 64, "hud-damage-text", align="Right", pivot=(1, 0.5))]),
    # The finish's multiplier so far, under the damage: big and red while walls break or plates
    # are crossed.
    pill("ScoreMultiplier", TC, (0, 560), (300, 130), RED,
         [label("Value", "x2", (0.5, 0.5), (0, 0), (280, 120), 92, "hud-multiplier-text", outline=10)],
         pivot=(0.5, 0), active=False, extra=[{"$type": "ScoreMultiplierHudElement", "_valueText": "hud-multiplier-text"}]),
    # The way to the next setting, shown on the bonus run: at the foot of the screen above the bonus
    # caption, under the hero, so the track ahead stays clear as in the run's display.
    obj("ProgressBar", [rect((0.5, 1), (0, -200), (700, 110), (0.5, 1)),
                        {"$type": "ProgressBarHudElement", "_leftIcon": "hud-bar-left", "_rightIcon": "hud-bar-right",
                         "_marker": "hud-bar-marker", "_bar": "hud-bar-fill"}],
        [obj("Track", [rect((0.5, 0.5), (0, 0), (500, 40)), image([0.1, 0.08, 0.22, 0.72], "Rounded", 20, 5, INK)],
             [obj("Fill", [stretch(5), image(YELLOW, "Rounded", 15, fill="Horizontal", amount=0.2)], id="hud-bar-fill"),
              obj("Marker", [rect((0, 0.5), (0, 0), (64, 64)), image(WHITE, "Circle", 32, 6, INK)], id="hud-bar-marker")]),
         # The settings' landscapes (wide pictures) as small framed postcards at the bar's ends.
         obj("Left", [rect((0, 0.5), (0, 0), (100, 62), (0, 0.5)), image(GREEN, "Rounded", 12, 5, INK)],
             [obj("Picture", [stretch(5), image(sprite="images/settings/jungle_background.png")], id="hud-bar-left")]),
         obj("Right", [rect((1, 0.5), (0, 0), (100, 62), (1, 0.5)), image(BLUE, "Rounded", 12, 5, INK)],
             [obj("Picture", [stretch(5), image(sprite="images/settings/asteroid_background.png")], id="hud-bar-right")])]),
])], [{"$type": "UiHudView"}])

# ---- Main menu ---------------------------------------------------------------------------------
def upgrade(kind, title, anchor, pos, color, dark, sprite, prefix):
    return button(title, anchor, pos, (440, 300), color, dark, [
        icon("Icon", sprite, (0.5, 0), (0, 26), (112, 112), pivot=(0.5, 0)),
        label("Title", title, (0.5, 0), (0, 136), (420, 70), 56, pivot=(0.5, 0)),
        label("Level", "LV 1", (0, 0), (26, 22), (140, 56), 40, "%s-level" % prefix, color=YELLOW, align="Left", pivot=(0, 0)),
        obj("Coins", [rect((0.5, 1), (0, -18), (330, 86), (0.5, 1)), image([0.1, 0.08, 0.22, 0.55], "Rounded", 43)],
            [icon("Coin", "coin", (0, 0.5), (10, 0), (70, 70), pivot=(0, 0.5)),
             label("Price", "100", (1, 0.5), (-22, 0), (230, 80), 56, "%s-price" % prefix, align="Right", pivot=(1, 0.5))],
            id="%s-coins" % prefix),
        obj("Ad", [rect((0.5, 1), (0, -18), (330, 86), (0.5, 1)), image([0.1, 0.08, 0.22, 0.55], "Rounded", 43)],
            [icon("AdIcon", "ad", (0, 0.5), (14, 0), (70, 70), "%s-adicon" % prefix, pivot=(0, 0.5)),
             icon("Loading", "loading", (0, 0.5), (14, 0), (70, 70), "%s-adloading" % prefix, pivot=(0, 0.5), active=False),
             label("Free", "FREE", (1, 0.5), (-22, 0), (210, 80), 56, align="Right", pivot=(1, 0.5))],
            id="%s-ad" % prefix, active=False),
        obj("Marker", [rect((1, 0), (-30, -10), (76, 76), (0.5, 0.5)), image(RED, "Circle", 38, 6, INK)],
            [label("Mark", "!", (0.5, 0.5), (0, 2), (72, 72), 54)], id="%s-marker" % prefix),
    ], id="%s-button" % prefix, radius=56, pivot=(0.5, 1))

menu = obj("MainMenu", [stretch(),
    {"$type": "UiMainMenu", "_fullscreenButton": "menu-tap", "_tapToStartText": "menu-tap-text",
     "_damageStatus": "menu-damage-text", "_evolveStatusText": "menu-evolve-text",
     "_evolveStatusImage": "menu-evolve-picture", "_evolveStatusBar": "menu-evolve-bar",
     "_upgrades": [
         {"Type": "Damage", "UpgradeButton": "dmg-button", "UpgradePrice": "dmg-price", "UpgradeLevel": "dmg-level",
          "UpgradeByMoneyBlock": "dmg-coins", "UpgradeByAdBlock": "dmg-ad", "UpgradeNotification": "dmg-marker",
          "AdsIcon": "dmg-adicon", "AdsLoadingIcon": "dmg-adloading"},
         {"Type": "Evolution", "UpgradeButton": "evo-button", "UpgradePrice": "evo-price", "UpgradeLevel": "evo-level",
          "UpgradeByMoneyBlock": "evo-coins", "UpgradeByAdBlock": "evo-ad", "UpgradeNotification": "evo-marker",
          "AdsIcon": "evo-adicon", "AdsLoadingIcon": "evo-adloading"}],
     "_tweenScaleTarget": 1.08, "_tweenDuration": 0.7, "_tweenEase": "InOutSine"}], [
    obj("TapArea", [stretch(), image([0, 0, 0, 0], "Rectangle", 0, ray=True),
                    {"$type": "UiButton", "pressedScale": 1.0, "pressedColor": [1, 1, 1, 1], "disabledColor": [1, 1, 1, 1]}],
        id="menu-tap"),
    obj("Evolve", [rect((0.5, 0), (0, 350), (820, 330), (0.5, 0)), image(PANEL, "Rounded", 56, 7, INK, [0.1, 0.05, 0.25, 0.35], (0, 16))], [
        obj("PictureBack", [rect((0, 0.5), (34, 0), (250, 250), (0, 0.5)), image([0.85, 0.93, 1, 1], "Circle", 125, 6, INK)],
            [obj("Picture", [rect((0.5, 0.5), (0, 0), (210, 210)), image(sprite="images/skins/vraptormon_icon.png")], id="menu-evolve-picture")]),
        label("Title", "NEXT CREATURE", (0, 0), (310, 40), (480, 70), 50, color=WHITE, align="Left", pivot=(0, 0)),
        label("Percent", "0%", (0, 0), (310, 112), (480, 100), 88, "menu-evolve-text", color=YELLOW, align="Left", pivot=(0, 0)),
        obj("Bar", [rect((0, 0), (310, 232), (470, 54), (0, 0)), image([0.16, 0.13, 0.27, 0.9], "Rounded", 27)],
            [obj("Fill", [stretch(6), image(GREEN, "Rounded", 21, fill="Horizontal", amount=0)], id="menu-evolve-bar")]),
    ]),
    pill("Power", (0.5, 0), (0, 700), (420, 104), [0.1, 0.08, 0.22, 0.72],
         [icon("Icon", "sword", (0, 0.5), (16, 0), (84, 84), pivot=(0, 0.5)),
          label("Caption", "POWER", (0, 0.5), (106, 0), (140, 80), 40, align="Left", pivot=(0, 0.5)),
          label("Value", "10", (1, 0.5), (-24, 0), (176, 90), 58, "menu-damage-text", color=YELLOW, align="Right", pivot=(1, 0.5))],
         pivot=(0.5, 0)),
    obj("TapToStart", [rect((0.5, 1), (0, -420), (680, 140), (0.5, 1)), {"$type": "UiTapToStartEffect"}],
        [label("Text", "TAP TO PLAY", (0.5, 0.5), (0, 0), (680, 140), 100, color=WHITE, outline=10)], id="menu-tap-text"),
    upgrade("Damage", "POWER", (0.5, 1), (-232, -60), ORANGE, ORANGE_D, "sword", "dmg"),
    upgrade("Evolution", "EVOLVE", (0.5, 1), (232, -60), GREEN, GREEN_D, "egg", "evo"),
    # Opens the settings window (SettingsCanvas); under the level label, clear of the progress row.
    obj("Settings", [rect((0, 0), (28, 160), (118, 118), (0, 0)), image([0.1, 0.08, 0.22, 0.72], "Circle", 59, 6, INK, ray=True),
                     {"$type": "UiButton", "pressedScale": 0.9}],
        [icon("Gear", "gear", (0.5, 0.5), (0, 0), (86, 86))], id="menu-settings"),
], active=False)

# Nothing of its own over the track: the level's number is in the HUD's level pill.
gameplay = obj("Gameplay", [stretch(), {"$type": "UiGameplay"}], active=False)

# ---- Win ---------------------------------------------------------------------------------------
# Confetti and burst colours (the win screen and the reward boxes).
BURST = [YELLOW, WHITE, RED, GREEN, BLUE, YELLOW, ORANGE, WHITE, PURPLE, YELLOW, GREEN, RED]
SECTORS = [(2, BLUE), (3, GREEN), (4, ORANGE), (5, RED), (4, ORANGE), (3, GREEN), (2, BLUE)]
# The multiplier gauge: the sectors stand on an arc around the needle's foot (HUB), seven equal
# slices of 2 x SWING degrees, and the needle turns about its foot (UiWinScreen._swingAngle).
import math
GAUGE = (896, 380); HUB = (448, 334); RADIUS = 260; SWING = 86.0
sector_objs = []
for i, (m, col) in enumerate(SECTORS):
    sid = ["win-left-2", "win-left-1", "win-left-0", "win-mid", "win-right-0", "win-right-1", "win-right-2"][i]
    angle = math.radians((i - 3) * 2 * SWING / 7)
    centre = (round(HUB[0] + RADIUS * math.sin(angle), 1), round(HUB[1] - RADIUS * math.cos(angle), 1))
    sector_objs.append(obj("X%d" % m, [rect((0, 0), centre, (108, 96), (0.5, 0.5)), image(col, "Rounded", 18, 5, INK)], [
        obj("Flash", [stretch(6), image([1, 1, 1, 0], "Rounded", 14)], id=sid),
        label("Label", "x%d" % m, (0.5, 0.5), (0, 0), (108, 90), 50, outline=7)]))
win = obj("Win", [stretch(),
    {"$type": "UiWinScreen", "_rewardText": "win-reward", "_multipliedRewardText": "win-multiplied",
     "_scoreMultiplier": "win-finish-multiplier", "_scoreMultiplierText": "win-finish-multiplier-text",
     "_continueButton": "win-continue", "_continueButtonText": "win-continue-text",
     "_addsMultiplierText": "win-ads-text", "_addsRewardButton": "win-ads", "_addsIcon": "win-ads-icon",
     "_addsLoading": "win-ads-loading", "_arrow": "win-arrow", "_scale": "win-scale", "_rays": "win-rays",
     "_middleSector": "win-mid", "_leftSectors": ["win-left-0", "win-left-1", "win-left-2"],
     "_rightSectors": ["win-right-0", "win-right-1", "win-right-2"], "_multiplierRoot": "win-multiplier",
     "_swingPeriod": 2.4, "_swingAngle": SWING}], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    # Light rays that turn behind the reward, and confetti falling over the whole screen.
    obj("Rays", [rect((0.5, 0.27), (0, 0), (940, 940), (0.5, 0.5)), image([1, 0.9, 0.42, 0.34], sprite="ui/icons/rays.png")], id="win-rays"),
    obj("Confetti", [stretch(), {"$type": "UiConfetti", "_fallSpeed": 380, "_sway": 70}],
        [obj("Piece%d" % k, [rect((0.5, 0), (0, -100), (22, 34) if k % 3 else (26, 26), (0.5, 0.5)),
                             image(BURST[k % len(BURST)], "Circle" if k % 3 == 0 else "Rounded", 6)])
         for k in range(30)]),
    obj("Title", [rect((0.5, 0.125), (0, 0), (-40, 150), (0.5, 0.5), amin=(0, 0.125), amax=(1, 0.125)), text("LEVEL COMPLETE!", 92, YELLOW, 12)]),
    obj("Reward", [rect((0.5, 0.27), (0, 0), (600, 170), (0.5, 0.5)), image(PANEL, "Rounded", 85, 7, INK, [0.1, 0.05, 0.25, 0.35], (0, 16))],
        [icon("Coin", "coin", (0, 0.5), (30, 0), (130, 130), "win-coin", pivot=(0, 0.5)),
         label("Value", "+150", (1, 0.5), (-40, 0), (400, 150), 110, "win-reward", color=YELLOW, outline=10, align="Right", pivot=(1, 0.5)),
         # The finish's multiplier (walls, plates, the boss's plane), shown when it paid more than x1.
         pill("FinishMultiplier", (1, 0), (-6, 0), (190, 92), RED,
              [label("Text", "x2", (0.5, 0.5), (0, 0), (180, 86), 64, "win-finish-multiplier-text", outline=8)],
              pivot=(0.5, 0.5), id="win-finish-multiplier", active=False)]),
    obj("Multiplier", [rect((0.5, 0.5), (0, 0), GAUGE, (0.5, 0.5))], [
        obj("Scale", [stretch(), image([0.1, 0.08, 0.22, 0.0], "Rectangle", 0)], sector_objs, id="win-scale"),
        obj("Arrow", [rect((0, 0), HUB, (28, 214), (0.5, 1)), image(YELLOW, "Rounded", 14, 6, INK, [0.1, 0.05, 0.25, 0.35], (0, 8))],
            id="win-arrow"),
        # The needle's foot, and the multiplied reward below it: the needle swings almost level, so
        # anything beside its foot would be crossed.
        obj("NeedleFoot", [rect((0, 0), HUB, (56, 56), (0.5, 0.5)), image(YELLOW, "Circle", 28, 6, INK)]),
        obj("Multiplied", [rect((0, 0), (HUB[0], HUB[1] + 84), (420, 92), (0.5, 0.5)), image([0.1, 0.08, 0.22, 0.92], "Rounded", 46, 6, INK)],
            [icon("Coin", "coin", (0, 0.5), (14, 0), (76, 76), pivot=(0, 0.5)),
             label("Value", "+300", (1, 0.5), (-26, 0), (300, 86), 62, "win-multiplied", color=YELLOW, align="Right", pivot=(1, 0.5))]),
    ], id="win-multiplier"),
    button("AdsButton", (0.5, 0.755), (0, 0), (700, 170), GREEN, GREEN_D, [
        icon("Ad", "ad", (0, 0.5), (40, 0), (110, 110), "win-ads-icon", pivot=(0, 0.5)),
        icon("Loading", "loading", (0, 0.5), (40, 0), (110, 110), "win-ads-loading", pivot=(0, 0.5), active=False),
        label("Text", "Get X2", (1, 0.5), (-50, 0), (480, 150), 96, "win-ads-text", align="Right", pivot=(1, 0.5))],
        id="win-ads", pivot=(0.5, 0.5)),
    button("Continue", (0.5, 0.905), (0, 0), (520, 130), BLUE, BLUE_D,
           [label("Text", "Get +150", (0.5, 0.5), (0, 0), (480, 110), 66, "win-continue-text")],
           id="win-continue", pivot=(0.5, 0.5), active=False),
], active=False)

fail = obj("Fail", [stretch(), {"$type": "UiFailScreen", "_restartButton": "fail-restart"}], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    obj("Badge", [rect((0.5, 0), (0, 420), (300, 300), (0.5, 0)), image([1, 1, 1, 0.95], "Circle", 150, 8, INK, [0.1, 0.05, 0.25, 0.35], (0, 16))],
        [icon("Skull", "skull", (0.5, 0.5), (0, 0), (200, 200))]),
    obj("Title", [rect((0.5, 0), (0, 760), (-40, 160), (0.5, 0), amin=(0, 0), amax=(1, 0)), text("OH NO!", 140, RED, 12)]),
    obj("Subtitle", [rect((0.5, 0), (0, 920), (-40, 90), (0.5, 0), amin=(0, 0), amax=(1, 0)), text("Your creature did not make it", 52)]),
    button("Restart", (0.5, 1), (0, -300), (700, 200), ORANGE, ORANGE_D,
           [icon("Icon", "restart", (0, 0.5), (44, 0), (110, 110), pivot=(0, 0.5)),
            label("Text", "TRY AGAIN", (1, 0.5), (-50, 0), (480, 150), 92, align="Right", pivot=(1, 0.5))],
           id="fail-restart", pivot=(0.5, 1)),
], active=False)

# ---- Reward boxes ------------------------------------------------------------------------------
# Three boxes in a row; the first one opened is free, the others cost an advertisement each. A box
# is a column: the closed box (or the prize once opened) above, its buttons below.
BOX_COLOURS = [(PURPLE, PURPLE_D), (BLUE, BLUE_D), (ORANGE, ORANGE_D)]
BOX_W, BOX_H, BOX_GAP = 290, 600, 20

def reward_box(i):
    col, dark = BOX_COLOURS[i]
    p = "box%d-" % i
    x = (i - 1) * (BOX_W + BOX_GAP)
    closed = obj("ClosedBox", [rect((0.5, 0.5), (0, -90), (240, 250)), {"$type": "UiGroup"}], [
        obj("Shadow", [rect((0.5, 1), (0, 14), (220, 44), (0.5, 0.5)), image([0.05, 0.03, 0.12, 0.35], "Circle", 22)]),
        obj("Body", [rect((0.5, 1), (0, 0), (210, 170), (0.5, 1)), image(col, "Rounded", 26, 7, INK, dark, (0, 12))], [
            obj("Ribbon", [rect((0.5, 0.5), (0, 0), (44, 170)), image(YELLOW, "Rectangle", 0)]),
            label("Mark", "?", (0.5, 0.5), (0, 6), (120, 120), 96, outline=9)]),
        obj("Lid", [rect((0.5, 0), (0, 40), (240, 70), (0.5, 0)), image(col, "Rounded", 22, 7, INK, dark, (0, 8))], [
            obj("Ribbon", [rect((0.5, 0.5), (0, 0), (44, 70)), image(YELLOW, "Rectangle", 0)])]),
        obj("BowLeft", [rect((0.5, 0), (-34, 6), (62, 46), (0.5, 0)), image(YELLOW, "Circle", 23, 6, INK)]),
        obj("BowRight", [rect((0.5, 0), (34, 6), (62, 46), (0.5, 0)), image(YELLOW, "Circle", 23, 6, INK)]),
    ], id=p + "closed")
    prize = obj("RewardItem", [rect((0.5, 0.5), (0, -60), (BOX_W, 420)),
                               {"$type": "UiBoxRewardItem", "_image": p + "prize", "_text": p + "prize-text",
                                "_rayEffect": p + "rays", "_crystalsSprite": "ui/icons/coin.png",
                                "_powerSprite": "ui/icons/sword.png", "_evolutionSprite": "ui/icons/egg.png"}], [
        obj("Rays", [rect((0.5, 0.5), (0, -40), (380, 380)), image([1, 0.92, 0.45, 0.55], sprite="ui/icons/rays.png")],
            id=p + "rays", active=False),
        obj("Prize", [rect((0.5, 0.5), (0, -40), (180, 180)), image(sprite="ui/icons/coin.png")], id=p + "prize", active=False),
        label("Text", "+100 Crystals", (0.5, 0.5), (0, 110), (BOX_W, 70), 38, p + "prize-text", color=YELLOW, outline=6,
              active=False),
    ], id=p + "reward", active=False)
    burst = obj("Burst", [rect((0.5, 0.5), (0, -90), (10, 10))], [
        obj("Piece%d" % k, [rect((0.5, 0.5), (0, 0), (38 if k % 3 else 28, 38 if k % 3 else 28)),
                            image(BURST[k], "Rounded" if k % 2 else "Circle", 10, 4, INK)], id=p + "piece%d" % k,
            active=False)
        for k in range(len(BURST))])
    opener = obj("BoxOpenButton", [rect((0.5, 0.5), (0, 0), (BOX_W, BOX_H)), image([0, 0, 0, 0], "Rectangle", 0, ray=True),
                                    {"$type": "UiButton", "pressedScale": 0.96, "pressedColor": [1, 1, 1, 1]}], [
        pill("Free", (0.5, 1), (0, -30), (240, 100), GREEN, [label("Text", "OPEN", (0.5, 0.5), (0, 0), (220, 90), 60)],
             pivot=(0.5, 1))], id=p + "open")
    panel = obj("Panel", [rect((0.5, 1), (0, -30), (250, 100), (0.5, 1))], [
        button("BoxAdsButton", (0.5, 0.5), (0, 0), (250, 100), PURPLE, PURPLE_D, [
            icon("Ad", "ad", (0, 0.5), (18, 0), (70, 70), pivot=(0, 0.5)),
            label("Text", "OPEN", (1, 0.5), (-22, 0), (140, 86), 50, align="Right", pivot=(1, 0.5))], id=p + "ads", active=False),
        obj("Loading", [rect((0.5, 0.5), (0, 0), (250, 100)), image([0.1, 0.08, 0.22, 0.72], "Rounded", 50, 6, INK)], [
            icon("Icon", "loading", (0.5, 0.5), (0, 0), (70, 70))], id=p + "loading", active=False),
        pill("Opened", (0.5, 0.5), (0, 0), (250, 100), [0.1, 0.08, 0.22, 0.72],
             [icon("Check", "check", (0.5, 0.5), (0, 0), (72, 72))], id=p + "claimed", active=False),
    ], id=p + "panel")
    return obj("Box%d" % (i + 1), [rect((0.5, 0.5), (x, 0), (BOX_W, BOX_H)),
                                   {"$type": "UiBox", "_boxImage": p + "closed", "_rewardItem": p + "reward",
                                    "_openButton": p + "open", "_adsPanel": p + "ads", "_adsButton": p + "ads",
                                    "_adsLoad": p + "loading", "_claimImage": p + "claimed", "_scaledPanel": p + "panel",
                                    "_burstPieces": [p + "piece%d" % k for k in range(len(BURST))],
                                    "_appearDelay": 0.12 + 0.18 * i}],
               [prize, closed, burst, opener, panel], id=p + "root")

boxes = obj("Box", [stretch(),
    {"$type": "UiBoxScreen", "_continueButton": "box-continue", "_boxes": ["box%d-root" % i for i in range(3)]}], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    obj("Title", [rect((0.5, 0.125), (0, 0), (-40, 150), (0.5, 0.5), amin=(0, 0.125), amax=(1, 0.125)), text("REWARD BOXES!", 88, YELLOW, 12)]),
    obj("Subtitle", [rect((0.5, 0.215), (0, 0), (-40, 80), (0.5, 0.5), amin=(0, 0.215), amax=(1, 0.215)), text("Pick a box to open", 54)]),
    obj("Row", [rect((0.5, 0.53), (0, 0), (3 * BOX_W + 2 * BOX_GAP, BOX_H))], [reward_box(i) for i in range(3)]),
    button("BoxContinueButton", (0.5, 0.905), (0, 0), (520, 130), BLUE, BLUE_D,
           [label("Text", "CONTINUE", (0.5, 0.5), (0, 0), (480, 110), 66)], id="box-continue", pivot=(0.5, 0.5), active=False),
], active=False)

# ---- New creature ----------------------------------------------------------------------------
# The creature stands on a pedestal that turns it to and fro (SkinPedestal); its pictures are
# rendered from its models by hatchling-pictures.
def pedestal(name, picture_id, size, colour, dark, phase, extra_children=None):
    w = size
    return obj(name, [rect((0.5, 0.5), (0, 0), (w, w + 60)),
                      {"$type": "SkinPedestal", "_picture": picture_id, "_shine": picture_id + "-shine",
                       "_period": 4.5, "_turn": 38, "_phase": phase}], [
        obj("Base", [rect((0.5, 1), (0, 0), (w * 0.86, 64), (0.5, 1)), image(dark, "Rounded", 32, 6, INK, [0.05, 0.03, 0.12, 0.3], (0, 10))]),
        obj("Top", [rect((0.5, 1), (0, -26), (w * 0.86, 60), (0.5, 1)), image(colour, "Circle", 30, 6, INK)], [
            obj("Shine", [rect((0.5, 0.5), (0, -6), (w * 0.26, 16)), image([1, 1, 1, 0.55], "Circle", 8)], id=picture_id + "-shine")]),
        # The rendered pictures leave about a fifth of their height under the feet: the picture
        # reaches below the top so that the creature stands on it.
        obj("Picture", [rect((0.5, 1), (0, -52 + round(w * 0.2)), (w, w), (0.5, 1)), image(sprite="images/skins/vraptormon.png")],
            id=picture_id),
    ] + (extra_children or []))

def look_card(name, title, colour, dark, picture_id, phase, x, badge=None):
    children = [
        obj("Header", [rect((0.5, 0), (0, 0), (430, 110), (0.5, 0)), image(colour, "Rounded", 48, 0)],
            [label("Title", title, (0.5, 0.5), (0, 0), (400, 100), 58)]),
    ] + ([badge] if badge else []) + [
        obj("Stand", [rect((0.5, 0.5), (0, 40), (370, 440))], [pedestal("Pedestal", picture_id, 350, colour, dark, phase)]),
    ]
    return obj(name, [rect((0.5, 0.5), (x, 0), (430, 640)), image(PANEL, "Rounded", 48, 7, INK, [0.1, 0.05, 0.25, 0.35], (0, 16))], children)

select = obj("NewSkinSelect", [stretch(),
    {"$type": "UiNewSkinSelectScreen", "_continueButton": "skin-take", "_adsButton": "skin-advanced",
     "_freeSkinIcon": "skin-free-picture", "_advancedSkinIcon": "skin-advanced-picture",
     "_adsLoading": "skin-ads-loading", "_adsIcon": "skin-ads-icon"}], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    obj("Title", [rect((0.5, 0.125), (0, 0), (-40, 150), (0.5, 0.5), amin=(0, 0.125), amax=(1, 0.125)), text("NEW CREATURE!", 88, YELLOW, 12)]),
    obj("Subtitle", [rect((0.5, 0.215), (0, 0), (-40, 80), (0.5, 0.5), amin=(0, 0.215), amax=(1, 0.215)), text("Choose its look", 54)]),
    obj("Looks", [rect((0.5, 0.52), (0, 0), (890, 640))], [
        look_card("Common", "COMMON", GREEN, GREEN_D, "skin-free-picture", 0.0, -230),
        look_card("Advanced", "ADVANCED", ORANGE, ORANGE_D, "skin-advanced-picture", 0.5, 230,
                  obj("Rays", [rect((0.5, 0.5), (0, 30), (420, 420)), image([1, 0.78, 0.25, 0.5], sprite="ui/icons/rays.png")])),
    ]),
    button("TakeSkinButton", (0.5, 0.83), (-230, 0), (400, 140), GREEN, GREEN_D,
           [label("Text", "TAKE", (0.5, 0.5), (0, 0), (360, 120), 72)], id="skin-take", pivot=(0.5, 0.5)),
    button("AdvancedSkinButton", (0.5, 0.83), (230, 0), (400, 140), ORANGE, ORANGE_D, [
        icon("Ad", "ad", (0, 0.5), (30, 0), (96, 96), "skin-ads-icon", pivot=(0, 0.5)),
        icon("Loading", "loading", (0, 0.5), (30, 0), (96, 96), "skin-ads-loading", pivot=(0, 0.5), active=False),
        label("Text", "GET", (1, 0.5), (-40, 0), (220, 120), 72, align="Right", pivot=(1, 0.5))], id="skin-advanced", pivot=(0.5, 0.5)),
], active=False)

newskin = obj("NewSkin", [stretch(),
    {"$type": "UiNewSkinScreen", "_continueButton": "newskin-continue", "_newSkinIcon": "newskin-picture"}], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    obj("Title", [rect((0.5, 0.125), (0, 0), (-40, 150), (0.5, 0.5), amin=(0, 0.125), amax=(1, 0.125)), text("ADVANCED LOOK!", 88, YELLOW, 12)]),
    obj("Subtitle", [rect((0.5, 0.215), (0, 0), (-40, 80), (0.5, 0.5), amin=(0, 0.215), amax=(1, 0.215)), text("Your new creature is ready", 54)]),
    obj("Rays", [rect((0.5, 0.5), (0, 0), (1000, 1000)), image([1, 0.88, 0.4, 0.4], sprite="ui/icons/rays.png")], id="newskin-rays"),
    obj("Stand", [rect((0.5, 0.52), (0, 0), (620, 680))], [pedestal("Pedestal", "newskin-picture", 580, ORANGE, ORANGE_D, 0.25)]),
    button("SkinContinueButton", (0.5, 0.88), (0, 0), (560, 140), BLUE, BLUE_D,
           [label("Text", "CONTINUE", (0.5, 0.5), (0, 0), (520, 120), 72)], id="newskin-continue", pivot=(0.5, 0.5)),
], active=False)

# ---- Overclocking ------------------------------------------------------------------------------
# The power gauge of a walls finish: 13 sectors from x1 at either end to x7 in the middle on an arc
# around the needle's foot (UiOverclockingScreen._swingAngle), and a tap anywhere stops it.
OC_SWING = 80.0; OC_GAUGE = (1000, 520); OC_HUB = (500, 470); OC_RADIUS = 360
OC_COLORS = {1: BLUE, 2: BLUE, 3: GREEN, 4: GREEN, 5: ORANGE, 6: ORANGE, 7: RED}
oc_sectors, oc_left, oc_right = [], [None] * 6, [None] * 6
for i in range(13):
    v = 7 - abs(i - 6)
    sid = "oc-mid" if i == 6 else ("oc-left-%d" % (v - 1) if i < 6 else "oc-right-%d" % (v - 1))
    if i < 6: oc_left[v - 1] = sid
    if i > 6: oc_right[v - 1] = sid
    angle = math.radians((i - 6) * 2 * OC_SWING / 13)
    centre = (round(OC_HUB[0] + OC_RADIUS * math.sin(angle), 1), round(OC_HUB[1] - OC_RADIUS * math.cos(angle), 1))
    size = (96, 104) if v == 7 else (76, 88)
    oc_sectors.append(obj("X%d" % v, [rect((0, 0), centre, size, (0.5, 0.5)), image(OC_COLORS[v], "Rounded", 16, 5, INK)], [
        obj("Flash", [stretch(5), image([1, 1, 1, 0], "Rounded", 12)], id=sid),
        label("Label", "x%d" % v, (0.5, 0.5), (0, 0), size, 44 if v == 7 else 36, outline=6)]))
overclocking = obj("Overclocking", [stretch(),
    {"$type": "UiOverclockingScreen", "_multiplierValue": "oc-value", "_arrowTransform": "oc-arrow",
     "_middleSector": "oc-mid", "_leftSectors": oc_left, "_rightSectors": oc_right, "_levelText": "oc-level",
     "_sweepPeriod": 1.6, "_swingAngle": OC_SWING}], [
    # The whole screen takes the tap (a finger or the mouse); the key map's Down does the same.
    obj("OverclockingTap", [stretch(-400), image([0, 0, 0, 0], "Rectangle", 0, ray=True),
                            {"$type": "MobileButton", "_action": "Down"}]),
    label("Level", "level 1", (0.5, 0), (0, 40), (600, 70), 44, "oc-level", color=[1, 1, 1, 0.8], outline=6, pivot=(0.5, 0)),
    obj("Title", [rect((0.5, 0), (0, 560), (-40, 130), (0.5, 0.5), amin=(0, 0), amax=(1, 0)), text("POWER UP!", 110, YELLOW, 12)]),
    obj("Gauge", [rect((0.5, 0), (0, 640), OC_GAUGE, (0.5, 0)), image([0.1, 0.08, 0.22, 0.55], "Rounded", 60, 6, INK)], oc_sectors + [
        obj("Arrow", [rect((0, 0), OC_HUB, (30, 300), (0.5, 1)), image(YELLOW, "Rounded", 15, 6, INK, [0.1, 0.05, 0.25, 0.35], (0, 8))],
            id="oc-arrow"),
        obj("Hub", [rect((0, 0), OC_HUB, (70, 70), (0.5, 0.5)), image(YELLOW, "Circle", 35, 6, INK)]),
    ]),
    pill("Value", (0.5, 0), (0, 1200), (360, 150), [0.1, 0.08, 0.22, 0.85],
         [label("Text", "x7", (0.5, 0.5), (0, 0), (340, 140), 110, "oc-value", color=YELLOW, outline=10)], pivot=(0.5, 0)),
    label("Hint", "TAP TO STOP!", (0.5, 0), (0, 1400), (900, 110), 76, pivot=(0.5, 0)),
], active=False)


# The boss fight: the boss's health at the top, the hero's health and battle power at the bottom,
# and the whole screen a tap field that strikes, with a pulsing hint over the strike button.
def bar(name, anchor, pos, caption, color, id, icon_sprite=None, caption_color=WHITE):
    kids = [obj("Track", [rect((0.5, 1), (0, 0), (860, 64), (0.5, 1)), image([0.1, 0.08, 0.22, 0.78], "Rounded", 32, 6, INK, [0, 0, 0, 0.3], (0, 8))],
                [obj("Fill", [stretch(8), image(color, "Rounded", 24, fill="Horizontal", amount=1)], id=id)]),
            label("Caption", caption, (0.5, 0), (0, 0), (860, 80), 56, color=caption_color, pivot=(0.5, 0))]
    if icon_sprite:
        kids.append(icon("Icon", icon_sprite, (0, 1), (-30, 14), (96, 96), pivot=(0, 1)))
    return obj(name, [rect(anchor, pos, (860, 150), anchor)], kids)

battle = obj("Battle", [stretch(), {"$type": "UiBattleScreen", "_tapButtonImage": "battle-tap-button", "_tapField": "battle-tap-field",
                                    "_bossHealth": "battle-boss-fill", "_heroHealth": "battle-hero-fill", "_heroPower": "battle-power-fill",
                                    "_levelText": "battle-level", "_tapHand": "battle-tap-hand", "_tapText": "battle-tap-text",
                                    "_tapCircle": "battle-tap-circle"}], [
    obj("AttackButton", [stretch(-400), image([0, 0, 0, 0.001], "Rectangle", 0, ray=True),
                         {"$type": "MobileButton", "_action": "Attack"}, {"$type": "UiTapField"}], [
        obj("Hint", [stretch(400)], [
            obj("TapCircle", [rect((0.5, 1), (0, -760), (330, 330), (0.5, 0.5)), image([1, 0.83, 0.2, 0.0], "Circle", 165)], id="battle-tap-circle"),
            obj("TapButton", [rect((0.5, 1), (0, -760), (230, 230), (0.5, 0.5)), image(RED, "Circle", 115, 8, INK, RED_D, (0, 14))],
                [icon("Sword", "sword", (0.5, 0.5), (0, 0), (150, 150))], id="battle-tap-button"),
            icon("TapHand", "pointer", (0.5, 1), (120, -660), (150, 150), "battle-tap-hand", pivot=(0.5, 0.5)),
            label("TapText", "TAP TO HIT!", (0.5, 1), (0, -530), (800, 110), 84, "battle-tap-text", color=YELLOW, outline=10, pivot=(0.5, 0.5)),
        ]),
    ], id="battle-tap-field", active=False),
    label("Level", "level 1", (0.5, 0), (0, 560), (600, 80), 54, "battle-level", pivot=(0.5, 0)),
    bar("Boss", (0.5, 0), (0, 650), "BOSS", RED, "battle-boss-fill", "skull", caption_color=PALE),
    bar("Hero", (0.5, 1), (0, -300), "YOU", GREEN, "battle-hero-fill", "egg"),
    bar("Power", (0.5, 1), (0, -140), "POWER", YELLOW, "battle-power-fill", "lightning"),
], active=False)

boss_death = obj("BossDeath", [stretch(), {"$type": "UiBossDeath"}], active=False)

# The bonus run: its caption and hint at the foot of the screen, under the hero, where the track
# has been run already; the track ahead stays clear for the gems.
bonus = obj("BonusLevel", [stretch(), {"$type": "UiBonusLevel"}], [
    label("Title", "BONUS LEVEL", (0.5, 1), (0, -96), (640, 80), 56, "bonus-title", color=[1, 0.84, 0.3, 1], outline=6,
          pivot=(0.5, 1)),
    label("Hint", "every gem is yours to keep", (0.5, 1), (0, -48), (640, 50), 32, "bonus-hint", color=[1, 1, 1, 0.85],
          outline=6, pivot=(0.5, 1)),
], active=False)

screens = canvas("ScreensCanvas", 0, [safe([menu, gameplay, win, fail, battle, boss_death, bonus, boxes, select, newskin, overclocking], "Screens")])

# ---- Effects -----------------------------------------------------------------------------------
effects = canvas("EffectsCanvas", 20, [safe([
    # The win screen's coin icon, left of the reward figure: the burst must not cover the figure.
    obj("CoinStart", [rect((0.5, 0.27), (-205, 0), (10, 10))], id="fx-coin-start"),
    obj("CoinFlight", [stretch(), {"$type": "UiGetCoinEffect", "_maxCoin": 24, "_defaultStartTransform": "fx-coin-start",
                                   "_defaultTargetTransform": "hud-money-icon", "_maxTargetScaleAmount": 1.3,
                                   "_targetAnimationDuration": 0.16, "_tween1_MaxDelay": 0.15, "_tween1_duration": 0.35,
                                   "_tween1_MaxRadius": 110, "_tween1_ease": "OutCubic", "_tween2_Delay": 0.05,
                                   "_tween2_MaxDelay": 0.35, "_tween2_duration": 0.5, "_tween2_ease": "InCubic",
                                   "_tween3_Delay": 0.2, "_tween3_duration": 0.6}]),
    obj("DiamondStart", [rect((0.5, 0), (0, 760), (10, 10))], id="fx-diamond-start"),
    obj("Diamonds", [stretch(), {"$type": "UiBonusLevelDiamondEffect", "_from": "fx-diamond-start", "_toHeight": 180,
                                 "_tween1_duration": 0.8, "_tween1_ease": "OutCubic", "_tween1_position": 0,
                                 "_tween2_duration": 0.4, "_tween2_ease": "Linear", "_tween2_position": 0.5}]),
    obj("LevelUp", [stretch(), {"$type": "UiLevelUpEffect", "_target": "fx-levelup"}],
        # Says evolution, in the evolve bar's green: "level" is what the levels are called.
        [obj("Sign", [rect((0.5, 0), (0, 820), (640, 170), (0.5, 0.5)), image(GREEN, "Rounded", 85, 8, INK, GREEN_D, (0, 14))],
             [label("Text", "EVOLVED!", (0.5, 0.5), (0, 0), (620, 150), 100, outline=10)], id="fx-levelup")]),
])])

# ---- Settings window ---------------------------------------------------------------------------
def setting_row(name, title, sprite, y, prefix):
    return obj(name, [rect((0.5, 0), (0, y), (780, 150), (0.5, 0)), image([0.9, 0.92, 1, 1], "Rounded", 40, 0)], [
        obj("IconBack", [rect((0, 0.5), (20, 0), (116, 116), (0, 0.5)), image([0.1, 0.08, 0.22, 0.85], "Circle", 58)],
            [icon("Icon", sprite, (0.5, 0.5), (0, 0), (84, 84))]),
        label("Title", title, (0, 0.5), (160, 0), (360, 100), 60, color=INK, outline=0, align="Left", pivot=(0, 0.5)),
        button("Switch", (1, 0.5), (-20, 0), (220, 104), GREEN, [0.1, 0.05, 0.25, 0.35],
               [label("State", "ON", (0.5, 0.5), (0, 0), (200, 90), 60, "%s-state" % prefix)],
               id="%s-switch" % prefix, pivot=(1, 0.5)),
    ])

settings_window = obj("Window", [stretch()], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    safe([obj("Panel", [rect((0.5, 0.5), (0, 0), (900, 980)), image(PANEL, "Rounded", 64, 8, INK, [0.1, 0.05, 0.25, 0.35], (0, 18))], [
        obj("Header", [rect((0.5, 0), (0, 0), (900, 170), (0.5, 0)), image(BLUE, "Rounded", 64, 0)],
            [label("Title", "SETTINGS", (0.5, 0.5), (0, 0), (600, 150), 88, outline=10)]),
        button("Close", (1, 0), (-24, 24), (122, 122), RED, RED_D,
               [label("X", "X", (0.5, 0.5), (0, 2), (110, 110), 72)], id="settings-close", pivot=(1, 0)),
        setting_row("Music", "MUSIC", "music", 220, "settings-music"),
        setting_row("Sound", "SOUND", "sound", 400, "settings-sound"),
        setting_row("Haptics", "VIBRATION", "haptics", 580, "settings-haptics"),
        button("Reset", (0.5, 1), (0, -56), (720, 150), ORANGE, ORANGE_D,
               [icon("Icon", "restart", (0, 0.5), (30, 0), (90, 90), pivot=(0, 0.5)),
                label("Text", "RESET PROGRESS", (0.5, 0.5), (46, 0), (560, 120), 56)],
               id="settings-reset", pivot=(0.5, 1)),
    ])], "Safe"),
    # Asked before anything is lost; on top of the window.
    obj("Confirm", [stretch()], [
        obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
        safe([obj("Panel", [rect((0.5, 0.5), (0, 0), (860, 760)), image(PANEL, "Rounded", 64, 8, INK, [0.1, 0.05, 0.25, 0.35], (0, 18))], [
            obj("Header", [rect((0.5, 0), (0, 0), (860, 170), (0.5, 0)), image(RED, "Rounded", 64, 0)],
                [label("Title", "START OVER?", (0.5, 0.5), (0, 0), (820, 150), 84, outline=10)]),
            label("Body", "Your level, coins, upgrades and creatures start again from the beginning. A copy of your old progress is kept.",
                  (0.5, 0), (0, 210), (760, 300), 48, color=INK, outline=0, wrap=True, pivot=(0.5, 0)),
            button("Cancel", (0, 1), (50, -50), (360, 150), BLUE, BLUE_D,
                   [label("Text", "KEEP", (0.5, 0.5), (0, 0), (330, 130), 70)], id="settings-cancel", pivot=(0, 1)),
            button("Confirm", (1, 1), (-50, -50), (360, 150), RED, RED_D,
                   [label("Text", "RESET", (0.5, 0.5), (0, 0), (330, 130), 70)], id="settings-confirm", pivot=(1, 1)),
        ])], "Safe"),
    ], id="settings-confirm-panel", active=False),
], id="settings-panel", active=False)

settings = canvas("SettingsCanvas", 25, [
    obj("Settings", [stretch(), {"$type": "UiSettingsPanel", "_openButton": "menu-settings", "_panel": "settings-panel",
                                 "_closeButton": "settings-close",
                                 "_musicButton": "settings-music-switch", "_musicState": "settings-music-state",
                                 "_soundButton": "settings-sound-switch", "_soundState": "settings-sound-state",
                                 "_hapticsButton": "settings-haptics-switch", "_hapticsState": "settings-haptics-state",
                                 "_resetButton": "settings-reset", "_confirmPanel": "settings-confirm-panel",
                                 "_confirmButton": "settings-confirm", "_cancelButton": "settings-cancel",
                                 "_onColor": GREEN, "_offColor": [0.62, 0.62, 0.7, 1]}],
        [settings_window])])

# ---- Developer tools (--dev only: the installer switches the object on) ----------------------
CHEATS = [("F1", "WIN"), ("F2", "LOSE"), ("F3", "NEXT LEVEL"), ("F4", "+50 HEALTH"), ("F5", "EVOLVE"),
          ("F6", "RAGE ON / OFF"), ("F7", "+5000 COINS"), ("F9", "DEVELOPER OVERLAY")]
dev_menu = obj("Menu", [stretch()], [
    obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
    safe([obj("Panel", [rect((0.5, 0.5), (0, 0), (860, 1160)), image(PANEL, "Rounded", 56, 8, INK, [0.1, 0.05, 0.25, 0.35], (0, 18))], [
        obj("Header", [rect((0.5, 0), (0, 0), (860, 150), (0.5, 0)), image(PURPLE, "Rounded", 56, 0)],
            [label("Title", "DEVELOPER", (0, 0.5), (50, 0), (520, 130), 76, outline=9, align="Left", pivot=(0, 0.5)),
             label("Version", "#0", (1, 0.5), (-50, 0), (220, 110), 64, "dev-version", color=YELLOW, align="Right", pivot=(1, 0.5))]),
        obj("Keys", [rect((0.5, 0), (0, 190), (760, 8 * 72), (0.5, 0))],
            [obj("Key%d" % i, [rect((0, 0), (0, i * 72), (760, 64), (0, 0))], [
                obj("Cap", [rect((0, 0.5), (0, 0), (110, 60), (0, 0.5)), image([0.1, 0.08, 0.22, 0.9], "Rounded", 14)],
                    [label("Key", key, (0.5, 0.5), (0, 0), (110, 56), 40, outline=0)]),
                label("What", what, (0, 0.5), (140, 0), (600, 60), 44, color=INK, outline=0, align="Left", pivot=(0, 0.5))])
             for i, (key, what) in enumerate(CHEATS)]),
        obj("Speed", [rect((0.5, 1), (0, -250), (760, 120), (0.5, 1)),
                      {"$type": "HudTestSpeedElement", "_valueText": "dev-speed-text", "_slider": "dev-speed-slider"}], [
            label("Caption", "TEST SPEED", (0, 0), (0, 0), (400, 56), 40, color=INK, outline=0, align="Left", pivot=(0, 0)),
            label("Value", "1.00", (1, 0), (0, 0), (200, 56), 40, "dev-speed-text", color=INK, outline=0, align="Right", pivot=(1, 0)),
            obj("Slider", [rect((0.5, 1), (0, -10), (700, 40), (0.5, 1)), image([0.1, 0.08, 0.22, 0.35], "Circle", ray=True),
                           {"$type": "UiSlider", "value": 1, "minValue": 0, "maxValue": 3, "fill": "dev-speed-fill", "handle": "dev-speed-handle"}], [
                obj("Fill", [stretch(), image(PURPLE, "Circle", fill="Horizontal", amount=0.33)], id="dev-speed-fill"),
                obj("Handle", [rect((0.5, 0.5), (0, 0), (72, 72)), image(YELLOW, "Circle", 36, 6, INK)], id="dev-speed-handle"),
            ], id="dev-speed-slider")]),
        button("Close", (0.5, 1), (0, -50), (460, 130), BLUE, BLUE_D,
               [label("Text", "CLOSE", (0.5, 0.5), (0, 0), (420, 110), 66)], id="dev-close", pivot=(0.5, 1)),
    ])], "Safe"),
], id="dev-menu", active=False)

developer = canvas("DevCanvas", 35, [
    obj("Developer", [stretch(), {"$type": "DevMenuView", "_devMenuPanel": "dev-menu", "_devMenuOpenButton": "dev-open",
                                  "_devMenuCloseButton": "dev-close"},
                      {"$type": "DevScreen", "_currentVersionText": "dev-version"}], [
        safe([obj("Strip", [rect((0, 1), (16, -6), (330, 56), (0, 1)), image([0.1, 0.08, 0.22, 0.8], "Rounded", 28)], [
            button("Open", (0, 0.5), (4, 0), (120, 48), PURPLE, PURPLE_D,
                   [label("Text", "DEV", (0.5, 0.5), (0, 0), (110, 44), 34, outline=5)], id="dev-open", pivot=(0, 0.5)),
            obj("Fps", [rect((1, 0.5), (-18, 0), (180, 50), (1, 0.5)), text("60 FPS", 34, WHITE, 5, "Right"),
                        {"$type": "FpsCounter", "_label": "dev-fps"}], id="dev-fps"),
        ])], "Safe"),
        dev_menu,
    ], active=False)])

# ---- Consent and veil --------------------------------------------------------------------------
consent = canvas("ConsentCanvas", 40, [
    obj("Consent", [stretch(), {"$type": "GDPR", "_acceptButton": "consent-accept"}], [
        obj("Dim", [stretch(-400), image(DIM, "Rectangle", 0, ray=True)]),
        safe([obj("Panel", [rect((0.5, 0.5), (0, 0), (900, 900)), image(PANEL, "Rounded", 64, 8, INK, [0.1, 0.05, 0.25, 0.35], (0, 18))], [
            obj("Header", [rect((0.5, 0), (0, 0), (900, 170), (0.5, 0)), image(BLUE, "Rounded", 64, 0)],
                [label("Title", "YOUR PRIVACY", (0.5, 0.5), (0, 0), (860, 150), 84, outline=10)]),
            label("Body", "We use your data to show advertisements that fit you and to make the game better. Tap ACCEPT to agree.",
                  (0.5, 0), (0, 210), (780, 360), 50, color=INK, outline=0, wrap=True, pivot=(0.5, 0), shadow=False),
            obj("Policy", [rect((0.5, 0), (0, 590), (520, 80), (0.5, 0)), image([0, 0, 0, 0], "Rectangle", 0, ray=True),
                           {"$type": "UiButton", "pressedScale": 0.95}, {"$type": "Link", "_url": "https://hatchling.example.org/privacy"}],
                [label("Text", "Privacy policy", (0.5, 0.5), (0, 0), (520, 80), 48, color=BLUE, outline=0, shadow=False)]),
            button("Accept", (0.5, 1), (0, -50), (560, 160), GREEN, GREEN_D,
                   [label("Text", "ACCEPT", (0.5, 0.5), (0, 0), (520, 140), 88)], id="consent-accept", pivot=(0.5, 1)),
        ])], "Safe"),
    ], active=False)])

veil = canvas("VeilCanvas", 30, [
    obj("Veil", [stretch(-400), image([0.05, 0.04, 0.1, 1], "Rectangle", 0, ray=True),
                 {"$type": "UiVeilEffect", "_veil": "veil", "_loadingText": "veil-loading"}],
        # The first loading screen: a sky over a hill with the egg about to hatch and the game's
        # name. It goes with the veil's first fade; later level changes fade through black.
        [obj("LoadingScreen", [stretch(400)], [
            obj("Sky", [stretch(-400), image([0.42, 0.72, 0.98, 1], "Rectangle", 0)]),
            obj("Sun", [rect((0.82, 0.1), (0, 0), (240, 240), (0.5, 0.5)), image([1, 0.93, 0.55, 1], "Circle", 120)]),
            obj("Hill", [rect((0.5, 1), (300, 850), (3200, 3200), (0.5, 0.5)), image([0.4, 0.8, 0.32, 1], "Circle", 1600)]),
            obj("HillFront", [rect((0.5, 1), (-800, 850), (2400, 2400), (0.5, 0.5)), image([0.3, 0.68, 0.25, 1], "Circle", 1200)]),
            safe([
                label("Title", "HATCHLING", (0.5, 0.2), (0, 0), (1000, 220), 170, color=YELLOW, outline=14),
                obj("Shadow", [rect((0.5, 0.64), (0, 0), (330, 64), (0.5, 0.5)), image([0.1, 0.3, 0.08, 0.4], "Circle", 32)]),
                obj("Egg", [rect((0.5, 0.5), (0, 0), (560, 560), (0.5, 0.5)), image(sprite="images/skins/egg.png")]),
                label("Caption", "LOADING...", (0.5, 0.8), (0, 0), (900, 140), 80, outline=10),
            ], "LoadingSafe")], id="veil-loading")], id="veil")])

interface = obj("Interface", [], [screens, hud, effects, settings, veil, developer, consent])

path = os.path.join(ROOT, "content/scenes/main.json")
scene = json.load(open(path))
main = scene["objects"][0]
main["children"] = [c for c in main["children"] if c["name"] != "Interface"] + [interface]
json.dump(scene, open(path, "w"), indent=1)
open(path, "a").write("\n")

os.makedirs(os.path.join(ROOT, "content/prefabs/ui"), exist_ok=True)
coin = {"$format": 1, "$comment": "The coin of every money display and of the coin flight.",
        "name": "UiMoney", "components": [rect((0.5, 0.5), (0, 0), (84, 84)), image(sprite="ui/icons/coin.png")]}
json.dump(coin, open(os.path.join(ROOT, "content/prefabs/ui/UiMoney.json"), "w"), indent=1)
label_t = {"$format": 1, "$comment": "The rising label of a diamond picked up on a bonus level.",
           "name": "UiMoneyWithText", "components": [rect((0, 0), (0, 0), (240, 96)), {"$type": "UiCoinWithText", "_text": "text", "_image": "image"}],
           "children": [icon("Image", "diamond", (0, 0.5), (0, 0), (90, 90), "image", pivot=(0, 0.5)),
                        label("Text", "+1", (1, 0.5), (0, 0), (150, 90), 64, "text", align="Left", pivot=(1, 0.5))]}
json.dump(label_t, open(os.path.join(ROOT, "content/prefabs/ui/UiMoneyWithText.json"), "w"), indent=1)
