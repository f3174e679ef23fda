// A form's window in the page: a classic frame (3-D border, title bar with the icon, the caption
// and the minimize, maximize and close boxes) around the client area, in the page's desktop,
// whose pixels are the screen's own (web_desktop in the page). Its SetBounds is the frame's top
// left and the client area's size.
mergeInto(LibraryManager.library, {
  $RadixWindow__deps: ['$RadixPage'],
  $RadixWindow: {
    kBorder: 3,
    // The caption's strike: the system's 8-point font at the screen's pixels per inch, chosen
    // as the backend chooses the window's (web-fonts.js).
    captionStrike: function() {
      return radixEightPointStrike(window.devicePixelRatio);
    },
    event: function(record, kind, state) {
      return RadixPage.enter(function() {
        return _radix_web_form_event(record.receiver, kind, state || 0);
      });
    },
    layout: function(record) {
      var root = record.root;
      var caption = record.captionHeight;
      if (record.state === 2) {
        // The work area's own size, frame included (radix.css): the desktop's sizes in whole
        // pixels, and the frame's edges, are rounded where the desktop is zoomed.
        root.style.left = '0px';
        root.style.top = '0px';
        root.style.width = '100%';
        root.style.height = '100%';
      } else {
        root.style.left = record.bounds[0] + 'px';
        root.style.top = record.bounds[1] + 'px';
        root.style.width = record.bounds[2] + 'px';
        root.style.height = (record.bounds[3] + caption + 1) + 'px';
      }
      record.titleBar.style.height = caption + 'px';
      root.classList.toggle('maximized', record.state === 2);
      // Moved, its texts land between the screen's pixels again where the ratio is not whole.
      if (!root.hidden) {
        radixSnapAll(root);
      }
    },
    setState: function(record, state) {
      record.state = state;
      record.root.hidden = state === 1 || !record.shown;
      RadixWindow.layout(record);
      RadixWindow.event(record, 3, state);
    },
    // The title bar's height for a caption strike: the cell and five pixels, each of them as
    // many times over as the strike's own pixels are drawn.
    captionHeight: function(strike) {
      return strike.cellHeight + 5 * (strike.multiple || 1);
    },
    // The caption's font and height, everything in it placed on whole pixels. Where the strike
    // is drawn at a multiple of its pixels, so are the icon, the boxes and the bold caption's
    // extra pixel (radix.css): the frame looks as at 96 ppi, each pixel of it a square of them.
    styleTitleBar: function(titleBar, strike) {
      var scale = strike.multiple || 1;
      var height = RadixWindow.captionHeight(strike);
      titleBar.style.height = height + 'px';
      titleBar.style.fontFamily = '"' + strike.family + '"';
      titleBar.style.fontSize = strike.pixelSize + 'px';
      titleBar.style.lineHeight = strike.cellHeight + 'px';
      titleBar.style.setProperty('--frame-scale', String(scale));
      titleBar.style.setProperty('--caption-top', Math.floor((height - strike.cellHeight) / 2) + 'px');
      titleBar.style.setProperty('--icon-top', Math.floor((height - 16 * scale) / 2) + 'px');
      titleBar.style.setProperty('--box-top', Math.floor((height - 14 * scale) / 2) + 'px');
    },
    // Dragging the title bar moves the window; the page's pixels the mouse moves are the
    // desktop's times the pixel ratio.
    drag: function(record, start) {
      var ratio = window.devicePixelRatio || 1;
      var from = record.bounds.slice(0, 2);
      var move = function(event) {
        record.bounds[0] = from[0] + Math.round((event.clientX - start.clientX) * ratio);
        record.bounds[1] = from[1] + Math.round((event.clientY - start.clientY) * ratio);
        RadixWindow.layout(record);
      };
      var end = function() {
        window.removeEventListener('mousemove', move, true);
        window.removeEventListener('mouseup', end, true);
      };
      window.addEventListener('mousemove', move, true);
      window.addEventListener('mouseup', end, true);
    },
    // The window's system menu, as the system builds it for a fixed frame: what the frame's
    // boxes do, and Close. Up and Down choose, Enter takes, Escape or a press elsewhere closes
    // it; the focus goes back where it was.
    openSystemMenu: function(record) {
      if (!record.actions || document.querySelector('.system-menu')) {
        return;
      }
      var before = document.activeElement;
      var menu = document.createElement('div');
      menu.className = 'system-menu';
      menu.setAttribute('role', 'menu');
      menu.tabIndex = -1;
      var items = [
        ['Restore', record.state === 2 ? record.actions.restore : null],
        ['Minimize', record.actions.minimize],
        ['Maximize', record.state === 2 ? null : record.actions.maximize],
        ['Close', record.actions.close, 'Alt+F4'],
      ];
      var entries = items.map(function(item) {
        var entry = document.createElement('div');
        entry.className = 'system-menu-item';
        entry.setAttribute('role', 'menuitem');
        var label = document.createElement('span');
        label.textContent = item[0];
        var shortcut = document.createElement('span');
        shortcut.textContent = item[2] || '';
        entry.append(label, shortcut);
        if (!item[1]) {
          entry.setAttribute('aria-disabled', 'true');
        }
        menu.appendChild(entry);
        return {element: entry, run: item[1]};
      });
      var chosen = -1;
      var choose = function(index) {
        if (chosen >= 0) entries[chosen].element.classList.remove('chosen');
        chosen = index;
        if (chosen >= 0) entries[chosen].element.classList.add('chosen');
      };
      var shut = function(run) {
        document.removeEventListener('mousedown', outside, true);
        menu.remove();
        if (before && before.isConnected) {
          before.focus({preventScroll: true});
        }
        if (run) {
          run();
        }
      };
      var outside = function(event) {
        if (!menu.contains(event.target)) {
          event.preventDefault();
          shut(null);
        }
      };
      entries.forEach(function(entry, index) {
        entry.element.addEventListener('mouseenter', function() { choose(index); });
        entry.element.addEventListener('mousedown', function(event) { event.preventDefault(); });
        entry.element.addEventListener('click', function() {
          if (entry.run) shut(entry.run);
        });
      });
      menu.addEventListener('keydown', function(event) {
        event.preventDefault();
        event.stopPropagation();
        var step = event.key === 'ArrowDown' ? 1 : event.key === 'ArrowUp' ? -1 : 0;
        if (step) {
          var next = chosen;
          do {
            next = (next + step + entries.length) % entries.length;
          } while (!entries[next].run && next !== chosen);
          choose(next);
        } else if (event.key === 'Enter' && chosen >= 0 && entries[chosen].run) {
          shut(entries[chosen].run);
        } else if (event.key === 'Escape' || event.key === 'Alt') {
          shut(null);
        }
      });
      record.root.appendChild(menu);
      menu.style.left = RadixWindow.kBorder + 'px';
      menu.style.top = (RadixWindow.kBorder + record.captionHeight) + 'px';
      document.addEventListener('mousedown', outside, true);
      menu.focus({preventScroll: true});
    },
    // The page around the windows, watched once: a press on the desktop or the task bar keeps
    // the focus where it is, as a press beside a window's controls does; a window whose focus is
    // elsewhere (the browser's own bar, say) shows its caption inactive, and a key pressed while
    // the focus is on the page itself makes the active window active again.
    watchPage: function() {
      if (RadixWindow.watching) {
        return;
      }
      RadixWindow.watching = true;
      // The program keeps Tab inside its window; a keyboard user learns from the window's
      // description which of the browser's own keys lead out of it.
      var help = document.createElement('p');
      help.id = 'keyboard-help';
      help.className = 'visually-hidden';
      help.lang = 'en';
      help.textContent = 'Tab and Shift+Tab move between the controls of the window and stay ' +
                         'in it. To leave the page, press F6 or Ctrl+L for the address bar.';
      document.body.appendChild(help);
      var keepFocus = function(event) {
        if (event.target === event.currentTarget) {
          event.preventDefault();
        }
      };
      document.getElementById('desktop').addEventListener('mousedown', keepFocus);
      var taskbar = document.getElementById('taskbar');
      taskbar.addEventListener('mousedown', function(event) {
        var entry = document.getElementById('taskbar-entry');
        if (!entry.classList.contains('minimized')) {
          event.preventDefault();
        }
      });
      var showFocus = function(focused) {
        Object.keys(RadixPage.elements).forEach(function(id) {
          var record = RadixPage.elements[id];
          if (record.titleBar) {
            record.root.classList.toggle('unfocused', !(focused && record.root.contains(focused)));
          }
        });
      };
      document.addEventListener('focusin', function(event) { showFocus(event.target); });
      document.addEventListener('focusout', function(event) { showFocus(event.relatedTarget); });
      document.addEventListener('keydown', function(event) {
        var active = RadixPage.activeWindow;
        var onPage = !document.activeElement || document.activeElement === document.body;
        if (onPage && active && active.shown && !active.root.hidden && active.root.isConnected &&
            !RadixPage.ended) {
          event.preventDefault();
          RadixWindow.event(active, 0);
        }
      });
    },
    box: function(record, kind, label) {
      var box = document.createElement('button');
      box.className = 'frame-box ' + kind;
      box.tabIndex = -1;
      box.setAttribute('aria-label', label);
      // A frame's box never takes the focus from the window's controls.
      box.addEventListener('mousedown', function(event) { event.preventDefault(); });
      record.boxes.appendChild(box);
      return box;
    },
  },

  radix_page_create_form__deps: ['$RadixWindow', '$RadixPage'],
  radix_page_create_form: function(receiver) {
    var root = document.createElement('div');
    root.className = 'window';
    root.hidden = true;
    root.setAttribute('role', 'dialog');
    root.setAttribute('aria-describedby', 'keyboard-help');
    var titleBar = document.createElement('div');
    titleBar.className = 'title-bar';
    var icon = document.createElement('img');
    icon.className = 'icon';
    icon.src = 'radix-16.png';
    icon.alt = '';
    var caption = document.createElement('span');
    caption.className = 'caption snapped';
    var boxes = document.createElement('span');
    boxes.className = 'frame-boxes';
    titleBar.append(icon, caption, boxes);
    var client = document.createElement('div');
    client.className = 'client';
    root.append(titleBar, client);
    document.getElementById('desktop').appendChild(root);
    // A press on the window outside its controls keeps the focus where it is, as on the system;
    // on a window whose control lost the focus to the page, it makes the window active again.
    root.addEventListener('mousedown', function(event) {
      if (event.target.closest('.client > *')) {
        return;
      }
      event.preventDefault();
      if (!root.contains(document.activeElement)) {
        RadixWindow.event(record, 0);
      }
      if (event.button === 0 && titleBar.contains(event.target) &&
          !event.target.closest('.frame-box') && record.state === 0) {
        RadixWindow.drag(record, event);
      }
    });

    RadixWindow.watchPage();
    var strike = RadixWindow.captionStrike();
    RadixWindow.styleTitleBar(titleBar, strike);
    var record = {
      root: root, titleBar: titleBar, captionElement: caption, client: client, boxes: boxes,
      receiver: receiver, bounds: [0, 0, 0, 0], state: 0, shown: false,
      captionHeight: RadixWindow.captionHeight(strike), fontElement: client,
      focusElement: null,
    };
    record.setBounds = function(left, top, width, height) {
      record.bounds = [left, top, width, height];
      client.style.width = width + 'px';
      client.style.height = height + 'px';
      RadixWindow.layout(record);
    };
    record.setText = function(text) {
      caption.textContent = text;
      root.setAttribute('aria-label', text);
      radixSnapToScreen(caption);
    };
    record.getText = function() { return caption.textContent; };
    var id = RadixPage.add(record);
    record.id = id;
    root.dataset.element = String(id);
    return id;
  },

  radix_page_set_frame__deps: ['$RadixWindow', '$RadixPage'],
  radix_page_set_frame: function(id, sizeable, icons) {
    var record = RadixPage.get(id);
    record.boxes.textContent = '';
    record.root.classList.toggle('sizeable', sizeable !== 0);
    record.titleBar.ondblclick = null;
    record.titleBar.querySelector('.icon').onmousedown = null;
    record.actions = null;
    if (!(icons & 1)) {
      return;
    }
    var minimize = RadixWindow.box(record, 'minimize', 'Minimize');
    var maximize = RadixWindow.box(record, 'maximize', 'Maximize');
    var close = RadixWindow.box(record, 'close', 'Close');
    minimize.disabled = !(icons & 2);
    maximize.disabled = !(icons & 4);
    record.actions = {
      minimize: icons & 2 ? function() {
        var answer = RadixWindow.event(record, 2);
        if (answer.result === 0) {
          RadixWindow.setState(record, 1);
        }
      } : null,
      maximize: icons & 4 ? function() { RadixWindow.setState(record, 2); } : null,
      restore: function() { RadixWindow.setState(record, 0); },
      close: function() { RadixWindow.event(record, 1); },
    };
    minimize.addEventListener('click', function() { record.actions.minimize(); });
    maximize.addEventListener('click', function() {
      (record.state === 2 ? record.actions.restore : record.actions.maximize)();
    });
    close.addEventListener('click', record.actions.close);
    // The caption and the icon outlive the boxes: each frame set replaces their handlers, or a
    // frame set twice would toggle twice on one double click.
    record.titleBar.ondblclick = function(event) {
      if (!maximize.disabled && !event.target.closest('.frame-box')) {
        (record.state === 2 ? record.actions.restore : record.actions.maximize)();
      }
    };
    record.titleBar.querySelector('.icon').onmousedown = function(event) {
      if (event.button === 0) {
        event.stopPropagation();
        event.preventDefault();
        RadixWindow.openSystemMenu(record);
      }
    };
  },

  radix_page_show__deps: ['$RadixWindow', '$RadixPage'],
  radix_page_show: function(id, state) {
    var record = RadixPage.get(id);
    record.shown = true;
    record.state = state;
    record.root.hidden = state === 1;
    RadixWindow.layout(record);
    // The page's stand-in of the window, drawn until now, goes in the task that shows the window
    // itself: no frame is drawn with neither or both.
    var standin = document.getElementById('standin');
    if (standin) {
      standin.remove();
    }
    document.getElementById('taskbar').hidden = false;
    if (state !== 1) {
      RadixPage.activeWindow = record;
      RadixWindow.event(record, 0);
    }
  },

  radix_page_hide__deps: ['$RadixPage'],
  radix_page_hide: function(id) {
    var record = RadixPage.get(id);
    record.shown = false;
    record.root.hidden = true;
  },

  radix_page_minimize_application__deps: ['$RadixWindow', '$RadixPage'],
  radix_page_minimize_application: function(id, backend) {
    var record = RadixPage.get(id);
    var entry = document.getElementById('taskbar-entry');
    record.root.hidden = true;
    record.state = 1;
    entry.classList.add('minimized');
    // The program's way back, by the keyboard too: the focus waits on its task bar entry, which
    // Enter or Space presses, instead of on the page, where no key would reach the program.
    entry.tabIndex = 0;
    entry.focus({preventScroll: true});
    entry.onclick = function() {
      entry.onclick = null;
      entry.tabIndex = -1;
      entry.classList.remove('minimized');
      record.state = 0;
      record.root.hidden = !record.shown;
      RadixWindow.layout(record);
      RadixPage.enter(function() { _radix_web_application_restored(backend); });
      RadixWindow.event(record, 3, 0);
      RadixWindow.event(record, 0);
    };
    RadixWindow.event(record, 3, 1);
  },

  radix_page_open_system_menu__deps: ['$RadixWindow', '$RadixPage'],
  radix_page_open_system_menu: function(id) {
    RadixWindow.openSystemMenu(RadixPage.get(id));
  },
});
