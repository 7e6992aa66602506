#!/usr/bin/python3
# Draws the visit logger's bar button faces (rounded, lit rectangles in eight colours) into
# resources/turnel/Buttons/ and its beep into resources/turnel/. Run from the top of the tree;
# needs Debian's python3-pil.
import math
import os
import struct
import wave

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 96, 40
RADIUS = 8
COLOURS = {
    "darkcyan": (0, 120, 130),
    "green": (20, 150, 40),
    "red": (190, 30, 30),
    "gold": (200, 150, 0),
    "magenta": (180, 30, 160),
    "lilac": (140, 110, 200),
    "white": (245, 245, 245),
    "grey": (120, 120, 120),
}


def face(colour):
    img = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    dark = tuple(c * 3 // 5 for c in colour)
    draw.rounded_rectangle((0, 0, WIDTH - 1, HEIGHT - 1), radius=RADIUS, fill=dark + (255,))
    inner = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    shade = ImageDraw.Draw(inner)
    # Light from the top: the face darkens towards the bottom.
    for y in range(2, HEIGHT - 2):
        f = 1.15 - 0.3 * (y - 2) / (HEIGHT - 4)
        c = tuple(min(255, int(v * f)) for v in colour)
        shade.line((2, y, WIDTH - 3, y), fill=c + (255,))
    mask = Image.new("L", (WIDTH, HEIGHT), 0)
    ImageDraw.Draw(mask).rounded_rectangle((2, 2, WIDTH - 3, HEIGHT - 3), radius=RADIUS - 2,
                                           fill=255)
    img.paste(inner, (0, 0), mask)
    return img


def main():
    folder = "resources/turnel/Buttons"
    os.makedirs(folder, exist_ok=True)
    for name, colour in COLOURS.items():
        face(colour).save(os.path.join(folder, "button-rectangle-%s.png" % name))
    # A 120 ms beep: an 880 Hz tone with soft ends, 16-bit mono at 22050 Hz.
    rate = 22050
    count = rate * 120 // 1000
    frames = b"".join(
        struct.pack("<h", int(10000 * min(1.0, i / 200, (count - i) / 200)
                              * math.sin(2 * math.pi * 880 * i / rate)))
        for i in range(count))
    with wave.open("resources/turnel/beep.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
