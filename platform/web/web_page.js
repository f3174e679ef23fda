// The page's half of the backend, shared by the other page scripts: the elements the program
// made, text across the seam, and how an event of the page calls into the program.
//
// The program's own stack (main) sleeps in the event loop while the page handles its events
// (ASYNCIFY). Each event then runs on a stack of its own, and that stack may sleep in turn, in
// an error box that the event brought up: ASYNCIFY keeps one sleeping stack at a time, so the
// sleeping main stack is put aside while the event's stack runs or sleeps, and taken back once
// the event has ended. Nothing else calls into the program while a box is up: the rest of the
// page is inert.
mergeInto(LibraryManager.library, {
  $RadixPage__deps: ['$Asyncify', 'malloc', 'free'],
  $RadixPage: {
    elements: {},
    nextElement: 1,
    // The sleeping stacks put aside, innermost last.
    putAside: [],
    // Set while a box is up or once the program has ended: no event gets in.
    closed: false,
    // How deep in the page's events the running code is (0: on the main stack).
    eventDepth: 0,
    afterEvent: [],
    ended: false,
    // An element's text on its way into the program (radix_page_text_length): its UTF-8 bytes,
    // or the text itself when it is ASCII.
    handing: null,

    add: function(record) {
      var id = RadixPage.nextElement++;
      RadixPage.elements[id] = record;
      return id;
    },
    get: function(id) {
      return RadixPage.elements[id];
    },

    text: function(pointer, length) {
      return new TextDecoder().decode(HEAPU8.subarray(pointer, pointer + length));
    },
    // Copies a string into the program's memory; the program frees it (TakePageText).
    give: function(text, pointerOut) {
      var bytes = new TextEncoder().encode(text);
      var pointer = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, pointer);
      HEAPU8[pointer + bytes.length] = 0;
      HEAP32[pointerOut >> 2] = pointer;
      return bytes.length;
    },
    // A string for a call into the program, freed by the caller with free().
    lend: function(text) {
      var bytes = new TextEncoder().encode(text);
      var pointer = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, pointer);
      return [pointer, bytes.length];
    },

    // Runs `call` (which calls an export of the program) for an event of the page. Returns
    // {result} when the call ended, {slept: true} when its stack went to sleep in a box, or
    // {refused: true} when no event may get in.
    enter: function(call) {
      if (Asyncify.exportCallStack.length > 0) {
        // Called back from inside the program (a focus event of element.focus(), say).
        return {result: call()};
      }
      if (RadixPage.closed) {
        return {refused: true};
      }
      var aside = Asyncify.currData;
      Asyncify.currData = null;
      RadixPage.eventDepth++;
      var result;
      try {
        result = call();
      } finally {
        RadixPage.eventDepth--;
      }
      if (Asyncify.currData) {
        RadixPage.putAside.push(aside);
        return {slept: true};
      }
      Asyncify.currData = aside;
      RadixPage.eventEnded();
      return {result: result};
    },
    // Wakes a stack that sleeps in a box or in the event loop, with nothing of the program's
    // code on the JavaScript stack.
    wake: function(wakeUp, ofMain) {
      if (ofMain) {
        Asyncify.asyncPromiseHandlers = {
          resolve: function(exitCode) { RadixPage.programEnded(exitCode); },
          reject: function(error) { RadixPage.programFailed(error); },
        };
      }
      wakeUp(0);
      if (Asyncify.currData) {
        // It sleeps again (another box); its end is still to come.
        Asyncify.asyncPromiseHandlers = null;
        return;
      }
      Asyncify.asyncPromiseHandlers = null;
      if (!ofMain && RadixPage.putAside.length > 0) {
        Asyncify.currData = RadixPage.putAside.pop();
      }
      RadixPage.eventEnded();
    },
    // Sleeps the running stack until `start` calls the function it is given.
    sleep: function(start) {
      var ofMain = RadixPage.eventDepth === 0 && RadixPage.putAside.length === 0;
      return Asyncify.handleSleep(function(wakeUp) {
        start(function() { RadixPage.wake(wakeUp, ofMain); });
      });
    },
    // What waits for the event in hand to end (the quit of the event loop).
    eventEnded: function() {
      var waiting = RadixPage.afterEvent;
      RadixPage.afterEvent = [];
      waiting.forEach(function(run) { run(); });
    },

    programEnded: function(exitCode) {
      if (RadixPage.ended) {
        return;
      }
      RadixPage.ended = true;
      RadixPage.closed = true;
      Object.keys(RadixPage.elements).forEach(function(id) {
        var record = RadixPage.elements[id];
        if (record.root) {
          record.root.remove();
        }
      });
      var taskbar = document.getElementById('taskbar');
      if (taskbar) {
        taskbar.hidden = true;
      }
      var note = document.getElementById('ended');
      note.querySelector('.exit-code').textContent = String(exitCode);
      note.hidden = false;
      document.documentElement.dataset.exitCode = String(exitCode);
    },
    programFailed: function(error) {
      console.error(error);
      RadixPage.programEnded(1);
    },
  },

  radix_page_destroy__deps: ['$RadixPage'],
  radix_page_destroy: function(id) {
    var record = RadixPage.get(id);
    if (record) {
      if (record.root) {
        record.root.remove();
      }
      delete RadixPage.elements[id];
    }
  },

  radix_page_set_bounds__deps: ['$RadixPage'],
  radix_page_set_bounds: function(id, left, top, width, height) {
    RadixPage.get(id).setBounds(left, top, width, height);
  },

  radix_page_set_text__deps: ['$RadixPage'],
  radix_page_set_text: function(id, text, length) {
    RadixPage.get(id).setText(RadixPage.text(text, length));
  },

  // A text of ASCII alone, the usual one, is as long in UTF-8 and is encoded once, straight into
  // the program's buffer: ten million characters would take some 30 ms more as bytes of their
  // own first and a copy of those.
  radix_page_text_length__deps: ['$RadixPage'],
  radix_page_text_length: function(id) {
    var text = RadixPage.get(id).getText();
    RadixPage.handing = /[^\0-\x7f]/.test(text) ? new TextEncoder().encode(text) : text;
    return RadixPage.handing.length;
  },
  radix_page_take_text__deps: ['$RadixPage'],
  radix_page_take_text: function(buffer) {
    var handing = RadixPage.handing;
    if (typeof handing === 'string') {
      new TextEncoder().encodeInto(handing, HEAPU8.subarray(buffer, buffer + handing.length));
    } else {
      HEAPU8.set(handing, buffer);
    }
    RadixPage.handing = null;
  },

  radix_page_set_font__deps: ['$RadixPage'],
  radix_page_set_font: function(id, family, familyLength, pixelSize, style) {
    var element = RadixPage.get(id).fontElement;
    element.style.fontFamily = '"' + RadixPage.text(family, familyLength) + '"';
    element.style.fontSize = pixelSize + 'px';
    element.style.fontWeight = (style & 1) ? 'bold' : 'normal';
    element.style.fontStyle = (style & 2) ? 'italic' : 'normal';
    var lines = [];
    if (style & 4) lines.push('underline');
    if (style & 8) lines.push('line-through');
    element.style.textDecoration = lines.length ? lines.join(' ') : 'none';
    element.style.lineHeight = pixelSize + 'px';
    if (RadixPage.get(id).fontChanged) {
      RadixPage.get(id).fontChanged();
    }
  },

  radix_page_focus__deps: ['$RadixPage'],
  radix_page_focus: function(id) {
    var record = RadixPage.get(id);
    if (record.focusElement) {
      record.focusElement.focus({preventScroll: true});
    }
  },

  radix_page_set_accessible_name__deps: ['$RadixPage'],
  radix_page_set_accessible_name: function(id, name, length) {
    var record = RadixPage.get(id);
    // A control's name is its own; a window's is that of its frame.
    (record.focusElement || record.root).setAttribute('aria-label', RadixPage.text(name, length));
  },

  radix_page_select_all__deps: ['$RadixPage'],
  radix_page_select_all: function(id) {
    var input = RadixPage.get(id).focusElement;
    input.setSelectionRange(0, input.value.length, 'forward');
  },

  radix_page_set_default_look__deps: ['$RadixPage'],
  radix_page_set_default_look: function(id, isDefault) {
    RadixPage.get(id).root.classList.toggle('default', isDefault !== 0);
  },

  radix_page_pixel_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  radix_page_strike_count: function() {
    return (typeof radixFontStrikes === 'undefined') ? 0 : radixFontStrikes.length;
  },

  radix_page_strike__deps: ['$RadixPage'],
  radix_page_strike: function(index, pixelSize, cellHeight, characterHeight, familyOut) {
    var strike = radixFontStrikes[index];
    HEAP32[pixelSize >> 2] = strike.pixelSize;
    HEAP32[cellHeight >> 2] = strike.cellHeight;
    HEAP32[characterHeight >> 2] = strike.characterHeight;
    return RadixPage.give(strike.family, familyOut);
  },

  radix_page_path__deps: ['$RadixPage'],
  radix_page_path: function(pathOut) {
    var path = location.pathname;
    // Reached as its folder's default page, the page's address names no file, or the name of a
    // server's default page (index.html, the installed site's copy); the program is still the
    // page's own file in that folder, as the page states, and takes its title from it.
    var program = document.querySelector('meta[name=radix-program]');
    if (program && /(^|\/)(index\.html)?$/.test(path)) {
      path = path.replace(/(index\.html)?$/, program.content);
    }
    try {
      path = decodeURIComponent(path);
    } catch (malformed) {
      // A path that is not UTF-8 once decoded stays as the address gives it.
    }
    return RadixPage.give(path, pathOut);
  },

  radix_page_lower_case__deps: ['$RadixPage'],
  radix_page_lower_case: function(text, length, lowerOut) {
    return RadixPage.give(RadixPage.text(text, length).toLowerCase(), lowerOut);
  },

  radix_page_set_application_title__deps: ['$RadixPage'],
  radix_page_set_application_title: function(title, length) {
    var text = RadixPage.text(title, length);
    document.title = text;
    document.getElementById('taskbar-title').textContent = text;
  },
});
