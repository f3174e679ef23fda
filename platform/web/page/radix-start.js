// Starts the program once the page is ready for it: the desktop takes the screen's own pixels,
// and the window's fonts are loaded, so that the first measurement of "0" is the font's own.
var Module = {
  preRun: [function() {
    var ratio = window.devicePixelRatio || 1;
    // One pixel of the desktop is one pixel of the screen, whatever the page's zoom.
    document.getElementById('desktop').style.zoom = String(1 / ratio);
    addRunDependency('window fonts');
    var loads = radixFontStrikes.map(function(strike) {
      return document.fonts.load(strike.pixelSize + 'px "' + strike.family + '"', '0');
    });
    Promise.all(loads).then(
      function() { removeRunDependency('window fonts'); },
      function() { removeRunDependency('window fonts'); });
  }],
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
};
