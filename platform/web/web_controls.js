// The edit boxes (<input>) and push buttons (<button>) on a window's client area. Each is out of
// the browser's focus chain (tabindex -1): the portable layer moves the focus. Every keydown is
// offered to the portable layer before the browser acts on it.
mergeInto(LibraryManager.library, {
  $RadixControls__deps: ['$RadixPage', 'free'],
  $RadixControls: {
    // The keys the portable layer took, by their code, until they go up again.
    takenKeys: {},
    // The control that the left mouse button went down on, until it goes up.
    leftPressed: null,

    keyFlags: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
             (event.getModifierState('AltGraph') ? 8 : 0) | (event.repeat ? 16 : 0);
    },
    // The buttons whose caption is to be placed again before the next frame is drawn: their
    // text, place or font changed, several times a button while the window is made.
    unplaced: null,
    placeCaptionSoon: function(button, caption) {
      if (!RadixControls.unplaced) {
        RadixControls.unplaced = new Map();
        requestAnimationFrame(function() {
          var waiting = RadixControls.unplaced;
          RadixControls.unplaced = null;
          waiting.forEach(function(caption, button) { RadixControls.placeCaption(button, caption); });
        });
      }
      RadixControls.unplaced.set(button, caption);
    },
    // How far into a button its caption may reach: inside its 3-D border, three pixels deep with
    // the default look's black ring (radix.css), and the focus rectangle one pixel round the
    // caption. The same with either look, so that the caption stays put when the focus moves.
    kCaptionInset: 4,
    // Centres a button's caption as the system does, on whole pixels: a browser would centre it
    // on half a pixel where the room left is odd, and smooth every edge of the strike's pixels.
    // A caption wider or higher than the face is cut inside it (kCaptionInset), as the system
    // clips a button's text to its face: never drawn over the 3-D border.
    placeCaption: function(button, caption) {
      var size = parseFloat(button.style.fontSize);
      if (!size) {
        return;
      }
      var context = RadixControls.measuring ||
                    (RadixControls.measuring = document.createElement('canvas').getContext('2d'));
      context.font = button.style.fontWeight + ' ' + size + 'px ' + button.style.fontFamily;
      var width = Math.ceil(context.measureText(caption.textContent).width);
      var room = parseFloat(button.style.width) || 0;
      var height = parseFloat(button.style.height) || 0;
      var inside = RadixControls.kCaptionInset;
      var left = Math.floor((room - width) / 2);
      var top = Math.floor((height - size) / 2);
      caption.style.left = left + 'px';
      caption.style.top = top + 'px';
      caption.style.width = width + 'px';
      caption.style.height = size + 'px';
      caption.style.lineHeight = size + 'px';
      // What lies beyond the face is cut away; a side that needs no cut keeps one pixel round
      // the caption for the focus rectangle. A cut, not an overflow of the caption's own box:
      // text that is moved inside its box (by an indent) is drawn between the screen's pixels
      // at a ratio that is not whole, though its box says otherwise.
      var cut = function(depth) { return Math.max(-1, depth) + 'px'; };
      // Top, right, bottom, left, as inset() takes them.
      var cuts = [inside - top, (left + width) - (room - inside), (top + size) - (height - inside),
                  inside - left];
      caption.style.clipPath = cuts.some(function(depth) { return depth > 0; }) ?
          'inset(' + cuts.map(cut).join(' ') + ')' : '';
      // On the screen's pixels: radixSnapToScreen (radix-start.js).
      radixSnapToScreen(button);
      radixSnapToScreen(caption);
    },
    listen: function(element, receiver) {
      if (!RadixControls.watchingPage) {
        RadixControls.watchingPage = true;
        // The left button's press ends wherever it goes up.
        window.addEventListener('mouseup', function() { RadixControls.leftPressed = null; }, true);
        // A strike that came after its captions were placed places them again in its widths.
        document.fonts.addEventListener('loadingdone', function() {
          document.querySelectorAll('.window .button').forEach(function(button) {
            RadixControls.placeCaptionSoon(button, button.querySelector('.button-caption'));
          });
        });
      }
      element.addEventListener('keydown', function(event) {
        if (event.isComposing) {
          return;
        }
        var key = RadixPage.lend(event.key);
        var flags = RadixControls.keyFlags(event);
        var answer = RadixPage.enter(function() {
          return _radix_web_key_down(receiver, key[0], key[1], flags);
        });
        _free(key[0]);
        // A key that brought up a box was taken: it pressed a button.
        if (answer.refused || answer.slept || answer.result) {
          event.preventDefault();
          event.stopPropagation();
          RadixControls.takenKeys[event.code] = true;
        } else if (event.key === 'Enter' && element.tagName === 'BUTTON') {
          // A browser presses a focused button on Enter; a push button of the system does not:
          // Enter is the portable layer's, and one it leaves does nothing here.
          event.preventDefault();
        }
      });
      element.addEventListener('keyup', function(event) {
        if (RadixControls.takenKeys[event.code]) {
          delete RadixControls.takenKeys[event.code];
          event.preventDefault();
          event.stopPropagation();
        }
      });
      element.addEventListener('mousedown', function(event) {
        if (event.button === 0) {
          RadixControls.leftPressed = element;
        }
      });
      element.addEventListener('focus', function() {
        var byLeftMouse = RadixControls.leftPressed === element ? 1 : 0;
        RadixPage.enter(function() { _radix_web_focus_received(receiver, byLeftMouse); });
      });
    },
  },

  radix_page_create_control__deps: ['$RadixControls', '$RadixPage', '$RadixLongText'],
  radix_page_create_control: function(formId, kind, receiver) {
    var form = RadixPage.get(formId);
    var element;
    if (kind === 0) {
      element = document.createElement('input');
      element.type = 'text';
      element.className = 'edit';
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocapitalize', 'off');
    } else {
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'button';
      // A right or middle press on a push button leaves the focus where it is.
      element.addEventListener('mousedown', function(event) {
        if (event.button !== 0) {
          event.preventDefault();
        }
      });
      element.addEventListener('click', function() {
        RadixPage.enter(function() { _radix_web_clicked(receiver); });
      });
    }
    element.tabIndex = -1;
    RadixControls.listen(element, receiver);
    // After listen(): its keys are the portable layer's first.
    var history = kind === 0 ? RadixLongText.watch(element) : null;
    form.client.appendChild(element);
    var record = {root: element, fontElement: element, focusElement: element};
    record.setBounds = function(left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    };
    if (kind === 0) {
      record.setText = function(text) {
        element.value = text;
        RadixLongText.forget(history);
      };
      record.getText = function() { return element.value; };
    } else {
      var caption = document.createElement('span');
      caption.className = 'button-caption';
      element.appendChild(caption);
      record.setText = function(text) {
        caption.textContent = text;
        RadixControls.placeCaptionSoon(element, caption);
      };
      record.getText = function() { return caption.textContent; };
      record.fontChanged = function() { RadixControls.placeCaptionSoon(element, caption); };
      var place = record.setBounds;
      record.setBounds = function(left, top, width, height) {
        place(left, top, width, height);
        RadixControls.placeCaptionSoon(element, caption);
      };
    }
    var id = RadixPage.add(record);
    element.dataset.element = String(id);
    return id;
  },
});
