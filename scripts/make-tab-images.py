#!/usr/bin/python3
"""Draws the small pictures of the settings sheets' tabs, the script tabs and the code list
(data/Data/Bitmaps/*.png): one 16 x 16 picture per tab or kind, side by side, on the strip's
mask colour, which the program makes transparent. Needs python3-pil and fonts-dejavu-core; run
again only to change the pictures."""
import math
import os
from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "Data", "Bitmaps")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCALE = 4
S = 16 * SCALE
# Edge pixels are blended over a light tab colour before the mask is cut, so no dark fringe.
TAB = (236, 236, 236)

INK = (40, 48, 64, 255)
BLUE = (48, 112, 208, 255)
LIGHT_BLUE = (150, 196, 248, 255)
GREEN = (54, 160, 84, 255)
ORANGE = (236, 150, 40, 255)
RED = (208, 56, 48, 255)
PAPER = (252, 252, 248, 255)
GREY = (150, 156, 168, 255)
VIOLET = (128, 72, 200, 255)
YELLOW = (248, 206, 64, 255)


def canvas():
    image = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def page(draw, box=(10, 4, 54, 60), lines=4, fill=PAPER):
    x0, y0, x1, y1 = box
    draw.polygon([(x0, y0), (x1 - 12, y0), (x1, y0 + 12), (x1, y1), (x0, y1)], fill=fill, outline=INK, width=3)
    draw.polygon([(x1 - 12, y0), (x1 - 12, y0 + 12), (x1, y0 + 12)], fill=GREY, outline=INK, width=2)
    for i in range(lines):
        y = y0 + 20 + i * 9
        draw.line([(x0 + 7, y), (x1 - 8 - (i % 2) * 10, y)], fill=BLUE, width=4)


