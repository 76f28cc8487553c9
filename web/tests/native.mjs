// What the page's tests compare with, without a browser or a package: the
// build's paths from the environment (ctest sets them) and the native
// queue-trace. support.mjs passes these on to the browser tests; the Node
// tests of the page's logic (logic/) import them from here.
import { spawnSync } from 'node:child_process';

/** The build's setting `name` (QUEUE_TRACE, QUEUE_ENGINE, ...). @param {string} name */
export function setting(name) {
    const value = process.env[name];
    if (!value) throw new Error(`${name} is not set; run the tests through ctest (cmake --workflow --preset web)`);
    return value;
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
