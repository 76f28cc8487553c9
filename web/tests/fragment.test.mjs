// The scenario in the address: a link opens its queue and operations, every
// operation rewrites the address, Undo goes back one step, and a bad
// fragment loads nothing, whatever is wrong with it (a word, a key, the
// capacity, its length): the page's message names the bad word as it was
// typed, says that nothing was loaded and which queue is shown, and the
// ring is a fresh queue of the demonstration's capacity, not the link's.
// Copy command gives the same command.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addressOf, forEachOrigin, nativeTrace } from './support.mjs';

const hashOf = addressOf;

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
            assert.equal(await hashOf(page), '#capacity=3&ops=put+1,put+2,get,put+-5,print&lang=en');
            const longer = await ui.trace.textContent();
            assert.equal(longer, nativeTrace(['3', 'put', '1', 'put', '2', 'get', 'put', '-5', 'print']).stdout);

            // The address, opened elsewhere, shows the same.
            await harness.use(origin, { fragment: await hashOf(page) }, async (copy) => {
                assert.equal(await copy.ui.trace.textContent(), longer);
            });

            await ui.undo.click();
            await ui.undo.click();
            assert.equal(await hashOf(page), '#capacity=3&ops=put+1,put+2,get&lang=en');
            assert.equal(await ui.trace.textContent(), opened);
        });
    });

    test('a bad fragment: the page\'s message, the word as typed, that nothing was loaded, and the learner\'s queue kept', async () => {
        const valueRange = 'a whole number from -2147483648 to 2147483647';
        // A bad link typed keeps the learner's queue, its Undo and its
        // address; the page opened on one shows the queue it opens with.
        const learners = '#capacity=3&ops=put+1,put+2&lang=en';
        const kept = 'Nothing of the link was loaded: your queue of capacity 3 is as you left it, and so is Undo.';
        const fresh = 10;
        const notLoaded = `Nothing of the link was loaded: this is a fresh queue of capacity ${fresh}.`;
        const badCapacity = (word) => `The link's capacity “${word}” is not a whole number from 1 to 64.`;
        const tooLong = `#capacity=3&ops=${Array.from({ length: 20001 }, (_, step) => (step % 2 === 0 ? 'put+1' : 'get')).join(',')}`;
        // The fragment as typed into the address bar, the message after
        // "Not done: " and the word it names as shown.
        const cases = [
            { fragment: '#capacity=3&ops=put+1,jump,get', said: 'In the link “jump” is not an operation: the operations are put and its number, get and print.', word: 'jump' },
            { fragment: '#capacity=3&ops=put+1,put+x', said: `In the link a put is followed by “x”, which is not ${valueRange}.`, word: 'x' },
            { fragment: '#capacity=3&ops=put', said: `The link ends with a put that has no number; a put takes ${valueRange}.` },
            { fragment: '#capacity=3&ops=put+1+2', said: 'In the link “2” follows put 1, where no number belongs: a put takes one number, get and print take none.', word: '2' },
            { fragment: '#capacity=3&ops=get+5', said: 'In the link “5” follows get, where no number belongs: a put takes one number, get and print take none.', word: '5' },
            { fragment: '#capacity=3&ops=put+4294967296', said: 'In the link a put is followed by “4294967296”, which is outside the whole numbers a put takes, -2147483648 to 2147483647.', word: '4294967296' },
            { fragment: '#capacity=3&ops=put+\u{1f600}', said: `In the link a put is followed by “\u{1f600}”, which is not ${valueRange}.`, word: '\u{1f600}' },
            { fragment: '#capacity=99&ops=get', said: badCapacity('99'), word: '99' },
            { fragment: '#capacity=\u00e9', said: badCapacity('\u00e9'), word: '\u00e9' },
            { fragment: '#capacity=\uff13', said: badCapacity('\uff13'), word: '\uff13' },
            { fragment: '#capacity=%FF', said: badCapacity('\ufffd'), word: '\ufffd' },
            { fragment: '#capacity=%01', said: badCapacity('\u2401'), word: '\u2401' },
            { fragment: '#capacity=&ops=get', said: 'The link\'s capacity is empty; it must be a whole number from 1 to 64.' },
            { fragment: '#capacity=3&ops=get&ops=put+1', said: 'The link gives “ops” twice.', word: 'ops' },
            { fragment: '#capacity=3&capacity=4', said: 'The link gives “capacity” twice.', word: 'capacity' },
            { fragment: '#capacity=3&foo=1', said: 'The link holds “foo”, which the page does not know: a link has a capacity and ops (and an exercise, practice, title, prompt and what was predicted so far, predicted; the language, lang; the projector view, view; where you stood: step, mode, vote, question, said), as the address shows after an operation.', word: 'foo' },
            { fragment: '#capacity=3&ops=put+1&practice=get,jump', said: 'In the link “jump” is not an operation: the operations are put and its number, get and print.', word: 'jump' },
            { fragment: '#capacity=3&ops=put+1&lang=de', said: 'The link asks for the page in “de”, which is not a language it is written in: choose one at the top of the page.', word: 'de' },
            { fragment: '#capacity=3&lang=cs&lang=cs', said: 'The link gives “lang” twice.', word: 'lang' },
            { fragment: '#capacity=3&view=slides', said: 'The link asks for the “slides” view, which the page does not have: the one view a link may name is projector.', word: 'slides' },
            { fragment: '#capacity=3&practice=get&predicted=done.1', said: 'The link\'s prediction “done.1” does not fit its exercise: there is no operation left for it to predict, or it holds an answer the questions do not take.', word: 'done.1' },
            { fragment: tooLong, said: 'The link holds 20001 operations, and the page keeps at most 20000.' },
            { fragment: '#capacity=3&opz=get', said: 'The link holds “opz”, which the page does not know: a link has a capacity and ops (and an exercise, practice, title, prompt and what was predicted so far, predicted; the language, lang; the projector view, view; where you stood: step, mode, vote, question, said), as the address shows after an operation.', word: 'opz' },
        ];
        await harness.use(origin, { fragment: learners }, async ({ page, ui }) => {
            await ui.back.click();
            const address = await addressOf(page);
            for (const { fragment, said, word } of cases) {
                const what = fragment.slice(0, 60);
                // Typed into the address bar of the open page, or opened anew.
                await page.evaluate((hash) => { location.hash = hash; }, fragment);
                await page.waitForFunction(() => document.getElementById('message').textContent !== '');
                const message = `Not done: ${said} ${kept}`;
                assert.equal(await ui.alert.textContent(), message, what);
                assert.deepEqual(await ui.alert.locator('bdi').allTextContents(), word === undefined ? [] : [word], what);
                assert.doesNotMatch(message, /--help|command line|queue-trace/, what);
                // The ring, its caption, the step and the Trace are the learner's, and so is the address.
                assert.equal(await page.locator('#ring circle.slot').count(), 3, what);
                assert.equal(await ui.caption.textContent(), 'After put 1: first 0, last 0, count 1 of 3.', what);
                assert.deepEqual([await ui.stepCount.textContent(), await ui.trace.textContent()], ['Step 1 of 2', nativeTrace(['3', 'put', '1']).stdout], what);
                assert.equal(await addressOf(page), address, what);
                await harness.use(origin, { fragment }, async (opened) => {
                    assert.equal(await opened.ui.alert.textContent(), `Not done: ${said} ${notLoaded}`, what);
                    assert.equal(await opened.page.locator('#ring circle.slot').count(), fresh, what);
                    assert.equal(await addressOf(opened.page), `#capacity=${fresh}&lang=en`, what);
                });
            }
            // Undo is the learner's still: it takes put 2 back.
            await ui.undo.click();
            assert.deepEqual([await ui.stepCount.textContent(), await ui.trace.textContent()], ['Step 1 of 1', nativeTrace(['3', 'put', '1']).stdout]);
        });
    });

    test('the page opened without an address writes it whole; an exercise chosen, Back is that fresh queue again, and a reload too', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            assert.equal(await addressOf(page), '#capacity=10&lang=en');
            await page.locator('details.exercises summary').click();
            await page.locator('#exercise-list').getByRole('link', { name: 'Drained: the restart at slot 0', exact: true }).click();
            await page.locator('#prediction').waitFor();
            await page.goBack();
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 10 </dev/null');
            assert.equal(await ui.stepCount.textContent(), 'Step 0 of 0');
            assert.equal(await page.locator('#prediction').isVisible(), false);
            assert.equal(await addressOf(page), '#capacity=10&lang=en');
            await page.goForward();
            await page.locator('#prediction').waitFor();
            await page.reload();
            await page.locator('body[data-ready="true"]').waitFor();
            assert.match(await page.locator('#prediction legend').textContent() ?? '', /^Drained: the restart at slot 0, 1 of 2: what will get do\?/);
        });
    });

    test('a link typed without its language or capacity is shown, and written, with the page\'s', async () => {
        await harness.use(origin, { fragment: '#capacity=4&ops=put+1&lang=cs' }, async ({ page }) => {
            await page.evaluate(() => { location.hash = '#ops=put+9'; });
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 4 put 9');
            assert.equal(await addressOf(page), '#capacity=4&ops=put+9&lang=cs');
            await page.reload();
            await page.locator('body[data-ready="true"]').waitFor();
            assert.deepEqual([await page.locator('#command').textContent(), await page.evaluate(() => document.documentElement.lang)], ['queue-trace 4 put 9', 'cs']);
        });
    });

    test('a link without a capacity keeps the queue\'s, and one of empty parts opens as its parts say', async () => {
        await harness.use(origin, { fragment: '#capacity=4&ops=put+1' }, async ({ page, ui }) => {
            await page.evaluate(() => { location.hash = '#ops=put+7,get'; });
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 4 put 7 get');
            assert.equal(await ui.alert.textContent(), '');
            await page.evaluate(() => { location.hash = '#&capacity=%35&&ops=put%209&'; });
            await page.waitForFunction(() => document.getElementById('command').textContent === 'queue-trace 5 put 9');
            assert.equal(await ui.alert.textContent(), '');
            assert.equal(await ui.trace.textContent(), nativeTrace(['5', 'put', '9']).stdout);
        });
    });

    test('a long command, when the browser refuses the clipboard, is selected whole and said so', async () => {
        const operations = Array.from({ length: 250 }, (_, step) => (step % 2 === 0 ? `put ${step}` : 'get'));
        const fragment = `#capacity=4&ops=${operations.map((words) => words.replace(' ', '+')).join(',')}`;
        await harness.use(origin, { fragment }, async ({ page, ui }) => {
            // The page shows the command cut short, and copies it whole.
            assert.match(await ui.command.textContent(), /\.\.\. .*\(250 operations; Copy command copies them all\)$/);
            await page.evaluate(() => {
                navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
            });
            await ui.copy.click();
            await page.waitForFunction(() => document.getElementById('status').textContent.includes('queue-trace'));
            const command = ['queue-trace', '4', ...operations].join(' ');
            assert.equal(await ui.status.textContent(), `The command is selected; copy it with Ctrl+C: ${command}`);
            assert.equal(await page.evaluate(() => String(getSelection())), command);
            assert.equal(nativeTrace(command.split(' ').slice(1)).status, 0, 'queue-trace takes the command selected');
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
                // Seen beside the button too, until the command changes.
                assert.equal(await page.locator('#command-copied').textContent(), 'Copied.');
                assert.equal(await page.locator('#command-copied').isVisible(), true);
                await ui.get.click();
                assert.equal(await page.locator('#command-copied').isVisible(), false);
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