def server(draw, box=(12, 4, 52, 60), units=3):
    x0, y0, x1, y1 = box
    height = (y1 - y0) // units
    for i in range(units):
        top = y0 + i * height
        draw.rounded_rectangle([x0, top, x1, top + height - 3], radius=4, fill=(210, 218, 232, 255), outline=INK,
                               width=3)
        draw.ellipse([x1 - 12, top + height // 2 - 5, x1 - 4, top + height // 2 + 3], fill=GREEN)
        draw.line([(x0 + 6, top + height // 2 - 1), (x0 + 22, top + height // 2 - 1)], fill=GREY, width=4)


def globe(draw, box=(6, 6, 58, 58), colour=BLUE):
    x0, y0, x1, y1 = box
    draw.ellipse(box, fill=LIGHT_BLUE, outline=colour, width=4)
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    draw.ellipse([cx - (x1 - x0) // 5, y0, cx + (x1 - x0) // 5, y1], outline=colour, width=3)
    draw.line([(x0 + 2, cy), (x1 - 2, cy)], fill=colour, width=3)
    draw.line([(cx, y0 + 2), (cx, y1 - 2)], fill=colour, width=3)


def text(draw, at, value, size, fill=INK):
    font = ImageFont.truetype(BOLD, size)
    box = draw.textbbox((0, 0), value, font=font)
    x = at[0] - (box[2] + box[0]) // 2
    y = at[1] - (box[3] + box[1]) // 2
    draw.text((x, y), value, font=font, fill=fill)


def gear(draw, centre=(32, 32), radius=26, colour=GREY):
    cx, cy = centre
    points = []
    for i in range(16):
        angle = i * math.pi / 8
        r = radius if i % 2 == 0 else radius * 0.72
        for offset in (-0.18, 0.18):
            points.append((cx + r * math.cos(angle + offset), cy + r * math.sin(angle + offset)))
    draw.polygon(points, fill=colour, outline=INK, width=2)
    hole = radius * 0.32
    draw.ellipse([cx - hole, cy - hole, cx + hole, cy + hole], fill=PAPER, outline=INK, width=2)


def arrow_up(draw, x, top, bottom, colour=BLUE, width=18):
    draw.rectangle([x - width // 4, top + width // 2, x + width // 4, bottom], fill=colour)
    draw.polygon([(x - width // 2 - 4, top + width // 2 + 2), (x + width // 2 + 4, top + width // 2 + 2), (x, top)],
                 fill=colour)


# ---- the pictures ----

def update_servers():
    image, draw = canvas()
    server(draw, (4, 4, 44, 60))
    globe(draw, (30, 30, 62, 62), GREEN)
    return image


def session_variables():
    image, draw = canvas()
    draw.rounded_rectangle([4, 10, 60, 54], radius=8, fill=(255, 246, 214, 255), outline=INK, width=3)
    text(draw, (32, 32), "%", 40, ORANGE)
    return image


def theme():
    image, draw = canvas()
    draw.ellipse([4, 8, 60, 58], fill=(244, 226, 196, 255), outline=INK, width=3)
    draw.ellipse([34, 36, 46, 48], fill=(0, 0, 0, 0), outline=INK, width=2)
    for (x, y), colour in zip([(14, 20), (28, 14), (44, 20), (16, 36)], [RED, YELLOW, BLUE, GREEN]):
        draw.ellipse([x - 6, y - 6, x + 6, y + 6], fill=colour)
    return image


def options():
    image, draw = canvas()
    draw.rectangle([4, 8, 60, 56], fill=PAPER, outline=INK, width=3)
    draw.rectangle([4, 8, 60, 18], fill=BLUE)
    for i, checked in enumerate([True, False, True]):
        y = 26 + i * 10
        draw.rectangle([10, y, 18, y + 7], fill=PAPER, outline=INK, width=2)
        if checked:
            draw.line([(11, y + 3), (14, y + 6), (19, y - 1)], fill=GREEN, width=3)
        draw.line([(24, y + 4), (52, y + 4)], fill=GREY, width=3)
    return image


def advanced():
    image, draw = canvas()
    draw.polygon([(32, 4), (56, 12), (54, 38), (32, 60), (10, 38), (8, 12)], fill=(96, 140, 220, 255), outline=INK,
                 width=3)
    draw.polygon([(32, 10), (50, 16), (48, 36), (32, 52)], fill=LIGHT_BLUE)
    return image


def plugins():
    image, draw = canvas()
    colour = (104, 184, 96, 255)
    draw.rectangle([8, 18, 48, 58], fill=colour, outline=INK, width=3)
    draw.ellipse([20, 4, 36, 22], fill=colour, outline=INK, width=3)
    draw.rectangle([22, 18, 34, 22], fill=colour)
    draw.ellipse([44, 30, 60, 46], fill=colour, outline=INK, width=3)
    draw.rectangle([44, 32, 48, 44], fill=colour)
    return image


def include_scripts():
    image, draw = canvas()
    page(draw, (12, 4, 56, 60), lines=0)
    text(draw, (34, 38), "{ }", 24, VIOLET)
    draw.rectangle([4, 40, 20, 56], fill=GREEN, outline=INK, width=2)
    draw.line([(12, 43), (12, 53)], fill=PAPER, width=3)
    draw.line([(7, 48), (17, 48)], fill=PAPER, width=3)
    return image


def languages():
    image, draw = canvas()
    draw.rounded_rectangle([4, 4, 44, 36], radius=8, fill=PAPER, outline=INK, width=3)
    draw.polygon([(12, 34), (12, 46), (24, 34)], fill=PAPER, outline=INK)
    text(draw, (24, 20), "A", 24, BLUE)
    draw.rounded_rectangle([24, 26, 60, 56], radius=8, fill=(255, 230, 180, 255), outline=INK, width=3)
    draw.polygon([(50, 54), (52, 62), (42, 54)], fill=(255, 230, 180, 255), outline=INK)
    text(draw, (42, 41), "\u00e9", 24, RED)
    return image


def output():
    image, draw = canvas()
    draw.polygon([(4, 16), (22, 16), (28, 22), (60, 22), (60, 56), (4, 56)], fill=YELLOW, outline=INK, width=3)
    draw.rectangle([8, 28, 56, 52], fill=(252, 222, 120, 255))
    draw.rectangle([26, 30, 38, 40], fill=GREEN)
    draw.polygon([(18, 40), (46, 40), (32, 54)], fill=GREEN)
    return image


def upload():
    image, draw = canvas()
    draw.rectangle([6, 46, 58, 58], fill=GREY, outline=INK, width=3)
    arrow_up(draw, 32, 4, 42, BLUE, 30)
    return image


def constants():
    image, draw = canvas()
    draw.rounded_rectangle([4, 6, 60, 58], radius=8, fill=(224, 236, 252, 255), outline=INK, width=3)
    text(draw, (32, 32), "#", 36, BLUE)
    return image


def code_signing():
    image, draw = canvas()
    page(draw, (6, 4, 46, 56), lines=3)
    draw.polygon([(40, 44), (36, 62), (44, 56), (50, 62), (50, 44)], fill=RED, outline=INK)
    draw.ellipse([32, 24, 60, 52], fill=YELLOW, outline=INK, width=3)
    draw.ellipse([40, 32, 52, 44], fill=ORANGE)
    return image


def resources():
    image, draw = canvas()
    draw.polygon([(4, 26), (26, 4), (58, 4), (58, 36), (36, 58)], fill=(252, 214, 120, 255), outline=INK, width=3)
    draw.ellipse([44, 12, 52, 20], fill=PAPER, outline=INK, width=2)
    text(draw, (32, 34), "1.0", 18, INK)
    return image


def pre_post_build():
    image, draw = canvas()
    draw.rectangle([4, 8, 60, 56], fill=(40, 44, 56, 255), outline=INK, width=3)
    draw.rectangle([4, 8, 60, 16], fill=GREY)
    draw.line([(12, 26), (22, 34), (12, 42)], fill=GREEN, width=5)
    draw.line([(26, 44), (44, 44)], fill=PAPER, width=5)
    return image


def general():
    image, draw = canvas()
    page(draw, (8, 4, 48, 60), lines=3)
    draw.ellipse([32, 32, 62, 62], fill=BLUE, outline=INK, width=3)
    text(draw, (47, 47), "i", 22, PAPER)
    return image


def statistics():
    image, draw = canvas()
    draw.line([(6, 4), (6, 58), (60, 58)], fill=INK, width=4)
    for x, height, colour in [(12, 24, BLUE), (26, 42, GREEN), (40, 16, ORANGE), (52, 32, RED)]:
        draw.rectangle([x, 56 - height, x + 8, 56], fill=colour, outline=INK, width=2)
    return image


def client_script():
    image, draw = canvas()
    draw.rectangle([4, 6, 60, 44], fill=PAPER, outline=INK, width=3)
    for i in range(3):
        draw.line([(10, 16 + i * 9), (44 - i * 8, 16 + i * 9)], fill=BLUE, width=4)
    draw.rectangle([26, 44, 38, 52], fill=GREY)
    draw.rectangle([14, 52, 50, 58], fill=GREY, outline=INK, width=2)
    return image


def server_script():
    image, draw = canvas()
    server(draw, (4, 4, 38, 60))
    page(draw, (30, 18, 60, 60), lines=3)
    return image


def other_script():
    image, draw = canvas()
    page(draw, (10, 4, 54, 60), lines=4)
    return image


def action():
    image, draw = canvas()
    draw.polygon([(32, 4), (58, 18), (58, 46), (32, 60), (6, 46), (6, 18)], fill=VIOLET, outline=INK, width=3)
    draw.polygon([(32, 4), (58, 18), (32, 32), (6, 18)], fill=(184, 144, 240, 255), outline=INK)
    draw.line([(32, 32), (32, 60)], fill=INK, width=2)
    return image


def constant():
    image, draw = canvas()
    draw.rectangle([8, 8, 56, 56], fill=BLUE, outline=INK, width=3)
    draw.rectangle([16, 16, 48, 48], fill=LIGHT_BLUE)
    return image


def global_variable():
    image, draw = canvas()
    globe(draw, (6, 6, 58, 58), GREEN)
    return image


STRIPS = {
    "project_settings_tabs.png": ((0xCC, 0xCC, 0xCC), [update_servers, session_variables, theme, options, advanced]),
    "resources_tabs.png": ((0xC0, 0xC0, 0xC0), [plugins, include_scripts]),
    "languages_tabs.png": ((0xCC, 0xCC, 0xCC), [languages]),
    "theme_properties_tabs.png": ((0xCC, 0xCC, 0xCC), [theme]),
    "build_settings_tabs.png": ((0xC0, 0xC0, 0xC0),
                                [output, upload, constants, code_signing, resources, pre_post_build]),
    "file_properties_tabs.png": ((0xCC, 0xCC, 0xCC), [general, statistics]),
    "script_tabs.png": ((0xCC, 0xCC, 0xCC), [client_script, server_script, other_script]),
    "code_list.png": ((0xFF, 0xFF, 0xFF), [action, constant, global_variable]),
}


def cut(picture, mask):
    """The picture at 16 x 16 on the mask colour: a pixel is the picture's or the mask's."""
    small = picture.resize((16, 16), Image.LANCZOS)
    out = Image.new("RGB", (16, 16), mask)
    for y in range(16):
        for x in range(16):
            r, g, b, a = small.getpixel((x, y))
            if a < 110:
                continue
            blend = [round((c * a + t * (255 - a)) / 255) for c, t in zip((r, g, b), TAB)]
            if tuple(blend) == mask:
                blend[2] ^= 1  # never the mask colour by chance
            out.putpixel((x, y), tuple(blend))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (mask, pictures) in STRIPS.items():
        strip = Image.new("RGB", (16 * len(pictures), 16), mask)
        for index, draw in enumerate(pictures):
            strip.paste(cut(draw(), mask), (16 * index, 0))
        strip.save(os.path.join(OUT, name))


if __name__ == "__main__":
    main()
