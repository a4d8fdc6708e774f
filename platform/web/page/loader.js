// The page's side of the game: loads the game's files into its file system (the title's first,
// the rest behind the title), keeps the save's folder in IndexedDB, shows the loading bar and
// the one line of trouble, and moves the save in and out as a file.
'use strict';

(function () {
  const bar = document.getElementById('bar-fill');
  const barText = document.getElementById('bar-text');
  const loading = document.getElementById('loading');
  const line = document.getElementById('line');

  function showLine(text) {
    if (!line.textContent) line.textContent = text;
  }

  // Bytes of every pack asked for so far, and how many have arrived.
  const progress = { loaded: 0, total: 0 };
  function showProgress() {
    const mb = (n) => (n / 1048576).toFixed(1);
    bar.style.width = progress.total ? (100 * progress.loaded / progress.total).toFixed(1) + '%' : '0';
    barText.textContent = 'Loading ' + mb(progress.loaded) + ' of ' + mb(progress.total) + ' MB';
  }

  async function fetchChecked(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    return response;
  }

  // A pack is one file of contents (served compressed) and its index: each path's offset and size.
  async function loadPack(name) {
    const index = await (await fetchChecked('files/' + name + '.json')).json();
    progress.total += index.bytes;
    showProgress();
    const response = await fetchChecked('files/' + name + '.pack');
    const contents = new Uint8Array(index.bytes);
    const reader = response.body.getReader();
    for (let at = 0; ;) {
      const { done, value } = await reader.read();
      if (done) break;
      contents.set(value, at);
      at += value.length;
      progress.loaded += value.length;
      showProgress();
    }
    for (const file of index.files) {
      const folder = file.path.substring(0, file.path.lastIndexOf('/'));
      Module.FS.mkdirTree('/assets/' + folder);
      Module.FS.writeFile('/assets/' + file.path, contents.subarray(file.offset, file.offset + file.size));
    }
  }

  // One store at a time; commits made meanwhile are stored by a second pass right after. A pass
  // stores every commit made before it began.
  const saving = { running: false, again: false, requested: 0, stored: 0, failed: false };
  function storeSave() {
    saving.requested += 1;
    if (saving.running) {
      saving.again = true;
      return;
    }
    saving.running = true;
    const covers = saving.requested;
    Module.FS.syncfs(false, (error) => {
      saving.running = false;
      if (error) {
        saving.failed = true;
        showLine('This browser refused to keep the save (private mode, or no room left): the game goes on, but it will not be kept.');
      } else {
        saving.stored = covers;
        document.body.dataset.saved = String(covers);
      }
      if (saving.again) {
        saving.again = false;
        saving.requested -= 1;  // the pass about to start counts again what waited
        storeSave();
      }
    });
  }
  // Whether every commit made so far is in IndexedDB.
  const saveStored = () => saving.stored === saving.requested && !saving.running;

  // One tab at a time holds the save, as one program at a time does on the desktop: a second tab
  // would store its own copy over the first's.
  function mountSave() {
    Module.addRunDependency('save');
    const mount = () => {
      Module.FS.mkdir('/save');
      Module.FS.mount(Module.IDBFS, {}, '/save');
      Module.FS.syncfs(true, (error) => {
        if (error) showLine('This browser keeps no save (private mode, or storage refused): the game goes on, but it will not be kept.');
        Module.removeRunDependency('save');
      });
    };
    if (!navigator.locks) return mount();  // a page that is not served from a secure origin
    navigator.locks.request('tamahagane save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        loading.classList.add('hidden');
        showLine('The game is already open in another tab of this browser: play it there, or close that tab and reload this page.');
        return undefined;
      }
      mount();
      return new Promise(() => {});  // held as long as the page lives
    });
  }

  function loadTitleFiles() {
    Module.addRunDependency('title files');
    loadPack('title').then(() => Module.removeRunDependency('title files'), failedToLoad);
  }

  function failedToLoad(error) {
    showLine('The game could not be loaded: ' + error.message);
    console.error(error);
  }

  // The bytes sent over the wire so far (compressed where they were sent compressed).
  const servedBytes = () =>
    [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].reduce(
      (sum, entry) => sum + entry.encodedBodySize, 0);

  function titleShown() {
    window.tamahaganeTitleMs = performance.now();  // since the page was asked for
    window.tamahaganeTitleBytes = servedBytes();
    loading.classList.add('hidden');
    loadPack('game').then(() => {
      window.tamahaganeAllBytes = servedBytes();
      loading.classList.add('hidden');
      Module._tg_web_files_arrived();
    }, failedToLoad);
  }

  // A screen whose files are still on their way waits with the bar.
  function waitForFiles() {
    loading.classList.remove('hidden');
    showProgress();
  }

  // Sound may start only after the player touched the page; a phone also goes full screen.
  let touched = false;
  function firstTouch(event) {
    if (touched || !Module._tg_web_touched) return;
    touched = true;
    Module._tg_web_touched();
    if (event.pointerType === 'touch' && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  }
  document.addEventListener('pointerup', firstTouch, true);
  document.addEventListener('keydown', firstTouch, true);

  document.getElementById('export').addEventListener('click', () => {
    if (!Module.ccall('tg_web_export_save', 'number', [], [])) return;
    const blob = new Blob([Module.FS.readFile('/tmp/transfer.json')], { type: 'application/json' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'tamahagane-save.json';
    link.click();
    URL.revokeObjectURL(link.href);
  });
  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    if (!file) return;
    Module.FS.writeFile('/tmp/transfer.json', new Uint8Array(await file.arrayBuffer()));
    importFile.value = '';
    if (!Module.ccall('tg_web_import_save', 'number', [], [])) return;
    // The game starts again from the imported save once it is stored.
    const reloadWhenStored = () => (saveStored() || saving.failed ? location.reload() : setTimeout(reloadWhenStored, 50));
    reloadWhenStored();
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [mountSave, loadTitleFiles],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    tamahagane: { storeSave, saveStored, showLine, titleShown, waitForFiles },
  };
})();
