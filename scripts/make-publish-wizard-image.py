#!/usr/bin/python3
"""Draws the publish wizard's side picture (data/Data/pw.jpi, a JPEG under the name the program
looks for). Needs python3-pil; run again only to change the picture."""
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Data", "pw.jpi")
W, H = 164, 314


def gradient(draw):
    for y in range(H):
        t = y / H
        draw.line([(0, y), (W, y)], fill=(int(18 + 30 * t), int(60 + 50 * t), int(140 - 20 * t)))


def server(draw, x, y):
    # A rack of three units with their lights: where the server files go.
    for i in range(3):
        top = y + i * 26
        draw.rounded_rectangle([x, top, x + 76, top + 22], radius=4, fill=(222, 230, 242), outline=(40, 60, 100))
        draw.ellipse([x + 60, top + 8, x + 67, top + 15], fill=(90, 200, 110))
        draw.line([(x + 8, top + 11), (x + 44, top + 11)], fill=(120, 140, 170), width=2)


def document(draw, x, y, shade):
    draw.polygon([(x, y), (x + 34, y), (x + 44, y + 10), (x + 44, y + 52), (x, y + 52)], fill=shade,
                 outline=(40, 60, 100))
    draw.polygon([(x + 34, y), (x + 34, y + 10), (x + 44, y + 10)], fill=(200, 210, 225), outline=(40, 60, 100))
    for line in range(4):
        draw.line([(x + 7, y + 18 + line * 8), (x + 36, y + 18 + line * 8)], fill=(150, 165, 190), width=2)


def main():
    image = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(image)
    gradient(draw)
    server(draw, 44, 36)
    # The arrow that carries the files up.
    draw.rectangle([73, 136, 91, 196], fill=(250, 196, 70))
    draw.polygon([(58, 140), (106, 140), (82, 112)], fill=(250, 196, 70))
    document(draw, 30, 214, (246, 248, 252))
    document(draw, 62, 222, (236, 242, 250))
    document(draw, 94, 230, (226, 236, 248))
    draw.rectangle([0, 0, W - 1, H - 1], outline=(10, 35, 80))
    image.save(OUT, format="JPEG", quality=88)


if __name__ == "__main__":
    main()
