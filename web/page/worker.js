// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: it holds the module and the installs, reads the files
// the page hands it, and answers with what the module makes, so that the
// page never freezes while an install is read. Its script follows the
// module's (ZarnModule) in one blob.
'use strict';
let zarn = null;

function progress(file, done, total) {
  postMessage({kind: 'progress', file, done, total});
}

// A file's bytes from Start on, read here where reading may wait.
function bytesOf(file, start = 0) {
  if (!file) return null;
  return new Uint8Array(new FileReaderSync().readAsArrayBuffer(start > 0 ? file.slice(start) : file));
}

function open(message) {
  const names = zarn.installFileNames();
  const given = message.files;
  const files = [...given.archives.map((file, i) => [names.archives[i], file, 0]),
    [names.itemFile, given.itemFile, 0], [names.executable, given.executable, names.commandTableOffset]];
  const total = files.reduce((sum, [, file, start]) => sum + (file ? Math.max(file.size - start, 0) : 0), 0);
  let done = 0;
  const read = files.map(([name, file, start]) => {
    progress(name, done, total);
    const bytes = bytesOf(file, start);
    done += bytes ? bytes.length : 0;
    return bytes;
  });
  progress('', total, total);
  const install = {folder: message.folder, archives: read.slice(0, names.archives.length),
    itemFile: read[names.archives.length], commandTable: read[names.archives.length + 1]};
  return zarn.openInstall(message.slot, install);
}

function site(message) {
  const files = zarn.siteFiles(message.title || '', '', '');
  const against = message.against;
  return {json: files.json, images: files.images, diff: against ? zarn.diffJson() : null};
}

onmessage = async (event) => {
  const message = event.data;
  try {
    if (message.kind === 'start') {
      zarn = await ZarnModule({wasmBinary: message.wasm});
      postMessage({kind: 'started', names: zarn.installFileNames()});
    } else if (message.kind === 'open') {
      postMessage({kind: 'opened', slot: message.slot, error: open(message)});
    } else if (message.kind === 'close') {
      zarn.closeInstall(message.slot);
      postMessage({kind: 'closed', slot: message.slot});
    } else if (message.kind === 'check') {
      postMessage({kind: 'check', json: zarn.checkJson()});
    } else if (message.kind === 'site') {
      const result = site(message);
      postMessage({kind: 'site', ...result}, result.images.map((image) => image.bytes.buffer));
    }
  } catch (error) {
    // A trap or an error of the module's: the page starts a new worker.
    postMessage({kind: 'crashed', error: String(error && error.message ? error.message : error)});
  }
};
