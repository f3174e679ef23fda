// Writes the page's stand-in of the program's window: the window as the page first paints it,
// before radix.js and radix.wasm have come, drawn by radix.css as the program's own window is,
// and inert.
//
//   node make_standin.js <layout program> <fonts folder> <page template> <page> <style sheet>
//                        <page scripts folder> <ratio>...
//
// For each screen ratio the page prepares, the layout program (the program itself on the null
// backend, standin_layout.cpp) tells what the program makes: places, texts, strikes. Those calls
// are replayed through the backend's own page scripts (web_page.js, web_window.js,
// web_controls.js) on a small stand-in of the document, so that the frame, the caption's place in
// a button and every class come from the code that draws the real window. What they left on the
// elements is written out: the markup once, into the page, and each element's style, one block a
// ratio under @media (resolution), into a style sheet (the site's policy refuses inline styles).
// The output depends on nothing but its inputs: the same bytes from any build folder.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

// --- The fonts' advance widths, for the page scripts' measuring of a caption ----------------

function woffTables(bytes) {
  if (bytes.toString('latin1', 0, 4) !== 'wOFF') {
    throw new Error('not a WOFF file');
  }
  const tables = {};
  const count = bytes.readUInt16BE(12);
  for (let index = 0; index < count; ++index) {
    const entry = 44 + index * 20;
    const tag = bytes.toString('latin1', entry, entry + 4);
    const offset = bytes.readUInt32BE(entry + 4);
    const packed = bytes.readUInt32BE(entry + 8);
    const length = bytes.readUInt32BE(entry + 12);
    const data = bytes.subarray(offset, offset + packed);
    tables[tag] = packed < length ? zlib.inflateSync(data) : data;
  }
  return tables;
}

// Character code to glyph index, from a Unicode subtable of format 4 or 12.
function characterMap(cmap) {
  const map = new Map();
  const count = cmap.readUInt16BE(2);
  for (let index = 0; index < count; ++index) {
    const platform = cmap.readUInt16BE(4 + index * 8);
    const encoding = cmap.readUInt16BE(6 + index * 8);
    if (!(platform === 0 || (platform === 3 && (encoding === 1 || encoding === 10)))) {
      continue;
    }
    const table = cmap.subarray(cmap.readUInt32BE(8 + index * 8));
    const format = table.readUInt16BE(0);
    if (format === 4) {
      const segments = table.readUInt16BE(6) / 2;
      const ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2;
      const ranges = deltas + segments * 2;
      for (let s = 0; s < segments; ++s) {
        const end = table.readUInt16BE(ends + s * 2), start = table.readUInt16BE(starts + s * 2);
        const delta = table.readUInt16BE(deltas + s * 2);
        const range = table.readUInt16BE(ranges + s * 2);
        for (let code = start; code <= end && code !== 0xffff; ++code) {
          let glyph;
          if (range === 0) {
            glyph = (code + delta) & 0xffff;
          } else {
            const at = ranges + s * 2 + range + (code - start) * 2;
            glyph = table.readUInt16BE(at);
            glyph = glyph ? (glyph + delta) & 0xffff : 0;
          }
          if (!map.has(code)) map.set(code, glyph);
        }
      }
    } else if (format === 12) {
      const groups = table.readUInt32BE(12);
      for (let g = 0; g < groups; ++g) {
        const start = table.readUInt32BE(16 + g * 12), end = table.readUInt32BE(20 + g * 12);
        const first = table.readUInt32BE(24 + g * 12);
        for (let code = start; code <= end; ++code) {
          if (!map.has(code)) map.set(code, first + code - start);
        }
      }
    }
  }
  return map;
}

