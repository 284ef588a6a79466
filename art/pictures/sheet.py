"""The overview of the art for the documentation: a match, the home screen and the main sprites."""

import itertools
import random

import monkey
import palette as c
from picture import Picture
from terrain import BUSH_ANCHORS, TOWER_INSETS

SCREEN = (480, 320)
# By look: the windows, the wear, the row at which the wear starts, and the distance between windows.
TOWER_KITS = {
    1: (("lit", "dark"), "masonry", 22, (10, 11)),
    2: (("shuttered",), "concrete", 16, (11, 15)),
    3: (("glass", "dark"), "masonry", 22, (10, 11)),
}


def _tower(art, look, width, height, rng):
    """Dressed roughly as the game dresses it."""
    kinds, wear, wear_top, (dx, dy) = TOWER_KITS[look]
    tower = art[f"terrain/tower{look}"].sliced(TOWER_INSETS, width, height)
    marks = art[f"terrain/wear_{wear}"].cropped(rng.randrange(30), rng.randrange(90), width - 8, height)
    tower.draw(marks, 4, wear_top)
    left, right = (art[f"terrain/vines{number}"] for number in rng.sample((1, 2, 3), 2))
    tower.draw(left, 3, wear_top - 22).draw(right.mirrored(), width - 3 - right.width, wear_top - 22)
    windows = [art[f"terrain/window_{kind}"] for kind in kinds]
    columns = (width - 16 - windows[0].width) // dx + 1
    start = (width - (columns - 1) * dx - windows[0].width) // 2
    for y, column in itertools.product(range(27, height * 4 // 5, dy), range(columns)):
        tower.draw(rng.choice(windows), start + column * dx, y)
    return tower.draw(art[f"terrain/grass{rng.randint(1, 4)}"].cropped(0, 0, width - 2, 20), 1, 0)


def match(art, background, clouds):
    rng = random.Random(3)
    scene = art[f"scenery/{background}"].cropped(130, 110, *SCREEN)
    scene.draw(art[f"cloud_{clouds}-1"], 30, 14).draw(art[f"cloud_{clouds}-2"], 350, 34)
    # Each tower's x, look, width, height and bush (0 for none).
    skyline = ((0, 1, 65, 165, 3), (65, 2, 55, 145, 6), (150, 3, 60, 195, 4), (210, 1, 50, 150, 0))
    skyline += ((260, 2, 60, 175, 7), (355, 1, 60, 145, 5), (415, 3, 65, 170, 1))
    for x, look, width, height, _ in skyline:
        scene.draw(_tower(art, look, width, height, rng), x, SCREEN[1] - height)
    for x, _, _, height, bush in skyline:
        if bush:
            anchor_x, anchor_y = BUSH_ANCHORS[bush - 1]
            scene.draw(art[f"terrain/bush{bush}"], x + 4 - anchor_x, SCREEN[1] - height - anchor_y)
    scene.draw(monkey.with_band(monkey.figure("shoot2"), c.Ramp(c.SKY, c.SKY, c.BLUE)), 20, 125)
    scene.draw(art["vedera-sprite-stand"].mirrored(), 431, 120).draw(art["anim_explode1"], 322, 150)
    for x in range(64, 300, 16):
        scene.draw(art["curveitem"], x, 48 + (x - 240) ** 2 // 420)
    return scene.draw(art["game-banana"], 304, 54)


def home(art):
    scene = art["scenery/menu"].cropped(0, 0, *SCREEN).draw(art["title/logo"], 92, 12)
    scene.draw(art["title/perch"], 48, 244).draw(art["title/mascot"], 48, 114)
    scene.draw(art["menus/window"].sliced((10,) * 4, 184, 156), 240, 124).draw(art["menus/leaves_left"], 228, 114)
    for index, (button, icon) in enumerate((("main", "play"), ("quiet", "globe"), ("quiet", "trophy"))):
        top = 142 + index * 42
        scene.draw(art[f"menus/button_{button}_out"].sliced((8,) * 4, 144, 36), 260, top)
        scene.draw(art[f"menus/icon_{icon}"], 324, top + 8)
    return scene


def _shelves(pictures):
    shelf = Picture(*SCREEN, c.TEAL)
    x = y = 6
    tallest = 0
    for picture in pictures:
        if x + picture.width > shelf.width:
            x, y, tallest = 6, y + tallest + 6, 0
        shelf.draw(picture, x, y)
        x, tallest = x + picture.width + 6, max(tallest, picture.height)
    return shelf


def overview(art):
    prefixes = ("vedera", "anim-death", "game-", "waterdrop", "shoottarget-out", "anim_explode", "effects/", "weapons/")
    prefixes += ("terrain/bush", "hud/hand", "menus/button", "menus/icon", "menus/banner", "hud/power_filling")
    sprites = _shelves(picture for prefix in prefixes for name, picture in art.items() if name.startswith(prefix))
    width, height = SCREEN
    page = Picture(2 * width, 2 * height)
    for index, quarter in enumerate((home(art), match(art, "day", 1), match(art, "sunset", 2), sprites)):
        page.draw(quarter, index % 2 * width, index // 2 * height)
    return page.enlarged(2)
