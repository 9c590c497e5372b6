// The page wtr3to35.html the way every browser has it: files chosen one by
// one, converted in memory and offered for download. Run in the engine
// WTR_ENGINE (chromium, firefox or webkit, browsers.mjs); every run is
// compared byte for byte with the Linux converter on the same files: its
// console text, its notes, its exit status and every file it made or
// replaced, one by one and in the zip. Screenshots and axe-core's findings
// land in WTR_PAGE_OUT as ENGINE-*.png and ENGINE-axe.txt.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';

import {launch} from './browsers.mjs';
import {
  accessibilityProblems, assertSameFolders, assertSameNotes, changedFiles,
  dumper, freshFolder, largest, outDir, pagePath, readFolder, readZip,
  runNative, sample, scratch,
} from './support.mjs';

const engine = process.env.WTR_ENGINE ?? 'chromium';
const pageUrl = pathToFileURL(pagePath).href;
const axeLog = join(outDir, `${engine}-axe.txt`);
const figures = join(outDir, `${engine}-figures.txt`);
rmSync(axeLog, {force: true});
let browser;

before(async () => {
  browser = await launch(engine);
  writeFileSync(figures, `${engine}: ${browser.version}\n`);
  console.log(`# ${engine}: ${browser.version}`);
});

after(async () => {
  await browser?.close();
  rmSync(scratch, {recursive: true, force: true});
});

const until = async (page, expression, seconds = 60) => {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await page.run(expression)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`waited in vain for ${expression}`);
};

async function openPage() {
  const page = await browser.open(pageUrl);
  await until(page, 'window.wtrPage && window.wtrPage.ready');
  return page;
}

async function shot(page, name) {
  await page.screenshot(join(outDir, `${engine}-${name}.png`));
}

async function expectAccessible(page, what) {
  assert.deepEqual(await accessibilityProblems(page, what, axeLog), [],
      `${what}: no serious or critical finding of axe-core`);
}

// Chooses the files `names` of the folder `folder` in the page.
async function choose(page, folder, names) {
  await page.evaluate(() => {
    window.wtrPage.survey = null;
  });
  await page.chooseFiles(await page.run(
      'document.querySelector("#files-way-hint").hidden ? ' +
      '"#pick-files-in-details" : "#pick-files"'), names.map((name) =>
    join(folder, name)));
  await until(page, 'window.wtrPage.survey !== null');
}

// Clicks `button` and waits for the run to end; what it printed, its
// status, the files the page offers, the status line and the seconds from
// the click to the end.
async function runInPage(page, button) {
  const runs = await page.run('window.wtrPage.runs');
  const started = Date.now();
  await page.click(button);
  await until(page, `window.wtrPage.runs > ${runs}`, 300);
  const seconds = (Date.now() - started) / 1000;
  return {...await lastRun(page), seconds};
}

async function lastRun(page) {
  const result = await page.evaluate(() => {
    const base64 = (bytes) => {
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      }
      return btoa(binary);
    };
    const run = window.wtrPage.lastRun;
    return {status: run.status, stdout: base64(run.stdout),
      stderr: new TextDecoder().decode(run.stderr),
      offered: Object.fromEntries([...window.wtrPage.offered].map(
          ([name, bytes]) => [name, base64(bytes)])),
      statusLine: document.querySelector('#status').textContent,
      summary: document.querySelector('#summary').textContent};
  });
  result.stdout = Buffer.from(result.stdout, 'base64');
  result.offered = Object.fromEntries(Object.entries(result.offered).map(
      ([name, b64]) => [name, Buffer.from(b64, 'base64')]));
  return result;
}

async function pageZip(page) {
  return Buffer.from(await page.run(`window.wtrPage.zipOffered().then(
      (bytes) => { let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        }
        return btoa(binary); })`), 'base64');
}

// Converts `base` among the chosen `files` in the page and with the Linux
// converter in `native`, and compares the two.
async function convertBoth(page, native, base, run = runInPage) {
  const before = readFolder(native);
  const inPage = await run(page, '#convert');
  const onLinux = runNative(native, base);
  assert.equal(inPage.status, onLinux.status, 'the same exit status');
  assert.ok(Buffer.compare(inPage.stdout, onLinux.stdout) === 0,
      'the same console bytes');
  assertSameNotes(inPage.stderr, onLinux.stderr, 'Ausgewählte Dateien',
      native);
  return {inPage, onLinux, made: changedFiles(before, readFolder(native))};
}

