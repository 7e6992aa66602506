#!/usr/bin/python3
# Draws the on-screen keyboard's nine key images (a rounded, lit key cut into corners, edges
# and middle) and its click sound into resources/. Run from the top of the tree; needs
# Debian's python3-pil.
import math
import struct
import wave

from PIL import Image, ImageDraw

BORDER = 8    # the corner and edge images' thickness
MIDDLE = 36   # the middle image: one key unit
SIZE = BORDER * 2 + MIDDLE


def key_image():
    img = Image.new("RGB", (SIZE, SIZE), (200, 200, 255))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, SIZE - 1, SIZE - 1), radius=BORDER, fill=(60, 60, 110))
    draw.rounded_rectangle((2, 2, SIZE - 3, SIZE - 3), radius=BORDER - 2, fill=(235, 235, 245))
    # Light from the top: the face darkens towards the bottom.
    for y in range(BORDER, SIZE - BORDER):
        shade = 250 - (y - BORDER) * 30 // MIDDLE
        draw.line((BORDER, y, SIZE - BORDER - 1, y), fill=(shade, shade, 255))
    return img


def main():
    img = key_image()
    a, b = BORDER, SIZE - BORDER
    parts = {
        "key-top-left.jpg": (0, 0, a, a), "key-top-right.jpg": (b, 0, SIZE, a),
        "key-bottom-left.jpg": (0, b, a, SIZE), "key-bottom-right.jpg": (b, b, SIZE, SIZE),
        "key-left.jpg": (0, a, a, b), "key-right.jpg": (b, a, SIZE, b),
        "key-top.jpg": (a, 0, b, a), "key-bottom.jpg": (a, b, b, SIZE),
        "key-middle.jpg": (a, a, b, b),
    }
    for name, box in parts.items():
        img.crop(box).save("resources/" + name, quality=95)
    # A 15 ms click: a decaying 2 kHz tone, 16-bit mono at 22050 Hz.
    rate = 22050
    frames = b"".join(
        struct.pack("<h", int(12000 * math.exp(-i / 60) * math.sin(2 * math.pi * 2000 * i / rate)))
        for i in range(rate * 15 // 1000))
    with wave.open("resources/click.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
