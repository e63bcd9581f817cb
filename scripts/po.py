#!/usr/bin/env python3
"""The game's text catalogues (po/*.po, gettext's format) and what is made of them.

  po.py table PO_DIR CPP_OUT JS_OUT   writes the table compiled into the game and
                                      the one the page reads, from every .po
  po.py pot ROOT [OUT]                writes the template: every id in the sources
  po.py check ROOT                    fails on a catalogue that is not whole

The reader below takes the part of the format the catalogues use (comments,
flags, msgid, msgstr, strings over several lines) and rejects anything else
with the file and line, so that a broken catalogue stops the build instead of
showing German in its place. Beside the catalogues it writes a pseudo-language,
"qps", with every text in brackets: a text on screen without them did not go
through the catalogue.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

PSEUDO = "qps"
ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "t": "\t"}


class PoError(Exception):
    pass


def unquote(text, where):
    """The string of a quoted po string, or PoError."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise PoError(f"{where}: expected a string in double quotes")
    body = text[1:-1]
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise PoError(f"{where}: unknown escape in string")
            out.append(ESCAPES[body[i + 1]])
            i += 2
            continue
        if c == '"':
            raise PoError(f"{where}: a quote inside a string must be escaped")
        out.append(c)
        i += 1
    return "".join(out)


def read_po(data, name):
    """The entries of a catalogue, in order: (msgid, msgstr, fuzzy, line)."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise PoError(f"{name}: not UTF-8 ({error})") from None
    entries = []
    current = None  # [msgid, msgstr, fuzzy, line]
    field = None
    fuzzy = False
    seen = {}

    def finish():
        nonlocal current
        if current is None:
            return
        if current[1] is None:
            raise PoError(f"{name}:{current[3]}: msgid without msgstr")
        if current[0] in seen:
            raise PoError(f"{name}:{current[3]}: msgid repeats the one of line {seen[current[0]]}")
        seen[current[0]] = current[3]
        entries.append(tuple(current))
        current = None

    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.rstrip("\r").strip()
        where = f"{name}:{number}"
        if not line:
            continue
        if line.startswith("#"):
            if line.startswith("#,") and "fuzzy" in [f.strip() for f in line[2:].split(",")]:
                fuzzy = True
            if line.startswith("#~"):
                raise PoError(f"{where}: obsolete entries do not belong in the catalogue")
            continue
        keyword, _, rest = line.partition(" ")
        if line.startswith('"'):
            if field is None:
                raise PoError(f"{where}: a string that continues nothing")
            current[field] += unquote(line, where)
            continue
        if keyword == "msgid":
            finish()
            current = [unquote(rest.strip(), where), None, fuzzy, number]
            fuzzy = False
            field = 0
        elif keyword == "msgstr":
            if current is None or current[1] is not None:
                raise PoError(f"{where}: msgstr without its msgid")
            current[1] = unquote(rest.strip(), where)
            field = 1
        else:
            raise PoError(f"{where}: unknown keyword {keyword!r}")
    finish()
    return entries


def formats(text):
    """The format directives of a text, in order; PoError for any other."""
    found = []
    i = 0
    while i < len(text):
        if text[i] == "%":
            if i + 1 < len(text) and text[i + 1] in "s%":
                found.append(text[i : i + 2])
                i += 2
                continue
            raise PoError(f"a lone % in {text!r}: write %% for a percent sign")
        i += 1
    return found


def translations(entries, name):
    """The table of a catalogue: every translated entry that is not fuzzy."""
    table = {}
    for msgid, msgstr, fuzzy, line in entries:
        if msgid == "" or fuzzy or msgstr == "":
            continue
        try:
            if formats(msgid) != formats(msgstr):
                raise PoError(f"the formats of {msgstr!r} differ from those of its msgid")
        except PoError as error:
            raise PoError(f"{name}:{line}: {error}") from None
        table[msgid] = msgstr
    return table


def catalogues(po_dir):
    """Language code -> table, for every .po in the folder."""
    found = {}
    for file in sorted(os.listdir(po_dir)):
        if file.endswith(".po"):
            path = os.path.join(po_dir, file)
            with open(path, "rb") as po:
                found[file[:-3]] = translations(read_po(po.read(), path), path)
    return found


def pseudo(ids):
    return {msgid: "[" + msgid + "]" for msgid in ids if msgid}


def cpp_string(text):
    # Every byte past ASCII as an octal escape: the source stays ASCII and
    # no escape can run into the next character.
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '\\"':
            out.append("\\" + c)
        elif 32 <= byte < 127 and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def write_table(po_dir, cpp_out, js_out):
    tables = catalogues(po_dir)
    with open(os.path.join(po_dir, "erzfront.pot"), "rb") as pot:
        ids = [e[0] for e in read_po(pot.read(), "erzfront.pot")]
    listed = sorted(tables)
    tables[PSEUDO] = pseudo(ids)
    lines = [
        "// Written by scripts/po.py from po/*.po at build time; do not edit.",
        '#include "app/texts/Catalogues.h"',
        "",
        "namespace app {",
        "",
        "namespace {",
        "",
    ]
    for code, table in tables.items():
        lines.append(f"constexpr CatalogueEntry Entries_{code}[] = {{")
        for msgid in sorted(table, key=lambda t: t.encode("utf-8")):
            lines.append(f"    {{{cpp_string(msgid)}, {cpp_string(table[msgid])}}},")
        if not table:
            lines.append('    {"", ""},')
        lines.append("};")
        lines.append("")
    lines.append(f"constexpr Catalogue All[] = {{")
    for code, table in tables.items():
        shown = "true" if code in listed else "false"
        lines.append(f'    {{"{code}", Entries_{code}, {len(table)}, {shown}}},')
    lines.append("};")
    lines.append("")
    lines.append("} // namespace")
    lines.append("")
    lines.append("const std::span<const Catalogue> Catalogues(All);")
    lines.append("")
    lines.append("} // namespace app")
    write_if_changed(cpp_out, "\n".join(lines) + "\n")
    page = {code: tables[code] for code in tables}
    script = (
        "// Written by scripts/po.py from po/*.po at build time; do not edit.\n"
        "// The page's texts by language, each looked up by its German text.\n"
        "var ErzfrontTexts = " + json.dumps(page, ensure_ascii=False, sort_keys=True, indent=1) + ";\n"
        "var ErzfrontLanguages = " + json.dumps(["de"] + listed) + ";\n"
    )
    write_if_changed(js_out, script)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


# The sources the template is made from: the game's C++ (TextId and Tr mark
# an id), the page's scripts (erzText), and the desktop entry's actions.
CPP_FOLDERS = ["platform", "game", "render", "play", "ui", "app"]
JS_FILES = ["dist/web/pre.js", "dist/web/keeping.js", "dist/web/games.js", "dist/web/index.html",
            "platform/sdl/web/SdlWebPage.js", "platform/sdl/web/PageStore.js"]
DESKTOP = "dist/io.github.erzfront.Erzfront.desktop"
# The page's own HTML: the text of its elements, their titles and its
# description are ids as they stand.
PAGE = "dist/web/index.html"
def source_files(root):
    cpp = []
    for folder in CPP_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            cpp += [os.path.relpath(os.path.join(base, f), root) for f in files
                    if f.endswith((".cpp", ".h"))]
    js = [f for f in JS_FILES if os.path.exists(os.path.join(root, f))]
    return sorted(cpp), js


def desktop_actions(root):
    """(line, German name) of every desktop action."""
    found = []
    section = ""
    with open(os.path.join(root, DESKTOP), encoding="utf-8") as entry:
        for number, line in enumerate(entry, 1):
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section.startswith("[Desktop Action") and line.startswith("Name="):
                found.append((number, line[len("Name="):]))
    return found


def page_texts(root):
    """(line, text) of every text of the page's HTML: element texts, titles, the description."""
    found = []
    with open(os.path.join(root, PAGE), encoding="utf-8") as page:
        source = page.read()
    body = re.sub(r"<(script|style)\b.*?</\1>", lambda m: "\n" * m.group(0).count("\n"), source,
                  flags=re.S)
    for number, line in enumerate(body.split("\n"), 1):
        for text in re.findall(r">([^<>]*[A-Za-z][^<>]*)<", line):
            if text.strip() and text.strip() != "Erzfront":
                found.append((number, text.strip()))
        for text in re.findall(r'\b(?:title|content)="([^"]*)"', line):
            if " " in text and "=" not in text:
                found.append((number, text))
    return found


