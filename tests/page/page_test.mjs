// The page wtr3to35.html in the system's headless Chromium: its own code
// path driven over a folder of the browser's own storage (the same kind of
// folder handle the folder picker gives), the outputs compared byte for
// byte with the Linux programs' on the same files.
//
// Environment: WTR_PAGE (the built page), WTR3TO35, WTRDUMP and
// WTR_MAKE_BENCH_FILE (the Linux programs), WTR_SOURCE_DIR, WTR_PAGE_OUT (screenshots and
// scratch folders), CHROMIUM (default /usr/bin/chromium).

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {
  mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, rmSync,
  writeFileSync,
} from 'node:fs';
import http from 'node:http';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {chromium} from 'playwright-core';

const env = (name, fallback) => {
  const value = process.env[name] ?? fallback;
  if (value === undefined) throw new Error(`${name} is not set`);
  return value;
};
const pagePath = env('WTR_PAGE');
const converter = env('WTR3TO35');
const dumper = env('WTRDUMP');
const benchMaker = env('WTR_MAKE_BENCH_FILE');
const sourceDir = env('WTR_SOURCE_DIR');
const outDir = env('WTR_PAGE_OUT');
mkdirSync(outDir, {recursive: true});
const scratch = mkdtempSync(join(outDir, 'scratch-'));

// ---- files on the Linux side --------------------------------------------

// name -> bytes of every file in `folder`.
function readFolder(folder) {
  const files = {};
  for (const name of readdirSync(folder).sort()) {
    files[name] = readFileSync(join(folder, name));
  }
  return files;
}

function writeFolder(folder, files) {
  rmSync(folder, {recursive: true, force: true});
  mkdirSync(folder, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) {
    writeFileSync(join(folder, name), bytes);
  }
}

let folderCount = 0;
function freshFolder(files) {
  const folder = join(scratch, `native-${folderCount++}`);
  writeFolder(folder, files);
  return folder;
}

// One run of the Linux converter in `folder`.
function runNative(folder, base) {
  const started = process.hrtime.bigint();
  const run = spawnSync(converter, [base], {cwd: folder});
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return {status: run.status, stdout: run.stdout, stderr: run.stderr.toString(),
    seconds};
}

// The bundled sample: its stock file and its WTR.CFG.
const sample = () => {
  const all = readFolder(join(sourceDir, 'sample'));
  return Object.fromEntries(['BEISPIEL.IDX', 'BEISPIEL.WTR', 'WTR.CFG']
      .map((name) => [name, all[name]]));
};

function assertSameFolders(page, native, what) {
  assert.deepEqual(Object.keys(page).sort(), Object.keys(native).sort(),
      `${what}: the same file names`);
  for (const name of Object.keys(native)) {
    assert.ok(Buffer.compare(page[name], native[name]) === 0,
        `${what}: ${name} has the same bytes`);
  }
}

// ---- the browser ----------------------------------------------------------

let server;
let pageUrl;
let browser;
const requests = [];

