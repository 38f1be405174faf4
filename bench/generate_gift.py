#!/usr/bin/env python3
"""Writes a GIFT question bank of about SIZE bytes (e.g. 10M) to FILE: every
kind of question, weights, escapes, HTML, inline blanks, and questions that an
import leaves out (matching, tolerances)."""
import sys

QUESTIONS = [
    "// question {i}\r\n::Q{i}:: Which city is the capital of country {i}?\r\n"
    "{{=Paris ~Lyon ~Marseille ~%25%Nice}}\r\n",
    "Grant is {{~buried =entombed ~living}} in Grant's tomb number {i}.\r\n",
    "The sun rises in the east ({i}).{{T}}\r\n",
    "What is {i} + 2? {{#={i}:0 ~%0%7}}\r\n",
    "[html]<p>Name the <b>largest</b> planet &amp; its moon {i}.</p>{{=Jupiter =jupiter}}\r\n",
    "Match it {i}. {{=a -> b =c -> d}}\r\n",
    "Sum of\\n{i} and 1 {{#={i}:1}}\r\n",
]


def main():
    size_text, path = sys.argv[1], sys.argv[2]
    units = {"K": 1024, "M": 1024 * 1024}
    size = int(float(size_text[:-1]) * units[size_text[-1]]) if size_text[-1] in units else int(size_text)
    written = 0
    with open(path, "w", encoding="utf-8", newline="") as out:
        i = 0
        while written < size:
            question = QUESTIONS[i % len(QUESTIONS)].format(i=i) + "\r\n"
            out.write(question)
            written += len(question)
            i += 1


if __name__ == "__main__":
    main()
