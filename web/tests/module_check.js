// SPDX-License-Identifier: GPL-3.0-or-later
// The module under node: an install's site data, findings and comparison,
// written to files for the suite to hold against zarntool's.
//   node module_check.js MODULE.js GAME_DIR OUT_DIR [OLD_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const {listInstall} = require('./node-install.js');

async function main() {
  const [moduleFile, gameDir, outDir, oldDir] = process.argv.slice(2);
  const Zarn = await require(path.resolve(moduleFile))();
  fs.mkdirSync(outDir, {recursive: true});
  const opened = Zarn.openInstall(0, listInstall(Zarn, gameDir, path.basename(gameDir)), '');
  if (opened) {
    fs.writeFileSync(path.join(outDir, 'open-error.txt'), opened);
    return;
  }
  if (oldDir) {
    const old = Zarn.openInstall(1, listInstall(Zarn, oldDir, `older/${path.basename(oldDir)}`), '');
    if (old) throw new Error(old);
  }
  const site = Zarn.siteFiles('', '', '');
  fs.writeFileSync(path.join(outDir, 'data.json'), site.json);
  fs.writeFileSync(path.join(outDir, 'check.json'), Zarn.checkJson());
  if (oldDir) fs.writeFileSync(path.join(outDir, 'diff.json'), Zarn.diffJson());
  for (const image of site.images) {
    fs.mkdirSync(path.join(outDir, path.dirname(image.name)), {recursive: true});
    fs.writeFileSync(path.join(outDir, image.name), image.bytes);
  }
}
main().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
