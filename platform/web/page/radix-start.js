// Starts the program once the page is ready for it: the desktop takes the screen's own pixels,
// and the window's font is loaded, so that the first caption placed is measured in the font's
// own widths.
//
// The page's first paint is the window's stand-in (radix-standin.css), which needs the page,
// its style sheets and the one font of the screen's ratio, which the page preloads. Only once
// the font is in are radix.js and radix.wasm asked for: on a slow line the browser shares the
// bandwidth between every file in flight, and the program's 225 kB beside the font would hold
// the first paint back by seconds. The program's window takes the stand-in's place when it is
// shown (web_window.js).
//
// Until the program runs, whatever keeps it from starting is said in words where its window
// would stand, and the program is held back: a page that stays blank tells the user nothing,
// and the console is not where the user looks.

// At a pixel ratio such as 1.25, 1.5 or 3 a pixel of the desktop is a fraction of the page's
// pixels that the browser's layout units (1/64 of a page pixel) do not hold, so what is placed in
// whole pixels of the desktop lands between the screen's, and every edge of a control and of the
// strike's pixels is smoothed. A transform is not held to those units: each control, then each
// text, is moved by what its place lacks to the nearest whole pixel of the screen, where the
// browser draws a strike at its own size exactly. A text is placed by its glyphs' box, which need
// not be its element's. Functions of the page, not of the program, because the page's stand-in
// of the window is placed by them before the program has come, and the program's window after it
// must land on the very same pixels.
function radixSnapToScreen(element) {
  element.style.transform = '';
  var ratio = window.devicePixelRatio || 1;
  // Where a desktop pixel is a whole number of layout units (64 / ratio: at 1, 2 or 4), every
  // whole place of the desktop is exact already.
  if (Number.isInteger(64 / ratio) || !element.getClientRects().length) {
    return;
  }
  var box = element.getBoundingClientRect();
  if (!element.matches('.client > *, .button')) {
    if (!element.firstChild) {
      return;
    }
    var text = document.createRange();
    text.selectNodeContents(element);
    box = text.getBoundingClientRect();
  }
  // In the screen's pixels, which are the desktop's, the transform's own.
  var x = box.left * ratio, y = box.top * ratio;
  element.style.transform =
      'translate(' + (Math.round(x) - x) + 'px, ' + (Math.round(y) - y) + 'px)';
}

// The controls and texts in `root` placed on the screen's pixels again, after it moved; a control
// before the texts in it, in the order of the page.
function radixSnapAll(root) {
  root.querySelectorAll('.client > *, .button, .button-caption, .snapped')
      .forEach(radixSnapToScreen);
}