test('the sample, twice: the same bytes, the files stay offered', async () => {
  const page = await openPage();
  await expectAccessible(page, 'opened');
  await shot(page, '1-opened');
  const native = freshFolder(sample());
  await choose(page, native, Object.keys(sample()));
  assert.match(await page.run('document.querySelector("#config-note")' +
      '.textContent'), /alten Form/);
  await expectAccessible(page, 'chosen');
  await shot(page, '2-chosen');
  const first = await convertBoth(page, native, 'BEISPIEL');
  assert.equal(first.inPage.status, 0);
  assert.match(first.inPage.statusLine, /^Erfolgreich/);
  assertSameFolders(first.inPage.offered, first.made, 'offered');
  const zip = readZip(await pageZip(page));
  assert.match(zip['LIESMICH.txt'].toString(), /^Legen Sie diese Dateien/);
  delete zip['LIESMICH.txt'];
  assertSameFolders(zip, first.made, 'the zip');
  await expectAccessible(page, 'converted');
  await shot(page, '3-converted');

  // Once more over the same files: nothing changes, nothing is replaced,
  // and what the first run made is still offered.
  const second = await convertBoth(page, native, 'BEISPIEL');
  assert.equal(second.inPage.status, 0);
  assert.deepEqual(second.made, {});
  assertSameFolders(second.inPage.offered, first.made, 'still offered');
  assert.match(second.inPage.summary, /Unverändert: BEISPIEL.AKT/);

  // The report, as wtrdump writes it, is a page of its own that axe-core
  // checks too.
  const report = spawnSync(dumper, ['report', 'BEISPIEL'], {cwd: native});
  const reportPath = join(scratch, `${engine}-report.html`);
  writeFileSync(reportPath, report.stdout);
  const shown = await page.run(
      'new TextDecoder().decode(window.wtrPage.report)');
  assert.equal(shown, report.stdout.toString(), 'the report is wtrdump\'s');
  await page.close();
  const reportPage = await browser.open(pathToFileURL(reportPath).href);
  await expectAccessible(reportPage, 'report');
  for (const [width, height] of [[700, 900], [390, 800]]) {
    await reportPage.setViewport(width, height);
    const overflow = await reportPage.run(
        'document.documentElement.scrollWidth - ' +
        'document.documentElement.clientWidth');
    assert.ok(overflow <= 0, `no sideways scrolling at ${width} px: ${
      overflow}`);
    await shot(reportPage, `report-${width}px`);
  }
  await reportPage.setViewport(1100, 900);
  await reportPage.close();
});

test('a damaged price file, and an aborted run that converted WTR.CFG',
    async () => {
      const damaged = sample();
      damaged['BEISPIEL.WTR'] = damaged['BEISPIEL.WTR'].subarray(0,
          Math.floor(damaged['BEISPIEL.WTR'].length / 2));
      let page = await openPage();
      let native = freshFolder(damaged);
      await choose(page, native, Object.keys(damaged));
      const warned = await convertBoth(page, native, 'BEISPIEL');
      assert.equal(warned.inPage.status, 2);
      assert.match(warned.inPage.statusLine, /^Mit Warnungen/);
      assertSameFolders(warned.inPage.offered, warned.made, 'offered');
      await shot(page, '4-damaged');
      await page.close();

      // Another version in the old index: the run stops, but WTR.CFG was
      // converted first, as in a folder.
      const aborted = sample();
      const index = Buffer.from(aborted['BEISPIEL.IDX']);
      index[440] = 23;
      aborted['BEISPIEL.IDX'] = index;
      page = await openPage();
      native = freshFolder(aborted);
      await choose(page, native, Object.keys(aborted));
      const stopped = await convertBoth(page, native, 'BEISPIEL');
      assert.equal(stopped.inPage.status, 1);
      assert.match(stopped.inPage.statusLine, /^Abgebrochen/);
      assert.deepEqual(Object.keys(stopped.made).sort(),
          ['WTR.CFG', 'WTR.CFG.BAK']);
      assertSameFolders(stopped.inPage.offered, stopped.made, 'offered');
      assert.match(stopped.inPage.summary, /bleiben, wie sie waren/);
      await expectAccessible(page, 'aborted');
      await shot(page, '5-aborted');
      await page.close();
    });

test('several stock files: "Alle umwandeln" runs one after another',
    async () => {
      const files = sample();
      const stock = {
        'DEPOT1.IDX': files['BEISPIEL.IDX'], 'DEPOT1.WTR': files['BEISPIEL.WTR'],
        'alt.idx': files['BEISPIEL.IDX'], 'alt.wtr': files['BEISPIEL.WTR'],
        'WTR.CFG': files['WTR.CFG'],
      };
      const page = await openPage();
      const native = freshFolder(stock);
      const before = readFolder(native);
      await choose(page, native, Object.keys(stock));
      assert.equal(await page.run(
          'document.querySelector("#convert-all").hidden'), false);
      const inPage = await runInPage(page, '#convert-all');
      // The page goes in the order of its list: ALT, then DEPOT1.
      const runs = ['alt', 'DEPOT1'].map((base) => runNative(native, base));
      const batch = await page.evaluate(() => window.wtrPage.batch.map(
          (run) => ({status: run.status, console: run.console,
            errors: run.errors})));
      assert.equal(batch.length, 2);
      batch.forEach((run, k) => {
        assert.equal(run.status, runs[k].status);
        assert.equal(run.console, runs[k].stdout.toString());
        assertSameNotes(run.errors, runs[k].stderr, 'Ausgewählte Dateien',
            native);
      });
      assertSameFolders(inPage.offered, changedFiles(before,
          readFolder(native)), 'offered');
      assert.equal(await page.run(
          'document.querySelectorAll("#batch > li").length'), 2);
      await expectAccessible(page, 'all converted');
      await shot(page, '6-all-converted');
      await page.close();
    });

