#!/usr/bin/python3
"""Draws the welcome dialog's pictures (data/Welcome/*.png): the background and the four
buttons in their normal, hover and disabled looks. The build zips them into Data/intro.izp.
Needs python3-pil and fonts-dejavu-core; run again only to change the pictures."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Welcome")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
W, H = 520, 300
BUTTON = (230, 50)
LABELS = ["Create a new project", "Open a project", "Open the last project", "Exit"]


def background():
    image = Image.new("RGBA", (W, H))
    draw = ImageDraw.Draw(image)
    for y in range(H):
        t = y / H
        draw.line([(0, y), (W, y)], fill=(int(28 + 30 * t), int(84 + 40 * t), int(160 - 20 * t), 255))
    draw.rectangle([0, 0, W - 1, H - 1], outline=(15, 45, 90, 255))
    draw.text((290, 40), "Ravolin", font=ImageFont.truetype(BOLD, 40), fill="white")
    small = ImageFont.truetype(FONT, 14)
    for i, line in enumerate(["Design, build and publish", "the update client", "of your product."]):
        draw.text((292, 100 + 20 * i), line, font=small, fill=(220, 232, 250, 255))
    return image


def button(label, look):
    fills = {"normal": (255, 255, 255, 40), "over": (255, 255, 255, 110), "disabled": (255, 255, 255, 18)}
    text = {"normal": "white", "over": "white", "disabled": (170, 185, 205, 255)}
    image = Image.new("RGBA", BUTTON, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([0, 0, BUTTON[0] - 1, BUTTON[1] - 1], radius=8, fill=fills[look],
                           outline=(255, 255, 255, 150 if look == "over" else 70))
    font = ImageFont.truetype(BOLD, 15)
    box = draw.textbbox((0, 0), label, font=font)
    draw.text((16, (BUTTON[1] - (box[3] - box[1])) // 2 - box[1]), label, font=font, fill=text[look])
    return image


def main():
    os.makedirs(OUT, exist_ok=True)
    background().save(os.path.join(OUT, "bg.png"))
    for number, label in enumerate(LABELS, start=1):
        button(label, "normal").save(os.path.join(OUT, f"{number}.png"))
        button(label, "over").save(os.path.join(OUT, f"{number}_over.png"))
    button(LABELS[2], "disabled").save(os.path.join(OUT, "3_disabled.png"))


main()
