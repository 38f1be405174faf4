#!/usr/bin/env python3
"""Writes a realistic task file of about SIZE bytes (UTF-8 with a byte-order
mark, CR LF line breaks): all five task types, Cyrillic text, image lines,
continuation lines, forced line breaks and runs of blank lines. Seeded, so the
same size always gives the same file.

usage: generate_tasks.py SIZE OUTPUT [--image NAME]
SIZE accepts suffixes K and M (powers of 1024)."""

import argparse
import random

WORDS = ("месяц год неделя площадь периметр сторона квадрат число ответ вопрос "
         "задача река город страна столица море гора лес поле школа учитель "
         "the of and river capital number answer square").split()


def sentence(rng, words=(3, 12)):
    text = " ".join(rng.choice(WORDS) for _ in range(rng.randint(*words)))
    return text[0].upper() + text[1:]


def choice_task(rng, multiple):
    lines = [sentence(rng) + "?"]
    if rng.random() < 0.3:
        lines.insert(0, sentence(rng) + ".")
    count = rng.randint(3, 6)
    right = set(rng.sample(range(count), 2 if multiple else 1))
    for i in range(count):
        lines.append(("+ " if i in right else "- ") + sentence(rng, (1, 5)))
        if rng.random() < 0.1:
            lines.append("  " + sentence(rng, (1, 4)))
    return lines


def order_task(rng):
    count = rng.randint(3, 10)
    places = list(range(1, count + 1))
    rng.shuffle(places)
    return [sentence(rng) + ":"] + [f"{p}. {sentence(rng, (1, 3))}" for p in places]


def input_task(rng, numeric):
    lines = [sentence(rng) + "?"]
    for _ in range(rng.randint(1, 2)):
        value = str(rng.randint(-500, 5000)) if numeric else rng.choice(WORDS)
        caption = "{" + rng.choice(WORDS) + ":} " if rng.random() < 0.4 else ""
        lines.append(f"= {caption}{value}")
    return lines


def task(rng):
    kind = rng.randrange(5)
    lines = (choice_task(rng, False) if kind == 0 else choice_task(rng, True) if kind == 1
             else order_task(rng) if kind == 2 else input_task(rng, kind == 3))
    if rng.random() < 0.1:
        lines.insert(1, "[picture.png]" if rng.random() < 0.5 else "@ missing.jpg")
    if rng.random() < 0.05:
        lines[0] += "\\\\"
        lines.insert(1, sentence(rng))
    return lines


def parse_size(text):
    factor = {"K": 1024, "M": 1024 * 1024}.get(text[-1].upper(), 1)
    return int(text.rstrip("KkMm")) * factor


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("size", type=parse_size)
    parser.add_argument("output")
    args = parser.parse_args()
    rng = random.Random(20261215)
    written = 3
    with open(args.output, "wb") as out:
        out.write(b"\xef\xbb\xbf")
        while written < args.size:
            lines = task(rng) + [""] * (1 if rng.random() < 0.8 else rng.randint(2, 4))
            chunk = ("\r\n".join(lines) + "\r\n").encode("utf-8")
            out.write(chunk)
            written += len(chunk)


if __name__ == "__main__":
    main()