def make_pot(root):
    cpp, js = source_files(root)
    # xgettext reads the sources' bytes in the locale's encoding.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    with tempfile.TemporaryDirectory() as work:
        parts = []
        common = ["xgettext", "--from-code=UTF-8", "--no-wrap",
                  "--sort-by-file", "-D", root]
        out = os.path.join(work, "cpp.pot")
        subprocess.run(common + ["-L", "C++", "-k", "-kTr:1", "-kTextId:1", "-o", out] + cpp,
                       check=True, env=env, stderr=subprocess.DEVNULL)
        parts.append(out)
        out = os.path.join(work, "js.pot")
        html = [f for f in js if f.endswith(".html")]
        scripts = [f for f in js if not f.endswith(".html")]
        # The page's HTML holds its script inline: xgettext reads it as JavaScript.
        for page in html:
            with open(os.path.join(root, page), encoding="utf-8") as source:
                inline = "\n".join(re.findall(r"<script>(.*?)</script>", source.read(), re.S))
            copy = os.path.join(work, os.path.basename(page) + ".js")
            with open(copy, "w", encoding="utf-8") as target:
                target.write(inline)
            scripts.append(copy)
        subprocess.run(common + ["-L", "JavaScript", "-k", "-kerzText:1", "-ktextId:1", "-o", out] + scripts,
                       check=True, env=env, stderr=subprocess.DEVNULL)
        parts.append(out)
        text = ""
        for part in parts:
            if os.path.exists(part):
                with open(part, encoding="utf-8") as p:
                    # Each part's header goes; ours is written below.
                    blocks = p.read().split("\n\n")
                    text += "\n\n".join(b for b in blocks if 'msgid ""\nmsgstr ""' not in b).replace(work + "/", "dist/web/").replace(
                        "dist/web/index.html.js", "dist/web/index.html") + "\n"
    entries = [(e[0], e[3]) for e in read_po(text.encode("utf-8"), "xgettext")]
    references = {}
    for block in text.split("\n\n"):
        refs = [l[3:] for l in block.splitlines() if l.startswith("#: ")]
        ids = [e for e in read_po(block.encode("utf-8"), "xgettext")] if "msgid" in block else []
        for e in ids:
            references.setdefault(e[0], []).extend(refs)
    for number, name in desktop_actions(root):
        references.setdefault(name, []).append(f"{DESKTOP}:{number}")
    for number, text in page_texts(root):
        references.setdefault(text, []).append(f"{PAGE}:{number}")
    header = ('# The texts of Erzfront. Made by scripts/po.py pot; do not edit.\n'
              'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
              '"Content-Transfer-Encoding: 8bit\\n"\n')
    body = []
    for msgid in references:
        refs = " ".join(sorted(set(" ".join(references[msgid]).split())))
        where = f"#: {refs}\n" if refs else "#. awaited: the code that shows it is on its way\n"
        flag = "#, c-format\n" if "%s" in msgid else ""
        body.append(f"{where}{flag}msgid {po_string(msgid)}\nmsgstr \"\"\n")
    return header + "\n" + "\n".join(body)


