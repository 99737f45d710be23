// What the web game asks of the browser, linked into its script with
// emscripten's --js-library: the data folder kept in IndexedDB, requests
// over fetch, the network's state and the page around the game.
mergeInto(LibraryManager.library, {
  // The data folder: a folder of emscripten's file system kept in IndexedDB
  // (IDBFS). It is read in once before the game starts; afterwards every
  // change is written back in one IndexedDB transaction, so the stored
  // folder is always one the game had, whole. Storage that is refused or
  // full is silent: the game goes on with the folder in memory.
  toyphone_store_open__deps: ['$FS', '$IDBFS', '$toyphoneStoreMark'],
  toyphone_store_open: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var store = (Module.toyphoneStore = { dir: dir, ready: false, busy: false, again: false, mark: '', writes: 0 });
    try {
      FS.mkdir(dir);
    } catch (e) {}
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      store.ready = true;
      store.broken = true;
      return;
    }
    FS.syncfs(true, function () {
      store.ready = true;
      store.mark = toyphoneStoreMark(store.dir);
    });
  },
  toyphone_store_ready: function () {
    return Module.toyphoneStore && Module.toyphoneStore.ready ? 1 : 0;
  },
  // After a frame: writes the folder back when it changed since it was last
  // written. One write at a time; changes made meanwhile go in the next.
  toyphone_store_sync__deps: ['$FS', '$IDBFS', '$toyphoneStoreMark'],
  toyphone_store_sync: function () {
    var store = Module.toyphoneStore;
    if (!store || !store.ready || store.broken) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    var mark = toyphoneStoreMark(store.dir);
    if (mark === store.mark) return;
    store.busy = true;
    store.mark = mark;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (!err) store.writes++;
      if (store.again) {
        store.again = false;
        _toyphone_store_sync();
      }
    });
  },

  // A GET over fetch; the answer comes back through toyphone_fetch_done.
  // Statuses as the desktop's client gives them: -1 the transport failed
  // (also a server that does not allow this page's origin), -2 an HTTP
  // status that is not 2xx, -3 larger than `limit` bytes, -4 an https
  // request that a redirect took to plain http, -5 over `timeoutMs`.
  toyphone_fetch_start: function (id, urlPtr, limit, timeoutMs) {
    var url = UTF8ToString(urlPtr);
    var secure = /^https:/i.test(url);
    var abort = new AbortController();
    var timedOut = false;
    var finished = false;
    var timer = setTimeout(function () {
      timedOut = true;
      abort.abort();
    }, timeoutMs);
    function done(status, bytes) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      if (status !== 0) abort.abort();
      var length = bytes ? bytes.length : 0;
      var ptr = length ? _malloc(length) : 0;
      if (length && !ptr) {
        status = -1;
        length = 0;
      }
      if (length) HEAPU8.set(bytes, ptr);
      _toyphone_fetch_done(id, status, ptr, length);
      if (ptr) _free(ptr);
    }
    fetch(url, {
      signal: abort.signal,
      credentials: 'omit',
      cache: 'no-store',
      redirect: 'follow',
      referrerPolicy: 'no-referrer',
    })
      .then(function (response) {
        if (secure && !/^https:/i.test(response.url)) return done(-4);
        if (!response.ok) return done(-2);
        var declared = Number(response.headers.get('content-length'));
        if (declared > limit) return done(-3);
        if (!response.body) return response.arrayBuffer().then(function (b) {
          b.byteLength > limit ? done(-3) : done(0, new Uint8Array(b));
        });
        var reader = response.body.getReader();
        var parts = [];
        var size = 0;
        function next() {
          return reader.read().then(function (chunk) {
            if (finished) return;
            if (chunk.done) {
              var all = new Uint8Array(size);
              var at = 0;
              for (var i = 0; i < parts.length; i++) {
                all.set(parts[i], at);
                at += parts[i].length;
              }
              return done(0, all);
            }
            size += chunk.value.length;
            if (size > limit) return done(-3);
            parts.push(chunk.value);
            return next();
          });
        }
        return next();
      })
      .catch(function () {
        done(timedOut ? -5 : -1);
      });
  },

  // SDL's sound starts the browser's AudioContext and resumes it on a
  // gesture through these two, which emscripten leaves out unless asked.
  toyphone_navigator_online__deps: ['$autoResumeAudioContext', '$dynCall'],
  toyphone_navigator_online: function () {
    return navigator.onLine === false ? 0 : 1;
  },

  // Tells the page what the game did: a frame was played, the game ended.
  toyphone_page_frame: function (frame, workMs) {
    if (Module.onToyphoneFrame) Module.onToyphoneFrame(frame, workMs);
  },
  toyphone_page_ended: function (status, quit) {
    if (Module.onToyphoneEnded) Module.onToyphoneEnded(status, quit !== 0);
  },

  // A mark of the folder's whole content as the file system sees it: every
  // entry's name, node, size and time. A record replaced by a rename gets
  // a new node, so every write changes the mark.
  $toyphoneStoreMark__deps: ['$FS'],
  $toyphoneStoreMark: function (dir) {
    var parts = [];
    function walk(path) {
      var names;
      try {
        names = FS.readdir(path);
      } catch (e) {
        return;
      }
      names.sort();
      for (var i = 0; i < names.length; i++) {
        if (names[i] === '.' || names[i] === '..') continue;
        var full = path + '/' + names[i];
        var st;
        try {
          st = FS.lstat(full);
        } catch (e) {
          continue;
        }
        parts.push(full + ':' + st.ino + ':' + st.size + ':' + st.mtime.getTime());
        if (FS.isDir(st.mode)) walk(full);
      }
    }
    walk(dir);
    return parts.join('|');
  },
});
