// The event loop: the C++ stack sleeps here while the browser runs its own loop, and wakes once
// the program asked to quit and the event that asked has ended.
mergeInto(LibraryManager.library, {
  $RadixLoop: {wake: null},

  radix_page_run_event_loop__deps: ['$RadixPage', '$RadixLoop'],
  radix_page_run_event_loop: function() {
    return RadixPage.sleep(function(done) { RadixLoop.wake = done; });
  },

  radix_page_quit_event_loop__deps: ['$RadixPage', '$RadixLoop'],
  radix_page_quit_event_loop: function() {
    RadixPage.afterEvent.push(function() {
      var wake = RadixLoop.wake;
      RadixLoop.wake = null;
      if (wake) {
        wake();
      }
    });
  },
});
