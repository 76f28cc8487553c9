// What the page's tests share: Debian's Chromium driven by playwright-core,
// the page opened from file:// or from a static server on 127.0.0.1 that the
// tests start and stop themselves, the watch for console errors and for
// requests to another origin, the native queue-trace to compare with, and
// axe-core's scan.
//
// The build hands over its paths in the environment: QUEUE_PAGE (the page's
// index.html), QUEUE_TRACE (the native queue-trace), QUEUE_EXPECTED
// (tests/e2e/expected), QUEUE_SCREENSHOTS (where screenshots go) and,
// optionally, QUEUE_CHROMIUM (else chromium is looked up on PATH).
import assert from 'node:assert/strict';
import { accessSync, constants, mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { delimiter, join } from 'node:path';
import { after, before, describe } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { setting } from './native.mjs';

export { nativeTrace, setting } from './native.mjs';
export { randomSource } from './wandering.mjs';

/**
 * The command line of the page's build step (web/assemble.mjs) with the
 * project's files, and those given instead: the catalogues of texts (English
 * first) and the READMEs (LANGUAGE=FILE) are lists.
 * @param {{ [option: string]: string | string[] }} given  out, and any of page, header, readme, rules, texts
 */
export function assembleArguments(given) {
    const source = setting('QUEUE_SOURCE');
    const files = {
        page: join(source, 'web/page'), engine: setting('QUEUE_ENGINE'), header: join(source, 'queue/circular_queue.h'),
        readme: [`en=${join(source, 'README.md')}`, `cs=${join(source, 'README.cs.md')}`], rules: join(source, 'web/rules.json'),
        texts: [join(source, 'web/page/texts.en.json'), join(source, 'web/page/texts.cs.json')],
        version: '0', esbuild: setting('QUEUE_ESBUILD'), ...given,
    };
    return [join(source, 'web/assemble.mjs'), ...Object.entries(files)
        .flatMap(([option, value]) => [value].flat().flatMap((each) => [`--${option}`, each]))];
}

// The page's address once the page has written it: the page writes it when
// it is idle, and says on its body when the address is up to date.
export async function addressOf(page) {
    await page.waitForFunction(() => document.body.dataset.address === 'written');
    return new URL(page.url()).hash;
}

export function chromiumPath() {
    if (process.env.QUEUE_CHROMIUM) return process.env.QUEUE_CHROMIUM;
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not in this folder
            }
        }
    }
    throw new Error('no chromium on PATH; install Debian\'s chromium or set QUEUE_CHROMIUM');
}

// Headless, with the sandbox unless running as root (where Chromium refuses
// it), /dev/shm left alone (small in containers) and no background traffic.
// The sandbox and the flags are also those of the Chromium that Lighthouse
// drives (lighthouse.test.mjs).
export const chromiumSandboxed = process.getuid?.() !== 0;
export const chromiumFlags = [
    '--disable-dev-shm-usage',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-default-apps',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
];

export function launchBrowser() {
    return chromium.launch({
        executablePath: chromiumPath(),
        headless: true,
        chromiumSandbox: chromiumSandboxed,
        args: chromiumFlags,
    });
}

