// The page's script: it gives the converter's module the files of a folder
// (or of files held in memory) and shows what the module prints. Every rule
// of the conversion is in the module; this script only moves bytes between
// the module, the browser's files and the page, and shows texts. Texts from
// files and file names go into the page as text, never as markup.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  // The version the converter writes, filled in by the build.
  const version = document.documentElement.dataset.version;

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

  // One run of an exported function of a fresh instance over `files`, with
  // `args` (texts, or bytes as they are), each followed by a 0 byte.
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

    const encoded = args.map((arg) =>
      typeof arg === 'string' ? encoder.encode(arg) : arg);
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

  // A text from a file or a name as the page shows it: the characters that
  // turn the direction of text around are shown as their code, so that no
  // name can reorder what stands around it. The bytes stay as they are.
  function visible(text) {
    return String(text).replace(/[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g,
        (c) => '[U+' + c.charCodeAt(0).toString(16).toUpperCase() + ']');
  }

  const state = {
    files: null,
    survey: null,
    chosen: null,
    busy: false,
    // The chosen files' contents before the run whose files are offered.
    memoryBefore: null,
    // name -> bytes of the files offered for download.
    offered: new Map(),
    offeredBases: [],
    lastRun: null,
    // What the last run did to WTR.CFG, in the page's words.
    configDone: '',
    report: null,
    reportName: '',
    runs: 0,
  };
  window.wtrPage = state;

  function show(id, visibleNow) {
    $(id).hidden = !visibleNow;
  }

  function element(tag, text, className) {
    const made = document.createElement(tag);
    if (text !== undefined) made.textContent = visible(text);
    if (className) made.className = className;
    return made;
  }

  function setStatus(kind, text) {
    const box = $('status');
    box.className = 'status ' + kind;
    box.textContent = visible(text);
    show('status', true);
  }

  function setBusy(busy) {
    state.busy = busy;
    for (const control of document.querySelectorAll('button, input')) {
      control.disabled = busy;
    }
    if (!busy) updateButtons();
  }

  function chosenFiles() {
    return state.files instanceof MemoryFiles;
  }

  // "A", "A und B", "A, B und C".
  function listed(names) {
    if (names.length <= 1) return names.join('');
    return names.slice(0, -1).join(', ') + ' und ' + names[names.length - 1];
  }

  const kindWords = {NDX: 'einen neuen Index', AKT: 'eine neue Kursdatei',
    DPT: 'eine neue Depotdatei', CFG: 'eine neue WTR.CFG'};

  function describeConfig(layout) {
    const chosen = chosenFiles();
    switch (layout) {
      case 'old':
        return 'WTR.CFG ist noch in der alten Form und wird beim Umwandeln ' +
          'mit umgewandelt (die bisherige bleibt als Sicherung erhalten).';
      case 'new':
        return 'WTR.CFG ist schon in der neuen Form und bleibt, wie sie ist.';
      case 'absent':
        return chosen ?
          'WTR.CFG ist nicht unter den gewählten Dateien: umgewandelt wird ' +
          'nur die Aktiendatei. Ist Ihre WTR.CFG noch in der alten Form, ' +
          'wählen Sie sie dazu.' :
          'In diesem Ordner liegt keine WTR.CFG: umgewandelt wird nur die ' +
          'Aktiendatei.';
      case 'short':
      case 'other':
        return 'WTR.CFG hat eine unbekannte Form und bleibt, wie sie ist.';
      default:
        return 'WTR.CFG lässt sich nicht lesen und bleibt, wie sie ist.';
    }
  }

  function convertible(file) {
    return file.old && !file.nameTooLong;
  }

  // What the list says of a stock file.
  function condition(file) {
    const parts = [];
    if (file.incomplete) {
      parts.push('unvollständig umgewandelt — bitte noch einmal umwandeln');
    } else if (file.old && file.converted) {
      parts.push('schon umgewandelt (erneut möglich)');
    } else if (file.old) {
      parts.push('noch nicht umgewandelt');
    } else if (file.converted) {
      parts.push('schon umgewandelt (Bericht ansehen möglich)');
    }
    if (file.nameTooLong) {
      parts.push('Name zu lang: umwandeln lassen sich Namen bis 123 Zeichen');
    }
    const missing = file.missing || [];
    if (missing.length > 0) {
      parts.push(listed(missing) + (missing.length === 1 ? ' fehlt' :
        ' fehlen'));
    }
    if (file.problem) parts.push('nicht lesbar: ' + file.problem);
    if (file.damage && file.damage.length > 0) {
      parts.push('beschädigt: ' + file.damage[0]);
    }
    return parts.join('; ');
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
    $('choice-problems').replaceChildren();
    show('step-choose', true);
    if (!found.ok) {
      $('folder-note').textContent = visible(
          'Der Ordner lässt sich nicht lesen: ' + found.problem);
      show('stock-table', false);
      show('temporaries', false);
      $('config-note').textContent = '';
      updateButtons();
      return;
    }
    const chosen = chosenFiles();
    const files = found.stockFiles;
    const ready = files.filter(convertible);
    let note;
    if (files.length === 0) {
      note = chosen ?
        'Unter den gewählten Dateien ist keine Aktiendatei. Wählen Sie ' +
        'NAME.IDX und NAME.WTR, dazu WTR.CFG.' :
        'In diesem Ordner liegt keine Aktiendatei (keine Datei mit der ' +
        'Endung .IDX und dazu eine mit .WTR). Wählen Sie den Ordner, in dem ' +
        'Ihre Wertora-Daten liegen.';
    } else if (ready.length === 0) {
      note = 'Es lässt sich nichts umwandeln: was fehlt oder nicht passt, ' +
        'steht in der Liste.';
    } else if (files.length === 1) {
      note = 'Gefunden: eine Aktiendatei.';
    } else {
      note = 'Gefunden: ' + files.length + ' Aktiendateien. Wählen Sie eine ' +
        'aus' + (ready.length > 1 ? ', oder wandeln Sie alle um.' : '.');
    }
    $('folder-note').textContent = note;
    if (state.chosen && !files.some((f) => f.base === state.chosen)) {
      state.chosen = null;
    }
    if (!state.chosen) {
      const first = files.find(convertible) ||
        files.find((f) => f.converted);
      state.chosen = first ? first.base : null;
    }
    files.forEach((file, index) => {
      const row = document.createElement('tr');
      const pick = document.createElement('td');
      const name = document.createElement('td');
      if (convertible(file) || file.converted) {
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = 'stock-file';
        radio.value = file.base;
        radio.id = 'pick-' + index;
        radio.checked = file.base === state.chosen;
        radio.disabled = state.busy;
        radio.addEventListener('change', () => {
          state.chosen = file.base;
          updateButtons();
        });
        pick.append(radio);
        const label = element('label', file.base, 'name');
        label.htmlFor = radio.id;
        name.append(label);
      } else {
        name.append(element('span', file.base, 'name'));
      }
      const stocks = element('td', file.problem || !(file.old ||
          file.converted) ? '–' : String(file.stocks), 'number');
      const dates = element('td', file.problem || !(file.old ||
          file.converted) ? '–' : String(file.dates), 'number');
      const conditionCell = element('td', condition(file));
      if (file.incomplete || file.nameTooLong || file.problem ||
          (!convertible(file) && !file.converted)) {
        conditionCell.className = 'problem';
      }
      row.append(pick, name, stocks, dates, conditionCell);
      body.append(row);
    });
    show('stock-table', files.length > 0);
    for (const other of found.otherFiles) {
      $('choice-problems').append(element('li',
          other + ' ist keine Datei von Wertora und bleibt unbeachtet.',
          'note'));
    }
    renderTemporaries(found);
    // Nothing is said of WTR.CFG when nothing can be converted: it is
    // converted only along with a stock file.
    $('config-note').textContent = visible(state.configDone ||
      (ready.length > 0 ? describeConfig(found.config) : ''));
    updateButtons();
  }

  function renderTemporaries(found) {
    const list = $('temporaries-list');
    list.replaceChildren();
    const left = found.temporaries;
    show('temporaries', left.length > 0);
    if (left.length === 0) return;
    $('temporaries-note').textContent = left.length === 1 ?
      'Diese Datei ist von einer Umwandlung übrig, die abgebrochen wurde ' +
      '(etwa weil die Seite während der Umwandlung geschlossen wurde):' :
      'Diese Dateien sind von Umwandlungen übrig, die abgebrochen wurden ' +
      '(etwa weil die Seite während der Umwandlung geschlossen wurde):';
    for (const temporary of left) {
      list.append(element('li', temporary.name + ': ' +
        (kindWords[temporary.holds] ?
          'enthält ' + kindWords[temporary.holds] :
          'Inhalt unvollständig, bleibt liegen'), 'name'));
    }
    const incomplete = found.stockFiles.some((f) => f.incomplete);
    const these = left.length === 1 ? 'diese Datei wird' :
      'diese Dateien werden';
    list.append(element('li', incomplete ?
      'Wandeln Sie die unvollständig umgewandelte Aktiendatei noch einmal ' +
      'um; danach ' + these + ' nicht mehr gebraucht.' :
      'Ihre Aktiendateien sind vollständig: ' + these +
      ' nicht mehr gebraucht.', 'note'));
    // Only the converter's own files, known by their name and whole
    // contents, and only when no stock file needs them to be mended.
    show('remove-temporaries', !chosenFiles() && !incomplete &&
      left.some((t) => t.holds !== ''));
  }

  function chosenFile() {
    if (!state.survey || !state.chosen || !state.survey.stockFiles) {
      return null;
    }
    return state.survey.stockFiles.find((f) => f.base === state.chosen) ||
      null;
  }

  function readyFiles() {
    return state.survey && state.survey.stockFiles ?
      state.survey.stockFiles.filter(convertible) : [];
  }

  function updateButtons() {
    const file = chosenFile();
    $('convert').disabled = state.busy || !file || !convertible(file);
    $('view-report').disabled = state.busy || !file || !file.converted;
    show('convert-all', readyFiles().length > 1);
    $('convert-all').disabled = state.busy;
  }

  async function useFiles(files) {
    state.files = files;
    state.chosen = null;
    state.configDone = '';
    state.offered = new Map();
    state.offeredBases = [];
    show('step-run', false);
    show('status', false);
    await survey();
  }

  // Takes a folder handle, from the picker or from elsewhere (the tests
  // give one of the browser's own storage).
  async function useFolder(handle) {
    $('folder-name').textContent = visible('Ordner: ' +
      (handle.name || '(ohne Namen)'));
    await useFiles(new FolderFiles(handle));
  }

  async function useChosenFiles(fileList) {
    const files = new Map();
    for (const file of fileList) {
      files.set(file.name, new Uint8Array(await file.arrayBuffer()));
    }
    $('folder-name').textContent = fileList.length === 1 ?
      'Eine Datei ausgewählt.' : fileList.length + ' Dateien ausgewählt.';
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

  async function reportOf(base) {
    const output = new Output();
    const status = await runModule(state.files, 'wtr_dump',
        ['report', base], (s, b) => output.print(s, b));
    return {status, html: output.bytes(1), text: output.texts[1],
      errors: output.texts[2]};
  }

  async function showReport(base) {
    const report = await reportOf(base);
    if (report.status !== 0 && report.text === '') {
      $('report-note').textContent = visible('Der Bericht lässt sich ' +
        'nicht erstellen: ' + report.errors);
      show('report-note', true);
      show('report-area', false);
      return;
    }
    state.report = report.html;
    state.reportName = base + '.html';
    show('report-note', report.errors !== '');
    $('report-note').textContent = visible(report.errors);
    $('report-title').textContent = visible('Bericht über ' + base);
    // Shown without scripts: the frame runs nothing, whatever it holds.
    $('report').srcdoc = report.text;
    show('report-area', true);
  }

  // The files the last run (or runs) made or replaced, offered until new
  // files are chosen or a later run makes new ones.
  function offerChanges(bases) {
    if (!chosenFiles()) return;
    const changed = new Map();
    for (const [name, bytes] of state.files.files) {
      if (state.memoryBefore.get(name) !== bytes) changed.set(name, bytes);
    }
    if (changed.size > 0) {
      state.offered = new Map([...changed].sort(
          (a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0)));
      state.offeredBases = bases;
    }
    renderDownloads();
  }

  function renderDownloads() {
    const list = $('downloads');
    list.replaceChildren();
    for (const [name, bytes] of state.offered) {
      const item = document.createElement('li');
      const button = element('button', name + ' speichern');
      button.type = 'button';
      button.className = 'secondary';
      button.addEventListener('click', () =>
        download(name, bytes, 'application/octet-stream'));
      item.append(button);
      list.append(item);
    }
    $('download-note').textContent = state.offered.size === 0 ? '' :
      'Speichern Sie die neuen Dateien (' +
      visible(listed([...state.offered.keys()])) + ') und legen Sie sie ' +
      'in den Ordner Ihrer Wertora-Daten, zu den alten Dateien; Dateien ' +
      'gleichen Namens ersetzen Sie dabei. Die Dateien mit der Endung .BAK ' +
      'sind die Sicherungen dessen, was ersetzt wird.';
    show('download-area', state.offered.size > 0);
  }

  const readMe =
      'Legen Sie diese Dateien in den Ordner Ihrer Wertora-Daten, zu den ' +
      'Dateien NAME.IDX und NAME.WTR, und ersetzen Sie dort Dateien ' +
      'gleichen Namens; WTR.CFG gehört in den Ordner des Programms.\r\n' +
      'Die Dateien mit der Endung .BAK sind Sicherungen der ersetzten ' +
      'Dateien: löschen Sie sie erst, wenn Wertora mit den neuen Dateien ' +
      'arbeitet.\r\n';

  async function zipOffered() {
    const now = new Date();
    const args = [[now.getFullYear(), now.getMonth() + 1, now.getDate(),
      now.getHours(), now.getMinutes(), now.getSeconds()].join(' ')];
    const entries = [...state.offered];
    entries.push(['LIESMICH.txt', encoder.encode(readMe)]);
    for (const [name, bytes] of entries) {
      args.push(name, String(bytes.length), bytes);
    }
    const output = new Output();
    const status = await runModule(new MemoryFiles(new Map()), 'wtr_zip',
        args, (s, b) => output.print(s, b));
    if (status !== 0) throw new Error('ZIP');
    return output.bytes(3);
  }

  function zipName() {
    const bases = state.offeredBases;
    return (bases.length === 1 ? bases[0] + '-' : '') + 'Wertora-' + version + '.zip';
  }

  // The plain words on what a run did, from what the module answers.
  function describeRun(base, result) {
    const lines = [];
    const run = result.run;
    if (!run) {
      return {kind: 'failure', status: 'Abgebrochen: ' + base +
        ' ließ sich nicht umwandeln.', lines};
    }
    const chosen = chosenFiles();
    const named = (file) => file.name;
    const created = run.files.filter((f) => f.kind === 'created');
    const replaced = run.files.filter((f) => f.kind === 'replaced');
    const unchanged = run.files.filter((f) => f.kind === 'unchanged');
    if (created.length > 0) {
      lines.push('Neu angelegt: ' + listed(created.map(named)) + '.');
    }
    for (const file of replaced) {
      lines.push('Ersetzt: ' + file.name + '. Die bisherige Datei bleibt ' +
        'als ' + file.backup + ' erhalten.');
    }
    if (unchanged.length > 0) {
      lines.push('Unverändert: ' + listed(unchanged.map(named)) +
        (unchanged.length === 1 ? ' bleibt' : ' bleiben') + ', wie ' +
        (unchanged.length === 1 ? 'sie ist' : 'sie sind') +
        ': der neue Inhalt wäre derselbe.');
    }
    const config = configWords(run.config);
    if (config) lines.push(config);
    if (run.notes.length > 0) {
      lines.push({text: 'Was die Form von Version ' + version + ' nicht aufnehmen ' +
        'kann (Einzelheiten im Bericht, Abschnitt „Hinweise“):',
      items: run.notes});
    }
    if (replaced.length > 0 || (run.config.file &&
        run.config.file.kind === 'replaced')) {
      lines.push('Im Browser ist jede Sicherung (.BAK) eine Kopie der ' +
        'bisherigen Datei.');
    }
    const where = chosen ?
      ' Speichern Sie unten die neuen Dateien.' :
      ' Die neuen Dateien liegen im gewählten Ordner.';
    if (run.ending === 'success') {
      return {kind: 'success', status: 'Erfolgreich: ' + base +
        ' ist umgewandelt.' + where, lines};
    }
    if (run.ending === 'warnings') {
      lines.unshift('Die alten Dateien sind unvollständig oder beschädigt: ' +
        'umgewandelt ist, was sie enthalten. Was fehlt, steht in der ' +
        'Ausgabe des Programms darunter.');
      return {kind: 'warning', status: 'Mit Warnungen beendet: ' + base +
        ' ist umgewandelt, aber es fehlt etwas.' + where, lines};
    }
    const failure = run.failure;
    const why = failure ? failure.message.trim().replace(/^Fehler:\s*/, '') +
      (failure.reason && failure.reason !== failure.message.trim() ?
        ' (' + failure.reason + ')' : '') : '';
    if (failure && failure.convertedAlready) {
      lines.unshift(base + ' ist schon umgewandelt: es gibt nur noch die ' +
        'neuen Dateien. Zum Umwandeln braucht das Programm die alten ' +
        '(.IDX und .WTR).');
    }
    lines.unshift('Die Dateien von ' + base + ' bleiben, wie sie waren.');
    return {kind: 'failure', status: 'Abgebrochen: ' + why, lines};
  }

  function configWords(config) {
    const file = config.file;
    if (config.layout === 'old' && file) {
      if (file.kind === 'replaced') {
        return 'WTR.CFG ist auf die neue Form gebracht. Die bisherige ' +
          'bleibt als ' + file.backup + ' erhalten.';
      }
      if (file.kind === 'unchanged') {
        return 'WTR.CFG bleibt, wie sie ist: ihre neue Form wäre dieselbe.';
      }
      return 'WTR.CFG ist auf die neue Form gebracht.';
    }
    if (config.failed) {
      return 'WTR.CFG ließ sich nicht umwandeln (' + config.reason +
        ') und bleibt, wie sie war.';
    }
    switch (config.layout) {
      case 'new':
        return 'WTR.CFG war schon in der neuen Form und bleibt, wie sie ist.';
      case 'short':
      case 'other':
        return 'WTR.CFG hat eine unbekannte Form und bleibt, wie sie ist.';
      default:
        return config.missing ?
          (chosenFiles() ? 'WTR.CFG war nicht dabei' :
            'In diesem Ordner liegt keine WTR.CFG') +
          ': es gab keine Einstellungen umzuwandeln.' :
          'WTR.CFG ließ sich nicht lesen und bleibt, wie sie ist.';
    }
  }

  // What this run did to WTR.CFG, for step 2.
  function configDoneWords(config) {
    if (config.layout === 'old' && config.file &&
        config.file.kind !== 'unchanged') {
      return 'Eine Umwandlung auf dieser Seite hat WTR.CFG auf die neue ' +
        'Form gebracht' + (config.file.backup ? '; die bisherige bleibt als ' +
          config.file.backup + ' erhalten' : '') +
        (chosenFiles() ? '. Speichern Sie beide (unten).' : '.');
    }
    return '';
  }

  // A line of a summary: a text, or a text with a list of items.
  function summaryItem(line) {
    if (typeof line === 'string') return element('li', line);
    const item = element('li', line.text);
    const items = element('ul');
    for (const text of line.items) items.append(element('li', text));
    item.append(items);
    return item;
  }

  function renderSummary(described) {
    const list = $('summary');
    list.replaceChildren();
    for (const line of described.lines) list.append(summaryItem(line));
    show('summary', described.lines.length > 0);
  }

  // Runs the converter on `base`; shows its text as it prints.
  async function runConverter(base) {
    const shown = $('console');
    const notes = $('notes');
    shown.textContent = '';
    notes.textContent = '';
    show('console', false);
    show('notes-area', false);
    show('output-area', true);
    // The text is shown once a frame, whenever the run lets the page draw:
    // a run prints far more often than a screen can show.
    let frame = 0;
    const render = () => {
      frame = 0;
      if (output.texts[1] !== '') {
        shown.textContent = visible(asShown(output.texts[1]));
        shown.scrollTop = shown.scrollHeight;
        show('console', true);
      }
      if (output.texts[2] !== '') {
        notes.textContent = visible(output.texts[2]);
        show('notes-area', true);
      }
    };
    const output = new Output(() => {
      if (!frame) frame = requestAnimationFrame(render);
    });
    const started = performance.now();
    let status;
    try {
      status = await runModule(state.files, 'wtr_convert', [base],
          (s, b) => output.print(s, b));
    } catch (e) {
      status = -1;
      output.texts[2] += 'Interner Fehler der Seite: ' + e + '\n';
    }
    const seconds = (performance.now() - started) / 1000;
    if (frame) cancelAnimationFrame(frame);
    render();
    let run = null;
    try {
      run = output.texts[3] ? JSON.parse(output.texts[3]) : null;
    } catch (e) {
      run = null;
    }
    return {base, status, stdout: output.bytes(1), stderr: output.bytes(2),
      console: output.texts[1], errors: output.texts[2], run, seconds};
  }

  function startRun() {
    setBusy(true);
    show('step-run', true);
    show('report-area', false);
    show('report-note', false);
    show('summary', false);
    show('batch-area', false);
    if (chosenFiles()) state.memoryBefore = new Map(state.files.files);
    $('step-run').scrollIntoView({block: 'start'});
  }

  async function endRun(bases) {
    try {
      offerChanges(bases);
      await survey();
    } finally {
      setBusy(false);
      state.runs += 1;
    }
  }

  async function convert() {
    const file = chosenFile();
    if (!file || state.busy || !convertible(file)) return;
    startRun();
    try {
      setStatus('running', 'Die Umwandlung von ' + file.base + ' läuft …');
      const result = await runConverter(file.base);
      state.lastRun = result;
      state.lastRunCounts = state.callCounts;
      const described = describeRun(file.base, result);
      setStatus(described.kind, described.status);
      renderSummary(described);
      // Said until other files are chosen, also after a later run that
      // finds WTR.CFG new already.
      if (result.run) {
        state.configDone = configDoneWords(result.run.config) ||
          state.configDone;
      }
      if (result.status === 0 || result.status === 2) {
        await showReport(file.base);
      }
    } finally {
      await endRun([file.base]);
    }
  }

  async function convertAll() {
    const bases = readyFiles().map((f) => f.base);
    if (state.busy || bases.length === 0) return;
    startRun();
    const results = [];
    try {
      for (const [index, base] of bases.entries()) {
        setStatus('running', 'Umwandlung ' + (index + 1) + ' von ' +
          bases.length + ': ' + base + ' …');
        const result = await runConverter(base);
        results.push(result);
        if (result.run) {
          state.configDone = configDoneWords(result.run.config) ||
            state.configDone;
        }
      }
      state.lastRun = results[results.length - 1];
      state.batch = results;
      const failed = results.filter((r) => r.status !== 0 && r.status !== 2);
      const warned = results.filter((r) => r.status === 2);
      setStatus(failed.length > 0 ? 'failure' :
        warned.length > 0 ? 'warning' : 'success',
      (results.length - failed.length) + ' von ' + results.length +
        ' Aktiendateien umgewandelt' + (warned.length > 0 ? ', ' +
        warned.length + ' davon mit Warnungen' : '') + '.' +
        (chosenFiles() ? ' Speichern Sie unten die neuen Dateien.' :
          ' Die neuen Dateien liegen im gewählten Ordner.'));
      renderBatch(results);
      show('output-area', false);
    } finally {
      await endRun(bases);
    }
  }

  function renderBatch(results) {
    const list = $('batch');
    list.replaceChildren();
    for (const result of results) {
      const described = describeRun(result.base, result);
      const item = document.createElement('li');
      item.append(element('p', described.status, 'status ' + described.kind));
      const lines = element('ul', undefined, 'summary');
      for (const line of described.lines) lines.append(summaryItem(line));
      item.append(lines);
      const buttons = element('div', undefined, 'buttons');
      if (result.status === 0 || result.status === 2) {
        const view = element('button', 'Bericht über ' + result.base +
          ' ansehen');
        view.type = 'button';
        view.className = 'secondary';
        view.addEventListener('click', () => {
          if (state.busy) return;
          setBusy(true);
          showReport(result.base).catch(reportError).finally(() => {
            setBusy(false);
            $('report-area').scrollIntoView({block: 'start'});
          });
        });
        buttons.append(view);
      }
      item.append(buttons);
      const details = document.createElement('details');
      details.append(element('summary', 'Die Ausgabe des Programms für ' +
        result.base + ', vollständig und unverändert'));
      const shown = element('pre', asShown(result.console));
      shown.tabIndex = 0;
      details.append(shown);
      if (result.errors !== '') {
        const notes = element('pre', result.errors);
        notes.tabIndex = 0;
        notes.style.background = '#fff8e1';
        notes.style.color = '#2e2600';
        details.append(notes);
      }
      item.append(details);
      list.append(item);
    }
    show('batch-area', true);
  }

  async function viewReport() {
    const file = chosenFile();
    if (!file || state.busy) return;
    setBusy(true);
    show('step-run', true);
    show('status', false);
    show('summary', false);
    show('batch-area', false);
    show('output-area', false);
    try {
      await showReport(file.base);
    } finally {
      setBusy(false);
      state.runs += 1;
    }
  }

  async function removeTemporaries() {
    if (state.busy || chosenFiles()) return;
    setBusy(true);
    try {
      await runModule(state.files, 'wtr_remove_temporaries', [], () => {});
      await survey();
    } finally {
      setBusy(false);
    }
  }

  function reportError(e) {
    setBusy(false);
    setStatus('failure', 'Fehler: ' + (e && e.message ? e.message : e));
    show('step-run', true);
  }

  // A run is not to be cut in half: the page asks before it is reloaded or
  // closed while one goes.
  window.addEventListener('beforeunload', (event) => {
    if (!state.busy) return;
    event.preventDefault();
    event.returnValue = '';
  });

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
      if (event.target.files.length > 0 && !state.busy) {
        useChosenFiles(event.target.files).catch(reportError);
      }
    });
  }
  $('convert').addEventListener('click', () => convert().catch(reportError));
  $('convert-all').addEventListener('click',
      () => convertAll().catch(reportError));
  $('view-report').addEventListener('click',
      () => viewReport().catch(reportError));
  $('remove-temporaries').addEventListener('click',
      () => removeTemporaries().catch(reportError));
  $('save-report').addEventListener('click', () => {
    if (state.report) download(state.reportName, state.report, 'text/html');
  });
  $('download-zip').addEventListener('click', async () => {
    try {
      const zip = await zipOffered();
      state.lastZip = zip;
      download(zipName(), zip, 'application/zip');
    } catch (e) {
      reportError(e);
    }
  });

  show('folder-way', hasFolderAccess);
  show('files-way-hint', !hasFolderAccess);
  state.useFolder = useFolder;
  state.zipOffered = zipOffered;
  state.ready = true;
})();
