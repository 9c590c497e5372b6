// The page's script: it gives the converter's module the files of a folder
// (or of files held in memory) and shows what the module prints. Every rule
// of the conversion is in the module; this script only moves bytes between
// the module, the browser's files and the page, and shows texts. Texts from
// files and file names go into the page as text, never as markup.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();

  // ---- the module -------------------------------------------------------

  let compiled = null;
  function compiledModule() {
    if (!compiled) {
      const text = $('wtr-module').textContent.replace(/\s+/g, '');
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
      compiled = WebAssembly.compile(bytes);
    }
    return compiled;
  }

  const canSuspend = typeof WebAssembly.Suspending === 'function' &&
      typeof WebAssembly.promising === 'function';
  const hasFolderAccess =
      typeof window.showDirectoryPicker === 'function' && canSuspend;

  class Failure extends Error {
    constructor(name, message) {
      super(message);
      this.name = name;
    }
  }

  // Splits a path of the module into its folders and its last name.
  function splitPath(path) {
    const parts = path.split('/').filter((part) => part !== '');
    const name = parts.pop() || '';
    return [parts, name];
  }

  // The files of a folder of the disk (or of the browser's own storage),
  // through the File System Access calls; every call waits for the browser.
  class FolderFiles {
    constructor(root) {
      this.root = root;
      this.waits = true;
    }
    async folder(parts) {
      let folder = this.root;
      for (const part of parts) folder = await folder.getDirectoryHandle(part);
      return folder;
    }
    async parentAndName(path) {
      const [parts, name] = splitPath(path);
      return [await this.folder(parts), name];
    }
    async kind(path) {
      const [parts, name] = splitPath(path);
      if (name === '') return 2;
      let folder;
      try {
        folder = await this.folder(parts);
      } catch (e) {
        return 0;
      }
      try {
        await folder.getFileHandle(name);
        return 1;
      } catch (e) {
        if (e.name !== 'TypeMismatchError') return 0;
      }
      return 2;
    }
    async list(path) {
      const [parts] = splitPath(path + '/x');
      const folder = await this.folder(parts);
      const names = [];
      for await (const name of folder.keys()) names.push(name);
      return names;
    }
    folderName(path) {
      const [parts] = splitPath(path);
      return [this.root.name || '.', ...parts].join('/');
    }
    async openRead(path) {
      const [folder, name] = await this.parentAndName(path);
      const handle = await folder.getFileHandle(name);
      return handle.getFile();
    }
    async read(file, offset, size) {
      return new Uint8Array(
          await file.slice(offset, offset + size).arrayBuffer());
    }
    async createNew(path) {
      const [folder, name] = await this.parentAndName(path);
      if (await this.kind(path) !== 0) {
        throw new Failure('ExistsError', name);
      }
      await folder.getFileHandle(name, {create: true});
    }
    // The stream writes into a copy that replaces the file when it closes.
    async writeWhole(path, bytes) {
      const [folder, name] = await this.parentAndName(path);
      const handle = await folder.getFileHandle(name);
      const stream = await handle.createWritable({keepExistingData: false});
      try {
        await stream.write(bytes);
      } catch (e) {
        await stream.abort().catch(() => {});
        throw e;
      }
      await stream.close();
    }
    async mayWrite(path) {
      const [folder, name] = await this.parentAndName(path);
      const handle = await folder.getFileHandle(name);
      if (typeof handle.queryPermission !== 'function') return 1;
      const state = await handle.queryPermission({mode: 'readwrite'});
      return state === 'denied' ? 0 : 1;
    }
    async move(from, to, replace) {
      const [fromFolder, fromName] = await this.parentAndName(from);
      const [toFolder, toName] = await this.parentAndName(to);
      if (!replace && await this.kind(to) !== 0) {
        throw new Failure('ExistsError', toName);
      }
      const handle = await fromFolder.getFileHandle(fromName);
      try {
        if (typeof handle.move !== 'function') {
          throw new Failure('NotSupportedError', 'move');
        }
        await handle.move(toFolder, toName);
      } catch (e) {
        if (!replace || await this.kind(to) !== 1) throw e;
        // Where a move cannot replace a file: the contents are written
        // over the target through a stream, which replaces it in one step
        // when it closes, and the source is removed.
        const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());
        await this.writeWhole(to, bytes);
        await fromFolder.removeEntry(fromName);
      }
    }
    async remove(path) {
      const [folder, name] = await this.parentAndName(path);
      await folder.removeEntry(name);
    }
    pause(milliseconds) {
      return new Promise((resolve) => setTimeout(resolve, milliseconds));
    }
  }

  // Files the user chose, held in memory: name -> bytes. No call waits.
  class MemoryFiles {
    constructor(files) {
      this.files = files;
      this.waits = false;
    }
    kind(path) {
      if (path === '' || path.endsWith('/')) return 2;
      return this.files.has(path) ? 1 : 0;
    }
    list() {
      return [...this.files.keys()];
    }
    folderName() {
      return 'Ausgewählte Dateien';
    }
    found(path) {
      const bytes = this.files.get(path);
      if (!bytes) throw new Failure('NotFoundError', path);
      return bytes;
    }
    openRead(path) {
      // Writes put new arrays in place: an open file keeps its contents.
      return this.found(path);
    }
    read(bytes, offset, size) {
      return bytes.subarray(offset, offset + size);
    }
    createNew(path) {
      if (this.files.has(path)) throw new Failure('ExistsError', path);
      this.files.set(path, new Uint8Array(0));
    }
    writeWhole(path, bytes) {
      this.found(path);
      this.files.set(path, bytes);
    }
    mayWrite() {
      return 1;
    }
    move(from, to, replace) {
      const bytes = this.found(from);
      if (!replace && this.files.has(to)) throw new Failure('ExistsError', to);
      this.files.delete(from);
      this.files.set(to, bytes);
    }
    remove(path) {
      this.found(path);
      this.files.delete(path);
    }
    pause() {}
  }

  // One run of an exported function of a fresh instance over `files`.
  // `print(stream, bytes)` gets what the module prints.
  async function runModule(files, exportName, args, print) {
    const module = await compiledModule();
    let memory = null;
    const bytesAt = (pointer, size) =>
      new Uint8Array(memory.buffer, pointer, size);
    const textAt = (pointer, size) =>
      new TextDecoder().decode(bytesAt(pointer, size).slice());
    let pending = new Uint8Array(0);
    const setPending = (text) => {
      pending = encoder.encode(text);
    };
    const openFiles = new Map();
    let nextFile = 0;

    // A call that fails leaves its reason and returns -1.
    const guarded = (call) => (...values) => {
      const failed = (e) => {
        setPending((e && e.name ? e.name : 'Error') + '\n' +
                   (e && e.message ? e.message : String(e)));
        return -1;
      };
      try {
        const result = call(...values);
        if (result instanceof Promise) return result.catch(failed);
        return result;
      } catch (e) {
        return failed(e);
      }
    };
    const then = (value, next) =>
      value instanceof Promise ? value.then(next) : next(value);

    let lastBreath = performance.now();
    const calls = {
      pendingLength: () => pending.length,
      takePending: (into) => {
        bytesAt(into, pending.length).set(pending);
        pending = new Uint8Array(0);
      },
      kind: guarded((p, n) => files.kind(textAt(p, n))),
      list: guarded((p, n) => then(files.list(textAt(p, n)), (names) => {
        setPending(names.map((name) => name + '\0').join(''));
        return names.length;
      })),
      folderName: guarded((p, n) => {
        setPending(files.folderName(textAt(p, n)));
        return 0;
      }),
      openRead: guarded((p, n) => then(files.openRead(textAt(p, n)), (file) => {
        openFiles.set(nextFile, file);
        return nextFile++;
      })),
      fileSize: (file) => {
        const open = openFiles.get(file);
        return open ? (open.size !== undefined ? open.size : open.length) : 0;
      },
      read: guarded((file, offset, into, size) => {
        const open = openFiles.get(file);
        if (!open) throw new Failure('InvalidStateError', 'closed');
        return then(files.read(open, offset, size), (bytes) => {
          bytesAt(into, bytes.length).set(bytes);
          return bytes.length;
        });
      }),
      closeRead: (file) => {
        openFiles.delete(file);
      },
      createNew: guarded((p, n) => then(files.createNew(textAt(p, n)), () => 0)),
      writeWhole: guarded((p, n, from, size) => {
        // A copy: the module's memory may move while the browser writes.
        const bytes = bytesAt(from, size).slice();
        return then(files.writeWhole(textAt(p, n), bytes), () => 0);
      }),
      mayWrite: guarded((p, n) => files.mayWrite(textAt(p, n))),
      move: guarded((f, fn, t, tn, replace) =>
        then(files.move(textAt(f, fn), textAt(t, tn), replace !== 0), () => 0)),
      remove: guarded((p, n) => then(files.remove(textAt(p, n)), () => 0)),
      pause: (milliseconds) => files.pause(milliseconds),
      print: (stream, p, n) => {
        print(stream, bytesAt(p, n).slice());
        // During a long run the page is given a moment now and then to
        // show the progress line.
        if (files.waits && performance.now() - lastBreath > 100) {
          lastBreath = performance.now();
          return new Promise((resolve) => setTimeout(resolve, 0));
        }
        return undefined;
      },
    };
    const waiting = ['kind', 'list', 'openRead', 'read', 'createNew',
      'writeWhole', 'mayWrite', 'move', 'remove', 'pause', 'print'];
    // How often each call was made, for a look at where a run waits.
    const counts = {};
    state.callCounts = counts;
    const wtr = {};
    for (const [name, call] of Object.entries(calls)) {
      const counted = (...values) => {
        counts[name] = (counts[name] || 0) + 1;
        const started = performance.now();
        const result = call(...values);
        const took = () => {
          counts[name + ' ms'] = (counts[name + ' ms'] || 0) +
            performance.now() - started;
        };
        if (result instanceof Promise) result.then(took);
        else took();
        return result;
      };
      wtr[name] = files.waits && waiting.includes(name) ?
        new WebAssembly.Suspending(counted) : counted;
    }

    // What the C library of the module asks of its system: output goes to
    // the page, and there is no clock, file or argument beyond these.
    class Exit extends Error {
      constructor(code) {
        super('exit ' + code);
        this.code = code;
      }
    }
    const view = () => new DataView(memory.buffer);
    const wasi = {
      fd_write: (fd, iovs, count, written) => {
        let total = 0;
        for (let i = 0; i < count; i++) {
          const pointer = view().getUint32(iovs + 8 * i, true);
          const size = view().getUint32(iovs + 8 * i + 4, true);
          print(fd, bytesAt(pointer, size).slice());
          total += size;
        }
        view().setUint32(written, total, true);
        return 0;
      },
      fd_seek: () => 70,
      fd_close: () => 0,
      fd_fdstat_get: () => 8,
      fd_read: () => 8,
      proc_exit: (code) => {
        throw new Exit(code);
      },
      environ_sizes_get: (count, size) => {
        view().setUint32(count, 0, true);
        view().setUint32(size, 0, true);
        return 0;
      },
      environ_get: () => 0,
      args_sizes_get: (count, size) => {
        view().setUint32(count, 0, true);
        view().setUint32(size, 0, true);
        return 0;
      },
      args_get: () => 0,
      clock_time_get: (id, precision, time) => {
        view().setBigUint64(time,
            BigInt(Math.round(performance.timeOrigin + performance.now())) *
            1000000n, true);
        return 0;
      },
      random_get: (pointer, size) => {
        crypto.getRandomValues(bytesAt(pointer, size));
        return 0;
      },
    };
    const instance = await WebAssembly.instantiate(module,
        {wtr, wasi_snapshot_preview1: wasi});
    memory = instance.exports.memory;
    instance.exports._initialize();

    const encoded = args.map((arg) => encoder.encode(arg));
    const size = encoded.reduce((sum, arg) => sum + arg.length + 1, 0);
    let at = instance.exports.wtr_buffer(size);
    for (const arg of encoded) {
      bytesAt(at, arg.length).set(arg);
      bytesAt(at + arg.length, 1)[0] = 0;
      at += arg.length + 1;
    }
    const run = files.waits ?
      WebAssembly.promising(instance.exports[exportName]) :
      instance.exports[exportName];
    try {
      return await run(size);
    } catch (e) {
      if (e instanceof Exit) return e.code;
      throw e;
    }
  }

  // ---- the page ---------------------------------------------------------

  // What a run printed, as bytes and as text.
  class Output {
    constructor(onText) {
      this.chunks = {1: [], 2: [], 3: []};
      this.decoders = {1: new TextDecoder(), 2: new TextDecoder(),
        3: new TextDecoder()};
      this.texts = {1: '', 2: '', 3: ''};
      this.onText = onText || (() => {});
    }
    print(stream, bytes) {
      const s = stream === 1 || stream === 2 ? stream : 3;
      this.chunks[s].push(bytes);
      this.texts[s] += this.decoders[s].decode(bytes, {stream: true});
      this.onText(s, this.texts[s]);
    }
    bytes(stream) {
      const all = new Uint8Array(
          this.chunks[stream].reduce((sum, c) => sum + c.length, 0));
      let at = 0;
      for (const chunk of this.chunks[stream]) {
        all.set(chunk, at);
        at += chunk.length;
      }
      return all;
    }
  }

  // The console text as a terminal shows it: a "\r" starts the line anew.
  function asShown(text) {
    return text.split('\n').map((line) => {
      const cut = line.lastIndexOf('\r');
      return cut < 0 ? line : line.slice(cut + 1);
    }).join('\n');
  }

  const state = {
    files: null,
    survey: null,
    chosen: null,
    busy: false,
    memoryBefore: null,
    lastRun: null,
    report: null,
    reportName: '',
  };
  window.wtrPage = state;

  function show(id, visible) {
    $(id).hidden = !visible;
  }

  function setStatus(kind, text) {
    const box = $('status');
    box.className = 'status ' + kind;
    box.textContent = text;
    show('status', true);
  }

  function setBusy(busy) {
    state.busy = busy;
    for (const button of document.querySelectorAll('button, input')) {
      button.disabled = busy;
    }
    if (!busy) updateButtons();
  }

  function describeConfig(layout) {
    switch (layout) {
      case 'old':
        return 'WTR.CFG ist noch in der alten Form und wird beim Umwandeln ' +
          'mit umgewandelt (die alte Datei bleibt als Sicherung erhalten).';
      case 'new':
        return 'WTR.CFG ist schon in der neuen Form und bleibt, wie sie ist.';
      case 'absent':
        return 'Kein WTR.CFG in diesem Ordner: es wird nur die Aktiendatei ' +
          'umgewandelt.';
      case 'short':
      case 'other':
        return 'WTR.CFG hat eine unbekannte Form und bleibt, wie sie ist.';
      default:
        return 'WTR.CFG lässt sich nicht lesen und bleibt, wie sie ist.';
    }
  }

  async function survey() {
    const output = new Output();
    await runModule(state.files, 'wtr_survey', [],
        (s, b) => output.print(s, b));
    state.survey = JSON.parse(output.texts[3]);
    renderSurvey();
  }

  function renderSurvey() {
    const found = state.survey;
    const body = $('stock-files');
    body.replaceChildren();
    show('step-choose', true);
    if (!found.ok) {
      $('folder-note').textContent =
        'Der Ordner lässt sich nicht lesen: ' + found.problem;
      return;
    }
    const files = found.stockFiles;
    $('folder-note').textContent = files.length === 0 ?
      'In diesem Ordner liegt keine Aktiendatei (keine Datei mit der ' +
      'Endung .IDX und dazu eine mit .WTR). Wählen Sie den Ordner, in dem ' +
      'Ihre Wertora-Daten liegen.' :
      (files.length === 1 ? 'Gefunden: eine Aktiendatei.' :
        'Gefunden: ' + files.length + ' Aktiendateien. Wählen Sie eine aus.');
    if (state.chosen && !files.some((f) => f.base === state.chosen)) {
      state.chosen = null;
    }
    if (!state.chosen && files.length > 0) {
      const first = files.find((f) => f.old) || files[0];
      state.chosen = first.base;
    }
    for (const file of files) {
      const row = document.createElement('tr');
      const pick = document.createElement('td');
      const radio = document.createElement('input');
      radio.type = 'radio';
      radio.name = 'stock-file';
      radio.value = file.base;
      radio.id = 'pick-' + files.indexOf(file);
      radio.checked = file.base === state.chosen;
      radio.addEventListener('change', () => {
        state.chosen = file.base;
        updateButtons();
      });
      pick.append(radio);
      const name = document.createElement('td');
      const label = document.createElement('label');
      label.htmlFor = radio.id;
      label.textContent = file.base;
      name.append(label);
      const stocks = document.createElement('td');
      const dates = document.createElement('td');
      stocks.className = dates.className = 'number';
      const condition = document.createElement('td');
      if (file.problem) {
        stocks.textContent = dates.textContent = '–';
        condition.textContent = 'beschädigt: ' + file.problem;
      } else {
        stocks.textContent = String(file.stocks);
        dates.textContent = String(file.dates);
        condition.textContent = (!file.old ?
          'nur die neuen Dateien (Bericht ansehen möglich)' :
          file.converted ? 'schon umgewandelt (erneut möglich)' :
            'noch nicht umgewandelt') +
          (file.damage.length > 0 ? '; beschädigt: ' + file.damage[0] : '');
      }
      row.append(pick, name, stocks, dates, condition);
      body.append(row);
    }
    show('stock-table', files.length > 0);
    $('config-note').textContent = describeConfig(found.config);
    updateButtons();
  }

  function chosenFile() {
    if (!state.survey || !state.chosen) return null;
    return state.survey.stockFiles.find((f) => f.base === state.chosen) ||
      null;
  }

  function updateButtons() {
    const file = chosenFile();
    $('convert').disabled = state.busy || !file || !file.old;
    $('view-report').disabled = state.busy || !file || !file.converted;
  }

  async function useFiles(files) {
    state.files = files;
    state.chosen = null;
    show('step-run', false);
    show('status', false);
    await survey();
  }

  // Takes a folder handle, from the picker or from elsewhere (the tests
  // give one of the browser's own storage).
  async function useFolder(handle) {
    $('folder-name').textContent = 'Ordner: ' + (handle.name || '(ohne Namen)');
    await useFiles(new FolderFiles(handle));
  }

  async function useChosenFiles(fileList) {
    const files = new Map();
    for (const file of fileList) {
      files.set(file.name, new Uint8Array(await file.arrayBuffer()));
    }
    state.memoryBefore = new Map(files);
    $('folder-name').textContent = fileList.length === 1 ?
      'Eine Datei ausgewählt' : fileList.length + ' Dateien ausgewählt';
    await useFiles(new MemoryFiles(files));
  }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function showReport(base) {
    const output = new Output();
    const status = await runModule(state.files, 'wtr_dump',
        ['report', base], (s, b) => output.print(s, b));
    if (status !== 0 && output.texts[1] === '') {
      $('report-note').textContent = 'Der Bericht lässt sich nicht ' +
        'erstellen: ' + output.texts[2];
      show('report-note', true);
      show('report-area', false);
      return;
    }
    state.report = output.bytes(1);
    state.reportName = base + '.html';
    show('report-note', output.texts[2] !== '');
    $('report-note').textContent = output.texts[2];
    // Shown without scripts: the frame runs nothing, whatever it holds.
    $('report').srcdoc = output.texts[1];
    show('report-area', true);
  }

  function offerDownloads() {
    const list = $('downloads');
    list.replaceChildren();
    if (!(state.files instanceof MemoryFiles)) {
      show('download-area', false);
      return;
    }
    const changed = [];
    for (const [name, bytes] of state.files.files) {
      if (state.memoryBefore.get(name) !== bytes) changed.push([name, bytes]);
    }
    changed.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    for (const [name, bytes] of changed) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name + ' speichern';
      button.addEventListener('click', () =>
        download(name, bytes, 'application/octet-stream'));
      item.append(button);
      list.append(item);
    }
    state.memoryBefore = new Map(state.files.files);
    show('download-area', changed.length > 0);
  }

  async function convert() {
    const file = chosenFile();
    if (!file) return;
    setBusy(true);
    show('step-run', true);
    show('report-area', false);
    show('report-note', false);
    show('download-area', false);
    setStatus('running', 'Die Umwandlung läuft …');
    $('step-run').scrollIntoView({behavior: 'smooth', block: 'start'});
    const console = $('console');
    const notes = $('notes');
    console.textContent = '';
    notes.textContent = '';
    show('notes-area', false);
    // The text is shown once a frame, whenever the run lets the page draw:
    // a run prints far more often than a screen can show.
    let frame = 0;
    const render = () => {
      frame = 0;
      console.textContent = asShown(output.texts[1]);
      console.scrollTop = console.scrollHeight;
      if (output.texts[2] !== '') {
        notes.textContent = output.texts[2];
        show('notes-area', true);
      }
    };
    const output = new Output(() => {
      if (!frame) frame = requestAnimationFrame(render);
    });
    const started = performance.now();
    let status;
    try {
      status = await runModule(state.files, 'wtr_convert', [file.base],
          (s, b) => output.print(s, b));
    } catch (e) {
      status = -1;
      output.texts[2] += 'Interner Fehler der Seite: ' + e + '\n';
    }
    const seconds = (performance.now() - started) / 1000;
    if (frame) cancelAnimationFrame(frame);
    render();
    state.lastRun = {status, stdout: output.bytes(1), stderr: output.bytes(2),
      seconds};
    state.lastRunCounts = state.callCounts;
    const where = state.files instanceof MemoryFiles ?
      ' Speichern Sie unten die neuen Dateien.' :
      ' Die neuen Dateien liegen im gewählten Ordner; was sie ersetzen, ' +
      'bleibt dort als Sicherung (.BAK) erhalten.';
    if (status === 0) {
      setStatus('success', 'Erfolgreich: ' + file.base + ' ist umgewandelt.' +
        where);
    } else if (status === 2) {
      setStatus('warning', 'Mit Warnungen beendet: ' + file.base +
        ' ist umgewandelt, aber die alten Dateien sind unvollständig. ' +
        'Was fehlt, steht in der Ausgabe darunter.' + where);
    } else {
      setStatus('failure', 'Abgebrochen: die Dateien von ' + file.base +
        ' bleiben, wie sie waren. Der Grund steht in der Ausgabe darunter.');
    }
    try {
      if (status === 0 || status === 2) {
        offerDownloads();
        await showReport(file.base);
      }
      await survey();
    } finally {
      setBusy(false);
      state.runs = (state.runs || 0) + 1;
    }
  }

  async function viewReport() {
    const file = chosenFile();
    if (!file) return;
    setBusy(true);
    show('step-run', true);
    show('status', false);
    $('console').textContent = '';
    show('notes-area', false);
    show('download-area', false);
    try {
      await showReport(file.base);
    } finally {
      setBusy(false);
      state.runs = (state.runs || 0) + 1;
    }
  }

  function reportError(e) {
    setBusy(false);
    setStatus('failure', 'Fehler: ' + (e && e.message ? e.message : e));
    show('step-run', true);
  }

  $('pick-folder').addEventListener('click', async () => {
    let handle;
    try {
      handle = await window.showDirectoryPicker({mode: 'readwrite',
        id: 'wtr3to35'});
    } catch (e) {
      // Closing the picker is no failure.
      if (e && e.name !== 'AbortError') {
        setStatus('failure', 'Der Browser gibt diesen Ordner nicht frei: ' +
          (e.message || e.name) + ' Wählen Sie den Ordner, in dem die ' +
          'Wertora-Daten liegen, oder wählen Sie die Dateien einzeln.');
        show('step-run', true);
      }
      return;
    }
    useFolder(handle).catch(reportError);
  });
  for (const id of ['pick-files', 'pick-files-in-details']) {
    $(id).addEventListener('change', (event) => {
      if (event.target.files.length > 0) {
        useChosenFiles(event.target.files).catch(reportError);
      }
    });
  }
  $('convert').addEventListener('click', () => convert().catch(reportError));
  $('view-report').addEventListener('click',
      () => viewReport().catch(reportError));
  $('save-report').addEventListener('click', () => {
    if (state.report) download(state.reportName, state.report, 'text/html');
  });

  show('folder-way', hasFolderAccess);
  show('files-way-hint', !hasFolderAccess);
  state.useFolder = useFolder;
  state.ready = true;
})();
