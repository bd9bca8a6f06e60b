#!/usr/bin/env python3
"""Writes a gzipped German manual page for section 1.

With --help-of PROGRAM the page is made from PROGRAM --help, so the two cannot
disagree: the "Aufruf:" lines give ÜBERSICHT, the untitled paragraph
BESCHREIBUNG, and every "Titel:" block a section of that title, as a list of
terms where its lines form two columns, as a paragraph where they all share one
indent, else as written. With --body FILE the page's body is that roff file.
The date is that of the newest entry in --changelog."""

import argparse
import email.utils
import gzip
import re
import subprocess


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def flow(lines):
    """Lines of running text, a word broken at a line end ("Standard-" and
    "eingabe") joined again."""
    out = []
    for line in (line.strip() for line in lines):
        if out and re.search(r"\w-$", out[-1]) and line[:1].islower():
            out[-1] = out[-1][:-1] + line
        else:
            out.append(line)
    return [escape(line) for line in out]


def term(text):
    """An option or variable as bold, its argument as italic."""
    words = []
    for index, word in enumerate(text.split(" ")):
        comma = "," if word.endswith(",") else ""
        word = word.rstrip(",")
        style = "B" if index == 0 or word.startswith("-") else "I"
        words.append(f"\\f{style}{escape(word)}\\fR{comma}")
    return " ".join(words)


def indent(line):
    return len(line) - len(line.lstrip(" "))


def term_list(lines):
    """Lines of "  term   description" with the description's continuation
    lines indented to its column, as roff .TP items."""
    column = min(indent(line) for line in lines if indent(line) > 2)
    out, text = [], []
    for line in lines:
        if indent(line) == 2:
            out += flow(text)
            head, rest = line[2:column].rstrip(), line[column:]
            if len(line) > column and line[column - 1] != " ":
                head, rest = line.strip(), ""
            out += [".TP", term(head)]
            text = [rest] if rest.strip() else []
        else:
            text.append(line)
    return out + flow(text)


def section(lines):
    if all(indent(line) == indent(lines[0]) for line in lines):
        return flow(lines)
    if lines[0].startswith("  -") or re.match(r"  \S+( \S+)*  +\S", lines[0]):
        return term_list(lines)
    base = min(indent(line) for line in lines)
    return [".nf"] + [escape(line[base:]) for line in lines] + [".fi"]


def body_from_help(help_text):
    blocks = [block.split("\n") for block in help_text.strip("\n").split("\n\n")]
    out = []
    for block in blocks:
        heading = re.match(r"(\S[^:]*):(.*)$", block[0])
        if heading and heading.group(1) == "Aufruf":
            out.append(".SH ÜBERSICHT")
            for line in [heading.group(2)] + block[1:]:
                words = line.split()
                usage = f"\\fB{escape(words[0])}\\fR " + escape(" ".join(words[1:]))
                out += [usage, ".br"]
        elif heading and heading.group(2).strip():
            out += [f".SH {escape(heading.group(1).upper())}"]
            out += flow([heading.group(2)] + block[1:])
        elif heading:
            out += [f".SH {escape(heading.group(1).upper())}"] + section(block[1:])
        else:
            if ".SH BESCHREIBUNG" not in out:
                out.append(".SH BESCHREIBUNG")
            else:
                out.append(".PP")
            out += flow(block)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--name", required=True)
    parser.add_argument("--summary", required=True, help="the NAME line's text after the name")
    parser.add_argument("--version", required=True)
    parser.add_argument("--changelog", required=True)
    parser.add_argument("--see-also", default="")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--help-of", metavar="PROGRAM")
    source.add_argument("--body", metavar="FILE")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    with open(args.changelog, encoding="utf-8") as changelog:
        trailer = next(line for line in changelog if line.startswith(" -- "))
    date = email.utils.parsedate_to_datetime(trailer.split("  ")[-1]).date().isoformat()

    if args.help_of:
        help_text = subprocess.run([args.help_of, "--help"], check=True, capture_output=True,
                                   encoding="utf-8").stdout
        body = body_from_help(help_text)
        origin = f"{args.name} --help"
    else:
        with open(args.body, encoding="utf-8") as file:
            body = file.read().rstrip("\n").split("\n")
        origin = args.body.split("/")[-1]
    page = [f'.\\" Made from {escape(origin)} by make\\-man\\-page.py.',
            f'.TH {escape(args.name.upper())} 1 {date} "Datumwerk {args.version}" "Datumwerk"',
            # German words, which the English hyphenation patterns would break wrongly.
            ".nh", ".ad l",
            ".SH NAME", f"{escape(args.name)} \\- {escape(args.summary)}"] + body
    if args.see_also:
        page += [".SH SIEHE AUCH", re.sub(r"(\S+)\((\d)\)", r"\\fB\1\\fR(\2)", escape(args.see_also))]
    # No name and no time in the gzip header, so a build gives the same bytes.
    with open(args.output, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                                                       compresslevel=9, mtime=0) as out:
        out.write(("\n".join(page) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
