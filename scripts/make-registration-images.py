#!/usr/bin/python3
# Draws the kiosk's registration menu pictures (register now, continue a pre-registration,
# return) into resources/turnel/. Run from the top of the tree; needs Debian's python3-pil and
# fonts-liberation.
from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 320, 240
FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"

PICTURES = {
    "member-register-now.png": ((0, 150, 70), ["Register", "now"]),
    "member-pre-registered.png": ((30, 90, 190), ["I have", "pre-registered"]),
    "return.png": ((110, 110, 110), ["Return"]),
}


def picture(colour, lines):
    img = Image.new("RGB", (WIDTH, HEIGHT), (255, 255, 255))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((4, 4, WIDTH - 5, HEIGHT - 5), radius=24, fill=colour,
                           outline=(40, 40, 40), width=3)
    font = ImageFont.truetype(FONT, 34)
    heights = [draw.textbbox((0, 0), line, font=font)[3] for line in lines]
    y = (HEIGHT - sum(heights) - 10 * (len(lines) - 1)) // 2
    for line, h in zip(lines, heights):
        w = draw.textlength(line, font=font)
        draw.text(((WIDTH - w) // 2, y), line, font=font, fill=(255, 255, 255))
        y += h + 10
    return img


def main():
    for name, (colour, lines) in PICTURES.items():
        picture(colour, lines).save("resources/turnel/" + name)


if __name__ == "__main__":
    main()
