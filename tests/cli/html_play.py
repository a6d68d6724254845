#!/usr/bin/env python3
"""Plays an exported web page in headless Chromium as a solver would: clicks cells, types
letters (romaji keys where the table below has them, digit keys, the palette for Latin letters,
committed input-method text otherwise),
asks for the solution check and reads its answer from the page.

usage: html_play.py CHROMIUM PAGE.html DIST.crx WORKDIR
"""
import html, json, os, subprocess, sys

chromium, page, crx, work = sys.argv[1:5]
text = open(crx, "rb").read().decode("cp932")
keys = {}
for line in text.splitlines():
    if "=" in line and not line.startswith("["):
        k, v = line.split("=", 1)
        keys[k] = v
w, h = int(keys["Width"]), int(keys["Height"])
numcro = keys.get("Puzzle") == "1"
rows = [keys["Line%d" % (y + 1)].split(",") for y in range(h)]

romaji = {"ラ": "ra", "ス": "su", "サ": "sa", "ク": "ku", "ン": "nn", "ー": "-", "コ": "ko", "ヴ": "vu", "カ": "ka"}


def how(letter):
    """How a solver enters a letter: romaji keys, a digit key (the browser types it half-width),
    the page's palette for a Latin letter (its key spells romaji), or the input method."""
    if letter in romaji:
        return ["keys", romaji[letter]]
    # A hiragana puzzle: the letters typed as romaji and as hiragana from the input method in turn.
    if "ぁ" <= letter <= "ゖ":
        how.hiragana = getattr(how, "hiragana", 0) + 1
        katakana = chr(ord(letter) + 0x60)
        if katakana in romaji and how.hiragana % 2:
            return ["keys", romaji[katakana]]
        return ["ime", letter]
    if "０" <= letter <= "９":
        return ["digit", chr(ord(letter) - 0xFEE0)]
    if "Ａ" <= letter <= "Ｚ":
        return ["palette", letter]
    return ["ime", letter]


moves = []  # [x, y, how, what]
if numcro:
    taiou = keys["Taiou"]
    hints = {int(n) for n in keys["Hint"].split(",") if n}
    seen = set()
    for y in range(h):
        for x in range(w):
            n = int(rows[y][x])
            if n >= 1 and n not in hints and n not in seen:
                seen.add(n)
                letter = taiou[n - 1]
                moves.append([x, y] + how(letter))
else:
    for y in range(h):
        for x in range(w):
            c = rows[y][x]
            if c not in ("■", "＿"):
                moves.append([x, y, "keys" if c in romaji else "ime", romaji.get(c, c)])

harness = os.path.join(work, "harness.html")
with open(harness, "w", encoding="utf-8") as f:
    f.write("""<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<iframe id="f" src="%s" width="1000" height="800"></iframe>
<iframe id="narrow" src="%s" width="120" height="400"></iframe><pre id="out"></pre>
<script>
const moves=%s, out=[];
let loading=2;
const done=()=>{if(--loading===0) document.getElementById("out").textContent=out.join("\\n");};
// In a window narrower than the board the cells keep their size (the page scrolls sideways).
document.getElementById("narrow").onload=()=>{
  const cells=Array.from(document.getElementById("narrow").contentWindow.document.querySelectorAll("#grid td"));
  out.push("cell sizes: "+Array.from(new Set(cells.map(c=>c.offsetWidth+"x"+c.offsetHeight))).join(" "));
  done();
};
document.getElementById("f").onload=()=>{
  const w=document.getElementById("f").contentWindow, d=w.document;
  const keys=d.getElementById("keys"), grid=d.getElementById("grid");
  const click=(x,y)=>grid.rows[y].cells[x].dispatchEvent(new w.MouseEvent("mousedown",{bubbles:true}));
  const check=()=>{d.getElementById("check").click();out.push("result: "+d.getElementById("result").textContent);};
  function play(m){
    click(m[0],m[1]);
    if(m[2]==="keys"){for(const k of m[3]) keys.dispatchEvent(new w.KeyboardEvent("keydown",{key:k,bubbles:true}));}
    else if(m[2]==="palette"){d.querySelector('#palette button[data-k="'+m[3]+'"]').dispatchEvent(new w.MouseEvent("mousedown",{bubbles:true}));}
    else if(m[2]==="digit"){
      // A key the page does not take is typed into the box by the browser.
      if(keys.dispatchEvent(new w.KeyboardEvent("keydown",{key:m[3],bubbles:true,cancelable:true}))){
        keys.value=m[3];keys.dispatchEvent(new w.InputEvent("input",{bubbles:true,data:m[3]}));}}
    else {keys.value=m[3];keys.dispatchEvent(new w.InputEvent("input",{bubbles:true,data:m[3]}));}
  }
  // Romaji with a contracted sound spells two letters from the first cell, as in the program.
  if(!%s){click(moves[0][0],moves[0][1]);for(const k of "kyo") keys.dispatchEvent(new w.KeyboardEvent("keydown",{key:k,bubbles:true}));
    out.push("romaji: "+Array.from(grid.querySelectorAll("td .l")).map(l=>l.textContent).join(""));
    // An n left pending is ン where it was typed, not the start of the next cell's syllable.
    click(moves[0][0],moves[0][1]);keys.dispatchEvent(new w.KeyboardEvent("keydown",{key:"n",bubbles:true}));
    click(moves[1][0],moves[1][1]);keys.dispatchEvent(new w.KeyboardEvent("keydown",{key:"a",bubbles:true}));
    const letter=m=>grid.rows[m[1]].cells[m[0]].querySelector(".l").textContent;
    out.push("pending n: "+letter(moves[0])+letter(moves[1]));}
  // Half the board first: the check must say it is not solved yet.
  moves.slice(0, moves.length>>1).forEach(play); check();
  moves.slice(moves.length>>1).forEach(play); check();
  done();
};
</script></body></html>""" % (html.escape(os.path.basename(page)), html.escape(os.path.basename(page)),
                               json.dumps(moves, ensure_ascii=False),
                               json.dumps(numcro)))

profile = os.path.join(work, "profile")
args = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + profile, "--allow-file-access-from-files", "--virtual-time-budget=5000",
        "--dump-dom", "file://" + os.path.abspath(harness)]
dom = subprocess.run(args, capture_output=True, timeout=120).stdout.decode("utf-8", "replace")
start = dom.find('<pre id="out">')
results = html.unescape(dom[start + 14:dom.find("</pre>", start)]) if start >= 0 else ""
print(results)
lines = [l for l in results.splitlines() if l.startswith("result: ")]
if len(lines) != 2 or "まだ正解ではありません" not in lines[0] or "正解です" not in lines[1]:
    print("the page did not check the solution as expected", file=sys.stderr)
    sys.exit(1)
if not numcro and "pending n: ンア" not in results.splitlines():
    print("a pending n went on to the next cell", file=sys.stderr)
    sys.exit(1)
sizes = [l for l in results.splitlines() if l.startswith("cell sizes: ")]
if len(sizes) != 1 or len(sizes[0].split()) != 3 or len(set(sizes[0].split()[2].split("x"))) != 1:
    print("the grid's cells are not square and of one size in a narrow window", file=sys.stderr)
    sys.exit(1)
if not numcro and "romaji: キヨ" not in results.splitlines():
    print("romaji kyo did not give キヨ on the page", file=sys.stderr)
    sys.exit(1)