function readFont(file) {
  const tables = woffTables(fs.readFileSync(file));
  const unitsPerEm = tables.head.readUInt16BE(18);
  const metrics = tables.hhea.readUInt16BE(34);
  const advances = [];
  for (let glyph = 0; glyph < metrics; ++glyph) {
    advances.push(tables.hmtx.readUInt16BE(glyph * 4));
  }
  const glyphs = characterMap(tables.cmap);
  return {
    // The width a canvas measures for `text` at `size` pixels: the sum of the advances.
    width: function(text, size) {
      let units = 0;
      for (const character of text) {
        const glyph = glyphs.get(character.codePointAt(0)) || 0;
        units += advances[Math.min(glyph, advances.length - 1)];
      }
      return units * size / unitsPerEm;
    },
  };
}

// The families of the page's fonts and their files, as the strike table (web-fonts.js) names
// them.
function readFaces(folder, strikeTable) {
  const table = {};
  vm.runInNewContext(strikeTable, table);
  const faces = new Map();
  for (const strike of table.radixFontStrikes) {
    if (!faces.has(strike.family)) {
      faces.set(strike.family,
                {file: strike.file, font: readFont(path.join(folder, strike.file))});
    }
  }
  return faces;
}

// --- A document small enough for the page scripts to build a window in -----------------------

function kebab(name) {
  return name.startsWith('--') ? name : name.replace(/[A-Z]/g, c => '-' + c.toLowerCase());
}

function makeStyle() {
  const values = new Map();
  const style = {
    setProperty: function(name, value) { values.set(kebab(name), String(value)); },
    getPropertyValue: function(name) { return values.get(kebab(name)) || ''; },
  };
  return {
    values: values,
    proxy: new Proxy(style, {
      get: (target, name) => (name in target ? target[name] : values.get(kebab(name)) || ''),
      set: (target, name, value) => { values.set(kebab(name), String(value)); return true; },
    }),
  };
}

// The element properties the page scripts set, and the attributes they stand for.
const REFLECTED = {
  type: 'type', src: 'src', alt: 'alt', value: 'value', lang: 'lang', tabIndex: 'tabindex',
  spellcheck: 'spellcheck', autocomplete: 'autocomplete', hidden: 'hidden', disabled: 'disabled',
};

