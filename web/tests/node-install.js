// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an install's files under node as the page reads them in the
// browser (by name, whatever their case; the executable from the command
// table's offset on), for the module's checks under node.
'use strict';
const fs = require('fs');
const path = require('path');

const ArchiveNames = ['qel.dat', 'vob.dat', 'ruk.dat', 'ruk2.dat', 'tez.dat', 'yem.dat', 'jox.dat', 'fup.dat',
  'fup2.dat', 'zarn.dat', 'zarn2.dat'];

// Lists the install's files for the module (Module.zarnFiles) under Folder,
// as the page's worker lists the player's: by the names the module asks for.
function listInstall(zarn, dir, folder) {
  const names = zarn.installFileNames();
  const byName = new Map(fs.readdirSync(dir).map((name) => [name.toLowerCase(), path.join(dir, name)]));
  if (!zarn.zarnFiles) zarn.zarnFiles = new Map();
  for (const name of [...names.archives, names.itemFile, names.executable]) {
    const file = byName.get(name.toLowerCase());
    if (!file) continue;
    const bytes = new Uint8Array(fs.readFileSync(file));
    zarn.zarnFiles.set(`${folder}/${name}`, {name, size: bytes.length, heldBytes: bytes});
  }
  return folder;
}

module.exports = {listInstall};
