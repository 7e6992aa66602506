#!/usr/bin/python3
# Draws the back office's start-page pictures into resources/quorral/: one tile per action,
# a symbol of what it does over its name. Run from the top of the tree; needs Debian's
# python3-pil and fonts-dejavu.
import os

from PIL import Image, ImageDraw, ImageFont

SIZE = (200, 150)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BLUE, GREEN, ORANGE, PURPLE, GREY = (40, 90, 170), (30, 140, 70), (220, 120, 20), (120, 60, 160), (90, 90, 90)


def person(d, x, y, c):
    d.ellipse((x - 14, y - 34, x + 14, y - 6), fill=c)
    d.pieslice((x - 26, y - 2, x + 26, y + 46), 180, 360, fill=c)


def group(d, x, y, c):
    person(d, x - 22, y + 4, c)
    person(d, x + 22, y + 4, c)
    person(d, x, y, tuple(min(255, v + 40) for v in c))


def vehicle(d, x, y, c):
    d.rounded_rectangle((x - 40, y - 8, x + 40, y + 16), 6, fill=c)
    d.polygon([(x - 24, y - 8), (x - 14, y - 26), (x + 16, y - 26), (x + 26, y - 8)], fill=c)
    for wx in (x - 22, x + 22):
        d.ellipse((wx - 10, y + 8, wx + 10, y + 28), fill=(30, 30, 30))


def card(d, x, y, c):
    d.rounded_rectangle((x - 38, y - 24, x + 38, y + 24), 6, fill=c)
    d.rectangle((x - 30, y - 14, x - 8, y + 10), fill="white")
    for i in range(3):
        d.line((x - 2, y - 10 + 9 * i, x + 30, y - 10 + 9 * i), fill="white", width=3)


def envelope(d, x, y, c):
    d.rectangle((x - 36, y - 22, x + 36, y + 22), fill=c)
    d.line((x - 36, y - 22, x, y + 4, x + 36, y - 22), fill="white", width=4)


def tick(d, x, y, c):
    d.line((x - 26, y, x - 8, y + 20, x + 28, y - 22), fill=c, width=10)


def star(d, x, y, c):
    import math
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 13
        a = math.pi / 2 + i * math.pi / 5
        pts.append((x + r * math.cos(a), y - r * math.sin(a)))
    d.polygon(pts, fill=c)


def gift(d, x, y, c):
    d.rectangle((x - 30, y - 14, x + 30, y + 26), fill=c)
    d.rectangle((x - 34, y - 24, x + 34, y - 12), fill=c)
    d.rectangle((x - 4, y - 24, x + 4, y + 26), fill="white")


def chart(d, x, y, c):
    for i, h in enumerate((20, 36, 28, 48)):
        d.rectangle((x - 36 + 19 * i, y + 24 - h, x - 22 + 19 * i, y + 24), fill=c)


def pencil(d, x, y, c):
    d.polygon([(x - 30, y + 26), (x - 22, y + 4), (x + 20, y - 38), (x + 34, y - 24),
               (x - 8, y + 18)], fill=c)


def gear(d, x, y, c):
    d.ellipse((x - 28, y - 28, x + 28, y + 28), fill=c)
    for dx, dy in ((0, -34), (0, 34), (-34, 0), (34, 0)):
        d.rectangle((x + dx - 7, y + dy - 7, x + dx + 7, y + dy + 7), fill=c)
    d.ellipse((x - 10, y - 10, x + 10, y + 10), fill="white")


def wrench(d, x, y, c):
    d.line((x - 26, y + 26, x + 16, y - 16), fill=c, width=12)
    d.ellipse((x + 4, y - 36, x + 36, y - 4), fill=c)
    d.ellipse((x + 16, y - 30, x + 30, y - 16), fill="white")


def printer(d, x, y, c):
    d.rectangle((x - 22, y - 30, x + 22, y - 8), fill="white", outline=c, width=3)
    d.rounded_rectangle((x - 38, y - 10, x + 38, y + 18), 5, fill=c)
    d.rectangle((x - 22, y + 10, x + 22, y + 30), fill="white", outline=c, width=3)


def badge(sign):
    def draw(d, x, y):
        d.ellipse((x - 13, y - 13, x + 13, y + 13), fill="white", outline=(60, 60, 60), width=2)
        if sign == "+":
            d.line((x - 7, y, x + 7, y), fill=GREEN, width=4)
            d.line((x, y - 7, x, y + 7), fill=GREEN, width=4)
        elif sign == "edit":
            d.line((x - 6, y + 6, x + 6, y - 6), fill=ORANGE, width=4)
        else:  # view: a lens
            d.ellipse((x - 7, y - 7, x + 3, y + 3), outline=BLUE, width=3)
            d.line((x + 2, y + 2, x + 8, y + 8), fill=BLUE, width=3)
    return draw


PICTURES = [
    ("add-contact", "Add Member", person, BLUE, "+"),
    ("edit-contact", "Edit Member", person, BLUE, "edit"),
    ("view-contact", "View Member", person, BLUE, "view"),
    ("add-contactgroup", "Add Group", group, PURPLE, "+"),
    ("edit-contactgroup", "Edit Group", group, PURPLE, "edit"),
    ("view-contactgroup", "View Group", group, PURPLE, "view"),
    ("edit-vehicle", "Edit Vehicle", vehicle, GREY, "edit"),
    ("view-vehicle", "View Vehicle", vehicle, GREY, "view"),
    ("send-message", "Send Messages", envelope, ORANGE, None),
    ("add-pass", "Add Pass", card, GREEN, "+"),
    ("edit-pass", "Edit Pass", card, GREEN, "edit"),
    ("print-passes", "Print Passes", printer, GREEN, None),
    ("membership-cards", "Membership Cards", card, BLUE, None),
    ("log-points", "Log Points", star, ORANGE, None),
    ("log-visit", "Log Visit", tick, GREEN, None),
    ("log-reward", "Log Reward", gift, PURPLE, None),
    ("view-reports", "Reports", chart, BLUE, None),
    ("card-designer", "Card Designer", pencil, ORANGE, None),
    ("admin-tool", "Administration", wrench, GREY, None),
    ("program-options", "Options", gear, GREY, None),
]


def main():
    folder = "resources/quorral"
    os.makedirs(folder, exist_ok=True)
    font = ImageFont.truetype(FONT, 16)
    for name, label, symbol, colour, sign in PICTURES:
        img = Image.new("RGBA", SIZE, (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((2, 2, SIZE[0] - 3, SIZE[1] - 3), 14, fill=(250, 250, 250, 255),
                            outline=colour, width=3)
        symbol(d, SIZE[0] // 2, 58, colour)
        if sign:
            badge(sign)(d, SIZE[0] // 2 + 40, 34)
        w = d.textlength(label, font=font)
        d.text(((SIZE[0] - w) / 2, 112), label, font=font, fill=(30, 30, 30))
        img.save(os.path.join(folder, name + ".png"), optimize=True)


if __name__ == "__main__":
    main()