class FakeElement {
  constructor(tagName) {
    this.tagName = tagName.toUpperCase();
    this.className = '';
    this.attributes = new Map();
    this.properties = new Map();
    this.dataset = {};
    this.children = [];
    this.text = '';
    this.parent = null;
    const style = makeStyle();
    this.style = style.proxy;
    this.styleValues = style.values;
    const element = this;
    this.classList = {
      contains: name => element.className.split(/\s+/).includes(name),
      add: name => element.classList.toggle(name, true),
      remove: name => element.classList.toggle(name, false),
      toggle: function(name, on) {
        const names = element.className.split(/\s+/).filter(n => n && n !== name);
        const wanted = on === undefined ? !element.classList.contains(name) : !!on;
        if (wanted) names.push(name);
        element.className = names.join(' ');
        return wanted;
      },
    };
    for (const property of Object.keys(REFLECTED)) {
      Object.defineProperty(this, property, {
        get: () => this.properties.get(property),
        set: value => this.properties.set(property, value),
      });
    }
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  addEventListener() {}
  removeEventListener() {}
  appendChild(child) {
    child.parent = this;
    this.children.push(child);
    return child;
  }
  append(...children) { children.forEach(child => this.appendChild(child)); }
  remove() {
    if (this.parent) this.parent.children = this.parent.children.filter(c => c !== this);
    this.parent = null;
  }
  get textContent() { return this.text + this.children.map(c => c.textContent).join(''); }
  set textContent(text) {
    this.children = [];
    this.text = String(text);
  }
  querySelector(selector) {
    const wanted = /^\.([\w-]+)$/.exec(selector);
    if (!wanted) throw new Error('the stand-in document finds by one class only: ' + selector);
    for (const child of this.children) {
      if (child.classList.contains(wanted[1])) return child;
      const found = child.querySelector(selector);
      if (found) return found;
    }
    return null;
  }
  *walk() {
    yield this;
    for (const child of this.children) yield* child.walk();
  }
}

// The page scripts in a context of their own, with the document, the window at `ratio`, the
// page's strike table and a canvas that measures in the page's fonts.
function pageScripts(folder, strikeTable, faces, ratio) {
  const library = {};
  const frames = [];
  const byId = {desktop: new FakeElement('div'), taskbar: new FakeElement('div')};
  const document = {
    body: new FakeElement('body'),
    createElement: function(tag) {
      if (tag !== 'canvas') return new FakeElement(tag);
      return {
        getContext: () => ({
          font: '',
          measureText: function(text) {
            const font = /(\d+(?:\.\d+)?)px\s+"([^"]+)"/.exec(this.font);
            if (!font || !faces.has(font[2])) {
              throw new Error('the stand-in canvas knows no font ' + this.font);
            }
            return {width: faces.get(font[2]).font.width(text, Number(font[1]))};
          },
        }),
      };
    },
    getElementById: id => byId[id] || null,
    addEventListener: function() {},
    fonts: {addEventListener: function() {}},
    querySelectorAll: () => [],
  };
  const context = vm.createContext({
    mergeInto: (target, entries) => Object.assign(target, entries),
    LibraryManager: {library: library},
    document: document,
    window: {devicePixelRatio: ratio, addEventListener: function() {}},
    requestAnimationFrame: callback => frames.push(callback),
    TextDecoder: TextDecoder,
    TextEncoder: TextEncoder,
    Map: Map,
    HEAPU8: new Uint8Array(0),
    // Moving a control or text onto the screen's pixels needs the browser's own layout: the
    // page does that to the stand-in itself (radix-start.js), with these same functions.
    radixSnapToScreen: function() {},
    radixSnapAll: function() {},
  });
  vm.runInContext(strikeTable, context);
  for (const script of ['web_page.js', 'web_window.js', 'web_controls.js', 'web_long_text.js']) {
    vm.runInContext(fs.readFileSync(path.join(folder, script), 'utf8'), context,
                    {filename: script});
  }
  // The scripts' helper objects by the names their functions call them.
  for (const name of Object.keys(library)) {
    if (name.startsWith('$')) context[name.slice(1)] = library[name];
  }
  // The window reports its events to no program here.
  context.RadixPage.enter = () => ({result: 0});
  return {
    library: library,
    desktop: byId.desktop,
    // Texts cross into the scripts as the program's memory holds them: UTF-8 at an address.
    text: function(value) {
      context.HEAPU8 = new TextEncoder().encode(value);
      return [0, context.HEAPU8.length];
    },
    drawFrame: function() {
      while (frames.length) frames.shift()(0);
    },
  };
}

// The window as the program makes it (WebForm, WebEdit, WebButton, WebElement::Take), from the
// layout program's record.
function buildWindow(page, record) {
  const lib = page.library;
  const setFont = (id, font) => {
    const family = page.text(font.family);
    lib.radix_page_set_font(id, family[0], family[1], font.pixelSize, font.style);
  };
  const take = (id, description) => {
    lib.radix_page_set_bounds(id, ...description.bounds);
    const text = page.text(description.caption !== undefined ? description.caption
                                                                 : description.text);
    lib.radix_page_set_text(id, text[0], text[1]);
    setFont(id, description.font);
  };
  const window = record.window;
  const form = lib.radix_page_create_form(0);
  lib.radix_page_set_frame(form, window.frame.sizeable, window.frame.icons);
  take(form, window);
  for (const control of record.controls) {
    const id = lib.radix_page_create_control(form, control.kind === 'edit' ? 0 : 1, 0);
    take(id, control);
    if (control.accessibleName) {
      const name = page.text(control.accessibleName);
      lib.radix_page_set_accessible_name(id, name[0], name[1]);
    }
    if (control.kind === 'button') {
      lib.radix_page_set_default_look(id, control.defaultLook);
    }
  }
  lib.radix_page_show(form, 0);
  page.drawFrame();
  if (page.desktop.children.length !== 1) {
    throw new Error('the program made ' + page.desktop.children.length + ' windows, not one');
  }
  return page.desktop.children[0];
}

