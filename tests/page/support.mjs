// What the page tests share: the Linux programs and their folders, the
// comparison of what the page made with what they made, the zip the page
// offers read back, and axe-core's verdict on a page.
//
// Environment: WTR_PAGE (the built page), WTR3TO35, WTRDUMP and
// WTR_MAKE_BENCH_FILE (the Linux programs), WTR_SOURCE_DIR, WTR_PAGE_OUT
// (screenshots and scratch folders).

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {
  mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

const env = (name) => {
  const value = process.env[name];
  if (value === undefined) throw new Error(`${name} is not set`);
  return value;
};
export const pagePath = env('WTR_PAGE');
export const converter = env('WTR3TO35');
export const dumper = env('WTRDUMP');
export const benchMaker = env('WTR_MAKE_BENCH_FILE');
export const sourceDir = env('WTR_SOURCE_DIR');
export const outDir = env('WTR_PAGE_OUT');
mkdirSync(outDir, {recursive: true});
export const scratch = mkdtempSync(join(outDir, 'scratch-'));

// name -> bytes of every file in `folder`.
export function readFolder(folder) {
  const files = {};
  for (const name of readdirSync(folder).sort()) {
    files[name] = readFileSync(join(folder, name));
  }
  return files;
}

export function writeFolder(folder, files) {
  rmSync(folder, {recursive: true, force: true});
  mkdirSync(folder, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) {
    writeFileSync(join(folder, name), bytes);
  }
}

let folderCount = 0;
export function freshFolder(files) {
  const folder = join(scratch, `native-${folderCount++}`);
  writeFolder(folder, files);
  return folder;
}

// One run of the Linux converter in `folder`.
export function runNative(folder, base) {
  const started = process.hrtime.bigint();
  const run = spawnSync(converter, [base], {cwd: folder});
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return {status: run.status, stdout: run.stdout, stderr: run.stderr.toString(),
    seconds};
}

// The bundled sample: its stock file and its WTR.CFG.
export function sample() {
  const all = readFolder(join(sourceDir, 'sample'));
  return Object.fromEntries(['BEISPIEL.IDX', 'BEISPIEL.WTR', 'WTR.CFG']
      .map((name) => [name, all[name]]));
}

// The largest stock file the formats allow, made by the Linux build.
export function largest() {
  const folder = join(scratch, 'bench');
  rmSync(folder, {recursive: true, force: true});
  mkdirSync(folder, {recursive: true});
  const made = spawnSync(benchMaker, [folder, 'max']);
  assert.equal(made.status, 0, made.stderr.toString());
  return readFolder(folder);
}

export function assertSameFolders(page, native, what) {
  assert.deepEqual(Object.keys(page).sort(), Object.keys(native).sort(),
      `${what}: the same file names`);
  for (const name of Object.keys(native)) {
    assert.ok(Buffer.compare(page[name], native[name]) === 0,
        `${what}: ${name} has the same bytes`);
  }
}

// Standard error of the page and of the Linux build, line by line: the
// same but for the folder's name, and the page's word on backups that are
// copies, as the browser has no second names for a file.
export function assertSameNotes(page, native, pageFolder, nativeFolder) {
  const lines = (text, folder) => text.split('\n')
      .filter((line) => !line.includes(' ist eine Kopie, da '))
      .map((line) => line.split(folder).join('<Ordner>'));
  assert.deepEqual(lines(page, pageFolder), lines(native, nativeFolder),
      'the same notes');
}

// The files of `before` that `after` adds or changes.
export function changedFiles(before, after) {
  return Object.fromEntries(Object.entries(after).filter(([name, bytes]) =>
    !before[name] || Buffer.compare(before[name], bytes) !== 0));
}

// The entries of a zip archive, by its central directory: name -> bytes.
// Only stored entries, as the page writes them.
export function readZip(zip) {
  const end = zip.length - 22;
  assert.equal(zip.readUInt32LE(end), 0x06054b50, 'the end of a zip');
  const entries = {};
  let at = zip.readUInt32LE(end + 16);
  for (let k = 0; k < zip.readUInt16LE(end + 10); k++) {
    assert.equal(zip.readUInt32LE(at), 0x02014b50, 'a directory entry');
    assert.equal(zip.readUInt16LE(at + 10), 0, 'stored');
    const size = zip.readUInt32LE(at + 24);
    const nameLength = zip.readUInt16LE(at + 28);
    const name = zip.subarray(at + 46, at + 46 + nameLength).toString('utf8');
    const local = zip.readUInt32LE(at + 42);
    const data = local + 30 + zip.readUInt16LE(local + 26) +
      zip.readUInt16LE(local + 28);
    entries[name] = zip.subarray(data, data + size);
    at += 46 + nameLength + zip.readUInt16LE(at + 30) +
      zip.readUInt16LE(at + 32);
  }
  return entries;
}

const axeSource = readFileSync(
    createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's serious and critical findings on the page `page` shows (its
// frames left out: the report is checked as a page of its own), as
// "rule: target" lines; all findings are written to `log`.
export async function accessibilityProblems(page, what, log) {
  const found = await page.run(`(async () => {
    if (!window.axe) {
      ${axeSource}
    }
    const result = await window.axe.run(document, {iframes: false,
      resultTypes: ['violations']});
    return result.violations.map((v) => ({id: v.id, impact: v.impact,
      targets: v.nodes.map((n) => n.target.join(' '))}));
  })()`);
  writeFileSync(log, found.map((v) => `${what}: ${v.impact} ${v.id}: ${
    v.targets.join(', ')}\n`).join(''), {flag: 'a'});
  return found.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.targets.join(', ')}`);
}
