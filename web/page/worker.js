// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: it holds the module and the installs, reads the files
// the page hands it, and answers with what the module makes, so that the
// page never freezes while an install is read. Its script follows the
// module's (ZarnModule) in one blob.
'use strict';
let zarn = null;

// The bytes of the player's files read so far, by every opening and view.
let bytesRead = 0;

let lastProgress = 0;
function progress(file, done, total) {
  // A few reports a second are all a bar can show.
  const now = performance.now();
  if (now - lastProgress < 50 && done < total) return;
  lastProgress = now;
  postMessage({kind: 'progress', file, done, total});
}

// Reading a part of a file costs a trip to the browser's file store, far
// more than its bytes: the blocks every opening reads first (the start of
// each archive and of the item file, where their tables are, and the
// executable's command table) are read before it, side by side, and kept
// with the files, where the module's reads find them.
const BlockSize = 1 << 19;
async function readAhead(listed, names) {
  const reads = [];
  for (const [name, file] of listed) {
    if (!file) continue;
    const at = name === names.executable ? Math.floor(names.commandTable / BlockSize) * BlockSize : 0;
    if (at >= file.size) continue;
    reads.push(file.slice(at, Math.min(at + BlockSize, file.size)).arrayBuffer().then((bytes) => {
      file.zarnBlocks = new Map([[at / BlockSize, new Uint8Array(bytes)]]);
      if (zarn.zarnRead) zarn.zarnRead(file, bytes.byteLength);
    }, () => {}));
  }
  await Promise.all(reads);
}

// The files of an install as the module asks for them, under the folder's
// name: the module reads them itself, a part at a time (Blob.slice), and
// tells how far it has got.
async function open(message) {
  const names = zarn.installFileNames();
  const given = message.files;
  const dir = message.slot === 0 ? message.folder : `older/${message.folder}`;
  const listed = [...given.archives.map((file, i) => [names.archives[i], file]),
    [names.itemFile, given.itemFile], [names.executable, given.executable]];
  if (!zarn.zarnFiles) zarn.zarnFiles = new Map();
  for (const key of [...zarn.zarnFiles.keys()]) if (key.startsWith(`${dir}/`)) zarn.zarnFiles.delete(key);
  for (const [name, file] of listed) if (file) zarn.zarnFiles.set(`${dir}/${name}`, file);
  let namesFile = '';
  if (message.names) {
    namesFile = `${dir}/overlay/${message.names.name}`;
    zarn.zarnFiles.set(namesFile, message.names);
  }
  const total = listed.reduce((sum, [, file]) => sum + (file ? file.size : 0), 0);
  let done = 0;
  zarn.zarnRead = (file, count) => {
    bytesRead += count;
    done += count;
    progress(file.name, done, total);
  };
  progress('', 0, total);
  await readAhead(listed, names);
  const error = zarn.openInstall(message.slot, dir, namesFile);
  // What the views read later (their pictures' entries) is no opening's to show.
  zarn.zarnRead = (file, count) => (bytesRead += count);
  return {error, read: done};
}

function site(message) {
  const json = zarn.siteJson(message.title || '', '', '');
  return {json, pictures: zarn.sitePictureNames(), diff: message.against ? zarn.diffJson() : null};
}

// The pictures a view asked for, by their names in the data: [{name, bytes}], bytes null for none.
function pictures(message) {
  return message.names.map((name) => ({name, bytes: zarn.sitePicture(name)}));
}

onmessage = async (event) => {
  const message = event.data;
  try {
    if (message.kind === 'start') {
      zarn = await ZarnModule({wasmBinary: message.wasm});
      zarn.zarnBlockSize = BlockSize;
      zarn.prepare();
      postMessage({kind: 'started', names: zarn.installFileNames()});
    } else if (message.kind === 'open') {
      const start = performance.now();
      const {error, read} = await open(message);
      postMessage({kind: 'opened', slot: message.slot, error, read, ms: performance.now() - start});
    } else if (message.kind === 'close') {
      zarn.closeInstall(message.slot);
      postMessage({kind: 'closed', slot: message.slot});
    } else if (message.kind === 'check') {
      postMessage({kind: 'check', json: zarn.checkJson()});
    } else if (message.kind === 'site') {
      const start = performance.now();
      const result = site(message);
      result.ms = performance.now() - start;
      postMessage({kind: 'site', ...result});
    } else if (message.kind === 'build') {
      postMessage({kind: 'build', json: zarn.buildJson(message.unit, message.parts)});
    } else if (message.kind === 'read') {
      postMessage({kind: 'read', bytes: bytesRead});
    } else if (message.kind === 'charts') {
      postMessage({kind: 'charts', ...zarn.siteCharts()});
    } else if (message.kind === 'pictures') {
      const made = pictures(message);
      postMessage({kind: 'pictures', pictures: made}, made.filter((p) => p.bytes).map((p) => p.bytes.buffer));
    }
  } catch (error) {
    // A trap or an error of the module's: the page starts a new worker.
    postMessage({kind: 'crashed', error: String(error && error.message ? error.message : error)});
  }
};
