// The page's one writer of links and the engine's one reader hold the same
// keys: link.js's linkKeys are the engine's (queueLinkKeys), in its order;
// every address the page writes, wherever the learner stands, uses those
// keys alone; and the check fails on a copy of the page whose writer names
// a key the engine does not read.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { address, linkKeys } from '../../page/link.js';
import { exercises, openPage, readerOf, startEngine } from './page.mjs';

/**
 * What differs between a writer's keys and the engine's: the keys each has
 * that the other has not, and whether their order differs.
 * @param {Record<string, string>} written @param {string[]} read
 */
function keysDiffer(written, read) {
    const keys = Object.values(written);
    return { unread: keys.filter((key) => !read.includes(key)), unwritten: read.filter((key) => !keys.includes(key)),
        order: keys.join() !== read.join() };
}

/** The keys of an address. @param {string} fragment */
const keysOf = (fragment) => fragment.split('&').map((each) => each.split('=')[0]);

describe('the link\'s keys, written by the page and read by the engine', () => {
    test('link.js writes the keys the engine reads, in its order', async () => {
        const engine = await startEngine();
        assert.deepEqual(keysDiffer(linkKeys, engine.linkKeys()), { unread: [], unwritten: [], order: false });
    });

    test('every address the page writes holds those keys alone, each once', async () => {
        const read = (await startEngine()).linkKeys();
        const page = await openPage(`${exercises[1].fragment}&view=projector`);
        const { controller } = page;
        const seen = new Set();
        /** @param {string} what */
        const written = (what) => {
            page.idle();
            const keys = keysOf(address(controller.state));
            assert.deepEqual(keys.filter((key) => !read.includes(key)), [], what);
            assert.equal(new Set(keys).size, keys.length, `${what}: a key twice`);
            for (const key of keys) seen.add(key);
        };
        controller.setVote(true);
        controller.check(readerOf({ slot: 2 }));
        controller.first();
        written('an exercise, a vote revealed, an earlier step in view');
        controller.nextQuestion();
        controller.cancelPrediction();
        written('a question set aside');
        page.follow('capacity=3&ops=put+1&mode=practice');
        controller.get();
        controller.check(readerOf({ outcome: 'done', value: 1, first: 1, last: 0, count: 0 }));
        written('practice outside an exercise, a prediction made');
        assert.deepEqual([...seen].sort(), [...read].sort(), 'the addresses above hold every key the engine reads');
    });

    test('the check fails on a copy of the page whose writer names a key the engine does not read', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'page-'));
        try {
            const page = join(folder, 'page');
            cpSync(new URL('../../page', import.meta.url), page, { recursive: true });
            const file = join(page, 'link.js');
            const source = readFileSync(file, 'utf8');
            const broken = source.replace("step: 'step'", "step: 'stage'");
            assert.notEqual(broken, source, 'the copy is broken');
            writeFileSync(file, broken);
            const { linkKeys: brokenKeys } = await import(pathToFileURL(file).href);
            const differ = keysDiffer(brokenKeys, (await startEngine()).linkKeys());
            assert.deepEqual([differ.unread, differ.unwritten], [['stage'], ['step']]);
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    });
});
