// The three browser engines from Debian's packages, each behind the same few
// calls: Chromium (chromium) through playwright-core, Firefox ESR
// (firefox-esr) through puppeteer-core over WebDriver BiDi, and WebKitGTK,
// Safari's engine, through WebKitWebDriver (webkit2gtk-driver), whose
// MiniBrowser needs an X display (xvfb-run -s '-screen 0 1280x4096x24'). No
// browser is downloaded.
//
//   const browser = await launch('webkit');
//   const page = await browser.open(url);
//   await page.chooseFiles('#pick-files', paths);
//   await page.evaluate((arg) => ..., arg);  // a plain function, JSON in/out
//   await page.run('expression');            // its value, awaited
//   await page.click('#convert');
//   await page.screenshot(path);
//   await page.close();
//   await browser.close();

import {spawn} from 'node:child_process';
import {writeFileSync} from 'node:fs';
import {createServer} from 'node:net';

const viewport = {width: 1100, height: 900};

// The calls that playwright's and puppeteer's pages name alike.
const alike = (page) => ({
  run: (expression) => page.evaluate(expression),
  click: (selector) => page.click(selector),
  screenshot: (path) => page.screenshot({path, fullPage: true}),
});

async function launchChromium() {
  const {chromium} = await import('playwright-core');
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  return {
    version: browser.version(),
    async open(url) {
      const context = await browser.newContext({viewport});
      const page = await context.newPage();
      await page.goto(url);
      return {
        ...alike(page),
        chooseFiles: (selector, paths) => page.setInputFiles(selector, paths),
        setViewport: (width, height) => page.setViewportSize({width, height}),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function launchFirefox() {
  const {default: puppeteer} = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
  });
  return {
    version: await browser.version(),
    async open(url) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      await page.goto(url);
      return {
        ...alike(page),
        async chooseFiles(selector, paths) {
          await (await page.$(selector)).uploadFile(...paths);
        },
        setViewport: (width, height) => page.setViewport({width, height}),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebDriver as the W3C defines it, spoken over HTTP to WebKitWebDriver.
async function launchWebKit() {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver',
      [`--port=${port}`], {stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {method,
      headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`WebDriver ${path}: ${answer.value.error}: ${
        answer.value.message}`);
    }
    return answer.value;
  };
  let session;
  for (let tries = 0; ; tries++) {
    try {
      session = await call('POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {
          binary: process.env.WEBKIT_BROWSER ??
            '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
          args: ['--automation'],
        },
      }}});
      break;
    } catch (e) {
      if (tries > 50) throw e;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
  const at = `/session/${session.sessionId}`;
  const elementId = async (selector) => Object.values(await call('POST',
      `${at}/element`, {using: 'css selector', value: selector}))[0];
  const setWindow = (width, height) =>
    call('POST', `${at}/window/rect`, {width, height});
  await setWindow(viewport.width, viewport.height);
  // A conversion of the largest stock file is waited for in one call.
  await call('POST', `${at}/timeouts`, {script: 300000});
  return {
    version: `WebKitGTK ${session.capabilities.browserVersion}`,
    async open(url) {
      await call('POST', `${at}/url`, {url});
      return {
        async run(expression) {
          const answer = await call('POST', `${at}/execute/async`, {
            script: `const done = arguments[arguments.length - 1];
              Promise.resolve().then(() => (${expression})).then(
                (value) => done({value}),
                (error) => done({error: String(error && error.stack || error)}));`,
            args: []});
          if (answer.error) throw new Error(answer.error);
          return answer.value;
        },
        // Sending keys adds to the files chosen before: they are cleared
        // first, as a new choice in the dialog replaces them.
        async chooseFiles(selector, paths) {
          const input = await elementId(selector);
          await call('POST', `${at}/element/${input}/clear`, {});
          await call('POST', `${at}/element/${input}/value`,
              {text: paths.join('\n')});
        },
        async click(selector) {
          await call('POST', `${at}/element/${await elementId(selector)}/click`,
              {});
        },
        setViewport: setWindow,
        // The whole page: the window made as tall as the page (up to the
        // height of the display) for the picture.
        async screenshot(path) {
          const size = await call('GET', `${at}/window/rect`);
          const height = await call('POST', `${at}/execute/sync`, {
            script: 'return document.body.scrollHeight', args: []});
          await setWindow(size.width, Math.min(height + 40, 4000));
          writeFileSync(path, Buffer.from(await call('GET',
              `${at}/screenshot`), 'base64'));
          await setWindow(size.width, size.height);
        },
        close: async () => {},
      };
    },
    async close() {
      await call('DELETE', at).catch(() => {});
      driver.kill();
    },
  };
}

const launchers = {chromium: launchChromium, firefox: launchFirefox,
  webkit: launchWebKit};

export async function launch(engine) {
  const browser = await launchers[engine]();
  const open = browser.open;
  browser.open = async (url) => {
    const page = await open(url);
    page.evaluate = (fn, arg) =>
      page.run(`(${fn})(${JSON.stringify(arg ?? null)})`);
    return page;
  };
  return browser;
}
