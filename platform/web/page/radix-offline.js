// Lets the site open without the network after one visit: once the program has started, its
// service worker (radix-offline-worker.js, at the site's top) is registered, and keeps every file
// the page needs. Not before: a page that could not start (a file missing, cut short, of the
// wrong type) must not leave behind a worker that would hand it those files again.
(function() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    return;
  }
  function register() {
    // A folder served without the worker (the build's own) simply stays online.
    navigator.serviceWorker.register('radix-offline-worker.js').catch(function() {});
  }
  // The program's own window carries the id the program gave it; nothing else of the page does.
  var started = '#desktop [data-element]';
  if (document.querySelector(started)) {
    register();
    return;
  }
  var watch = new MutationObserver(function() {
    if (document.querySelector(started)) {
      watch.disconnect();
      register();
    }
  });
  watch.observe(document.getElementById('desktop'), {childList: true, subtree: true});
})();