// Serves the page's folder, nothing else, on a port of the system's choice.
export async function startServer() {
    const page = readFileSync(setting('QUEUE_PAGE'));
    const server = createServer((request, response) => {
        const path = new URL(request.url, 'http://127.0.0.1').pathname;
        if (path === '/' || path === '/index.html') {
            response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
            response.end(page);
        } else {
            response.writeHead(404, { 'content-type': 'text/plain' });
            response.end('not found');
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(null)));
    return {
        url: `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}/index.html`,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// The two ways a user opens the page; every case runs for both.
export const origins = ['file', 'http'];

// Defines the cases of `define(harness, origin)` once for each origin, in a
// describe of their own with a browser and a server around them.
export function forEachOrigin(title, define) {
    for (const origin of origins) {
        describe(`${title} (${origin})`, () => {
            const harness = new Harness();
            before(() => harness.start());
            after(() => harness.stop());
            define(harness, origin);
        });
    }
}

// A browser and a server for the cases of one test file.
export class Harness {
    async start() {
        this.browser = await launchBrowser();
        this.server = await startServer();
    }

    async stop() {
        await this.browser?.close();
        await this.server?.close();
    }

    pageUrl(origin) {
        return origin === 'file' ? pathToFileURL(setting('QUEUE_PAGE')).href : this.server.url;
    }

    // Opens the page (with `fragment`, if given) in a fresh context and
    // watches it: every console error, uncaught exception and request that
    // leaves the page's own origin ends up in `problems`.
    // With `clock`, the page's timers run only when the test advances the
    // clock (page.clock.runFor), from the moment the page is ready.
    // The browser speaks `locale` (English unless asked), which gives its
    // navigator.languages, or the list `languages` in its order.
    /**
     * @param {string} origin
     * @param {{ fragment?: string, viewport?: { width: number, height: number },
     *     reducedMotion?: 'reduce' | 'no-preference', permissions?: string[], clock?: boolean,
     *     locale?: string, languages?: string[] }} [options]
     */
    async open(origin, { fragment = '', viewport = { width: 1280, height: 900 }, reducedMotion = 'no-preference', permissions = [],
        clock = false, locale = 'en-US', languages } = {}) {
        const context = await this.browser.newContext({ viewport, reducedMotion, locale });
        if (languages) {
            await context.addInitScript((list) => Object.defineProperty(Navigator.prototype, 'languages', { get: () => list }), languages);
        }
        if (permissions.length > 0) await context.grantPermissions(permissions, { origin: new URL(this.server.url).origin });
        const start = Date.UTC(2026, 0, 1);
        if (clock) await context.clock.install({ time: start });
        const page = await context.newPage();
        const problems = [];
        const home = this.pageUrl(origin);
        const allowed = (url) => url.startsWith('data:') || (origin === 'file'
            ? url.startsWith('file://')
            : new URL(url).origin === new URL(home).origin);
        page.on('console', (message) => {
            if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
        });
        page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
        context.on('request', (request) => {
            if (!allowed(request.url())) problems.push(`request to another origin: ${request.url()}`);
        });
        await page.goto(`${home}${fragment}`);
        await page.locator('body[data-ready="true"]').waitFor();
        if (clock) await page.clock.pauseAt(start + 3600 * 1000);
        return { page, context, problems, close: () => context.close() };
    }

    // Opens the page, runs `body({ page, ui })`, closes it, and fails if the
    // page wrote a console error or asked another origin for anything.
    async use(origin, options, body) {
        const opened = await this.open(origin, options);
        try {
            await body({ page: opened.page, ui: controls(opened.page) });
        } finally {
            await opened.close();
        }
        assert.deepEqual(opened.problems, [], 'console errors or requests to another origin');
    }
}

// Whether the whole of `selector`'s box lies inside the window.
export async function inWindow(page, selector) {
    return page.locator(selector).first().evaluate((element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
    });
}

// Fails, naming the first selector whose box is not wholly in the window.
export async function assertInWindow(page, selectors, when) {
    for (const selector of selectors) assert.ok(await inWindow(page, selector), `${selector} is not in the window ${when}`);
}

// Where the screenshot `name` goes: QUEUE_SCREENSHOTS, made if need be.
export function screenshotPath(name) {
    const folder = setting('QUEUE_SCREENSHOTS');
    mkdirSync(folder, { recursive: true });
    return join(folder, name);
}

export function expectedTranscript(name) {
    return readFileSync(join(setting('QUEUE_EXPECTED'), name), 'utf8');
}

// The page's controls, found as a user's assistive tools find them.
export function controls(page) {
    return {
        capacity: page.getByLabel('Capacity', { exact: true }),
        newQueue: page.getByRole('button', { name: 'New queue', exact: true }),
        value: page.getByLabel('Value', { exact: true }),
        put: page.getByRole('button', { name: 'Put', exact: true }),
        get: page.getByRole('button', { name: 'Get', exact: true }),
        print: page.getByRole('button', { name: 'Print', exact: true }),
        undo: page.getByRole('button', { name: 'Undo', exact: true }),
        demonstration: page.getByRole('button', { name: 'Play the demonstration', exact: true }),
        play: page.getByRole('button', { name: /^(Play|Pause)$/ }),
        first: page.getByRole('button', { name: 'First', exact: true }),
        back: page.getByRole('button', { name: 'Back', exact: true }),
        forward: page.getByRole('button', { name: 'Forward', exact: true }),
        last: page.getByRole('button', { name: 'Last', exact: true }),
        stepCount: page.locator('#step-count'),
        viewing: page.locator('#viewing'),
        stepNote: page.locator('#step-note'),
        pace: page.getByLabel('Pace', { exact: true }),
        copy: page.getByRole('button', { name: 'Copy command', exact: true }),
        trace: page.getByRole('listbox', { name: 'Trace', exact: true }),
        output: page.getByRole('region', { name: 'Program output', exact: true }),
        alert: page.getByRole('alert'),
        status: page.getByRole('status'),
        caption: page.locator('#ring-caption'),
        command: page.locator('#command'),
    };
}

// Runs `words` (queue-trace's operations) through the page's controls.
export async function runOperations(page, words) {
    const ui = controls(page);
    for (let index = 0; index < words.length; ++index) {
        const word = words[index];
        if (word === 'put') {
            await ui.value.fill(words[++index]);
            await ui.value.press('Enter');
        } else {
            await ui[word].click();
        }
    }
}

// Two convex polygons (lists of [x, y] corners) meet unless some edge's
// normal separates them.
export function intersect(first, second) {
    for (const shape of [first, second]) {
        for (let index = 0; index < shape.length; ++index) {
            const [x1, y1] = shape[index];
            const [x2, y2] = shape[(index + 1) % shape.length];
            const normal = [y2 - y1, x1 - x2];
            const project = (points) => points.map(([x, y]) => x * normal[0] + y * normal[1]);
            const [a, b] = [project(first), project(second)];
            if (Math.max(...a) <= Math.min(...b) || Math.max(...b) <= Math.min(...a)) return false;
        }
    }
    return true;
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What axe-core finds wrong with the page as it stands, one line a rule.
export async function violations(page) {
    await page.addScriptTag({ content: axeSource });
    const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    return results.violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`);
}
