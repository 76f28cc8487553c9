// The scenario in the address: a link opens its queue and operations, every
// operation rewrites the address, Undo goes back one step, and a bad
// fragment follows queue-trace's command-line rule (the message names the
// bad word and the queue is fresh). Copy command gives the same command.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, nativeMessage, nativeTrace } from './support.mjs';

const hashOf = (page) => new URL(page.url()).hash;

forEachOrigin('the address fragment', (harness, origin) => {
    test('a link opens its scenario; operations, Undo and the address round-trip', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get' }, async ({ page, ui }) => {
            const opened = nativeTrace(['3', 'put', '1', 'put', '2', 'get']).stdout;
            assert.equal(await ui.trace.textContent(), opened);
            assert.equal(await ui.capacity.inputValue(), '3');
            assert.equal(await ui.command.textContent(), 'queue-trace 3 put 1 put 2 get');

            await ui.value.fill('-5');
            await ui.put.click();
            await ui.print.click();
            assert.equal(hashOf(page), '#capacity=3&ops=put+1,put+2,get,put+-5,print');
            const longer = await ui.trace.textContent();
            assert.equal(longer, nativeTrace(['3', 'put', '1', 'put', '2', 'get', 'put', '-5', 'print']).stdout);

            // The address, opened elsewhere, shows the same.
            await harness.use(origin, { fragment: hashOf(page) }, async (copy) => {
                assert.equal(await copy.ui.trace.textContent(), longer);
            });

            await ui.undo.click();
            await ui.undo.click();
            assert.equal(hashOf(page), '#capacity=3&ops=put+1,put+2,get');
            assert.equal(await ui.trace.textContent(), opened);
        });
    });

    test('a bad fragment: queue-trace\'s message, that nothing was loaded, and a fresh queue', async () => {
        const cases = [
            { fragment: '#capacity=3&ops=put+1,jump,get', words: ['3', 'put', '1', 'jump', 'get'], fresh: '3' },
            { fragment: '#capacity=3&ops=put+1,put+x', words: ['3', 'put', '1', 'put', 'x'], fresh: '3' },
            { fragment: '#capacity=3&ops=put', words: ['3', 'put'], fresh: '3' },
            { fragment: '#capacity=99&ops=get', words: ['99', 'get'], fresh: '10' },
            { fragment: '#capacity=3&ops=get&ops=put+1', said: 'The link gives ops twice, so nothing of it was loaded.', fresh: '10' },
            { fragment: '#capacity=3&capacity=4', said: 'The link gives capacity twice, so nothing of it was loaded.', fresh: '10' },
        ];
        await harness.use(origin, {}, async ({ page, ui }) => {
            for (const { fragment, words, said, fresh } of cases) {
                // Typed into the address bar of the open page, or opened anew.
                await page.evaluate((hash) => { location.hash = hash; }, fragment);
                await page.waitForFunction(() => document.getElementById('message').textContent !== '');
                const message = words ? `${nativeMessage(words)}. Nothing of the link was loaded.` : said;
                assert.equal(await ui.alert.textContent(), message, fragment);
                assert.equal(await ui.trace.textContent(), nativeTrace([fresh]).stdout, fragment);
                await harness.use(origin, { fragment }, async (opened) => {
                    assert.equal(await opened.ui.alert.textContent(), message, fragment);
                });
                await ui.get.click(); // clears the message before the next case
            }
        });
    });

    test('Copy command gives the equivalent queue-trace command', async () => {
        const permissions = origin === 'http' ? ['clipboard-read', 'clipboard-write'] : [];
        await harness.use(origin, { fragment: '#capacity=4&ops=put+7,get,print', permissions }, async ({ page, ui }) => {
            await ui.copy.click();
            await page.waitForFunction(() => document.getElementById('status').textContent.includes('queue-trace'));
            const command = 'queue-trace 4 put 7 get print';
            const status = await ui.status.textContent();
            if (origin === 'http') {
                // Granted the clipboard, the page uses it.
                assert.equal(status, `Copied: ${command}`);
                assert.equal(await page.evaluate(() => navigator.clipboard.readText()), command);
            } else if (!status.startsWith('Copied: ')) {
                // From file:// the browser may refuse the clipboard; then the
                // command is left selected for Ctrl+C.
                assert.equal(status, `The command is selected; copy it with Ctrl+C: ${command}`);
                assert.equal(await page.evaluate(() => String(getSelection())), command);
            } else {
                assert.equal(status, `Copied: ${command}`);
            }
        });
    });
});
