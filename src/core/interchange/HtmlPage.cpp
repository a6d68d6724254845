/*
 * Writes a single HTML page on which a puzzle can be solved in a browser. BuildHtmlPage writes the
 * headings and empty containers, then a JSON object PUZZLE built by puzzleJson, followed by the
 * style sheet and a script. The script fills the grid, and either the clue lists or the check
 * table, answer field and palette, from that object; it also handles typing, romaji composition
 * and the answer check. Text placed into markup passes through htmlText, and strings in the JSON
 * through jsonString. The ids and JSON keys written here are the ones the script looks up by name.
 */
#include "interchange/HtmlPage.h"

#include "edit/RomajiComposer.h"
#include "text/JsonText.h"
#include "text/Utf8.h"

namespace kelvane {

namespace {

// A JSON string literal that is also safe inside an HTML script element.
std::string jsonString(const std::u32string& text) { return jsonQuote(text, true); }

// Escapes byte by byte over the UTF-8 text. The four characters are ASCII, and ASCII bytes never
// occur inside a multibyte UTF-8 sequence, so no character is split.
std::string htmlText(const std::u32string& text) {
    std::string out;
    for (char c : toUtf8(text)) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The clue a solver reads: a word without a clue is written "｛word｝" in the file, which would give
// the answer away; it gets an empty clue, as a word not yet complete does.
std::u32string solverClue(const std::u32string& value) {
    // For example, "｛ネコ｝" gives an empty clue, while a lone "｛" is shorter than two characters and
    // is kept.
    if (value.size() >= 2 && value.front() == U'｛' && value.back() == U'｝') return {};
    return value;
}

// Builds PUZZLE with kind, w, h, numbers and solution row by row, the letter tables taiou and
// taiouAny, hint and answer numbers, down and across clues as [number, clue] pairs, headings and
// the romaji table. The script reads these names, so each must change on both sides together.
std::string puzzleJson(const print::PrintBoard& board, const ExportOptionSettings& options) {
    std::string j = "{";
    j += "\"kind\":" + std::string(board.Kind == NumCro ? "\"numcro\"" : "\"crossword\"");
    j += ",\"w\":" + std::to_string(board.Width) + ",\"h\":" + std::to_string(board.Height);
    j += ",\"numbers\":[";
    for (int y = 0; y < board.Height; ++y) {
        if (y) j += ",";
        j += "[";
        for (int x = 0; x < board.Width; ++x) {
            if (x) j += ",";
            // Rows or columns missing from CellNumbers are written as 0, so each of the Height
            // rows has exactly Width entries for the script's num(x,y).
            const int v =
                y < static_cast<int>(board.CellNumbers.size()) && x < static_cast<int>(board.CellNumbers[y].size())
                    ? board.CellNumbers[y][x]
                    : 0;
            j += std::to_string(v);
        }
        j += "]";
    }
    j += "],\"solution\":[";
    for (int y = 0; y < board.Height; ++y) {
        if (y) j += ",";
        std::u32string row;
        // Each solution row becomes one string of the row's cell characters, read by the script as
        // P.solution[y][x].
        for (int x = 0; x < board.Width; ++x) row += board.cell(x, y);
        j += jsonString(row);
    }
    // The script finds number n at taiou[n-1], and a given value n below -1 at taiouAny[-n-2]; for
    // example, -3 reads taiouAny[1].
    j += "],\"taiou\":" + jsonString(board.Taiou) + ",\"taiouAny\":" + jsonString(board.TaiouAny);
    j += ",\"hints\":[";
    for (std::size_t i = 0; i < board.HintNumbers.size(); ++i)
        j += (i ? "," : "") + std::to_string(board.HintNumbers[i]);
    j += "],\"answer\":[";
    for (std::size_t i = 0; i < board.AnswerNumbers.size(); ++i)
        j += (i ? "," : "") + std::to_string(board.AnswerNumbers[i]);
    j += "],\"down\":[";
    bool first = true;
    for (std::size_t i = 0; i < board.NumberedCells.size(); ++i) {
        // Entries whose down clue is {N/A} are left out. The rest keep index + 1 as their number,
        // so the first numbered cell is 1.
        if (board.NumberedCells[i].DownClue == U"{N/A}") continue;
        j += (first ? "" : ",") + std::string("[") + std::to_string(i + 1) + "," +
             jsonString(solverClue(board.NumberedCells[i].DownClue)) + "]";
        first = false;
    }
    j += "],\"across\":[";
    first = true;
    for (std::size_t i = 0; i < board.NumberedCells.size(); ++i) {
        // The same filter applies to across clues; a cell can appear in one list, both or neither.
        if (board.NumberedCells[i].AcrossClue == U"{N/A}") continue;
        j += (first ? "" : ",") + std::string("[") + std::to_string(i + 1) + "," +
             jsonString(solverClue(board.NumberedCells[i].AcrossClue)) + "]";
        first = false;
    }
    j += "],\"headings\":{\"check\":" + jsonString(options.OutputCheck) +
         ",\"answer\":" + jsonString(options.OutputAnswer) + ",\"question\":" + jsonString(options.OutputQuestion) +
         ",\"down\":" + jsonString(options.OutputDown) + ",\"across\":" + jsonString(options.OutputAcross) + "}";
    // The program's own romaji spellings, so kya, sha, ja... type on the page as they do in the input bar.
    j += ",\"romaji\":{";
    first = true;
    // Each spelling maps to its kana. The script also collects every proper prefix of each
    // spelling, so it knows when to wait for more keys.
    for (const auto& [spelling, kana] : RomajiComposer::spellings()) {
        j += (first ? "" : ",") + jsonString(spelling) + ":" + jsonString(kana);
        first = false;
    }
    return j + "}}";
}

// These class names match the ones the script sets: black and none for cells without input, same
// for cells sharing the selected number, word for the current crossword word, cur for the cursor
// and given for hint letters. #keys is placed off-screen and transparent, so it can hold focus and
// receive typing without being seen.
constexpr const char* Style = R"CSS(
body{font-family:"Noto Sans CJK JP","Hiragino Sans","Yu Gothic",sans-serif;margin:16px;color:#222;background:#fafafa}
h1{font-size:20px;margin:0 0 12px}
#wrap{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}
table.grid{border-collapse:collapse;user-select:none}
table.grid td{width:36px;min-width:36px;height:36px;border:1px solid #333;position:relative;text-align:center;vertical-align:middle;
 font-size:20px;background:#fff;cursor:pointer;padding:0}
table.grid td.black{background:#222;cursor:default}
table.grid td.none{background:#fff;cursor:default}
table.grid td.same{background:#fff3b0}
table.grid td.word{background:#e3f0ff}
table.grid td.cur{background:#ffd24d}
table.grid td .n{position:absolute;left:2px;top:0;font-size:10px;line-height:11px}
table.grid td.given{color:#0a5}
.boxes{display:flex;flex-wrap:wrap;gap:2px 0;max-width:600px}
.box{width:30px;text-align:center;cursor:pointer}
.box .n{font-size:10px;height:12px}
.box .l{border:1px solid #333;height:28px;line-height:28px;font-size:18px;background:#fff}
.box.sel .l{background:#ffd24d}
.box.hint .l{color:#0a5}
h2{font-size:15px;margin:14px 0 4px}
#palette{display:grid;grid-template-columns:repeat(10,30px);gap:2px;margin-top:10px}
#palette button{width:30px;height:30px;font-size:16px;padding:0}
#palette button.used{background:#ddd;color:#888}
ol.clues{list-style:none;padding:0;margin:0;max-width:360px}
ol.clues li{cursor:pointer;padding:1px 4px}
ol.clues li.sel{background:#e3f0ff}
#check{margin-top:12px;font-size:15px;padding:4px 16px}
#result{margin-top:8px;font-weight:bold;min-height:1.4em}
#result.ok{color:#0a5}
#result.ng{color:#c22}
#keys{position:absolute;left:-1000px;top:0;width:10px;opacity:0}
)CSS";

// The script keeps the solver's letters in guess, indexed by number, for a number crossword, and
// in entry, indexed by cell, for a crossword; hint numbers start filled and refuse changes. In a
// number crossword, put first clears the same letter from every other non-hint number, then
// ignores a letter a hint holds. In a crossword, put writes the cell and steps along the current
// word. Romaji keys collect in roma while they are still a prefix of a spelling, so "ky" waits and
// "kya" yields its kana.
constexpr const char* Script = R"JS(
(function(){
const P=PUZZLE, W=P.w, H=P.h, numcro=P.kind==="numcro";
const grid=document.getElementById("grid"), keys=document.getElementById("keys");
const result=document.getElementById("result");
const small="ァィゥェォャュョッヮヵヶヲ", large="アイウエオヤユヨツワカケオ";
const letters=P.taiou+P.taiouAny;
function fold(c){
  const k=c.codePointAt(0);
  if(k>=0x3041&&k<=0x3096) c=String.fromCodePoint(k+0x60);
  const i=small.indexOf(c); if(i>=0) c=large[i];
  // A puzzle written in hiragana is solved in hiragana: a kana it has only as hiragana is taken so,
  // however it was typed.
  const h=c.codePointAt(0)>=0x30A1&&c.codePointAt(0)<=0x30F6?String.fromCodePoint(c.codePointAt(0)-0x60):c;
  if(h!==c&&letters.includes(h)&&!letters.includes(c)) c=h;
  // Letters, digits and signs typed half-width are the full-width cell letters, as in the program
  // (";" stays as it is).
  if(/^[a-z]$/.test(c)) c=c.toUpperCase();
  const a=c.codePointAt(0); if(a>0x20&&a<0x7F&&c!==";") c=String.fromCodePoint(a+0xFEE0);
  return c;
}
const romaji=P.romaji, romajiPrefix=new Set();
for(const k in romaji) for(let i=1;i<k.length;i++) romajiPrefix.add(k.slice(0,i));
let roma="";
// Composes like the program's input bar: returns the kana completed by this key, and
// letters that start no spelling as they are.
function fromRomaji(ch){
  roma+=ch.toLowerCase(); let out="";
  while(roma){
    if(romajiPrefix.has(roma)) break;
    if(romaji[roma]!==undefined){out+=romaji[roma];roma="";break;}
    const a=roma[0], b=roma[1]||"";
    if(a==="n"&&b&&!"aiueoy".includes(b)) out+="ン";
    else if(b&&a===b&&!"aiueo-".includes(a)) out+="ッ";
    else if(a==="t"&&b==="c") out+="ッ";
    else out+=a;
    roma=roma.slice(1);
  }
  return out;
}
// Leaving a cell ends the spelling as the input bar's Enter does: a pending n is ン, other letters go.
function flushRomaji(){const n=roma==="n";roma="";if(n) put("ン");}
const cells=[]; let cx=-1, cy=-1, dir=0;
const num=(x,y)=>P.numbers[y][x];
const sol=(x,y)=>P.solution[y][x];
function letterFor(n){ if(n>0) return P.taiou[n-1]||""; if(n<-1) return P.taiouAny[-n-2]||""; return ""; }
const N=P.taiou.length;
const guess=new Array(N+1).fill("");
for(const h of P.hints) guess[h]=letterFor(h);
const entry=[]; for(let y=0;y<H;y++){entry.push(new Array(W).fill(""));}
function open(x,y){ if(x<0||y<0||x>=W||y>=H) return false; if(numcro) return num(x,y)>=1; return sol(x,y)!=="■"; }
for(let y=0;y<H;y++){
  const tr=grid.insertRow(); const row=[];
  for(let x=0;x<W;x++){
    const td=tr.insertCell(); row.push(td);
    const v=num(x,y);
    if(v===-1||(!numcro&&sol(x,y)==="■")){td.className="black";continue;}
    if(numcro&&v===0){td.className="none";continue;}
    if(numcro&&v<-1){td.className="none given";td.textContent=letterFor(v);continue;}
    td.addEventListener("mousedown",e=>{e.preventDefault(); select(x,y,true);});
  }
  cells.push(row);
}
const checkBoxes=[], answerBoxes=[];
function makeBox(parent,n,locked){
  const b=document.createElement("div"); b.className="box"+(locked?" hint":"");
  b.innerHTML='<div class="n"></div><div class="l"></div>';
  b.firstChild.textContent=n>0?String(n):"";
  parent.appendChild(b); return b;
}
if(numcro){
  const ct=document.getElementById("checkTable");
  for(let n=1;n<=N;n++){const b=makeBox(ct,n,P.hints.includes(n));checkBoxes.push(b);
    b.addEventListener("mousedown",e=>{e.preventDefault();selectNumber(n);});}
  const af=document.getElementById("answerField");
  for(const n of P.answer){const b=makeBox(af,n,n<1);answerBoxes.push([b,n]);}
  const pal=document.getElementById("palette");
  const extra=[];
  const kana="アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨーンラリルレロワガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
  // The puzzle's letters outside the kana rows (ヴ, Ａ, １, kanji...) get buttons too, or a solver
  // without a way to type them could never finish.
  for(const c of P.taiou) if(!kana.includes(c)&&!extra.includes(c)) extra.push(c);
  for(const k of kana+extra.join("")){const bt=document.createElement("button");bt.textContent=k;bt.dataset.k=k;
    bt.addEventListener("mousedown",e=>{e.preventDefault();put(k);});pal.appendChild(bt);}
  const del=document.createElement("button");del.textContent="←";del.title="消す";
  del.addEventListener("mousedown",e=>{e.preventDefault();erase();});pal.appendChild(del);
} else {
  for(const [id,list] of [["downClues",P.down],["acrossClues",P.across]]){
    const ol=document.getElementById(id);
    for(const [n,text] of list){const li=document.createElement("li");li.dataset.n=n;li.dataset.d=id==="downClues"?1:0;
      li.textContent=n+" "+text;li.addEventListener("mousedown",e=>{e.preventDefault();jumpTo(n,id==="downClues"?1:0);});
      ol.appendChild(li);}
  }
}
function startOf(n){for(let y=0;y<H;y++)for(let x=0;x<W;x++)if(num(x,y)===n)return [x,y];return null;}
function jumpTo(n,d){flushRomaji();const s=startOf(n);if(!s)return;dir=d;cx=s[0];cy=s[1];draw();focusKeys();}
function selectNumber(n){flushRomaji();const s=startOf(n);if(s){cx=s[0];cy=s[1];draw();focusKeys();}}
function select(x,y,byClick){
  if(!open(x,y)) return;
  flushRomaji();
  if(byClick&&x===cx&&y===cy&&!numcro) dir=1-dir;
  else if(!numcro){const a=open(x-1,y)||open(x+1,y), d=open(x,y-1)||open(x,y+1); if(dir===0&&!a&&d) dir=1; if(dir===1&&!d&&a) dir=0;}
  cx=x;cy=y;draw();focusKeys();
}
function focusKeys(){keys.focus({preventScroll:true});}
function wordCells(){
  const out=[]; if(cx<0||numcro) return out;
  const dx=dir?0:1, dy=dir?1:0; let x=cx,y=cy;
  while(open(x-dx,y-dy)){x-=dx;y-=dy;}
  while(open(x,y)){out.push([x,y]);x+=dx;y+=dy;}
  return out;
}
function draw(){
  const sel=cx>=0?num(cx,cy):0;
  const word=new Set(wordCells().map(p=>p[0]+","+p[1]));
  for(let y=0;y<H;y++)for(let x=0;x<W;x++){
    const td=cells[y][x]; if(!open(x,y)) continue;
    const v=num(x,y);
    let cls=""; if(numcro&&sel>0&&v===sel) cls="same"; if(word.has(x+","+y)) cls="word"; if(x===cx&&y===cy) cls="cur";
    if(numcro&&P.hints.includes(v)) cls+=" given";
    td.className=cls;
    const letter=numcro?guess[v]:entry[y][x];
    td.innerHTML=(v>0?'<span class="n">'+v+'</span>':"")+'<span class="l"></span>';
    td.lastChild.textContent=letter||"";
  }
  checkBoxes.forEach((b,i)=>{b.lastChild.textContent=guess[i+1];b.classList.toggle("sel",i+1===sel);});
  answerBoxes.forEach(([b,n])=>{b.lastChild.textContent=n>0?guess[n]:letterFor(n);});
  const used=new Set(guess.filter(Boolean));
  document.querySelectorAll("#palette button[data-k]").forEach(b=>b.classList.toggle("used",used.has(b.dataset.k)));
  const wordStart=wordCells()[0];
  const wn=wordStart?num(wordStart[0],wordStart[1]):0;
  document.querySelectorAll("ol.clues li").forEach(li=>li.classList.toggle("sel",+li.dataset.n===wn&&+li.dataset.d===dir));
}
function move(dx,dy){flushRomaji();let x=cx+dx,y=cy+dy;while(x>=0&&y>=0&&x<W&&y<H){if(open(x,y)){cx=x;cy=y;draw();return;}x+=dx;y+=dy;}}
function advance(back){const w=wordCells();const i=w.findIndex(p=>p[0]===cx&&p[1]===cy);const j=back?i-1:i+1;
  if(j>=0&&j<w.length){cx=w[j][0];cy=w[j][1];}}
function put(letter){
  if(cx<0) return; result.textContent=""; result.className="";
  letter=fold(letter);
  if(numcro){
    const v=num(cx,cy); if(P.hints.includes(v)) return;
    for(let n=1;n<=N;n++) if(guess[n]===letter&&!P.hints.includes(n)) guess[n]="";
    if(P.hints.some(h=>guess[h]===letter)) return;
    guess[v]=letter;
  } else { entry[cy][cx]=letter; advance(false); }
  draw();
}
function erase(){
  roma="";
  if(cx<0) return;
  if(numcro){const v=num(cx,cy); if(!P.hints.includes(v)) guess[v]="";}
  else { if(!entry[cy][cx]) advance(true); entry[cy][cx]=""; }
  draw();
}
keys.addEventListener("keydown",e=>{
  if(e.isComposing) return;
  const arrows={ArrowLeft:[-1,0],ArrowRight:[1,0],ArrowUp:[0,-1],ArrowDown:[0,1]};
  if(arrows[e.key]){e.preventDefault();move(...arrows[e.key]);return;}
  if(e.key==="Backspace"||e.key==="Delete"){e.preventDefault();erase();return;}
  if(e.key==="Enter"){e.preventDefault();flushRomaji();return;}
  if(e.key===" "&&!numcro){e.preventDefault();dir=1-dir;draw();return;}
  if(e.key.length===1&&/[a-zA-Z\-']/.test(e.key)&&!e.ctrlKey&&!e.metaKey){
    e.preventDefault();
    for(const c of fromRomaji(e.key)) if(!numcro||!/[a-z']/.test(c)) put(c);
    return;}
});
function takeTyped(){const t=keys.value;keys.value="";for(const c of t){if(c.trim()) put(c);}}
keys.addEventListener("input",e=>{if(!e.isComposing) takeTyped();});
keys.addEventListener("compositionend",takeTyped);
document.getElementById("check").addEventListener("click",()=>{
  let wrong=0, empty=0;
  if(numcro){for(let n=1;n<=N;n++){if(!guess[n]) empty++; else if(guess[n]!==P.taiou[n-1]) wrong++;}}
  else {for(let y=0;y<H;y++)for(let x=0;x<W;x++){if(!open(x,y)) continue; const s=sol(x,y); if(s==="＿") continue;
    if(!entry[y][x]) empty++; else if(entry[y][x]!==s) wrong++;}}
  if(!wrong&&!empty){result.textContent="正解です！おめでとうございます。";result.className="ok";}
  else {result.textContent="まだ正解ではありません（違うところ "+wrong+"、空いているところ "+empty+"）";result.className="ng";}
});
const first=(()=>{for(let y=0;y<H;y++)for(let x=0;x<W;x++)if(open(x,y)&&!(numcro&&P.hints.includes(num(x,y))))return [x,y];return [-1,-1];})();
if(first[0]>=0) select(first[0],first[1],false); else draw();
window.kelvane={put,erase,select,check:()=>document.getElementById("check").click()};
})();
)JS";

}  // namespace

std::string BuildHtmlPage(const print::PrintBoard& board, const ExportOptionSettings& options,
                          const std::u32string& title) {
    const bool numcro = board.Kind == NumCro;
    // The charset meta comes first in head, and lang ja tells the browser which language the page
    // is in.
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<meta name=\"generator\" content=\"Kelvane\">\n";
    html += "<title>" + htmlText(title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
    html += "<h1>" + htmlText(title) + "</h1>\n<div id=\"wrap\">\n<div>\n<table class=\"grid\" id=\"grid\"></table>\n";
    // The keys field takes every keystroke and IME composition; the script refocuses it after each
    // click on a cell, box or clue.
    html += "<input id=\"keys\" autocomplete=\"off\" aria-label=\"文字入力\">\n";
    // The script wires the check button to count wrong and empty places, and writes its verdict
    // into result.
    html += "<button id=\"check\">答え合わせ</button>\n<div id=\"result\" role=\"status\"></div>\n</div>\n<div>\n";
    // A number crossword gets the check table, an answer field and the palette; a crossword gets
    // its two clue lists.
    if (numcro) {
        // This follows the game's answer field: a last answer value below -1 whose letter is "？"
        // makes the field a question, titled OutputQuestion.
        const bool question = !board.AnswerNumbers.empty() && board.AnswerNumbers.back() < -1 &&
                              board.letterForNumber(board.AnswerNumbers.back()) == U"？";
        // The boxes start empty; the script adds one box per number to the check table and one per
        // answer value to the answer field.
        html += "<h2>" + htmlText(options.OutputCheck) + "</h2>\n<div class=\"boxes\" id=\"checkTable\"></div>\n";
        if (!board.AnswerNumbers.empty()) {
            html += "<h2>" + htmlText(question ? options.OutputQuestion : options.OutputAnswer) +
                    "</h2>\n<div class=\"boxes\" id=\"answerField\"></div>\n";
        } else {
            // With no answer, the element is still written, hidden, so the script's lookup of
            // answerField finds an element.
            html += "<div id=\"answerField\" hidden></div>\n";
        }
        html += "<div id=\"palette\"></div>\n";
    } else {
        // Crossword clues go into two lists that the script fills from P.down and P.across.
        html += "<h2>" + htmlText(options.OutputDown) + "</h2>\n<ol class=\"clues\" id=\"downClues\"></ol>\n";
        html += "<h2>" + htmlText(options.OutputAcross) + "</h2>\n<ol class=\"clues\" id=\"acrossClues\"></ol>\n";
    }
    // PUZZLE must be defined before the script, whose first statement reads it.
    html += "</div>\n</div>\n<script>\nconst PUZZLE=" + puzzleJson(board, options) + ";\n" + Script +
            "</script>\n</body>\n</html>\n";
    return html;
}

}  // namespace kelvane
