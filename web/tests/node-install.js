// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an install's files under node as the page reads them in the
// browser (by name, whatever their case; the executable from the command
// table's offset on), for the module's checks under node.
'use strict';
const fs = require('fs');
const path = require('path');

const ArchiveNames = ['qel.dat', 'vob.dat', 'ruk.dat', 'ruk2.dat', 'tez.dat', 'yem.dat', 'jox.dat', 'fup.dat',
  'fup2.dat', 'zarn.dat', 'zarn2.dat'];

function readInstall(dir, commandTableOffset) {
  const byName = new Map(fs.readdirSync(dir).map((name) => [name.toLowerCase(), path.join(dir, name)]));
  const read = (name, from = 0) => (byName.has(name.toLowerCase()) ? new Uint8Array(fs.readFileSync(byName.get(name.toLowerCase())).subarray(from)) : null);
  return {
    folder: path.basename(dir),
    archives: ArchiveNames.map((name) => read(name)),
    itemFile: read('IINF.udf'),
    commandTable: read('ZarnJP.exe', commandTableOffset),
  };
}

module.exports = {readInstall, ArchiveNames};
