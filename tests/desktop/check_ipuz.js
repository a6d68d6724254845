// Reads ipuz files with an ipuz parser that is not ours (@xwordly/xword-parser, installed by
// scripts/install-deps.sh into tools/ipuz-check) and checks that it sees the board we wrote.
// Exit 77 (skipped) only when that package is not installed.
'use strict';
const fs = require('fs');
const path = require('path');

const {pathToFileURL} = require('url');

async function loadParser(modules) {
  // The package is an ES module; its entry point for import is dist/index.mjs.
  const entry = path.resolve(modules, '@xwordly', 'xword-parser', 'dist', 'index.mjs');
  if (!fs.existsSync(entry)) return null;
  return import(pathToFileURL(entry).href);
}

async function main() {
  const modules = process.argv[2];
  const parser = await loadParser(modules);
  if (!parser) {
    console.log(`SKIPPED: the independent ipuz parser is not installed in ${modules} ` +
                '(scripts/install-deps.sh installs it with npm; it needs the network once)');
    process.exit(77);
  }

  let failed = 0;
  for (const file of process.argv.slice(3)) {
    const text = fs.readFileSync(file, 'utf8');
    const ours = JSON.parse(text.trim().replace(/^ipuz\(([\s\S]*)\)$/, '$1'));
    try {
      const puzzle = parser.convertIpuzToUnified(parser.parseIpuz(text));
      const problems = [];
      if (puzzle.grid.width !== ours.dimensions.width || puzzle.grid.height !== ours.dimensions.height)
        problems.push(`size ${puzzle.grid.width}x${puzzle.grid.height}`);
      for (let y = 0; y < ours.dimensions.height; y++) {
        for (let x = 0; x < ours.dimensions.width; x++) {
          const cell = puzzle.grid.cells[y][x];
          const raw = ours.puzzle[y][x];
          const block = raw === '#' || raw === null;
          if (cell.isBlack !== (raw === '#')) problems.push(`block at ${x},${y}`);
          const solution = ours.solution && ours.solution[y][x];
          if (!block && typeof solution === 'string' && cell.solution !== solution)
            problems.push(`solution at ${x},${y}: ${cell.solution} instead of ${solution}`);
        }
      }
      const clues = ours.clues || {};
      for (const dir of ['Across', 'Down']) {
        const want = (clues[dir] || []).length;
        const got = puzzle.clues[dir.toLowerCase()].length;
        if (got !== want) problems.push(`${dir}: ${got} clues instead of ${want}`);
      }
      if (problems.length) {
        failed++;
        console.log(`FAIL ${path.basename(file)}: ${problems.join('; ')}`);
      } else {
        console.log(`ok   ${path.basename(file)}: ${puzzle.grid.width}x${puzzle.grid.height}, ` +
                    `${puzzle.clues.across.length} across, ${puzzle.clues.down.length} down`);
      }
    } catch (e) {
      failed++;
      console.log(`FAIL ${path.basename(file)}: ${e.message}`);
    }
  }
  process.exit(failed ? 1 : 0);
}

main();