before(async () => {
  const html = readFileSync(pagePath);
  server = http.createServer((request, response) => {
    requests.push(request.url);
    if (request.url === '/wtr3to35.html') {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(html);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  pageUrl = `http://127.0.0.1:${server.address().port}/wtr3to35.html`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, {recursive: true, force: true});
});

// A fresh page that records every script error and every request it
// makes; `check()` at the end asserts there were none beyond the page.
async function openPage(url = pageUrl, initScript = null) {
  const context = await browser.newContext({acceptDownloads: true,
    viewport: {width: 1100, height: 900}});
  const page = await context.newPage();
  if (initScript) await page.addInitScript(initScript);
  const problems = [];
  const made = [];
  page.on('pageerror', (error) => problems.push(`pageerror: ${error}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('dialog', (dialog) => {
    problems.push(`dialog: ${dialog.message()}`);
    dialog.dismiss();
  });
  page.on('request', (request) => made.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => window.wtrPage && window.wtrPage.ready);
  const check = async () => {
    assert.deepEqual(problems, [], 'no script error, no dialog');
    assert.deepEqual(made.filter((u) => u !== url && !u.startsWith('blob:')),
        [], 'no request beyond the page itself');
    await context.close();
  };
  return {page, check};
}

// Puts `files` into the folder `name` of the browser's own storage (emptied
// first) and gives it to the page as its folder.
async function giveFolder(page, name, files) {
  const encoded = Object.fromEntries(Object.entries(files).map(
      ([file, bytes]) => [file, Buffer.from(bytes).toString('base64')]));
  await page.evaluate(async ([name, files]) => {
    const root = await navigator.storage.getDirectory();
    await root.removeEntry(name, {recursive: true}).catch(() => {});
    const folder = await root.getDirectoryHandle(name, {create: true});
    for (const [file, base64] of Object.entries(files)) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const writable = await (await folder.getFileHandle(file, {create: true}))
          .createWritable();
      await writable.write(bytes);
      await writable.close();
    }
    await window.wtrPage.useFolder(folder);
  }, [name, encoded]);
}

// Every file of the folder `name` of the browser's own storage.
async function folderFiles(page, name) {
  const encoded = await page.evaluate(async (name) => {
    const root = await navigator.storage.getDirectory();
    const folder = await root.getDirectoryHandle(name);
    const files = {};
    for await (const [file, handle] of folder.entries()) {
      const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      }
      files[file] = btoa(binary);
    }
    return files;
  }, name);
  return Object.fromEntries(Object.entries(encoded).map(
      ([file, base64]) => [file, Buffer.from(base64, 'base64')]));
}

// Chooses the stock file `base` in the list, clicks "Umwandeln" and waits
// for the run to end; returns what it printed, its status and the status
// line of the page.
async function convertInPage(page, base) {
  await page.getByLabel(base, {exact: true}).check();
  const runs = await page.evaluate(() => window.wtrPage.runs || 0);
  await page.click('#convert');
  await page.waitForFunction((runs) => (window.wtrPage.runs || 0) > runs,
      runs, {timeout: 120000});
  const run = await page.evaluate(() => {
    const run = window.wtrPage.lastRun;
    return {status: run.status, seconds: run.seconds,
      stdout: Array.from(run.stdout),
      stderr: new TextDecoder().decode(run.stderr)};
  });
  run.stdout = Buffer.from(run.stdout);
  run.statusLine = await page.textContent('#status');
  return run;
}

// A whole-page picture. The report's frame, which runs apart from the page,
// is drawn only once it has been in view.
async function screenshot(page, name) {
  if (await page.isVisible('#report')) {
    await page.locator('#report').scrollIntoViewIfNeeded();
    await page.waitForTimeout(300);
  }
  await page.screenshot({path: join(outDir, `${name}.png`), fullPage: true});
}

// The page and the Linux converter run on the same files; the outputs, the
// console text and the exit status must be the same.
async function convertBoth(page, folderName, files, base, nativeFolder) {
  const native = nativeFolder ?? freshFolder(files);
  if (!nativeFolder) await giveFolder(page, folderName, files);
  const inPage = await convertInPage(page, base);
  const onLinux = runNative(native, base);
  assert.equal(inPage.status, onLinux.status, 'the same exit status');
  assert.equal(inPage.stdout.toString(), onLinux.stdout.toString(),
      'the same console text');
  assert.ok(Buffer.compare(inPage.stdout, onLinux.stdout) === 0,
      'the same console bytes');
  // Standard error: the same lines, but for the folder's name, and the
  // page's word on backups that are copies, as the browser has no links.
  const lines = (text, folder) => text.split('\n')
      .filter((line) => !line.includes(' ist eine Kopie, da '))
      .map((line) => line.split(folder).join('<Ordner>'));
  assert.deepEqual(lines(inPage.stderr, folderName),
      lines(onLinux.stderr, realpathSync(native)), 'the same notes');
  assertSameFolders(await folderFiles(page, folderName), readFolder(native),
      base);
  return {inPage, onLinux, native};
}

// ---- the cases --------------------------------------------------------------

describe('the page converts a folder in place', () => {
  test('the sample: the Linux build\'s bytes, text and report', async () => {
    const {page, check} = await openPage();
    await giveFolder(page, 'sample', sample());
    const row = await page.textContent('#stock-files');
    assert.match(row, /BEISPIEL/);
    assert.match(await page.textContent('#config-note'), /alten Form/);
    await screenshot(page, 'page-sample-chosen');
    const {inPage, native} = await convertBoth(page, 'sample', sample(),
        'BEISPIEL', null);
    assert.equal(inPage.status, 0);
    assert.match(inPage.statusLine, /^Erfolgreich/);
    // The progress line updates in place: the page shows each stock's name
    // over the last one.
    const shown = await page.textContent('#console');
    assert.ok(!shown.includes('\r'));
    assert.match(shown, /erfolgreich beendet/);
    // The report of the new files, without scripts.
    const frame = page.frameLocator('#report');
    await frame.locator('h1').waitFor();
    assert.match(await frame.locator('h1').textContent(), /BEISPIEL/);
    assert.equal(await page.getAttribute('#report', 'sandbox'), '');
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.click('#save-report')]);
    assert.equal(download.suggestedFilename(), 'BEISPIEL.html');
    // The report is wtrdump's, byte for byte.
    const report = spawnSync(dumper, ['report', 'BEISPIEL'], {cwd: native});
    assert.equal(report.status, 0);
    assert.ok(Buffer.compare(readFileSync(await download.path()),
        report.stdout) === 0, 'the saved report is wtrdump report\'s');
    await screenshot(page, 'page-sample-converted');
    // Once converted, the list says so, and the report can be opened alone.
    assert.match(await page.textContent('#stock-files'), /schon umgewandelt/);
    await page.click('#view-report');
    await page.waitForFunction(() => !document.querySelector('#report-area')
        .hidden);
    await check();
  });

  test('the largest stock file, timed against the Linux build', async () => {
    const folder = join(scratch, 'bench');
    mkdirSync(folder, {recursive: true});
    const made = spawnSync(benchMaker, [folder, 'max']);
    assert.equal(made.status, 0, made.stderr.toString());
    const files = readFolder(folder);
    const {page, check} = await openPage();
    const {inPage, onLinux} = await convertBoth(page, 'bench', files, 'BENCH',
        null);
    const ratio = inPage.seconds / onLinux.seconds;
    console.log('calls to the page:', JSON.stringify(await page.evaluate(
        () => window.wtrPage.lastRunCounts)));
    console.log(`largest stock file: page ${inPage.seconds.toFixed(3)} s, ` +
        `Linux ${onLinux.seconds.toFixed(3)} s, ratio ${ratio.toFixed(1)}`);
    writeFileSync(join(outDir, 'largest-file-times.txt'),
        `page ${inPage.seconds.toFixed(3)} s\nLinux ${
          onLinux.seconds.toFixed(3)} s\n`);
    await check();
  });

  test('a damaged price file: warnings, and the status says so', async () => {
    const files = sample();
    files['BEISPIEL.WTR'] = files['BEISPIEL.WTR'].subarray(0,
        Math.floor(files['BEISPIEL.WTR'].length / 2));
    const {page, check} = await openPage();
    const {inPage} = await convertBoth(page, 'damaged', files, 'BEISPIEL',
        null);
    assert.equal(inPage.status, 2);
    assert.match(inPage.statusLine, /^Mit Warnungen/);
    assert.match(inPage.stdout.toString(), /Warnung: BEISPIEL.WTR ist zu kurz/);
    await screenshot(page, 'page-damaged');
    await check();
  });

  test('an aborted run changes nothing', async () => {
    const files = sample();
    delete files['WTR.CFG'];
    // Another version in the old index.
    const index = Buffer.from(files['BEISPIEL.IDX']);
    const versionAt = 440;
    index[versionAt] = 23;
    files['BEISPIEL.IDX'] = index;
    const {page, check} = await openPage();
    const {inPage} = await convertBoth(page, 'aborted', files, 'BEISPIEL',
        null);
    assert.equal(inPage.status, 1);
    assert.match(inPage.statusLine, /^Abgebrochen/);
    assertSameFolders(await folderFiles(page, 'aborted'), files,
        'the folder after the abort');
    await screenshot(page, 'page-aborted');
    await check();
  });

  test('five runs with work between them keep every backup', async () => {
    const files = sample();
    const {page, check} = await openPage();
    await giveFolder(page, 'five', files);
    const native = freshFolder(files);
    // The user's work between runs: a changed byte in the new index.
    const work = async (run) => {
      const name = 'BEISPIEL.NDX';
      const bytes = readFileSync(join(native, name));
      bytes[bytes.length - 1] ^= run + 1;
      writeFileSync(join(native, name), bytes);
      await page.evaluate(async ([name, value]) => {
        const root = await navigator.storage.getDirectory();
        const folder = await root.getDirectoryHandle('five');
        const handle = await folder.getFileHandle(name);
        const bytes = new Uint8Array(await (await handle.getFile())
            .arrayBuffer());
        bytes[bytes.length - 1] ^= value;
        const writable = await handle.createWritable();
        await writable.write(bytes);
        await writable.close();
        await window.wtrPage.useFolder(folder);
      }, [name, run + 1]);
    };
    for (const run of [0, 1, 2, 3, 4]) {
      // Runs 1 to 3 follow work, each keeping the index it replaces under
      // the next number; run 4 follows none and replaces nothing.
      if (run >= 1 && run <= 3) await work(run);
      await convertBoth(page, 'five', files, 'BEISPIEL', native);
    }
    const names = Object.keys(await folderFiles(page, 'five')).sort();
    assert.ok(names.includes('BEISPIEL.NDX.BAK'));
    assert.ok(names.includes('BEISPIEL.NDX.3.BAK'), names.join(' '));
    assert.ok(!names.includes('BEISPIEL.NDX.4.BAK'), names.join(' '));
    await check();
  });
});

describe('without folder access', () => {
  test('chosen files are converted in memory and offered as downloads',
      async () => {
        const {page, check} = await openPage();
        const folder = freshFolder(sample());
        const chosen = Object.keys(sample()).map((name) => join(folder, name));
        await page.setInputFiles('#pick-files-in-details', chosen);
        await page.waitForSelector('#stock-table:not([hidden])');
        const inPage = await convertInPage(page, 'BEISPIEL');
        const onLinux = runNative(folder, 'BEISPIEL');
        assert.equal(inPage.stdout.toString(), onLinux.stdout.toString());
        assert.equal(inPage.status, onLinux.status);
        const nativeFiles = readFolder(folder);
        const buttons = await page.$$('#downloads button');
        const offered = {};
        for (const button of buttons) {
          const [download] = await Promise.all([page.waitForEvent('download'),
            button.click()]);
          offered[download.suggestedFilename()] =
            readFileSync(await download.path());
        }
        // Every file the run made or replaced; the old ones stay with the
        // user.
        const expected = Object.fromEntries(Object.entries(nativeFiles)
            .filter(([name]) => !['BEISPIEL.IDX', 'BEISPIEL.WTR']
                .includes(name)));
        assertSameFolders(offered, expected, 'the downloads');
        await screenshot(page, 'page-files-downloads');
        await check();
      });

  test('a browser without folder access and without waiting calls',
      async () => {
        // As Firefox and Safari are: no folder picker, and no way for the
        // module to wait for the browser.
        const {page, check} = await openPage(pageUrl, () => {
          delete window.showDirectoryPicker;
          delete WebAssembly.Suspending;
          delete WebAssembly.promising;
        });
        assert.ok(await page.isHidden('#folder-way'));
        const folder = freshFolder(sample());
        await page.setInputFiles('#pick-files',
            Object.keys(sample()).map((name) => join(folder, name)));
        await page.waitForSelector('#stock-table:not([hidden])');
        const inPage = await convertInPage(page, 'BEISPIEL');
        const onLinux = runNative(folder, 'BEISPIEL');
        assert.equal(inPage.status, onLinux.status);
        assert.ok(Buffer.compare(inPage.stdout, onLinux.stdout) === 0);
        assert.equal(await page.locator('#downloads button').count(), 5);
        await screenshot(page, 'page-without-folder-access');
        await check();
      });

  test('the page works opened from disk', async () => {
    const {page, check} = await openPage(pathToFileURL(pagePath).href);
    const folder = freshFolder(sample());
    await page.setInputFiles('#pick-files-in-details',
        Object.keys(sample()).map((name) => join(folder, name)));
    await page.waitForSelector('#stock-table:not([hidden])');
    const run = await convertInPage(page, 'BEISPIEL');
    assert.equal(run.status, 0);
    assert.match(run.statusLine, /^Erfolgreich/);
    await screenshot(page, 'page-from-disk');
    await check();
  });
});

describe('the page stays closed', () => {
  test('a tag in a stock name and in a file name runs no script', async () => {
    const tag = '<img src=x onerror=alert(1)>';
    const files = sample();
    const index = Buffer.from(files['BEISPIEL.IDX']);
    // The first stock's name, 15 bytes from offset 660 + 4, unterminated.
    Buffer.from(tag.slice(0, 15), 'latin1').copy(index, 664);
    const named = {[`${tag}.IDX`]: index,
      [`${tag}.WTR`]: files['BEISPIEL.WTR']};
    const {page, check} = await openPage();
    let violations = 0;
    await page.exposeFunction('countViolation', () => violations++);
    await page.evaluate(() => document.addEventListener(
        'securitypolicyviolation', () => window.countViolation()));
    await giveFolder(page, 'tags', named);
    assert.equal(await page.textContent('#stock-files label'), tag);
    await page.getByLabel(tag, {exact: true}).check();
    await page.click('#convert');
    await page.waitForFunction(() => (window.wtrPage.runs || 0) > 0);
    const frame = page.frameLocator('#report');
    await frame.locator('h1').waitFor();
    assert.equal(await frame.locator('img').count(), 0);
    assert.equal(await page.locator('img').count(), 0);
    assert.ok((await frame.locator('body').textContent()).includes(
        tag.slice(0, 14)));
    assert.equal(violations, 0);
    await screenshot(page, 'page-tags');
    await check();
  });

  test('the page forbids every connection', async () => {
    // The refusals are logged as errors: this page is not checked for them.
    const {page} = await openPage();
    const leak = pageUrl.replace('wtr3to35.html', 'leak');
    const blocked = await page.evaluate(async (url) => {
      // An image and a form, which a fault could use as well.
      const image = document.createElement('img');
      image.src = url + '-image';
      document.body.append(image);
      const form = document.createElement('form');
      form.method = 'post';
      form.action = url + '-form';
      document.body.append(form);
      form.submit();
      try {
        await fetch(url);
        return false;
      } catch (e) {
        return true;
      }
    }, leak);
    assert.ok(blocked, 'fetch is refused');
    await page.waitForTimeout(300);
    assert.deepEqual(requests.filter((url) => url !== '/wtr3to35.html'), [],
        'the server saw no request but for the page');
    const policy = await page.getAttribute(
        'meta[http-equiv="Content-Security-Policy"]', 'content');
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'none'/);
    assert.match(policy, /form-action 'none'/);
    await page.context().close();
  });
});