// --- Writing it out ----------------------------------------------------------------------------

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;');
}

// The markup of the window, ids given to every element that carries a style; what only the
// running program uses (its element numbers, the keyboard help it adds) is left out, and the
// stand-in is inert: no focus, no key, no click.
function markup(root, ids) {
  const write = element => {
    const attributes = [];
    if (ids.has(element)) attributes.push(['id', ids.get(element)]);
    if (element === root) attributes.push(['inert', '']);
    if (element.className) attributes.push(['class', element.className]);
    for (const [property, value] of element.properties) {
      if (property === 'hidden' || property === 'disabled') {
        if (value) attributes.push([REFLECTED[property], '']);
      } else if (value !== undefined) {
        attributes.push([REFLECTED[property], String(value)]);
      }
    }
    for (const [name, value] of element.attributes) {
      if (name !== 'aria-describedby') attributes.push([name, value]);
    }
    const open = '<' + element.tagName.toLowerCase() + attributes.map(
        ([name, value]) => ' ' + name + (value === '' ? '' : '="' + escapeHtml(value) + '"'))
        .join('') + '>';
    if (element.tagName === 'IMG' || element.tagName === 'INPUT') return open;
    return open + escapeHtml(element.text) + element.children.map(write).join('') + '</' +
           element.tagName.toLowerCase() + '>';
  };
  return write(root);
}

function rounded(value) {
  return String(Math.round(value * 100) / 100);
}

