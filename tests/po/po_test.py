#!/usr/bin/env python3
"""The catalogue reader of scripts/po.py: what it takes, and the malformed
catalogues it refuses with the file and the line, so that a broken .po stops
the build instead of showing German in its place."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import po  # noqa: E402

HEADER = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'


class ReadPo(unittest.TestCase):
    def test_reads_entries_escapes_and_continued_strings(self):
        text = HEADER + (
            '# a comment\n'
            'msgid "Neues Spiel"\nmsgstr "New game"\n\n'
            'msgid ""\n"Das Spiel geht weiter:\\n"\nmsgstr "The game goes on:\\n"\n\n'
            '#, fuzzy\nmsgid "Tempo"\nmsgstr "Speed"\n\n'
            'msgid "Sag \\"ja\\"\\tund \\\\"\nmsgstr "Say \\"yes\\""\r\n'
        )
        entries = po.read_po(text.encode("utf-8"), "t.po")
        table = po.translations(entries, "t.po")
        self.assertEqual(table, {"Neues Spiel": "New game",
                                 "Das Spiel geht weiter:\n": "The game goes on:\n",
                                 'Sag "ja"\tund \\': 'Say "yes"'})
        # A fuzzy entry is read, but not taken: it shows the German text.
        self.assertIn(("Tempo", "Speed", True, 13), entries)

    def test_refuses_malformed_catalogues_naming_the_line(self):
        cases = [
            ("unterminated string", 'msgid "Pause\nmsgstr "Pause"\n', "t.po:1"),
            ("msgstr first", 'msgstr "x"\n', "t.po:1"),
            ("msgid without msgstr", 'msgid "a"\n\nmsgid "b"\nmsgstr "c"\n', "t.po:1"),
            ("two msgstr", 'msgid "a"\nmsgstr "b"\nmsgstr "c"\n', "t.po:3"),
            ("continuation of nothing", '"lost"\n', "t.po:1"),
            ("unknown escape", 'msgid "a\\q"\nmsgstr "b"\n', "t.po:1"),
            ("bare quote", 'msgid "a"b"\nmsgstr "c"\n', "t.po:1"),
            ("plural", 'msgid "a"\nmsgid_plural "as"\nmsgstr[0] "b"\n', "t.po:2"),
            ("context", 'msgctxt "x"\nmsgid "a"\nmsgstr "b"\n', "t.po:1"),
            ("repeated id", 'msgid "a"\nmsgstr "b"\n\nmsgid "a"\nmsgstr "c"\n', "t.po:4"),
            ("obsolete entry", '#~ msgid "a"\n', "t.po:1"),
            ("no quotes", 'msgid Pause\nmsgstr "Pause"\n', "t.po:1"),
        ]
        for name, text, where in cases:
            with self.subTest(name):
                with self.assertRaises(po.PoError) as caught:
                    po.read_po(text.encode("utf-8"), "t.po")
                self.assertIn(where, str(caught.exception))

    def test_refuses_bytes_that_are_not_utf8(self):
        with self.assertRaises(po.PoError):
            po.read_po(b'msgid "Gr\xf6\xdfe"\nmsgstr "size"\n', "t.po")

    def test_refuses_a_translation_whose_formats_differ(self):
        cases = [
            ('msgid "Datei %s kann nicht geöffnet werden"\nmsgstr "Cannot open file"\n'),
            ('msgid "%s ist kein Ordner"\nmsgstr "%s is %s"\n'),
            ('msgid "100 %%"\nmsgstr "100 %"\n'),
        ]
        for text in cases:
            with self.subTest(text):
                entries = po.read_po(text.encode("utf-8"), "t.po")
                with self.assertRaises(po.PoError):
                    po.translations(entries, "t.po")


class Table(unittest.TestCase):
    def test_writes_each_catalogue_and_the_bracketed_pseudo_language(self):
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "erzfront.pot"), "w", encoding="utf-8") as pot:
                pot.write(HEADER + 'msgid "Größe"\nmsgstr ""\n\nmsgid "Pause"\nmsgstr ""\n')
            with open(os.path.join(work, "xx.po"), "w", encoding="utf-8") as cat:
                cat.write(HEADER + 'msgid "Größe"\nmsgstr "Taille ?"\n\nmsgid "Pause"\nmsgstr ""\n')
            cpp = os.path.join(work, "out", "Catalogues.cpp")
            js = os.path.join(work, "out", "texts.js")
            po.write_table(work, cpp, js)
            with open(cpp, encoding="ascii") as source:
                code = source.read()
            # Every byte past ASCII as an octal escape; the untranslated entry left out.
            self.assertIn('{"Gr\\303\\266\\303\\237e", "Taille \\077"}', code)
            self.assertIn('{"xx", Entries_xx, 1, true}', code)
            self.assertIn('{"qps", Entries_qps, 2, false}', code)
            self.assertIn('"[Pause]"', code)
            with open(js, encoding="utf-8") as page:
                table = page.read()
            self.assertIn('"Größe": "Taille ?"', table)
            self.assertIn('var ErzfrontLanguages = ["de", "xx"];', table)


class Check(unittest.TestCase):
    """The CI check on a small tree: one source, one desktop action, one page."""

    SOURCE = 'auto a = Tr("Neues Spiel");\nauto b = Tr("Datei %s fehlt", {name});\n'
    DESKTOP = ("[Desktop Entry]\nName=Erzfront\nActions=continue;\n\n"
               "[Desktop Action continue]\nName=Weiterspielen\nName[en]=Continue\n")
    PAGE = '<html><body><a id="new">Neues Spiel</a></body></html>\n'
    POT = HEADER + ('msgid "Neues Spiel"\nmsgstr ""\n\nmsgid "Datei %s fehlt"\nmsgstr ""\n\n'
                    'msgid "Weiterspielen"\nmsgstr ""\n')
    WHOLE = {"Neues Spiel": "New game", "Datei %s fehlt": "File %s is missing",
             "Weiterspielen": "Continue"}

    def faults(self, entries, pot=POT, source=SOURCE, desktop=DESKTOP):
        with tempfile.TemporaryDirectory() as root:
            files = {"app/Game.cpp": source, "dist/" + os.path.basename(po.DESKTOP): desktop,
                     "dist/web/index.html": self.PAGE, "po/erzfront.pot": pot,
                     "po/en.po": HEADER.replace('"Content', '"Language: en\\n"\n"Content') + entries}
            for name, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w", encoding="utf-8") as out:
                    out.write(text)
            return "\n".join(po.check(root))

    @staticmethod
    def entries(table, flags=None):
        flags = flags or {}
        return "".join("%smsgid %s\nmsgstr %s\n\n" % (
            flags.get(k, "#, c-format\n" if "%s" in k else ""), po.po_string(k), po.po_string(v))
            for k, v in table.items())

    def test_a_whole_catalogue_passes(self):
        self.assertEqual("", self.faults(self.entries(self.WHOLE)))

    def test_each_fault_of_a_catalogue_is_named(self):
        cases = [
            ("untranslated", dict(self.WHOLE, **{"Neues Spiel": ""}), {}, "'Neues Spiel' is not translated"),
            ("fuzzy", self.WHOLE, {"Neues Spiel": "#, fuzzy\n"}, "'Neues Spiel' is fuzzy"),
            ("format lost", dict(self.WHOLE, **{"Datei %s fehlt": "A file is missing"}), {},
             "the formats of 'A file is missing' differ"),
            ("missing entry", {k: v for k, v in self.WHOLE.items() if k != "Weiterspielen"}, {},
             "lacks 'Weiterspielen'"),
            ("id the template lacks", dict(self.WHOLE, Extra="More"), {},
             "'Extra' is not in po/erzfront.pot"),
            ("desktop action untranslated", dict(self.WHOLE, Weiterspielen="Go on"), {},
             "lacks 'Name[en]=Go on'"),
        ]
        for name, table, flags, fault in cases:
            with self.subTest(name):
                self.assertIn(fault, self.faults(self.entries(table, flags)))

    def test_msgfmt_refuses_what_it_refuses(self):
        broken = self.entries(self.WHOLE) + 'msgid "Neues Spiel"\nmsgstr "again"\n'
        self.assertIn("msgfmt -c", self.faults(broken))

    def test_an_id_in_the_code_that_the_template_lacks_is_named(self):
        faults = self.faults(self.entries(self.WHOLE),
                             source=self.SOURCE + 'auto c = TextId("Tempo");\n')
        self.assertIn("po/erzfront.pot: lacks 'Tempo'", faults)


if __name__ == "__main__":
    unittest.main()
