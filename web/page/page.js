// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the site's views: choosing the game folder (the directory
// picker, a folder input, or a folder dropped on the page), finding in it
// the files the module names, and handing them to the worker that holds the
// module. Once the module has made the site's data, the site's own script
// draws every view from it, as it does from zarntool's data.js. No rule of
// the catalogue is here: what a folder must hold, the data and the messages
// all come from the module.
'use strict';
(function () {
  const root = document.documentElement;
  const panel = document.getElementById('open-panel');
  const errorBox = document.getElementById('open-error');
  const bar = document.getElementById('open-progress');
  const barText = document.getElementById('open-progress-text');
  const gameInput = document.getElementById('game-folder');
  const oldInput = document.getElementById('old-folder');
  const chooseButton = document.getElementById('choose-game');
  const oldButton = document.getElementById('choose-old');
  const oldChosen = document.getElementById('old-chosen');
  const namesInput = document.getElementById('names-file');
  const namesButton = document.getElementById('choose-names');
  const namesChosen = document.getElementById('names-chosen');
  const CurrentInstall = 0, OlderInstall = 1;

  let worker = null;
  let names = null;  // the files an opening reads, from the module
  const pending = [];  // what the worker is to answer, in the order asked
  let starting = null;  // the worker's start, under way or done
  let olderFiles = null;  // the older version's files, when one was chosen
  let opened = false;
  let checked = null;  // the findings' coming
  let charted = null;  // the charts' coming

  const blobText = (id) => document.getElementById(id).textContent;
  function wasmBytes() {
    const text = atob(blobText('zarn-wasm').trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // A worker from the module's script and the worker's own, as a blob: the
  // page may not load a script file from file://, and needs none.
  function startWorker() {
    const source = new Blob([blobText('zarn-module-js'), '\n', blobText('zarn-worker-js')], {type: 'text/javascript'});
    const url = URL.createObjectURL(source);
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    worker.onmessage = (event) => answer(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      answer({kind: 'crashed', error: event.message});
    };
    return ask({kind: 'start', wasm: wasmBytes()}).then((reply) => {
      names = reply.names;
      root.dataset.module = 'ready';
    });
  }

  function ask(message) {
    return new Promise((resolve, reject) => {
      pending.push({resolve, reject});
      worker.postMessage(message);
    });
  }

  // The module is made ready while the player looks for the folder.
  function started() {
    if (!starting) starting = startWorker().catch((error) => {
      starting = null;
      throw error;
    });
    return starting;
  }

  function answer(message) {
    if (message.kind === 'progress') {
      showProgress(message);
      return;
    }
    if (message.kind === 'crashed') {
      // The module stopped: what it held is gone, so the next opening starts afresh.
      worker.terminate();
      worker = null;
      starting = null;
      for (const waiting of pending.splice(0)) waiting.reject(new Error(`The catalogue stopped while reading the files (${message.error}). ` +
        'Choose the folder again, or another one.'));
    } else if (pending.length) {
      pending.shift().resolve(message);
    }
  }

  function showProgress(message) {
    bar.hidden = false;
    bar.max = Math.max(message.total, 1);
    bar.value = message.done;
    barText.textContent = message.file ? `Reading ${message.file}…` : 'Making the catalogue…';
  }

  // ---- finding the files: by name without regard to case, as Windows
  // does, in the chosen folder or in a folder directly inside it.
  function folderOf(files) {
    const byFolder = new Map();
    for (const {path, file} of files) {
      const parts = path.split('/').filter((p) => p);
      if (parts.length < 1 || parts.length > 3) continue;
      const folder = parts.slice(0, -1).join('/');
      if (!byFolder.has(folder)) byFolder.set(folder, new Map());
      byFolder.get(folder).set(parts[parts.length - 1].toLowerCase(), file);
    }
    const wanted = [names.itemFile, ...names.archives].map((n) => n.toLowerCase());
    const score = (folder) => wanted.filter((n) => byFolder.get(folder).has(n)).length;
    const folders = [...byFolder.keys()].sort((a, b) => a.split('/').length - b.split('/').length || a.localeCompare(b));
    const top = folders.length ? folders[0] : '';
    let best = top;
    for (const folder of folders) if (score(folder) > (byFolder.has(best) ? score(best) : -1)) best = folder;
    const found = byFolder.get(best) || new Map();
    const pick = (name) => found.get(name.toLowerCase()) || null;
    return {
      folder: best || top || 'the chosen folder',
      files: {archives: names.archives.map(pick), itemFile: pick(names.itemFile), executable: pick(names.executable)},
    };
  }

  const fromInput = (input) => [...input.files].map((file) => ({path: file.webkitRelativePath || file.name, file}));

  // The files of a directory handle, two levels down (the folder or one inside it).
  async function fromHandle(handle, prefix = handle.name, depth = 0) {
    const files = [];
    for await (const entry of handle.values()) {
      if (entry.kind === 'file') files.push({path: `${prefix}/${entry.name}`, file: await entry.getFile()});
      else if (depth < 1) files.push(...await fromHandle(entry, `${prefix}/${entry.name}`, depth + 1));
    }
    return files;
  }

  // The files of a folder dropped on the page (the older entry API, which every browser has).
  function fromEntry(entry, depth = 0) {
    if (entry.isFile) return new Promise((resolve) => entry.file((file) => resolve([{path: entry.fullPath, file}]), () => resolve([])));
    if (depth > 1) return Promise.resolve([]);
    return new Promise((resolve) => {
      const reader = entry.createReader();
      const all = [];
      const more = () => reader.readEntries(async (entries) => {
        if (!entries.length) {
          const nested = await Promise.all(all.map((e) => fromEntry(e, depth + 1)));
          resolve(nested.flat());
          return;
        }
        all.push(...entries);
        more();
      }, () => resolve([]));
      more();
    });
  }

  function showError(text) {
    errorBox.textContent = text;
    errorBox.hidden = false;
    bar.hidden = true;
    barText.textContent = '';
    root.dataset.ready = '1';
  }

  async function openGame(files) {
    if (opened) {
      // The site's script draws one catalogue; another folder gets a fresh page.
      location.reload();
      return;
    }
    root.dataset.ready = '0';
    errorBox.hidden = true;
    errorBox.textContent = '';
    try {
      await started();
      const game = folderOf(files);
      const overlay = namesInput.files.length ? namesInput.files[0] : null;
      const reply = await ask({kind: 'open', slot: CurrentInstall, names: overlay, ...game});
      if (reply.error) return showError(reply.error);
      let against = false;
      if (olderFiles) {
        const older = folderOf(olderFiles);
        const old = await ask({kind: 'open', slot: OlderInstall, ...older});
        if (old.error) return showError(`The older version: ${old.error}`);
        against = true;
      }
      barText.textContent = 'Making the catalogue…';
      const site = await ask({kind: 'site', against});
      // What the first view waited for, for the suite's figures, and how
      // much of the player's files the page has read by now.
      window.ZARN_TIMES = {open: reply.ms, site: site.ms, read: reply.read};
      window.ZARN_BYTES_READ = () => ask({kind: 'read'}).then((answer) => answer.bytes);
      // The data comes without its charts, which only a chart view needs:
      // they are made after the first view, unless that view is a chart.
      const charts = isChartView() ? await ask({kind: 'charts'}) : null;
      await startReaders();
      show(site, charts);
    } catch (error) {
      showError(error.message);
    }
  }

  // ---- the catalogue: the site's data with the pictures' addresses made
  // into the page's own, then the site's script, which draws the views.
  const isChartView = () => location.hash.startsWith('#chart/');

  function show(site, charts) {
    const pictures = lazyPictures(new Set(site.pictures));
    const data = JSON.parse(site.json);
    const lazy = (holder) => {
      for (const key of Object.keys(holder)) {
        const value = holder[key];
        if (typeof value === 'string' && pictures.names.has(value)) {
          Object.defineProperty(holder, key, {get: () => pictures.address(value), enumerable: true, configurable: true});
        } else if (value !== null && typeof value === 'object') {
          lazy(value);
        }
      }
    };
    lazy(data);
    window.ZARN_DATA = data;
    // The data's text, as zarntool's data.js holds it, once the charts are in.
    window.ZARN_DATA_TEXT = null;
    window.ZARN_DIFF = site.diff ? JSON.parse(site.diff) : null;
    opened = true;
    panel.classList.add('opened');
    chooseButton.textContent = 'Choose another folder';
    bar.hidden = true;
    barText.textContent = '';
    document.getElementById('catalogue').hidden = false;
    window.ZARN_CHECK = null;
    // A build's summary, the BUILD record of the model in the worker: the
    // site's script waits for it (the parts of the address's list, as texts).
    window.ZARN_BUILD = (unit, picks) => ask({kind: 'build', unit, parts: picks.map(String)})
      .then((reply) => JSON.parse(reply.json));
    let findingsCame;
    checked = new Promise((resolve) => (findingsCame = resolve));
    // The charts go into the data where the site's script looks for them.
    const addCharts = (reply) => {
      data.charts = JSON.parse(reply.charts);
      window.ZARN_DATA_TEXT = reply.data;
    };
    if (charts) addCharts(charts);
    runSiteScript();
    // The first view's pictures are asked for first, then the charts and
    // the findings, which the first view does not need.
    pictures.flush();
    charted = charts ? Promise.resolve() : ask({kind: 'charts'}).then(addCharts);
    charted.catch(() => {});
    ask({kind: 'check'}).then((reply) => {
      window.ZARN_CHECK = JSON.parse(reply.json);
      findingsCame();
    }).catch(() => {});
  }

  // A 1-pixel transparent picture, shown while a picture is made.
  const Placeholder = new Blob([Uint8Array.from(atob('R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7'), (c) => c.charCodeAt(0))],
    {type: 'image/gif'});

  // The site's pictures, which the worker makes when a view first asks for
  // one: the view gets an address at once (the placeholder's, one for each
  // picture), and its images are given the picture's own once it is made.
  function lazyPictures(names) {
    const made = new Map();  // name: the address the data gives now
    let wanted = [];
    const flush = () => {
      if (!wanted.length) return;
      const asked = wanted;
      wanted = [];
      ask({kind: 'pictures', names: asked}).then((reply) => {
        for (const {name, bytes} of reply.pictures) {
          const placeholder = made.get(name);
          if (!bytes) continue;
          const url = URL.createObjectURL(new Blob([bytes], {type: name.endsWith('.jpg') ? 'image/jpeg' : 'image/png'}));
          made.set(name, url);
          for (const img of document.querySelectorAll(`img[src="${placeholder}"]`)) img.src = url;
          placeholders.set(placeholder, url);
        }
      }).catch(() => {});
    };
    // A view drawn from addresses taken before its pictures came.
    const placeholders = new Map();
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node.querySelectorAll)
            for (const img of node.querySelectorAll('img')) if (placeholders.has(img.src)) img.src = placeholders.get(img.src);
    }).observe(document.getElementById('catalogue'), {childList: true, subtree: true});
    const address = (name) => {
      if (!made.has(name)) {
        const url = URL.createObjectURL(Placeholder);
        made.set(name, url);
        if (!wanted.length) setTimeout(flush, 0);
        wanted.push(name);
      }
      return made.get(name);
    };
    return {names, address, flush};
  }

  // The module once more, here beside the site's script: what a person types
  // in a view (a find query, a bound) is read by the catalogue's own code as
  // it is typed, which the worker could answer only later.
  let readers = null;
  function startReaders() {
    if (!readers) {
      const script = document.createElement('script');
      script.textContent = blobText('zarn-module-js');
      document.head.append(script);
      readers = window.ZarnModule({wasmBinary: wasmBytes()}).then((zarn) => {
        window.ZARN_MODULE_RULES = {query: (text) => zarn.readQuery(text), bound: (text) => zarn.readBound(text),
          fold: (text) => zarn.fold(text),
          // The items' levels by index, as far as the lists reach.
          comparedItems: (lists, levelOf) => zarn.comparedItems(lists,
            Array.from({length: Math.max(-1, ...lists.flat()) + 1}, (_, item) => levelOf(item)))};
      });
    }
    return readers;
  }

  // The site's script runs as it does on the static site; the one view it
  // does not know, #check, is drawn here, for its address only. A chart
  // view asked for before the charts came waits for them.
  function runSiteScript() {
    const add = window.addEventListener;
    const drawn = (listener) => () => {
      if (location.hash.startsWith('#check')) return drawCheck();
      if (window.ZARN_DATA.charts || !isChartView()) return listener();
      root.dataset.ready = '0';
      charted.then(() => isChartView() && listener());
    };
    window.addEventListener = function (type, listener, options) {
      if (type !== 'hashchange') return add.call(window, type, listener, options);
      return add.call(window, type, drawn(listener), options);
    };
    const script = document.createElement('script');
    script.textContent = blobText('zarn-site-js');
    document.body.append(script);
    window.addEventListener = add;
    const nav = document.querySelector('.site-nav');
    nav.insertAdjacentHTML('beforeend', '<a href="#check" data-nav="check">Check</a>');
    if (location.hash.startsWith('#check')) drawCheck();
  }

  const esc = (text) => String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[c]));

  // What zarntool check finds, by severity and code, each finding linked to
  // what it names: its item's view, its unit's view, or the archive entry.
  function drawCheck() {
    root.dataset.ready = '0';
    if (window.ZARN_CHECK === null) {
      checked.then(() => location.hash.startsWith('#check') && drawCheck());
      return;
    }
    const view = document.getElementById('view');
    const findings = window.ZARN_CHECK || [];
    const groups = new Map();
    for (const f of findings) {
      const key = `${f.severity}\u0000${f.code}`;
      if (!groups.has(key)) groups.set(key, []);
      groups.get(key).push(f);
    }
    const link = (f) => {
      if (f.item !== null && f.item !== undefined) return `<a href="#item/${esc(f.item)}">item ${esc(f.item)}</a>`;
      if (f.unit !== null && f.unit !== undefined) return `<a href="#unit/${esc(f.unit)}/1">unit ${esc(f.unit)}</a>`;
      if (f.entry) return `<span>${esc(f.entry)}${f.archive ? ` in ${esc(f.archive)}` : ''}</span>`;
      return '';
    };
    let html = `<h1>Check</h1><p>${findings.length} finding${findings.length === 1 ? '' : 's'}, as zarntool check reports them.</p>`;
    for (const [key, list] of groups) {
      const [severity, code] = key.split('\u0000');
      html += `<section class="check-group" data-severity="${esc(severity)}" data-code="${esc(code)}">` +
        `<h2>${esc(severity)}: ${esc(code)} (${list.length})</h2><table class="check-table"><thead><tr><th scope="col">Message</th>` +
        `<th scope="col">About</th></tr></thead><tbody>` +
        list.map((f) => `<tr data-code="${esc(f.code)}"><td>${esc(f.message)}</td><td>${link(f)}</td></tr>`).join('') +
        '</tbody></table></section>';
    }
    view.innerHTML = html;
    document.title = `Check — ${window.ZARN_DATA.title}`;
    for (const a of document.querySelectorAll('.site-nav a')) a.toggleAttribute('aria-current', a.dataset.nav === 'check');
    root.dataset.ready = '1';
  }

  // ---- a later visit: the folder's handle (not its files) kept in
  // IndexedDB where the browser has the directory picker, and "Open NAME
  // again", which asks for the permission once more.
  const StoreName = 'zarn-folders', KeptFolder = 'game';
  function store(mode, act) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('zarnv2item', 1);
      request.onupgradeneeded = () => request.result.createObjectStore(StoreName);
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction(StoreName, mode);
        const done = act(transaction.objectStore(StoreName));
        transaction.oncomplete = () => resolve(done.result);
        transaction.onerror = () => reject(transaction.error);
      };
    });
  }
  const keepFolder = (handle) => store('readwrite', (s) => s.put(handle, KeptFolder)).catch(() => {});
  async function offerKeptFolder() {
    if (!window.showDirectoryPicker || !window.indexedDB) return;
    let handle;
    try {
      handle = await store('readonly', (s) => s.get(KeptFolder));
    } catch (error) {
      return;
    }
    if (!handle) return;
    const again = document.createElement('button');
    again.type = 'button';
    again.id = 'open-again';
    again.textContent = `Open ${handle.name} again`;
    chooseButton.after(again);
    again.addEventListener('click', async () => {
      if ((await handle.requestPermission({mode: 'read'})) !== 'granted') return;
      performance.mark('zarn-chosen');
      await started();
      openGame(await fromHandle(handle));
    });
  }

  // ---- the ways to choose a folder
  chooseButton.addEventListener('click', async () => {
    if (!window.showDirectoryPicker) {
      gameInput.click();
      return;
    }
    let handle;
    try {
      handle = await window.showDirectoryPicker({id: 'zarn-game', mode: 'read'});
    } catch (error) {
      return;  // the player closed the picker
    }
    performance.mark('zarn-chosen');
    keepFolder(handle);
    await started();
    openGame(await fromHandle(handle));
  });
  gameInput.addEventListener('change', async () => {
    if (!gameInput.files.length) return;
    performance.mark('zarn-chosen');
    await started();
    openGame(fromInput(gameInput));
  });
  oldButton.addEventListener('click', () => oldInput.click());
  oldInput.addEventListener('change', () => {
    olderFiles = oldInput.files.length ? fromInput(oldInput) : null;
    oldChosen.textContent = olderFiles ? `Older version: ${olderFiles[0].path.split('/')[0]}` : '';
  });
  namesButton.addEventListener('click', () => namesInput.click());
  namesInput.addEventListener('change', () => {
    namesChosen.textContent = namesInput.files.length ? `Names: ${namesInput.files[0].name}` : '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    panel.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => panel.classList.remove('dropping'));
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    performance.mark('zarn-chosen');
    panel.classList.remove('dropping');
    const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter((e) => e);
    const files = (await Promise.all(entries.map((e) => fromEntry(e)))).flat()
      .map(({path, file}) => ({path: path.replace(/^\//, ''), file}));
    await started();
    openGame(files);
  });
  started().catch((error) => showError(error.message));
  startReaders().catch((error) => showError(error.message));
  offerKeptFolder();
  root.dataset.ready = '1';
})();
