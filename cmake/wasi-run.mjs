#!/usr/bin/env node
// Runs a WebAssembly command-line program (wasm32-wasi) under Node's WASI:
//
//   cmake/wasi-run.mjs build-wasm/wtr3to35.wasm beispiel
//
// The program gets its arguments, the current folder preopened as its own
// ("."), PWD naming that folder, and the standard streams; its exit status
// becomes this one's. With WTR_WASI_ROOT=1 in the environment the whole
// file system is preopened instead, under its absolute paths, for the tests,
// which work in temporary folders and read the sources.
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

// Node warns that its WASI is experimental, on standard error, which is the
// program's own.
process.removeAllListeners('warning');
process.on('warning', (warning) => {
  if (warning.name !== 'ExperimentalWarning') console.warn(warning);
});

const [program, ...args] = process.argv.slice(2);
if (program === undefined) {
  process.stderr.write('usage: wasi-run.mjs PROGRAM.wasm [ARGUMENT...]\n');
  process.exit(2);
}
const wholeFileSystem = process.env.WTR_WASI_ROOT === '1';
const env = { PWD: process.cwd() };
for (const name of ['TMPDIR', 'WTR_EXPECT_CONSOLE']) {
  if (process.env[name] !== undefined) env[name] = process.env[name];
}
for (const [name, value] of Object.entries(process.env)) {
  if (name.startsWith('GTEST_')) env[name] = value;
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env,
  preopens: wholeFileSystem ? { '/': '/' } : { '.': process.cwd() },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
// Each call of the system goes through a function of JavaScript: Node 20
// crashes (a segmentation fault, exit 139) on some inputs when the module
// calls its WASI functions directly, through V8's fast calls.
const imports = {};
for (const [from, calls] of Object.entries(wasi.getImportObject())) {
  imports[from] = {};
  for (const [name, call] of Object.entries(calls)) {
    imports[from][name] = (...args) => call.apply(calls, args);
  }
}
const instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance);