function main(argv) {
  const [layoutProgram, fontsFolder, templateFile, pageFile, styleFile, scriptsFolder,
         ...ratios] = argv;
  const strikeTablePath = path.join(fontsFolder, 'web-fonts.js');
  const strikeTable = fs.readFileSync(strikeTablePath, 'utf8');
  const faces = readFaces(fontsFolder, strikeTable);
  const builds = ratios.map(ratioText => {
    const ratio = Number(ratioText);
    // Under node's own flags (the build's may turn its fetch() off, which cannot read a path).
    const output = childProcess.execFileSync(
        process.execPath, [...process.execArgv, layoutProgram, ratioText, strikeTablePath],
        {encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit']});
    const page = pageScripts(scriptsFolder, strikeTable, faces, ratio);
    const root = buildWindow(page, JSON.parse(output));
    return {ratio: ratioText, value: ratio, page: page, root: root};
  });

  // Every element that carries a style at any ratio gets an id, in the order of the document.
  const elements = builds.map(build => [...build.root.walk()]);
  const ids = new Map();
  elements[0].forEach((element, index) => {
    if (index === 0) {
      ids.set(element, 'standin');
    } else if (elements.some(all => all[index] && all[index].styleValues.size > 0)) {
      ids.set(element, 'standin-' + index);
    }
  });
  const html = markup(builds[0].root, ids);
  builds.forEach((build, index) => {
    const idsHere = new Map([...build.root.walk()].map((e, i) => [e, ids.get(elements[0][i])])
                                .filter(([, id]) => id !== undefined));
    if (markup(build.root, idsHere) !== html) {
      throw new Error('the window is made of other elements at ratio ' + build.ratio);
    }
  });

  const kBorder = builds[0].page.library.$RadixWindow.kBorder;
  // Each rule, with the ratios it holds at: a rule the same at several ratios is written once,
  // under all of them. An element's place and its font are rules of their own, so that the font
  // the controls share is written once.
  const rules = new Map();
  const preloads = new Map();
  const rule = (text, media) => {
    if (!rules.has(text)) rules.set(text, []);
    rules.get(text).push(media);
  };
  const PLACE = new Set(['left', 'top', 'width', 'height']);
  builds.forEach((build, index) => {
    const media = '(resolution: ' + build.ratio + 'dppx)';
    // One pixel of the desktop is one pixel of the screen, as the program's start sets it.
    rule('#desktop { zoom: ' + String(1 / build.value) + '; }', media);
    const byDeclarations = new Map();
    elements[index].forEach((element, at) => {
      if (element.styleValues.size === 0) return;
      const id = '#' + ids.get(elements[0][at]);
      const place = [], rest = [];
      for (const [name, value] of element.styleValues) {
        (PLACE.has(name) ? place : rest).push(name + ': ' + value);
      }
      if (at === 0) {
        // Drawn at the ratios prepared only, as radix.css draws a window.
        place.unshift('display: flex');
      }
      if (place.length) rule(id + ' { ' + place.join('; ') + '; }', media);
      if (rest.length) {
        const text = rest.join('; ');
        if (!byDeclarations.has(text)) byDeclarations.set(text, []);
        byDeclarations.get(text).push(id);
      }
      const family = /^"([^"]+)"$/.exec(element.styleValues.get('font-family') || '');
      if (family && faces.has(family[1])) {
        const file = faces.get(family[1]).file;
        if (!preloads.has(file)) preloads.set(file, []);
        if (!preloads.get(file).includes(media)) preloads.get(file).push(media);
      }
    });
    for (const [text, selectors] of byDeclarations) {
      rule(selectors.join(', ') + ' { ' + text + '; }', media);
    }
    // The loading word just below the window's frame, in the page's own pixels, and in the
    // window's font at its size on the screen, which the first paint has in already: a font of
    // the system's would be looked up and laid out for that word alone, the costliest text of
    // the first frame.
    const root = build.root.styleValues;
    const left = parseFloat(root.get('left')), top = parseFloat(root.get('top'));
    const height = parseFloat(root.get('height')) + 2 * kBorder;
    const font = build.root.querySelector('.client').styleValues;
    rule('#loading { left: ' + rounded(left / build.value) + 'px; top: ' +
         rounded((top + height) / build.value + 8) + 'px; font-family: ' +
         font.get('font-family') + '; font-size: ' +
         String(parseFloat(font.get('font-size')) / build.value) + 'px; }', media);
  });
  const blocks = new Map();
  for (const [text, media] of rules) {
    const key = media.join(', ');
    if (!blocks.has(key)) blocks.set(key, []);
    blocks.get(key).push(text);
  }
  let css = '/* Generated by make_standin.js: the places of the page\'s stand-in of the window,\n' +
            '   for each screen ratio the page prepares; at any other it is not drawn. */\n' +
            '#standin { display: none; }\n';
  for (const [media, texts] of blocks) {
    css += '@media ' + media + ' {\n' + texts.map(text => '  ' + text + '\n').join('') + '}\n';
  }

  const head = [...preloads].map(([file, media]) =>
      '<link rel="preload" href="' + escapeHtml(file) + '" as="font" type="font/woff" ' +
      'crossorigin media="' + escapeHtml(media.join(', ')) + '">').join('\n');
  const template = fs.readFileSync(templateFile, 'utf8');
  for (const marker of ['<!--standin-fonts-->', '<!--standin-style-->', '<!--standin-->']) {
    if (!template.includes(marker)) {
      throw new Error(templateFile + ' has no ' + marker + ' for the stand-in');
    }
  }
  const styleLink = '<link rel="stylesheet" href="' + escapeHtml(path.basename(styleFile)) + '">';
  // The font first, asked for before the style sheets: the first paint waits for it longest.
  fs.writeFileSync(pageFile, template.replace('<!--standin-fonts-->', head)
                                     .replace('<!--standin-style-->', styleLink)
                                     .replace('<!--standin-->', html));
  fs.writeFileSync(styleFile, css);
}

try {
  main(process.argv.slice(2));
} catch (error) {
  // RADIX_STANDIN_DEBUG=1 shows where it failed.
  console.error('make_standin.js: ' +
                (process.env.RADIX_STANDIN_DEBUG ? error.stack : error.message));
  process.exit(1);
}
