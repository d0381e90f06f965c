// Runs before the game starts: the stored values (the best stage) live in the browser's
// IndexedDB, copied into /persist before main and back after every write (see browser_loop.cpp).
// When the browser has no such storage, or refuses it, the game plays with values kept in
// memory for this visit only.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/persist';
  FS.mkdir('/persist');
  try {
    FS.mount(IDBFS, {}, '/persist');
  } catch (err) {
    console.warn('merge-suits: no browser storage; the best stage is kept for this visit only:', err);
    return;
  }
  addRunDependency('persist');
  let done = false;
  const finish = function (err) {
    if (done) return;
    done = true;
    if (err) {
      console.warn('merge-suits: the browser storage could not be read; starting without it:', err);
    } else {
      Module.persistentStorage = true;
    }
    removeRunDependency('persist');
  };
  // A storage that never answers does not keep the game from starting.
  setTimeout(function () { finish('no answer within 3 s'); }, 3000);
  try {
    FS.syncfs(true, finish);
  } catch (err) {
    finish(err);
  }
});

// The atlas pages are decoded by the browser, off the main thread, while the game sets itself up
// (game_app.cpp hands over each page's path as it finds the atlas): the first frame draws them
// from these images instead of decoding the files itself (see texture_cache.cpp). A page whose
// image is not ready, or failed, is decoded by the game.
Module.msAtlasImages = {};
let atlasPending = 0;
let atlasWaitSince = 0;
// Whether the first frame should wait an animation frame more for a page still being decoded:
// the browser hands the image over only between the page's tasks. A second at most, from the
// first frame's first try (a slow phone sets the game up for longer than the decoding takes).
Module.msAtlasWaiting = function () {
  if (atlasPending === 0) return false;
  if (!atlasWaitSince) atlasWaitSince = performance.now();
  return performance.now() - atlasWaitSince < 1000;
};
Module.msDecodeAtlasPage = function (path) {
  if (typeof createImageBitmap !== 'function') return;
  const blob = new Blob([FS.readFile(path)], { type: 'image/png' });
  atlasPending += 1;
  createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }).then(
    function (image) {
      atlasPending -= 1;
      Module.msAtlasImages[path] = image;
      performance.mark('ms-atlas-decoded');
    },
    function (err) {
      atlasPending -= 1;
      console.warn('merge-suits: the browser did not decode ' + path + ':', err);
    });
};
