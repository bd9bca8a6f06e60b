#!/usr/bin/python3
"""Puts the page together: SITE/ for a web server (index.html, CSS, JS and the
module) and ONE_FILE, the same page with everything inlined, the module as
base64, so that it works when opened from a file.
Usage: make-page.py PAGE_DIR MODULE.wasm SITE_DIR ONE_FILE"""
import base64
import os
import shutil
import sys


def write(path, data):
    # Beside the target, then renamed: a failed build leaves no half page.
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main():
    page_dir, module, site_dir, one_file = sys.argv[1:]
    os.makedirs(site_dir, exist_ok=True)
    read = lambda name: open(os.path.join(page_dir, name), encoding="utf-8").read()
    html, css, js = read("index.html"), read("datumwerk.css"), read("datumwerk.js")
    for name in ("index.html", "datumwerk.css", "datumwerk.js"):
        shutil.copyfile(os.path.join(page_dir, name), os.path.join(site_dir, name))
    shutil.copyfile(module, os.path.join(site_dir, "datumwerk.wasm"))
    with open(module, "rb") as wasm:
        encoded = base64.b64encode(wasm.read()).decode("ascii")
    link = '<link rel="stylesheet" href="datumwerk.css">'
    script = '<script src="datumwerk.js"></script>'
    if link not in html or script not in html:
        sys.exit("make-page.py: index.html no longer links datumwerk.css and datumwerk.js")
    inlined = html.replace(link, "<style>\n" + css + "</style>").replace(
        script,
        '<script id="datumwerk-modul" type="application/octet-stream">' + encoded + "</script>\n"
        "<script>\n" + js.replace("</script", "<\\/script") + "</script>")
    write(one_file, inlined.encode("utf-8"))


main()
