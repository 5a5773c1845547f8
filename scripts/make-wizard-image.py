#!/usr/bin/python3
"""Draws the side picture of the new-project wizard's pages (data/Data/projw.jpi, a JPEG). Needs
python3-pil; run again only to change the picture."""
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Data", "projw.jpi")
W, H = 164, 312


def main():
    image = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(image)
    for y in range(H):
        t = y / H
        draw.line([(0, y), (W, y)], fill=(int(20 + 30 * t), int(70 + 50 * t), int(150 - 20 * t)))
    # The ring of arrows of the splash picture, with a page being filled in below it.
    cx, cy, r = W // 2, 92, 44
    ring = (250, 200, 80)
    draw.arc([cx - r, cy - r, cx + r, cy + r], 200, 340, fill=ring, width=8)
    draw.arc([cx - r, cy - r, cx + r, cy + r], 20, 160, fill=ring, width=8)
    draw.polygon([(cx + r - 14, cy - 22), (cx + r + 12, cy - 22), (cx + r - 1, cy - 1)], fill=ring)
    draw.polygon([(cx - r - 12, cy + 22), (cx - r + 14, cy + 22), (cx - r + 1, cy + 1)], fill=ring)
    left, top = 34, 170
    draw.rectangle([left, top, W - 34, top + 110], fill=(240, 245, 252), outline=(10, 35, 80))
    for row in range(5):
        y = top + 16 + row * 18
        draw.rectangle([left + 10, y, left + 18, y + 8], outline=(20, 70, 150), width=2)
        draw.line([(left + 26, y + 4), (W - 46, y + 4)], fill=(120, 140, 170), width=3)
    draw.rectangle([0, 0, W - 1, H - 1], outline=(10, 35, 80))
    image.save(OUT, "JPEG", quality=88, optimize=True)


if __name__ == "__main__":
    main()
