// A very long text that comes into an edit box at once (a paste, or an input method's or the
// browser's insertText), put in by the page itself, with its own undo and redo.
//
// Chromium's editing puts such a text into the box's one text node. Each update of the caret in
// a text node costs a pass over all of it (some 17 ms a million characters): at every hit test
// of the mouse, three in a press of a button before the page hears of it, and at every frame
// while the caret is in the box (the caret's blink brings one twice a second). With ten million
// characters a press then blocks the page 0.6 s, a key typed after it over a second, and the
// browser draws none of the text. A text set by script goes into pieces of 8192 characters
// (Chromium's own remedy for this), where the caret costs nothing, the text is drawn, and the
// one pass to lay it out is shorter than the browser's own insertion (some 1.2 s against 1.6 s
// for ten million). Only the browser's undo cannot take back what a script put in, so the page
// keeps the undo of its own insertions: Ctrl+Z (or the browser's own Undo, say from its menu)
// takes one back while the box holds what it made, and Ctrl+Y or Ctrl+Shift+Z puts it in again;
// with any other text the browser's undo does as it always does, so that a key typed after the
// paste is undone first, by the browser, and the paste after it. An edit that the browser made
// before would be made on the text nodes that the page's insertion replaces, beyond the reach of
// the browser's undo: so once the browser has edited the box (since the program set its text),
// a long insertion is the browser's own again, slow as it is, and nothing is lost.
mergeInto(LibraryManager.library, {
  $RadixLongText: {
    // A text of this many characters or more is put in by the page: a text node of that length
    // costs the caret some 4 ms.
    kLongInsertion: 1 << 18,
    kUndoKey: 90,  // Z, wherever a keyboard's layout has it, as the browser's bindings take it
    kRedoKey: 89,  // Y

    // Takes over an edit box's long insertions and their undo; the page's undo, which a text set
    // by the program (forget) empties.
    watch: function(input) {
      // browserEdited: whether the browser's undo may hold a step of this box.
      var history = {undone: [], done: [], browserEdited: false};
      input.addEventListener('beforeinput', function(event) {
        if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
          if (RadixLongText.step(input, history, event.inputType === 'historyUndo')) {
            event.preventDefault();
          }
          return;
        }
        // A box of a limited length is left to the browser too, which cuts what comes in.
        var text = history.browserEdited || input.maxLength >= 0 ?
            null : RadixLongText.insertion(event);
        if (text === null) {
          return;
        }
        event.preventDefault();
        RadixLongText.insert(input, history, text, event.inputType);
      });
      // After the portable layer has had the key (web_controls.js), before the browser's own
      // editing acts on it: with nothing in its own undo the browser would not even ask.
      input.addEventListener('keydown', function(event) {
        var undo = RadixLongText.undoKey(event);
        if (undo !== null && !event.defaultPrevented &&
            RadixLongText.step(input, history, undo)) {
          event.preventDefault();
        }
      });
      // An edit of the browser's own after the page's undo is a new branch: the page's redo is
      // gone, as the browser's is.
      input.addEventListener('input', function(event) {
        if (!event.isTrusted) {
          return;
        }
        history.browserEdited = true;
        if (event.inputType !== 'historyUndo' && event.inputType !== 'historyRedo') {
          history.undone = [];
        }
      });
      return history;
    },
    forget: function(history) {
      history.done = [];
      history.undone = [];
      // The browser's steps, if any, were made on the text nodes the program's text replaced.
      history.browserEdited = false;
    },

    // The text an insertion puts in, when it is one for the page; otherwise null.
    insertion: function(event) {
      if (!event.cancelable || event.isComposing ||
          (event.inputType !== 'insertText' && event.inputType !== 'insertFromPaste')) {
        return null;
      }
      var text = typeof event.data === 'string' ? event.data :
          event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
      if (text === null || text.length < RadixLongText.kLongInsertion) {
        return null;
      }
      // As the browser's editing puts a text into a one-line box: the line breaks at its end go,
      // and each other one (CR LF counts as one) is a space. A script's text would lose them.
      return text.replace(/[\r\n]+$/, '').replace(/\r\n|\r|\n/g, ' ');
    },

    insert: function(input, history, text, inputType) {
      var value = input.value;
      var start = input.selectionStart, end = input.selectionEnd;
      history.done.push({
        before: value.slice(0, start), removed: value.slice(start, end), inserted: text,
        after: value.slice(end), selection: [start, end, input.selectionDirection],
      });
      history.undone = [];
      input.setRangeText(text, start, end, 'end');
      RadixLongText.revealCaret(input, value.slice(end));
      input.dispatchEvent(
          new InputEvent('input', {bubbles: true, inputType: inputType, data: text}));
    },

    // Whether the box holds `middle` between the step's kept text before and after it.
    holds: function(value, step, middle) {
      return value.length === step.before.length + middle.length + step.after.length &&
             value.startsWith(step.before) && value.endsWith(step.after) &&
             value.substr(step.before.length, middle.length) === middle;
    },

    // Undoes (or redoes) the page's last insertion when the box holds what it made (or what it
    // replaced); false when the step is the browser's.
    step: function(input, history, undo) {
      var from = undo ? history.done : history.undone;
      var step = from[from.length - 1];
      if (!step || !RadixLongText.holds(input.value, step, undo ? step.inserted : step.removed)) {
        return false;
      }
      from.pop();
      (undo ? history.undone : history.done).push(step);
      var start = step.before.length;
      if (undo) {
        input.setRangeText(step.removed, start, start + step.inserted.length);
        input.setSelectionRange(step.selection[0], step.selection[1], step.selection[2]);
      } else {
        input.setRangeText(step.inserted, start, start + step.removed.length, 'end');
        RadixLongText.revealCaret(input, step.after);
      }
      input.dispatchEvent(new InputEvent('input', {
        bubbles: true, inputType: undo ? 'historyUndo' : 'historyRedo',
      }));
      return true;
    },

    // The browser's editing scrolls the box to show the caret after an insertion, with the caret
    // at its right edge; a script's does not. The caret is where the text after it (`after`)
    // begins; a text after it as long as an insertion of the page's is not measured.
    revealCaret: function(input, after) {
      var past = 0;
      if (after.length >= RadixLongText.kLongInsertion) {
        return;
      }
      if (after) {
        var context = RadixLongText.measuring ||
                      (RadixLongText.measuring = document.createElement('canvas').getContext('2d'));
        context.font = getComputedStyle(input).font;
        past = context.measureText(after).width;
      }
      // The box's scroll width has room for the caret, a pixel wide, past the text's end.
      var left = input.scrollWidth - input.clientWidth - Math.max(0, past - 1);
      if (left > input.scrollLeft) {
        input.scrollLeft = left;
      }
    },

    // Ctrl+Z: true; Ctrl+Y or Ctrl+Shift+Z: false; any other key: null.
    undoKey: function(event) {
      if (!event.ctrlKey || event.altKey || event.metaKey) {
        return null;
      }
      if (event.keyCode === RadixLongText.kUndoKey) {
        return !event.shiftKey;
      }
      return event.keyCode === RadixLongText.kRedoKey && !event.shiftKey ? false : null;
    },
  },
});
