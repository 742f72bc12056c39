#!/usr/bin/env python3
"""Writes the page's words as JavaScript: each word's English and Persian, the Persian read from
the desktop's translation file, so that the page keeps no second copy of a translated text.
Also the whole of the contexts the page shows texts of (the presets' and patterns' lines).
With a fourth file, also the explanation's Persian as a C++ table, sorted for a binary search.
Usage: words.py WORDS.txt edgelab_fa.ts OUT.js [OUT.h]"""
import json
import re
import sys
import xml.etree.ElementTree as ElementTree

words_file, translations_file, out_file = sys.argv[1:4]
table_file = sys.argv[4] if len(sys.argv) > 4 else None

catalogue = {}
for context in ElementTree.parse(translations_file).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is not None and translation.text and translation.get("type") is None:
            catalogue[(name, source)] = translation.text


def plain(text):
    """A text without its keyboard accelerator and the marks that keep a label's direction."""
    text = re.sub(r"\s*\(&.\)", "", text).replace("\u200f", "")
    return re.sub(r"&(.)", r"\1", text)


words = {}
for line in open(words_file, encoding="utf-8"):
    line = line.rstrip("\n")
    if not line or line.startswith("#"):
        continue
    fields = line.split("\t")
    key, context, english = fields[0], fields[1], fields[2]
    if context == "web":
        persian = fields[3]
    elif (context, english) in catalogue:
        persian = catalogue[(context, english)]
    else:
        sys.exit(f"words.py: no Persian for “{english}” in {context}")
    words[key] = [plain(english), plain(persian)]

lines = {english: persian for (context, english), persian in catalogue.items()
         if context in ("kernels", "patterns")}
with open(out_file, "w", encoding="utf-8") as out:
    out.write("const WORDS = " + json.dumps(words, ensure_ascii=False) + ";\n")
    out.write("const LINES_FA = " + json.dumps(lines, ensure_ascii=False) + ";\n")

if table_file:
    entries = sorted((context, source, persian) for (context, source), persian in catalogue.items()
                     if context in ("explanation", "ExplainPanel"))
    with open(table_file, "w", encoding="utf-8") as out:
        out.write("#pragma once\n// Made from translations/edgelab_fa.ts by web/words.py.\n")
        out.write("struct Translated {\n    const char *context, *source, *translation;\n};\n")
        out.write("inline constexpr Translated explanation_fa[] = {\n")
        for context, source, persian in entries:
            out.write("    {%s, %s, %s},\n" % tuple(json.dumps(t, ensure_ascii=False)
                                                   for t in (context, source, persian)))
        out.write("};\n")
