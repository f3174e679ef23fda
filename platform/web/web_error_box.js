// The error box: a modal window drawn over the page with the caption, the error icon, the
// message and one OK. While it is up every other element of the page is inert and no event
// reaches the program; the C++ code sleeps until the user closes it, and the window that was
// active before is made active again, which the portable layer answers by putting the focus back.
// Ctrl+C (or Ctrl+Insert) copies the exact message, as the system's box does.
mergeInto(LibraryManager.library, {
  $RadixErrorBox__deps: ['$RadixControls'],
  $RadixErrorBox: {
    // The OK button's size at 96 ppi, for the 13-pixel cell; it grows with the font's cell, as
    // the system's box measures its buttons in units of its font.
    kButtonWidth: 75,
    kButtonHeight: 23,
    kWindowEdge: 3,  // the window's border and padding (radix.css)
    kButtonsPadding: 12,
    // Every edge of the box on a whole pixel of the desktop, which is a pixel of the screen: a
    // browser would centre the box, and OK in it, on half a pixel where the room left is odd,
    // and smooth every edge of the strike's pixels in its texts.
    place: function(layer, box, ok, okCaption) {
      var ratio = window.devicePixelRatio || 1;
      // Measured as the browser lays it out unhindered, at the layer's corner.
      box.style.left = '0px';
      box.style.top = '0px';
      box.style.width = '';
      box.style.height = '';
      var natural = box.getBoundingClientRect();
      var width = Math.ceil(natural.width * ratio - 0.001);
      var height = Math.ceil(natural.height * ratio - 0.001);
      var edges = 2 * RadixErrorBox.kWindowEdge;
      box.style.width = (width - edges) + 'px';
      box.style.height = (height - edges) + 'px';
      var room = layer.getBoundingClientRect();
      var centred = function(space, size) {
        return Math.max(0, Math.floor((Math.round(space * ratio) - size) / 2)) + 'px';
      };
      box.style.left = centred(room.width, width);
      box.style.top = centred(room.height, height);
      var scale = Number(box.style.getPropertyValue('--frame-scale')) || 1;
      var buttonsRoom = width - edges - 2 * RadixErrorBox.kButtonsPadding * scale;
      ok.style.marginLeft = Math.floor((buttonsRoom - parseFloat(ok.style.width)) / 2) + 'px';
      RadixControls.placeCaption(ok, okCaption);
      radixSnapAll(box);
    },
    // The boxes up, each with what wakes the program's stack that sleeps in it, the last
    // opened last.
    boxes: [],
    // How many characters of a long text are laid out as one piece.
    PIECE: 32768,
    // The message as plain text: whatever it holds never becomes markup. A text of millions of
    // characters (pasted into an edit box) is laid out in pieces, each only while it is in
    // sight (content-visibility), so that the box comes up at once: laid out whole, the browser
    // takes seconds over it. A piece ends after a line break where one comes; a line longer
    // than a piece is cut between two characters as the user sees them (grapheme clusters),
    // unless the text holds anything that could reorder its characters, which the browser
    // orders by the whole line.
    // mayReorder: the program's answer (TBoxText::MayReorder) for this text.
    setText: function(message, text, mayReorder, strike) {
      var size = RadixErrorBox.PIECE;
      if (text.length <= size) {
        message.textContent = text;
        return;
      }
      var segmenter = new Intl.Segmenter();
      var pieces = document.createDocumentFragment();
      for (var start = 0; start < text.length;) {
        var end = Math.min(start + size, text.length);
        if (end < text.length) {
          // Within the piece only: a search back from its end would go through all the text
          // before it, again for every piece.
          var lineEnd = text.slice(start, end).lastIndexOf('\n') + 1;
          if (lineEnd > 0) {
            end = start + lineEnd;
          } else if (mayReorder) {
            var next = text.indexOf('\n', end);
            end = next < 0 ? text.length : next + 1;
          } else {
            end = RadixErrorBox.characterEdge(text, end, start, segmenter);
          }
        }
        var piece = document.createElement('div');
        piece.className = 'message-piece';
        piece.textContent = text.slice(start, end);
        // Its height until it is first laid out: some 100 characters a line.
        piece.style.containIntrinsicBlockSize =
            'auto ' + Math.ceil((end - start) / 100) * strike.cellHeight + 'px';
        pieces.appendChild(piece);
        start = end;
      }
      message.appendChild(pieces);
    },
    // The edge between two grapheme clusters at or before `at`, after `after`.
    characterEdge: function(text, at, after, segmenter) {
      var from = Math.max(after, at - 64);
      var edge = from;
      for (var segment of segmenter.segment(text.slice(from, at + 64))) {
        if (from + segment.index > at) {
          break;
        }
        edge = from + segment.index;
      }
      return edge > after ? edge : at;
    },
  },

  // Draws the box and returns; radix_page_wait_error_box then sleeps until it is closed. In two
  // steps, so that the program lets go of the texts it lent before it sleeps: the page holds
  // its own copies.
  radix_page_open_error_box__deps: ['$RadixPage', '$RadixWindow', '$RadixErrorBox'],
  radix_page_open_error_box: function(caption, captionLength, shown, shownLength, mayReorder,
                                      text, textLength, fatal) {
    var captionText = RadixPage.text(caption, captionLength);
    var shownText = RadixPage.text(shown, shownLength);
    var exactText = RadixPage.text(text, textLength);
    var record = {wake: null};
    RadixErrorBox.boxes.push(record);
    var done = function() {
      RadixErrorBox.boxes.splice(RadixErrorBox.boxes.indexOf(record), 1);
      record.wake();
    };
    var strike = RadixWindow.captionStrike();
    var desktop = document.getElementById('desktop');
    var taskbar = document.getElementById('taskbar');
    var owner = fatal ? null : RadixPage.activeWindow;
    var wasClosed = RadixPage.closed;
    RadixPage.closed = true;
    Array.prototype.forEach.call(desktop.children, function(child) {
      child.inert = true;
      child.classList.add('inactive');
    });
    taskbar.inert = true;

    var layer = document.createElement('div');
    layer.className = 'modal-layer';
    // In the screen's pixels, as the desktop is.
    layer.style.zoom = document.getElementById('desktop').style.zoom;
    var box = document.createElement('div');
    box.className = 'window message-box';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    // The window speaks Russian; the messages of the box are English.
    box.setAttribute('lang', 'en');
    var titleBar = document.createElement('div');
    titleBar.className = 'title-bar';
    var title = document.createElement('span');
    title.className = 'caption snapped';
    title.textContent = captionText;
    var close = document.createElement('button');
    close.className = 'frame-box close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    var boxes = document.createElement('span');
    boxes.className = 'frame-boxes';
    boxes.appendChild(close);
    titleBar.append(title, boxes);
    var body = document.createElement('div');
    body.className = 'message-body';
    var icon = document.createElement('div');
    icon.className = 'error-icon';
    icon.setAttribute('aria-hidden', 'true');
    var message = document.createElement('div');
    message.className = 'message-text snapped';
    RadixErrorBox.setText(message, shownText, mayReorder, strike);
    body.append(icon, message);
    var ok = document.createElement('button');
    ok.className = 'button default';
    ok.type = 'button';
    var okCaption = document.createElement('span');
    okCaption.className = 'button-caption';
    okCaption.textContent = 'OK';
    ok.appendChild(okCaption);
    var buttons = document.createElement('div');
    buttons.className = 'message-buttons';
    buttons.appendChild(ok);
    box.append(titleBar, body, buttons);
    layer.appendChild(box);
    var id = 'message-' + RadixPage.nextElement++;
    title.id = id + '-caption';
    message.id = id + '-text';
    box.setAttribute('aria-labelledby', title.id);
    box.setAttribute('aria-describedby', message.id);

    box.style.fontFamily = '"' + strike.family + '"';
    box.style.fontSize = strike.pixelSize + 'px';
    box.style.lineHeight = strike.cellHeight + 'px';
    // OK's own font, for its caption's place (RadixControls.placeCaption).
    ok.style.fontFamily = box.style.fontFamily;
    ok.style.fontSize = box.style.fontSize;
    ok.style.fontWeight = 'normal';
    ok.style.width = Math.round(RadixErrorBox.kButtonWidth * strike.cellHeight / 13) + 'px';
    ok.style.height = Math.round(RadixErrorBox.kButtonHeight * strike.cellHeight / 13) + 'px';
    // The icon's own pixels and the box's margins at the strike's multiple (radix.css), as
    // the system draws its box at such a screen.
    icon.style.zoom = String(strike.multiple || 1);
    box.style.setProperty('--frame-scale', String(strike.multiple || 1));
    RadixWindow.styleTitleBar(titleBar, strike);
    document.body.appendChild(layer);
    var place = function() { RadixErrorBox.place(layer, box, ok, okCaption); };
    place();
    // A strike that came late, or a page that changed its size, places the box again.
    document.fonts.addEventListener('loadingdone', place);
    window.addEventListener('resize', place);

    var finish = function() {
      window.removeEventListener('mousedown', keepFocus, true);
      window.removeEventListener('resize', place);
      document.fonts.removeEventListener('loadingdone', place);
      layer.remove();
      Array.prototype.forEach.call(desktop.children, function(child) {
        child.inert = false;
        child.classList.remove('inactive');
      });
      taskbar.inert = false;
      RadixPage.closed = wasClosed;
      if (owner && !owner.root.hidden && RadixPage.elements[owner.id] === owner) {
        RadixWindow.event(owner, 0);
      }
      done();
    };
    // A modal box keeps the keyboard: a press anywhere on the page, the box's own text and
    // frame included, leaves the focus on OK, so that Enter, Escape and Space still answer.
    var keepFocus = function(event) {
      if (event.target !== ok && !ok.contains(event.target)) {
        event.preventDefault();
        ok.focus({preventScroll: true});
      }
    };
    window.addEventListener('mousedown', keepFocus, true);
    ok.addEventListener('click', finish);
    close.addEventListener('click', finish);
    box.addEventListener('keydown', function(event) {
      var copy = (event.ctrlKey && (event.key === 'c' || event.key === 'C' ||
                                    event.key === 'Insert'));
      if (copy) {
        event.preventDefault();
        if (navigator.clipboard) {
          navigator.clipboard.writeText(exactText).catch(function() {});
        }
      } else if (event.key === 'Escape' || event.key === 'Enter') {
        event.preventDefault();
        finish();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
    });
    box.addEventListener('copy', function(event) {
      event.preventDefault();
      event.clipboardData.setData('text/plain', exactText);
    });
    // The page's selection may still lie in an edit box behind the box, now inert: moving the
    // focus would make the browser walk all of that box's text (a second and more for
    // millions of characters). An edit box keeps its own selection for when it is focused
    // again, so the page's is let go first.
    window.getSelection().removeAllRanges();
    ok.focus({preventScroll: true});
  },

  radix_page_wait_error_box__deps: ['$RadixPage', '$RadixErrorBox'],
  radix_page_wait_error_box: function() {
    var record = RadixErrorBox.boxes[RadixErrorBox.boxes.length - 1];
    return RadixPage.sleep(function(done) { record.wake = done; });
  },
});
