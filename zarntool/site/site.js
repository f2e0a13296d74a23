// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's views, drawn from window.ZARN_DATA (data.js) for the address
// in the fragment. Every text, every sort rank and every number a filter
// compares was made by zarntool from the same table model as the window: this
// script only picks rows, orders them by the given ranks and lays them out.
'use strict';
(function () {
  const D = window.ZARN_DATA;
  const root = document.documentElement;
  const view = document.getElementById('view');
  const DefaultView = '#unit/0/1';
  const IconColumn = D.iconColumn;
  const NameColumn = D.nameColumn;
  // How many units a comparison takes, from the C++.
  const [MinCompared, MaxCompared] = D.comparedUnits;

  const esc = (text) => String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'}[c]));
  const category = (c) => D.categories[c - 1];
  // An item's category as zarntool names it ("weapon"), as the number of its tab (4); 0 for none.
  const categoryNumber = (name) => D.categories.findIndex((k) => k.name === name) + 1;
  const validUnit = (u) => Number.isInteger(u) && u >= 0 && u < D.units.length;
  const validCategory = (c) => Number.isInteger(c) && c >= 1 && c <= D.categories.length;
  const classOf = (u) => D.classes.findIndex((k) => u >= k.first && u < k.end);
  const int = (text) => (/^[0-9]+$/.test(text) ? Number(text) : NaN);
  const ja = (text) => `<span lang="ja">${esc(text)}</span>`;

  // ---- names in a second language (a name overlay given to zarntool site):
  // the translation, with the game's name beside it, unless the address says
  // ?names=game ("Game names only"). Without an overlay, names are as they were.
  const NamesLang = D.namesLang || null;
  let gameNamesOnly = false;
  const translated = (thing) => (NamesLang && !gameNamesOnly ? thing.translated_name || null : null);
  // A name as HTML: the game's alone, or the translation and the game's name, each with its language.
  function nameHtml(thing) {
    const text = translated(thing);
    if (!text) return ja(thing.name);
    return `<span lang="${esc(NamesLang)}">${esc(text)}</span> <span lang="ja" class="game-name">${esc(thing.name)}</span>`;
  }
  // A link whose text is a name: in the game's language alone, the link itself says so.
  const nameLink = (href, thing, attrs = '') =>
    translated(thing) ? `<a href="${href}"${attrs}>${nameHtml(thing)}</a>` : `<a href="${href}" lang="ja"${attrs}>${esc(thing.name)}</a>`;
  // The same as plain text, for titles, alternative texts and list options.
  const nameText = (thing) => (translated(thing) ? `${translated(thing)} (${thing.name})` : thing.name);
  // An address of this site with the names switch kept.
  const keepNames = (href) => {
    if (!gameNamesOnly || !href.startsWith('#') || /[?&]names=game(&|$)/.test(href)) return href;
    return href + (href.includes('?') ? '&' : '?') + 'names=game';
  };

  // ---- the address: "#kind/a/b?key=value&..."

  function parseAddress(hash) {
    const text = hash.replace(/^#/, '') || DefaultView.slice(1);
    const q = text.indexOf('?');
    const path = (q < 0 ? text : text.slice(0, q)).split('/');
    return {kind: path[0], args: path.slice(1), params: new URLSearchParams(q < 0 ? '' : text.slice(q + 1))};
  }

  function address(path, params) {
    const query = Object.entries(params)
      .filter(([, value]) => value !== '' && value !== undefined && value !== null)
      .map(([key, value]) => key + '=' + encodeURIComponent(value))
      .join('&');
    return '#' + path + (query ? '?' + query : '');
  }

  // A sort from the address: a column of the table, ascending unless desc=1.
  function sortOf(params, columns) {
    const column = int(params.get('sort') || '');
    return column < columns ? {column, desc: params.get('desc') === '1'} : null;
  }

  // Stable, by the ranks zarntool gave each cell (equal keys, equal ranks).
  function sortRows(rows, table, sort) {
    if (!sort) return rows;
    const sign = sort.desc ? -1 : 1;
    return rows
      .map((item, at) => ({item, at, rank: table.rows[item].ranks[sort.column]}))
      .sort((a, b) => sign * (a.rank - b.rank) || a.at - b.at)
      .map((entry) => entry.item);
  }

  // ---- what a person types: a query, a bound. Read as zarntool, the window
  // and its find bar read them; tests/rules/typed-text.json holds both
  // languages to the same cases. Names were folded by zarntool (NFKC, then
  // case folding); a query is folded here as far as the browser can: NFKC,
  // then upper and lower case, which folds ß to ss as full case folding does.

  const MaxWholeNumber = 18446744073709551615n;  // what the C++ reads a code or index into
  const wholeNumber = (digits, base) => {
    if (!(base === 16 ? /^[0-9a-fA-F]+$/ : /^[0-9]+$/).test(digits)) return null;
    const value = BigInt((base === 16 ? '0x' : '') + digits);
    return value <= MaxWholeNumber ? Number(value) : null;
  };

  // The page that carries the catalogue's own code (zarnv2item.html) gives
  // its readers, and this script then asks them rather than its copies.
  const Given = window.ZARN_MODULE_RULES || null;

  const fold = (text) => (Given ? Given.fold(text) : text.normalize('NFKC').toUpperCase().toLowerCase());

  // {index}, {code}, {sprite} or {fold}: a text that is not a well-formed
  // index, code or sprite name is part of a name. Null for an empty text.
  // The spaces around it, ASCII or ideographic, are no part of it.
  function parseQuery(typed) {
    if (Given) return Given.query(typed);
    const text = typed.replace(/^[\t-\r \u3000]+|[\t-\r \u3000]+$/g, '');
    if (text === '') return null;
    let number = null;
    if (text[0] === '#' && (number = wholeNumber(text.slice(1), 10)) !== null) return {index: number};
    if (text.length > 2 && /^0[xX]/.test(text) && (number = wholeNumber(text.slice(2), 16)) !== null) return {code: number};
    if ((number = wholeNumber(text, 10)) !== null) return {code: number};
    let sprite = text.replace(/[a-z]/g, (c) => c.toUpperCase());
    if (sprite.length > 4 && sprite.endsWith('.XPF')) sprite = sprite.slice(0, -4);
    if (/^ITEM-?[0-9]+$/.test(sprite)) return {sprite: sprite + '.XPF'};
    return {fold: fold(text), text};
  }

  // A bound: {empty}, {value} (a decimal number with an optional sign,
  // fraction and exponent, spaces around it) or {malformed}.
  function parseBound(text) {
    if (Given) return Given.bound(text);
    const trimmed = text.replace(/^ +| +$/g, '');
    if (trimmed === '') return {empty: true};
    if (!/^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$/.test(trimmed)) return {malformed: true};
    const value = Number(trimmed);
    return Number.isFinite(value) ? {value} : {malformed: true};
  }

  // Whether a row's number (its `first` for the column, made by zarntool)
  // lies within two bounds read by parseBound: both included, an empty one
  // no limit, a cell without a number never within. A malformed bound is
  // the view's to say; it passes no row.
  function withinBounds(first, low, high) {
    if (low.malformed || high.malformed || first === null) return false;
    const number = Number(first);
    return number >= (low.value ?? -Infinity) && number <= (high.value ?? Infinity);
  }

  // A comparison's rows as the catalogue orders them: the units' own lists
  // one after the other, a stable order by tech level, each item at its
  // first place. tests/rules/compared-items.json holds it to the C++.
  function comparedItems(lists, levelOf) {
    if (Given) return Given.comparedItems(lists, levelOf);
    const ranked = lists.flat().map((item, at) => ({item, at, rank: levelOf(item)}));
    ranked.sort((a, b) => a.rank - b.rank || a.at - b.at);
    return [...new Set(ranked.map((entry) => entry.item))];
  }

  // For the browser suite, which holds these rules to the tables of cases
  // (tests/rules/typed-text.json, bound-filter.json, compared-items.json).
  // tests/rules/build-picks.json holds the build's next address to the C++ too.
  window.ZarnRules = {query: parseQuery, bound: parseBound, fold, withinBounds, comparedItems,
    buildAfter: (u, list, item) => picksText(withPick(buildPicks(u, list.join(',')), categoryNumber(D.items[item].category), item))
      .split(',').filter((p) => p !== '').map(Number)};

  function matches(query, index) {
    const item = D.items[index];
    if ('index' in query) return index === query.index;
    if ('code' in query) return item.code === query.code;
    if ('sprite' in query) return item.sprite === query.sprite;
    // A name matches in either language; the switch changes what is shown, not what is found.
    return item.fold.includes(query.fold) || (item.tfold !== undefined && item.tfold.includes(query.fold));
  }

  // ---- pieces of the views

  function tab(href, label, glyph, width, height, current) {
    const inner = glyph
      ? `<img class="glyph" src="${glyph}" alt="${esc(label)}" style="--w:${width}px;width:${width}px;height:${height}px">`
      : esc(label);
    return `<a class="tab${glyph ? ' glyph-tab' : ''}" href="${href}"${current ? ' aria-current="page"' : ''}>${inner}</a>`;
  }

  function categoryTabs(hrefOf, current) {
    const tabs = D.categories.map((k, i) => tab(hrefOf(i + 1), k.label, k.glyph, k.width, k.height, i + 1 === current));
    return `<nav class="tabs category-tabs" aria-label="Categories">${tabs.join('')}</nav>`;
  }

  function cellHtml(row, col, item, title, control = '') {
    // A command caption with its translation: each line as a name is shown.
    const caption = row.caption && row.caption.column === col ? row.caption.lines : null;
    const lines = caption
      ? row.cells[col].map((line, at) => (line ? nameHtml({name: line, translated_name: caption[at] || null}) : '')).join('<br>')
      : row.cells[col].map(esc).join('<br>');
    const image = row.icons[col];
    if (col === NameColumn && item >= 0) {
      if (!NamesLang) return `<td lang="ja"><a href="#item/${item}">${lines}</a></td>`;
      return `<td><a href="#item/${item}">${nameHtml(D.items[item])}</a></td>`;
    }
    if (col === IconColumn && item >= 0) {
      const it = D.items[item];
      if (!image) return `<td class="icon"><span class="no-icon">no icon</span>${lines}${control}</td>`;
      return `<td class="icon"><a href="#item/${item}" tabindex="-1"><img src="${image}" data-icon="${it.icon}" alt="${esc(nameText(it))}"></a>${lines}${control}</td>`;
    }
    if (!image) return `<td>${lines}</td>`;
    return `<td><img src="${image}" alt="${esc(title)}">${lines}</td>`;
  }

  // The table of a category's rows. `sortHref(column, desc)` makes the
  // titles links that sort (omitted: plain titles); `extra` adds columns,
  // after the column extra.after (the last when not given).
  function itemTable(id, c, items, sort, sortHref, extra) {
    const table = category(c);
    const heads = table.titles.map((title, col) => {
      const state = sort && sort.column === col ? (sort.desc ? 'descending' : 'ascending') : null;
      const label = esc(title);
      if (!sortHref) return `<th scope="col">${label}</th>`;
      const next = sortHref(col, state === 'ascending');
      const name = col === IconColumn ? ' aria-label="Sort by icon number"' : '';
      return `<th scope="col"${state ? ` aria-sort="${state}"` : ''}><a id="sort${col}" href="${next}"${name}>${label}</a></th>`;
    });
    const at = extra && extra.after !== undefined ? extra.after + 1 : heads.length;
    if (extra) heads.splice(at, 0, ...extra.heads.map((h) => `<th scope="col">${h}</th>`));
    const body = items.map((item) => {
      const row = table.rows[item];
      const control = extra && extra.control ? extra.control(item) : '';
      const cells = row.cells.map((_, col) => cellHtml(row, col, item, table.titles[col], col === IconColumn ? control : ''));
      const more = extra ? extra.cells(item) : {html: '', attrs: ''};
      cells.splice(at, 0, more.html);
      return `<tr data-item="${item}"${more.attrs}>${cells.join('')}</tr>`;
    });
    return `<div class="table-wrap"><table id="${id}"><thead><tr>${heads.join('')}</tr></thead>` +
      `<tbody>${body.join('')}</tbody></table></div>`;
  }

  function unitLinks(units, c) {
    return units.map((u) => nameLink(`#unit/${u}/${c}`, D.units[u])).join(', ');
  }

  function notFound() {
    return {title: 'No such view', found: false,
      html: '<h1>No such view</h1><p>This address names no view of the catalogue. Try ' +
        `<a href="${DefaultView}">the first unit</a>, <a href="#items/1">every item</a> or ` +
        '<a href="#compare/0,1/1">a comparison</a>.</p>'};
  }

  // ---- the views

  function unitView(args, params) {
    const u = int(args[0] || '');
    const c = int(args[1] || '');
    if (!validUnit(u) || !validCategory(c) || args.length !== 2) return notFound();
    const unit = D.units[u];
    const table = category(c);
    const k = classOf(u);
    const sort = sortOf(params, table.titles.length);
    // The build being made for this unit, kept in the address (?build=I,...)
    // so that back, forward and a shared link keep it too.
    const picks = buildPicks(u, params.get('build') || '');
    const addControl = {heads: [], cells: () => ({html: '', attrs: ''}),
      control: (item) => item < 0 ? '' : `<a class="add-build" href="${buildHref(u, withPick(picks, c, item))}" ` +
        `aria-label="Add to build" title="Add to build"></a>`};
    const classTabs = D.classes.map((cls, i) => tab(`#unit/${cls.first}/${c}`, cls.name, cls.glyph, cls.width, cls.height, i === k));
    // A name never wraps (two lines would read as two units): the list has one
    // column where a name of the class is long, and a name still too long for
    // its column ends in an ellipsis, the whole name its title.
    const list = [];
    let longName = false;
    for (let v = D.classes[k].first; v < D.classes[k].end; ++v) {
      const whole = nameText(D.units[v]);
      longName = longName || [translated(D.units[v]), D.units[v].name].some((name) => name && nameWidth(name) > LongUnitName);
      list.push(`<li>${nameLink(`#unit/${v}/${c}`, D.units[v], ` title="${esc(whole)}"${v === u ? ' aria-current="page"' : ''}`)}</li>`);
    }
    const picture = unit.picture
      ? `<img class="unit-picture" src="${unit.picture}" alt="${esc(nameText(unit))}"${translated(unit) ? '' : ' lang="ja"'}>`
      : '<p class="unit-picture none">No picture</p>';
    // The side (classes, units, picture) comes after the table in the page,
    // so that a narrow screen or a screen reader meets the table first; the
    // style sheet puts it on the left where there is room.
    const html =
      `<h1>${nameHtml(unit)} <span class="sub">${esc(table.label)}</span></h1>` +
      `<div class="unit-layout"><div class="unit-main">${categoryTabs((cc) => `#unit/${u}/${cc}`, c)}` +
      itemTable('item-table', c, sortRows(table.views[u], table, sort), sort,
        (col, desc) => address(`unit/${u}/${c}`, {sort: col, desc: desc ? 1 : '', build: picksText(picks)}), addControl) +
      `<p class="view-links"><a href="#items/${c}">Every item of this category</a> · ` +
      `<a href="${buildHref(u, picks)}">This unit's build</a> · ` +
      `<a href="#compare/${u},${unit.partner}/${c}">Compare with another unit</a></p></div>` +
      `<div class="unit-side"><nav class="tabs class-tabs" aria-label="Unit classes">${classTabs.join('')}</nav>` +
      `<nav aria-label="Units of the class"><ul class="unit-list${longName ? ' one-column' : ''}">${list.join('')}</ul></nav>${picture}</div></div>`;
    return {title: `${nameText(unit)} — ${table.label}`, html};
  }

  // A name's width in half-width characters (a full-width one counts two):
  // over LongUnitName, it does not fit in half of the unit list.
  const LongUnitName = 16;
  const nameWidth = (text) => [...text].reduce((w, ch) => {
    const code = ch.codePointAt(0);
    return w + (code > 0xff && !(code >= 0xff61 && code <= 0xff9f) ? 2 : 1);
  }, 0);

  function itemsView(args, params) {
    const c = int(args[0] || '');
    if (!validCategory(c) || args.length !== 1) return notFound();
    const table = category(c);
    const columns = table.titles.length;
    const text = params.get('q') || '';
    const query = parseQuery(text);
    const bounds = [];
    const notices = [];
    for (let col = 0; col < columns; ++col) {
      if (!table.numeric[col]) continue;
      const min = params.get('min' + col) || '', max = params.get('max' + col) || '';
      if (min === '' && max === '') continue;
      const low = parseBound(min), high = parseBound(max);
      for (const [typed, read] of [[min, low], [max, high]])
        if (read.malformed) notices.push(`"${typed}" is not a number for ${table.titles[col]} (such as 3, -2, 0.25 or 2.5e2)`);
      bounds.push({col, min, max, low, high});
    }
    let items = table.items;
    if (query) items = items.filter((i) => matches(query, i));
    // A malformed bound is said, and leaves no row rather than every row.
    for (const b of bounds) items = items.filter((i) => withinBounds(table.rows[i].first[b.col], b.low, b.high));
    const sort = sortOf(params, columns);
    const keep = {q: text};
    for (const b of bounds) Object.assign(keep, {['min' + b.col]: b.min, ['max' + b.col]: b.max});
    const sortHref = (col, desc) => address(`items/${c}`, Object.assign({}, keep, {sort: col, desc: desc ? 1 : ''}));
    const ranges = table.titles.map((title, col) => {
      if (!table.numeric[col]) return '';
      const b = bounds.find((x) => x.col === col) || {};
      return `<fieldset class="range"><legend>${esc(title)}</legend>` +
        `<input type="text" inputmode="decimal" id="min${col}" name="min${col}" value="${esc(b.min ?? '')}" placeholder="min" aria-label="${esc(title)} minimum">` +
        `–<input type="text" inputmode="decimal" id="max${col}" name="max${col}" value="${esc(b.max ?? '')}" placeholder="max" aria-label="${esc(title)} maximum"></fieldset>`;
    });
    const form =
      `<form id="filters" class="filters" data-category="${c}" data-sort="${sort ? sort.column : ''}" data-desc="${sort && sort.desc ? 1 : ''}">` +
      `<label for="q">Find</label> <input type="search" id="q" name="q" value="${esc(text)}" ` +
      `placeholder="name, #12, 0x07D1, 2001, ITEM-008">` +
      `<div class="ranges">${ranges.join('')}</div>` +
      `<button type="submit">Apply</button> <a href="#items/${c}">Clear</a></form>` +
      // A malformed bound is the one thing to say: a count of no rows would only repeat it.
      (notices.length
        ? notices.map((notice) => `<p class="notice" role="status">${esc(notice)}</p>`).join('')
        : `<p class="count" role="status">${items.length} of ${table.items.length} items</p>`);
    const extra = {heads: ['Mounted by'], cells: (i) => ({html: `<td class="units">${unitLinks(D.items[i].units, c)}</td>`, attrs: ''})};
    const html = `<h1>Every item: ${esc(table.label)}</h1>${categoryTabs((cc) => `#items/${cc}`, c)}${form}` +
      itemTable('item-table', c, sortRows(items, table, sort), sort, sortHref, extra);
    return {title: `Items — ${table.label}`, html};
  }

  function itemView(args) {
    const i = int(args[0] || '');
    if (!(i < D.items.length) || args.length !== 1) return notFound();
    const item = D.items[i];
    const c = categoryNumber(item.category);
    const image = item.image ? `<img class="item-icon" src="${item.image}" data-icon="${item.icon}" alt="${esc(nameText(item))}">`
      : '<span class="no-icon">no icon</span> ';
    const facts = [
      ['Record index', `#${i}`],
      ['Item code', `${item.hex} (${item.code})`],
      ['Tech level', item.tech_level],
      ['Icon number', item.icon],
      ['Icon sprite', item.sprite || 'none (no icon)'],
      ['Category', c ? category(c).label : 'none (no unit mounts its code)'],
    ].map(([k, v]) => `<dt>${k}</dt><dd>${esc(v)}</dd>`).join('');
    const fields = Object.entries(item.stats).map(([name, value]) => `<tr><th scope="row">${esc(name)}</th><td>${value}</td></tr>`).join('');
    const units = item.units.length
      ? `<ul id="item-units">${item.units.map((u) => `<li>${nameLink(`#unit/${u}/${c}`, D.units[u])}</li>`).join('')}</ul>`
      : '<ul id="item-units"></ul><p>No unit can mount it.</p>';
    const html = `<h1>${image}${nameHtml(item)}</h1><dl class="facts">${facts}</dl>` +
      `<h2>Stored fields</h2><div class="table-wrap"><table class="fields"><thead><tr><th scope="col">Field</th>` +
      `<th scope="col">Value</th></tr></thead><tbody>${fields}</tbody></table></div>` +
      (c ? `<h2>In the ${esc(category(c).label.toLowerCase())} table</h2>` + itemTable('item-row', c, [i], null, null, null) : '') +
      itemChanges(i) + `<h2>Units that can mount it</h2>${units}` +
      (c ? `<p class="view-links"><a href="#items/${c}">Every item of this category</a></p>` : '');
    return {title: nameText(item), html};
  }

  function compareView(args) {
    const units = (args[0] || '').split(',').map(int);
    const c = int(args[1] || '');
    if (args.length !== 2 || units.length < MinCompared || units.length > MaxCompared || !units.every(validUnit) ||
        !validCategory(c)) return notFound();
    const table = category(c);
    const lists = units.map((u) => table.views[u].filter((item) => item >= 0));
    const rows = comparedItems(lists, (item) => D.items[item].tech_level);
    // The units' columns right after the name, where they are on screen.
    const extra = {
      after: NameColumn,
      heads: units.map((u) => nameHtml(D.units[u])),
      cells: (item) => {
        const flags = lists.map((list) => list.includes(item));
        const html = flags.map((yes, n) =>
          `<td class="mounts ${yes ? 'yes' : 'no'}" data-unit="${units[n]}" data-mounts="${yes ? 1 : 0}">${D.mountsWords[yes ? 1 : 0]}</td>`).join('');
        return {html, attrs: flags.every((yes) => yes) ? '' : ' class="differs" data-differs="1"'};
      },
    };
    const choose = (n) => {
      const options = D.units.map((unit, u) => `<option value="${u}"${translated(unit) ? '' : ' lang="ja"'}${units[n] === u ? ' selected' : ''}>${esc(nameText(unit))}</option>`);
      const none = n >= MinCompared ? `<option value=""${units[n] === undefined ? ' selected' : ''}>—</option>` : '';
      return `<label>Unit ${n + 1} <select id="unit${n}" name="unit${n}">${none}${options.join('')}</select></label>`;
    };
    const slots = [...Array(MaxCompared).keys()];
    const form = `<form id="compare-form" class="filters" data-category="${c}">${slots.map(choose).join(' ')} ` +
      `<button type="submit">Compare</button></form>`;
    const html = `<h1>Compared: ${units.map((u) => nameHtml(D.units[u])).join(', ')} <span class="sub">${esc(table.label)}</span></h1>` +
      categoryTabs((cc) => `#compare/${units.join(',')}/${cc}`, c) + form +
      `<p class="legend"><span class="differs-mark">Marked rows</span> are not mounted by every unit compared.</p>` +
      itemTable('compare-table', c, rows, null, null, extra);
    return {title: `Compared — ${table.label}`, html};
  }

  // ---- the changes since an older install (only with zarntool site --against)

  const X = D.changes;
  const links = (list) => list.map((link) => `<a href="${link.href}" lang="ja">${esc(link.name)}</a>`).join(', ');

  // One change table: the rows' icon (old and new side by side when the
  // picture changed), name, kind of change, a column per changed field
  // (titled as the window titles it) and the units that gained or lost the
  // item. Every word was made by zarntool, as its diff says them.
  function changesTable(c, rows, fields, titles) {
    const heads = ['Icon', 'Name', 'Change', ...titles, 'Units gained', 'Units lost'].map((h) => `<th scope="col">${esc(h)}</th>`);
    const icon = (image, number, name) => image ? `<img src="${image}" data-icon="${number}" alt="${esc(name)}">`
      : '<span class="no-icon">no icon</span>';
    const body = rows.map((k) => {
      const row = X.rows[k];
      const pictures = row.oldImage !== null
        ? `${icon(row.oldImage, row.oldIcon, row.name)}<span class="arrow">${esc(X.arrow)}</span>${icon(row.image, row.icon, row.name)}`
        : icon(row.image, row.icon, row.name);
      const cells = fields.map((name) => {
        const f = row.fields[name];
        if (!f) return '<td></td>';
        return `<td class="sense-${f.sense}" data-field="${esc(name)}" data-old="${esc(f.old)}" data-new="${esc(f.new)}" ` +
          `data-sense="${f.sense}">${esc(f.text)}</td>`;
      });
      return `<tr data-change="${row.change}" data-item="${row.item}"><td class="icon">${pictures}</td>` +
        `<td lang="ja"><a href="${row.href}">${esc(row.name)}</a></td><td>${esc(X.changeWords[row.change])}</td>` +
        `${cells.join('')}<td class="units">${links(row.gained)}</td><td class="units">${links(row.lost)}</td></tr>`;
    });
    return `<div class="table-wrap"><table class="changes-table" data-category="${c}"><thead><tr>${heads.join('')}</tr></thead>` +
      `<tbody>${body.join('')}</tbody></table></div>`;
  }

  function changesView(args) {
    if (!X || args.length > 1) return notFound();
    const only = args.length === 1 ? int(args[0]) : null;
    if (only !== null && !validCategory(only)) return notFound();
    const counts = X.counts.map(([what, n]) => `<dt>${esc(what)}</dt><dd>${n}</dd>`).join('');
    const tabs = categoryTabs((cc) => `#changes/${cc}`, only);
    const sections = X.tables.map((table, c) => {
      if ((only !== null && c !== only) || table.rows.length === 0) return '';
      const label = c === 0 ? 'Items no unit mounts' : category(c).label;
      return `<h2>${esc(label)}</h2>${changesTable(c, table.rows, table.fields, table.titles)}`;
    }).join('');
    const units = X.units.map((list) => `<li><a href="#unit/${list.unit}/${list.category}" lang="ja">${esc(D.units[list.unit].name)}</a>` +
      ` (${esc(category(list.category).label)})${list.gained.length ? ` gained ${links(list.gained)}` : ''}` +
      `${list.lost.length ? ` lost ${links(list.lost)}` : ''}</li>`).join('');
    const html = `<h1>Changes since ${esc(X.againstLabel)} <span class="sub">to ${esc(X.label)}</span></h1>` +
      `<p id="changes-summary">${esc(X.summary)}</p><dl class="facts counts">${counts}</dl>${tabs}` +
      (sections || '<p>Nothing changed here.</p>') +
      (only === null && units ? `<h2>Unit lists</h2><ul id="unit-list-changes">${units}</ul>` : '');
    return {title: `Changes since ${X.againstLabel}`, html};
  }

  // An item the new install no longer has, so that no link leads nowhere.
  function removedView(args) {
    const i = int(args[0] || '');
    const item = X && args.length === 1 ? X.removed[i] : undefined;
    if (!item) return notFound();
    const c = categoryNumber(item.category);
    const image = item.image ? `<img class="item-icon" src="${item.image}" data-icon="${item.icon}" alt="${esc(item.name)}">`
      : '<span class="no-icon">no icon</span> ';
    const facts = [['Record index', `#${i} in ${X.againstLabel}`], ['Item code', `${item.hex} (${item.code})`],
      ['Tech level', item.tech_level], ['Icon number', item.icon]].map(([k, v]) => `<dt>${k}</dt><dd>${esc(v)}</dd>`).join('');
    const fields = Object.entries(item.stats).map(([name, value]) => `<tr><th scope="row">${esc(name)}</th><td>${value}</td></tr>`).join('');
    const html = `<h1>${image}${ja(item.name)} <span class="sub removed-mark" data-removed="1">removed</span></h1>` +
      `<p>${esc(X.label)} no longer has this item of ${esc(X.againstLabel)}.</p><dl class="facts">${facts}</dl>` +
      `<h2>Stored fields</h2><div class="table-wrap"><table class="fields"><thead><tr><th scope="col">Field</th>` +
      `<th scope="col">Value</th></tr></thead><tbody>${fields}</tbody></table></div>` +
      `<h2>Units that could mount it</h2><ul id="item-units">${item.units.map((u) => `<li><a href="#unit/${u}/${c || 1}" lang="ja">${esc(D.units[u].name)}</a></li>`).join('')}</ul>` +
      `<p class="view-links"><a href="#changes">Every change</a></p>`;
    return {title: `${item.name} (removed)`, html};
  }

  // The item view's section for a changed item.
  function itemChanges(i) {
    const k = X ? X.ofItem[i] : undefined;
    if (k === undefined) return '';
    const c = categoryNumber(D.items[i].category);
    const fields = Object.keys(X.rows[k].fields);
    const titles = fields.map((name) => X.rows[k].fields[name].title);
    return `<section id="item-changes"><h2>Changes since ${esc(X.againstLabel)}</h2>${changesTable(c, [k], fields, titles)}</section>`;
  }

  if (X) {
    const nav = document.querySelector('.site-nav');
    nav.insertAdjacentHTML('beforeend', '<a href="#changes" data-nav="changes">Changes</a>');
  }

  // ---- builds: #build/U/I1,I2,... A build's summary is the BUILD record
  // that the C++ makes (report/Build.h): the page that runs the model hands
  // it through window.ZARN_BUILD(unit, picks), at once or as a promise (its
  // model answers from a worker); this script adds no number. It only lays
  // out the picks (each category's one) and what it is given.

  // The picks of an address's list, by category (0 for one no category holds): [category] = item.
  function buildPicks(u, text) {
    const picks = {};
    for (const part of text.split(',').filter((p) => p !== '')) {
      const i = int(part);
      const c = Number.isInteger(i) && i < D.items.length ? categoryNumber(D.items[i].category) : 0;
      (picks[c] = picks[c] || []).push(Number.isInteger(i) ? i : part);
    }
    return picks;
  }
  const picksText = (picks) => Object.keys(picks).sort((a, b) => a - b).flatMap((c) => picks[c]).join(',');
  // A pick replaces its category's, as the build of the C++ does
  // (tests/rules/build-picks.json).
  const withPick = (picks, c, item) => Object.assign({}, picks, {[c]: [item]});
  const withoutPick = (picks, c) => { const rest = Object.assign({}, picks); delete rest[c]; return rest; };
  const buildHref = (u, picks) => `#build/${u}/${picksText(picks)}`;

  function buildView(args) {
    const u = int(args[0] || '');
    if (!validUnit(u) || args.length > 2) return notFound();
    const picks = buildPicks(u, args[1] || '');
    const list = Object.values(picks).flat();
    const asked = window.ZARN_BUILD ? window.ZARN_BUILD(u, list) : null;
    // An answer still to come draws the view when it comes; without one, as without the model.
    if (asked && typeof asked.then === 'function')
      return {later: asked.then((record) => buildDrawn(u, picks, list, record), () => buildDrawn(u, picks, list, null))};
    return buildDrawn(u, picks, list, asked);
  }

  function buildDrawn(u, picks, list, record) {
    const unit = D.units[u];
    // What cannot be a pick is said, never dropped: the record's own words when it is given.
    const refused = record && record.refused ? record.refused : null;
    const slots = D.categories.map((k, i) => {
      const c = i + 1;
      const items = picks[c] || [];
      const shown = items.map((item) => {
        const it = D.items[item];
        const image = it.image ? `<img class="item-icon" src="${it.image}" data-icon="${it.icon}" alt="${esc(nameText(it))}">`
          : '<span class="no-icon">no icon</span>';
        return `${image}${nameLink(`#item/${item}`, it)} <a class="remove-pick" href="${buildHref(u, withoutPick(picks, c))}" ` +
          `aria-label="Remove ${esc(nameText(it))} from the build">remove</a>`;
      });
      // Without the record, what the data says: the unit's own list, one pick a category.
      const notes = [];
      if (!record && items.length > 1) notes.push(`two ${esc(k.name)} items: a build takes one item per category`);
      if (!record)
        for (const item of items)
          if (!k.views[u].includes(item)) notes.push(`${esc(nameText(unit))} cannot mount ${esc(nameText(D.items[item]))}`);
      if (notes.length) shown.push(`<span class="refused">${notes.join('; ')}</span>`);
      const choose = `<a href="${address(`unit/${u}/${c}`, {build: picksText(picks)})}">${items.length ? 'change' : 'choose'}</a>`;
      // Each pick's own cells as the window shows them, beside it: the numbers the summary adds.
      const stats = items.filter((item) => k.rows[item]).map((item) => k.titles.map((title, col) =>
        col === IconColumn || col === NameColumn || !k.rows[item].cells[col].join('') ? ''
          : `<span class="stat">${esc(title)} ${esc(k.rows[item].cells[col].join(' / '))}</span>`).filter((t) => t).join(' · '));
      return `<tr data-category="${c}"${items.length ? ` data-item="${items.join(',')}"` : ''}><th scope="row">${esc(k.label)}</th>` +
        `<td>${shown.join('<br>') || '<span class="empty-slot">none</span>'}</td><td class="pick-stats">${stats.join('<br>')}</td>` +
        `<td>${choose}</td></tr>`;
    });
    const unknown = picks[0] ? `<p class="refused">Not an item of this catalogue: ${picks[0].map(esc).join(', ')}</p>` : '';
    let summary;
    if (refused) {
      summary = `<p class="refused" id="build-refused">${esc(refused)}</p>`;
    } else if (record) {
      const rows = record.sums.map((sum) => [sum.title, sum.value, sum.categories.join(' ')]);
      summary = `<p id="build-energy">${esc(record.energy.text)}</p>` +
        '<table id="build-summary"><thead><tr><th scope="col">Statistic</th><th scope="col">Sum</th>' +
        '<th scope="col">From</th></tr></thead><tbody>' +
        rows.map(([title, value, from]) => `<tr><th scope="row">${esc(title)}</th><td>${esc(value)}</td><td>${esc(from)}</td></tr>`).join('') +
        `</tbody></table><p>Highest Tech Lv: <span id="build-tech-level">${record.tech_level === null ? '—' : esc(record.tech_level)}</span></p>`;
    } else {
      const command = ['zarntool', 'build', String(u), ...list.map((i) => '#' + i)].join(' ');
      summary = '<p id="build-no-summary">This site holds no build summaries: it would have to add the numbers ' +
        `itself. <code>${esc(command)}</code> gives this build's, as the catalogue page with the game model does.</p>`;
    }
    const html = `<h1>${nameHtml(unit)} <span class="sub">Build</span></h1>` +
      `<div class="table-wrap"><table id="build-table"><thead><tr><th scope="col">Category</th><th scope="col">Pick</th>` +
      `<th scope="col">As the window shows it</th><th scope="col"></th></tr></thead><tbody>${slots.join('')}</tbody></table></div>${unknown}` +
      `<section class="build-summary" aria-label="Summary">${summary}</section>` +
      `<p class="view-links"><a href="#unit/${u}/1">Back to the unit</a> · <a href="#build/${u}/">An empty build</a></p>`;
    return {title: `${nameText(unit)} — Build`, html};
  }

  // #chart/C?x=FIELD&y=FIELD&unit=U: a chart zarntool drew, inline, with its
  // numbers beneath as a table. A unit's items are marked by the classes and
  // sizes the chart itself names (data-r-on, data-r-off), as zarntool chart
  // --unit marks them.
  function chartView(args, params) {
    const c = int(args[0] || '');
    if (!validCategory(c) || args.length !== 1) return notFound();
    const charts = D.charts[c - 1].charts;
    const x = params.get('x'), y = params.get('y');
    const chart = x || y ? charts.find((k) => k.x === x && k.y === y) : charts[0];
    const unitText = params.get('unit');
    const u = unitText === null ? null : int(unitText);
    if (!chart || (u !== null && !validUnit(u))) return notFound();
    const mounted = new Set(u === null ? [] : category(c).views[u]);
    const holder = document.createElement('div');
    holder.innerHTML = chart.svg;
    const svg = holder.querySelector('svg');
    if (u !== null) {
      svg.classList.add('with-unit');
      svg.setAttribute('data-unit', String(u));
      svg.querySelector('.unit-name').textContent = D.units[u].name;
      for (const point of svg.querySelectorAll('.pt')) {
        const on = mounted.has(Number(point.dataset.item));
        point.classList.add(on ? 'on' : 'off');
        point.querySelector('circle').setAttribute('r', svg.getAttribute(on ? 'data-r-on' : 'data-r-off'));
      }
      // The labels the marking would make overlap stand where zarntool moves them.
      for (const [item, x, y, anchor] of chart.labels[u]) {
        const label = svg.querySelector(`.pt[data-item="${item}"] .label`);
        label.setAttribute('x', x);
        label.setAttribute('y', y);
        label.setAttribute('text-anchor', anchor);
      }
      const title = svg.querySelector('title');
      title.textContent += `, ${D.units[u].name}'s items marked`;
    }
    const table = category(c);
    const others = charts.map((k) => {
      const href = address(`chart/${c}`, {x: k.x, y: k.y, unit: unitText || ''});
      return k === chart ? `<strong>${esc(k.y)} against ${esc(k.x)}</strong>` : `<a href="${href}">${esc(k.y)} against ${esc(k.x)}</a>`;
    });
    const units = D.units.map((unit, v) =>
      `<option value="${v}"${v === u ? ' selected' : ''}>${esc(v + ' ' + nameText(unit))}</option>`);
    const form = `<form id="chart-form" class="chart-form" data-category="${c}" data-x="${esc(chart.x)}" data-y="${esc(chart.y)}">` +
      `<label>Unit <select name="unit"><option value="">none</option>${units.join('')}</select></label> ` +
      '<button type="submit">Show</button></form>';
    const heads = ['Name', chart.x, chart.y].concat(u === null ? [] : [`Mounted by ${esc(D.units[u].name)}`]);
    // Each point as [item, x, y], the numbers as zarntool wrote them.
    const rows = chart.points.map(([i, px, py]) => {
      const marked = u === null ? '' : `<td>${esc(D.mountsWords[mounted.has(i) ? 1 : 0])}</td>`;
      return `<tr data-item="${i}"${u !== null && mounted.has(i) ? ' class="marked"' : ''}>` +
        `<td>${nameLink(`#item/${i}`, D.items[i])}</td><td>${esc(px)}</td><td>${esc(py)}</td>${marked}</tr>`;
    });
    const html = `<h1>${esc(table.label)} <span class="sub">${esc(chart.y)} against ${esc(chart.x)}</span></h1>` +
      categoryTabs((cc) => address(`chart/${cc}`, {unit: unitText || ''}), c) +
      `<p class="chart-choice">${others.join(' · ')}</p>${form}` +
      `<figure class="chart">${svg.outerHTML}<figcaption>Each point is an item: its name links to its view. ` +
      'The numbers are the window\'s.</figcaption></figure>' +
      `<div class="table-wrap"><table id="chart-table"><caption>The chart's numbers</caption><thead><tr>` +
      heads.map((h) => `<th scope="col">${esc(h)}</th>`).join('') + `</tr></thead><tbody>${rows.join('')}</tbody></table></div>`;
    return {title: `${table.label} — ${chart.y} against ${chart.x}`, html};
  }

  const views = {build: buildView, chart: chartView, unit: unitView, items: itemsView, item: itemView, compare: compareView, changes: changesView, removed: removedView};

  let drawing = 0;  // the latest drawing: a view that comes later is shown only if it is still the one asked for
  function draw() {
    // Where a drawing starts, for whoever times the page (the Performance API).
    performance.mark('zarn-draw');
    root.dataset.ready = '0';
    const where = parseAddress(location.hash);
    gameNamesOnly = where.params.get('names') === 'game';
    if (namesSwitch) namesSwitch.checked = gameNamesOnly;
    const make = views[where.kind];
    const drawn = make ? make(where.args, where.params) : notFound();
    const mine = ++drawing, asked = location.hash;
    if (drawn.later) drawn.later.then((view) => mine === drawing && location.hash === asked && show(view, where));
    else show(drawn, where);
  }

  function show(drawn, where) {
    const active = document.activeElement && view.contains(document.activeElement) ? document.activeElement : null;
    const focusedId = active && active.id;
    const focusedHref = active && active.getAttribute('href');
    view.innerHTML = drawn.html;
    document.title = `${drawn.title} — ${D.title}`;
    // An address that names no view marks no tab.
    for (const link of document.querySelectorAll('.site-nav a'))
      link.toggleAttribute('aria-current', drawn.found !== false && link.dataset.nav === where.kind);
    // The keyboard stays where it was: on the redrawn form field, or on the
    // tab or title that was just followed, when the new view has it.
    const again = (focusedId && document.getElementById(focusedId)) ||
      (focusedHref && [...view.querySelectorAll('a')].find((link) => link.getAttribute('href') === focusedHref));
    if (again) again.focus({preventScroll: true});
    root.dataset.ready = '1';
  }

  // "Game names only" lives in the address, so that a link or a bookmark
  // keeps it: every link of the site followed while it is on carries it.
  const namesSwitch = NamesLang ? document.createElement('input') : null;
  if (namesSwitch) {
    namesSwitch.type = 'checkbox';
    namesSwitch.id = 'game-names-only';
    const label = document.createElement('label');
    label.className = 'names-switch';
    label.append(namesSwitch, ' Game names only');
    document.querySelector('.site-header').append(label);
    namesSwitch.addEventListener('change', () => {
      const where = parseAddress(location.hash);
      const params = Object.fromEntries(where.params);
      params.names = namesSwitch.checked ? 'game' : '';
      location.hash = address([where.kind, ...where.args].join('/'), params);
    });
    document.addEventListener('click', (event) => {
      const link = event.target.closest && event.target.closest('a[href^="#"]');
      if (link) link.setAttribute('href', keepNames(link.getAttribute('href')));
    });
  }

  // The forms only make an address; drawing follows from the address.
  view.addEventListener('submit', (event) => {
    event.preventDefault();
    const form = event.target;
    const c = form.dataset.category;
    if (form.id === 'filters') {
      const params = {q: form.q.value, sort: form.dataset.sort, desc: form.dataset.desc, names: gameNamesOnly ? 'game' : ''};
      for (const input of form.querySelectorAll('.range input')) params[input.name] = input.value;
      location.hash = address(`items/${c}`, params);
    } else if (form.id === 'chart-form') {
      location.hash = keepNames(address(`chart/${c}`, {x: form.dataset.x, y: form.dataset.y, unit: form.unit.value}));
    } else if (form.id === 'compare-form') {
      const units = [...Array(MaxCompared).keys()].map((n) => form['unit' + n].value).filter((v) => v !== '');
      location.hash = keepNames(`#compare/${units.join(',')}/${c}`);
    }
  });

  document.getElementById('site-title').textContent = D.title;
  window.addEventListener('hashchange', draw);
  draw();
})();