test('wrong choices are named, and names are shown as they are', async () => {
  const files = sample();
  const native = freshFolder({
    'BEISPIEL.IDX': files['BEISPIEL.IDX'], 'urlaub.png': Buffer.from([137]),
  });
  const page = await openPage();
  await choose(page, native, ['BEISPIEL.IDX', 'urlaub.png']);
  const said = await page.run('document.querySelector("#step-choose")' +
      '.textContent');
  assert.match(said, /BEISPIEL\.WTR fehlt/);
  assert.match(said, /urlaub\.png ist keine Datei von Wertora/);
  assert.doesNotMatch(said, /Ordner|WTR\.CFG/);
  assert.equal(await page.run('document.querySelector("#convert").disabled'),
      true);
  await expectAccessible(page, 'a wrong choice');
  await shot(page, '7-wrong-choice');

  // The new files without their depot file are converted already, and
  // nothing is damaged.
  const converted = freshFolder(sample());
  runNative(converted, 'BEISPIEL');
  await choose(page, converted, ['BEISPIEL.NDX', 'BEISPIEL.AKT']);
  const row = await page.run('document.querySelector("#stock-files")' +
      '.textContent');
  assert.match(row, /schon umgewandelt/);
  assert.match(row, /BEISPIEL\.DPT fehlt/);
  assert.doesNotMatch(row, /beschädigt/);

  // A name with a right-to-left override and one with backslashes convert
  // as on Linux; the override is shown as its code.
  const odd = 'DEPOT\u202eGNAL';
  const names = freshFolder({[`${odd}.IDX`]: files['BEISPIEL.IDX'],
    [`${odd}.WTR`]: files['BEISPIEL.WTR'],
    '..\\..\\x.IDX': files['BEISPIEL.IDX'],
    '..\\..\\x.WTR': files['BEISPIEL.WTR']});
  await choose(page, names, Object.keys(readFolder(names)));
  const labels = await page.run('[...document.querySelectorAll(' +
      '"#stock-files label")].map((l) => l.textContent).join("|")');
  assert.equal(labels, '..\\..\\x|DEPOT[U+202E]GNAL');
  for (const [radio, base] of [['#pick-0', '..\\..\\x'], ['#pick-1', odd]]) {
    await page.click(radio);
    const {inPage} = await convertBoth(page, names, base);
    assert.equal(inPage.status, 0, base);
    assert.ok(!inPage.statusLine.includes('\u202e'));
  }
  await shot(page, '8-names');
  await page.close();
});

test('the largest stock file, timed, and no reload cuts a run', async () => {
  const files = largest();
  const page = await openPage();
  const native = freshFolder(files);
  await choose(page, native, Object.keys(files));
  // The click starts the run; a reload or a close while it goes is asked
  // about.
  let asked = null;
  const {inPage, onLinux, made} = await convertBoth(page, native, 'BENCH',
      async () => {
        const started = Date.now();
        asked = await page.run(`(() => {
            document.querySelector('#convert').click();
            const event = new Event('beforeunload', {cancelable: true});
            window.dispatchEvent(event);
            return event.defaultPrevented;
          })()`);
        await until(page, 'window.wtrPage.runs > 0', 300);
        return {...await lastRun(page), seconds: (Date.now() - started) / 1000};
      });
  assert.equal(asked, true, 'a run in progress is not to be left');
  assert.equal(inPage.status, 0);
  assertSameFolders(inPage.offered, made, 'offered');
  const idle = await page.run(`(() => {
      const event = new Event('beforeunload', {cancelable: true});
      window.dispatchEvent(event);
      return event.defaultPrevented;
    })()`);
  assert.equal(idle, false, 'once the run is done, the page may go');
  const line = `largest stock file: click to done ${
    inPage.seconds.toFixed(2)} s (in the page ${
    (await page.run('window.wtrPage.lastRun.seconds')).toFixed(2)} s), ` +
    `Linux ${onLinux.seconds.toFixed(3)} s`;
  console.log(`# ${engine}: ${line}`);
  writeFileSync(figures, `${line}\n`, {flag: 'a'});
  await page.close();
});