def po_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace(
        "\t", "\\t") + '"'


def check(root):
    """Every fault of the catalogues, one a line; none when they are whole."""
    faults = []
    po_dir = os.path.join(root, "po")
    pot_path = os.path.join(po_dir, "erzfront.pot")
    with open(pot_path, "rb") as pot:
        pot_ids = {e[0] for e in read_po(pot.read(), pot_path) if e[0]}
    made = {e[0] for e in read_po(make_pot(root).encode("utf-8"), "sources") if e[0]}
    for msgid in sorted(made - pot_ids):
        faults.append(f"po/erzfront.pot: lacks {msgid!r}, which the sources use "
                      "(run scripts/po.py pot)")
    for msgid in sorted(pot_ids - made):
        faults.append(f"po/erzfront.pot: holds {msgid!r}, which no source uses any more")
    desktop = {}
    with open(os.path.join(root, DESKTOP), encoding="utf-8") as entry:
        lines = entry.read().splitlines()
    for file in sorted(os.listdir(po_dir)):
        if not file.endswith(".po"):
            continue
        path = os.path.join(po_dir, file)
        code = file[:-3]
        result = subprocess.run(["msgfmt", "-c", "--check-format", "-o", os.devnull, path],
                                capture_output=True, text=True)
        if result.returncode != 0:
            faults.append(f"{path}: msgfmt -c: {result.stderr.strip()}")
        try:
            with open(path, "rb") as po:
                entries = read_po(po.read(), path)
        except PoError as error:
            faults.append(str(error))
            continue
        have = set()
        for msgid, msgstr, fuzzy, line in entries:
            if not msgid:
                continue
            have.add(msgid)
            if fuzzy:
                faults.append(f"{path}:{line}: {msgid!r} is fuzzy")
            elif msgstr == "":
                faults.append(f"{path}:{line}: {msgid!r} is not translated")
            else:
                try:
                    if formats(msgid) != formats(msgstr):
                        faults.append(f"{path}:{line}: the formats of {msgstr!r} differ "
                                      f"from those of {msgid!r}")
                except PoError as error:
                    faults.append(f"{path}:{line}: {error}")
            if msgid not in pot_ids:
                faults.append(f"{path}:{line}: {msgid!r} is not in po/erzfront.pot")
        for msgid in sorted(pot_ids - have):
            faults.append(f"{path}: lacks {msgid!r}")
        table = {e[0]: e[1] for e in entries}
        # The desktop entry's actions carry the catalogue's words beside the German.
        for number, name in desktop_actions(root):
            want = f"Name[{code}]={table.get(name, '')}"
            if want not in lines:
                faults.append(f"{DESKTOP}:{number}: the action {name!r} lacks {want!r}")
    return faults


def main(argv):
    try:
        if len(argv) == 5 and argv[1] == "table":
            write_table(argv[2], argv[3], argv[4])
            return 0
        if len(argv) in (3, 4) and argv[1] == "pot":
            text = make_pot(argv[2])
            out = argv[3] if len(argv) == 4 else os.path.join(argv[2], "po", "erzfront.pot")
            write_if_changed(out, text)
            return 0
        if len(argv) == 3 and argv[1] == "check":
            faults = check(argv[2])
            for fault in faults:
                print(fault, file=sys.stderr)
            if not faults:
                print("The catalogues are whole.")
            return 1 if faults else 0
    except PoError as error:
        print(f"po.py: {error}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
