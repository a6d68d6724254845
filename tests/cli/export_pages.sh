#!/usr/bin/env bash
# The page and picture exports read back by other programs: the PDF's text in Japanese
# (pdftotext), the SVG as XML with its grid lines, the PNG and BMP files' sizes.
set -euo pipefail
cli="$1"; fixtures="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
"$cli" export "$fixtures/print/work7.crp" --pdf "$work/w.pdf"
text="$(pdftotext -layout "$work/w.pdf" -)"
grep -q "work.*\.crp" <<<"$text" || { echo "header file name missing from the PDF"; exit 1; }
grep -q "ラ ー メ ン" <<<"$text" || { echo "grid letters missing from the PDF:"; echo "$text"; exit 1; }
grep -Eq -- "- ?1 ?-" <<<"$text" || { echo "footer page number missing"; exit 1; }

"$cli" export "$fixtures/print/work7.crp" --svg "$work/w.svg"
python3 - "$work/w.svg" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = "{http://www.w3.org/2000/svg}"
shapes = [e for e in root.iter() if e.tag in (ns + "path", ns + "rect", ns + "line", ns + "polyline")]
texts = "".join(t.text or "" for t in root.iter(ns + "text"))
assert len(shapes) >= 49, f"only {len(shapes)} shapes: the grid is missing"
assert "カ" in texts and "ド" in texts, "letters missing from the SVG: " + texts[:80]
# A viewer without the settings' font still draws with a sans-serif, not its default serif.
families = {e.get("font-family") for e in root.iter() if e.get("font-family")}
assert families and all(f.endswith("sans-serif") for f in families), families
PY

"$cli" export "$fixtures/print/work7.crp" --png "$work/w.png" --dpi 192
python3 - "$work/w.png" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
assert d[:8] == b"\x89PNG\r\n\x1a\n"
w, h = struct.unpack(">II", d[16:24])
assert (w, h) == (2 * (30 * 7 + 13), 2 * (30 * 7 + 13)), (w, h)
PY

"$cli" export "$fixtures/print/work7.crp" --bmp1 "$work/w.bmp"
python3 - "$work/w.bmp" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
w, h, planes, bits = struct.unpack("<iiHH", d[18:30])
assert (w, h, bits) == (223, 223, 1), (w, h, bits)
assert len(d) == 62 + 28 * 223
PY
# A distribution file: the question page shows the hint letters only, the answer page every letter.
"$cli" export "$fixtures/print/numcro7.crx" --pdf "$work/q.pdf"
"$cli" export "$fixtures/print/numcro7.crx" --pdf "$work/a.pdf" --page answer
q="$(pdftotext "$work/q.pdf" -)"; a="$(pdftotext "$work/a.pdf" -)"
grep -q "チェック表" <<<"$q" || { echo "check table heading missing"; exit 1; }
grep -q "質問" <<<"$q" || { echo "answer-field heading missing"; exit 1; }
grep -q "ド" <<<"$q" && { echo "the question page gives away a letter"; exit 1; }
grep -q "ド" <<<"$a" || { echo "the answer page lacks a letter"; exit 1; }
"$cli" export "$fixtures/print/cross7.crx" --pdf "$work/c.pdf" --page answer
grep -q "ラ ー メ ン" <<<"$(pdftotext -layout "$work/c.pdf" -)" || { echo "crossword answer page lacks its letters"; exit 1; }
echo "exports read back"
