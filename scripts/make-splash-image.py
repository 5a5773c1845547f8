#!/usr/bin/python3
"""Draws the splash window's picture (data/Data/splash.png). Needs python3-pil and
fonts-dejavu-core; run again only to change the picture."""
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Data", "splash.png")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
W, H = 460, 300


def main():
    image = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(image)
    for y in range(H):
        t = y / H
        draw.line([(0, y), (W, y)], fill=(int(20 + 25 * t), int(70 + 45 * t), int(150 - 15 * t)))
    # A ring of arrows: the update that comes round.
    cx, cy, r = 110, 140, 60
    draw.arc([cx - r, cy - r, cx + r, cy + r], 200, 340, fill=(250, 200, 80), width=10)
    draw.arc([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=(250, 200, 80), width=10)
    draw.polygon([(cx + r - 18, cy - 30), (cx + r + 16, cy - 30), (cx + r - 1, cy - 2)], fill=(250, 200, 80))
    draw.polygon([(cx - r - 16, cy + 30), (cx - r + 18, cy + 30), (cx - r + 1, cy + 2)], fill=(250, 200, 80))
    draw.text((200, 105), "Ravolin", font=ImageFont.truetype(BOLD, 44), fill="white")
    draw.text((203, 165), "Update clients, designed and published",
              font=ImageFont.truetype(FONT, 12), fill=(220, 232, 250))
    draw.rectangle([0, 0, W - 1, H - 1], outline=(10, 35, 80))
    image.save(OUT, optimize=True)


if __name__ == "__main__":
    main()
