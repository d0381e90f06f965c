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
