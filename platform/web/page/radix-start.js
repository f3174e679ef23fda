// Starts the program once the page is ready for it: the desktop takes the screen's own pixels,
// and the window's font is loaded, so that the first caption placed is measured in the font's
// own widths. The font's load starts at once, beside the fetch of radix.js and radix.wasm.
(function() {
  var ratio = window.devicePixelRatio || 1;
  // The strike the window's font comes to at this ratio: "0" 13 pixels high at 96 ppi.
  var wanted = Math.round(13 * ratio);
  var strike = radixFontStrikes[0];
  radixFontStrikes.forEach(function(candidate) {
    if (candidate.pixelSize <= wanted && candidate.pixelSize > strike.pixelSize) {
      strike = candidate;
    }
  });
  var fontLoaded = document.fonts.load(strike.pixelSize + 'px "' + strike.family + '"', '0');

  window.Module = {
    preRun: [function() {
      // One pixel of the desktop is one pixel of the screen, whatever the page's zoom.
      document.getElementById('desktop').style.zoom = String(1 / ratio);
      addRunDependency('window font');
      var go = function() { removeRunDependency('window font'); };
      fontLoaded.then(go, go);
    }],
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };
})();