(function() {
  // How long the page waits for its files before it says which of them has not come. Long
  // enough for a slow line to bring the program (some 225 kB); ?start-timeout=<seconds> sets
  // another.
  var DEFAULT_START_TIMEOUT_SECONDS = 25;

  // The page's fallback words for a start-up script that never ran are not needed.
  document.documentElement.classList.add('start-script-ran');

  var failed = false;
  // Something is known to have failed and its words are on their way (diagnose asks the server
  // first): the program must not start meanwhile, or the words would come too late to be said.
  var failing = false;
  var started = false;
  var timer = null;

  function fail(what, how, command, then) {
    if (failed || started) {
      return;
    }
    failed = true;
    clearTimeout(timer);
    // The words stand where the window would: no stand-in of it, no word that it is coming.
    var standin = document.getElementById('standin');
    if (standin) {
      standin.remove();
    }
    document.getElementById('loading').hidden = true;
    var note = document.getElementById('start-failed');
    // Text only: file names, types and paths come from outside the page.
    note.querySelector('.what').textContent = what;
    note.querySelector('.how').textContent = how || '';
    note.querySelector('.command').textContent = command || '';
    note.querySelector('.command').parentNode.hidden = !command;
    note.querySelector('.then').textContent = then || '';
    note.querySelector('.then').hidden = !then;
    note.hidden = false;
  }

  function nameOf(url) {
    var name = new URL(url, location.href).pathname.split('/').pop();
    try {
      return decodeURIComponent(name);
    } catch (malformed) {
      return name;
    }
  }

  var COPY_AGAIN = 'Put every file of the built page, whole, in the folder the server serves.';

  // Asks the server for the file again to tell the user what is wrong with it: missing, of the
  // wrong type, or short of what it should hold. `kind` is 'script' or 'wasm'.
  function diagnose(url, kind, reason) {
    failing = true;
    var name = nameOf(url);
    fetch(url, {cache: 'no-store'}).then(function(response) {
      if (!response.ok) {
        fail('radix cannot start: the server has no ' + name + ' (it answered ' +
             response.status + (response.statusText ? ' ' + response.statusText : '') + ').',
             COPY_AGAIN);
        return;
      }
      var type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (kind === 'script' &&
          !/^(text|application)\/(x-)?(javascript|ecmascript)$/i.test(type)) {
        fail('radix cannot start: the server sends ' + name + ' as ' + (type || 'no type') +
             ', not as JavaScript, so the browser refuses to run it.',
             'Make the server send .js files as text/javascript.');
        return;
      }
      return response.arrayBuffer().then(function(bytes) {
        if (kind === 'wasm' && !WebAssembly.validate(bytes)) {
          fail('radix cannot start: ' + name + ' is cut short or damaged (' + bytes.byteLength +
               ' bytes came).', COPY_AGAIN);
        } else {
          fail('radix cannot start: ' + name + ' came, but the program did not start (' +
               (reason || 'no reason given') + ').', COPY_AGAIN);
        }
      });
    }).catch(function() {
      fail('radix cannot start: ' + name + ' could not be read whole from the server.',
           COPY_AGAIN);
    });
  }

  // The program's files are named after its page, which names itself (it may be reached as
  // its folder's default page).
  var program = document.querySelector('meta[name=radix-program]').content.replace(/\.html$/, '');
  function programUrl(extension) {
    return new URL(program + extension, location.href).href;
  }
  function wasmUrl() {
    return programUrl('.wasm');
  }

  if (location.protocol === 'file:') {
    var path = decodeURIComponent(location.pathname);
    var folder = path.slice(0, path.lastIndexOf('/') + 1) || '/';
    var quoted = "'" + folder.replace(/'/g, "'\\''") + "'";
    fail('radix cannot start from a file: the browser does not let a page opened from a file ' +
         'read its program (' + nameOf(wasmUrl()) + ').',
         'Serve its folder with a web server instead:',
         'python3 -m http.server -d ' + quoted + ' 8000',
         'then open http://127.0.0.1:8000/' + nameOf(path) + ' in the browser.');
  }

  // A script that did not come or that the browser refused to run (an error event of an
  // element does not bubble, but the window sees it on its way down).
  window.addEventListener('error', function(event) {
    var element = event.target;
    if (element && element.tagName === 'SCRIPT' && element.src) {
      diagnose(element.src, 'script');
    } else if (!(element instanceof Element)) {
      fail('radix cannot start: ' + (event.message || 'its script failed') + '.', COPY_AGAIN);
    }
  }, true);
  // The program's code that did not compile ends in a rejected promise of the runtime.
  window.addEventListener('unhandledrejection', function(event) {
    if (!started && !failed) {
      diagnose(wasmUrl(), 'wasm', String(event.reason));
    }
  });

  var timeout = Number(new URLSearchParams(location.search).get('start-timeout'));
  if (!(timeout > 0)) {
    timeout = DEFAULT_START_TIMEOUT_SECONDS;
  }
  // The files asked for that are not scripts, which the time-out names when they have not come.
  var waitedFor = [];
  timer = setTimeout(function() {
    // The scripts as the page has them by now: the parser waits on one that has not come.
    var scripts = Array.prototype.map.call(document.querySelectorAll('script[src]'),
                                           function(script) { return script.src; });
    // A file that has come has its entry in the page's resource timings.
    var missing = scripts.concat(waitedFor).filter(function(url) {
      return performance.getEntriesByName(new URL(url, location.href).href).length === 0;
    }).map(nameOf);
    fail('radix cannot start: ' + (missing.length ? missing.join(', ') : 'its files') +
         ' did not come within ' + timeout + (timeout === 1 ? ' second.' : ' seconds.'),
         'Check that the server is running and answers, then load the page again.');
  }, timeout * 1000);

  if (typeof radixFontStrikes === 'undefined') {
    diagnose(document.querySelector('script[src$="web-fonts.js"]').src, 'script');
  }

  var ratio = window.devicePixelRatio || 1;
  var fontLoaded = Promise.resolve();
  if (!failed && typeof radixFontStrikes !== 'undefined') {
    // The strike the window's font (8 points) comes to at this ratio, as the backend chooses it.
    var strike = radixEightPointStrike(ratio);
    fontLoaded = document.fonts.load(strike.pixelSize + 'px "' + strike.family + '"', '0');
    // The font's file, for the time-out to name, as the table names it (the page's style sheets
    // name it too, but reading that is a third of this script's time before the first paint).
    waitedFor.push(new URL(strike.file, location.href).href);
  }

  // The program's script, and its code beside it, asked for once the font is in (or has failed,
  // which the program's own start then meets and says).
  var fetchProgram = function() {
    if (failed) {
      return;
    }
    var wasm = document.createElement('link');
    wasm.rel = 'preload';
    wasm.as = 'fetch';
    wasm.type = 'application/wasm';
    wasm.crossOrigin = 'anonymous';
    wasm.href = wasmUrl();
    waitedFor.push(wasm.href);
    document.head.appendChild(wasm);
    var script = document.createElement('script');
    script.src = programUrl('.js');
    document.body.appendChild(script);
  };
  fontLoaded.then(fetchProgram, fetchProgram);
  // The stand-in on the screen's pixels, as the program's window will stand, once its captions
  // are measured in their font.
  var snapStandIn = function() {
    var standin = document.getElementById('standin');
    if (standin) {
      radixSnapAll(standin);
    }
  };
  fontLoaded.then(snapStandIn, snapStandIn);

  window.Module = {
    preRun: [function() {
      // One pixel of the desktop is one pixel of the screen, whatever the page's zoom.
      document.getElementById('desktop').style.zoom = String(1 / ratio);
      addRunDependency('window font');
      var go = function() {
        // A page that has said, or is about to say, it cannot start does not start after all.
        if (failed || failing) {
          return;
        }
        started = true;
        clearTimeout(timer);
        document.getElementById('loading').hidden = true;
        removeRunDependency('window font');
      };
      fontLoaded.then(go, go);
    }],
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };
})();
