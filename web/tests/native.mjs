// What the page's tests compare with, without a browser or a package: the
// build's paths from the environment (ctest sets them) and the native
// queue-trace. support.mjs passes these on to the browser tests; the Node
// tests of the page's logic (logic/) import them from here.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

/** The project's folder, two above this file's, in the source tree or its copy in the build. */
const source = fileURLToPath(new URL('../..', import.meta.url));

/**
 * Each setting's place in the web preset's build (QUEUE_BUILD, else
 * build/web in the project's folder), for a test run without ctest, as a
 * wandering's seed is replayed: node --test --test-name-pattern='seed 5'
 * web/tests/logic/wandering.test.mjs.
 * @type {Record<string, (build: string) => string>}
 */
const defaults = {
    QUEUE_PAGE: (build) => join(build, 'page/index.html'),
    QUEUE_ENGINE: (build) => join(build, 'web/queue-engine.js'),
    QUEUE_TRACE: (build) => join(build, 'native/trace/queue-trace'),
    QUEUE_SCREENSHOTS: (build) => join(build, 'screenshots'),
    QUEUE_ESBUILD: (build) => join(build, 'web/tools/node_modules/esbuild/lib/main.js'),
    QUEUE_EXPECTED: () => join(source, 'tests/e2e/expected'),
    QUEUE_SOURCE: () => source,
    QUEUE_CHROMIUM: () => '',
};

/**
 * The build's setting `name` (QUEUE_TRACE, QUEUE_ENGINE, ...): as ctest
 * sets it, else where the web preset's build keeps it.
 * @param {string} name
 */
export function setting(name) {
    const value = process.env[name];
    if (value !== undefined && value !== '') return value;
    const place = defaults[name];
    if (!place) throw new Error(`${name} is not set; run the tests through ctest (cmake --workflow --preset web)`);
    const found = place(resolve(process.env.QUEUE_BUILD ?? join(source, 'build/web')));
    if (found !== '' && name !== 'QUEUE_SCREENSHOTS' && !existsSync(found)) {
        throw new Error(`${name} is not set and ${found} is not there: build the page first (cmake --workflow --preset web)`);
    }
    return found;
}

/**
 * What queue-trace prints (and says on standard error) for `words`.
 * @param {string[]} words
 * @param {string} [input]
 */
export function nativeTrace(words, input = '') {
    const run = spawnSync(setting('QUEUE_TRACE'), words, { input, encoding: 'utf8', maxBuffer: 1 << 26 });
    if (run.error) throw run.error;
    return { stdout: run.stdout, stderr: run.stderr, status: run.status };
}
