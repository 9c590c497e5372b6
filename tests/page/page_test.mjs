// The page wtr3to35.html in the system's headless Chromium, the way that
// works in the folder itself: its own code path driven over a folder of the
// browser's own storage (the same kind of folder handle the folder picker
// gives), the outputs compared byte for byte with the Linux programs' on
// the same files. The way of chosen files, which every browser has, is
// tested in engines_test.mjs.
//
// Environment: as support.mjs says, and CHROMIUM (default
// /usr/bin/chromium).

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdirSync, readFileSync, realpathSync, rmSync, writeFileSync}
  from 'node:fs';
import http from 'node:http';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {chromium} from 'playwright-core';

import {
  accessibilityProblems, assertSameFolders, assertSameNotes, dumper,
  freshFolder, largest, outDir, pagePath, readFolder, runNative, sample,
  scratch,
} from './support.mjs';

const axeLog = join(outDir, 'folder-axe.txt');
rmSync(axeLog, {force: true});

async function expectAccessible(page, what) {
  assert.deepEqual(await accessibilityProblems({run: (e) => page.evaluate(e)},
      what, axeLog), [], `${what}: no serious or critical finding`);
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
  assertSameNotes(inPage.stderr, onLinux.stderr, folderName,
      realpathSync(native));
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
    await expectAccessible(page, 'folder chosen');
    await screenshot(page, 'folder-1-chosen');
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
    await expectAccessible(page, 'folder converted');
    await screenshot(page, 'folder-2-converted');
    // Once converted, the list says so, and the report can be opened alone.
    assert.match(await page.textContent('#stock-files'), /schon umgewandelt/);
    await page.click('#view-report');
    await page.waitForFunction(() => !document.querySelector('#report-area')
        .hidden);
    // No box of the program's output stands empty above the report.
    assert.ok(await page.isHidden('#output-area'));
    await screenshot(page, 'folder-3-report');
    await check();
  });

  test('the largest stock file, timed; a reload during the run is asked about',
      async () => {
        const files = largest();
        const {page, check} = await openPage();
        await giveFolder(page, 'bench', files);
        // While the run writes into the folder, the page asks before it is
        // left; afterwards it does not.
        const leaving = () => page.evaluate(() => {
          const event = new Event('beforeunload', {cancelable: true});
          window.dispatchEvent(event);
          return event.defaultPrevented;
        });
        let asked = false;
        const watch = setInterval(async () => {
          asked = asked || await leaving().catch(() => false);
        }, 20);
        const {inPage, onLinux} = await convertBoth(page, 'bench', files,
            'BENCH', freshFolder(files)).finally(() => clearInterval(watch));
        assert.ok(asked, 'a run in progress is not to be left');
        assert.equal(await leaving(), false);
        console.log('calls to the page:', JSON.stringify(await page.evaluate(
            () => window.wtrPage.lastRunCounts)));
        const line = `largest stock file in a folder: page ${
          inPage.seconds.toFixed(3)} s, Linux ${onLinux.seconds.toFixed(3)} s`;
        console.log(line);
        writeFileSync(join(outDir, 'chromium-folder-figures.txt'), `${line}\n`);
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
    await screenshot(page, 'folder-damaged');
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
    await screenshot(page, 'folder-aborted');
    await check();
  });

  test('"Alle umwandeln": every stock file of the folder in turn', async () => {
    const files = sample();
    files['alt.idx'] = files['BEISPIEL.IDX'];
    files['alt.wtr'] = files['BEISPIEL.WTR'];
    const {page, check} = await openPage();
    await giveFolder(page, 'all', files);
    const native = freshFolder(files);
    await page.click('#convert-all');
    await page.waitForFunction(() => window.wtrPage.runs > 0, null,
        {timeout: 120000});
    const batch = await page.evaluate(() => window.wtrPage.batch.map(
        (run) => ({status: run.status, console: run.console,
          errors: run.errors})));
    ['alt', 'BEISPIEL'].forEach((base, k) => {
      const onLinux = runNative(native, base);
      assert.equal(batch[k].status, onLinux.status);
      assert.equal(batch[k].console, onLinux.stdout.toString());
      assertSameNotes(batch[k].errors, onLinux.stderr, 'all',
          realpathSync(native));
    });
    assertSameFolders(await folderFiles(page, 'all'), readFolder(native),
        'the folder');
    await expectAccessible(page, 'folder, all converted');
    await screenshot(page, 'folder-4-all-converted');
    await check();
  });

  test('a run cut short between its renames is named and mended',
      async () => {
        // A second conversion, of fewer prices, stopped after it put its
        // AKT file in place: its new index is left in a temporary file.
        const first = freshFolder(sample());
        runNative(first, 'BEISPIEL');
        const fewer = sample();
        fewer['BEISPIEL.WTR'] = fewer['BEISPIEL.WTR'].subarray(0, 2000);
        const second = freshFolder(fewer);
        runNative(second, 'BEISPIEL');
        const files = {...readFolder(first), ...fewer,
          'BEISPIEL.AKT': readFileSync(join(second, 'BEISPIEL.AKT')),
          'wtr3to35-3.tmp': readFileSync(join(second, 'BEISPIEL.NDX'))};
        const {page, check} = await openPage();
        await giveFolder(page, 'cut', files);
        assert.match(await page.textContent('#stock-files'),
            /unvollständig umgewandelt — bitte noch einmal umwandeln/);
        assert.match(await page.textContent('#temporaries'),
            /wtr3to35-3\.tmp: enthält einen neuen Index/);
        assert.ok(await page.isHidden('#remove-temporaries'));
        await screenshot(page, 'folder-5-cut-short');
        const {onLinux} = await convertBoth(page, 'cut', files, 'BEISPIEL',
            null);
        // The converter names the leftover too.
        assert.match(onLinux.stderr, /wtr3to35-3\.tmp ist von einem abgebrochenen/);
        assert.doesNotMatch(await page.textContent('#stock-files'),
            /unvollständig/);
        await page.click('#remove-temporaries');
        await page.waitForFunction(() =>
          document.querySelector('#temporaries').hidden);
        const left = await folderFiles(page, 'cut');
        assert.ok(!('wtr3to35-3.tmp' in left));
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
    await screenshot(page, 'folder-tags');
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
